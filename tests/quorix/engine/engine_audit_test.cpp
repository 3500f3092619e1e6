// Boundaries of the calculation and paths that the other engine tests reach
// only in part: the effort limit at its exact value, and the detailed SCED
// multipliers of the top component in an estimate of several increments.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "command/messages.h"
#include "command/state.h"
#include "command/store.h"
#include "command/window_side.h"
#include "engine/calculate.h"
#include "engine/results.h"
#include "engine_fixture.h"

namespace {

constexpr int kRQ = 0, kPD = 1, kIT = 4, kTotal = 5;
constexpr int kVeryLow = 1;

class EngineAuditTest : public EngineFixture {
protected:
    void SetUp() override
    {
        InstallWindowSide(&side);
        EngineFixture::SetUp();
        e = CurrentEstimate;
        e->DevelopmentMode = 0;
        e->CalcMode = 0;
        e->MaintenanceStyle = 0;
        side.Clear();
    }

    void TearDown() override
    {
        EngineFixture::TearDown();
        InstallWindowSide(nullptr);
    }

    bool Calculate()
    {
        bool failed = false;
        CalculateEstimate(failed);
        return failed;
    }

    TComponentNode* Leaf(int32_t dsi, int16_t increment)
    {
        TComponentNode* c = AddChild(top, increment);
        c->EnteredDsi = dsi;
        return c;
    }

