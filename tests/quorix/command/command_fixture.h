// The set-up the command tests share: a fresh program state with a recording
// window side, the helpers that drive it by command lines, and a folder of
// its own for the tests that write files.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "command/dispatcher.h"
#include "command/program_state.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"
#include "engine/sizing.h"

// "Top{A{B*},C}": the estimate's tree in display order, subcomponents in
// braces, "*" after the current one; empty without an estimate.
inline std::string RenderTree(const TEstimate* e = CurrentEstimate)
{
    std::string out;
    if (!e) return out;
    const std::function<void(const TComponentNode*)> walk = [&](const TComponentNode* c) {
        for (; c; c = c->Links.NextSibling) {
            out += FixedToStr(c->Name);
            if (c == e->Current) out += "*";
            if (c->Links.FirstSubcomponent) {
                out += "{";
                walk(c->Links.FirstSubcomponent);
                out += "}";
            }
            if (c->Links.NextSibling) out += ",";
        }
    };
    walk(e->Root);
    return out;
}

// Where the store puts a new subcomponent of c and its increment, against
// walks of the tree: after c's last subcomponent, with the largest increment
// among the leaves below (when the store knows it). Empty when they agree.
inline std::string NewSubcomponentPlaceAgainstWalks(TComponentNode* c)
{
    TComponentNode* last = nullptr;
    int16_t increment = 0;
    const bool known = FindNewSubcomponentPlace(c, last, increment);
    TComponentNode* walked = c->Links.FirstSubcomponent;
    while (walked && walked->Links.NextSibling) walked = walked->Links.NextSibling;
    const std::string name = FixedToStr(c->Name);
    if (last != walked) return name + ": not its last subcomponent";
    if (known && increment != GetLastIncrement(c))
        return name + ": increment " + std::to_string(increment) + ", walked " + std::to_string(GetLastIncrement(c));
    return known ? "" : name + ": increment not known";
}

// The bytes of a value, appended, so that a whole input can be compared.
template <class T>
void Put(std::string& s, const T& v)
{
    s.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Every component of the current estimate, as bytes, in display order.
inline void PutComponents(std::string& s)
{
    ListComponents();
    for (int i = 0; ComponentOrder.Tree[i]; ++i) Put(s, *ComponentOrder.Tree[i]);
}

// A program as just started, with the window side recording; the state is
// freed again afterwards.
template <class Side = TRecordingWindowSide>
class TCommandFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgramState();
        InstallWindowSide(&side);
    }
    void TearDown() override
    {
        ClearProgramState();
        EXPECT_EQ(ComponentNodesInUse(), 0u) << "a component node outlived the estimates";
        InstallWindowSide(nullptr);
    }

    // LastError after the line.
    int16_t Run(const std::string& line)
    {
        CommandStuffer(line);
        return LastError;
    }
    void RunAll(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            Run(line);
            ASSERT_EQ(LastError, -1) << "set-up line failed: " << line;
        }
    }
    // On a program as just started, automatic calculation off: the set-up
    // lines, then `settle`, then the lines with the answers given; the boxes
    // of these lines alone are kept.
    template <class Settle>
    void RunScript(const std::vector<std::string>& setup, Settle settle, const std::deque<bool>& answers,
                   const std::vector<std::string>& lines)
    {
        ResetProgramState();
        side.Clear();
        Run("set auto off");
        RunAll(setup);
        settle();
        side.Clear();
        side.answers = answers;
        for (const std::string& line : lines) Run(line);
    }
    // The texts of the boxes shown, in order.
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const TShownBox& b : side.boxes) texts.push_back(b.text);
        return texts;
    }
    std::vector<std::string> Boxes(TShownBox::Kind kind) const
    {
        std::vector<std::string> out;
        for (const TShownBox& b : side.boxes)
            if (b.kind == kind) out.push_back(b.text);
        return out;
    }

    Side side;
};

