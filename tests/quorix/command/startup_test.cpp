// Start-up, the settings file around it, the command line and the four ways
// the program ends.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "command/dispatcher.h"
#include "command/keywords.h"
#include "command/program_state.h"
#include "command/startup.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"

namespace fs = std::filesystem;

namespace {

// The whole file that a first save produces: four sections' worth of defaults would break it,
// since it holds three sections and eight keys in this order, and tests compare it byte for byte.
// An empty directory is written as its key with nothing after the equals sign.
const char* const kDefaultSettings =
    "[Extensions]\n"
    "Estimate=.qes\n"
    "Model=.mdl\n"
    "Report=.rep\n"
    "Command=.cmd\n"
    "History=.hst\n"
    "\n"
    "[Directories]\n"
    "Models=\n"
    "Estimates=\n"
    "\n"
    "[Hints]\n"
    "StandardHints=1\n";

// Gives each test a settings directory of its own and a window side that records calls and boxes
// instead of showing them. The fixture does not start the program: a test calls Start itself, so
// it can put a settings file in place first.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time apart, and the test name
        // separates tests within one process. A directory left by an earlier run under the same
        // name is removed before use.
        config = fs::temp_directory_path() /
                 ("quorix-startup-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(config);
        fs::create_directories(config);
        // The value is copied because the setenv below may invalidate the pointer getenv returned.
        // hadConfig tells a variable that was set but empty from one that was not set, so that
        // TearDown can restore either state.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) savedConfig = old, hadConfig = true;
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        ClearProgramState();
        InstallWindowSide(&side);
    }
    void TearDown() override
    {
        ClearProgramState();
        // The window side was installed by address and is a member of the fixture, so it must be
        // taken out before the fixture is destroyed. The program state is cleared first, while the
        // side still exists.
        InstallWindowSide(nullptr);
        if (hadConfig)
            ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(config);
    }

    fs::path Ini() const { return config / "quorix.ini"; }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the program reads it. Binary mode keeps the line ends as given.
    void WriteIni(const std::string& text) const { std::ofstream(Ini(), std::ios::binary) << text; }
    // A missing file reads as an empty string. Where the difference matters, the tests ask
    // fs::exists instead.
    std::string ReadIni() const
    {
        std::ifstream in(Ini(), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // A program started from scratch with these parameters.
    bool Start(std::vector<std::string> parameters = {})
    {
        // Clearing comes first, so InitEngine finds exactly the parameters given here. The
        // recorded boxes are not cleared: a test that starts more than once calls side.Clear() or
        // installs another side.
        ClearProgramState();
        SetProgramParameters(std::move(parameters));
        return InitEngine();
    }
    // Keeps only the boxes of kind Error, in the order shown. A test that wants no box of whatever
    // kind looks at side.boxes directly.
    std::vector<std::string> ErrorBoxes() const
    {
        std::vector<std::string> texts;
        for (const TShownBox& b : side.boxes)
            if (b.kind == TShownBox::Error) texts.push_back(b.text);
        return texts;
    }

    fs::path config;
    std::string savedConfig;
    bool hadConfig = false;
    TRecordingWindowSide side;
};

TEST_F(StartupTest, FreshStartHasTheModelsButNoEstimateUntilTheFirstCommand)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(EstimateList, nullptr);
    EXPECT_EQ(CurrentEstimate, nullptr);
    std::vector<std::string> chain;
    // The order counts, not just the set of names: the head of this list is the model that becomes
    // DefaultModel.
    for (TCalcModel* m = ModelList; m; m = m->Next) chain.push_back(FixedToStr(m->Name));
    EXPECT_EQ(chain, (std::vector<std::string>{"COCOMO_II.97", "Early_Design", "COCOMO_85", "COCOMO_87", "ADA_87",
                                               "APM_88"}));
    ASSERT_NE(DefaultModel, nullptr);
    EXPECT_EQ(DefaultModel, ModelList);
    EXPECT_EQ(std::get_new_handler(), &HeapErrorHandler);
    EXPECT_TRUE(side.boxes.empty());
    EXPECT_FALSE(QuitRequested);
    EXPECT_FALSE(fs::exists(Ini())) << "nothing is written before the end";

    RunStartupCommands();
    ASSERT_NE(CurrentEstimate, nullptr);
    EXPECT_EQ(FixedToStr(CurrentEstimate->Name), "Estimate1");
    EXPECT_EQ(CurrentEstimate->Model, DefaultModel);
    // NewEstimate leaves Modified at 1, so the step that makes the default estimate has to reset
    // it. Otherwise an estimate the user has not touched would count as changed.
    EXPECT_EQ(CurrentEstimate->Modified, 0);
    EXPECT_EQ(LastError, -1);
    EXPECT_TRUE(ResourceWarningOn);
    EXPECT_TRUE(side.boxes.empty());
}

TEST_F(StartupTest, QuitAfterAFreshStartWritesAllEightKeysAtTheirDefaults)
{
    ASSERT_TRUE(Start());
    RunStartupCommands();
    // Quitting by command takes the same end as ShutDownProgram with reason 0: settings saved,
    // help closed, quit posted, exit status 0.
    CommandStuffer("quit");
    EXPECT_TRUE(side.boxes.empty());
    EXPECT_TRUE(QuitRequested);
    EXPECT_TRUE(side.quitPosted);
    EXPECT_TRUE(side.Called("QuitHelp"));
    EXPECT_EQ(ProgramExitStatus(), 0);
    EXPECT_EQ(ReadIni(), kDefaultSettings);
    // Written through a temporary file that is gone afterwards.
    std::vector<std::string> files;
    // Lists the whole directory instead of asking for one name, so a leftover temporary file fails
    // the test whatever it is called.
    for (const auto& entry : fs::directory_iterator(config)) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"quorix.ini"});
}

