/*
 * Lays out the tabular reports, each as a routine that turns a page number into headings, rows and
 * a frame. A routine first settles the last page and limits the page number, then builds a TTable,
 * which draws the header and copies the metrics, and only then computes columns and writes rows
 * downwards by one line height. The used height comes from closing the frame under the lowest row.
 * Four of the reports take their figures from CurrentEstimate and, where they list components,
 * from ComponentOrder, so both must be set up before the call; the names report walks EstimateList
 * instead.
 */
#include "reports/tabular_pages.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/checked.h"
#include "core/fixed_texts.h"
#include "core/keyword_codes.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/inherit.h"
#include "engine/results.h"
#include "engine/sizing.h"
#include "reports/report_pages.h"
#include "reports/text_reports.h"
#include "reports/writer_frame.h"

namespace {

constexpr int kComponentsPerPage = 40;
constexpr int kMonthsPerPage = 50;
// Must agree with the four slots of the list that GetNamesPageEstimates fills.
constexpr int kEstimatesPerPage = 4;

// The frame that the five tables share: the header, heading rows from
// 3 LG below it, a rule under the headings, body rows, the outline.
struct TTable {
    TReportCanvas& canvas;
    // Has to stay declared before the metrics below: members are initialised in order of
    // declaration, and it is DrawReportHeader, called for hb, that sets ReportMetrics. In another
    // order the table would copy the values of the page drawn before.
    int hb;  // the y the header returned
    int lm, re, lg, lh;

    TTable(TReportCanvas& c, const TRect& rect, uint8_t code, int16_t page, bool headers, bool printing)
        : canvas(c),
          hb(DrawReportHeader(c, rect, clWhite, clWhite, CurrentEstimate, code, page, headers, false, printing)),
          lm(ReportMetrics.LeftMargin),
          re(ReportMetrics.RightEdge),
          lg(ReportMetrics.LineGap),
          lh(ReportMetrics.LineHeight)
    {
    }

    // A fraction of the full page width counted from 0, not from the left margin: 0.39 of 800 is
    // 312.
    int16_t X(double f) const { return PageColumn(f, 0, re); }
    // Without headers hb is -1, so the headings start at 3 LG - 1 and the same arithmetic serves
    // both cases.
    int FirstHeading() const { return hb + 3 * lg; }
    // The rule under the headings whose last row is at y.
    void RuleBelow(int y) const { DrawRule(canvas, y + 3 * lg / 2 + lh); }
    // The first row after a rule under the row at y.
    int AfterRule(int y) const { return y + 3 * lg + lh; }
    // The frame closed under the row at y, with upright dividers at xs from
    // dividersFrom down to its bottom; the used height.
    int16_t Close(int y, std::initializer_list<int> xs = {}, int dividersFrom = 0) const
    {
        // The same distance as in RuleBelow, so the frame closes under the last row just as a rule
        // would.
        const int bottom = y + 3 * lg / 2 + lh;
        const int16_t used = DrawPageFrame(canvas, hb + 1, bottom);
        // The dividers end at the frame's bottom and so do not change the used height.
        for (int x : xs) {
            canvas.MoveTo(x, dividersFrom);
            canvas.LineTo(x, bottom);
        }
        return used;
    }

    void Left(int x, int y, const std::string& text) const { TextOutLeft(canvas, x, y, text); }
    void Right(int x, int y, const std::string& text) const { TextOutRight(canvas, x, y, text); }
    void Centred(int x1, int x2, int y, const std::string& text) const { TextOutCentered(canvas, x1, x2, y, text); }
};

// The components of a page of a component report, in display order; the
// report's last page.
std::vector<TComponentNode*> PageComponents(int16_t& page, int16_t& lastPage)
{
    std::vector<TComponentNode*> all;
    // The list ends with a null pointer. Only the pointers are copied; the components stay owned
    // elsewhere.
    for (TComponentNode** p = ComponentOrder.Tree; *p; ++p) all.push_back(*p);
    const int n = static_cast<int>(all.size());
    // 40 components give 39 / 40 + 1 = 1 page and 41 give 2. An empty list still has one page.
    lastPage = CheckedCast<int16_t>(n == 0 ? 1 : (n - 1) / kComponentsPerPage + 1);
    // The page is a reference, so the caller goes on with the limited number and its header shows
    // the page really drawn.
    page = std::clamp<int16_t>(page, 1, lastPage);
    const int first = (page - 1) * kComponentsPerPage;
    // For page 2 of 45 components, first is 40 and last is 45, so the page holds five rows.
    const int last = std::min(page * kComponentsPerPage, n);
    return std::vector<TComponentNode*>(all.begin() + std::min(first, n), all.begin() + last);
}

std::string Currency()
{
    // Needs a current estimate. Without a model the result is empty, and a cost heading then reads
    // just "(K)".
    const TCalcModel* m = CurrentEstimate->Model;
    return m ? m->Currency : std::string();
}

}  // namespace

