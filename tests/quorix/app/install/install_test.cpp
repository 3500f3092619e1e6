// The installed programs: what `cmake --install` puts where, and that the
// installed programs run as the built ones do, finding their own files
// relative to themselves. The install itself is the InstallIntoAFreshPrefix
// test, which ctest runs before these.
#include "../program_folder.h"

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const fs::path kPrefix = QX_PREFIX;
const fs::path kSource = QX_SOURCE_DIR;
const fs::path kBuiltBin = QX_BIN_DIR;

// The keys of a desktop entry's [Desktop Entry] group.
std::map<std::string, std::string> EntryKeys(const fs::path& entry)
{
    std::map<std::string, std::string> keys;
    std::istringstream in(Read(entry));
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq != std::string::npos && line[0] != '#' && line[0] != '[') keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

class InstallTest : public ProgramFolderTest {
protected:
    InstallTest() : ProgramFolderTest("quorix-install") {}

    void SetUp() override
    {
        ASSERT_TRUE(fs::is_directory(kPrefix / "bin"))
            << "nothing installed in " << kPrefix << "; run these through ctest, which installs first";
        ProgramFolderTest::SetUp();
    }

    // A folder of its own under the test's folder, made empty.
    fs::path Folder(const std::string& name)
    {
        const fs::path f = dir / name;
        fs::create_directories(f);
        return f;
    }

    // Starts quorix on the offscreen platform in an empty folder (so that no
    // help file lies in the working folder) with the help probe, and gives
    // back what its help showed on F1.
    std::string HelpShownOnF1(const fs::path& program, const std::string& name)
    {
        const fs::path folder = Folder(name);
        const fs::path shown = folder / "help-shown.txt";
        const std::string env = "QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=" + Quote(folder.string()) +
                                " QT_PLUGIN_PATH=" + Quote(QX_PROBE_PLUGINS) +
                                " QT_QPA_GENERIC_PLUGINS=quorixhelpprobe QX_PROBE_OUT=" + Quote(shown.string());
        const TProgramRun r = RunIn(folder, env + " " + Quote(program.string()));
        EXPECT_EQ(r.status, 0) << program << "\n" << r.out;
        EXPECT_TRUE(fs::exists(shown)) << program << ": the help probe wrote nothing\n" << r.out;
        return Read(shown);
    }
};

TEST_F(InstallTest, EachFileLandsInItsPlaceAndOnlyTheProgramsInBin)
{
    struct Case {
        const char* path;
        bool program;
    };
    const Case cases[] = {
        {"bin/quorix", true},
        {"bin/quorix-headless", true},
        {"bin/quorix-render", true},
        {"bin/ecolevy", true},
        {"share/quorix/quorix.HLP", false},
        {"share/applications/quorix.desktop", false},
        {"share/applications/ecolevy.desktop", false},
        {"share/icons/hicolor/scalable/apps/quorix.svg", false},
        {"share/icons/hicolor/scalable/apps/ecolevy.svg", false},
        {"share/mime/packages/quorix.xml", false},
    };
    std::set<std::string> programs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const fs::path p = kPrefix / c.path;
        ASSERT_TRUE(fs::is_regular_file(p));
        const bool runnable = (fs::status(p).permissions() & fs::perms::owner_exec) != fs::perms::none;
        EXPECT_EQ(runnable, c.program);
        if (c.program) programs.insert(p.filename().string());
    }
    // No test program, library or plugin of the build comes along.
    std::set<std::string> inBin;
    for (const auto& e : fs::directory_iterator(kPrefix / "bin")) inBin.insert(e.path().filename().string());
    EXPECT_EQ(inBin, programs);
    EXPECT_FALSE(fs::exists(kPrefix / "lib"));
    EXPECT_EQ(Read(kPrefix / "share/quorix/quorix.HLP"), Read(kSource / "quorix/app/quorix.HLP"));
}

TEST_F(InstallTest, BothDesktopEntriesAreValidAndNameWhatWasInstalled)
{
    struct Case {
        const char* entry;
        const char* terminal;
        bool opensFiles;
    };
    const Case cases[] = {
        {"quorix.desktop", "false", true},
        {"ecolevy.desktop", "true", false},
    };
    const std::string mimePackage = Read(kPrefix / "share/mime/packages/quorix.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const fs::path entry = kPrefix / "share/applications" / c.entry;
        // Hints and warnings count as much as errors.
        const TProgramRun check = RunIn(dir, "desktop-file-validate " + Quote(entry.string()));
        EXPECT_EQ(check.status, 0) << check.out;
        EXPECT_EQ(check.out, "");

        auto keys = EntryKeys(entry);
        EXPECT_EQ(keys["Terminal"], c.terminal);
        std::istringstream exec(keys["Exec"]);
        std::string program, parameter;
        exec >> program >> parameter;
        EXPECT_TRUE(fs::is_regular_file(kPrefix / "bin" / program)) << program;
        EXPECT_EQ(keys["TryExec"], program);
        EXPECT_TRUE(fs::is_regular_file(kPrefix / "share/icons/hicolor/scalable/apps" / (keys["Icon"] + ".svg")))
            << keys["Icon"];
        // quorix takes one file; ecolevy none.
        EXPECT_EQ(parameter, c.opensFiles ? "%f" : "");
        std::istringstream types(keys["MimeType"]);
        std::string type;
        int count = 0;
        while (std::getline(types, type, ';')) {
            ++count;
            EXPECT_NE(mimePackage.find("type=\"" + type + "\""), std::string::npos) << "not defined: " << type;
        }
        EXPECT_EQ(count > 0, c.opensFiles);
    }
    // The file types carry the extensions of estimate and command files.
    for (const char* glob : {"\"*.qes\"", "\"*.cmd\""}) EXPECT_NE(mimePackage.find(glob), std::string::npos) << glob;
}

