/*
 * Draws the increment pages on a canvas: a leaf table for one increment in cost or effort, one row
 * per increment, and the phases of one increment. A page routine settles which page it shows, then
 * builds a TIncrementPage, whose constructor draws the header and yields the header bottom from
 * which the rows below are placed. Rows are laid downwards by adding line heights and gaps, and
 * the y of the last one goes to Close, which draws the frame and gives the used height. The
 * figures come from CurrentEstimate and from the engine's queries, so an estimate must be current
 * before a page is drawn.
 */
#include "reports/increment_pages.h"

#include <algorithm>
#include <string>

#include "core/checked.h"
#include "core/keyword_codes.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/results.h"
#include "engine/sizing.h"
#include "reports/detail_page.h"
#include "reports/increment_reports.h"
#include "reports/report_pages.h"

namespace {

constexpr int kLeafRowsPerPage = 40;

// What every increment page shares: the header, the metrics, x(f) across
// the width between the margins.
struct TIncrementPage {
    // Members initialise in the order declared here, not in the order of the constructor's list.
    // So e is bound first, hb then draws the header, the metrics are read after that, and w comes
    // last because it needs re and lm. Keep this order when adding fields. With re = 1000 and lm =
    // 50, w is 900 and the text area ends at lm + w = 950.
    TReportCanvas& canvas;
    const TEstimate& e;
    int16_t n;
    int hb, lm, re, lg, lh, w;

    // Building the object already draws: the header appears on the canvas as a side effect of
    // setting hb. It holds references to the canvas and the estimate, so it must not outlive the
    // page routine that made it.
    TIncrementPage(TReportCanvas& c, const TRect& rect, uint8_t code, int16_t page, bool headers, bool printing)
        : canvas(c),
          e(*CurrentEstimate),
          n(IncrementCountOf(*CurrentEstimate)),
          hb(DrawReportHeader(c, rect, clWhite, clWhite, CurrentEstimate, code, page, headers, false, printing)),
          lm(ReportMetrics.LeftMargin),
          re(ReportMetrics.RightEdge),
          lg(ReportMetrics.LineGap),
          lh(ReportMetrics.LineHeight),
          w(re - 2 * lm)
    {
    }

