/*
 * Checks the queries that add up effort, cost and months from the result tables of an estimate. No
 * calculation runs: the fixture fills the tables by hand, and the tests work out the expected sums
 * from the same cells. In the effort and cost tables column 0 holds the initial part and column i
 * holds increment i, while breakage begins with increment 2 at index 0 and starts begin with
 * increment 1 at index 0. SetUp fills everything anew for each test, so a test may change the
 * estimate freely.
 */
#include <gtest/gtest.h>

#include "core/checked.h"
#include "core/store.h"
#include "engine/results.h"
#include "engine_fixture.h"

namespace {

// Result tables filled by hand: three increments, every cell a value that
// tells its phase and increment apart.
class ResultsTest : public EngineFixture {
protected:
    // The base SetUp comes first, since the lines after it use CurrentEstimate and top.
    void SetUp() override
    {
        EngineFixture::SetUp();
        e = CurrentEstimate;
        e->IncrementCount = 3;
        // Phase 2 of increment 3 holds 10 * 2 + 3 + 1 = 24. All columns up to 20 are filled
        // although only three increments count, so a query that adds too many columns gives a
        // wrong sum.
        for (int p = 0; p < 6; ++p)
            for (int i = 0; i <= 20; ++i) e->EffortByPhase[p][i] = static_cast<float>(10 * p + i + 1);
        for (int p = 0; p < 5; ++p) {
            for (int i = 0; i <= 20; ++i) e->CostByPhase[p][i] = static_cast<float>(1000 * (p + 1) + i);
            for (int i = 2; i <= 20; ++i) {
                // The value is the same in every phase: effort 1.0 and cost 200 for increment 2,
                // effort 1.5 and cost 300 for increment 3.
                e->BreakageEffortByPhase[p][i - 2] = 0.5f * static_cast<float>(i);
                e->BreakageCostByPhase[p][i - 2] = 100.0f * static_cast<float>(i);
            }
        }
        // Row 5 of the estimate's effort table holds other numbers, so a maintenance query that
        // reads it instead of the top component would be noticed.
        top->EffortByPhase[5] = 77.0f;
        top->CostByPhase[5] = 7700.0f;
    }

    float Effort(int p, int i) const { return e->EffortByPhase[p][i]; }
    float Cost(int p, int i) const { return e->CostByPhase[p][i]; }

    // Places phase p of increment i at [start, start + months).
    void Place(int p, int i, float start, float months)
    {
        // The two tables count differently: starts have no column for the initial part, months do.
        e->StartByPhase[p][i - 1] = start;
        e->MonthsByPhase[p][i] = months;
    }

