// The staffing, cost and milestone graphs on the recording canvas. On the
// 572-pixel screen page without headers: CharWidth 7, GraphLineHeight 15,
// PlotLeft 56, SlotWidth 7, RightMargin 38 (the plot box runs from 56 to
// 534), PlotTop 14, the plot box's bottom 317, used height 381, swatches 12
// high.
#include "page_fixture.h"

#include <algorithm>
#include <cmath>

#include "core/keyword_codes.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/results.h"
#include "reports/graph_pages.h"

namespace {

// Wide enough for slots of 16 pixels instead of 7, so a position fixed for the 572-pixel page
// cannot pass here.
constexpr TRect kPrinterPage{0, 0, 1200, 1600};

// Both finders work on the operations the canvas recorded. Bars has the limits of the 572-pixel
// page without headers built in, so tests on the printer page pick their rectangles by row
// instead.
class GraphPageTest : public PageFixture {
protected:
    // The bars: rectangles inside the plot box.
    static std::vector<const TCanvasOp*> Bars(const TRecordingCanvas& canvas)
    {
        // The comparisons are strict on three sides to leave out the plot box itself (56, 14, 534,
        // 317), while a bar may touch the bottom at 317. The legend's swatches start at 345 and
        // drop out too. Drawing order is kept, and the stacking test relies on it.
        std::vector<const TCanvasOp*> out;
        for (const TCanvasOp* op : canvas.OfKind(TCanvasOp::Rectangle))
            if (op->x1 > 56 && op->x2 < 534 && op->y1 > 14 && op->y2 <= 317) out.push_back(op);
        return out;
    }
    static const TCanvasOp* RectangleAt(const TRecordingCanvas& canvas, int x1, int y1, int x2, int y2)
    {
        // All four edges must match exactly, so one pixel of difference gives nullptr. Tests that
        // go on to read colours need an ASSERT first.
        for (const TCanvasOp* op : canvas.OfKind(TCanvasOp::Rectangle))
            if (op->x1 == x1 && op->y1 == y1 && op->x2 == x2 && op->y2 == y2) return op;
        return nullptr;
    }
    // An estimate of about the months given: delays (each below 100 months)
    // before its DD, CT and IT.
    void ProjectOfAbout(double months)
    {
        BuildOneComponent();
        const double without = CurrentEstimate->ProjectMonths;
        // The delay is rounded to one decimal, so three of them can miss the wanted length by
        // about 0.15 months. That is why callers check a range and not the exact figure. The
        // leading blanks of the 8-wide number go before it is joined to the command.
        const std::string third = StripLeadingBlanks(FormatReal(static_cast<float>((months - without) / 3), 8, 1));
        // A project already as long as asked gets no delays, as the third would then be zero or
        // negative.
        if (months > without) RunAll({"wsdelay 1 2 " + third, "wsdelay 1 3 " + third, "wsdelay 1 4 " + third});
        bool failed = false;
        CalculateEstimate(failed);
        // A failed ASSERT leaves this helper but not the test that called it, so callers check
        // ProjectMonths again themselves.
        ASSERT_FALSE(failed);
    }
};

TEST_F(GraphPageTest, FrameAndLegendOnAScreenPage)
{
    BuildOneComponent();
    TRecordingCanvas canvas;
    // Page 3 is asked for on purpose: the graph has a single page, and lastPage must still say 1
    // with the graph drawn.
    const TDrawn d = Draw(canvas, kwGSTAFF, 3);
    EXPECT_EQ(d.lastPage, 1);
    EXPECT_EQ(d.usedHeight, 381);

    // The graph area in silver outlined black, the plot box outlined white
    // and filled blue inside.
    const TCanvasOp* area = RectangleAt(canvas, 0, 0, 572, 381);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->brushColor, clSilver);
    EXPECT_EQ(area->penColor, clBlack);
    const TCanvasOp* plot = RectangleAt(canvas, 56, 14, 534, 317);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->penColor, clWhite);
    bool filled = false;
    // The fill lies one pixel inside the box on every side, so the white outline stays visible.
    // Its width of 476 is 68 slots of 7.
    for (const TCanvasOp* op : canvas.OfKind(TCanvasOp::Fill))
        filled |= op->x1 == 57 && op->y1 == 15 && op->x2 == 533 && op->y2 == 316 && op->brushColor == clBlue;
    EXPECT_TRUE(filled);

    ExpectStartsAt(canvas, "Months", 286, 329);
    ExpectStartsAt(canvas, "Requirements", 35, 344);
    ExpectStartsAt(canvas, "Code & Unit Test", 428, 344);
    ExpectStartsAt(canvas, "Product Design", 35, 359);
    ExpectStartsAt(canvas, "Detailed Design", 228, 359);
    ExpectStartsAt(canvas, "Integrate & Test", 428, 359);
    EXPECT_EQ(canvas.TextsAt(344).size(), 2u);  // C2 of row A stays empty

    // Swatches by phase; integration and test outlined black on screen.
    struct TSwatch { int x, y; TColor pen, brush; };
    // A swatch starts 28 pixels left of its text and one below the text's top: Product Design at
    // (35, 359) has its swatch at (7, 360).
    const TSwatch swatches[5] = {{7, 345, clWhite, clWhite}, {7, 360, clNavy, clNavy}, {200, 360, clGray, clGray},
                                 {400, 345, clBlack, clBlack}, {400, 360, clBlack, clSilver}};
    for (const TSwatch& s : swatches) {
        const TCanvasOp* op = RectangleAt(canvas, s.x, s.y, s.x + 21, s.y + 12);
        ASSERT_NE(op, nullptr) << s.x << "," << s.y;
        EXPECT_EQ(op->penColor, s.pen);
        EXPECT_EQ(op->brushColor, s.brush);
    }
    ExpectStartsAt(canvas, "0", 56, 317);
    ExpectStartsAt(canvas, "Staffing", 7, 1);
}

