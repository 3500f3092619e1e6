// Reports printed through the headless driver, run in a temporary folder,
// with the date and time of the page headers masked; PostScript reports read
// back through Ghostscript.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "reports/report_output.h"

namespace fs = std::filesystem;

namespace {

std::string Trimmed(const std::string& line);

class HeadlessReportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("quorix-headless-reports-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "config");
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Quote(const std::string& s) { return "'" + s + "'"; }

    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream out(dir / name, std::ios::binary);
        out << text;
    }

    // Runs the command lines through the driver in the folder; what it printed.
    std::string Driver(const std::string& script)
    {
        Write("script.cmd", script);
        return Shell(Quote(std::string(QX_BIN_DIR) + "/quorix-headless") + " script.cmd");
    }

    // Runs a command line in the folder (no user input in it); its output.
    std::string Shell(const std::string& command)
    {
        const std::string cmd = "cd " + Quote(dir.string()) + " && XDG_CONFIG_HOME=" + Quote((dir / "config").string()) +
                                " " + command + " > run.out 2> run.err";
        status = std::system(cmd.c_str());
        return Read(dir / "run.out");
    }

    // The page headers' date and time as the fixtures have them.
    static std::string Masked(const std::string& report)
    {
        const std::string dated = std::regex_replace(report, std::regex(" [0-9]{2}/[0-9]{2}/[0-9]{2}\r"), " 01/02/03\r");
        return std::regex_replace(dated, std::regex("  [0-9]{2}:[0-9]{2}:[0-9]{2}\r"), "  04:05:06\r");
    }

    // Ghostscript's text of a PostScript report, each page in pageN.txt.
    std::vector<std::string> GhostscriptLines(const std::string& file)
    {
        const std::string gs = "timeout 60 gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite ";
        const std::string text = Shell(gs + "-sOutputFile=- " + Quote(file));
        EXPECT_EQ(status, 0) << Read(dir / "run.err");
        Shell(gs + "-sOutputFile=page%d.txt " + Quote(file));
        return SplitLines(text);
    }

    // Lines without their line ends and trailing blanks.
    static std::vector<std::string> SplitLines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) lines.push_back(Trimmed(line));
        return lines;
    }

    fs::path dir;
    int status = -1;
};

// Without the blanks (and line end) around it: Ghostscript places the text
// at the page's margin, the inner blanks are what counts.
std::string Trimmed(const std::string& line)
{
    const size_t first = line.find_first_not_of(" \r");
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(" \r") - first + 1);
}

// The report lines of a PostScript stream: the lines that each reading loop
// shows, up to the form feed that ends it.
std::vector<std::string> ShownLines(const std::string& stream)
{
    std::vector<std::string> shown;
    std::istringstream in(stream);
    std::string line;
    bool reading = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '\f') {
            reading = false;
        } else if (!reading && line.size() >= 11 && line.compare(line.size() - 11, 11, " doalllines") == 0) {
            reading = true;
        } else if (reading) {
            shown.push_back(Trimmed(line));
        }
    }
    return shown;
}

const char* const kSizeOfDefaultEstimate =
    " Quorix       **************  Size Report  **************       Page:   1\r\n"
    "\r\n"
    " Estimate Name/ID: Estimate1          Process Model:    COCOMO II     01/02/03\r\n"
    " Database Name/ID: COCOMO_II.97 1997  Development Mode: n/a           04:05:06\r\n"
    " - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -\r\n"
    "     Component          Size          Sizing                        DM  CM  IM       Size\r\n"
    " Lvl Name         Maintained     Size Method BRK     NDSI     ADSI   %   %   %\r\n"
    " --- ------------ ---------- -------- ------ --- -------- -------- --- --- ---\r\n"
    "   1 Component1            0        0   SLOC                                   \r\n"
    "\r\n"
    "For adapted components, Size Maintained = NDSI + ADSI\r\n"
    "\f";

const char* const kNamesOfDefaultEstimate =
    " Quorix       ********** Estimate Names Report **********       Page:   1\r\n"
    "\r\n"
    " Estimate Name/ID: Estimate1          Process Model:    COCOMO II     01/02/03\r\n"
    " Database Name/ID: COCOMO_II.97 1997  Development Mode: n/a           04:05:06\r\n"
    " - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -\r\n"
    " Estimate: Estimate1           File: \r\n"
    " Mode:     n/a                 Current: Yes     Saved: Yes \r\n"
    " Comment:                                                                               \r\n"
    " Database: COCOMO_II.97  1997  File: Built in\r\n"
    "\r\n"
    "\f";