    TEstimate* e = nullptr;
};

// Only phases 0 and 1 take in the initial part: increment 1 gives 2 + 1 = 3 in phase 0, but just
// its own 22 in phase 2. Increment 0 asks for the initial part itself.
TEST_F(ResultsTest, IncrementOneCarriesTheInitialPart)
{
    struct Case {
        int i, p;
        float effort, cost;
    };
    const Case cases[] = {
        {1, 0, Effort(0, 1) + Effort(0, 0), Cost(0, 1) + Cost(0, 0)},
        {1, 1, Effort(1, 1) + Effort(1, 0), Cost(1, 1) + Cost(1, 0)},
        {1, 2, Effort(2, 1), Cost(2, 1)},
        {2, 0, Effort(0, 2), Cost(0, 2)},
        {3, 1, Effort(1, 3), Cost(1, 3)},
        {0, 0, Effort(0, 0), Cost(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "increment " << c.i << " phase " << c.p);
        EXPECT_FLOAT_EQ(IncrementPhaseEffort(c.i, c.p), c.effort);
        EXPECT_FLOAT_EQ(IncrementPhaseCost(c.i, c.p), c.cost);
    }

    // One increment: nothing is added.
    e->IncrementCount = 1;
    EXPECT_FLOAT_EQ(IncrementPhaseEffort(1, 0), Effort(0, 1));
    EXPECT_FLOAT_EQ(IncrementPhaseCost(1, 1), Cost(1, 1));
    for (int p = 0; p < 5; ++p) EXPECT_FLOAT_EQ(PhaseEffort(p), Effort(p, 1)) << p;
}

TEST_F(ResultsTest, BreakageBelongsToIncrementsFromTwoOn)
{
    for (int p = 0; p < 5; ++p) {
        EXPECT_FLOAT_EQ(IncrementPhaseBreakageEffort(0, p), 0.0f);
        EXPECT_FLOAT_EQ(IncrementPhaseBreakageEffort(1, p), 0.0f);
        EXPECT_FLOAT_EQ(IncrementPhaseBreakageEffort(3, p), 1.5f);
        EXPECT_FLOAT_EQ(IncrementPhaseTotalEffort(2, p), Effort(p, 2) + 1.0f);
        EXPECT_FLOAT_EQ(IncrementPhaseTotalCost(2, p), Cost(p, 2) + 200.0f);
    }
    // The phases give 3 + 13 + 23 + 33 + 43 = 115 and the breakage adds 1 for each of the five,
    // 120 in all. Maintenance is not part of it.
    double increment2 = 0.0;
    for (int p = 0; p < 5; ++p) increment2 += Effort(p, 2) + 1.0;
    EXPECT_FLOAT_EQ(IncrementEffort(2), static_cast<float>(increment2));
}

TEST_F(ResultsTest, PhaseTotalsOverIncrements)
{
    // RQ over the project: the initial part, every increment's own, their breakage.
    const double rq = Effort(0, 0) + Effort(0, 1) + Effort(0, 2) + 1.0 + Effort(0, 3) + 1.5;
    // In numbers: 1 + 2 + 3 + 1 + 4 + 1.5 = 12.5.
    EXPECT_FLOAT_EQ(PhaseEffort(0), static_cast<float>(rq));
    // Phase 2 leaves out its column 0, which holds 21: 22 + 23 + 1 + 24 + 1.5 = 71.5.
    const double dd = Effort(2, 1) + Effort(2, 2) + 1.0 + Effort(2, 3) + 1.5;
    EXPECT_FLOAT_EQ(PhaseEffort(2), static_cast<float>(dd));
    // Increment columns above the count do not count.
    EXPECT_FLOAT_EQ(PhaseEffortIn(e, 2), static_cast<float>(dd));

    // Maintenance is the top component's, not a sum over increments.
    EXPECT_FLOAT_EQ(PhaseEffort(5), 77.0f);
    EXPECT_FLOAT_EQ(PhaseCost(5), 7700.0f);

    double range = 0.0;
    for (int p = 1; p <= 4; ++p) range += PhaseEffort(p);
    EXPECT_FLOAT_EQ(PhaseRangeEffort(1, 4), static_cast<float>(range));
    EXPECT_FLOAT_EQ(PhaseRangeEffortIn(e, 1, 4), static_cast<float>(range));
    // A range whose first phase lies after its last is empty and gives 0; it is not a fault.
    EXPECT_FLOAT_EQ(PhaseRangeEffort(4, 1), 0.0f);
    // In numbers: 2000 + 2001 + 2002 + 200 + 2003 + 300 = 8506. A range from a phase to itself
    // gives that phase.
    const double cost = Cost(1, 0) + Cost(1, 1) + Cost(1, 2) + 200 + Cost(1, 3) + 300;
    EXPECT_FLOAT_EQ(PhaseCost(1), static_cast<float>(cost));
    EXPECT_FLOAT_EQ(PhaseRangeCostIn(e, 1, 1), static_cast<float>(cost));
}

TEST_F(ResultsTest, InFormsReadTheirOwnEstimate)
{
    // The values differ from those of the current estimate, so a query that ignored its argument
    // would fail. Going from one increment to two adds the initial part to the effort, 2 + 5 = 7,
    // and the second column to the months, 4 + 9 = 13.
    TEstimate other{};
    other.IncrementCount = 1;
    other.EffortByPhase[0][0] = 5.0f;
    other.EffortByPhase[0][1] = 2.0f;
    other.MonthsByPhase[3][1] = 4.0f;
    other.MonthsByPhase[3][2] = 9.0f;
    EXPECT_FLOAT_EQ(IncrementPhaseEffortIn(&other, 1, 0), 2.0f);
    EXPECT_FLOAT_EQ(PhaseMonthsIn(&other, 3), 4.0f);
    other.IncrementCount = 2;
    EXPECT_FLOAT_EQ(IncrementPhaseEffortIn(&other, 1, 0), 7.0f);
    EXPECT_FLOAT_EQ(PhaseMonthsIn(&other, 3), 13.0f);
}

TEST_F(ResultsTest, ComponentQueries)
{
    TComponentNode* c = AddChild(top);
    for (int p = 0; p < 6; ++p) {
        c->EffortByPhase[p] = static_cast<float>(p + 1);
        c->CostByPhase[p] = static_cast<float>(100 * (p + 1));
    }
    c->NominalEffort = 12.5f;
    c->NominalMaintenanceEffort = 3.25f;
    EXPECT_FLOAT_EQ(ComponentEffort(c, 1, 4), 2 + 3 + 4 + 5);
    EXPECT_FLOAT_EQ(ComponentEffort(c, 5, 5), 6);
    EXPECT_FLOAT_EQ(ComponentEffort(c, 3, 2), 0);
    // Both ends count, so 0 to 5 takes in maintenance: 100 + 200 + ... + 600 = 2100.
    EXPECT_FLOAT_EQ(ComponentCost(c, 0, 5), 2100);
    EXPECT_FLOAT_EQ(ComponentNominalEffort(c), 12.5f);
    EXPECT_FLOAT_EQ(ComponentNominalMaintenanceEffort(c), 3.25f);
}

TEST_F(ResultsTest, WindowProratesEachIncrementsPhase)
{
    // DD of increment 1 over months 2..6, of increment 2 over 5..7, of
    // increment 3 without a duration.
    Place(2, 1, 2.0f, 4.0f);
    // The efforts are 22 for increment 1 and 23 + 1 = 24 for increment 2. The window 4 to 6 covers
    // 2 of 4 months of the first and 1 of 2 of the second: 11 + 12 = 23. The phase with 0 months
    // must add nothing, as its share would be a division by zero.
    Place(2, 2, 5.0f, 2.0f);
    Place(2, 3, 6.0f, 0.0f);
    const float dd1 = IncrementPhaseTotalEffort(1, 2);
    const float dd2 = IncrementPhaseTotalEffort(2, 2);
    struct Case {
        float t1, t2;
        double expected;
    };
    const Case cases[] = {
        {0.0f, 100.0f, dd1 + dd2},                 // the whole project (no share of a phase without months)
        {0.0f, 2.0f, 0.0},                         // ends where the first phase starts
        {7.0f, 9.0f, 0.0},                         // starts where the last phase ends
        {3.0f, 4.0f, dd1 / 4.0},                   // inside increment 1's phase
        {4.0f, 6.0f, dd1 / 2.0 + dd2 / 2.0},       // across both
        {5.5f, 5.5f, 0.0},                         // empty window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.t1 << ".." << c.t2);
        EXPECT_NEAR(PhaseEffortInWindow(c.t1, c.t2, 2), c.expected, 1e-4);
    }
    const float cost1 = IncrementPhaseTotalCost(1, 2);
    EXPECT_NEAR(PhaseCostInWindow(3.0f, 4.0f, 2), cost1 / 4.0, 1e-2);
}

TEST_F(ResultsTest, IncrementStartMonthFollowsTheStartPoint)
{
    for (int p = 0; p < 5; ++p) {
        Place(p, 1, 10.0f + p, 1.0f);
        Place(p, 2, 20.0f + p, 1.0f);
    }
    struct Case {
        uint8_t startPoint;
        float increment2;
    };
    // Increment 2 starts with the first phase it goes through: phase 0 for start point 0, phase 1
    // for 1 and 2, phase 2 for 3. Increment 1 starts with phase 0 whatever the start point.
    const Case cases[] = {{0, 20.0f}, {1, 21.0f}, {2, 21.0f}, {3, 22.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.startPoint));
        e->StartPoint = c.startPoint;
        EXPECT_FLOAT_EQ(IncrementStartMonth(1), 10.0f);
        EXPECT_FLOAT_EQ(IncrementStartMonth(2), c.increment2);
    }
}

TEST_F(ResultsTest, IndexesOutsideTheirRangesAreRangeFaults)
{
    // The limits differ by query: increments run to 20, phase 5 is allowed for PhaseEffort but not
    // for the queries by increment, and IncrementStartMonth begins at 1. Null pointers end in the
    // same kind of fault.
    EXPECT_THROW(IncrementPhaseEffort(21, 0), QuorixError);
    EXPECT_THROW(IncrementPhaseEffort(-1, 0), QuorixError);
    EXPECT_THROW(IncrementPhaseEffort(1, 5), QuorixError);
    EXPECT_THROW(IncrementPhaseCost(1, 5), QuorixError);
    EXPECT_THROW(PhaseEffort(6), QuorixError);
    EXPECT_THROW(PhaseMonths(5), QuorixError);
    EXPECT_THROW(ComponentEffort(top, 0, 6), QuorixError);
    EXPECT_THROW(IncrementStartMonth(0), QuorixError);
    EXPECT_THROW(PhaseEffortInWindow(0.0f, 1.0f, 5), QuorixError);
    EXPECT_THROW(ComponentEffort(nullptr, 0, 1), QuorixError);
    EXPECT_THROW(PhaseEffortIn(nullptr, 0), QuorixError);
}

}  // namespace
