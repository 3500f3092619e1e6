// What the component worksheets do without a command: Cancel putting back
// what a worksheet kept, the two derive choices, the language list and the
// labour distribution.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "command/worksheet_edits.h"
#include "command_fixture.h"
#include "core/state.h"
#include "core/store.h"
#include "engine/calculate.h"
#include "engine/inherit.h"

namespace {

// Holds the start state the worksheet tests share, on the model named in the constructor. The
// tests change the estimate through command lines, then look at its fields and at side, the record
// of refill calls and command lines.
class WorksheetEditsTest : public TTypedCommandFixture {
protected:
    WorksheetEditsTest() : TTypedCommandFixture("COCOMO_II.97") {}

    // Adapted code, so that every reuse setting changes the effort; results
    // calculated, automatic re-calculation on, nothing modified.
    void AdaptedAndCalculated()
    {
        RunAll({"ADSI 20000", "NDSI 5000", "DM 20", "CM 30", "IM 40", "SWUNDERSTAND 30", "MNUNDERSTAND 30", "UNFAMILIAR 0.4",
                "MNUNFAMILIAR 0.3"});
        // Maintenance by the COCOMO II style, so that its reuse settings count.
        Est().MaintenanceStyle = 1;
        // The style above is written straight into the estimate, so it has to stand before this:
        // the results that the next line finds up to date must already count it.
        RunAll({"AMCF 20", "set auto on"});
        ASSERT_EQ(Est().ResultsStale, 0);
        // Cleared after the commands, so that a 1 seen later comes from the step under test.
        Est().Modified = 0;
        side.Clear();
    }
    // Reads the global at each call, so it follows a change of the current estimate, which must
    // not be null.
    TEstimate& Est() { return *CurrentEstimate; }
};

// One worksheet with two commands that change it, a reader for the fields that Cancel has to bring
// back, and the refill call expected with them.
struct KeepCase {
    TWorksheetKind kind;
    const char* first;   // two settings chosen one after the other
    const char* second;
    std::function<std::string()> fields;  // the worksheet's fields, as bytes
    const char* fillIn;
};

// Packs Code and then Value into one string, so that a single comparison covers both; the overload
// below does the same for settings with a real value.
std::string ReuseBytes(const TReuseSetting16& s)
{
    std::string out;
    Put(out, s.Code);
    Put(out, s.Value);
    return out;
}

std::string ReuseBytes(const TReuseSettingReal& s)
{
    std::string out;
    Put(out, s.Code);
    Put(out, s.Value);
    return out;
}

// Goes through the globals at each call, which lets the lambdas of the case table capture nothing
// and still see the component that is current when they run.
TComponentNode& Cur() { return *CurrentEstimate->Current; }

// Two choices follow one Keep, so PutBack must return to the state at Keep and not to the one
// between the choices. For SWUNDERSTAND that is 30, reached from 40 past the f choice.
TEST_F(WorksheetEditsTest, CancelAfterTwoChoicesPutsBackFieldsFlagsAndTotals)
{
    const KeepCase cases[] = {
        {TWorksheetKind::Assessment, "ASSESSMENT b", "ASSESSMENT 7",
         [] { return ReuseBytes(Cur().AssessmentSetting); }, "FillInAA"},
        {TWorksheetKind::Understanding, "SWUNDERSTAND f", "SWUNDERSTAND 40",
         [] { return ReuseBytes(Cur().UnderstandingSetting); }, "FillInSU"},
        {TWorksheetKind::Unfamiliarity, "UNFAMILIAR f", "UNFAMILIAR 0.9",
         [] { return ReuseBytes(Cur().UnfamiliaritySetting); }, "FillInUNFM"},
        {TWorksheetKind::MaintenanceUnderstanding, "MNUNDERSTAND =", "MNUNDERSTAND 45",
         [] { return ReuseBytes(Cur().MaintenanceUnderstandingSetting); }, "FillInSUMN"},
        {TWorksheetKind::MaintenanceUnfamiliarity, "MNUNFAMILIAR a", "MNUNFAMILIAR 0.75",
         [] { return ReuseBytes(Cur().MaintenanceUnfamiliaritySetting); }, "FillInMNUNFM"},
        {TWorksheetKind::ComplexityAdjustment, "WSPCAF 1.2", "WSCA 2 1 5",
         [] {
             std::string s;
             Put(s, Cur().Complexity);
             return s;
         },
         "FillInFunctionPoints"},
        {TWorksheetKind::LinesPerFunctionPoint, "WSLANGUAGE 2", "WSDSIPFP 77",
         [] {
             std::string s;
             Put(s, Cur().DsiPerFp);
             return s;
         },
         "FillInFunctionPoints"},
    };
    for (const KeepCase& k : cases) {
        SCOPED_TRACE(k.first);
        UseModel("COCOMO_II.97");
        AdaptedAndCalculated();
        // These two settings act on function points, so the component gets some before its effort
        // can react. The commands come after AdaptedAndCalculated has cleared Modified, hence the
        // second clearing.
        if (k.kind == TWorksheetKind::ComplexityAdjustment || k.kind == TWorksheetKind::LinesPerFunctionPoint) {
            RunAll({"WSFP 0 0 30", "set auto on"});
            Est().Modified = 0;
        }
        ASSERT_EQ(Est().ResultsStale, 0);
        const std::string before = k.fields();
        const float effort = Est().NominalEffortTotal;
        // Folds the root's phase efforts and its maintenance size into one number, so that a
        // choice touching maintenance alone is noticed as well.
        const auto efforts = [] {
            double sum = 0;
            for (float e : CurrentEstimate->Root->EffortByPhase) sum += e;
            return sum + CurrentEstimate->Root->MaintenanceSize;
        };
        const double effortsBefore = efforts();

        TWorksheetKeep keep;
        keep.Keep(k.kind);
        RunAll({k.first, k.second});
        // Proves that the choices had an effect; without it the equalities after PutBack would
        // hold even if PutBack did nothing.
        ASSERT_NE(k.fields(), before);
        ASSERT_NE(efforts(), effortsBefore) << "the choices should change the effort";
        // Drops what the two choices recorded, so that the refill, paint and command checks below
        // see PutBack alone.
        side.Clear();

        keep.PutBack();
        EXPECT_EQ(k.fields(), before);
        EXPECT_EQ(Est().Modified, 0);
        // Calculated again for what was put back: the totals are those of before.
        EXPECT_EQ(Est().ResultsStale, 0);
        EXPECT_FLOAT_EQ(Est().NominalEffortTotal, effort);
        EXPECT_DOUBLE_EQ(efforts(), effortsBefore);
        EXPECT_TRUE(side.Called(k.fillIn));
        EXPECT_TRUE(side.Called("PaintTotals(refill)")) << "totals not refreshed";
        EXPECT_TRUE(side.commandList.empty() || side.commandList.back().empty()) << "Cancel sent a command";
    }
}

// PutBack follows Keep with no command between. Modified starts at 1 and the stale flag takes both
// values, so a PutBack that cleared or set the flags blindly would fail, while the refill is still
// expected.
TEST_F(WorksheetEditsTest, CancelWithoutAChangePutsBackTheFlagsAsTheyWere)
{
    for (uint8_t stale : {0, 1}) {
        UseModel("COCOMO_II.97");
        Est().ResultsStale = stale;
        Est().Modified = 1;
        TWorksheetKeep keep;
        keep.Keep(TWorksheetKind::Assessment);
        // The choice that is already the component's, sent again: no change.
        const std::string before = ReuseBytes(Cur().AssessmentSetting);
        side.Clear();
        keep.PutBack();
        EXPECT_EQ(ReuseBytes(Cur().AssessmentSetting), before);
        EXPECT_EQ(Est().ResultsStale, stale);
        EXPECT_EQ(Est().Modified, 1);
        EXPECT_TRUE(side.Called("FillInAA"));
    }
}

// With automatic calculation off, PutBack leaves the results marked stale, though Modified returns
// to the 0 it had at Keep.
TEST_F(WorksheetEditsTest, CancelAfterAutomaticCalculationWasOffLeavesTheResultsStale)
{
    AdaptedAndCalculated();
    Run("set auto off");
    TWorksheetKeep keep;
    keep.Keep(TWorksheetKind::Understanding);
    ASSERT_EQ(Run("SWUNDERSTAND b"), -1);
    keep.PutBack();
    EXPECT_EQ(Est().ResultsStale, 1);
    EXPECT_EQ(Est().Modified, 0);
}

// Keep is taken on the root, PutBack runs with the child current, and neither the root's setting
// nor Modified may change.
TEST_F(WorksheetEditsTest, CancelOnAnotherComponentChangesNothing)
{
    TComponentNode* child = AddChild(Est().Root, "Child");
    TWorksheetKeep keep;
    keep.Keep(TWorksheetKind::Assessment);
    ASSERT_EQ(Run("ASSESSMENT c"), -1);
    Est().Current = child;
    Est().Modified = 1;
    // Read after the command, so the value expected to stay is the chosen c and not the kept one.
    const std::string rootAa = ReuseBytes(Est().Root->AssessmentSetting);
    keep.PutBack();
    EXPECT_EQ(ReuseBytes(Est().Root->AssessmentSetting), rootAa);
    EXPECT_EQ(Est().Modified, 1);
}

// The factor goes from the entered 1.20 to the 1.0 built from the degrees. Automatic calculation
// is on, yet the derive step itself leaves the results stale and sends no command.
TEST_F(WorksheetEditsTest, DerivingTheFactorSwitchesItsSourceWithoutACalculation)
{
    RunAll({"WSFP 1 1 20", "WSPCAF 1.20", "set auto on"});
    ASSERT_EQ(Est().ResultsStale, 0);
    Est().Modified = 0;
    ASSERT_NEAR(GetComplexityAdjustmentFactor(&Cur()), 1.2, 1e-6);
    side.Clear();

    DeriveComplexityFromFactors();
    EXPECT_EQ(Cur().Complexity.Inherit, 0);
    EXPECT_EQ(Cur().Complexity.FromFactors, 1);
    // Fourteen degrees of 2.5 (reset by the entered factor): 0.65 + 0.35.
    EXPECT_NEAR(GetComplexityAdjustmentFactor(&Cur()), 1.0, 1e-5);
    EXPECT_EQ(Est().ResultsStale, 1);
    EXPECT_EQ(Est().Modified, 1);
    EXPECT_TRUE(side.Called("FillInFPAdjust"));
    EXPECT_TRUE(side.Called("FillInFPAdjustForm"));
    EXPECT_FALSE(side.Called("PaintTotals(refill)")) << "no calculation";
    EXPECT_TRUE(side.commandList.empty() || side.commandList.back().empty());
}

// Deriving marks the estimate modified and stale; PutBack then has to undo the ByLanguage switch
// as well as both flags, after which the entered 77 counts again.
TEST_F(WorksheetEditsTest, DerivingLinesPerFunctionPointThenCancelPutsBothFlagsBack)
{
    RunAll({"WSFP 0 0 10", "WSDSIPFP 77", "set auto on"});
    Est().Modified = 0;
    ASSERT_EQ(Est().ResultsStale, 0);
    TWorksheetKeep keep;
    keep.Keep(TWorksheetKind::LinesPerFunctionPoint);
    DeriveDsiPerFpFromLanguage();
    EXPECT_EQ(Est().Modified, 1);
    EXPECT_EQ(Est().ResultsStale, 1);
    EXPECT_EQ(Cur().DsiPerFp.ByLanguage, 1);
    keep.PutBack();
    EXPECT_EQ(Cur().DsiPerFp.ByLanguage, 0);
    EXPECT_EQ(GetDsiPerFunctionPoint(&Cur()), 77);
    EXPECT_EQ(Est().Modified, 0);
    EXPECT_EQ(Est().ResultsStale, 0);
}

// Languages are numbered from 1 in the component and from 0 in the model's table, so language 1
// reads LanguageDsiPerFp[0] and 0 means none.
TEST_F(WorksheetEditsTest, DerivingFromNoLanguageTakesTheFirstOfTheList)
{
    Cur().DsiPerFp.Language = 0;  // none chosen, as an estimate file may hold
    DeriveDsiPerFpFromLanguage();
    EXPECT_EQ(Cur().DsiPerFp.Language, 1);
    EXPECT_EQ(GetDsiPerFunctionPoint(&Cur()), Est().Model->Languages.LanguageDsiPerFp[0]);
    EXPECT_TRUE(side.Called("FillInDSIperFPForm"));
}

TEST_F(WorksheetEditsTest, LanguageListStopsAtTheFirstBlankName)
{
    TCalcModel model = *Est().Model;
    for (int i = 0; i < kLanguageCount; ++i) model.Languages.LanguageNames[i] = "Lang" + std::to_string(i);
    EXPECT_EQ(ModelLanguageNames(model).size(), 11u);
    // Blank means a full width of spaces. With slot 6 blank, Lang0 to Lang5 are listed and the
    // named slots after it are left out.
    model.Languages.LanguageNames[6] = std::string(kLanguageNameLength, ' ');
    const auto names = ModelLanguageNames(model);
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[5], "Lang5");
}

