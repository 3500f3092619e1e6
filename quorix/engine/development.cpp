#include "engine/development.h"

#include "core/checked.h"
#include "core/store.h"
#include "engine/calculate.h"
#include "engine/calculation_context.h"
#include "engine/equations.h"
#include "engine/inherit.h"
#include "engine/sizing.h"

float EffortFractions[kPhaseCount]{};
float ScheduleFractions[kDevelopmentPhaseCount]{};

namespace {

constexpr int kPD = 1;
constexpr int kIT = 4;
constexpr int kTotalRow = 5;  // row 5 of the estimate's table: PD..IT

TEstimate& Estimate()
{
    if (!CurrentEstimate || !CurrentEstimate->Model || !CurrentEstimate->Root) RaiseRangeError();
    return *CurrentEstimate;
}

bool IsLeaf(const TComponentNode* c) { return c->Links.FirstSubcomponent == nullptr; }

bool InIncrement(const TComponentNode* c, int i) { return i == 0 || c->Increment == i; }

// The effort table's cell of phase p (0..5), increment i (0..20).
float& EffortCell(TEstimate& e, int p, int i)
{
    return e.EffortByPhase[CheckRange(p, 0, kPhaseCount - 1)][CheckRange(i, 0, kMaxIncrement)];
}

// Percent of the distribution table t in the Ada process model: along APM
// from the APM-0 table a to the model's own.
template <class Table>
float PercentAt(const Table& own, const Table& ada, int p, int b)
{
    const TCalcModel& m = *Estimate().Model;
    const int mode = CheckRange(static_cast<int>(GetDevelopmentMode()), 0, kModeCount - 1);
    CheckRange(p, 0, kDevelopmentPhaseCount - 1);
    CheckRange(b, 0, kSizeBandCount - 1);
    const double t = own[mode][p][b];
    if (m.EquationFamily != 1) return static_cast<float>(t);
    const double a = ada[mode][p][b];
    return static_cast<float>(a + (GetApm() / 0.16) * (t - a));
}

// Interpolates percent(p, band) at the size and stores value / 100 in out[p].
template <class PercentFn>
void Fractions(int32_t size, PercentFn percent, float* out)
{
    const float* bound = Estimate().Model->SizeBandBounds;
    int lo = 0, hi = 0;
    FindSizeBand(size, lo, hi);
    for (int p = 0; p < kDevelopmentPhaseCount; ++p) {
        const double vLo = percent(p, lo);
        const double vHi = percent(p, hi);
        double v = vHi;
        if (lo != kSizeBandCount - 1)
            v = vLo + (size - static_cast<double>(bound[lo])) / (static_cast<double>(bound[hi]) - bound[lo]) * (vHi - vLo);
        out[p] = static_cast<float>(v / 100.0);
    }
}

// Column i of the effort table from the phase sums of its leaves; row 5 is
// PD..IT.
void StoreIncrementColumn(TEstimate& e, int i, const double (&sum)[kDevelopmentPhaseCount])
{
    for (int p = 0; p < kDevelopmentPhaseCount; ++p) EffortCell(e, p, i) = static_cast<float>(sum[p]);
    double total = 0.0;
    for (int p = kPD; p <= kIT; ++p) total += EffortCell(e, p, i);
    EffortCell(e, kTotalRow, i) = static_cast<float>(total);
}

// A leaf's effort by phase from its share of its increment's size and x DSI
// per person-month of the increment.
void DistributeLeafEffort(TComponentNode* c, int32_t size, float x)
{
    const double y = x != 0.0f ? size / static_cast<double>(x) : 0.0;
    for (int p = 0; p < kDevelopmentPhaseCount; ++p)
        c->EffortByPhase[p] = static_cast<float>(y * EffortFractions[p] * c->MultiplierByPhase[p]);
}

// The DSI per person-month that a size of dsi and its nominal effort pm give
// the leaves' efforts.
float DsiPerPersonMonth(int32_t dsi, float pm)
{
    return pm != 0.0f ? static_cast<float>(dsi / static_cast<double>(pm)) : 0.0f;
}

// SumPhaseCosts' sums, leaf by leaf, and its column.
struct TWholePhaseCosts {
    double rq = 0.0, pd = 0.0;

