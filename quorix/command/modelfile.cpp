/*
 * Turns a calculation model into a plain text file and back, and puts models read from files into
 * the program's model list. One table of field descriptions drives both directions: the writer
 * walks it in order, the reader looks keys up in it and demands that every one be present. Reading
 * goes from bytes to tokens, from tokens to a scratch copy of the record, then through the range
 * checks, and only a copy that passes replaces the caller's model. The functions at the end add
 * the list handling: they reuse a model already loaded from the same source, or load it, append it
 * and report an error number.
 */
#include "command/modelfile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

#include "command/estimate_file.h"
#include "command/keywords.h"
#include "core/regular_file.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"

namespace {

// The kind must match the member's element type exactly, because values are reached through a void
// pointer and cast back by kind; the compiler cannot notice a mismatch. Fixed is a blank-padded
// char array without a terminator, Text a std::string.
enum class Kind { U8, I8, I16, I32, F32, Fixed, Text };

// One key of the file: where its values live in the record and how many.
struct FieldSpec {
    // Written as a bare word, so it must hold no blank, quote or "#", and must differ from "End",
    // which closes the file.
    const char* key;
    Kind kind;
    // Gives the address of the first value in the model passed in. The same table entry therefore
    // serves the model being written and the scratch copy being filled.
    void* (*at)(TCalcModel&);
    int count;   // values (texts: number of texts)
    int row;     // values per written line
    int width;   // Fixed: field width; Text: longest text
};

// Number of scalars in an array member, however many dimensions it has.
#define QX_COUNT(member)                                                                     \
    static_cast<int>(sizeof(std::declval<TCalcModel&>().member) /                            \
                     sizeof(std::remove_all_extents_t<std::remove_reference_t<decltype(std::declval<TCalcModel&>().member)>>))

// For arrays: the address of the whole array is later indexed as one flat run of scalars, last
// dimension fastest, so a table of 3 by 5 is values 0..14. The count follows the member's
// declaration, but the row length is given by hand and should be the last dimension, or the rows
// and their labels no longer line up.
#define QX_FIELD(key, member, kind, row, width)                                              \
    FieldSpec                                                                                \
    {                                                                                        \
        key, kind, [](TCalcModel& m) -> void* { return static_cast<void*>(&m.member); },     \
            QX_COUNT(member), row, width                                         \
    }
// For single values: a count of 1 makes the writer put key and value on one line. The width of 0
// is not used for numbers.
#define QX_SCALAR(key, member, kind)                                                         \
    FieldSpec                                                                                \
    {                                                                                        \
        key, kind, [](TCalcModel& m) -> void* { return static_cast<void*>(&m.member); }, 1, 1, 0 \
    }

// The fields in the order the writer puts them, which is the record's order.
const std::vector<FieldSpec>& Fields()
{
    // Built once, at the first call. The reader refuses a file that lacks one of these keys or has
    // a key not listed here, so adding, removing or renaming an entry makes existing files
    // unreadable under the same version number. The number of values counts too: a changed array
    // dimension has the same effect.
    static const std::vector<FieldSpec> fields = {
        {"FileTag", Kind::Fixed, [](TCalcModel& m) -> void* { return m.FileTag; }, 1, 1, 12},
        {"Name", Kind::Fixed, [](TCalcModel& m) -> void* { return m.Name; }, 1, 1, kModelNameLength},
        {"ID", Kind::Fixed, [](TCalcModel& m) -> void* { return m.ID; }, 1, 1, kModelIdLength},
        {"Comment", Kind::Fixed, [](TCalcModel& m) -> void* { return m.Comment; }, 1, 1, kModelCommentLength},
        QX_SCALAR("DefaultDevelopmentMode", DefaultDevelopmentMode, Kind::U8),
        QX_SCALAR("DefaultCalcMode", DefaultCalcMode, Kind::U8),
        QX_SCALAR("EquationFamily", EquationFamily, Kind::U8),
        QX_FIELD("DefaultScaleFactors", DefaultScaleFactors, Kind::U8, kScaleFactorCount, 0),
        QX_FIELD("ScaleFactorValues", ScaleFactorValues, Kind::F32, kRatingCount, 0),
        {"Currency", Kind::Text, [](TCalcModel& m) -> void* { return &m.Currency; }, 1, 1, 1},
        QX_SCALAR("ApmDefaults.ApmFromWorksheet", ApmDefaults.ApmFromWorksheet, Kind::U8),
        QX_FIELD("ApmDefaults.ApmItemRatings", ApmDefaults.ApmItemRatings, Kind::U8, kApmItemCount, 0),
        QX_SCALAR("ApmDefaults.Apm", ApmDefaults.Apm, Kind::F32),
        QX_SCALAR("ApmDefaults.MnapmFromWorksheet", ApmDefaults.MnapmFromWorksheet, Kind::U8),
        QX_SCALAR("ApmDefaults.Mnapm", ApmDefaults.Mnapm, Kind::F32),
        QX_SCALAR("HoursPerPersonMonth", HoursPerPersonMonth, Kind::I16),
        QX_FIELD("DriverDefaults.GivenAsRating", DriverDefaults.GivenAsRating, Kind::U8, 11, 0),
        QX_FIELD("DriverDefaults.Rating", DriverDefaults.Rating, Kind::U8, 11, 0),
        QX_FIELD("DriverDefaults.Multiplier", DriverDefaults.Multiplier, Kind::F32, 11, 0),
        QX_SCALAR("ParameterDefaults.Brak", ParameterDefaults.Brak, Kind::I16),
        QX_SCALAR("ParameterDefaults.AaForm", ParameterDefaults.AaForm, Kind::U8),
        QX_SCALAR("ParameterDefaults.AaValue", ParameterDefaults.AaValue, Kind::I16),
        QX_SCALAR("ParameterDefaults.SuForm", ParameterDefaults.SuForm, Kind::U8),
        QX_SCALAR("ParameterDefaults.SuValue", ParameterDefaults.SuValue, Kind::I16),
        QX_SCALAR("ParameterDefaults.UnfmForm", ParameterDefaults.UnfmForm, Kind::U8),
        QX_SCALAR("ParameterDefaults.UnfmValue", ParameterDefaults.UnfmValue, Kind::F32),
        QX_SCALAR("ParameterDefaults.MnsuForm", ParameterDefaults.MnsuForm, Kind::U8),
        QX_SCALAR("ParameterDefaults.MnsuValue", ParameterDefaults.MnsuValue, Kind::I16),
        QX_SCALAR("ParameterDefaults.MnunfmForm", ParameterDefaults.MnunfmForm, Kind::U8),
        QX_SCALAR("ParameterDefaults.MnunfmValue", ParameterDefaults.MnunfmValue, Kind::F32),
        QX_SCALAR("ParameterDefaults.Pact", ParameterDefaults.Pact, Kind::I16),
        QX_SCALAR("ParameterDefaults.Amcf", ParameterDefaults.Amcf, Kind::I16),
        QX_SCALAR("ParameterDefaults.Cm", ParameterDefaults.Cm, Kind::I16),
        QX_SCALAR("ParameterDefaults.Dm", ParameterDefaults.Dm, Kind::I16),
        QX_SCALAR("ParameterDefaults.Im", ParameterDefaults.Im, Kind::I16),
        QX_SCALAR("ParameterDefaults.Cpi", ParameterDefaults.Cpi, Kind::I8),
        QX_FIELD("ParameterDefaults.PhaseCost", ParameterDefaults.PhaseCost, Kind::I32, kPhaseCount, 0),
        QX_FIELD("SizeBandBounds", SizeBandBounds, Kind::F32, kSizeBandCount, 0),
        {"LaborClassNames", Kind::Text, [](TCalcModel& m) -> void* { return m.LaborClassNames; },
         kLaborClassCount, 1, kLaborClassNameLength},
        QX_FIELD("LaborRates", LaborRates, Kind::I32, kLaborColumnCount, 0),
        QX_FIELD("LaborDistribution.FromDistribution", LaborDistribution.FromDistribution, Kind::U8,
                 kPhaseCount, 0),
        QX_FIELD("LaborDistribution.Percent", LaborDistribution.Percent, Kind::U8, kPhaseCount, 0),
        QX_FIELD("FunctionPointWeights", FunctionPointWeights, Kind::U8, kComplexityCount, 0),
        QX_SCALAR("ComplexityDefaults.FromFactors", ComplexityDefaults.FromFactors, Kind::U8),
        QX_SCALAR("ComplexityDefaults.Factor", ComplexityDefaults.Factor, Kind::F32),
        QX_FIELD("ComplexityDefaults.DegreesOfInfluence", ComplexityDefaults.DegreesOfInfluence, Kind::F32, 5,
                 0),
        QX_SCALAR("Languages.SizeByLanguage", Languages.SizeByLanguage, Kind::U8),
        QX_SCALAR("Languages.DsiPerFp", Languages.DsiPerFp, Kind::I16),
        QX_SCALAR("Languages.Language", Languages.Language, Kind::U8),
        QX_FIELD("Languages.LanguageDsiPerFp", Languages.LanguageDsiPerFp, Kind::I16, kLanguageCount, 0),
        {"Languages.LanguageNames", Kind::Text, [](TCalcModel& m) -> void* { return m.Languages.LanguageNames; },
         kLanguageCount, 1, kLanguageNameLength},
        QX_FIELD("ActivityDistribution", ActivityDistribution, Kind::F32, kSizeBandCount, 0),
        QX_FIELD("EffortDistribution", EffortDistribution, Kind::F32, kSizeBandCount, 0),
        QX_FIELD("EquationCoefficients", EquationCoefficients, Kind::F32, kTermCount, 0),
        QX_FIELD("ScheduleDistribution", ScheduleDistribution, Kind::F32, kSizeBandCount, 0),
        QX_FIELD("PhaseMultipliers", PhaseMultipliers, Kind::F32, kDetailedPhaseCount, 0),
        QX_FIELD("MaintenanceMultipliers", MaintenanceMultipliers, Kind::F32, kRatingCount, 0),
        QX_FIELD("DevelopmentMultipliers", DevelopmentMultipliers, Kind::F32, kRatingCount, 0),
        QX_FIELD("AdaDistributions.Effort", AdaDistributions.Effort, Kind::F32, kSizeBandCount, 0),
        QX_FIELD("AdaDistributions.Schedule", AdaDistributions.Schedule, Kind::F32, kSizeBandCount, 0),
        QX_FIELD("AdaCapabilityMultipliers.Acap", AdaCapabilityMultipliers.Acap, Kind::F32, kDetailedPhaseCount,
                 0),
        QX_FIELD("AdaCapabilityMultipliers.Pcap", AdaCapabilityMultipliers.Pcap, Kind::F32, kDetailedPhaseCount,
                 0),
        QX_FIELD("AdaCapabilityMultipliers.AcapMaintenance", AdaCapabilityMultipliers.AcapMaintenance, Kind::F32,
                 kRatingCount, 0),
        QX_FIELD("AdaCapabilityMultipliers.PcapMaintenance", AdaCapabilityMultipliers.PcapMaintenance, Kind::F32,
                 kRatingCount, 0),
        QX_FIELD("AdaCapabilityMultipliers.AcapIntermediate", AdaCapabilityMultipliers.AcapIntermediate,
                 Kind::F32, kRatingCount, 0),
        QX_FIELD("AdaCapabilityMultipliers.PcapIntermediate", AdaCapabilityMultipliers.PcapIntermediate,
                 Kind::F32, kRatingCount, 0),
        QX_FIELD("ModpMaintenanceBySize", ModpMaintenanceBySize, Kind::F32, kRatingCount, 0),
        QX_FIELD("ScedSchedulePercent", ScedSchedulePercent, Kind::F32, kRatingCount, 0),
        {"DriverKeywords", Kind::Text, [](TCalcModel& m) -> void* { return m.DriverKeywords; }, kDriverSlotCount,
         1, 4},
        {"DriverNames", Kind::Text, [](TCalcModel& m) -> void* { return m.DriverNames; }, kDriverSlotCount, 1, 4},
        QX_FIELD("DriverShown", DriverShown, Kind::U8, 11, 0),
        QX_FIELD("DriverRow", DriverRow, Kind::I16, 11, 0),
        QX_FIELD("DriverGroup", DriverGroup, Kind::I16, 11, 0),
        {"DriverDescriptions", Kind::Text, [](TCalcModel& m) -> void* { return m.DriverDescriptions; },
         kDriverSlotCount, 1, 78},
    };
    // The list lives as long as the program, so pointers to its entries, as ParseCalcModel keeps
    // while it reads a key's values, stay valid.
    return fields;
}

#undef QX_FIELD
#undef QX_COUNT
#undef QX_SCALAR

// ---- Writing ------------------------------------------------------------------

std::string QuoteText(const char* p, std::size_t n)
{
    // The result stays on one line and in plain ASCII whatever the bytes are, which Tokenize
    // relies on: it treats a line end inside quotes as an unterminated text.
    std::string out = "\"";
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        // Without the backslash a quote in a name would end the text early, and a backslash would
        // be read as the start of an escape.
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            // Five places: backslash, x, two digits and the closing null. There are always two
            // digits, so a following character cannot be taken for a third: a line feed followed
            // by "1" becomes \x0A1 and reads back as those two characters. The unsigned char above
            // keeps bytes from 0x80 up from turning negative and printing more digits.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

std::string FormatFloat(float v)
{
    char buf[64];
    // Gives the shortest decimal form that reads back as the same float, so saving and loading
    // again does not shift a value. It also ignores the locale, so the decimal sign is always a
    // point. The longest form of a float is far below 64 characters, hence no test of the result
    // code.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string FormatValue(const FieldSpec& f, void* base, int i)
{
    switch (f.kind) {
    // The cast picks the element width, and to_string then works on the promoted number, so a byte
    // of 65 is written as 65 and not as the letter A.
    case Kind::U8: return std::to_string(static_cast<const uint8_t*>(base)[i]);
    case Kind::I8: return std::to_string(static_cast<const int8_t*>(base)[i]);
    case Kind::I16: return std::to_string(static_cast<const int16_t*>(base)[i]);
    case Kind::I32: return std::to_string(static_cast<const int32_t*>(base)[i]);
    case Kind::F32: return FormatFloat(static_cast<const float*>(base)[i]);
    // Written at full width with its trailing blanks. The index is not used, as a Fixed field
    // holds a single text.
    case Kind::Fixed: return QuoteText(static_cast<const char*>(base), static_cast<std::size_t>(f.width));
    case Kind::Text: {
        const std::string& s = static_cast<const std::string*>(base)[i];
        return QuoteText(s.data(), s.size());
    }
    }
    return {};
}

// The leading indexes of a row, e.g. "[2][0]", from the array's shape.
std::string RowLabel(int firstValue, const std::vector<int>& extents)
{
    // Splits a flat index into its leading indexes; the last one is left out because it runs along
    // the row. With extents 3, 6, 5 and first value 65 the stride starts at 30: 65 / 30 gives [2]
    // with 5 left, the stride drops to 5, and 5 / 5 gives [1], so the label is "[2][1]". A single
    // extent gives an empty label.
    std::string label;
    int rest = firstValue;
    int stride = 1;
    for (std::size_t d = 1; d < extents.size(); ++d) stride *= extents[d];
    for (std::size_t d = 0; d + 1 < extents.size(); ++d) {
        label += "[" + std::to_string(rest / stride) + "]";
        rest %= stride;
        stride /= extents[d + 1];
    }
    return label;
}

// Shapes of the multi-dimensional arrays, for the row comments.
std::vector<int> ShapeOf(const FieldSpec& f)
{
    // The extents should multiply up to the field's count and end in its row length. They feed
    // only the labels behind "#", which the reader skips, so a wrong shape misleads a human reader
    // but does not change what is loaded.
    const std::string key = f.key;
    if (key == "ScaleFactorValues") return {kScaleFactorCount, kRatingCount};
    if (key == "LaborRates") return {kLaborClassCount, kLaborColumnCount};
    if (key == "LaborDistribution.Percent") return {kLaborClassCount, kPhaseCount};
    if (key == "FunctionPointWeights") return {kFunctionTypeCount, kComplexityCount};
    if (key == "ComplexityDefaults.DegreesOfInfluence") return {3, 5};
    if (key == "ActivityDistribution") return {kModeCount, kPhaseCount, kActivityCount, kSizeBandCount};
    if (key == "EffortDistribution" || key == "AdaDistributions.Effort")
        return {kModeCount, kPhaseCount, kSizeBandCount};
    if (key == "EquationCoefficients") return {kEquationCount, kModeCount, kTermCount};
    if (key == "ScheduleDistribution" || key == "AdaDistributions.Schedule")
        return {kModeCount, kDevelopmentPhaseCount, kSizeBandCount};
    if (key == "PhaseMultipliers") return {kDriverSlotCount, kRatingCount, kDetailedPhaseCount};
    if (key == "MaintenanceMultipliers" || key == "DevelopmentMultipliers")
        return {kDriverSlotCount, kRatingCount};
    if (key == "AdaCapabilityMultipliers.Acap" || key == "AdaCapabilityMultipliers.Pcap")
        return {kRatingCount, kDetailedPhaseCount};
    if (key == "ModpMaintenanceBySize") return {kSizeBandCount, kRatingCount};
    // One extent means no label, also for the per-slot lists that are wrapped into rows of 11.
    return {f.count};
}

// ---- Reading ------------------------------------------------------------------

struct Token {
    // For a quoted text, the characters between the quotes with the escapes already resolved.
    std::string text;
    // Keeps "5" apart from 5 and an empty text apart from no word: numbers and keys must be bare,
    // texts must be quoted.
    bool quoted = false;
    int line = 0;
};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Doubles as the test for a hex digit: Tokenize checks for a result of 0 or more before it
    // uses the value.
    return -1;
}

// Always false, so that a caller can report and leave in one statement, or put it behind "||" in a
// condition. The reason is optional: a null pointer drops the text.
bool Fail(std::string* why, const std::string& text)
{
    if (why) *why = text;
    return false;
}

// Cuts the text into words and quoted texts. Line ends count only for the line numbers in
// messages, so values may be spread over lines in any way. On failure the tokens found so far stay
// in the vector and the caller must drop them.
bool Tokenize(std::string_view text, std::vector<Token>& tokens, std::string* why)
{
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            // The single place where lines are counted. It suffices because comments and bare
            // words stop in front of the line feed, and a quoted text that meets one is refused.
            ++line;
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '"') {
            Token t{{}, true, line};
            ++i;
            bool closed = false;
            while (i < text.size() && text[i] != '\n') {
                const char d = text[i];
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (d == '\\') {
                    // A backslash as the very last character has nothing to escape; leaving the
                    // loop here reports the text as unterminated and avoids reading past the end.
                    if (i + 1 >= text.size()) break;
                    const char e = text[i + 1];
                    if (e == '\\' || e == '"') {
                        t.text += e;
                        i += 2;
                    } else if (e == 'x' && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 &&
                               HexDigit(text[i + 3]) >= 0) {
                        // Exactly two digits are taken: \x41 gives 4 * 16 + 1 = 65. This is also
                        // the one way to bring in control characters, which are refused in raw
                        // form except for the tab.
                        t.text += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
                        i += 4;
                    } else {
                        return Fail(why, "bad escape in a text on line " + std::to_string(line));
                    }
                    continue;
                }
                // Compared as unsigned, so that bytes from 0x80 up, such as those of accented
                // letters, are accepted unescaped although the writer escapes them.
                if (static_cast<unsigned char>(d) < 0x20 && d != '\t')
                    return Fail(why, "control character in a text on line " + std::to_string(line));
                t.text += d;
                ++i;
            }
            if (!closed) return Fail(why, "unterminated text on line " + std::to_string(line));
            tokens.push_back(std::move(t));
        } else {
            // A bare word also ends at "#" or a quote, without a blank in between: 12#x is the
            // word 12 and a comment. The word is never empty, as its first character has already
            // failed the tests for separators, comment and quote.
            Token t{{}, false, line};
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n' &&
                   text[i] != '#' && text[i] != '"') {
                if (static_cast<unsigned char>(text[i]) < 0x20)
                    return Fail(why, "control character on line " + std::to_string(line));
                t.text += text[i++];
            }
            tokens.push_back(std::move(t));
        }
    }
    return true;
}

