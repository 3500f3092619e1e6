// The estimate store: estimates, component trees, the component lists and
// the model chain.
#include "core/store.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/checked.h"
#include "core/fixed_texts.h"
#include "core/state.h"
#include "core/text.h"
#include "core/window_side.h"

namespace {

// The text fields filled here are blank-padded and get no terminating zero, so code that reads
// them has to stop at a blank or at the field length.
void FillBlanks(char* field, int n)
{
    std::memset(field, ' ', static_cast<size_t>(n));
}

// Yields null when no default model is set and the chain is empty; SetEstimateDefaults accepts
// that.
TCalcModel* ModelForNewEstimates()
{
    return DefaultModel ? DefaultModel : ModelList;
}

// Works in two parts: start-up values that need no model, then values copied from the model. The
// copies are the estimate's own, so a later change to the model's rates or scale factors does not
// reach it; only the Model pointer stays shared.
void SetEstimateDefaults(TEstimate& e, const TCalcModel* m)
{
    FillBlanks(e.Name, kNameLength);
    FillBlanks(e.ID, kIdLength);
    FillBlanks(e.Comment, kCommentLength);
    e.Modified = 1;
    e.FileName.assign(kMaxTextLength, ' ');
    e.Model = const_cast<TCalcModel*>(m);
    e.Reserved = 0;
    e.ScheduleStretch = 1.0f;
    e.Root = nullptr;
    e.Current = nullptr;
    e.ResultsStale = 1;
    e.ApmSettings.LaborTablesFromModel = 1;
    e.StartPoint = 2;
    for (int i = 0; i < kLaterIncrementCount; ++i) {
        e.Phasing.Breakage[i] = 0;
        e.Phasing.Milestones[i] = 5;
    }
    for (auto& row : e.Phasing.Delays)
        for (float& d : row) d = 0.0f;
    e.IncrementCount = 1;
    e.NominalEffortTotal = 0.0f;
    e.SpareTotal = 0.0f;
    e.Next = nullptr;
    // Without a model the fields below, such as the labor rates and scale factors, keep what the
    // TEstimate constructor gave them.
    if (!m) return;
    e.ModelSource = m->FileName.substr(0, kMaxTextLength);
    e.DevelopmentMode = m->DefaultDevelopmentMode;
    e.CalcMode = m->DefaultCalcMode;
    for (int i = 0; i < kScaleFactorCount; ++i) e.ScaleFactors[i] = m->DefaultScaleFactors[i];
    e.ApmSettings.ApmFromWorksheet = m->ApmDefaults.ApmFromWorksheet;
    for (int i = 0; i < kApmItemCount; ++i) e.ApmSettings.ApmRatings[i] = m->ApmDefaults.ApmItemRatings[i];
    e.ApmSettings.Apm = m->ApmDefaults.Apm;
    e.ApmSettings.MnapmFromWorksheet = m->ApmDefaults.MnapmFromWorksheet;
    e.ApmSettings.Mnapm = m->ApmDefaults.Mnapm;
    e.MaintenanceStyle = m->EquationFamily == 2 ? 1 : 0;
    for (int a = 0; a < kLaborClassCount; ++a) {
        e.LaborNames[a] = m->LaborClassNames[a];
        for (int c = 0; c < kLaborColumnCount; ++c) e.LaborRates[a][c] = m->LaborRates[a][c];
    }
}

// Leaves the node unlinked and at level 0; whoever puts it into a tree sets its links and level.
// Most settings start as inherited, so the value stored beside an inherit flag is only a
// placeholder.
void SetComponentDefaults(TComponentNode& c)
{
    FillBlanks(c.Name, kNameLength);
    FillBlanks(c.ID, kIdLength);
    c.Level = 0;
    c.Increment = 1;
    FillBlanks(c.Comment, kCommentLength);
    c.Links = TComponentLinks{};
    TDriverSettings& d = c.DriverSettings;
    for (int k = 0; k < kDriverSlotCount; ++k) {
        d.DevelopmentInherit[k] = 1;
        d.DevelopmentRatingGiven[k] = 0;
        d.DevelopmentRating[k] = 3;
        d.DevelopmentMultiplier[k] = 0.0f;
        d.MaintenanceInherit[k] = 1;
        d.MaintenanceSameAsDevelopment[k] = 0;
        d.MaintenanceRatingGiven[k] = 0;
        d.MaintenanceRating[k] = 3;
        d.MaintenanceMultiplier[k] = 0.0f;
    }
    c.Breakage = {1, 0};
    c.AssessmentSetting = {kReuseInherit, 0};
    c.UnderstandingSetting = {kReuseInherit, 0};
    c.MaintenanceUnderstandingSetting = {kReuseInherit, 0};
    c.UnfamiliaritySetting = {kReuseInherit, 0.0f};
    c.MaintenanceUnfamiliaritySetting = {kReuseInherit, 0.0f};
    c.Pact = {1, 0};
    c.Amcf = {1, 0};
    for (int j = 0; j < 3; ++j) {
        c.Modification.Inherit[j] = 1;
        c.Modification.Percent[j] = 0;
    }
    c.Cpi = {1, 0};
    c.Complexity.Inherit = 1;
    c.Complexity.FromFactors = 0;
    c.Complexity.Factor = 1.0f;
    // The running index is split into row i / 5 and column i % 5: i = 13 lands in [2][3] and gets
    // 2.5, while i = 14, the last cell [2][4], gets 0.
    for (int i = 0; i < 15; ++i) c.Complexity.DegreesOfInfluence[i / 5][i % 5] = i < 14 ? 2.5f : 0.0f;
    c.DsiPerFp = {1, 0, 0, 1};
    c.FunctionPoints = TFunctionPoints{};
    c.Adaptation = TAdaptation{};
    c.EnteredDsi = 0;
    c.PhaseCosts = TPhaseCosts{};
    for (uint8_t& i : c.PhaseCosts.Inherit) i = 1;
}

// Appends to a nil-terminated list; beyond its room is a range fault.
void Append(TComponentNode** list, int& n, TComponentNode* node)
{
    // The terminator is written after the new entry, so a list needs room for kMaxComponents + 1
    // pointers. The test comes first so that neither write can pass that room.
    if (n >= kMaxComponents) RaiseRangeError();
    list[n++] = node;
    list[n] = nullptr;
}

// A walk leaves the subtree either upward, to the start's parent, or sideways, to its next
// sibling; meeting one of these two means the subtree is finished.
bool EndsSubtree(const TComponentNode* n, const TComponentNode* start, bool subtree)
{
    return subtree && (n == start->Links.Parent || n == start->Links.NextSibling);
}

// Display order (pre-order), walked on the links with a direction flag;
// visit is called with each node in turn. A visit that returns a Boolean
// ends the walk by returning false.
template <class Visit>
void WalkPreOrder(TComponentNode* start, bool subtree, Visit visit)
{
    // For A with subcomponents B and D, and C below B, the visits are A, B, C, D. From C the walk
    // climbs to B with descending false, so B is not visited twice, and goes on to its sibling D.
    // Links are read after the visit, so visit must not free or unlink the node.
    TComponentNode* n = start;
    bool descending = true;
    while (n && !(n != start && EndsSubtree(n, start, subtree))) {
        if (descending) {
            if constexpr (std::is_same_v<std::invoke_result_t<Visit&, TComponentNode*>, bool>) {
                if (!visit(n)) return;
            } else {
                visit(n);
            }
            if (n->Links.FirstSubcomponent) {
                n = n->Links.FirstSubcomponent;
            } else if (n->Links.NextSibling) {
                n = n->Links.NextSibling;
            } else {
                descending = false;
                n = n->Links.Parent;
            }
        } else if (n->Links.NextSibling) {
            n = n->Links.NextSibling;
            descending = true;
        } else {
            n = n->Links.Parent;
        }
        if (subtree && n == start && !descending) break;  // back at the start: done
    }
}

int ListPreOrder(TComponentNode* start, TComponentNode** list, bool subtree)
{
    int count = 0;
    // Terminates the list before the walk, so that a null start gives an empty list rather than
    // the entries of an earlier call.
    list[0] = nullptr;
    WalkPreOrder(start, subtree, [&](TComponentNode* n) { Append(list, count, n); });
    return count;
}

// Every component after its subcomponents.
int ListPostOrder(TComponentNode* start, TComponentNode** list, bool subtree)
{
    int count = 0;
    list[0] = nullptr;
    TComponentNode* n = start;
    bool descending = true;
    // A node is listed either as a leaf on the way down or when the walk climbs back to it from
    // its last subcomponent. For A with subcomponents B and D, and C below B, this gives C, B, D,
    // A.
    while (n && !(n != start && EndsSubtree(n, start, subtree))) {
        if (descending) {
            if (n->Links.FirstSubcomponent) {
                n = n->Links.FirstSubcomponent;
                continue;
            }
            Append(list, count, n);
        } else {
            Append(list, count, n);
        }
        if (subtree && n == start) break;  // the start node comes last
        if (n->Links.NextSibling) {
            n = n->Links.NextSibling;
            descending = true;
        } else {
            n = n->Links.Parent;
            descending = false;
        }
    }
    return count;
}

// Looks at the current estimate only, so freeing nodes of another estimate does not clear that
// one's Current; DeleteEstimate does this itself.
bool IsCurrentComponent(const TComponentNode* node)
{
    return CurrentEstimate && CurrentEstimate->Current == node;
}

// What was found from one estimate's tree, valid while the tree stays as it
// was (ComponentTreeChanges): the number of its components, and the first
// component of each name in display order, the one a walk of the tree finds.
// Commands ask for both at every line, and a command file builds a large
// estimate one line at a time.
struct TTreeFacts {
    const TEstimate* Estimate = nullptr;
    const TComponentNode* Root = nullptr;
    // The value of ComponentTreeChanges for which these facts are true; a different value there
    // makes them stale.
    uint64_t Changes = 0;
    bool Known = false;
    int32_t Count = 0;
    bool NamesKnown = false;  // found when first asked
    bool NameTwice = false;   // some name is held by two components
    std::unordered_map<std::string, TComponentNode*> FirstByName;
    // What a new subcomponent of each component with subcomponents needs:
    // the last one, after which it goes, and how many leaves below in each
    // increment, the largest of which it takes (IncrementsKnown: every
    // leaf's increment is 1..20). A command file adds one component a line.
    struct TParent {
        TComponentNode* Last = nullptr;
        // One slot more than kMaxIncrement, so that an increment is its own index; slot 0 stays
        // unused.
        std::array<int32_t, kMaxIncrement + 1> Leaves{};  // [increment]
    };
    bool PlacesKnown = false;  // found when first asked
    std::unordered_map<const TComponentNode*, TParent> Parents;
    bool IncrementsKnown = false;
};

// There is one set of facts, not one per estimate: asking about another estimate replaces it, and
// the next question about the first walks its tree again.
TTreeFacts TreeFacts;

// A name as SameName compares it: up to its first blank, letters folded.
std::string NameKey(const char* name)
{
    std::string key;
    // A name that fills the whole field has no blank, so the length also ends the loop. "Pump" and
    // "PUMP", each padded with blanks, both give the key "pump".
    for (int i = 0; i < kNameFieldLength && name[i] != ' '; ++i) key += LowerLetter(name[i]);
    return key;
}

// The estimate must not be null. Addresses alone prove little, since a freed node's address can be
// given out again, so the change counter is compared as well.
bool TreeFactsHold(const TEstimate* estimate)
{
    const TTreeFacts& f = TreeFacts;
    return f.Known && f.Estimate == estimate && f.Root == estimate->Root && f.Changes == ComponentTreeChanges;
}

// The facts of the estimate's tree (which has a top component); names: with
// the component of each name.
TTreeFacts& FactsOf(TEstimate* estimate, bool names, bool places = false)
{
    TTreeFacts& f = TreeFacts;
    // Stale facts are counted anew, while the name and place maps are only marked unknown; each is
    // cleared and refilled when a caller asks for it. The reference returned is to the shared
    // facts, so a later call for another estimate changes what it shows.
    if (!TreeFactsHold(estimate)) {
        int32_t count = 0;
        WalkPreOrder(estimate->Root, false, [&](TComponentNode*) { count = CheckedAdd(count, 1); });
        f.Estimate = estimate;
        f.Root = estimate->Root;
        f.Changes = ComponentTreeChanges;
        f.Known = true;
        f.Count = count;
        f.NamesKnown = false;
        f.PlacesKnown = false;
    }
    if (places && !f.PlacesKnown) {
        f.Parents.clear();
        f.IncrementsKnown = true;
        std::vector<const TComponentNode*> parents;  // in display order
        TTreeFacts::TParent* entry = nullptr;        // of the last parent met
        WalkPreOrder(estimate->Root, false, [&](TComponentNode* n) {
            if (n->Links.FirstSubcomponent) parents.push_back(n);
            TComponentNode* parent = n->Links.Parent;
            if (!parent) return;
            // Looks the parent up again only when it differs from that of the previous node, which
            // saves a lookup for each further leaf of a row. The pointer stays good while the map
            // grows, because std::unordered_map does not move its elements.
            if (!entry || entry->Last->Links.Parent != parent) entry = &f.Parents[parent];
            // Siblings are met in order, so the last one written here is the last sibling.
            entry->Last = n;
            if (n->Links.FirstSubcomponent) return;
            if (n->Increment >= 1 && n->Increment <= kMaxIncrement)
                ++entry->Leaves[n->Increment];
            else
                f.IncrementsKnown = false;
        });
        // Backwards, each component comes after those below it.
        for (auto p = parents.rbegin(); p != parents.rend(); ++p) {
            const TComponentNode* parent = (*p)->Links.Parent;
            if (!parent) continue;
            const TTreeFacts::TParent& below = f.Parents[*p];
            TTreeFacts::TParent& up = f.Parents[parent];
            // The walk counted leaves only in their direct parent; this adds them to the levels
            // above. With a leaf of increment 3 in B and B in A, B has Leaves[3] = 1 after the
            // walk and A receives it here. Going backwards, B's own sums are complete before A
            // takes them.
            for (int i = 1; i <= kMaxIncrement; ++i) up.Leaves[i] += below.Leaves[i];
        }
        f.PlacesKnown = true;
    }
    if (names && !f.NamesKnown) {
        f.FirstByName.clear();
        f.NameTwice = false;
        // emplace keeps the first of a name met in display order.
        WalkPreOrder(estimate->Root, false, [&](TComponentNode* n) {
            if (!f.FirstByName.emplace(NameKey(n->Name), n).second) f.NameTwice = true;
        });
        f.NamesKnown = true;
    }
    return f;
}

}  // namespace

