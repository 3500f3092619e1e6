/*
 * Lets the user choose where the current component's lines-per-function-point factor comes from. A
 * click handler sends a command if one is needed and then redraws from the component, so the
 * controls hold no setting of their own. ShowFactor draws the radios and the edit, ShowLanguage
 * the list, and both read the same DsiPerFp record. FormActivate must run before any click,
 * because it keeps the setting that Cancel puts back and fills the list the rows refer to.
 */
#include "ui/worksheets/dsi_per_fp_worksheet.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"
#include "engine/inherit.h"
#include "platform/exception_guard.h"
#include "platform/help_viewer.h"
#include "ui/controls/command_link.h"
#include "ui/controls/edit_control.h"
#include "ui/form_parts.h"
#include "ui/qt_text.h"
#include "ui/worksheets/worksheet_form.h"

TDSIperFPForm* DSIperFPForm = nullptr;

namespace {

constexpr int kHelpContext = 30700;

// Null while no estimate is open or none of its components is current, so callers test the result
// before using it.
TComponentNode* Component() { return CurrentEstimate ? CurrentEstimate->Current : nullptr; }

}  // namespace

TDSIperFPForm::TDSIperFPForm(QWidget* owner) : TWorksheetForm(owner, kHelpContext)
{
    setObjectName("DSIperFPForm");
    setWindowTitle("Lines per Function Point Worksheet");
    resize(419, 308);
    PrintScale = TPrintScale::Proportional;

    const TSourceGroup source = MakeSourceGroup(
        this, "Source of Lines per Function Point",
        {{"InheritDSIperFP", "Inherit ", "Click to inherit the Lines per Function Point Factor"},
         {"EnterDSIperFP", "Enter Lines per Function Point:",
          "Click to enter the Lines per Function Point conversion factor in the edit box"},
         {"DeriveDSIperFP", "Select Language from List",
          "Click to select a Language (and conversion factor) from the list of Development Languages"}},
        {"DSIperFPFactor", "WSDSIPFP", "I", 3, "150",
         "Enter a number between 0 and 999.  A typical 3GL requires about 100 lines to implement one Function Point.",
         kHelpContext},
        [this] { ShowFactor(); });
    InheritDSIperFP = source.inherit;
    EnterDSIperFP = source.enter;
    DeriveDSIperFP = source.derive;
    DSIperFPFactor = source.edit;
    connect(InheritDSIperFP, &QRadioButton::clicked, this, GuardedSlot([this](bool) { InheritDSIperFPClick(); }));
    connect(EnterDSIperFP, &QRadioButton::clicked, this, GuardedSlot([this](bool) { EnterDSIperFPClick(); }));
    connect(DeriveDSIperFP, &QRadioButton::clicked, this, GuardedSlot([this](bool) { DeriveDSIperFPClick(); }));

    QLabel* title = MakeLabel(this, "Title", "Development Language", 8, 110, 403, 22);
    title->setFont(SizedFont(16));
    title->setAlignment(Qt::AlignHCenter);
    LanguageListBox = new QListWidget(this);
    LanguageListBox->setObjectName("LanguageListBox");
    // The height is eight rows of 15 pixels plus 4, 124 in all; the 15 must match the item height
    // in the style sheet below.
    LanguageListBox->setGeometry(100, 136, 219, 4 + 15 * 8);
    // Tab passes over the list; it gets the focus from a mouse click or from DeriveDSIperFPClick.
    LanguageListBox->setFocusPolicy(Qt::ClickFocus);
    LanguageListBox->setUniformItemSizes(true);
    LanguageListBox->setStyleSheet("QListWidget::item { height: 15px; }");
    LanguageListBox->setToolTip(
        "You can add Languages to this list when you define your own Model with Brelin");
    // Moving the current row in code does not emit itemClicked, so ShowLanguage cannot set off a
    // command.
    connect(LanguageListBox, &QListWidget::itemClicked, this,
            GuardedSlot([this](QListWidgetItem*) { LanguageListBoxClick(); }));

    MakeButtons(272, "Resets the Lines per Function Point Factor to the previous setting (i.e. before the Worksheet was opened)");
}

