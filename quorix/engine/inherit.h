// Inherited component parameters: a component that leaves a parameter to its
// parent takes the value of the nearest component above it that gives one;
// when even the top component inherits, the model's default applies. Every
// reader (calculation, windows, reports) asks through these functions so all
// see the same value. All of them use the model of CurrentEstimate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/calcmodel.h"
#include "core/checked.h"
#include "core/store.h"

struct TComponentNode;
struct TDriverSettings;
struct TEstimate;

// The setting of cost-driver slot k (0..43) that applies to component c, for
// development or for maintenance, cached in c's driver settings. A slot the
// model does not show, and MODP maintenance in the Ada process model, give a
// non-rating with multiplier 0 and cache nothing (rating is left as it was).
// For maintenance, "=" (sameAsDevelopment) means c's own development setting.
void ResolveCostDriver(TComponentNode* c, int k, bool development,
                       bool& sameAsDevelopment, bool& givenAsRating,
                       uint8_t& rating, float& multiplier);

// The bytes of driver settings that a resolution may copy from the parent's:
// the value fields, which follow the inherit flags to the end, and the last
// four inherit flags (never copied), so that the bytes make whole blocks.
inline constexpr std::size_t kResolvedBytesAt = offsetof(TDriverSettings, DevelopmentRatingGiven) - 4;
inline constexpr std::size_t kResolvedBytes = sizeof(TDriverSettings) - kResolvedBytesAt;

// Which inherit flags of driver settings GivesOwnSetting looks at: one byte
// each of the development flags, then of the maintenance flags (1 looked at),
// then eight more, never looked at, to make whole blocks.
struct TInheritFlagsAsked {
    uint8_t Flags[2 * kDriverSlotCount + 8]{};
};
TInheritFlagsAsked InheritFlagsAsked(const uint8_t (&development)[kDriverSlotCount],
                                     const uint8_t (&maintenance)[kDriverSlotCount]);

// Whether settings s give a setting of their own (do not inherit) where an
// inherit flag is asked.
bool GivesOwnSetting(const TDriverSettings& s, const TInheritFlagsAsked& asked);

// The slots that ResolveCostDriversFrom resolves, found once for the model of
// CurrentEstimate: the slots asked that the model shows, and of those the ones
// with a maintenance setting (not MODP in the Ada process model).
struct TResolvedSlots {
    std::vector<int> Slots;                   // in slot order
    uint8_t Development[kDriverSlotCount]{};  // 1 a slot of Slots
    uint8_t Maintenance[kDriverSlotCount]{};  // 1 a slot of Slots with a maintenance setting
    uint8_t ValueBytes[kResolvedBytes]{};     // 0xff a byte of a value field that Slots resolve
    TInheritFlagsAsked Flags;                 // the flags of Development and Maintenance
};
TResolvedSlots SlotsToResolve(std::span<const int> slots);

// ResolveCostDriver of the slots asked of c, development and maintenance, from
// the settings resolved for c's parent (nullptr for the top component) by
// this function with the same slots: the settings that apply are written into
// the value fields of resolved, as ResolveCostDriver caches them in c.
// resolved may be c's own settings (which caches them there) or a copy that
// c's subcomponents resolve from. A slot not asked or not shown is left as it
// is. Walking the tree top down, each component is resolved from its parent
// without walking up from each.
// True when c has a parent and takes every slot asked from it, development
// and maintenance (the settings then equal the parent's).
bool ResolveCostDriversFrom(const TComponentNode& c, const TDriverSettings* parent, const TResolvedSlots& slots,
                            TDriverSettings& resolved);

// One slot's settings as a resolution finds them (Maintenance false: the slot
// has no maintenance setting, which is left as it is).
struct TSlotSetting {
    uint8_t Given, Rating;
    float Multiplier;
    bool Maintenance;
    uint8_t SameAsDevelopment, MaintenanceGiven, MaintenanceRating;
    float MaintenanceMultiplier;
};