    void Add(const TComponentNode& leaf, int32_t rqCost, int32_t pdCost)
    {
        rq += static_cast<double>(rqCost) * leaf.EffortByPhase[0];
        pd += static_cast<double>(pdCost) * leaf.EffortByPhase[kPD];
    }
    void Store(TEstimate& e) const
    {
        for (int p = 0; p < kDevelopmentPhaseCount; ++p) e.CostByPhase[p][0] = 0.0f;
        e.CostByPhase[0][0] = static_cast<float>(rq);
        e.CostByPhase[kPD][0] = static_cast<float>(pd);
    }
};

// ComputePhaseEfforts(0, x) and SumIncrementPhases(0) in one walk: each leaf
// is added to column 0 right after its effort is found. The leaves come in
// the same order leaf first as in display order, so the column is summed in
// the same order. With the leaves' costs known, SumPhaseCosts is summed in
// the same walk and order too: it could not fail, and nothing between the two
// reads what either writes.
void ComputeAndSumWholePhases(float x, bool costsKnown)
{
    double sum[kDevelopmentPhaseCount]{};
    TWholePhaseCosts costs;
    for (TComponentNode** n = ComponentOrder.TreeLeafFirst; *n; ++n) {
        TComponentNode* c = *n;
        if (!IsLeaf(c)) continue;
        // A leaf's share of the split of all increments is its whole size.
        DistributeLeafEffort(c, c->Dsi, x);
        for (int p = 0; p < kDevelopmentPhaseCount; ++p) sum[p] += c->EffortByPhase[p];
        if (costsKnown) costs.Add(*c, c->PhaseCosts.CostPerMonth[0], c->PhaseCosts.CostPerMonth[kPD]);
    }
    TEstimate& e = Estimate();
    StoreIncrementColumn(e, 0, sum);
    if (costsKnown) costs.Store(e);
}

// What the integration share makes of an increment's PD..IT effort e, and
// of its leaves' efforts.
double IntegrationFactor(float e, float share) { return e != 0.0f ? (static_cast<double>(e) + share) / e : 0.0; }

void ScaleLeafEffort(TComponentNode* c, double factor)
{
    for (int p = kPD; p <= kIT; ++p) c->EffortByPhase[p] = static_cast<float>(c->EffortByPhase[p] * factor);
}

// ComputeIncrementEffort and SumIncrementPhases of increments 1..n, gathered
// so that each is one walk of the tree: a leaf belongs to one increment, and
// its size (Dsi) was found with the total. Stops at the first increment whose
// nominal effort fails, the earlier ones done, as one increment after the
// other would. dsi and pm: each increment's size and nominal effort.
void ComputeIncrementEfforts(int n, int32_t (&dsi)[kMaxIncrement + 1], float (&pm)[kMaxIncrement + 1],
                             uint8_t& code)
{
    TEstimate& e = Estimate();
    SumIncrementSizes(1, 0, n, dsi);
    float x[kMaxIncrement + 1]{};
    int done = 0;
    for (int i = 1; i <= n && code == 0; ++i) {
        NominalEffort(dsi[i], pm[i], code);
        if (code != 0) break;
        x[i] = DsiPerPersonMonth(dsi[i], pm[i]);
        done = i;
    }
    // IncrementDsi holds the split of the last increment asked.
    GetIncrementDsi(e.Root, code == 0 ? n : done + 1);
    ChangeAndSumIncrementPhases(1, done, [&](TComponentNode& leaf) {
        // Asked for its own increment, a leaf's share is its whole size.
        if (leaf.Increment >= 1 && leaf.Increment <= done) DistributeLeafEffort(&leaf, leaf.Dsi, x[leaf.Increment]);
    });
}

}  // namespace

float EffortPercentAt(int p, int b)
{
    const TCalcModel& m = *Estimate().Model;
    return PercentAt(m.EffortDistribution, m.AdaDistributions.Effort, p, b);
}

float SchedulePercentAt(int p, int b)
{
    const TCalcModel& m = *Estimate().Model;
    return PercentAt(m.ScheduleDistribution, m.AdaDistributions.Schedule, p, b);
}