TEST_F(GraphPageTest, PrinterSizedPageTakesThePrinterColours)
{
    BuildTwoIncrements();
    TRecordingCanvas canvas(true);
    Draw(canvas, kwGMILESTONES, 1, true, kPrinterPage);
    // Header filled light grey, the graph area and the plot white, the frame black.
    bool greyHeader = false;
    // The grey is recognised by a fill that reaches the page's lower right corner, not by the
    // height of the header.
    for (const TCanvasOp* op : canvas.OfKind(TCanvasOp::Fill))
        greyHeader |= op->x2 == 1200 && op->y2 == 1600 && op->brushColor == clLightGray;
    EXPECT_TRUE(greyHeader);
    // CharWidth 7: PlotLeft 56, SlotWidth (1200 - 56 - 11 - 2) div 68 = 16,
    // RightMargin 1200 - 1088 - 58 = 54; the body below the header at 114.
    const TCanvasOp* plot = RectangleAt(canvas, 56, 129, 1146, 432);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->penColor, clBlack);
    for (const TCanvasOp* op : canvas.OfKind(TCanvasOp::Fill))
        if (op->x1 == 57 && op->y1 == 130) {
            EXPECT_EQ(op->brushColor, clWhite);
        }
    // Bars outlined black, filled white, grey, light grey, black, silver.
    const TColor brushes[5] = {clWhite, clGray, clLightGray, clBlack, clSilver};
    int bars = 0;
    for (const TCanvasOp* op : canvas.OfKind(TCanvasOp::Rectangle)) {
        // Bars start 3 pixels below the top of their 15-pixel row, which gives 132 and 147 here.
        // The plot box at 129 and the legend below 432 do not match.
        if (op->y1 != 129 + 3 && op->y1 != 129 + 15 + 3) continue;  // the two increments' rows
        EXPECT_EQ(op->penColor, clBlack);
        EXPECT_NE(std::find(std::begin(brushes), std::end(brushes), op->brushColor), std::end(brushes));
        ++bars;
    }
    // Two increments of five phases each.
    EXPECT_EQ(bars, 10);
}

