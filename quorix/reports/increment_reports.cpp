/*
 * Looks up and tabulates the figures of each increment, and writes them as text reports: breakage
 * by cost or effort, increment detail and increment summary. The small accessors hide how the
 * estimate's tables are indexed, and TBreakageFigures turns engine queries into rows of scaled
 * phase values with a total. A report prepares the output, gathers pieces into one shared report
 * line and sends it with EndLine. As soon as the writer answers false the report returns, so
 * Finish is reached only after the last line.
 */
#include "reports/increment_reports.h"

#include "core/checked.h"
#include "core/fixed_texts.h"
#include "core/state.h"
#include "core/store.h"
#include "engine/results.h"
#include "engine/sizing.h"
#include "reports/report_output.h"
#include "reports/text_reports.h"
#include "reports/writer_frame.h"

// Printed as the rule above and below the component rows. InitBreakageReportLayout fills it, so
// that has to run before a breakage report is written.
std::string BreakageRuleText;
char ChartBarCharacter = '2';

void InitBreakageReportLayout()
{
    // The groups of dashes set the columns the rows must keep: 12 for the name, 7 for the size, 8
    // for each of five phases and 11 for the total, each after one blank, 78 characters in all.
    // Change a field width below and this text must change too.
    BreakageRuleText = " ------------ ------- -------- -------- -------- -------- -------- -----------";
    ChartBarCharacter = '2';
}

// The count bounds both the report loops and the page numbers, so it is checked here against 1 to
// kMaxIncrement in one place.
int16_t IncrementCountOf(const TEstimate& e)
{
    return CheckRange(static_cast<int16_t>(e.IncrementCount), 1, kMaxIncrement);
}

// Valid from increment 2 on, as the first increment follows no other. The table starts with
// increment 2: i = 2 reads entry 0, i = 3 reads entry 1. Callers must handle i = 1 themselves.
const char* MilestoneName(const TEstimate& e, int i)
{
    return MilestoneNames[CheckRange(static_cast<int>(e.Phasing.Milestones[i - 2]), 0, 6)];
}

const char* StartPointName(const TEstimate& e)
{
    return StartPointNames[CheckRange(static_cast<int>(e.StartPoint), 0, 3)];
}

// Same base as the milestones, so i = 1 would read before the table.
int BreakagePercent(const TEstimate& e, int i)
{
    return e.Phasing.Breakage[i - 2];
}

// In these accessors p is the phase, 0 for RQ to 4 for IT, and i the increment counted from 1. The
// tables do not share a base: for increment 2, start and delay are in slot 1 but months in slot 2.
// Go through these functions rather than indexing the tables directly.
float StartOf(const TEstimate& e, int p, int i) { return e.StartByPhase[p][i - 1]; }
float MonthsOf(const TEstimate& e, int p, int i) { return e.MonthsByPhase[p][i]; }
float DelayOf(const TEstimate& e, int p, int i) { return e.Phasing.Delays[p][i - 1]; }
// An increment ends when its last phase does: IT starting at 18.0 and taking 2.5 months ends at
// 20.5.
float EndOfIt(const TEstimate& e, int i) { return StartOf(e, 4, i) + MonthsOf(e, 4, i); }

namespace {

// The row of phases first..last, each value from the query, summed unscaled.
template <class Query>
TBreakageRow Row(const TBreakageFigures& f, int first, int last, Query value)
{
    // Only entries first to last are set below, so a caller should print the same range it asked
    // for. The total likewise covers that range alone.
    TBreakageRow row;
    double sum = 0;
    for (int p = first; p <= last; ++p) {
        const double v = value(p);
        sum += v;
        row.phase[p] = f.Scale(v);
    }
    // The raw sum is scaled once, instead of adding the scaled float values, which would gather
    // their rounding.
    row.total = f.Scale(sum);
    return row;
}

}  // namespace

TBreakageRow TBreakageFigures::Initial() const
{
    const TEstimate& e = *CurrentEstimate;
    // Slot 0 of the phase tables holds the part that comes before the numbered increments, which
    // use slots from 1.
    return Row(*this, 0, 1, [&](int p) { return cost ? e.CostByPhase[p][0] : e.EffortByPhase[p][0]; });
}

