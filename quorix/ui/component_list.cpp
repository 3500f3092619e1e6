// The component picker.
#include "ui/component_list.h"

#include <QListWidget>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "core/store.h"
#include "core/text.h"
#include "platform/exception_guard.h"
#include "ui/controls/command_link.h"
#include "ui/controls/form_look.h"
#include "ui/pickers.h"

// Shows the component names of the current estimate in sorted order and turns the chosen one into
// a GOTO command. The constructor fills the list once through FormCreate, so it holds the names as
// they were on opening; OKButtonClick sends the command first and then sets the modal result.
TComponentListForm::TComponentListForm(QWidget* owner) : TModalForm(owner)
{
    setObjectName("ComponentListForm");
    setWindowTitle("Component List");
    SetDialogFrame(this, 178, 218, true);

    ComponentListBox = MakePickerList(this, "ComponentListBox", QRect(8, 8, 161, 160), "Select a new Current Component.");
    OKButton = MakePickerButton(this, "OKButton", "OK", QRect(8, 180, 77, 27));
    CancelButton = MakePickerButton(this, "CancelButton", "Cancel", QRect(92, 180, 77, 27));
    ConnectPicker(this, ComponentListBox, OKButton, CancelButton, [this] { OKButtonClick(); });

    FormCreate();
}

void TComponentListForm::FormCreate()
{
    FitClientHeight(this, OKButton, 6);
    ComponentListBox->clear();
    std::vector<std::string> names;
    if (CurrentEstimate && CurrentEstimate->Root) {
        ListComponents();
        // The loop has no count to go by: it relies on a null entry after the last component.
        for (int i = 0; ComponentOrder.Tree[i]; ++i) names.push_back(CharsToStr(ComponentOrder.Tree[i]->Name, kNameLength));
    }
    // Filled first, sorted once.
    AddSorted(ComponentListBox, names);
    SetFormColors(this);
}

void TComponentListForm::OKButtonClick()
{
    QListWidgetItem* item = ComponentListBox->currentItem();
    // In Qt the current row need not be a selected one, so both are tested. With nothing chosen,
    // OK closes the picker and sends no command.
    if (item && item->isSelected()) SendCommand("GOTO " + item->text().toLatin1().toStdString());
    SetModalResult(mrOk);
}

void RunComponentList(QWidget* owner)
{
    std::unique_ptr<TComponentListForm> form(new TComponentListForm(owner));
    form->ShowModal();
}