// Stamps the facts in TreeFacts. A routine that brings them up to date after a change takes the
// earlier value as "since" and stores the new one.
uint64_t ComponentTreeChanges = 0;

// Patches the facts for one new component instead of walking the tree again. Call it once the node
// is linked as the last subcomponent of its parent, with the counter as it was before the
// addition. If the facts did not hold at that point they are left stale, and the next question
// finds them again.
void NoteComponentAdded(TComponentNode* node, uint64_t since)
{
    TTreeFacts& f = TreeFacts;
    if (!CurrentEstimate || !f.Known || f.Changes != since || f.Estimate != CurrentEstimate ||
        f.Root != CurrentEstimate->Root)
        return;
    f.Count = CheckedAdd(f.Count, 1);
    // A name that another component holds already: which of the two comes
    // first is found again when asked.
    if (f.NamesKnown && !f.FirstByName.emplace(NameKey(node->Name), node).second) f.NamesKnown = false;
    TComponentNode* parent = node->Links.Parent;
    // A component without a parent is a new top; nothing can be patched, so the facts are dropped.
    if (!parent) {
        f.Known = false;
        return;
    }
    if (f.PlacesKnown) {
        TTreeFacts::TParent& entry = f.Parents[parent];
        // The lookup above creates an empty entry for a parent that had none, so a null Last means
        // the parent was a leaf until now.
        const bool parentWasLeaf = entry.Last == nullptr;
        entry.Last = node;
        // One leaf outside 1..kMaxIncrement ends the upkeep of the leaf counts until the places
        // are found anew, which also keeps the indexing below in range.
        if (f.IncrementsKnown && !(node->Increment >= 1 && node->Increment <= kMaxIncrement)) f.IncrementsKnown = false;
        if (f.IncrementsKnown && parentWasLeaf && node->Increment == parent->Increment) {
            // The new leaf counts where its parent, a leaf before, counted.
            ++entry.Leaves[node->Increment];
        } else if (f.IncrementsKnown) {
            // The parent is no leaf any more, so its own increment leaves the counts above it
            // before the new leaf is added at each level. With a parent at 2 and a new leaf at 3,
            // the ancestors lose one in slot 2 and gain one in slot 3, and the parent's slot 3
            // becomes 1.
            if (parentWasLeaf)
                for (TComponentNode* a = parent->Links.Parent; a; a = a->Links.Parent)
                    --f.Parents[a].Leaves[parent->Increment];
            for (TComponentNode* a = parent; a; a = a->Links.Parent) ++f.Parents[a].Leaves[node->Increment];
        }
    }
    // Reached only when the patch is complete; the new stamp makes the facts count as current
    // again.
    f.Changes = ComponentTreeChanges;
}

