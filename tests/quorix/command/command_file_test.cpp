// Command files: the lines WRITE writes, READ and the replay, and the round
// trip WRITE, replay in a fresh program, WRITE again.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command/command_file.h"
#include "command/dispatcher.h"
#include "command/handlers.h"
#include "command/keywords.h"
#include "command/program_state.h"
#include "command/startup.h"
#include "command_fixture.h"
#include "core/checked.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"
#include "engine/calculate.h"

namespace fs = std::filesystem;

namespace {

// The tests run commands inside this process, write the estimate to a file, replay that file and
// look at the program's state and the recorded window calls; one test starts the headless program
// instead. The main check writes an estimate, resets the program, replays the file, and compares
// inputs, calculated results and a second written file with the first. Others feed short handmade
// files to see where a replay stops. Program state is global, so a case that must start clean
// calls Fresh first. Once a replay is over, CommandFileActive must be false and CommandFile null,
// however it ended.
std::string ReadText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The bytes reach the disk as given, which the cases about CR and LF depend on. The stream is a
// temporary, so the file is closed and complete on return.
void WriteText(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Cuts only at CR LF pairs: "a\r\nb" gives "a" and "b<no line end>". A lone LF stays inside its
// line, so a wrongly ended line shows up as a difference. Empty text gives no lines.
std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find("\r\n", from);
        if (end == std::string::npos) {
            // The mark makes a missing last line end fail the comparison instead of passing
            // unseen.
            lines.push_back(text.substr(from) + "<no line end>");
            break;
        }
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

// Everything the calculation wrote, in a fixed order, for exact comparison.
struct TResults {
    std::vector<float> reals;
    std::vector<int64_t> whole;
    // The comparison has no tolerance: the same inputs through the same calculation have to give
    // the same floats. A NaN is unequal to itself and would fail here.
    bool operator==(const TResults&) const = default;
};

// Calculates the current estimate and flattens its tables, then those of its components, into two
// lists. Two calls can be compared only because both append in the same order, so a new value has
// to be added in one place for both.
TResults Calculate()
{
    // Starts as true, so a calculation that returned without setting it would count as failed.
    bool failed = true;
    CalculateEstimate(failed);
    EXPECT_FALSE(failed) << "the estimate calculates";
    TResults r;
    const TEstimate& e = *CurrentEstimate;
    const auto add = [&r](const float* p, std::size_t n) { r.reals.insert(r.reals.end(), p, p + n); };
    // sizeof takes in the whole two-dimensional table, so each row is copied and the count follows
    // the declaration. This works only while the field is an array and not a pointer.
    add(&e.EffortByPhase[0][0], sizeof e.EffortByPhase / sizeof(float));
    add(&e.MonthsByPhase[0][0], sizeof e.MonthsByPhase / sizeof(float));
    add(&e.CostByPhase[0][0], sizeof e.CostByPhase / sizeof(float));
    add(&e.StartByPhase[0][0], sizeof e.StartByPhase / sizeof(float));
    add(&e.BreakageEffortByPhase[0][0], sizeof e.BreakageEffortByPhase / sizeof(float));
    add(&e.BreakageCostByPhase[0][0], sizeof e.BreakageCostByPhase / sizeof(float));
    r.reals.push_back(e.ProjectMonths);
    r.reals.push_back(e.NominalEffortTotal);
    r.whole.push_back(e.IncrementCount);
    // The component list is made anew before the walk, which follows the order in
    // ComponentOrder.Tree and stops at its null entry.
    ListComponents();
    for (TComponentNode** p = ComponentOrder.Tree; *p; ++p) {
        const TComponentNode& n = **p;
        add(n.EffortByPhase, kPhaseCount);
        add(n.CostByPhase, kPhaseCount);
        add(n.MultiplierByPhase, kPhaseCount);
        r.reals.push_back(n.NominalEffort);
        r.reals.push_back(n.NominalMaintenanceEffort);
        r.whole.push_back(n.Dsi);
        r.whole.push_back(n.SizeMaintained);
        r.whole.push_back(n.MaintenanceSize);
        r.whole.push_back(n.IncrementDsi);
    }
    return r;
}

// A large estimate under a COCOMO 81 model, built with every kind of command
// that such an estimate holds, and with the inputs that the plain lines of a
// command file would lose (a detailed calculation under a model whose default
// it is, a SCED rating after a stretch, a style chosen against a component's
// own PACT, comments as long as a line can carry, a multiplier with three
// decimals).
std::vector<std::string> LargeEstimateScript(int components)
{
    // A command line keeps 78 characters. "estcomm " takes 8 and leaves 70 for the comment, "comm
    // " takes 5 and leaves 73, which is where the two texts are cut.
    std::vector<std::string> s = {
        "set auto off", "estcreate Big", "dbselect cocomo_85", "estid B1",
        "estcomm " + std::string("Estimate comment Estimate comment Estimate comment Estimate comment Estimat").substr(0, 70),
        "calcmodel detailed", "mode embedded", "wsname 3 Tester  Lead", "wscost 3 0 7000", "wscost 5 2 1234",
        "sced 1.1 120", "sced high", "wsstartpoint 1", "wsmilestone 3 4", "wsbreakage 2 10", "wsbreakage 20 99",
        "wsdelay 1 0 -2", "wsdelay 3 1 -1.25", "wsdelay 4 3 2.5", "rename Root", "id R1",
        "comm " + std::string("Root comment text Root comment text Root comment text Root comment text Root c").substr(0, 73),
        "acap high", "aexp 1.234", "cplx (hi)", "tool 1.1 (0.9)", "brak 12", "pact 15", "amcf 20"};
    struct Driver {
        const char* word;
        std::vector<const char*> ratings;  // defined by the model
    };
    const std::vector<Driver> drivers = {
        {"acap", {"vl", "low", "nominal", "high", "vh"}}, {"aexp", {"vl", "low", "high", "vh"}},
        {"cplx", {"vl", "low", "high", "vh", "xh"}},      {"data", {"low", "high", "vh"}},
        {"lexp", {"vl", "low", "high"}},                   {"modp", {"vl", "low", "high", "vh"}},
        {"pcap", {"vl", "low", "high", "vh"}},             {"rely", {"vl", "low", "high", "vh"}},
        {"stor", {"nominal", "high", "vh", "xh"}},         {"time", {"nominal", "high", "vh", "xh"}},
        {"tool", {"vl", "low", "high", "vh"}},             {"turn", {"low", "high", "vh"}},
        {"vexp", {"vl", "low", "high"}},                   {"virt", {"low", "high", "vh"}}};
    // Wraps round the driver's own ratings: acap has five, so i = 14 gives index 4, "vh". A rating
    // outside the list is not defined by the model.
    const auto rating = [&](const Driver& d, int i) { return std::string(d.ratings[static_cast<std::size_t>(i) % d.ratings.size()]); };
    const auto n = [](int v) { return std::to_string(v); };
    for (int i = 0; i < components; ++i) {
        // The parent has to exist already. From i = 4 on, i * 7 / 10 is below i, so it names an
        // earlier component: C10 goes under C7. The first four go under Root, which also keeps i =
        // 0 from being a divisor.
        const std::string parent = i < 4 ? "Root" : "C" + n((i * 7) / 10 % i);
        s.push_back("goto " + parent);
        s.push_back("subcomp C" + n(i));
        const Driver& d = drivers[static_cast<std::size_t>(i) % drivers.size()];
        // Picks a second driver for the form in parentheses. With 14 drivers, i and i * 5 + 3
        // never meet, because their difference 4 * i + 3 is odd and 14 is even. i = 0 gives acap
        // and data.
        const Driver& m = drivers[static_cast<std::size_t>(i * 5 + 3) % drivers.size()];
        s.push_back(std::string(d.word) + " " + rating(d, i));
        // rely is given in its plain form only.
        if (std::string(m.word) != "rely") s.push_back(std::string(m.word) + " (" + rating(m, i + 2) + ")");
        if (i % 5 == 0) s.push_back("modp (=)");
        if (i % 4 == 1) s.push_back("tool " + FormatReal(0.8f + 0.01f * static_cast<float>(i), 4, 2));
        // Twelve kinds of component take turns, so a dozen in a row covers each way of giving a
        // size and its related inputs. The varying numbers keep components of one kind from being
        // alike.
        switch (i % 12) {
        case 0: s.push_back("dsi " + n(1000 + 37 * i)); break;
        case 1:
            for (const std::string& l : {"ndsi " + n(500 + i), "adsi " + n(2000 + 3 * i), std::string("cm 30"),
                                         std::string("dm 20"), std::string("im 10"),
                                         "assessment " + std::string(1, "abcde"[i % 5]),
                                         "swunderstand " + std::string(1, "bcdef"[i % 5]), std::string("unfamiliar 0.4")})
                s.push_back(l);
            break;
        case 2:
            for (const std::string& l : {std::string("wsfp 0 0 10"), "wsfp 2 1 " + n(i % 999), std::string("wsfp 4 2 3"),
                                         "wslang " + n(i % 11)})
                s.push_back(l);
            break;
        case 3:
            for (const char* l : {"dsi 3000", "wsdsipfp 55", "wspcaf 1.1", "mnunderstand =", "mnunfamiliar 0.3"}) s.push_back(l);
            break;
        case 4:
            for (const char* l : {"dsi 4200", "wsca 0 0 5", "wsca 3 1 1.5", "wsca 4 1 0.25", "cpi 3"}) s.push_back(l);
            break;
        case 5:
            for (const char* l : {"ndsi 800", "adsi 100", "assessment 12", "swunderstand 30", "unfamiliar c",
                                  "mnunderstand 25", "mnunfamiliar ="})
                s.push_back(l);
            break;
        case 6:
            for (const char* l : {"dsi 900", "rqcost 5000", "ctcost 6100", "mncost 4000"}) s.push_back(l);
            break;
        case 7:
            for (const char* l : {"dsi 1500", "wsdistrib 2 50 50 0 0 0 0 0 0 0 0 0 0",
                                  "wsdistrib 5 10 10 10 10 10 10 10 10 10 5 5 0"})
                s.push_back(l);
            break;
        case 8:
            for (const char* l : {"dsi 2500", "brak 5", "pact 8", "mnunfamiliar b", "mnunderstand c"}) s.push_back(l);
            break;
        case 9:
            for (const char* l : {"dsi 2600", "amcf 12", "cpi 0", "cm 0"}) s.push_back(l);
            break;
        case 10:
            s.push_back("edsi 7000");
            s.push_back("increment " + n(1 + i % 20));
            break;
        default:
            for (const std::string& l : {std::string("dsi 100"), std::string("increment 20"), "id X" + n(i % 100),
                                         std::string("comm short one")})
                s.push_back(l);
            break;
        }
        // Increments stay within 1 to 20: i = 3 gives 2, and i = 60 gives 1 again.
        if (i % 3 == 0 && i % 12 < 10) s.push_back("increment " + n(1 + (i / 3) % 20));
    }
    // These edits need components up to C40, so the script has to be asked for at least 41. C40
    // hangs from C28 and not from C30, so it is still found after the deletion. Twin stays loaded
    // beside the estimate under test, which is selected again and renamed; the tests therefore
    // look for "Biggest".
    for (const char* l : {"goto C10", "move C13", "goto C2", "component Sib1", "dsi 1234", "goto C20", "copy C7",
                          "delete C30", "goto C40", "pact 9", "estcopy Twin", "estselect Big", "estname Biggest"})
        s.push_back(l);
    return s;
}

// The other two equation families, with the inputs only they write.
std::vector<std::string> AdaScript()
{
    // wsapm and mnapm occur in no other script here. The negative and the positive delay check
    // that the sign is carried through the file.
    return {"set auto off", "estcreate AdaOne", "dbselect apm_88", "wsapm 0 2", "wsapm 3 5", "mnapm 0.125",
            "mode organic", "sced 0.9 150", "amcf 25", "wsstartpoint 0", "wsdelay 2 0 -1.5", "wsdelay 2 4 3",
            "wsmilestone 5 2", "subcomp A", "dsi 12000", "acap high", "modp low", "pcap (hi)", "goto .t",
            "subcomp B", "ndsi 3000", "adsi 9000", "cm 40", "dm 30", "im 25", "increment 2", "goto .t",
            "calcmodel intermediate"};
}

std::vector<std::string> CocomoIIScript()
{
    // The five settings from prec to pmat all differ from the 3 that the start-up estimate writes,
    // so a line lost from the file could not be hidden by the default.
    return {"set auto off", "estcreate Modern", "dbselect cocomo_II.97", "prec 1", "flex 5", "resl 2", "team 4",
            "pmat 6", "sced vh", "pact 12", "subcomp S1", "dsi 40000", "subcomp S2", "wsfp 1 1 20", "wsfp 3 0 7",
            "wslang 4", "goto S1", "subcomp S3", "dsi 5000", "mnunderstand 40", "unfamiliar 0.7",
            "wsname 0 Boss", "wscost 0 0 9000", "wsname *"};
}

// A recorder that can fail on demand. It lets a test raise an exception from within a command, at
// the point where the program refreshes the component's window.
class ThrowingWindowSide : public TRecordingWindowSide {
public:
    bool armed = false;
    void FillInComponent() override
    {
        // Thrown before the base call, so a failed refresh is not recorded as made.
        if (armed) throw QuorixError(RangeErrorText);
        TRecordingWindowSide::FillInComponent();
    }
};

class CommandFileTest : public TFileCommandFixture<ThrowingWindowSide> {
protected:
    CommandFileTest() : TFileCommandFixture("qxc-") {}

    // A program as just started.
    void Fresh()
    {
        // The recorder is installed again after the reset and cleared after that, so a case does
        // not see calls from before it. Files on disk stay, which the round trip needs.
        ResetProgramState();
        InstallWindowSide(&side);
        side.Clear();
        side.armed = false;
    }
    // File Import: READ, then the replay.
    void Import(const std::string& name)
    {
        // READ only opens the file, and its lines run in PlayCommandFile. A test that needs the
        // state between the two calls them itself.
        Run("read " + name);
        PlayCommandFile();
    }
};

TEST_F(CommandFileTest, SmallEstimatesWriteExactlyTheirLines)
{
    struct Case {
        const char* what;
        std::vector<std::string> setup;
        // Compared with their trailing blanks. Names are written padded to twelve characters, so
        // "Small" is followed by seven blanks.
        std::vector<std::string> lines;
    };
    // The third case sets "acap (=)" on both components, and only the subcomponent's is expected
    // in the file. It also shows that acap 1.2 is written with two decimals, as 1.20.
    const std::vector<Case> cases = {
        {"a COCOMO 81 estimate with the model's defaults (its default calculation is detailed)",
         {"dbselect cocomo_85", "estcreate Small"},
         {"set auto off", "estcreate Small       ", "dbselect cocomo_85", "calcmodel detailed", "mode Organic     ",
          "wsname *", "pact *", "wsstartpoint 2", "rename Component1  ", "increment 1", "set auto on"}},
        {"the start-up estimate",
         {"goto .c"},
         {"set auto off", "estcreate Estimate1   ", "dbselect cocomo_II.97", "prec 3", "flex 3", "resl 3", "team 3",
          "pmat 3", "wsname *", "amcf *", "wsstartpoint 2", "rename Component1  ", "increment 1", "set auto on"}},
        {"a maintenance setting = on a subcomponent, not on the top component",
         {"dbselect cocomo_85", "estcreate Small", "calcmodel intermediate", "acap (=)", "subcomp Sub", "acap (=)",
          "acap 1.2"},
         {"set auto off", "estcreate Small       ", "dbselect cocomo_85", "calcmodel intermediate",
          "mode Organic     ", "wsname *", "pact *", "wsstartpoint 2", "rename Component1  ", "goto Component1  ",
          "subcomp Sub         ", "ACAP 1.20", "ACAP (=)", "increment 1", "set auto on"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        RunAll(c.setup);
        Run("write small");
        // LastError is -1 when the last command went well; any other value is the number of the
        // error.
        ASSERT_EQ(LastError, -1);
        EXPECT_EQ(SplitCrLf(ReadText("small.cmd")), c.lines);
    }
}

TEST_F(CommandFileTest, ALargeEstimateWrittenReplayedAndWrittenAgainGivesTheSameFileAndResults)
{
    struct Case {
        const char* what;
        std::vector<std::string> script;
        const char* name;
    };
    // The name is that of the estimate expected to be current after the replay, which for the
    // large script is the one given by its last command.
    const std::vector<Case> cases = {
        {"COCOMO 81 with 150 components", LargeEstimateScript(150), "Biggest"},
        {"Ada process model", AdaScript(), "AdaOne"},
        {"COCOMO II", CocomoIIScript(), "Modern"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        RunAll(c.script);
        // The copy keeps the plain fields past the reset, but its Root is still a pointer into the
        // program's tree. The top component's comment is therefore copied out separately.
        const TEstimate original = *CurrentEstimate;
        // Comments are character arrays of fixed length, filled up with blanks, so the length is
        // given and not looked for.
        const std::string topComment(CurrentEstimate->Root->Comment, kCommentLength);
        // The calculation comes before the write in both rounds, so the two files are written from
        // the same stage.
        const TResults before = Calculate();
        Run("write first");
        ASSERT_EQ(LastError, -1);

        Fresh();
        Import("first");
        // On failure this shows the text of the last box. Without a box there is nothing to take
        // it from, hence the check for empty.
        ASSERT_EQ(LastError, -1) << (side.boxes.empty() ? std::string() : side.boxes.back().text);
        EXPECT_FALSE(CommandFileActive);
        EXPECT_EQ(CommandFile, nullptr);
        ASSERT_EQ(FixedToStr(CurrentEstimate->Name), c.name);
        EXPECT_EQ(CurrentEstimate->Current, CurrentEstimate->Root) << "the replay ends on the top component";
        // The inputs that plain lines would have lost.
        EXPECT_EQ(CurrentEstimate->CalcMode, original.CalcMode);
        EXPECT_EQ(CurrentEstimate->MaintenanceStyle, original.MaintenanceStyle);
        EXPECT_EQ(CurrentEstimate->ScheduleStretch, original.ScheduleStretch);
        EXPECT_EQ(std::string(CurrentEstimate->Comment, kCommentLength),
                  std::string(original.Comment, kCommentLength));
        EXPECT_EQ(std::string(CurrentEstimate->Root->Comment, kCommentLength), topComment);
        EXPECT_TRUE(before == Calculate()) << "the replayed estimate calculates to the same results";
        Run("write second");
        ASSERT_EQ(LastError, -1);
        // Equal byte for byte. A value that was rounded or dropped on the way out would also be
        // missing from the results compared above.
        EXPECT_EQ(ReadText("second.cmd"), ReadText("first.cmd"));
    }
}

TEST_F(CommandFileTest, TheProgramStartedWithAWrittenFileRebuildsIt)
{
    RunAll(LargeEstimateScript(60));
    Run("write big");
    ASSERT_EQ(LastError, -1);
    // The headless program takes its commands from this file, while the name after "--" is the
    // command file it replays on starting.
    WriteText("script", "write again\n");
    const std::string command = std::string("'") + QX_BIN_DIR + "/quorix-headless' script -- big.cmd > out.txt 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadText("out.txt");
    // The whole output is compared, so an error told during the start-up replay would fail the
    // test even with an exit status of 0.
    EXPECT_EQ(ReadText("out.txt"), "> write again\nOK\n");
    EXPECT_EQ(ReadText("again.cmd"), ReadText("big.cmd"));
}

TEST_F(CommandFileTest, ReplayRunsLineByLineAndEndsAtTheEndAnEmptyLineOrTheFirstError)
{
    struct Case {
        const char* what;
        std::string text;
        // The expected LastError: -1 for a replay that ran to its end, otherwise the number of the
        // error that stopped it.
        int16_t error;
        std::string tree;  // afterwards, "*" the current component
    };
    // Braces hold a component's children: "Component1*{A{B}}" is B under A under the top. A replay
    // that ends well goes back to the top component, while one stopped by an error leaves the star
    // where it was, as in "Component1{A{B*}}".
    const std::vector<Case> cases = {
        {"CR LF lines", "subcomp A\r\nsubcomp B\r\n", -1, "Component1*{A{B}}"},
        {"LF lines", "subcomp A\nsubcomp B\n", -1, "Component1*{A{B}}"},
        {"no line end on the last line", "subcomp A\nsubcomp B", -1, "Component1*{A{B}}"},
        {"a line of blanks does nothing", "subcomp A\n   \nsubcomp B\n", -1, "Component1*{A{B}}"},
        {"an empty third line ends the replay", "subcomp A\nsubcomp B\n\nsubcomp C\n", -1, "Component1*{A{B}}"},
        {"the first error ends it where it stands", "subcomp A\nsubcomp B\ngoto nosuch\nsubcomp C\n", 8,
         "Component1{A{B*}}"},
        {"a carriage return inside a line is kept", "subcomp A\ncomm x\ry\nsubcomp B\n", -1, "Component1*{A{B}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Run("goto .c");
        WriteText("play.cmd", c.text);
        Import("play");
        EXPECT_EQ(LastError, c.error);
        EXPECT_EQ(RenderTree(), c.tree);
        EXPECT_FALSE(CommandFileActive);
        EXPECT_EQ(CommandFile, nullptr);
        // Both calls to the window side are due after an error as well as after a good end.
        EXPECT_TRUE(side.Called("SavePhasing"));
        EXPECT_TRUE(side.Called("SetNoActiveControl"));
    }
    // The carriage return stayed inside the comment.
    Fresh();
    WriteText("play.cmd", "subcomp A\ncomm x\ry\n");
    Import("play");
    EXPECT_EQ(std::string(FindComponentNode("A")->Comment, 3), "x\ry");
}

TEST_F(CommandFileTest, ALongLineLosesWhatLiesPastItsSeventyNinthCharacter)
{
    // With "comm " in front the line is 95 characters long, well past what is read.
    const std::string comment(90, 'c');
    WriteText("long.cmd", "comm " + comment + "\nsubcomp After\n");
    Import("long");
    EXPECT_EQ(LastError, -1);
    // 79 characters read, 78 kept by the command line: 73 after "comm ".
    EXPECT_EQ(std::string(CurrentEstimate->Root->Comment, kCommentLength), std::string(73, 'c') + std::string(6, ' '));
    EXPECT_EQ(RenderTree(), "Component1*{After}") << "the rest of the long line was skipped, not read as a line";

    std::string buffer;
    int16_t length = 0;
    bool ok = false;
    // Three lines for the reader alone: one too long, one empty, and one without a line end.
    WriteText("lines", std::string(100, 'x') + "\r\n\r\nlast");
    std::FILE* f = std::fopen("lines", "rb");
    ASSERT_NE(f, nullptr);
    // The reader stops storing at 79 characters but goes on to the line end, so the other 21 do
    // not come back as a line of their own.
    ReadTextLine(f, buffer, length, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(length, 79);
    EXPECT_EQ(buffer, std::string(79, 'x'));
    ReadTextLine(f, buffer, length, ok);
    // An empty line has length 0, which differs from the -1 at the end of the file.
    EXPECT_EQ(length, 0);
    ReadTextLine(f, buffer, length, ok);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(buffer, "last");
    ReadTextLine(f, buffer, length, ok);
    // The end of the file is told by the length alone; ok stays true because nothing failed.
    EXPECT_EQ(length, -1);
    EXPECT_TRUE(ok);
    std::fclose(f);
}

TEST_F(CommandFileTest, WhileAFileIsOpenQuestionsCountAsAnsweredOkUntilAnErrorEndsIt)
{
    RunAll({"estid AB", "estcomment a comment"});
    WriteText("open.cmd", "subcomp A\n");
    Run("read open");
    ASSERT_EQ(LastError, -1);
    EXPECT_TRUE(CommandFileActive);
    EXPECT_NE(CommandFile, nullptr);
    EXPECT_EQ(RenderTree(), "Component1*") << "READ does not replay";
    // The answer set here is Cancel. If the question were really asked, the ID would survive, so
    // the blanks found below show that it was not.
    side.answers = {false};
    // Drops the boxes recorded so far, so the next check sees only what this command shows.
    side.Clear();
    Run("estid");
    EXPECT_TRUE(Boxes(TShownBox::Question).empty());
    EXPECT_EQ(std::string(CurrentEstimate->ID, 4), "    ");

    // The command comes from the console and not from the file, yet its error closes the open file
    // too.
    Run("goto nosuch");
    EXPECT_EQ(LastError, 8);
    EXPECT_FALSE(CommandFileActive);
    EXPECT_EQ(CommandFile, nullptr);
    Run("estcomment");
    EXPECT_EQ(Boxes(TShownBox::Question), std::vector<std::string>{" OK to delete current estimate's comment?"});
    // The comment is still "a comment". FixedToStr gives only the part before the first blank,
    // hence "a".
    EXPECT_EQ(FixedToStr(CurrentEstimate->Comment), "a") << "answered Cancel";
}

TEST_F(CommandFileTest, QuitInAReplayedFileClosesItAndAsksForReal)
{
    RunAll({"estcomment modified"});
    WriteText("quit.cmd", "subcomp A\nquit\nsubcomp B\n");
    // Quit closes the file before it asks, so this Cancel is used. The program then stays, but the
    // rest of the file is gone and B is not made.
    side.answers = {false};
    Import("quit");
    EXPECT_EQ(Boxes(TShownBox::Question), std::vector<std::string>{" Estimate modified but not saved -- OK to exit?"});
    EXPECT_FALSE(QuitRequested);
    EXPECT_FALSE(CommandFileActive);
    EXPECT_EQ(CommandFile, nullptr);
    EXPECT_EQ(FindComponentNode("B"), nullptr);
}

TEST_F(CommandFileTest, AFileThatReadsItselfEndsWithAnErrorInsteadOfLooping)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        int16_t error;
        std::string tree;
    };
    // A READ inside a file replaces the file being replayed. That is why "subcomp Never" does not
    // run, though b.cmd ends well. In a loop, what was done before the refused READ stays, and the
    // replay stops there with error 32.
    const std::vector<Case> cases = {
        {"directly", {{"a.cmd", "subcomp A\nread a.cmd\nsubcomp B\n"}}, 32, "Component1{A*}"},
        {"through another file", {{"a.cmd", "subcomp A\nread b\n"}, {"b.cmd", "subcomp B\nread a.cmd\n"}}, 32,
         "Component1{A{B*}}"},
        {"a chain without a loop runs on", {{"a.cmd", "subcomp A\nread b\nsubcomp Never\n"}, {"b.cmd", "subcomp B\n"}},
         -1, "Component1*{A{B}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        for (const auto& [name, text] : c.files) WriteText(name, text);
        Import("a");
        EXPECT_EQ(LastError, c.error);
        EXPECT_EQ(RenderTree(), c.tree);
        EXPECT_FALSE(CommandFileActive);
        EXPECT_EQ(CommandFile, nullptr);
    }
    // The same file read twice from the console is no loop.
    Fresh();
    WriteText("a.cmd", "subcomp A\n");
    Run("read a");
    // The second READ takes the place of the first, which was not yet played, so the file runs
    // once and makes one A.
    Run("read a");
    EXPECT_EQ(LastError, -1);
    PlayCommandFile();
    EXPECT_EQ(RenderTree(), "Component1*{A}");
}

TEST_F(CommandFileTest, AnExceptionInAReplayedLineEndsTheReplay)
{
    WriteText("boom.cmd", "subcomp A\ngoto .c\nsubcomp B\n");
    Run("read boom");
    side.armed = false;
    // Run unarmed while the file is open. It has to leave the file open, since the replay below
    // still needs it.
    Run("goto .c");
    side.armed = true;
    // The exception has to reach the caller, and the file has to be closed on the way out. If the
    // file still counted as open, later questions would be taken as answered OK.
    EXPECT_THROW(PlayCommandFile(), QuorixError);
    side.armed = false;
    EXPECT_FALSE(CommandFileActive);
    EXPECT_EQ(CommandFile, nullptr);
    EXPECT_EQ(FindComponentNode("B"), nullptr);
    side.Clear();
    Run("comment");
    EXPECT_EQ(Boxes(TShownBox::Question).size(), 1u) << "questions are asked again";
}

TEST_F(CommandFileTest, ReplayingAFileWhileItsEstimateIsLoadedStopsAtEstcreate)
{
    RunAll({"estcreate Twice", "subcomp Part"});
    Run("write twice");
    Import("twice");
    // The file's estcreate line meets the name that is still loaded. Going on after it would have
    // run the remaining lines on the loaded estimate.
    EXPECT_EQ(LastError, 5);
    EXPECT_EQ(Boxes(TShownBox::Error), std::vector<std::string>{" Estimate name already defined.\n"});
}

TEST_F(CommandFileTest, WriteAndReadHandleTheirFilesSafely)
{
    Run("write plain");
    EXPECT_EQ(LastError, -1);
    EXPECT_TRUE(fs::exists("plain.cmd")) << "the command extension is added";
    Run("write plain");
    // The folder holds this one name after two writes, so a second write adds no numbered copy
    // either.
    EXPECT_EQ(Files(), std::vector<std::string>{"plain.cmd"}) << "rewritten in place, no temporary file left";

    fs::create_directory("dir.cmd");
    Run("write dir");
    EXPECT_EQ(LastError, 24);
    // Opening a pipe waits until someone opens its other end. Both WRITE and READ have to refuse
    // it with an error and not hang the test.
    ASSERT_EQ(::mkfifo("pipe.cmd", 0600), 0);
    Run("write pipe");
    EXPECT_EQ(LastError, 24);
    Run("read pipe");
    EXPECT_EQ(LastError, 24) << "a pipe would keep the replay waiting";
    Run("read nosuch");
    EXPECT_EQ(LastError, 24);
    EXPECT_EQ(Boxes(TShownBox::Error).back(), " Can't open file.\n File not found.");
    fs::create_symlink("plain.cmd", "link.cmd");
    Run("estcreate Linked");
    Run("write link");
    // Writing to a link has to change the file it points to. The link stays a link, and the new
    // text is found in plain.cmd.
    EXPECT_EQ(LastError, -1);
    EXPECT_TRUE(fs::is_symlink("link.cmd"));
    EXPECT_NE(ReadText("plain.cmd").find("estcreate Linked"), std::string::npos);

    // A real blank would end the word on the command line. FileNameBlank stands in for it there
    // and becomes a blank in the name on disk.
    Run(std::string("write with") + FileNameBlank + "blank");
    EXPECT_TRUE(fs::exists("with blank.cmd"));
    DebugOutputOn = true;
    side.Clear();
    Run("write plain");
    // The full name depends on the test's folder and may be long, so the expected text is built
    // from the name at hand, cut to its last 40 characters.
    const std::string trace = "Wrote: " + WordTail(FoldFileName(FullFileName("plain.cmd")), 40);
    EXPECT_NE(std::find(side.debugLines.begin(), side.debugLines.end(), trace), side.debugLines.end());
}

TEST_F(CommandFileTest, AModelSourceIsWrittenInAFormThatFitsTheLineOrNotAtAll)
{
    // A model file whose name leaves "dbload " no room, but "dbl " some.
    const std::string name = std::string(69, 'm') + ".mdl";
    fs::copy_file(fs::path(QX_TEST_DATA) / "models" / "local_85.mdl", name);
    RunAll({"estcreate Long", "dbl " + name, "dsi 4000"});
    Run("write long");
    ASSERT_EQ(LastError, -1);
    const std::vector<std::string> lines = SplitCrLf(ReadText("long.cmd"));
    // The model's line is the third, after "set auto off" and "estcreate", and has to exist before
    // it is indexed.
    ASSERT_GT(lines.size(), 2u);
    // The name has 69 + 4 = 73 characters. With "dbload " it would take 80, past the 78 a command
    // line keeps; "dbl " and the closing blank make exactly 78.
    EXPECT_EQ(lines[2], "dbl " + name + " ");
    Fresh();
    Import("long");
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(CurrentEstimate->ModelSource, name + " ");

    // One that fits no command line at all is refused, not cut.
    CurrentEstimate->ModelSource = std::string(78, 'n');
    // Even the short "dbl " with these 78 characters makes 82, so WRITE has to give error 23 and
    // leave no file.
    Run("write toolong");
    EXPECT_EQ(LastError, 23);
    EXPECT_FALSE(fs::exists("toolong.cmd"));
    // The list also shows that no half-written file is left. The outer parentheses keep the comma
    // in the braces from splitting the macro's arguments.
    EXPECT_EQ(Files(), (std::vector<std::string>{"long.cmd", name}));
}

TEST_F(CommandFileTest, ACommandFileNamedOnTheCommandLineIsReplayedAfterTheFirstCommand)
{
    struct Case {
        const char* what;
        std::string parameter;
        std::vector<std::string> errors;
    };
    // Without the extension, LOAD is tried first and shows its error box. The command file is
    // replayed all the same, so both cases end in the same state.
    const std::vector<Case> cases = {
        {"named with its extension", "setup.cmd", {}},
        {"named without it: LOAD finds nothing first", "setup", {" Can't open file.\n File not found."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText("setup.cmd", "estcreate FromFile\nsubcomp Sub\n");
        // This clears the state without the start-up that Fresh would do, because InitEngine is
        // the step under test. The parameters have to be set before it runs.
        ClearProgramState();
        InstallWindowSide(&side);
        side.Clear();
        SetProgramParameters({c.parameter});
        ASSERT_TRUE(InitEngine());
        // After InitEngine the command file already counts as active, but there is no estimate
        // yet. That work waits for RunStartupCommands.
        EXPECT_EQ(CurrentEstimate, nullptr);
        EXPECT_TRUE(CommandFileActive);
        RunStartupCommands();
        EXPECT_EQ(Boxes(TShownBox::Error), c.errors);
        EXPECT_FALSE(CommandFileActive);
        ASSERT_NE(CurrentEstimate, nullptr);
        // The start-up estimate stays first in the list, while the one made by the file is the
        // current one.
        EXPECT_EQ(FixedToStr(EstimateList->Name), "Estimate1") << "made by the first command";
        EXPECT_EQ(FixedToStr(CurrentEstimate->Name), "FromFile");
        EXPECT_EQ(RenderTree(), "Component1*{Sub}");
    }
    // Leaves the program in its usual started state, without the parameter set above having a
    // replay pending.
    Fresh();
}

}  // namespace
