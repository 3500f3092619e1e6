/*
 * Turns efforts by phase and increment into durations and start months, adjusting the efforts on
 * the way. ComputeSchedule takes nominal schedules from the efforts, has ApplyScedMultipliers
 * change those efforts, and spreads the stretched months over the phases.
 * ApplyStartPointAndRollUpEfforts then reduces RQ and PD of the later increments, and
 * ComputePhaseStarts chains the resulting months with delays and milestones. The steps rewrite the
 * shared estimate in place, so they depend on that order and on running once per pass.
 */
#include "engine/schedule.h"

#include <algorithm>

#include "core/checked.h"
#include "core/store.h"
#include "engine/calculate.h"
#include "engine/development.h"
#include "engine/equations.h"

namespace {

constexpr int kRQ = 0;
constexpr int kPD = 1;
constexpr int kIT = 4;
constexpr double kMonthLimit = 32000.0;

// Per start point (0 SDR, 1 SSR, 2 PDW, 3 PDR): what increments 2..N keep of
// their RQ and PD work, and the first phase they perform.
constexpr double kRqFactor[4] = {1.0, 0.0, 0.0, 0.0};
// At start point 2 a later increment with 8 person-months of PD keeps 2, and none of its RQ.
constexpr double kPdFactor[4] = {1.0, 1.0, 0.25, 0.0};
constexpr int kFirstPhase[4] = {0, 1, 1, 2};

TEstimate& Estimate()
{
    if (!CurrentEstimate || !CurrentEstimate->Model || !CurrentEstimate->Root) RaiseRangeError();
    return *CurrentEstimate;
}

int IncrementCountOf(const TEstimate& e) { return CheckRange(static_cast<int>(e.IncrementCount), 1, kMaxIncrement); }

int StartPointOf(const TEstimate& e) { return CheckRange(static_cast<int>(e.StartPoint), 0, 3); }

// Sums phases 1 to 4 only; RQ effort has no part in the nominal schedule.
double DevelopmentEffortWithBreakage(int q)
{
    double e = 0.0;
    for (int p = kPD; p <= kIT; ++p) e += IncrementPhaseEffortWithBreakage(q, p);
    return e;
}

}  // namespace

float IncrementPhaseEffortWithBreakage(int q, int p)
{
    const TEstimate& e = Estimate();
    CheckRange(q, 0, kMaxIncrement);
    CheckRange(p, 0, kIT);
    double v = e.EffortByPhase[p][q];
    // Breakage begins with increment 2, stored at index 0; column 0 and increment 1 have none.
    if (q >= 2) v += e.BreakageEffortByPhase[p][q - 2];
    return static_cast<float>(v);
}

void ApplyScedMultipliers()
{
    TEstimate& e = Estimate();
    const int n = IncrementCountOf(e);
    double s[kDevelopmentPhaseCount]{};
    bool allOne = true;
    for (int p = kPD; p <= kIT; ++p) {
        // Only the top component's SCED counts, applied whatever its value.
        s[p] = MultiplierMode == kOwnMultipliers ? GetComponentMultiplier(e.Root, kSlotSCED, true, p) : 1.0;
        if (s[p] != 1.0) allOne = false;
    }
    // The loop above starts at PD, so RQ borrows PD's multiplier.
    s[kRQ] = s[kPD];
    if (allOne) return;

    ChangeAndSumIncrementPhases(1, n, [&s](TComponentNode& c) {
        for (int p = kRQ; p <= kIT; ++p) c.EffortByPhase[p] = static_cast<float>(c.EffortByPhase[p] * s[p]);
    });
    // Column 0 lies outside the increments 1..n changed above, so it is scaled separately.
    for (int p = kRQ; p <= kIT; ++p) e.EffortByPhase[p][0] = static_cast<float>(e.EffortByPhase[p][0] * s[p]);
    // These two costs are scaled along with their efforts because ComputeCosts only subtracts from
    // them and never prices them anew.
    e.CostByPhase[kRQ][0] = static_cast<float>(e.CostByPhase[kRQ][0] * s[kRQ]);
    e.CostByPhase[kPD][0] = static_cast<float>(e.CostByPhase[kPD][0] * s[kPD]);
    for (int i = 2; i <= n; ++i)
        for (int p = kRQ; p <= kIT; ++p)
            e.BreakageEffortByPhase[p][i - 2] = static_cast<float>(e.BreakageEffortByPhase[p][i - 2] * s[p]);
}

