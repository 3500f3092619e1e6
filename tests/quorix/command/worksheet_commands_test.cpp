// The fifteen worksheet commands, typed as the worksheets send them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "command/dispatcher.h"
#include "command_fixture.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"
#include "engine/calculate.h"

namespace {

// Builds one string from the estimate's inputs so that two snapshots can be compared with a single
// equality check. Modified and ResultsStale are part of it, so a refused command that leaves the
// data alone but sets a flag still fails the comparison.
std::string EstimateInputs()
{
    const TEstimate& e = *CurrentEstimate;
    std::string s;
    Put(s, e.Modified);
    Put(s, e.ResultsStale);
    Put(s, e.ApmSettings);
    // The separator marks where each name ends. Without it, a character moving from the end of one
    // name to the start of the next would give the same string.
    for (const auto& name : e.LaborNames) s += name + '|';
    Put(s, e.LaborRates);
    Put(s, e.StartPoint);
    Put(s, e.Phasing);
    PutComponents(s);
    return s;
}

class WorksheetCommandsTest : public TTypedCommandFixture {
protected:
    // Starts under APM_88 because the APM and MNAPM lines are refused with 56 under the other
    // models used here. Tests that need another model call UseModel first.
    WorksheetCommandsTest() : TTypedCommandFixture("APM_88") {}