// Range limits are inclusive. The value is written only on success.
bool ParseIntToken(const Token& t, int64_t lo, int64_t hi, int64_t& value)
{
    if (t.quoted || t.text.empty()) return false;
    const char* b = t.text.data();
    const char* e = b + t.text.size();
    int64_t v = 0;
    auto r = std::from_chars(b, e, v);
    // The end pointer must reach the end of the word, or "12x" would pass as 12. Numbers beyond 64
    // bits come back as an error code, and a leading plus sign is not accepted either.
    if (r.ec != std::errc() || r.ptr != e || v < lo || v > hi) return false;
    value = v;
    return true;
}

bool ParseFloatToken(const Token& t, float& value)
{
    if (t.quoted || t.text.empty()) return false;
    const char* b = t.text.data();
    const char* e = b + t.text.size();
    // Only plain decimal numbers: no "inf", "nan" or hexadecimal forms.
    for (const char* p = b; p < e; ++p) {
        const char c = *p;
        // Letters other than the exponent sign are stopped here, since from_chars itself would
        // accept "inf" and "nan". A NaN in the model would slip through comparisons in the checks
        // and calculations later.
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' ||
              c == 'E'))
            return false;
    }
    // A plus sign may stand only in the exponent: 1e+05 is read, +1 is refused.
    if (*b == '+') return false;
    float v = 0;
    auto r = std::from_chars(b, e, v, std::chars_format::general);
    // A number too large for a float, such as 1e99, is an error and is not turned into infinity.
    if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// Stores value i of a field, or returns false and leaves the field as it was. The token must have
