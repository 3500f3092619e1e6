/*
 * Builds a worksheet from a design table and keeps its radios and edit box in step with one
 * setting of the current component. A click sends the design's command, and the display is then
 * read back from the component, so the controls show what was stored and not what was clicked. The
 * setting is kept when the form is activated and put back by Cancel. The functions at the end
 * supply the rows and explanations shared by the understanding and unfamiliarity worksheets, in
 * their development and maintenance forms.
 */
#include "ui/worksheets/adapt_worksheet.h"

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
#include "ui/controls/command_link.h"
#include "ui/controls/edit_control.h"
#include "ui/form_parts.h"
#include "ui/qt_text.h"
#include "ui/worksheets/worksheet_form.h"

namespace {

// Looked up afresh at each use; null when there is no estimate or it has no current component, so
// callers must test it.
TComponentNode* Component() { return CurrentEstimate ? CurrentEstimate->Current : nullptr; }

// Gives the stored choice, which is compared with the codes in the design's radios. A kind not
// listed here gives 0xFF.
uint8_t ChoiceCode(TComponentNode& c, TWorksheetKind kind)
{
    switch (kind) {
    case TWorksheetKind::Assessment: return c.AssessmentSetting.Code;
    case TWorksheetKind::Understanding: return c.UnderstandingSetting.Code;
    case TWorksheetKind::Unfamiliarity: return c.UnfamiliaritySetting.Code;
    case TWorksheetKind::MaintenanceUnderstanding: return c.MaintenanceUnderstandingSetting.Code;
    case TWorksheetKind::MaintenanceUnfamiliarity: return c.MaintenanceUnfamiliaritySetting.Code;
    default: return 0xFF;
    }
}

// The same text as the component window's label of the setting.
std::string ValueText(TComponentNode* c, TWorksheetKind kind)
{
    // The number comes from the getters and not from the choice code, so the edit box shows a
    // value for every choice, not just for a user-defined one. The unfamiliarity kinds are shown
    // with two decimals, the others as integers.
    switch (kind) {
    case TWorksheetKind::Assessment: return FormatInteger(GetAssessmentIncrement(c), 2);
    case TWorksheetKind::Understanding: return FormatInteger(GetSoftwareUnderstanding(c), 2);
    case TWorksheetKind::Unfamiliarity: return FormatReal(GetUnfamiliarity(c), 4, 2);
    case TWorksheetKind::MaintenanceUnderstanding: return FormatInteger(GetMaintenanceUnderstanding(c), 2);
    case TWorksheetKind::MaintenanceUnfamiliarity: return FormatReal(GetMaintenanceUnfamiliarity(c), 4, 2);
    default: return std::string();
    }
}

}  // namespace

