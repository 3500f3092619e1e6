// The Estimate Comparison text report: one, two and three columns byte for
// byte, the errors of its estimate list, and the current estimate and
// components put back however the report ends.
#include "report_scripts.h"

#include "core/checked.h"
#include "core/store.h"
#include "core/text.h"
#include "reports/catalogue.h"
#include "reports/text_reports.h"

namespace {

const TReportScript kScripts[] = {
    {"compare.cmd", {"compare.rep"},
     "three estimates of the three model families (COCOMO_85 in two increments, APM_88 in one, COCOMO_II.97 of "
     "size 0), compared in three columns, then two (a list of one other estimate takes the current one "
     "second), then one (a list of the current estimate alone)"},
};

class CompareScripts : public ReportScriptTest {};

TEST_P(CompareScripts, WriteTheExpectedBytes) { RunAndCompare(); }

INSTANTIATE_TEST_SUITE_P(Reports, CompareScripts, ::testing::ValuesIn(kScripts), ScriptTestName);

class CompareReport : public ReportFixture {
protected:
    // Three estimates A, B, C of two components each; C is current.
    void BuildThree()
    {
        RunAll({"estcreate A", "dbselect cocomo_85", "subcomponent A1", "dsi 5000", "comp A2", "dsi 6000",
                "estcreate B", "dbselect apm_88", "subcomponent B1", "dsi 7000", "comp B2", "dsi 8000", "estcreate C",
                "dbselect cocomo_ii.97", "subcomponent C1", "dsi 9000", "comp C2", "dsi 1000"});
        a = FindEstimate("A");
        b = FindEstimate("B");
        c = FindEstimate("C");
        ASSERT_TRUE(a && b && c);
    }

    TEstimate* a = nullptr;
    TEstimate* b = nullptr;
    TEstimate* c = nullptr;
};

TEST_F(CompareReport, ListErrorsAreReportedAndNothingIsWritten)
{
    BuildThree();
    const std::string error51 =
        " A \")\" is required to terminate the list of\n estimate names (up to 3 names are allowed).";
    struct Case {
        const char* line;
        int16_t error;
        std::string box;
    };
    const Case cases[] = {
        {"estcompare ( A B C", 51, error51},
        {"estcompare ( A B C A )", 51, error51},
        {"print estcompare ( A B C out.rep", 51, error51},
        {"estcompare A B C A", 12, " Too many arguments.\n"},
        {"print estcompare A B", 12, " Too many arguments.\n"},
        {"estcompare ( A Nobody )", 6, " Can't find estimate with specified name.\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        side.boxes.clear();
        side.calls.clear();
        EXPECT_EQ(Run(k.line), k.error);
        ASSERT_EQ(side.boxes.size(), 1u);
        EXPECT_EQ(side.boxes[0].text, k.box);
        EXPECT_EQ(std::count(side.calls.begin(), side.calls.end(), "ShowReport(33)"), 0);
        EXPECT_TRUE(fs::is_empty(dir));
        EXPECT_EQ(CurrentEstimate, c);
    }
}

// Three loaded estimates named in a list give three columns in list order;
// the default list is the current estimate and the first two others (the
// start-up estimate Estimate1 and A).
TEST_F(CompareReport, ThreeEstimatesGiveThreeColumns)
{
    BuildThree();
    ASSERT_EQ(Run("print estcompare ( B C A ) listed.rep"), -1);
    ASSERT_EQ(Run("print estcompare default.rep"), -1);
    struct Case {
        const char* file;
        const char* names;
        const char* types;
    };
    const Case cases[] = {
        {"listed.rep", " Estimate Name                         B                  C                  A      ",
         " Database Type                  1988 Ada          COCOMO II           Standard"},
        {"default.rep", " Estimate Name                         C          Estimate1                  A      ",
         " Database Type                 COCOMO II          COCOMO II           Standard"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        const std::string text = Read(dir / k.file);
        EXPECT_NE(text.find(std::string("\r\n") + k.names + "\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("\r\n") + k.types + "\r\n"), std::string::npos);
    }
    EXPECT_EQ(CurrentEstimate, c);
}

// Stale estimates are calculated, each while it is current; afterwards the
// current estimate and every current component are what they were, also
// when a calculation fails (then nothing is written).
TEST_F(CompareReport, CurrentEstimateAndComponentsComeBack)
{
    BuildThree();
    RunAll({"estselect A", "goto A1", "estselect B", "set auto off", "dsi 2000000000", "mode embedded", "rely vhigh",
            "cplx xhigh", "goto B1", "estselect C", "goto C1", "set auto off", "dsi 8000"});
    TComponentNode* const currents[3] = {a->Current, b->Current, c->Current};
    ASSERT_EQ(FixedToStr(b->Current->Name), "B1");
    ASSERT_EQ(c->ResultsStale, 1);
    side.boxes.clear();

    // B is too large to calculate: the report stops at its column.
    EXPECT_EQ(Run("print estcompare ( C A B ) failed.rep"), 45);
    EXPECT_EQ(Read(dir / "failed.rep"), "");
    EXPECT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(CurrentEstimate, c);
    EXPECT_EQ(c->ResultsStale, 0);
    EXPECT_EQ(a->ResultsStale, 0);
    EXPECT_EQ(b->ResultsStale, 1);

    // Without B it writes, and still leaves everything as it was.
    EXPECT_EQ(Run("print estcompare ( A C ) written.rep"), -1);
    EXPECT_NE(Read(dir / "written.rep"), "");
    EXPECT_EQ(CurrentEstimate, c);
    const TEstimate* estimates[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(estimates[i]->Current, currents[i]) << i;
}

// A fault inside a compared estimate's calculation leaves the report through
// an exception; the current estimate and components are put back first.
TEST_F(CompareReport, FaultInACalculationPutsTheCurrentEstimateBack)
{
    BuildThree();
    RunAll({"estselect B", "goto B2", "estselect A", "goto A2"});
    TComponentNode* const bCurrent = b->Current;
    TComponentNode* const aCurrent = a->Current;
    b->ResultsStale = 1;
    b->Root->Links.FirstSubcomponent->Increment = 99;  // not an increment: a range fault
    ReportOutputOn = false;
    EXPECT_THROW(WriteEstimateComparisonReport(a, b, c), QuorixError);
    EXPECT_EQ(CurrentEstimate, a);
    EXPECT_EQ(a->Current, aCurrent);
    EXPECT_EQ(b->Current, bCurrent);
    ASSERT_NE(ComponentOrder.Tree[0], nullptr);
    EXPECT_EQ(ComponentOrder.Tree[0], a->Root);
    b->Root->Links.FirstSubcomponent->Increment = 1;
}

}  // namespace