// ---- Size report ------------------------------------------------------------------

void DrawSizingPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                    int16_t& lastPage, int16_t& usedHeight)
{
    // Comes before the table because building the table prints the page number that this call may
    // change.
    const std::vector<TComponentNode*> rows = PageComponents(page, lastPage);
    const TTable t(canvas, rect, kwSIZING, page, headers, printing);
    // Except for xName, these are right edges, so the figures line up on their last digit. The
    // last column ends at the right margin rather than at a fraction of the width.
    const int xName = t.X(0.07), xMaint = t.X(0.39), xEquiv = t.X(0.505), xMethod = t.X(0.575),
              xBrk = t.X(0.61), xNdsi = t.X(0.725), xAdsi = t.X(0.84), xDm = t.X(0.88), xCm = t.X(0.92),
              xIm = t.re - t.lm;

    int y = t.FirstHeading();
    t.Right(xMaint, y, "Size");
    t.Right(xEquiv, y, "Equivalent");
    t.Right(xMethod, y, "Sizing");
    t.Right(xDm, y, "DM");
    t.Right(xCm, y, "CM");
    t.Right(xIm, y, "IM");
    y += t.lh;
    t.Left(t.lm, y, "Lvl");
    t.Left(xName, y, "Component Name");
    t.Right(xMaint, y, "Maintained");
    t.Right(xEquiv, y, "Size");
    t.Right(xMethod, y, "Mthd");
    t.Right(xBrk, y, "BK");
    t.Right(xNdsi, y, "NDSI");
    t.Right(xAdsi, y, "ADSI");
    t.Right(xDm, y, "%");
    t.Right(xCm, y, "%");
    t.Right(xIm, y, "%");
    t.RuleBelow(y);

    const uint8_t style = CurrentEstimate->MaintenanceStyle;
    y = t.AfterRule(y);
    // Starts at the first row's position, so the note below still has a place when there are no
    // rows.
    int lastRow = y;
    for (TComponentNode* c : rows) {
        // This text also decides which columns are filled, so the comparisons below must match the
        // names SizingMethodName returns.
        const std::string method = SizingMethodName(c);
        t.Left(t.lm, y, StripLeadingBlanks(FormatInteger(c->Level, 2)));
        t.Left(xName, y, CharsToStr(c->Name, kNameLength));
        t.Right(xMaint, y, FormatIntegerCommas(GetSizeMaintained(c, style), 8));
        t.Right(xEquiv, y, FormatIntegerCommas(c->Dsi, 8));
        t.Right(xMethod, y, method);
        if (method != "Subc") {
            const std::string breakage = FormatInteger(GetBreakagePercent(c), 2);
            // Compared with the blank because the number is formatted two wide: a breakage of 0
            // leaves the column empty, while 5 is printed.
            if (breakage != " 0") t.Right(xBrk, y, breakage);
        }
        if (method == "Adapt") {
            t.Right(xNdsi, y, FormatIntegerCommas(c->Adaptation.Ndsi, 8));
            t.Right(xAdsi, y, FormatIntegerCommas(c->Adaptation.Adsi, 8));
            // The index does not follow the column order: DM takes 1, CM takes 0 and IM takes 2.
            t.Right(xDm, y, FormatInteger(GetModificationPercent(c, 1), 3));
            t.Right(xCm, y, FormatInteger(GetModificationPercent(c, 0), 3));
            t.Right(xIm, y, FormatInteger(GetModificationPercent(c, 2), 3));
        }
        lastRow = y;
        y += t.lh;
    }
    // Two line heights down leaves one empty line between the last row and the note.
    const int note = lastRow + 2 * t.lh;
    t.Left(t.lm, note, "For adapted components, Size Maintained  =  NDSI + ADSI");
    usedHeight = t.Close(note);
}

