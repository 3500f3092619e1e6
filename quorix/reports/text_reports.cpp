// The Activity, Detail, Component Structure, Size, Schedule and Estimate
// Names reports in their fixed-width text form.
#include <string>
#include <vector>

#include "core/fixed_texts.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/calculate.h"
#include "engine/equations.h"
#include "engine/inherit.h"
#include "engine/results.h"
#include "engine/sizing.h"
#include "reports/report_output.h"
#include "reports/text_reports.h"
#include "reports/writer_frame.h"

namespace {

// A stale estimate is calculated first; false when that failed (its error
// has been reported) and the report must write nothing.
bool ResultsReady()
{
    // Tested before ResultsStale is read. With no current estimate the report writers return
    // before any printer control text or line has gone out.
    if (!CurrentEstimate) return false;
    if (CurrentEstimate->ResultsStale) {
        bool failed = false;
        CalculateEstimate(failed);
        if (failed) return false;
    }
    return true;
}

// Reports that need results call this after ResultsReady, so a failed calculation leaves no status
// text and no new date stamp behind. The stamp is taken even when output is off.
void BeginReport()
{
    if (ReportOutputOn) ShowStatus(ReportStatusText);
    StampReportDateTime();
}

// Copies exactly n characters, blanks and zero characters included, so columns built from
// fixed-length names keep their width. The source must hold at least n readable characters.
std::string Field(const char* text, size_t n) { return std::string(text, n); }

bool HasSubcomponents(const TComponentNode* c) { return c->Links.FirstSubcomponent != nullptr; }

// Status, page number and line count of one report, and the steps of its pages.
class TReportPages {
public:
    // The line buffer is shared by the writers, so it is emptied here; text left in it would
    // otherwise start this report's first line.
    explicit TReportPages(uint8_t code) : code_(code) { ClearReportLine(); }

    // Each change of status_ happens behind this test, so once the report has stopped it stays
    // stopped and Line, PageHeader and Finish do nothing. Text added straight to the line buffer
    // is not guarded, which is why callers test Going() before building a line in pieces.
    bool Going() const { return status_ == kReportGoOn; }
    int16_t Lines() const { return lines_; }
    // The writers use a count of 0 as the mark that a page header is due before the next row.
    void SetLines(int16_t n) { lines_ = n; }
    void CountLines(int16_t n) { lines_ = static_cast<int16_t>(lines_ + n); }
    // With a page length of 60 and 59 lines counted, Room(1) holds and Room(2) does not.
    bool Room(int16_t need) const { return ReportPageLength() - lines_ >= need; }

    // Ends the line that is being built.
    void Line()
    {
        if (Going()) status_ = EndReportLine(false);
    }
    void Line(const std::string& text)
    {
        if (!Going()) return;
        AddToReportLine(text);
        Line();
    }

    // Control text, the five header lines and the report's headings; the
    // line count becomes `lines`.
    template <class Headings>
    void PageHeader(Headings headings, int16_t lines)
    {
        if (!Going()) return;
        // page_ still counts the pages begun so far: 0 selects the start text, and later pages
        // send a page break. It is raised only after the control text went out, so the first
        // header gets number 1.
        PrinterControlOk = SendPrinterControl(page_ == 0 ? kControlStart : kControlPageBreak);
        if (!PrinterControlOk) {
            status_ = kReportStop;
            return;
        }
        ++page_;
        status_ = WriteReportHeader(code_, page_);
        // Runs even when the header has just stopped the report; headings go through Line, which
        // then writes nothing. The line count is set in that case too, so callers must test
        // Going() again and not rely on Lines().
        headings();
        lines_ = lines;
    }

