// Size, reuse, breakage, conversion and maintenance inputs of the current
// component.
#include <cstdint>
#include <string>
#include <string_view>

#include "command/handler_args.h"
#include "command/handlers.h"
#include "command/keywords.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"

namespace {

enum : int16_t {
    kErrCpi = 15,
    kErrPercentage = 16,
    kErrSize = 18,
    kErrUnfamiliarity = 47,
    kErrIncrement = 69,
    kErrIncrementOfParent = 70,
};

std::string_view Word2() { return TokenWord(2); }

bool Word2IsStar() { return Word2() == "*"; }

// Needs a current estimate, since the pointer is followed without a test; the handlers below all
// rely on this.
TComponentNode* Current() { return CurrentEstimate->Current; }

// "*" or an integer lo..hi into a flag-and-value parameter; false when the
// word is neither (nothing is stored then).
bool SetInheritedInt(uint8_t& inherit, int16_t& value, int16_t hi)
{
    // Only the flag changes, so the last entered value stays stored beneath the inherited one.
    if (Word2IsStar()) {
        inherit = 1;
        return true;
    }
    int16_t v = 0;
    if (!ParseInteger(CommandTokens[2], v) || v < 0 || v > hi) return false;
    inherit = 0;
    value = v;
    return true;
}

// The three size commands: an entered size ends a size from subcomponents.
enum class SizeKind { Entered, New, Adapted };

// The number is checked first, then the node is made a leaf, and only then are sizes stored. The
// field of the command itself is refreshed on every path, so after a refusal it shows the stored
// size again instead of the rejected word.
void SizeCommand(SizeKind kind)
{
    TComponentNode* node = Current();
    int32_t n = 0;
    const bool valid = ParseLongInt(CommandTokens[2], n) && n >= 0;
    auto finalRefresh = [kind] {
        switch (kind) {
        case SizeKind::Entered: WindowSide->FillInSize(); break;
        case SizeKind::New: WindowSide->FillInNDSI(); break;
        case SizeKind::Adapted: WindowSide->FillInADSI(); break;
        }
    };
    if (!valid) {
        ReportError(kErrSize);
        finalRefresh();
        return;
    }
    // This can refuse, so it must come before the first change to the node's sizes.
    if (!MakeLeafForOwnSize(node)) {
        finalRefresh();
        return;
    }
    // A size given as a number replaces one counted from function points, so the counts are
    // emptied for all three commands.
    node->FunctionPoints.InUse = 0;
    for (auto& row : node->FunctionPoints.Counts)
        for (auto& count : row) count = 0;
    switch (kind) {
    case SizeKind::Entered:
        node->EnteredDsi = n;
        // An entered size excludes the new and adapted sizes, so both are dropped.
        node->Adaptation.InUse = 0;
        node->Adaptation.Adsi = 0;
        node->Adaptation.Ndsi = 0;
        break;
    case SizeKind::New:
        // Adsi is left alone here, as Ndsi is below, because the two belong together: NDSI 2000
        // followed by ADSI 500 keeps both, while a later DSI 3000 sets both to 0.
        node->Adaptation.Ndsi = n;
        node->Adaptation.InUse = 1;
        node->EnteredDsi = 0;
        break;
    case SizeKind::Adapted:
        node->Adaptation.Adsi = n;
        node->Adaptation.InUse = 1;
        node->EnteredDsi = 0;
        break;
    }
    MarkChanged();
    WindowSide->FillInFunctionPoints();
    // The other size fields are refreshed too, because the switch above may have cleared them; the
    // command's own field follows last.
    switch (kind) {
    case SizeKind::Entered:
        WindowSide->FillInADSI();
        WindowSide->FillInNDSI();
        break;
    case SizeKind::New:
    case SizeKind::Adapted:
        WindowSide->FillInSize();
        break;
    }
    WindowSide->FillInNavigationButtons();
    finalRefresh();
}

// Reuse settings: "*", "=" (maintenance forms), a rating letter of the
// command's range, or a number.
struct TReuseForms {
    bool allowsSame;
    char firstLetter;
    char lastLetter;
};

bool ReuseLetterCode(const TReuseForms& forms, uint8_t& code)
{
    const std::string_view w = Word2();
    // Longer words cannot be a letter form. A single digit passes this test but matches no form
    // below, so SetReuse goes on to read it as a number.
    if (w.size() != 1) return false;
    const char c = w.front();
    if (c == '*') {
        code = kReuseInherit;
    } else if (c == '=' && forms.allowsSame) {
        code = kReuseSameAsDev;
    } else if (c >= forms.firstLetter && c <= forms.lastLetter) {
        // The code counts from 'a' whatever the command's first letter is: 'b' gives kReuseLetterA
        // + 1 even where the range starts at 'b'.
        code = static_cast<uint8_t>(kReuseLetterA + (c - 'a'));
    } else {
        return false;
    }
    return true;
}

// A letter form, else a number in 0..hi (`parse` reads it); on neither,
// reports `error` and stores nothing.
template <class Setting, class Value>
bool SetReuse(Setting& setting, const TReuseForms& forms, bool (*parse)(std::string_view, Value&), Value hi,
              int16_t error)
{
    // The letter forms are tried first and leave Value at 0, so Value carries a setting only when
    // Code is kReuseValue.
    uint8_t code = 0;
    if (ReuseLetterCode(forms, code)) {
        setting.Code = code;
        setting.Value = 0;
        return true;
    }
    Value v = 0;
    if (!parse(CommandTokens[2], v) || v < 0 || v > hi) {
        ReportError(error);
        return false;
    }
    setting.Code = kReuseValue;
    setting.Value = v;
    return true;
}

bool SetReuseInt(TReuseSetting16& setting, const TReuseForms& forms)
{
    return SetReuse<TReuseSetting16, int16_t>(setting, forms, ParseInteger, 999, kErrPercentage);
}

bool SetReuseReal(TReuseSettingReal& setting, const TReuseForms& forms)
{
    // The limit lies slightly above 1 and is inclusive: 1 and 1.0005 are accepted, 1.01 gives
    // error 47.
    return SetReuse<TReuseSettingReal, float>(setting, forms, ParseReal, 1.001f, kErrUnfamiliarity);
}

}  // namespace