void TDSIperFPForm::FormActivate()
{
    // Kept before a click can change the factor, since this is what CancelButtonClick restores.
    keep_.Keep(TWorksheetKind::LinesPerFunctionPoint);
    // Emptied first, so that a repeated activation does not list the languages twice.
    LanguageListBox->clear();
    if (CurrentEstimate && CurrentEstimate->Model)
        for (const std::string& name : ModelLanguageNames(*CurrentEstimate->Model)) LanguageListBox->addItem(Q(name));
    WindowSide->FillInDSIperFPForm();
    ShowFactor();
    ShowLanguage();
}

void TDSIperFPForm::ShowFactor()
{
    TComponentNode* c = Component();
    if (!c) return;
    DSIperFPFactor->SetText(FormatInteger(GetDsiPerFunctionPoint(c), 3));
    // The edit shows the factor for all three sources but accepts typing only when the value is an
    // entered one.
    DSIperFPFactor->setEnabled(!c->DsiPerFp.Inherit && !c->DsiPerFp.ByLanguage);
    // Inherit is tested first: while it is set, ByLanguage has no effect on the radio shown.
    SelectRadio({InheritDSIperFP, EnterDSIperFP, DeriveDSIperFP}, c->DsiPerFp.Inherit      ? InheritDSIperFP
                                                                  : c->DsiPerFp.ByLanguage ? DeriveDSIperFP
                                                                                           : EnterDSIperFP);
}

void TDSIperFPForm::ShowLanguage()
{
    TComponentNode* c = Component();
    if (!c) return;
    const bool byLanguage = !c->DsiPerFp.Inherit && c->DsiPerFp.ByLanguage;
    const QSignalBlocker quiet(LanguageListBox);
    LanguageListBox->setEnabled(byLanguage);
    // Language counts from 1 and list rows from 0, so Language 3 selects row 2.
    if (byLanguage)
        LanguageListBox->setCurrentRow(c->DsiPerFp.Language - 1);
    else
        LanguageListBox->clearSelection();
}

void TDSIperFPForm::InheritDSIperFPClick()
{
    TComponentNode* c = Component();
    // A click on the source already in force sends nothing.
    if (c && !c->DsiPerFp.Inherit) SendCommand("WSDSIPFP *");
    ShowFactor();
    ShowLanguage();
}

void TDSIperFPForm::EnterDSIperFPClick()
{
    TComponentNode* c = Component();
    // Entering starts from 100, but a value that was already entered is left alone.
    if (c && (c->DsiPerFp.Inherit || c->DsiPerFp.ByLanguage)) SendCommand("WSDSIPFP 100");
    WindowSide->FillInDSIperFPForm();
    ShowFactor();
    ShowLanguage();
}

void TDSIperFPForm::DeriveDSIperFPClick()
{
    DeriveDsiPerFpFromLanguage();
    ShowFactor();
    ShowLanguage();
    // Must follow ShowLanguage, which disables the list when the component is not set to a
    // language. The list has to be enabled before it can take the focus.
    LanguageListBox->setEnabled(true);
    LanguageListBox->setFocus(Qt::OtherFocusReason);
}

void TDSIperFPForm::LanguageListBoxClick()
{
    const int row = LanguageListBox->currentRow();
    // The row is -1 when no item is current. The argument is the row counted from 0 and padded to
    // three characters, so the fifth language sends "  4".
    if (row >= 0) SendCommand("WSLANGUAGE " + FormatInteger(row, 3));
    ShowFactor();
    ShowLanguage();
}

void TDSIperFPForm::CancelButtonClick()
{
    keep_.PutBack();
}

int RunDSIperFPForm(QWidget* owner) { return RunWorksheet(DSIperFPForm, owner); }