// the right form (bare for numbers, quoted for texts) and fit the member without being cut: 256
// for a U8 is refused, not wrapped to 0.
bool StoreValue(const FieldSpec& f, void* base, int i, const Token& t)
{
    int64_t v = 0;
    switch (f.kind) {
    case Kind::U8:
        if (!ParseIntToken(t, 0, 255, v)) return false;
        static_cast<uint8_t*>(base)[i] = static_cast<uint8_t>(v);
        return true;
    case Kind::I8:
        if (!ParseIntToken(t, -128, 127, v)) return false;
        static_cast<int8_t*>(base)[i] = static_cast<int8_t>(v);
        return true;
    case Kind::I16:
        if (!ParseIntToken(t, -32768, 32767, v)) return false;
        static_cast<int16_t*>(base)[i] = static_cast<int16_t>(v);
        return true;
    case Kind::I32:
        if (!ParseIntToken(t, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v))
            return false;
        static_cast<int32_t*>(base)[i] = static_cast<int32_t>(v);
        return true;
    case Kind::F32: return ParseFloatToken(t, static_cast<float*>(base)[i]);
    case Kind::Fixed: {
        if (!t.quoted || t.text.size() > static_cast<std::size_t>(f.width)) return false;
        char* field = static_cast<char*>(base);
        // A shorter text is padded with blanks, so "AB" in a field of 4 becomes "AB" and two
        // blanks. A longer one has been refused above, which keeps the copy inside the field. No
        // terminator is stored.
        std::memset(field, ' ', static_cast<std::size_t>(f.width));
        std::memcpy(field, t.text.data(), t.text.size());
        return true;
    }
    case Kind::Text:
        // The limit counts bytes after the escapes are resolved, so \xE9 counts as one.
        if (!t.quoted || t.text.size() > static_cast<std::size_t>(f.width)) return false;
        static_cast<std::string*>(base)[i] = t.text;
        return true;
    }
    return false;
}