    // The end control text, then the stop that ends the report.
    void Finish()
    {
        if (!Going()) return;
        if (!SendPrinterControl(kControlEnd)) {
            status_ = kReportStop;
            return;
        }
        status_ = EndReportLine(true);
        // Kept apart from status_, because after the end neither a completed nor a broken-off
        // report is Going(). It stays false when the report stopped earlier or the end control
        // text failed.
        finished_ = true;
    }
    bool Finished() const { return finished_; }

private:
    uint8_t code_;
    uint8_t status_ = kReportGoOn;
    int16_t page_ = 0;
    int16_t lines_ = 0;
    bool finished_ = false;
};

// ---- Size report -----------------------------------------------------------

void SizeHeadings(TReportPages& r)
{
    r.Line("     Component          Size"
           "          Sizing" + std::string(24, ' ') + "DM  CM  IM       Size");
    r.Line(" Lvl Name         Maintained     Size Me"
           "thod BRK     NDSI     ADSI   %   %   %");
    r.Line(" --- ------------ ---------- -------- "
           "------ --- -------- -------- --- --- ---");
}

void SizeFootnote(TReportPages& r)
{
    r.Line("");
    r.Line("For adapted components, Size Maintained = NDSI + ADSI");
}

// What the Size report's rows ask, component after component in display
// order: its BRK of the leaves, the DM, CM and IM of the adapted ones.
struct TSizeRows {
    TDisplayOrder order;
    TInheritedDownTheTree<int16_t> breakage;
    TInheritedDownTheTree<int16_t> modification[3];  // by index: CM, DM, IM
};

// Builds one row in the line buffer without ending it; the caller does that. Rows must come in
// display order with the same `rows` object, since a subcomponent can take inherited values from
// the rows above it.
void SizeRow(TComponentNode* c, uint8_t style, TSizeRows& rows)
{
    const std::string method = SizingMethodName(c);
    const bool parent = method == "Subc";
    const bool adapted = method == "Adapt";
    AddIntToReportLine(c->Level, 4);
    AddToReportLine(" ");
    AddToReportLine(Field(c->Name, kNameLength));
    AddIntToReportLine(rows.order.SizeMaintained(c, style), 11);
    AddIntToReportLine(c->Dsi, 9);
    AddToReportLine(RightAligned(method, 7));
    TInheritedInt16& brak = c->Breakage;
    // A parent prints no breakage of its own, but its setting is handed on for the components
    // below it that inherit.
    if (parent) rows.breakage.Pass(c, brak.Inherit, brak.Value);
    const std::string breakage =
        parent ? std::string("   0")
               : FormatInteger(rows.breakage.Get(c, brak.Inherit, brak.Value, GetBreakagePercent), 4);
    // A parent and a leaf with zero breakage both arrive here as "   0" and print as four blanks.
    // The comparison relies on the width of 4 used above.
    AddToReportLine(breakage == "   0" ? std::string(4, ' ') : breakage);
    TModification& m = c->Modification;
    auto modification = [&](int index) {
        return rows.modification[index].Get(c, m.Inherit[index], m.Percent[index],
                                            [index](TComponentNode* n) { return GetModificationPercent(n, index); });
    };
    if (adapted) {
        AddIntToReportLine(c->Adaptation.Ndsi, 9);
        AddIntToReportLine(c->Adaptation.Adsi, 9);
        // The values are stored as CM, DM, IM but the headings read DM, CM, IM, hence the index
        // order 1, 0, 2.
        AddIntToReportLine(modification(1), 4);
        AddIntToReportLine(modification(0), 4);
        AddIntToReportLine(modification(2), 4);
    } else {
        // Components that are not adapted print none of the three percentages, yet pass them on so
        // that adapted ones further down can inherit them.
        for (int index = 0; index < 3; ++index) rows.modification[index].Pass(c, m.Inherit[index], m.Percent[index]);
        // Stands in for the five columns of an adapted row: 9 + 9 + 4 + 4 + 4 = 30.
        AddBlanksToReportLine(30);
    }
    AddToReportLine(" ");
}

// ---- Activity report ---------------------------------------------------------

constexpr const char* kActivityLabels[kActivityCount] = {
    " Requirements|", " Prod Design |", " Programming |", " Test Plans  |",
    " V & V       |", " Proj Office |", " CM/QA       |", " Manuals     |",
};

constexpr const char* kActivityRule = " ------------| -------  -------  -------  -------"
                                      "  -------   -------   -------";

// ---- Schedule report ---------------------------------------------------------------

void ScheduleHeadings(TReportPages& r)
{
    r.Line("       ----------  Effort this Month  ----------"
           "             Cost");
    r.Line("       ----------   (Staff-Months)    ---------- Cumulative"
           "  This   Cumulative");
    r.Line(" Month   RQ     PD     DD     CT     IT "
           "   Total   Effort    Month  Cost  (K" + CurrencySymbol() + ")");
    r.Line(" ----- ----- ------ ------ ------ ------"
           " ------- ---------- ------- ----------");
}

// ---- Component Structure report ------------------------------------------------------

void StructureHeadings(TReportPages& r)
{
    r.Line(std::string(47, ' ') + "   Staff-      Cost            ");
    r.Line(" Level/Component Name                   "
           "  DSI     Months      (K" + CurrencySymbol() + ")   Increment");
    r.Line(" ------------------------               --"
           "----    ------     -----   ---------");
}

}  // namespace

