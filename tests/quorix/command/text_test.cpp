/*
 * Checks the text helpers from core/text.h: parsing and formatting numbers, fixed character
 * fields, display names, file names, the report output file, and the date and time. Most tests
 * walk a table of rows and compare one call per row, and the number formatters are also compared
 * with a second way of building the same text, over random and edge values. The file tests share a
 * fixture that moves the process into its own temporary folder, because they use relative names
 * and one global output file. Several tests also set global hooks or formats, so the order of
 * setting, calling and restoring them matters.
 */
#include "core/text.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "command/keywords.h"
#include "core/checked.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// Numbers in

TEST(ParseLongIntTest, AcceptsSignedDecimalWordsOfUpTo12Characters)
{
    // For refused words the value column is only a filler 0; the loop compares against the
    // starting value instead.
    struct Row {
        const char* word;
        bool ok;
        int32_t value;
    };
    // Parsing stops at the first blank, so "42 and more" gives 42, but a leading blank leaves no
    // word at all. The length limit counts characters and not magnitude: "000000000012" has 12 and
    // passes, while "0000000000001" has 13 and is refused although it is only 1. The range is
    // symmetric, so -2147483647 is accepted and -2147483648 is not, even though an int32_t could
    // hold it.
    const std::vector<Row> rows = {
        {"007", true, 7},
        {"+5", true, 5},
        {"-0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483647", true, -2147483647},
        {"000000000012", true, 12},
        {"42 and more", true, 42},
        {"42 ", true, 42},
        {"99999999999", false, 0},
        {"2147483648", false, 0},
        {"-2147483648", false, 0},
        {"1,000", false, 0},
        {"1234567890123", false, 0},
        {"0000000000001", false, 0},
        {"", false, 0},
        {" 5", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"1a", false, 0},
        {"+-1", false, 0},
        {"1.0", false, 0},
    };
    for (const Row& r : rows) {
        // The start value occurs in no row, so the second check shows that a refused word leaves
        // the caller's variable untouched.
        int32_t v = -77;
        EXPECT_EQ(ParseLongInt(r.word, v), r.ok) << r.word;
        EXPECT_EQ(v, r.ok ? r.value : -77) << r.word;
    }
}

// Unlike the long parser, this one accepts the lowest value of its type: -32768 passes and -32769
// fails. Eleven nines must be refused as well, not wrapped into sixteen bits.
TEST(ParseIntegerTest, KeepsToSixteenBits)
{
    struct Row {
        const char* word;
        bool ok;
        int16_t value;
    };
    const std::vector<Row> rows = {
        {"32767", true, 32767}, {"32768", false, 0}, {"-32768", true, -32768},
        {"-32769", false, 0},   {"0", true, 0},      {"99999999999", false, 0},
    };
    for (const Row& r : rows) {
        // 11 is in no row, so any write on a refused word would show.
        int16_t v = 11;
        EXPECT_EQ(ParseInteger(r.word, v), r.ok) << r.word;
        EXPECT_EQ(v, r.ok ? r.value : 11) << r.word;
    }
}

TEST(ParseRealTest, AcceptsPlainDecimalsWithoutExponent)
{
    struct Row {
        const char* word;
        bool ok;
        float value;
    };
    // The point may come first or last (".75", "3."), but at least one digit is required, so "."
    // and "+." are refused. The limit of 12 characters holds here too: "123456789012" passes and
    // one more digit fails.
    const std::vector<Row> rows = {
        {"5", true, 5.0f},       {"-2.5", true, -2.5f},  {".75", true, 0.75f},   {"-.5", true, -0.5f},
        {"3.", true, 3.0f},      {"0.1", true, 0.1f},    {"12.", true, 12.0f},   {"+1.25", true, 1.25f},
        {"9.99 x", true, 9.99f}, {"123456789012", true, 123456789012.0f},
        {"+", false, 0},         {".", false, 0},        {"1.2.3", false, 0},    {"1e5", false, 0},
        {"", false, 0},          {"-", false, 0},        {"+.", false, 0},       {"1,5", false, 0},
        {"1234567890123", false, 0}, {"--1", false, 0},  {"1-", false, 0},       {"inf", false, 0},
    };
    for (const Row& r : rows) {
        float v = -7.0f;
        EXPECT_EQ(ParseReal(r.word, v), r.ok) << r.word;
        // Compared without tolerance: the parser has to arrive at the same 4-byte real as the
        // literal in the row, for 0.1 and 9.99 too.
        EXPECT_EQ(v, r.ok ? r.value : -7.0f) << r.word;
    }
}

// ---------------------------------------------------------------------------
// Numbers out

struct RealRow {
    // The width is the whole field, with sign, point and decimals counted in it.
    float value;
    int16_t width;
    int16_t decimals;
    const char* plain;
    // Commas are put in after the fit to the width is decided, so this text can be longer than the
    // width: 100000 in width 6 gives "100,000", seven characters. The leading blanks stay as in
    // the plain text.
    const char* commas;
};

