// The window list.
#include "ui/window_list.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <string>

#include "core/state.h"
#include "platform/exception_guard.h"
#include "ui/controls/command_link.h"
#include "ui/console_window.h"
#include "ui/component_window.h"
#include "ui/controls/form_look.h"
#include "ui/pickers.h"

// Lets a QPointer<QWidget> travel in a QVariant, which is how a list item carries its window. It
// has to stand outside every namespace and before the first use.
Q_DECLARE_METATYPE(QPointer<QWidget>)

namespace {
// True for top-level widgets that are shown, so child controls and hidden forms are left out. A
// null object gives false, so callers need no test of their own. Qt counts a minimized window as
// visible, so it is listed too.
bool IsShowingForm(const QObject* object)
{
    auto* widget = qobject_cast<const QWidget*>(object);
    return widget && widget->isWindow() && widget->isVisible();
}
}  // namespace

TWindowListForm::TWindowListForm(QWidget* owner) : TModalForm(owner)
{
    setObjectName("WindowListForm");
    setWindowTitle("Window List");
    SetDialogFrame(this, 317, 216, true);

    WindowListBox = MakePickerList(this, "WindowListBox", QRect(8, 8, 297, 160), "Select a Window.");
    OKButton = MakePickerButton(this, "OKButton", "OK", QRect(68, 180, 77, 27));
    Button1 = MakePickerButton(this, "Button1", "Cancel", QRect(176, 180, 77, 27));
    ConnectPicker(this, WindowListBox, OKButton, Button1, [this] { OKButtonClick(); });

    FormCreate();
}

void TWindowListForm::FormCreate()
{
    FitClientHeight(this, OKButton, 6);
    FillWindowList();
    SetFormColors(this);
}

// Takes one snapshot of the windows while the dialog is being built. The try block covers the
// whole collection, so a failure halfway leaves an empty list rather than a partial one.
void TWindowListForm::FillWindowList()
{
    WindowListBox->clear();
    try {
        // Creating the item with the list as its parent also appends it. The QPointer turns null
        // when the window is destroyed, so an item can outlive its window without pointing at
        // freed memory.
        auto add = [this](QWidget* form) {
            auto* item = new QListWidgetItem(form->windowTitle(), WindowListBox);
            item->setData(Qt::UserRole, QVariant::fromValue(QPointer<QWidget>(form)));
        };
        // The application's forms in the order it made them: the estimate
        // window, then the console.
        QWidget* estimateWindow = parentWidget() ? parentWidget()->window() : nullptr;
        if (IsShowingForm(estimateWindow)) add(estimateWindow);
        // The comparison with estimateWindow keeps the console from being listed twice when it is
        // itself the owner of this dialog.
        if (CommandForm && CommandForm != estimateWindow && IsShowingForm(CommandForm)) add(CommandForm);
        // Then the estimate window's own windows: the component window (a
        // window of its own on the desktop, not kept above the estimate
        // window) and the report windows.
        if (ComponentForm && IsShowingForm(ComponentForm)) add(ComponentForm);
        // This dialog is normally a child of the same window, hence the test against this. The
        // cast holds because IsShowingForm has already established that the child is a widget.
        if (estimateWindow)
            for (QObject* child : estimateWindow->children())
                if (child != this && IsShowingForm(child)) add(static_cast<QWidget*>(child));
    } catch (...) {
        // What could not be collected is not shown.
        WindowListBox->clear();
    }
}

// An index outside the list, such as -1 for no current row, finds no item and gives nullptr.
QWidget* TWindowListForm::ItemWindow(int index) const
{
    QListWidgetItem* item = WindowListBox->item(index);
    return item ? item->data(Qt::UserRole).value<QPointer<QWidget>>().data() : nullptr;
}

void TWindowListForm::OKButtonClick()
{
    const int index = WindowListBox->currentRow();
    QListWidgetItem* item = WindowListBox->currentItem();
    // A list can have a current item that is not selected; that does not count as a choice. Then,
    // or when the window is gone, nothing is activated and the dialog still closes with mrOk.
    QWidget* form = item && item->isSelected() ? ItemWindow(index) : nullptr;
    if (form) {
        if (DebugOutputOn)
            TraceLine("About to Activate this selection: " + std::to_string(index) + " " +
                      form->windowTitle().toLatin1().toStdString());
        // Only the minimized and maximized bits are removed, so a maximized window also returns to
        // its normal size.
        form->setWindowState(form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        form->show();
        form->raise();
        form->activateWindow();
        form->setFocus();
        form->setVisible(true);
    }
    SetModalResult(mrOk);
}

void RunWindowList(QWidget* owner)
{
    std::unique_ptr<TWindowListForm> form(new TWindowListForm(owner));
    form->ShowModal();
}