    static int X(double f) { return MarginColumn(f); }
    void Left(int x, int y, const std::string& text) const { TextOutLeft(canvas, x, y, text); }
    void Right(int x, int y, const std::string& text) const { TextOutRight(canvas, x, y, text); }
    // A line from x leftwards by the width of the text.
    void UnderlineLeft(int x, int y, const char* widthOf) const
    {
        canvas.MoveTo(x, y);
        canvas.LineTo(x - canvas.TextWidth(widthOf), y);
    }
    // The counterpart for left-aligned columns, running rightwards from x. In both, widthOf is
    // only measured and not drawn, so a sample such as "9,999,999" sets how wide a column's
    // underline is.
    void UnderlineRight(int x, int y, const char* widthOf) const
    {
        canvas.MoveTo(x, y);
        canvas.LineTo(x + canvas.TextWidth(widthOf), y);
    }
    // A rule across the whole page, RightEdge included.
    void Rule(int y) const
    {
        canvas.MoveTo(0, y);
        canvas.LineTo(re, y);
    }
    // The frame starts just below the header and ends a gap and a half plus a line under the last
    // row. The product is taken before the integer division: with lg = 5, lh = 12 and lastRow =
    // 300 the bottom is 300 + 7 + 12 = 319.
    int16_t Close(int lastRow) const { return DrawPageFrame(canvas, hb + 1, lastRow + 3 * lg / 2 + lh); }
    // An estimate without a model gives an empty currency, so the cost heading then reads "Cost
    // (K)".
    std::string Currency() const { return e.Model ? e.Model->Currency : std::string(); }
};

// Turns a page number into an increment number and reports the increment count as the last page.
// With three increments, page 0 shows increment 1 and page 7 shows increment 3. std::clamp needs
// lastPage to be at least 1, which rests on the range check in IncrementCountOf.
int16_t ClampedIncrement(int16_t page, int16_t& lastPage)
{
    lastPage = IncrementCountOf(*CurrentEstimate);
    return std::clamp<int16_t>(page, 1, lastPage);
}

// Numbers are formatted to a fixed width; this drops the padding where one stands inside a
// sentence instead of a column.
std::string Trimmed(const std::string& text) { return StripLeadingBlanks(text); }

// Narrows to float only at the moment of printing, so callers can keep sums in double until then.
std::string Real(double x, int16_t width) { return FormatRealCommas(static_cast<float>(x), width, 1); }

// ---- Cost & Breakage, Effort & Breakage ----

void DrawBreakagePage(bool cost, int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                      int16_t& lastPage, int16_t& usedHeight)
{
    const int16_t p = ClampedIncrement(page, lastPage);
    // p has to be settled first, as the header takes it, and every y below depends on t.hb.
    const TIncrementPage t(canvas, rect, cost ? kwCBREAKAGE : kwEBREAKAGE, p, headers, printing);
    const TBreakageFigures f{cost};
    // The precision is chosen once from the total over all five phases, so all rows of the page
    // agree. A cost total of 9,500,000 gives one decimal, one of 12,000,000 gives none; for effort
    // the limit is 10,000.
    const int16_t decimals =
        cost ? (PhaseRangeCost(0, 4) <= 10000000.0f ? 1 : 0) : (PhaseRangeEffort(0, 4) <= 10000.0f ? 1 : 0);
    auto value = [&](float v, int16_t width) { return FormatRealCommas(v, width, decimals); };

    // 1. Columns.
    const int xSize = t.X(0.28), xTotal = t.re - t.lm;
    const int column[5] = {t.X(0.39), t.X(0.51), t.X(0.63), t.X(0.75), t.X(0.87)};

    // 2. The title and its rule.
    const int title = t.hb + 3 * t.lg;
    TextOutCentered(canvas, t.lm, t.re - t.lm, title,
                    "Increment " + Trimmed(FormatInteger(p, 2)) + " of " + Trimmed(FormatInteger(t.n, 2)));
    const int r = title + 3 * t.lg / 2 + t.lh;
    canvas.MoveTo(t.lm, r);
    canvas.LineTo(t.lm + t.w, r);

    // 3. Headings.
    static const char* const kPhases[5] = {"RQ", "PD", "DD", "CT", "IT"};
    const int h1 = title + 3 * t.lg + t.lh;
    t.Left(t.lm, h1, "Names of Leaf");
    for (int ph = 0; ph < 5; ++ph) t.Right(column[ph], h1, kPhases[ph]);
    t.Right(xTotal, h1, "Total");
    const int h2 = h1 + t.lh;
    t.Left(t.lm, h2, "Components");
    t.Right(xSize, h2, "Size");
    for (int ph = 0; ph < 5; ++ph) t.Right(column[ph], h2, cost ? "Cost" : "Effort");
    t.Right(xTotal, h2, cost ? "Cost (K" + t.Currency() + ")" : std::string("Effort (PM)"));

    // 4, 7. The underline step under the row at y; the next row's y.
    auto underlines = [&](int y) {
        // With y = 200, lg = 4 and lh = 12 the underlines lie at 200 + 6 + 12 = 218 and the next
        // row at 200 + 12 + 12 = 224, so the lines fall between the two rows.
        const int u = y + 3 * t.lg / 2 + t.lh;
        t.UnderlineRight(t.lm, u, "Names of Leaf");
        t.UnderlineLeft(xSize, u, "9,999,999");
        for (int x : column) t.UnderlineLeft(x, u, "99,999.9");
        t.UnderlineLeft(xTotal, u, "9,999,999");
        return y + 3 * t.lg + t.lh;
    };
    // A row of phases first..last with their sum.
    auto phases = [&](int y, const TBreakageRow& row, int first, int last, int16_t width) {
        for (int ph = first; ph <= last; ++ph) t.Right(column[ph], y, value(row.phase[ph], width));
        t.Right(xTotal, y, value(row.total, 8));
    };

    int y = underlines(h2);
    // Starts at the heading, so if no row is drawn the second set of underlines falls exactly on
    // the first and the totals follow directly.
    int lastRow = h2;
    // 5.
    if (p == 1 && t.n > 1) {
        t.Left(t.lm, y, "Initial RQ & PD");
        phases(y, f.Initial(), 0, 1, 7);
        lastRow = y;
        y += t.lh;
    }
    // 6. The leaves of the increment, at most 40.
    int rows = 0;
    // The tree list is an array of node pointers ended by a null. The row limit counts leaves
    // drawn, not nodes passed over.
    for (TComponentNode** q = ComponentOrder.Tree; *q && rows < kLeafRowsPerPage; ++q) {
        const TComponentNode* c = *q;
        // A node with subcomponents is not a leaf and would count its children's figures a second
        // time.
        if (c->Links.FirstSubcomponent || c->Increment != p) continue;
        // The name is a field of fixed length, so its length is given rather than looked for.
        t.Left(t.lm, y, std::string(c->Name, kNameLength));
        t.Right(xSize, y, FormatIntegerCommas(c->Dsi, 8));
        phases(y, f.Component(c), 0, 4, 7);
        lastRow = y;
        y += t.lh;
        ++rows;
    }
    // 7.
    y = underlines(lastRow);
    // 8.
    if (p >= 2 && BreakagePercent(t.e, p) > 0) {
        t.Left(t.lm, y, "Breakage");
        phases(y, f.Breakage(p), 1, 4, 7);
        y += t.lh;
    }
    // 9.
    t.Left(t.lm, y, "Incr " + Trimmed(FormatInteger(p, 2)) + " Total");
    // The size is asked of the component tree and not added up from the rows above, so the limit
    // of 40 rows does not reduce it.
    t.Right(xSize, y, FormatIntegerCommas(GetIncrementDsi(t.e.Root, p), 8));
    phases(y, f.IncrementTotal(p), 0, 4, 7);
    lastRow = y;
    // 10.
    if (p == lastPage) {
        // Moving lastRow down makes the frame enclose the grand total as well. With a single
        // increment, page 1 is also the last and carries both totals.
        lastRow = y + 2 * t.lh;
        t.Left(t.lm, lastRow, "Grand Total");
        t.Right(xSize, lastRow, FormatIntegerCommas(t.e.Root->Dsi, 8));
        phases(lastRow, f.GrandTotal(), 0, 4, 7);
    }
    // 11.
    usedHeight = t.Close(lastRow);
}

}  // namespace