// ---- Schedule report ----------------------------------------------------------------

void DrawSchedulePage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                      int16_t& lastPage, int16_t& usedHeight)
{
    const TEstimate* e = CurrentEstimate;
    const int16_t months = RoundUp(e->ProjectMonths);
    // 50 months fit on one page, 49 / 50 + 1 = 1, and 51 need two. No months still count as one
    // page.
    lastPage = CheckedCast<int16_t>(months <= 0 ? 1 : (months - 1) / kMonthsPerPage + 1);
    page = std::clamp<int16_t>(page, 1, lastPage);
    const TTable t(canvas, rect, kwSCHEDULE, page, headers, printing);

    // MarginColumn reads ReportMetrics, so these columns may be computed only after the table has
    // drawn the header.
    auto x = [](double f) { return MarginColumn(f); };
    const int mr = t.lm + canvas.TextWidth("Month");
    const int phaseColumn[kDevelopmentPhaseCount] = {x(0.16), x(0.23), x(0.30), x(0.37), x(0.44)};
    const int xTotal = x(0.53), xCumEffort = x(0.69), xCost = x(0.82), xCumCost = t.re - t.lm;
    // The dividers stand a third of the margin to the right of the month and total columns, clear
    // of the right-aligned figures.
    const int s1 = mr + t.lm / 3, s2 = xTotal + t.lm / 3;
    const std::string currency = Currency();

    int y = t.FirstHeading();
    t.Centred(mr, xTotal, y, "Effort this Month");
    t.Right(xCost, y, "Cost");
    y += t.lh;
    t.Centred(mr, xTotal, y, "(Person-Months)");
    t.Right(xCumEffort, y, "Cumulative");
    t.Right(xCost, y, "(K" + currency + ") This");
    t.Right(xCumCost, y, "Cumulative");
    y += t.lh;
    t.Right(mr, y, "Month");
    for (int p = 0; p < kDevelopmentPhaseCount; ++p) t.Right(phaseColumn[p], y, PhaseAbbreviations[p]);
    t.Right(xTotal, y, "Total");
    t.Right(xCumEffort, y, "Effort");
    t.Right(xCost, y, "Month");
    t.Right(xCumCost, y, "Cost (K" + currency + ")");
    t.RuleBelow(y);

    // Chosen once from the effort of the whole range 0 to 4, so the rows of all pages show the
    // same number of decimals: one up to 1000, none above.
    const int16_t decimals = PhaseRangeEffort(0, 4) <= 1000.0f ? 1 : 0;
    y = t.AfterRule(y);
    // With no months the page ends after the headings: neither outline nor dividers are drawn, and
    // the used height is just past the first row's top.
    if (months <= 0) {
        usedHeight = CheckedCast<int16_t>(y + 1);
        return;
    }
    const int firstMonth = (page - 1) * kMonthsPerPage + 1;
    const int lastMonth = std::min<int>(page * kMonthsPerPage, months);
    double effortSoFar = 0, costSoFar = 0;
    int lastRow = y;
    // Starts at month 1 on later pages too, because the cumulative columns need the earlier
    // months. Page 2 adds up months 1 to 50 without drawing them and then draws from 51.
    for (int m = 1; m <= lastMonth; ++m) {
        float phaseEffort[kDevelopmentPhaseCount];
        double monthEffort = 0, monthCost = 0;
        for (int p = 0; p < kDevelopmentPhaseCount; ++p) {
            // Month m is the window from m - 1 to m, so month 3 covers 2.0 to 3.0.
            phaseEffort[p] = PhaseEffortInWindow(static_cast<float>(m - 1), static_cast<float>(m), p);
            monthEffort += phaseEffort[p];
            monthCost += PhaseCostInWindow(static_cast<float>(m - 1), static_cast<float>(m), p);
        }
        effortSoFar += monthEffort;
        costSoFar += monthCost;
        // The skip must stay below the two running sums; above them, later pages would start their
        // cumulative figures from zero.
        if (m < firstMonth) continue;
        t.Centred(t.lm, mr, y, FormatIntegerCommas(m, 4));
        for (int p = 0; p < kDevelopmentPhaseCount; ++p)
            t.Right(phaseColumn[p], y, FormatRealCommas(phaseEffort[p], 4, decimals));
        t.Right(xTotal, y, FormatRealCommas(static_cast<float>(monthEffort), 5, decimals));
        t.Right(xCumEffort, y, FormatRealCommas(static_cast<float>(effortSoFar), 10, decimals));
        // Costs are divided by 1000 to match the K in the headings. The sums are kept unrounded,
        // so printed figures may not add up exactly to the printed totals.
        t.Right(xCost, y, FormatRealCommas(static_cast<float>(monthCost / 1000.0), 7, decimals));
        t.Right(xCumCost, y, FormatRealCommas(static_cast<float>(costSoFar / 1000.0), 10, decimals));
        lastRow = y;
        y += t.lh;
    }
    usedHeight = t.Close(lastRow, {s1, s2}, t.hb + 1);
}

