/*
 * Draws a component's effort, cost, duration and staffing by phase, from the header down to the
 * maintenance line. DrawDetailsPage has GetDetailsPageComponent turn the page number into a
 * component, takes its figures from DetailFigures, and places each block from the y of the block
 * above, so an added line moves all that follows. The kind of the figures decides the right side
 * of the page: duration and staffing columns for a single one, the box of DrawIncrementNote for
 * several increments, neither otherwise. Columns come from ReportMetrics and measured text, and
 * money and totals also read CurrentEstimate.
 */
#include "reports/detail_page.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/checked.h"
#include "core/keyword_codes.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "reports/report_pages.h"
#include "reports/text_reports.h"

namespace {

// The value passes through float, so a large figure keeps about seven significant digits.
std::string Real(double x, int16_t width) { return FormatRealCommas(static_cast<float>(x), width, 1); }

// A line leftwards from x by the width.
void UnderlineLeft(TReportCanvas& canvas, int x, int y, int width)
{
    canvas.MoveTo(x, y);
    canvas.LineTo(x - width, y);
}

std::string Currency()
{
    // With no model the text is empty and the cost heading reads "Cost (K)".
    const TCalcModel* m = CurrentEstimate->Model;
    return m ? m->Currency : std::string();
}

}  // namespace

void GetDetailsPageComponent(int16_t page, TComponentNode*& component, int16_t& count)
{
    // The list ends at its first null entry, so the count is found by walking to it.
    int n = 0;
    while (ComponentOrder.Tree[n]) ++n;
    count = CheckedCast<int16_t>(n);
    // The empty list is tested first because clamp needs an upper bound of at least 1. With three
    // components, page 0 gives Tree[0] and page 7 gives Tree[2].
    component = n == 0 ? nullptr : ComponentOrder.Tree[std::clamp<int>(page, 1, n) - 1];
}

void DrawPhaseLabel(TReportCanvas& canvas, int y, const char* code, const char* name)
{
    // Both offsets are measured from the same sample text for every code, so the dashes and names
    // line up under each other whatever the width of the code itself.
    const int lm = ReportMetrics.LeftMargin;
    TextOutLeft(canvas, lm, y, code);
    TextOutLeft(canvas, lm + canvas.TextWidth("MN "), y, "--");
    TextOutLeft(canvas, lm + canvas.TextWidth("MN --  "), y, name);
}

void DrawIncrementNote(TReportCanvas& canvas, int x, int y, int lineX, int top, int bottom)
{
    const int lh = ReportMetrics.LineHeight;
    const int valueX = ReportMetrics.RightEdge - ReportMetrics.LeftMargin;
    // Both calls fill an effort and a cost, but the box prints just the efforts.
    double initEffort = 0, initCost = 0, breakageEffort = 0, breakageCost = 0;
    InitialRqPd(CurrentEstimate, initEffort, initCost);
    TotalBreakage(breakageEffort, breakageCost);

    canvas.MoveTo(lineX, top);
    canvas.LineTo(lineX, bottom);
    // The lines from y down; the two efforts stand right on their lines.
    static const char* const kText[] = {"This page includes the",   "Effort and Cost from",
                                        "each component PLUS",      "the Effort and Cost from",
                                        "Increment #1 RQ and PD",   "PLUS the Effort and Cost",
                                        "due to breakage.",         "",
                                        "Effort Included:",         "  Incr #1:",
                                        "  Breakage:",              "",
                                        "The Effort & Breakage",    "report has details."};
    // These are indexes into kText, so a line put in or taken out above them means changing both.
    // The empty strings draw nothing and merely keep a blank line.
    constexpr int kIncrementLine = 9, kBreakageLine = 10;
    for (int line = 0; line < static_cast<int>(std::size(kText)); ++line) {
        const int at = y + line * lh;
        if (*kText[line]) TextOutLeft(canvas, x, at, kText[line]);
        if (line == kIncrementLine) TextOutRight(canvas, valueX, at, Real(initEffort, 10));
        if (line == kBreakageLine) TextOutRight(canvas, valueX, at, Real(breakageEffort, 10));
    }
}

void DrawDetailsPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                     int16_t& lastPage, int16_t& usedHeight)
{
    // 1. The page's component becomes current; DrawReportPage puts the old one back.
    TEstimate* e = CurrentEstimate;
    TComponentNode* c = nullptr;
    int16_t count = 0;
    GetDetailsPageComponent(page, c, count);
    // An empty list still counts as one page, so the clamp below has a valid range and the root's
    // figures are shown.
    lastPage = std::max<int16_t>(count, 1);
    page = std::clamp<int16_t>(page, 1, lastPage);
    // With no listed component, Current stays as it is and the root only supplies the figures.
    if (c) e->Current = c;
    else c = e->Root;

    // 2, 3.
    const int hb = DrawReportHeader(canvas, rect, clWhite, clWhite, e, kwDETAILS, page, headers, true, printing);
    const TDetailFigures f = DetailFigures(c);
    const bool single = f.kind == kDetailSingle;

    // 4. Columns.
    const int lm = ReportMetrics.LeftMargin, re = ReportMetrics.RightEdge, lg = ReportMetrics.LineGap,
              lh = ReportMetrics.LineHeight;
    // er, cr, mr and sr are right edges, since the figures are set flush right. The note columns
    // overlap the place of duration and staffing, which works because the two are drawn for
    // different kinds.
    const int er = MarginColumn(0.5), cr = MarginColumn(0.7), mr = MarginColumn(0.85), sr = re - lm;
    const int noteLine = MarginColumn(0.72), noteText = MarginColumn(0.74);
    const int columnWidth = canvas.TextWidth("(Person-Months)");
    const int labelWidth = canvas.TextWidth("Subtotals (PD+DD+CT+IT)");
    const int durationWidth = canvas.TextWidth("Duration");

    // 5, 6. Headings.
    const int y1 = hb + 3 * lg;
    // Centred over "(Person-Months)", which ends at er and is columnWidth wide.
    TextOutCentered(canvas, er - columnWidth, er, y1, "Effort");
    if (single) TextOutRight(canvas, mr, y1, "Duration");
    const int y2 = y1 + lh;
    TextOutLeft(canvas, lm, y2, "Phase");
    TextOutRight(canvas, er, y2, "(Person-Months)");
    TextOutRight(canvas, cr, y2, "Cost (K" + Currency() + ")");
    if (single) {
        TextOutRight(canvas, mr, y2, "(Months)");
        TextOutRight(canvas, sr, y2, "Staffing");
    }

    // 7, 10. Underlines under the headings and under the phases.
    auto underlines = [&](int u, bool staffing) {
        // The label's underline runs rightwards from the margin, the others leftwards from their
        // column's right edge.
        canvas.MoveTo(lm, u);
        canvas.LineTo(lm + labelWidth, u);
        UnderlineLeft(canvas, er, u, columnWidth);
        UnderlineLeft(canvas, cr, u, columnWidth);
        if (single) {
            UnderlineLeft(canvas, mr, u, durationWidth);
            if (staffing) UnderlineLeft(canvas, sr, u, durationWidth);
        }
    };
    // The rule lies in the middle of the gap between heading and first phase. With y2 = 40, lh =
    // 12 and lg = 4 the gap runs from 52 to 64 and the rule is at 58.
    underlines(y2 + 3 * lg / 2 + lh, true);

    // 8, 9. The phase lines, the RQ line apart from the others.
    static const char* const kCodes[5] = {"RQ", "PD", "DD", "CT", "IT"};
    static const char* const kNames[5] = {"Requirements", "Product Design", "Detailed Design", "Code & Unit Test",
                                          "Integration & Test"};
    int y = y2 + 3 * lg + lh;
    int lastPhase = y;
    for (int p = 0; p < 5; ++p) {
        // The gap sets RQ apart because the subtotal leaves it out.
        if (p == 1) y += 3 * lg;
        DrawPhaseLabel(canvas, y, kCodes[p], kNames[p]);
        TextOutRight(canvas, er, y, Real(f.effort[p], 11));
        // Costs print in thousands, as the K of the heading says: 2500000 shows as 2500.0 before
        // commas.
        TextOutRight(canvas, cr, y, Real(f.cost[p] / 1000.0, 11));
        if (single) {
            TextOutRight(canvas, mr, y, Real(f.months[p], 7));
            TextOutRight(canvas, sr, y, Real(f.Staffing(p), 11));
        }
        // After the loop this is the y of the IT line, from which the rule and the subtotals are
        // placed.
        lastPhase = y;
        y += lh;
    }
    // No staffing rule here, as the subtotal line has no staffing figure.
    underlines(lastPhase + lh + 3 * lg / 2, false);

    // 11. Subtotals.
    const int subtotals = lastPhase + lh + 3 * lg;
    TextOutLeft(canvas, lm, subtotals, "Subtotals (PD+DD+CT+IT)");
    TextOutRight(canvas, er, subtotals, Real(f.subtotalEffort, 11));
    TextOutRight(canvas, cr, subtotals, Real(f.subtotalCost / 1000.0, 11));
    if (single) TextOutRight(canvas, mr, subtotals, Real(f.SubtotalMonths(), 7));

    // 12, 13. The delay line, then the totals.
    int totals = subtotals + 3 * lg + lh;
    // The delay takes a line of its own only when there is one; otherwise the totals move up into
    // its place.
    if (single && f.delay > 0) {
        TextOutLeft(canvas, lm, totals, "Delay between phases");
        TextOutRight(canvas, mr, totals, Real(f.delay, 7));
        totals += lh;
    }
    TextOutLeft(canvas, lm, totals, "Totals (RQ+PD+DD+CT+IT)");
    TextOutRight(canvas, er, totals, Real(f.TotalEffort(), 11));
    TextOutRight(canvas, cr, totals, Real(f.TotalCost() / 1000.0, 11));
    // The total duration is the estimate's own ProjectMonths, not a sum of the months printed
    // above.
    if (single) TextOutRight(canvas, mr, totals, Real(e->ProjectMonths, 7));

    // 14. Maintenance.
    const int maintenance = totals + lh + 3 * lg;
    DrawPhaseLabel(canvas, maintenance, "MN", "Maintenance (per year) ");
    // Index 5 is maintenance, after the five phases 0 to 4.
    TextOutRight(canvas, er, maintenance, Real(f.effort[5], 10));
    TextOutRight(canvas, cr, maintenance, Real(f.cost[5] / 1000.0, 11));
    // A year's person-months over 12 months give the average staff: 24.0 shows as 2.0.
    if (single) TextOutRight(canvas, sr, maintenance, Real(f.effort[5] / 12.0, 11));

    // 15. The frame, with the note box of several increments.
    const int bottom = maintenance + 3 * lg / 2 + lh;
    // The frame comes last because its bottom depends on whether the delay line was drawn.
    DrawOutline(canvas, 0, hb + 1, re - 1, bottom);
    if (f.kind == kDetailSeveral) DrawIncrementNote(canvas, noteText, y1, noteLine, hb, bottom);
    EndBox(canvas);
    usedHeight = CheckedCast<int16_t>(bottom + 1);
}