// The order of the tests is the precedence: subcomponents hide any sizing of the component itself,
// and function points win over adaptation when both are in use. SizeRow compares the returned
// words, so changing one here changes its branches.
const char* SizingMethodName(const TComponentNode* c)
{
    if (HasSubcomponents(c)) return "Subc";
    if (c->FunctionPoints.InUse) return "FPs";
    if (c->Adaptation.InUse) return "Adapt";
    return "SLOC";
}

void ActivityBreakdown(double value[kActivityCount][kPhaseCount])
{
    const TCalcModel& m = *CurrentEstimate->Model;
    // The shares depend on the size of the whole estimate, taken at the root, and so does the band
    // found below.
    const int32_t size = GetComponentDsi(CurrentEstimate->Root);
    int lo = 0;
    int hi = 0;
    FindSizeBand(size, lo, hi);
    // In the last band there is no higher bound to interpolate towards, so f stays 0 and the last
    // column is used as it is.
    const bool last = lo == kSizeBandCount - 1;
    // f is the position of the size between the two bounds. With bounds 2000 and 8000, a size of
    // 5000 gives 3000 / 6000 = 0.5. A size below the lower bound makes f negative, which extends
    // the line downwards.
    const double f = last ? 0.0
                          : (size - static_cast<double>(m.SizeBandBounds[lo])) /
                                (static_cast<double>(m.SizeBandBounds[hi]) - m.SizeBandBounds[lo]);
    const uint8_t mode = GetDevelopmentMode();
    for (int p = 0; p < kPhaseCount; ++p) {
        const double effort = PhaseEffort(p);
        for (int a = 0; a < kActivityCount; ++a) {
            const float* t = m.ActivityDistribution[mode][p][a];
            // The table holds percentages. With f = 0.5 and entries of 16 and 20 the share is (16
            // + 4 * 0.5) / 100 = 0.18, so a phase of 50 staff-months gives 9 to this activity.
            const double share = last ? t[kSizeBandCount - 1] / 100.0 : (t[lo] + (t[hi] - t[lo]) * f) / 100.0;
            value[a][p] = effort * share;
        }
    }
}

void WriteSizeReport()
{
    if (!ResultsReady()) return;
    BeginReport();
    TReportPages r(117);
    const uint8_t style = CurrentEstimate->MaintenanceStyle;
    // One object for the whole report, because its members carry inherited values and rolled-up
    // sizes from row to row.
    TSizeRows rows;
    for (TComponentNode* c : rows.order.Components()) {
        if (!r.Going()) break;
        // The header is written only when a row is waiting for it, so a last row that exactly
        // fills its page is not followed by a page without rows. The 8 is five header lines and
        // three heading lines.
        if (r.Lines() == 0) r.PageHeader([&] { SizeHeadings(r); }, 8);
        if (!r.Going()) break;
        SizeRow(c, style, rows);
        r.Line();
        r.CountLines(1);
        if (!r.Room(1)) {
            SizeFootnote(r);
            r.SetLines(0);
        }
    }
    // A full page has already had its footnote and set the count to 0, so this closes only a page
    // that is partly filled.
    if (r.Lines() != 0) SizeFootnote(r);
    r.Finish();
}