// The settings of slot k, shown by model m, of a component whose own
// settings are `own`, from its parent's as resolved (nullptr: the top
// component).
[[gnu::always_inline]] inline TSlotSetting ResolvedSlotSetting(const TCalcModel& m, const TDriverSettings& own,
                                                               const TDriverSettings* parent, int k)
{
    // Development: the component's own setting, else its parent's as
    // resolved, else (the top component inheriting) the model's default.
    TSlotSetting s{};
    if (!own.DevelopmentInherit[k]) {
        s.Given = own.DevelopmentRatingGiven[k];
        s.Rating = own.DevelopmentRating[k];
        s.Multiplier = own.DevelopmentMultiplier[k];
    } else if (parent) {
        s.Given = parent->DevelopmentRatingGiven[k];
        s.Rating = parent->DevelopmentRating[k];
        s.Multiplier = parent->DevelopmentMultiplier[k];
    } else {
        s.Given = m.DriverDefaults.GivenAsRating[k];
        s.Rating = m.DriverDefaults.Rating[k];
        s.Multiplier = m.DriverDefaults.Multiplier[k];
    }
    s.Maintenance = k != kSlotMODP || m.EquationFamily != 1;
    if (!s.Maintenance) return s;
    // Maintenance: the component's own (the top component's even when it
    // inherits), else its parent's; "=" is this component's development.
    const TDriverSettings& from = !own.MaintenanceInherit[k] || !parent ? own : *parent;
    s.SameAsDevelopment = from.MaintenanceSameAsDevelopment[k];
    if (s.SameAsDevelopment) {
        s.MaintenanceGiven = s.Given;
        s.MaintenanceRating = s.Rating;
        s.MaintenanceMultiplier = s.Multiplier;
    } else {
        s.MaintenanceGiven = from.MaintenanceRatingGiven[k];
        s.MaintenanceRating = from.MaintenanceRating[k];
        s.MaintenanceMultiplier = from.MaintenanceMultiplier[k];
    }
    return s;
}

[[gnu::always_inline]] inline void StoreSlotSetting(const TSlotSetting& s, int k, TDriverSettings& resolved)
{
    resolved.DevelopmentRatingGiven[k] = s.Given;
    resolved.DevelopmentRating[k] = s.Rating;
    resolved.DevelopmentMultiplier[k] = s.Multiplier;
    if (!s.Maintenance) return;
    resolved.MaintenanceSameAsDevelopment[k] = s.SameAsDevelopment;
    resolved.MaintenanceRatingGiven[k] = s.MaintenanceGiven;
    resolved.MaintenanceRating[k] = s.MaintenanceRating;
    resolved.MaintenanceMultiplier[k] = s.MaintenanceMultiplier;
}

// ResolveCostDriversFrom of one slot k, shown by model m; clears inheritsAll
// unless the component takes the slot from its parent, development and
// maintenance. The reports resolve one slot a cell this way.
[[gnu::always_inline]] inline void ResolveCostDriverSlotFrom(const TCalcModel& m, const TDriverSettings& own,
                                                             const TDriverSettings* parent, int k,
                                                             TDriverSettings& resolved, bool& inheritsAll)
{
    const TSlotSetting s = ResolvedSlotSetting(m, own, parent, k);
    if (!own.DevelopmentInherit[k] || (s.Maintenance && !own.MaintenanceInherit[k])) inheritsAll = false;
    StoreSlotSetting(s, k, resolved);
}

// Flag-and-value getters: the resolved value is also written into the value
// field of the component asked (not into its inherit flag).
int16_t GetBreakagePercent(TComponentNode* c);
int16_t GetPact(TComponentNode* c);
int16_t GetAmcf(TComponentNode* c);
int16_t GetModificationPercent(TComponentNode* c, int index);  // 0 CM, 1 DM, 2 IM
uint8_t GetCpi(TComponentNode* c);
float GetComplexityAdjustmentFactor(TComponentNode* c);
int16_t GetDsiPerFunctionPoint(TComponentNode* c);
int32_t GetPhaseCostPerMonth(TComponentNode* c, int phase);  // phase 0..5
// GetPhaseCostPerMonth for the leaves of one walk of an unchanging tree: a
// leaf that takes a phase's cost from its parent takes what its siblings took,
// so each parent is walked up from once per phase (the leaves of a parent
// come one after the other), and a leaf's own cost is read in place. Get is
// inline, since a walk asks it for every leaf and phase; in the walks' loops
// the checks of c and of the phase fold away.
class TLeafPhaseCosts {
public:
    int32_t Get(TComponentNode* c, int phase)
    {
        const int p = CheckRange(phase, 0, kPhaseCount - 1);
        if (!c) RaiseRangeError();
        TPhaseCosts& costs = c->PhaseCosts;
        if (costs.Inherit[p]) {
            // As GetPhaseCostPerMonth caches it.
            if (c->Links.Parent && c->Links.Parent == parent_[p]) return costs.CostPerMonth[p] = value_[p];
        } else if (!costs.FromDistribution[p]) {
            return costs.CostPerMonth[p];
        }
        return Resolve(c, p);
    }

private:
    int32_t Resolve(TComponentNode* c, int p);

    // The parent whose leaves take value_[p] for phase p, as last resolved.
    const TComponentNode* parent_[kPhaseCount]{};
    int32_t value_[kPhaseCount]{};
};