TEST_F(GraphPageTest, MilestoneBarsOfTwoIncrements)
{
    BuildTwoIncrements();
    TRecordingCanvas canvas;
    Draw(canvas, kwGMILESTONES);
    // All 20 rows are labelled although the estimate has two increments. The rows take 300 of the
    // plot box's 303 pixels.
    for (int i = 1; i <= 20; ++i) ExpectStartsAt(canvas, "Incr " + FormatInteger(i, 2), 7, 14 + (i - 1) * 15);
    const TEstimate* e = CurrentEstimate;
    const double scale = 476.0 / e->ProjectMonths;
    const std::vector<const TCanvasOp*> bars = Bars(canvas);
    ASSERT_EQ(bars.size(), 10u);
    for (int i = 1; i <= 2; ++i)
        for (int p = 0; p < 5; ++p) {
            // The two tables count increments differently: StartByPhase has increment 1 at index
            // 0, MonthsByPhase has it at index 1. Using the same index for both would pair one
            // increment's start with another's length.
            const float start = e->StartByPhase[p][i - 1];
            const int x1 = 57 + static_cast<int>(std::nearbyint(start * scale));
            // The end is rounded from start plus length, not added as a rounded width to x1. A
            // phase that starts where another ends therefore falls on the same pixel, with no gap
            // or overlap.
            const int x2 = 57 + static_cast<int>(std::nearbyint((start + e->MonthsByPhase[p][i]) * scale));
            const TCanvasOp* bar = RectangleAt(canvas, x1, 14 + (i - 1) * 15 + 3, x2, 14 + (i - 1) * 15 + 15);
            ASSERT_NE(bar, nullptr) << i << " " << p;
            const TColor brushes[5] = {clWhite, clNavy, clGray, clBlack, clSilver};
            EXPECT_EQ(bar->brushColor, brushes[p]);
        }
    // Increment 1 ends the project: its IT reaches the plot box's right end.
    EXPECT_NE(RectangleAt(canvas, 57 + static_cast<int>(std::nearbyint(e->StartByPhase[4][0] * scale)), 17, 533, 29),
              nullptr);
}

TEST_F(GraphPageTest, StaffingBarsStackThePhasesOfEachSlot)
{
    BuildTwoIncrements();
    TRecordingCanvas canvas;
    Draw(canvas, kwGSTAFF);
    const float m = CurrentEstimate->ProjectMonths;
    // The project is cut into 68 equal slots whatever its length. Effort in a slot divided by the
    // slot's months gives the people at work in it, so a 34-month project has slots of half a
    // month and 3 person-months in one slot mean a staffing of 6.
    const float width = m / 68;
    float largest = 0;
    float value[68][5];
    for (int k = 0; k < 68; ++k) {
        double total = 0;
        for (int p = 0; p < 5; ++p) {
            value[k][p] = PhaseEffortInWindow(k * width, k * width + width, p) / width;
            total += value[k][p];
        }
        largest = std::max(largest, static_cast<float>(total));
    }
    // 302 is the distance from the stack's foot at 316 to the plot box's top edge at 14, so the
    // fullest slot just reaches the top.
    const double scale = 302.0 / largest;
    // Slot by slot, from requirements at the bottom up.
    std::size_t next = 0;
    const std::vector<const TCanvasOp*> bars = Bars(canvas);
    for (int k = 0; k < 68; ++k) {
        int base = 316;
        for (int p = 0; p < 5; ++p) {
            // A phase without effort in the slot draws no rectangle, so it must not use up an
            // entry of bars; otherwise all later comparisons would be shifted.
            if (!(value[k][p] > 0)) continue;
            // Each phase is cut to whole pixels by itself before stacking: two phases of 10.7
            // pixels make 20, not 21. Computing tops from the running total would give other
            // values.
            int top = base - static_cast<int>(scale * value[k][p]);
            // A slot filled by one phase can reach 316 - 302 = 14, which is the outline. It is
            // held at 15, inside the box.
            if (top <= 14) top = 15;
            ASSERT_LT(next, bars.size());
            const TCanvasOp* bar = bars[next++];
            EXPECT_EQ(bar->x1, 57 + k * 7) << k;
            EXPECT_EQ(bar->x2, 64 + k * 7) << k;
            EXPECT_EQ(bar->y1, top) << k << " " << p;
            EXPECT_EQ(bar->y2, base) << k << " " << p;
            base = top;
        }
    }
    // Nothing may be left over: an extra bar after the last slot would otherwise go unnoticed.
    EXPECT_EQ(next, bars.size());
    // The value axis: ticks of ValueTickStep(largest) with their lines across.
    const int16_t step = ValueTickStep(largest);
    // The label position below divides by the step and by the number of ticks, so a step of 0 must
    // stop the test here.
    ASSERT_GT(step, 0);
    ExpectEndsAt(canvas, "0", 49, 302);
    // The lowest tick's label. With a largest value of 5 and step 1 there are 5 ticks, 299 x (5 /
    // 5) / 5 = 59.8 pixels apart; 314 - 59.8 rounds to 254, and 7 less puts the text at 247. It
    // never goes above 14.
    ExpectEndsAt(canvas, FormatInteger(step, 7), 49,
                 std::max(14, static_cast<int>(std::nearbyint(314 - 299.0f * (static_cast<int>(largest / step) * step /
                                                                              largest) /
                                                                   static_cast<int>(largest / step))) -
                                  7));
}

