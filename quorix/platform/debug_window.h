// The debug output window: a text window that keeps the last lines written
// to it (200 from start-up on) and shows itself, without taking the focus,
// when a line arrives. The program makes one after the application object
// and installs it; until then the lines are only kept in memory.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

class QPlainTextEdit;

class TDebugOutput {
public:
    virtual ~TDebugOutput() = default;
    virtual void WriteLine(const std::string& line) = 0;
    // The number of lines kept; older lines scroll away.
    virtual void SetMaxLines(int lines) = 0;
    // What the window holds, oldest first.
    virtual std::vector<std::string> Lines() const = 0;
};

TDebugOutput& DebugOutputWindow();
void InstallDebugOutput(TDebugOutput* output);

class TDebugOutputWindow : public TDebugOutput {
public:
    TDebugOutputWindow();
    ~TDebugOutputWindow() override;
    void WriteLine(const std::string& line) override;
    void SetMaxLines(int lines) override;
    std::vector<std::string> Lines() const override;
    bool Visible() const;

private:
    std::unique_ptr<QPlainTextEdit> view_;
};

class TFakeDebugOutput : public TDebugOutput {
public:
    void WriteLine(const std::string& line) override;
    void SetMaxLines(int lines) override;
    std::vector<std::string> Lines() const override { return {lines_.begin(), lines_.end()}; }

private:
    int maxLines_ = 200;
    std::deque<std::string> lines_;
};
