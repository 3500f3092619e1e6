#include "engine/calculate.h"

#include <string>
#include <vector>

#include "core/checked.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/window_side.h"
#include "engine/calculation_context.h"
#include "engine/development.h"
#include "engine/equations.h"
#include "engine/inherit.h"
#include "engine/maintenance.h"
#include "engine/results.h"
#include "engine/schedule.h"
#include "engine/sizing.h"

uint8_t MultiplierMode = kOwnMultipliers;

namespace {

constexpr int kScedSlot = kSlotSCED;
constexpr int kMaintenance = 5;

TEstimate& Estimate()
{
    if (!CurrentEstimate || !CurrentEstimate->Model || !CurrentEstimate->Root) RaiseRangeError();
    return *CurrentEstimate;
}

bool IsLeaf(const TComponentNode* c) { return c->Links.FirstSubcomponent == nullptr; }

int16_t ErrorNumberOf(uint8_t code)
{
    switch (code) {
    case 2: return 40;  // a rating the model does not define
    case 3: return 33;  // a negative size or effort in an equation
    case 4: return 50;  // maintenance effort over the limit
    case 7: return 46;  // duration over 32,000 months
    case 8: return 45;  // development effort over the limit
    default: RaiseRangeError();
    }
}

// A step that leaves the calculation by an exception (a range or overflow
// fault) fails it as a numbered error does: the results stale and automatic
// re-calculation off, so that the commands after it do not meet the same
// fault until the inputs are fixed. The exception goes on to its box.
struct TFailOnFault {
    TEstimate& estimate;
    bool done = false;
    ~TFailOnFault()
    {
        if (done) return;
        estimate.ResultsStale = 1;
        try {
            AutoCalcOff();
        } catch (...) {
            // The fault on its way out is the one to show.
        }
    }
};

// The slots the model shows but except (-1: none), in slot order; a slot it
// does not show has no setting to check or apply.
std::vector<int> ShownSlots(const TCalcModel& m, int except)
{
    std::vector<int> slots;
    for (int k = 0; k < kDriverSlotCount; ++k)
        if (k != except && m.DriverShown[k]) slots.push_back(k);
    return slots;
}

}  // namespace

bool CheckRatingsDefined()
{
    TCalculationContext* const kept = TCalculationContext::Calculation();
    if (kept && kept->RatingsDefined) return *kept->RatingsDefined;
    const TCalcModel& m = *Estimate().Model;
    bool defined = true;
    // Every component is looked at, also after a failure.
    const TResolvedSlots shown = SlotsToResolve(ShownSlots(m, -1));
    const TInheritFlagsAsked ownRatings = InheritFlagsAsked(shown.Development, shown.Development);
    for (TComponentNode** n = ComponentOrder.Tree; *n; ++n) {
        const TDriverSettings& s = (*n)->DriverSettings;
        // Only a setting of its own can give an undefined rating: every
        // shown slot, maintenance included, is asked of it.
        if (!GivesOwnSetting(s, ownRatings)) continue;
        for (const int k : shown.Slots) {
            if (!s.DevelopmentInherit[k] && s.DevelopmentRatingGiven[k]) {
                const int r = CheckRange(static_cast<int>(s.DevelopmentRating[k]), 0, kRatingCount - 1);
                if (m.DevelopmentMultipliers[k][r] < kUndefinedMultiplier) defined = false;
            }
            if (!s.MaintenanceInherit[k] && !s.MaintenanceSameAsDevelopment[k] && s.MaintenanceRatingGiven[k]) {
                const int r = CheckRange(static_cast<int>(s.MaintenanceRating[k]), 0, kRatingCount - 1);
                // MODP's multiplier rolls the tree's size maintained up at its
                // first use in the calculation, which keeps it.
                if (GetMaintenanceMultiplier(k, r) < kUndefinedMultiplier) defined = false;
            }
        }
    }
    if (kept) kept->RatingsDefined = defined;
    return defined;
}

