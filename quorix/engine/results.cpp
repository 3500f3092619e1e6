/*
 * Answers queries from the effort, cost and duration tables that a calculation left in an estimate
 * and its components; nothing here writes to them. The public functions choose the estimate and
 * the kind of figure, then hand over to shared helpers. Those build on one another: a table cell,
 * the phase of an increment, that phase with breakage, and from there sums over phases, increments
 * or a span of months. Sums are formed in double and rounded to float on return.
 */
#include "engine/results.h"

#include <algorithm>

#include "core/checked.h"
#include "core/store.h"

namespace {

// Effort and cost queries have the same shape; the kind picks the tables.
enum class Kind { Effort, Cost };

const TEstimate& Current()
{
    if (!CurrentEstimate) RaiseRangeError();
    return *CurrentEstimate;
}

const TEstimate& Checked(const TEstimate* e)
{
    if (!e) RaiseRangeError();
    return *e;
}

// The stored count bounds loops over table columns, so a value outside the tables faults here
// instead of being used as an index.
int IncrementCountOf(const TEstimate& e) { return CheckRange(static_cast<int>(e.IncrementCount), 1, kMaxIncrement); }

float Cell(const TEstimate& e, Kind kind, int i, int p)
{
    CheckRange(i, 0, kMaxIncrement);
    // The effort table is allowed a row for maintenance, while the cost table is read for
    // development phases only.
    if (kind == Kind::Effort) return e.EffortByPhase[CheckRange(p, 0, kPhaseCount - 1)][i];
    return e.CostByPhase[CheckRange(p, 0, kDevelopmentPhaseCount - 1)][i];
}

float PhaseOf(const TEstimate& e, Kind kind, int i, int p)
{
    CheckRange(p, 0, kDevelopmentPhaseCount - 1);
    double v = Cell(e, kind, i, p);
    // With several increments, column 0 holds just the RQ and PD left beyond increment 1's own. If
    // the whole system's PD is 30 and increment 1 has 12 of it, column 0 holds 18 and the sum is
    // 30 again.
    if (i == 1 && IncrementCountOf(e) > 1 && p <= 1) v += Cell(e, kind, 0, p);
    return static_cast<float>(v);
}

float BreakageOf(const TEstimate& e, Kind kind, int i, int p)
{
    CheckRange(i, 0, kMaxIncrement);
    CheckRange(p, 0, kDevelopmentPhaseCount - 1);
    // Breakage columns begin at increment 2, hence i - 2 below. The range checks come first, so a
    // bad phase faults even for an increment without breakage.
    if (i < 2) return 0.0f;
    return kind == Kind::Effort ? e.BreakageEffortByPhase[p][i - 2] : e.BreakageCostByPhase[p][i - 2];
}

float TotalOf(const TEstimate& e, Kind kind, int i, int p)
{
    return static_cast<float>(static_cast<double>(PhaseOf(e, kind, i, p)) + BreakageOf(e, kind, i, p));
}

float IncrementOf(const TEstimate& e, Kind kind, int i)
{
    double sum = 0.0;
    for (int p = 0; p < kDevelopmentPhaseCount; ++p) sum += TotalOf(e, kind, i, p);
    return static_cast<float>(sum);
}

float PhaseTotalOf(const TEstimate& e, Kind kind, int p)
{
    CheckRange(p, 0, kPhaseCount - 1);
    // Maintenance is not split by increment, so its figure comes from the top component, which a
    // missing Root turns into a fault.
    if (p == kPhaseCount - 1) {
        if (!e.Root) RaiseRangeError();
        return kind == Kind::Effort ? e.Root->EffortByPhase[p] : e.Root->CostByPhase[p];
    }
    const int n = IncrementCountOf(e);
    double sum = 0.0;
    // Starts at 1 because column 0 describes the same work in one piece and would count it twice.
    // Its initial RQ and PD part still comes in, through increment 1.
    for (int i = 1; i <= n; ++i) sum += TotalOf(e, kind, i, p);
    return static_cast<float>(sum);
}

float PhaseRangeOf(const TEstimate& e, Kind kind, int first, int last)
{
    CheckRange(first, 0, kPhaseCount - 1);
    CheckRange(last, 0, kPhaseCount - 1);
    double sum = 0.0;
    // A range that reaches phase 5 adds annual maintenance to the development phases.
    for (int p = first; p <= last; ++p) sum += PhaseTotalOf(e, kind, p);
    return static_cast<float>(sum);
}

const TComponentNode& CheckedNode(const TComponentNode* c)
{
    if (!c) RaiseRangeError();
    return *c;
}

// Taking the array by reference with its exact length lets the effort and cost fields share this
// code and rejects a table of another size at compile time.
float ComponentSum(const float (&values)[kPhaseCount], int first, int last)
{
    CheckRange(first, 0, kPhaseCount - 1);
    CheckRange(last, 0, kPhaseCount - 1);
    double sum = 0.0;
    for (int p = first; p <= last; ++p) sum += values[p];
    return static_cast<float>(sum);
}

float InWindow(const TEstimate& e, Kind kind, float t1, float t2, int p)
{
    CheckRange(p, 0, kDevelopmentPhaseCount - 1);
    const int n = IncrementCountOf(e);
    double sum = 0.0;
    for (int i = 1; i <= n; ++i) {
        // Starts are stored from increment 1 in column 0, whereas the months table keeps column 0
        // for the estimate in one piece.
        const double s = e.StartByPhase[p][i - 1];
        const double d = e.MonthsByPhase[p][i];
        const double end = s + d;
        // Takes the share of the phase that overlaps the window: 20 person-months over months 4 to
        // 14, seen through a window of 6 to 9, give 20 x 3 / 10 = 6. A phase that only touches an
        // edge adds nothing, and one without duration is skipped to avoid dividing by zero. t1
        // must not be later than t2.
        if (s < t2 && end > t1 && d > 0.0)
            sum += TotalOf(e, kind, i, p) * (std::min<double>(end, t2) - std::max<double>(s, t1)) / d;
    }
    return static_cast<float>(sum);
}

}  // namespace

