/*
 * Sets the current component's complexity adjustment factor: inherited, entered, or derived from
 * 14 degrees of influence picked in combo boxes. The radio handlers and the combo close-up send
 * commands, and ShowFactor and ShowDegrees redraw from the component's Complexity record. One
 * table, kFactors, ties a combo box to its label, its command and its place in that record. The
 * item order is shared by kItems, kDegrees and DegreeOfInfluenceItem, so these three must be
 * changed together. FormActivate keeps the setting for Cancel before it shows anything.
 */
#include "ui/worksheets/fp_adjust_worksheet.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"
#include "engine/inherit.h"
#include "platform/exception_guard.h"
#include "platform/help_viewer.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/command_link.h"
#include "ui/controls/edit_control.h"
#include "ui/form_parts.h"
#include "ui/qt_text.h"
#include "ui/worksheets/worksheet_form.h"

TFPAdjustForm* FPAdjustForm = nullptr;

namespace {

constexpr int kHelpContext = 30600;

const std::vector<std::string> kItems{"5.0   Strong",       "4.0   Significant", "3.0   Average", "2.5   Intermediate",
                                      "2.0   Moderate",     "1.0   Insignificant", "0.0   None"};
// The argument for the item at the same index in kItems. The leading space separates it from the
// command, so "WSCA 2 0" with item 1 becomes "WSCA 2 0 4".
const char* const kDegrees[7] = {" 5", " 4", " 3", " 2.5", " 2", " 1", " 0"};
// Index of the 2.5 item, which the combo boxes show while the factor is not derived.
constexpr int kIntermediate = 3;

// One processing factor. The column and row repeat the two numbers in the command and must agree
// with them, since the command writes a degree and ShowDegrees reads it back through these fields.
struct TFactor {
    const char* label;
    const char* command;  // "WSCA" column row
    // The command names the column first, but the component's array is indexed by row first: "WSCA
    // 3 1" belongs to DegreesOfInfluence[1][3].
    int column, row;
};

// Left column top to bottom, then the right one.
const TFactor kFactors[14] = {
    {"Data Communications:", "WSCA 0 0", 0, 0},  {"Distributed Function:", "WSCA 1 0", 1, 0},
    {"Performance:", "WSCA 2 0", 2, 0},          {"Heavily Used Config:", "WSCA 3 0", 3, 0},
    {"High Transaction Rate:", "WSCA 4 0", 4, 0}, {"On-line Data Entry:", "WSCA 0 2", 0, 2},
    {"End User Efficiency:", "WSCA 1 2", 1, 2},  {"On-line Update:", "WSCA 0 1", 0, 1},
    {"Complex Processing:", "WSCA 1 1", 1, 1},   {"Code Reusability:", "WSCA 2 1", 2, 1},
    {"Installation Ease:", "WSCA 3 1", 3, 1},    {"Operational Ease:", "WSCA 4 1", 4, 1},
    {"Multiple Sites:", "WSCA 2 2", 2, 2},       {"Facilitate Change:", "WSCA 3 2", 3, 2},
};

TComponentNode* Component() { return CurrentEstimate ? CurrentEstimate->Current : nullptr; }

}  // namespace

// Picks the item nearest to a degree; the limits lie halfway between neighbouring items, such as
// 2.75 between 3.0 and 2.5. A value exactly on a limit goes to the lower degree, so 4.5 gives item
// 1 (4.0), while 2.6 gives item 3 (2.5). Values above 5 show as item 0 and negative ones as item
// 6.
int DegreeOfInfluenceItem(float v)
{
    if (v > 4.5f) return 0;
    if (v > 3.5f) return 1;
    if (v > 2.75f) return 2;
    if (v > 2.25f) return 3;
    if (v > 1.5f) return 4;
    if (v > 0.5f) return 5;
    return 6;
}

