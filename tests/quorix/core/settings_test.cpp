// The profile reader and writer of the settings file, and where the file lives.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "fifo_writer.h"

namespace fs = std::filesystem;

namespace {

// Gives each test that uses it an empty folder of its own. The name joins the process id and the
// test name, so test processes running side by side do not write into one another's files.
class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("quorix-profile-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that was killed may have left a folder of the same name. It has to go
        // first, because some tests compare the complete listing of the folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Reads in binary so that line endings are compared byte for byte. A file that cannot be
    // opened gives an empty string, which then fails against the expected text.
    static std::string Read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Lists folders as well as files, relative to the test folder, so a temporary file left by an
    // update shows up as an extra name. Directory order is unspecified, hence the sort.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir)) names.push_back(fs::relative(e.path(), dir).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};

TEST(ProfileText, ValuesAreFoundWithoutRegardToCase)
{
    // Line endings, letter case and padding are mixed on purpose: asking for Extensions/Estimate
    // must match "[ extensions ]" and "  ESTIMATE =  .qes  " and return ".qes", without the spaces
    // or the carriage return.
    const std::string text =
        "Estimate=.top\n"  // before any section: belongs to none
        "; Estimate=.comment\n"
        "[Other]\n"
        "Estimate=.other\n"
        "[ extensions ]\r\n"
        "  ESTIMATE =  .qes  \r\n"
        "estimate=.second\n"
        "Broken line\n"
        "Empty=\n"
        "[Extensions]\n"
        "Model=.mdl\n";
    struct Case {
        const char* section;
        const char* key;
        bool found;
        const char* value;
    };
    const Case cases[] = {
        {"Extensions", "Estimate", true, ".qes"},  // the first one counts
        {"EXTENSIONS", "estimate", true, ".qes"},
        {"Other", "estimate", true, ".other"},
        {"Extensions", "Empty", true, ""},
        {"Extensions", "Model", true, ".mdl"},    // a section may come twice
        {"Extensions", "Broken line", false, ""},
        {"Extensions", "Report", false, ""},
        {"Hints", "Estimate", false, ""},
    };
    std::string value;
    // The three bytes stand directly before the bracket, so a parser that kept them would not see
    // a section header here and would miss x.
    EXPECT_TRUE(FindProfileValue("\xEF\xBB\xBF[A]\nx=1\n", "a", "x", value)) << "after a byte-order mark";
    EXPECT_EQ(value, "1");
    for (const Case& c : cases) {
        // The marker shows whether a found key really wrote its value: for Empty the result must
        // become "", and neither the marker nor the previous case's value can pass for it.
        value = "unchanged";
        EXPECT_EQ(FindProfileValue(text, c.section, c.key, value), c.found) << c.section << "/" << c.key;
        // For a missing key just the return value is tested; the "" in those rows is a filler.
        if (c.found) {
            EXPECT_EQ(value, c.value) << c.section << "/" << c.key;
        }
    }
}

TEST(ProfileText, WritesReplaceInPlaceAndAddWhatIsMissing)
{
    struct Case {
        const char* name;
        const char* text;
        TProfileWrites writes;
        const char* expected;
    };
    // In the first case z is written after B/y but still joins x under [A], and a blank line parts
    // the two sections. The second rewrites " Key = old " without its padding, keeping the file's
    // spelling over the caller's "KEY". The fourth turns CRLF input into plain newlines.
    const Case cases[] = {
        {"empty file", "", {{{"A", "x"}, "1"}, {{"B", "y"}, "2"}, {{"A", "z"}, "3"}},
         "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
        {"existing key keeps its place and spelling", "; c\n[a]\n Key = old \nother=1\n", {{{"A", "KEY"}, "new"}},
         "; c\n[a]\nKey=new\nother=1\n"},
        {"new key goes before the blank lines that end its section", "[A]\nx=1\n\n[B]\ny=2\n", {{{"a", "n"}, "v"}},
         "[A]\nx=1\nn=v\n\n[B]\ny=2\n"},
        {"new section after a blank line", "[A]\r\nx=1\r\n", {{{"B", "y"}, ""}}, "[A]\nx=1\n\n[B]\ny=\n"},
        {"empty section gets its key", "[A]\n[B]\n", {{{"A", "x"}, "1"}}, "[A]\nx=1\n[B]\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(ApplyProfileWrites(c.text, c.writes), c.expected) << c.name;
}

TEST_F(ProfileFileTest, NumbersReadAsSwitches)
{
    struct Case {
        const char* value;  // nullptr: no key
        bool fallback;
        bool expected;
    };
    // A whole number counts as true unless it is zero, so "-2" is true and "00" false. Other text
    // gives the fallback: "on" is listed with both defaults to show that, and "1x" with false,
    // since reading just its leading digit would give true.
    const Case cases[] = {
        {"1", false, true},  {"0", true, false}, {"7", false, true}, {"-2", false, true}, {"00", true, false},
        {"on", false, false}, {"on", true, true}, {"", true, true},  {"1x", false, false}, {nullptr, true, true},
        {nullptr, false, false},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the profile reads it. Opening it also truncates what the previous case wrote.
        std::ofstream(dir / "p.ini") << "[Hints]\n" << (c.value ? std::string("StandardHints=") + c.value : "") << "\n";
        TProfileFile profile((dir / "p.ini").string());
        EXPECT_EQ(profile.ReadBool("hints", "standardhints", c.fallback), c.expected)
            << (c.value ? c.value : "(none)") << " default " << c.fallback;
    }
}

TEST_F(ProfileFileTest, MissingFileGivesTheDefaults)
{
    TProfileFile profile((dir / "none.ini").string());
    EXPECT_EQ(profile.ReadString("Extensions", "Estimate", ".qes"), ".qes");
    EXPECT_TRUE(profile.ReadBool("Hints", "StandardHints", true));
}

TEST_F(ProfileFileTest, UpdateMakesTheFolderAndReplacesTheFileWhole)
{
    // Neither "new" nor "folder" exists yet, so the update has to create both levels.
    const fs::path path = dir / "new" / "folder" / "quorix.ini";
    TProfileFile profile(path.string());
    profile.WriteString("Extensions", "Estimate", ".qes");
    profile.WriteBool("Hints", "StandardHints", false);
    std::string error;
    ASSERT_TRUE(profile.UpdateFile(error)) << error;
    EXPECT_EQ(Read(path), "[Extensions]\nEstimate=.qes\n\n[Hints]\nStandardHints=0\n");
    // The same object must show the new value after its update, with the switch stored as the text
    // "0".
    EXPECT_EQ(profile.ReadString("hints", "standardhints", "?"), "0");

    // A later update starts from the file as it then stands and keeps its mode.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "[Mine]\nKeep=me\n[Hints]\nStandardHints=0\n";
    ::chmod(path.c_str(), 0640);
    // The file was rewritten from outside in between, without [Extensions]. The expected text
    // therefore also proves that the writes of the first update are not applied again.
    profile.WriteBool("Hints", "StandardHints", true);
    ASSERT_TRUE(profile.UpdateFile(error)) << error;
    EXPECT_EQ(Read(path), "[Mine]\nKeep=me\n[Hints]\nStandardHints=1\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Files(), (std::vector<std::string>{"new", "new/folder", "new/folder/quorix.ini"}));
}

TEST_F(ProfileFileTest, LinkedFileStaysLinked)
{
    fs::create_directories(dir / "dotfiles");
    std::ofstream(dir / "dotfiles" / "quorix.ini") << "[A]\nx=1\n";
    // Renaming a new file over this path would turn the link into a plain file and leave the
    // target at x=1, so both the link and the target's text are checked.
    fs::create_symlink(dir / "dotfiles" / "quorix.ini", dir / "quorix.ini");
    TProfileFile profile((dir / "quorix.ini").string());
    profile.WriteString("A", "x", "2");
    std::string error;
    ASSERT_TRUE(profile.UpdateFile(error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "quorix.ini"));
    EXPECT_EQ(Read(dir / "dotfiles" / "quorix.ini"), "[A]\nx=2\n");
}

TEST_F(ProfileFileTest, FailedUpdateLeavesNothingBehind)
{
    // The name is taken by a folder, or by a pipe with a writer waiting on its
    // other end (a reader that opened it the waiting way would find it empty,
    // and the update would replace it): the file cannot be replaced.
    for (const bool pipe : {false, true}) {
        // Both passes use the same name, so the second needs the folder of the first gone.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Declared inside the loop so that its destructor joins the writer thread at the end of
        // the pass, even when an ASSERT returns early.
        std::optional<TFifoWithWriter> fifo;
        if (pipe)
            fifo.emplace((dir / "quorix.ini").string());
        else
            fs::create_directories(dir / "quorix.ini" / "inside");
        TProfileFile profile((dir / "quorix.ini").string());
        profile.WriteString("A", "x", "1");
        std::string error;
        EXPECT_FALSE(profile.UpdateFile(error)) << pipe;
        EXPECT_FALSE(error.empty()) << pipe;
        // The refused write must not be visible through the object either.
        EXPECT_EQ(profile.ReadString("A", "x", "default"), "default") << pipe;
        struct stat st {};
        // lstat looks at the name itself, so a link put in its place would not pass for the pipe.
        ASSERT_EQ(::lstat((dir / "quorix.ini").c_str(), &st), 0);
        EXPECT_EQ(S_ISFIFO(st.st_mode), pipe);
        const std::vector<std::string> left =
            pipe ? std::vector<std::string>{"quorix.ini"} : std::vector<std::string>{"quorix.ini", "quorix.ini/inside"};
        EXPECT_EQ(Files(), left);
    }
}

TEST(SettingsLocation, ConfigFolderElseDotConfigInHome)
{
    // Copies are taken because a later setenv or unsetenv may invalidate the pointers getenv
    // returned. The flags keep "not set" apart from "set but empty".
    std::string savedConfig;
    std::string savedHome;
    const bool hadConfig = std::getenv("XDG_CONFIG_HOME") != nullptr;
    const bool hadHome = std::getenv("HOME") != nullptr;
    if (hadConfig) savedConfig = std::getenv("XDG_CONFIG_HOME");
    if (hadHome) savedHome = std::getenv("HOME");
    struct Case {
        const char* config;  // nullptr: not set
        const char* expected;
    };
    const Case cases[] = {
        {"/cfg/here", "/cfg/here/quorix.ini"},
        {nullptr, "/home/someone/.config/quorix.ini"},
        {"", "/home/someone/.config/quorix.ini"},
        {"relative/cfg", "/home/someone/.config/quorix.ini"},  // only an absolute folder counts
    };
    ::setenv("HOME", "/home/someone", 1);
    for (const Case& c : cases) {
        if (c.config)
            ::setenv("XDG_CONFIG_HOME", c.config, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        // The variable changes between cases within one process, so the path has to be worked out
        // afresh on each call.
        EXPECT_EQ(SettingsFilePath(), c.expected) << (c.config ? c.config : "(unset)");
    }
    // The environment is shared by the whole process, so later tests would see these values. The
    // loop above uses EXPECT, not ASSERT, so that a failed case still reaches this point.
    if (hadConfig)
        ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    if (hadHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

}  // namespace