// ---- Component Structure report -------------------------------------------------------

void DrawStructurePage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                       int16_t& lastPage, int16_t& usedHeight)
{
    const std::vector<TComponentNode*> rows = PageComponents(page, lastPage);
    const TTable t(canvas, rect, kwSTRUCTURE, page, headers, printing);
    const TEstimate* e = CurrentEstimate;
    const int lr = t.lm + canvas.TextWidth("Level");
    const int ns = lr + t.lm / 2;
    const int xSize = t.X(0.63), xEffort = t.X(0.75), xCost = t.X(0.88), xIncrement = t.re - t.lm;
    // Where names below level 4 start; it also sets the width of the indent steps.
    const int nl = t.X(0.3);

    int y = t.FirstHeading();
    t.Right(xEffort, y, "Effort in");
    y += t.lh;
    t.Right(xEffort, y, "Person-");
    t.Right(xCost, y, "Cost");
    t.Right(xIncrement, y, "Incre-");
    y += t.lh;
    t.Left(t.lm, y, "Level");
    t.Left(ns, y, "Component Name");
    t.Right(xSize, y, "Size");
    t.Right(xEffort, y, "Months");
    t.Right(xCost, y, "(K" + Currency() + ")");
    t.Right(xIncrement, y, "ment");
    t.RuleBelow(y);

    const int16_t effortDecimals = PhaseRangeEffort(0, 4) <= 10000.0f ? 1 : 0;
    // The limit is tested before the division by 1000, so it corresponds to 10,000 in the printed
    // unit, the same as the limit for effort.
    const int16_t costDecimals = PhaseRangeCost(0, 4) <= 10000000.0f ? 1 : 0;
    auto effortText = [&](double v) { return FormatRealCommas(static_cast<float>(v), 9, effortDecimals); };
    auto costText = [&](double v) { return FormatRealCommas(static_cast<float>(v / 1000.0), 9, costDecimals); };

    y = t.AfterRule(y);
    int lastRow = y;
    // A quarter of the distance from ns to nl. With ns = 80 and nl = 240 the step is 40: level 1
    // starts at 80, level 3 at 160, and level 5 and deeper all start at 240, so deep names do not
    // run on into the figures.
    const int indent = (nl - ns) / 4;
    for (TComponentNode* c : rows) {
        t.Right(lr, y, FormatIntegerCommas(c->Level, 2));
        t.Left(c->Level <= 4 ? ns + (c->Level - 1) * indent : nl, y, CharsToStr(c->Name, kNameLength));
        t.Right(xSize, y, FormatIntegerCommas(c->Dsi, 8));
        t.Right(xEffort, y, effortText(ComponentEffort(c, 0, 4)));
        t.Right(xCost, y, costText(ComponentCost(c, 0, 4)));
        const int16_t first = GetFirstIncrement(c), last = GetLastIncrement(c);
        // A component within one increment shows a single number; otherwise the first and last are
        // shown as a range.
        t.Right(xIncrement, y,
                first == last ? FormatInteger(first, 8) : FormatInteger(first, 2) + " to " + FormatInteger(last, 2));
        lastRow = y;
        y += t.lh;
    }

    // These lines concern the whole estimate, not the rows of a page, so they appear once, after
    // the last component, and only with more than one increment.
    if (page == lastPage && e->IncrementCount > 1) {
        const int initialRow = lastRow + 3 * t.lg + t.lh;
        double initEffort = 0, initCost = 0, breakageEffort = 0, breakageCost = 0;
        InitialRqPd(e, initEffort, initCost);
        TotalBreakage(breakageEffort, breakageCost);
        if (initEffort > 0) {
            t.Left(t.lm, initialRow, "Increment #1 Initial RQ & PD");
            t.Right(xEffort, initialRow, effortText(initEffort));
            t.Right(xCost, initialRow, costText(initCost));
            // lastRow moves only when a line is really drawn, so the frame closes under the lowest
            // visible line.
            lastRow = initialRow;
        }
        if (breakageEffort > 0) {
            // Placed relative to initialRow whether or not that line was drawn, so the breakage
            // line keeps its position.
            const int breakageRow = initialRow + t.lh;
            t.Left(t.lm, breakageRow, "Total Breakage (all increments)");
            t.Right(xEffort, breakageRow, effortText(breakageEffort));
            t.Right(xCost, breakageRow, costText(breakageCost));
            lastRow = breakageRow;
        }
    }
    usedHeight = t.Close(lastRow);
}

