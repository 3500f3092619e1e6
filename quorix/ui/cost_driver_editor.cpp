/*
 * Runs the modal dialog that edits one cost driver of the current component, with a development
 * side and a maintenance side. The first activation fills the controls from CurrentEstimate and
 * records in start_ what they show; later clicks change only the controls. OK reads them back with
 * State(), has ComposeDriverCommand turn the differences from start_ into one command line and
 * sends that with SendCommand, so the driver settings are not written directly here. When the
 * command fails, the dialog stays open with the user's choices. For SCED the dialog also handles a
 * schedule acceleration.
 */
#include "ui/cost_driver_editor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

#include "command/handler_args.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/equations.h"
#include "engine/inherit.h"
#include "platform/exception_guard.h"
#include "platform/help_viewer.h"
#include "platform/system_colors.h"
#include "ui/controls/command_link.h"
#include "ui/controls/edit_control.h"
#include "ui/form_parts.h"
#include "ui/qt_text.h"
#include "ui/controls/spin_button.h"

namespace {

// The captions double as identifiers: State() returns the text of the checked button, and
// ChoiceCode and ComposeDriverCommand compare it with these constants. A button captioned with any
// other text would yield no command word.
const char* const kInheritFromParent = "Inherit from Parent";
const char* const kInheritModelDefault = "Inherit Model Default";
const char* const kSameAsDevelopment = "Same as Development";
const char* const kEffortMultiplier = "Effort Multiplier";
// By rating 0 (extra low) .. 6 (extra high).
const char* const kRatingCaptions[7] = {"Extra Low", "Very Low", "Low", "Nominal", "High", "Very High", "Extra High"};
// Indexed by rating like kRatingCaptions; the two arrays must keep the same order, because
// ChoiceCode finds the caption in one and takes the word from the other.
const char* const kRatingCodes[7] = {"xl", "vl", "l", "n", "h", "vh", "xh"};

// The command word of a rating or inherit button's caption; empty for any other.
std::string ChoiceCode(const std::string& caption, bool maintenance)
{
    // Both inherit captions give the same word, as they are one button whose caption depends on
    // whether the component has a parent. "Effort Multiplier" falls through to the empty result,
    // which leads the caller to send the number instead.
    if (caption == kInheritFromParent || caption == kInheritModelDefault) return "*";
    if (maintenance && caption == kSameAsDevelopment) return "=";
    for (int r = 0; r < 7; ++r)
        if (caption == kRatingCaptions[r]) return kRatingCodes[r];
    return std::string();
}

// A schedule fraction as the acceleration shows it: a whole percentage, 3 wide.
std::string PercentText(double fraction)
{
    // A fraction of 0.75 gives 75 with a leading blank. The spin handlers strip such blanks before
    // they parse the label.
    return FormatReal(static_cast<float>(fraction * 100.0), 3, 0);
}

}  // namespace

// ---- Rules --------------------------------------------------------------------------------------

std::string ComposeDriverCommand(const std::string& keyword, bool sced, const TDriverEditorState& start,
                                 const TDriverEditorState& now)
{
    // Only differences are appended, so an unchanged state returns the bare keyword, which
    // OKButtonClick takes as nothing to send. With keyword RELY, going from Nominal to High gives
    // "RELY h"; changing only the maintenance side to Same as Development gives "RELY (=)".
    std::string line = keyword;
    const bool devMultiplier = now.devChoice == kEffortMultiplier;
    const std::string devCode = ChoiceCode(now.devChoice, false);
    // For SCED the multiplier and the acceleration go out together even if just one of them
    // changed. This test comes first because the last branch would send the multiplier without the
    // acceleration.
    if (sced && devMultiplier &&
        (now.devMultiplier != start.devMultiplier || now.acceleration != start.acceleration))
        line += " " + now.devMultiplier + " " + now.acceleration;
    else if (!devCode.empty() && now.devChoice != start.devChoice)
        line += " " + devCode;
    else if (devMultiplier && now.devMultiplier != start.devMultiplier)
        line += " " + now.devMultiplier;

    // The maintenance part stands in parentheses and is independent of the development part, so
    // one line can carry both, as in "RELY h (1.10)".
    const std::string maintCode = ChoiceCode(now.maintChoice, true);
    if (!maintCode.empty() && now.maintChoice != start.maintChoice)
        line += " (" + maintCode + ")";
    else if (now.maintChoice == kEffortMultiplier && now.maintMultiplier != start.maintMultiplier)
        line += " (" + now.maintMultiplier + ")";
    return line;
}