TBreakageRow TBreakageFigures::Component(const TComponentNode* c) const
{
    // The query takes a first and a last phase; giving p twice asks for that phase alone.
    return Row(*this, 0, 4, [&](int p) { return cost ? ComponentCost(c, p, p) : ComponentEffort(c, p, p); });
}

TBreakageRow TBreakageFigures::Breakage(int i) const
{
    // Begins at phase 1, so RQ is neither in the row nor in its total.
    return Row(*this, 1, 4,
               [&](int p) { return cost ? IncrementPhaseBreakageCost(i, p) : IncrementPhaseBreakageEffort(i, p); });
}

TBreakageRow TBreakageFigures::IncrementTotal(int i) const
{
    return Row(*this, 0, 4,
               [&](int p) { return cost ? IncrementPhaseTotalCost(i, p) : IncrementPhaseTotalEffort(i, p); });
}

TBreakageRow TBreakageFigures::GrandTotal() const
{
    return Row(*this, 0, 4, [&](int p) { return cost ? PhaseCost(p) : PhaseEffort(p); });
}

namespace {

constexpr int kIncrementBanners[2] = {37, 53};

// The phases first..last of the row, a blank before each.
void AddRowPhases(const TBreakageRow& row, int first, int last)
{
    for (int p = first; p <= last; ++p) {
        AddToReportLine(" ");
        AddRealToReportLine(row.phase[p], 8, 1);
    }
}

void WriteBreakageReport(bool cost)
{
    // Declared before everything else so that it is destroyed last, on the early returns too.
    TCurrentEstimateKeeper keeper;
    if (!PrepareTextReport()) return;
    // Bound only after PrepareTextReport has succeeded, so that the report reads the estimate that
    // is current from then on.
    const TEstimate& e = *CurrentEstimate;
    const TBreakageFigures f{cost};
    TTextWriter w(static_cast<uint8_t>(kIncrementBanners[cost ? 0 : 1]));
    const int16_t n = IncrementCountOf(e);
    const std::string headingTwo = cost ? " Names of Leaf            RQ       PD       DD       CT       IT     Total"
                                        : " Names of Leaf            RQ       PD       DD       CT       IT        Total";
    const std::string headingThree =
        cost ? " Components       DSI     Cost     Cost     Cost     Cost     Cost   Cost (K" + CurrencySymbol() + ")"
             : std::string(" Components       DSI   Effort   Effort   Effort   Effort   Effort      Effort");

    // Comes before the loop over increments, which walks ComponentOrder.Tree once for each of
    // them.
    ListComponents();
    int32_t grandDsi = 0;
    for (int i = 1; i <= n; ++i) {
        // With report output on, every increment starts a new page; otherwise only the first does
        // and the rest follow on.
        if ((ReportOutputOn || i == 1) && !w.NewPage()) return;
        if (!w.Line("")) return;
        if (!w.GoOn()) return;
        AddToReportLine(" ==============================   Increment ");
        AddIntToReportLine(i, 2);
        AddToReportLine("   =============================");
        if (!w.EndLine() || !w.Line(headingTwo) || !w.Line(headingThree) || !w.Line(BreakageRuleText)) return;

        // Sizes are added up from the leaves printed, first per increment and then for the
        // project, with checked additions.
        int32_t incrementDsi = 0;
        if (i == 1 && n > 1) {
            const TBreakageRow initial = f.Initial();
            AddToReportLine(" Initial RQ & PD      ");
            AddRealToReportLine(initial.phase[0], 8, 1);
            AddRealToReportLine(initial.phase[1], 9, 1);
            // Fills the DD, CT and IT columns, three times nine characters, so the total still
            // ends at column 78.
            AddBlanksToReportLine(27);
            AddRealToReportLine(initial.total, 12, 1);
            if (!w.EndLine()) return;
        }
        for (TComponentNode** p = ComponentOrder.Tree; *p; ++p) {
            const TComponentNode* c = *p;
            if (c->Links.FirstSubcomponent || c->Increment != i) continue;
            AddToReportLine(" ");
            AddToReportLine(std::string_view(c->Name, kNameLength));
            AddIntToReportLine(c->Dsi, 8);
            incrementDsi = CheckedAdd(incrementDsi, c->Dsi);
            const TBreakageRow row = f.Component(c);
            AddRowPhases(row, 0, 4);
            AddRealToReportLine(row.total, 12, 1);
            if (!w.EndLine()) return;
        }
        grandDsi = CheckedAdd(grandDsi, incrementDsi);
        if (!w.Line(BreakageRuleText)) return;

        // The increment is tested first because the percentage has no entry for increment 1. An
        // increment with zero breakage gets no line.
        if (i > 1 && BreakagePercent(e, i) > 0) {
            AddToReportLine(" Breakage");
            // The label's 9 characters and these 21 blanks make 30, the end of the RQ column, so
            // the first figure falls under PD.
            AddBlanksToReportLine(21);
            const TBreakageRow row = f.Breakage(i);
            AddRowPhases(row, 1, 4);
            AddRealToReportLine(row.total, 12, 1);
            if (!w.EndLine()) return;
        }

        // The label loses a letter when the number gains a digit: " Incr 9" and " Inc 10" are both
        // seven characters, so the columns stay in place.
        if (i < 10) {
            AddToReportLine(" Incr ");
            AddIntToReportLine(i, 1);
        } else {
            AddToReportLine(" Inc ");
            AddIntToReportLine(i, 2);
        }
        AddToReportLine(" Total");
        AddIntToReportLine(incrementDsi, 8);
        const TBreakageRow total = f.IncrementTotal(i);
        AddRowPhases(total, 0, 4);
        AddRealToReportLine(total.total, 12, 1);
        if (!w.EndLine() || !w.Line("") || !w.Line("")) return;
    }

    if (!w.GoOn()) return;
    AddToReportLine(" Grand Total ");
    AddIntToReportLine(grandDsi, 8);
    // The mark for a leaf of size zero takes the place of the blank before the RQ figure. That is
    // why the loop below puts its blank after each phase, and why the total is 11 wide here
    // instead of 12.
    AddToReportLine(HasZeroSizeLeaf() ? "*" : " ");
    const TBreakageRow grand = f.GrandTotal();
    for (int ph = 0; ph <= 4; ++ph) {
        AddRealToReportLine(grand.phase[ph], 8, 1);
        AddToReportLine(" ");
    }
    AddRealToReportLine(grand.total, 11, 1);
    if (!w.EndLine()) return;
    w.Finish();
}

// Each label is padded to 23 characters, the width of the totals label, so the effort column
// starts at the same place on every line.
const char* const kPhaseLabels[5] = {" RQ Requirements       ", " PD Product Design     ", " DD Detailed Design    ",
                                     " CT Code & Unit Test   ", " IT Integration & Test "};

constexpr const char* kDetailRule = " ---------------------- ------------  -----------  ------  ----- ------  -----";

}  // namespace