void WriteActivityReport()
{
    if (!ResultsReady()) return;
    BeginReport();
    TReportPages r(1);
    r.PageHeader(
        [&] {
            r.Line("             |");
            r.Line("             |             Effort in Staff-Months");
            r.Line("             |                                 "
                   "               Total     Maint");
            r.Line(" Activity    |     RQ       PD       DD       CT"
                   "       IT     Effort    Effort");
            r.Line(kActivityRule);
        },
        10);
    if (!r.Going()) return;

    double value[kActivityCount][kPhaseCount] = {};
    ActivityBreakdown(value);
    double columnSum[kPhaseCount] = {};
    for (int a = 0; a < kActivityCount && r.Going(); ++a) {
        AddToReportLine(kActivityLabels[a]);
        double total = 0;
        for (int p = 0; p < kDevelopmentPhaseCount; ++p) {
            if (p > 0) AddToReportLine(" ");
            AddRealToReportLine(static_cast<float>(value[a][p]), 8, 1);
            // Row totals add the unrounded values of phases 0 to 4. Maintenance, phase 5, has its
            // own column and is left out of the total.
            total += value[a][p];
        }
        AddToReportLine(" ");
        AddRealToReportLine(static_cast<float>(total), 9, 1);
        AddToReportLine(" ");
        AddRealToReportLine(static_cast<float>(value[a][5]), 9, 1);
        r.Line();
        // The sums are taken before rounding, so the Totals line can differ from the sum of the
        // printed figures: eight activities of 0.04 print as 0.0 each but total 0.3.
        for (int p = 0; p < kPhaseCount; ++p) columnSum[p] += value[a][p];
    }
    r.Line(kActivityRule);
    if (r.Going()) {
        AddToReportLine(" Totals      |");
        double total = 0;
        for (int p = 0; p < kDevelopmentPhaseCount; ++p) {
            if (p > 0) AddToReportLine(" ");
            AddRealToReportLine(static_cast<float>(columnSum[p]), 8, 1);
            total += columnSum[p];
        }
        AddToReportLine(" ");
        AddRealToReportLine(static_cast<float>(total), 9, 1);
        AddToReportLine(" ");
        AddRealToReportLine(static_cast<float>(columnSum[5]), 9, 1);
        r.Line();
    }
    r.Finish();
}

TDetailFigures DetailFigures(const TComponentNode* c)
{
    const TEstimate* e = CurrentEstimate;
    TDetailFigures f;
    // The root stands for the whole estimate, and its increment count then decides between the
    // single and the several case. Any other component gets the component case, whatever the
    // number of increments.
    f.kind = c != e->Root ? kDetailComponent : e->IncrementCount > 1 ? kDetailSeveral : kDetailSingle;
    const bool component = f.kind == kDetailComponent;
    for (int p = 0; p < kPhaseCount; ++p) {
        f.effort[p] = component ? ComponentEffort(c, p, p) : PhaseEffort(p);
        f.cost[p] = component ? ComponentCost(c, p, p) : PhaseCost(p);
    }
    f.subtotalEffort = component ? ComponentEffort(c, 1, 4) : PhaseRangeEffort(1, 4);
    f.subtotalCost = component ? ComponentCost(c, 1, 4) : PhaseRangeCost(1, 4);
    // In the other two cases months and delay keep their zeros, and Staffing() then returns 0 and
    // does not divide.
    if (f.kind == kDetailSingle) {
        for (int p = 0; p < kDevelopmentPhaseCount; ++p) {
            f.months[p] = PhaseMonths(p);
            f.delay += e->Phasing.Delays[p][0];
        }
    }
    return f;
}

