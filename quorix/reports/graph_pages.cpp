/*
 * Draws three one-page graphs for CurrentEstimate: staffing per month, cost per month, and the
 * phases of each increment as horizontal bars. Each page routine first calls DrawGraphFrame, which
 * resets the shared G and Colours, measures the font, and draws the header, plot box, month axis
 * and legend. The bar routines then take their coordinates from G, so they depend on the frame
 * having been drawn for the same page. When the page is too narrow, the frame writes a note
 * instead of a plot and the page routine stops there. The two tick-step functions choose the
 * spacing of the axis labels.
 */
#include "reports/graph_pages.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/checked.h"
#include "core/keyword_codes.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/results.h"
#include "reports/increment_reports.h"
#include "reports/report_pages.h"

namespace {

// Written by DrawGraphFrame, read by the bars of the same page.
struct TGraphMetrics {
    int PageWidth = 0;
    bool BigPage = false;
    int CharWidth = 0;
    int GraphLineHeight = 0;
    int PlotLeft = 0;
    int SlotWidth = 0;
    int RightMargin = 0;
    int BodyTop = 0;
    int PlotTop = 0;
    int SwatchHeight = 0;
    // The x of the plot box's right border.
    int PlotRight() const { return PageWidth - RightMargin; }
    // Room for the slots: SlotWidth is at least 1.
    bool Drawable() const { return SlotWidth >= 1; }
};

// Index p of the phase arrays runs 0 requirements, 1 product design, 2 detailed design, 3 code and
// unit test, 4 integrate and test. The legend, the stacked bars and the milestone bars all rely on
// this order.
struct TGraphColours {
    TColor Background, HeaderBackground, PlotColour, FrameColour, GridColour;
    TColor PhasePen[5], PhaseBrush[5];
    TBrushStyle PhaseStyle[5];
};

// The pens are all black here, so the white requirements bars still have an outline on the white
// plot.
constexpr TGraphColours kPrinterColours{clWhite,
                                        clLightGray,
                                        clWhite,
                                        clBlack,
                                        clBlack,
                                        {clBlack, clBlack, clBlack, clBlack, clBlack},
                                        {clWhite, clGray, clLightGray, clBlack, clSilver},
                                        {TBrushStyle::Solid, TBrushStyle::Solid, TBrushStyle::Solid,
                                         TBrushStyle::Solid, TBrushStyle::Solid}};
// Each phase's pen equals its brush, so neighbouring slots of one phase merge into a single area
// without lines between them.
constexpr TGraphColours kScreenColours{clSilver,
                                       clSilver,
                                       clBlue,
                                       clWhite,
                                       clWhite,
                                       {clWhite, clNavy, clGray, clBlack, clSilver},
                                       {clWhite, clNavy, clGray, clBlack, clSilver},
                                       {TBrushStyle::Solid, TBrushStyle::Solid, TBrushStyle::Solid,
                                        TBrushStyle::Solid, TBrushStyle::Solid}};

// Shared by the whole page, and overwritten by the next DrawGraphFrame; two pages can't be drawn
// in an interleaved way.
TGraphMetrics G;
const TGraphColours* Colours = &kScreenColours;

// Nearest whole number, a half to the even one (the default rounding).
int Rounded(double x) { return CheckedRound<int>(x); }

// Leaves the canvas with the phase's pen and brush. Whoever draws text or frames afterwards has to
// set its own colours again.
void PhaseBrushOf(TReportCanvas& canvas, int p)
{
    canvas.SetPenColor(Colours->PhasePen[p]);
    canvas.SetBrushColor(Colours->PhaseBrush[p]);
    canvas.SetBrushStyle(Colours->PhaseStyle[p]);
}

// A page too narrow for the slots gets no plot box: a note in the graph
// area says why.
void DrawTooNarrowNote(TReportCanvas& canvas)
{
    canvas.SetBrushColor(Colours->Background);
    canvas.SetBrushStyle(TBrushStyle::Solid);
    canvas.SetFontColor(clBlack);
    // The plot would be 20 lines high, so a line of text starting 9.5 lines down sits in its
    // middle.
    const int y = G.PlotTop + 10 * G.GraphLineHeight - G.GraphLineHeight / 2;
    TextOutLeft(canvas, G.CharWidth, y, kGraphTooNarrowNote);
}

// The frame every graph shares: header, graph area, plot box, month axis
// and legend. Returns the used height.
int16_t DrawGraphFrame(int16_t page, bool headers, bool printing, uint8_t code, TReportCanvas& canvas,
                       const TRect& rect)
{
    const float months = CurrentEstimate->ProjectMonths;
    // 1.
    G = TGraphMetrics{};
    G.PageWidth = rect.Right;
    // The width alone picks the palette: a page of 1000 units or more gets the printer colours,
    // whatever the printing flag says. That flag is only passed on to the header.
    G.BigPage = G.PageWidth >= 1000;
    Colours = G.BigPage ? &kPrinterColours : &kScreenColours;

    // 2.
    canvas.SetBrushStyle(TBrushStyle::Solid);
    canvas.SetBrushColor(Colours->Background);
    G.BodyTop = DrawReportHeader(canvas, rect, Colours->Background, Colours->HeaderBackground, CurrentEstimate, code,
                                 page, headers, false, printing);

    // 3.
    SetReportFont(canvas);
    // The report font has to be selected before these two measurements, since every later position
    // is a multiple of them.
    G.CharWidth = canvas.TextWidth("M");
    G.GraphLineHeight = canvas.TextHeight("Sample Text");
    const int lh = G.GraphLineHeight;
    G.PlotLeft = 8 * G.CharWidth;
    // Takes off the left gutter for the value labels, a smallest right margin of one character
    // plus 4, and 2 for the box borders. With a page of 640 and characters 8 wide, PlotLeft is 64,
    // room is 562 and a slot is 562 / 68 = 8 wide.
    const int room = G.PageWidth - G.PlotLeft - (G.CharWidth + 4) - 2;
    G.SlotWidth = room > 0 ? room / kGraphSlots : 0;
    // What the whole-number division left over goes to the right margin, so the inside of the box
    // is exactly 68 slots wide. In the same example the margin is 640 - 544 - 64 - 2 = 30 and the
    // right border is at 610.
    G.RightMargin = G.PageWidth - kGraphSlots * G.SlotWidth - G.PlotLeft - 2;
    G.PlotTop = G.BodyTop + lh;
    // 20 lines of plot, one of month labels, one for the axis title, two of legend, and half a
    // line of space below.
    const int16_t used = CheckedTrunc<int16_t>(G.PlotTop + 24.5 * lh);
    G.SwatchHeight = static_cast<int>(0.81 * lh);

    // 4. The graph area.
    canvas.SetPenColor(clBlack);
    canvas.SetFontColor(clBlack);
    canvas.Rectangle(0, G.BodyTop + 1, G.PageWidth, used);
    if (!G.Drawable()) {
        DrawTooNarrowNote(canvas);
        return used;
    }

    // 5. The plot box.
    const int plotBottom = G.PlotTop + 3 + 20 * lh;
    canvas.SetPenColor(Colours->FrameColour);
    canvas.Rectangle(G.PlotLeft, G.PlotTop, G.PlotRight(), plotBottom);
    canvas.SetPenColor(clBlack);
    canvas.SetBrushColor(Colours->PlotColour);
    // Filled one unit inside the rectangle on each side, so that the frame stays visible.
    canvas.FillRect(TRect{G.PlotLeft + 1, G.PlotTop + 1, G.PlotRight() - 1, plotBottom - 1});
    canvas.SetBrushColor(Colours->Background);

    // 6.
    TextOutLeft(canvas, G.PageWidth / 2, G.PlotTop + 21 * lh, "Months");

    // 7. Legend.
    const int span = G.PageWidth - G.CharWidth - G.RightMargin;
    const int c1 = G.CharWidth, c2 = static_cast<int>(0.38 * span), c3 = static_cast<int>(0.76 * span);
    const int rowA = G.PlotTop + 22 * lh, rowB = G.PlotTop + 23 * lh;
    const int textIn = 4 * G.CharWidth;
    TextOutLeft(canvas, c1 + textIn, rowA, "Requirements");
    TextOutLeft(canvas, c3 + textIn, rowA, "Code & Unit Test");
    TextOutLeft(canvas, c1 + textIn, rowB, "Product Design");
    TextOutLeft(canvas, c2 + textIn, rowB, "Detailed Design");
    TextOutLeft(canvas, c3 + textIn, rowB, "Integrate & Test");
    // Entry p is the place of phase p's swatch, and must match the position of that phase's name
    // in the texts above.
    const int swatchX[5] = {c1, c1, c2, c3, c3};
    const int swatchY[5] = {rowA, rowB, rowB, rowA, rowB};
    for (int p = 0; p < 5; ++p) {
        PhaseBrushOf(canvas, p);
        // On the screen this phase is silver on a silver background; without a black outline its
        // swatch would not show.
        if (p == 4 && !G.BigPage) canvas.SetPenColor(clBlack);
        const int top = swatchY[p] + (lh - G.SwatchHeight) / 2;
        canvas.Rectangle(swatchX[p], top, swatchX[p] + 3 * G.CharWidth, top + G.SwatchHeight);
    }

    // 8.
    canvas.SetBrushColor(Colours->Background);
    canvas.SetBrushStyle(TBrushStyle::Solid);
    const int labelY = G.PlotTop + 20 * lh + 3;
    TextOutLeft(canvas, G.PlotLeft, labelY, "0");

    // 9. Month axis.
    const int16_t step = MonthTickStep();
    const int axisEnd = G.PlotRight();
    // No ticks for a schedule of zero or above 5000 months: the right end is labelled with "1" or
    // with the length itself.
    if (step == 0) {
        TextOutRight(canvas, axisEnd, labelY, months == 0 ? std::string("1") : FormatReal(months, 10, 1));
    } else {
        const int n = static_cast<int>(std::trunc(months / step));
        // Reached when the schedule is shorter than one step, for instance half a month; only the
        // end of the axis is labelled, with more decimals.
        if (n == 0) {
            TextOutRight(canvas, axisEnd, labelY, FormatReal(months, 10, 3));
        } else {
            canvas.SetPenColor(Colours->GridColour);
            // The right border stands for the full schedule, not for the last tick. For 24 months
            // the step is 5 and n is 4, so in a box 546 wide the spacing is 546 * (20 / 24) / 4 =
            // 113.75 and the last line falls short of the border.
            const float spacing = static_cast<float>(
                (G.PlotRight() - G.PlotLeft) * ((static_cast<float>(n) * step) / months) / n);
            const int tickBottom = Rounded(G.PlotTop + 20.3 * lh);
            for (int i = 1; i <= n; ++i) {
                const int x = Rounded(G.PlotLeft + i * static_cast<double>(spacing));
                TextOutRight(canvas, x, labelY, FormatInteger(i * step, 4));
                canvas.MoveTo(x, G.PlotTop);
                canvas.LineTo(x, tickBottom);
            }
        }
    }
    return used;
}

// The staffing or cost bars: 68 slots across the schedule, each a stack of
// its five phases' values, under a value axis.
void DrawProfileBars(TReportCanvas& canvas, bool cost)
{
    const float months = CurrentEstimate->ProjectMonths;
    const int lh = G.GraphLineHeight;
    // 1, 2.
    const int slots = (G.PlotRight() - G.PlotLeft - 2) / G.SlotWidth;
    const float width = months / static_cast<float>(slots);
    float value[kGraphSlots][5] = {};
    float largest = 0;
    if (months > 0) {
        for (int k = 0; k < slots && k < kGraphSlots; ++k) {
            const float from = static_cast<float>(k) * width;
            const float to = from + width;
            double total = 0;
            for (int p = 0; p < 5; ++p) {
                const double v = cost ? PhaseCostInWindow(from, to, p) : PhaseEffortInWindow(from, to, p);
                // Turns a window's amount into a monthly rate, and cost also into thousands. Over
                // 17 months a slot is 0.25 month wide: an effort of 1.5 shows as a staffing of 6,
                // and a cost of 5000 as 5000 / 250 = 20.
                const double divisor = cost ? width * 1000.0 : static_cast<double>(width);
                value[k][p] = static_cast<float>(divisor > 0 ? v / divisor : v);
                total += value[k][p];
            }
            // The axis is scaled to the highest whole stack, not to the highest single phase.
            largest = std::max(largest, static_cast<float>(total));
        }
    }

    // 3.
    const int16_t vstep = ValueTickStep(largest);
    // Without a model the currency is left out and the title reads "K/Month".
    const std::string title =
        cost ? "K" + (CurrentEstimate->Model ? CurrentEstimate->Model->Currency : std::string()) + "/Month"
             : std::string("Staffing");
    TextOutLeft(canvas, G.CharWidth, G.BodyTop + 2, title);
    const int labelX = G.PlotLeft - 7;
    TextOutRight(canvas, labelX, G.PlotTop + 19 * lh + 3, "0");

    // 4. Value axis; its lines take the pen the frame left.
    if (vstep == 0) {
        TextOutRight(canvas, labelX, G.PlotTop, largest == 0 ? std::string("1") : FormatReal(largest, 7, 0));
    } else {
        const int n = static_cast<int>(std::trunc(largest / vstep));
        if (n == 0) {
            TextOutRight(canvas, labelX, G.PlotTop, FormatReal(largest, 7, 3));
        } else {
            const float spacing =
                static_cast<float>((20 * lh - 1) * ((static_cast<float>(n) * vstep) / largest) / n);
            for (int i = 1; i <= n; ++i) {
                const int y = Rounded((G.PlotTop + 20 * lh) - i * static_cast<double>(spacing));
                canvas.MoveTo(G.PlotLeft - 5, y);
                canvas.LineTo(G.PlotRight(), y);
                // The label is centred on its line, but the topmost one is kept from rising above
                // the plot.
                TextOutRight(canvas, labelX, std::max(y - lh / 2, G.PlotTop), FormatInteger(i * vstep, 7));
            }
        }
    }

    // 5. Bars, requirements at the bottom.
    if (largest > 0) {
        const double scale = (20.0 * lh + 2) / largest;
        for (int k = 0; k < slots && k < kGraphSlots; ++k) {
            int base = G.PlotTop + 20 * lh + 2;
            const int x1 = G.PlotLeft + 1 + k * G.SlotWidth;
            const int x2 = x1 + G.SlotWidth;
            for (int p = 0; p < 5; ++p) {
                // Written as a negation so that a NaN is skipped as well as zero and negative
                // values.
                if (!(value[k][p] > 0)) continue;
                int top = base - CheckedTrunc<int>(scale * value[k][p]);
                // Keeps the top border of the box from being painted over.
                if (top <= G.PlotTop) top = G.PlotTop + 1;
                PhaseBrushOf(canvas, p);
                canvas.Rectangle(x1, top, x2, base);
                base = top;
            }
        }
    }
}

// One row per increment, on the same line grid as the labels of the milestones page. ProjectMonths
// must not be zero, as the scale divides by it; the page routine checks this.
void DrawMilestoneBars(TReportCanvas& canvas)
{
    const TEstimate& e = *CurrentEstimate;
    const int lh = G.GraphLineHeight;
    const float scale = static_cast<float>(G.PlotRight() - G.PlotLeft - 2) / e.ProjectMonths;
    const int n = IncrementCountOf(e);
    for (int i = 1; i <= n; ++i) {
        // A bar is 0.81 of a line high. At 16 units it is 12 and ends at 15 within its row; at 8
        // units it is 6, and an offset of 3 would push it past the row, hence the 1.
        const int barTop = G.PlotTop + (i - 1) * lh + (lh == 8 ? 1 : 3);
        const int barBottom = barTop + G.SwatchHeight;
        for (int p = 0; p < 5; ++p) {
            const double start = StartOf(e, p, i);
            const int x1 = G.PlotLeft + 1 + Rounded(start * scale);
            // The end is rounded from the phase's start plus its length, not from the rounded
            // start, so a phase beginning where another ends meets it without a rounding gap.
            // Phases too short to cover a unit are skipped by the next test.
            const int x2 = G.PlotLeft + 1 + Rounded((start + MonthsOf(e, p, i)) * scale);
            if (x1 >= x2) continue;
            PhaseBrushOf(canvas, p);
            canvas.Rectangle(x1, barTop, x2, barBottom);
        }
    }
}

void DrawProfilePage(bool cost, int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                     int16_t& lastPage, int16_t& usedHeight)
{
    lastPage = 1;
    usedHeight = DrawGraphFrame(page, headers, printing, cost ? kwGCOST : kwGSTAFF, canvas, rect);
    if (!G.Drawable()) return;
    DrawProfileBars(canvas, cost);
}

}  // namespace

