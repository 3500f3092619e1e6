/*
 * Turns maintenance size into phase 5 effort, then prices the efforts of all phases for the
 * component tree and for the estimate's tables by phase and increment. CalculateMaintenance
 * derives one DSI per person-month ratio for the whole tree and hands it to
 * ComputeMaintenanceEfforts, which applies it leaf by leaf. ComputeCosts reads the finished
 * efforts, so it has to follow them. Both walks need TreeLeafFirst to reach subcomponents before
 * the component that sums them.
 */
#include "engine/maintenance.h"

#include "core/checked.h"
#include "core/store.h"
#include "engine/development.h"
#include "engine/equations.h"
#include "engine/inherit.h"
#include "engine/sizing.h"

namespace {

constexpr int kMaintenance = 5;
constexpr int kRQ = 0;
constexpr int kPD = 1;

TEstimate& Estimate()
{
    if (!CurrentEstimate || !CurrentEstimate->Model || !CurrentEstimate->Root) RaiseRangeError();
    return *CurrentEstimate;
}

bool IsLeaf(const TComponentNode* c) { return c->Links.FirstSubcomponent == nullptr; }

}  // namespace

void ComputeMaintenanceEfforts(float x)
{
    const TEstimate& e = Estimate();
    TLeafPact pact;
    for (TComponentNode** node = ComponentOrder.TreeLeafFirst; *node; ++node) {
        TComponentNode* c = *node;
        if (IsLeaf(c)) {
            // An x of 0 gives effort 0 instead of a division by zero. Otherwise 6000 DSI at x =
            // 300 make 20 person-months, which in style 0 a PACT of 15 cuts to 3 before the
            // multiplier.
            double y = x != 0.0f ? c->MaintenanceSize / static_cast<double>(x) : 0.0;
            // In the AMCF style the change factor is already in the maintenance size.
            if (e.MaintenanceStyle == 0) y = y * pact.Get(c) / 100.0;
            c->EffortByPhase[kMaintenance] = static_cast<float>(y * c->MultiplierByPhase[kMaintenance]);
        } else {
            double sum = 0.0;
            for (const TComponentNode* s = c->Links.FirstSubcomponent; s; s = s->Links.NextSibling)
                sum += s->EffortByPhase[kMaintenance];
            c->EffortByPhase[kMaintenance] = static_cast<float>(sum);
        }
    }
}

void CalculateMaintenance(uint8_t& code)
{
    if (code != 0) return;
    TEstimate& e = Estimate();
    const int32_t size = GetMaintenanceSize(e.Root, e.MaintenanceStyle);
    float pm = 0.0f;
    NominalMaintenanceEffort(size, pm, code);
    if (code != 0) return;
    const float x = pm > 0.0f ? static_cast<float>(size / static_cast<double>(pm)) : 0.0f;
    ComputeMaintenanceEfforts(x);
    // Only the top component's sum is tested, after the efforts are stored, so they stay in place
    // when code becomes 4.
    if (OverEffortLimit(e.Root->EffortByPhase[kMaintenance])) code = 4;
}

void ComputeCosts()
{
    TEstimate& e = Estimate();
    const int n = CheckRange(static_cast<int>(e.IncrementCount), 1, kMaxIncrement);
    double byIncrement[kDevelopmentPhaseCount][kMaxIncrement + 1]{};
    TLeafPhaseCosts costs;

    for (TComponentNode** node = ComponentOrder.TreeLeafFirst; *node; ++node) {
        TComponentNode* c = *node;
        if (IsLeaf(c)) {
            // The increment indexes byIncrement, so a leaf outside 1..n is a range fault.
            const int i = CheckRange(static_cast<int>(c->Increment), 1, n);
            for (int j = 0; j < kPhaseCount; ++j) {
                c->CostByPhase[j] = static_cast<float>(static_cast<double>(costs.Get(c, j)) * c->EffortByPhase[j]);
                if (j < kDevelopmentPhaseCount) byIncrement[j][i] += c->CostByPhase[j];
            }
        } else {
            SumSubcomponentPhases<kPhaseCount>(*c, &TComponentNode::CostByPhase);
        }
    }
    // Column 0 keeps the RQ and PD cost of the estimate in one piece.
    for (int p = 0; p < kDevelopmentPhaseCount; ++p)
        for (int i = 1; i <= n; ++i) e.CostByPhase[p][i] = static_cast<float>(byIncrement[p][i]);

    // The cost of the initial RQ and PD part, matching its efforts.
    e.CostByPhase[kRQ][0] = static_cast<float>(static_cast<double>(e.CostByPhase[kRQ][0]) - e.CostByPhase[kRQ][1]);
    // Column 0 must hold the one-piece cost on entry, since nothing here recomputes it: a second
    // run would subtract increment 1 again.
    e.CostByPhase[kPD][0] = static_cast<float>(static_cast<double>(e.CostByPhase[kPD][0]) - e.CostByPhase[kPD][1]);

    // Breakage is priced at the increment's own average cost per person-month.
    for (int i = 2; i <= n; ++i) {
        for (int p = 0; p < kDevelopmentPhaseCount; ++p) {
            // An increment that cost 50000 for 10 person-months prices 2 of breakage at 10000.
            // Without effort there is no rate, and breakage costs 0.
            const double effort = e.EffortByPhase[p][i];
            const double rate = effort != 0.0 ? e.CostByPhase[p][i] / effort : 0.0;
            e.BreakageCostByPhase[p][i - 2] = static_cast<float>(e.BreakageEffortByPhase[p][i - 2] * rate);
        }
    }
}

std::string GetLaborClassName(int a)
{
    if (!CurrentEstimate || !CurrentEstimate->Model) RaiseRangeError();
    const TEstimate& e = *CurrentEstimate;
    CheckRange(a, 1, kLaborClassCount);
    if (e.ApmSettings.LaborTablesFromModel) return e.Model->LaborClassNames[a - 1];
    return e.LaborNames[a - 1];
}