void InitialRqPd(const TEstimate* e, double& effort, double& cost)
{
    // One term is widened to double first, so the addition is not done in float.
    effort = static_cast<double>(e->EffortByPhase[0][0]) + e->EffortByPhase[1][0];
    cost = static_cast<double>(e->CostByPhase[0][0]) + e->CostByPhase[1][0];
}

void TotalBreakage(double& effort, double& cost)
{
    // Both results are cleared here, so the caller need not set them. Increments are counted from
    // 1 and phase 0 is not asked for breakage.
    effort = 0;
    cost = 0;
    for (int i = 1; i <= CurrentEstimate->IncrementCount; ++i)
        for (int p = 1; p < kDevelopmentPhaseCount; ++p) {
            effort += IncrementPhaseBreakageEffort(i, p);
            cost += IncrementPhaseBreakageCost(i, p);
        }
}

void WriteDetailReport(uint8_t& stopped)
{
    // Set before anything can fail, so each early return reports an incomplete page; it is cleared
    // only after Finish() has completed the report.
    stopped = 1;
    if (!ResultsReady()) return;
    BeginReport();
    TEstimate* e = CurrentEstimate;
    // Without a selected component the report falls back to the root and so describes the whole
    // estimate.
    TComponentNode* c = e->Current ? e->Current : e->Root;
    const TDetailFigures f = DetailFigures(c);
    const TDetailKind kind = f.kind;
    TReportPages r(107);
    r.PageHeader([] {}, 5);
    if (!r.Going()) return;

    auto real = [](double x, int16_t width) { AddRealToReportLine(static_cast<float>(x), width, 1); };
    // One line: its left part, then the right part of the report's case;
    // the component case's is appended by `component`, in pieces where it is
    // built from the component (no line of this page is long enough to be
    // cut, so the pieces give the same line).
    auto lineWith = [&](auto left, std::string_view single, std::string_view several, auto component) {
        if (!r.Going()) return;
        left();
        switch (kind) {
        case kDetailSingle: AddToReportLine(single); break;
        case kDetailSeveral: AddToReportLine(several); break;
        case kDetailComponent: component(); break;
        }
        r.Line();
    };
    auto line = [&](auto left, std::string_view single, std::string_view several, std::string_view component) {
        lineWith(left, single, several, [component] { AddToReportLine(component); });
    };
    auto none = [] {};
    auto phaseLeft = [&](std::string_view label, int p) {
        // label and p are copied because the returned function runs after this call has ended. f
        // and the number formatter are used by reference and live until the writer returns.
        return [&, label, p] {
            AddToReportLine(label);
            real(f.effort[p], 11);
            AddBlanksToReportLine(5);
            real(f.cost[p] / 1000.0, 11);
        };
    };
    // The right-hand texts built from figures are built only in their own
    // case, those of the component case in the line itself: a report of
    // every component writes this page for each.
    const bool single = kind == kDetailSingle;
    // Months and staff of a phase, single-increment case only.
    auto monthsAndStaff = [&](int p) {
        if (!single) return std::string();
        return std::string(4, ' ') + FormatReal(static_cast<float>(f.months[p]), 7, 1) +
               FormatReal(static_cast<float>(f.Staffing(p)), 11, 1);
    };
    // The left part of a line is 56 columns wide: a label of 29, effort in 11, 5 blanks and cost
    // in 11. Lines with an empty left part must supply these columns themselves, so kAnd has 56 +
    // 9 = 65 blanks and the breakage text 56 + 3 = 59.
    constexpr std::string_view rule = " ------------------------     ------------     ---------";
    // The fixed right-hand texts made of blanks and words, built once.
    static const std::string kAnd = std::string(65, ' ') + "AND";
    static const std::string kEffortBreakage = std::string(59, ' ') + "Effort & Breakage  ";

    line(
        [&] {
            AddToReportLine(" Phase                        Staff-Months     Cost (K");
            AddToReportLine(CurrencySymbol());
            AddToReportLine(")");
        },
         "     Months      Staff", "   This page includes", "        Component Name");
    line([&] { AddToReportLine(rule); }, "     ------     ------", "   the Effort and Cost", "        --------------");
    lineWith(phaseLeft(" RQ -- Requirements          ", 0), monthsAndStaff(0), "   from each component",
         [&] { AddBlanksToReportLine(9), AddToReportLine(std::string_view(c->Name, kNameLength)); });
    // Written in all three cases, as a blank line where there is no text, so the rows below stay
    // at the same height on the page.
    line(none, "", kAnd, "");
    line(phaseLeft(" PD -- Product Design        ", 1), monthsAndStaff(1), "   any Effort and Cost",
         "        Component ID     ");
    line(phaseLeft(" DD -- Detailed Design       ", 2), monthsAndStaff(2), "   due to breakage",
         "        ---------------- ");
    lineWith(phaseLeft(" CT -- Code & Unit Test      ", 3), monthsAndStaff(3), "         AND",
         [&] { AddBlanksToReportLine(9), AddToReportLine(GetComponentId(c)); });
    line(phaseLeft(" IT -- Integration & Test    ", 4), monthsAndStaff(4), "   any Effort and Cost", "");
    line([&] { AddToReportLine(rule); }, "     ------           ", "   due to Increment #1", "        Level        ");
    line(
        [&] {
            AddToReportLine(" Subtotals (PD+DD+CT+IT)     ");
            real(f.subtotalEffort, 11);
            AddBlanksToReportLine(5);
            real(f.subtotalCost / 1000.0, 11);
        },
        single
            ? std::string(4, ' ') + FormatReal(static_cast<float>(f.SubtotalMonths()), 7, 1)
            : std::string(),
        "   Initial RQ & PD.", "        ---------------- ");
    lineWith(none, "", "", [&] { AddBlanksToReportLine(63), AddIntToReportLine(c->Level, 3); });
    // An extra line of the single case, left out when there is no delay. It is built outside
    // lineWith and therefore needs its own Going() test.
    if (single && f.delay > 0 && r.Going()) {
        // The label's 21 columns and 39 blanks make 60, so the figure of width 7 falls in the
        // Months column, which also starts after 56 + 4.
        AddToReportLine(" Delay between phases" + std::string(39, ' '));
        real(f.delay, 7);
        r.Line();
    }
    line(
        [&] {
            AddToReportLine(" Totals (RQ+PD+DD+CT+IT)     ");
            real(f.TotalEffort(), 11);
            AddBlanksToReportLine(5);
            real(f.TotalCost() / 1000.0, 11);
        },
        single ? std::string(4, ' ') + FormatReal(e->ProjectMonths, 7, 1) : std::string(), "   See the", "");
    // The total months above come from the estimate's own project duration, not from adding up the
    // phase months.
    line(none, "", kEffortBreakage, "");
    line(
        [&] {
            AddToReportLine(" MN -- Maintenance (per year) ");
            // This label has 30 columns, one more than the others, so the effort gets a width of
            // 10 instead of 11 and still ends in the same column. The staff figure further right
            // spreads the annual effort over 12 months: 24 staff-months show as 2.0.
            real(f.effort[5], 10);
            AddBlanksToReportLine(5);
            real(f.cost[5] / 1000.0, 11);
        },
        single ? std::string(11, ' ') + FormatReal(static_cast<float>(f.effort[5] / 12.0), 11, 1) : std::string(),
        "   report for details.", "");
    r.Finish();
    if (r.Finished()) stopped = 0;
}