TFPAdjustForm::TFPAdjustForm(QWidget* owner) : TWorksheetForm(owner, kHelpContext)
{
    setObjectName("FPAdjustForm");
    setWindowTitle("Function Point Adjustment Worksheet");
    resize(592, 430);
    PrintScale = TPrintScale::FitToPage;

    const TSourceGroup source = MakeSourceGroup(
        this, "Source of Complexity Adjustment Factor",
        {{"InheritComplexity", "Inherit ", "Click to inherit the Complexity Adjustment Factor"},
         {"EnterComplexity", "Enter Complexity Adjustment Factor:",
          "Click to enter the Complexity Adjustment Factor in the edit box"},
         {"DeriveComplexity", "Derive from Processing Complexity Factors",
          "Click to calculate the Complexity Adjustment Factor from the 14 Combo Boxes"}},
        {"FPFactor", "WSPCAF", "X.XX", 4, "9.99", "Enter a number between 0.00 and 9.99", kHelpContext},
        [this] { ShowFactor(); });
    InheritComplexity = source.inherit;
    EnterComplexity = source.enter;
    DeriveComplexity = source.derive;
    FPFactor = source.edit;
    connect(InheritComplexity, &QRadioButton::clicked, this, GuardedSlot([this](bool) { InheritComplexityClick(); }));
    connect(EnterComplexity, &QRadioButton::clicked, this, GuardedSlot([this](bool) { EnterComplexityClick(); }));
    connect(DeriveComplexity, &QRadioButton::clicked, this, GuardedSlot([this](bool) { DeriveComplexityClick(); }));

    QLabel* title = MakeLabel(this, "Title", "Processing Complexity Factors - Degree of Influence", 8, 110, 576, 22);
    title->setFont(SizedFont(16));
    title->setAlignment(Qt::AlignHCenter);
    for (int n = 0; n < 14; ++n) {
        const TFactor& f = kFactors[n];
        // Seven factors to a column, 28 pixels apart: n = 8 is the second one on the right, at x
        // 300 and y 166. The last row ends at y 332, just above the note frame at 336.
        const int x = n < 7 ? 8 : 300, y = 138 + 28 * (n % 7);
        MakeLabel(this, (std::string("Label") + std::to_string(n + 1)).c_str(), f.label, x, y + 4, 150, 18);
        auto* combo = new TMyComboBox(this);
        combo->setObjectName(QString("ComboBox%1").arg(n + 1));
        combo->setGeometry(x + 150, y, 134, 26);
        // Holds the command without its degree, which ComboBoxCB_OnCloseUp appends.
        combo->QuorixCommand = f.command;
        combo->SetCB_Items(kItems);
        combo->SetCB_DropDownCount(8);
        combo->setToolTip(
            "Each of the 14 Processing Factors can contribute 0 to 5 percent to the Complexity Adjustment Factor");
        // The index n is captured by value, because the callback runs long after the loop has
        // ended.
        combo->CB_OnDropDown = [this, n](QObject*) { Guarded([&] { ComboBoxCB_OnDropDown(n); }); };
        combo->CB_OnCloseUp = [this, n](QObject*) { Guarded([&] { ComboBoxCB_OnCloseUp(n); }); };
        ComboBoxes[n] = combo;
    }

    QFrame* note = MakeFrame(this, "NoteFrame", 8, 336, 576, 56);
    note->setToolTip("Adjusted Function Points  =  UnAdjusted Function Points  x  Complexity Adjustment Factor");
    QLabel* text = MakeLabel(note, "NoteText",
                             "NOTE: Although Quorix includes this worksheet so that you can perform the standard "
                             "Function Point calculations, we recommend that you simply use the default value of "
                             "1.00.\nRemember, COCOMO II is defined using the UnAdjusted Functon Points for sizing.",
                             8, 4, 560, 48);
    text->setWordWrap(true);

    MakeButtons(400, "Resets the Complexity Adjustment Factor to the previous setting (i.e. before the Worksheet was opened)");
}

