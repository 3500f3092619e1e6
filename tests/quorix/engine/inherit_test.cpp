/*
 * Checks how a component's settings are found: from the component itself, else from the nearest
 * one above that gives its own, else from the model. Plain parameters and cost drivers write what
 * they found back into the component asked but keep its inherit flag, so a stored value under a
 * set flag is a cache and not a setting; form parameters write nothing back. Faster routes exist
 * for a calculation that walks the tree, taking drivers from a parent's resolved copy and leaf
 * values through small helper objects. They are compared with the one-at-a-time getters, which
 * serve as the reference.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/checked.h"
#include "engine/inherit.h"
#include "engine_fixture.h"
#include "mixed_driver_settings.h"

namespace {

// The tests count on new components inheriting their settings, so a test just sets what should
// differ.
class InheritTest : public EngineFixture {};

// One flag-and-value parameter seen through its getter.
struct IntParameter {
    const char* name;
    std::function<void(TComponentNode&, uint8_t, int16_t)> set;  // inherit flag, value field
    // Reads the field without going through the getter, so a test can see what was cached without
    // causing it.
    std::function<int32_t(const TComponentNode&)> stored;        // the value field
    std::function<void(TCalcModel&, int16_t)> setDefault;
    std::function<int32_t(TComponentNode*)> get;
};

// Lets one test run over parameters stored in different shapes. CPI is kept in eight bits, signed
// in the model, so test values have to stay at or below 127. The default of the DD cost also
// clears the model's distribution flag, or the cost would be worked out from labour shares instead
// of the value set.
std::vector<IntParameter> IntParameters()
{
    return {
        {"BRAK", [](TComponentNode& n, uint8_t i, int16_t v) { n.Breakage = {i, v}; },
         [](const TComponentNode& n) { return n.Breakage.Value; },
         [](TCalcModel& m, int16_t v) { m.ParameterDefaults.Brak = v; },
         [](TComponentNode* c) { return GetBreakagePercent(c); }},
        {"PACT", [](TComponentNode& n, uint8_t i, int16_t v) { n.Pact = {i, v}; },
         [](const TComponentNode& n) { return n.Pact.Value; },
         [](TCalcModel& m, int16_t v) { m.ParameterDefaults.Pact = v; },
         [](TComponentNode* c) { return GetPact(c); }},
        {"AMCF", [](TComponentNode& n, uint8_t i, int16_t v) { n.Amcf = {i, v}; },
         [](const TComponentNode& n) { return n.Amcf.Value; },
         [](TCalcModel& m, int16_t v) { m.ParameterDefaults.Amcf = v; },
         [](TComponentNode* c) { return GetAmcf(c); }},
        {"CM", [](TComponentNode& n, uint8_t i, int16_t v) { n.Modification.Inherit[0] = i; n.Modification.Percent[0] = v; },
         [](const TComponentNode& n) { return n.Modification.Percent[0]; },
         [](TCalcModel& m, int16_t v) { m.ParameterDefaults.Cm = v; },
         [](TComponentNode* c) { return GetModificationPercent(c, 0); }},
        {"DM", [](TComponentNode& n, uint8_t i, int16_t v) { n.Modification.Inherit[1] = i; n.Modification.Percent[1] = v; },
         [](const TComponentNode& n) { return n.Modification.Percent[1]; },
         [](TCalcModel& m, int16_t v) { m.ParameterDefaults.Dm = v; },
         [](TComponentNode* c) { return GetModificationPercent(c, 1); }},
        {"IM", [](TComponentNode& n, uint8_t i, int16_t v) { n.Modification.Inherit[2] = i; n.Modification.Percent[2] = v; },
         [](const TComponentNode& n) { return n.Modification.Percent[2]; },
         [](TCalcModel& m, int16_t v) { m.ParameterDefaults.Im = v; },
         [](TComponentNode* c) { return GetModificationPercent(c, 2); }},
        {"CPI", [](TComponentNode& n, uint8_t i, int16_t v) { n.Cpi = {i, static_cast<uint8_t>(v)}; },
         [](const TComponentNode& n) { return n.Cpi.Value; },
         [](TCalcModel& m, int16_t v) { m.ParameterDefaults.Cpi = static_cast<int8_t>(v); },
         [](TComponentNode* c) { return GetCpi(c); }},
        {"DD cost", [](TComponentNode& n, uint8_t i, int16_t v) { n.PhaseCosts.Inherit[2] = i; n.PhaseCosts.CostPerMonth[2] = v; },
         [](const TComponentNode& n) { return n.PhaseCosts.CostPerMonth[2]; },
         [](TCalcModel& m, int16_t v) { m.ParameterDefaults.PhaseCost[2] = v; m.LaborDistribution.FromDistribution[2] = 0; },
         [](TComponentNode* c) { return GetPhaseCostPerMonth(c, 2); }},
    };
}

// With giver 1, level 1 holds 20 and the others a flagged 77. Asking level 3 gives 20 and replaces
// its own 77, while level 2, passed on the way up, keeps its 77.
TEST_F(InheritTest, FlagAndValueParametersWalkUpToTheNearestGiverAndCacheOnlyInTheComponentAsked)
{
    // In a chain top (0) -> 1 -> 2 -> 3, level `giver` gives 10 x (giver + 1);
    // -1: nobody does and the model's 5 applies. Every other level inherits and
    // holds a stale 77 in its value field.
    struct Case { int giver; int32_t expected; };
    const Case cases[] = {{-1, 5}, {0, 10}, {1, 20}, {2, 30}, {3, 40}};
    TComponentNode* chain[4] = {top, nullptr, nullptr, nullptr};
    for (int i = 1; i < 4; ++i) chain[i] = AddChild(chain[i - 1]);
    for (const IntParameter& p : IntParameters()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.name) + ", giver " + std::to_string(c.giver));
            // Set for the cases with a giver too: an answer of 5 there would mean that the walk
            // had gone past the giver.
            p.setDefault(model, 5);
            for (int i = 0; i < 4; ++i)
                if (i == c.giver)
                    p.set(*chain[i], 0, static_cast<int16_t>(10 * (i + 1)));
                else
                    p.set(*chain[i], 1, 77);

            EXPECT_EQ(p.get(chain[3]), c.expected);
            // Read after the getter has run, since the getter is what fills the field.
            EXPECT_EQ(p.stored(*chain[3]), c.expected);
            // The giver must still hold its own value and the other levels above their stale one.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(p.stored(*chain[i]), i == c.giver ? 10 * (i + 1) : 77) << "level " << i << " rewritten";
        }
    }
}

// A stored zero under a set inherit flag does not mean "no breakage"; it is replaced like other
// stale values. The flag has to survive, or the child would keep 20 after the top changes.
TEST_F(InheritTest, InheritedBreakageIsWrittenIntoTheChildEvenWhenItsOwnStoredValueWasZero)
{
    TComponentNode* child = AddChild(top);
    top->Breakage = {0, 20};
    child->Breakage = {1, 0};
    EXPECT_EQ(GetBreakagePercent(child), 20);
    EXPECT_EQ(child->Breakage.Value, 20);
    EXPECT_EQ(child->Breakage.Inherit, 1) << "the inherit flag stays";
}

// The factor is 0.65 plus a hundredth of the sum of fourteen degrees of influence: 14 x 2.5 = 35
// gives 1.00. The table has room for fifteen, and counting the last one, 100 here, would give
// 2.00.
TEST_F(InheritTest, ComplexityFactorFromDegreesOfInfluenceIgnoresTheFifteenthPlace)
{
    TComponentNode* child = AddChild(top);
    child->Complexity.Inherit = 0;
    child->Complexity.FromFactors = 1;
    for (auto& row : child->Complexity.DegreesOfInfluence)
        for (float& d : row) d = 2.5f;
    child->Complexity.DegreesOfInfluence[2][4] = 100.0f;  // never a factor
    EXPECT_FLOAT_EQ(GetComplexityAdjustmentFactor(child), 0.65f + 0.35f);
    // The computed factor is stored even though the component gives the setting itself and
    // inherits nothing.
    EXPECT_FLOAT_EQ(child->Complexity.Factor, 1.0f);

    // Without the flag the entered factor stands and the degrees are not looked at.
    child->Complexity.FromFactors = 0;
    child->Complexity.Factor = 1.2f;
    EXPECT_FLOAT_EQ(GetComplexityAdjustmentFactor(child), 1.2f);

    // Everybody inherits: the model's default, from its own factors.
    child->Complexity.Inherit = 1;
    top->Complexity.Inherit = 1;
    model.ComplexityDefaults.FromFactors = 1;
    for (auto& row : model.ComplexityDefaults.DegreesOfInfluence)
        for (float& d : row) d = 0.0f;
    model.ComplexityDefaults.DegreesOfInfluence[0][0] = 5.0f;
    // Two degrees are enough for the model's default: 0.65 + (5 + 10) / 100 = 0.80, cached in the
    // child like an inherited value.
    model.ComplexityDefaults.DegreesOfInfluence[2][3] = 10.0f;
    EXPECT_FLOAT_EQ(GetComplexityAdjustmentFactor(child), 0.80f);
    EXPECT_FLOAT_EQ(child->Complexity.Factor, 0.80f);
}

// Languages count from 1 and the table from 0, so language 4 reads entry 3, which is 103, and
// language 11 reads entry 10, which is 110.
TEST_F(InheritTest, DsiPerFunctionPointByLanguageUsesTheModelsLanguageTable)
{
    for (int l = 0; l < kLanguageCount; ++l) model.Languages.LanguageDsiPerFp[l] = static_cast<int16_t>(100 + l);
    model.Languages.SizeByLanguage = 1;
    model.Languages.Language = 4;
    model.Languages.DsiPerFp = 55;
    TComponentNode* child = AddChild(top);

    EXPECT_EQ(GetDsiPerFunctionPoint(child), 103) << "model default by language 4";
    model.Languages.SizeByLanguage = 0;
    EXPECT_EQ(GetDsiPerFunctionPoint(child), 55) << "model default value";

    // In order: inherit flag, by-language flag, value, language. With the second flag set the
    // value 0 is ignored; with it clear, as below, the value 64 is taken and language 11 ignored.
    top->DsiPerFp = {0, 1, 0, 11};
    EXPECT_EQ(GetDsiPerFunctionPoint(child), 110) << "parent's language 11 from the model's table";
    EXPECT_EQ(child->DsiPerFp.Value, 110);
    top->DsiPerFp = {0, 0, 64, 11};
    EXPECT_EQ(GetDsiPerFunctionPoint(child), 64);

    // The language sits in the parent, but the failure surfaces when the child is asked.
    top->DsiPerFp = {0, 1, 0, 12};
    EXPECT_THROW(GetDsiPerFunctionPoint(child), QuorixError) << "no language 12";
}

// Two classes with half the time each: costs 100 and 101 average 100.5 and round to 100, while 101
// and 102 average 101.5 and round to 102. Rounding halves up would turn the first into 101.
TEST_F(InheritTest, PhaseCostFromLabourDistributionRoundsHalvesToEven)
{
    // Makes the estimate's own labour rates apply; the rates set in the loop would otherwise be
    // ignored.
    CurrentEstimate->ApmSettings.LaborTablesFromModel = 0;
    struct Case { int32_t cost1, cost2; int32_t expected; };
    const Case cases[] = {{100, 101, 100}, {101, 102, 102}, {100, 100, 100}, {0, 0, 0}};
    TComponentNode* child = AddChild(top);
    top->PhaseCosts.Inherit[3] = 0;
    top->PhaseCosts.FromDistribution[3] = 1;
    top->PhaseCosts.Percent[0][3] = 50;
    top->PhaseCosts.Percent[1][3] = 50;
    for (const Case& c : cases) {
        CurrentEstimate->LaborRates[0][0] = c.cost1;
        CurrentEstimate->LaborRates[1][0] = c.cost2;
        EXPECT_EQ(GetPhaseCostPerMonth(child, 3), c.expected) << c.cost1 << "/" << c.cost2;
        EXPECT_EQ(child->PhaseCosts.CostPerMonth[3], c.expected);
    }
}

// The top has no parent to ask, so the model's shares are applied to the model's rates: 25% of
// 8,000 plus 75% of 6,000 is 6,500.
TEST_F(InheritTest, PhaseCostOfATopThatInheritsComesFromTheModelsDistributionAndLabourTable)
{
    CurrentEstimate->ApmSettings.LaborTablesFromModel = 1;
    CurrentEstimate->LaborRates[2][0] = 999999;  // not used while the model's table applies
    model.LaborRates[2][0] = 8000;
    model.LaborRates[5][0] = 6000;
    model.LaborDistribution.FromDistribution[1] = 1;
    // Clears the phase's whole column first, so that shares which came with the built-in model
    // cannot add to the two set here.
    for (auto& row : model.LaborDistribution.Percent) row[1] = 0;
    model.LaborDistribution.Percent[2][1] = 25;
    model.LaborDistribution.Percent[5][1] = 75;
    EXPECT_EQ(GetPhaseCostPerMonth(top, 1), 6500);
    // Labour classes are asked for from 1, so class 3 is row 2 of the table. The same flag as
    // above decides whether the row is the model's or the estimate's.
    EXPECT_EQ(GetLaborClassCost(3), 8000);
    CurrentEstimate->ApmSettings.LaborTablesFromModel = 0;
    EXPECT_EQ(GetLaborClassCost(3), 999999);
    // Class 13 and phase 6 lie just outside their ranges and throw instead of reading past the
    // tables.
    EXPECT_THROW(GetLaborClassCost(13), QuorixError);
    EXPECT_THROW(GetPhaseCostPerMonth(top, 6), QuorixError);
}

// ---- Form parameters ------------------------------------------------------------

struct FormCase {
    // Code 2 takes the value stored beside it; the codes from 3 to 8 stand for the fixed letters a
    // to f.
    uint8_t form;
    double aa, su, unfm;  // what the three development getters give
};

// The same code means a different number for each parameter: e is 8 for assessment, 40 for
// understanding and 0.8 for unfamiliarity. An unknown code counts as zero and does not fail.
TEST_F(InheritTest, EachFormCodeGivesItsValueForEveryReuseParameter)
{
    const FormCase cases[] = {
        {2, 7, 33, 0.25},        // the stored values below
        {3, 0, 0, 0.0},          // a
        {4, 2, 10, 0.2},         // b
        {5, 4, 20, 0.4},         // c
        {6, 6, 30, 0.6},         // d
        {7, 8, 40, 0.8},         // e
        {8, 0, 50, 1.0},         // f
        {9, 0, 0, 0.0},          // no such code
        {1, 0, 0, 0.0},          // "=" means nothing for development forms
    };
    TComponentNode* child = AddChild(top);
    for (const FormCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form));
        // The stored 7, 33 and 0.25 match no letter's value, so a getter that wrongly returned the
        // stored value would be noticed.
        child->AssessmentSetting = {c.form, 7};
        child->UnderstandingSetting = {c.form, 33};
        child->UnfamiliaritySetting = {c.form, 0.25f};
        EXPECT_EQ(GetAssessmentIncrement(child), c.aa);
        EXPECT_EQ(GetSoftwareUnderstanding(child), c.su);
        EXPECT_FLOAT_EQ(GetUnfamiliarity(child), static_cast<float>(c.unfm));
        // For the maintenance settings code 1 is meaningful: it refers to the development value,
        // which has a test of its own.
        if (c.form == 1) continue;
        child->MaintenanceUnderstandingSetting = {c.form, 33};
        child->MaintenanceUnfamiliaritySetting = {c.form, 0.25f};
        EXPECT_EQ(GetMaintenanceUnderstanding(child), c.su);
        EXPECT_FLOAT_EQ(GetMaintenanceUnfamiliarity(child), static_cast<float>(c.unfm));
        // Form getters cache nothing.
        EXPECT_EQ(child->UnderstandingSetting.Value, 33);
        EXPECT_FLOAT_EQ(child->UnfamiliaritySetting.Value, 0.25f);
    }
}

// The nearest form that is not "inherit" decides, and a stored form brings its value with it. The
// model's defaults follow the same scheme: form 2 with 17 gives 17, form 6 gives 0.6.
TEST_F(InheritTest, FormsInheritThroughSeveralLevelsAndFinallyFromTheModel)
{
    TComponentNode* leaf = AddChain(3);
    model.ParameterDefaults.SuForm = 2;
    model.ParameterDefaults.SuValue = 17;
    model.ParameterDefaults.UnfmForm = 6;  // d
    EXPECT_EQ(GetSoftwareUnderstanding(leaf), 17);
    EXPECT_FLOAT_EQ(GetUnfamiliarity(leaf), 0.6f);

    leaf->Links.Parent->Links.Parent->UnderstandingSetting = {7, 0};  // e, two levels up
    EXPECT_EQ(GetSoftwareUnderstanding(leaf), 40);
    leaf->Links.Parent->UnderstandingSetting = {2, 12};
    EXPECT_EQ(GetSoftwareUnderstanding(leaf), 12);
    // A form getter leaves no trace in the component, so the value field cannot be used to read
    // the result afterwards.
    EXPECT_EQ(leaf->UnderstandingSetting.Value, 0) << "nothing cached";
}

// "=" is found on the way up but applied at the bottom: the child inherits it from the parent and
// then uses its own development forms, c = 20 and b = 0.2, not the parent's 40 and 1.0.
TEST_F(InheritTest, MaintenanceSameAsDevelopmentIsTheDevelopmentValueOfTheComponentAsked)
{
    TComponentNode* parent = AddChild(top);
    TComponentNode* child = AddChild(parent);
    parent->MaintenanceUnderstandingSetting = {1, 0};    // "="
    parent->MaintenanceUnfamiliaritySetting = {1, 0.0f};
    parent->UnderstandingSetting = {7, 0};               // e: 40
    parent->UnfamiliaritySetting = {8, 0.0f};            // f: 1.0
    child->UnderstandingSetting = {5, 0};                // c: 20
    child->UnfamiliaritySetting = {4, 0.0f};             // b: 0.2
    EXPECT_EQ(GetMaintenanceUnderstanding(child), 20);
    EXPECT_FLOAT_EQ(GetMaintenanceUnfamiliarity(child), 0.2f);
    EXPECT_EQ(GetMaintenanceUnderstanding(parent), 40);

    // The model's own "=" also means the component asked.
    top->MaintenanceUnderstandingSetting = {0, 0};
    parent->MaintenanceUnderstandingSetting = {0, 0};
    // With form 0, inherit, on both levels above, the "=" now comes from the model's default. It
    // still leads back to the child's 20.
    model.ParameterDefaults.MnsuForm = 1;
    EXPECT_EQ(GetMaintenanceUnderstanding(child), 20);
}

// The understanding of 50 counts once design or code is modified at all; the amount does not
// matter. Integration stays at 100% in the rows, and the first shows that it does not count on its
// own.
TEST_F(InheritTest, EffectiveUnderstandingIsZeroWithoutDesignOrCodeModification)
{
    struct Case { int16_t cm, dm; int16_t expected; };
    const Case cases[] = {{0, 0, 0}, {0, 10, 50}, {10, 0, 50}, {5, 5, 50}};
    TComponentNode* child = AddChild(top);
    child->UnderstandingSetting = {8, 0};  // f: 50
    for (const Case& c : cases) {
        // The first three numbers are inherit flags, cleared so that the model's percentages do
        // not come in; the others are CM, DM and IM.
        child->Modification = {{0, 0, 0}, {c.cm, c.dm, 100}};
        EXPECT_EQ(GetEffectiveSoftwareUnderstanding(child), c.expected) << c.cm << "/" << c.dm;
    }
}

// The limits themselves are accepted and the values next to them throw; nothing is clamped. Form 2
// is used because it passes a stored number through as it is.
TEST_F(InheritTest, BoundedMaintenanceUnderstandingFaultsOutsideZeroTo999)
{
    TComponentNode* child = AddChild(top);
    for (int16_t v : {int16_t{0}, int16_t{999}}) {
        child->MaintenanceUnderstandingSetting = {2, v};
        EXPECT_EQ(GetBoundedMaintenanceUnderstanding(child), v);
    }
    for (int16_t v : {int16_t{-1}, int16_t{1000}}) {
        child->MaintenanceUnderstandingSetting = {2, v};
        EXPECT_THROW(GetBoundedMaintenanceUnderstanding(child), QuorixError) << v;
    }
}

// ---- Cost drivers -----------------------------------------------------------------

struct Resolved {
    bool same = false, given = false;
    // 99 is no real rating, so finding it afterwards shows that the call did not write the rating.
    uint8_t rating = 99;
    float multiplier = -1.0f;
};

// Bundles the four results of one call. It is not a pure query: ResolveCostDriver also caches into
// c, and some tests call this for that effect and drop the returned value.
Resolved Resolve(TComponentNode* c, int k, bool development)
{
    Resolved r;
    ResolveCostDriver(c, k, development, r.same, r.given, r.rating, r.multiplier);
    return r;
}

// The leaf is two levels below middle. It first gets the model's default rating 4 past two
// inheriting levels, then middle's 1.37 once that is entered, and finally its own rating 1.
TEST_F(InheritTest, DevelopmentDriverInheritsFromTheNearestGiverOrTheModelDefault)
{
    TComponentNode* middle = AddChild(top);
    TComponentNode* leaf = AddChild(AddChild(middle));
    const int k = kSlotCPLX;
    ASSERT_TRUE(model.DriverShown[k]);
    model.DriverDefaults.GivenAsRating[k] = 1;
    model.DriverDefaults.Rating[k] = 4;

    Resolved r = Resolve(leaf, k, true);
    EXPECT_TRUE(r.given);
    EXPECT_EQ(r.rating, 4);
    EXPECT_FALSE(r.same);
    EXPECT_EQ(leaf->DriverSettings.DevelopmentRating[k], 4) << "cached in the component asked";
    // 3 is the rating middle was created with. The walk passes through middle without leaving the
    // 4 there.
    EXPECT_EQ(middle->DriverSettings.DevelopmentRating[k], 3) << "not in those above";
    EXPECT_EQ(leaf->DriverSettings.DevelopmentInherit[k], 1);

    EnterDevelopmentMultiplier(middle, k, 1.37f);
    r = Resolve(leaf, k, true);
    EXPECT_FALSE(r.given);
    EXPECT_FLOAT_EQ(r.multiplier, 1.37f);
    // The cache follows the kind of setting: now that a multiplier is inherited, it is the
    // multiplier field that is refreshed.
    EXPECT_FLOAT_EQ(leaf->DriverSettings.DevelopmentMultiplier[k], 1.37f);

    // A component's own setting wins over its parent's.
    RateDevelopment(leaf, k, 1);
    r = Resolve(leaf, k, true);
    EXPECT_TRUE(r.given);
    EXPECT_EQ(r.rating, 1);
}

// The "=" travels down from the top, but the rating it refers to is taken where the question was
// asked: the child gives 5 and the parent 1, although they inherit the same setting.
TEST_F(InheritTest, InheritedEqualsInMaintenanceMeansTheComponentsOwnDevelopmentSetting)
{
    // The top component is created with maintenance "=".
    TComponentNode* parent = AddChild(top);
    TComponentNode* child = AddChild(parent);
    const int k = kSlotRELY;
    RateDevelopment(parent, k, 1);
    RateDevelopment(child, k, 5);

    Resolved r = Resolve(child, k, false);
    EXPECT_TRUE(r.same);
    EXPECT_TRUE(r.given);
    EXPECT_EQ(r.rating, 5) << "the child's development rating, not the parent's";
    EXPECT_EQ(child->DriverSettings.MaintenanceRating[k], 5);
    // The "=" is cached along with the rating, so the stored settings still tell that the rating
    // was not given for maintenance.
    EXPECT_EQ(child->DriverSettings.MaintenanceSameAsDevelopment[k], 1);
    EXPECT_EQ(Resolve(parent, k, false).rating, 1);

    // A parent's own maintenance multiplier is inherited as it stands.
    parent->DriverSettings.MaintenanceInherit[k] = 0;
    // With "=" cleared, the parent's multiplier becomes a value of its own, and the child's
    // development rating 5 no longer plays a part.
    parent->DriverSettings.MaintenanceSameAsDevelopment[k] = 0;
    parent->DriverSettings.MaintenanceRatingGiven[k] = 0;
    parent->DriverSettings.MaintenanceMultiplier[k] = 0.9f;
    r = Resolve(child, k, false);
    EXPECT_FALSE(r.same);
    EXPECT_FALSE(r.given);
    EXPECT_FLOAT_EQ(r.multiplier, 0.9f);
}

// The walk ends at the top even if its inherit flag is set: there is no level above, so the
// maintenance fields stored in the top are the answer, here rating 2.
TEST_F(InheritTest, TopThatInheritsMaintenanceGivesItsOwnStoredValues)
{
    const int k = kSlotTIME;
    top->DriverSettings.MaintenanceInherit[k] = 1;
    top->DriverSettings.MaintenanceSameAsDevelopment[k] = 0;
    top->DriverSettings.MaintenanceRatingGiven[k] = 1;
    top->DriverSettings.MaintenanceRating[k] = 2;
    TComponentNode* child = AddChild(top);
    Resolved r = Resolve(child, k, false);
    EXPECT_FALSE(r.same);
    EXPECT_TRUE(r.given);
    EXPECT_EQ(r.rating, 2);
}

// For a hidden slot the flags come back false and the multiplier 0, although the component has
// rating 6 there. The rating argument is left as it was, so callers must look at the given flag
// before using it.
TEST_F(InheritTest, SlotTheModelDoesNotShowResolvesToNothingAndTouchesNothing)
{
    int hidden = -1;
    for (int k = 0; k < kDriverSlotCount; ++k)
        if (!model.DriverShown[k]) hidden = k;
    ASSERT_GE(hidden, 0);
    TComponentNode* child = AddChild(top);
    RateDevelopment(child, hidden, 6);
    // Comparing the whole structure with this copy also catches a value cached into a neighbouring
    // slot.
    const TDriverSettings before = child->DriverSettings;
    for (bool development : {true, false}) {
        Resolved r = Resolve(child, hidden, development);
        EXPECT_FALSE(r.same);
        EXPECT_FALSE(r.given);
        EXPECT_EQ(r.multiplier, 0.0f);
        EXPECT_EQ(r.rating, 99) << "rating left as it was";
    }
    EXPECT_EQ(std::memcmp(&before, &child->DriverSettings, sizeof before), 0);
    EXPECT_THROW(Resolve(child, 44, true), QuorixError);
}

// Family 1 is the Ada process model. MODP is switched off for maintenance alone: with development
// asked, the same slot gives a setting as usual.
TEST_F(InheritTest, ModpMaintenanceIsNoSettingInTheAdaProcessModel)
{
    UseModel("APM_88");
    ASSERT_EQ(model.EquationFamily, 1);
    TComponentNode* child = AddChild(top);
    Resolved r = Resolve(child, kSlotMODP, false);
    EXPECT_FALSE(r.given);
    EXPECT_EQ(r.multiplier, 0.0f);
    EXPECT_TRUE(Resolve(child, kSlotMODP, true).given) << "development MODP still resolves";
}

// A tree whose components give, inherit or "=" each slot in a different
// mix: resolving a whole component from its parent's resolved settings, top
// down, caches exactly what resolving one slot at a time caches, whether it
// is resolved in place or into a copy for its subcomponents.
TEST_F(InheritTest, WholeComponentFromItsParentMatchesOneSlotAtATime)
{
    // Two branches below middle, one of them a level deeper, so that a parent's resolution is used
    // both directly and by way of another component.
    TComponentNode* middle = AddChild(top);
    TComponentNode* below = AddChild(middle);
    TComponentNode* leaf = AddChild(below);
    TComponentNode* sibling = AddChild(middle);
    MixDriverSettings({top, middle, below, leaf, sibling}, false);
    // Every slot but SCED, hidden ones included.
    std::vector<int> slots;
    for (int k = 0; k < kDriverSlotCount; ++k)
        if (k != kSlotSCED) slots.push_back(k);
    for (const char* name : {"COCOMO_85", "APM_88"}) {
        UseModel(name);
        // Taken after UseModel in each round, so that the set is made with the model it is used
        // with in place.
        const TResolvedSlots toResolve = SlotsToResolve(slots);
        // The parents' settings as their subcomponents resolve from them.
        TDriverSettings ofTop = top->DriverSettings, ofMiddle = middle->DriverSettings,
                        ofBelow = below->DriverSettings;
        // The order matters: each call reads the copy the previous one finished. The copies begin
        // as the stored settings, so fields of slots that are not asked keep their contents.
        ResolveCostDriversFrom(*top, nullptr, toResolve, ofTop);
        ResolveCostDriversFrom(*middle, &ofTop, toResolve, ofMiddle);
        ResolveCostDriversFrom(*below, &ofMiddle, toResolve, ofBelow);
        const std::pair<TComponentNode*, const TDriverSettings*> asked[] = {
            {top, nullptr}, {middle, &ofTop}, {leaf, &ofBelow}, {sibling, &ofMiddle}};
        for (const auto& [c, parent] : asked) {
            SCOPED_TRACE(std::string(name) + " " + std::string(c->Name, kNameLength));
            // Kept to put the component back, because each of the ways compared below writes into
            // the settings or must start from the same ones.
            const TDriverSettings stored = c->DriverSettings;
            // The reference result: one walk up the tree for each slot and kind, caching into c.
            for (int k = 0; k < kDriverSlotCount; ++k) {
                if (k == kSlotSCED) continue;
                Resolve(c, k, true);
                Resolve(c, k, false);
            }
            const TDriverSettings slotBySlot = c->DriverSettings;

            TDriverSettings copy = stored;
            c->DriverSettings = stored;
            // c is read and the copy written, which is how a parent is prepared for its
            // subcomponents without losing its stored settings.
            ResolveCostDriversFrom(*c, parent, toResolve, copy);
            EXPECT_EQ(std::memcmp(&stored, &c->DriverSettings, sizeof stored), 0) << "a copy leaves c as it is";
            EXPECT_EQ(std::memcmp(&slotBySlot, &copy, sizeof stored), 0);
            // Here source and destination are the same object, so the function must not rely on
            // fields of c that it has already overwritten.
            ResolveCostDriversFrom(*c, parent, toResolve, c->DriverSettings);
            EXPECT_EQ(std::memcmp(&slotBySlot, &c->DriverSettings, sizeof stored), 0);
            // Later components and the next model have to find the tree as it was set up.
            c->DriverSettings = stored;
        }
    }
    const TResolvedSlots toResolve = SlotsToResolve(slots);
    // A slot not asked is neither resolved nor cached.
    leaf->DriverSettings = {};
    // This is the one inherit flag set, so resolving SCED would take the top's setting. The zeros
    // checked below show that the slot was passed over.
    leaf->DriverSettings.DevelopmentInherit[kSlotSCED] = 1;
    ResolveCostDriversFrom(*leaf, &top->DriverSettings, toResolve, leaf->DriverSettings);
    EXPECT_EQ(leaf->DriverSettings.DevelopmentRatingGiven[kSlotSCED], 0);
    EXPECT_EQ(leaf->DriverSettings.DevelopmentMultiplier[kSlotSCED], 0.0f);

    // Whether a component takes every slot asked from its parent: the top
    // component never does; one own setting, of either kind, is enough not to.
    TComponentNode* plain = AddChild(top);
    const TDriverSettings ofTop = top->DriverSettings;
    EXPECT_FALSE(ResolveCostDriversFrom(*top, nullptr, toResolve, top->DriverSettings));
    EXPECT_TRUE(ResolveCostDriversFrom(*plain, &ofTop, toResolve, plain->DriverSettings));
    plain->DriverSettings.DevelopmentInherit[kSlotSCED] = 0;
    EXPECT_TRUE(ResolveCostDriversFrom(*plain, &ofTop, toResolve, plain->DriverSettings)) << "SCED is not asked";
    plain->DriverSettings.MaintenanceInherit[kSlotCPLX] = 0;
    EXPECT_FALSE(ResolveCostDriversFrom(*plain, &ofTop, toResolve, plain->DriverSettings));
    plain->DriverSettings.MaintenanceInherit[kSlotCPLX] = 1;
    plain->DriverSettings.DevelopmentInherit[kSlotDATA] = 0;
    EXPECT_FALSE(ResolveCostDriversFrom(*plain, &ofTop, toResolve, plain->DriverSettings));
}

// Random trees whose components mostly inherit every slot, with arbitrary
// bytes in every field (inherit and "=" flags other than 0 and 1 among them):
// resolving top down, from each parent's resolution, caches what resolving
// each slot on its own caches, on every model, with or without the SCED slot
// asked; so does the answer to whether a component takes every slot asked.
TEST_F(InheritTest, RandomTreesResolveTopDownAsSlotBySlot)
{
    // A fixed seed, and plain remainders instead of the library's distributions, repeat the same
    // trees on each run, so a round named in a failure can be reproduced.
    std::mt19937 random(20261227);
    const auto byte = [&random] { return static_cast<uint8_t>(random()); };
    // Returns 0, meaning a setting of its own, in about the given percentage of calls. Otherwise
    // it is some non-zero byte, mostly 1 but sometimes 2 or 0xff, since inheriting must mean "not
    // zero" and not "equal to 1".
    const auto flag = [&](int ownInHundred) -> uint8_t {
        if (static_cast<int>(random() % 100) < ownInHundred) return 0;
        const uint8_t inherit[] = {1, 1, 1, 2, 0xff};
        return inherit[random() % 5];
    };
    // Parents enter the list before their subcomponents, and the loops below depend on that. It
    // comes to 33 components: the top and four groups of eight.
    std::vector<TComponentNode*> tree{top};
    for (int g = 0; g < 4; ++g) {
        TComponentNode* group = AddChild(top);
        tree.push_back(group);
        for (int l = 0; l < 5; ++l) {
            TComponentNode* c = AddChild(group);
            tree.push_back(c);
            if (l == 2)
                for (int d = 0; d < 2; ++d) tree.push_back(AddChild(c));
        }
    }
    for (int round = 0; round < 8; ++round) {
        for (TComponentNode* c : tree) {
            TDriverSettings& d = c->DriverSettings;
            auto* bytes = reinterpret_cast<unsigned char*>(&d);
            // Arbitrary bytes can make a multiplier a NaN, which does not compare equal to itself;
            // the results are therefore compared byte by byte further down.
            for (std::size_t i = 0; i < sizeof d; ++i) bytes[i] = byte();
            // Most components inherit every slot; the others give some.
            const int own = random() % 2 ? 0 : static_cast<int>(random() % 30);
            for (int k = 0; k < kDriverSlotCount; ++k) {
                d.DevelopmentInherit[k] = flag(own);
                d.MaintenanceInherit[k] = flag(own);
                d.DevelopmentRating[k] = static_cast<uint8_t>(random() % kRatingCount);
                d.MaintenanceRating[k] = static_cast<uint8_t>(random() % kRatingCount);
                // Half the flags get a clean 0 or 1, with 0 twice as likely; the others keep their
                // random byte, which is rarely 0.
                if (random() % 2) d.MaintenanceSameAsDevelopment[k] = random() % 3 ? 0 : 1;
            }
        }
        for (const char* name : {"COCOMO_85", "COCOMO_87", "ADA_87", "APM_88", "COCOMO_II.97", "Early_Design"}) {
            UseModel(name);
            for (const bool withSced : {false, true}) {
                SCOPED_TRACE(std::string(name) + (withSced ? " with SCED" : "") + ", round " + std::to_string(round));
                std::vector<int> slots;
                for (int k = 0; k < kDriverSlotCount; ++k)
                    if (withSced || k != kSlotSCED) slots.push_back(k);
                const TResolvedSlots toResolve = SlotsToResolve(slots);
                std::vector<TDriverSettings> stored, slotBySlot;
                for (TComponentNode* c : tree) stored.push_back(c->DriverSettings);
                // Parents are not put back before their subcomponents are asked, so values cached
                // higher up must not change an answer further down.
                for (TComponentNode* c : tree) {
                    for (const int k : slots) {
                        Resolve(c, k, true);
                        Resolve(c, k, false);
                    }
                    slotBySlot.push_back(c->DriverSettings);
                }
                // Top down, as the calculation walks: a parent into a copy
                // (resolved from its own parent's copy), then every component
                // in place and into a copy of its stored settings.
                std::vector<TDriverSettings> copies(tree.size());
                for (std::size_t i = 0; i < tree.size(); ++i) {
                    TComponentNode* c = tree[i];
                    c->DriverSettings = stored[i];
                    const TDriverSettings* parent = nullptr;
                    // The expected answer, worked out from the stored flags alone: true if there
                    // is a parent and no shown slot that was asked has a setting of its own.
                    bool inheritsAll = c->Links.Parent != nullptr;
                    for (const int k : slots) {
                        if (!model.DriverShown[k]) continue;
                        // In the Ada process model MODP has no maintenance setting, so a cleared
                        // maintenance flag there does not count as giving one.
                        const bool maintenance = k != kSlotMODP || model.EquationFamily != 1;
                        if (!stored[i].DevelopmentInherit[k] || (maintenance && !stored[i].MaintenanceInherit[k]))
                            inheritsAll = false;
                    }
                    // The search can stop at i because a parent stands earlier in the list. For
                    // the top it finds nothing and parent stays null.
                    for (std::size_t j = 0; j < i; ++j)
                        if (tree[j] == c->Links.Parent) parent = &copies[j];
                    copies[i] = stored[i];
                    EXPECT_EQ(ResolveCostDriversFrom(*c, parent, toResolve, copies[i]), inheritsAll) << i;
                    EXPECT_EQ(std::memcmp(&stored[i], &c->DriverSettings, sizeof stored[i]), 0)
                        << "a copy leaves component " << i << " as it is";
                    EXPECT_EQ(std::memcmp(&slotBySlot[i], &copies[i], sizeof stored[i]), 0) << i;
                    EXPECT_EQ(ResolveCostDriversFrom(*c, parent, toResolve, c->DriverSettings), inheritsAll) << i;
                    EXPECT_EQ(std::memcmp(&slotBySlot[i], &c->DriverSettings, sizeof stored[i]), 0) << i;
                }
                // The next pass and the next model start again from the stored settings; without
                // this they would read cached values as if they had been set.
                for (std::size_t i = 0; i < tree.size(); ++i) tree[i]->DriverSettings = stored[i];
            }
        }
    }
}

// Leaf by leaf in the order of a walk, across parents that give, take from
// the model or work out from a labour distribution each phase's cost: what
// the walk's phase costs give, and cache, is what GetPhaseCostPerMonth gives.
TEST_F(InheritTest, LeafPhaseCostsOfAWalkAreThoseOfEachLeafWalkedUp)
{
    // Gives the leaves that fall back on the model a phase whose cost has to be worked out from
    // labour shares, next to phases with a plain default.
    model.LaborDistribution.FromDistribution[4] = 1;
    auto give = [](TComponentNode* c, int p, int32_t cost, bool fromDistribution) {
        c->PhaseCosts.Inherit[p] = 0;
        c->PhaseCosts.CostPerMonth[p] = cost;
        c->PhaseCosts.FromDistribution[p] = fromDistribution ? 1 : 0;
        // Puts the whole share on one class picked by the phase, so a cost worked out from the
        // distribution depends on that class's rate.
        c->PhaseCosts.Percent[p % kLaborClassCount][p] = 100;
    };
    give(top, 0, 7000, false);
    give(top, 2, 0, true);
    TComponentNode* first = AddChild(top);
    TComponentNode* second = AddChild(top);
    TComponentNode* inner = AddChild(second);
    give(first, 1, 8100, false);
    give(inner, 3, 9300, false);
    std::vector<TComponentNode*> leaves;
    // Leaves 0 to 2 lie under first, 3 to 5 under inner and 6 to 8 under second. As inner is
    // itself below second, leaves 3 to 5 have one more level to inherit through.
    for (TComponentNode* parent : {first, inner, second})
        for (int i = 0; i < 3; ++i) leaves.push_back(AddChild(parent));
    give(leaves[1], 0, 5500, false);
    give(leaves[4], 5, 0, true);
    give(leaves[7], 1, 6600, false);
    // The leaves of a parent one after the other, as a walk has them, and
    // mixed with the other parents' leaves.
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 3, 6, 1, 4, 7, 2, 8, 5}};
    for (const std::vector<int>& order : orders) {
        // A new object for each order. In the first order it can go on using what it found for a
        // parent, while in the second the parent changes at nearly each step, so a result kept for
        // the wrong parent would show.
        TLeafPhaseCosts costs;
        for (const int i : order)
            for (int p = 0; p < kPhaseCount; ++p) {
                TComponentNode* leaf = leaves[i];
                SCOPED_TRACE("leaf " + std::to_string(i) + " phase " + std::to_string(p));
                leaf->PhaseCosts.CostPerMonth[p] = -1;
                const int32_t got = costs.Get(leaf, p);
                // Has to come before the comparison with GetPhaseCostPerMonth, which caches into
                // the same field and would hide a missing write.
                EXPECT_EQ(leaf->PhaseCosts.CostPerMonth[p], got) << "cached";
                EXPECT_EQ(got, GetPhaseCostPerMonth(leaf, p));
            }
        // Leaf 0 takes phase 1 from its parent first. Nobody above leaf 8 gives phase 3, so the
        // model's default reaches it through second and the top.
        EXPECT_EQ(leaves[0]->PhaseCosts.CostPerMonth[1], 8100);
        EXPECT_EQ(leaves[8]->PhaseCosts.CostPerMonth[3], model.ParameterDefaults.PhaseCost[3]);
    }
}

// A top component without subcomponents is a leaf without a parent: what it
// inherits is the model's, never what a walk found for another leaf.
TEST_F(InheritTest, LeafPhaseCostsOfATopAloneAreTheModelsAndAPhaseOutOfRangeFails)
{
    model.ParameterDefaults.PhaseCost[2] = 4321;
    model.LaborDistribution.FromDistribution[2] = 0;
    // The same object is asked twice on purpose: the second answer has to follow the changed
    // default, 1234, so a component without a parent must not be answered from something
    // remembered.
    TLeafPhaseCosts costs;
    top->PhaseCosts.CostPerMonth[2] = -1;
    EXPECT_EQ(costs.Get(top, 2), 4321);
    EXPECT_EQ(top->PhaseCosts.CostPerMonth[2], 4321);
    model.ParameterDefaults.PhaseCost[2] = 1234;  // asked again, walked up again
    EXPECT_EQ(costs.Get(top, 2), 1234);
    // Phases run from 0 to kPhaseCount - 1. Both neighbours of that range throw, and so does a
    // null component.
    EXPECT_THROW(costs.Get(top, kPhaseCount), QuorixError);
    EXPECT_THROW(costs.Get(top, -1), QuorixError);
    EXPECT_THROW(costs.Get(nullptr, 0), QuorixError);
}

// PACT and BRAK of the leaves of a walk, under parents that give their own,
// inherit from one that does or leave it to the model, the leaves in and out
// of order: each as its getter gives and caches it.
TEST_F(InheritTest, LeafPactAndBreakageOfAWalkAreThoseOfEachLeafWalkedUp)
{
    // Distinct defaults, 11 and 3, tell the model's values apart from the top's 60 and 9 and from
    // the 40 and 7 of the component called giving.
    model.ParameterDefaults.Pact = 11;
    model.ParameterDefaults.Brak = 3;
    TComponentNode* giving = AddChild(top);
    TComponentNode* taking = AddChild(top);
    TComponentNode* inner = AddChild(taking);
    giving->Pact = {0, 40};
    giving->Breakage = {0, 7};
    inner->Pact = {1, 99};  // a stale cache, not a value
    // Leaves 0 to 2 are under giving, 3 to 5 under inner and 6 to 8 under taking. Leaf 1 then gets
    // its own PACT and leaf 4 its own breakage, neither of which may pass to a sibling asked next.
    std::vector<TComponentNode*> leaves;
    for (TComponentNode* parent : {giving, inner, taking})
        for (int i = 0; i < 3; ++i) leaves.push_back(AddChild(parent));
    leaves[1]->Pact = {0, 25};
    leaves[4]->Breakage = {0, 12};
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {3, 0, 6, 4, 1, 7, 5, 8, 2}};
    for (const bool topGives : {false, true}) {
        top->Pact = {static_cast<uint8_t>(topGives ? 0 : 1), 60};
        top->Breakage = {static_cast<uint8_t>(topGives ? 0 : 1), 9};
        for (const std::vector<int>& order : orders) {
            // Made anew for each order, after the top has been set, so nothing found under the
            // other top setting is carried over.
            TLeafPact pact;
            TLeafBreakagePercent breakage;
            for (const int i : order) {
                TComponentNode* leaf = leaves[i];
                SCOPED_TRACE("leaf " + std::to_string(i) + (topGives ? ", the top gives" : ""));
                // Spoiled just where the leaf inherits; where it gives a value, this field is the
                // setting itself.
                if (leaf->Pact.Inherit) leaf->Pact.Value = -1;  // a stale cache
                if (leaf->Breakage.Inherit) leaf->Breakage.Value = -1;
                // Both results are taken before GetPact and GetBreakagePercent run, because those
                // write the same fields and would make the cache checks pass by themselves.
                const int16_t gotPact = pact.Get(leaf);
                const int16_t gotBreakage = breakage.Get(leaf);
                EXPECT_EQ(leaf->Pact.Value, gotPact) << "cached";
                EXPECT_EQ(leaf->Breakage.Value, gotBreakage) << "cached";
                EXPECT_EQ(gotPact, GetPact(leaf));
                EXPECT_EQ(gotBreakage, GetBreakagePercent(leaf));
            }
            EXPECT_EQ(leaves[1]->Pact.Value, 25);
            // Leaf 3 looks past inner, whose 99 is stale, and past taking up to the top: 60 if the
            // top gives its own, else the model's 11.
            EXPECT_EQ(leaves[3]->Pact.Value, topGives ? 60 : 11);
            EXPECT_EQ(leaves[2]->Breakage.Value, 7);
            EXPECT_EQ(inner->Pact.Value, 99) << "only the leaves asked cache";
        }
    }
    // The top component has no parent: it takes the model's, walked up each time.
    top->Pact = {1, 0};
    TLeafPact pact;
    EXPECT_EQ(pact.Get(top), 11);
    // Asking again gives 13, so the answer for the top is not remembered between calls.
    model.ParameterDefaults.Pact = 13;
    EXPECT_EQ(pact.Get(top), 13);
    EXPECT_THROW(pact.Get(nullptr), QuorixError);
}

// One development setting beside one maintenance setting, each a rating or a multiplier according
// to its given flag. If maintenanceEquals is set, the three maintenance columns should make no
// difference.
struct SameCase {
    const char* name;
    bool maintenanceEquals;
    bool devGiven; uint8_t devRating; float devMultiplier;
    bool mnGiven; uint8_t mnRating; float mnMultiplier;
    bool expected;
};

// Two multipliers count as the same within a small tolerance: a difference of 0.0005 passes and
// 0.002 does not. A rating is never the same as a multiplier in these cases, even with matching
// numbers in both fields.
TEST_F(InheritTest, MaintenanceDriverSameAsDevelopmentCases)
{
    const SameCase cases[] = {
        {"equals", true, true, 1, 0, false, 0, 0, true},
        {"multipliers 1.1 and 1.1005", false, false, 0, 1.1f, false, 0, 1.1005f, true},
        {"multipliers 1.1 and 1.102", false, false, 0, 1.1f, false, 0, 1.102f, false},
        {"equal ratings", false, true, 4, 0, true, 4, 0, true},
        {"different ratings", false, true, 4, 0, true, 2, 0, false},
        {"rating against multiplier", false, true, 3, 1.0f, false, 3, 1.0f, false},
    };
    TComponentNode* child = AddChild(top);
    const int k = kSlotDATA;
    for (const SameCase& c : cases) {
        TDriverSettings& d = child->DriverSettings;
        // Both inherit flags are cleared so that the fields below are the settings compared, with
        // nothing taken from the top.
        d.DevelopmentInherit[k] = 0;
        d.DevelopmentRatingGiven[k] = c.devGiven;
        d.DevelopmentRating[k] = c.devRating;
        d.DevelopmentMultiplier[k] = c.devMultiplier;
        d.MaintenanceInherit[k] = 0;
        d.MaintenanceSameAsDevelopment[k] = c.maintenanceEquals;
        d.MaintenanceRatingGiven[k] = c.mnGiven;
        d.MaintenanceRating[k] = c.mnRating;
        d.MaintenanceMultiplier[k] = c.mnMultiplier;
        EXPECT_EQ(MaintenanceDriverSameAsDevelopment(child, k), c.expected) << c.name;
    }
}

// ---- Texts ------------------------------------------------------------------------

void Fill(char* field, int n, const std::string& text)
{
    // The fields have a fixed length, are padded with blanks and carry no terminator. The text
    // must not be longer than n, as nothing here checks it.
    std::memset(field, ' ', n);
    std::memcpy(field, text.data(), text.size());
}

// The character 0x7f stands for a blank in stored texts. The getters translate it on the way out,
// wherever it occurs, and leave the stored field unchanged.
TEST_F(InheritTest, CommentsAndIdsShowBlanksForTheStandInCharacter)
{
    Fill(top->Comment, kCommentLength, "two\x7fwords");
    // The literal is split because a hex escape takes as many hex digits as follow, and b is one:
    // written together it would read \x7fb.
    Fill(top->ID, kIdLength, "a\x7f" "b");
    Fill(CurrentEstimate->Comment, kCommentLength, "\x7fx");
    Fill(CurrentEstimate->ID, kIdLength, "\x7f\x7f");

    char shown[kCommentLength];
    GetComponentComment(top, shown);
    // The output has no terminator either, so the string is built with an explicit length. "two
    // words" is 9 characters and the rest is padding.
    EXPECT_EQ(std::string(shown, kCommentLength), "two words" + std::string(kCommentLength - 9, ' '));
    EXPECT_EQ(top->Comment[3], '\x7f') << "the stored form is kept";
    // The id comes back at its full length with its padding, so a comparison has to include the
    // trailing blanks.
    EXPECT_EQ(GetComponentId(top), "a b ");
    GetEstimateComment(CurrentEstimate, shown);
    EXPECT_EQ(std::string(shown, 3), " x ");
    EXPECT_EQ(GetEstimateId(CurrentEstimate), "    ");
    GetComponentComment(top, nullptr);  // nothing happens
    GetEstimateComment(CurrentEstimate, nullptr);
}

}  // namespace
