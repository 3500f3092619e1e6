// The Cost & Breakage, Effort & Breakage, Increment Detail and Increment
// Summary text reports, byte for byte, on small estimates built by command
// lines; the two-increment case of the schedule shows its own figures.
#include "command/program_state.h"
#include "report_scripts.h"

#include "core/store.h"
#include "reports/text_reports.h"

namespace {

const TReportScript kScripts[] = {
    {"increments.cmd", {"increments.rep"},
     "two increments of 10,000 DSI under COCOMO_85 with phase costs: Increment Summary, both breakage reports "
     "with their Initial RQ & PD lines, one page per increment, Increment Detail, and the three charts"},
    {"single.cmd", {"single.rep"},
     "one increment with a leaf of size 0: no Initial RQ & PD and no breakage line, a grand total marked *, "
     "milestone \"  -\" and breakage \"  0%\""},
    {"three.cmd", {"three.rep"},
     "three increments under COCOMO_87 with breakage 10 % and 25 %, start point SSR, milestones PDR and CDR "
     "and delays (one negative): three printed pages with breakage lines, and the Milestone Chart"},
    {"ten.cmd", {"ten.rep"},
     "leaves in increments 1 and 10: the empty increments between them and the \" Inc 10 Total\" line"},
};

class IncrementReportScripts : public ReportScriptTest {};

TEST_P(IncrementReportScripts, WriteTheExpectedBytes) { RunAndCompare(); }

INSTANTIATE_TEST_SUITE_P(Reports, IncrementReportScripts, ::testing::ValuesIn(kScripts), ScriptTestName);

class IncrementReports : public ReportFixture {
protected:
    // The two-increment case of the schedule: COCOMO_85, organic, two leaves
    // of 10,000 DSI in increments 1 and 2, breakage 0, start point SDR,
    // milestone SDR, no delays.
    void BuildTwoIncrements()
    {
        RunAll({"dbselect cocomo_85", "mode organic", "rqcost 1000", "pdcost 1000", "ddcost 1000", "ctcost 1000",
                "itcost 1000", "subcomponent A", "dsi 10000", "comp B", "dsi 10000", "increment 2", "wsstartpoint 0",
                "wsmilestone 2 0", "wsbreakage 2 0"});
    }
};

// Efforts 2.154 + 5.745 + 8.797 + 14.003 + 7.360 and, for the initial part,
// 2.306 + 6.150 in increment 1, 2.154 + 6.085 + 9.318 + 14.832 + 7.797 in increment 2;
// at 1000 a month the costs in thousands equal the efforts. Both increments
// start at month 0; increment 1 ends at 9.476 + 2.339, increment 2 at 8.718 + 2.391.
TEST_F(IncrementReports, SummaryOfTwoIncrementsShowsTheScheduleFigures)
{
    BuildTwoIncrements();
    ASSERT_EQ(Run("print incsummary summary.rep"), -1);
    EXPECT_EQ(Read(dir / "summary.rep"),
              Lines({" Quorix       ******** Increment Summary Report *********       Page:   1",
                     "",
                     " Estimate Name/ID: Estimate1          Process Model:    Standard INT  01/02/03",
                     " Database Name/ID: COCOMO_85    5.00  Development Mode: Organic       04:05:06",
                     " - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -",
                     "",
                     " Starting point for each increment: SDR",
                     "",
                     "              Break   Effort in                             Start        Stop",
                     " Incr     DSI -age   Staff-Months    Cost (K$)   Milestone  Month Months Month",
                     " ---- ------- -----  ------------  ------------  ---------  ----- ------ -----",
                     "    1   10000    -           46.5          46.5          -    0.0   11.8  11.8 ",
                     "    2   10000    0%          40.2          40.2        SDR    0.0   11.1  11.1 "}) +
                  "\f");
}

// Every writer of this family, on an estimate whose calculation fails,
// writes nothing at all, and the calculation's error is the only box.
TEST_F(IncrementReports, FailedCalculationWritesNothing)
{
    for (const char* word : {"cbreakage", "ebreakage", "incdetails", "incsummary"}) {
        SCOPED_TRACE(word);
        ResetProgramState();
        side.boxes.clear();
        RunAll({"set auto off", "dbselect cocomo_85", "mode embedded", "dsi 2000000000", "rely vhigh", "cplx xhigh"});
        EXPECT_EQ(Run(std::string("print ") + word + " failed.rep"), 45);
        EXPECT_EQ(Read(dir / "failed.rep"), "");
        ASSERT_EQ(side.boxes.size(), 1u);
        EXPECT_EQ(CurrentEstimate->ResultsStale, 1);
    }
}

// With output off (DISPLAY) the writers only bring the results up to date.
TEST_F(IncrementReports, DisplayOnlyCalculates)
{
    BuildTwoIncrements();
    int cost = 2000;
    for (const char* word : {"cbreakage", "ebreakage", "incdetails", "incsummary"}) {
        SCOPED_TRACE(word);
        // A successful calculation switches automatic re-calculation on again.
        ASSERT_EQ(Run("set auto off"), -1);
        ASSERT_EQ(Run("rqcost " + std::to_string(++cost)), -1);
        ASSERT_EQ(CurrentEstimate->ResultsStale, 1);
        EXPECT_EQ(Run(std::string("display ") + word), -1);
        EXPECT_EQ(CurrentEstimate->ResultsStale, 0);
    }
    EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
