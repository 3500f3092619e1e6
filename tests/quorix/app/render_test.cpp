// quorix-render: a replayed command file, then one report printed to a PDF
// (read back with pdftotext) or one window page saved as a picture.
#include "program_folder.h"

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

// Replays a small command file through quorix-render in a folder of the test's own, then checks
// the exit status, the lines it prints and the PDF or picture it leaves. Each test writes its
// script first and then calls Render, which goes through Shell to RunIn. The same Shell runs
// pdftotext to turn a PDF back into text. The helpers further down split such text into pages and
// pick out its decimals, so that drawn figures can be held against a text report.
class RenderTest : public ProgramFolderTest {
protected:
    RenderTest() : ProgramFolderTest("quorix-render") {}

    // The command line in the test's folder, with its settings file there
    // and without a display.
    TProgramRun Shell(const std::string& command)
    {
        // The assignments stand before the command, so they hold for that one program alone. RunIn
        // changes into the folder first, which lets scripts name their files without a path.
        return RunIn(dir, "XDG_CONFIG_HOME=" + Quote(dir.string()) + " QT_QPA_PLATFORM=offscreen " + command);
    }
    // The arguments go to the shell unquoted, so that it splits them into words; a path that may
    // hold a space has to be quoted by the caller.
    TProgramRun Render(const std::string& args) { return Shell(Quote(std::string(QX_BIN_DIR) + "/quorix-render") + " " + args); }
};

// Twelve estimates, four a page.
std::string TwelveEstimates()
{
    // This comment goes to an estimate the script never creates, so the loop starts at 2 and adds
    // eleven more, E2 to E12.
    std::string script = "estcomment the first one\n";
    for (int i = 2; i <= 12; ++i) script += "estcreate E" + std::to_string(i) + "\n";
    return script;
}

TEST_F(RenderTest, EstimateNamesOfTwelveEstimatesPrintOnThreePagesWithTheirHeaders)
{
    Write("names.cmd", TwelveEstimates());
    const TProgramRun r = Render("names.cmd names names.pdf");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("pages: 3"), std::string::npos) << r.out;
    ASSERT_TRUE(fs::exists(dir / "names.pdf"));
    EXPECT_FALSE(fs::exists(dir / "names.pdf.part"));

    // The final "-" sends the text to standard output, where RunIn catches it; -layout keeps a
    // label and its value on one line.
    const TProgramRun text = Shell("pdftotext -layout names.pdf -");
    ASSERT_EQ(text.status, 0) << "pdftotext (poppler-utils) is needed: " << text.out;
    // pdftotext ends every page with a form feed.
    std::vector<std::string> pages;
    std::stringstream all(text.out);
    std::string page;
    // A piece of blanks and newlines alone is not counted as a page, so a blank printed page would
    // show up as a wrong count below.
    while (std::getline(all, page, '\f'))
        if (page.find_first_not_of(" \n") != std::string::npos) pages.push_back(page);
    ASSERT_EQ(pages.size(), 3u);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        const std::string& t = pages[p];
        // E12 is the last estimate the script creates, and its name heads all three pages.
        EXPECT_NE(t.find("E12 - Estimate Names Report"), std::string::npos);
        EXPECT_NE(t.find("Quorix"), std::string::npos);
        // The closing \b keeps page 1 from matching a number such as 12.
        EXPECT_TRUE(std::regex_search(t, std::regex("Page: +" + std::to_string(p + 1) + "\\b")));
        EXPECT_NE(t.find("Process Model: COCOMO II"), std::string::npos);
        // Every block ends with the model's file.
        int blocks = 0;
        for (std::size_t at = t.find("Model File:"); at != std::string::npos; at = t.find("Model File:", at + 1))
            ++blocks;
        EXPECT_EQ(blocks, 4);
    }
    EXPECT_NE(pages[0].find("the first one"), std::string::npos);
    EXPECT_NE(pages[2].find("E12"), std::string::npos);
}

TEST_F(RenderTest, APictureOfOneWindowPage)
{
    Write("names.cmd", TwelveEstimates());
    // The last argument picks the window page by number. Window pages are not the printed pages: 7
    // is taken although the count told is 3, as for the PDF.
    const TProgramRun r = Render("names.cmd names page.png 7");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("pages: 3"), std::string::npos) << r.out;
    const std::size_t at = r.out.find("height: ");
    ASSERT_NE(at, std::string::npos);
    // "height: " is 8 characters long, so the number starts at at + 8; stoi stops at the first
    // character that is no digit.
    const int height = std::stoi(r.out.substr(at + 8));
    const std::string png = Read(dir / "page.png");
    // The size fields read below end at byte 23, so a shorter file must stop the test here.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores its numbers with the high byte first. The cast to uint8_t keeps a byte above 127
    // from turning negative and spoiling the higher bits. Bytes 0, 0, 2, 60 give 2 * 256 + 60 =
    // 572.
    auto be = [&](int i) {
        return int(uint8_t(png[i])) << 24 | int(uint8_t(png[i + 1])) << 16 | int(uint8_t(png[i + 2])) << 8 |
               int(uint8_t(png[i + 3]));
    };
    // The header chunk comes first in a PNG, with the width at byte 16 and the height at byte 20.
    EXPECT_EQ(be(16), 572);
    EXPECT_EQ(be(20), height);
    EXPECT_GT(height, 100);
    EXPECT_LT(height, 1000);
}