// Text that is no number and a number out of range both fail. The dialog uses this only to pick
// the field to focus after a refused command, not to hold the command back.
bool ValidDriverMultiplier(const std::string& text)
{
    // As the cost-driver command reads it.
    float value = 0;
    return ParseReal(text, value) && MultiplierInRange(value);
}

// Slots 19 to 24 take the odd numbers from 1051 and slots 29 to 33 the even ones between them:
// slot 20 gives 1053, slot 30 gives 1054. A slot outside the listed ranges, a negative one
// included, ends at 1090.
int CostDriverHelpContext(int slot)
{
    if (slot >= 0 && slot <= 18) return 1001 + slot;                  // ACAP .. VMVT
    if (slot >= 19 && slot <= 24) return 1051 + 2 * (slot - 19);      // CD00 .. CD05
    if ((slot >= 25 && slot <= 28) || slot == 34) return 1050;        // CD06 .. CD09, CD95
    if (slot >= 29 && slot <= 33) return 1052 + 2 * (slot - 29);      // CD90 .. CD94
    return 1090;                                                      // USR1 .. USR9
}

// ---- The dialog ---------------------------------------------------------------------------------

TCDEditDialog::TCDEditDialog(QWidget* owner) : TModalForm(owner)
{
    // The controls are built without any driver data; the empty captions and the "0.00" labels are
    // filled in by FormActivate once DriverSlot is known.
    setObjectName("CDEditDialog");
    setWindowTitle("Cost Driver Editor");
    resize(355, 439);
    PrintScale = TPrintScale::Proportional;

    CDLabel = MakeLabel(this, "CDLabel", "", 0, 8, 355, 20);
    CDLabel->setFont(SizedFont(15));
    CDLabel->setAlignment(Qt::AlignHCenter);
    CDDescription = MakeLabel(this, "CDDescription", "", 0, 28, 355, 16);
    CDDescription->setAlignment(Qt::AlignHCenter);

    const char* const ratingHint =
        "The corresponding Effort Multiplier is next to each rating.  Use F1 or Help for the definitions.";
    // Qt makes radio buttons with the same parent exclude each other, so creating them in CDs or
    // in MNCDs gives two independent choices.
    auto radio = [&](QWidget* parent, const char* name, const QString& caption, int y, const char* hint) {
        auto* b = new QRadioButton(caption, parent);
        b->setObjectName(name);
        b->setGeometry(8, y, 150, 20);
        b->setToolTip(hint);
        return b;
    };
    auto multiplierLabel = [&](QWidget* parent, const std::string& name, int y, const std::string& hint) {
        QLabel* l = MakeLabel(parent, name.c_str(), "0.00", 108, y + 2, 48, 16);
        l->setFont(EditFont());
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setToolTip(Q(hint));
        return l;
    };
    const char* const ratingNames[7] = {"XLow", "VLow", "Low", "Nominal", "High", "VHigh", "XHigh"};

    CDs = new QGroupBox("Cost Driver Setting", this);
    CDs->setObjectName("CDs");
    CDs->setGeometry(8, 48, 165, 256);
    InheritedButton = radio(CDs, "InheritedButton", kInheritFromParent, 20,
                            "Cost Driver settings are inherited by subcomponents");
    // The highest rating is at the top, 22 pixels a row: rating 6 lies at y 42, rating 0 at 42 + 6
    // * 22 = 174, just above the Effort Multiplier button at 200.
    for (int r = 6; r >= 0; --r) {
        const int y = 42 + (6 - r) * 22;
        RatingButtons[r] = radio(CDs, (std::string(ratingNames[r]) + "Button").c_str(), kRatingCaptions[r], y, ratingHint);
        // Narrowed from 150 so that the button ends at x 108, where its multiplier label begins;
        // otherwise the two would overlap.
        RatingButtons[r]->setFixedWidth(100);
        RatingLabels[r] = multiplierLabel(CDs, std::string(ratingNames[r]) + "Label", y,
                                          std::string("This is the Effort Multiplier for ") + kRatingCaptions[r]);
    }
    const char* const multiplierHint = "Enter an Effort Multiplier if none of the ratings is just right";
    MultiplierButton = radio(CDs, "MultiplierButton", kEffortMultiplier, 200, multiplierHint);
    Multiplier = new TMyEdit(CDs);
    Multiplier->setObjectName("Multiplier");
    // Four characters, the same shape that FormatReal(value, 4, 2) writes into the field.
    Multiplier->QuorixFormat = "X.XX";
    Multiplier->setMaxLength(4);
    Multiplier->setGeometry(28, 224, 50, 22);
    Multiplier->setToolTip(multiplierHint);
    BindInputRoutines(Multiplier);

    const char* const accelerationHint = "Set the Schedule Acceleration Factor when you set the SCED Effort Multiplier";
    AccelerationFrame = MakeFrame(this, "AccelerationFrame", 8, 310, 165, 54);
    AccelerationLabel = MakeLabel(AccelerationFrame, "AccelerationLabel", "Schedule Acceleration", 8, 6, 150);
    Acceleration = MakeLabel(AccelerationFrame, "Acceleration", "", 24, 28, 40, 18);
    Acceleration->setFont(EditFont());
    Acceleration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Percent = MakeLabel(AccelerationFrame, "Percent", "%", 68, 29, 16, 16);
    AccelerateButton = new TMySpinButton(AccelerationFrame);
    AccelerateButton->setObjectName("AccelerateButton");
    AccelerateButton->move(96, 27);
    for (QWidget* w : {static_cast<QWidget*>(AccelerationLabel), static_cast<QWidget*>(Acceleration),
                       static_cast<QWidget*>(Percent), static_cast<QWidget*>(AccelerateButton)})
        w->setToolTip(accelerationHint);

    MNCDs = new QGroupBox("Maintenance Setting", this);
    MNCDs->setObjectName("MNCDs");
    MNCDs->setGeometry(182, 48, 165, 316);
    MNInheritedButton = radio(MNCDs, "MNInheritedButton", kInheritFromParent, 20,
                              "Cost driver settings are inherited by subcomponents");
    MNEqualButton = radio(MNCDs, "MNEqualButton", kSameAsDevelopment, 42,
                          "By default, Maintenance settings are the Same as Development settings");
    // The same 22-pixel rows as on the development side, but starting one row lower to make room
    // for Same as Development.
    for (int r = 6; r >= 0; --r) {
        const int y = 64 + (6 - r) * 22;
        MNRatingButtons[r] =
            radio(MNCDs, ("MN" + std::string(ratingNames[r]) + "Button").c_str(), kRatingCaptions[r], y, ratingHint);
        MNRatingButtons[r]->setFixedWidth(100);
        const std::string what = r == 0 ? "maintenance maintenance" : "maintenance";
        MNRatingLabels[r] = multiplierLabel(MNCDs, "MN" + std::string(ratingNames[r]) + "Label", y,
                                            "This is the " + what + " Effort Multiplier for " + kRatingCaptions[r]);
    }
    MNMultiplierButton = radio(MNCDs, "MNMultiplierButton", kEffortMultiplier, 222, multiplierHint);
    MNMultiplier = new TMyEdit(MNCDs);
    MNMultiplier->setObjectName("MNMultiplier");
    MNMultiplier->QuorixFormat = "X.XX";
    MNMultiplier->setMaxLength(4);
    MNMultiplier->setGeometry(28, 246, 50, 22);
    MNMultiplier->setToolTip(multiplierHint);
    BindInputRoutines(MNMultiplier);

    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(14, 376, 100, 27);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setGeometry(127, 376, 100, 27);
    HelpButton = new QPushButton("Help", this);
    HelpButton->setObjectName("HelpButton");
    HelpButton->setGeometry(240, 376, 100, 27);
    for (QPushButton* b : {Button1, CancelButton, HelpButton}) b->setAutoDefault(false);
    SetDefaultButton(Button1);

    connect(Button1, &QPushButton::clicked, this, GuardedSlot([this](bool) { OKButtonClick(); }));
    connect(CancelButton, &QPushButton::clicked, this, GuardedSlot([this](bool) { SetModalResult(mrCancel); }));
    connect(HelpButton, &QPushButton::clicked, this, GuardedSlot([this](bool) { HelpButtonClick(); }));
    // Qt emits clicked for a user's click but not for setChecked, so checking a button that way
    // does not reset the multiplier field through these handlers.
    connect(InheritedButton, &QRadioButton::clicked, this,
            GuardedSlot([this](bool) { RadioButtonClick(InheritedButton); }));
    for (QRadioButton* b : RatingButtons)
        connect(b, &QRadioButton::clicked, this, GuardedSlot([this, b](bool) { RadioButtonClick(b); }));
    connect(MultiplierButton, &QRadioButton::clicked, this, GuardedSlot([this](bool) { MultiplierButtonClick(); }));
    for (QRadioButton* b : {MNInheritedButton, MNEqualButton})
        connect(b, &QRadioButton::clicked, this, GuardedSlot([this](bool) { MNRadioButtonClick(); }));
    for (QRadioButton* b : MNRatingButtons)
        connect(b, &QRadioButton::clicked, this, GuardedSlot([this](bool) { MNRadioButtonClick(); }));
    connect(MNMultiplierButton, &QRadioButton::clicked, this,
            GuardedSlot([this](bool) { MNMultiplierButtonClick(); }));
    // However the dialog ends, its help is no longer wanted.
    connect(this, &TModalForm::ModalEnded, this, GuardedSlot([] { HelpEngine().Quit(); }));
    // The spin button's callbacks are plain function members and not Qt signals, so the guard goes
    // inside the lambda rather than around the slot.
    AccelerateButton->OnUpClick = [this](QObject*) { Guarded([&] { AccelerateButtonUpClick(); }); };
    AccelerateButton->OnDownClick = [this](QObject*) { Guarded([&] { AccelerateButtonDownClick(); }); };

    // Last, because it measures and colours the controls created above.
    FormCreate();
}

