#include "engine/sizing.h"

#include "core/checked.h"
#include "core/store.h"
#include "engine/calculation_context.h"
#include "engine/inherit.h"

namespace {

TComponentNode& Node(TComponentNode* c)
{
    if (!c) RaiseRangeError();
    return *c;
}

const TCalcModel& Model()
{
    if (!CurrentEstimate || !CurrentEstimate->Model) RaiseRangeError();
    return *CurrentEstimate->Model;
}

bool IsLeaf(const TComponentNode& n) { return n.Links.FirstSubcomponent == nullptr; }

// The form of a leaf's size, in order of precedence.
bool SizedByFunctionPoints(const TComponentNode& n) { return n.FunctionPoints.InUse != 0; }
bool SizedByAdaptation(const TComponentNode& n) { return !SizedByFunctionPoints(n) && n.Adaptation.InUse != 0; }

int32_t FunctionPointSize(TComponentNode* c)
{
    const double ufp = GetUnadjustedFunctionPoints(c);
    const double caf = GetComplexityAdjustmentFactor(c);
    const double dsiPerFp = GetDsiPerFunctionPoint(c);
    return CheckedRound<int32_t>(ufp * caf * dsiPerFp);
}

// Sum of a field over the direct subcomponents, in 32 bits with overflow checking.
int32_t SumOfChildren(const TComponentNode& n, int32_t TComponentNode::*field)
{
    int32_t sum = 0;
    for (const TComponentNode* s = n.Links.FirstSubcomponent; s; s = s->Links.NextSibling)
        sum = CheckedAdd(sum, s->*field);
    return sum;
}

// The running calculation's context, where the whole tree's sizes are kept.
TCalculationContext* Kept() { return TCalculationContext::Calculation(); }

bool IsWholeTree(const TComponentNode& c) { return Kept() && CurrentEstimate && &c == CurrentEstimate->Root; }

bool DsiRolledUp()
{
    const TCalculationContext* kept = Kept();
    return kept && kept->DsiRolledUp;
}

// c's subtree leaf first, ending in nullptr; in a calculation, the whole
// tree's own list stands for the top component's.
TComponentNode* const* SubtreeLeafFirst(TComponentNode& c)
{
    if (IsWholeTree(c)) return ComponentOrder.TreeLeafFirst;
    ListSubtreeLeafFirst(&c);
    return ComponentOrder.SubtreeLeafFirst;
}

}  // namespace

float GetAdaptationAdjustmentFactor(TComponentNode* c)
{
    const int32_t dm = GetModificationPercent(c, 1);
    const int32_t cm = GetModificationPercent(c, 0);
    const int32_t im = GetModificationPercent(c, 2);
    const int32_t cpi = GetCpi(c);
    // Tenths summed as integers, so that whole values (50 in particular) are exact.
    const int32_t tenths = 4 * dm + 3 * cm + 3 * im;
    return static_cast<float>(tenths / 10.0 + cpi);
}

float GetAdaptationMultiplier(TComponentNode* c)
{
    const double aaf = GetAdaptationAdjustmentFactor(c);
    const double aa = GetAssessmentIncrement(c);
    const double su = GetEffectiveSoftwareUnderstanding(c);
    const double unfm = GetUnfamiliarity(c);
    if (aaf <= 50.0) return static_cast<float>((aa + aaf * (1.0 + 0.02 * su * unfm)) / 100.0);
    return static_cast<float>((aa + aaf + su * unfm) / 100.0);
}

int32_t GetUnadjustedFunctionPoints(TComponentNode* component)
{
    const TComponentNode& c = Node(component);
    const TCalcModel& m = Model();
    int32_t sum = 0;
    for (int t = 0; t < kFunctionTypeCount; ++t)
        for (int x = 0; x < kComplexityCount; ++x) {
            const int16_t product = CheckedMulAs<int16_t>(c.FunctionPoints.Counts[t][x],
                                                          static_cast<int16_t>(m.FunctionPointWeights[t][x]));
            sum = CheckedAdd(sum, static_cast<int32_t>(product));
        }
    return sum;
}

