// End-to-end runs of the headless driver: command lines in, printed results out.
#include "program_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// These tests run the headless driver as a separate process and compare its whole printed output
// and its exit status with literal text. The fixture supplies a temporary folder; Script writes
// the commands to a file there and hands it to Driver, which builds the shell command and runs it
// in that folder. Commands can also come from standard input, and a launcher can start the driver
// as another user. The settings folder is redirected as well, so a run neither reads nor changes
// the user's own settings.
class HeadlessTest : public ProgramFolderTest {
protected:
    HeadlessTest() : ProgramFolderTest("quorix-headless") {}

    // Runs the driver in the temporary folder; args go after the program name,
    // input (when given) is the driver's standard input. launcher (when given)
    // starts the driver, as setpriv does.
    TProgramRun Driver(const std::string& args, const std::string* input = nullptr, const std::string& launcher = "")
    {
        // Its settings file stays in the folder too.
        std::string cmd = "XDG_CONFIG_HOME=" + Quote(dir.string()) + " " + launcher +
                          Quote(std::string(QX_BIN_DIR) + "/quorix-headless") + " " + args;
        // A null input leaves standard input as it is, while an empty string would redirect it
        // from an empty file.
        if (input) {
            Write("stdin.txt", *input);
            cmd += " < " + Quote((dir / "stdin.txt").string());
        }
        return RunIn(dir, cmd);
    }

    // Each call overwrites script.cmd, so one test can run several scripts in the same folder.
    TProgramRun Script(const std::string& text)
    {
        Write("script.cmd", text);
        return Driver("script.cmd");
    }
};

struct ScriptCase {
    const char* name;
    const char* script;
    const char* expected;
};

// Each command line is echoed after "> ", followed by its message boxes and then by OK, an error
// number or an exception. A line break inside a box is printed as a backslash and an n, hence the
// doubled backslash before the real newline. So xyzzy gives its echo, the box and "error 2". Lines
// without a word are not echoed, a carriage return is dropped, and nothing after quit is run.
const ScriptCase kScripts[] = {
    {"dispatcher errors",
     "xyzzy\nest\nHELP qq\nSET AUTOMATIC O\n",
     "> xyzzy\nerror:  Not a valid command.\\n\nerror 2\n"
     "> est\nerror:  Ambiguous command.\\n\nerror 1\n"
     "> HELP qq\nerror:  Sorry, no help available for this topic.\\n\nerror 11\n"
     "> SET AUTOMATIC O\nerror:  Switch value must be either \"ON\" or \"OFF\".\\n\nerror 20\n"},
    {"lines without a word print nothing",
     "\n    \nhelp\n\n",
     "> help\nOK\n"},
    {"help and set",
     "HELP\n?\nHELP a b\nHELP acap\nHELP comm\nSET FOO ON\nSET AUTO O\nSET AUTOMATIC ON NOW\nset automatic off\nset automatic on\n",
     "> HELP\nOK\n> ?\nOK\n> HELP a b\nOK\n> HELP acap\nOK\n"
     "> HELP comm\nerror:  Ambiguous argument.\\n\nerror 10\n"
     "> SET FOO ON\nerror:  Invalid switch.\\n\nerror 19\n"
     "> SET AUTO O\nerror:  Switch value must be either \"ON\" or \"OFF\".\\n\nerror 20\n"
     "> SET AUTOMATIC ON NOW\nerror:  Switch value must be either \"ON\" or \"OFF\".\\n\nerror 20\n"
     "> set automatic off\nOK\n> set automatic on\nOK\n"},
    {"lines that cannot be split",
     "HELP 2 3 4 5 6 7 8 9 10 11 12 13 14 15\nGOTO ((((((((((((((((((((((((((((((\nGOTO a b\nGOTO\n",
     "> HELP 2 3 4 5 6 7 8 9 10 11 12 13 14 15\nerror:  Not a valid command.\\n\nerror 2\n"
     "> GOTO ((((((((((((((((((((((((((((((\nerror:  Not a valid command.\\n\nerror 2\n"
     "> GOTO a b\nerror:  Too many arguments.\\n\nerror 12\n"
     "> GOTO\nOK\n"},
    {"a report word that is no command, and carriage returns",
     "COMPARISON\r\nhelp\r\n",
     "> COMPARISON\nerror:  Not a valid command.\\n\nerror 2\n> help\nOK\n"},
    {"a fault of the calculation ends its line, and the run goes on",
     "dsi 2147483647\nbrak 65\nhelp\n",
     "> dsi 2147483647\nOK\n> brak 65\nexception: Range check error\n> help\nOK\n"},
    {"quit ends the run",
     "help\nquit\nxyzzy\n",
     "> help\nOK\n> quit\nOK\nquit\n"},
};

TEST_F(HeadlessTest, ScriptsPrintEachLineWithItsBoxesAndResult)
{
    for (const ScriptCase& c : kScripts) {
        const TProgramRun r = Script(c.script);
        EXPECT_EQ(r.out, c.expected) << c.name;
        // Failed commands do not make the run fail: the status is 0 even when a line ends in an
        // error or an exception.
        EXPECT_EQ(r.status, 0) << c.name;
    }
}