void ComputeSchedule(uint8_t& code)
{
    TEstimate& e = Estimate();
    const int n = IncrementCountOf(e);
    // Nominal schedules before SCED: without breakage (tA) and with it (tB).
    double tA[kMaxIncrement + 1]{};
    double tB[kMaxIncrement + 1]{};
    // Stops at the first failing schedule; the columns not reached stay 0.
    for (int q = 0; q <= n && code == 0; ++q) {
        const double own = static_cast<double>(e.EffortByPhase[1][q]) + e.EffortByPhase[2][q] + e.EffortByPhase[3][q] +
                           e.EffortByPhase[4][q];
        float months = 0.0f;
        NominalSchedule(static_cast<float>(own), months, code);
        tA[q] = months;
        months = 0.0f;
        NominalSchedule(static_cast<float>(DevelopmentEffortWithBreakage(q)), months, code);
        tB[q] = months;
    }
    // Runs before the test of code, so also after a failed schedule. MonthsByPhase and the efforts
    // are then left as they were.
    ComputeScheduleFractions(e.Root->Dsi);
    if (code != 0) return;

    // Must come after the nominal schedules, which use efforts without SCED, and before the phase
    // shares below, which use efforts with it.
    ApplyScedMultipliers();
    // Applied as a plain factor despite its name: 0.75 would turn 12 months into 9.
    const double stretch = GetScedPercent();
    for (int q = 0; q <= n; ++q) {
        tA[q] *= stretch;
        tB[q] *= stretch;
    }

    for (int q = 0; q <= n; ++q) {
        const double total = DevelopmentEffortWithBreakage(q);
        double w[kDevelopmentPhaseCount]{};
        double sumW = 0.0;
        if (total > 0.0) {
            // Each phase's nominal schedule share, corrected by how much more
            // or less effort it got than its nominal share. A phase without
            // an effort share has no effort and takes no time.
            for (int p = kPD; p <= kIT; ++p) {
                if (EffortFractions[p] == 0.0f) continue;
                const double f = IncrementPhaseEffortWithBreakage(q, p) / total;
                // A phase with schedule share 0.25 and nominal effort share 0.2 that actually got
                // 0.3 of the effort weighs 0.25 * 0.3 / 0.2 = 0.375.
                w[p] = ScheduleFractions[p] * f / EffortFractions[p];
                sumW += w[p];
            }
        }
        if (total > 0.0 && sumW != 0.0) {
            e.MonthsByPhase[kRQ][q] = static_cast<float>(tA[q] * ScheduleFractions[kRQ]);
            // Dividing by sumW makes phases 1 to 4 add up to tB[q], whatever the weights sum to.
            // RQ comes on top of that, taken from the schedule without breakage.
            for (int p = kPD; p <= kIT; ++p) e.MonthsByPhase[p][q] = static_cast<float>(tB[q] * w[p] / sumW);
        } else {
            for (int p = kRQ; p <= kIT; ++p) e.MonthsByPhase[p][q] = 0.0f;
        }
    }
    // Increment 1 carries the requirements and product design of the whole system.
    e.MonthsByPhase[kRQ][1] = e.MonthsByPhase[kRQ][0];
    // Has to follow the loop, which writes column 1 from increment 1's own effort.
    e.MonthsByPhase[kPD][1] = e.MonthsByPhase[kPD][0];
}