// The fixed command word of every slot.
const char* const kSlotWords[kDriverSlotCount] = {
    "ACAP", "AEXP", "CPLX", "DATA", "LEXP", "MODP", "PCAP", "RELY", "RUSE", "SCED", "SECU",
    "STOR", "TIME", "TOOL", "TURN", "VEXP", "VIRT", "VMVH", "VMVT", "CD00", "CD01", "CD02",
    "CD03", "CD04", "CD05", "CD06", "CD07", "CD08", "CD09", "CD90", "CD91", "CD92", "CD93",
    "CD94", "CD95", "USR1", "USR2", "USR3", "USR4", "USR5", "USR6", "USR7", "USR8", "USR9"};

// Only the first word is folded, so the second must be given in upper case: "acap" matches "ACAP".
// The lengths must agree, which means a keyword padded with blanks does not match.
bool SameWordIgnoringCase(const std::string& a, const char* b)
{
    if (a.size() != std::strlen(b)) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// The ranges of the commands that set what a model gives as defaults: APM
// and MNAPM; BRAK, PACT, AMCF, CM, DM, IM and the reuse percentages; UNFM and
// MNUNFM; the phase costs and WSCOST; WSPCAF; WSCA; WSDSIPFP.
constexpr double kApmMax = 0.3001;
constexpr double kPercentMax = 999;
// This limit and kFactorMax are float literals on purpose of the comparison: the model's value is
// a float widened to double, and a value stored from the same number then compares as equal to the
// limit.
constexpr double kUnfamiliarityMax = 1.001f;
constexpr double kCostMax = 99999;
constexpr double kFactorMax = 9.99f;
constexpr double kDegreeOfInfluenceMax = 5;
constexpr double kDsiPerFpMax = 999;
// Sizes the commands take: 1 to 2147483647 DSI (0 gives no effort).
constexpr double kLeastSize = 1.0;
constexpr double kLargestSize = 2147483647.0;

// True when the nominal effort of the equation (0 effort, 2 maintenance) fits
// a 4-byte real for every size and every exponent the estimate's settings can
// give: the slope of the exponent goes with the APM (MNAPM) in the Ada
// process model and with the sum of the scale factors in COCOMO II.
bool NominalEffortFitsAReal(const TCalcModel& m, int equation)
{
    // The slope term runs between these two bounds. They stay 0 in family 0, where the exponent is
    // fixed. In family 1 the range is 0 to kApmMax, whatever default the model holds, because an
    // estimate may set its own value.
    double leastTerm = 0.0, largestTerm = 0.0;
    if (m.EquationFamily == 1) largestTerm = kApmMax;
    if (m.EquationFamily == 2) {
        for (const auto& values : m.ScaleFactorValues) {
            // Takes the lowest and the highest value of each factor's ratings, not the first and
            // last, so the table need not be in order. The sums are thus the extremes over every
            // combination of ratings.
            leastTerm += *std::min_element(std::begin(values), std::end(values)) / 100.0;
            largestTerm += *std::max_element(std::begin(values), std::end(values)) / 100.0;
        }
    }
    // Works with logarithms, so the product and the power that are being judged cannot themselves
    // overflow. The limit is about 88.7.
    const double logLimit = std::log(static_cast<double>(std::numeric_limits<float>::max()));
    // Fewer hours per person-month raise the effort: 152 adds 0, 76 adds log 2, about 0.69.
    // HoursPerPersonMonth must be above 0 here; CheckCalcModel tests that before it calls this.
    const double logHours = std::log(152.0 / m.HoursPerPersonMonth);
    for (const auto& terms : m.EquationCoefficients[equation]) {
        // A coefficient of 0 gives no effort at any size, and its logarithm would be minus
        // infinity.
        if (terms[0] == 0.0f) continue;
        // The exponent is linear in the term and the log of the effort is linear in the log of the
        // size, so the largest result lies at one of the four corners and nothing in between needs
        // a test.
        for (const double term : {leastTerm, largestTerm}) {
            // The calculation holds the exponent as a 4-byte real.
            const double exponent = m.EquationFamily == 0 ? terms[1] : static_cast<float>(terms[1] + terms[2] * term);
            // Both ends matter because sizes count in thousands. With a positive exponent the
            // largest size is the worst case (its log is about 14.6); with a negative one it is 1
            // DSI, whose log is about -6.9, so the product turns positive. With coefficient 1 and
            // 152 hours, exponents up to about 6.08 pass.
            for (const double size : {kLeastSize, kLargestSize}) {
                const double logEffort = std::log(std::fabs(static_cast<double>(terms[0]))) +
                                         exponent * std::log(size / 1000.0) + logHours;
                // Written as a negated "less than", so that a result that is not a number is
                // refused too.
                if (!(logEffort < logLimit)) return false;
            }
        }
    }
    return true;
}

}  // namespace