    TRecordingWindowSide side;
    TEstimate* e = nullptr;
};

TEST_F(EngineAuditTest, EffortLimitHoldsAtExactlyOneHundredMillionPersonMonths)
{
    // 1,000 DSI give the coefficient itself; PD..IT take a quarter each, so
    // the development total is the coefficient exactly in single arithmetic.
    struct Case {
        const char* name;
        float coefficient;
        float rqPercent;
        bool fails;
        bool actualPassRan;
    };
    const float limit = 1.0e8f;
    const Case cases[] = {
        {"exactly the limit", limit, 0.0f, false, true},
        {"the next single above it", std::nextafter(limit, std::numeric_limits<float>::infinity()), 0.0f, true,
         false},
        // The nominal pass tests PD..IT only; the actual pass counts RQ too.
        {"PD..IT at the limit with RQ on top", limit, 8.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // a fresh estimate for every case
        for (int b = 0; b < kSizeBandCount; ++b) {
            model.EffortDistribution[0][kRQ][b] = c.rqPercent;
            for (int p = kPD; p <= kIT; ++p) model.EffortDistribution[0][p][b] = 25.0f;
        }
        model.EquationCoefficients[0][0][0] = c.coefficient;
        top->EnteredDsi = 1000;
        e->ProjectMonths = -1.0f;  // only the actual pass writes it

        EXPECT_EQ(Calculate(), c.fails);
        EXPECT_EQ(e->NominalEffortTotal, c.coefficient);
        EXPECT_EQ(e->ProjectMonths >= 0.0f, c.actualPassRan);
        if (c.fails) {
            EXPECT_EQ(ReadLastError(), 45);
            ASSERT_EQ(side.boxes.size(), 1u);
            EXPECT_EQ(e->ResultsStale, 1);
        } else {
            EXPECT_TRUE(side.boxes.empty());
            EXPECT_EQ(e->ResultsStale, 0);
            EXPECT_EQ(PhaseRangeEffort(0, 4), limit);
        }
    }
}

TEST_F(EngineAuditTest, DetailedScedOfTheTopScalesEveryEffortOfEveryIncrementByPhase)
{
    e->CalcMode = 1;
    TComponentNode* leaves[3] = {Leaf(10000, 1), Leaf(8000, 2), Leaf(6000, 3)};
    e->StartPoint = 0;
    e->Phasing.Breakage[0] = 10;
    e->Phasing.Breakage[1] = 20;
    for (TComponentNode* c : leaves)
        for (int p = 0; p < kPhaseCount; ++p) {
            c->PhaseCosts.Inherit[p] = 0;
            c->PhaseCosts.FromDistribution[p] = 0;
            c->PhaseCosts.CostPerMonth[p] = 5000 + 1000 * p;
        }
    top->DriverSettings.DevelopmentInherit[kSlotSCED] = 0;
    top->DriverSettings.DevelopmentRatingGiven[kSlotSCED] = 1;
    top->DriverSettings.DevelopmentRating[kSlotSCED] = 3;
    ASSERT_FALSE(Calculate());
    const TEstimate before = *e;
    float leafBefore[3][kDevelopmentPhaseCount];
    for (int l = 0; l < 3; ++l)
        for (int p = 0; p <= kIT; ++p) leafBefore[l][p] = leaves[l]->EffortByPhase[p];

    top->DriverSettings.DevelopmentRating[kSlotSCED] = kVeryLow;
    ASSERT_FALSE(Calculate());
    ASSERT_EQ(e->IncrementCount, 3);

    // The detailed multipliers of SCED very low differ by phase; RQ takes PD's.
    double s[kDevelopmentPhaseCount];
    for (int p = kPD; p <= kIT; ++p) s[p] = model.PhaseMultipliers[kSlotSCED][kVeryLow][p - 1];
    s[kRQ] = s[kPD];
    ASSERT_NE(s[kPD], s[kIT]);
    const double stretch = model.ScedSchedulePercent[kVeryLow];

    for (int p = kRQ; p <= kIT; ++p) {
        SCOPED_TRACE(p);
        for (int l = 0; l < 3; ++l)
            EXPECT_NEAR(leaves[l]->EffortByPhase[p], leafBefore[l][p] * s[p], 1e-4) << "leaf " << l;
        for (int i = 0; i <= 3; ++i)
            EXPECT_NEAR(e->EffortByPhase[p][i], before.EffortByPhase[p][i] * s[p], 1e-4) << "column " << i;
        for (int i = 2; i <= 3; ++i)
            EXPECT_NEAR(e->BreakageEffortByPhase[p][i - 2], before.BreakageEffortByPhase[p][i - 2] * s[p], 1e-4)
                << "breakage of increment " << i;
    }
    // RQ months come from the schedule without breakage times the RQ share.
    for (int i = 0; i <= 3; ++i)
        EXPECT_NEAR(e->MonthsByPhase[kRQ][i], before.MonthsByPhase[kRQ][i] * stretch, 1e-4) << i;
    // The initial RQ and PD part is priced with the one-piece efforts, SCED applied.
    EXPECT_NEAR(e->CostByPhase[kRQ][0], before.CostByPhase[kRQ][0] * s[kRQ], 0.5);
    EXPECT_NEAR(e->CostByPhase[kPD][0], before.CostByPhase[kPD][0] * s[kPD], 0.5);
    // Columns 1..N keep row 5 as their PD..IT sum; column 0 keeps it from before SCED.
    for (int i = 1; i <= 3; ++i) {
        double sum = 0.0;
        for (int p = kPD; p <= kIT; ++p) sum += e->EffortByPhase[p][i];
        EXPECT_NEAR(e->EffortByPhase[kTotal][i], sum, 1e-4) << i;
    }
    EXPECT_FLOAT_EQ(e->EffortByPhase[kTotal][0], before.EffortByPhase[kTotal][0]);
    // PD..IT months of every column add up to its stretched schedule with
    // breakage (increment 1 takes the PD months of the whole system instead).
    for (int i : {0, 2, 3}) {
        double now = 0.0, then = 0.0;
        for (int p = kPD; p <= kIT; ++p) {
            now += e->MonthsByPhase[p][i];
            then += before.MonthsByPhase[p][i];
        }
        EXPECT_NEAR(now, then * stretch, 1e-4) << i;
    }
    // The nominal pass never sees SCED.
    EXPECT_FLOAT_EQ(e->NominalEffortTotal, before.NominalEffortTotal);
}

}  // namespace