// Each table row is an inclusive upper bound and its step, and the first match wins, so the rows
// must stay in ascending order. The ratios keep the axis to about ten ticks: 24 months takes the
// row for 50 and gets a step of 5.
int16_t MonthTickStep()
{
    const float m = CurrentEstimate->ProjectMonths;
    if (m == 0 || m > 5000) return 0;
    const int16_t r = RoundUp(m);
    static const int16_t kSteps[][2] = {{10, 1},   {20, 2},   {50, 5},    {100, 10},
                                        {200, 25}, {500, 50}, {1000, 100}, {5000, 500}};
    for (const auto& row : kSteps)
        if (r <= row[0]) return row[1];
    return 0;
}

int16_t ValueTickStep(float v)
{
    // The limit is tested before rounding because the rounded value is held in 16 bits.
    if (v == 0 || v > 32766) return 0;
    const int16_t r = RoundUp(v);
    // The steps give about six lines at most; a largest value of 37 falls in the row for 50 and
    // gets lines at 10, 20 and 30.
    static const int16_t kSteps[][2] = {{5, 1},       {10, 2},       {25, 5},      {50, 10},     {100, 20},
                                        {150, 25},    {300, 50},     {500, 100},   {1000, 200},  {1500, 250},
                                        {2500, 500},  {5000, 1000},  {10000, 2000}, {15000, 2500}, {25000, 5000},
                                        {32766, 10000}};
    for (const auto& row : kSteps)
        if (r <= row[0]) return row[1];
    return 0;
}

void DrawGCostPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                   int16_t& lastPage, int16_t& usedHeight)
{
    DrawProfilePage(true, page, headers, printing, canvas, rect, lastPage, usedHeight);
}

void DrawGStaffPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                    int16_t& lastPage, int16_t& usedHeight)
{
    DrawProfilePage(false, page, headers, printing, canvas, rect, lastPage, usedHeight);
}

void DrawGMilestonesPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                         int16_t& lastPage, int16_t& usedHeight)
{
    lastPage = 1;
    usedHeight = DrawGraphFrame(page, headers, printing, kwGMILESTONES, canvas, rect);
    if (!G.Drawable()) return;
    // All 20 rows are labelled however many increments there are, which fills the 20 lines of the
    // plot.
    for (int i = 1; i <= 20; ++i)
        TextOutLeft(canvas, G.CharWidth, G.PlotTop + (i - 1) * G.GraphLineHeight, "Incr " + FormatInteger(i, 2));
    if (CurrentEstimate->ProjectMonths != 0) DrawMilestoneBars(canvas);
}
