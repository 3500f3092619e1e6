// The error channel: the fixed texts of errors and confirmation questions,
// ReportError, AskQuestion and ShowInfoMessage. A command reports at most one
// error, by number; LastError (state.h) holds it until the next command.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kMessageLineCount = 99;
inline constexpr int kMessageLineLength = 49;
inline constexpr int kErrorCount = 73;
inline constexpr int kQuestionCount = 11;
inline constexpr int kQuestionLength = 71;
inline constexpr int kOverwritePrefixLength = 17;  // " OK to overwrite "

struct TErrorLines {
    uint8_t First{};
    uint8_t Second{};  // 1 (all blanks) when the error has one line
};

// Each line: one blank, the text, blanks up to 49 characters. [line - 1].
extern char MessageLineTable[kMessageLineCount][kMessageLineLength];
// [error - 1]: line numbers of MessageLineTable.
extern TErrorLines ErrorTable[kErrorCount];
// Each question: one blank, the text, blanks up to 71 characters. [question - 1].
extern char QuestionTable[kQuestionCount][kQuestionLength];

// Fills the three tables and sets LastError to -1.
void BuildMessageTables();

// The text that ReportError shows for an error number: the first line and
// the second, each with trailing blanks cut, joined by a line break (one
// blank more after the break on Windows 3.x). Empty for a number outside 1..73.
std::string ErrorText(int16_t error);
// The text that AskQuestion shows (question 11 with the file name).
std::string QuestionText(int16_t question, const std::string& text);

// Ends a running command-file replay, shows the error box, sets LastError.
void ReportError(int16_t error);
void ResetLastError();
int16_t ReadLastError();
// True when the user chose OK; during a command-file replay true at once.
bool AskQuestion(int16_t question, const std::string& text = std::string());
// Shows the text, trailing blanks cut, with one OK button.
void ShowInfoMessage(const std::string& text);

// Empty operations called at fixed points.
void ShowHelpContext(int16_t context);
void FileOperationHook();
