/*
 * Checks how models, estimates and component trees are made, found, listed and freed, mostly by
 * looking at the global state afterwards: EstimateList, CurrentEstimate, ModelList, DefaultModel
 * and the ComponentOrder lists. EnsureCurrentEstimate supplies an estimate with a top component,
 * and Add then hangs further components below it by setting the links directly. Failures are
 * forced in two ways, by FailAllocationAfter for memory and by side.allowNewEstimates for a
 * refusal by the windows. The last test changes the tree by command lines instead and compares
 * lookup and count with a walk of the whole tree after each one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "command/modelfile.h"
#include "command/program_state.h"
#include "command/startup.h"
#include "command_fixture.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"

namespace {

// Tests start from the state the base fixture leaves: the built-in models are loaded and there is
// no estimate yet. Add builds trees without the command layer, and NamesOf turns a component list
// into names that can be compared.
class StoreTest : public TCommandFixture<> {
protected:
    // A component named n under parent p (appended as its last subcomponent).
    TComponentNode* Add(TComponentNode* p, const char* n)
    {
        TComponentNode* c = nullptr;
        bool ok = false;
        NewComponentNode(c, ok);
        // An EXPECT, because the ASSERT macros return without a value and so cannot stand in a
        // function that returns a pointer.
        EXPECT_TRUE(ok);
        StrToFixed(n, kNameLength - 1, c->Name);
        // The level follows from the parent: the top component has level 1, so its subcomponents
        // get 2.
        c->Level = static_cast<int16_t>(p->Level + 1);
        c->Links.Parent = p;
        // link points at the pointer to be filled, first the parent's FirstSubcomponent and then
        // each NextSibling. A parent without subcomponents therefore needs no case of its own, and
        // last stays null for the first one added.
        TComponentNode** link = &p->Links.FirstSubcomponent;
        TComponentNode* last = nullptr;
        while (*link) {
            last = *link;
            link = &(*link)->Links.NextSibling;
        }
        *link = c;
        c->Links.PreviousSibling = last;
        return c;
    }

    // Reads up to the first null pointer, so it relies on the null each list keeps after its last
    // component.
    static std::vector<std::string> NamesOf(TComponentNode* const* list)
    {
        std::vector<std::string> out;
        for (; *list; ++list) out.push_back(FixedToStr((*list)->Name));
        return out;
    }
};

using Names = std::vector<std::string>;

TEST_F(StoreTest, FirstEnsureCreatesEstimate1WithComponent1)
{
    EXPECT_EQ(EstimateList, nullptr);
    ASSERT_TRUE(EnsureCurrentEstimate());
    ASSERT_NE(CurrentEstimate, nullptr);
    EXPECT_EQ(EstimateList, CurrentEstimate);
    EXPECT_EQ(CurrentEstimate->Next, nullptr);
    // The name field is padded with blanks and read by length, not up to a zero byte, so the
    // comparison covers the padding as well.
    EXPECT_EQ(std::string(CurrentEstimate->Name, kNameLength), "Estimate1   ");
    EXPECT_EQ(CurrentEstimate->Modified, 0);
    TComponentNode* root = CurrentEstimate->Root;
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(CurrentEstimate->Current, root);
    EXPECT_EQ(std::string(root->Name, kNameLength), "Component1  ");
    EXPECT_EQ(root->Level, 1);
    // The top component differs from what NewComponentNode sets, which is MaintenanceInherit 1 and
    // MaintenanceSameAsDevelopment 0. EnsureCurrentEstimate has to swap the two, because there is
    // no parent whose maintenance ratings could be inherited.
    for (int k = 0; k < kDriverSlotCount; ++k) {
        EXPECT_EQ(root->DriverSettings.DevelopmentInherit[k], 1);
        EXPECT_EQ(root->DriverSettings.MaintenanceInherit[k], 0);
        EXPECT_EQ(root->DriverSettings.MaintenanceSameAsDevelopment[k], 1);
    }
    // The windows are told in this order.
    const std::vector<std::string> expected = {"NewEstimateAllowed", "ShowEstimateName(Estimate1)",
                                               "FillInEstimate", "FillInComponent"};
    // The complete list is compared, so an additional call to the windows fails the test just like
    // a missing or misplaced one.
    EXPECT_EQ(side.calls, expected);

    // A second call finds everything in place and does nothing.
    side.Clear();
    EXPECT_TRUE(EnsureCurrentEstimate());
    EXPECT_TRUE(side.calls.empty());
}

TEST_F(StoreTest, NewEstimateTakesTheDefaultModelsSettings)
{
    struct Case {
        const char* model;
        uint8_t style;
    } cases[] = {{"COCOMO_II.97", 1}, {"Early_Design", 1}, {"COCOMO_85", 0}, {"ADA_87", 0}, {"APM_88", 0}};
    for (const Case& c : cases) {
        // NewEstimate takes its model from the global DefaultModel, so each case is chosen by
        // setting that and not by a parameter.
        DefaultModel = FindCalcModel(c.model);
        ASSERT_NE(DefaultModel, nullptr) << c.model;
        TEstimate* e = nullptr;
        bool ok = false;
        NewEstimate(e, ok);
        ASSERT_TRUE(ok);
        const TCalcModel& m = *DefaultModel;
        EXPECT_EQ(e->Model, DefaultModel);
        EXPECT_EQ(e->MaintenanceStyle, c.style) << c.model;
        EXPECT_EQ(e->ModelSource, m.FileName);
        EXPECT_EQ(e->DevelopmentMode, m.DefaultDevelopmentMode);
        EXPECT_EQ(e->CalcMode, m.DefaultCalcMode);
        for (int i = 0; i < kScaleFactorCount; ++i) EXPECT_EQ(e->ScaleFactors[i], m.DefaultScaleFactors[i]);
        EXPECT_EQ(e->ApmSettings.ApmFromWorksheet, m.ApmDefaults.ApmFromWorksheet);
        EXPECT_EQ(e->ApmSettings.Apm, m.ApmDefaults.Apm);
        EXPECT_EQ(e->ApmSettings.Mnapm, m.ApmDefaults.Mnapm);
        EXPECT_EQ(e->ApmSettings.LaborTablesFromModel, 1);
        EXPECT_EQ(e->LaborNames[11], m.LaborClassNames[11]);
        EXPECT_EQ(e->LaborRates[3][7], m.LaborRates[3][7]);
        EXPECT_EQ(std::string(e->ID, kIdLength), "    ");
        EXPECT_EQ(std::string(e->Comment, kCommentLength), std::string(79, ' '));
        EXPECT_EQ(e->FileName, std::string(78, ' '));
        // A bare new estimate counts as modified and its results as stale. EnsureCurrentEstimate
        // is what sets Modified back to 0 for the default estimate.
        EXPECT_EQ(e->Modified, 1);
        EXPECT_EQ(e->ResultsStale, 1);
        EXPECT_EQ(e->ScheduleStretch, 1.0f);
        EXPECT_EQ(e->StartPoint, 2);
        EXPECT_EQ(e->Phasing.Milestones[18], 5);
        EXPECT_EQ(e->Phasing.Breakage[0], 0);
        EXPECT_EQ(e->IncrementCount, 1);
        // NewEstimate makes no component. Whoever calls it has to provide the top one, for example
        // by making the estimate current and calling EnsureCurrentEstimate.
        EXPECT_EQ(e->Root, nullptr);
        EXPECT_EQ(e->Next, nullptr);
        EXPECT_EQ(EstimateList, nullptr);  // not linked by NewEstimate
        // The estimate is in no list and has no tree, so the test owns it and a plain delete is
        // enough.
        delete e;
    }
}

TEST_F(StoreTest, NewComponentDefaults)
{
    ASSERT_TRUE(EnsureCurrentEstimate());
    TComponentNode* c = Add(CurrentEstimate->Root, "A");
    EXPECT_EQ(c->Increment, 1);
    // A component below another one inherits its maintenance ratings; only the top component takes
    // them from its own development ratings.
    EXPECT_EQ(c->DriverSettings.MaintenanceInherit[5], 1);
    EXPECT_EQ(c->DriverSettings.MaintenanceSameAsDevelopment[5], 0);
    EXPECT_EQ(c->DriverSettings.DevelopmentRating[43], 3);
    EXPECT_EQ(c->DriverSettings.MaintenanceRating[0], 3);
    EXPECT_EQ(c->Breakage.Inherit, 1);
    EXPECT_EQ(c->AssessmentSetting.Code, kReuseInherit);
    EXPECT_EQ(c->Modification.Inherit[2], 1);
    EXPECT_EQ(c->Cpi.Inherit, 1);
    EXPECT_EQ(c->Complexity.Inherit, 1);
    EXPECT_EQ(c->Complexity.Factor, 1.0f);
    EXPECT_EQ(c->Complexity.DegreesOfInfluence[0][0], 2.5f);
    // The factors lie in rows of five, so [2][3] is index 2 * 5 + 3 = 13, the fourteenth counted
    // from one. The place after it belongs to no factor and must stay 0.
    EXPECT_EQ(c->Complexity.DegreesOfInfluence[2][3], 2.5f);  // the fourteenth
    EXPECT_EQ(c->Complexity.DegreesOfInfluence[2][4], 0.0f);  // no fifteenth factor
    EXPECT_EQ(c->DsiPerFp.Inherit, 1);
    EXPECT_EQ(c->DsiPerFp.Language, 1);
    EXPECT_EQ(c->PhaseCosts.Inherit[5], 1);
    EXPECT_EQ(c->PhaseCosts.FromDistribution[0], 0);
    EXPECT_EQ(std::string(c->ID, kIdLength), "    ");
}

TEST_F(StoreTest, FindEstimateComparesTheFirstWordWithoutCase)
{
    ASSERT_TRUE(EnsureCurrentEstimate());
    EXPECT_EQ(FindEstimate("estimate1"), CurrentEstimate);
    // Only the word before the first blank is compared, so whatever follows the name does not
    // disturb the search.
    EXPECT_EQ(FindEstimate("ESTIMATE1 and more"), CurrentEstimate);
    EXPECT_EQ(FindEstimate("estimate1xyzw"), nullptr);  // 13 characters
    EXPECT_EQ(FindEstimate("estimate"), nullptr);
    EXPECT_EQ(FindCalcModel("cocomo_ii.97"), ModelList);
    // "COCOMO_II.97" fills all twelve characters of the name field. A thirteen-character word cut
    // to the field would match it, so the null shows that a word that is too long is rejected and
    // not cut.
    EXPECT_EQ(FindCalcModel("COCOMO_II.970"), nullptr);
}

TEST_F(StoreTest, DeletingTheCurrentEstimateMakesTheFirstCurrent)
{
    ASSERT_TRUE(EnsureCurrentEstimate());
    TEstimate* first = CurrentEstimate;
    TEstimate* second = nullptr;
    TEstimate* third = nullptr;
    bool ok = false;
    NewEstimate(second, ok);
    NewEstimate(third, ok);
    // NewEstimate does not link what it makes, so the list of three is chained by hand, with the
    // last one's Next left null.
    first->Next = second;
    second->Next = third;
    StrToFixed("Second", kNameLength - 1, second->Name);
    StrToFixed("Third", kNameLength - 1, third->Name);
    CurrentEstimate = third;
    ASSERT_TRUE(EnsureCurrentEstimate());  // gives the third its top component
    Add(third->Root, "X");
    side.Clear();

    DeleteEstimate(third);
    EXPECT_EQ(CurrentEstimate, first);  // the head, not the neighbour
    // The predecessor must let go of the deleted estimate, or the list would end in a dangling
    // pointer.
    EXPECT_EQ(second->Next, nullptr);
    EXPECT_TRUE(side.Called("CloseEstimateReports(Third)"));

    // This time the estimate is both the head and the current one, so EstimateList has to move on
    // before CurrentEstimate can take the new head.
    DeleteEstimate(first);
    EXPECT_EQ(EstimateList, second);
    EXPECT_EQ(CurrentEstimate, second);
    // With the last estimate gone both pointers become null. That is the state in which
    // EnsureCurrentEstimate below starts again with "Estimate1".
    DeleteEstimate(second);
    EXPECT_EQ(EstimateList, nullptr);
    EXPECT_EQ(CurrentEstimate, nullptr);

    ASSERT_TRUE(EnsureCurrentEstimate());
    EXPECT_EQ(FixedToStr(CurrentEstimate->Name), "Estimate1");
    EXPECT_EQ(CurrentEstimate->Modified, 0);
}

TEST_F(StoreTest, ListsWalkTheTreeInDisplayAndLeafFirstOrder)
{
    ASSERT_TRUE(EnsureCurrentEstimate());
    TComponentNode* root = CurrentEstimate->Root;
    TComponentNode* a = Add(root, "A");
    TComponentNode* a1 = Add(a, "A1");
    Add(a, "A2");
    TComponentNode* b = Add(root, "B");
    TComponentNode* b1 = Add(b, "B1");
    Add(b1, "B11");
    Add(root, "C");

    ListComponents();
    // Tree order puts a parent before its subcomponents, leaf-first order puts it after them. In
    // both, siblings keep their order, so A with A1 and A2 is listed as A, A1, A2 here and as A1,
    // A2, A below.
    EXPECT_EQ(NamesOf(ComponentOrder.Tree), (Names{"Component1", "A", "A1", "A2", "B", "B1", "B11", "C"}));
    EXPECT_EQ(ComponentCount, 8);
    ListComponentsLeafFirst();
    EXPECT_EQ(NamesOf(ComponentOrder.TreeLeafFirst), (Names{"A1", "A2", "A", "B11", "B1", "B", "C", "Component1"}));

    // Set to a wrong value on purpose: a subtree list that wrote the count would be noticed
    // further down, and CountComponents must give 8 without relying on it.
    ComponentCount = 0;
    ListSubtree(a);
    EXPECT_EQ(NamesOf(ComponentOrder.Subtree), (Names{"A", "A1", "A2"}));
    // A1 has a sibling, A2. The walk must stop at the component it started from and not go on to
    // what stands beside it.
    ListSubtree(a1);
    EXPECT_EQ(NamesOf(ComponentOrder.Subtree), (Names{"A1"}));
    ListSubtree(b);
    EXPECT_EQ(NamesOf(ComponentOrder.Subtree), (Names{"B", "B1", "B11"}));
    ListSubtreeLeafFirst(a);
    EXPECT_EQ(NamesOf(ComponentOrder.SubtreeLeafFirst), (Names{"A1", "A2", "A"}));
    ListSubtreeLeafFirst(b);
    EXPECT_EQ(NamesOf(ComponentOrder.SubtreeLeafFirst), (Names{"B11", "B1", "B"}));
    ListSubtreeLeafFirst(root);
    EXPECT_EQ(NamesOf(ComponentOrder.SubtreeLeafFirst).size(), 8u);
    EXPECT_EQ(ComponentCount, 0);  // subtree lists leave the count alone
    EXPECT_EQ(CountComponents(), 8);

    char name[kNameLength];
    StrToFixed("b11", kNameLength - 1, name);
    // FindComponentNodeIn takes a padded name field and an estimate, while FindComponentNode takes
    // plain text and searches the current estimate. Both ignore case.
    EXPECT_EQ(FindComponentNodeIn(CurrentEstimate, name), b1->Links.FirstSubcomponent);
    EXPECT_EQ(FindComponentNode("a2"), a1->Links.NextSibling);
    EXPECT_EQ(FindComponentNode("D"), nullptr);
    EXPECT_EQ(FindComponentNodeIn(nullptr, name), nullptr);
}

// A list ends at the nil after its last component, also where a longer
// list stood before.
TEST_F(StoreTest, AListEndsAtItsNilWhereALongerOneStood)
{
    ASSERT_TRUE(EnsureCurrentEstimate());
    TComponentNode* root = CurrentEstimate->Root;
    TComponentNode* a = Add(root, "A");
    for (const char* n : {"A1", "A2", "A3", "A4", "A5", "A6"}) Add(a, n);
    TComponentNode* b = Add(root, "B");
    // The long lists are made first so that their entries are still there when the short ones are
    // written. Without the closing null, Subtree[1] would still hold A and SubtreeLeafFirst[1]
    // would hold A2.
    ListSubtree(root);
    ListSubtreeLeafFirst(root);
    ListSubtree(b);
    ListSubtreeLeafFirst(b);
    EXPECT_EQ(ComponentOrder.Subtree[0], b);
    EXPECT_EQ(ComponentOrder.Subtree[1], nullptr);
    EXPECT_EQ(ComponentOrder.SubtreeLeafFirst[0], b);
    EXPECT_EQ(ComponentOrder.SubtreeLeafFirst[1], nullptr);
    ListComponents();
    ListComponentsLeafFirst();
    // Nine components: the top one, A with its six, and B. They take places 0 to 8, so the null
    // belongs in place 9.
    EXPECT_EQ(NamesOf(ComponentOrder.Tree).size(), 9u);
    EXPECT_EQ(ComponentOrder.Tree[9], nullptr);
    EXPECT_EQ(ComponentOrder.TreeLeafFirst[8], root);
    EXPECT_EQ(ComponentOrder.TreeLeafFirst[9], nullptr);
}

TEST_F(StoreTest, FreeingATreeTellsWhetherTheCurrentComponentWentWithIt)
{
    ASSERT_TRUE(EnsureCurrentEstimate());
    TComponentNode* root = CurrentEstimate->Root;
    TComponentNode* a = Add(root, "A");
    TComponentNode* a1 = Add(a, "A1");
    Add(a1, "A11");
    Add(a, "A2");
    TComponentNode* b = Add(root, "B");
    CurrentEstimate->Current = a1;

    // Starts as true, so the false seen after the call was written by FreeComponentTree.
    bool currentFreed = true;
    FreeComponentTree(b, currentFreed);
    EXPECT_FALSE(currentFreed);
    // FreeComponentTree frees the nodes but leaves the link that led to them. The caller has to
    // clear it, here in A and at the end of the test in the top component.
    a->Links.NextSibling = nullptr;
    EXPECT_EQ(CurrentEstimate->Current, a1);

    FreeComponentTree(nullptr, currentFreed);
    EXPECT_FALSE(currentFreed);

    // Unlike FreeComponentTree, this call clears the parent's link itself. It also resets Current,
    // which pointed to A1, one of the freed nodes.
    FreeSubcomponents(a);
    EXPECT_EQ(a->Links.FirstSubcomponent, nullptr);
    EXPECT_EQ(CurrentEstimate->Current, nullptr);  // no reference to a freed node is kept
    EXPECT_EQ(CountComponents(), 2);

    CurrentEstimate->Current = a;
    FreeComponentTree(a, currentFreed);
    EXPECT_TRUE(currentFreed);
    root->Links.FirstSubcomponent = nullptr;
    EXPECT_EQ(CountComponents(), 1);
}

TEST_F(StoreTest, DeepTreesAreWalkedAndFreedWithoutRecursion)
{
    ASSERT_TRUE(EnsureCurrentEstimate());
    TComponentNode* n = CurrentEstimate->Root;
    // Each component hangs below the previous one, which makes a tree 5001 levels deep. A walk
    // that called itself once per level would need as many stack frames, so the walks have to
    // follow the links in a loop.
    for (int i = 0; i < 5000; ++i) n = Add(n, "D");
    ListComponents();
    EXPECT_EQ(ComponentCount, 5001);
    ListComponentsLeafFirst();
    // The deepest component comes first and the top one last, so each node can be freed before the
    // parent that leads to it.
    EXPECT_EQ(ComponentOrder.TreeLeafFirst[0], n);
    EXPECT_EQ(ComponentOrder.TreeLeafFirst[5000], CurrentEstimate->Root);
    FreeSubcomponents(CurrentEstimate->Root);
    EXPECT_EQ(CountComponents(), 1);
}

TEST_F(StoreTest, AnEstimateHoldsAtMost10000Components)
{
    ASSERT_TRUE(EnsureCurrentEstimate());
    TComponentNode* root = CurrentEstimate->Root;
    // The loop adds 9998 components to the top one, which makes 9999 and leaves room for exactly
    // one more.
    for (int i = 1; i < 9999; ++i) Add(root, "C");
    EXPECT_EQ(CountComponents(), 9999);
    EXPECT_TRUE(CanAddComponent());
    TComponentNode* last = AllocComponentNode();
    ASSERT_NE(last, nullptr);
    // The node was allocated but not linked. Once it is given back, its place is free again and
    // the next Add brings the count to 10000.
    FreeComponentNode(last);
    Add(root, "C");
    EXPECT_EQ(CountComponents(), 10000);
    EXPECT_FALSE(CanAddComponent());
    // The limit is reported in the same way as a lack of memory, by a null pointer, so callers
    // need only one check.
    EXPECT_EQ(AllocComponentNode(), nullptr);
    TComponentNode* none = nullptr;
    bool ok = true;
    NewComponentNode(none, ok);
    EXPECT_FALSE(ok);
    ListComponents();
    EXPECT_EQ(ComponentCount, 10000);
    // A full tree uses the places 0 to 9999, so the list must have one more place for its closing
    // null.
    EXPECT_EQ(ComponentOrder.Tree[10000], nullptr);
}

// A new component has its defaults, also where the memory of a freed one,
// filled with other bytes, comes back for it.
TEST_F(StoreTest, AFreedNodeComesBackAsANewComponentWithItsDefaults)
{
    ASSERT_TRUE(EnsureCurrentEstimate());
    TComponentNode* defaults = nullptr;
    bool ok = false;
    NewComponentNode(defaults, ok);
    ASSERT_TRUE(ok);
    TComponentNode* fresh = nullptr;
    NewComponentNode(fresh, ok);
    ASSERT_TRUE(ok);
    // Overwrites the links as well, so FreeComponentNode must release the node without following
    // them. The cast to void* tells the compiler that writing raw bytes over a struct is intended.
    std::memset(static_cast<void*>(fresh), 0x5a, sizeof(TComponentNode));
    FreeComponentNode(fresh);
    TComponentNode* again = nullptr;
    NewComponentNode(again, ok);
    ASSERT_TRUE(ok);
    // The comparison is with a node made before the overwriting, so it holds whether or not the
    // allocator hands out the same memory again. Leftover bytes would show up here as a link of
    // 0x5a bytes instead of null.
    EXPECT_EQ(again->Links.Parent, nullptr);
    EXPECT_EQ(again->Links.FirstSubcomponent, nullptr);
    EXPECT_EQ(again->EnteredDsi, defaults->EnteredDsi);
    EXPECT_EQ(again->Increment, defaults->Increment);
    EXPECT_EQ(std::memcmp(again->Name, defaults->Name, kNameLength), 0);
    EXPECT_EQ(std::memcmp(again->Comment, defaults->Comment, kCommentLength), 0);
    // memcmp compares whole structs, including padding if there is some, so these bytes have to be
    // set to the same values for each new node.
    EXPECT_EQ(std::memcmp(&again->DriverSettings, &defaults->DriverSettings, sizeof(TDriverSettings)), 0);
    FreeComponentNode(again);
    FreeComponentNode(defaults);
}

TEST_F(StoreTest, FailedAllocationsYieldNothingAndSetOutOfMemory)
{
    FailAllocationAfter(1);
    TEstimate* e = nullptr;
    bool ok = true;
    NewEstimate(e, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(e, nullptr);
    EXPECT_TRUE(OutOfMemory);

    ASSERT_TRUE(EnsureCurrentEstimate());  // the hook fired once only
    // The flag does not stick: once an estimate and its top component have been made, it is false
    // again.
    EXPECT_FALSE(OutOfMemory);
    // The count starts at this call. The first node is allocated normally and the second
    // allocation fails, although a node was freed in between.
    FailAllocationAfter(2);
    TComponentNode* c = AllocComponentNode();
    ASSERT_NE(c, nullptr);
    FreeComponentNode(c);
    EXPECT_EQ(AllocComponentNode(), nullptr);
    EXPECT_TRUE(OutOfMemory);
    FailAllocationAfter(1);
    EXPECT_EQ(NewCalcModel(), nullptr);
}

TEST_F(StoreTest, EnsureCurrentEstimateEndsTheProgramWhenNothingCanBeMade)
{
    struct Case {
        int failAt;  // 1: the estimate, 2: its top component
    } cases[] = {{1}, {2}};
    for (const Case& c : cases) {
        // The round before ended the program, and only the first end counts. Without a reset,
        // QuitRequested and the reason would be left over and prove nothing about this round.
        ResetProgramState();
        side.Clear();
        FailAllocationAfter(c.failAt);
        EXPECT_FALSE(EnsureCurrentEstimate());
        EXPECT_TRUE(QuitRequested);
        EXPECT_EQ(ShutDownReason, 2);
        ASSERT_EQ(side.boxes.size(), 1u);
        EXPECT_EQ(side.boxes[0].text, "Memory Allocation Error.");
        // The component window must not be filled when there is no top component to show, even if
        // the estimate itself was made.
        EXPECT_FALSE(side.Called("FillInComponent"));
    }
}

TEST_F(StoreTest, TheWindowsMayRefuseANewEstimate)
{
    // A refusal gives the caller the same result as a failed allocation, false and a null pointer.
    // Only OutOfMemory, which stays false, tells them apart.
    side.allowNewEstimates = false;
    TEstimate* e = nullptr;
    bool ok = true;
    NewEstimate(e, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(e, nullptr);
    EXPECT_FALSE(OutOfMemory);
}

TEST_F(StoreTest, ModelsAreFoundBySourceSelectedAndDeleted)
{
    TCalcModel* m = nullptr;
    int16_t error = -1;
    // The source of a built-in model is a colon followed by its name in lower case. Error 0 means
    // found; on failure the model pointer is set to null, so the old result does not survive.
    FindCalcModelBySource(":cocomo_85", m, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(m, FindCalcModel("COCOMO_85"));
    FindCalcModelBySource(":COCOMO_85", m, error);  // the source compares exactly
    EXPECT_NE(error, 0);
    EXPECT_EQ(m, nullptr);

    SelectCalcModel("ada_87");
    EXPECT_EQ(DefaultModel, FindCalcModel("ADA_87"));
    DeleteCalcModel("ADA_87");
    EXPECT_EQ(FindCalcModel("ADA_87"), nullptr);
    EXPECT_EQ(DefaultModel, ModelList);  // the head takes over
    DeleteCalcModel("COCOMO_II.97");
    EXPECT_EQ(FixedToStr(ModelList->Name), "Early_Design");
    // An unknown name changes nothing: of the six built-in models, the two deletions above leave
    // four.
    DeleteCalcModel("nosuch");
    int count = 0;
    for (TCalcModel* p = ModelList; p; p = p->Next) ++count;
    EXPECT_EQ(count, 4);
}

TEST_F(StoreTest, ZeroSizeLeafOfAnotherEstimateLeavesTheCurrentAlone)
{
    ASSERT_TRUE(EnsureCurrentEstimate());
    TEstimate* first = CurrentEstimate;
    TComponentNode* a = Add(first->Root, "A");
    // The sizes are set directly on the nodes, so that no leaf of the first estimate has size
    // zero.
    a->Dsi = 100;
    first->Root->Dsi = 100;
    EXPECT_FALSE(HasZeroSizeLeaf());

    TEstimate* other = nullptr;
    bool ok = false;
    NewEstimate(other, ok);
    first->Next = other;
    // The other estimate is made current just long enough for EnsureCurrentEstimate to give it a
    // top component. That one has no subcomponents and no size, so it is the zero-size leaf looked
    // for below.
    CurrentEstimate = other;
    ASSERT_TRUE(EnsureCurrentEstimate());
    CurrentEstimate = first;

    EXPECT_TRUE(HasZeroSizeLeaf(other));
    EXPECT_EQ(CurrentEstimate, first);
    // After looking at the other estimate, the list must again hold the components of the current
    // one, because code that uses ComponentOrder.Tree expects those.
    EXPECT_EQ(NamesOf(ComponentOrder.Tree), (Names{"Component1", "A"}));
}

// The component of a name and the count, as a walk of the whole tree finds
// them: the first component of the name in display order.
TComponentNode* WalkFind(const std::string& name)
{
    char field[kNameLength];
    StrToFixed(name, kNameLength - 1, field);
    // Fills the list anew on each call, so the result depends on the links alone and can serve as
    // the measure for FindComponentNode.
    ListComponents();
    for (TComponentNode** n = ComponentOrder.Tree; *n; ++n)
        if (SameName((*n)->Name, field)) return *n;
    return nullptr;
}

TEST_F(StoreTest, NamesAndCountFollowEveryChangeOfTheTree)
{
    ASSERT_TRUE(EnsureCurrentEstimate());
    TComponentNode* top = CurrentEstimate->Root;
    StrToFixed("Top", kNameLength - 1, top->Name);
    // Two components of one name (as an estimate file may hold them), the
    // first in display order under A.
    TComponentNode* a = Add(top, "A");
    TComponentNode* first = Add(a, "Same");
    TComponentNode* b = Add(top, "B");
    TComponentNode* second = Add(b, "same");
    (void)a;
    EXPECT_EQ(FindComponentNode("SAME"), first);
    EXPECT_EQ(CountComponents(), 5);

    // Holds names in different cases, names that appear and vanish during the steps, and one that
    // no component ever has. A lookup that keeps an outdated entry is therefore noticed at the
    // step that caused it.
    const char* const names[] = {"same", "SAME", "Other", "New", "Deep", "a", "b", "top", "nothing"};
    struct Step {
        const char* line;
        int16_t count;
    };
    // Each line runs on the state the previous ones left, so the order matters. Example for the
    // counts: before "delete B" there are 7 components, and B takes Same, New and Deep with it,
    // which leaves 3.
    const Step steps[] = {
        {"goto B", 5},
        {"move Same", 5},  // the first one goes after the second
        {"goto same", 5},
        {"rename Other", 5},
        {"comp New", 6},
        {"subcomp Deep", 7},
        {"goto New", 7},
        {"rename same", 7},  // a name another component holds: refused
        {"goto top", 7},
        {"delete Other", 6},
        {"goto a", 6},
        {"comp Other", 7},
        {"delete B", 3},
        {"comp same", 4},
        // Increments: the largest below a parent is what a new subcomponent takes.
        {"increment 7", 4},
        {"goto top", 4},
        {"subcomp Later", 5},
        {"increment 9", 5},
        {"goto Other", 5},
        {"copy Later", 5},  // Other takes Later's increment, the largest once Later's is 1
        {"goto Later", 5},
        {"increment 1", 5},
        {"goto same", 5},
        {"increment 2", 5},
        {"goto Other", 5},
        {"subcomp Under", 6},
        {"increment 12", 6},
        {"goto Later", 6},
        {"comp Last", 7},
        // Leaves deleted: the last of several, an only one (its parent is a
        // leaf again), a first one.
        {"delete Last", 6},
        {"delete Under", 5},
        {"goto Other", 5},
        {"subcomp Again", 6},
        {"delete A", 5},
        {"goto same", 5},
        {"comp Last", 6},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        Run(step.line);
        // Compares the pointers, not the texts. This works because step refers to the array
        // element itself, and it picks out the "move" line.
        if (step.line == steps[1].line) {
            EXPECT_EQ(FindComponentNode("same"), second);
        }
        EXPECT_EQ(CountComponents(), step.count);
        for (const char* name : names) EXPECT_EQ(FindComponentNode(name), WalkFind(name)) << name;
        ListComponents();
        // ListComponents has just set ComponentCount, which gives the end of the range. The loop
        // runs over a copy, so it does not depend on the global list staying unchanged during the
        // checks.
        const std::vector<TComponentNode*> nodes(ComponentOrder.Tree, ComponentOrder.Tree + ComponentCount);
        // The helper returns an empty string when the place and increment for a new subcomponent
        // agree with a full walk, and otherwise a text that shows up in the failure message.
        for (TComponentNode* c : nodes) EXPECT_EQ(NewSubcomponentPlaceAgainstWalks(c), "");
    }
    EXPECT_EQ(RenderTree(), "Top{Other{Again},same,Later,Last*}");
    // Under, with increment 12, was deleted, so Other has no subcomponent when Again is added.
    // Again takes the 9 that Other got from "copy Later", not the 12 of the deleted component.
    EXPECT_EQ(FindComponentNode("Again")->Increment, 9) << "Other's own increment";
    // Below the top component the increments were 9 for Other, 2 for same and 1 for Later, so Last
    // takes the largest, 9.
    EXPECT_EQ(FindComponentNode("Last")->Increment, 9);
}

}  // namespace