// Call this while the leaf is still linked and alive: it copies what NoteLeafRemoved needs once
// the node is gone. Leaf serves later only as an address to compare, whereas Parent is followed
// and must outlive the removal.
TLeafRemoval LeafRemoval(const TComponentNode* leaf)
{
    TLeafRemoval r;
    r.Leaf = leaf;
    r.Parent = leaf->Links.Parent;
    r.Previous = leaf->Links.PreviousSibling;
    r.Last = leaf->Links.NextSibling == nullptr;
    r.Key = NameKey(leaf->Name);
    r.Increment = leaf->Increment;
    return r;
}

// The counterpart of NoteComponentAdded, for use after the leaf was unlinked. Removing the top
// component is not patched, as there is no parent to correct; the facts then stay stale.
void NoteLeafRemoved(const TLeafRemoval& r, uint64_t since)
{
    TTreeFacts& f = TreeFacts;
    if (!CurrentEstimate || !f.Known || f.Changes != since || f.Estimate != CurrentEstimate ||
        f.Root != CurrentEstimate->Root || !r.Parent)
        return;
    f.Count = CheckedAdd(f.Count, -1);
    if (f.NamesKnown) {
        const auto found = f.FirstByName.find(r.Key);
        // Another of the name may come later in display order: found again when asked.
        if (f.NameTwice)
            f.NamesKnown = false;
        else if (found != f.FirstByName.end() && found->second == r.Leaf)
            f.FirstByName.erase(found);
    }
    // With no places to correct, the count and the names are enough to make the facts current.
    if (!f.PlacesKnown) {
        f.Changes = ComponentTreeChanges;
        return;
    }
    const auto entry = f.Parents.find(r.Parent);
    if (entry == f.Parents.end()) {
        f.Known = false;
        return;
    }
    // A last subcomponent with none before it was the only one, so its parent turns into a leaf
    // and loses its entry in Parents.
    const bool parentNowLeaf = r.Last && !r.Previous;
    if (r.Last) entry->second.Last = r.Previous;
    if (parentNowLeaf) f.Parents.erase(entry);
    if (f.IncrementsKnown) {
        const int16_t parentIncrement = r.Parent->Increment;
        if (parentNowLeaf && !(parentIncrement >= 1 && parentIncrement <= kMaxIncrement)) {
            f.IncrementsKnown = false;
        } else {
            // Starts above a parent that became a leaf, since f.Parents[a] would create its erased
            // entry again. Removing the only leaf, at increment 4, from a parent at 2 takes one
            // from slot 4 and adds one to slot 2 in each ancestor.
            for (TComponentNode* a = parentNowLeaf ? r.Parent->Links.Parent : r.Parent; a; a = a->Links.Parent) {
                TTreeFacts::TParent& up = f.Parents[a];
                --up.Leaves[r.Increment];
                // The parent left without subcomponents counts as a leaf again.
                if (parentNowLeaf) ++up.Leaves[parentIncrement];
            }
        }
    }
    f.Changes = ComponentTreeChanges;
}