// The order matters: the height is first fitted to end 6 pixels below CancelButton, 376 + 27 + 6 =
// 409, and only then recorded as the largest size.
void TCDEditDialog::FormCreate()
{
    FitClientHeight(this, CancelButton, 6);
    RecordMaxTrackSize(this);
    SetFormColors(this);
}

bool TCDEditDialog::IsSced() const
{
    return DriverSlot == kSlotSCED;
}

bool TCDEditDialog::event(QEvent* e)
{
    // The dialog fills itself once: a box that the refused command showed
    // activates it again, and the user's choices must stay for correcting.
    if (e->type() == QEvent::WindowActivate && !activated_) {
        // Set before the filling, so that another activation arriving while FormActivate runs, or
        // after it has failed, does not start it again.
        activated_ = true;
        Guarded([&] { FormActivate(); });
    }
    return TModalForm::event(e);
}

// Fills the dialog and takes the snapshot that OK compares against. Without a current component, a
// model or a slot in range it returns before it touches a control.
void TCDEditDialog::FormActivate()
{
    TEstimate* e = CurrentEstimate;
    TComponentNode* c = e ? e->Current : nullptr;
    if (!c || !e->Model || DriverSlot >= kDriverSlotCount) return;
    const TCalcModel* m = e->Model;
    const int k = DriverSlot;
    // 1. The multipliers shown are those of the intermediate tables.
    struct TCalcModeKeeper {
        TEstimate* estimate;
        uint8_t mode;
        // The mode belongs to the estimate and not to the dialog, so it is put back on every way
        // out, an exception included.
        ~TCalcModeKeeper() { estimate->CalcMode = mode; }
    } keeper{e, e->CalcMode};
    e->CalcMode = 0;

    // 2.
    CDLabel->setText(Q(m->DriverNames[k]));
    CDDescription->setText(Q(m->DriverDescriptions[k]));
    // The multiplier texts stay empty unless that side starts as an Effort Multiplier. Choosing
    // Effort Multiplier later therefore counts as a change even when the field still shows "1.00".
    start_ = TDriverEditorState{};
    // 3.
    const bool hasParent = c->Links.Parent != nullptr;
    // A component without a parent can only inherit from the model, and its maintenance inherit
    // button is disabled altogether.
    InheritedButton->setText(hasParent ? kInheritFromParent : kInheritModelDefault);
    MNInheritedButton->setText(hasParent ? kInheritFromParent : kInheritModelDefault);
    MNInheritedButton->setEnabled(hasParent);
    // 4. and 5.
    std::vector<QRadioButton*> devButtons{InheritedButton, MultiplierButton};
    std::vector<QRadioButton*> mnButtons{MNInheritedButton, MNEqualButton, MNMultiplierButton};
    for (int r = 6; r >= 0; --r) {
        devButtons.push_back(RatingButtons[r]);
        mnButtons.push_back(MNRatingButtons[r]);
        // A rating whose multiplier lies below kUndefinedMultiplier cannot be chosen: its button
        // is disabled and its label hidden. The two sides are tested separately, so a rating may
        // be open on one and closed on the other.
        const float dev = GetDevelopmentMultiplier(k, 1, r);
        RatingButtons[r]->setEnabled(dev >= kUndefinedMultiplier);
        RatingLabels[r]->setVisible(dev >= kUndefinedMultiplier);
        RatingLabels[r]->setText(Q(FormatReal(dev, 4, 2)));
        const float mn = GetMaintenanceMultiplier(k, r);
        MNRatingButtons[r]->setEnabled(mn >= kUndefinedMultiplier);
        MNRatingLabels[r]->setVisible(mn >= kUndefinedMultiplier);
        MNRatingLabels[r]->setText(Q(FormatReal(mn, 4, 2)));
    }
    // Both sides start with no choice and a disabled "1.00"; the steps below enable a field only
    // where the setting is an Effort Multiplier.
    SelectRadio(devButtons, nullptr);
    Multiplier->SetText("1.00");
    Multiplier->setEnabled(false);
    SelectRadio(mnButtons, nullptr);
    MNMultiplier->SetText("1.00");
    MNMultiplier->setEnabled(false);

    // 6. Development.
    const TDriverSettings& d = c->DriverSettings;
    bool same = false, givenAsRating = false;
    uint8_t rating = 0;
    float multiplier = 0;
    ResolveCostDriver(c, k, true, same, givenAsRating, rating, multiplier);
    QRadioButton* devChoice = nullptr;
    // The inherit flag is tested before the resolved values, so an inheriting component shows the
    // inherit button whatever rating or multiplier was resolved for it.
    if (d.DevelopmentInherit[k]) {
        devChoice = InheritedButton;
    } else if (givenAsRating) {
        // A rating above 6 has no button. The choice then stays empty, and picking any rating
        // counts as a change.
        if (rating <= 6) devChoice = RatingButtons[rating];
    } else {
        devChoice = MultiplierButton;
        Multiplier->setEnabled(true);
        if (multiplier > kUndefinedMultiplier) Multiplier->SetText(FormatReal(multiplier, 4, 2));
        // Taken from the field after it was set, not from the number, so that an untouched field
        // compares equal in ComposeDriverCommand. If the multiplier is undefined, the snapshot
        // holds the "1.00" shown.
        start_.devMultiplier = Multiplier->Text();
    }
    SelectRadio(devButtons, devChoice);
    start_.devChoice = devChoice ? S(devChoice->text()) : std::string();

    // 7. Maintenance.
    ResolveCostDriver(c, k, false, same, givenAsRating, rating, multiplier);
    QRadioButton* mnChoice = nullptr;
    if (d.MaintenanceInherit[k]) {
        mnChoice = MNInheritedButton;
    } else if (d.MaintenanceSameAsDevelopment[k]) {
        mnChoice = MNEqualButton;
    } else if (givenAsRating) {
        if (rating <= 6) mnChoice = MNRatingButtons[rating];
    } else {
        mnChoice = MNMultiplierButton;
        MNMultiplier->setEnabled(true);
        if (multiplier > kUndefinedMultiplier) MNMultiplier->SetText(FormatReal(multiplier, 4, 2));
        start_.maintMultiplier = MNMultiplier->Text();
    }
    SelectRadio(mnButtons, mnChoice);
    start_.maintChoice = mnChoice ? S(mnChoice->text()) : std::string();

    // 8.
    if (MultiplierButton->isChecked())
        Multiplier->setFocus(Qt::OtherFocusReason);
    else if (MNMultiplierButton->isChecked())
        MNMultiplier->setFocus(Qt::OtherFocusReason);

    // 9. Maintenance settings that the calculation does not use.
    if (k == kSlotRELY || k == kSlotRUSE || k == kSlotSCED || (k == kSlotMODP && m->EquationFamily == 1)) {
        // Disabled buttons keep their check mark, so State() still returns the starting
        // maintenance choice and no maintenance part is added to the command.
        for (QRadioButton* b : mnButtons) b->setEnabled(false);
        MNMultiplier->setEnabled(false);
    }

    // 10. The acceleration.
    GreyAcceleration();
    if (IsSced()) {
        Acceleration->setText(Q(PercentText(GetScedPercent())));
        // The multiplier field is enabled here only if the development setting is an Effort
        // Multiplier, and only then can the user adjust the acceleration.
        ShowAcceleration(Multiplier->isEnabled());
    } else {
        Acceleration->setText("---");
    }
    // Taken from the label once its text is final, in the form in which State() will read it
    // again.
    start_.acceleration = S(Acceleration->text());
}

