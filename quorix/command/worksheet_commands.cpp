// Worksheet commands: Ada process model ratings, labour tables, function
// points, complexity adjustment, labour distribution and increment phasing.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "command/handler_args.h"
#include "command/handlers.h"
#include "command/keywords.h"
#include "command/phasing.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"

namespace {

// Codes handed to ReportError: 54 answers a malformed or out-of-range argument in the commands
// that have no message of their own, while 55 to 59 each belong to one kind of value.
enum : int16_t {
    kErrTooManyArguments = 12,
    kErrNotEnoughArguments = 53,
    kErrInvalidArgument = 54,
    kErrApmRange = 55,
    kErrApmFamily = 56,
    kErrComplexityFactor = 57,
    kErrDsiPerFp = 58,
    kErrDegreeOfInfluence = 59,
};

// Matches TCalcModel::EquationFamily, where 1 is the Ada process model.
constexpr uint8_t kFamilyAda = 1;
// Midpoint of the 0 to 5 that WsCaCommand accepts for a degree of influence.
constexpr float kDefaultDegreeOfInfluence = 2.5f;

// Token 1 is the command word, so the first argument is word 2.
std::string_view Word(int16_t index) { return TokenWord(index); }

// Precondition: an estimate is open, because CurrentEstimate is followed without a null test.
TComponentNode* Current() { return CurrentEstimate->Current; }

// The command takes exactly n arguments: error 53 for fewer, 12 for more.
bool ArgumentCount(int n)
{
    // TokenCount includes the command word: a line of 4 tokens has 3 arguments, found in tokens 2
    // to 4.
    const int given = TokenCount - 1;
    if (given < n) {
        ReportError(kErrNotEnoughArguments);
        return false;
    }
    if (given > n) {
        ReportError(kErrTooManyArguments);
        return false;
    }
    return true;
}

// Reports nothing and leaves value untouched on failure, so a command can chain several of these
// with || and give one message for the whole line. Both bounds are inclusive.
bool IntegerArg(int16_t index, int16_t lo, int16_t hi, int16_t& value)
{
    int16_t v = 0;
    if (!ParseInteger(CommandTokens[index], v) || v < lo || v > hi) return false;
    value = v;
    return true;
}

// For commands that test a single integer on its own; the error is already reported when this
// returns false, so the caller just returns.
bool IntegerArgOrError(int16_t index, int16_t lo, int16_t hi, int16_t& value)
{
    if (IntegerArg(index, lo, hi, value)) return true;
    ReportError(kErrInvalidArgument);
    return false;
}

// While the estimate takes its labour tables from the model, an edit first
// makes the model's tables the estimate's own.
void TakeLaborTablesFromModel()
{
    TEstimate& e = *CurrentEstimate;
    // Once the estimate has its own tables they must not be copied again, or earlier edits would
    // be overwritten by the model's values.
    if (!e.ApmSettings.LaborTablesFromModel) return;
    const TCalcModel& model = *e.Model;
    for (int c = 0; c < kLaborClassCount; ++c) {
        e.LaborNames[c] = model.LaborClassNames[c];
        for (int column = 0; column < kLaborColumnCount; ++column)
            e.LaborRates[c][column] = model.LaborRates[c][column];
    }
    // One flag covers names and rates together, which is why both tables are copied even when the
    // edit concerns only one of them.
    e.ApmSettings.LaborTablesFromModel = 0;
}

// The 17 characters of a WSNAME line after the one blank that follows the
// class word, blank padded; taken as typed, case and inner blanks kept.
std::string NameFromCommandText()
{
    const std::string_view line(CommandText.data(), static_cast<size_t>(CommandLength));
    size_t p = 0;
    auto skipBlanks = [&] { while (p < line.size() && line[p] == ' ') ++p; };
    auto skipWord = [&] { while (p < line.size() && line[p] != ' ') ++p; };
    skipBlanks();
    skipWord();  // the command word
    skipBlanks();
    skipWord();  // the class number
    // Steps over exactly one blank. After "WSNAME 3 Lead" the name starts at L; with two blanks
    // after the 3 it starts with a blank, which is kept.
    if (p < line.size()) ++p;
    std::string name(line.substr(std::min(p, line.size()), kLaborClassNameLength));
    // substr has already cut a longer name at 17 characters; here "Analyst", with 7, gains 10
    // blanks.
    name.resize(kLaborClassNameLength, ' ');
    return name;
}

// Shared by the APM and MNAPM commands, which pass the value together with its own source flag.
// Clearing the flag makes the typed value count as entered; WsApmCommand sets it again when a
// rating is given.
void SetApmValue(float& value, uint8_t& fromWorksheet)
{
    if (CurrentEstimate->Model->EquationFamily != kFamilyAda) {
        ReportError(kErrApmFamily);
        return;
    }
    float v = 0.0f;
    // The bound lies slightly above 0.3, so a typed 0.30 passes regardless of how it rounds to a
    // float, while 0.31 is refused.
    if (!ParseReal(CommandTokens[2], v) || v < 0.0f || v > 0.3001f) {
        ReportError(kErrApmRange);
        return;
    }
    value = v;
    fromWorksheet = 0;
    MarkChanged();
    WindowSide->FillInAPMControls();
}

// Delays that increments may not take, by the estimate's start point: a
// phase an increment does not show takes none at all, and only the first
// phase it shows may start early.
bool DelayAllowed(int increment, int phase, float delay)
{
    // The first increment follows the rule of start point 0 whatever the estimate's start point
    // is.
    if (increment == 1) return phase == 0 || delay >= 0.0f;
    switch (CurrentEstimate->StartPoint) {
    case 0:
        return phase == 0 || delay >= 0.0f;
    case 1:
    case 2:
        // A phase that is not shown refuses even a delay of 0. With start point 1, increment 2 may
        // take -2.0 in phase 1, but in phase 2 only 0 or more.
        if (phase == 0) return false;
        return phase == 1 || delay >= 0.0f;
    case 3:
        if (phase <= 1) return false;
        return phase == 2 || delay >= 0.0f;
    default:
        return false;
    }
}

}  // namespace