// ---- Labour distribution ----------------------------------------------------------

std::string PhaseCostBytes()
{
    std::string s;
    Put(s, Cur().PhaseCosts);
    return s;
}

// Each column is tried in phase 2 while the other phases stay at zero, which is valid too. The
// pair 150 and -50 shows that a total of 100 is not enough by itself.
TEST_F(WorksheetEditsTest, OnlyColumnsTotallingZeroOrHundredAreValid)
{
    struct Case {
        std::vector<int16_t> column;  // the first classes of phase 2
        bool valid;
    };
    const Case cases[] = {
        {{}, true}, {{100}, true}, {{60, 40}, true}, {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100}, true},
        {{60, 30}, false}, {{99}, false}, {{60, 50}, false}, {{101}, false}, {{150, -50}, false},
    };
    for (const Case& k : cases) {
        TLaborPercentages d;
        for (size_t i = 0; i < k.column.size(); ++i) d.Percent[2][i] = k.column[i];
        EXPECT_EQ(DistributionValid(d), k.valid) << ::testing::PrintToString(k.column);
    }
}

// The good column stands in phase 0, ahead of the bad one in phase 2 (60 + 30 = 90), so the whole
// grid must be checked before the first column is written.
TEST_F(WorksheetEditsTest, RefusedDistributionWritesNothing)
{
    RunAll({"DSI 10000", "DDCOST 6000"});
    Est().Modified = 0;
    const std::string before = PhaseCostBytes();
    TLaborPercentages d;
    d.Percent[0][0] = 100;   // a good column ...
    d.Percent[2][0] = 60;    // ... and a bad one
    d.Percent[2][1] = 30;
    side.Clear();
    EXPECT_FALSE(ApplyLaborDistribution(d));
    EXPECT_EQ(PhaseCostBytes(), before);
    EXPECT_EQ(Est().Modified, 0);
    EXPECT_TRUE(side.commandList.empty() || side.commandList.back().empty());
}

