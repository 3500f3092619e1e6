// The one door through which estimates change: CommandStuffer takes one
// command line from the windows, the console, a command file or the program's
// command line, runs its handler and lets the windows catch up.
#pragma once

#include <cstdint>
#include <string>

// Executes one command line (at most 255 characters are looked at; the
// tokenizer keeps 78). Afterwards LastError is -1 or the error reported.
// Not re-entered: a call while another runs is ignored, except from the
// replay loop of a command file (CommandFileReplay). An exception thrown by a
// handler leaves at once and reaches the caller.
void CommandStuffer(const std::string& line);

// An estimate with a top component exists afterwards; false when the
// program has been ended because none could be made.
bool EnsureCurrentEstimate();

// Runs the handler of a command code under the rules of the three code sets.
void RunCommandCode(uint8_t code);

// The code sets that steer RunCommandCode.
bool NeedsArgument(uint8_t code);
bool TakesOneArgument(uint8_t code);
bool RefillsWindows(uint8_t code);
// HELP, ?, REDRAW, DISPLAY and the report commands skip the screen refresh.
bool SkipsScreenRefresh(uint8_t code);

int16_t HelpContextOf(uint8_t code);

// Lets the command-file replay call CommandStuffer from inside a command.
// While an object lives, CommandStuffer accepts calls although it is busy.
class CommandFileReplay {
public:
    CommandFileReplay();
    ~CommandFileReplay();
    CommandFileReplay(const CommandFileReplay&) = delete;
    CommandFileReplay& operator=(const CommandFileReplay&) = delete;

private:
    bool saved_;
};

// Operations without effect in this system, kept as call points.
void RefreshScreenHook(int16_t screen);
void AfterSettingsHook();
void RequestRedraw();
void BeforeKeywordTableHook();
void AfterKeywordTableHook();
void AfterBufferAllocHook();
void BeforeMessageTablesHook();
void EngineStartHook();
bool CalcBreakRequested();

// Redraw requests recorded by RequestRedraw; nothing reads them.
extern int32_t RedrawRequests;