void ComputeEffortFractions(int32_t size)
{
    Fractions(size, EffortPercentAt, EffortFractions);
    EffortFractions[kTotalRow] = 1.0f;
}

void ComputeScheduleFractions(int32_t size) { Fractions(size, SchedulePercentAt, ScheduleFractions); }

void ComputePhaseEfforts(int i, float x)
{
    CheckRange(i, 0, kMaxIncrement);
    for (TComponentNode** n = ComponentOrder.TreeLeafFirst; *n; ++n) {
        TComponentNode* c = *n;
        if (!IsLeaf(c) || !InIncrement(c, i)) continue;
        DistributeLeafEffort(c, c->IncrementDsi, x);
    }
}

void ComputeIncrementEffort(int i, float& pm, uint8_t& code)
{
    CheckRange(i, 0, kMaxIncrement);
    const int32_t d = GetIncrementDsi(Estimate().Root, i);
    NominalEffort(d, pm, code);
    if (code != 0) return;
    ComputePhaseEfforts(i, DsiPerPersonMonth(d, pm));
}

void SumIncrementPhases(int i)
{
    CheckRange(i, 0, kMaxIncrement);
    if (i != 0) {
        SumIncrementPhasesOf(i, i);
        return;
    }
    double sum[kDevelopmentPhaseCount]{};
    for (TComponentNode** n = ComponentOrder.Tree; *n; ++n) {
        const TComponentNode* c = *n;
        if (!IsLeaf(c)) continue;
        for (int p = 0; p < kDevelopmentPhaseCount; ++p) sum[p] += c->EffortByPhase[p];
    }
    StoreIncrementColumn(Estimate(), 0, sum);
}

TIncrementPhaseSums::TIncrementPhaseSums(int first, int last) : first_(first), last_(last)
{
    CheckRange(first, 1, kMaxIncrement);
    CheckRange(last, first - 1, kMaxIncrement);
}

void TIncrementPhaseSums::Store()
{
    TEstimate& e = Estimate();
    for (int i = first_; i <= last_; ++i) StoreIncrementColumn(e, i, sum_[i]);
}

void SumIncrementPhasesOf(int first, int last)
{
    ChangeAndSumIncrementPhases(first, last, [](TComponentNode&) {});
}

void AddIntegrationShare(int i, float e, float share)
{
    CheckRange(i, 0, kMaxIncrement);
    const double factor = IntegrationFactor(e, share);
    for (TComponentNode** n = ComponentOrder.TreeLeafFirst; *n; ++n) {
        TComponentNode* c = *n;
        if (!IsLeaf(c) || !InIncrement(c, i)) continue;
        ScaleLeafEffort(c, factor);
    }
}

void SumPhaseCosts()
{
    TEstimate& e = Estimate();
    for (int p = 0; p < kDevelopmentPhaseCount; ++p) e.CostByPhase[p][0] = 0.0f;
    TWholePhaseCosts sums;
    TLeafPhaseCosts costs;
    for (TComponentNode** n = ComponentOrder.TreeLeafFirst; *n; ++n) {
        TComponentNode* c = *n;
        if (!IsLeaf(c)) continue;
        const int32_t rqCost = costs.Get(c, 0);
        sums.Add(*c, rqCost, costs.Get(c, kPD));
    }
    sums.Store(e);
    if (TCalculationContext* kept = TCalculationContext::Calculation()) kept->LeafCostsCached = true;
}

void SetIncrementCount()
{
    TEstimate& e = Estimate();
    e.IncrementCount = static_cast<uint8_t>(CheckRange(static_cast<int>(GetLastIncrement(e.Root)), 1, kMaxIncrement));
}

int32_t IncrementSizeMaintained(int i)
{
    TEstimate& e = Estimate();
    CheckRange(i, 1, kMaxIncrement);
    int32_t sum = 0;
    for (TComponentNode** n = ComponentOrder.TreeLeafFirst; *n; ++n) {
        TComponentNode* c = *n;
        if (IsLeaf(c) && c->Increment == i) sum = CheckedAdd(sum, GetSizeMaintained(c, e.MaintenanceStyle));
    }
    return sum;
}