TEST_F(RenderTest, FailuresAreToldByTheExitStatus)
{
    Write("bad.cmd", "dsi 10000\nnonsense here\n");
    Write("good.cmd", "dsi 10000\n");
    // A folder under a command file's name exists but cannot be replayed, and must end as a
    // missing file does.
    fs::create_directory(dir / "folder.cmd");
    // The cases pin one status to each kind of failure: 66 for a command file that cannot be read,
    // 65 for a failing line or a word that is no report, 64 for wrong arguments, 73 for an output
    // that cannot be created.
    struct TCase {
        const char* args;
        int status;
        const char* file;  // must not be written
    } const cases[] = {
        {"missing.cmd sizing out.pdf", 66, "out.pdf"},
        {"folder.cmd sizing out.pdf", 66, "out.pdf"},
        {"bad.cmd sizing out.pdf", 65, "out.pdf"},
        {"good.cmd estcreate out.pdf", 65, "out.pdf"},
        {"good.cmd sizing", 64, ""},
        {"good.cmd sizing out.png x", 64, "out.png"},
        {"good.cmd sizing nowhere/out.png", 73, "nowhere/out.png"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.args);
        const TProgramRun r = Render(c.args);
        EXPECT_EQ(r.status, c.status) << r.out;
        // An empty name joined to dir would give the folder itself, which exists, so the case
        // without an output file skips the check.
        if (*c.file) {
            EXPECT_FALSE(fs::exists(dir / c.file));
        }
    }
    const TProgramRun help = Render("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("OUT.pdf"), std::string::npos);
}

// A fault of the calculation (a checked number out of its range) ends the
// run as a failed command does, with the fault's message, whether a line of
// the file or the report word meets it.
TEST_F(RenderTest, ACalculationFaultEndsAsAFailedCommand)
{
    Write("line.cmd", "dsi 2147483647\nbrak 65\nestcreate Never\n");
    Write("word.cmd", "set auto off\ndsi 2147483647\nbrak 65\n");
    struct TCase {
        const char* args;
        const char* told;
    } const cases[] = {
        {"line.cmd sizing out.pdf", "quorix-render: line 2 (brak 65) failed\n"},
        {"word.cmd sizing out.pdf", "quorix-render: sizing failed\n"},
        {"word.cmd sizing out.png", "quorix-render: sizing failed\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.args);
        const TProgramRun r = Render(c.args);
        EXPECT_EQ(r.status, 65) << r.out;
        // One search for both lines together also proves that the failure message follows the
        // exception directly.
        EXPECT_NE(r.out.find("exception: Range check error\n" + std::string(c.told)), std::string::npos) << r.out;
        EXPECT_FALSE(fs::exists(dir / "out.pdf"));
        EXPECT_FALSE(fs::exists(dir / "out.png"));
    }
}

// An estimate of three components: the top one and two subcomponents.
const char* const kThreeComponents =
    "dbselect cocomo_85\nestcomment three components\nsubcomponent Alpha\ndsi 12345\n"
    "comp Beta\ndsi 6789\ngoto .u\n";

// Pages of a PDF as pdftotext lays them out.
std::vector<std::string> PdfPages(const std::string& text)
{
    std::vector<std::string> pages;
    std::stringstream all(text);
    std::string page;
    while (std::getline(all, page, '\f'))
        if (page.find_first_not_of(" \n") != std::string::npos) pages.push_back(page);
    return pages;
}

TEST_F(RenderTest, ArchiveOfThreeComponentsPrintsNinePagesWithEveryComponent)
{
    Write("archive.cmd", kThreeComponents);
    const TProgramRun r = Render("archive.cmd archive archive.pdf");
    ASSERT_EQ(r.status, 0) << r.out;
    // Three pages for the whole estimate and two for each of three components: 3 + 3 * 2 = 9.
    EXPECT_NE(r.out.find("pages: 9"), std::string::npos) << r.out;
    const TProgramRun text = Shell("pdftotext -layout archive.pdf -");
    ASSERT_EQ(text.status, 0) << text.out;
    const std::vector<std::string> pages = PdfPages(text.out);
    ASSERT_EQ(pages.size(), 9u);
    EXPECT_NE(pages[0].find("COCOMO Estimating Equations"), std::string::npos);
    EXPECT_NE(pages[1].find("Increment Phasing & Increment Breakage Worksheets"), std::string::npos);
    EXPECT_NE(pages[2].find("Labor Cost Worksheet"), std::string::npos);
    // Pages 4 to 9: each component's detail and sizing summary, named and sized in the header.
    const struct {
        // The top component's size is the sum of its subcomponents: 12,345 + 6,789 = 19,134.
        const char* name;
        const char* size;
    } components[] = {{"Component1", "19,134"}, {"Alpha", "12,345"}, {"Beta", "6,789"}};
    // Indexes count from 0: k = 0 takes pages 3 and 4, k = 2 takes 7 and 8. The odd index is the
    // detail page, the even one the sizing summary.
    for (int k = 0; k < 3; ++k)
        for (int page : {3 + 2 * k, 4 + 2 * k}) {
            SCOPED_TRACE(page + 1);
            const std::string& t = pages[static_cast<std::size_t>(page)];
            EXPECT_TRUE(std::regex_search(t, std::regex(std::string("Component Name: +") + components[k].name)));
            EXPECT_TRUE(std::regex_search(t, std::regex(std::string("Component Size: +") + components[k].size)));
            EXPECT_NE(t.find(page % 2 ? "Cost Driver" : "Sizing Summary"), std::string::npos);
        }
}

// Pictures of every Archive page, for a look.
TEST_F(RenderTest, ArchivePagesAsPictures)
{
    Write("archive.cmd", kThreeComponents);
    // These lie outside the test's own folder, so TearDown leaves them in place.
    const fs::path shots = fs::path(QX_BIN_DIR) / ".." / "screenshots";
    fs::create_directories(shots);
    for (int page = 1; page <= 9; ++page) {
        SCOPED_TRACE(page);
        const std::string file = (shots / ("archive-page-" + std::to_string(page) + ".png")).string();
        const TProgramRun r = Render("archive.cmd archive " + Quote(file) + " " + std::to_string(page));
        ASSERT_EQ(r.status, 0) << r.out;
        const std::size_t at = r.out.find("height: ");
        ASSERT_NE(at, std::string::npos);
        const int height = std::stoi(r.out.substr(at + 8));
        // The page fits the window's 1000 pixels.
        EXPECT_GT(height, 300);
        EXPECT_LE(height, 1000);
    }
}

// The numbers with a decimal point of the lines from the first that holds
// the marker on, commas removed.
std::vector<std::string> DecimalsFrom(const std::string& text, const std::string& marker)
{
    const std::size_t at = text.find(marker);
    std::vector<std::string> out;
    // Without the marker the list is empty, which the caller must tell apart from a real match.
    if (at == std::string::npos) return out;
    const std::string rest = text.substr(at);
    // Whole numbers are passed over, since a decimal point is required: "12,345.6" is taken and
    // becomes "12345.6", while "12,000" is not.
    static const std::regex number(R"(-?[0-9][0-9,]*\.[0-9]+)");
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), number); it != std::sregex_iterator(); ++it) {
        std::string n = it->str();
        n.erase(std::remove(n.begin(), n.end(), ','), n.end());
        out.push_back(n);
    }
    return out;
}