// Disables the spin button and greys the whole group but leaves the number standing. It is the
// base state on which ShowAcceleration builds.
void TCDEditDialog::GreyAcceleration()
{
    AccelerateButton->EnableHalves(false, false);
    for (QLabel* l : {AccelerationLabel, Acceleration, Percent}) SetLabelColor(l, GrayTextColor());
}

// Without `adjustable` only the number and its percent sign are coloured; the caption and the spin
// button keep their state, so a caller who wants them grey must call GreyAcceleration first.
void TCDEditDialog::ShowAcceleration(bool adjustable)
{
    SetLabelColor(Acceleration, QColor(0, 0, 255));
    SetLabelColor(Percent, SystemColors().WindowText());
    if (!adjustable) return;
    AccelerateButton->EnableHalves(true, true);
    SetLabelColor(AccelerationLabel, SystemColors().WindowText());
}

// Reads the choice by caption; a side with no checked button gives an empty choice. The multiplier
// texts are filled in even when a rating is chosen, and ComposeDriverCommand ignores them in that
// case.
TDriverEditorState TCDEditDialog::State() const
{
    TDriverEditorState s;
    for (QRadioButton* b : std::initializer_list<QRadioButton*>{InheritedButton, MultiplierButton})
        if (b->isChecked()) s.devChoice = S(b->text());
    for (QRadioButton* b : RatingButtons)
        if (b->isChecked()) s.devChoice = S(b->text());
    for (QRadioButton* b : std::initializer_list<QRadioButton*>{MNInheritedButton, MNEqualButton, MNMultiplierButton})
        if (b->isChecked()) s.maintChoice = S(b->text());
    for (QRadioButton* b : MNRatingButtons)
        if (b->isChecked()) s.maintChoice = S(b->text());
    s.devMultiplier = Multiplier->Text();
    s.maintMultiplier = MNMultiplier->Text();
    s.acceleration = S(Acceleration->text());
    return s;
}