// Call after the node has its new increment, passing the previous one as old. The tree's shape is
// the same, so the change counter plays no part beyond the check that the facts hold.
void NoteIncrementChanged(TComponentNode* node, int16_t old)
{
    TTreeFacts& f = TreeFacts;
    // Facts of another tree, or none: nothing to keep up.
    if (!CurrentEstimate || !TreeFactsHold(CurrentEstimate) || !f.PlacesKnown || !f.IncrementsKnown) return;
    // A component with subcomponents is not counted by its own increment.
    if (node->Links.FirstSubcomponent || node->Increment == old) return;
    if (!(node->Increment >= 1 && node->Increment <= kMaxIncrement)) {
        f.IncrementsKnown = false;
        return;
    }
    // A change from 2 to 5 moves one leaf from slot 2 to slot 5 in each ancestor. A top component
    // without subcomponents has no ancestors, so nothing moves.
    for (TComponentNode* a = node->Links.Parent; a; a = a->Links.Parent) {
        --f.Parents[a].Leaves[old];
        ++f.Parents[a].Leaves[node->Increment];
    }
}

// Needs a current estimate with a top component, and a parent from its tree. When it returns
// false, last is still right, but increment is just the parent's own, because some leaf in the
// tree lies outside the counted range.
bool FindNewSubcomponentPlace(TComponentNode* parent, TComponentNode*& last, int16_t& increment)
{
    last = nullptr;
    increment = parent->Increment;
    const TTreeFacts& f = FactsOf(CurrentEstimate, false, true);
    const auto found = f.Parents.find(parent);
    if (found == f.Parents.end()) return true;  // a leaf: its own increment
    last = found->second.Last;
    if (!f.IncrementsKnown) return false;
    // Searches downward for the largest increment in use: with leaves below at 2, 2 and 7 it stops
    // at 7. The lower bound of 1 keeps the index valid.
    increment = kMaxIncrement;
    while (increment > 1 && found->second.Leaves[increment] == 0) --increment;
    return true;
}

