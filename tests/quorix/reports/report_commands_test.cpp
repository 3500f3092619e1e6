// The report commands: destinations and drivers of PRINT, the append rule,
// DISPLAY, the window commands and the estimate lists of ESTCOMPARE.
#include "report_fixture.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstdlib>
#include <set>

#include "core/checked.h"
#include "core/store.h"
#include "core/text.h"
#include "reports/catalogue.h"

namespace {

class ReportCommandsTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        side.Clear();
    }
    void TearDown() override
    {
        ::setenv("PATH", savedPath.c_str(), 1);
        PrintJobTitle.clear();
        ReportFixture::TearDown();
    }

    bool Exists(const char* name) { return fs::exists(dir / name); }

    // A stand-in "lp" first on PATH: each job leaves its text in jobN and
    // its arguments, one a line, in argsN. exitCode is what it ends with.
    void InstallStandInLp(int exitCode = 0)
    {
        const fs::path bin = dir / "bin";
        fs::create_directories(bin);
        Write(bin / "lp",
              "#!/bin/sh\n"
              "d=$(/usr/bin/dirname \"$0\")/..\n"
              "i=1; while [ -e \"$d/job$i\" ]; do i=$((i+1)); done\n"
              "/bin/cat > \"$d/job$i\"\n"
              "for a in \"$@\"; do echo \"$a\"; done > \"$d/args$i\"\n"
              "exit " + std::to_string(exitCode) + "\n");
        fs::permissions(bin / "lp", fs::perms::owner_all);
        ::setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
    }

    std::string savedPath;
};

TEST_F(ReportCommandsTest, DestinationsAndTheAppendRule)
{
    // The first report needs a destination.
    EXPECT_EQ(Run("print sizing"), 31);
    EXPECT_TRUE(fs::is_empty(dir));

    EXPECT_EQ(Run("print sizing out"), -1);
    const std::string sizing = Read(dir / "out.rep");
    EXPECT_NE(sizing.find("Size Report"), std::string::npos);

    // Without a destination the same file is appended to.
    EXPECT_EQ(Run("print names"), -1);
    const std::string both = Read(dir / "out.rep");
    EXPECT_EQ(both.substr(0, sizing.size()), sizing);
    EXPECT_NE(both.find("Estimate Names Report", sizing.size()), std::string::npos);

    // A bad driver or a word too many changes nothing.
    EXPECT_EQ(Run("print sizing other.txt laser"), 60);
    EXPECT_EQ(Run("print sizing other.txt ps extra"), 12);
    EXPECT_FALSE(Exists("other.txt"));
    EXPECT_EQ(Read(dir / "out.rep"), both);
    EXPECT_EQ(PrintDestination.FileName, "out.rep");

    // A new destination is rewritten, and a name with an extension keeps it.
    Write(dir / "other.txt", "old text");
    EXPECT_EQ(Run("print sizing other.txt"), -1);
    EXPECT_EQ(Read(dir / "other.txt"), sizing);
    EXPECT_EQ(Read(dir / "out.rep"), both);
    EXPECT_FALSE(Exists("other.txt.rep"));
}