void ApmCommand()
{
    TApmSettings& apm = CurrentEstimate->ApmSettings;
    SetApmValue(apm.Apm, apm.ApmFromWorksheet);
}

void MnApmCommand()
{
    TApmSettings& apm = CurrentEstimate->ApmSettings;
    SetApmValue(apm.Mnapm, apm.MnapmFromWorksheet);
}

void WsApmCommand()
{
    if (!ArgumentCount(2)) return;
    int16_t item = 0;
    int16_t rating = 0;
    // Both arguments are tested before anything is stored, so a bad rating leaves the item as it
    // was.
    if (!IntegerArg(2, 0, 5, item) || !IntegerArg(3, 0, 5, rating)) {
        ReportError(kErrInvalidArgument);
        return;
    }
    TApmSettings& apm = CurrentEstimate->ApmSettings;
    apm.ApmRatings[item] = static_cast<uint8_t>(rating);
    // Items 0 to 3 are the development ratings and 4 and 5 the maintenance ones, so a rating
    // switches only its own figure back to the worksheet.
    if (item <= 3)
        apm.ApmFromWorksheet = 1;
    else
        apm.MnapmFromWorksheet = 1;
    MarkChanged();
    WindowSide->FillInAPMControls();
}

// Takes three forms: a lone * returns to the model's table, a class number alone blanks the name,
// and a class number with text sets it. The argument count is not tested because a name with
// blanks spans several tokens.
void WsNameCommand()
{
    TEstimate& e = *CurrentEstimate;
    if (TokenCount == 2 && Word(2) == "*") {
        // Going back to the model's table changes the costs the calculation uses.
        if (!e.ApmSettings.LaborTablesFromModel) e.ResultsStale = 1;
        e.ApmSettings.LaborTablesFromModel = 1;
    } else {
        // Classes are numbered from 0 on the command line, so 0 to 11 index the table directly.
        int16_t labourClass = 0;
        if (!IntegerArgOrError(2, 0, kLaborClassCount - 1, labourClass)) return;
        // Taking over the model's table changes no cost, and a class name is
        // no input of the calculation.
        TakeLaborTablesFromModel();
        e.LaborNames[labourClass] =
            TokenCount == 2 ? std::string(kLaborClassNameLength, ' ') : NameFromCommandText();
    }
    // Sets the modified flag alone; MarkChanged would also mark the results stale, which a new
    // name does not call for.
    e.Modified = 1;
    WindowSide->FillInLaborCostGrid();
}

void WsCostCommand()
{
    if (!ArgumentCount(3)) return;
    int16_t labourClass = 0;
    int16_t column = 0;
    int32_t cost = 0;
    if (!IntegerArg(2, 0, kLaborClassCount - 1, labourClass) ||
        !IntegerArg(3, 0, kLaborColumnCount - 1, column) ||
        !ParseLongInt(CommandTokens[4], cost) || cost < 0 || cost > 99999) {
        ReportError(kErrInvalidArgument);
        return;
    }
    // Comes after the checks, so a refused line leaves the estimate on the model's tables, and
    // before the write, so the other cells hold the model's rates.
    TakeLaborTablesFromModel();
    CurrentEstimate->LaborRates[labourClass][column] = cost;
    MarkChanged();
    WindowSide->FillInLaborCostGrid();
    // A phase cost taken from the labour distribution rests on these rates, so every phase is
    // refilled.
    for (int phase = 0; phase < kPhaseCount; ++phase) WindowSide->FillInPhaseCost(phase);
}