TEST_F(WorksheetEditsTest, HundredColumnsAreWrittenAndZeroColumnsKeepTheirDistribution)
{
    // Phase 4 gets a distribution of 25 and 75 that must survive, phase 2 a plain cost that must
    // give way.
    RunAll({"DSI 10000", "WSDISTRIB 4 0 25 75 0 0 0 0 0 0 0 0 0", "DDCOST 6000", "PDCOST *"});
    Est().Modified = 0;
    TLaborPercentages d;
    d.Percent[2][0] = 60;
    d.Percent[2][3] = 40;
    d.Percent[1][11] = 100;
    side.Clear();
    ASSERT_TRUE(ApplyLaborDistribution(d));
    const TPhaseCosts& pc = Cur().PhaseCosts;
    for (int p : {1, 2}) {
        EXPECT_EQ(pc.FromDistribution[p], 1);
        EXPECT_EQ(pc.Inherit[p], 0);
        EXPECT_EQ(pc.CostPerMonth[p], 0);
    }
    // The grid is indexed by phase and then class, the component by class and then phase: the 40
    // put in at [2][3] is read back at [3][2].
    EXPECT_EQ(pc.Percent[0][2], 60);
    EXPECT_EQ(pc.Percent[3][2], 40);
    EXPECT_EQ(pc.Percent[11][1], 100);
    // IT's column was all zeros in the grid: its earlier distribution stays.
    EXPECT_EQ(pc.FromDistribution[4], 1);
    EXPECT_EQ(pc.Percent[1][4], 25);
    EXPECT_EQ(pc.Percent[2][4], 75);
    EXPECT_EQ(Est().Modified, 1);
    // One "goto .c" for the whole distribution, and every phase refilled.
    int gotos = 0;
    for (const std::string& line : side.commandList) gotos += line.rfind("goto .c", 0) == 0;
    EXPECT_EQ(gotos, 1);
    for (int p = 0; p < 6; ++p) EXPECT_TRUE(side.Called("FillInPhaseCost(" + std::to_string(p) + ")"));
}