void ComputeDevelopmentEffort(uint8_t& code)
{
    if (code != 0) return;
    code = CheckRatingsDefined() ? 0 : 2;
    if (code == 0) ComputePhaseMultipliers(code);
    if (code != 0) return;

    TEstimate& e = Estimate();
    // The fractions of the total size serve every increment.
    ComputeEffortFractions(GetComponentDsi(e.Root));

    // ComputeIncrementEffort(0) and SumIncrementPhases(0), their walks as one.
    // The second pass takes the size the first pass split: the walk below
    // reads each leaf's share from its size, and the fields may keep the
    // split of the last increment, which the second pass asks for again.
    int32_t d0 = 0;
    if (!KeptWholeTreeDsi(d0)) d0 = GetIncrementDsi(e.Root, 0);
    float pm0 = 0.0f;
    NominalEffort(d0, pm0, code);
    if (code != 0) return;
    const TCalculationContext* const kept = TCalculationContext::Calculation();
    const bool costsKnown = kept && kept->LeafCostsCached;
    ComputeAndSumWholePhases(DsiPerPersonMonth(d0, pm0), costsKnown);
    if (!costsKnown) SumPhaseCosts();
    SetIncrementCount();
    const int n = e.IncrementCount;

    if (n == 1) {
        for (int p = 0; p < kPhaseCount; ++p) e.EffortByPhase[p][1] = e.EffortByPhase[p][0];
        return;
    }

    // Each increment on its own; the leaves now hold their increment's efforts.
    int32_t dsi[kMaxIncrement + 1]{};
    float pm[kMaxIncrement + 1]{};
    ComputeIncrementEfforts(n, dsi, pm, code);
    if (code != 0) return;
    double ratio[kMaxIncrement + 1]{};
    for (int i = 1; i <= n; ++i)
        ratio[i] = pm[i] != 0.0f ? e.EffortByPhase[kTotalRow][i] / static_cast<double>(pm[i]) : 1.0;

    // Integration: what the estimate in one piece costs beyond its increments,
    // PD aside, shared by the later increments in proportion to their size.
    double sumTotal = 0.0, sumPd = 0.0;
    for (int i = 1; i <= n; ++i) {
        sumTotal += e.EffortByPhase[kTotalRow][i];
        sumPd += e.EffortByPhase[kPD][i];
    }
    const double integration = (e.EffortByPhase[kTotalRow][0] - sumTotal) - (e.EffortByPhase[kPD][0] - sumPd);
    int32_t laterSize = 0;
    for (int i = 2; i <= n; ++i) laterSize = CheckedAdd(laterSize, dsi[i]);

    // Breakage of each later increment, then the integration shares of those
    // done added to their leaves in one walk (a failure stops at its increment).
    int32_t maintained[kMaxIncrement + 1]{};
    // IncrementSizeMaintained of increments 1..n-1 in one walk.
    SumIncrementSizes(0, e.MaintenanceStyle, n - 1, maintained);
    double factor[kMaxIncrement + 1]{};
    int shared = 1;
    int32_t cum = 0;
    for (int i = 2; i <= n && code == 0; ++i) {
        const double share = laterSize != 0 ? static_cast<double>(dsi[i]) / laterSize * integration : 0.0;
        cum = CheckedAdd(cum, maintained[i - 1]);
        const int32_t reworked = CheckedRound<int32_t>(static_cast<double>(cum) * e.Phasing.Breakage[i - 2] / 100.0);
        float enlarged = 0.0f;
        NominalEffort(CheckedAdd(dsi[i], reworked), enlarged, code);
        if (code != 0) break;
        const double own = e.EffortByPhase[kTotalRow][i];
        const double extra = enlarged * ratio[i] - own;
        e.BreakageEffortByPhase[0][i - 2] = 0.0f;
        for (int p = kPD; p <= kIT; ++p)
            e.BreakageEffortByPhase[p][i - 2] = static_cast<float>(extra * EffortFractions[p]);
        factor[i] = IntegrationFactor(static_cast<float>(own), static_cast<float>(share));
        shared = i;
    }
    if (shared < 2) return;
    ChangeAndSumIncrementPhases(2, shared, [&](TComponentNode& leaf) {
        if (leaf.Increment >= 2 && leaf.Increment <= shared) ScaleLeafEffort(&leaf, factor[leaf.Increment]);
    });
}
