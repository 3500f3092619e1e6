/*
 * Runs the whole calculation on small estimates and checks the effort, months and start of each
 * phase and increment. A test gives sizes to the top component or to leaves, sets start point,
 * milestones and delays, and calls Calculate, which returns true on failure; only then are the
 * tables read. Some expected values are fixed numbers with three decimals, others are relations
 * between cells of the same result, such as a start that equals the end of the phase before.
 * Several loops call SetUp again, because a case must not inherit the inputs of the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/window_side.h"
#include "engine/calculate.h"
#include "engine/results.h"
#include "engine_fixture.h"

namespace {

// Row numbers of the effort, months and start tables; row kTotal is used with effort only.
constexpr int kRQ = 0, kPD = 1, kDD = 2, kCT = 3, kIT = 4, kTotal = 5;
// The same four numbers serve as start points and as the first four milestones.
constexpr uint8_t kSDR = 0, kSSR = 1, kPDW = 2, kPDR = 3;

class ScheduleTest : public CalculationFixture {
protected:
    // Milestone of increment i (2..20).
    void Milestone(int i, uint8_t m) { e->Phasing.Milestones[i - 2] = m; }
    // Returns a reference so that a test can assign to it. Delays and starts are indexed from
    // increment 1, milestones and breakage from increment 2, and months and effort keep a column
    // 0.
    float& Delay(int p, int i) { return e->Phasing.Delays[p][i - 1]; }
    float Start(int p, int i) const { return e->StartByPhase[p][i - 1]; }
    float Months(int p, int i) const { return e->MonthsByPhase[p][i]; }
    float Effort(int p, int i) const { return e->EffortByPhase[p][i]; }
    float Breakage(int p, int i) const { return e->BreakageEffortByPhase[p][i - 2]; }
};

// Compares five printed values of one row, to the printed precision.
void ExpectRow(const char* what, const float (&expected)[5], const std::function<float(int)>& actual)
{
    // The expected values have three decimals, so half a unit of the last one is allowed.
    for (int p = 0; p < 5; ++p) EXPECT_NEAR(actual(p), expected[p], 5e-4) << what << ", phase " << p;
}

TEST_F(ScheduleTest, TwoIncrementsEndToEnd)
{
    Leaf(top, 10000, 1);
    Leaf(top, 10000, 2);
    e->StartPoint = kSDR;
    Milestone(2, kSDR);
    ASSERT_FALSE(Calculate());

    ExpectRow("effort column 0", {2.306f, 6.150f, 18.214f, 28.993f, 15.240f}, [&](int p) { return Effort(p, 0); });
    // The total leaves out the RQ cell of its column and takes in the PD of increment 1: 6.150 +
    // 5.745 + 18.214 + 28.993 + 15.240 = 74.342.
    EXPECT_NEAR(Effort(kTotal, 0), 74.342, 5e-4);
    ExpectRow("effort increment 1", {2.154f, 5.745f, 8.797f, 14.003f, 7.360f}, [&](int p) { return Effort(p, 1); });
    ExpectRow("effort increment 2", {2.154f, 6.085f, 9.318f, 14.832f, 7.797f}, [&](int p) { return Effort(p, 2); });
    // Here too RQ is left out: 6.085 + 9.318 + 14.832 + 7.797 = 38.032.
    EXPECT_NEAR(Effort(kTotal, 2), 38.032, 5e-4);
    ExpectRow("months increment 1", {1.478f, 2.442f, 2.144f, 3.412f, 2.339f}, [&](int p) { return Months(p, 1); });
    ExpectRow("months increment 2", {1.146f, 1.893f, 2.192f, 3.487f, 2.391f}, [&](int p) { return Months(p, 2); });
    ExpectRow("starts increment 1", {0.0f, 1.478f, 3.920f, 6.065f, 9.476f}, [&](int p) { return Start(p, 1); });
    ExpectRow("starts increment 2", {0.0f, 1.146f, 3.039f, 5.231f, 8.718f}, [&](int p) { return Start(p, 2); });
    // The later end counts: increment 1 ends at about 9.476 + 2.339, increment 2 already at 8.718
    // + 2.391 = 11.109.
    EXPECT_NEAR(e->ProjectMonths, 11.816, 5e-4);

    // The initial part belongs to increment 1 in the queries.
    EXPECT_NEAR(IncrementPhaseEffort(1, kRQ), 2.154 + 2.306, 1e-3);
    EXPECT_NEAR(PhaseEffort(kPD), 6.150 + 5.745 + 6.085, 1e-3);
    EXPECT_FLOAT_EQ(IncrementStartMonth(2), Start(kRQ, 2));
}

TEST_F(ScheduleTest, BreakageStartPointPdwAndMilestonePdr)
{
    Leaf(top, 10000, 1);
    Leaf(top, 10000, 2);
    e->StartPoint = kPDW;
    Milestone(2, kPDR);
    e->Phasing.Breakage[0] = 10;
    ASSERT_FALSE(Calculate());

    EXPECT_FLOAT_EQ(Effort(kRQ, 2), 0.0f);
    EXPECT_FLOAT_EQ(Months(kRQ, 2), 0.0f);
    // With start point PDW only the last quarter of PD is left to increment 2: a quarter of the
    // 6.085 that the same sizes give with start point SDR.
    EXPECT_NEAR(Effort(kPD, 2), 1.521, 5e-4);
    EXPECT_NEAR(Months(kPD, 2), 0.491, 5e-4);
    // It begins at the end of increment 1's PD.
    EXPECT_NEAR(Start(kPD, 2), 3.920, 5e-4);
    EXPECT_NEAR(Start(kPD, 2), Start(kPD, 1) + Months(kPD, 1), 1e-5);
    EXPECT_FLOAT_EQ(IncrementStartMonth(2), Start(kPD, 2));
    ExpectRow("breakage", {0.0f, 0.151f, 0.926f, 1.474f, 0.775f}, [&](int p) { return Breakage(p, 2); });
    EXPECT_NEAR(e->ProjectMonths, 12.777, 5e-4);
}

TEST_F(ScheduleTest, OneIncrement)
{
    top->EnteredDsi = 20000;
    struct Case {
        float rqDelay;
        float rqStart;
    };
    // A negative delay cannot move the first phase before month 0, so -3 gives a start of 0. The
    // same estimate is calculated again for each case, with only the delays written anew.
    const Case cases[] = {{0.0f, 0.0f}, {2.5f, 2.5f}, {-3.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rqDelay);
        Delay(kRQ, 1) = c.rqDelay;
        Delay(kDD, 1) = 1.0f;
        ASSERT_FALSE(Calculate());
        // No initial part; the rest of column 0 is the increment's.
        EXPECT_NEAR(Effort(kRQ, 0), 0.0, 1e-5);
        EXPECT_NEAR(Effort(kPD, 0), 0.0, 1e-5);
        for (int p = kDD; p <= kIT; ++p) EXPECT_FLOAT_EQ(Effort(p, 0), Effort(p, 1)) << p;
        for (int p = kRQ; p <= kIT; ++p) EXPECT_FLOAT_EQ(Months(p, 0), Months(p, 1)) << p;
        EXPECT_FLOAT_EQ(Start(kRQ, 1), c.rqStart);
        EXPECT_NEAR(Start(kDD, 1), Start(kPD, 1) + Months(kPD, 1) + 1.0f, 1e-5);
        EXPECT_NEAR(e->ProjectMonths, Start(kIT, 1) + Months(kIT, 1), 1e-5);
    }
}

TEST_F(ScheduleTest, ScedOfTheTopComponent)
{
    top->EnteredDsi = 10000;
    ASSERT_FALSE(Calculate());
    // Copied into locals, because SetUp in the loop below replaces the estimate they come from.
    const float nominalEffort = PhaseRangeEffort(0, 4);
    const float nominalMonths = e->ProjectMonths;

    struct Case {
        const char* name;
        bool onTop;
        int rating;
        double effortFactor, monthsFactor;
    };
    const double veryLow = model.DevelopmentMultipliers[kSlotSCED][1];
    ASSERT_GT(veryLow, 1.0);
    const Case cases[] = {
        {"nominal", true, 3, 1.0, 1.0},
        {"very low", true, 1, veryLow, model.ScedSchedulePercent[1]},
        {"very low on a child only", false, 1, 1.0, 1.0},
    };
    EXPECT_FLOAT_EQ(model.ScedSchedulePercent[1], 0.75f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // a fresh estimate for every case
        // Must be read after SetUp, which may have put another component into top.
        TComponentNode* target = top;
        if (c.onTop) {
            top->EnteredDsi = 10000;
        } else {
            // The child carries the whole size and the very low rating, yet effort and months must
            // stay nominal: only the rating of the top component counts.
            target = Leaf(top, 10000, 1);
        }
        RateDevelopment(target, kSlotSCED, static_cast<uint8_t>(c.rating));
        ASSERT_FALSE(Calculate());
        EXPECT_NEAR(PhaseRangeEffort(0, 4), nominalEffort * c.effortFactor, 1e-3);
        EXPECT_NEAR(e->ProjectMonths, nominalMonths * c.monthsFactor, 1e-3);
        // The nominal pass never sees SCED.
        EXPECT_NEAR(e->NominalEffortTotal, PhaseRangeEffort(1, 4) / c.effortFactor, 1e-3);
    }
}

TEST_F(ScheduleTest, StartPointSsrChainsLaterIncrementsAtTheirPdStart)
{
    Leaf(top, 10000, 1);
    Leaf(top, 8000, 2);
    Leaf(top, 6000, 3);
    e->StartPoint = kSSR;
    Milestone(2, kSSR);
    Milestone(3, kSSR);
    // Only increment 2 is delayed. Increment 3 has no delay of its own but hangs on the PD start
    // of increment 2, so it moves by the same half month.
    Delay(kPD, 2) = 0.5f;
    ASSERT_FALSE(Calculate());
    for (int i = 2; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(Effort(kRQ, i), 0.0f);
        EXPECT_FLOAT_EQ(Months(kRQ, i), 0.0f);
        EXPECT_GT(Effort(kPD, i), 0.0f);
    }
    // Increment 2 begins with PD at the end of increment 1's RQ, plus its PD delay.
    EXPECT_NEAR(Start(kPD, 2), Start(kRQ, 1) + Months(kRQ, 1) + 0.5f, 1e-5);
    // Increment 3's predecessor also began at SSR: the start of its PD.
    EXPECT_FLOAT_EQ(Start(kPD, 3), Start(kPD, 2));
}

TEST_F(ScheduleTest, MilestonesOfTheEarlierIncrement)
{
    struct Case {
        uint8_t milestone;
        const char* name;
    };
    const Case cases[] = {{0, "SDR"}, {1, "SSR"}, {2, "PDW"}, {3, "PDR"}, {4, "CDR"}, {5, "UTC"}, {6, "FQT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // a fresh estimate for every case
        Leaf(top, 10000, 1);
        Leaf(top, 10000, 2);
        e->StartPoint = kSDR;
        Milestone(2, c.milestone);
        Delay(kRQ, 2) = 0.25f;
        ASSERT_FALSE(Calculate());
        // Indexed by milestone, each the month at which increment 1 reaches it. PDW lies three
        // quarters into PD; the others are the start of RQ or the end of a phase.
        const float points[7] = {
            Start(kRQ, 1),
            Start(kRQ, 1) + Months(kRQ, 1),
            Start(kPD, 1) + 0.75f * Months(kPD, 1),
            Start(kPD, 1) + Months(kPD, 1),
            Start(kDD, 1) + Months(kDD, 1),
            Start(kCT, 1) + Months(kCT, 1),
            Start(kIT, 1) + Months(kIT, 1),
        };
        EXPECT_NEAR(Start(kRQ, 2), points[c.milestone] + 0.25f, 1e-5);
        // Either increment can end last, so the duration is the larger of the two ends.
        EXPECT_NEAR(e->ProjectMonths, std::max(Start(kIT, 1) + Months(kIT, 1), Start(kIT, 2) + Months(kIT, 2)), 1e-5);
    }
}

TEST_F(ScheduleTest, StartPointPdrBeginsWithDd)
{
    Leaf(top, 10000, 1);
    Leaf(top, 10000, 2);
    e->StartPoint = kPDR;
    Milestone(2, kPDR);
    ASSERT_FALSE(Calculate());
    EXPECT_FLOAT_EQ(Effort(kRQ, 2), 0.0f);
    EXPECT_FLOAT_EQ(Effort(kPD, 2), 0.0f);
    // Phases that are skipped keep a start of 0, so the start of the increment has to come from
    // DD, the first phase it goes through.
    EXPECT_FLOAT_EQ(Start(kRQ, 2), 0.0f);
    EXPECT_FLOAT_EQ(Start(kPD, 2), 0.0f);
    EXPECT_NEAR(Start(kDD, 2), Start(kPD, 1) + Months(kPD, 1), 1e-5);
    EXPECT_FLOAT_EQ(IncrementStartMonth(2), Start(kDD, 2));
}

TEST_F(ScheduleTest, ColumnWithoutEffortHasNoMonths)
{
    Leaf(top, 10000, 1);
    Leaf(top, 10000, 3);
    ASSERT_FALSE(Calculate());
    // The count is the highest increment in use and not the number of leaves, so increment 2
    // exists without any component.
    ASSERT_EQ(e->IncrementCount, 3);
    for (int p = kRQ; p <= kIT; ++p) EXPECT_FLOAT_EQ(Months(p, 2), 0.0f) << p;
}

TEST_F(ScheduleTest, PhaseWithoutAnEffortShareTakesNoTime)
{
    // A model whose IT row is 0 (its share moved to CT): IT gets no effort and
    // no months, and the other phases keep finite durations.
    for (int m = 0; m < 3; ++m)
        for (int b = 0; b < 5; ++b) {
            // The share must be added to CT before it is cleared; this way the sum over the phases
            // stays the same.
            model.EffortDistribution[m][kCT][b] += model.EffortDistribution[m][kIT][b];
            model.EffortDistribution[m][kIT][b] = 0.0f;
        }
    top->EnteredDsi = 10000;
    ASSERT_FALSE(Calculate());
    EXPECT_FLOAT_EQ(Effort(kIT, 1), 0.0f);
    EXPECT_FLOAT_EQ(Months(kIT, 1), 0.0f);
    for (int p = kRQ; p < kIT; ++p) {
        EXPECT_TRUE(std::isfinite(Months(p, 1))) << p;
        EXPECT_GT(Months(p, 1), 0.0f) << p;
    }
    // IT lasts no time, so the project ends with CT.
    EXPECT_NEAR(e->ProjectMonths, Start(kCT, 1) + Months(kCT, 1), 1e-5);
}

TEST_F(ScheduleTest, ProjectDurationLimit)
{
    // No size: every phase lasts 0 months and the delays alone make the duration.
    struct Case {
        float delay;
        bool fails;
    };
    // The limit itself is still allowed. Floats near 32000 lie about 0.002 apart, so 32000.01 is
    // really a larger value and not rounded back to the limit.
    const Case cases[] = {{32000.0f, false}, {32000.01f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        SetUp();  // a fresh estimate for every case
        Delay(kIT, 1) = c.delay;
        EXPECT_EQ(Calculate(), c.fails);
        if (c.fails) {
            // After the failure the results stay marked as stale and automatic calculation is off.
            EXPECT_EQ(ReadLastError(), 46);
            EXPECT_EQ(e->ResultsStale, 1);
            EXPECT_FALSE(AutoCalcIsOn);
        } else {
            EXPECT_FLOAT_EQ(e->ProjectMonths, 32000.0f);
        }
    }
}

}  // namespace