TEST(FormatRealTest, RoundsHalfUpAndFillsWithAsterisksWhenTooWide)
{
    // Rounding works on the magnitude, so halves move away from zero: -2.5 gives "-3" and -0.25
    // with one decimal gives "-0.3". The fit is judged after rounding: 99.996 with two decimals
    // becomes 100.00, six characters, and fills a width of 5 with asterisks. A negative value that
    // rounds to zero keeps its sign ("-0.00"), width 0 gives an empty text, and NaN and infinity
    // give asterisks.
    const std::vector<RealRow> rows = {
        {2.345f, 4, 2, "2.35", "2.35"},
        {-2.5f, 2, 0, "-3", "-3"},
        {0.5f, 5, 2, " 0.50", " 0.50"},
        {99.996f, 5, 2, "*****", "*****"},
        {0.0f, 4, 0, "   0", "   0"},
        {12.5f, 2, 0, "13", "13"},
        {12345.0f, 4, 0, "****", "****"},
        {-1.0f, 1, 0, "*", "*"},
        {0.0f, 4, 2, "0.00", "0.00"},
        {-0.25f, 5, 1, " -0.3", " -0.3"},
        {-0.001f, 5, 2, "-0.00", "-0.00"},
        {1.0f, 4, 3, "****", "****"},  // no room left for the integer digit
        {1234.5678f, 10, 2, "   1234.57", "   1,234.57"},
        {12345.0f, 10, 2, "  12345.00", "  12,345.00"},
        {1234567.0f, 9, 0, "  1234567", "  1,234,567"},
        {-1234.0f, 6, 0, " -1234", " -1,234"},
        {-123456.0f, 9, 1, "-123456.0", "-123,456.0"},
        {-123456.0f, 8, 1, "********", "********"},
        {999.5f, 5, 1, "999.5", "999.5"},
        {999.5f, 5, 0, " 1000", " 1,000"},
        {100000.0f, 6, 0, "100000", "100,000"},
        {1e10f, 12, 0, " 10000000000", " 10,000,000,000"},
        {5.0f, 14, 0, "**************", "**************"},  // integer room beyond 12 digits
        {9.5f, 1, 0, "*", "*"},
        {7.0f, 0, 0, "", ""},
        {std::nanf(""), 4, 1, "****", "****"},
        {INFINITY, 4, 0, "****", "****"},
    };
    for (const RealRow& r : rows) {
        EXPECT_EQ(FormatReal(r.value, r.width, r.decimals), r.plain)
            << r.value << " w" << r.width << " d" << r.decimals;
        EXPECT_EQ(FormatRealCommas(r.value, r.width, r.decimals), r.commas)
            << r.value << " w" << r.width << " d" << r.decimals;
    }
}

// Past the integer range the digits come from dividing by ten in 4-byte reals,
// which can give more digits than the places left: the text keeps its width.
TEST(FormatRealTest, DigitsBeyondTheIntegerRangeStayWithinTheWidth)
{
    // Width 12 less the point and one decimal leaves ten places, but 10000000000 has eleven
    // digits, so the leading 1 is not shown and only zeros remain.
    EXPECT_EQ(FormatReal(1e10f, 12, 1), "0000000000.0");
    // The stray 1280 comes from rounding in the 4-byte divisions. It is pinned as it stands, so a
    // change to wider arithmetic in the formatter would fail here.
    EXPECT_EQ(FormatReal(1e10f, 18, 7), "0000001280.0000000");
    EXPECT_EQ(FormatReal(1e12f, 12, 0), "000000000000");
    EXPECT_EQ(FormatReal(1e12f, 16, 3), "000000000000.000");
}

// Accepted are widths from 0 to 78 and decimals from 0 to 12. Outside them the formatters throw,
// unlike a number that merely does not fit, which gives asterisks.
TEST(FormatRealTest, WidthsAndDecimalsOutsideTheirRangeAreRangeFaults)
{
    EXPECT_THROW(FormatReal(1.0f, 79, 0), QuorixError);
    EXPECT_THROW(FormatReal(1.0f, 5, 13), QuorixError);
    EXPECT_THROW(FormatReal(1.0f, 5, -1), QuorixError);
    EXPECT_THROW(FormatInteger(1, -1), QuorixError);
    // Both upper limits together are still legal, and the result fills the full width.
    EXPECT_EQ(FormatReal(1.0f, 78, 12).size(), 78u);
}

