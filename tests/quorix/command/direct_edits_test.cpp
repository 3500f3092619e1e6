// The edits that windows make without a command line of their own: a
// cost-driver rating stepped by its spin button, the maintenance style, and
// the name a new component is offered; and the refill of a field whose
// command was refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/direct_edits.h"
#include "command_fixture.h"
#include "core/state.h"
#include "core/store.h"

namespace {

class DirectEditsTest : public TTypedCommandFixture {
protected:
    DirectEditsTest() : TTypedCommandFixture("COCOMO_85") {}

    TDriverSettings& Drivers() { return CurrentEstimate->Current->DriverSettings; }
};

TEST_F(DirectEditsTest, AStepMovesOneRatingWhereTheNeighbourIsDefined)
{
    struct Case {
        const char* setting;  // the command that sets the slot first
        int slot;
        bool up;
        int expected;  // -1: no step
    };
    // COCOMO_85 defines ACAP from very low to very high, CPLX up to extra high.
    const Case cases[] = {
        {"acap n", kSlotACAP, true, 4},   {"acap n", kSlotACAP, false, 2},
        {"acap vh", kSlotACAP, true, -1}, {"acap vl", kSlotACAP, false, -1},
        {"cplx xh", kSlotCPLX, true, -1}, {"cplx h", kSlotCPLX, true, 5},
        {"acap 1.10", kSlotACAP, true, -1},  // an entered multiplier has no neighbours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << (c.up ? " up" : " down"));
        ASSERT_EQ(Run(c.setting), -1);
        CurrentEstimate->Modified = 0;
        CurrentEstimate->ResultsStale = 0;
        const uint8_t before = Drivers().DevelopmentRating[c.slot];
        side.Clear();
        EXPECT_EQ(StepRating(c.slot, c.up), c.expected >= 0);
        if (c.expected >= 0) {
            EXPECT_EQ(Drivers().DevelopmentRating[c.slot], c.expected);
            EXPECT_EQ(CurrentEstimate->ResultsStale, 1);
            EXPECT_EQ(CurrentEstimate->Modified, 1);
            EXPECT_TRUE(side.Called("FillInCostDriver(" + std::to_string(c.slot) + ")"));
        } else {
            EXPECT_EQ(Drivers().DevelopmentRating[c.slot], before);
            EXPECT_EQ(CurrentEstimate->ResultsStale, 0);
            EXPECT_EQ(CurrentEstimate->Modified, 0);
            EXPECT_TRUE(side.calls.empty());
        }
    }
}

TEST_F(DirectEditsTest, AnInheritedRatingBecomesTheComponentsOwnOneStepAway)
{
    ASSERT_EQ(Run("acap h"), -1);
    TComponentNode* child = AddChild(CurrentEstimate->Root, "Child");
    ASSERT_EQ(Run("goto Child"), -1);
    ASSERT_EQ(child->DriverSettings.DevelopmentInherit[kSlotACAP], 1);
    EXPECT_TRUE(StepRating(kSlotACAP, true));
    EXPECT_EQ(child->DriverSettings.DevelopmentInherit[kSlotACAP], 0);
    EXPECT_EQ(child->DriverSettings.DevelopmentRatingGiven[kSlotACAP], 1);
    EXPECT_EQ(child->DriverSettings.DevelopmentRating[kSlotACAP], 5);
    // The parent keeps its own.
    EXPECT_EQ(CurrentEstimate->Root->DriverSettings.DevelopmentRating[kSlotACAP], 4);
}

TEST_F(DirectEditsTest, AMultiplierOfExactlyOneThousandthCountsAsUndefined)
{
    ASSERT_EQ(Run("cplx n"), -1);
    // This estimate's own copy of the model, so that no other test sees the change.
    TCalcModel* copy = NewCalcModel();
    *copy = *CurrentEstimate->Model;
    copy->Next = nullptr;
    AppendCalcModel(copy);
    CurrentEstimate->Model = copy;
    copy->PhaseMultipliers[kSlotCPLX][4][0] = 0.001f;
    EXPECT_EQ(SteppedRating(CurrentEstimate->Current, kSlotCPLX, true), -1);
    copy->PhaseMultipliers[kSlotCPLX][4][0] = 0.0011f;
    EXPECT_EQ(SteppedRating(CurrentEstimate->Current, kSlotCPLX, true), 4);
    // The rating in use undefined: no step either way.
    copy->PhaseMultipliers[kSlotCPLX][3][0] = 0.0f;
    copy->DevelopmentMultipliers[kSlotCPLX][3] = 0.0f;
    EXPECT_EQ(SteppedRating(CurrentEstimate->Current, kSlotCPLX, false), -1);
}

TEST_F(DirectEditsTest, TheMaintenanceStyleIsSetAndTheEstimateRecalculated)
{
    ASSERT_EQ(Run("dsi 10000"), -1);
    Run("set auto on");
    ASSERT_EQ(CurrentEstimate->MaintenanceStyle, 0);
    CurrentEstimate->Modified = 0;
    side.Clear();
    SetMaintenanceStyle(1);
    EXPECT_EQ(CurrentEstimate->MaintenanceStyle, 1);
    EXPECT_EQ(CurrentEstimate->Modified, 1);
    EXPECT_TRUE(side.Called("FillInMaintenance"));
    // "goto .c" ran as a command: its calculation left the results current.
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(CurrentEstimate->ResultsStale, 0);
    EXPECT_TRUE(side.Called("PaintTotals(refill)"));
    SetMaintenanceStyle(0);
    EXPECT_EQ(CurrentEstimate->MaintenanceStyle, 0);
}

TEST_F(DirectEditsTest, ANewComponentTakesTheFirstFreeNumberWithinTwelveCharacters)
{
    // The top component of a new estimate is Component1.
    ASSERT_EQ(FixedToStr(CurrentEstimate->Root->Name), "Component1");
    EXPECT_EQ(NewComponentName(), "Component2");
    ASSERT_EQ(Run("subcomp component2"), -1);  // names compare without case
    ASSERT_EQ(Run("comp Component4"), -1);
    EXPECT_EQ(NewComponentName(), "Component3");

    Run("set auto off");
    ASSERT_EQ(Run("comp Component3"), -1);
    for (int n = 5; n <= 999; ++n) ASSERT_EQ(Run("comp Component" + std::to_string(n)), -1) << n;
    const std::string name = NewComponentName();
    EXPECT_EQ(name, "Componen1000");
    EXPECT_LE(name.size(), 12u);
}

TEST_F(DirectEditsTest, ARefusedValueRefillsTheFieldThatSentIt)
{
    const struct {
        const char* line;
        const char* refill;
    } cases[] = {
        {"dm 1000", "FillInModifiedPercents(1)"}, {"cm x", "FillInModifiedPercents(0)"},
        {"pact 1000", "FillInPACT"},              {"amcf -1", "FillInAMCF"},
        {"rqcost 100000", "FillInPhaseCost(0)"},  {"mncost x", "FillInPhaseCost(5)"},
        {"wsfp 1 1 1000", "FillInFunctionPoints"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_NE(Run(c.line), -1);
        EXPECT_TRUE(side.Called(c.refill));
        EXPECT_EQ(CurrentEstimate->Modified, 0);
    }
}

}  // namespace