// Builds the whole file in memory; WriteCalcModelFile then puts it on disk in one piece. FileName
// and Next are not fields of the file and do not appear in it.
std::string FormatCalcModel(const TCalcModel& model)
{
    TCalcModel& m = const_cast<TCalcModel&>(model);  // the accessors only read here
    std::string out;
    out += "# Quorix calculation model file (plain text; layout in quorix/command/modelfile.h)\n";
    out += std::string(kModelFileMagic) + " " + std::to_string(kModelFileVersion) + "\n";
    for (const FieldSpec& f : Fields()) {
        void* base = f.at(m);
        if (f.count == 1) {
            out += std::string(f.key) + " " + FormatValue(f, base, 0) + "\n";
            continue;
        }
        out += std::string("\n") + f.key + "\n";
        const std::vector<int> shape = ShapeOf(f);
        // One line per row, for instance four lines of 11 for the 44 driver slots. The inner loop
        // also stops at the count, in case the last row is not full.
        for (int i = 0; i < f.count; i += f.row) {
            out += " ";
            for (int j = i; j < i + f.row && j < f.count; ++j) out += " " + FormatValue(f, base, j);
            if (f.kind == Kind::Text || f.count > f.row) {
                // Texts stand one to a line and are labelled with their own index, numbers with
                // the leading indexes of their row.
                const std::string label =
                    f.kind == Kind::Text ? "[" + std::to_string(i) + "]" : RowLabel(i, shape);
                if (!label.empty()) out += "  # " + label;
            }
            out += "\n";
        }
    }
    // The closing word lets ParseCalcModel tell a complete file from one that was cut off after a
    // whole field.
    out += "\nEnd\n";
    return out;
}