// The reports of a text report file, each from the program's name line of
// its header.
std::vector<std::string> TextReports(const std::string& text)
{
    const std::string header = " Quorix       ";
    std::vector<std::string> reports;
    for (std::size_t at = text.find(header); at != std::string::npos;) {
        // Searching from at + 1 finds the next header, not this one again. The last report runs to
        // the end of the text, and anything before the first header is dropped.
        const std::size_t next = text.find(header, at + 1);
        reports.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return reports;
}

TEST_F(RenderTest, DetailsOfThreeComponentsOnAPageEachAsPrintDetails)
{
    // The script's last line writes the text report in the same run that prints the PDF, so both
    // come from the same estimate.
    Write("three.cmd",
          "dbselect cocomo_85\nmode organic\nrqcost 4000\npdcost 5000\nddcost 5000\nctcost 4500\nitcost 6000\n"
          "mncost 5500\npact 12\nsubcomponent Parser\ndsi 12000\ncomp Engine\ndsi 30000\nwsdelay 1 2 1.5\n"
          "goto .u\nprint details details.rep\n");
    const TProgramRun r = Render("three.cmd details details.pdf");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("pages: 3"), std::string::npos) << r.out;

    const TProgramRun text = Shell("pdftotext -layout details.pdf -");
    ASSERT_EQ(text.status, 0) << "pdftotext (poppler-utils) is needed: " << text.out;
    const std::vector<std::string> pages = PdfPages(text.out);
    const std::vector<std::string> reports = TextReports(Read(dir / "details.rep"));
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_EQ(reports.size(), 3u);
    const char* const names[3] = {"Component1", "Parser", "Engine"};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(names[p]);
        EXPECT_TRUE(std::regex_search(pages[p], std::regex(std::string("Component Name: +") + names[p])));
        const std::vector<std::string> drawn = DecimalsFrom(pages[p], "Phase");
        const std::vector<std::string> written = DecimalsFrom(reports[p], " Phase ");
        // At least 12 numbers are asked for, because two empty lists would also compare equal.
        EXPECT_GE(written.size(), 12u);
        // The numbers are compared as text and in order, so 1.5 against 1.50 would fail too.
        EXPECT_EQ(drawn, written);
    }
    // The top component's page has the durations, the staffing and the delay.
    EXPECT_NE(pages[0].find("Delay between phases"), std::string::npos);
    EXPECT_NE(pages[0].find("Staffing"), std::string::npos);
    EXPECT_EQ(pages[1].find("Staffing"), std::string::npos);
}

}  // namespace