TEST(FormatIntegerTest, RightAlignsWithOptionalCommas)
{
    struct Row {
        int32_t value;
        int16_t width;
        const char* plain;
        const char* commas;
    };
    // The minus sign takes a place: -42 needs width 3 and gives "**" in width 2. INT32_MIN fits
    // exactly in 11, which also covers a magnitude that an int32_t cannot hold. As with reals,
    // commas do not count towards the width.
    const std::vector<Row> rows = {
        {0, 3, "  0", "  0"},
        {0, 1, "0", "0"},
        {5, 1, "5", "5"},
        {123, 2, "**", "**"},
        {999, 3, "999", "999"},
        {1000, 4, "1000", "1,000"},
        {1234567, 8, " 1234567", " 1,234,567"},
        {12345678, 3, "***", "***"},
        {100000, 6, "100000", "100,000"},
        {2147483647, 10, "2147483647", "2,147,483,647"},
        {42, 0, "", ""},
        {-42, 4, " -42", " -42"},
        {-1234, 5, "-1234", "-1,234"},
        {-42, 3, "-42", "-42"},
        {-42, 2, "**", "**"},
        {INT32_MIN, 11, "-2147483648", "-2,147,483,648"},
        {INT32_MIN, 10, "**********", "**********"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(FormatInteger(r.value, r.width), r.plain) << r.value << " w" << r.width;
        EXPECT_EQ(FormatIntegerCommas(r.value, r.width), r.commas) << r.value << " w" << r.width;
    }
}

// The texts the formatters must give, built another way: printf digits,
// right-aligned, asterisks when they do not fit.
std::string IntegerOracle(int32_t value, int16_t width)
{
    // The longest text is "-2147483648", 11 characters and the terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    const std::string text = digits;
    // This return also keeps the subtraction below from wrapping around. For width 0 it gives an
    // empty text, since there is at least one digit.
    if (text.size() > static_cast<size_t>(width)) return std::string(static_cast<size_t>(width), '*');
    return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

// For values whose rounded magnitude (half up, held as a 4-byte real) stays
// below 2^31: its printf digits with the point put in.
std::string RealOracle(float value, int16_t width, int16_t decimals)
{
    const std::string stars(static_cast<size_t>(width), '*');
    // Negative zero is not below zero, so it gets no sign, while -0.001 does get one even when its
    // digits round to zero.
    const bool negative = value < 0;
    // The product and the half are computed in 8 bytes and then narrowed to 4, and that narrowing
    // can change the digit. With no decimals, 0.49999997 plus 0.5 lies midway between two 4-byte
    // reals and becomes 1.0, so the text is "1" and not "0". Keeping the sum in 8 bytes would make
    // the oracle disagree with the formatter.
    const float s = static_cast<float>(std::fabs(static_cast<double>(value)) *
                                           static_cast<double>(PowersOfTen[static_cast<size_t>(decimals)]) +
                                       0.5);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%u", static_cast<uint32_t>(s));
    std::string digits = buffer;
    // At least one digit must stand before the point. For 0.5 with two decimals the scaled digits
    // are "50", so one zero is added and "050" becomes "0.50" below.
    if (digits.size() < static_cast<size_t>(decimals) + 1) digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string text = digits;
    if (decimals > 0) text.insert(text.size() - static_cast<size_t>(decimals), ".");
    if (negative) text.insert(0, "-");
    // Places left for integer digits: width 5 with two decimals and a minus sign leaves 5 - 3 - 1
    // = 1.
    const int room = width - (decimals > 0 ? decimals + 1 : 0) - (negative ? 1 : 0);
    // More than 12 integer places give asterisks even for a short number, so 5 in width 14 is all
    // asterisks.
    if (room < 1 || room > 12 || text.size() > static_cast<size_t>(width)) return stars;
    return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

// Formatted in place, right up to the end of the buffer given: the formatter
// writes exactly the width and nothing past it.
template <class F>
std::string FormattedInPlace(int16_t width, F format)
{
    // One byte more than the span handed over, so that writing a single character too many
    // overwrites the '#'.
    std::string buffer(static_cast<size_t>(width) + 1, '#');
    const std::string_view shown = format(std::span<char>(buffer.data(), static_cast<size_t>(width)));
    // The view returned must start at the caller's buffer, not at storage of the formatter's own.
    EXPECT_EQ(shown.data(), buffer.data());
    EXPECT_EQ(buffer.back(), '#');
    // Copied out because the view points into the local buffer.
    return std::string(shown);
}

TEST(FormatIntegerTest, MatchesPrintfDigitsForRandomAndEdgeValues)
{
    // A fixed seed makes this generator give the same values in each run, so a failure can be
    // repeated.
    std::mt19937 random(30);
    std::vector<int32_t> values = {0, 1, -1, 9, 10, -10, 99, 100, 999, 1000, 99999, -99999, INT32_MAX, INT32_MIN,
                                   INT32_MIN + 1};
    for (int i = 0; i < 3000; ++i) {
        // Two draws per round: one over the whole 32-bit range, and one from -1000 to 1000, where
        // short numbers meet narrow widths.
        values.push_back(static_cast<int32_t>(random()));
        values.push_back(static_cast<int32_t>(random() % 2001) - 1000);
    }
    for (const int32_t v : values) {
        // The longest number takes 11 characters, so widths 0 to 13 cover texts that are too wide,
        // fit exactly or need padding.
        for (int16_t w = 0; w <= 13; ++w) {
            const std::string got = FormattedInPlace(w, [&](std::span<char> out) { return FormatIntegerInto(v, w, out); });
            ASSERT_EQ(got, IntegerOracle(v, w)) << v << " w" << w;
        }
    }
    EXPECT_EQ(FormatInteger(-7, 78), std::string(76, ' ') + "-7");
}

TEST(FormatRealTest, MatchesPrintfDigitsWithinTheIntegerRange)
{
    std::mt19937 random(31);
    // Both zeros, halves and their close neighbours, values such as 9.995 that may carry into a
    // new digit, and one of the smallest positive 4-byte reals.
    std::vector<float> values = {0.0f,   -0.0f,  0.5f,    -0.5f,   0.49999997f, 0.005f, -0.005f, 0.004999f,
                                 9.995f, 99.95f, 999.5f,  -999.5f, 1e-45f,      1e-3f,  65535.5f, 2147483520.0f};
    for (int i = 0; i < 1500; ++i) {
        // From -1000000000 to 1000000000; dividing by a power from 1 to 1000000000 then spreads
        // the values over many sizes with varied decimals.
        const auto mantissa = static_cast<int32_t>(random() % 2000000001) - 1000000000;
        values.push_back(static_cast<float>(mantissa / std::pow(10.0, random() % 10)));
        // A second value per round comes from raw bits, which reaches very small and very large
        // exponents. NaN and infinities are dropped, as the oracle cannot turn them into digits.
        uint32_t bits = random();
        float any;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any)) values.push_back(any);
    }
    for (const float v : values) {
        for (int16_t d = 0; d <= 12; ++d) {
            const double s = std::fabs(static_cast<double>(v)) * static_cast<double>(PowersOfTen[static_cast<size_t>(d)]);
            // 2147483520 is the largest 4-byte real below 2^31. Staying under it keeps the
            // oracle's conversion to an unsigned integer defined.
            if (!(s + 0.5 < 2147483520.0)) continue;  // the range beyond is pinned above
            // With few decimals, widths up to 24 leave more than 12 integer places, so the upper
            // limit on the room is tested along with the lower one.
            for (int16_t w = 0; w <= 24; ++w) {
                const std::string got =
                    FormattedInPlace(w, [&](std::span<char> out) { return FormatRealInto(v, w, d, out); });
                ASSERT_EQ(got, RealOracle(v, w, d)) << v << " w" << w << " d" << d;
            }
        }
    }
}

TEST(RoundUpTest, SmallestWholeNumberNotBelow)
{
    // Rounding goes towards positive infinity and not away from zero: -1.5 gives -1 and -0.5 gives
    // 0.
    const std::vector<std::pair<float, int16_t>> rows = {
        {1.2f, 2}, {2.0f, 2}, {-1.5f, -1}, {0.0f, 0}, {-0.5f, 0}, {0.0001f, 1}, {32767.0f, 32767}, {-32768.0f, -32768},
    };
    for (const auto& [x, n] : rows) EXPECT_EQ(RoundUp(x), n) << x;
    // 32767.5 would round up to 32768, one past the 16-bit range, and has to throw instead of
    // wrapping.
    EXPECT_THROW(RoundUp(32767.5f), QuorixError);
    EXPECT_THROW(RoundUp(-40000.0f), QuorixError);
}

// ---------------------------------------------------------------------------
// Texts and fixed fields

TEST(FixedFieldTest, TextsToAndFromBlankPaddedFields)
{
    char field[12];
    // The second argument is the highest index, not the length: 11 fills all 12 characters, and no
    // terminator is written.
    StrToFixed("Est1", 11, field);
    EXPECT_EQ(std::string(field, 12), "Est1        ");
    EXPECT_EQ(FixedToStr(field), "Est1");

    // Texts longer than the field are cut: 17 letters keep their first 12. A full field has no
    // blank to end it, so reading it back has to stop at the field's size.
    StrToFixed("averyverylongname", 11, field);
    EXPECT_EQ(std::string(field, 12), "averyverylon");
    EXPECT_EQ(FixedToStr(field), "averyverylon");

    // Reading back ends at the first blank, so only the first word returns from a field whose text
    // has one inside.
    StrToFixed("ab cd", 11, field);
    EXPECT_EQ(FixedToStr(field), "ab");

    char id[4];
    StrToFixed("", 3, id);
    EXPECT_EQ(std::string(id, 4), "    ");

    const char buffer[] = "abcdefgh";
    EXPECT_EQ(CharsToStr(buffer, 3), "abc");
    EXPECT_EQ(CharsToStr(buffer, 0), "");
    // The result is capped at 78 characters whatever count is asked for.
    const std::string big(100, 'z');
    EXPECT_EQ(CharsToStr(big.data(), 100).size(), 78u);
}

TEST(TextTest, BlanksDigitsAndWordTails)
{
    EXPECT_EQ(StripTrailingBlanks("  ab c  "), "  ab c");
    EXPECT_EQ(StripTrailingBlanks("    "), "");
    EXPECT_EQ(StripTrailingBlanks(""), "");
    EXPECT_EQ(StripLeadingBlanks("  ab c  "), "ab c  ");
    EXPECT_EQ(StripLeadingBlanks("    "), "");
    EXPECT_EQ(StripTrailingBlanks("a\t"), "a\t") << "only blanks are stripped";

    // Works in place: other characters are dropped, the order of the digits is kept, and the count
    // limits how many remain, taken from the front.
    std::string d = "a1-2 3x4";
    DigitsOnly(d, 10);
    EXPECT_EQ(d, "1234");
    d = "12345";
    DigitsOnly(d, 2);
    EXPECT_EQ(d, "12");
    d = "none";
    DigitsOnly(d, 5);
    EXPECT_EQ(d, "");

    // Takes the last characters of the first word only. A count larger than the word gives the
    // whole word, so "short.qes trailing words" with 40 gives "short.qes".
    EXPECT_EQ(WordTail("c:\\estimates\\project.qes", 12), "\\project.qes");
    EXPECT_EQ(WordTail("short.qes trailing words", 40), "short.qes");
    EXPECT_EQ(WordTail("abcdef", 3), "def");
    EXPECT_EQ(WordTail("abcdef", 0), "");
}

TEST(NamesTest, RatingModeAndModelTexts)
{
    // The blanks belong to the result, since these texts fill columns: 8 characters for
    // RatingText, 10 for RatingTextLong and 12 for the padded mode names. An index outside the
    // table gives the caller's fallback text back, shown here by "keep".
    const std::vector<std::pair<std::string, std::string>> rows = {
        {RatingText(0, true), "extra lo"},
        {RatingText(1, true), " very lo"},
        {RatingText(3, true), " nominal"},
        {RatingText(6, true), "extra hi"},
        {RatingText(0, false), "(xl)"},
        {RatingText(4, false), "(hi)"},
        {RatingText(6, false), "(xh)"},
        {RatingText(7, true, "keep"), "keep"},
        {RatingText(-1, false, "keep"), "keep"},
        {RatingTextLong(0, true), " Extra Low"},
        {RatingTextLong(2, true), "       Low"},
        {RatingTextLong(5, true), " Very High"},
        {RatingTextLong(5, false), "(vh)"},
        {RatingTextLong(9, true, "keep"), "keep"},
        {ModeNameRight(0, false), "     Organic"},
        {ModeNameRight(2, false), "    Embedded"},
        {ModeNameRight(1, true), "         n/a"},
        {ModeNameRight(3, false, "keep"), "keep"},
        {ModeNameLeft(0, false), "Organic     "},
        {ModeNameLeft(1, false), "Semidetached"},
        {ModeNameLeft(2, true), "n/a         "},
        {ModeName(2, false), "Embedded"},
        {ModeName(0, true), "n/a"},
        {ModelTypeText(0), "    Standard "},
        {ModelTypeText(2), "    COCOMO II"},
        {ModelTypeShort(1), " 1988 Ada"},
        {ModelTypeLong(0), "Traditional COCOMO Model"},
        {ModelTypeLong(3, "keep"), "keep"},
        {CalcModeName(0), "Intermediate"},
        {CalcModeName(1), "Detailed"},
        {CalcModeName(2, "keep"), "keep"},
        {CalcModeCode(0, false), "INT "},
        {CalcModeCode(0, true), "    "},
        {CalcModeCode(1, false), "    "},
        {CalcModeCode(5, false, "keep"), "keep"},
    };
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].first, rows[i].second) << "row " << i;
}

