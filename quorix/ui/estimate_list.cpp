// The estimate picker.
#include "ui/estimate_list.h"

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

// Fills a modal picker with the names of the loaded estimates and turns the chosen row into a
// command. The constructor places and connects the controls before FormCreate walks the
// EstimateList chain once, so the list shows the estimates that exist when the picker is made. OK
// sends the command first and closes the dialog after it, and RunEstimateList owns the form for
// the length of the modal run.
TEstimateListForm::TEstimateListForm(QWidget* owner) : TModalForm(owner)
{
    setObjectName("EstimateListForm");
    setWindowTitle("Estimate List");
    SetDialogFrame(this, 178, 218, true);

    EstimateListBox = MakePickerList(this, "EstimateListBox", QRect(8, 8, 161, 160), "Select a new Current Estimate.");
    OKButton = MakePickerButton(this, "OKButton", "OK", QRect(8, 184, 77, 27));
    CancelButton = MakePickerButton(this, "CancelButton", "Cancel", QRect(92, 184, 77, 27));
    ConnectPicker(this, EstimateListBox, OKButton, CancelButton, [this] { OKButtonClick(); });

    FormCreate();
}

void TEstimateListForm::FormCreate()
{
    FitClientHeight(this, OKButton, 6);
    EstimateListBox->clear();
    std::vector<std::string> names;
    for (TEstimate* e = EstimateList; e; e = e->Next) names.push_back(CharsToStr(e->Name, kNameLength));
    AddSorted(EstimateListBox, names);
    SetFormColors(this);
}

void TEstimateListForm::OKButtonClick()
{
    QListWidgetItem* item = EstimateListBox->currentItem();
    // The current row need not be highlighted, so the selection is tested as well. With nothing
    // selected no command goes out, yet the dialog still closes with mrOk.
    if (item && item->isSelected()) SendCommand("ESTSELECT " + item->text().toLatin1().toStdString());
    SetModalResult(mrOk);
}

void RunEstimateList(QWidget* owner)
{
    std::unique_ptr<TEstimateListForm> form(new TEstimateListForm(owner));
    form->ShowModal();
}