// ---- Clicks ---------------------------------------------------------------------------------------

void TCDEditDialog::RadioButtonClick(QRadioButton* sender)
{
    // Leaving Effort Multiplier discards the typed number: coming back to it starts from "1.00"
    // again.
    Multiplier->setEnabled(false);
    Multiplier->SetText("1.00");
    GreyAcceleration();
    // For the inherit button the acceleration stays grey with its last number, since only a rating
    // has an entry in the model's table.
    if (!IsSced() || sender == InheritedButton || !CurrentEstimate || !CurrentEstimate->Model) return;
    for (int r = 0; r < 7; ++r) {
        if (sender != RatingButtons[r]) continue;
        // The table holds fractions: an entry of 0.75 is shown as 75, in colour but with the spin
        // button still disabled, because the rating determines it.
        Acceleration->setText(Q(PercentText(CurrentEstimate->Model->ScedSchedulePercent[r])));
        ShowAcceleration(false);
    }
}

// The field must be enabled before it gets the focus, as Qt gives none to a disabled widget.
void TCDEditDialog::MultiplierButtonClick()
{
    Multiplier->setEnabled(true);
    Multiplier->setFocus(Qt::OtherFocusReason);
    if (IsSced()) ShowAcceleration(true);
}

// Serves the inherit, same-as-development and rating buttons alike. It needs no sender, because
// the maintenance side has no acceleration to update.
void TCDEditDialog::MNRadioButtonClick()
{
    MNMultiplier->setEnabled(false);
    MNMultiplier->SetText("1.00");
}