// ---- Estimates ----

void NewEstimate(TEstimate*& estimate, bool& ok)
{
    estimate = QxNew<TEstimate>();
    ok = false;
    if (!estimate || OutOfMemory) {
        estimate = nullptr;
        return;
    }
    SetEstimateDefaults(*estimate, ModelForNewEstimates());
    // The window side sees the estimate with its defaults already set and may refuse it. It is
    // then freed and the caller's pointer set to null, so there is nothing left to clean up. An
    // accepted estimate is not yet in EstimateList; linking it is up to the caller.
    if (!WindowSide->NewEstimateAllowed(estimate)) {
        QxDelete(estimate);
        return;
    }
    ok = true;
}

void CreateDefaultEstimate(bool& ok)
{
    TEstimate* e = nullptr;
    NewEstimate(e, ok);
    if (!ok) return;
    // The list head is replaced, not extended, so this expects an empty list.
    EstimateList = e;
    CurrentEstimate = e;
    StrToFixed("Estimate1", kNameLength - 1, e->Name);
    // Takes back the flag that SetEstimateDefaults sets, so the start-up estimate counts as
    // unmodified.
    e->Modified = 0;
}

TEstimate* FindEstimate(const std::string& name)
{
    // A word longer than the name field is turned down before it is copied, so that a shortened
    // form of it cannot match some other estimate.
    if (WordLength(name) > kNameLength) return nullptr;
    char field[kNameLength];
    StrToFixed(name, kNameLength - 1, field);
    for (TEstimate* e = EstimateList; e; e = e->Next)
        if (SameName(e->Name, field)) return e;
    return nullptr;
}