namespace {

// The model's multiplier of each slot, phase and rating, looked up at its
// first use in a calculation and kept: it is the same for every component
// (MODP's maintenance multiplier depends on the tree's size maintained, which
// stays as it is while the calculation runs). A rating outside the tables is
// looked up every time, so that it faults where it would.
class TMultiplierTable {
public:
    double Development(int k, int p, uint8_t r)
    {
        if (r >= kRatingCount) return Factor(GetDevelopmentMultiplier(k, p, r));
        TEntry& e = development_[k][p][r];
        if (!e.known) e = {Factor(GetDevelopmentMultiplier(k, p, r)), true};
        return e.factor;
    }
    double Maintenance(int k, uint8_t r)
    {
        if (r >= kRatingCount) return Factor(GetMaintenanceMultiplier(k, r));
        TEntry& e = maintenance_[k][r];
        if (!e.known) e = {Factor(GetMaintenanceMultiplier(k, r)), true};
        return e.factor;
    }

    // An effort multiplier of 0.001 or less is not shown, not defined or not
    // applied here: it multiplies by 1.0, which changes no product.
    static double Factor(float m) { return m > kUndefinedMultiplier ? m : 1.0; }

private:
    struct TEntry {
        double factor = 1.0;
        bool known = false;
    };
    TEntry development_[kDriverSlotCount][kDetailedPhaseCount + 1][kRatingCount]{};
    TEntry maintenance_[kDriverSlotCount][kRatingCount]{};
};

// The products of the effort multipliers of resolved settings d, by phase
// 1..5, each multiplied in slot order.
struct TPhaseProducts {
    double Of[kMaintenance + 1] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
};

TPhaseProducts MultiplyPhases(const TDriverSettings& d, const std::vector<int>& slots, bool detailed,
                              bool modpMaintenance, TMultiplierTable& table)
{
    TPhaseProducts product;
    for (const int k : slots) {
        const bool given = d.DevelopmentRatingGiven[k];
        const double entered = TMultiplierTable::Factor(d.DevelopmentMultiplier[k]);
        // The intermediate calculation looks the same multiplier up for every
        // development phase: their products are one.
        for (int j = 1; j <= (detailed ? kMaintenance - 1 : 1); ++j)
            product.Of[j] *= given ? table.Development(k, j, d.DevelopmentRating[k]) : entered;
        if (k == kSlotMODP && !modpMaintenance) continue;
        product.Of[kMaintenance] *= d.MaintenanceRatingGiven[k] ? table.Maintenance(k, d.MaintenanceRating[k])
                                                                : TMultiplierTable::Factor(d.MaintenanceMultiplier[k]);
    }
    if (!detailed)
        for (int j = 2; j < kMaintenance; ++j) product.Of[j] = product.Of[1];
    return product;
}

// A parent on the way from the top component: its settings as resolved, and
// the products a leaf below it that gives nothing of its own takes (found
// when the first such leaf asks, as that leaf would find them).
struct TResolvedLevel {
    const TComponentNode* Component = nullptr;
    TDriverSettings Settings;
    bool ProductsKnown = false;
    TPhaseProducts Products;
};

}  // namespace

void ComputePhaseMultipliers(uint8_t& code)
{
    const bool detailed = Estimate().CalcMode == 1;
    const TCalcModel& model = *Estimate().Model;
    // The slots that can multiply a phase: those the model shows, SCED aside
    // (it is applied after the schedule). A slot the model does not show
    // resolves to no multiplier, which multiplies nothing; nor does MODP's
    // maintenance setting in the Ada process model.
    const TResolvedSlots asked = SlotsToResolve(ShownSlots(model, kScedSlot));
    const bool modpMaintenance = model.EquationFamily != 1;
    TMultiplierTable table;
    // The parents from the top component down to the one at hand, each
    // resolved from the one before (the list is in display order); a leaf's
    // settings are resolved from its parent's and cached in its own.
    std::vector<TResolvedLevel> path;
    std::size_t depth = 0;
    const bool ownMultipliers = MultiplierMode == kOwnMultipliers;
    for (TComponentNode** n = ComponentOrder.Tree; *n && code == 0; ++n) {
        TComponentNode* c = *n;
        TPhaseProducts product;
        if (ownMultipliers) {
            while (depth > 0 && path[depth - 1].Component != c->Links.Parent) --depth;
            TResolvedLevel* parent = depth > 0 ? &path[depth - 1] : nullptr;
            if (!IsLeaf(c)) {
                if (path.size() <= depth) {
                    path.resize(depth + 1);
                    parent = depth > 0 ? &path[depth - 1] : nullptr;  // resize may move it
                }
                TResolvedLevel& level = path[depth++];
                level.Component = c;
                level.ProductsKnown = false;
                ResolveCostDriversFrom(*c, parent ? &parent->Settings : nullptr, asked, level.Settings);
                continue;
            }
            const bool inheritsAll =
                ResolveCostDriversFrom(*c, parent ? &parent->Settings : nullptr, asked, c->DriverSettings);
            if (inheritsAll && parent) {
                // Its settings are its parent's, multiplier for multiplier.
                if (!parent->ProductsKnown) {
                    parent->Products = MultiplyPhases(parent->Settings, asked.Slots, detailed, modpMaintenance, table);
                    parent->ProductsKnown = true;
                }
                product = parent->Products;
            } else {
                product = MultiplyPhases(c->DriverSettings, asked.Slots, detailed, modpMaintenance, table);
            }
        } else if (!IsLeaf(c)) {
            continue;
        }
        for (int j = 1; j <= kMaintenance; ++j) c->MultiplierByPhase[j] = static_cast<float>(product.Of[j]);
        c->MultiplierByPhase[0] = c->MultiplierByPhase[1];
    }
}

