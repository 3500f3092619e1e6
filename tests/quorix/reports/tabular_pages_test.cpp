// The five tabular pages on the recording canvas (LeftMargin 15, LineGap 4,
// LineHeight 15, RightEdge 572). Most pages are drawn without headers, so
// the header's y is -1 and the first heading row stands at 11.
#include "page_fixture.h"

#include <cmath>

#include "core/keyword_codes.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/calculate.h"
#include "engine/results.h"
#include "reports/report_pages.h"
#include "reports/tabular_pages.h"

namespace {

// The pages go to a canvas that records text and line operations, so the tests check coordinates
// instead of pixels. ExpectStartsAt gives a text's left edge and ExpectEndsAt its right edge,
// which suits numbers padded to a fixed width. Rows are one LineHeight of 15 apart, and a test
// finds a row's texts by its y.
class TabularPageTest : public PageFixture {
protected:
    // A top component with n - 1 subcomponents of 1000 DSI each.
    void ComponentsOf(int n)
    {
        // The top component that comes with the fresh project is the first of the n, so with n = 1
        // the loop adds nothing. The first child needs "subcomponent" to go down a level; the
        // later ones use "comp" to stay beside it. For n = 41 that gives C1 to C40 below the top.
        RunAll({"dbselect cocomo_85"});
        for (int i = 1; i < n; ++i) RunAll({(i == 1 ? "subcomponent C" : "comp C") + std::to_string(i), "dsi 1000"});
    }
};

// ---- Size report ----

TEST_F(TabularPageTest, SizePageColumnsBySizingMethod)
{
    // One component for each way of sizing, so the rows differ in which columns they fill. The
    // adapted one counts 500 + 1,000 = 1,500 as maintained size. As equivalent size it counts 500
    // + 1,000 * (0.4 * 20 + 0.3 * 30 + 0.3 * 40) / 100 = 790. The breakage of 10% adds 200 to the
    // equivalent size of the 2,000 lines. The two totals in the top row therefore differ by 710 -
    // 200 = 510: 5,800 against 5,290.
    RunAll({"dbselect cocomo_85", "subcomponent Adapted", "ndsi 500", "adsi 1000", "dm 20", "cm 30", "im 40",
            "comp Broken", "dsi 2000", "brak 10", "comp Counted", "wsfp 0 1 5", "comp Plain", "dsi 300"});
    TRecordingCanvas canvas;
    const TDrawn d = Draw(canvas, kwSIZING);
    EXPECT_EQ(d.lastPage, 1);

    // The headings take two rows, 11 and 26. The rule follows at 26 + 15 + 6 = 47 and the first
    // component at 53, so component k, counted from 0, stands at 53 + 15k.
    ExpectEndsAt(canvas, "Equivalent", 289, 11);
    ExpectEndsAt(canvas, "IM", 557, 11);
    ExpectStartsAt(canvas, "Lvl", 15, 26);
    ExpectStartsAt(canvas, "Component Name", 40, 26);
    ExpectEndsAt(canvas, "BK", 349, 26);
    ExpectEndsAt(canvas, "ADSI", 480, 26);
    EXPECT_EQ(canvas.CountText("%"), 3);
    EXPECT_TRUE(canvas.HasLine(0, 47, 571, 47));

    // The top component: "Subc" and nothing after it.
    EXPECT_EQ(canvas.TextsAt(53), (std::vector<std::string>{"1", "Component1  ", "    5,800", "    5,290", "Subc"}));
    // Adapted: NDSI, ADSI and DM, CM, IM at their columns.
    const auto adapted = canvas.TextsAt(68);
    // Five texts are common to the rows: level, name, two sizes and the method. Adaptation adds
    // NDSI, ADSI, DM, CM and IM, which makes ten. The assertion stops the test before the indexing
    // below could run past a shorter row.
    ASSERT_EQ(adapted.size(), 10u);
    EXPECT_EQ(adapted[0], "2");
    EXPECT_EQ(adapted[1], "Adapted     ");
    EXPECT_EQ(adapted[4], "Adapt");
    ExpectEndsAt(canvas, "     500", 415, 68);
    ExpectEndsAt(canvas, "    1,000", 480, 68);
    ExpectEndsAt(canvas, " 20", 503, 68);
    ExpectEndsAt(canvas, " 30", 526, 68);
    ExpectEndsAt(canvas, " 40", 557, 68);
    // Broken: its breakage, no adaptation columns.
    const auto broken = canvas.TextsAt(83);
    // The five common texts and the breakage. A column without a value is left out altogether, not
    // drawn as blanks or a zero, so the count shows which columns were filled.
    ASSERT_EQ(broken.size(), 6u);
    EXPECT_EQ(broken[4], "SLOC");
    ExpectEndsAt(canvas, "10", 349, 83);
    EXPECT_EQ(canvas.TextsAt(98)[4], "FPs");
    EXPECT_EQ(canvas.TextsAt(113).size(), 5u);  // Plain: no breakage, no adaptation

    // The note two rows below the last, then the frame.
    ExpectStartsAt(canvas, "For adapted components, Size Maintained  =  NDSI + ADSI", 15, 143);
    // The frame closes one line and 6 pixels below the note: 143 + 15 + 6 = 164. The used height
    // is one more, because y counts from 0.
    EXPECT_TRUE(canvas.HasOutline(0, 0, 571, 164));
    EXPECT_EQ(d.usedHeight, 165);
}

// The header moves the whole page down by 115, from a start of -1 to one of 114, and leaves the
// distances inside it alone: 11 becomes 126, 53 becomes 168 and the height of 165 with five rows
// becomes 220 with one.
TEST_F(TabularPageTest, SizePageBelowTheHeader)
{
    RunAll({"dbselect cocomo_85", "dsi 1000"});
    TRecordingCanvas canvas;
    const TDrawn d = Draw(canvas, kwSIZING, 1, true);
    // The estimate box ends at 114: headings at 126 and 141, the only row at 168.
    ExpectEndsAt(canvas, "Size", 223, 126);
    ExpectStartsAt(canvas, "Lvl", 15, 141);
    EXPECT_EQ(canvas.TextsAt(168)[4], "SLOC");
    EXPECT_TRUE(canvas.HasOutline(0, 115, 571, 168 + 30 + 21));
    EXPECT_EQ(d.usedHeight, 220);
}

// The page is the one asked for, which may lie beyond lastPage; the rows expected are then those
// of the last page.
struct TPagingCase {
    int components;
    int16_t page;
    int16_t lastPage;
    int rowsOnPage;
};

class ComponentPaging : public TabularPageTest, public ::testing::WithParamInterface<TPagingCase> {};

TEST_P(ComponentPaging, FortyComponentsAPage)
{
    const TPagingCase& c = GetParam();
    ComponentsOf(c.components);
    // Both reports list one component a row and must break their pages at the same place, so one
    // table of cases serves for the two.
    for (uint8_t code : {kwSIZING, kwSTRUCTURE}) {
        SCOPED_TRACE(code);
        TRecordingCanvas canvas;
        const TDrawn d = Draw(canvas, code, c.page);
        EXPECT_EQ(d.lastPage, c.lastPage);
        // Every row starts with its level at LM; the headings hold no digit.
        int rows = 0;
        // The two reports pad the level differently, "1" in the size report and " 1" in the
        // structure report, so both forms count. Levels 1 and 2 are enough because ComponentsOf
        // builds nothing deeper.
        for (const TCanvasOp* op : canvas.OfKind(TCanvasOp::Text))
            if (op->text == "1" || op->text == "2" || op->text == " 1" || op->text == " 2") ++rows;
        EXPECT_EQ(rows, c.rowsOnPage);
    }
}

// The cases stand on both sides of the page break: 40 components fill one page, the 41st opens a
// second with a single row, and asking for page 7 of two gives page 2 again.
INSTANTIATE_TEST_SUITE_P(Pages, ComponentPaging,
                         ::testing::Values(TPagingCase{1, 1, 1, 1}, TPagingCase{40, 1, 1, 40},
                                           TPagingCase{41, 1, 2, 40}, TPagingCase{41, 2, 2, 1},
                                           TPagingCase{41, 7, 2, 1}));

// ---- Schedule report ----

TEST_F(TabularPageTest, SchedulePageOfASmallProject)
{
    RunAll({"dbselect cocomo_85", "mode organic", "dsi 10000", "rqcost 5000", "pdcost 6000", "ddcost 6000",
            "ctcost 5500", "itcost 5500"});
    TRecordingCanvas canvas;
    const TDrawn d = Draw(canvas, kwSCHEDULE);
    // A part of a month takes a whole row, hence the rounding up: a project of 8.2 months has nine
    // rows. The limits below keep the first and the last row apart and the table within the 50
    // months of one page.
    const int months = static_cast<int>(std::ceil(CurrentEstimate->ProjectMonths));
    ASSERT_GT(months, 1);
    ASSERT_LE(months, 50);
    EXPECT_EQ(d.lastPage, 1);

    // The group heading is centred over the columns between 50 and 302. Its 17 characters of 7
    // pixels take 119 of the 252, so it starts at 50 + 133 / 2 = 116 in whole pixels.
    EXPECT_EQ(canvas.FindText("Effort this Month")->x1, 50 + (302 - 50 - 17 * 7) / 2);
    ExpectEndsAt(canvas, "(K$) This", 459, 26);
    ExpectEndsAt(canvas, "Cost (K$)", 557, 41);
    ExpectEndsAt(canvas, "Month", 50, 41);
    ExpectEndsAt(canvas, "IT", 253, 41);
    EXPECT_TRUE(canvas.HasLine(0, 62, 571, 62));

    // Month 1 centred between LM and the month column's edge; one decimal.
    ExpectStartsAt(canvas, "   1", 15 + (35 - 28) / 2, 68);
    const auto first = canvas.TextsAt(68);
    // The row holds the month, five phase efforts, their sum at index 6, the cumulative effort at
    // index 7 and two cost columns.
    ASSERT_EQ(first.size(), 10u);
    // The expected sum is added up from the unrounded phase efforts of the window from 0 to 1 and
    // formatted once. Adding the five printed values could differ in the last decimal.
    EXPECT_EQ(first[6], FormatRealCommas(static_cast<float>(PhaseEffortInWindow(0, 1, 0) + PhaseEffortInWindow(0, 1, 1) +
                                                            PhaseEffortInWindow(0, 1, 2) + PhaseEffortInWindow(0, 1, 3) +
                                                            PhaseEffortInWindow(0, 1, 4)),
                                         5, 1));
    // The cumulative effort of the last month is the whole development effort.
    const int lastRow = 68 + (months - 1) * 15;
    ExpectEndsAt(canvas, FormatRealCommas(PhaseRangeEffort(0, 4), 10, 1), 389, lastRow);

    const int bottom = lastRow + 21;
    EXPECT_TRUE(canvas.HasOutline(0, 0, 571, bottom));
    // The two vertical rules stand 5 pixels right of the month column's edge at 50 and of the IT
    // group's at 302. They run the full height of the frame, so they depend on the number of
    // months as it does.
    EXPECT_TRUE(canvas.HasLine(55, 0, 55, bottom));
    EXPECT_TRUE(canvas.HasLine(307, 0, 307, bottom));
    EXPECT_EQ(d.usedHeight, bottom + 1);
}

TEST_F(TabularPageTest, SchedulePageTwoStartsAtMonth51AndCarriesTheTotals)
{
    RunAll({"dbselect cocomo_85", "mode embedded", "dsi 900000"});
    TRecordingCanvas page1, page2;
    const TDrawn d1 = Draw(page1, kwSCHEDULE, 1);
    const TDrawn d2 = Draw(page2, kwSCHEDULE, 2);
    const int months = static_cast<int>(std::ceil(CurrentEstimate->ProjectMonths));
    // With at least 52 months the second page has more than one row, and with at most 100 there is
    // no third. Outside these limits the page counts below would not hold.
    ASSERT_GT(months, 51);
    ASSERT_LE(months, 100);
    EXPECT_EQ(d1.lastPage, 2);
    EXPECT_EQ(d2.lastPage, 2);
    ASSERT_NE(page1.FindText("  50"), nullptr);
    EXPECT_EQ(page1.FindText("  51"), nullptr);
    EXPECT_EQ(page2.FindText("  50"), nullptr);
    EXPECT_EQ(page2.TextsAt(68).front(), "  51");

    // Above 1000 person-months no decimals; the cumulative column of month 51
    // counts months 1 to 50 of page 1.
    const auto row51 = page2.TextsAt(68);
    ASSERT_EQ(row51.size(), 10u);
    EXPECT_EQ(row51[7].find('.'), std::string::npos);
    // The total is built month by month over the five phases, in double, and turned into a float
    // only for formatting. A page that began its running total at month 51 would show a far
    // smaller number here.
    double to51 = 0;
    for (int m = 1; m <= 51; ++m)
        for (int p = 0; p < 5; ++p) to51 += PhaseEffortInWindow(static_cast<float>(m - 1), static_cast<float>(m), p);
    EXPECT_EQ(row51[7], FormatRealCommas(static_cast<float>(to51), 10, 0));
    // Page 2 holds months - 50 rows, the last of them at 68 + (months - 51) * 15. With 60 months
    // that is y 203, and the used height is 225.
    EXPECT_EQ(d2.usedHeight, 68 + (months - 51) * 15 + 21 + 1);
}

TEST_F(TabularPageTest, ScheduleOfAnEstimateWithoutMonthsHasNoRowsAndNoFrame)
{
    RunAll({"dbselect cocomo_85"});
    TRecordingCanvas canvas;
    // Page 3 is asked for on purpose: with no months there is still one page, so the request has
    // to come down to 1 and not to 0.
    const TDrawn d = Draw(canvas, kwSCHEDULE, 3);
    ASSERT_EQ(RoundUp(CurrentEstimate->ProjectMonths), 0);
    EXPECT_EQ(d.lastPage, 1);
    EXPECT_EQ(canvas.FindText("   1"), nullptr);
    // Only the rule under the headings.
    EXPECT_EQ(canvas.OfKind(TCanvasOp::Line).size(), 1u);
    // Without rows the page ends at 68, where month 1 would have stood, plus one for counting from
    // 0.
    EXPECT_EQ(d.usedHeight, 69);
}

// ---- Component Structure report ----

TEST_F(TabularPageTest, StructureIndentsByLevelUpToFour)
{
    // Each "subcomponent" goes one level below the component before it, so the six rows are a
    // single chain from level 1 to level 6.
    RunAll({"dbselect cocomo_85", "subcomponent L2", "subcomponent L3", "subcomponent L4", "subcomponent L5",
            "subcomponent L6", "dsi 100"});
    TRecordingCanvas canvas;
    Draw(canvas, kwSTRUCTURE);
    ExpectStartsAt(canvas, "Level", 15, 41);
    ExpectStartsAt(canvas, "Component Name", 57, 41);
    ExpectEndsAt(canvas, "(K$)", 503, 41);
    // Levels 1 to 4 are 28 pixels apart, four characters of 7. Level 5 stands at 172, and level 6
    // shares that place, so the name column stops moving right; from there only the level number
    // tells the rows apart.
    const int x[] = {57, 85, 113, 141, 172, 172};
    const char* names[] = {"Component1  ", "L2          ", "L3          ", "L4          ", "L5          ",
                           "L6          "};
    for (int level = 1; level <= 6; ++level) {
        const int y = 68 + (level - 1) * 15;
        ExpectStartsAt(canvas, names[level - 1], x[level - 1], y);
        ExpectEndsAt(canvas, " " + std::to_string(level), 50, y);
        ExpectEndsAt(canvas, "       1", 557, y);
    }
    // The closing rows belong to projects of several increments; here everything is in increment
    // 1.
    EXPECT_EQ(canvas.FindText("Increment #1 Initial RQ & PD"), nullptr);
}

TEST_F(TabularPageTest, StructureClosingRowsOfSeveralIncrements)
{
    // Breakage starts at 0 so that the first drawing has the initial row alone. The second
    // drawing, after the change to 20, then shows what breakage adds.
    RunAll({"dbselect cocomo_85", "mode organic", "subcomponent A", "dsi 10000", "comp B", "dsi 10000",
            "increment 2", "wsstartpoint 0", "wsmilestone 2 0", "wsbreakage 2 0"});
    {
        TRecordingCanvas canvas;
        const TDrawn d = Draw(canvas, kwSTRUCTURE);
        ExpectEndsAt(canvas, " 1 to  2", 557, 68);
        // Three component rows, then the initial row 3 LG + LH below the last.
        ExpectStartsAt(canvas, "Increment #1 Initial RQ & PD", 15, 98 + 27);
        const TEstimate* e = CurrentEstimate;
        ExpectEndsAt(canvas, FormatRealCommas(e->EffortByPhase[0][0] + e->EffortByPhase[1][0], 9, 1), 429, 125);
        EXPECT_EQ(canvas.FindText("Total Breakage (all increments)"), nullptr);
        EXPECT_EQ(d.usedHeight, 125 + 21 + 1);
    }
    // Breakage above 0 brings a second closing row one line below the first, at 125 + 15 = 140,
    // and the page grows by the same 15, from 147 to 162.
    RunAll({"wsbreakage 2 20"});
    TRecordingCanvas canvas;
    const TDrawn d = Draw(canvas, kwSTRUCTURE);
    ExpectStartsAt(canvas, "Total Breakage (all increments)", 15, 140);
    EXPECT_EQ(d.usedHeight, 140 + 21 + 1);
}

// ---- Activity report ----

TEST_F(TabularPageTest, ActivityPageLayout)
{
    RunAll({"dbselect cocomo_85", "mode organic", "dsi 10000"});
    TRecordingCanvas canvas;
    const TDrawn d = Draw(canvas, kwACTIVITY, 4);
    EXPECT_EQ(d.lastPage, 1);
    // Centring over the whole width: 23 characters of 7 pixels are 161, which leaves 410, so the
    // heading starts at 1 + 205 = 206.
    EXPECT_EQ(canvas.FindText("Effort in Person-Months")->x1, 1 + (571 - 23 * 7) / 2);
    EXPECT_EQ(canvas.FindText("Effort in Person-Months")->y1, 11);
    ExpectEndsAt(canvas, "Total", 509, 38);
    ExpectEndsAt(canvas, "RQ", 181, 53);
    ExpectEndsAt(canvas, "IT", 443, 53);
    ExpectEndsAt(canvas, "RQ to IT", 509, 53);
    ExpectEndsAt(canvas, "MN", 557, 53);
    EXPECT_TRUE(canvas.HasLine(0, 74, 571, 74));
    ExpectStartsAt(canvas, "Requirements", 15, 80);
    ExpectStartsAt(canvas, "Manuals", 15, 185);
    EXPECT_TRUE(canvas.HasLine(0, 206, 571, 206));
    ExpectStartsAt(canvas, "Totals", 15, 212);
    EXPECT_TRUE(canvas.HasOutline(0, 0, 571, 233));
    // The rule beside the activity names starts at -1, the y where a page without a header begins,
    // and so crosses the heading rows too.
    EXPECT_TRUE(canvas.HasLine(120, -1, 120, 233));
    EXPECT_EQ(d.usedHeight, 234);
    // Without rescaling, the column sums are the phases' efforts where the
    // model's shares add up to 100.
    ExpectEndsAt(canvas, FormatRealCommas(PhaseRangeEffort(0, 4), 9, 1), 509, 212);
}

struct TBandCase {
    const char* what;
    int band;         // the size is this band's bound; -1 below the first, 5 above the last
};

class ActivityBands : public TabularPageTest, public ::testing::WithParamInterface<TBandCase> {};

TEST_P(ActivityBands, SharesFromTheModelTableAtTheSize)
{
    // The mode is set before any size, since the model's own band bounds decide which size each
    // case enters. The table can change without the cases going wrong.
    RunAll({"dbselect cocomo_85", "mode organic"});
    const TCalcModel& m = *CurrentEstimate->Model;
    const int band = GetParam().band;
    const double b0 = m.SizeBandBounds[0], b1 = m.SizeBandBounds[1];
    const int32_t size = band < 0 ? static_cast<int32_t>(b0 / 2)
                         : band >= kSizeBandCount ? static_cast<int32_t>(m.SizeBandBounds[4] * 2)
                                                  : static_cast<int32_t>(m.SizeBandBounds[band]);
    RunAll({"dsi " + std::to_string(size)});
    TRecordingCanvas canvas;
    Draw(canvas, kwACTIVITY);
    // Programming (activity 2) in the coding phase (3), mode organic (0).
    const float* a = m.ActivityDistribution[0][3][2];
    double share;
    // Below the first bound the share follows the straight line through the first two bands,
    // carried on downwards. With bounds of 2,000 and 8,000, for example, size 1,000 gives a[0] -
    // (a[1] - a[0]) / 6. Above the last bound nothing is carried on: index 5 is cut to 4 and the
    // last band's share holds.
    if (band < 0)
        share = a[0] + (a[1] - a[0]) * ((size - b0) / (b1 - b0));
    else
        share = a[std::min(band, kSizeBandCount - 1)];
    const std::string expected = FormatRealCommas(static_cast<float>(PhaseEffort(3) * share / 100), 8, 1);
    ExpectEndsAt(canvas, expected, 378, 80 + 2 * 15);
}

// The tests are named by index because the descriptions contain blanks, which GoogleTest does not
// allow in test names.
INSTANTIATE_TEST_SUITE_P(Sizes, ActivityBands,
                         ::testing::Values(TBandCase{"below the first bound", -1}, TBandCase{"at bound 1", 1},
                                           TBandCase{"at bound 4", 4}, TBandCase{"above the last bound", 5}),
                         [](const auto& info) { return std::to_string(info.index); });

// ---- Estimate Names report ----

TEST_F(TabularPageTest, NamesPagesOfFourEstimates)
{
    // The project begins with Estimate1, so four creations make five estimates, one more than a
    // page holds. The mode command comes last and applies to E5, the current one.
    RunAll({"dbselect cocomo_85", "estid E-01", "estcomment first estimate", "estcreate E2", "estcreate E3",
            "estcreate E4", "estcreate E5", "mode embedded"});
    TRecordingCanvas page1, page2;
    const TDrawn d1 = Draw(page1, kwNAMES, 1);
    const TDrawn d2 = Draw(page2, kwNAMES, 9);
    EXPECT_EQ(d1.lastPage, 2);
    EXPECT_EQ(d2.lastPage, 2);
    EXPECT_EQ(page1.CountText("Estimate Name:"), 4);
    EXPECT_EQ(page2.CountText("Estimate Name:"), 1);

    // The first block: its label at LM, the others one "M" in, values at 120.
    ExpectStartsAt(page1, "Estimate Name:", 15, 11);
    ExpectStartsAt(page1, "Estimate1   ", 120, 11);
    ExpectStartsAt(page1, "Estimate ID:", 22, 26);
    ExpectStartsAt(page1, "E-01", 120, 26);
    ExpectStartsAt(page1, "Saved:", 22, 71);
    ExpectStartsAt(page1, "No", 120, 71);
    ExpectStartsAt(page1, "first estimate", 120, 86);
    ExpectStartsAt(page1, "COCOMO_85   ", 120, 101);
    ExpectStartsAt(page1, "Built in", 120, 131);
    // The next block 2 LH below the last line of the one before.
    ExpectStartsAt(page1, "E2          ", 120, 161);

    ExpectStartsAt(page2, "E5          ", 120, 11);
    // A block is nine lines, from 11 to 131, and the frame closes 21 below the last. It follows
    // the one block on this page, not the four a full page would have.
    EXPECT_TRUE(page2.HasOutline(0, 0, 571, 131 + 15 + 6));
    EXPECT_EQ(d2.usedHeight, 153);
}

}  // namespace
