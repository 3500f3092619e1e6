/*
 * Checks the development-effort step on small component trees, against values worked out from the
 * COCOMO formula and the model's tables. Most tests add leaves with a size and an increment
 * number, set ratings, costs or breakage, and run Develop(), which leaves its results in
 * CurrentEstimate and in the leaves themselves. Column 0 of a result row is the estimate in one
 * piece, and columns 1 to N are the increments. Expected values often use EffortFractions, which
 * the step fills in, so they can be formed only after it has run. The other tests call the
 * interpolation and size functions directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/store.h"
#include "engine/calculate.h"
#include "engine/development.h"
#include "engine/equations.h"
#include "engine_fixture.h"

namespace {

// Row numbers of the effort, cost and fraction arrays. Row kTotal sums PD to IT only: RQ comes on
// top of the 100 %, so adding all five phases gives more than the total.
constexpr int kRQ = 0, kPD = 1, kDD = 2, kCT = 3, kIT = 4, kTotal = 5;

// COCOMO 81 organic effort with the base model's coefficients, 152 hours.
double Organic(double dsi) { return 3.2 * std::pow(dsi / 1000.0, 1.05); }

class DevelopmentTest : public CalculationFixture {
protected:
    // The development step of the actual pass, on its own.
    uint8_t Develop()
    {
        // Both lists are built before the step runs, and again on each call, so leaves added by
        // the test are included. The code starts at 0 and keeps that value unless the step reports
        // a failure.
        ListComponents();
        ListComponentsLeafFirst();
        MultiplierMode = kOwnMultipliers;
        uint8_t code = 0;
        ComputeDevelopmentEffort(code);
        return code;
    }

    float Cell(int p, int i) const { return CurrentEstimate->EffortByPhase[p][i]; }
    // Increment 1 has nothing earlier to rework, so the breakage columns start at increment 2 and
    // i must be at least 2.
    float Breakage(int p, int i) const { return CurrentEstimate->BreakageEffortByPhase[p][i - 2]; }
};

TEST_F(DevelopmentTest, EffortFractionsInterpolateBySize)
{
    struct Case {
        int32_t size;
        float rq, pd, dd, ct, it;  // percent, organic
    };
    // At 1,000 DSI the line through the bounds 2,000 and 8,000 is followed backwards: DD falls
    // from 26 to 25 over 6,000 DSI, so 1,000 below the first bound it is 26 + 1/6. Above the last
    // bound there is no such extension.
    const Case cases[] = {
        {8000, 6, 16, 25, 40, 19},                                   // exactly a bound: that band
        {2000, 6, 16, 26, 42, 16},                                   // the first bound
        {1000, 6, 16, 26 + 1.0f / 6, 42 + 2.0f / 6, 16 - 3.0f / 6},  // below it: the first segment extended
        {20000, 6, 16, 24.5f, 39, 20.5f},                            // halfway between 8,000 and 32,000
        {600000, 6, 16, 22, 34, 28},                                 // above the last bound: the last band
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ComputeEffortFractions(c.size);
        const float expected[5] = {c.rq, c.pd, c.dd, c.ct, c.it};
        for (int p = 0; p < 5; ++p) EXPECT_NEAR(EffortFractions[p], expected[p] / 100, 1e-6) << p;
        // Without RQ the percentages add up to 100, as in 16 + 25 + 40 + 19 at 8,000 DSI.
        EXPECT_FLOAT_EQ(EffortFractions[kTotal], 1.0f);
    }
}

TEST_F(DevelopmentTest, ScheduleFractionsUseTheScheduleTable)
{
    ComputeScheduleFractions(32000);
    // 32,000 is itself a bound, the one of band 2, so the table value must come back without
    // interpolation.
    for (int p = 0; p < 5; ++p) EXPECT_NEAR(ScheduleFractions[p], model.ScheduleDistribution[0][p][2] / 100, 1e-6) << p;
}

TEST_F(DevelopmentTest, AdaProcessModelInterpolatesByApm)
{
    model.EquationFamily = 1;
    CurrentEstimate->ApmSettings.ApmFromWorksheet = 0;
    struct Case {
        float apm;
        double weightOfOwn;
    };
    // The weight of the model's own table is Apm / 0.16: at 0 the Ada table counts alone, at 0.16
    // the own table alone, and 0.08 gives the mean of both.
    const Case cases[] = {{0.0f, 0.0}, {0.16f, 1.0}, {0.08f, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apm);
        CurrentEstimate->ApmSettings.Apm = c.apm;
        for (int p = 0; p < 5; ++p) {
            const double own = model.EffortDistribution[0][p][1];
            const double ada = model.AdaDistributions.Effort[0][p][1];
            EXPECT_NEAR(EffortPercentAt(p, 1), ada + c.weightOfOwn * (own - ada), 1e-4) << p;
            const double ownS = model.ScheduleDistribution[0][p][1];
            const double adaS = model.AdaDistributions.Schedule[0][p][1];
            EXPECT_NEAR(SchedulePercentAt(p, 1), adaS + c.weightOfOwn * (ownS - adaS), 1e-4) << p;
        }
    }
    // Outside the Ada process model the APM changes nothing.
    model.EquationFamily = 0;
    CurrentEstimate->ApmSettings.Apm = 0.0f;
    EXPECT_FLOAT_EQ(EffortPercentAt(kDD, 1), model.EffortDistribution[0][kDD][1]);
}

TEST_F(DevelopmentTest, LeavesShareTheNominalEffortBySizeTimesTheirMultipliers)
{
    TComponentNode* a = Leaf(top, 3000, 1);
    TComponentNode* b = Leaf(top, 7000, 1);
    // RELY very high on a alone.
    RateDevelopment(a, kSlotRELY, 5);
    const double rely = model.DevelopmentMultipliers[kSlotRELY][5];
    ASSERT_EQ(Develop(), 0);

    // The effort comes from the summed size and is then split by size. Leaf a gets 0.3 of about
    // 35.9, or 10.8, before its multiplier; sized alone it would get only about 10.1, because the
    // exponent is above 1.
    const double whole = Organic(10000);
    for (int p = 0; p < 5; ++p) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(a->EffortByPhase[p], 0.3 * whole * EffortFractions[p] * rely, 1e-4);
        EXPECT_NEAR(b->EffortByPhase[p], 0.7 * whole * EffortFractions[p], 1e-4);
        EXPECT_NEAR(Cell(p, 0), a->EffortByPhase[p] + b->EffortByPhase[p], 1e-4);
        // One increment: column 1 is column 0.
        EXPECT_FLOAT_EQ(Cell(p, 1), Cell(p, 0));
    }
    EXPECT_NEAR(Cell(kTotal, 0), Cell(kPD, 0) + Cell(kDD, 0) + Cell(kCT, 0) + Cell(kIT, 0), 1e-4);
    EXPECT_FLOAT_EQ(Cell(kTotal, 1), Cell(kTotal, 0));
    EXPECT_EQ(CurrentEstimate->IncrementCount, 1);
}

TEST_F(DevelopmentTest, RqAndPdCostOfTheWholeEstimate)
{
    TComponentNode* a = Leaf(top, 4000, 1);
    TComponentNode* b = Leaf(top, 6000, 2);
    for (int p = 0; p < 6; ++p) {
        a->PhaseCosts.Inherit[p] = 0;
        a->PhaseCosts.CostPerMonth[p] = 1000 * (p + 1);
        b->PhaseCosts.Inherit[p] = 0;
        b->PhaseCosts.CostPerMonth[p] = 3000;
    }
    ASSERT_EQ(Develop(), 0);
    // Priced with the leaves' whole-estimate efforts, before they took their increments'.
    const double whole = Organic(10000);
    // The rates are weighted by each leaf's part of the whole size, although the leaves belong to
    // different increments: 0.4 * 1000 + 0.6 * 3000 = 2200 per month for RQ, and 2600 for PD.
    EXPECT_NEAR(CurrentEstimate->CostByPhase[kRQ][0], (0.4 * 1000 + 0.6 * 3000) * whole * EffortFractions[kRQ], 0.05);
    EXPECT_NEAR(CurrentEstimate->CostByPhase[kPD][0], (0.4 * 2000 + 0.6 * 3000) * whole * EffortFractions[kPD], 0.05);
    for (int p = kDD; p <= kIT; ++p) EXPECT_FLOAT_EQ(CurrentEstimate->CostByPhase[p][0], 0.0f);
}

TEST_F(DevelopmentTest, TwoEqualIncrementsGiveTheIntegrationShareToTheSecond)
{
    TComponentNode* first = Leaf(top, 10000, 1);
    TComponentNode* second = Leaf(top, 10000, 2);
    ASSERT_EQ(Develop(), 0);
    ASSERT_EQ(CurrentEstimate->IncrementCount, 2);

    const double own = Organic(10000);
    // The exponent is above 1: the estimate in one piece costs more than its increments.
    EXPECT_NEAR(Cell(kTotal, 0), Organic(20000), 1e-3);
    EXPECT_GT(Cell(kTotal, 0), 2 * own);
    EXPECT_NEAR(Cell(kTotal, 1), own, 1e-3);
    // The excess of the whole over the two increments is about 74.34 - 71.81 = 2.53. Its PD part,
    // 16 %, is left out, so 84 % remains as the integration share.
    const double share = (Organic(20000) - 2 * own) - EffortFractions[kPD] * (Organic(20000) - 2 * own);
    EXPECT_NEAR(share, 2.127, 5e-4);
    EXPECT_NEAR(Cell(kTotal, 2), own + share, 1e-3);
    // Increment 2's PD..IT grow in proportion; its RQ does not.
    EXPECT_NEAR(Cell(kRQ, 2), Cell(kRQ, 1), 1e-5);
    // Since the total row leaves out RQ, scaling just these four phases by about 1.059 raises the
    // increment's total by exactly the share.
    for (int p = kPD; p <= kIT; ++p)
        EXPECT_NEAR(Cell(p, 2) / Cell(p, 1), (own + share) / own, 1e-5) << p;
    // The leaves hold their increments' efforts.
    EXPECT_FLOAT_EQ(first->EffortByPhase[kDD], Cell(kDD, 1));
    EXPECT_FLOAT_EQ(second->EffortByPhase[kDD], Cell(kDD, 2));
    // Breakage 0 %: no breakage effort.
    for (int p = 0; p < 5; ++p) EXPECT_NEAR(Breakage(p, 2), 0.0, 1e-4) << p;
}

TEST_F(DevelopmentTest, ShareOfAnIncrementSplitsOverItsLeavesByEffort)
{
    Leaf(top, 10000, 1);
    TComponentNode* small = Leaf(top, 2000, 2);
    TComponentNode* large = Leaf(top, 6000, 2);
    ASSERT_EQ(Develop(), 0);
    const double nominal2 = Organic(8000);
    // The growth factor is read back from the result, so this test checks only how the share is
    // divided. Both leaves have equal multipliers, which makes their effort parts equal to their
    // size parts, 2,000 and 6,000 of 8,000.
    const double grown = Cell(kTotal, 2) / nominal2;
    ASSERT_GT(grown, 1.0);
    for (int p = kPD; p <= kIT; ++p) {
        EXPECT_NEAR(small->EffortByPhase[p], 0.25 * nominal2 * EffortFractions[p] * grown, 1e-4) << p;
        EXPECT_NEAR(large->EffortByPhase[p], 0.75 * nominal2 * EffortFractions[p] * grown, 1e-4) << p;
    }
}

TEST_F(DevelopmentTest, EmptyMiddleIncrementAndBreakageFromEarlierIncrements)
{
    Leaf(top, 10000, 1);
    Leaf(top, 10000, 3);
    CurrentEstimate->Phasing.Breakage[0] = 10;  // increment 2
    CurrentEstimate->Phasing.Breakage[1] = 20;  // increment 3
    ASSERT_EQ(Develop(), 0);
    // The count follows the highest increment number in use, so the empty increment 2 still has
    // its column.
    ASSERT_EQ(CurrentEstimate->IncrementCount, 3);

    // Increment 2: no size, no effort, no share; its breakage reworks 10 % of
    // increment 1 (ratio 1, its own effort 0).
    for (int p = 0; p <= kTotal; ++p) EXPECT_FLOAT_EQ(Cell(p, 2), 0.0f) << p;
    EXPECT_FLOAT_EQ(Breakage(kRQ, 2), 0.0f);
    // 10 % of 10,000 DSI is 1,000 DSI of rework. With no size of its own, the increment's extra
    // effort is the full Organic(1000), or 3.2 person-months, spread over PD to IT.
    for (int p = kPD; p <= kIT; ++p) EXPECT_NEAR(Breakage(p, 2), Organic(1000) * EffortFractions[p], 1e-4) << p;

    // Increment 3 takes the whole share and reworks 20 % of increments 1 and 2.
    const double own = Organic(10000);
    const double whole = Organic(20000);
    EXPECT_NEAR(Cell(kTotal, 3), own + (1 - EffortFractions[kPD]) * (whole - 2 * own), 1e-3);
    // Breakage is the effort of the increment with the reworked size added, less its effort
    // without it: 20 % of 10,000 + 0 is 2,000 DSI, giving about 43.48 - 35.90 = 7.58. The
    // integration share does not enter into it.
    const double extra = Organic(10000 + 2000) - own;
    double breakage3 = 0.0;
    for (int p = kPD; p <= kIT; ++p) breakage3 += Breakage(p, 3);
    EXPECT_NEAR(breakage3, extra, 1e-3);
}

TEST_F(DevelopmentTest, BreakageIsAdjustedLikeTheIncrement)
{
    Leaf(top, 10000, 1);
    TComponentNode* later = Leaf(top, 10000, 2);
    RateDevelopment(later, kSlotCPLX, 4);
    const double cplx = model.DevelopmentMultipliers[kSlotCPLX][4];
    CurrentEstimate->Phasing.Breakage[0] = 25;
    ASSERT_EQ(Develop(), 0);
    // The reworked 2,500 DSI come from increment 1, which is rated nominal, yet their effort takes
    // the CPLX multiplier of the increment doing the rework.
    const double extra = (Organic(12500) - Organic(10000)) * cplx;
    for (int p = kPD; p <= kIT; ++p) EXPECT_NEAR(Breakage(p, 2), extra * EffortFractions[p], 1e-4) << p;
}

TEST_F(DevelopmentTest, FailuresStopTheStep)
{
    struct Case {
        const char* name;
        int32_t dsi;
        int rating;
        uint8_t code;
    };
    // Each case has a single cause of failure: the negative size goes with the nominal rating 3,
    // and the undefined rating with a valid size.
    const Case cases[] = {
        {"negative size", -1, 3, 3},
        {"undefined rating", 5000, 6, 2},  // ACAP extra high
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // a fresh estimate for every case
        TComponentNode* leaf = Leaf(top, c.dsi, 1);
        RateDevelopment(leaf, kSlotACAP, static_cast<uint8_t>(c.rating));
        EXPECT_EQ(Develop(), c.code);
    }
}

TEST_F(DevelopmentTest, IncrementSizeMaintainedSumsTheIncrementsLeaves)
{
    Leaf(top, 1000, 1);
    Leaf(top, 2500, 2);
    TComponentNode* adapted = Leaf(top, 0, 2);
    // An adapted component counts with Adsi + Ndsi, here 4,500, even though its entered size is 0.
    adapted->Adaptation.Adsi = 4000;
    adapted->Adaptation.Ndsi = 500;
    ListComponents();
    ListComponentsLeafFirst();
    EXPECT_EQ(IncrementSizeMaintained(1), 1000);
    EXPECT_EQ(IncrementSizeMaintained(2), 2500 + 4500);
    // An increment number without leaves gives 0 rather than an error.
    EXPECT_EQ(IncrementSizeMaintained(3), 0);
}

}  // namespace