// Closes the reports while the estimate is still whole, then unlinks it, then frees the tree and
// the record. A null estimate is ignored.
void DeleteEstimate(TEstimate* estimate)
{
    if (!estimate) return;
    WindowSide->CloseEstimateReports(estimate);
    if (EstimateList == estimate) {
        EstimateList = estimate->Next;
    } else {
        for (TEstimate* e = EstimateList; e; e = e->Next) {
            if (e->Next == estimate) {
                e->Next = estimate->Next;
                break;
            }
        }
    }
    bool currentFreed = false;
    FreeComponentTree(estimate->Root, currentFreed);
    estimate->Root = nullptr;
    estimate->Current = nullptr;
    // Comes after the unlinking, so the head taken here is not the estimate being deleted; it is
    // null when that was the last one.
    if (CurrentEstimate == estimate) CurrentEstimate = EstimateList;
    delete estimate;
}

// ---- Components ----

TComponentNode* AllocComponentNode()
{
    // The limit applies to the current estimate's tree, and with no current estimate the count is
    // 0. A null result can therefore mean a full tree as well as a failed allocation; OutOfMemory
    // is set only by the latter.
    if (!CanAddComponent()) return nullptr;
    NoteComponentTreeChanged();
    TComponentNode* node = QxNew<TComponentNode>();
    return OutOfMemory ? nullptr : node;
}

// The node belongs to the caller and is linked to nothing.
void NewComponentNode(TComponentNode*& node, bool& ok)
{
    node = AllocComponentNode();
    ok = node != nullptr;
    if (ok) SetComponentDefaults(*node);
}

void NewRootComponent(bool& ok)
{
    ok = false;
    if (!CurrentEstimate) return;
    TComponentNode* node = nullptr;
    NewComponentNode(node, ok);
    if (!ok) return;
    StrToFixed("Component1", kNameLength - 1, node->Name);
    node->Level = 1;
    // At the top there is no parent to inherit from, so the maintenance ratings follow the
    // development ratings instead. DevelopmentInherit keeps the 1 it got from
    // SetComponentDefaults.
    for (int k = 0; k < kDriverSlotCount; ++k) {
        node->DriverSettings.MaintenanceInherit[k] = 0;
        node->DriverSettings.MaintenanceSameAsDevelopment[k] = 1;
    }
    // An existing tree is not freed here, so the current estimate should have none.
    CurrentEstimate->Root = node;
    CurrentEstimate->Current = node;
}

