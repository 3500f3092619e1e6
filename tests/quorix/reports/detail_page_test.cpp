// The Detail page: one page per component in its three kinds, the note box
// of several increments, and the same figures as the text report. On the
// recording canvas the columns are er 286, cr 394, mr 476, sr 557, the note
// line 405 and its text 416.
#include "page_fixture.h"

#include "core/keyword_codes.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/results.h"
#include "reports/detail_page.h"

namespace {

class DetailPageTest : public PageFixture {};

// Rows without headers: headings 11 and 26, RQ 53, PD to IT 80 to 125,
// subtotals 152, totals 179, maintenance 206.
TEST_F(DetailPageTest, SingleIncrementShowsDurationsAndStaffing)
{
    BuildOneComponent();
    TRecordingCanvas canvas;
    const TDrawn d = Draw(canvas, kwDETAILS);
    EXPECT_EQ(d.lastPage, 1);

    EXPECT_EQ(canvas.FindText("Effort")->x1, 286 - 105 + (105 - 6 * 7) / 2);
    ExpectEndsAt(canvas, "Duration", 476, 11);
    ExpectStartsAt(canvas, "Phase", 15, 26);
    ExpectEndsAt(canvas, "(Person-Months)", 286, 26);
    ExpectEndsAt(canvas, "Cost (K$)", 394, 26);
    ExpectEndsAt(canvas, "(Months)", 476, 26);
    ExpectEndsAt(canvas, "Staffing", 557, 26);
    // Underlines under the headings, the staffing one too; under the phases not.
    EXPECT_TRUE(canvas.HasLine(15, 47, 15 + 23 * 7, 47));
    EXPECT_TRUE(canvas.HasLine(286, 47, 286 - 105, 47));
    EXPECT_TRUE(canvas.HasLine(557, 47, 557 - 56, 47));
    EXPECT_TRUE(canvas.HasLine(476, 146, 476 - 56, 146));
    EXPECT_FALSE(canvas.HasLine(557, 146, 557 - 56, 146));

    ExpectStartsAt(canvas, "RQ", 15, 53);
    ExpectStartsAt(canvas, "--", 15 + 21, 53);
    ExpectStartsAt(canvas, "Requirements", 15 + 49, 53);
    ExpectEndsAt(canvas, FormatRealCommas(PhaseEffort(0), 11, 1), 286, 53);
    ExpectEndsAt(canvas, FormatRealCommas(PhaseMonths(0), 7, 1), 476, 53);
    ExpectEndsAt(canvas, FormatRealCommas(PhaseEffort(0) / PhaseMonths(0), 11, 1), 557, 53);
    ExpectStartsAt(canvas, "Product Design", 64, 80);
    ExpectStartsAt(canvas, "Integration & Test", 64, 125);
    ExpectStartsAt(canvas, "Subtotals (PD+DD+CT+IT)", 15, 152);
    ExpectStartsAt(canvas, "Totals (RQ+PD+DD+CT+IT)", 15, 179);
    ExpectEndsAt(canvas, FormatRealCommas(CurrentEstimate->ProjectMonths, 7, 1), 476, 179);
    ExpectStartsAt(canvas, "Maintenance (per year) ", 64, 206);
    ExpectEndsAt(canvas, FormatRealCommas(PhaseEffort(5) / 12, 11, 1), 557, 206);
    EXPECT_EQ(canvas.FindText("Delay between phases"), nullptr);
    EXPECT_EQ(canvas.FindText("This page includes the"), nullptr);

    EXPECT_TRUE(canvas.HasOutline(0, 0, 571, 227));
    EXPECT_EQ(d.usedHeight, 228);
}

TEST_F(DetailPageTest, ADelayOfIncrementOneAddsItsLineAndMovesTheTotals)
{
    BuildOneComponent();
    RunAll({"wsdelay 1 2 1.5", "wsdelay 1 3 0.25"});
    TRecordingCanvas canvas;
    const TDrawn d = Draw(canvas, kwDETAILS);
    ExpectStartsAt(canvas, "Delay between phases", 15, 179);
    ExpectEndsAt(canvas, "    1.8", 476, 179);  // 1.75, half up
    ExpectStartsAt(canvas, "Totals (RQ+PD+DD+CT+IT)", 15, 194);
    ExpectStartsAt(canvas, "MN", 15, 221);
    EXPECT_EQ(d.usedHeight, 243);
}

TEST_F(DetailPageTest, TopOfSeveralIncrementsHasTheNoteBoxAndNoDurations)
{
    BuildTwoIncrements();
    TRecordingCanvas canvas;
    const TDrawn d = Draw(canvas, kwDETAILS);
    EXPECT_EQ(d.lastPage, 3);
    for (const char* text : {"Duration", "(Months)", "Staffing"}) EXPECT_EQ(canvas.FindText(text), nullptr) << text;
    EXPECT_EQ(canvas.TextsAt(53).size(), 5u);  // code, "--", name, effort, cost

    // The note: a line at 405 over the whole body, its text from the first heading row.
    EXPECT_TRUE(canvas.HasLine(405, -1, 405, 227));
    ExpectStartsAt(canvas, "This page includes the", 416, 11);
    ExpectStartsAt(canvas, "due to breakage.", 416, 11 + 6 * 15);
    ExpectStartsAt(canvas, "Effort Included:", 416, 11 + 8 * 15);
    // Initial RQ & PD 2.306 + 6.150; no breakage.
    ExpectStartsAt(canvas, "  Incr #1:", 416, 11 + 9 * 15);
    ExpectEndsAt(canvas, "       8.5", 557, 11 + 9 * 15);
    ExpectEndsAt(canvas, "       0.0", 557, 11 + 10 * 15);
    ExpectStartsAt(canvas, "report has details.", 416, 11 + 13 * 15);
    EXPECT_EQ(d.usedHeight, 228);
}

TEST_F(DetailPageTest, EachComponentHasItsPageAndBoxAndPageBeyondShowsTheLast)
{
    BuildTwoIncrements();
    TComponentNode* const kept = CurrentEstimate->Current;
    TRecordingCanvas second, beyond;
    const TDrawn d = Draw(second, kwDETAILS, 2, true);
    Draw(beyond, kwDETAILS, 9, true);
    EXPECT_EQ(d.lastPage, 3);
    EXPECT_EQ(CurrentEstimate->Current, kept);
    ASSERT_NE(second.FindText("A           "), nullptr);
    ASSERT_NE(second.FindText("Component Size:"), nullptr);
    EXPECT_NE(second.FindText("10,000"), nullptr);
    EXPECT_NE(beyond.FindText("B           "), nullptr);
    EXPECT_NE(beyond.FindText("Page:    3"), nullptr);
    // A subcomponent: its own figures, no durations, no note.
    EXPECT_EQ(second.FindText("Duration"), nullptr);
    EXPECT_EQ(second.FindText("This page includes the"), nullptr);
    TComponentNode* a = CurrentEstimate->Root->Links.FirstSubcomponent;
    EXPECT_NE(second.FindText(FormatRealCommas(ComponentEffort(a, 3, 3), 11, 1)), nullptr);
}

TEST_F(DetailPageTest, PhaseOfNoMonthsHasStaffingZero)
{
    BuildOneComponent();
    TRecordingCanvas canvas;
    CurrentEstimate->MonthsByPhase[0][1] = 0;  // increment 1's RQ, which PhaseMonths(0) sums
    ASSERT_EQ(PhaseMonths(0), 0.0f);
    Draw(canvas, kwDETAILS);
    ExpectEndsAt(canvas, "        0.0", 557, 53);
}

// Every page holds the figures of PRINT DETAILS for its component, in the
// same order and rounding (the page with commas); the note box adds two.
struct TDetailCase {
    const char* what;
    std::vector<std::string> lines;
    int pages;
};

class DetailFigures : public DetailPageTest, public ::testing::WithParamInterface<TDetailCase> {};

TEST_P(DetailFigures, SameAsTheTextReport)
{
    RunAll(GetParam().lines);
    ExpectFiguresOfTheText(kwDETAILS, "print details", CurrentEstimate->IncrementCount > 1 ? 2 : 0);
    EXPECT_EQ(CountComponents(), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    Estimates, DetailFigures,
    ::testing::Values(
        TDetailCase{"one component", {"dbselect cocomo_85", "mode organic", "dsi 10000", "rqcost 5000"}, 1},
        TDetailCase{"two increments",
                    {"dbselect cocomo_85", "mode organic", "subcomponent A", "dsi 10000", "comp B", "dsi 10000",
                     "increment 2", "wsbreakage 2 10", "wsstartpoint 2", "wsmilestone 2 3"},
                    3},
        TDetailCase{"a large embedded project with a delay",
                    {"dbselect cocomo_87", "mode embedded", "subcomponent Big", "dsi 900000", "comp Small",
                     "dsi 1200", "wsdelay 1 4 2.5", "ddcost 12000"},
                    3}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