// Checks form only: known keys, each given once, the right number of values, each fitting its
// type. Whether the values make sense is left to CheckCalcModel. Keys may come in any order, and
// the model is changed only when the result is true.
bool ParseCalcModel(std::string_view text, TCalcModel& model, std::string* why)
{
    std::vector<Token> tokens;
    if (!Tokenize(text, tokens, why)) return false;
    std::size_t at = 0;
    if (tokens.size() < 2 || tokens[0].quoted || tokens[0].text != kModelFileMagic)
        return Fail(why, "not a model file");
    // Compared as text, so another spelling of the same number, such as a leading zero, is refused
    // as well.
    if (tokens[1].quoted || tokens[1].text != std::to_string(kModelFileVersion))
        return Fail(why, "unknown model file version");
    at = 2;

    // Values go into a copy, so a file that fails halfway leaves the caller's model whole.
    TCalcModel parsed = model;
    std::set<std::string> seen;
    bool ended = false;
    while (at < tokens.size()) {
        const Token& key = tokens[at++];
        if (key.quoted) return Fail(why, "a text where a key belongs, line " + std::to_string(key.line));
        if (key.text == "End") {
            ended = true;
            break;
        }
        const FieldSpec* spec = nullptr;
        for (const FieldSpec& f : Fields())
            if (key.text == f.key) spec = &f;
        if (!spec) return Fail(why, "unknown key " + key.text + " on line " + std::to_string(key.line));
        // Refused before its values are read; otherwise the second set would silently replace the
        // first. The same set serves at the end to find keys that were not given.
        if (!seen.insert(spec->key).second) return Fail(why, "key " + key.text + " given twice");
        void* base = spec->at(parsed);
        // Exactly this many values are taken, whatever the line layout. One value too few makes
        // the next key fail as a bad value; one too many is then read as a key and fails as
        // unknown or quoted. Either way a miscounted table cannot shift into the next field.
        for (int i = 0; i < spec->count; ++i) {
            if (at >= tokens.size()) return Fail(why, "the file ends inside " + key.text);
            const Token& v = tokens[at++];
            if (!StoreValue(*spec, base, i, v))
                return Fail(why, "bad value \"" + v.text + "\" for " + key.text + " on line " + std::to_string(v.line));
        }
    }
    if (!ended) return Fail(why, "no End: the file is cut short");
    // Only comments and blank space may follow End, so two files joined together are refused.
    if (at != tokens.size()) return Fail(why, "words after End");
    for (const FieldSpec& f : Fields())
        if (!seen.count(f.key)) return Fail(why, std::string("missing key ") + f.key);

    // Where the model came from and its place in the model list belong to the program, not to the
    // file, so the target keeps its own.
    const std::string fileName = model.FileName;
    TCalcModel* next = model.Next;
    model = parsed;
    model.FileName = fileName;
    model.Next = next;
    return true;
}