TEST_F(InstallTest, TheInstalledRenderProgramDrawsAPageAsTheBuiltOneDoes)
{
    std::string runs[2];
    const fs::path programs[2] = {kPrefix / "bin/quorix-render", kBuiltBin / "quorix-render"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(programs[i]);
        const fs::path folder = Folder("render" + std::to_string(i));
        fs::copy_file(kSource / "examples/example.cmd", folder / "example.cmd");
        const TProgramRun r = RunIn(folder, "XDG_CONFIG_HOME=. QT_QPA_PLATFORM=offscreen " +
                                                Quote(programs[i].string()) + " example.cmd sizing page.png");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(fs::is_regular_file(folder / "page.png"));
        // What it tells of the page (the platform may add a note of its own before).
        const std::size_t told = r.out.find("pages: ");
        ASSERT_NE(told, std::string::npos) << r.out;
        runs[i] = r.out.substr(told);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(InstallTest, TheInstalledHeadlessProgramReplaysTheExampleAsTheBuiltOneDoes)
{
    // The report's header carries the date and time of the run.
    const std::regex clock(R"(\d\d/\d\d/\d\d|\d\d:\d\d:\d\d)");
    std::string transcripts[2], reports[2];
    const fs::path programs[2] = {kPrefix / "bin/quorix-headless", kBuiltBin / "quorix-headless"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(programs[i]);
        const fs::path folder = Folder("run" + std::to_string(i));
        fs::copy_file(kSource / "examples/example.cmd", folder / "example.cmd");
        std::ofstream(folder / "script.cmd", std::ios::binary)
            << Read(folder / "example.cmd") << "print details example.rep\n";
        const TProgramRun r = RunIn(folder, "XDG_CONFIG_HOME=. " + Quote(programs[i].string()) + " script.cmd");
        EXPECT_EQ(r.status, 0) << r.out;
        transcripts[i] = r.out;
        reports[i] = std::regex_replace(Read(folder / "example.rep"), clock, "#");
    }
    EXPECT_NE(transcripts[0].find("> print details example.rep\nOK"), std::string::npos) << transcripts[0];
    EXPECT_NE(reports[0].find("Estimate Name/ID: Example      EX01"), std::string::npos) << reports[0];
    EXPECT_EQ(transcripts[0], transcripts[1]);
    EXPECT_EQ(reports[0], reports[1]);
}

TEST_F(InstallTest, TheInstalledQuorixFindsItsHelpFileAsTheBuiltOneDoes)
{
    const std::string installed = HelpShownOnF1(kPrefix / "bin/quorix", "installed");
    // The viewer shows a topic's title, a blank line and its text, each as
    // the shipped help file holds them.
    const auto blank = installed.find("\n\n");
    ASSERT_NE(blank, std::string::npos) << installed;
    const std::string title = installed.substr(0, blank);
    const std::string text = installed.substr(blank + 2);
    const std::string help = std::regex_replace(Read(kSource / "quorix/app/quorix.HLP"), std::regex("\r"), "");
    EXPECT_TRUE(std::regex_search(help, std::regex("(^|\n)@@ [0-9]+ " + std::regex_replace(title, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") + "\n")))
        << installed;
    EXPECT_FALSE(text.empty());
    EXPECT_NE(help.find(text.substr(0, 200)), std::string::npos) << installed;

    EXPECT_EQ(HelpShownOnF1(kBuiltBin / "quorix", "built"), installed);
}

TEST_F(InstallTest, TheProgramCopiedWithoutItsDataFolderFindsNoHelpFile)
{
    // The help file is found relative to the program, not where it was built.
    const fs::path bin = Folder("elsewhere/bin");
    fs::copy_file(kPrefix / "bin/quorix", bin / "quorix");
    fs::permissions(bin / "quorix", fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(HelpShownOnF1(bin / "quorix", "copied"), "Help\n\nThe help file quorix.HLP was not found.");
}

}  // namespace