void WriteCostBreakageReport() { WriteBreakageReport(true); }

void WriteEffortBreakageReport() { WriteBreakageReport(false); }

void WriteIncrementDetailReport()
{
    TCurrentEstimateKeeper keeper;
    if (!PrepareTextReport()) return;
    const TEstimate& e = *CurrentEstimate;
    TTextWriter w(74);
    const int16_t n = IncrementCountOf(e);
    for (int i = 1; i <= n; ++i) {
        if (!w.NewPage()) return;
        AddToReportLine(" Increment:               ");
        AddIntToReportLine(i, 2);
        AddToReportLine(" of ");
        AddIntToReportLine(n, 2);
        AddToReportLine("       Milestone in previous increment:  ");
        AddToReportLine(i > 1 ? MilestoneName(e, i) : "  -");
        AddToReportLine(" ");
        if (!w.EndLine()) return;

        AddToReportLine(" Total DSI this increment:");
        AddIntToReportLine(GetIncrementDsi(e.Root, i), 8);
        AddToReportLine("       Starting point, each increment:   ");
        AddToReportLine(StartPointName(e));
        if (!w.EndLine()) return;

        // The left half of the two lines above is 41 characters long, so this label starts
        // directly under theirs.
        AddBlanksToReportLine(41);
        AddToReportLine("Breakage (previous DSI Modified):");
        if (i > 1)
            AddIntToReportLine(BreakagePercent(e, i), 3);
        else
            AddToReportLine("  0");
        AddToReportLine("%");
        if (!w.EndLine() || !w.Line("")) return;

        if (!w.Line("                         Effort in                 Delay   Start         Stop") ||
            !w.Line(" Phase                  Staff-Months    Cost (K" + CurrencySymbol() +
                    ")  Before  Month Months  Month") ||
            !w.Line(kDetailRule))
            return;
        double effort = 0, cost = 0;
        for (int p = 0; p <= 4; ++p) {
            if (p == 1 && !w.Line("")) return;
            const float pe = IncrementPhaseTotalEffort(i, p);
            const float pc = IncrementPhaseTotalCost(i, p);
            // Summed in double and narrowed to float only for printing in the totals line.
            effort += pe;
            cost += pc;
            AddToReportLine(kPhaseLabels[p]);
            AddRealToReportLine(pe, 13, 1);
            AddToReportLine(" ");
            AddRealToReportLine(static_cast<float>(pc / 1000.0), 12, 1);
            AddToReportLine(" ");
            AddRealToReportLine(DelayOf(e, p, i), 7, 1);
            AddToReportLine(" ");
            AddRealToReportLine(StartOf(e, p, i), 6, 1);
            AddToReportLine(" ");
            AddRealToReportLine(MonthsOf(e, p, i), 6, 1);
            AddToReportLine(" ");
            AddRealToReportLine(StartOf(e, p, i) + MonthsOf(e, p, i), 6, 1);
            AddToReportLine(" ");
            if (!w.EndLine()) return;
        }
        if (!w.Line(kDetailRule)) return;
        const float start = IncrementStartMonth(i);
        AddToReportLine(" Total (RQ+PD+DD+CT+IT)");
        AddRealToReportLine(static_cast<float>(effort), 13, 1);
        AddToReportLine(" ");
        AddRealToReportLine(static_cast<float>(cost / 1000.0), 12, 1);
        // Skips the delay column, a field of seven with a blank on either side, as the totals line
        // has no delay.
        AddBlanksToReportLine(9);
        AddRealToReportLine(start, 6, 1);
        AddToReportLine(" ");
        // Elapsed time from the first start to the end of IT, not the sum of the phase months.
        AddRealToReportLine(EndOfIt(e, i) - start, 6, 1);
        AddToReportLine(" ");
        AddRealToReportLine(EndOfIt(e, i), 6, 1);
        AddToReportLine(" ");
        if (!w.EndLine()) return;
    }
    w.Finish();
}