void WriteComponentStructureReport()
{
    if (!ResultsReady()) return;
    BeginReport();
    TEstimate* e = CurrentEstimate;
    // The decimals are chosen once from the whole estimate's total, so a column does not mix
    // formats. A total of exactly 10000 staff-months keeps its decimal; anything above drops it.
    const int16_t effortDecimals = PhaseRangeEffort(0, 4) > 10000.0f ? 0 : 1;
    // The test is on plain currency units while the column shows thousands, so the limit of
    // 10000000 corresponds to a printed 10000.
    const int16_t costDecimals = PhaseRangeCost(0, 4) > 10000000.0f ? 0 : 1;
    TReportPages r(121);
    auto header = [&] {
        if (r.Lines() == 0) r.PageHeader([&] { StructureHeadings(r); }, 8);
        return r.Going();
    };
    auto counted = [&] {
        r.CountLines(1);
        // Setting the count to 0 only marks the page as full. The next line that is really written
        // brings the new header, be it a component row or a closing line.
        if (!r.Room(1)) r.SetLines(0);
    };
    TDisplayOrder order;
    for (TComponentNode* c : order.Components()) {
        if (!r.Going() || !header()) break;
        // Four columns for each level: level 1 starts at 0, level 3 at 8, level 6 at 20. Deeper
        // levels stay at 20.
        const int16_t indent = c->Level > 5 ? 20 : static_cast<int16_t>((c->Level - 1) * 4);
        AddBlanksToReportLine(indent);
        AddIntToReportLine(c->Level, 2);
        AddToReportLine(":  ");
        AddToReportLine(Field(c->Name, kNameLength));
        // Gives back what the indent took, so DSI and the columns after it line up at any level:
        // level 3 uses 8 before the name and 12 after it.
        AddBlanksToReportLine(static_cast<int16_t>(20 - indent));
        AddBlanksToReportLine(2);
        AddIntToReportLine(c->Dsi, 7);
        AddToReportLine(" ");
        AddRealToReportLine(ComponentEffort(c, 0, 4), 9, effortDecimals);
        AddToReportLine(" ");
        AddRealToReportLine(static_cast<float>(ComponentCost(c, 0, 4) / 1000.0), 9, costDecimals);
        AddBlanksToReportLine(4);
        const int16_t first = order.FirstIncrement(c);
        const int16_t last = order.LastIncrement(c);
        // Both forms are 8 columns wide: one number in 8, or 2 + 4 + 2 for a range such as " 2 to
        // 4".
        if (first == last) {
            AddIntToReportLine(first, 8);
        } else {
            AddIntToReportLine(first, 2);
            AddToReportLine(" to ");
            AddIntToReportLine(last, 2);
        }
        AddToReportLine(" ");
        r.Line();
        counted();
    }
    // Initial RQ & PD and breakage are not part of the component rows, so an estimate of several
    // increments lists them after the tree.
    if (e->IncrementCount > 1) {
        double initialEffort = 0, initialCost = 0, breakageEffort = 0, breakageCost = 0;
        InitialRqPd(e, initialEffort, initialCost);
        TotalBreakage(breakageEffort, breakageCost);
        auto closingLine = [&](const std::string& label, double effort, double cost) {
            if (!r.Going() || !header()) return;
            AddToReportLine(label);
            // An empty label gives a blank separating line without figures; it is counted against
            // the page like the others.
            if (!label.empty()) {
                AddRealToReportLine(static_cast<float>(effort), 9, effortDecimals);
                AddToReportLine(" ");
                AddRealToReportLine(static_cast<float>(cost / 1000.0), 9, costDecimals);
            }
            r.Line();
            counted();
        };
        // Keeps the separator to one blank line, whichever of the two closing lines comes first.
        bool emptyLineWritten = false;
        if (initialEffort > 0) {
            closingLine("", 0, 0);
            emptyLineWritten = true;
            closingLine(" Increment #1 Initial RQ & PD                  ", initialEffort, initialCost);
        }
        if (breakageEffort > 0) {
            if (!emptyLineWritten) closingLine("", 0, 0);
            closingLine(" Total Breakage (all increments)               ", breakageEffort, breakageCost);
        }
    }
    r.Finish();
}