TEST_F(ReportCommandsTest, WordErrors)
{
    struct Case {
        const char* line;
        int16_t error;
    };
    const Case cases[] = {
        {"print nosuch out", 30},
        {"print s out", 10},  // schedule, sizing, staff, structure, summary
        {"display nosuch", 30},
        {"display sizing more", 12},
        {"sizing 3", 12},
        {"gcost now", 12},
        {"print estcompare a out", 12},
        {"estcompare ( estimate1 estimate1 estimate1", 51},
        {"estcompare ( estimate1", 51},
        {"estcompare estimate1 estimate1 estimate1 estimate1", 12},
        {"estcompare nosuch", 6},
        {"estcompare 9lives", 4},
        {"display estcompare (", 4},
        {"print ANullReport", 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        side.Clear();
        EXPECT_EQ(Run(c.line), c.error);
        EXPECT_FALSE(side.Called("ShowReport"));
    }
    EXPECT_FALSE(PrintDestination.Chosen);
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(ReportCommandsTest, ANullReportOnlySetsTheDestination)
{
    Write(dir / "set.rep", "old text");
    EXPECT_EQ(Run("print ANullReport set ps"), -1);
    EXPECT_EQ(Read(dir / "set.rep"), "");
    EXPECT_EQ(PrinterDriver, kPostScript);
    EXPECT_TRUE(PrintDestination.Chosen);
    // Only these letters in this case name it.
    EXPECT_EQ(Run("print anullreport set"), 30);
    EXPECT_EQ(Run("print names"), -1);
    EXPECT_EQ(Read(dir / "set.rep").substr(0, 5), "%!PS\r");
    const std::string printed = Read(dir / "set.rep");
    // Without a destination it leaves the file as it is.
    EXPECT_EQ(Run("print ANullReport"), -1);
    EXPECT_EQ(Read(dir / "set.rep"), printed);
}

TEST_F(ReportCommandsTest, DisplayWritesNothingButCalculates)
{
    EXPECT_EQ(Run("print sizing out"), -1);
    const std::string printed = Read(dir / "out.rep");
    RunAll({"set automatic off", "dsi 5000"});
    ASSERT_EQ(CurrentEstimate->ResultsStale, 1);
    for (const char* line : {"display sizing", "display", "display names", "display gcost"}) {
        SCOPED_TRACE(line);
        // A calculation that succeeds switches automatic re-calculation on again.
        RunAll({"set automatic off"});
        CurrentEstimate->ResultsStale = 1;
        EXPECT_EQ(Run(line), -1);
        EXPECT_FALSE(ReportOutputOn);
        EXPECT_EQ(Read(dir / "out.rep"), printed);
        // The Names report never recalculates.
        EXPECT_EQ(CurrentEstimate->ResultsStale, std::string(line) == "display names" ? 1 : 0);
    }
    EXPECT_TRUE(side.Called("ShowReport(66)"));
}

TEST_F(ReportCommandsTest, AFailedCalculationWritesNothing)
{
    // More than 100,000,000 PM.
    RunAll({"dbselect cocomo_85", "mode embedded", "set automatic off", "dsi 2000000000"});
    ASSERT_EQ(CurrentEstimate->ResultsStale, 1);
    EXPECT_EQ(Run("print sizing out"), 45);
    EXPECT_EQ(Read(dir / "out.rep"), "");
    EXPECT_FALSE(ReportOutputFile.IsOpen());
    side.Clear();
    EXPECT_EQ(Run("gcost"), 45);
    EXPECT_FALSE(side.Called("ShowReport"));
    // The Names report does not calculate, so it is written.
    EXPECT_EQ(Run("print names"), -1);
    EXPECT_NE(Read(dir / "out.rep").find("Estimate Names Report"), std::string::npos);
}

// Only a whole report replaces a file or adds to it: when the calculation
// before the report fails, or a fault ends it, every destination that writes
// is left as it was and no temporary file stays behind.
TEST_F(ReportCommandsTest, AFailedReportLeavesEveryDestinationAsItWas)
{
    InstallStandInLp();
    RunAll({"print summary keep", "print summary lpt1"});
    const std::string kept = Read(dir / "keep.rep");
    ASSERT_NE(kept.find("Component Structure Report"), std::string::npos);
    const auto names = [this] {
        std::set<std::string> all;
        for (const auto& entry : fs::directory_iterator(dir)) all.insert(entry.path().filename().string());
        return all;
    };
    const std::set<std::string> before = names();
    // More than 100,000,000 PM: error 45.
    RunAll({"estcreate Big", "set automatic off", "dsi 2000000000", "cplx xhigh", "rely vhigh"});
    struct TCase {
        const char* line;
        int16_t error;
    } const cases[] = {
        {"print summary keep", 45},    // a new report over the old file
        {"print summary", 45},         // appended to it
        {"print results keep", 45},    // a Detail report per component
        {"print summary fresh", 45},   // a file that is not there
        {"print summary", 45},         // appended to a file that is not there
        {"print summary lpt1", 45},    // a job for the print queue
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Run(c.line), c.error);
        EXPECT_FALSE(ReportOutputFile.IsOpen());
        EXPECT_EQ(Read(dir / "keep.rep"), kept);
        EXPECT_EQ(names(), before);
    }

    // A fault of the calculation (a size out of its range) ends the report
    // by an exception: the file stays as it was too.
    RunAll({"estcreate Fault", "set automatic off", "dsi 2147483647", "brak 65"});
    for (const char* line : {"print summary keep", "print summary"}) {
        SCOPED_TRACE(line);
        EXPECT_THROW(Run(line), QuorixError);
        EXPECT_FALSE(ReportOutputFile.IsOpen());
        EXPECT_EQ(Read(dir / "keep.rep"), kept);
        EXPECT_EQ(names(), before);
    }

    // A report that can be made replaces the file again.
    RunAll({"estselect Estimate1", "dsi 1234", "print summary keep"});
    const std::string again = Read(dir / "keep.rep");
    EXPECT_NE(again, kept);
    EXPECT_NE(again.find("Component Structure Report"), std::string::npos);
    EXPECT_EQ(names(), before);
}

TEST_F(ReportCommandsTest, GraphsAndDriversWordsOpenNoFile)
{
    RunAll({"set automatic off", "dsi 5000"});
    EXPECT_EQ(Run("print gcost graph"), -1);
    EXPECT_EQ(CurrentEstimate->ResultsStale, 0);
    EXPECT_FALSE(side.Called("ShowReport"));
    EXPECT_EQ(Run("print cd00 driver ps"), -1);
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_FALSE(ReportOutputFile.IsOpen());
    EXPECT_EQ(PrintDestination.FileName, "driver.rep");
    EXPECT_EQ(PrinterDriver, kPostScript);
}

TEST_F(ReportCommandsTest, WindowCommands)
{
    struct Case {
        const char* line;
        const char* call;  // nullptr: no window
    };
    const Case cases[] = {
        {"activity", "ShowReport(1)"},     {"clef", "ShowReport(34)"},      {"show", "ShowReport(121)"},
        {"summary", "ShowReport(121)"},    {"results", "ShowReport(107)"},  {"estimate", "ShowReport(107)"},
        {"sizing", "ShowReport(117)"},     {"incdetails", "ShowReport(74)"}, {"incdetails 2", nullptr},
        {"incsummary 1", nullptr},         {"gstaff", "ShowReport(67)"},    {"estcompare ( )", "ShowReport(33)"},
        {"estcompare", "ShowReport(33)"},  {"estcompare estimate1", "ShowReport(33)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        side.Clear();
        ReportOutputOn = true;
        EXPECT_EQ(Run(c.line), -1);
        if (c.call) {
            EXPECT_TRUE(side.Called(c.call));
            EXPECT_FALSE(ReportOutputOn);
        } else {
            EXPECT_FALSE(side.Called("ShowReport"));
        }
    }
    const int32_t redraws = RedrawRequests;
    EXPECT_EQ(Run("redraw"), -1);
    EXPECT_EQ(Run("redraw now"), -1);
    EXPECT_EQ(RedrawRequests, redraws + 1);
}

TEST_F(ReportCommandsTest, ComparisonLists)
{
    RunAll({"estcreate B", "estcreate C", "estcreate D", "estselect C"});
    TEstimate* a = FindEstimate("Estimate1");
    TEstimate* b = FindEstimate("B");
    TEstimate* c = FindEstimate("C");
    TEstimate* d = FindEstimate("D");
    struct Case {
        const char* line;
        TEstimate* list[3];
        const char* destination;
    };
    const Case cases[] = {
        {"print estcompare one", {c, a, b}, "one.rep"},
        {"print estcompare ( b ) two ps", {b, c, nullptr}, "two.rep"},
        {"print estcompare ( c ) three", {c, nullptr, nullptr}, "three.rep"},
        {"print estcompare ( b d ) four", {b, d, c}, "four.rep"},
        {"print estcompare ( d b estimate1 ) five", {d, b, a}, "five.rep"},
        {"print estcompare ( ) six", {c, a, b}, "six.rep"},
        {"display estcompare", {c, a, b}, "six.rep"},
        {"display estcompare d", {d, c, nullptr}, "six.rep"},
        {"display estcompare ( estimate1 c )", {a, c, nullptr}, "six.rep"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        EXPECT_EQ(Run(k.line), -1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ComparisonList[i], k.list[i]) << "slot " << i + 1;
        EXPECT_EQ(PrintDestination.FileName, k.destination);
    }
}

TEST_F(ReportCommandsTest, PortsGoToThePrintQueue)
{
    InstallStandInLp();
    EXPECT_EQ(Run("print sizing LPT1"), -1);
    EXPECT_EQ(PrintDestination.Kind, 0);
    EXPECT_FALSE(Exists("LPT1") || Exists("lpt1") || Exists("LPT1.rep"));
    const std::string job1 = Read(dir / "job1");
    EXPECT_NE(job1.find("Size Report"), std::string::npos);
    EXPECT_EQ(job1.substr(job1.size() - 3), "\r\n\f");
    EXPECT_EQ(Read(dir / "args1"), "-t\nSize Report\n");
    // The next report is a job of its own.
    EXPECT_EQ(Run("print names"), -1);
    EXPECT_NE(Read(dir / "job2").find("Estimate Names Report"), std::string::npos);
    EXPECT_EQ(Read(dir / "args2"), "-t\nEstimate Names Report\n");
    EXPECT_EQ(Run("print sizing com2 ps"), -1);
    EXPECT_EQ(Read(dir / "job3").substr(0, 6), "%!PS\r\n");
    // Both words of the Component Data report give its title.
    EXPECT_EQ(Run("print clef"), -1);
    EXPECT_EQ(Read(dir / "args4"), "-t\nComponent Data Report\n");
    EXPECT_EQ(Run("print component"), -1);
    EXPECT_EQ(Read(dir / "args5"), "-t\nComponent Data Report\n");
}

TEST_F(ReportCommandsTest, APortKeepsTheLastFileName)
{
    InstallStandInLp();
    EXPECT_EQ(Run("print sizing out"), -1);
    EXPECT_EQ(Run("print names lpt3"), -1);
    EXPECT_EQ(PrintDestination.Kind, 2);
    EXPECT_EQ(PrintDestination.FileName, "out.rep");
}

TEST_F(ReportCommandsTest, APortWithoutAPrintQueueCannotBeOpened)
{
    const fs::path empty = dir / "nothing";
    fs::create_directories(empty);
    ::setenv("PATH", empty.string().c_str(), 1);
    EXPECT_EQ(Run("print sizing lpt2"), 24);
    // The destination stays stored, as for any destination that cannot be
    // opened, but no PRINT has accepted one yet.
    EXPECT_EQ(PrintDestination.Kind, 1);
    EXPECT_EQ(Run("print names"), 31);

    InstallStandInLp(1);
    EXPECT_EQ(Run("print sizing lpt2"), 24);
}

TEST_F(ReportCommandsTest, OnlyARegularFileTakesAReport)
{
    fs::create_directories(dir / "folder.rep");
    EXPECT_EQ(Run("print sizing folder"), 24);
    EXPECT_TRUE(fs::is_directory(dir / "folder.rep"));
    ASSERT_EQ(::mkfifo((dir / "pipe.rep").c_str(), 0600), 0);
    EXPECT_EQ(Run("print sizing pipe"), 24);
    // A blank inside the word is a blank of the file name.
    EXPECT_EQ(Run(std::string("print sizing my") + FileNameBlank + "report"), -1);
    EXPECT_TRUE(Exists("my report.rep"));
}

// A file system of `kib` KiB at `at`, seen by this test program alone (in a
// mount name space of its own), when the program may mount one.
bool MountSmallFileSystem(const fs::path& at, int kib)
{
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const std::string options = "size=" + std::to_string(kib) + "k";
    return ::mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

// A report cut short by a full file system, while it is written or when its
// file is closed, is error 29: nothing says it was written.
TEST_F(ReportCommandsTest, AReportCutShortIsAWriteError)
{
    // Some forty components: their Detail reports fill some 40 KB.
    RunAll({"set auto off", "rename Top"});
    for (int i = 1; i <= 40; ++i) RunAll({"goto Top", "subcomp C" + std::to_string(i), "dsi " + std::to_string(100 * i)});
    EXPECT_EQ(Run("print results whole"), -1);
    const std::string whole = Read(dir / "whole.rep");
    ASSERT_GT(whole.size(), 24u * 1024u);
    EXPECT_EQ(Run("print names names"), -1);
    const std::string names = Read(dir / "names.rep");

    const fs::path full = dir / "full";
    fs::create_directories(full);
    const bool mounted = MountSmallFileSystem(full, 16);
    struct TUndo {
        fs::path at;
        bool mounted;
        ~TUndo()
        {
            if (mounted) ::umount2(at.c_str(), MNT_DETACH);
            TextFileWriteAllowed = nullptr;
        }
    } undo{full, mounted};
    if (!mounted) {
        // No file system of our own: the output layer's hook fills a disk of 16 KiB.
        std::size_t room = 16 * 1024;
        TextFileWriteAllowed = [room](std::size_t bytes) mutable {
            if (bytes > room) return false;
            room -= bytes;
            return true;
        };
    }
    side.Clear();
    EXPECT_EQ(Run("print results full/cut"), 29);
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(side.boxes[0].text, ErrorText(29));
    EXPECT_FALSE(ReportOutputFile.IsOpen());
    const std::string cut = Read(full / "cut.rep");
    EXPECT_LT(cut.size(), whole.size());
    EXPECT_EQ(whole.substr(0, cut.size()), cut) << "what was written before the failure stays";

    if (mounted) {
        // A report that stdio holds back until the file is closed: the loss
        // shows only then, and is the same error.
        EXPECT_EQ(Run("print names full/late"), 29);
        EXPECT_LT(Read(full / "late.rep").size(), names.size());
    }

    // With room again a report is written whole, and appending goes on.
    fs::remove(full / "cut.rep");
    fs::remove(full / "late.rep");
    TextFileWriteAllowed = nullptr;
    EXPECT_EQ(Run("print names full/names"), -1);
    EXPECT_EQ(Read(full / "names.rep"), names);
}

}  // namespace