// Each row gives the text of a settings file and the values the program must hold after reading
// it. Whatever the file leaves out keeps its start-up value.
TEST_F(StartupTest, SettingsAreReadWithTheStartUpValuesAsDefaults)
{
    struct Case {
        const char* name;
        const char* ini;
        const char* estimateExtension;
        const char* commandExtension;
        const char* modelDirectory;
        const char* estimateDirectory;
        bool hints;
    };
    // An extension keeps its first four characters, dot included: ".estimate" becomes ".est". In
    // the third row, the blanks and the carriage return around " .e1 " are dropped, leaving ".e1".
    // "off" is no number, so the hints stay on as they were, while 7 counts as on just like 1.
    const Case cases[] = {
        {"no file", nullptr, ".qes", ".cmd", "", "", true},
        {"extension cut to four", "[Extensions]\nEstimate=.estimate\n", ".est", ".cmd", "", "", true},
        {"case and blanks do not matter", "[extensions]\r\n  ESTIMATE = .e1 \r\ncommand=.txt\r\n", ".e1", ".txt", "",
         "", true},
        {"directories and hints off",
         "[Directories]\nModels=/m/dir\nEstimates=/my estimates\n[Hints]\nStandardHints=0\n", ".qes", ".cmd",
         "/m/dir", "/my estimates", false},
        {"any nonzero number is on", "[Hints]\nStandardHints=7\n", ".qes", ".cmd", "", "", true},
        {"no number keeps the form's check", "[Hints]\nStandardHints=off\n", ".qes", ".cmd", "", "", true},
        {"keys of another section", "; kept\n[Other]\nEstimate=.no\nModels=/no\n", ".qes", ".cmd", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(Ini());
        if (c.ini) WriteIni(c.ini);
        // The dialog directories and the hint switch live in the window side, not in the cleared
        // program state. A new side per row keeps "/m/dir" of one row from showing up in the next.
        TRecordingWindowSide fresh;
        InstallWindowSide(&fresh);
        ASSERT_TRUE(Start());
        EXPECT_EQ(FileExtensions[EstimateExtension], c.estimateExtension);
        EXPECT_EQ(FileExtensions[CommandExtension], c.commandExtension);
        EXPECT_EQ(FileExtensions[ReportExtension], ".rep");
        EXPECT_EQ(fresh.ModelDialogDirectory(), c.modelDirectory);
        EXPECT_EQ(fresh.EstimateDialogDirectory(), c.estimateDirectory);
        EXPECT_EQ(fresh.ShowHints(), c.hints);
        // fresh is destroyed at the end of this round, so the state is cleared while it is still
        // installed and the fixture's side is put back before it goes.
        ClearProgramState();
        InstallWindowSide(&side);
    }
}

TEST_F(StartupTest, QuitWritesWhatTheProgramHoldsAndKeepsTheRestOfTheFile)
{
    WriteIni(
        "; my settings\n"
        "[Extensions]\n"
        "estimate=.estimate\n"
        "Backup=.bak\n"
        "\n"
        "[Other]\n"
        "Colour=blue\n"
        "\n"
        "[Directories]\n"
        "Models=/models\n");
    ASSERT_TRUE(Start());
    // The estimate window moved the initial directory and the hints were switched off.
    side.SetEstimateDialogDirectory("/work/chosen");
    side.SetShowHints(false);
    CommandStuffer("quit");
    // The saved text is the old file with values merged in. "estimate" keeps its lower-case
    // spelling but gets the cut value the program holds. Missing keys go after the last key of
    // their section, before the blank line, and a missing section goes at the end of the file.
    // Comments, foreign keys and foreign sections stay where they were.
    EXPECT_EQ(ReadIni(),
              "; my settings\n"
              "[Extensions]\n"
              "estimate=.est\n"
              "Backup=.bak\n"
              "Model=.mdl\n"
              "Report=.rep\n"
              "Command=.cmd\n"
              "History=.hst\n"
              "\n"
              "[Other]\n"
              "Colour=blue\n"
              "\n"
              "[Directories]\n"
              "Models=/models\n"
              "Estimates=/work/chosen\n"
              "\n"
              "[Hints]\n"
              "StandardHints=0\n");
}

TEST_F(StartupTest, EachShutDownReasonShowsItsTextAndEndsWithItsStatus)
{
    struct Case {
        uint8_t reason;
        const char* text;  // nullptr: no box
        int status;
    };
    // The reason is also the exit status. Reason 9 has no text, and it still ends the program with
    // status 9 and saves the settings.
    const Case cases[] = {
        {0, nullptr, 0},
        {1, "Usage: quorix [estimate-filename] --or-- quorix [commands-filename]", 1},
        {2, "Memory Allocation Error.", 2},
        {3, "Insufficient memory to run Quorix", 3},
        {9, nullptr, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        // Without the old file, each round has to write the complete defaults, which makes the
        // comparison below exact.
        fs::remove(Ini());
        ASSERT_TRUE(Start());
        // Cleared after the start, so the boxes and the posted quit seen below come from
        // ShutDownProgram alone.
        side.Clear();
        ShutDownProgram(c.reason);
        EXPECT_EQ(ErrorBoxes(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{});
        EXPECT_EQ(ProgramExitStatus(), c.status);
        EXPECT_TRUE(side.quitPosted);
        EXPECT_EQ(ReadIni(), kDefaultSettings);
    }
}

TEST_F(StartupTest, MoreThanOneParameterShowsTheUsageAndEndsAfterTheStartUp)
{
    WriteIni("[Extensions]\nEstimate=.estimate\n");
    // Start still returns true here: too many parameters end the program through QuitRequested,
    // while a failed allocation makes InitEngine return false.
    ASSERT_TRUE(Start({"a.qes", "b.cmd", "c"}));
    EXPECT_EQ(ErrorBoxes(),
              std::vector<std::string>{"Usage: quorix [estimate-filename] --or-- quorix [commands-filename]"});
    EXPECT_TRUE(QuitRequested);
    EXPECT_EQ(ProgramExitStatus(), 1);
    // The rest of the start-up ran; the parameters were not used.
    ASSERT_NE(DefaultModel, nullptr);
    EXPECT_EQ(FixedToStr(DefaultModel->Name), "COCOMO_II.97");
    EXPECT_EQ(EstimateList, nullptr);
    // Written with the values read at start-up.
    EXPECT_NE(ReadIni().find("Estimate=.est\n"), std::string::npos);
    // The file held ".estimate" and no hints key. Finding ".est" and this line shows that the
    // settings were read before the end of the program wrote them.
    EXPECT_NE(ReadIni().find("StandardHints=1\n"), std::string::npos);
}

TEST_F(StartupTest, NoDefaultEstimateEndsTheProgramWithReasonTwo)
{
    ASSERT_TRUE(Start());
    // Refused only after the start, so InitEngine succeeds and the first command is what fails. A
    // refusal by the windows ends the program in the same way as a lack of memory.
    side.allowNewEstimates = false;
    RunStartupCommands();
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Memory Allocation Error."});
    EXPECT_TRUE(QuitRequested);
    EXPECT_EQ(ProgramExitStatus(), 2);
    EXPECT_EQ(ReadIni(), kDefaultSettings);
}

TEST_F(StartupTest, FailedStartUpAllocationEndsBeforeAnythingElseRuns)
{
    // 1: the built-in models, 2: the Ada Process Model texts.
    for (int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        WriteIni("[Extensions]\nEstimate=.abc\n");
        side.Clear();
        ClearProgramState();
        // The argument counts allocations from here: 1 fails the next one, 2 lets one through. It
        // is set after the clearing, directly before InitEngine, so that only allocations of the
        // start are counted.
        FailAllocationAfter(failing);
        EXPECT_FALSE(InitEngine());
        EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Insufficient memory to run Quorix"});
        EXPECT_TRUE(QuitRequested);
        EXPECT_EQ(ProgramExitStatus(), 3);
        EXPECT_TRUE(side.quitPosted);
        // The models come before the texts. When the second allocation fails, the model list
        // already exists, but DefaultModel is still null because it is chosen later.
        EXPECT_EQ(ModelList != nullptr, failing == 2);
        EXPECT_EQ(ApmRatingNames, nullptr);
        EXPECT_EQ(DefaultModel, nullptr);
        EXPECT_FALSE(side.Called("InitCostDriverGrid"));
        // The settings were neither read nor written.
        EXPECT_EQ(FileExtensions[EstimateExtension], ".qes");
        EXPECT_EQ(ReadIni(), "[Extensions]\nEstimate=.abc\n");
    }
}

TEST_F(StartupTest, TheProgramEndsOnlyOnce)
{
    ASSERT_TRUE(Start());
    ShutDownProgram(2);
    ASSERT_EQ(ReadIni(), kDefaultSettings);
    // A file that differs from the defaults is put in place after the first end. A second save
    // would turn its 0 into a 1 or add the other sections, and so be noticed.
    WriteIni("[Hints]\nStandardHints=0\n");
    side.Clear();
    CommandStuffer("quit");
    ShutDownProgram(1);
    QuitProgram();
    // The second and third reasons still show their boxes, but nothing
    // is saved again, and the first reason stays the exit status.
    EXPECT_EQ(ErrorBoxes(),
              std::vector<std::string>{"Usage: quorix [estimate-filename] --or-- quorix [commands-filename]"});
    EXPECT_FALSE(side.quitPosted);
    EXPECT_EQ(ReadIni(), "[Hints]\nStandardHints=0\n");
    EXPECT_EQ(ProgramExitStatus(), 2);
}

TEST_F(StartupTest, OneParameterBecomesTheArgumentOfATwoWordCommand)
{
    ASSERT_TRUE(Start({"my plan"}));
    EXPECT_FALSE(QuitRequested);
    EXPECT_FALSE(QuietLoad);
    // The command word is token 1 and the parameter token 2. "my plan" travels as "my", the 0x7f
    // character, "plan" and one closing blank.
    EXPECT_EQ(TokenCount, 2);
    // A blank inside the name travels as BlankSubstitute, so the name stays one word.
    EXPECT_EQ(CommandTokens[2], std::string("my") + BlankSubstitute + "plan ");
    ASSERT_NE(DefaultModel, nullptr);
}

// Tried as an estimate file and then as a command file, a name that opens
// neither says so once.
TEST_F(StartupTest, AParameterNamingNoFileIsTriedAsBothKindsAndTheDefaultEstimateFollows)
{
    // Names short enough for a command word.
    const std::string pid = std::to_string(::getpid());
    // A directory that exists and has the estimate extension must be treated like a name that does
    // not exist: both parameters below expect the same single message and the same error number.
    const fs::path folder = fs::temp_directory_path() / ("qx-folder-" + pid + ".qes");
    fs::create_directory(folder);
    // A failed ASSERT returns from the test at once, so the removal sits in a destructor, which
    // runs on that path too.
    struct TRemove {
        fs::path path;
        ~TRemove() { fs::remove(path); }
    } remove{folder};
    const std::string notFound = " Can't open file.\n File not found.";
    for (const std::string& parameter : {"no-such-plan-" + pid, folder.string()}) {
        SCOPED_TRACE(parameter);
        side.Clear();
        ASSERT_TRUE(Start({parameter}));
        EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{notFound});
        EXPECT_EQ(LastError, 24);
        EXPECT_EQ(CurrentEstimate, nullptr);
        EXPECT_FALSE(CommandFileActive);
        EXPECT_FALSE(QuitRequested);
        // The failed parameter leaves no estimate behind, so the first command makes the default
        // one. The error is not shown a second time.
        RunStartupCommands();
        ASSERT_NE(CurrentEstimate, nullptr);
        EXPECT_EQ(FixedToStr(CurrentEstimate->Name), "Estimate1");
        EXPECT_EQ(ErrorBoxes().size(), 1u) << "nothing more after the first command";
    }
}

TEST_F(StartupTest, ParameterTooLongForACommandWordIsRefusedNotCut)
{
    // One character over the limit. Error 23 and this text, instead of 24 for a missing file, show
    // that the name is refused before it is opened.
    ASSERT_TRUE(Start({std::string(MaxCommandLength + 1, 'a')}));
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{" Invalid filename.\n"});
    EXPECT_EQ(LastError, 23);
    EXPECT_EQ(EstimateList, nullptr);
    EXPECT_FALSE(CommandFileActive);
    EXPECT_FALSE(QuitRequested);
}

TEST_F(StartupTest, ParametersFillTheCommandWords)
{
    std::vector<std::string> many;
    for (int i = 1; i <= 16; ++i) many.push_back("p" + std::to_string(i));
    // Set without starting the program, which would end with the usage text. TokensFromParameters
    // itself does cut a long word to MaxCommandLength, so the refusal of a long name has to come
    // from a check elsewhere in the start.
    many[0] = std::string(90, 'x');
    SetProgramParameters(many);
    EXPECT_TRUE(TokensFromParameters());
    EXPECT_EQ(TokenCount, 16);
    EXPECT_EQ(CommandTokens[1], std::string(MaxCommandLength, 'x'));
    EXPECT_EQ(CommandTokens[2], "p2");
    EXPECT_EQ(CommandTokens[14], "p14");
}

TEST_F(StartupTest, HeapErrorHandlerSetsTheFlagAndGivesUp)
{
    // Cleared first, so the flag seen below was set by the handler. The handler must throw: if it
    // returned, operator new would try the same allocation again.
    OutOfMemory = false;
    EXPECT_THROW(HeapErrorHandler(), std::bad_alloc);
    EXPECT_TRUE(OutOfMemory);
}

TEST_F(StartupTest, FixedTextsAreInPlaceAfterTheStart)
{
    // The rating texts are allocated during the start, so before it a lookup has to yield an empty
    // string instead of reading a missing table.
    EXPECT_EQ(ApmRatingName(0, 0), "") << "not before the start";
    ASSERT_TRUE(Start());
    struct Case {
        int factor, level;
        const char* text;
    };
    // The texts are padded with blanks to 21 characters, the length of "Frequent, Noncritical".
    // The last two rows lie outside the table, factor 6 and level -1, and yield an empty string.
    const Case cases[] = {
        {0, 0, "Several Successes    "}, {0, 5, "No Formal Process    "}, {2, 1, "Mostly (90%)         "},
        {3, 2, "Frequent, Noncritical"}, {4, 5, "No use               "}, {5, 4, "Little conformance   "},
        {6, 0, ""},                      {0, -1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ApmRatingName(c.factor, c.level), c.text) << c.factor << "," << c.level;
    EXPECT_EQ(GetProgramTitle(), "Quorix");
    EXPECT_EQ(GetVersionTitle(), "5");
    EXPECT_EQ(BlankSubstitute, '\x7f');
}

// The headless driver runs the same start and end as the program.
TEST_F(StartupTest, TheHeadlessDriverStartsAndEndsAsTheProgram)
{
    const fs::path driver = fs::path(QX_BIN_DIR) / "quorix-headless";
    ASSERT_TRUE(fs::exists(driver)) << "build quorix-headless first";
    struct Case {
        const char* name;
        const char* script;
        const char* parameters;
        const char* output;
        int status;
        bool written;
    };
    // After "quit" the second "help" is not echoed, so the rest of the script is dropped. Running
    // out of input also ends with status 0 but saves nothing. With three parameters the program
    // ends before it reads the script, so no "> help" appears.
    const Case cases[] = {
        {"quit", "help\nquit\nhelp\n", "", "> help\nOK\n> quit\nOK\nquit\n", 0, true},
        {"end of input", "help\n", "", "> help\nOK\n", 0, false},
        {"three parameters", "help\n", " -- a b c",
         "error: Usage: quorix [estimate-filename] --or-- quorix [commands-filename]\nquit\n", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(Ini());
        std::ofstream(config / "script.txt", std::ios::binary) << c.script;
        // The paths are quoted for the shell in case they hold blanks. Error output goes into the
        // same file, so the comparison covers both streams in their order.
        const std::string command = "cd '" + config.string() + "' && XDG_CONFIG_HOME='" + config.string() + "' '" +
                                    driver.string() + "' script.txt" + c.parameters + " > out.txt 2>&1";
        const int raw = std::system(command.c_str());
        // WEXITSTATUS means something only for a process that exited by itself, so this is checked
        // first.
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), c.status);
        std::ifstream in(config / "out.txt", std::ios::binary);
        std::stringstream out;
        out << in.rdbuf();
        EXPECT_EQ(out.str(), c.output);
        if (c.written)
            EXPECT_EQ(ReadIni(), kDefaultSettings);
        else
            EXPECT_FALSE(fs::exists(Ini()));
    }
}

}  // namespace