// ---------------------------------------------------------------------------
// File names and the output file

class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before the change of folder below, since TearDown has to return here.
        old_ = fs::current_path();
        // The name holds blanks on purpose, so the full names tested have to replace them. The
        // process id and the test name keep tests that run at the same time out of each other's
        // folder.
        dir_ = fs::temp_directory_path() / ("quorix text " + std::to_string(::getpid()) + " " +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        // The spooler is a global that the printer test replaces.
        savedSpooler_ = PrintQueueSpooler;
    }
    void TearDown() override
    {
        // Closing comes first: it finishes a file in the folder removed below, and an open printer
        // job goes to the spooler that is still set. The process also leaves the folder before it
        // is deleted.
        CloseTextFile();
        PrintQueueSpooler = savedSpooler_;
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    static void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
    // Read in binary so that carriage returns can be compared. A file that cannot be opened reads
    // as an empty text.
    static std::string Slurp(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The directory as FullFileName writes it: blanks as FileNameBlank.
    std::string Here() const
    {
        std::string d = dir_.string();
        std::replace(d.begin(), d.end(), ' ', FileNameBlank);
        return d;
    }

    fs::path old_;
    fs::path dir_;
    std::function<bool(const std::string&, const std::string&)> savedSpooler_;
};

TEST_F(FileTest, DefaultExtensionOnlyWhenTheLastPartHasNoPoint)
{
    // Both slash and backslash separate parts, and only a point in the last part counts:
    // "dir.v2/plan" gets the extension, "dir/plan.v2" does not. When the extension is added, the
    // name is first cut at its first blank; a name that has a point comes back as it was, trailing
    // blank included.
    const std::vector<std::tuple<const char*, const char*, const char*>> rows = {
        {"a.b\\c", ".cmd", "a.b\\c.cmd"},
        {"c:\\x.qes", ".cmd", "c:\\x.qes"},
        {"dir.v2/plan", ".qes", "dir.v2/plan.qes"},
        {"dir/plan.v2", ".qes", "dir/plan.v2"},
        {"a/b\\c.d/e", ".rep", "a/b\\c.d/e.rep"},
        {"plan ", ".qes", "plan.qes"},
        {"plan.txt ", ".qes", "plan.txt "},
        {"plan more words", ".qes", "plan.qes"},
        {".hidden", ".qes", ".hidden"},
    };
    for (const auto& [name, ext, out] : rows) EXPECT_EQ(AddDefaultExt(name, ext), out) << name;
}

TEST_F(FileTest, FullNamesKeepTheirCase)
{
    EXPECT_EQ(FullFileName("Plan.QES"), Here() + "/Plan.QES");
    // "." parts and doubled slashes are dropped and the name ends at the first blank, but the next
    // row shows that ".." stays in place.
    EXPECT_EQ(FullFileName("./sub//Plan.qes trailing"), Here() + "/sub/Plan.qes");
    EXPECT_EQ(FullFileName("sub/../Plan.qes"), Here() + "/sub/../Plan.qes");
    EXPECT_EQ(FullFileName("/tmp/A.B"), "/tmp/A.B");
    EXPECT_EQ(FullFileName("/"), "/");
    // The literal is split because a hex escape takes every hex digit after it, and the F of
    // "File" would become part of it. The same goes for the other names below with this escape.
    EXPECT_EQ(FullFileName("My\x7f" "File.qes"), Here() + "/My\x7f" "File.qes");
    EXPECT_EQ(WordLength(FullFileName("x")), static_cast<int32_t>(FullFileName("x").size()))
        << "a full name stays one word even in a folder with blanks";
    EXPECT_EQ(FoldFileName("/Home/ME/Plan.QES"), "/home/me/plan.qes");
}

TEST_F(FileTest, LocateFileFindsTheNameThenTheNameWithItsExtension)
{
    Touch("Plan.qes");
    Touch("Notes");
    Touch("my file.cmd");
    fs::create_directory("folder.qes");

    // This marker is set again before the failing lookups, to show that they leave the output text
    // alone.
    std::string full = "unchanged";
    ASSERT_TRUE(LocateFile("Plan", ".qes", full));
    EXPECT_EQ(full, Here() + "/Plan.qes");
    EXPECT_TRUE(FileFound(full)) << "the name found is the one that opens";

    ASSERT_TRUE(LocateFile("Plan.qes ", ".qes", full));
    EXPECT_EQ(full, Here() + "/Plan.qes");

    // The bare name is tried first: "Notes" exists without an extension, so ".cmd" is not added.
    ASSERT_TRUE(LocateFile("Notes", ".cmd", full));
    EXPECT_EQ(full, Here() + "/Notes");

    ASSERT_TRUE(LocateFile("my\x7f" "file", ".cmd", full));
    EXPECT_EQ(NativeFileName(full), dir_.string() + "/my file.cmd");

    full = "unchanged";
    EXPECT_FALSE(LocateFile("plan", ".qes", full)) << "names differ by case here";
    EXPECT_FALSE(LocateFile("folder", ".qes", full)) << "a folder is no file";
    EXPECT_FALSE(LocateFile("missing", ".qes", full));
    EXPECT_FALSE(LocateFile("", ".qes", full));
    EXPECT_EQ(full, "unchanged");

    EXPECT_TRUE(FileFound("Plan.qes"));
    EXPECT_FALSE(FileFound("folder.qes"));
}

TEST_F(FileTest, TextFileLinesEndWithCarriageReturnAndLineFeed)
{
    ASSERT_TRUE(CreateTextFile("Report.rep"));
    EXPECT_TRUE(ReportOutputFile.IsOpen());
    EXPECT_TRUE(WriteTextLine("first"));
    EXPECT_TRUE(WriteText("sec"));
    EXPECT_TRUE(WriteTextLine("ond"));
    // An empty text succeeds and adds no bytes, not even a line ending.
    EXPECT_TRUE(WriteText(""));
    CloseTextFile();
    EXPECT_FALSE(ReportOutputFile.IsOpen());
    EXPECT_EQ(Slurp("Report.rep"), "first\r\nsecond\r\n");

    ASSERT_TRUE(AppendTextFile("Report.rep"));
    EXPECT_TRUE(WriteTextLine("third"));
    CloseTextFile();
    EXPECT_EQ(Slurp("Report.rep"), "first\r\nsecond\r\nthird\r\n");

    ASSERT_TRUE(CreateTextFile("Report.rep"));
    CloseTextFile();
    EXPECT_EQ(Slurp("Report.rep"), "") << "create empties the file";

    // Appending to a file that does not exist creates it.
    ASSERT_TRUE(AppendTextFile("New.rep"));
    EXPECT_TRUE(WriteTextLine("x"));
    CloseTextFile();
    EXPECT_EQ(Slurp("New.rep"), "x\r\n");

    ASSERT_TRUE(CreateTextFile("with\x7f" "blank.rep"));
    EXPECT_TRUE(WriteText("b"));
    CloseTextFile();
    EXPECT_EQ(Slurp("with blank.rep"), "b");
}

// Lines are gathered and written in blocks: a file of many blocks holds
// every line in order, appending goes after the end, and a refused write
// (a full disk) leaves out only that line while the file reports the loss.
TEST_F(FileTest, TextFileOfManyBlocksHoldsEveryLineInOrder)
{
    std::string expected;
    ASSERT_TRUE(CreateTextFile("Big.rep"));
    for (int i = 0; i < 30000; ++i) {
        const std::string line = "line " + std::to_string(i);
        // Every seventh text goes out without a line ending and runs into the next one, so both
        // write calls are mixed across block edges.
        EXPECT_TRUE(i % 7 == 0 ? WriteText(line) : WriteTextLine(line));
        expected += line + (i % 7 == 0 ? "" : "\r\n");
        if (i == 15000) {
            const std::string longer(100 * 1024, 'x');  // more than a block at once
            EXPECT_TRUE(WriteTextLine(longer));
            expected += longer + "\r\n";
        }
    }
    // Guards the test itself: unless the data is well over one block, the block handling would go
    // untested.
    ASSERT_GT(expected.size(), 4u * 64u * 1024u);
    // Closed through the object because its result tells whether all writes went well.
    EXPECT_TRUE(ReportOutputFile.Close());
    EXPECT_EQ(Slurp("Big.rep"), expected);

    ASSERT_TRUE(AppendTextFile("Big.rep"));
    EXPECT_TRUE(WriteTextLine("after"));
    EXPECT_TRUE(ReportOutputFile.Close());
    expected += "after\r\n";
    EXPECT_EQ(Slurp("Big.rep"), expected);

    int calls = 0;
    TextFileWriteAllowed = [&calls](std::size_t) { return ++calls != 20000; };
    std::string kept;
    ASSERT_TRUE(CreateTextFile("Cut.rep"));
    for (int i = 1; i <= 30000; ++i) {
        const std::string line = "line " + std::to_string(i);
        EXPECT_EQ(WriteTextLine(line), i < 20000);
        if (i != 20000) kept += line + "\r\n";
    }
    EXPECT_FALSE(ReportOutputFile.Close());
    // The hook is a global that refers to the local counter, so it is cleared once the file is
    // closed.
    TextFileWriteAllowed = nullptr;
    EXPECT_EQ(Slurp("Cut.rep"), kept);
}

// Lines that fill a block exactly, overfill it by one, or are empty keep
// their bytes; once a write has failed, every later line reports it, with or
// without the write hook.
TEST_F(FileTest, LinesAtTheBlockEdgesAndAfterAFailure)
{
    const std::size_t block = TTextOutputFile::kBlock;
    // Each line gains two bytes for its ending: the first fills a block exactly, the third takes
    // one byte more than a block, and the last two more.
    const std::vector<std::string> lines = {std::string(block - 2, 'a'), "", std::string(block - 1, 'b'), "c",
                                            std::string(block - 5, 'd'), "ef", "", std::string(block, 'g')};
    std::string expected;
    ASSERT_TRUE(CreateTextFile("Edges.rep"));
    for (const std::string& line : lines) {
        EXPECT_TRUE(WriteTextLine(line));
        expected += line + "\r\n";
    }
    EXPECT_TRUE(ReportOutputFile.Close());
    EXPECT_EQ(Slurp("Edges.rep"), expected);

    ASSERT_TRUE(CreateTextFile("Failed.rep"));
    EXPECT_TRUE(WriteTextLine("kept"));
    TextFileWriteAllowed = [](std::size_t) { return false; };
    EXPECT_FALSE(WriteTextLine("refused"));
    TextFileWriteAllowed = nullptr;
    // The failure stays with the open file and not with the hook, so clearing the hook does not
    // bring success back.
    EXPECT_FALSE(WriteTextLine("after the failure"));
    EXPECT_FALSE(ReportOutputFile.Close());
}

// A new report is written beside the file it replaces and takes its place
// when closed: until then, and if the program ends half way, the old report
// stays whole. The file keeps its mode, and a link keeps pointing at it.
TEST_F(FileTest, NewReportReplacesTheOldOneWhenClosed)
{
    std::ofstream("Report.rep") << "old report";
    // Set explicitly so that the check after closing compares against a known mode and not the one
    // the process gives new files.
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions("Report.rep", mode);
    std::string expected;
    ASSERT_TRUE(CreateTextFile("Report.rep"));
    for (int i = 0; i < 20000; ++i) {
        const std::string line = "line " + std::to_string(i);
        ASSERT_TRUE(WriteTextLine(line));
        expected += line + "\r\n";
    }
    EXPECT_EQ(Slurp("Report.rep"), "old report");
    CloseTextFile();
    EXPECT_EQ(Slurp("Report.rep"), expected);
    EXPECT_EQ(fs::status("Report.rep").permissions(), mode);
    // The old report's name is the only entry left, so the file written beside it is gone after
    // the exchange.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1) << "nothing left beside it";

    // Writing through the link has to replace the file it points to. Replacing the entry of the
    // given name instead would turn the link into a plain file and leave the old report unchanged.
    fs::create_symlink("Report.rep", "Link.rep");
    ASSERT_TRUE(CreateTextFile("Link.rep"));
    EXPECT_TRUE(WriteTextLine("through the link"));
    CloseTextFile();
    EXPECT_TRUE(fs::is_symlink("Link.rep"));
    EXPECT_EQ(Slurp("Report.rep"), "through the link\r\n");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ends half way through a report, as a killed program would.
        bool ok = CreateTextFile("Report.rep");
        for (int i = 0; ok && i < 50000; ++i) ok = WriteTextLine("cut short");
        // Leaves without destructors or the test framework's own ending, so the report is not
        // closed in the child. The exit code tells the parent whether the lines were accepted.
        std::_Exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Without this check an unchanged report would prove nothing, as the child might have failed
    // before writing.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Slurp("Report.rep"), "through the link\r\n");
}

TEST_F(FileTest, TextFileFailuresAreReportedNotRaised)
{
    EXPECT_FALSE(WriteTextLine("nothing open"));
    EXPECT_FALSE(WriteText("nothing open"));
    EXPECT_FALSE(CreateTextFile("no/such/folder/out.rep"));
    EXPECT_FALSE(AppendTextFile("no/such/folder/out.rep"));
    EXPECT_FALSE(CreateTextFile(""));
    // A folder already has this name, so the report cannot take its place.
    fs::create_directory("taken");
    EXPECT_FALSE(CreateTextFile("taken"));
    EXPECT_FALSE(ReportOutputFile.IsOpen());
}

TEST_F(FileTest, PrinterPortsGoToThePrintQueueWhenClosed)
{
    std::vector<std::pair<std::string, std::string>> jobs;
    // Stands in for the print queue and records each job; returning true means the job was
    // accepted.
    PrintQueueSpooler = [&](const std::string& port, const std::string& text) {
        jobs.emplace_back(port, text);
        return true;
    };
    for (const char* port : {"lpt1", "LPT2", "lpt3", "com1", "Com2"}) {
        ASSERT_TRUE(CreateTextFile(port)) << port;
        EXPECT_TRUE(WriteTextLine("page"));
        CloseTextFile();
        EXPECT_FALSE(fs::exists(port)) << "no file named after the port";
    }
    // Opened and closed without text: this succeeds, and the count of five jobs below shows that
    // nothing was sent.
    ASSERT_TRUE(CreateTextFile("lpt1"));
    EXPECT_TRUE(ReportOutputFile.Close()) << "an empty job is no job";
    ASSERT_EQ(jobs.size(), 5u);
    // The port arrives in the case it was typed in, and the text of the job comes as one piece
    // with its line endings.
    EXPECT_EQ(jobs[1], (std::pair<std::string, std::string>{"LPT2", "page\r\n"}));
    // The whole name has to match a known port, so a further number or an added extension makes it
    // an ordinary file name.
    EXPECT_FALSE(IsPrinterPortName("lpt4"));
    EXPECT_FALSE(IsPrinterPortName("lpt1.rep"));

    // The queue is asked only on closing, so the write still succeeds and Close carries the
    // refusal.
    PrintQueueSpooler = [](const std::string&, const std::string&) { return false; };
    ASSERT_TRUE(CreateTextFile("lpt1"));
    EXPECT_TRUE(WriteText("x"));
    EXPECT_FALSE(ReportOutputFile.Close()) << "a refused print job is reported";
}

// ---------------------------------------------------------------------------
// Date and time

TEST(DateTimeTest, DateFollowsTheDayOrMonthFirstFormat)
{
    struct Row {
        const char* platform;
        bool dayFirst;
    };
    // Covers letter pictures as well as percent formats. A format that starts with the year counts
    // as month first, and the modifier in "%Od" is passed over to find the day.
    const std::vector<Row> rows = {
        {"d/M/yyyy", true}, {"DD.MM.YY", true}, {"M/d/yy", false}, {"yyyy-MM-dd", false},
        {"%d/%m/%y", true}, {"%e.%m.%Y", true}, {"%m/%d/%Y", false}, {"%D", false},
        {"%Y-%m-%d", false}, {"%Od/%m", true},
    };
    for (const Row& r : rows) {
        // The date is taken before and after the call; if midnight falls between them the row is
        // tried again, three times at most.
        for (int attempt = 0; attempt < 3; ++attempt) {
            auto today = [] {
                std::time_t t = std::time(nullptr);
                std::tm tm{};
                localtime_r(&t, &tm);
                char dm[48];
                // Months count from 0, and years from 1900, so year 124 shows as 24.
                std::snprintf(dm, sizeof dm, "%02d/%02d/%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year % 100);
                char md[48];
                std::snprintf(md, sizeof md, "%02d/%02d/%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100);
                return std::pair<std::string, std::string>(dm, md);
            };
            const auto before = today();
            // Set again for each attempt because DateString replaces the global with its own form,
            // as the checks below show.
            ShortDateFormat = r.platform;
            const std::string got = DateString();
            if (today() != before) continue;  // the day changed meanwhile
            EXPECT_EQ(got, " " + (r.dayFirst ? before.first : before.second)) << r.platform;
            EXPECT_EQ(ShortDateFormat, r.dayFirst ? "dd/mm/yy" : "mm/dd/yy") << r.platform;
            // The second call starts from the rewritten format and has to choose the same order
            // again.
            EXPECT_EQ(DateString(), got) << "the form sticks";
            break;
        }
    }
}

TEST(DateTimeTest, TimeIsTwentyFourHourClock)
{
    const std::string t = TimeString();
    // Hours run from 00 to 23 and each part has two digits; the clock itself is not compared.
    EXPECT_TRUE(std::regex_match(t, std::regex("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]"))) << t;
    EXPECT_EQ(LongTimeFormat, "hh:mm:ss");
    EXPECT_FALSE(IsWindows3());
}

}  // namespace