// Lays the form out from top to bottom, each part placed from the one above: explanation frame,
// radio group, buttons. A longer explanation or more radios therefore push the rest down, but the
// form's own size comes from the design and has to leave room for them.
TAdaptWorksheet::TAdaptWorksheet(const TAdaptWorksheetDesign& design, QWidget* owner)
    : TWorksheetForm(owner, design.helpContext), design_(design)
{
    setObjectName(design.formName);
    setWindowTitle(design.caption);
    resize(design.clientWidth, design.clientHeight);
    PrintScale = TPrintScale::Proportional;

    const int w = design.clientWidth;
    QString text;
    for (const char* line : design.explanation) text += (text.isEmpty() ? "" : "\n") + Q(line);
    QLabel* explanation = new QLabel(text);
    explanation->setObjectName("Explanation");
    explanation->setWordWrap(true);
    // The font must be set before the height is measured: the label has no parent yet, and another
    // font could wrap the text differently.
    explanation->setFont(HouseFont());
    const int textHeight = explanation->heightForWidth(w - 34);
    // The frame is 12 pixels higher than the text, 6 above and 6 below. For a client width of 461
    // the frame is 445 wide and the text wraps at 427.
    QFrame* frame = MakeFrame(this, "ExplanationFrame", 8, 8, w - 16, textHeight + 12);
    explanation->setParent(frame);
    explanation->setGeometry(8, 6, w - 34, textHeight);
    const int groupTop = frame->y() + frame->height() + 8;
    const int rows = static_cast<int>(design.radios.size());
    Group = new QGroupBox(design.groupCaption, this);
    Group->setObjectName("GroupBox1");
    // Seven radios give a height of 28 + 24 * 7 = 196. The last one starts at 22 + 24 * 6 = 166
    // and ends at 188, which leaves 8 pixels below it.
    Group->setGeometry(8, groupTop, w - 16, 28 + 24 * rows);
    for (int i = 0; i < rows; ++i) {
        const TAdaptRadio& r = design.radios[i];
        auto* b = new QRadioButton(Q(r.caption), Group);
        b->setObjectName(r.name);
        // A radio with a note is kept to 110 pixels, so it ends at 122, before its note at 130;
        // without a note it takes nearly the whole group width.
        b->setGeometry(12, 22 + 24 * i, r.note ? 110 : w - 48, 22);
        b->setToolTip(r.hint);
        Radios.push_back(b);
        // A label shows "&&" as it stands; the radios show it as "&".
        if (r.note)
            MakeLabel(Group, (std::string(r.name) + "Note").c_str(), Q(r.note).replace("&&", "&"), 130, 25 + 24 * i,
                      w - 156, 18);
        // The clicked signal is not emitted when code checks a radio, so marking the choice in
        // ShowSetting does not send a command. The index is captured by value because it has to
        // outlive the loop.
        connect(b, &QRadioButton::clicked, this, GuardedSlot([this, i](bool) { RadioClick(i); }));
    }
    // Relies on the design having at least one radio and on the user-defined one being last. It is
    // narrowed to its text plus 28 pixels so that the edit box can stand right beside it.
    QRadioButton* userDefined = Radios.back();
    userDefined->setFixedWidth(userDefined->fontMetrics().horizontalAdvance(userDefined->text()) + 28);
    Factor = MakeInputField(Group, design.editName, design.command, design.editFormat, design.editLength);
    Factor->setGeometry(userDefined->x() + userDefined->width() + 4, userDefined->y(), 48, 22);
    Factor->SetText(design.editText);
    Factor->setToolTip(design.editHint);
    Factor->setProperty("HelpContext", design.helpContext);
    Factor->setFocusPolicy(Qt::ClickFocus);  // no tab stop
    // A refused value leaves the component as it was: show that again.
    Factor->OnExit = [this](QObject* sender) {
        // The entry has to be processed first; ShowSetting overwrites the text in the box.
        GetInputExit(sender);
        ShowSetting();
    };
    if (design.percentSign) MakeLabel(Group, "PercentLabel", "%", Factor->x() + Factor->width() + 4, Factor->y() + 3);

    MakeButtons(Group->y() + Group->height() + 10, design.cancelHint);
}

void TAdaptWorksheet::FormActivate()
{
    // Must come before anything can change the setting, since this is the state that
    // CancelButtonClick puts back.
    keep_.Keep(design_.kind);
    FillIn();
}

// Has the window side refresh its display of this setting, then updates the worksheet's own
// controls.
void TAdaptWorksheet::FillIn()
{
    switch (design_.kind) {
    case TWorksheetKind::Assessment: WindowSide->FillInAA(); break;
    case TWorksheetKind::Understanding: WindowSide->FillInSU(); break;
    case TWorksheetKind::Unfamiliarity: WindowSide->FillInUNFM(); break;
    case TWorksheetKind::MaintenanceUnderstanding: WindowSide->FillInSUMN(); break;
    case TWorksheetKind::MaintenanceUnfamiliarity: WindowSide->FillInMNUNFM(); break;
    default: break;
    }
    // The component window may not be there to pass it on.
    ShowSetting();
}

// Reads the component and writes only to the controls, so it can be called after any change,
// refused entry or cancel. Without a component the controls stay as they are.
void TAdaptWorksheet::ShowSetting()
{
    TComponentNode* c = Component();
    if (!c) return;
    Factor->SetText(ValueText(c, design_.kind));
    const uint8_t code = ChoiceCode(*c, design_.kind);
    // Stays null when no radio carries the stored code, and SelectRadio is then given no radio to
    // choose.
    QRadioButton* chosen = nullptr;
    for (size_t i = 0; i < design_.radios.size(); ++i)
        if (design_.radios[i].code == code) chosen = Radios[i];
    SelectRadio(Radios, chosen);
    // The box can be edited only while the choice is user-defined; for the other choices it just
    // displays the value.
    Factor->setEnabled(code == kReuseValue);
}

