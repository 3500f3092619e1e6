// Worked cases from the COCOMO literature, typed as a user would type them.
#include <gtest/gtest.h>

#include <string>

#include "command/dispatcher.h"
#include "command/program_state.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/window_side.h"
#include "engine/results.h"

namespace {

// Feeds command lines to the program and compares the computed effort and schedule with known
// figures. SetUp resets the program state before it installs the recording window side, and
// TearDown undoes the two in reverse. A test runs its input lines, then Calculate, and reads the
// estimate last.
class WorkedCases : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgramState();
        InstallWindowSide(&side);
    }
    void TearDown() override
    {
        InstallWindowSide(nullptr);
        ClearProgramState();
    }

    // LastError is -1 after a line without error. The assertion leaves this helper but not the
    // test.
    void Run(const std::string& line)
    {
        CommandStuffer(line);
        ASSERT_EQ(LastError, -1) << line;
    }

    // Goes after the last input, as the results must not be stale when read.
    void Calculate()
    {
        Run("set auto on");
        ASSERT_NE(CurrentEstimate, nullptr);
        ASSERT_FALSE(CurrentEstimate->ResultsStale);
    }

    TRecordingWindowSide side;
};

TEST_F(WorkedCases, EmbeddedIntermediateWithHighRatings)
{
    Run("dbselect COCOMO_85");
    Run("mode embedded");
    Run("dsi 50000");
    Run("rely very high");
    Run("acap high");
    Run("pact 10");
    Calculate();
    EXPECT_NEAR(PhaseRangeEffort(1, 4), 369.0, 0.5);
    EXPECT_NEAR(CurrentEstimate->ProjectMonths, 22.0, 0.05);
    EXPECT_NEAR(PhaseEffort(5), 29.0, 0.05);
}

TEST_F(WorkedCases, OrganicWithLowSchedule)
{
    Run("dbselect COCOMO_85");
    Run("mode organic");
    Run("dsi 10000");
    Run("sced low");
    Calculate();
    EXPECT_NEAR(PhaseRangeEffort(1, 4), 38.8, 0.05);
    EXPECT_NEAR(CurrentEstimate->ProjectMonths, 9.20, 0.005);
}

}  // namespace
