// The Component Data report (four components a page) and the Archive report
// (boxed worksheets), byte for byte, on estimates of the three model
// families.
#include "command/program_state.h"
#include "report_scripts.h"

#include "core/store.h"
#include "reports/text_reports.h"

namespace {

const TReportScript kScripts[] = {
    {"compdata.cmd", {"compdata.rep", "archive.rep"},
     "COCOMO_85: five components on two pages (the second with one filled column), a parent marked +, the top "
     "component's increments 1 to 3, SCED low as 85%, an own maintenance rating and its inherited copies, an "
     "entered multiplier, slots the model does not define, adapted and function-point sizes with their marks, "
     "and a component of DSI 0"},
    {"ada.cmd", {"ada.rep"},
     "APM_88: APM from the conformance worksheet in marks, MNAPM typed, the worksheet's rating texts, and MODP "
     "without a maintenance part although one was stored under another model"},
    {"cocomo2.cmd", {"cocomo2.rep"},
     "COCOMO_II.97: SCED very low as 75%, a maintenance rating of ACAP, a function-point component whose "
     "complexity factor comes from its degrees of influence"},
};

class ComponentReportScripts : public ReportScriptTest {};

TEST_P(ComponentReportScripts, WriteTheExpectedBytes) { RunAndCompare(); }

INSTANTIATE_TEST_SUITE_P(Reports, ComponentReportScripts, ::testing::ValuesIn(kScripts), ScriptTestName);

class ComponentReports : public ReportFixture {};

// Either report, on an estimate whose calculation fails, writes nothing.
TEST_F(ComponentReports, FailedCalculationWritesNothing)
{
    for (const char* word : {"clef", "component", "archive", "staff", "cost", "milestones"}) {
        SCOPED_TRACE(word);
        ResetProgramState();
        side.boxes.clear();
        RunAll({"set auto off", "dbselect cocomo_85", "mode embedded", "dsi 2000000000", "rely vhigh", "cplx xhigh"});
        EXPECT_EQ(Run(std::string("print ") + word + " failed.rep"), 45);
        EXPECT_EQ(Read(dir / "failed.rep"), "");
        EXPECT_EQ(side.boxes.size(), 1u);
    }
}

// A saved estimate shows its file name; the reports change neither the
// current component nor the estimate's flags.
TEST_F(ComponentReports, ArchiveOfASavedEstimateShowsItsFile)
{
    RunAll({"dbselect cocomo_85", "subcomponent A", "dsi 3000", "comp B", "dsi 4000", "save saved.qes"});
    TComponentNode* const current = CurrentEstimate->Current;
    ASSERT_EQ(CurrentEstimate->Modified, 0);
    ASSERT_EQ(Run("print archive archive.rep"), -1);
    ASSERT_EQ(Run("print clef"), -1);
    const std::string text = Read(dir / "archive.rep");
    EXPECT_NE(text.find("\r\n File: " + CurrentEstimate->FileName + "\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Not saved."), std::string::npos);
    EXPECT_EQ(CurrentEstimate->Current, current);
    EXPECT_EQ(CurrentEstimate->Modified, 0);
}

}  // namespace