// Judges whether the values can be used by the calculation and the commands. It stops at the first
// failure and gives that one as the reason. The order matters in places: later steps count on
// ranges tested earlier.
bool CheckCalcModel(const TCalcModel& m, std::string* why)
{
    if (!IsValidName(std::string_view(m.Name, kModelNameLength))) return Fail(why, "invalid model name");
    if (m.DefaultDevelopmentMode > 2) return Fail(why, "DefaultDevelopmentMode out of range");
    if (m.DefaultCalcMode > 1) return Fail(why, "DefaultCalcMode out of range");
    if (m.EquationFamily > 2) return Fail(why, "EquationFamily out of range");
    for (uint8_t r : m.DefaultScaleFactors)
        if (r > 6) return Fail(why, "DefaultScaleFactors rating out of range");
    if (m.ApmDefaults.ApmFromWorksheet > 1 || m.ApmDefaults.MnapmFromWorksheet > 1)
        return Fail(why, "APM switch out of range");
    for (uint8_t r : m.ApmDefaults.ApmItemRatings)
        if (r > 5) return Fail(why, "APM item rating out of range");
    // Has to come before NominalEffortFitsAReal, which divides by it and takes the logarithm.
    if (m.HoursPerPersonMonth <= 0) return Fail(why, "HoursPerPersonMonth must be above 0");
    for (int k = 0; k < kDriverSlotCount; ++k) {
        if (m.DriverDefaults.GivenAsRating[k] > 1) return Fail(why, "DriverDefaults.GivenAsRating out of range");
        if (m.DriverDefaults.Rating[k] > 6) return Fail(why, "DriverDefaults.Rating out of range");
    }
    const TParameterDefaults& p = m.ParameterDefaults;
    // Form codes: 2 a value; 3..8 the letters a..f where the parameter has them;
    // 1 "same as development" for the two maintenance forms.
    auto formOk = [](uint8_t form, int firstLetter, int lastLetter, bool sameAllowed) {
        // Which letters exist differs by parameter: form 3 (letter a) is good for AaForm and
        // UnfmForm but not for SuForm, whose letters start at 4 (b) and end at 8 (f). Form 1
        // passes only for the two maintenance forms.
        return form == 2 || (form >= firstLetter && form <= lastLetter) || (sameAllowed && form == 1);
    };
    if (!formOk(p.AaForm, 3, 7, false)) return Fail(why, "AaForm out of range");
    if (!formOk(p.SuForm, 4, 8, false)) return Fail(why, "SuForm out of range");
    if (!formOk(p.UnfmForm, 3, 8, false)) return Fail(why, "UnfmForm out of range");
    if (!formOk(p.MnsuForm, 4, 8, true)) return Fail(why, "MnsuForm out of range");
    if (!formOk(p.MnunfmForm, 3, 8, true)) return Fail(why, "MnunfmForm out of range");
    if (p.Cpi < 0 || p.Cpi > 5) return Fail(why, "Cpi out of range");

    // What a default gives is used by the calculation, kept in the components
    // that inherit it and copied into new estimates, and so reaches their
    // files and command files: each default in use must lie in the range of
    // the command that sets the same value, or an estimate saved under the
    // model would not load or replay again. A value its setting does not use
    // (a number behind a letter form, a phase cost taken from the labour
    // distribution) is not judged.
    const auto within = [why](const char* field, double value, double lo, double hi) {
        // Both limits are included, and a value that is not a number fails both comparisons. Each
        // value arrives as a double, which holds the 16-bit, 32-bit and float fields exactly.
        return (value >= lo && value <= hi) || Fail(why, std::string(field) + " out of range");
    };
    // The condition says whether the model's settings make use of the value. The value itself is
    // still carried along when they do not, and is written to the file unchanged.
    const auto withinIf = [&within](bool used, const char* field, double value, double lo, double hi) {
        return !used || within(field, value, lo, hi);
    };
    for (int k = 0; k < kDriverSlotCount; ++k)
        // 0: no multiplier given, as in the built-in models.
        if (!withinIf(m.DriverShown[k], "DriverDefaults.Multiplier", m.DriverDefaults.Multiplier[k], 0, kMultiplierMax))
            return false;
    // The chain ends at the first value out of range, and that call has already set the reason, so
    // nothing is reported here.
    if (!within("ApmDefaults.Apm", m.ApmDefaults.Apm, 0, kApmMax) ||
        !within("ApmDefaults.Mnapm", m.ApmDefaults.Mnapm, 0, kApmMax) ||
        !within("ParameterDefaults.Brak", p.Brak, 0, kPercentMax) ||
        !withinIf(p.AaForm == 2, "ParameterDefaults.AaValue", p.AaValue, 0, kPercentMax) ||
        !withinIf(p.SuForm == 2, "ParameterDefaults.SuValue", p.SuValue, 0, kPercentMax) ||
        !withinIf(p.UnfmForm == 2, "ParameterDefaults.UnfmValue", p.UnfmValue, 0, kUnfamiliarityMax) ||
        !withinIf(p.MnsuForm == 2, "ParameterDefaults.MnsuValue", p.MnsuValue, 0, kPercentMax) ||
        !withinIf(p.MnunfmForm == 2, "ParameterDefaults.MnunfmValue", p.MnunfmValue, 0, kUnfamiliarityMax) ||
        !within("ParameterDefaults.Pact", p.Pact, 0, kPercentMax) ||
        !within("ParameterDefaults.Amcf", p.Amcf, 0, kPercentMax) ||
        !within("ParameterDefaults.Cm", p.Cm, 0, kPercentMax) ||
        !within("ParameterDefaults.Dm", p.Dm, 0, kPercentMax) ||
        !within("ParameterDefaults.Im", p.Im, 0, kPercentMax) ||
        !withinIf(!m.ComplexityDefaults.FromFactors, "ComplexityDefaults.Factor", m.ComplexityDefaults.Factor, 0,
                  kFactorMax) ||
        !withinIf(!m.Languages.SizeByLanguage, "Languages.DsiPerFp", m.Languages.DsiPerFp, 0, kDsiPerFpMax))
        return false;
    // Decided phase by phase: one phase may take its cost from the labour distribution while the
    // next has a cost of its own, and only the latter is judged.
    for (int ph = 0; ph < kPhaseCount; ++ph)
        if (!withinIf(!m.LaborDistribution.FromDistribution[ph], "ParameterDefaults.PhaseCost", p.PhaseCost[ph], 0,
                      kCostMax))
            return false;
    // Every column: an estimate's own table starts as a copy, and WRITE writes it all.
    for (const auto& rates : m.LaborRates)
        for (int32_t rate : rates)
            if (!within("LaborRates", rate, 0, kCostMax)) return false;
    // The fourteen degrees of influence (the fifteenth place holds none).
    for (int i = 0; m.ComplexityDefaults.FromFactors && i < 14; ++i)
        if (!within("ComplexityDefaults.DegreesOfInfluence", m.ComplexityDefaults.DegreesOfInfluence[i / 5][i % 5], 0,
                    kDegreeOfInfluenceMax))
            return false;
    // Any language may be chosen in a component.
    for (int16_t dsiPerFp : m.Languages.LanguageDsiPerFp)
        if (!within("Languages.LanguageDsiPerFp", dsiPerFp, 0, kDsiPerFpMax)) return false;
    // A line feed would end the name's line in a command file.
    for (const std::string& name : m.LaborClassNames)
        if (name.find('\n') != std::string::npos) return Fail(why, "LaborClassNames: a line feed in a name");
    // Strictly ascending: two equal bounds are refused as well, so bounds of 2, 8, 8 fail.
    for (int b = 1; b < kSizeBandCount; ++b)
        if (!(m.SizeBandBounds[b] > m.SizeBandBounds[b - 1])) return Fail(why, "SizeBandBounds not ascending");
    for (int ph = 0; ph < kPhaseCount; ++ph) {
        if (m.LaborDistribution.FromDistribution[ph] > 1) return Fail(why, "LaborDistribution flag out of range");
        // Summed as an int: percents of 200 and 156 give 356 and are refused, while a byte would
        // wrap round to exactly 100. A sum of 0 is a phase to which no labour class is assigned.
        int sum = 0;
        for (int c = 0; c < kLaborClassCount; ++c) sum += m.LaborDistribution.Percent[c][ph];
        if (sum != 0 && sum != 100) return Fail(why, "a labour distribution phase is neither 0 nor 100 percent");
    }
    if (m.ComplexityDefaults.FromFactors > 1) return Fail(why, "ComplexityDefaults.FromFactors out of range");
    if (m.Languages.SizeByLanguage > 1) return Fail(why, "Languages.SizeByLanguage out of range");
    // Languages are numbered from 1, so 0 is refused and kLanguageCount itself is still good.
    if (m.Languages.Language < 1 || m.Languages.Language > kLanguageCount)
        return Fail(why, "Languages.Language out of range");

    // The PD..IT rows are divided by; the RQ row only scales.
    auto distributionOk = [](const float* table, int phases) {
        // Takes the table as a flat run of modes, phases and size bands. The number of phases
        // passed in must be the table's real second dimension, because it is also the stride from
        // one mode to the next.
        for (int mode = 0; mode < kModeCount; ++mode)
            for (int ph = 0; ph < phases; ++ph)
                for (int b = 0; b < kSizeBandCount; ++b) {
                    const float v = table[(mode * phases + ph) * kSizeBandCount + b];
                    // Row 0 of a mode may hold 0 but nothing negative; the other rows must be
                    // above 0.
                    if (ph == 0 ? v < 0 : !(v > 0)) return false;
                }
        return true;
    };
    // Only phases 0..4 of the effort tables are read.
    float effort[kModeCount][kDevelopmentPhaseCount][kSizeBandCount];
    // The effort tables have more phases per mode than are judged, so they cannot go to
    // distributionOk directly: with the smaller count as stride, mode 1 would start in the middle
    // of mode 0's rows. The copies hold only the first phases and are packed to match.
    float adaEffort[kModeCount][kDevelopmentPhaseCount][kSizeBandCount];
    for (int mode = 0; mode < kModeCount; ++mode)
        for (int ph = 0; ph < kDevelopmentPhaseCount; ++ph)
            for (int b = 0; b < kSizeBandCount; ++b) {
                effort[mode][ph][b] = m.EffortDistribution[mode][ph][b];
                adaEffort[mode][ph][b] = m.AdaDistributions.Effort[mode][ph][b];
            }
    if (!distributionOk(&effort[0][0][0], kDevelopmentPhaseCount) ||
        !distributionOk(&m.ScheduleDistribution[0][0][0], kDevelopmentPhaseCount))
        return Fail(why, "a distribution cell is 0 or negative");
    // The Ada tables are judged only under equation family 1, so a model of another family may
    // leave them at 0.
    if (m.EquationFamily == 1 && (!distributionOk(&adaEffort[0][0][0], kDevelopmentPhaseCount) ||
                                  !distributionOk(&m.AdaDistributions.Schedule[0][0][0], kDevelopmentPhaseCount)))
        return Fail(why, "an Ada distribution cell is 0 or negative");

    for (int k = 0; k < kDriverSlotCount; ++k) {
        if (m.DriverShown[k] > 1) return Fail(why, "DriverShown out of range");
        // The keywords are in the file, yet each slot's word is fixed: code elsewhere addresses
        // slots by number, as with kSlotSCED below, so a file that reorders or renames them is
        // refused. Lower case passes and is kept as written.
        if (!SameWordIgnoringCase(m.DriverKeywords[k], kSlotWords[k]))
            return Fail(why, std::string("DriverKeywords of slot ") + std::to_string(k) + " must be " + kSlotWords[k]);
        // Row and group count from 1. A hidden slot has no place in the grid, so its numbers are
        // not looked at.
        if (m.DriverShown[k] && (m.DriverRow[k] < 1 || m.DriverRow[k] > 10 || m.DriverGroup[k] < 1 ||
                                 m.DriverGroup[k] > 3))
            return Fail(why, "grid place of a shown slot out of range");
    }
    if (m.DriverShown[kSlotSCED] != 1) return Fail(why, "SCED must be shown");
    // Equations 0 and 2 are tested under the family the model selects. A failure here would
    // otherwise show up as an infinite effort in an estimate.
    if (!NominalEffortFitsAReal(m, 0) || !NominalEffortFitsAReal(m, 2))
        return Fail(why, "EquationCoefficients give a nominal effort too large for a 4-byte real");
    return true;
}