// An all-zero grid is valid, so the call returns true, but with no column to write it must leave
// Modified alone.
TEST_F(WorksheetEditsTest, AllZeroDistributionSendsNoCommand)
{
    Est().Modified = 0;
    const std::string before = PhaseCostBytes();
    side.Clear();
    EXPECT_TRUE(ApplyLaborDistribution(TLaborPercentages{}));
    EXPECT_EQ(PhaseCostBytes(), before);
    EXPECT_EQ(Est().Modified, 0);
    EXPECT_TRUE(side.commandList.empty() || side.commandList.back().empty());
}

// The first number of the command is the phase and the twelve after it are classes: 10 + 20 + 30 +
// 40 gives the total of 100 in phase 5.
TEST_F(WorksheetEditsTest, ComponentsDistributionIsReadByPhaseAndClass)
{
    RunAll({"WSDISTRIB 5 10 20 30 40 0 0 0 0 0 0 0 0"});
    const TLaborPercentages d = ComponentLaborDistribution();
    EXPECT_EQ(d.Percent[5][0], 10);
    EXPECT_EQ(d.Percent[5][3], 40);
    EXPECT_EQ(ColumnTotal(d, 5), 100);
    EXPECT_EQ(ColumnTotal(d, 0), 0);
}

class LaborDistributionReportTest : public TFileCommandFixture<> {
protected:
    LaborDistributionReportTest() : TFileCommandFixture("quorix-labour-report-") {}