void WsLanguageCommand()
{
    int16_t language = 0;
    if (!IntegerArgOrError(2, 0, kLanguageCount - 1, language)) return;
    TDsiPerFp& d = Current()->DsiPerFp;
    d.Inherit = 0;
    d.ByLanguage = 1;
    d.Value = 0;
    // The argument counts from 0 but the stored language from 1, leaving 0 for "no language".
    // Argument 3 is stored as 4, whose figure is in LanguageDsiPerFp[3].
    d.Language = static_cast<uint8_t>(language + 1);
    MarkChanged();
    WindowSide->FillInFunctionPoints();
    WindowSide->FillInDSIperFPForm();
}

void WsDsiPfpCommand()
{
    // Inherit, ByLanguage and Value describe one source at a time, so each branch sets all three.
    // Language is left alone, which lets DeriveDsiPerFpFromLanguage return to it later.
    TDsiPerFp& d = Current()->DsiPerFp;
    if (Word(2) == "*") {
        d.Inherit = 1;
        d.ByLanguage = 0;
        d.Value = 0;
    } else {
        int16_t v = 0;
        if (!IntegerArg(2, 0, 999, v)) {
            ReportError(kErrDsiPerFp);
            return;
        }
        d.Inherit = 0;
        d.ByLanguage = 0;
        d.Value = v;
    }
    MarkChanged();
    WindowSide->FillInFunctionPoints();
}

void WsFpCommand()
{
    if (!ArgumentCount(3)) return;
    int16_t type = 0;
    int16_t complexity = 0;
    int16_t count = 0;
    if (!IntegerArg(2, 0, kFunctionTypeCount - 1, type) ||
        !IntegerArg(3, 0, kComplexityCount - 1, complexity) || !IntegerArg(4, 0, 999, count)) {
        ReportError(kErrInvalidArgument);
        WindowSide->FillInFunctionPoints();  // the fields show what is stored
        return;
    }
    TComponentNode* node = Current();
    // Must succeed before any count is written; on false the command ends with the counts
    // unchanged and the fields refilled from them.
    if (!MakeLeafForOwnSize(node)) {
        WindowSide->FillInFunctionPoints();
        return;
    }
    node->FunctionPoints.Counts[type][complexity] = count;
    node->FunctionPoints.InUse = 1;
    // The size now comes from the function points.
    node->EnteredDsi = 0;
    // The adaptation sizes are cleared with the entered size, so that no second source of size
    // stays beside the counts.
    node->Adaptation.Adsi = 0;
    node->Adaptation.Ndsi = 0;
    node->Adaptation.InUse = 0;
    MarkChanged();
    WindowSide->FillInADSI();
    WindowSide->FillInNDSI();
    WindowSide->FillInFunctionPoints();
}

void WsPcafCommand()
{
    TComplexity& cx = Current()->Complexity;
    if (Word(2) == "*") {
        cx.Inherit = 1;
        cx.Factor = 0.0f;
    } else {
        float v = 0.0f;
        if (!ParseReal(CommandTokens[2], v) || v < 0.0f || v > 9.99f) {
            ReportError(kErrComplexityFactor);
            WindowSide->FillInFPAdjust();
            return;
        }
        cx.Inherit = 0;
        cx.Factor = v;
    }
    cx.FromFactors = 0;
    // Runs for * and for a typed factor alike, so a later WsCaCommand starts from 2.5 in the other
    // cells. The last step, i = 13, is row 2, column 3; the fifteenth cell is not used.
    for (int i = 0; i < 14; ++i) cx.DegreesOfInfluence[i / 5][i % 5] = kDefaultDegreeOfInfluence;
    MarkChanged();
    WindowSide->FillInFunctionPoints();
}