void WriteScheduleReport()
{
    if (!ResultsReady()) return;
    BeginReport();
    const int16_t months = RoundUp(CurrentEstimate->ProjectMonths);
    TReportPages r(113);
    // The nine header lines count as eight, so a printed page holds 51 lines.
    auto header = [&] {
        if (r.Lines() == 0) r.PageHeader([&] { ScheduleHeadings(r); }, 8);
        return r.Going();
    };
    // With no months the loop below does not run, so the header is written here; otherwise the
    // report would end without a page.
    if (months <= 0) header();
    double cumulativeEffort = 0;
    double cumulativeCost = 0;
    for (int m = 1; m <= months; ++m) {
        if (!r.Going() || !header()) break;
        AddIntToReportLine(m, 4);
        AddToReportLine(" ");
        double monthEffort = 0;
        double monthCost = 0;
        for (int p = 0; p < kDevelopmentPhaseCount; ++p) {
            // Month m covers the time from m - 1 to m, so row 3 shows the effort falling between 2
            // and 3.
            const float effort = PhaseEffortInWindow(static_cast<float>(m - 1), static_cast<float>(m), p);
            AddToReportLine(" ");
            AddRealToReportLine(effort, 6, 1);
            monthEffort += effort;
            monthCost += PhaseCostInWindow(static_cast<float>(m - 1), static_cast<float>(m), p);
        }
        // The running sums are kept in double and unrounded; rounding takes place only in the
        // printed copy and does not build up over the months.
        cumulativeEffort += monthEffort;
        cumulativeCost += monthCost;
        AddToReportLine(" ");
        AddRealToReportLine(static_cast<float>(monthEffort), 7, 1);
        AddToReportLine(" ");
        AddRealToReportLine(static_cast<float>(cumulativeEffort), 10, 1);
        AddToReportLine(" ");
        AddRealToReportLine(static_cast<float>(monthCost / 1000.0), 7, 1);
        AddToReportLine(" ");
        AddRealToReportLine(static_cast<float>(cumulativeCost / 1000.0), 10, 1);
        r.Line();
        r.CountLines(1);
        if (!r.Room(1)) r.SetLines(0);
    }
    r.Finish();
}