// ---- Activity report --------------------------------------------------------------------

void DrawActivityPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                      int16_t& lastPage, int16_t& usedHeight)
{
    lastPage = 1;
    // The report has a single page, so whatever page was asked for, the header shows 1.
    page = 1;
    const TTable t(canvas, rect, kwACTIVITY, page, headers, printing);
    const int titleY = t.FirstHeading();
    t.Centred(1, t.re, titleY, "Effort in Person-Months");

    const int nw = t.lm + canvas.TextWidth("Product Design ");
    // The columns share the space between the activity names and the right margin. With lm 20, re
    // 800 and nw 140 the span is 640, and 0.14 gives 229.6, rounded to 230.
    const int span = t.re - t.lm - nw;
    auto x = [&](double f) { return PageColumn(f, nw, span); };
    const int column[kDevelopmentPhaseCount] = {x(0.14), x(0.29), x(0.44), x(0.59), x(0.74)};
    const int xTotal = x(0.89), xMaint = t.re - t.lm;

    int y = titleY + 3 * t.lg + t.lh;
    t.Right(xTotal, y, "Total");
    y += t.lh;
    t.Left(t.lm, y, "Activity");
    for (int p = 0; p < kDevelopmentPhaseCount; ++p) t.Right(column[p], y, PhaseAbbreviations[p]);
    t.Right(xTotal, y, "RQ to IT");
    t.Right(xMaint, y, "MN");
    t.RuleBelow(y);

    // One precision for the whole table, taken from the total effort of phases 0 to 4; from
    // 100,000 on the decimals are dropped.
    const int16_t decimals = PhaseEffort(0) + PhaseRangeEffort(1, 4) < 100000.0f ? 1 : 0;
    auto text = [&](double v, int16_t width) { return FormatRealCommas(static_cast<float>(v), width, decimals); };
    // The order must match the first index of the array that ActivityBreakdown fills, since the
    // names are paired with the figures by position.
    static const char* const kActivities[kActivityCount] = {
        "Requirements", "Product Design", "Programming", "Test Plans",
        "V & V",        "Project Office", "CM/QA",       "Manuals"};
    double value[kActivityCount][kPhaseCount] = {};
    ActivityBreakdown(value);
    double columnSum[kPhaseCount] = {};

    y = t.AfterRule(y);
    int lastRow = y;
    for (int a = 0; a < kActivityCount; ++a) {
        t.Left(t.lm, y, kActivities[a]);
        double rowSum = 0;
        for (int p = 0; p < kDevelopmentPhaseCount; ++p) {
            t.Right(column[p], y, text(value[a][p], 8));
            // Only the development phases enter the row total; column 5 is printed separately
            // under MN, as the heading "RQ to IT" implies.
            rowSum += value[a][p];
        }
        t.Right(xMaint, y, text(value[a][5], 6));
        t.Right(xTotal, y, text(rowSum, 9));
        // Runs over kPhaseCount, not just the development phases, so that the MN column gets its
        // total too.
        for (int p = 0; p < kPhaseCount; ++p) columnSum[p] += value[a][p];
        lastRow = y;
        y += t.lh;
    }
    t.RuleBelow(lastRow);
    const int totals = t.AfterRule(lastRow);
    t.Left(t.lm, totals, "Totals");
    double sum = 0;
    for (int p = 0; p < kDevelopmentPhaseCount; ++p) {
        t.Right(column[p], totals, text(columnSum[p], 8));
        // The grand total is built from the unrounded column sums, not from the printed texts.
        sum += columnSum[p];
    }
    t.Right(xTotal, totals, text(sum, 9));
    t.Right(xMaint, totals, text(columnSum[5], 6));

    // The divider separates the activity names from the figures and starts at the header's bottom,
    // so it also passes through the title and heading rows.
    usedHeight = t.Close(totals, {nw}, t.hb);
}

