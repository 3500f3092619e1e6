/*
 * These tests build small component trees, run the whole estimate calculation, and check
 * maintenance effort and phase costs against figures worked out in the test. Each test sets sizes,
 * rates and ratings first and then calculates, since the results are read from fields of the same
 * tree and estimate that held the inputs. The maintenance tests cover both ways of sizing the
 * work, plus zero and negative sizes. The cost tests follow rates from leaves up to parents, into
 * increments and breakage, and through the labor tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/checked.h"
#include "core/messages.h"
#include "core/store.h"
#include "core/window_side.h"
#include "engine/calculate.h"
#include "engine/inherit.h"
#include "engine/maintenance.h"
#include "engine/results.h"
#include "engine_fixture.h"

namespace {

// Indexes into the per-phase arrays. Loops to 5 cover development only; loops to 6 also take in
// maintenance. Index 3 has no name here but is still covered by those loops.
constexpr int kRQ = 0, kPD = 1, kDD = 2, kIT = 4, kMaintenance = 5;

// The base model's organic maintenance equation, 152 hours.
double OrganicMaintenance(double dsi) { return 3.2 * std::pow(dsi / 1000.0, 1.05); }

class MaintenanceTest : public CalculationFixture {
protected:
    // Clears both flags so that the phase uses the monthly cost given here, neither the parent's
    // rate nor one built from the labor distribution.
    static void SetCost(TComponentNode* c, int phase, int32_t cost)
    {
        c->PhaseCosts.Inherit[phase] = 0;
        c->PhaseCosts.FromDistribution[phase] = 0;
        c->PhaseCosts.CostPerMonth[phase] = cost;
    }

    // Hides the fixture's version and fails the test if the calculation reports an error.
    // ASSERT_FALSE returns only from this helper, so the calling test carries on with its later
    // checks.
    void Calculate() { ASSERT_FALSE(CalculationFixture::Calculate()); }
};

TEST_F(MaintenanceTest, PactSharesTheWholeEstimatesMaintenanceBySize)
{
    // The equation is applied once to the total of 10,000, and the result is then shared by size.
    // Because the exponent is above 1, applying it to each leaf separately would give less. For a:
    // 0.3 * 35.9 * 0.20 is about 2.15.
    TComponentNode* group = AddChild(top);
    TComponentNode* a = Leaf(group, 3000);
    TComponentNode* b = Leaf(group, 5000);
    TComponentNode* c = Leaf(top, 2000);
    SetPact(top, 20);
    SetPact(b, 0);
    Calculate();
    const double whole = OrganicMaintenance(10000);
    EXPECT_NEAR(a->EffortByPhase[kMaintenance], 0.3 * whole * 0.20, 1e-4);
    // PACT 0 takes nothing, and gives nothing to its siblings.
    EXPECT_FLOAT_EQ(b->EffortByPhase[kMaintenance], 0.0f);
    EXPECT_NEAR(c->EffortByPhase[kMaintenance], 0.2 * whole * 0.20, 1e-4);
    EXPECT_NEAR(group->EffortByPhase[kMaintenance], a->EffortByPhase[kMaintenance], 1e-5);
    EXPECT_NEAR(PhaseEffort(kMaintenance), a->EffortByPhase[kMaintenance] + c->EffortByPhase[kMaintenance], 1e-5);
}

TEST_F(MaintenanceTest, AmcfStyleUsesTheMaintenanceSizeAndTheMaintenanceMultiplier)
{
    e->MaintenanceStyle = 1;
    TComponentNode* a = Leaf(top, 40000);
    TComponentNode* b = Leaf(top, 40000);
    top->Amcf.Inherit = 0;
    top->Amcf.Value = 10;
    // RELY very high on b; the top component's "=" makes it b's maintenance rating too.
    RateDevelopment(b, kSlotRELY, 5);
    RateDevelopment(top, kSlotMODP, 4);
    Calculate();
    // 10 percent of 40,000, inherited from top. The two leaves together make the 8,000 used for
    // the whole.
    ASSERT_EQ(a->MaintenanceSize, 4000);
    const double whole = OrganicMaintenance(8000);
    // MODP high, from the size maintained of the whole tree (80,000 DSI).
    const double modp = model.ModpMaintenanceBySize[2][4] +
                        (80000.0 - 32000.0) / (128000.0 - 32000.0) *
                            (model.ModpMaintenanceBySize[3][4] - model.ModpMaintenanceBySize[2][4]);
    // With a multiplier of exactly 1, the checks below would pass even if MODP were never applied.
    ASSERT_NE(modp, 1.0);
    EXPECT_NEAR(a->EffortByPhase[kMaintenance], 0.5 * whole * modp, 1e-4);
    EXPECT_NEAR(b->EffortByPhase[kMaintenance], 0.5 * whole * modp * model.MaintenanceMultipliers[kSlotRELY][5], 1e-4);
    // The nominal figure is b's share before the MODP and RELY multipliers.
    EXPECT_NEAR(b->NominalMaintenanceEffort, 0.5 * whole, 1e-4);
}

TEST_F(MaintenanceTest, NoMaintenanceSizeNoMaintenance)
{
    // With every leaf at zero, a share by size would be 0/0. The result must be a plain 0; a NaN
    // would fail these comparisons.
    TComponentNode* a = Leaf(top, 0);
    Leaf(top, 0);
    SetPact(top, 50);
    Calculate();
    EXPECT_FLOAT_EQ(a->EffortByPhase[kMaintenance], 0.0f);
    EXPECT_FLOAT_EQ(PhaseEffort(kMaintenance), 0.0f);
}

TEST_F(MaintenanceTest, NegativeMaintenanceSizeIsError33)
{
    // The development size stays positive; only the maintained size is negative.
    TComponentNode* a = Leaf(top, 0);
    a->Adaptation.InUse = 1;
    a->Adaptation.Adsi = -50000;
    a->Adaptation.Ndsi = 1000;
    Leaf(top, 2000);
    bool failed = false;
    // Called directly because the Calculate helper treats an error as a test failure.
    CalculateEstimate(failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(ReadLastError(), 33);
}

TEST_F(MaintenanceTest, CostsOfComponentsAndParents)
{
    TComponentNode* group = AddChild(top);
    TComponentNode* a = Leaf(group, 4000);
    TComponentNode* b = Leaf(group, 6000);
    SetPact(top, 10);
    for (int p = 0; p < 6; ++p) {
        // A different rate in each phase, from 10,000 to 15,000, so that a cost priced with
        // another phase's rate shows up.
        SetCost(a, p, 10000 + 1000 * p);
        SetCost(b, p, 8000);
    }
    SetCost(b, kDD, 0);
    Calculate();
    for (int p = 0; p < 6; ++p) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(a->CostByPhase[p], (10000.0 + 1000 * p) * a->EffortByPhase[p], 0.05);
        const double rate = p == kDD ? 0.0 : 8000.0;
        EXPECT_NEAR(b->CostByPhase[p], rate * b->EffortByPhase[p], 0.05);
        EXPECT_FLOAT_EQ(group->CostByPhase[p], a->CostByPhase[p] + b->CostByPhase[p]);
        EXPECT_FLOAT_EQ(top->CostByPhase[p], group->CostByPhase[p]);
    }
    // One increment: column 1 holds the costs, no initial part.
    for (int p = 0; p < 5; ++p) EXPECT_NEAR(e->CostByPhase[p][1], top->CostByPhase[p], 0.05) << p;
    EXPECT_NEAR(e->CostByPhase[kRQ][0], 0.0, 0.05);
    EXPECT_NEAR(e->CostByPhase[kPD][0], 0.0, 0.05);
    EXPECT_FLOAT_EQ(e->CostByPhase[kDD][0], 0.0f);
    // Phases 0 to 4 only, so maintenance is left out of both sums.
    EXPECT_NEAR(PhaseRangeCost(0, 4), ComponentCost(top, 0, 4), 0.5);
    EXPECT_FLOAT_EQ(PhaseCost(kMaintenance), top->CostByPhase[kMaintenance]);
}

TEST_F(MaintenanceTest, IncrementCostsInitialPartAndBreakagePricing)
{
    TComponentNode* first = Leaf(top, 10000, 1);
    // Size zero, yet with a rate of its own, to show that the rate alone does not price increment
    // 2's breakage.
    TComponentNode* middle = Leaf(top, 0, 2);
    TComponentNode* last = Leaf(top, 10000, 3);
    e->StartPoint = 0;
    e->Phasing.Milestones[0] = 0;
    e->Phasing.Milestones[1] = 0;
    e->Phasing.Breakage[0] = 10;
    e->Phasing.Breakage[1] = 10;
    for (int p = 0; p < 6; ++p) {
        SetCost(first, p, 10000);
        SetCost(middle, p, 20000);
        SetCost(last, p, 30000);
    }
    Calculate();
    ASSERT_EQ(e->IncrementCount, 3);
    for (int p = 0; p < 5; ++p) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(e->CostByPhase[p][1], 10000.0 * e->EffortByPhase[p][1], 1.0);
        EXPECT_NEAR(e->CostByPhase[p][3], 30000.0 * e->EffortByPhase[p][3], 1.0);
        // Increment 3's breakage at increment 3's own rate.
        EXPECT_NEAR(e->BreakageCostByPhase[p][1], 30000.0 * e->BreakageEffortByPhase[p][1], 1.0);
        // Increment 2 has no effort: its breakage is priced at 0.
        EXPECT_FLOAT_EQ(e->BreakageCostByPhase[p][0], 0.0f);
    }
    // Shows that the zero cost above comes from the price, as there is breakage effort to be
    // charged.
    EXPECT_GT(e->BreakageEffortByPhase[kDD][0], 0.0f);
    // The initial RQ and PD part: the one-piece cost beyond increment 1's.
    EXPECT_GT(e->CostByPhase[kRQ][0], 0.0f);
    // Increment 1's reported cost includes the initial part in column 0.
    EXPECT_NEAR(IncrementPhaseCost(1, kRQ), e->CostByPhase[kRQ][0] + e->CostByPhase[kRQ][1], 0.5);
    for (int p = kDD; p <= kIT; ++p) EXPECT_FLOAT_EQ(e->CostByPhase[p][0], 0.0f) << p;
}

TEST_F(MaintenanceTest, LaborTablesFromTheModelOrTheEstimate)
{
    model.LaborRates[0][0] = 4000;
    model.LaborClassNames[0] = "Model class";
    e->LaborRates[0][0] = 5000;
    e->LaborNames[0] = "Own class";
    TComponentNode* a = Leaf(top, 10000);
    for (int p = 0; p < 6; ++p) {
        a->PhaseCosts.Inherit[p] = 0;
        a->PhaseCosts.FromDistribution[p] = 1;
        // All the work goes to the first labor class, so the monthly cost equals that class's
        // rate.
        a->PhaseCosts.Percent[0][p] = 100;
    }
    struct Case {
        uint8_t fromModel;
        int32_t rate;
        const char* name;
    };
    const Case cases[] = {{1, 4000, "Model class"}, {0, 5000, "Own class"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e->ApmSettings.LaborTablesFromModel = c.fromModel;
        Calculate();
        // Class numbers start at 1 here, while the tables are indexed from 0.
        EXPECT_EQ(GetLaborClassName(1), c.name);
        EXPECT_NEAR(a->CostByPhase[kDD], c.rate * a->EffortByPhase[kDD], 0.05);
        // While the model's table is used, the estimate's own changes no cost.
        const float before = a->CostByPhase[kDD];
        e->LaborRates[0][0] += 1000;
        Calculate();
        if (c.fromModel)
            EXPECT_FLOAT_EQ(a->CostByPhase[kDD], before);
        else
            EXPECT_GT(a->CostByPhase[kDD], before);
        // Undoes the increase to 6,000, because the second case expects the estimate's own rate to
        // be 5,000 again.
        e->LaborRates[0][0] = 5000;
    }
    EXPECT_THROW(GetLaborClassName(13), QuorixError);
}

}  // namespace