namespace {

// The steps of ComputeComponentDsi and ComputeComponentSizes, inline: a
// roll-up takes them for every leaf.

[[gnu::always_inline]] inline int32_t ComponentDsi(TComponentNode& c)
{
    if (SizedByFunctionPoints(c)) return FunctionPointSize(&c);
    if (SizedByAdaptation(c)) {
        const double multiplier = GetAdaptationMultiplier(&c);
        return CheckedRound<int32_t>(multiplier * c.Adaptation.Adsi + c.Adaptation.Ndsi);
    }
    return c.EnteredDsi;
}

// Which 1, the leaf's BRAK found by breakage(c): GetBreakagePercent, or in a
// walk of the tree a TLeafBreakagePercent.
template <class Breakage>
[[gnu::always_inline]] inline int32_t ComputeDsiWithBreakage(TComponentNode& c, Breakage breakage)
{
    int32_t dsi = ComponentDsi(c);
    const int32_t brak = breakage(&c);
    // (BRAK + 100) / 100 x Dsi, with the product formed first so that halves stay exact.
    if (brak > 0) dsi = CheckedRound<int32_t>(static_cast<double>(brak + 100) * dsi / 100.0);
    c.Dsi = dsi;
    return dsi;
}

// Which 0.
[[gnu::always_inline]] inline void ComputeMaintainedSizes(TComponentNode& c, int style)
{
    // The fields now hold this style's sizes, not another's.
    TCalculationContext* kept = Kept();
    if (kept && style != kept->MaintainedStyle) kept->MaintainedStyle = -1;
    int32_t maintained;
    if (SizedByFunctionPoints(c))
        maintained = FunctionPointSize(&c);
    else
        maintained = CheckedAdd(CheckedAdd(c.EnteredDsi, c.Adaptation.Adsi), c.Adaptation.Ndsi);
    int32_t size = maintained;
    if (style == 1) {
        const double amcf = GetAmcf(&c);
        const double mnsu = GetBoundedMaintenanceUnderstanding(&c);
        const double mnunfm = GetMaintenanceUnfamiliarity(&c);
        // SizeMaintained x AMCF / 100 x (1 + MNSU x MNUNFM / 100), as one quotient.
        size = CheckedRound<int32_t>(maintained * amcf * (100.0 + mnsu * mnunfm) / 10000.0);
    }
    c.SizeMaintained = maintained;
    c.MaintenanceSize = size;
}

}  // namespace

int32_t ComputeComponentDsi(TComponentNode* c) { return ComponentDsi(Node(c)); }

int32_t ComputeComponentSizes(TComponentNode* component, int which, int style)
{
    TComponentNode& c = Node(component);
    if (which == 1) return ComputeDsiWithBreakage(c, GetBreakagePercent);
    ComputeMaintainedSizes(c, style);
    return 0;
}

namespace {

// One component's step of a roll-up, its subcomponents done: a leaf's own
// sizes, or the sums of its subcomponents'. breakage: the walk's BRAK of its
// leaves, for which 1.
[[gnu::always_inline]] inline void RollUpComponent(TComponentNode& n, int which, int style,
                                                   TLeafBreakagePercent& breakage)
{
    if (IsLeaf(n)) {
        if (which == 1)
            ComputeDsiWithBreakage(n, [&breakage](TComponentNode* c) { return breakage.Get(c); });
        else
            ComputeMaintainedSizes(n, style);
    } else if (which == 1) {
        n.Dsi = 0;
        n.Dsi = SumOfChildren(n, &TComponentNode::Dsi);
    } else {
        n.SizeMaintained = 0;
        n.MaintenanceSize = 0;
        n.SizeMaintained = SumOfChildren(n, &TComponentNode::SizeMaintained);
        n.MaintenanceSize = SumOfChildren(n, &TComponentNode::MaintenanceSize);
    }
}

}  // namespace

int32_t RollUpSizes(TComponentNode* component, int which, int style)
{
    TComponentNode& c = Node(component);
    TCalculationContext* const kept = Kept();
    const bool known = kept && (which == 1 ? kept->DsiRolledUp : kept->MaintainedStyle == style);
    if (known) return which == 1 ? c.Dsi : c.MaintenanceSize;
    TLeafBreakagePercent breakage;
    if (IsLeaf(c))
        RollUpComponent(c, which, style, breakage);  // a subtree of one, without listing it
    else
        for (TComponentNode* const* p = SubtreeLeafFirst(c); *p; ++p) RollUpComponent(**p, which, style, breakage);
    if (IsWholeTree(c)) {
        if (which == 1)
            kept->DsiRolledUp = true;
        else
            kept->MaintainedStyle = style;
    }
    return which == 1 ? c.Dsi : c.MaintenanceSize;
}

int32_t GetComponentDsi(TComponentNode* c) { return RollUpSizes(c, 1, 0); }