void WriteEstimateNamesReport()
{
    // This report reads stored settings and no results, so a stale estimate is listed without
    // being calculated.
    if (!CurrentEstimate) return;
    BeginReport();
    TReportPages r(88);
    for (TEstimate* e = EstimateList; e && r.Going(); e = e->Next) {
        if (r.Lines() == 0) r.PageHeader([] {}, 5);
        if (!r.Going()) break;
        // An estimate may have no model. The fields below then print blanks of fixed width, and
        // the mode is named as for a model that is not of equation family 2.
        const TCalcModel* m = e->Model;
        const bool cocomoII = m && m->EquationFamily == 2;

        r.Line(" Estimate: " + Field(e->Name, kNameLength) + "  " + GetEstimateId(e) + "  File: " +
               WordTail(e->FileName, 41));
        r.Line(" Mode:     " + ModeNameLeft(e->DevelopmentMode, cocomoII) + "        Current: " +
               (e == CurrentEstimate ? "Yes " : "No  ") + "    Saved: " + (e->Modified ? "No  " : "Yes "));
        std::string comment = Field(e->Comment, kMaxTextLength);
        // Works on a copy, so the substitutes for blanks remain in the stored comment.
        for (char& ch : comment)
            if (ch == BlankSubstitute) ch = ' ';
        r.Line(" Comment: " + comment);
        std::string modelFile;
        // A file name starting with ':' marks the built-in model. The empty name is excluded
        // first, before its first character is read.
        if (m) modelFile = !m->FileName.empty() && m->FileName[0] == ':' ? "Built in" : WordTail(m->FileName, 41);
        r.Line(" Database: " + (m ? Field(m->Name, sizeof m->Name) : std::string(12, ' ')) + "  " +
               (m ? Field(m->ID, sizeof m->ID) : std::string(4, ' ')) + "  File: " + modelFile);
        r.Line("");
        r.CountLines(5);
        // Each estimate takes five lines, the blank one included. Asking for room for five keeps
        // an estimate from being split over two pages.
        if (!r.Room(5)) r.SetLines(0);
    }
    r.Finish();
}