namespace {

// Counts the nodes alive in memory whether or not they are linked into a tree, unlike
// CountComponents.
std::size_t NodesInUse = 0;

}  // namespace

// The form QxNew uses; a failed request returns null and is not counted.
void* TComponentNode::operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    void* const node = ::operator new(size, std::nothrow);
    if (node) ++NodesInUse;
    return node;
}

void* TComponentNode::operator new(std::size_t size)
{
    void* const node = ::operator new(size);
    // Counted after the request, so that a thrown std::bad_alloc leaves the number as it was.
    ++NodesInUse;
    return node;
}

void TComponentNode::operator delete(void* node) noexcept
{
    if (!node) return;
    --NodesInUse;
    ::operator delete(node);
}

// The language calls this form when a constructor throws after the nothrow operator new; passing
// it on keeps NodesInUse balanced.
void TComponentNode::operator delete(void* node, const std::nothrow_t&) noexcept
{
    operator delete(node);
}

std::size_t ComponentNodesInUse() { return NodesInUse; }

// Does not unlink the node: the caller mends the parent and sibling links.
void FreeComponentNode(TComponentNode* node)
{
    NoteComponentTreeChanged();
    delete node;
}

// The name is a blank-padded field, not a zero-terminated string. The first question after a
// change may walk the tree; further ones are single map lookups.
TComponentNode* FindComponentNodeIn(TEstimate* estimate, const char* name)
{
    if (!estimate || !estimate->Root) return nullptr;
    const TTreeFacts& f = FactsOf(estimate, true);
    const auto found = f.FirstByName.find(NameKey(name));
    return found == f.FirstByName.end() ? nullptr : found->second;
}

TComponentNode* FindComponentNode(const std::string& name)
{
    char field[kNameLength];
    StrToFixed(name, kNameLength - 1, field);
    return FindComponentNodeIn(CurrentEstimate, field);
}

// Leaf first without recursion: a node whose subcomponents are gone is a leaf.
// The node's own first-subcomponent link is set to nil rather than left
// pointing at freed memory. When the current component was among the freed
// ones, the estimate's current-component reference is cleared for the same
// reason; the caller chooses the new one.
void FreeSubcomponents(TComponentNode* node)
{
    if (!node) return;
    TComponentNode* n = node->Links.FirstSubcomponent;
    while (n && n != node) {
        if (n->Links.FirstSubcomponent) {
            n = n->Links.FirstSubcomponent;
            continue;
        }
        // Both links are read before the node is freed, since they cannot be read afterwards.
        TComponentNode* next = n->Links.NextSibling;
        TComponentNode* parent = n->Links.Parent;
        if (IsCurrentComponent(n)) CurrentEstimate->Current = nullptr;
        FreeComponentNode(n);
        if (next) {
            n = next;
        } else {
            // Reached after the last sibling is gone. Clearing the link turns the parent into a
            // leaf, so the next turn frees it instead of going down into freed memory. Until then
            // the link may point at a freed first sibling, but the walk does not return to the
            // parent earlier.
            if (parent) parent->Links.FirstSubcomponent = nullptr;
            n = parent;
        }
    }
    node->Links.FirstSubcomponent = nullptr;
}

// Whether the current component goes too is found first, by climbing from it to the top, because
// those links may be gone afterwards. The node is not unlinked from its parent or siblings; that
// remains with the caller.
void FreeComponentTree(TComponentNode* node, bool& currentFreed)
{
    currentFreed = false;
    if (!node) return;
    TComponentNode* current = CurrentEstimate ? CurrentEstimate->Current : nullptr;
    if (current) {
        for (TComponentNode* a = current; a; a = a->Links.Parent) {
            if (a == node) {
                currentFreed = true;
                break;
            }
        }
    }
    FreeSubcomponents(node);
    if (IsCurrentComponent(node)) CurrentEstimate->Current = nullptr;
    FreeComponentNode(node);
}

// Refills the shared list and sets ComponentCount to match; with no current estimate the list is
// empty and the count 0.
void ListComponents()
{
    TComponentNode* root = CurrentEstimate ? CurrentEstimate->Root : nullptr;
    ComponentCount = CheckedCast<int16_t>(ListPreOrder(root, ComponentOrder.Tree, false));
}

