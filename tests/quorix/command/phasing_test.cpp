// The phasing adjustment that follows a new start point.
#include <gtest/gtest.h>

#include <string>

#include "command/phasing.h"
#include "core/store.h"

namespace {

enum Phase { RQ = 0, PD = 1, DD = 2, CT = 3, IT = 4 };

// Increments 2..20 all hold the same milestone and delays; increment 1 others.
TEstimate PhasedEstimate(uint8_t start, uint8_t milestone, const float (&delays)[5])
{
    TEstimate e;
    e.StartPoint = start;
    for (int i = 2; i <= kMaxIncrement; ++i) e.Phasing.Milestones[i - 2] = milestone;
    for (int p = 0; p < kDevelopmentPhaseCount; ++p) {
        e.Phasing.Delays[p][0] = -1.0f;
        for (int i = 2; i <= kMaxIncrement; ++i) e.Phasing.Delays[p][i - 1] = delays[p];
    }
    e.Phasing.Breakage[4] = 33;
    return e;
}

TEST(AdjustPhasing, BringsLaterIncrementsIntoLineWithTheStartPoint)
{
    struct Case {
        uint8_t start;
        uint8_t milestone;
        float before[5];
        uint8_t milestoneAfter;
        float after[5];
    };
    const Case cases[] = {
        // SDR: every phase shown; only PD and DD lose a negative delay.
        {0, 0, {-2, -1, -3, 4, 5}, 0, {-2, 0, 0, 4, 5}},
        {0, 4, {-2, 1, 2, 4, 5}, 4, {-2, 1, 2, 4, 5}},
        // SSR and PDW: RQ is not shown, PD is the first phase.
        {1, 0, {3, -1, -3, -4, 5}, 1, {0, -1, 0, -4, 5}},
        {2, 1, {-3, -1, 2, 4, -5}, 2, {0, -1, 2, 4, -5}},
        {2, 6, {0, 1, 2, 3, 4}, 6, {0, 1, 2, 3, 4}},
        // PDR: RQ and PD are not shown, DD is the first phase.
        {3, 2, {3, 2, -1, 1, 1}, 3, {0, 0, -1, 1, 1}},
        {3, 5, {-3, -2, 1, -1, 1}, 5, {0, 0, 1, -1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.start) + " milestone " + std::to_string(c.milestone));
        TEstimate e = PhasedEstimate(c.start, c.milestone, c.before);
        AdjustPhasing(e);
        for (int i = 2; i <= kMaxIncrement; ++i) {
            EXPECT_EQ(e.Phasing.Milestones[i - 2], c.milestoneAfter) << "increment " << i;
            for (int p = 0; p < kDevelopmentPhaseCount; ++p)
                EXPECT_FLOAT_EQ(e.Phasing.Delays[p][i - 1], c.after[p]) << "increment " << i << " phase " << p;
        }
        // Increment 1 shows every phase from the start and is left alone,
        // and so is everything but milestones and delays.
        for (int p = 0; p < kDevelopmentPhaseCount; ++p) EXPECT_FLOAT_EQ(e.Phasing.Delays[p][0], -1.0f);
        EXPECT_EQ(e.StartPoint, c.start);
        EXPECT_EQ(e.Phasing.Breakage[4], 33);
    }
}

TEST(AdjustPhasing, WorksOnTheCurrentEstimate)
{
    TEstimate e = PhasedEstimate(3, 0, {1, 1, 1, 1, 1});
    TEstimate* saved = CurrentEstimate;
    CurrentEstimate = &e;
    AdjustPhasing();
    CurrentEstimate = saved;
    EXPECT_EQ(e.Phasing.Milestones[0], 3);
    EXPECT_FLOAT_EQ(e.Phasing.Delays[RQ][1], 0.0f);
    EXPECT_FLOAT_EQ(e.Phasing.Delays[PD][1], 0.0f);
    EXPECT_FLOAT_EQ(e.Phasing.Delays[DD][1], 1.0f);

    CurrentEstimate = nullptr;
    AdjustPhasing();  // nothing to adjust, nothing happens
    CurrentEstimate = saved;
}

}  // namespace