void DrawCBreakagePage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                       int16_t& lastPage, int16_t& usedHeight)
{
    DrawBreakagePage(true, page, headers, printing, canvas, rect, lastPage, usedHeight);
}

void DrawEBreakagePage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                       int16_t& lastPage, int16_t& usedHeight)
{
    DrawBreakagePage(false, page, headers, printing, canvas, rect, lastPage, usedHeight);
}

// ---- Increment Summary ----

void DrawIncSummaryPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                        int16_t& lastPage, int16_t& usedHeight)
{
    (void)page;
    // This report is one page whatever the number of increments, so the requested page is ignored
    // and the header is given page 1.
    lastPage = 1;
    const TIncrementPage t(canvas, rect, kwINCSUMMARY, 1, headers, printing);
    const TEstimate& e = t.e;

    // 1.
    const int xSize = t.X(0.17), xBreak = t.X(0.26), xEffort = t.X(0.45), xCost = t.X(0.64),
              xMilestone = t.X(0.73), xStart = t.X(0.82), xMonths = t.X(0.91), xStop = t.re - t.lm;
    const int sp = CheckedRound<int>(0.5 * t.re);

    // 2.
    const int startLine = t.hb + 3 * t.lg + t.lh;
    t.Left(t.lm, startLine, "Starting Point for each Increment:");
    t.Right(sp, startLine, StartPointName(e));
    const int y = startLine + t.lh;
    t.Rule(y + 3 * t.lg / 2 + t.lh);

    // 3.
    const int h1 = y + 3 * t.lg + t.lh;
    t.Right(xBreak, h1, "Break");
    t.Right(xEffort, h1, "Effort in");
    t.Right(xMilestone, h1, "Mile-");
    t.Right(xStart, h1, "Start");
    t.Right(xStop, h1, "Stop");
    const int h2 = h1 + t.lh;
    t.Left(t.lm, h2, "Incr");
    t.Right(xSize, h2, "Size");
    t.Right(xBreak, h2, "-age");
    t.Right(xEffort, h2, "Person-Months");
    t.Right(xCost, h2, "Cost (K" + t.Currency() + ")");
    t.Right(xMilestone, h2, "stone");
    t.Right(xStart, h2, "Month");
    t.Right(xMonths, h2, "Months");
    t.Right(xStop, h2, "Month");

    // 4.
    const int u = h2 + 3 * t.lg / 2 + t.lh;
    t.UnderlineRight(t.lm, u, "Incr");
    t.UnderlineLeft(xSize, u, "99,999,999");
    t.UnderlineLeft(xBreak, u, "Break");
    t.UnderlineLeft(xEffort, u, "Person-Months");
    t.UnderlineLeft(xCost, u, "Person-Months");
    for (int x : {xMilestone, xStart, xMonths, xStop}) t.UnderlineLeft(x, u, "Month");

    // 5.
    const int incrRight = t.lm + canvas.TextWidth("Incr");
    int row = h2 + 3 * t.lg + t.lh;
    int lastRow = row;
    for (int i = 1; i <= t.n; ++i) {
        const float start = IncrementStartMonth(i);
        // The duration is taken from the ends of the increment: a start at 6.0 and an end at 20.5
        // give 14.5 months.
        const float end = EndOfIt(e, i);
        t.Right(incrRight, row, FormatInteger(i, 2));
        t.Right(xSize, row, FormatIntegerCommas(GetIncrementDsi(e.Root, i), 9));
        // Increment 1 has no previous increment to break. The condition also keeps BreakagePercent
        // and MilestoneName from being called with 1, for which they have no entry.
        t.Right(xBreak, row, i == 1 ? std::string("--") : FormatInteger(BreakagePercent(e, i), 2) + "%");
        t.Right(xEffort, row, Real(IncrementEffort(i), 13));
        // The heading gives cost in thousands, hence the division.
        t.Right(xCost, row, Real(IncrementCost(i) / 1000.0, 13));
        t.Right(xMilestone, row, i == 1 ? "--" : MilestoneName(e, i));
        t.Right(xStart, row, Real(start, 6));
        t.Right(xMonths, row, Real(end - start, 6));
        t.Right(xStop, row, Real(end, 6));
        lastRow = row;
        row += t.lh;
    }
    // 6.
    usedHeight = t.Close(lastRow);
}

