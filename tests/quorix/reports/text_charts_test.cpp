// The staffing, cost and milestone character charts: their two axes as
// tables, and whole charts byte for byte.
#include "report_scripts.h"

#include "reports/text_charts.h"

namespace {

// In each case one of charsPerMonth and monthsPerChar is 0, which tells whether a month is
// stretched over characters or several months share one.
TEST(MonthAxis, FollowsTheTableOfProjectLengths)
{
    struct Case {
        int months, charsPerMonth, monthsPerChar, labelStep, length;
    };
    // The cases sit at the edges of each scale. A scale gives way when the line would pass 68
    // characters: 8 months at 8 make 64, but 9 would make 72, so 9 months take 6 each and 54 in
    // all. With several months a character the division drops the rest, 205 / 4 = 51, and 300 / 4
    // = 75 is cut to 68.
    const Case cases[] = {
        {0, 40, 0, 40, 40},  {1, 40, 0, 40, 40},  {2, 30, 0, 30, 60}, {5, 12, 0, 12, 60}, {6, 10, 0, 10, 60},
        {7, 8, 0, 8, 56},    {8, 8, 0, 8, 64},    {9, 6, 0, 6, 54},   {11, 6, 0, 6, 66},  {12, 4, 0, 4, 48},
        {17, 4, 0, 4, 68},   {18, 3, 0, 3, 54},   {22, 3, 0, 3, 66},  {23, 2, 0, 10, 46}, {30, 2, 0, 10, 60},
        {34, 2, 0, 10, 68},  {35, 1, 0, 5, 35},   {68, 1, 0, 5, 68},  {69, 0, 2, 10, 34}, {136, 0, 2, 10, 68},
        {137, 0, 3, 10, 45}, {204, 0, 3, 10, 68}, {205, 0, 4, 8, 51}, {300, 0, 4, 8, 68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.months);
        const TMonthAxis a = MonthAxisFor(c.months);
        EXPECT_EQ(a.charsPerMonth, c.charsPerMonth);
        EXPECT_EQ(a.monthsPerChar, c.monthsPerChar);
        EXPECT_EQ(a.labelStep, c.labelStep);
        EXPECT_EQ(a.length, c.length);
        // Nine blanks and the "|" come before the axis itself.
        EXPECT_EQ(a.TickLine().size(), static_cast<std::size_t>(10 + c.length));
    }
}

TEST(MonthAxis, LabelsEndUnderTheirTicks)
{
    struct Case {
        int months;
        const char* ticks;
        std::vector<int> labels;
    };
    const Case cases[] = {
        // 0 or 1 month: one label, month 1, under the 40th column.
        {1, "         |---------------------------------------+", {1}},
        // 30 months: two characters a month, a label every 10 characters.
        {30, "         |---------+---------+---------+---------+---------+---------+", {5, 10, 15, 20, 25, 30}},
        // 300 months: four months a character, cut at 68 columns (month 272).
        {300, "         |-------+-------+-------+-------+-------+-------+-------+-------+----",
         {32, 64, 96, 128, 160, 192, 224, 256}},
        // 20 months: labels of three characters with no blank before them.
        {20, "         |--+--+--+--+--+--+--+--+--+--+--+--+--+--+--+--+--+--+--+--+",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.months);
        const TMonthAxis a = MonthAxisFor(c.months);
        const std::string ticks = a.TickLine();
        // LabelLine leaves out the nine blanks of the left margin. Adding them makes one index
        // mean the same column in both lines.
        const std::string labels = "         " + a.LabelLine();
        EXPECT_EQ(ticks, c.ticks);
        ASSERT_LE(labels.size(), ticks.size());
        // Each label is three characters whose last stands under a "+".
        std::vector<int> found;
        for (std::size_t k = 0; k < ticks.size(); ++k) {
            if (ticks[k] != '+') continue;
            ASSERT_LT(k, labels.size());
            // The label ends at the tick, so it is cut from two columns before it. For 300 months
            // the first "+" is 8 characters in, which is month 8 * 4 = 32.
            found.push_back(std::stoi(labels.substr(k - 2, 3)));
            // At a step of 3 the labels touch, and the column before one is the last digit of its
            // neighbour, so a blank can be asked for only with wider steps.
            if (a.labelStep > 3) {
                EXPECT_EQ(labels[k - 3], ' ') << k;
            }
        }
        EXPECT_EQ(found, c.labels);
        // The first character that is not blank must be a digit, so nothing else stands before the
        // first label.
        EXPECT_EQ(labels.find_first_not_of(' '), labels.find_first_of("0123456789"));
    }
}

// The axis has ten rows, and row r stands for top * r / 10: with a top of 350, row 5 is 175.
TEST(ValueAxis, RoundsTheLargestValueUp)
{
    struct Case {
        float x;
        double top;
        int labelStep;
        std::vector<std::pair<int, double>> labels;  // row, label
    };
    // Values up to 2 share a top of 2, so an empty chart still has a usable scale. A top of 5 is
    // labelled every second row, because row 5 would read 2.5. An exact value may still be raised:
    // 100 goes to 110, while 2 stays at 2.
    const Case cases[] = {
        {0.0f, 2, 5, {{5, 1}, {10, 2}}},
        {1.5f, 2, 5, {{5, 1}, {10, 2}}},
        {2.0f, 2, 5, {{5, 1}, {10, 2}}},
        {4.0f, 5, 2, {{2, 1}, {4, 2}, {6, 3}, {8, 4}, {10, 5}}},
        {37.2f, 40, 5, {{5, 20}, {10, 40}}},
        {100.0f, 110, 5, {{5, 55}, {10, 110}}},
        {320.0f, 350, 5, {{5, 175}, {10, 350}}},
        {999.0f, 1000, 5, {{5, 500}, {10, 1000}}},
        {4321.0f, 4500, 5, {{5, 2250}, {10, 4500}}},
        {12345.0f, 13000, 5, {{5, 6500}, {10, 13000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const TValueAxis a = ValueAxisFor(c.x);
        EXPECT_DOUBLE_EQ(a.top, c.top);
        EXPECT_EQ(a.labelStep, c.labelStep);
        for (const auto& [row, label] : c.labels) {
            EXPECT_TRUE(a.HasLabel(row)) << row;
            EXPECT_DOUBLE_EQ(a.Label(row), label) << row;
        }
        // The row just before the first label has none: row 4 at a step of 5, row 1 at a step of
        // 2.
        EXPECT_FALSE(a.HasLabel(c.labelStep - 1));
    }
}

// The part of the script's name before the dot becomes the test's name, so it must be unique here
// and made of letters, digits or underscores.
const TReportScript kScripts[] = {
    {"zero.cmd", {"zero.rep"},
     "an estimate of size 0 and 0 months: every chart has 40 blank columns and the one label 1, the value axis "
     "runs to 2"},
    {"long.cmd", {"long.rep"},
     "an embedded project of two increments lasting about 180 months: three months a character, hundreds of "
     "staff, and increment 2 beginning at the end of increment 1's IT"},
};

// A class of its own gives these scripts their own suite, apart from other users of
// ReportScriptTest.
class ChartScripts : public ReportScriptTest {};

TEST_P(ChartScripts, WriteTheExpectedBytes) { RunAndCompare(); }

INSTANTIATE_TEST_SUITE_P(Charts, ChartScripts, ::testing::ValuesIn(kScripts), ScriptTestName);

}  // namespace
