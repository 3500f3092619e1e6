// Every text report of the catalogue, written with each piece formatted in
// place in the line and again with every piece going the long way
// (formatted aside, then appended), gives the same bytes.
#include <algorithm>
#include <string>
#include <vector>

#include "command/keywords.h"
#include "report_fixture.h"
#include "reports/catalogue.h"
#include "reports/report_output.h"

namespace {

// The words of the reports with a text form, the first of each code.
std::vector<std::string> TextReportWords()
{
    std::vector<std::string> words;
    std::vector<uint8_t> codes;
    for (int16_t entry = 1; entry <= KeywordCount; ++entry) {
        const TKeywordEntry& e = KeywordTable[static_cast<std::size_t>(entry)];
        if (!KeywordInClass(e, ReportClass) || !HasTextWriter(e.Code)) continue;
        if (std::find(codes.begin(), codes.end(), e.Code) != codes.end()) continue;
        codes.push_back(e.Code);
        words.push_back(KeywordName(entry));
    }
    return words;
}

// Groups of leaves alike, as a large estimate is often built.
std::vector<std::string> UniformEstimate()
{
    std::vector<std::string> lines = {"set auto off", "dbselect cocomo_85", "rename Top", "pact 12", "ctcost 9000"};
    for (int g = 0; g < 3; ++g) {
        lines.push_back("goto Top");
        lines.push_back("subcomp G" + std::to_string(g));
        for (int l = 0; l < 7; ++l) {
            lines.push_back((l == 0 ? "subcomp C" : "comp C") + std::to_string(10 * g + l));
            lines.push_back("dsi 4000");
        }
    }
    lines.push_back("set auto on");
    return lines;
}

// Five levels whose components give or inherit in a mix: ratings, entered
// multipliers and maintenance ratings of their own, adapted and
// function-point sizes, a language, degrees of influence, a labour
// distribution, breakage, an ID and a comment with blanks, and costs too
// large for their columns.
std::vector<std::string> MixedEstimate()
{
    return {"set auto off",        "dbselect cocomo_85",   "mode embedded",        "estcomment Mixed  shapes",
            "rqcost 4000",         "pdcost 5000",          "ddcost 5000",          "ctcost 4500",
            "itcost 6000",         "mncost 5500",          "pact 12",              "sced low",
            "acap high",           "brak 5",               "subcomp Alpha",        "id A1",
            "pcap vhigh",          "aexp low (high)",      "cpi 2",                "dm 20",
            "comment first  level", "subcomp Beta",        "cplx 1.17",            "brak 10",
            "subcomp Gamma",       "wsdistrib 3 60 40 0 0 0 0 0 0 0 0 0 0",          "subcomp Delta",
            "adsi 6000",           "ndsi 2000",            "cm 30",                "im 40",
            "increment 2",         "comp Epsilon",         "wsfp 0 0 10",          "wsfp 1 1 5",
            "wsfp 4 2 3",          "wslanguage 3",         "wsca 0 0 4",           "wsca 1 2 3.5",
            "increment 3",         "comp Zeta",            "dsi 120000",           "ctcost 99999",
            "modp 1.23",           "tool vlow (nominal)",  "goto .u",              "comp Eta",
            "dsi 0",               "goto .u",              "comp Theta",           "dsi 2500",
            "pact 30",             "brak 0",               "goto Alpha",           "comp Iota",
            "dsi 45000",           "rely vhigh",           "increment 2",          "set auto on"};
}

// Twenty increments with breakage, milestones and delays.
std::vector<std::string> TwentyIncrements()
{
    std::vector<std::string> lines = {"set auto off", "dbselect cocomo_85", "mode organic", "rqcost 4000",
                                      "ctcost 5000", "wsstartpoint 1"};
    for (int i = 1; i <= 20; ++i) {
        lines.push_back((i == 1 ? "subcomp I" : "comp I") + std::to_string(i));
        lines.push_back("dsi " + std::to_string(1000 + 450 * i));
        lines.push_back("increment " + std::to_string(i));
        if (i >= 2) {
            lines.push_back("wsbreakage " + std::to_string(i) + " " + std::to_string(i % 7));
            lines.push_back("wsmilestone " + std::to_string(i) + " " + std::to_string(1 + i % 6));
        }
        lines.push_back("wsdelay " + std::to_string(i) + " " + std::to_string(1 + i % 4) + " 0.5");
    }
    lines.push_back("set auto on");
    return lines;
}

class ReportLongWay : public ReportFixture {
protected:
    void TearDown() override
    {
        SetReportLineLongWay(false);
        ReportFixture::TearDown();
    }
};

TEST_F(ReportLongWay, EveryReportWritesTheSameBytesBothWays)
{
    const std::vector<std::string> words = TextReportWords();
    ASSERT_FALSE(words.empty());
    const std::pair<const char*, std::vector<std::string>> estimates[] = {
        {"uniform", UniformEstimate()}, {"mixed", MixedEstimate()}, {"twenty", TwentyIncrements()}};
    for (const auto& [name, lines] : estimates) {
        SCOPED_TRACE(name);
        ResetProgramState();
        RunAll(lines);
        ASSERT_FALSE(CurrentEstimate->ResultsStale);
        for (const std::string& word : words) {
            SCOPED_TRACE(word);
            SetReportLineLongWay(false);
            ASSERT_EQ(Run("print " + word + " fast.rep"), -1);
            SetReportLineLongWay(true);
            ASSERT_EQ(Run("print " + word + " long.rep"), -1);
            SetReportLineLongWay(false);
            const std::string fast = Read(dir / "fast.rep");
            EXPECT_FALSE(fast.empty());
            EXPECT_EQ(fast, Read(dir / "long.rep"));
        }
    }
}

}  // namespace