// ---- Increment Detail ----

void DrawIncDetailsPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                        int16_t& lastPage, int16_t& usedHeight)
{
    const int16_t p = ClampedIncrement(page, lastPage);
    const TIncrementPage t(canvas, rect, kwINCDETAILS, p, headers, printing);
    const TEstimate& e = t.e;

    // 1.
    const int vx = CheckedRound<int>(0.35 * t.re), lx = CheckedRound<int>(0.55 * t.re);
    const int xEffort = t.X(0.45), xCost = t.X(0.64), xDelay = t.X(0.73), xStart = t.X(0.82), xMonths = t.X(0.91),
              xStop = t.re - t.lm;

    // 2 to 4.
    const int line1 = t.hb + 3 * t.lg;
    t.Left(t.lm, line1, "Increment:");
    t.Left(vx, line1, Trimmed(FormatInteger(p, 2)) + " of " + FormatInteger(t.n, 2));
    t.Left(lx, line1, "Milestone in previous increment:");
    t.Right(xStop, line1, p == 1 ? "--" : MilestoneName(e, p));
    const int line2 = line1 + t.lh;
    t.Left(t.lm, line2, "Total SLOC in this increment:");
    t.Left(vx, line2, Trimmed(FormatIntegerCommas(GetIncrementDsi(e.Root, p), 9)));
    t.Left(lx, line2, "Starting point, each increment:");
    t.Right(xStop, line2, StartPointName(e));
    const int line3 = line2 + t.lh;
    t.Left(lx, line3, "Breakage (previous SLOC Modified):");
    t.Right(xStop, line3, p == 1 ? std::string("--") : Trimmed(FormatInteger(BreakagePercent(e, p), 2) + "%"));

    // 5.
    const int y = line3 + t.lh;
    t.Rule(y + 3 * t.lg / 2 + t.lh);

    // 6.
    const int h1 = y + 3 * t.lg + t.lh;
    t.Right(xEffort, h1, "Effort in");
    t.Right(xDelay, h1, "Delay");
    t.Right(xStart, h1, "Start");
    t.Right(xStop, h1, "Stop");
    const int h2 = h1 + t.lh;
    t.Left(t.lm, h2, "Phase");
    t.Right(xEffort, h2, "Person-Months");
    t.Right(xCost, h2, "Cost (K" + t.Currency() + ")");
    t.Right(xDelay, h2, "Before");
    t.Right(xStart, h2, "Month");
    t.Right(xMonths, h2, "Months");
    t.Right(xStop, h2, "Month");

    // 7, 9.
    auto underlines = [&](int at, bool label) {
        if (label) t.UnderlineRight(t.lm, at, "Total (RQ+PD+DD+CT+IT)");
        t.UnderlineLeft(xEffort, at, "Person-Months");
        t.UnderlineLeft(xCost, at, "Person-Months");
        for (int x : {xDelay, xStart, xMonths, xStop}) t.UnderlineLeft(x, at, "Month");
    };
    underlines(h2 + 3 * t.lg / 2 + t.lh, true);

    // 8.
    static const char* const kCodes[5] = {"RQ", "PD", "DD", "CT", "IT"};
    static const char* const kNames[5] = {"Requirements", "Product Design", "Detailed Design", "Code & Unit Test",
                                          "Integration & Test"};
    int row = h2 + 3 * t.lg + t.lh;
    // Keeps the y of the latest phase row, because row has moved on by the time the closing
    // underlines and the totals are placed.
    int itLine = row;
    double effort = 0, cost = 0;
    for (int k = 0; k < 5; ++k) {
        // Leaves an empty line after RQ, setting it apart from the four phases that follow.
        if (k == 1) row += t.lh;
        const float pe = IncrementPhaseTotalEffort(p, k);
        const float pc = IncrementPhaseTotalCost(p, k);
        // Added up in double from the very values printed in the rows, so the totals line belongs
        // to what stands above it.
        effort += pe;
        cost += pc;
        DrawPhaseLabel(canvas, row, kCodes[k], kNames[k]);
        t.Right(xEffort, row, Real(pe, 13));
        t.Right(xCost, row, Real(pc / 1000.0, 12));
        t.Right(xDelay, row, Real(DelayOf(e, k, p), 6));
        t.Right(xStart, row, Real(StartOf(e, k, p), 6));
        t.Right(xMonths, row, Real(MonthsOf(e, k, p), 6));
        // The stop month is worked out, not stored: a start at 4.0 with 3.5 months stops at 7.5.
        t.Right(xStop, row, Real(StartOf(e, k, p) + MonthsOf(e, k, p), 6));
        itLine = row;
        row += t.lh;
    }
    underlines(itLine + 3 * t.lg / 2 + t.lh, false);

    // 10.
    const int totals = itLine + 3 * t.lg + t.lh;
    // The total months run from the start of the increment to the end of IT, so gaps between
    // phases are counted and overlaps are not counted twice. The result can therefore differ from
    // the sum of the Months column, and the Delay column stays empty.
    const float start = IncrementStartMonth(p);
    const float end = EndOfIt(e, p);
    t.Left(t.lm, totals, "Total (RQ+PD+DD+CT+IT)");
    t.Right(xEffort, totals, Real(effort, 13));
    t.Right(xCost, totals, Real(cost / 1000.0, 12));
    t.Right(xStart, totals, Real(start, 6));
    t.Right(xMonths, totals, Real(end - start, 6));
    t.Right(xStop, totals, Real(end, 6));

    // 11.
    usedHeight = t.Close(totals);
}