void ListComponentsLeafFirst()
{
    TComponentNode* root = CurrentEstimate ? CurrentEstimate->Root : nullptr;
    ComponentCount = CheckedCast<int16_t>(ListPostOrder(root, ComponentOrder.TreeLeafFirst, false));
}

// Leaves ComponentCount alone, so it still describes the whole tree and not this list. A null node
// gives an empty list.
void ListSubtree(TComponentNode* node)
{
    ListPreOrder(node, ComponentOrder.Subtree, true);
}

void ListSubtreeLeafFirst(TComponentNode* node)
{
    ListPostOrder(node, ComponentOrder.SubtreeLeafFirst, true);
}

// Also sets ComponentCount, but does not refill ComponentOrder; code that walks the list needs
// ListComponents first.
int16_t CountComponents()
{
    const int32_t count = CurrentEstimate && CurrentEstimate->Root ? FactsOf(CurrentEstimate, false).Count : 0;
    ComponentCount = CheckedCast<int16_t>(count);
    return ComponentCount;
}

bool CanAddComponent()
{
    return CountComponents() < kMaxComponents;
}

// Relies on ComponentCount as last set by a count or listing. A threshold of 0 or less switches
// progress off; with 1, a single component is enough.
bool CalcProgressWanted()
{
    return CalcProgressThreshold > 0 && ComponentCount >= CalcProgressThreshold;
}

// Null stands for the current estimate. Another one is made current for a moment, because
// ListComponents works on CurrentEstimate.
bool HasZeroSizeLeaf(TEstimate* estimate)
{
    TEstimate* saved = CurrentEstimate;
    if (estimate) CurrentEstimate = estimate;
    ListComponents();
    bool found = false;
    for (TComponentNode** p = ComponentOrder.Tree; *p && !found; ++p)
        found = !(*p)->Links.FirstSubcomponent && (*p)->Dsi == 0;
    if (estimate) {
        CurrentEstimate = saved;
        // Lists the former estimate again, so that ComponentOrder.Tree and ComponentCount do not
        // keep describing the one just examined.
        ListComponents();
    }
    return found;
}

// ---- Models ----

TCalcModel* NewCalcModel()
{
    // The model is not in the chain yet; AppendCalcModel puts it there.
    TCalcModel* m = QxNew<TCalcModel>();
    return OutOfMemory ? nullptr : m;
}

// Frees the record only; a model still in the chain must be unlinked first, as DeleteCalcModel
// does.
void FreeCalcModel(TCalcModel* model)
{
    delete model;
}

TCalcModel* FindCalcModel(const std::string& name)
{
    if (WordLength(name) > kNameLength) return nullptr;
    char field[kNameLength];
    StrToFixed(name, kNameLength - 1, field);
    for (TCalcModel* m = ModelList; m; m = m->Next)
        if (SameName(m->Name, field)) return m;
    return nullptr;
}

void DeleteCalcModel(const std::string& name)
{
    TCalcModel* model = FindCalcModel(name);
    if (!model) return;
    if (ModelList == model) {
        ModelList = model->Next;
    } else {
        for (TCalcModel* m = ModelList; m; m = m->Next) {
            if (m->Next == model) {
                m->Next = model->Next;
                break;
            }
        }
    }
    // The model is already unlinked, so the default moves to a remaining one, or to null when the
    // chain is empty.
    if (DefaultModel == model) DefaultModel = ModelList;
    FreeCalcModel(model);
}

namespace {

// Links the record at the end of a chain through its Next field.
template <class Record>
void AppendToChain(Record*& head, Record* record)
{
    if (!record) return;
    // Cuts off successors the record may still have from another chain. The record must not be in
    // this chain already, or this would drop those after it, and a last record would end up linked
    // to itself.
    record->Next = nullptr;
    if (!head) {
        head = record;
        return;
    }
    Record* last = head;
    while (last->Next) last = last->Next;
    last->Next = record;
}

}  // namespace

// CurrentEstimate is not changed; making the new estimate current is a separate step.
void AppendEstimate(TEstimate* estimate)
{
    AppendToChain(EstimateList, estimate);
}

// DefaultModel is not changed; while it is null, new estimates take the head of the chain, not the
// model added last.
void AppendCalcModel(TCalcModel* model)
{
    AppendToChain(ModelList, model);
}