void RollUpEfforts()
{
    for (TComponentNode** n = ComponentOrder.TreeLeafFirst; *n; ++n) {
        TComponentNode* c = *n;
        if (!IsLeaf(c)) SumSubcomponentPhases<kDevelopmentPhaseCount>(*c, &TComponentNode::EffortByPhase);
    }
}

void ComputeComponentTotals()
{
    for (TComponentNode** n = ComponentOrder.TreeLeafFirst; *n; ++n) {
        TComponentNode* c = *n;
        c->NominalEffort = static_cast<float>(static_cast<double>(c->EffortByPhase[1]) + c->EffortByPhase[2] +
                                              c->EffortByPhase[3] + c->EffortByPhase[4]);
        c->NominalMaintenanceEffort = c->EffortByPhase[kMaintenance];
    }
}

void CalculateEstimate(bool& failed)
{
    TEstimate& e = Estimate();
    TFailOnFault guard{e};

    ListComponents();
    ListComponentsLeafFirst();
    // Made after the lists, which stand for the top component's subtree
    // while it lives.
    const TCalculationContext context;
    const bool progress = CalcProgressWanted();
    if (progress) {
        std::string text = "Performing COCOMO calculations...";
        text.resize(40, ' ');
        ShowProgressText(text);
    }

    uint8_t code = 0;

    MultiplierMode = kNominalMultipliers;
    if (code == 0) ComputeDevelopmentEffort(code);
    if (code == 0) ComputeSchedule(code);
    if (code == 0) ApplyStartPointAndRollUpEfforts();
    if (code == 0) CalculateMaintenance(code);
    if (code == 0) ComputeComponentTotals();
    if (code == 0) {
        e.NominalEffortTotal = PhaseRangeEffort(1, 4);
        if (OverEffortLimit(e.NominalEffortTotal)) code = 8;
    }
    e.SpareTotal = 0.0f;

    MultiplierMode = kOwnMultipliers;
    if (code == 0) ComputeDevelopmentEffort(code);
    if (code == 0) ComputeSchedule(code);
    if (code == 0) ApplyStartPointAndRollUpEfforts();
    if (code == 0) ComputePhaseStarts(code);
    if (code == 0) CalculateMaintenance(code);
    if (code == 0) ComputeCosts();
    if (code == 0 && OverEffortLimit(PhaseRangeEffort(0, 4))) code = 8;

    guard.done = true;
    if (code == 0) {
        e.ResultsStale = 0;
        failed = false;
        AutoCalcOn();
    } else {
        e.ResultsStale = 1;
        failed = true;
        AutoCalcOff();
        ReportError(ErrorNumberOf(code));
    }
    if (progress) ClearProgressText();
}

void UpdateTotals()
{
    bool refill = false;
    if (AutoCalcIsOn) {
        refill = RecalcPending;
        RecalcPending = false;
        if (CurrentEstimate && CurrentEstimate->ResultsStale) {
            // The outcome of the calculation replaces a pending refill.
            bool failed = false;
            CalculateEstimate(failed);
            refill = !failed;
        }
    }
    WindowSide->PaintTotals(refill);
}