// Commands typed one at a time on a fresh estimate of a model: Run keeps the
// boxes of its own line alone, and no automatic calculation clears the stale
// flag behind the test's back.
class TTypedCommandFixture : public TCommandFixture<> {
protected:
    explicit TTypedCommandFixture(const char* model) : model_(model) {}

    void SetUp() override { UseModel(model_); }
    void TearDown() override
    {
        CommandFileActive = false;
        InstallWindowSide(nullptr);
        ClearProgramState();
        EXPECT_EQ(ComponentNodesInUse(), 0u) << "a component node outlived the estimates";
    }

    // A fresh estimate of the model, not modified, results up to date.
    void UseModel(const char* name)
    {
        ResetProgramState();
        InstallWindowSide(&side);
        DefaultModel = FindCalcModel(name);
        ASSERT_NE(DefaultModel, nullptr) << name;
        ASSERT_TRUE(EnsureCurrentEstimate());
        AutoCalcOff();
        CurrentEstimate->Modified = 0;
        CurrentEstimate->ResultsStale = 0;
    }

    int16_t Run(const std::string& line)
    {
        side.Clear();
        return TCommandFixture::Run(line);
    }

    // Hangs a new last subcomponent under the parent; the current component stays.
    TComponentNode* AddChild(TComponentNode* parent, const char* name)
    {
        TComponentNode* keep = CurrentEstimate->Current;
        EXPECT_EQ(Run("GOTO " + FixedToStr(parent->Name)), -1);
        EXPECT_EQ(Run(std::string("SUBCOMPONENT ") + name), -1);
        TComponentNode* node = CurrentEstimate->Current;
        EXPECT_EQ(Run("GOTO " + FixedToStr(keep->Name)), -1);
        CurrentEstimate->Modified = 0;
        CurrentEstimate->ResultsStale = 0;
        return node;
    }

    TComponentNode& Node() { return *CurrentEstimate->Current; }

    // A line to be refused: its error in one box, and no input the commands
    // may touch changed (`inputs` gives them as bytes).
    void ExpectRefused(const std::string& line, int16_t error, std::string (*inputs)())
    {
        const std::string before = inputs();
        EXPECT_EQ(Run(line), error);
        EXPECT_EQ(side.boxes.size(), 1u);
        EXPECT_EQ(inputs(), before);
    }

    // A line to be taken, on a fresh estimate of its own: no box, the
    // estimate modified, its results stale unless said otherwise, `check`
    // content and the fill-in named (if any) made.
    template <class Check>
    void ExpectStored(const std::string& line, const char* fillIn, Check check, bool stale = true)
    {
        SetUp();
        EXPECT_EQ(Run(line), -1);
        EXPECT_TRUE(side.boxes.empty());
        EXPECT_EQ(CurrentEstimate->Modified, 1);
        EXPECT_EQ(CurrentEstimate->ResultsStale, stale ? 1 : 0);
        check();
        if (fillIn) {
            EXPECT_TRUE(side.Called(fillIn));
        }
        TearDown();
    }

private:
    const char* model_;
};

// The program run in a folder of the test's own, made the working folder,
// with the settings kept in its "cfg"; all put back afterwards.
template <class Side = TRecordingWindowSide>
class TFileCommandFixture : public TCommandFixture<Side> {
protected:
    explicit TFileCommandFixture(const char* prefix) : prefix_(prefix) {}

    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              (prefix_ + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "cfg");
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) savedConfig = old, hadConfig = true;
        ::setenv("XDG_CONFIG_HOME", (dir / "cfg").c_str(), 1);
        TCommandFixture<Side>::SetUp();
    }
    void TearDown() override
    {
        TCommandFixture<Side>::TearDown();
        std::filesystem::current_path(oldCwd);
        std::filesystem::remove_all(dir);
        if (hadConfig)
            ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

    // The files in the test's folder but the settings folder, sorted.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename() != "cfg") out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    std::filesystem::path dir;

private:
    std::string prefix_;
    std::filesystem::path oldCwd;
    std::string savedConfig;
    bool hadConfig = false;
};
