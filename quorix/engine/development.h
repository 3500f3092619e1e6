// Development effort of a calculation pass: the leaves' efforts by phase, the
// estimate's effort table by phase and increment, and for several increments
// the integration share and the breakage effort of each later increment.
// Also the interpolated effort and schedule distributions by size.
#pragma once

#include <cstdint>

#include "core/calcmodel.h"
#include "core/store.h"

// Share of the nominal development effort in each phase for the estimate's
// total size: [1..4] sum to 1 for the built-in models, [0] is the RQ share on
// top of them, [5] is 1. Kept until the next calculation sets them.
extern float EffortFractions[kPhaseCount];
// Share of the schedule per phase, built the same way.
extern float ScheduleFractions[kDevelopmentPhaseCount];

// First step of each pass; code is the calculation code (0 while all is well).
void ComputeDevelopmentEffort(uint8_t& code);

// Percent of phase p (0..4) in size band b (0..4) for the estimate's mode;
// the Ada process model interpolates by APM between its APM-0 tables and the
// model's own.
float EffortPercentAt(int p, int b);
float SchedulePercentAt(int p, int b);
void ComputeEffortFractions(int32_t size);
void ComputeScheduleFractions(int32_t size);

// Nominal effort of increment i (0: the whole estimate), handed to its
// leaves by their share of its size.
void ComputeIncrementEffort(int i, float& pm, uint8_t& code);
// The leaves of increment i (all leaves for 0) get their effort by phase from
// x DSI per person-month.
void ComputePhaseEfforts(int i, float x);
// Column i of the estimate's effort table from the leaves of increment i.
void SumIncrementPhases(int i);
// SumIncrementPhases of every increment first..last (1..20) in one walk.
void SumIncrementPhasesOf(int first, int last);
// The same after change(leaf) for every leaf, each leaf changed just before
// it is added: one walk where the change is the walk before the sums. The
// leaves come in the same order leaf first as in display order, so each
// column is summed in the same order. With rollUpParents, every parent's
// development efforts are also summed from its subcomponents' in the same
// walk, as RollUpEfforts sums them.
template <class Change>
void ChangeAndSumIncrementPhases(int first, int last, Change change, bool rollUpParents = false);

// The running sums of SumIncrementPhasesOf.
class TIncrementPhaseSums {
public:
    TIncrementPhaseSums(int first, int last);
    // Each leaf adds to its own increment's column, in display order as one
    // increment's sum alone would.
    void Add(const TComponentNode& leaf)
    {
        if (leaf.Increment < first_ || leaf.Increment > last_) return;
        for (int p = 0; p < kDevelopmentPhaseCount; ++p) sum_[leaf.Increment][p] += leaf.EffortByPhase[p];
    }
    void Store();

private:
    int first_, last_;
    double sum_[kMaxIncrement + 1][kDevelopmentPhaseCount]{};
};

// Phases 0..Count-1 of a parent's EffortByPhase or CostByPhase, each the sum
// of its direct subcomponents' in their order, in one pass over them.
template <int Count>
void SumSubcomponentPhases(TComponentNode& c, float (TComponentNode::*phases)[kPhaseCount])
{
    static_assert(Count <= kPhaseCount);
    double sum[Count]{};
    for (const TComponentNode* s = c.Links.FirstSubcomponent; s; s = s->Links.NextSibling)
        for (int p = 0; p < Count; ++p) sum[p] += (s->*phases)[p];
    for (int p = 0; p < Count; ++p) (c.*phases)[p] = static_cast<float>(sum[p]);
}

template <class Change>
void ChangeAndSumIncrementPhases(int first, int last, Change change, bool rollUpParents)
{
    TIncrementPhaseSums sums(first, last);
    for (TComponentNode** n = ComponentOrder.TreeLeafFirst; *n; ++n) {
        TComponentNode* c = *n;
        if (c->Links.FirstSubcomponent) {
            // Its subcomponents come before it, changed already.
            if (rollUpParents) SumSubcomponentPhases<kDevelopmentPhaseCount>(*c, &TComponentNode::EffortByPhase);
            continue;
        }
        change(*c);
        sums.Add(*c);
    }
    sums.Store();
}
// The leaves of increment i grow by share in proportion to their PD..IT effort e.
void AddIntegrationShare(int i, float e, float share);
// RQ and PD cost of the estimate computed in one piece (column 0). In a
// calculation, once it has found and cached the leaves' RQ and PD costs per
// month, the second pass reads them from the leaves and sums them in the walk
// that hands the leaves their efforts, instead of walking the tree again.
void SumPhaseCosts();
void SetIncrementCount();
// Size maintained of the leaves of increment i (1..20).
int32_t IncrementSizeMaintained(int i);