void TCDEditDialog::MNMultiplierButtonClick()
{
    MNMultiplier->setEnabled(true);
    MNMultiplier->setFocus(Qt::OtherFocusReason);
}

// The label's text is itself the stored value: it is parsed, stepped and written back. Text that
// is no integer is left alone.
void TCDEditDialog::AccelerateButtonUpClick()
{
    int16_t value = 0;
    if (!ParseInteger(StripLeadingBlanks(S(Acceleration->text())), value)) return;
    // Stops at 999, the largest number that fits the width of 3.
    if (value < 999) Acceleration->setText(Q(FormatInteger(value + 1, 3)));
}

void TCDEditDialog::AccelerateButtonDownClick()
{
    int16_t value = 0;
    if (!ParseInteger(StripLeadingBlanks(S(Acceleration->text())), value)) return;
    // The last step goes from 11 to 10, so 10 is the lowest value reachable here.
    if (value > 10) Acceleration->setText(Q(FormatInteger(value - 1, 3)));
}

void TCDEditDialog::OKButtonClick()
{
    // With no estimate, no model or a slot out of range there is no keyword to send, so OK just
    // closes the dialog.
    if (!CurrentEstimate || !CurrentEstimate->Model || DriverSlot >= kDriverSlotCount) {
        SetModalResult(mrOk);
        return;
    }
    const std::string keyword = CurrentEstimate->Model->DriverKeywords[DriverSlot];
    const std::string line = ComposeDriverCommand(keyword, IsSced(), start_, State());
    // The bare keyword means that nothing differs from start_; the dialog closes as accepted
    // without sending a command.
    if (line == keyword) {
        SetModalResult(mrOk);
        return;
    }
    SendCommand(line);
    // A LastError of -1 means that the command succeeded. Any other value keeps the dialog open,
    // and start_ is left as it was, so the next OK again sends all differences from the first
    // filling.
    if (LastError == -1) {
        SetModalResult(mrOk);
        return;
    }
    // The command has shown its error; the dialog stays for the correction.
    if (!ValidDriverMultiplier(Multiplier->Text()))
        Multiplier->setFocus(Qt::OtherFocusReason);
    else if (!ValidDriverMultiplier(MNMultiplier->Text()))
        MNMultiplier->setFocus(Qt::OtherFocusReason);
}

void TCDEditDialog::HelpButtonClick()
{
    HelpEngine().ShowContext(CostDriverHelpContext(DriverSlot));
}

// ---- Keys and closing -------------------------------------------------------------------------------

void TCDEditDialog::FormKeyPress(char& key)
{
    if (key == EnterChar) {
        // Enter presses the button that has the focus, else OK, the default.
        key = 0;
        // The focus may be in a field or in another window; only a push button inside this dialog
        // is clicked in place of OK. The key was cleared above so that the focused control does
        // not handle Enter as well.
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        (focused && isAncestorOf(focused) ? focused : Button1)->click();
        return;
    }
    TModalForm::FormKeyPress(key);
}

void TCDEditDialog::keyPressEvent(QKeyEvent* e)
{
    // F1 opens the same topic as the Help button and is accepted here, so it does not travel on to
    // a parent widget.
    if (e->key() == Qt::Key_F1) {
        Guarded([&] { HelpButtonClick(); });
        e->accept();
        return;
    }
    TModalForm::keyPressEvent(e);
}