void DsiCommand() { SizeCommand(SizeKind::Entered); }
void NdsiCommand() { SizeCommand(SizeKind::New); }
void AdsiCommand() { SizeCommand(SizeKind::Adapted); }

void BrakCommand()
{
    TInheritedInt16& b = Current()->Breakage;
    // A refused word changes nothing, yet both fields are refreshed in either case.
    if (SetInheritedInt(b.Inherit, b.Value, 999))
        MarkChanged();
    else
        ReportError(kErrPercentage);
    WindowSide->FillInBreakage();
    WindowSide->FillInSize();
}

void AdaptationCommand(uint8_t code)
{
    // Any code other than kwCM and kwDM lands on the third percentage, so a further command routed
    // here would overwrite it.
    const int j = code == kwCM ? 0 : code == kwDM ? 1 : 2;
    TModification& m = Current()->Modification;
    if (!SetInheritedInt(m.Inherit[j], m.Percent[j], 999)) {
        ReportError(kErrPercentage);
        WindowSide->FillInModifiedPercents(j);  // the field shows what is stored
        return;
    }
    MarkChanged();
    WindowSide->FillInModifiedPercents(j);
    WindowSide->FillInSize();
}

void CpiCommand()
{
    TCpiSetting& cpi = Current()->Cpi;
    int16_t v = 0;
    // The star keeps Value and only sets the flag; a number from 0 to 5 clears the flag, and 6
    // gives error 15.
    if (Word2IsStar()) {
        cpi.Inherit = 1;
        MarkChanged();
    } else if (ParseInteger(CommandTokens[2], v) && v >= 0 && v <= 5) {
        cpi.Inherit = 0;
        cpi.Value = static_cast<uint8_t>(v);
        MarkChanged();
    } else {
        ReportError(kErrCpi);
    }
    WindowSide->FillInCPI();
    WindowSide->FillInSize();
}

void PactCommand()
{
    TInheritedInt16& p = Current()->Pact;
    if (!SetInheritedInt(p.Inherit, p.Value, 999)) {
        ReportError(kErrPercentage);
        WindowSide->FillInPACT();
        return;
    }
    // PACT and AMCF share this switch, which belongs to the whole estimate and not to the
    // component. The last accepted command decides, even when its word was "*"; a refused word has
    // returned before this point.
    CurrentEstimate->MaintenanceStyle = 0;
    MarkChanged();
    WindowSide->FillInPACT();
}

void AmcfCommand()
{
    TInheritedInt16& a = Current()->Amcf;
    if (!SetInheritedInt(a.Inherit, a.Value, 999)) {
        ReportError(kErrPercentage);
        WindowSide->FillInAMCF();
        return;
    }
    // The counterpart of the 0 that PactCommand stores; the PACT value itself is kept.
    CurrentEstimate->MaintenanceStyle = 1;
    MarkChanged();
    WindowSide->FillInAMCF();
}

void AssessmentCommand()
{
    // Only an accepted setting marks the estimate changed; SetReuse has already reported a refused
    // one, and the refresh below runs either way.
    if (SetReuseInt(Current()->AssessmentSetting, {false, 'a', 'e'})) MarkChanged();
    WindowSide->FillInAA();
    WindowSide->FillInSize();
}

void SwUnderstandCommand()
{
    // The letters start at 'b' here, so 'a' is no rating and is tried as a number instead.
    if (SetReuseInt(Current()->UnderstandingSetting, {false, 'b', 'f'})) MarkChanged();
    WindowSide->FillInSU();
    WindowSide->FillInSize();
}

void UnfamiliarCommand()
{
    if (SetReuseReal(Current()->UnfamiliaritySetting, {false, 'a', 'f'})) MarkChanged();
    WindowSide->FillInUNFM();
    WindowSide->FillInSize();
}

void MnUnderstandCommand()
{
    // The true flag admits "=", which stores kReuseSameAsDev; the development form of this command
    // does not take it.
    if (SetReuseInt(Current()->MaintenanceUnderstandingSetting, {true, 'b', 'f'})) MarkChanged();
    WindowSide->FillInSUMN();
    WindowSide->FillInSize();
}

void MnUnfamiliarCommand()
{
    if (SetReuseReal(Current()->MaintenanceUnfamiliaritySetting, {true, 'a', 'f'})) MarkChanged();
    WindowSide->FillInMNUNFM();
    WindowSide->FillInSize();
}

void IncrementCommand()
{
    TComponentNode* node = Current();
    // A parent's increments are those of its leaves.
    if (node->Links.FirstSubcomponent) {
        ReportError(kErrIncrementOfParent);
        return;
    }
    int16_t v = 0;
    // Increments count from 1, so 0 is refused along with anything above kMaxIncrement.
    if (!ParseInteger(CommandTokens[2], v) || v < 1 || v > kMaxIncrement) {
        ReportError(kErrIncrement);
        return;
    }
    // The old number must be saved before the store, because NoteIncrementChanged is given the
    // node with its new increment and the old one separately.
    const int16_t old = node->Increment;
    node->Increment = v;
    NoteIncrementChanged(node, old);
    MarkChanged();
    WindowSide->FillInIncrement();
}