int32_t GetSizeMaintained(TComponentNode* c, int style)
{
    RollUpSizes(c, 0, style);
    return c->SizeMaintained;
}

int32_t GetMaintenanceSize(TComponentNode* c, int style) { return RollUpSizes(c, 0, style); }

int32_t ComputeIncrementDsi(TComponentNode* leaf, int i)
{
    TComponentNode& c = Node(leaf);
    TCalculationContext* const kept = Kept();
    if (kept) kept->IncrementSplit = -1;
    // Rolled up, the leaf's Dsi is already what computing it again would give.
    c.IncrementDsi = (i == 0 || c.Increment == i) ? (DsiRolledUp() ? c.Dsi : ComputeComponentSizes(&c, 1, 0)) : 0;
    return c.IncrementDsi;
}

int32_t GetIncrementDsi(TComponentNode* component, int i)
{
    TComponentNode& c = Node(component);
    // The same split of the whole tree again: it is in the fields already.
    const bool whole = IsWholeTree(c) && DsiRolledUp();
    if (whole && Kept()->IncrementSplit == i) return c.IncrementDsi;
    for (TComponentNode* const* p = SubtreeLeafFirst(c); *p; ++p) {
        TComponentNode& n = **p;
        if (IsLeaf(n)) {
            ComputeIncrementDsi(&n, i);
        } else {
            n.IncrementDsi = 0;
            n.IncrementDsi = SumOfChildren(n, &TComponentNode::IncrementDsi);
        }
    }
    if (whole) {
        Kept()->IncrementSplit = i;
        if (i == 0) Kept()->WholeSplit = c.IncrementDsi;
    }
    return c.IncrementDsi;
}

bool KeptWholeTreeDsi(int32_t& dsi)
{
    if (!DsiRolledUp() || !Kept()->WholeSplit) return false;
    dsi = *Kept()->WholeSplit;
    return true;
}

void SumIncrementSizes(int which, int style, int last, int32_t* sums)
{
    CheckRange(last, 0, kMaxIncrement);
    // Rolled up in a calculation, the leaves' sizes are read from their
    // fields, and so are the sums kept: they are the ones a walk would give
    // again.
    TCalculationContext* const context = Kept();
    const bool known = context && (which == 1 ? context->DsiRolledUp : context->MaintainedStyle == style);
    TCalculationContext::TIncrementSums* const kept = context ? &context->IncrementSums[which == 1 ? 1 : 0] : nullptr;
    if (known && kept->Last == last && (which == 1 || kept->Style == style)) {
        for (int i = 1; i <= last; ++i) sums[i] = kept->Sums[i];
        return;
    }
    for (int i = 1; i <= last; ++i) sums[i] = 0;
    for (TComponentNode** n = ComponentOrder.TreeLeafFirst; *n; ++n) {
        TComponentNode* c = *n;
        if (!IsLeaf(*c) || c->Increment < 1 || c->Increment > last) continue;
        const int32_t size = which == 1 ? c->Dsi : known ? c->SizeMaintained : GetSizeMaintained(c, style);
        sums[c->Increment] = CheckedAdd(sums[c->Increment], size);
    }
    if (!known) return;
    kept->Last = last;
    kept->Style = style;
    for (int i = 1; i <= last; ++i) kept->Sums[i] = sums[i];
}

namespace {

// kept: 0 for the first increment, 1 for the last.
template <class Better>
int16_t LeafIncrement(TComponentNode* component, int16_t start, int kept, Better better)
{
    TComponentNode& c = Node(component);
    if (IsLeaf(c)) return c.Increment;
    const bool whole = IsWholeTree(c);
    if (whole && Kept()->LeafIncrement[kept] >= 0) return Kept()->LeafIncrement[kept];
    int16_t result = start;
    TComponentNode* const* list = ComponentOrder.Tree;
    if (!whole) {
        ListSubtree(&c);
        list = ComponentOrder.Subtree;
    }
    for (TComponentNode* const* p = list; *p; ++p)
        if (IsLeaf(**p) && better((*p)->Increment, result)) result = (*p)->Increment;
    if (whole) Kept()->LeafIncrement[kept] = result;
    return result;
}

}  // namespace

int16_t GetFirstIncrement(TComponentNode* c)
{
    return LeafIncrement(c, 21, 0, [](int16_t a, int16_t b) { return a < b; });
}

int16_t GetLastIncrement(TComponentNode* c)
{
    return LeafIncrement(c, 0, 1, [](int16_t a, int16_t b) { return a > b; });
}
