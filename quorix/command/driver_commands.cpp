// Cost-driver, schedule and setting commands: the rating inputs of the
// calculation.
#include <cstdint>
#include <string>
#include <string_view>

#include "command/dispatcher.h"
#include "command/handler_args.h"
#include "command/handlers.h"
#include "command/keywords.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"
#include "engine/equations.h"

namespace {

// Error numbers of this group.
enum : int16_t {
    kErrAmbiguousArgument = 10,
    kErrTooManyArguments = 12,
    kErrMode = 14,
    kErrCost = 17,
    kErrDevelopmentValue = 21,
    kErrMaintenanceValue = 22,
    kErrMaintenanceIgnored = 27,
    kErrRatingUndefined = 28,
    kErrSced = 39,
    kErrInvalidArgument = 54,
    kErrDriverDisabled = 61,
    kErrCalcModel = 68,
};

// These slots index the driver arrays, and component records are saved in slot order, so the
// numbers must stay in step with CostDriverIndex and with existing files.
constexpr int kScedSlot = 9;
constexpr int kModpSlot = 5;
constexpr int kRelySlot = 7;
constexpr int kRuseSlot = 8;
constexpr uint8_t kFamilyAda = 1;
constexpr uint8_t kFamilyCocomoII = 2;

std::string_view Word(int16_t index) { return TokenWord(index); }

bool WordIs(int16_t index, std::string_view text) { return Word(index) == text; }

// An empty token gives a blank, which matches none of the branches on the first character, so it
// ends up with the rating words and their error.
char FirstChar(int16_t index)
{
    const std::string_view w = Word(index);
    return w.empty() ? ' ' : w.front();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Needs a current estimate with a model; neither pointer is tested here.
uint8_t Family() { return CurrentEstimate->Model->EquationFamily; }

// One parsed value of a cost-driver command.
struct TDriverValue {
    // At most one of star, equals and isRating is set; when none is, multiplier holds the value.
    bool development = true;
    bool star = false;
    bool equals = false;
    bool isRating = false;
    // The result of RatingIndex, not the keyword code; meaningful only with isRating.
    int16_t rating = 0;
    float multiplier = 0.0f;
};

// "VERY"/"EXTRA"/"X" and their follower joined into one rating word.
int16_t CombineRatingWords(int16_t prefix, int16_t follower)
{
    // Only VERY and LOW are tested: another prefix counts as EXTRA and another follower as HIGH,
    // so X HIGH gives kwEHIGH.
    if (prefix == kwVERY) return follower == kwLOW ? kwVLOW : kwVHIGH;
    return follower == kwLOW ? kwELOW : kwEHIGH;
}

// The rating word (or prefix pair) at index. Reports error 10 for an
// ambiguous word, else missError when nothing matches.
bool ParseRatingWord(int16_t& index, int16_t missError, int16_t& code)
{
    int16_t cursor = index;
    int16_t code1 = 0;
    int16_t code2 = 0;
    // The two-word form goes first, so that VERY HIGH is taken whole. index moves only on success,
    // which is why both attempts work on a cursor of their own.
    if (MatchKeywordPhrase(cursor, RatingPrefixClass, code1, code2) == 2) {
        code = CombineRatingWords(code1, code2);
        index = cursor;
        return true;
    }
    cursor = index;
    const int16_t count = MatchKeywordPhrase(cursor, RatingWordClass, code1, code2);
    if (count == -1) {
        ReportError(kErrAmbiguousArgument);
        return false;
    }
    if (count != 1) {
        ReportError(missError);
        return false;
    }
    code = code1;
    index = cursor;
    return true;
}

// Chooses the form by the first character: star, number, equals sign, else a rating word. On
// success index stands behind the value, which may have taken two tokens; on failure one error has
// been reported.
bool ParseDriverValue(int16_t& index, bool development, TDriverValue& value)
{
    const int16_t error = development ? kErrDevelopmentValue : kErrMaintenanceValue;
    value = TDriverValue{};
    value.development = development;
    const char c = FirstChar(index);
    if (c == '*') {
        // The first character only picks the branch; a token with more behind the star is refused.
        if (!WordIs(index, "*")) {
            ReportError(error);
            return false;
        }
        value.star = true;
        ++index;
        return true;
    }
    // A minus sign is let in here so that MultiplierInRange judges the number, instead of the
    // token being looked up as a rating word.
    if (c == '+' || c == '-' || c == '.' || IsDigit(c)) {
        float v = 0.0f;
        if (!ParseReal(CommandTokens[index], v) || !MultiplierInRange(v)) {
            ReportError(error);
            return false;
        }
        value.multiplier = v;
        ++index;
        return true;
    }
    if (c == '=') {
        // The equals sign means "same as development", so it is accepted only for a maintenance
        // value.
        if (development || !WordIs(index, "=")) {
            ReportError(error);
            return false;
        }
        value.equals = true;
        ++index;
        return true;
    }
    int16_t code = 0;
    if (!ParseRatingWord(index, error, code)) return false;
    value.isRating = true;
    value.rating = RatingIndex(code);
    return true;
}

// A development value, or "(" maintenance value ")".
bool ParseDriverSetting(int16_t& index, TDriverValue& value)
{
    if (!WordIs(index, "(")) return ParseDriverValue(index, true, value);
    // A value and the closing parenthesis must still follow. RELY ( H has 3 tokens and index is 2,
    // so 4 > 3 gives error 22.
    if (index + 2 > TokenCount) {
        ReportError(kErrMaintenanceValue);
        return false;
    }
    ++index;
    if (!ParseDriverValue(index, false, value)) return false;
    // The count has to be tested again because a rating can take two tokens: RELY ( VERY HIGH
    // passes the first test with 4 tokens, but index is then 5.
    if (index > TokenCount || !WordIs(index, ")")) {
        ReportError(kErrMaintenanceValue);
        return false;
    }
    ++index;
    return true;
}

// Stars, equals signs and multipliers need no look at the model; only a rating can be undefined in
// it.
bool DriverRatingDefined(int slot, const TDriverValue& value)
{
    if (!value.isRating) return true;
    // This setting is going to be dropped by StoreDriverSetting, so its rating is let through
    // here; otherwise error 28 would be reported in place of 27, and in command files too.
    if (!value.development && slot == kModpSlot && Family() == kFamilyAda) return true;
    return DriverRatingDefinedInModel(slot, value.development, 1, value.rating);
}

// Maintenance settings of these slots have no effect on the calculation.
bool MaintenanceIgnored(int slot)
{
    return slot == kRelySlot || slot == kRuseSlot || slot == kScedSlot ||
           (slot == kModpSlot && Family() == kFamilyAda);
}

// Writes one checked value into the current component. Fields that the new form does not use keep
// their old contents, and the inherit, same and given flags tell which field counts.
void StoreDriverSetting(int slot, const TDriverValue& value)
{
    TComponentNode* node = CurrentEstimate->Current;
    TDriverSettings& d = node->DriverSettings;
    if (value.development) {
        d.DevelopmentInherit[slot] = value.star;
        if (!value.star) {
            d.DevelopmentRatingGiven[slot] = value.isRating;
            if (value.isRating)
                d.DevelopmentRating[slot] = static_cast<uint8_t>(value.rating);
            else
                d.DevelopmentMultiplier[slot] = value.multiplier;
        }
    } else {
        // Tested before anything is written, so an ignored setting neither refills the window nor
        // marks the estimate as changed.
        if (MaintenanceIgnored(slot)) {
            // Command files of other versions may hold such settings.
            if (!CommandFileActive) ReportError(kErrMaintenanceIgnored);
            return;
        }
        if (value.star && node == CurrentEstimate->Root) {
            // The top component has no parent to inherit from.
            d.MaintenanceInherit[slot] = 0;
            d.MaintenanceSameAsDevelopment[slot] = 1;
        } else {
            // The flags rank as inherit, then same as development, then rating or multiplier; each
            // level is written only when the one above it is off.
            d.MaintenanceInherit[slot] = value.star;
            if (!value.star) {
                d.MaintenanceSameAsDevelopment[slot] = value.equals;
                if (!value.equals) {
                    d.MaintenanceRatingGiven[slot] = value.isRating;
                    if (value.isRating)
                        d.MaintenanceRating[slot] = static_cast<uint8_t>(value.rating);
                    else
                        d.MaintenanceMultiplier[slot] = value.multiplier;
                }
            }
        }
    }
    WindowSide->FillInCostDriver(slot);
    MarkChanged();
}

void SetScaleFactor(int factor)
{
    if (TokenCount > 2) {
        ReportError(kErrTooManyArguments);
        return;
    }
    int16_t v = 0;
    // UnpackEstimateRecord accepts the same 0 to 7; a wider range here would let SAVE write a file
    // that LOAD refuses.
    if (!ParseInteger(CommandTokens[2], v) || v < 0 || v > 7) {
        ReportError(kErrInvalidArgument);
        return;
    }
    CurrentEstimate->ScaleFactors[factor] = static_cast<uint8_t>(v);
    switch (factor) {
    case 0: WindowSide->FillInPREC(); break;
    case 1: WindowSide->FillInFLEX(); break;
    case 2: WindowSide->FillInRESL(); break;
    case 3: WindowSide->FillInTEAM(); break;
    default: WindowSide->FillInPMAT(); break;
    }
    MarkChanged();
}

}  // namespace

// Takes a development value, a maintenance value in parentheses, or both in either order.
// Everything is parsed and checked before the first store, so a faulty second value leaves the
// first one unstored as well.
void CostDriverCommand(uint8_t code)
{
    const int slot = CostDriverIndex(code);
    if (!CurrentEstimate->Model->DriverShown[slot]) {
        ReportError(kErrDriverDisabled);
        return;
    }
    int16_t index = 2;
    TDriverValue first;
    if (!ParseDriverSetting(index, first)) return;
    if (index > TokenCount) {
        if (DriverRatingDefined(slot, first))
            StoreDriverSetting(slot, first);
        else
            ReportError(kErrRatingUndefined);
        return;
    }
    TDriverValue second;
    if (!ParseDriverSetting(index, second)) return;
    // Refuses leftover tokens and two values of the same kind: RELY H L holds two development
    // values, while RELY H ( L ) is accepted.
    if (index <= TokenCount || first.development == second.development) {
        ReportError(kErrDevelopmentValue);
        return;
    }
    if (!DriverRatingDefined(slot, first) || !DriverRatingDefined(slot, second)) {
        ReportError(kErrRatingUndefined);
        return;
    }
    StoreDriverSetting(slot, first);
    StoreDriverSetting(slot, second);
}

// Works on the top component, whichever component is current. Accepts a star, two numbers in
// either order, or a rating.
void ScedCommand()
{
    TComponentNode* root = CurrentEstimate->Root;
    TDriverSettings& d = root->DriverSettings;
    const char c = FirstChar(2);
    if (c == '*') {
        if (!WordIs(2, "*") || TokenCount > 2) {
            ReportError(kErrSced);
            return;
        }
        d.DevelopmentInherit[kScedSlot] = 1;
    } else if (c == '.' || c == '+' || IsDigit(c)) {
        float a = 0.0f;
        float b = 0.0f;
        if (TokenCount != 3 || !ParseReal(CommandTokens[2], a) || !ParseReal(CommandTokens[3], b)) {
            ReportError(kErrSced);
            return;
        }
        // The smaller is the effort multiplier, the larger the schedule percentage.
        const float multiplier = a < b ? a : b;
        const float percent = a < b ? b : a;
        // The limits give a stretch of 0.1 to 9.99, the range UnpackEstimateRecord accepts. SCED
        // 75 1.23 and SCED 1.23 75 both mean multiplier 1.23 and 75 percent, a stretch of 0.75.
        if (!MultiplierInRange(multiplier) || percent < 10.0f || percent > 999.0f) {
            ReportError(kErrSced);
            return;
        }
        d.DevelopmentInherit[kScedSlot] = 0;
        d.DevelopmentRatingGiven[kScedSlot] = 0;
        d.DevelopmentMultiplier[kScedSlot] = multiplier;
        // Divided in double and then narrowed, just as the limits in UnpackEstimateRecord are
        // formed, so that exactly 10 or 999 percent still loads again.
        CurrentEstimate->ScheduleStretch = static_cast<float>(static_cast<double>(percent) / 100.0);
    } else if (WordIs(2, "(") && CommandFileActive) {
        // A maintenance SCED means nothing; older command files may hold one.
    } else {
        int16_t index = 2;
        int16_t code = 0;
        if (!ParseRatingWord(index, kErrSced, code)) return;
        if (index <= TokenCount) {
            ReportError(kErrSced);
            return;
        }
        const int16_t rating = RatingIndex(code);
        // A multiplier below kUndefinedMultiplier marks a rating without a value in the model.
        if (GetDriverMultiplier(kScedSlot, true, 1, rating) < kUndefinedMultiplier) {
            ReportError(kErrRatingUndefined);
            return;
        }
        d.DevelopmentInherit[kScedSlot] = 0;
        d.DevelopmentRatingGiven[kScedSlot] = 1;
        d.DevelopmentRating[kScedSlot] = static_cast<uint8_t>(rating);
    }
    WindowSide->FillInCostDriver(kScedSlot);
    MarkChanged();
}

void ModeCommand()
{
    // With this family the argument is not looked at: the mode becomes 1, the value of
    // SEMIDETACHED, and no error is reported.
    if (Family() == kFamilyCocomoII) {
        CurrentEstimate->DevelopmentMode = 1;
        return;
    }
    int16_t cursor = 2;
    int16_t code = 0;
    int16_t unused = 0;
    if (MatchKeywordPhrase(cursor, DevelopmentModeClass, code, unused) != 1) {
        ReportError(kErrMode);
        return;
    }
    CurrentEstimate->DevelopmentMode = code == kwORGANIC ? 0 : code == kwSEMIDETACHED ? 1 : 2;
    WindowSide->FillInDevelopmentMode();
    MarkChanged();
}

void CalcModelCommand()
{
    // Only the first letter counts, in either case: i gives 0 and d gives 1. The COCOMO II family
    // gets 0 whatever was typed.
    const char c = LowerLetter(FirstChar(2));
    uint8_t mode = 0;
    if (Family() == kFamilyCocomoII || c == 'i') {
        mode = 0;
    } else if (c == 'd') {
        mode = 1;
    } else {
        ReportError(kErrCalcModel);
        return;
    }
    // Choosing the mode already set must not mark the estimate as changed.
    if (CurrentEstimate->CalcMode == mode) return;
    CurrentEstimate->CalcMode = mode;
    WindowSide->FillInCalcMode();
    WindowSide->FillInComponent();
    AfterSettingsHook();
    MarkChanged();
}

// The index is both the place in ScaleFactors, which is saved in this order, and the case that
// picks the window field in SetScaleFactor.
void PrecCommand() { SetScaleFactor(0); }
void FlexCommand() { SetScaleFactor(1); }
void ReslCommand() { SetScaleFactor(2); }
void TeamCommand() { SetScaleFactor(3); }
void PmatCommand() { SetScaleFactor(4); }

// Sets one phase's cost in the current component, either inherited by a star or entered as a whole
// number from 0 to 99999, the range that LOAD accepts too.
void PhaseCostCommand(uint8_t code)
{
    int phase = 0;
    switch (code) {
    case kwRQCOST: phase = 0; break;
    case kwPDCOST: phase = 1; break;
    case kwDDCOST: phase = 2; break;
    case kwCTCOST: phase = 3; break;
    case kwITCOST: phase = 4; break;
    case kwMNCOST: phase = 5; break;
    default: return;
    }
    TPhaseCosts& costs = CurrentEstimate->Current->PhaseCosts;
    if (WordIs(2, "*")) {
        // CostPerMonth keeps its old number; the flag alone makes the cost inherited.
        costs.Inherit[phase] = 1;
    } else {
        int32_t v = 0;
        if (!ParseLongInt(CommandTokens[2], v) || v < 0 || v > 99999) {
            ReportError(kErrCost);
            WindowSide->FillInPhaseCost(phase);  // the field shows what is stored
            return;
        }
        costs.Inherit[phase] = 0;
        costs.CostPerMonth[phase] = v;
    }
    // An entered or inherited cost replaces one from the labour distribution.
    costs.FromDistribution[phase] = 0;
    // Clears this phase for each labour class, so no percentages remain beside a cost that no
    // longer comes from them; other phases keep theirs.
    for (auto& classPercent : costs.Percent) classPercent[phase] = 0;
    WindowSide->FillInPhaseCost(phase);
    MarkChanged();
}