// Writes under a temporary name and renames at the end, so a write that fails halfway does not
// damage an existing model file. A file already standing under the temporary name is overwritten.
bool WriteCalcModelFile(const TCalcModel& model, const std::string& fileName)
{
    const std::string text = FormatCalcModel(model);
    const std::string temp = fileName + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Kept apart from the write test so that the file is closed in either case. The result counts
    // because buffered bytes may reach the disk only now, and a full disk then shows up here and
    // not in fwrite.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(temp.c_str(), fileName.c_str()) != 0) {
        // Runs after a failed write, close or rename, so that no partial file is left beside the
        // target.
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

// Returns 0, or the error number: 24 when the file cannot be opened, 25 for a read error, 32 for
// content that is not an acceptable model. The model changes only on 0.
int16_t LoadCalcModelFile(const std::string& fileName, TCalcModel& model, std::string* why)
{
    // A pipe would keep the open (or the reading) waiting for ever.
    std::FILE* f = OpenRegularFile(fileName);
    if (!f) {
        if (why) *why = "cannot open " + fileName + " as a file";
        return 24;
    }
    std::string text;
    char buf[8192];
    bool tooLong = false;
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text.append(buf, n);
        // Tested after each block, so an endless or huge file costs at most one buffer more than
        // the limit in memory.
        if (text.size() > kModelFileMaxBytes) {
            tooLong = true;
            break;
        }
    }
    // Has to be asked before the close. fread gives 0 both at the end and on an error, and without
    // this a file read in part would be reported as a bad model and not as a read error.
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError) {
        if (why) *why = "read error";
        return 25;
    }
    if (tooLong) {
        if (why) *why = "far too long for a model file";
        return 32;
    }
    // A raw null byte is refused for the whole file, comments included; a text that needs one
    // carries it as \x00.
    if (text.find('\0') != std::string::npos) {
        if (why) *why = "binary data in a model file";
        return 32;
    }
    TCalcModel parsed = model;
    // The check runs only on a record that was filled completely, and both must pass before the
    // caller's model is touched. The reason comes from whichever failed.
    if (!ParseCalcModel(text, parsed, why) || !CheckCalcModel(parsed, why)) return 32;
    model = parsed;
    return 0;
}

// ---- The reader behind DBLOAD and LOAD ----------------------------------------


void ReadCalcModelFile(const std::string& source, TCalcModel*& model, int16_t& error)
{
    // Null from the start, so each early return leaves the caller without a model. The error is 23
    // for an empty file name, 37 when no model can be allocated, else what LoadCalcModelFile
    // gives.
    model = nullptr;
    // The source is one word (blanks inside a name travel as FileNameBlank).
    const std::string fileName = NativeFileName(source);
    if (fileName.empty()) {
        error = 23;
        return;
    }
    TCalcModel* loaded = NewCalcModel();
    if (!loaded) {
        error = 37;
        return;
    }
    std::string why;
    error = LoadCalcModelFile(fileName, *loaded, &why);
    if (error != 0) {
        // The detailed reason goes out only here and only with debug output on; callers get just
        // the number.
        if (DebugOutputOn) WindowSide->DebugOutput("Model not loaded: " + why);
        // The model is not in the list yet, so this function still owns it and must free it. After
        // AppendCalcModel the list holds it and the caller's pointer merely refers to it.
        FreeCalcModel(loaded);
        return;
    }
    // Stores the source word as given, not the native file name, and cut to the same length that
    // FindCalcModelBySource compares with. Otherwise the next request for this source would miss
    // the model and load it a second time.
    loaded->FileName = source.substr(0, kMaxTextLength);
    loaded->Next = nullptr;
    AppendCalcModel(loaded);
    model = loaded;
}

void FindCalcModelBySource(const std::string& source, TCalcModel*& model, int16_t& error)
{
    const std::string cut = source.substr(0, kMaxTextLength);
    // A model already in the list is returned without touching the disk, so a file changed since
    // it was loaded is not read again. The comparison is on the exact source word: another
    // spelling of the same path counts as another model.
    for (TCalcModel* m = ModelList; m; m = m->Next) {
        if (m->FileName == cut) {
            model = m;
            error = 0;
            return;
        }
    }
    model = nullptr;
    error = 0;
    ReadCalcModelFile(cut, model, error);
    if (error != 0) model = nullptr;
}

void SelectCalcModel(const std::string& name)
{
    // Tries the models in memory first and takes the name as a file only when that finds nothing.
    // A load that succeeds also appends the model to the list.
    DefaultModel = FindCalcModel(name);
    if (DefaultModel) return;
    TCalcModel* m = nullptr;
    int16_t error = 0;
    ReadCalcModelFile(name.substr(0, kMaxTextLength), m, error);
    // The error number is not passed on. When neither way gives a model the default is null, and
    // the one selected before is no longer set, so what follows has to test DefaultModel.
    DefaultModel = error == 0 ? m : nullptr;
}