void TFPAdjustForm::FormActivate()
{
    // Has to come before anything can send a command, or Cancel would put back a changed factor.
    keep_.Keep(TWorksheetKind::ComplexityAdjustment);
    WindowSide->FillInFPAdjust();
    WindowSide->FillInFPAdjustForm();
    ShowFactor();
    ShowDegrees();
}

void TFPAdjustForm::ShowFactor()
{
    TComponentNode* c = Component();
    if (!c) return;
    // Four characters with two decimals, such as "1.00", to fit the edit's "X.XX" format.
    FPFactor->SetText(FormatReal(GetComplexityAdjustmentFactor(c), 4, 2));
    const bool entered = !c->Complexity.Inherit && !c->Complexity.FromFactors;
    FPFactor->setEnabled(entered);
    // Inherit outranks FromFactors, as in the test for the edit above.
    SelectRadio({InheritComplexity, EnterComplexity, DeriveComplexity},
                c->Complexity.Inherit       ? InheritComplexity
                : c->Complexity.FromFactors ? DeriveComplexity
                                            : EnterComplexity);
}

void TFPAdjustForm::ShowDegrees()
{
    TComponentNode* c = Component();
    if (!c) return;
    const bool derived = !c->Complexity.Inherit && c->Complexity.FromFactors;
    for (int n = 0; n < 14; ++n) {
        const TFactor& f = kFactors[n];
        TMyComboBox* combo = ComboBoxes[n];
        // While the factor is inherited or entered, all 14 boxes show 2.5 whatever degrees the
        // component holds; this changes the display and not the stored degrees.
        combo->SetCB_ItemIndex(derived ? DegreeOfInfluenceItem(c->Complexity.DegreesOfInfluence[f.row][f.column])
                                       : kIntermediate);
        combo->SetCB_Enabled(derived);
        ShowComboEnabled(combo);
    }
}

void TFPAdjustForm::InheritComplexityClick()
{
    TComponentNode* c = Component();
    // Sent only when the source really changes; the redraw below happens in either case.
    if (c && !c->Complexity.Inherit) SendCommand("WSPCAF *");
    WindowSide->FillInFPAdjustForm();
    ShowFactor();
    ShowDegrees();
}

void TFPAdjustForm::EnterComplexityClick()
{
    TComponentNode* c = Component();
    // Starts from 1.00, which leaves the function points unchanged when multiplied. A factor
    // already entered is not overwritten.
    if (c && (c->Complexity.Inherit || c->Complexity.FromFactors)) SendCommand("WSPCAF 1.00");
    WindowSide->FillInFPAdjustForm();
    ShowFactor();
    ShowDegrees();
}

void TFPAdjustForm::DeriveComplexityClick()
{
    DeriveComplexityFromFactors();
    ShowFactor();
    ShowDegrees();
}

void TFPAdjustForm::ComboBoxCB_OnDropDown(int index)
{
    // Remembers the item at opening, so that the close-up can tell a new choice from a list closed
    // without a change.
    droppedIndex_[index] = ComboBoxes[index]->CB_ItemIndex();
}

void TFPAdjustForm::ComboBoxCB_OnCloseUp(int index)
{
    TMyComboBox* combo = ComboBoxes[index];
    const int item = combo->CB_ItemIndex();
    // The range test rejects -1, no selection, and keeps the index inside kDegrees. Opening at
    // item 2 and closing at item 0 sends " 5" after the command; closing at item 2 again sends
    // nothing.
    if (item >= 0 && item < 7 && item != droppedIndex_[index]) SendCommand(combo->QuorixCommand + kDegrees[item]);
    SetActiveControl(this, nullptr);
}

void TFPAdjustForm::CancelButtonClick()
{
    keep_.PutBack();
}

int RunFPAdjustForm(QWidget* owner) { return RunWorksheet(FPAdjustForm, owner); }