void WsCaCommand()
{
    if (!ArgumentCount(3)) return;
    int16_t column = 0;
    int16_t row = 0;
    float degree = 0.0f;
    // The line gives the column first, the array takes the row first: arguments 3 and 1 address
    // DegreesOfInfluence[1][3].
    if (!IntegerArg(2, 0, 4, column) || !IntegerArg(3, 0, 2, row) ||
        !ParseReal(CommandTokens[4], degree)) {
        ReportError(kErrInvalidArgument);
        return;
    }
    if (degree < 0.0f || degree > 5.0f) {
        ReportError(kErrDegreeOfInfluence);
        return;
    }
    TComplexity& cx = Current()->Complexity;
    cx.DegreesOfInfluence[row][column] = degree;
    cx.FromFactors = 1;
    cx.Inherit = 0;
    // The factor now comes from the degrees, so an entered one is dropped.
    cx.Factor = 0.0f;
    MarkChanged();
    WindowSide->FillInFunctionPoints();
    WindowSide->FillInFPAdjustForm();
}

void WsDistribCommand()
{
    if (!ArgumentCount(1 + kLaborClassCount)) return;
    int16_t phase = 0;
    int16_t percent[kLaborClassCount]{};
    int sum = 0;
    bool valid = IntegerArg(2, 0, kPhaseCount - 1, phase);
    for (int c = 0; valid && c < kLaborClassCount; ++c) {
        // Stops at the first bad argument. The high limit is loose because the sum test does the
        // rest: non-negative parts of a total of 100 cannot exceed 100, so they fit the uint8_t
        // below.
        valid = IntegerArg(static_cast<int16_t>(3 + c), 0, INT16_MAX, percent[c]);
        sum += percent[c];
    }
    // Twelve zeros are accepted and stored, whereas ApplyLaborDistribution skips such a column.
    if (!valid || (sum != 0 && sum != 100)) {
        ReportError(kErrInvalidArgument);
        return;
    }
    TPhaseCosts& costs = Current()->PhaseCosts;
    for (int c = 0; c < kLaborClassCount; ++c) costs.Percent[c][phase] = static_cast<uint8_t>(percent[c]);
    costs.Inherit[phase] = 0;
    costs.CostPerMonth[phase] = 0;
    costs.FromDistribution[phase] = 1;
    MarkChanged();
    WindowSide->FillInPhaseCost(phase);
}

void WsMilestoneCommand()
{
    if (!ArgumentCount(2)) return;
    int16_t increment = 0;
    int16_t milestone = 0;
    // A milestone may not precede the start point: with start point 2, only 2 to 6 pass. Increment
    // 1 has no milestone, so increment 3 uses entry 1.
    if (!IntegerArg(2, 2, kMaxIncrement, increment) ||
        !IntegerArg(3, CurrentEstimate->StartPoint, 6, milestone)) {
        ReportError(kErrInvalidArgument);
        return;
    }
    CurrentEstimate->Phasing.Milestones[increment - 2] = static_cast<uint8_t>(milestone);
    MarkChanged();
    WindowSide->DrawPhasing();
}

void WsDelayCommand()
{
    if (!ArgumentCount(3)) return;
    int16_t increment = 0;
    int16_t phase = 0;
    float delay = 0.0f;
    // DelayAllowed stands last because it needs the parsed increment, phase and delay. The limits
    // leave a little room for rounding around -9.9 and 99.9.
    if (!IntegerArg(2, 1, kMaxIncrement, increment) ||
        !IntegerArg(3, 0, kDevelopmentPhaseCount - 1, phase) ||
        !ParseReal(CommandTokens[4], delay) || delay < -9.901f || delay > 99.901f ||
        !DelayAllowed(increment, phase, delay)) {
        ReportError(kErrInvalidArgument);
        return;
    }
    // Indexed by increment - 1, unlike milestones and breakage, because the first increment has
    // delays too.
    CurrentEstimate->Phasing.Delays[phase][increment - 1] = delay;
    MarkChanged();
    WindowSide->DrawPhasing();
}

void WsStartPointCommand()
{
    if (!ArgumentCount(1)) return;
    int16_t start = 0;
    if (!IntegerArgOrError(2, 0, 3, start)) return;
    CurrentEstimate->StartPoint = static_cast<uint8_t>(start);
    // Needs the new start point already stored, since it receives only the estimate. Milestones
    // accepted under an earlier start point may now lie before it.
    AdjustPhasing(*CurrentEstimate);
    MarkChanged();
    WindowSide->DrawPhasing();
}

void WsBreakageCommand()
{
    if (!ArgumentCount(2)) return;
    int16_t increment = 0;
    int16_t breakage = 0;
    if (!IntegerArg(2, 2, kMaxIncrement, increment) || !IntegerArg(3, 0, 99, breakage)) {
        ReportError(kErrInvalidArgument);
        return;
    }
    // Entry 0 belongs to increment 2; the first increment has no breakage.
    CurrentEstimate->Phasing.Breakage[increment - 2] = static_cast<uint8_t>(breakage);
    MarkChanged();
    WindowSide->FillInBreakageGrid();
}