void ApplyStartPointAndRollUpEfforts()
{
    TEstimate& e = Estimate();
    const int n = IncrementCountOf(e);
    // From here on column 0's RQ and PD hold the initial part beyond increment 1.
    e.EffortByPhase[kRQ][0] = static_cast<float>(static_cast<double>(e.EffortByPhase[kRQ][0]) - e.EffortByPhase[kRQ][1]);
    // With 40 person-months in one piece and 15 in increment 1, column 0 keeps 25.
    e.EffortByPhase[kPD][0] = static_cast<float>(static_cast<double>(e.EffortByPhase[kPD][0]) - e.EffortByPhase[kPD][1]);
    if (n <= 1) {
        RollUpEfforts();
        return;
    }

    const int sp = StartPointOf(e);
    const double rq = kRqFactor[sp];
    const double pd = kPdFactor[sp];
    ChangeAndSumIncrementPhases(2, n, [rq, pd](TComponentNode& c) {
        // Increment 1 keeps its full RQ and PD at every start point.
        if (c.Increment <= 1) return;
        c.EffortByPhase[kRQ] = static_cast<float>(c.EffortByPhase[kRQ] * rq);
        c.EffortByPhase[kPD] = static_cast<float>(c.EffortByPhase[kPD] * pd);
    }, true);
    for (int j = 2; j <= n; ++j) {
        e.BreakageEffortByPhase[kPD][j - 2] = static_cast<float>(e.BreakageEffortByPhase[kPD][j - 2] * pd);
        // Months shrink by the same factors as the efforts, so a dropped phase has length 0 when
        // ComputePhaseStarts adds it up.
        e.MonthsByPhase[kRQ][j] = static_cast<float>(e.MonthsByPhase[kRQ][j] * rq);
        e.MonthsByPhase[kPD][j] = static_cast<float>(e.MonthsByPhase[kPD][j] * pd);
    }
}

void ComputePhaseStarts(uint8_t& code)
{
    TEstimate& e = Estimate();
    const int n = IncrementCountOf(e);
    const int sp = StartPointOf(e);
    // Starts and delays are stored from index 0 for increment 1, whereas MonthsByPhase keeps
    // column 0 for the one-piece estimate.
    auto start = [&e](int p, int i) -> float& { return e.StartByPhase[p][i - 1]; };
    auto months = [&e](int p, int i) -> double { return e.MonthsByPhase[p][i]; };
    auto delay = [&e](int p, int i) -> double { return e.Phasing.Delays[p][i - 1]; };

    // Only an increment's first phase is held at month 0 or later; a negative delay on a later
    // phase lets it overlap the one before.
    start(kRQ, 1) = static_cast<float>(std::max(delay(kRQ, 1), 0.0));
    for (int p = kPD; p <= kIT; ++p)
        start(p, 1) = static_cast<float>(start(p - 1, 1) + months(p - 1, 1) + delay(p, 1));

    for (int i = 2; i <= n; ++i) {
        const int m = CheckRange(static_cast<int>(e.Phasing.Milestones[i - 2]), 0, 6);
        const int k = i - 1;
        // An earlier increment that itself began at the start point has that
        // milestone at the start of its first phase.
        double c = 0.0;
        switch (m) {
        case 0: c = start(kRQ, k); break;
        case 1: c = sp == 1 && k >= 2 ? start(1, k) : start(0, k) + months(0, k); break;
        // With PD of increment k starting at month 5 and lasting 8, the milestone falls at 5 + 6 =
        // 11. At start point 2, increments from 2 on have only the last quarter of PD left, so it
        // falls at their PD start.
        case 2: c = sp == 2 && k >= 2 ? start(1, k) : start(1, k) + 0.75 * months(1, k); break;
        case 3: c = sp == 3 && k >= 2 ? start(2, k) : start(1, k) + months(1, k); break;
        case 4: c = start(2, k) + months(2, k); break;
        case 5: c = start(3, k) + months(3, k); break;
        default: c = start(4, k) + months(4, k); break;
        }
        // Phases before the first one performed keep start 0; the first one is overwritten below.
        start(kRQ, i) = 0.0f;
        start(kPD, i) = 0.0f;
        const int b = kFirstPhase[sp];
        start(b, i) = static_cast<float>(std::max(c + delay(b, i), 0.0));
        for (int p = b + 1; p <= kIT; ++p)
            start(p, i) = static_cast<float>(start(p - 1, i) + months(p - 1, i) + delay(p, i));
    }

    e.ProjectMonths = 0.0f;
    if (code != 0) return;
    double end = 0.0;
    // Takes the latest end over all increments, since an earlier one may finish after the last.
    for (int i = 1; i <= n; ++i) end = std::max(end, start(kIT, i) + months(kIT, i));
    e.ProjectMonths = static_cast<float>(end);
    // ProjectMonths keeps the excessive value when code becomes 7, but is 0 when code was already
    // set on entry.
    if (e.ProjectMonths > kMonthLimit) code = 7;
}
