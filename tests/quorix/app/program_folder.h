// What the tests that run the programs share: an empty folder of each
// test's own, command lines run in a folder with their output and exit
// status caught, and files read and written whole.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace fs = std::filesystem;

// The text as one shell word (it holds no single quote).
inline std::string Quote(const std::string& s) { return "'" + s + "'"; }

inline std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct TProgramRun {
    std::string out;  // standard output and errors together
    int status = -1;  // the exit status; -1 when the program did not exit
};

// Runs the command line in the folder, its output going to the file outName
// there.
inline TProgramRun RunIn(const fs::path& folder, const std::string& command, const std::string& outName = "out.txt")
{
    const fs::path out = folder / outName;
    const std::string line = "cd " + Quote(folder.string()) + " && " + command + " > " + Quote(out.string()) + " 2>&1";
    const int raw = std::system(line.c_str());
    TProgramRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Read(out);
    return r;
}

// A test with a folder of its own, prefix-pid-test under the temporary
// folder: empty at the start, removed at the end.
class ProgramFolderTest : public ::testing::Test {
protected:
    explicit ProgramFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override
    {
        dir = fs::temp_directory_path() / (prefix_ + "-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A file of the folder, written whole.
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream f(dir / name, std::ios::binary);
        f << text;
    }

    fs::path dir;

private:
    std::string prefix_;
};