TEST_F(GraphPageTest, CostBarsAtAThousandAMonthAreTheStaffingBars)
{
    BuildTwoIncrements();
    TRecordingCanvas staffing, cost;
    Draw(staffing, kwGSTAFF);
    Draw(cost, kwGCOST);
    ExpectStartsAt(cost, "K$/Month", 7, 1);
    const auto a = Bars(staffing), b = Bars(cost);
    ASSERT_EQ(a.size(), b.size());
    // Two empty lists would have equal sizes and the loop would check nothing.
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->x1, b[i]->x1);
        // Both graphs scale to their own largest value, so the shapes agree, but the values are
        // computed separately and cutting to whole pixels may differ by one.
        EXPECT_NEAR(a[i]->y1, b[i]->y1, 1);
    }
}

// ---- The month axis ----

struct TAxisCase {
    float months;
    std::vector<std::string> labels;  // right of "0" on the label line, left to right
    int16_t step;
};

class GraphMonthAxis : public GraphPageTest, public ::testing::WithParamInterface<TAxisCase> {};

TEST_P(GraphMonthAxis, LabelsAndGridLines)
{
    BuildOneComponent();
    // The length is set directly, without calculating again, so the axis can be tested at exact
    // values; the phases keep their old figures.
    CurrentEstimate->ProjectMonths = GetParam().months;
    EXPECT_EQ(MonthTickStep(), GetParam().step);
    TRecordingCanvas canvas;
    Draw(canvas, kwGSTAFF);
    std::vector<std::string> labels = canvas.TextsAt(317);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "0");
    labels.erase(labels.begin());
    EXPECT_EQ(labels, GetParam().labels);
    // One grid line a tick, from the plot box's top to 318, the last label
    // ending on its line.
    int grid = 0;
    for (const TCanvasOp* op : canvas.OfKind(TCanvasOp::Line))
        grid += op->y1 == 14 && op->y2 == 318 && op->x1 == op->x2;
    // A step alone does not make a tick. At 0.5 months the step is 1, which lies beyond the
    // project's end, so there is a label but no grid line.
    const bool ticks = GetParam().step > 0 && GetParam().months >= GetParam().step;
    EXPECT_EQ(grid, ticks ? static_cast<int>(labels.size()) : 0);
    // A single label belongs at the box's right edge, 534. This holds for the one-month project
    // too, where the only tick falls at 56 + 478.
    if (GetParam().step == 0 || labels.size() == 1) ExpectEndsAt(canvas, labels.back(), 534, 317);
}

