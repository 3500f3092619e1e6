// A started program in a temporary folder of its own, with a recording
// window side and the report clock fixed, driven by command lines.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command/dispatcher.h"
#include "command/program_state.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/window_side.h"
#include "reports/report_output.h"

namespace fs = std::filesystem;

inline constexpr const char* kFixedDate = " 01/02/03";
inline constexpr const char* kFixedTime = "04:05:06";

class ReportFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallWindowSide(&side);
        ResetProgramState();
        ReportClockOverride = [](std::string& date, std::string& time) {
            date = kFixedDate;
            time = kFixedTime;
        };
        dir = fs::temp_directory_path() /
              ("quorix-reports-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        home = fs::current_path();
        fs::current_path(dir);
    }

    void TearDown() override
    {
        fs::current_path(home);
        fs::remove_all(dir);
        ReportClockOverride = nullptr;
        ClearProgramState();
        EXPECT_EQ(ComponentNodesInUse(), 0u) << "a component node outlived the estimates";
        InstallWindowSide(nullptr);
    }

    // Runs one line; its error number, -1 for success.
    int16_t Run(const std::string& line)
    {
        CommandStuffer(line);
        return LastError;
    }

    // Runs every line; a line that fails fails the test.
    void RunAll(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) EXPECT_EQ(Run(line), -1) << line;
    }

    void RunScript(const fs::path& script)
    {
        std::ifstream in(script);
        ASSERT_TRUE(in) << script;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty()) {
                EXPECT_EQ(Run(line), -1) << line;
            }
        }
    }

    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    static void Write(const fs::path& file, const std::string& text)
    {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }

    // Lines joined with carriage return and line feed, each ended by one.
    static std::string Lines(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        return text;
    }

    TRecordingWindowSide side;
    fs::path dir;
    fs::path home;
};
