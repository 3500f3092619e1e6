/*
 * Checks how component sizes are computed and summed: a leaf's size from entered DSI, adaptation
 * or function points, breakage on top of it, the size maintained, and the roll-up through parents,
 * by increment if asked. The queries are not pure: they store results in the components' Dsi,
 * IncrementDsi, SizeMaintained and MaintenanceSize fields, which many tests read straight after
 * the call. Results are 32-bit, with halves rounded to even and overflow reported as QuorixError.
 * The last test covers the calculation context, which keeps whole-tree results while it lives, so
 * inputs must not change during it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/checked.h"
#include "engine/calculation_context.h"
#include "engine/inherit.h"
#include "engine/sizing.h"
#include "engine_fixture.h"

namespace {

// Starts with no breakage on the top component, so a development size differs from its input only
// where a test asks for it.
class SizingTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        top->Breakage = {0, 0};
    }

    // A leaf under the top component with everything it needs given itself.
    TComponentNode* Leaf(int16_t increment = 1)
    {
        // This Leaf hides the base fixture's function of the same name, so its one argument is an
        // increment, not a size: Leaf(2) is a leaf of increment 2.
        TComponentNode* leaf = AddChild(top, increment);
        leaf->Breakage = {0, 0};
        return leaf;
    }

    static void Adapt(TComponentNode* c, int16_t dm, int16_t cm, int16_t im, uint8_t cpi, int16_t aa, int16_t su,
                      float unfm)
    {
        // The values are stored with CM before DM, while the parameters follow the order DM, CM.
        // Swapping them would go unnoticed where both are equal but shift the factor elsewhere,
        // since DM weighs 0.4 and CM 0.3.
        c->Modification = {{0, 0, 0}, {cm, dm, im}};
        c->Cpi = {0, cpi};
        c->AssessmentSetting = {2, aa};
        c->UnderstandingSetting = {2, su};
        c->UnfamiliaritySetting = {2, unfm};
    }

    // Setting all weights to 0 silences the function table, after which a test can give a weight
    // to the one cell it studies.
    void SetWeights(uint8_t w)
    {
        for (auto& row : model.FunctionPointWeights)
            for (uint8_t& x : row) x = w;
    }
};

TEST_F(SizingTest, AdaptationFactorAndMultiplierBelowAtAndAboveFifty)
{
    struct Case {
        const char* name;
        int16_t dm, cm, im;
        uint8_t cpi;
        int16_t aa, su;
        float unfm;
        float aaf, multiplier;
    };
    // The adjustment factor is 0.4 x DM + 0.3 x CM + 0.3 x IM + CPI, so DM 90 with CPI 4 gives 40.
    // "AAF 40" then yields (4 + 40 x 1.24) / 100 = 0.536. At exactly 50 both formulas agree, as
    // 0.02 x 50 is 1, and the multiplier has no jump there.
    const Case cases[] = {
        // Without design or code modification SU does not count, whatever UNFM.
        {"IM only", 0, 0, 100, 0, 0, 50, 1.0f, 30.0f, 0.30f},
        // At most 50: (AA + AAF x (1 + 0.02 x SU x UNFM)) / 100.
        {"AAF 40", 100, 0, 0, 0, 4, 30, 0.4f, 40.0f, 0.536f},
        {"AAF 40 with CPI", 90, 0, 0, 4, 0, 30, 0.4f, 40.0f, 0.496f},
        {"AAF 50", 50, 50, 50, 0, 2, 30, 0.4f, 50.0f, 0.64f},
        // Above 50: (AA + AAF + SU x UNFM) / 100.
        {"AAF 70", 100, 100, 0, 0, 4, 30, 0.4f, 70.0f, 0.86f},
    };
    TComponentNode* leaf = Leaf();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Adapt(leaf, c.dm, c.cm, c.im, c.cpi, c.aa, c.su, c.unfm);
        EXPECT_FLOAT_EQ(GetAdaptationAdjustmentFactor(leaf), c.aaf);
        EXPECT_NEAR(GetAdaptationMultiplier(leaf), c.multiplier, 1e-6);
    }
    // Just above 50 (one more DM point: AAF 50.4) the second formula applies:
    // (2 + 50.4 + 12) / 100, where the first would give (2 + 50.4 x 1.24) / 100.
    Adapt(leaf, 51, 50, 50, 0, 2, 30, 0.4f);
    EXPECT_FLOAT_EQ(GetAdaptationAdjustmentFactor(leaf), 50.4f);
    // The two formulas differ by less than 0.001 at this point, 0.644 against 0.64496, so the
    // tight tolerance is what tells them apart.
    EXPECT_NEAR(GetAdaptationMultiplier(leaf), 0.644f, 1e-6);
}

TEST_F(SizingTest, AdaptedLeafSizeRoundsHalvesToEven)
{
    // Multiplier exactly 0.5: AAF 50 without SU and AA.
    struct Case { int32_t adsi, ndsi, expected; };
    // Only the adapted part is scaled, then the new code is added: 1000 x 0.5 + 200 = 700. Halves
    // go to the even neighbour, so 1.5 and 2.5 both become 2, 3.5 becomes 4 and -1.5 becomes -2.
    const Case cases[] = {{3, 0, 2}, {5, 0, 2}, {7, 0, 4}, {1000, 200, 700}, {-3, 0, -2}, {0, -40, -40}, {0, 0, 0}};
    TComponentNode* leaf = Leaf();
    Adapt(leaf, 50, 50, 50, 0, 0, 0, 0.0f);
    leaf->Adaptation.InUse = 1;
    leaf->EnteredDsi = 999;  // ignored for the new size
    for (const Case& c : cases) {
        leaf->Adaptation.Adsi = c.adsi;
        leaf->Adaptation.Ndsi = c.ndsi;
        EXPECT_EQ(ComputeComponentDsi(leaf), c.expected) << c.adsi << " + " << c.ndsi;
        // The second argument chooses the size: 1 computes the development size, 0 the size
        // maintained. Either way the result is also stored in the component.
        EXPECT_EQ(ComputeComponentSizes(leaf, 1, 0), c.expected);
        EXPECT_EQ(leaf->Dsi, c.expected);
        // Maintenance covers the whole product, so adapted code counts in full and the entered 999
        // is added too, though the development size ignores it: for the first case 999 + 3 + 0 =
        // 1002.
        ComputeComponentSizes(leaf, 0, 0);
        EXPECT_EQ(leaf->SizeMaintained, 999 + c.adsi + c.ndsi) << "maintained at the full size";
    }
}

TEST_F(SizingTest, UnadjustedFunctionPointsAreCountsTimesTheModelsWeights)
{
    TComponentNode* leaf = Leaf();
    for (int t = 0; t < kFunctionTypeCount; ++t)
        for (int x = 0; x < kComplexityCount; ++x) {
            // Weights and counts vary over both type and complexity, so the sum depends on each
            // count meeting the weight of its own cell.
            model.FunctionPointWeights[t][x] = static_cast<uint8_t>(t + x + 1);
            leaf->FunctionPoints.Counts[t][x] = static_cast<int16_t>(10 * t + x);
        }
    // Sum over t, x of (10t + x)(t + x + 1), worked by hand per type:
    // t0: 0+2+6=8; t1: 20+33+48=101; t2: 60+84+110=254; t3: 120+155+192=467; t4: 200+246+294=740.
    EXPECT_EQ(GetUnadjustedFunctionPoints(leaf), 1570);
}

// A single product of count and weight has to fit in 16 bits: 4681 x 7 = 32767 just does, 4682 x 7
// = 32774 does not, and the same holds on the negative side. The fault is raised instead of a
// wrapped product.
TEST_F(SizingTest, FunctionCountTimesWeightBeyondSixteenBitsIsARangeFault)
{
    struct Case { int16_t count; uint8_t weight; bool faults; };
    const Case cases[] = {{4681, 7, false}, {4682, 7, true}, {-4681, 7, false}, {-4682, 7, true}, {32767, 1, false}};
    TComponentNode* leaf = Leaf();
    // All other cells must contribute nothing, so that the sum equals the one product under test.
    SetWeights(0);
    for (const Case& c : cases) {
        model.FunctionPointWeights[3][2] = c.weight;
        leaf->FunctionPoints.Counts[3][2] = c.count;
        if (c.faults)
            EXPECT_THROW(GetUnadjustedFunctionPoints(leaf), QuorixError) << c.count;
        else
            EXPECT_EQ(GetUnadjustedFunctionPoints(leaf), c.count * c.weight);
    }
    // Many products within 16 bits still sum in 32 bits.
    SetWeights(2);
    for (auto& row : leaf->FunctionPoints.Counts)
        for (int16_t& n : row) n = 16000;
    // Each product is 16000 x 2 = 32000, within 16 bits, while the 15 cells add up to 480000.
    EXPECT_EQ(GetUnadjustedFunctionPoints(leaf), 15 * 32000);
}

TEST_F(SizingTest, FunctionPointSizeFromFactorsRoundsHalvesToEvenAndWinsOverAdaptation)
{
    TComponentNode* leaf = Leaf();
    SetWeights(0);
    // With one cell of weight 1, the unadjusted function points equal the count entered there.
    model.FunctionPointWeights[0][0] = 1;
    // CAF from the degrees of influence: 0.65 + 60 / 100 = 1.25.
    leaf->Complexity.Inherit = 0;
    leaf->Complexity.FromFactors = 1;
    for (auto& row : leaf->Complexity.DegreesOfInfluence)
        for (float& d : row) d = 0.0f;
    leaf->Complexity.DegreesOfInfluence[0][0] = 60.0f;
    leaf->DsiPerFp = {0, 0, 1, 1};
    leaf->FunctionPoints.InUse = 1;
    // Adaptation is switched on with large sizes and the leaf has an entered size as well. If
    // either took part, the expected values would be off by hundreds or thousands.
    leaf->Adaptation = {1, 5000, 7000};
    leaf->EnteredDsi = 900;

    struct Case { int16_t count; int16_t dsiPerFp; int32_t expected; };
    // The size is count x 1.25 x DSI per function point, rounded once at the end: 2 gives 2.5 and
    // so 2, 6 gives 7.5 and so 8, and 10 at 100 gives 1250.
    const Case cases[] = {{2, 1, 2}, {6, 1, 8}, {10, 100, 1250}, {0, 100, 0}, {-2, 1, -2}};
    for (const Case& c : cases) {
        leaf->FunctionPoints.Counts[0][0] = c.count;
        leaf->DsiPerFp.Value = c.dsiPerFp;
        EXPECT_EQ(ComputeComponentDsi(leaf), c.expected) << c.count;
        ComputeComponentSizes(leaf, 0, 0);
        EXPECT_EQ(leaf->SizeMaintained, c.expected) << "ADSI, NDSI and entered DSI are ignored";
    }

    // From a given factor instead of the degrees of influence.
    leaf->Complexity.FromFactors = 0;
    // The degrees of influence still stand at 60. Using them would give 10 x 1.25 x 50 = 625,
    // whereas the given factor gives 10 x 0.75 x 50 = 375.
    leaf->Complexity.Factor = 0.75f;
    leaf->FunctionPoints.Counts[0][0] = 10;
    leaf->DsiPerFp.Value = 50;
    EXPECT_EQ(ComputeComponentDsi(leaf), 375);
}

TEST_F(SizingTest, BreakageEnlargesTheDevelopmentSizeOnly)
{
    struct Case { int16_t brak; int32_t entered; int32_t dsi; };
    // Breakage adds its percentage and rounds halves to even: 3 becomes 4.5 and so 4, 5 becomes
    // 7.5 and so 8. A negative percentage has no effect instead of shrinking the size.
    const Case cases[] = {{50, 3, 4}, {50, 5, 8}, {20, 1000, 1200}, {0, 1000, 1000},
                          {-50, 1000, 1000}, {50, -3, -4}, {100, 0, 0}};
    TComponentNode* leaf = Leaf();
    for (const Case& c : cases) {
        leaf->Breakage = {0, c.brak};
        leaf->EnteredDsi = c.entered;
        EXPECT_EQ(ComputeComponentSizes(leaf, 1, 0), c.dsi) << c.brak << "% of " << c.entered;
        // ComputeComponentDsi stops before breakage and ComputeComponentSizes applies it, so a
        // caller has to pick the one it means.
        EXPECT_EQ(ComputeComponentDsi(leaf), c.entered) << "before breakage";
        ComputeComponentSizes(leaf, 0, 0);
        EXPECT_EQ(leaf->SizeMaintained, c.entered);
        EXPECT_EQ(leaf->MaintenanceSize, c.entered);
    }
}

TEST_F(SizingTest, InheritedBreakageAppliesToTheLeaf)
{
    TComponentNode* parent = AddChild(top);
    TComponentNode* leaf = AddChild(parent);
    parent->Breakage = {0, 20};
    // The 1 is the inherit flag, so the leaf's own 0 is not used and the parent's 20 is.
    leaf->Breakage = {1, 0};
    leaf->EnteredDsi = 1000;
    // Breakage is applied once, at the leaf: 1000 x 1.2 = 1200. Applying it again to the parent's
    // sum would give 1440.
    EXPECT_EQ(GetComponentDsi(top), 1200);
    EXPECT_EQ(leaf->Dsi, 1200);
    EXPECT_EQ(GetSizeMaintained(top, 0), 1000);
}

TEST_F(SizingTest, MaintenanceSizeInTheAmcfStyle)
{
    struct Case { int32_t maintained; int16_t amcf; int16_t mnsu; float mnunfm; int32_t size; };
    // The size maintained is scaled by AMCF percent and then by 1 + MNSU x MNUNFM / 100. So 1000
    // at 10 percent is 100, and 20 x 0.5 adds a tenth for 110. With MNUNFM 0, an MNSU of 40
    // changes nothing.
    const Case cases[] = {
        {1005, 10, 40, 0.0f, 100},   // 100.5
        {1015, 10, 40, 0.0f, 102},   // 101.5
        {1000, 10, 20, 0.5f, 110},   // x (1 + 20 x 0.5 / 100)
        {1000, 0, 20, 0.5f, 0},
        {-1005, 10, 0, 0.0f, -100},  // -100.5
    };
    TComponentNode* leaf = Leaf();
    for (const Case& c : cases) {
        leaf->EnteredDsi = c.maintained;
        leaf->Amcf = {0, c.amcf};
        leaf->MaintenanceUnderstandingSetting = {2, c.mnsu};
        leaf->MaintenanceUnfamiliaritySetting = {2, c.mnunfm};
        // The second argument is the maintenance style: 1 applies the AMCF formula, 0 gives the
        // full size maintained. The unscaled size is kept in SizeMaintained under either.
        EXPECT_EQ(GetMaintenanceSize(top, 1), c.size) << c.maintained << " at " << c.amcf;
        EXPECT_EQ(leaf->SizeMaintained, c.maintained);
        EXPECT_EQ(GetMaintenanceSize(top, 0), c.maintained) << "PACT style";
    }
    // The bounded MNSU applies: 1000 is a range fault.
    leaf->MaintenanceUnderstandingSetting = {2, 1000};
    EXPECT_THROW(GetMaintenanceSize(top, 1), QuorixError);
    EXPECT_NO_THROW(GetMaintenanceSize(top, 0)) << "PACT does not ask for MNSU";
}

TEST_F(SizingTest, MaintainedSizeAddsAllThreeSizeFieldsWhateverTheAdaptationFlag)
{
    TComponentNode* leaf = Leaf();
    leaf->EnteredDsi = 100;
    // The flag is off, so the development size stays at 100, but ADSI and NDSI still count as
    // maintained code: 100 + 20 + 3 = 123.
    leaf->Adaptation = {0, 20, 3};
    EXPECT_EQ(GetSizeMaintained(top, 0), 123);
    EXPECT_EQ(GetComponentDsi(top), 100);
    leaf->Adaptation.Adsi = INT32_MAX;
    // Adding 100 and 3 to INT32_MAX leaves the 32-bit range, and the sum must throw instead of
    // wrapping to a negative size.
    EXPECT_THROW(GetSizeMaintained(top, 0), QuorixError);
}

TEST_F(SizingTest, ParentsSumTheirSubcomponentsAndIgnoreTheirOwnSizes)
{
    TComponentNode* a = AddChild(top);
    TComponentNode* b = AddChild(top);
    TComponentNode* b1 = AddChild(b);
    TComponentNode* b2 = AddChild(b);
    for (TComponentNode* n : {top, a, b, b1, b2}) n->Breakage = {0, 0};
    // Sizes and a function point flag on parents are leftovers that must not count: the top is 100
    // + 20 - 3 = 117 without its own 5, and the middle parent is 17 without its 7.
    top->EnteredDsi = 5;
    b->EnteredDsi = 7;
    b->FunctionPoints.InUse = 1;
    a->EnteredDsi = 100;
    b1->EnteredDsi = 20;
    b2->EnteredDsi = -3;
    b2->Adaptation = {0, 10, 0};

    EXPECT_EQ(RollUpSizes(top, 1, 0), 117);
    EXPECT_EQ(b->Dsi, 17);
    EXPECT_EQ(GetComponentDsi(b), 17);
    // The size maintained also takes in the 10 adapted DSI of the last leaf, so that leaf gives 7,
    // its parent 27 and the top 127.
    EXPECT_EQ(RollUpSizes(top, 0, 0), 127);
    EXPECT_EQ(top->SizeMaintained, 127);
    EXPECT_EQ(b->SizeMaintained, 27);
    EXPECT_EQ(b->MaintenanceSize, 27);
}

TEST_F(SizingTest, SizeSumBeyondThirtyTwoBitsIsAnOverflowFault)
{
    TComponentNode* a = Leaf();
    TComponentNode* b = Leaf();
    a->EnteredDsi = 2000000000;
    // The two leaves add up to exactly 2147483647, the largest size allowed. One more throws, and
    // so does the sum one below the smallest 32-bit value.
    b->EnteredDsi = 147483647;
    EXPECT_EQ(GetComponentDsi(top), INT32_MAX);
    b->EnteredDsi = 147483648;
    EXPECT_THROW(GetComponentDsi(top), QuorixError);
    b->EnteredDsi = -2000000000;
    a->EnteredDsi = -147483649;
    EXPECT_THROW(GetComponentDsi(top), QuorixError);
    // A breakage-enlarged size beyond 32 bits too.
    a->EnteredDsi = 2000000000;
    a->Breakage = {0, 10};
    // With the other leaf at 0, the entered sizes fit; it is the 10 percent breakage, making
    // 2200000000, that goes over.
    b->EnteredDsi = 0;
    EXPECT_THROW(GetComponentDsi(top), QuorixError);
}

TEST_F(SizingTest, IncrementSizesCountOnlyTheLeavesOfTheIncrementAsked)
{
    TComponentNode* one = Leaf(1);
    TComponentNode* two = Leaf(2);
    // The group has the default increment 1 but is a parent, so asking for increment 1 counts the
    // first leaf alone and gives the group 0.
    TComponentNode* group = AddChild(top);
    TComponentNode* alsoTwo = AddChild(group, 2);
    TComponentNode* three = AddChild(group, 3);
    for (TComponentNode* n : {alsoTwo, three}) n->Breakage = {0, 0};
    one->EnteredDsi = 1;
    two->EnteredDsi = 20;
    alsoTwo->EnteredDsi = 300;
    three->Breakage = {0, 50};
    three->EnteredDsi = 4000;

    struct Case { int increment; int32_t total, one, two, group; };
    // Increment 0 means all of them: 1 + 20 + 300 + 6000 = 6321, with breakage included. Each
    // query rewrites IncrementDsi over the tree, so leaves outside the increment are set to 0 and
    // do not keep the previous answer.
    const Case cases[] = {{2, 320, 0, 20, 300}, {1, 1, 1, 0, 0}, {3, 6000, 0, 0, 6000}, {0, 6321, 1, 20, 6300}, {4, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetIncrementDsi(top, c.increment), c.total) << c.increment;
        EXPECT_EQ(one->IncrementDsi, c.one);
        EXPECT_EQ(two->IncrementDsi, c.two);
        EXPECT_EQ(group->IncrementDsi, c.group);
    }
    EXPECT_EQ(three->Dsi, 6000) << "the leaf's Dsi is refreshed with its increment size";
}

TEST_F(SizingTest, FirstAndLastIncrementLookOnlyAtLeaves)
{
    EXPECT_EQ(GetFirstIncrement(top), 1);
    top->Increment = 7;
    EXPECT_EQ(GetLastIncrement(top), 7) << "a leaf gives its own increment";

    TComponentNode* group = AddChild(top, 9);
    AddChild(group, 5);
    // The later increment comes first among the siblings, so the first and last increments have to
    // be found by value, not by position.
    AddChild(group, 3);
    TComponentNode* single = AddChild(top, 4);
    group->Increment = 20;  // a parent's own increment is not looked at
    EXPECT_EQ(GetFirstIncrement(group), 3);
    EXPECT_EQ(GetLastIncrement(group), 5);
    EXPECT_EQ(GetFirstIncrement(top), 3);
    EXPECT_EQ(GetLastIncrement(top), 5);
    EXPECT_EQ(GetFirstIncrement(single), 4);
    EXPECT_EQ(GetLastIncrement(single), 4);
}

// In a calculation's context every size query answers what it answers
// without one; the whole tree's sizes, once rolled up, are kept until the
// outermost context ends (the calculation changes no input while it lives).
TEST_F(SizingTest, ACalculationContextAnswersAsTheRollUpsAndKeepsTheirSizesUntilItEnds)
{
    TComponentNode* one = Leaf(1);
    TComponentNode* group = AddChild(top, 1);
    TComponentNode* two = AddChild(group, 2);
    TComponentNode* three = AddChild(group, 3);
    one->EnteredDsi = 100;
    two->EnteredDsi = 2000;
    three->EnteredDsi = 30000;
    // Breakage, AMCF and adaptation are spread over the leaves so that development, maintained and
    // maintenance sizes all differ. The development total is 100 + 2200 + 30000 = 32300.
    two->Breakage = {0, 10};
    three->Amcf = {0, 50};
    three->Adaptation = {0, 400, 50};
    // Gathers a long run of answers in a fixed order, so one vector comparison covers them all.
    // Queries on subtrees are mixed with those on the whole tree, which would expose a kept
    // whole-tree result being returned for a part.
    auto answers = [&] {
        std::vector<int32_t> a;
        for (TComponentNode* c : {top, one, group, two, three})
            for (int style : {0, 1}) {
                a.push_back(GetSizeMaintained(c, style));
                a.push_back(GetMaintenanceSize(c, style));
                a.push_back(GetComponentDsi(c));
            }
        for (int i = 0; i <= 3; ++i)
            for (TComponentNode* c : {top, group}) a.push_back(GetIncrementDsi(c, i));
        a.push_back(GetFirstIncrement(top));
        a.push_back(GetLastIncrement(top));
        // The increments' sums, each asked twice after its roll-up (kept the
        // second time), for two last increments and both styles.
        auto sums = [&](int which, int style) {
            for (int last : {3, 3, 2, 2}) {
                int32_t s[kMaxIncrement + 1]{};
                SumIncrementSizes(which, style, last, s);
                a.insert(a.end(), s + 1, s + 4);
            }
        };
        // SumIncrementSizes adds up sizes already stored in the components, so the matching
        // roll-up has to come first: development here, and the size maintained in the given style
        // below.
        GetComponentDsi(top);
        sums(1, 0);
        for (int style : {0, 1}) {
            GetSizeMaintained(top, style);
            sums(0, style);
        }
        return a;
    };
    // The increments' sums walk the whole tree's list, which the context needs too.
    ListComponents();
    ListComponentsLeafFirst();
    // Collected before a context exists, this is the reference that the same queries must
    // reproduce inside one.
    const std::vector<int32_t> plain = answers();
    {
        const TCalculationContext context;
        EXPECT_EQ(answers(), plain);
        EXPECT_EQ(GetComponentDsi(top), 32300);
        // The whole tree's split of an increment is kept in the fields, but a
        // split of a subtree in between is undone when it is asked again.
        EXPECT_EQ(GetIncrementDsi(top, 2), two->Dsi);
        EXPECT_EQ(GetIncrementDsi(top, 2), two->Dsi);
        // Splitting the subtree by increment 3 overwrites IncrementDsi below the group. The next
        // query for the whole tree must notice this and restore the fields, not just return the
        // total it kept.
        GetIncrementDsi(group, 3);
        EXPECT_EQ(two->IncrementDsi, 0);
        EXPECT_EQ(GetIncrementDsi(top, 2), two->Dsi);
        EXPECT_EQ(two->IncrementDsi, two->Dsi);
        EXPECT_EQ(three->IncrementDsi, 0);
        EXPECT_EQ(group->IncrementDsi, two->Dsi);
        // The split of all increments, once made, is kept whichever split
        // the fields hold.
        int32_t whole = 0;
        EXPECT_TRUE(KeptWholeTreeDsi(whole)) << "answers() split the whole tree";
        EXPECT_EQ(whole, 32300);
        // Inputs are changed inside the context on purpose, against its rule, because an unchanged
        // answer is the proof that it was kept and not computed again.
        three->Increment = 4;
        EXPECT_EQ(GetLastIncrement(top), 3) << "kept in the calculation";
        EXPECT_EQ(GetFirstIncrement(top), 1) << "kept in the calculation";
        {
            // Created and destroyed at once: the end of an inner context must leave the outer
            // one's kept sizes in place, which the checks after it confirm.
            const TCalculationContext nested;
        }
        one->EnteredDsi = 200;
        EXPECT_EQ(GetComponentDsi(top), 32300) << "kept in the calculation";
        int32_t s[kMaxIncrement + 1]{};
        SumIncrementSizes(1, 0, 3, s);
        EXPECT_EQ(s[1], 100) << "kept in the calculation";
        SumIncrementSizes(0, 1, 2, s);
        EXPECT_EQ(s[1], 100) << "kept in the calculation";
    }
    int32_t whole = 0;
    EXPECT_FALSE(KeptWholeTreeDsi(whole)) << "not kept after the calculation";
    // The leaf changed inside the context counts from now on: 200 + 2200 + 30000 = 32400.
    EXPECT_EQ(GetComponentDsi(top), 32400) << "computed afresh after the calculation";
    EXPECT_EQ(GetLastIncrement(top), 4) << "found afresh after the calculation";
    {
        const TCalculationContext next;
        EXPECT_EQ(GetLastIncrement(top), 4) << "found afresh in the next calculation";
        // Rolling up the development size is not the same as splitting it by increment. The kept
        // whole-tree value appears only once GetIncrementDsi has run with increment 0.
        GetComponentDsi(top);
        EXPECT_FALSE(KeptWholeTreeDsi(whole)) << "not kept before the next calculation splits it";
        EXPECT_EQ(GetIncrementDsi(top, 0), 32400);
        EXPECT_TRUE(KeptWholeTreeDsi(whole));
        EXPECT_EQ(whole, 32400);
    }
    int32_t s[kMaxIncrement + 1]{};
    SumIncrementSizes(1, 0, 3, s);
    EXPECT_EQ(s[1], 200) << "summed afresh after the calculation";
    // The size maintained has to be rolled up again before its sums are asked for, since outside a
    // context the sums depend on what the last roll-up stored.
    GetSizeMaintained(top, 0);
    SumIncrementSizes(0, 0, 3, s);
    EXPECT_EQ(s[1], 200) << "summed afresh after the calculation";
}

}  // namespace