TEST_F(HeadlessTest, StandardInputWorksAsAFile)
{
    const std::string input = "xyzzy\nhelp\n";
    const TProgramRun fromStdin = Driver("", &input);
    const TProgramRun fromFile = Script(input);
    EXPECT_EQ(fromStdin.out, fromFile.out);
    // Comparing the two runs alone would also pass if both were wrong in the same way, so the text
    // is checked too.
    EXPECT_EQ(fromStdin.out, "> xyzzy\nerror:  Not a valid command.\\n\nerror 2\n> help\nOK\n");
}

TEST_F(HeadlessTest, DebugSwitchPrintsTheTrace)
{
    Write("script.cmd", "xyzzy\n");
    const TProgramRun r = Driver("--debug script.cmd");
    // Trace lines stand among the normal output in the order of events: the command before its
    // box, the error number after it.
    EXPECT_EQ(r.out,
              "> xyzzy\ntrace: CommandStuffer(xyzzy)\nerror:  Not a valid command.\\n\n"
              "trace: LastError is 2\nerror 2\n");
}

TEST_F(HeadlessTest, UsageDocumentsTheFormat)
{
    const TProgramRun r = Driver("--help");
    EXPECT_EQ(r.status, 0);
    // The help text must name each kind of output line, so a new kind belongs both there and in
    // this list.
    for (const char* part : {"> LINE", "error: TEXT", "question: TEXT", "info: TEXT", "error N", "OK",
                             "exception: TEXT", "\\n"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

TEST_F(HeadlessTest, MissingFileOrUnknownOptionIsRefused)
{
    TProgramRun r = Driver("nosuch.cmd");
    EXPECT_EQ(r.status, 66);
    EXPECT_EQ(r.out, "quorix-headless: cannot open nosuch.cmd\n");
    // A folder is no command file either.
    fs::create_directory(dir / "folder.cmd");
    // On Linux a folder can be opened for reading and fails only when it is read, so this case
    // needs a check of its own. It must give the same status and message as a missing file.
    r = Driver("folder.cmd");
    EXPECT_EQ(r.status, 66);
    EXPECT_EQ(r.out, "quorix-headless: cannot open folder.cmd\n");
    r = Driver("--frobnicate");
    // For a bad option only a failing status and the usage text are required, not the exact
    // wording.
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("usage:"), std::string::npos);
}

// SAVE and WRITE write a temporary file beside their target and rename it
// into place, which needs only the folder to be writable: a file its user may
// not write to is refused with error 24, as PRINT refuses it, and stays as it
// was. Root may write to any file, so as root the driver runs as "nobody".
TEST_F(HeadlessTest, SaveAndWriteLeaveAWriteProtectedFileAlone)
{
    constexpr uid_t kNobody = 65534;
    std::string launcher;
    // An ordinary user needs no launcher: the file permissions already bind the driver, and the
    // string stays empty.
    if (::geteuid() == 0) {
        const std::string setpriv = "setpriv --reuid=" + std::to_string(kNobody) + " --regid=" +
                                    std::to_string(kNobody) + " --clear-groups ";
        // Tried first with a harmless command, since setpriv may be absent or not permitted, as in
        // some containers. The test is then skipped rather than failed.
        if (std::system((setpriv + "true > /dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << "running as root, and setpriv cannot start a program as an unprivileged user: "
                            "to root a write-protected file is writable";
        launcher = setpriv;
        // The driver must be able to create files in the folder, or "save fresh" would fail and
        // the refusals would prove nothing about the files themselves.
        ASSERT_EQ(::chown(dir.c_str(), kNobody, kNobody), 0);
    }
    const std::vector<std::pair<std::string, std::string>> kept = {
        {"kept.qes", "an estimate saved earlier"}, {"kept.cmd", "commands written earlier"},
        {"kept.rep", "a report printed earlier"}};
    for (const auto& [name, text] : kept) {
        Write(name, text);
        if (!launcher.empty()) {
            ASSERT_EQ(::chown((dir / name).c_str(), kNobody, kNobody), 0);
        }
        // Everyone may read and nobody may write, the owner included. The driver's user owns these
        // files, so a refusal comes from the mode and not from foreign ownership.
        fs::permissions(dir / name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    Write("script.cmd", "save kept\nwrite kept\nprint names kept\nsave fresh\n");
    const TProgramRun r = Driver("script.cmd", nullptr, launcher);
    // Shell statuses for a command that cannot be executed or is not found, for instance when the
    // unprivileged user cannot reach the build folder.
    if (r.status == 126 || r.status == 127) {
        GTEST_SKIP() << "the driver cannot be started as an unprivileged user";
    }
    const std::string cantOpen = "error:  Can't open file.\\n File not found.\nerror 24\n";
    // Only save asks before overwriting, and it is still refused after the question. The last
    // command succeeds in the same folder, which shows that the three refusals are due to the
    // protected files.
    EXPECT_EQ(r.out, "> save kept\nquestion:  OK to overwrite kept.qes?\n" + cantOpen +
                         "> write kept\n" + cantOpen +
                         "> print names kept\n" + cantOpen +
                         "> save fresh\nOK\n");
    // An error message alone is not enough: each file must still hold exactly its earlier text.
    for (const auto& [name, text] : kept) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        EXPECT_EQ(ss.str(), text) << name;
    }
    // Nothing left behind but what the run was to write.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    // A temporary file left by a refused command would show up here as an extra name.
    EXPECT_EQ(names, (std::vector<std::string>{"fresh.qes", "kept.cmd", "kept.qes", "kept.rep", "out.txt",
                                               "script.cmd"}));
}

}  // namespace