// The same for a flag-and-value getter (GetPact, GetBreakagePercent) of the
// parameter Field: a leaf that takes it from its parent takes what its
// siblings took. Any other leaf is asked of Getter, so that a walk without a
// model fails at its first leaf as it did.
template <TInheritedInt16 TComponentNode::*Field, int16_t (*Getter)(TComponentNode*)>
class TLeafInheritedInt16 {
public:
    int16_t Get(TComponentNode* c)
    {
        if (!c) RaiseRangeError();
        TInheritedInt16& own = c->*Field;
        const bool inherits = own.Inherit && c->Links.Parent;
        if (inherits && c->Links.Parent == parent_) return own.Value = value_;  // as Getter caches it
        const int16_t value = Getter(c);
        if (inherits) {
            parent_ = c->Links.Parent;
            value_ = value;
        }
        return value;
    }

private:
    const TComponentNode* parent_ = nullptr;
    int16_t value_ = 0;
};
using TLeafPact = TLeafInheritedInt16<&TComponentNode::Pact, GetPact>;
using TLeafBreakagePercent = TLeafInheritedInt16<&TComponentNode::Breakage, GetBreakagePercent>;

// The values of one flag-and-value parameter asked of components in display
// order (each after its parent, the tree and its inputs unchanging): a
// component that inherits takes what its parent gives, as the getter would
// find walking up, and caches it in itself as the getter does; any other is
// asked of the getter. What is known of the parents down the path to the
// component asked last is kept: a getter's answer for a component that
// inherits is also the answer of every parent above it that inherits, up to
// the one it came from, so a parent passed over (not asked) costs no walk
// either. Leaves are not kept, since no component takes anything from one.
template <class T>
class TInheritedDownTheTree {
public:
    // getter(c), which caches the value in `cache` (c's value field).
    template <class Getter>
    T Get(TComponentNode* c, bool inherits, T& cache, Getter getter)
    {
        if (!c) RaiseRangeError();
        const bool leaf = !c->Links.FirstSubcomponent;
        if (leaf && !inherits) return getter(c);
        const TComponentNode* parent = c->Links.Parent;
        ToParentOf(c);
        const bool fromParent = inherits && parent && !path_.empty() && path_.back().known;
        const T value = fromParent ? (cache = path_.back().value) : getter(c);
        if (!fromParent && inherits && parent) {
            // What c took, every parent that inherits above it gives too.
            for (std::size_t i = path_.size(); i > 0 && !path_[i - 1].known; --i) {
                path_[i - 1].value = value;
                path_[i - 1].known = true;
                if (!path_[i - 1].inherits) break;
            }
        }
        if (!leaf) path_.push_back({c, inherits && parent, true, value});
        return value;
    }
    // A component whose value is not asked, its own value `own` when it does
    // not inherit (where the getter gives its field as it stands).
    void Pass(TComponentNode* c, bool inherits, T own)
    {
        if (!c) RaiseRangeError();
        if (!c->Links.FirstSubcomponent) return;
        const TComponentNode* parent = c->Links.Parent;
        ToParentOf(c);
        const bool fromParent = inherits && parent && !path_.empty() && path_.back().known;
        if (inherits)
            path_.push_back({c, parent != nullptr, fromParent, fromParent ? path_.back().value : T{}});
        else
            path_.push_back({c, false, true, own});
    }

private:
    struct Entry {
        const TComponentNode* node;
        bool inherits;  // and has a parent, the entry before it
        bool known;
        T value;
    };
    // The path becomes the one down to c's parent (empty when its parent is
    // not on it).
    void ToParentOf(const TComponentNode* c)
    {
        while (!path_.empty() && path_.back().node != c->Links.Parent) path_.pop_back();
    }

    std::vector<Entry> path_;
};

// Form getters (AA, SU, UNFM, MNSU, MNUNFM): return the value, cache nothing.
int16_t GetAssessmentIncrement(TComponentNode* c);
int16_t GetSoftwareUnderstanding(TComponentNode* c);
float GetUnfamiliarity(TComponentNode* c);
int16_t GetMaintenanceUnderstanding(TComponentNode* c);
float GetMaintenanceUnfamiliarity(TComponentNode* c);
// SU as the adaptation formula uses it: 0 unless DM or CM is non-zero.
int16_t GetEffectiveSoftwareUnderstanding(TComponentNode* c);
// MNSU, which must lie in 0..999 (outside is a range fault).
int16_t GetBoundedMaintenanceUnderstanding(TComponentNode* c);

// True when the maintenance setting of slot k amounts to the development one.
bool MaintenanceDriverSameAsDevelopment(TComponentNode* c, int k);

// Comment and ID with each BlankSubstitute character shown as a blank.
// The comment getters copy 79 characters and do nothing for a nil destination.
void GetComponentComment(const TComponentNode* c, char* destination);
void GetEstimateComment(const TEstimate* e, char* destination);
std::string GetComponentId(const TComponentNode* c);  // 4 characters
std::string GetEstimateId(const TEstimate* e);        // 4 characters

// Cost of one person-month of labour class a (1..12), from the estimate's own
// labour table or, while the estimate takes its tables from the model, the model's.
int32_t GetLaborClassCost(int a);