    TEstimate& Est() { return *CurrentEstimate; }
    // Increments count from 1 and phases from 0, and the array is indexed by phase first: Delay(3,
    // 2) is Delays[2][2]. An increment of 0 would index before the row.
    float& Delay(int increment, int phase) { return Est().Phasing.Delays[phase][increment - 1]; }
};

// Fills up a WSDISTRIB line, which takes a phase and twelve percentages: "WSDISTRIB 3 100" plus
// this string gives 100 to the first labour class and 0 to the other eleven.
const std::string kZeros11 = " 0 0 0 0 0 0 0 0 0 0 0";

struct ErrorCase {
    std::string line;
    int16_t error;
};

// The lines run one after another on the same estimate. That works because each must leave it
// unchanged, so no case depends on those before it.
TEST_F(WorksheetCommandsTest, BadArgumentsReportOneErrorAndChangeNothing)
{
    // The milestone and delay cases below hold only for this start point; "WSMILESTONE 2 1", for
    // example, is accepted when the start point is 0 or 1.
    ASSERT_EQ(Est().StartPoint, 2);  // PDW, the default
    // A missing argument gives 53 and a surplus one 12; a bad value gives the command's own code,
    // from 54 to 59. The percentages of a distribution must add up to 100 or all be zero, so 60 +
    // 50 and a lone 99 fail. A sum of 100 is not enough either: -50 + 150 is refused for its
    // negative part.
    const ErrorCase cases[] = {
        {"APM 0.31", 55},
        {"APM -0.1", 55},
        {"APM x", 55},
        {"MNAPM 0.5", 55},
        {"APM 0.1 0.2", 12},
        {"WSAPM 4", 53},
        {"WSAPM 4 2 1", 12},
        {"WSAPM 6 1", 54},
        {"WSAPM 0 6", 54},
        {"WSAPM -1 0", 54},
        {"WSNAME 12 Boss", 54},
        {"WSNAME x", 54},
        {"WSNAME * x", 54},
        {"WSNAME -1", 54},
        {"WSCOST 12 0 1", 54},
        {"WSCOST 0 10 1", 54},
        {"WSCOST 0 0 100000", 54},
        {"WSCOST 0 0 -1", 54},
        {"WSCOST 0 0", 53},
        {"WSCOST 0 0 1 1", 12},
        {"WSLANGUAGE 11", 54},
        {"WSLANGUAGE -1", 54},
        {"WSLANGUAGE 1 2", 12},
        {"WSDSIPFP 1000", 58},
        {"WSDSIPFP -1", 58},
        {"WSDSIPFP **", 58},
        {"WSFP 5 0 1", 54},
        {"WSFP 0 3 1", 54},
        {"WSFP 0 0 1000", 54},
        {"WSFP 0 0 x", 54},
        {"WSFP 0 0", 53},
        {"WSFP 0 0 1 1", 12},
        {"WSPCAF 10", 57},
        {"WSPCAF -1", 57},
        {"WSPCAF x", 57},
        {"WSCA 5 0 1", 54},
        {"WSCA 0 3 1", 54},
        {"WSCA 0 0 x", 54},
        {"WSCA 0 0 5.1", 59},
        {"WSCA 0 0 -1", 59},
        {"WSCA 0 0", 53},
        {"WSDISTRIB 2 60 50 0 0 0 0 0 0 0 0 0 0", 54},
        {"WSDISTRIB 2 99" + kZeros11, 54},
        {"WSDISTRIB 2 -50 150 0 0 0 0 0 0 0 0 0 0", 54},
        {"WSDISTRIB 2 x" + kZeros11, 54},
        {"WSDISTRIB 6 0" + kZeros11, 54},
        {"WSDISTRIB 0" + kZeros11, 53},  // twelve numbers, no phase
        {"WSMILESTONE 2 1", 54},  // before the start point
        {"WSMILESTONE 2 7", 54},
        {"WSMILESTONE 1 3", 54},
        {"WSMILESTONE 21 3", 54},
        {"WSMILESTONE 2", 53},
        {"WSMILESTONE 2 3 4", 12},
        {"WSDELAY 1 1 -2", 54},
        {"WSDELAY 1 0 -10", 54},
        {"WSDELAY 1 0 100", 54},
        {"WSDELAY 0 0 1", 54},
        {"WSDELAY 21 1 1", 54},
        {"WSDELAY 1 5 1", 54},
        {"WSDELAY 5 0 0", 54},   // PDW: later increments have no RQ
        {"WSDELAY 5 2 -1", 54},
        {"WSDELAY 5 4 -0.5", 54},
        {"WSDELAY 1 1", 53},
        {"WSSTARTPOINT 4", 54},
        {"WSSTARTPOINT -1", 54},
        {"WSSTARTPOINT 3 3", 12},
        {"WSBREAKAGE 1 10", 54},  // increment 1 has no breakage
        {"WSBREAKAGE 21 10", 54},
        {"WSBREAKAGE 2 100", 54},
        {"WSBREAKAGE 2", 53},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // EstimateInputs is passed as a function, not as a finished string, so the state can be
        // read at more than one moment.
        ExpectRefused(c.line, c.error, EstimateInputs);
    }
}

// The expected code is 2, not the 12 that a surplus argument gives on a shorter line such as
// "WSAPM 4 2 1".
TEST_F(WorksheetCommandsTest, TooLongLabourDistributionIsNoCommand)
{
    // A thirteenth percentage makes fifteen words: the line itself is refused.
    EXPECT_EQ(Run("WSDISTRIB 2 0 0" + kZeros11), 2);
}

// "APM 5" is out of range as well, yet 56 is expected and not 55: the model is checked before the
// value.
TEST_F(WorksheetCommandsTest, ApmAppliesOnlyToTheAdaProcessModel)
{
    for (const char* model : {"COCOMO_II.97", "COCOMO_85", "ADA_87"}) {
        SCOPED_TRACE(model);
        UseModel(model);
        for (const char* line : {"APM 0.2", "MNAPM 0.2", "APM 5"}) {
            SCOPED_TRACE(line);
            // Taken after UseModel, so that the comparison covers the command alone and not the
            // change of model.
            const std::string before = EstimateInputs();
            EXPECT_EQ(Run(line), 56);
            EXPECT_EQ(EstimateInputs(), before);
        }
    }
}

struct SuccessCase {
    std::string line;
    // Receives the estimate and a component node, since some commands store in the one and some in
    // the other; a row leaves the parameter it does not need unnamed.
    std::function<void(TEstimate&, TComponentNode&)> check;
    // Name of the window call expected after the command, with its argument where it has one;
    // nullptr in rows that state no such call.
    const char* fillIn;
    bool stale = true;  // false: a text that the calculation does not read
};

TEST_F(WorksheetCommandsTest, GoodArgumentsStoreTheirValueAndSetBothFlags)
{
    // Many rows sit on the edge of a range, such as APM 0.3001, just above 0.3 and still accepted
    // while 0.31 is not. Names are stored at exactly 17 characters, padded or cut. One space after
    // the number is dropped and further ones are kept, so "WSNAME 3  two" stores a leading space.
    const SuccessCase cases[] = {
        {"APM 0.3",
         [](auto& e, auto&) {
             EXPECT_FLOAT_EQ(e.ApmSettings.Apm, 0.3f);
             // A typed value takes over from the worksheet ratings, so the flag that names the
             // worksheet as source must be off.
             EXPECT_EQ(e.ApmSettings.ApmFromWorksheet, 0);
         },
         "FillInAPMControls"},
        {"APM 0.3001", [](auto& e, auto&) { EXPECT_FLOAT_EQ(e.ApmSettings.Apm, 0.3001f); }, nullptr},
        {"APM 0", [](auto& e, auto&) { EXPECT_FLOAT_EQ(e.ApmSettings.Apm, 0.0f); }, nullptr},
        {"MNAPM .1",
         [](auto& e, auto&) {
             EXPECT_FLOAT_EQ(e.ApmSettings.Mnapm, 0.1f);
             EXPECT_EQ(e.ApmSettings.MnapmFromWorksheet, 0);
         },
         "FillInAPMControls"},
        {"WSAPM 4 2",
         [](auto& e, auto&) {
             EXPECT_EQ(e.ApmSettings.ApmRatings[4], 2);
             // Rating 4 turns on the MNAPM source flag and leaves the APM one off; the next row,
             // with rating 3, expects the reverse.
             EXPECT_EQ(e.ApmSettings.MnapmFromWorksheet, 1);
             EXPECT_EQ(e.ApmSettings.ApmFromWorksheet, 0);
         },
         "FillInAPMControls"},
        {"WSAPM 3 5",
         [](auto& e, auto&) {
             EXPECT_EQ(e.ApmSettings.ApmRatings[3], 5);
             EXPECT_EQ(e.ApmSettings.ApmFromWorksheet, 1);
             EXPECT_EQ(e.ApmSettings.MnapmFromWorksheet, 0);
         },
         nullptr},
        {"WSNAME 3", [](auto& e, auto&) { EXPECT_EQ(e.LaborNames[3], std::string(17, ' ')); }, "FillInLaborCostGrid",
         false},
        {"WSNAME 3  two", [](auto& e, auto&) { EXPECT_EQ(e.LaborNames[3], " two             "); }, nullptr, false},
        {"WSNAME 11 Senior Analyst (Team) X-ray",
         [](auto& e, auto&) { EXPECT_EQ(e.LaborNames[11], "Senior Analyst (T"); }, nullptr, false},
        {"  wsname   0 Lead", [](auto& e, auto&) { EXPECT_EQ(e.LaborNames[0], "Lead             "); }, nullptr, false},
        {"WSCOST 11 9 99999", [](auto& e, auto&) { EXPECT_EQ(e.LaborRates[11][9], 99999); }, "FillInPhaseCost(5)"},
        {"WSLANGUAGE 10",
         [](auto&, auto& n) {
             EXPECT_EQ(n.DsiPerFp.Inherit, 0);
             EXPECT_EQ(n.DsiPerFp.ByLanguage, 1);
             // The argument counts from 0 but the stored language from 1, so 10, the highest
             // accepted, becomes 11.
             EXPECT_EQ(n.DsiPerFp.Language, 11);
             EXPECT_EQ(n.DsiPerFp.Value, 0);
         },
         "FillInDSIperFPForm"},
        {"WSDSIPFP 999",
         [](auto&, auto& n) {
             EXPECT_EQ(n.DsiPerFp.Inherit, 0);
             EXPECT_EQ(n.DsiPerFp.ByLanguage, 0);
             EXPECT_EQ(n.DsiPerFp.Value, 999);
         },
         "FillInFunctionPoints"},
        {"WSDSIPFP *", [](auto&, auto& n) { EXPECT_EQ(n.DsiPerFp.Inherit, 1); }, nullptr},
        {"WSFP 4 2 999",
         [](auto&, auto& n) {
             EXPECT_EQ(n.FunctionPoints.InUse, 1);
             // Counts are indexed in the order of the arguments. WSCA below is the other way
             // round: "WSCA 4 2 5" lands in DegreesOfInfluence[2][4].
             EXPECT_EQ(n.FunctionPoints.Counts[4][2], 999);
         },
         "FillInFunctionPoints"},
        {"WSPCAF 9.99",
         [](auto&, auto& n) {
             EXPECT_EQ(n.Complexity.Inherit, 0);
             EXPECT_FLOAT_EQ(n.Complexity.Factor, 9.99f);
         },
         "FillInFunctionPoints"},
        {"WSPCAF *",
         [](auto&, auto& n) {
             EXPECT_EQ(n.Complexity.Inherit, 1);
             // Returning to the inherited factor also clears the typed one.
             EXPECT_FLOAT_EQ(n.Complexity.Factor, 0.0f);
         },
         nullptr},
        {"WSCA 4 2 5", [](auto&, auto& n) { EXPECT_FLOAT_EQ(n.Complexity.DegreesOfInfluence[2][4], 5.0f); },
         "FillInFPAdjustForm"},
        {"WSDISTRIB 2 0 0" + std::string(" 0 0 0 0 0 0 0 0 0 0"),
         [](auto&, auto& n) { EXPECT_EQ(n.PhaseCosts.FromDistribution[2], 1); }, "FillInPhaseCost(2)"},
        {"WSDISTRIB 5 50 50 0 0 0 0 0 0 0 0 0 0",
         [](auto&, auto& n) {
             // Percent is indexed by labour class first and phase second, although the phase comes
             // first on the command line.
             EXPECT_EQ(n.PhaseCosts.Percent[0][5], 50);
             EXPECT_EQ(n.PhaseCosts.Percent[1][5], 50);
             EXPECT_EQ(n.PhaseCosts.Inherit[5], 0);
             EXPECT_EQ(n.PhaseCosts.FromDistribution[5], 1);
         },
         "FillInPhaseCost(5)"},
        {"WSMILESTONE 2 6", [](auto& e, auto&) { EXPECT_EQ(e.Phasing.Milestones[0], 6); }, "DrawPhasing"},
        {"WSMILESTONE 20 2", [](auto& e, auto&) { EXPECT_EQ(e.Phasing.Milestones[18], 2); }, nullptr},
        {"WSDELAY 1 0 -2", [](auto& e, auto&) { EXPECT_FLOAT_EQ(e.Phasing.Delays[0][0], -2.0f); }, "DrawPhasing"},
        {"WSDELAY 1 0 -9.901", [](auto& e, auto&) { EXPECT_FLOAT_EQ(e.Phasing.Delays[0][0], -9.901f); }, nullptr},
        {"WSDELAY 20 4 99.9", [](auto& e, auto&) { EXPECT_FLOAT_EQ(e.Phasing.Delays[4][19], 99.9f); }, nullptr},
        {"WSDELAY 5 1 -1", [](auto& e, auto&) { EXPECT_FLOAT_EQ(e.Phasing.Delays[1][4], -1.0f); }, nullptr},
        {"WSSTARTPOINT 0", [](auto& e, auto&) { EXPECT_EQ(e.StartPoint, 0); }, "DrawPhasing"},
        {"WSBREAKAGE 20 99", [](auto& e, auto&) { EXPECT_EQ(e.Phasing.Breakage[18], 99); }, "FillInBreakageGrid"},
        {"WSBREAKAGE 2 0", [](auto& e, auto&) { EXPECT_EQ(e.Phasing.Breakage[0], 0); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The check is wrapped in a lambda so that Est() and Node() are looked up when it runs,
        // not while the arguments are being built.
        ExpectStored(c.line, c.fillIn, [&] { c.check(Est(), Node()); }, c.stale);
    }
}

// The first edit copies both model tables into the estimate and then applies the new value on top.
// Later edits must not copy again, or they would undo earlier ones.
TEST_F(WorksheetCommandsTest, FirstLabourEditMakesTheModelTablesTheEstimatesOwn)
{
    TCalcModel& model = *Est().Model;
    // Give the model's table something to copy, and the estimate stale copies.
    model.LaborRates[4][0] = 777;
    model.LaborRates[7][3] = 55;
    // These values differ from the model's, so the test can tell whether the copy really took
    // place.
    Est().LaborRates[4][0] = 1;
    Est().LaborNames[6] = "stale";
    // Puts the estimate on the model tables, which makes the WSCOST that follows a first edit.
    ASSERT_EQ(Run("WSNAME *"), -1);
    EXPECT_EQ(Est().LaborRates[4][0], 1);  // the copies stay as they are

    ASSERT_EQ(Run("WSCOST 0 0 5000"), -1);
    EXPECT_EQ(Est().ApmSettings.LaborTablesFromModel, 0);
    EXPECT_EQ(Est().LaborRates[0][0], 5000);
    EXPECT_EQ(Est().LaborRates[4][0], 777);
    EXPECT_EQ(Est().LaborRates[7][3], 55);
    // Editing a rate brings in the names too: the two tables change owner together.
    EXPECT_EQ(Est().LaborNames[6], model.LaborClassNames[6]);

    // From now on edits keep the estimate's own table.
    ASSERT_EQ(Run("WSNAME 4 Tester"), -1);
    // A second copy from the model would have replaced the 5000 entered earlier.
    EXPECT_EQ(Est().LaborRates[0][0], 5000);
    EXPECT_EQ(Est().LaborNames[4], "Tester           ");
}

TEST_F(WorksheetCommandsTest, ReturningToTheModelTablesMakesTheResultsStale)
{
    ASSERT_EQ(Run("WSCOST 2 0 10"), -1);
    // WSCOST has just set both flags, so they are cleared to show that WSNAME * sets them by
    // itself.
    Est().Modified = 0;
    Est().ResultsStale = 0;
    ASSERT_EQ(Run("WSNAME *"), -1);
    EXPECT_EQ(Est().ApmSettings.LaborTablesFromModel, 1);
    EXPECT_EQ(Est().Modified, 1);
    EXPECT_EQ(Est().ResultsStale, 1);
    EXPECT_TRUE(side.Called("FillInLaborCostGrid"));
}

// The value must be checked before the tables are copied. If the copy came first, a refused line
// would still switch the estimate to its own tables and overwrite the 3 planted here.
TEST_F(WorksheetCommandsTest, RefusedLabourEditKeepsTheModelTables)
{
    Est().LaborRates[2][0] = 3;
    ASSERT_EQ(Run("WSNAME *"), -1);
    EXPECT_EQ(Run("WSCOST 0 0 100000"), 54);
    EXPECT_EQ(Est().ApmSettings.LaborTablesFromModel, 1);
    EXPECT_EQ(Est().LaborRates[2][0], 3);
}

TEST_F(WorksheetCommandsTest, FunctionPointsOnAParentAskBeforeDeletingSubcomponents)
{
    TComponentNode* top = Est().Root;
    // Two levels are built, so that accepting the question has to remove a whole subtree and not
    // just direct children.
    AddChild(AddChild(top, "A"), "A1");
    top->EnteredDsi = 100;
    // Nonzero throughout, like EnteredDsi above, so that the zeros expected later prove a reset.
    top->Adaptation = {1, 20, 30};
    top->FunctionPoints.Counts[1][1] = 4;

    const std::string before = EstimateInputs();
    side.answers = {false};
    // Declining is not an error: the command still returns -1, but nothing is stored and the
    // function point window is filled in again.
    EXPECT_EQ(Run("WSFP 0 0 10"), -1);
    EXPECT_EQ(EstimateInputs(), before);
    EXPECT_TRUE(side.Called("FillInFunctionPoints"));

    side.answers = {true};
    EXPECT_EQ(Run("WSFP 0 0 10"), -1);
    EXPECT_EQ(top->Links.FirstSubcomponent, nullptr);
    EXPECT_EQ(CountComponents(), 1);
    EXPECT_EQ(top->FunctionPoints.InUse, 1);
    EXPECT_EQ(top->FunctionPoints.Counts[0][0], 10);
    EXPECT_EQ(top->FunctionPoints.Counts[1][1], 4);  // the other counts are kept
    // Function points take over as the source of the size, so the directly entered size and the
    // adaptation data are cleared.
    EXPECT_EQ(top->EnteredDsi, 0);
    EXPECT_EQ(top->Adaptation.InUse, 0);
    EXPECT_EQ(top->Adaptation.Adsi, 0);
    EXPECT_EQ(top->Adaptation.Ndsi, 0);
    EXPECT_TRUE(side.Called("FillInADSI"));
    EXPECT_TRUE(side.Called("FillInNDSI"));
}

// The factor is inherited, typed by WSPCAF or derived from the degrees of influence set by WSCA.
// Choosing one source must switch off the others and reset what they held.
TEST_F(WorksheetCommandsTest, ComplexityFactorHasThreeSources)
{
    TComplexity& cx = Node().Complexity;
    cx.DegreesOfInfluence[1][1] = 4.0f;
    cx.DegreesOfInfluence[2][4] = 1.0f;  // the fifteenth cell holds no factor
    ASSERT_EQ(Run("WSPCAF 1.1"), -1);
    EXPECT_EQ(cx.Inherit, 0);
    EXPECT_EQ(cx.FromFactors, 0);
    EXPECT_FLOAT_EQ(cx.Factor, 1.1f);
    // A typed factor puts the fourteen real cells back to 2.5, including the 4.0 set above. With
    // five cells to a row, i = 13 is [2][3], so the loop stops just short of the unused [2][4].
    for (int i = 0; i < 14; ++i) EXPECT_FLOAT_EQ(cx.DegreesOfInfluence[i / 5][i % 5], 2.5f) << i;
    EXPECT_FLOAT_EQ(cx.DegreesOfInfluence[2][4], 1.0f);

    ASSERT_EQ(Run("WSCA 0 0 5"), -1);
    EXPECT_EQ(cx.FromFactors, 1);
    EXPECT_EQ(cx.Inherit, 0);
    // The typed 1.1 is dropped once the factors become the source.
    EXPECT_FLOAT_EQ(cx.Factor, 0.0f);
    EXPECT_FLOAT_EQ(cx.DegreesOfInfluence[0][0], 5.0f);
    EXPECT_FLOAT_EQ(cx.DegreesOfInfluence[0][1], 2.5f);

    EXPECT_EQ(Run("WSPCAF 10"), 57);
    EXPECT_TRUE(side.Called("FillInFPAdjust"));
    EXPECT_EQ(cx.FromFactors, 1);
}

// From increment 2 on, the first phase shown is 0 for start point 0, 1 for start points 1 and 2,
// and 2 for start point 3. Earlier phases take no delay at all, not even 0, and only the first one
// shown may be negative. A milestone may not lie before the start point.
TEST_F(WorksheetCommandsTest, PhaseDelaysFollowTheStartPoint)
{
    struct Case {
        int start;
        std::string line;
        bool accepted;
    };
    const Case cases[] = {
        {0, "WSDELAY 5 0 -1", true},   // the first phase shown may start early
        {0, "WSDELAY 5 1 -1", false},
        {0, "WSDELAY 5 0 3", true},
        {1, "WSDELAY 5 0 0", false},   // no RQ after SSR
        {1, "WSDELAY 5 1 -1", true},
        {1, "WSDELAY 5 2 -1", false},
        {1, "WSDELAY 5 2 1", true},
        {3, "WSDELAY 5 1 0", false},   // neither RQ nor PD after PDR
        {3, "WSDELAY 5 2 -1", true},
        {3, "WSDELAY 5 3 -1", false},
        {3, "WSDELAY 1 1 2", true},    // increment 1 shows every phase
        {3, "WSDELAY 1 0 -1", true},
        {3, "WSMILESTONE 2 2", false},
        {3, "WSMILESTONE 2 3", true},
        {0, "WSMILESTONE 2 0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ": " + c.line);
        // Set directly and not through WSSTARTPOINT, which would also adjust the milestones and
        // delays.
        Est().StartPoint = static_cast<uint8_t>(c.start);
        EXPECT_EQ(Run(c.line), c.accepted ? -1 : 54);
    }
}

// Moving the start point later must leave no value that the commands would now refuse. The closing
// loop proves it by sending each stored delay back: phases 0 and 1 are refused as hidden, the rest
// accepted.
TEST_F(WorksheetCommandsTest, NewStartPointAdjustsMilestonesAndDelays)
{
    // The earliest start point is needed first, since milestone 1 and a delay on phase 0 of
    // increment 3 would be refused under the default.
    ASSERT_EQ(Run("WSSTARTPOINT 0"), -1);
    ASSERT_EQ(Run("WSMILESTONE 3 1"), -1);
    ASSERT_EQ(Run("WSMILESTONE 4 5"), -1);
    ASSERT_EQ(Run("WSDELAY 3 0 -2"), -1);
    ASSERT_EQ(Run("WSDELAY 3 1 4"), -1);
    ASSERT_EQ(Run("WSDELAY 3 2 1.5"), -1);
    ASSERT_EQ(Run("WSDELAY 1 0 -3"), -1);

    ASSERT_EQ(Run("WSSTARTPOINT 3"), -1);
    EXPECT_EQ(Est().StartPoint, 3);
    // Increment 1 has no milestone, so increment n is stored at index n - 2.
    EXPECT_EQ(Est().Phasing.Milestones[1], 3);  // increment 3 raised to PDR
    EXPECT_EQ(Est().Phasing.Milestones[2], 5);  // increment 4 was later already
    // Phases 0 and 1 are no longer shown for increment 3, so their delays of -2 and 4 go back to
    // zero; the 1.5 on phase 2 stays.
    EXPECT_FLOAT_EQ(Delay(3, 0), 0.0f);
    EXPECT_FLOAT_EQ(Delay(3, 1), 0.0f);
    EXPECT_FLOAT_EQ(Delay(3, 2), 1.5f);
    EXPECT_FLOAT_EQ(Delay(1, 0), -3.0f);  // increment 1 is not adjusted
    // every delay left is one the phasing page would accept
    for (int i = 2; i <= 20; ++i)
        for (int p = 0; p < 5; ++p)
            EXPECT_EQ(Run("WSDELAY " + std::to_string(i) + " " + std::to_string(p) + " " +
                          std::to_string(Delay(i, p))),
                      p <= 1 ? 54 : -1)
                << i << " " << p;
}

TEST_F(WorksheetCommandsTest, LabourWorksheetsPriceTheCalculatedEffort)
{
    UseModel("COCOMO_85");
    ASSERT_EQ(Run("DSI 10000"), -1);
    // Starts as true so that the assertion passes only if the calculation clears it.
    bool failed = true;
    CalculateEstimate(failed);
    ASSERT_FALSE(failed);
    const TComponentNode& top = *Est().Root;
    // A copy, while top is a reference: the later calculations overwrite EffortByPhase, and this
    // keeps the first result for comparison.
    const float effort = top.EffortByPhase[3];
    // With zero effort, the cost checks below would pass whatever the rates were.
    ASSERT_GT(effort, 0.0f);
    EXPECT_FLOAT_EQ(top.CostByPhase[3], 0.0f);  // the model's labour costs nothing

    // Code and unit test done by labour class 0 alone, at 5000 a month.
    ASSERT_EQ(Run("WSDISTRIB 3 100" + kZeros11), -1);
    ASSERT_EQ(Run("WSCOST 0 0 5000"), -1);
    CalculateEstimate(failed);
    ASSERT_FALSE(failed);
    // Labour rates and distribution must change only the cost, never the effort.
    EXPECT_FLOAT_EQ(top.EffortByPhase[3], effort);
    // The tolerance scales with the effort, so it allows an error of 0.01 in the rate however
    // large the effort is.
    EXPECT_NEAR(top.CostByPhase[3], 5000.0 * effort, 0.01 * effort);
    // Only phase 3 was given a distribution, so the new rate must not reach phase 4.
    EXPECT_FLOAT_EQ(top.CostByPhase[4], 0.0f);

    // Half of it by a class at 3000: the phase's rate becomes 4000.
    ASSERT_EQ(Run("WSCOST 1 0 3000"), -1);
    ASSERT_EQ(Run("WSDISTRIB 3 50 50 0 0 0 0 0 0 0 0 0 0"), -1);
    CalculateEstimate(failed);
    ASSERT_FALSE(failed);
    // 0.5 * 5000 + 0.5 * 3000 = 4000, each class's rate weighted by its share of the phase.
    EXPECT_NEAR(top.CostByPhase[3], 4000.0 * effort, 0.01 * effort);
}

}  // namespace