// A command is sent only if the choice differs from the stored one. Clicking "User Defined:" again
// thus sends no second "I 0" on the assessment worksheet, which would replace the number already
// entered.
void TAdaptWorksheet::RadioClick(int index)
{
    TComponentNode* c = Component();
    const TAdaptRadio& r = design_.radios[static_cast<size_t>(index)];
    if (c && ChoiceCode(*c, design_.kind) != r.code) SendCommand(std::string(design_.command) + " " + r.argument);
    // Runs even when nothing was sent, so the marked radio goes back to the stored choice if the
    // command did not change it.
    FillIn();
}

void TAdaptWorksheet::CancelButtonClick()
{
    // The component is restored first, because ShowSetting takes what it displays from there.
    keep_.PutBack();
    ShowSetting();
}

// ---- What the worksheets of one factor share ------------------------------------------------------

namespace {

// One fixed level of a factor, which FamilyRadios turns into a radio between the inherit row and
// the user-defined row. A null note means that no text stands beside the radio.
struct TLevel {
    uint8_t code;
    const char* argument;
    const char* caption;
    const char* note;
};

const char* const kUseDevelopment = "Use Development Setting";

// The names are used up in row order: inherit, the development row for maintenance only, the
// levels, then user-defined. Five levels need 7 names, or 8 for maintenance; with too few, at()
// throws instead of reading past the end, and surplus names are ignored.
std::vector<TAdaptRadio> FamilyRadios(const std::vector<const char*>& names, bool maintenance, const char* inheritHint,
                                      const char* setHint, const char* userHint, const std::vector<TLevel>& levels,
                                      const char* userArgument)
{
    std::vector<TAdaptRadio> radios;
    size_t n = 0;
    radios.push_back({names.at(n++), "Inherit from Parent Component", kReuseInherit, "*", inheritHint, nullptr});
    if (maintenance)
        radios.push_back({names.at(n++), kUseDevelopment, kReuseSameAsDev, "=", setHint, nullptr});
    for (const TLevel& l : levels) radios.push_back({names.at(n++), l.caption, l.code, l.argument, setHint, l.note});
    // Has to be the last row added, since the TAdaptWorksheet constructor treats the last radio as
    // the user-defined one.
    radios.push_back({names.at(n++), "User Defined:", kReuseValue, userArgument, userHint, nullptr});
    return radios;
}

}  // namespace

// The levels run from code 4 with argument "b" to code 8 with "f"; code and argument must be
// changed together, as one marks the stored choice and the other sets it. The notes appear as
// labels, where the constructor turns "&&" into "&".
std::vector<TAdaptRadio> UnderstandingRadios(const std::vector<const char*>& names, bool maintenance)
{
    return FamilyRadios(names, maintenance, "Click to inherit the Software Understanding Factor",
                        "Click to set the Software Understanding factor",
                        "Click to enter the Software Understanding factor in the edit box",
                        {{4, "b", "Very High", "Strong Modularity, high cohesion, information hiding."},
                         {5, "c", "High", "High cohesion, low coupling, well commented."},
                         {6, "d", "Nominal", "Reasonable structure, moderately good comments."},
                         {7, "e", "Low", "Low cohesion, high coupling, some useful comments && documentation."},
                         {8, "f", "Very Low", "Very low cohesion, spaghetti code, obscure code and documentation."}},
                        "0");
}

// Only the opening line differs between callers; the three questions after it are shared, so a
// change here shows in every worksheet that uses them.
std::vector<const char*> UnderstandingExplanation(const char* first)
{
    return {first, "1) Structure.  Is the code modular and highly cohesive?",
            "2) Application Clarity.  Is the software a good model of the application?",
            "3) Self-Descriptiveness.  Is the code well organized and well documented?"};
}

// Six levels, codes 3 to 8, so 8 names are needed, or 9 for maintenance. The user-defined row
// starts from "0.00", matching the two decimals ValueText gives this factor.
std::vector<TAdaptRadio> UnfamiliarityRadios(const std::vector<const char*>& names, bool maintenance)
{
    return FamilyRadios(names, maintenance, "Click to inherit the Programmer Unfamiliarity Factor",
                        "Click to set the Programmer Unfamiliarity factor",
                        "Click to enter the Programmer Unfamiliarity factor in the edit box",
                        {{3, "a", "Completely familiar", nullptr},
                         {4, "b", "Mostly familiar", nullptr},
                         {5, "c", "Somewhat familiar", nullptr},
                         {6, "d", "Considerably familiar", nullptr},
                         {7, "e", "Mostly unfamiliar", nullptr},
                         {8, "f", "Completely unfamiliar", nullptr}},
                        "0.00");
}