void WriteIncrementSummaryReport()
{
    TCurrentEstimateKeeper keeper;
    if (!PrepareTextReport()) return;
    const TEstimate& e = *CurrentEstimate;
    TTextWriter w(75);
    if (!w.NewPage() || !w.Line("") || !w.Line(std::string(" Starting point for each increment: ") + StartPointName(e)) ||
        !w.Line("") || !w.Line("              Break   Effort in                             Start        Stop") ||
        !w.Line(" Incr     DSI -age   Staff-Months    Cost (K" + CurrencySymbol() +
                ")   Milestone  Month Months Month") ||
        !w.Line(" ---- ------- -----  ------------  ------------  ---------  ----- ------ -----"))
        return;
    const int16_t n = IncrementCountOf(e);
    for (int i = 1; i <= n; ++i) {
        const float start = IncrementStartMonth(i);
        AddIntToReportLine(i, 5);
        AddIntToReportLine(GetIncrementDsi(e.Root, i), 8);
        if (i > 1) {
            AddIntToReportLine(BreakagePercent(e, i), 5);
            AddToReportLine("% ");
        } else {
            // Seven characters, like the five-wide percentage with its sign and blank, so the
            // effort column does not shift for increment 1.
            AddToReportLine("    -  ");
        }
        AddRealToReportLine(IncrementEffort(i), 13, 1);
        AddToReportLine(" ");
        AddRealToReportLine(static_cast<float>(IncrementCost(i) / 1000.0), 13, 1);
        AddBlanksToReportLine(8);
        AddToReportLine(i > 1 ? MilestoneName(e, i) : "  -");
        AddBlanksToReportLine(2);
        AddRealToReportLine(start, 5, 1);
        AddToReportLine(" ");
        AddRealToReportLine(EndOfIt(e, i) - start, 6, 1);
        AddToReportLine(" ");
        AddRealToReportLine(EndOfIt(e, i), 5, 1);
        AddToReportLine(" ");
        if (!w.EndLine()) return;
    }
    w.Finish();
}