    std::string Report()
    {
        EXPECT_EQ(Run("PRINT DETAILS details.rep"), -1);
        // Binary, so that the carriage returns that end the report's lines are kept; the test
        // searches for one.
        std::ifstream in(dir / "details.rep", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(LaborDistributionReportTest, AppliedDistributionChangesTheCostsOfTheDetailsReport)
{
    // Class 0 costs 5000 and class 1 costs 3000, so an even split prices a month at 0.5 x 5000 +
    // 0.5 x 3000 = 4000.
    RunAll({"dbselect cocomo_85", "mode organic", "dsi 10000", "WSCOST 0 0 5000", "WSCOST 1 0 3000"});
    const std::string before = Report();
    const float effort = CurrentEstimate->Root->EffortByPhase[2];
    ASSERT_GT(effort, 0.0f);
    ASSERT_FLOAT_EQ(CurrentEstimate->Root->CostByPhase[2], 0.0f);

    TLaborPercentages d;
    d.Percent[2][0] = 50;
    d.Percent[2][1] = 50;
    ASSERT_TRUE(ApplyLaborDistribution(d));
    // The design phase is now priced at the mean of the two classes.
    EXPECT_NEAR(CurrentEstimate->Root->CostByPhase[2], 4000.0 * effort, 0.01 * effort);
    const std::string after = Report();
    EXPECT_NE(after, before);
    // Its cost in thousands, on the phase's line.
    const size_t line = after.find("DD -- Detailed Design");
    ASSERT_NE(line, std::string::npos);
    // Cuts the text at the end of the phase's line, so that the same figure elsewhere in the
    // report cannot satisfy the check.
    EXPECT_NE(after.substr(line, after.find('\r', line) - line).find(FormatReal(4.0f * effort, 8, 1)),
              std::string::npos);
}

}  // namespace