TEST_F(HeadlessReportsTest, FirstDestinationAppendAndBadDriver)
{
    EXPECT_EQ(Driver("print sizing\n"),
              "> print sizing\nerror:  Must specify a filename (or printer port).\\n\nerror 31\n");
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_NE(entry.path().extension(), ".rep") << entry.path();

    EXPECT_EQ(Driver("print sizing out\nprint names\nprint sizing out.rep laser\n"),
              "> print sizing out\nOK\n> print names\nOK\n> print sizing out.rep laser\n"
              "error:  Printer driver (for graphics reports) must be:\\n epson9, epson24, hp75, hp150, hp300, or ps.\n"
              "error 60\n");
    EXPECT_EQ(Masked(Read(dir / "out.rep")), std::string(kSizeOfDefaultEstimate) + kNamesOfDefaultEstimate);
}

// The fixture scripts of the in-process report tests give the same files
// through the driver, the figures of the worked calculation cases included.
TEST_F(HeadlessReportsTest, FixtureScriptsGiveTheExpectedReports)
{
    const std::pair<const char*, const char*> cases[] = {
        {"single.cmd", "single.rep"}, {"increments.cmd", "increments.rep"}, {"size.cmd", "size.rep"},
    };
    for (const auto& [script, report] : cases) {
        SCOPED_TRACE(script);
        const fs::path data = fs::path(QX_TEST_DATA) / "reports";
        const std::string out = Driver(Read(data / script));
        EXPECT_EQ(out.find("error"), std::string::npos) << out;
        EXPECT_EQ(Masked(Read(dir / report)), Read(data / report));
    }
}

TEST_F(HeadlessReportsTest, PostScriptReadsBackThroughGhostscript)
{
    Driver("dbselect cocomo_85\nmode organic\ndsi 10000\npact 15\nprint details det ps\n");
    const std::string stream = Read(dir / "det.rep");
    ASSERT_EQ(stream.substr(0, 6), "%!PS\r\n");
    const std::vector<std::string> expected = ShownLines(stream);
    ASSERT_GT(expected.size(), 15u);
    EXPECT_EQ(GhostscriptLines("det.rep"), expected);
    EXPECT_TRUE(fs::exists(dir / "page1.txt"));
    EXPECT_FALSE(fs::exists(dir / "page2.txt"));
    // The figures of the worked case, as printed.
    const std::string text = Read(dir / "page1.txt");
    EXPECT_NE(text.find("RQ -- Requirements                  2.2             0.0        1.1        2.0"),
              std::string::npos);
    EXPECT_NE(text.find("Totals (RQ+PD+DD+CT+IT)            38.1             0.0       10.8"), std::string::npos);
}

TEST_F(HeadlessReportsTest, ATwoPagePostScriptReportGivesTwoPages)
{
    std::string script;
    for (int i = 2; i <= 10; ++i) script += "estcreate E" + std::to_string(i) + "\n";
    script += "print names names ps\n";
    Driver(script);
    const std::string stream = Read(dir / "names.rep");
    const std::vector<std::string> expected = ShownLines(stream);
    EXPECT_EQ(GhostscriptLines("names.rep"), expected);
    ASSERT_TRUE(fs::exists(dir / "page2.txt"));
    EXPECT_FALSE(fs::exists(dir / "page3.txt"));
    EXPECT_NE(Read(dir / "page1.txt").find("Page:   1"), std::string::npos);
    const std::string page2 = Read(dir / "page2.txt");
    EXPECT_NE(page2.find("Page:   2"), std::string::npos);
    EXPECT_NE(page2.find("Estimate: E10"), std::string::npos);
    EXPECT_EQ(page2.find("Estimate: E9 "), std::string::npos);
}

// The line buffer holds 120 characters; the PostScript line string must too,
// or a long line would end the print job.
TEST_F(HeadlessReportsTest, AFullReportLineSurvivesThePostScriptStream)
{
    std::string full;
    for (int i = 0; full.size() < 120; ++i) full += static_cast<char>('A' + i % 26);
    ASSERT_TRUE(CreateTextFile((dir / "long.rep").string()));
    ReportOutputOn = true;
    PrinterDriver = kPostScript;
    EXPECT_TRUE(SendPrinterControl(kControlStart));
    AddToReportLine(full);
    EXPECT_EQ(EndReportLine(false), kReportGoOn);
    AddToReportLine("after");
    EXPECT_EQ(EndReportLine(false), kReportGoOn);
    EXPECT_TRUE(SendPrinterControl(kControlEnd));
    CloseTextFile();
    ReportOutputOn = false;
    PrinterDriver = kHp300;
    const std::vector<std::string> lines = GhostscriptLines("long.rep");
    // What fits the page is shown; the job goes on to the next line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(full.compare(0, lines[0].size(), lines[0]), 0) << lines[0];
    EXPECT_GT(lines[0].size(), 60u);
    EXPECT_EQ(lines[1], "after");
}

}  // namespace
