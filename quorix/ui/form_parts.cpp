/*
 * Builds the small widgets that forms are put together from, and holds shared behaviour for radio
 * selection, help and focus. The Make functions create a widget under the given parent, name it,
 * set it up and return it; the Qt parent owns it, so the caller need not delete it. Fonts set here
 * start from HouseFont or EditFont. ShowFocusedHelp and RefocusPostedEdit go by the focus and
 * visibility of the moment and keep no state between calls.
 */
#include "ui/form_parts.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>

#include "platform/help_viewer.h"
#include "ui/controls/command_link.h"
#include "ui/controls/edit_control.h"
#include "ui/controls/form_look.h"

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // The text is measured in the font the label has at this moment, with 4 pixels to spare: an
    // advance of 50 gives a width of 54. A font set later does not widen the label.
    if (w < 0) w = label->fontMetrics().horizontalAdvance(text) + 4;
    label->setGeometry(x, y, w, h);
    return label;
}

QFrame* MakeFrame(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(x, y, w, h);
    return frame;
}

QFont SizedFont(int pixels, bool bold)
{
    QFont f = HouseFont();
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void SetLabelColor(QLabel* label, const QColor& color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

QTabBar* MakeTabSet(QWidget* parent, const char* name, const QRect& place)
{
    auto* tabs = new QTabBar(parent);
    tabs->setObjectName(name);
    tabs->setShape(QTabBar::RoundedSouth);
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    tabs->setUsesScrollButtons(false);
    QFont tabFont = HouseFont();
    tabFont.setBold(false);
    tabs->setFont(tabFont);
    tabs->setGeometry(place);
    tabs->setFocusPolicy(Qt::NoFocus);
    // Tight tabs, so that all of them fit the window's width.
    tabs->setStyleSheet(
        "QTabBar::tab { border: 1px solid #808080; border-top: none; padding: 1px 5px 2px 5px;"
        " margin-right: -1px; background: #c8c8c8; color: black;"
        " border-bottom-left-radius: 3px; border-bottom-right-radius: 3px; }"
        "QTabBar::tab:selected { background: palette(window); font-weight: bold; }");
    return tabs;
}

void SelectRadio(const std::vector<QRadioButton*>& buttons, QRadioButton* chosen)
{
    for (QRadioButton* b : buttons) {
        const QSignalBlocker quiet(b);
        const bool exclusive = b->autoExclusive();
        // Qt does not let the checked button of an auto-exclusive group be unchecked, so with a
        // null choice one would stay selected. Exclusivity is lifted for the change and then put
        // back as it was.
        b->setAutoExclusive(false);
        b->setChecked(b == chosen);
        b->setAutoExclusive(exclusive);
    }
}

TMyEdit* MakeInputField(QWidget* parent, const char* name, const std::string& command, const char* format,
                        int maxLength)
{
    auto* edit = new TMyEdit(parent);
    edit->setObjectName(name);
    edit->QuorixCommand = command;
    edit->QuorixFormat = format;
    edit->setMaxLength(maxLength);
    edit->setFont(EditFont());
    BindInputRoutines(edit);
    return edit;
}

void ShowFocusedHelp(QWidget* form)
{
    // The walk can climb past the form to its own parents. With no focus widget it does not run at
    // all, and the contents are shown.
    for (QObject* o = form->focusWidget(); o; o = o->parent()) {
        const QVariant context = o->property("HelpContext");
        if (context.isValid()) {
            HelpEngine().ShowContext(context.toInt());
            return;
        }
    }
    HelpEngine().ShowContents();
}

void RefocusPostedEdit(QWidget* owner, QObject* object, const char* arrivedTrace, bool traceOwnerVisible)
{
    TraceLine(arrivedTrace);
    // A null object or one of another type ends here, after the arrival trace.
    auto* edit = qobject_cast<TMyEdit*>(object);
    if (!edit) return;
    if (!owner->isVisible()) {
        TraceLine("   OWNER NOT VISIBLE");
        return;
    }
    if (traceOwnerVisible) TraceLine("   OWNER VISIBLE");
    if (!edit->isVisible()) {
        TraceLine("   TMYEDIT NOT SHOWING");
        return;
    }
    TraceLine("   WILL FOCUS ON " + edit->objectName().toStdString());
    edit->setFocus(Qt::OtherFocusReason);
}