// ---- Estimate Names report ----------------------------------------------------------------

int16_t NamesPageCount()
{
    // Counted anew on each call, so the result follows changes in the list. Four estimates give
    // one page, five give two, and an empty list gives one.
    int n = 0;
    for (const TEstimate* e = EstimateList; e; e = e->Next) ++n;
    return CheckedCast<int16_t>(n == 0 ? 1 : (n - 1) / kEstimatesPerPage + 1);
}

void GetNamesPageEstimates(int16_t page, TEstimate* list[4])
{
    // Cleared first, so unused slots are null. Filling starts at slot 0 without gaps, which lets a
    // caller stop at the first null.
    std::fill(list, list + kEstimatesPerPage, nullptr);
    const int first = (page - 1) * kEstimatesPerPage;
    int i = 0;
    for (TEstimate* e = EstimateList; e; e = e->Next, ++i)
        if (i >= first && i < first + kEstimatesPerPage) list[i - first] = e;
}

void DrawNamesPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                   int16_t& lastPage, int16_t& usedHeight)
{
    lastPage = NamesPageCount();
    page = std::clamp<int16_t>(page, 1, lastPage);
    TEstimate* shown[kEstimatesPerPage];
    GetNamesPageEstimates(page, shown);
    const TTable t(canvas, rect, kwNAMES, page, headers, printing);
    const int labelX = t.lm + canvas.TextWidth("M");
    const int vx = t.lm + canvas.TextWidth("Estimate Name: ");

    int y = t.FirstHeading();
    // If there are no estimates, this makes the frame close around a single empty line.
    int lastLine = y;
    for (TEstimate* e : shown) {
        if (!e) break;
        const TCalcModel* m = e->Model;
        char comment[kCommentLength];
        // A fixed-length buffer: it is read below with an explicit length, not up to a terminating
        // zero, and its trailing blanks are removed.
        GetEstimateComment(e, comment);
        const std::string modelFile =
            !m ? std::string()
               : (!m->FileName.empty() && m->FileName[0] == ':') ? std::string("Built in") : WordTail(m->FileName, 41);
        const std::pair<const char*, std::string> lines[] = {
            {"Estimate Name:", CharsToStr(e->Name, kNameLength)},
            {"Estimate ID:", GetEstimateId(e)},
            {"File:", WordTail(e->FileName, 41)},
            {"Mode:", ModeNameLeft(e->DevelopmentMode, m && m->EquationFamily == 2)},
            {"Saved:", e->Modified ? "No" : "Yes"},
            {"Description:", StripTrailingBlanks(std::string_view(comment, kCommentLength))},
            {"Model:", m ? CharsToStr(m->Name, kModelNameLength) : std::string()},
            {"Model ID:", m ? CharsToStr(m->ID, kModelIdLength) : std::string()},
            {"Model File:", modelFile},
        };
        bool firstLine = true;
        for (const auto& [label, value] : lines) {
            // The first label stands at the margin and the others are indented by the width of an
            // M, which marks where each estimate begins.
            t.Left(firstLine ? t.lm : labelX, y, label);
            t.Left(vx, y, value);
            firstLine = false;
            lastLine = y;
            y += t.lh;
        }
        // With its nine lines, a block therefore takes ten line heights.
        y += t.lh;  // the empty line that ends a block
    }
    // Comes to lastLine + LH + 3 LG / 2, the same distance that Close leaves. It is based on
    // lastLine rather than y, so the empty line after the last block is not counted.
    usedHeight = DrawPageFrame(canvas, t.hb + 1, lastLine + 2 * t.lh + 3 * t.lg / 2 - t.lh);
}