// ---- Effort ---------------------------------------------------------------------

float ComponentEffort(const TComponentNode* c, int first, int last)
{
    // Breakage is not added here, so the top component's sum can be lower than PhaseRangeEffort
    // over the same phases.
    return ComponentSum(CheckedNode(c).EffortByPhase, first, last);
}

float ComponentNominalEffort(const TComponentNode* c)
{
    return CheckedNode(c).NominalEffort;
}

float ComponentNominalMaintenanceEffort(const TComponentNode* c)
{
    return CheckedNode(c).NominalMaintenanceEffort;
}

float IncrementPhaseEffort(int i, int p) { return PhaseOf(Current(), Kind::Effort, i, p); }
float IncrementPhaseBreakageEffort(int i, int p) { return BreakageOf(Current(), Kind::Effort, i, p); }
float IncrementPhaseTotalEffort(int i, int p) { return TotalOf(Current(), Kind::Effort, i, p); }
float IncrementEffort(int i) { return IncrementOf(Current(), Kind::Effort, i); }
float PhaseEffort(int p) { return PhaseTotalOf(Current(), Kind::Effort, p); }
float PhaseRangeEffort(int first, int last) { return PhaseRangeOf(Current(), Kind::Effort, first, last); }

float IncrementPhaseEffortIn(const TEstimate* e, int i, int p) { return PhaseOf(Checked(e), Kind::Effort, i, p); }
float IncrementPhaseBreakageEffortIn(const TEstimate* e, int i, int p)
{
    return BreakageOf(Checked(e), Kind::Effort, i, p);
}
float IncrementPhaseTotalEffortIn(const TEstimate* e, int i, int p) { return TotalOf(Checked(e), Kind::Effort, i, p); }
float PhaseEffortIn(const TEstimate* e, int p) { return PhaseTotalOf(Checked(e), Kind::Effort, p); }
float PhaseRangeEffortIn(const TEstimate* e, int first, int last)
{
    return PhaseRangeOf(Checked(e), Kind::Effort, first, last);
}

// ---- Months -----------------------------------------------------------------------

float PhaseMonthsIn(const TEstimate* e, int p)
{
    const TEstimate& est = Checked(e);
    CheckRange(p, 0, kDevelopmentPhaseCount - 1);
    const int n = IncrementCountOf(est);
    double sum = 0.0;
    // Adds durations, not calendar time: two increments with 5 months each of the same phase give
    // 10 even if they run side by side.
    for (int i = 1; i <= n; ++i) sum += est.MonthsByPhase[p][i];
    return static_cast<float>(sum);
}

float PhaseMonths(int p) { return PhaseMonthsIn(&Current(), p); }

float PhaseEffortInWindow(float t1, float t2, int p) { return InWindow(Current(), Kind::Effort, t1, t2, p); }

float IncrementStartMonth(int i)
{
    const TEstimate& e = Current();
    // Checked against the table size, not the estimate's own increment count, so the caller must
    // keep i within that count.
    CheckRange(i, 1, kMaxIncrement);
    if (i == 1) return e.StartByPhase[0][0];
    // The first phase that a later increment performs.
    static constexpr int kFirstPhase[4] = {0, 1, 1, 2};
    const int first = kFirstPhase[CheckRange(static_cast<int>(e.StartPoint), 0, 3)];
    // ComputePhaseStarts stores 0 for the phases a later increment skips, so reading row 0
    // throughout would report month 0. With StartPoint 3, increment 2 is read from row 2, column
    // 1.
    return e.StartByPhase[first][i - 1];
}

// ---- Cost -------------------------------------------------------------------------

float ComponentCost(const TComponentNode* c, int first, int last)
{
    return ComponentSum(CheckedNode(c).CostByPhase, first, last);
}

float IncrementPhaseCost(int i, int p) { return PhaseOf(Current(), Kind::Cost, i, p); }
float IncrementPhaseBreakageCost(int i, int p) { return BreakageOf(Current(), Kind::Cost, i, p); }
float IncrementPhaseTotalCost(int i, int p) { return TotalOf(Current(), Kind::Cost, i, p); }
float IncrementCost(int i) { return IncrementOf(Current(), Kind::Cost, i); }
float PhaseCost(int p) { return PhaseTotalOf(Current(), Kind::Cost, p); }
float PhaseRangeCost(int first, int last) { return PhaseRangeOf(Current(), Kind::Cost, first, last); }

float IncrementPhaseCostIn(const TEstimate* e, int i, int p) { return PhaseOf(Checked(e), Kind::Cost, i, p); }
float IncrementPhaseBreakageCostIn(const TEstimate* e, int i, int p) { return BreakageOf(Checked(e), Kind::Cost, i, p); }
float IncrementPhaseTotalCostIn(const TEstimate* e, int i, int p) { return TotalOf(Checked(e), Kind::Cost, i, p); }
float PhaseCostIn(const TEstimate* e, int p) { return PhaseTotalOf(Checked(e), Kind::Cost, p); }
float PhaseRangeCostIn(const TEstimate* e, int first, int last) { return PhaseRangeOf(Checked(e), Kind::Cost, first, last); }

// Cost is spread over the same months as effort, so an increment's phase has the same share of
// both in the window.
float PhaseCostInWindow(float t1, float t2, int p) { return InWindow(Current(), Kind::Cost, t1, t2, p); }