// Step 0 means no ticks: the axis then shows the length itself at its end, or "1" for a project of
// no months.
INSTANTIATE_TEST_SUITE_P(
    Months, GraphMonthAxis,
    ::testing::Values(TAxisCase{0, {"1"}, 0}, TAxisCase{0.5f, {"     0.500"}, 1},
                      TAxisCase{1, {"   1"}, 1},
                      TAxisCase{15.2f, {"   2", "   4", "   6", "   8", "  10", "  12", "  14"}, 2},
                      TAxisCase{180, {"  25", "  50", "  75", " 100", " 125", " 150", " 175"}, 25},
                      TAxisCase{6000, {"    6000.0"}, 0}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(GraphPageTest, TicksOfFifteenPointTwoMonths)
{
    BuildOneComponent();
    CurrentEstimate->ProjectMonths = 15.2f;
    TRecordingCanvas canvas;
    Draw(canvas, kwGSTAFF);
    // spacing = 478 x (14 / 15.2) / 7
    const float spacing = static_cast<float>(478 * (14.0f / 15.2f) / 7);
    for (int i = 1; i <= 7; ++i) {
        const int x = static_cast<int>(std::nearbyint(56 + i * static_cast<double>(spacing)));
        ExpectEndsAt(canvas, FormatInteger(2 * i, 4), x, 317);
        EXPECT_TRUE(canvas.HasLine(x, 14, x, 318)) << i;
    }
}

struct TValueStepCase {
    float value;
    int16_t step;
};

// The step depends on the value passed alone, so no estimate is built and the page fixture is not
// needed.
class ValueSteps : public ::testing::TestWithParam<TValueStepCase> {};

TEST_P(ValueSteps, FromTheRoundedLargestValue)
{
    EXPECT_EQ(ValueTickStep(GetParam().value), GetParam().step) << GetParam().value;
}

// 5 gives step 1 but 5.01 gives 2, so a fraction above a whole number counts. The last cases mark
// the upper limit: 32766 still has a step, 32766.5 has none.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueSteps,
    ::testing::Values(TValueStepCase{0, 0}, TValueStepCase{0.6f, 1}, TValueStepCase{5, 1}, TValueStepCase{5.01f, 2},
                      TValueStepCase{25, 5}, TValueStepCase{120, 25}, TValueStepCase{1499.5f, 250},
                      TValueStepCase{32766, 10000}, TValueStepCase{32766.5f, 0}, TValueStepCase{40000, 0}));

// ---- Projects the graphs cannot show in full ----

TEST_F(GraphPageTest, ProjectOfNoMonthsDrawsItsFrameAndAxesAndNothingMore)
{
    RunAll({"dbselect cocomo_85"});
    ASSERT_EQ(CurrentEstimate->ProjectMonths, 0.0f);
    const std::vector<std::string> frame{"Months",          "Requirements",     "Code & Unit Test", "Product Design",
                                         "Detailed Design", "Integrate & Test", "0",                "1"};
    for (uint8_t code : {kwGSTAFF, kwGCOST, kwGMILESTONES}) {
        SCOPED_TRACE(int(code));
        TRecordingCanvas canvas;
        const TDrawn d = Draw(canvas, code);
        EXPECT_EQ(d.usedHeight, 381);
        EXPECT_NE(RectangleAt(canvas, 56, 14, 534, 317), nullptr);
        EXPECT_TRUE(Bars(canvas).empty());
        // With no length to divide, the month axis still runs from 0 to 1.
        EXPECT_EQ(canvas.TextsAt(317), (std::vector<std::string>{"0", "1"}));

        // Every text of the page, in the order drawn: the frame's, then the
        // value axis's or the row labels, and no other.
        std::vector<std::string> expected = frame;
        if (code == kwGMILESTONES) {
            for (int i = 1; i <= 20; ++i) expected.push_back("Incr " + FormatInteger(i, 2));
        } else {
            expected.push_back(code == kwGSTAFF ? "Staffing" : "K" + CurrentEstimate->Model->Currency + "/Month");
            expected.insert(expected.end(), {"0", "1"});
            ExpectEndsAt(canvas, "0", 49, 302);
            ExpectEndsAt(canvas, "1", 49, 14);
        }
        EXPECT_EQ(TextsBelow(canvas, -1), expected);
        // The graph area, the plot box and the five swatches; no grid lines.
        EXPECT_EQ(canvas.OfKind(TCanvasOp::Rectangle).size(), 7u);
        EXPECT_TRUE(canvas.OfKind(TCanvasOp::Line).empty());
    }
}

TEST_F(GraphPageTest, OneMonthAndOneHundredEightyMonthsStayInsideThePlot)
{
    for (double months : {1.0, 180.0}) {
        SCOPED_TRACE(months);
        // Both projects are built in one test, so the second must not inherit the costs and size
        // entered for the first.
        ClearProgramState();
        ResetProgramState();
        if (months == 1.0) {
            RunAll({"dbselect cocomo_85", "mode organic", "rqcost 3000", "pdcost 3000", "ddcost 3000", "ctcost 3000",
                    "itcost 3000", "dsi 40"});
            ASSERT_LE(CurrentEstimate->ProjectMonths, 2.0f);
        } else {
            ProjectOfAbout(months);
            ASSERT_GT(CurrentEstimate->ProjectMonths, 175.0f);
            ASSERT_LE(CurrentEstimate->ProjectMonths, 200.0f);
        }
        for (uint8_t code : {kwGSTAFF, kwGCOST, kwGMILESTONES}) {
            TRecordingCanvas canvas;
            Draw(canvas, code);
            EXPECT_FALSE(Bars(canvas).empty()) << int(code);
            for (const TCanvasOp* op : canvas.OfKind(TCanvasOp::Rectangle)) {
                // The rectangles are taken from the canvas and not from Bars, which would silently
                // drop the very ones that leave the plot box.
                if (op->y1 <= 14 || op->y1 >= 317) continue;  // the frame, the plot box and the legend
                EXPECT_GE(op->x1, 56);
                EXPECT_LE(op->x2, 534);
                EXPECT_GT(op->y1, 14);
                EXPECT_LE(op->y2, 317);
            }
        }
    }
}

TEST_F(GraphPageTest, PageTooNarrowForTheSlotsDrawsItsFrameAndANote)
{
    BuildTwoIncrements();
    // 136 is the widest page that fails: 136 - 56 - 11 - 2 = 67 pixels do not give 68 slots one
    // pixel each. Width 0 must still return normally.
    for (int width : {0, 60, 136}) {
        SCOPED_TRACE(width);
        for (uint8_t code : {kwGSTAFF, kwGCOST, kwGMILESTONES}) {
            TRecordingCanvas canvas;
            const TDrawn d = Draw(canvas, code, 1, false, TRect{0, 0, width, 1000});
            EXPECT_EQ(d.lastPage, 1);
            EXPECT_EQ(d.usedHeight, 381);
            EXPECT_NE(RectangleAt(canvas, 0, 0, width, 381), nullptr);
            EXPECT_NE(canvas.FindText(kGraphTooNarrowNote), nullptr);
            // The frame alone: neither the plot box nor the swatches are drawn, though the used
            // height stays 381.
            EXPECT_EQ(canvas.OfKind(TCanvasOp::Rectangle).size(), 1u);
        }
    }
    // 9 x CharWidth + 74 is wide enough for slots of one pixel.
    TRecordingCanvas canvas;
    // 137 pixels leave exactly 68 for the slots. The narrower plot box lies within the limits Bars
    // uses, so the finder still works here.
    Draw(canvas, kwGSTAFF, 1, false, TRect{0, 0, 9 * 7 + 74, 1000});
    EXPECT_EQ(canvas.FindText(kGraphTooNarrowNote), nullptr);
    EXPECT_FALSE(Bars(canvas).empty());
}

}  // namespace
