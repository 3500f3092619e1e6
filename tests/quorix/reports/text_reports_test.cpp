// The text reports, byte for byte, on small estimates built by command lines.
// Each script prints its reports into the files named below; the expected
// files were checked column by column against the report layouts.
#include "report_fixture.h"

#include "core/store.h"
#include "engine/results.h"
#include "reports/text_reports.h"
#include "reports/writer_frame.h"
#include "engine/sizing.h"

namespace {

// A script and the files it must write. The names in outputs are looked up both among the expected
// files and in the fixture's own folder, so a script has to print under exactly these names. The
// text in shows serves the failure trace and plays no part in the comparison.
struct TScriptCase {
    const char* script;
    std::vector<const char*> outputs;
    const char* shows;
};

// A row becomes one test, named after its script up to the first dot, so two scripts may not share
// that part. A row with two outputs, such as size.cmd, compares both after a single run.
const TScriptCase kScripts[] = {
    {"single.cmd", {"single.rep"},
     "one component of 10,000 DSI under COCOMO_85: Detail, Activity, Structure, Size and Schedule reports "
     "appended to one file"},
    {"increments.cmd", {"increments.rep"},
     "two increments: the Detail report of every component (top of several increments, then components), "
     "the Schedule report and the Structure report with its initial RQ & PD line"},
    {"breakage.cmd", {"breakage.rep"},
     "breakage 10 % with start point PDW: the Structure report's breakage closing line"},
    {"delay.cmd", {"delay.rep"},
     "the delay line of a single-increment Detail report, then an empty estimate whose phases of 0 months "
     "show staff 0.0 and no delay line"},
    {"long.cmd", {"long.rep"},
     "a Schedule report over two pages (nine header lines counted as eight) and an Activity report beyond "
     "the last size band"},
    {"size.cmd", {"size.rep", "size42.rep"},
     "a Size report of 43 components spilling onto page 2 after its footnote, and of 42 components on one page"},
    {"names.cmd", {"names.rep", "ps.rep"},
     "the Estimate Names report of ten estimates over two pages, for a printer and framed for PostScript"},
    {"models.cmd", {"models.rep"},
     "the Detail report of every component under COCOMO_85 (two increments, a parent, an adapted leaf, a "
     "component of DSI 0), APM_88 and COCOMO_II.97 (one component, a stretched schedule), appended to one file"},
};

// googletest finds this by argument lookup, so it must stay in the namespace of TScriptCase.
// Without it a parameter would be printed as raw bytes.
void PrintTo(const TScriptCase& c, std::ostream* os) { *os << c.script; }

class TextReportScripts : public ReportFixture, public ::testing::WithParamInterface<TScriptCase> {};

TEST_P(TextReportScripts, WriteTheExpectedBytes)
{
    const TScriptCase& c = GetParam();
    SCOPED_TRACE(c.shows);
    RunScript(fs::path(QX_TEST_DATA) / "reports" / c.script);
    EXPECT_TRUE(side.boxes.empty());
    for (const char* name : c.outputs) {
        const std::string expected = Read(fs::path(QX_TEST_DATA) / "reports" / name);
        const std::string actual = Read(dir / name);
        // Compared by hand rather than with EXPECT_EQ, so a mismatch gives a name and a path
        // instead of two whole reports. The bytes written for single.rep are kept as
        // quorix-actual-single.rep, and the loop goes on to the next output.
        if (actual != expected) {
            const fs::path kept = fs::temp_directory_path() / (std::string("quorix-actual-") + name);
            Write(kept, actual);
            ADD_FAILURE() << name << " differs from the expected report; what was written is in " << kept;
        }
    }
}

// A model without a currency symbol keeps the columns where they are: a
// blank stands in for the symbol, as in every other report.
class TextReports : public ReportFixture {};

TEST_F(TextReports, AMissingCurrencySymbolKeepsTheColumns)
{
    RunAll({"dbselect cocomo_85", "dsi 10000"});
    // The symbol is changed in the model the estimate points to, so it is put back at the end. The
    // checks in between are EXPECTs, since a failing ASSERT would return before that.
    const std::string kept = CurrentEstimate->Model->Currency;
    CurrentEstimate->Model->Currency.clear();
    struct Case {
        const char* word;
        const char* heading;
    };
    const Case cases[] = {
        {"details", " Phase                        Staff-Months     Cost (K )     Months      Staff\r\n"},
        {"schedule", " Month   RQ     PD     DD     CT     IT    Total   Effort    Month  Cost  (K )\r\n"},
        {"structure", " Level/Component Name                     DSI     Months      (K )   Increment\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // The three prints share one output name, so the heading is searched for anywhere in the
        // file.
        EXPECT_EQ(Run(std::string("print ") + c.word + " out"), -1);
        EXPECT_NE(Read(dir / "out.rep").find(c.heading), std::string::npos);
    }
    CurrentEstimate->Model->Currency = kept;
}

// What TDisplayOrder gives of each component's subtree, asked in display
// order, is what the queries give of it asked alone: on a chain of parents
// that each hold a leaf, a parent's increments are the smallest and largest
// of its leaves only (an increment beyond 20 or below 1 counted as the
// queries count it), and its sizes its subtree's, in both maintenance styles.
TEST_F(TextReports, SubtreeFiguresInDisplayOrderMatchTheQueries)
{
    RunAll({"set auto off", "dbselect cocomo_85", "subcomponent K1", "subcomponent L1", "dsi 1000", "increment 4",
            "comp K2", "subcomponent L2", "adsi 3000", "ndsi 500", "dm 20", "increment 2", "comp K3",
            "subcomponent L3", "dsi 700", "brak 10", "increment 7", "comp L3b", "dsi 20", "goto K1",
            "subcomponent L0", "wsfp 0 0 5", "increment 3", "goto .u", "goto .u", "subcomponent M", "dsi 900"});
    ListComponents();
    std::vector<TComponentNode*> order(ComponentOrder.Tree, ComponentOrder.Tree + ComponentCount);
    ASSERT_EQ(order.size(), 10u);
    auto named = [&](std::string_view name) {
        for (TComponentNode* c : order)
            if (std::string_view(c->Name, name.size()) == name && c->Name[name.size()] == ' ') return c;
        ADD_FAILURE() << name;
        return order.front();
    };
    named("L3")->Increment = 25;  // K3's leaves both beyond 20
    named("L3b")->Increment = 30;
    named("L0")->Increment = 0;
    for (const uint8_t style : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(static_cast<int>(style));
        CurrentEstimate->MaintenanceStyle = style;
        std::vector<std::vector<int32_t>> alone;
        for (TComponentNode* c : order)
            alone.push_back(
                {GetFirstIncrement(c), GetLastIncrement(c), GetComponentDsi(c), GetSizeMaintained(c, style)});
        TDisplayOrder inOrder;
        ASSERT_EQ(inOrder.Components(), order);
        for (std::size_t i = 0; i < order.size(); ++i) {
            TComponentNode* c = order[i];
            EXPECT_EQ(alone[i], (std::vector<int32_t>{inOrder.FirstIncrement(c), inOrder.LastIncrement(c),
                                                      inOrder.ComponentDsi(c), inOrder.SizeMaintained(c, style)}))
                << "component " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, TextReportScripts, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<TScriptCase>& info) {
                             // A test name may hold letters, digits and underscores but no dot, so
                             // "single.cmd" becomes "single".
                             std::string name = info.param.script;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
