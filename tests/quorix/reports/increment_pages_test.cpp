// The Cost & Breakage, Effort & Breakage, Increment Summary and Increment
// Detail pages. Without headers on the recording canvas, x(f) = 15 +
// Round(f x 542): the breakage pages' columns are size 167, RQ 226, PD 291,
// DD 356, CT 421, IT 487 and total 557.
#include "page_fixture.h"

#include "core/keyword_codes.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/results.h"
#include "reports/increment_pages.h"

namespace {

// Builds estimates with command lines, draws their increment pages on a canvas that records each
// operation, and checks where texts and rules landed. The commands change the shared
// CurrentEstimate, so they have to run before Draw, which recalculates a stale estimate and
// renders one page. Expected figures are either written out or formatted from the same estimate.
// The fixed tests pin pixel positions, while the parameterized suite at the end compares whole
// pages with the printed text report.
class IncrementPageTest : public PageFixture {};

TEST_F(IncrementPageTest, CostAndBreakagePageOneOfTwoIncrements)
{
    BuildTwoIncrements();
    TRecordingCanvas canvas;
    const TDrawn d = Draw(canvas, kwCBREAKAGE);
    EXPECT_EQ(d.lastPage, 2);
    // The title is centred over the 542-pixel body: 16 characters of 7 pixels are 112 wide, so it
    // starts at 15 + 430 / 2 = 230.
    EXPECT_EQ(canvas.FindText("Increment 1 of 2")->x1, 15 + (542 - 16 * 7) / 2);
    EXPECT_TRUE(canvas.HasLine(15, 32, 557, 32));
    ExpectStartsAt(canvas, "Names of Leaf", 15, 38);
    ExpectEndsAt(canvas, "CT", 421, 38);
    ExpectEndsAt(canvas, "Cost", 487, 53);
    ExpectEndsAt(canvas, "Cost (K$)", 557, 53);
    EXPECT_TRUE(canvas.HasLine(15, 74, 15 + 13 * 7, 74));
    // HasLine compares the end points in order, so rules under right-aligned columns must be given
    // from the right edge leftwards, here from 226 to 170.
    EXPECT_TRUE(canvas.HasLine(226, 74, 226 - 8 * 7, 74));

    // Initial RQ & PD 2.306 and 6.150, then the leaf of increment 1, then its total.
    const TEstimate* e = CurrentEstimate;
    // 6.150 lies on the rounding edge of one decimal, so the expected text is formatted from the
    // stored cost rather than written out.
    const std::string pd = FormatRealCommas(e->CostByPhase[1][0] / 1000, 7, 1);
    // Comparing the whole row also proves that DD, CT, IT and the size stay blank. The total is
    // 2.306 + 6.150 = 8.456, shown as 8.5.
    EXPECT_EQ(canvas.TextsAt(80), (std::vector<std::string>{"Initial RQ & PD", "    2.3", pd, "     8.5"}));
    ExpectEndsAt(canvas, pd, 291, 80);
    // Leaf names are padded to 12 characters and the lookup is exact, so the trailing blanks
    // matter here and in the absence checks below.
    ExpectStartsAt(canvas, "A           ", 15, 95);
    ExpectEndsAt(canvas, FormatIntegerCommas(10000, 8), 167, 95);
    // A rule stands 21 below the last row (95 + 15 + 6) and the total 6 below the rule, at 122.
    EXPECT_TRUE(canvas.HasLine(167, 116, 167 - 9 * 7, 116));
    ExpectStartsAt(canvas, "Incr 1 Total", 15, 122);
    EXPECT_EQ(canvas.FindText("B           "), nullptr);
    EXPECT_EQ(canvas.FindText("Breakage"), nullptr);
    EXPECT_EQ(canvas.FindText("Grand Total"), nullptr);
    EXPECT_EQ(d.usedHeight, 122 + 21 + 1);
}

TEST_F(IncrementPageTest, EffortAndBreakageLastPageHasBreakageAndGrandTotal)
{
    BuildTwoIncrements();
    RunAll({"wsbreakage 2 10"});
    TRecordingCanvas canvas;
    // Page 5 does not exist. The request falls back to the last page, which the title check below
    // confirms.
    const TDrawn d = Draw(canvas, kwEBREAKAGE, 5);
    EXPECT_EQ(d.lastPage, 2);
    ASSERT_NE(canvas.FindText("Increment 2 of 2"), nullptr);
    ExpectEndsAt(canvas, "Effort", 226, 53);
    ExpectEndsAt(canvas, "Effort (PM)", 557, 53);
    EXPECT_EQ(canvas.FindText("Initial RQ & PD"), nullptr);
    ExpectStartsAt(canvas, "B           ", 15, 80);
    // Breakage has no RQ value: PD to IT and the sum.
    const auto breakage = canvas.TextsAt(107);
    // The six texts are the label, four phases and the sum. With one more or one fewer, a column
    // would be filled or blank by mistake.
    ASSERT_EQ(breakage.size(), 6u);
    EXPECT_EQ(breakage[0], "Breakage");
    ExpectEndsAt(canvas, FormatRealCommas(IncrementPhaseBreakageEffort(2, 1), 7, 1), 291, 107);
    ExpectStartsAt(canvas, "Incr 2 Total", 15, 122);
    ExpectStartsAt(canvas, "Grand Total", 15, 152);
    ExpectEndsAt(canvas, FormatIntegerCommas(20000, 8), 167, 152);
    // Phases 0 to 4 run from RQ to IT. The total column is formatted 8 wide, the phase columns 7,
    // and the padding is part of the compared text.
    ExpectEndsAt(canvas, FormatRealCommas(PhaseRangeEffort(0, 4), 8, 1), 557, 152);
    EXPECT_EQ(d.usedHeight, 152 + 21 + 1);
}

TEST_F(IncrementPageTest, OneIncrementHasNoInitialNorBreakageRow)
{
    BuildOneComponent();
    TRecordingCanvas canvas;
    const TDrawn d = Draw(canvas, kwCBREAKAGE);
    EXPECT_EQ(d.lastPage, 1);
    EXPECT_EQ(canvas.FindText("Initial RQ & PD"), nullptr);
    ExpectStartsAt(canvas, "Component1  ", 15, 80);
    // The total follows the leaf directly at 80 + 27 = 107, the place a breakage row takes on the
    // page of a later increment.
    ExpectStartsAt(canvas, "Incr 1 Total", 15, 107);
    ExpectStartsAt(canvas, "Grand Total", 15, 137);
}

TEST_F(IncrementPageTest, ParentsGetNoRowAndFortyLeavesAPageAtMost)
{
    RunAll({"dbselect cocomo_85", "subcomponent Parent"});
    // The first leaf goes below Parent with "subcomponent", the others beside it with "comp", so
    // Parent and Component1 both have children and are no leaves.
    for (int i = 1; i <= 42; ++i)
        RunAll({(i == 1 ? "subcomponent L" : "comp L") + std::to_string(i), "dsi 100"});
    TRecordingCanvas canvas;
    Draw(canvas, kwEBREAKAGE);
    EXPECT_EQ(canvas.FindText("Parent      "), nullptr);
    EXPECT_EQ(canvas.FindText("Component1  "), nullptr);
    ASSERT_NE(canvas.FindText("L40         "), nullptr);
    // A 41st row would stand at 80 + 40 x 15 = 680, well inside the 1000-pixel page, so the limit
    // is a count of rows and not the page height.
    EXPECT_EQ(canvas.FindText("L41         "), nullptr);
    // The increment's total still counts all 42.
    ExpectStartsAt(canvas, "Incr 1 Total", 15, 80 + 39 * 15 + 27);
    ExpectEndsAt(canvas, FormatIntegerCommas(4200, 8), 167, 80 + 39 * 15 + 27);
}

TEST_F(IncrementPageTest, DecimalsFollowTheTotals)
{
    RunAll({"dbselect cocomo_85", "mode embedded", "dsi 2000000", "rqcost 9000"});
    // These guards keep the estimate large. If the totals shrank, the missing decimals below would
    // no longer be tied to big figures.
    ASSERT_GT(PhaseRangeEffort(0, 4), 10000.0f);
    ASSERT_GT(PhaseRangeCost(0, 4), 10000000.0f);
    for (uint8_t code : {kwCBREAKAGE, kwEBREAKAGE}) {
        TRecordingCanvas canvas;
        Draw(canvas, code);
        const auto grand = canvas.TextsAt(137);
        // Label, size, five phases and total make eight texts. The loop skips the first two, and
        // the code is cast to int because a uint8_t would print as a character.
        ASSERT_EQ(grand.size(), 8u) << int(code);
        for (std::size_t k = 2; k < grand.size(); ++k) EXPECT_EQ(grand[k].find('.'), std::string::npos) << grand[k];
    }
}

// Summary columns: size 107, breakage 156, effort 259, cost 362, milestone
// 411, start 459, months 508, stop 557; the start point right at 286.
TEST_F(IncrementPageTest, IncrementSummaryOfTwoIncrements)
{
    BuildTwoIncrements();
    RunAll({"wsbreakage 2 10", "wsstartpoint 2", "wsmilestone 2 3"});
    TRecordingCanvas canvas;
    // Both increments share one page, so asking for page 3 still draws page 1.
    const TDrawn d = Draw(canvas, kwINCSUMMARY, 3);
    EXPECT_EQ(d.lastPage, 1);
    ExpectStartsAt(canvas, "Starting Point for each Increment:", 15, 26);
    ExpectEndsAt(canvas, "PDW", 286, 26);
    EXPECT_TRUE(canvas.HasLine(0, 62, 572, 62));
    ExpectEndsAt(canvas, "Break", 156, 68);
    ExpectEndsAt(canvas, "Mile-", 411, 68);
    ExpectStartsAt(canvas, "Incr", 15, 83);
    ExpectEndsAt(canvas, "Person-Months", 259, 83);
    ExpectEndsAt(canvas, "Months", 508, 83);
    EXPECT_TRUE(canvas.HasLine(107, 104, 107 - 10 * 7, 104));
    EXPECT_TRUE(canvas.HasLine(15, 104, 15 + 4 * 7, 104));

    EXPECT_EQ(canvas.TextsAt(110)[0], " 1");
    // The number is right-aligned under its 28-pixel heading rule, hence 15 + 28 = 43.
    ExpectEndsAt(canvas, " 1", 43, 110);
    ExpectEndsAt(canvas, FormatIntegerCommas(10000, 9), 107, 110);
    // The first increment has no predecessor, so its breakage and milestone are dashes.
    ExpectEndsAt(canvas, "--", 156, 110);
    ExpectEndsAt(canvas, "--", 411, 110);
    ExpectEndsAt(canvas, "10%", 156, 125);
    ExpectEndsAt(canvas, "PDR", 411, 125);
    // Increment 2 starts at the end of increment 1's PD, 3.920 months.
    ExpectEndsAt(canvas, "   3.9", 459, 125);
    // Increment 2 finishes last, so its stop equals the length of the project.
    ExpectEndsAt(canvas, FormatRealCommas(CurrentEstimate->ProjectMonths, 6, 1), 557, 125);
    EXPECT_EQ(d.usedHeight, 125 + 21 + 1);
}

// Detail columns: effort 259, cost 362, delay 411, start 459, months 508,
// stop 557; values at 200, second labels at 315.
TEST_F(IncrementPageTest, IncrementDetailOfTheFirstIncrement)
{
    BuildTwoIncrements();
    TRecordingCanvas canvas;
    const TDrawn d = Draw(canvas, kwINCDETAILS);
    EXPECT_EQ(d.lastPage, 2);
    ExpectStartsAt(canvas, "Increment:", 15, 11);
    ExpectStartsAt(canvas, "1 of  2", 200, 11);
    ExpectStartsAt(canvas, "Milestone in previous increment:", 315, 11);
    ExpectEndsAt(canvas, "--", 557, 11);
    ExpectStartsAt(canvas, "10,000", 200, 26);
    ExpectEndsAt(canvas, "SDR", 557, 26);
    ExpectStartsAt(canvas, "Breakage (previous SLOC Modified):", 315, 41);
    ExpectEndsAt(canvas, "--", 557, 41);
    EXPECT_TRUE(canvas.HasLine(0, 77, 572, 77));
    ExpectEndsAt(canvas, "Before", 411, 98);

    // RQ, an empty line, then PD to IT; increment 1's own efforts and months.
    ExpectStartsAt(canvas, "Requirements", 64, 125);
    ExpectEndsAt(canvas, FormatRealCommas(IncrementPhaseTotalEffort(1, 0), 13, 1), 259, 125);
    ExpectEndsAt(canvas, "   1.5", 508, 125);
    ExpectStartsAt(canvas, "Product Design", 64, 155);
    ExpectStartsAt(canvas, "Integration & Test", 64, 200);
    ExpectEndsAt(canvas, "   9.5", 459, 200);
    // IT starts at 9.476 and lasts 2.339 months, which gives 11.815.
    ExpectEndsAt(canvas, "  11.8", 557, 200);
    EXPECT_TRUE(canvas.HasLine(259, 221, 259 - 13 * 7, 221));
    EXPECT_FALSE(canvas.HasLine(15, 221, 15 + 22 * 7, 221));
    ExpectStartsAt(canvas, "Total (RQ+PD+DD+CT+IT)", 15, 227);
    ExpectEndsAt(canvas, "   0.0", 459, 227);
    // Label, effort, cost, start, months and stop; a delay would add a seventh text.
    EXPECT_EQ(canvas.TextsAt(227).size(), 6u);  // no delay
    EXPECT_EQ(d.usedHeight, 227 + 21 + 1);
}

TEST_F(IncrementPageTest, IncrementDetailOfALaterIncrementShowsItsPhasing)
{
    BuildTwoIncrements();
    // The delay line names increment 2, phase 2 (DD) and 0.5 months; milestone 3 shows as PDR.
    RunAll({"wsbreakage 2 10", "wsmilestone 2 3", "wsdelay 2 2 0.5"});
    TRecordingCanvas canvas;
    Draw(canvas, kwINCDETAILS, 2);
    ExpectStartsAt(canvas, "2 of  2", 200, 11);
    ExpectEndsAt(canvas, "PDR", 557, 11);
    ExpectEndsAt(canvas, "10%", 557, 41);
    ExpectEndsAt(canvas, "   0.5", 411, 170);  // the delay before DD
}

// The pages and the text reports show the same figures: the breakage pages
// one increment a page, as printed.
struct TFiguresCase {
    // The code picks the drawn page and print the matching report command, without a file name
    // because the comparison appends one. The lines build the estimate first.
    uint8_t code;
    const char* print;
    std::vector<std::string> lines;
};

class IncrementFigures : public IncrementPageTest, public ::testing::WithParamInterface<TFiguresCase> {};

TEST_P(IncrementFigures, SameAsTheTextReport)
{
    RunAll(GetParam().lines);
    // Only numbers with a decimal point are compared, so sizes and percentages are not covered
    // here.
    ExpectFiguresOfTheText(GetParam().code, GetParam().print);
}

// Each "increment" line moves the leaf entered just before it, leaving First in increment 1. Phase
// costs differ, so costs are not simply proportional to efforts as in the two-increment case, and
// one delay is negative.
const std::vector<std::string> kThreeIncrements = {
    "dbselect cocomo_87", "mode organic", "rqcost 4000", "pdcost 4000", "ddcost 5000", "ctcost 5000",
    "itcost 6000", "subcomponent First", "dsi 15000", "comp Second", "dsi 9000", "increment 2", "comp Third",
    "dsi 6000", "increment 3", "wsstartpoint 1", "wsmilestone 2 3", "wsmilestone 3 4", "wsbreakage 2 10",
    "wsbreakage 3 25", "wsdelay 1 0 1.5", "wsdelay 2 1 -0.5", "wsdelay 3 1 2"};
const std::vector<std::string> kOneComponent = {"dbselect cocomo_85", "mode organic", "dsi 10000",
                                                "rqcost 5000"};

// Cases are named by index because the print commands repeat and contain a blank, which test names
// cannot have.
INSTANTIATE_TEST_SUITE_P(
    Reports, IncrementFigures,
    ::testing::Values(TFiguresCase{kwCBREAKAGE, "print cbreakage", kThreeIncrements},
                      TFiguresCase{kwEBREAKAGE, "print ebreakage", kThreeIncrements},
                      TFiguresCase{kwINCDETAILS, "print incdetails", kThreeIncrements},
                      TFiguresCase{kwINCSUMMARY, "print incsummary", kThreeIncrements},
                      TFiguresCase{kwCBREAKAGE, "print cbreakage", kOneComponent},
                      TFiguresCase{kwINCDETAILS, "print incdetails", kOneComponent},
                      TFiguresCase{kwINCSUMMARY, "print incsummary", kOneComponent}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
