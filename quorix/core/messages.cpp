// Error, message-line and question tables and the error channel.
#include "core/messages.h"

#include <cstring>

#include "core/checked.h"
#include "core/state.h"
#include "core/text.h"
#include "core/window_side.h"

// Static storage, so all zero bytes until BuildMessageTables runs. The fields carry no terminator,
// so readers pass the full width along with the pointer.
char MessageLineTable[kMessageLineCount][kMessageLineLength];
TErrorLines ErrorTable[kErrorCount];
char QuestionTable[kQuestionCount][kQuestionLength];

namespace {

// Texts of the message lines, line 1 first; each is stored after one blank.
const char* const kMessageLines[] = {
    "",
    "Ambiguous command.",
    "Not a valid command.",
    "Invalid ID.",
    "Invalid estimate name.",
    "Estimate name already defined.",
    "Can't find estimate with specified name.",
    "Invalid component name.",
    "Can't find component with specified name.",
    "Can't create a second component at the top",
    "level.",
    "Ambiguous argument.",
    "Sorry, no help available for this topic.",
    "Too many arguments.",
    "Component name already defined.",
    "Mode must be ORGANIC, SEMIDETACHED, or EMBEDDED",
    "Conversion Planning Increment must be \"*\",",
    "or an integer between 0 and 5.",
    "Percentage must be \"*\", or an integer between",
    "0 and 999.",
    "Cost must be \"*\", or an integer between",
    "0 and 99999.",
    "Size must be an integer between",
    "0 and 2,147,483,647.",
    "Invalid switch.",
    "Switch value must be either \"ON\" or \"OFF\".",
    "Effort Multiplier must be between 0.01 and 9.99",
    "Invalid filename.",
    "Can't open file.",
    "File not found.",
    "I/O error while reading file.",
    "Checksum error.",
    "Setting for maintenance phase ignored for",
    "this cost driver.",
    "Rating not defined for this cost driver.",
    "I/O error while writing file.",
    "Invalid report name.",
    "Must specify a filename (or printer port).",
    "Format error in file.",
    "Internal error -- DSI is negative!!",
    "Can't move tree containing current component.",
    "Out of Windows resources -- command aborted",
    "Specified component doesn't exist.",
    "SCED value must be rating, \"*\", or an effort",
    "multiplier && acceleration factor.",
    "Estimate uses cost driver rating (e.g. \"xh\")",
    "that the current model doesn't define.",
    "Calculations aborted.  Total effort exceeds",
    "100,000,000 PM.  Fix settings, then recalculate.",
    "Calculations aborted.  Duration exceeds 32,000",
    "months.  Fix settings, then recalulate.",
    "The Programmer Unfamiliarity factor must",
    "be between 0.00 and 1.00.",
    "Calculations aborted.  Maintenance effort over",
    "A \")\" is required to terminate the list of",
    "estimate names (up to 3 names are allowed).",
    "Not enough arguments.",
    "Invalid argument.",
    "APM must be between 0.00 and 0.30",
    "APM doesn't apply to the Standard Process Model",
    "Processing Complexity Adjustment Factor must be",
    "between 0.00 and 9.99.",
    "DSI per Function point must be between 0 and 999",
    "Each \"Degree of Influence\" factor for the",
    "Processing Complexity must be between 0 and 5.0",
    "Printer driver (for graphics reports) must be:",
    "epson9, epson24, hp75, hp150, hp300, or ps.",
    "That Cost Driver isn't enabled in this model.",
    "Can't delete the model because it is in use",
    "by an estimate.  Check the \"Names\" report.",
    "Invalid model name.",
    "Can't find model with specified name.",
    "Assigned default model to new estimate.",
    "It may use different equations && CDs.  Beware!",
    "Calc Model must be Detailed or Intermediate.",
    "Increment must be an integer between 1 and 20.",
    "Can't set the Increment because this component",
    "has subcomponents.",
};

// First and second line of each error (1: none).
const TErrorLines kErrorLines[kErrorCount] = {
    {2, 1},  // 1
    {3, 1},  // 2
    {4, 1},  // 3
    {5, 1},  // 4
    {6, 1},  // 5
    {7, 1},  // 6
    {8, 1},  // 7
    {9, 1},  // 8
    {10, 11},  // 9
    {12, 1},  // 10
    {13, 1},  // 11
    {14, 1},  // 12
    {15, 1},  // 13
    {16, 1},  // 14
    {17, 18},  // 15
    {19, 20},  // 16
    {21, 22},  // 17
    {23, 24},  // 18
    {25, 1},  // 19
    {26, 1},  // 20
    {27, 1},  // 21
    {27, 1},  // 22
    {28, 1},  // 23
    {29, 30},  // 24
    {31, 1},  // 25
    {32, 1},  // 26
    {33, 34},  // 27
    {35, 1},  // 28
    {36, 1},  // 29
    {37, 1},  // 30
    {38, 1},  // 31
    {39, 1},  // 32
    {40, 1},  // 33
    {41, 1},  // 34
    {1, 1},  // 35
    {1, 1},  // 36
    {42, 1},  // 37
    {43, 1},  // 38
    {44, 45},  // 39
    {46, 47},  // 40
    {1, 1},  // 41
    {1, 1},  // 42
    {1, 1},  // 43
    {1, 1},  // 44
    {48, 49},  // 45
    {50, 51},  // 46
    {52, 53},  // 47
    {1, 1},  // 48
    {1, 1},  // 49
    {54, 49},  // 50
    {55, 56},  // 51
    {1, 1},  // 52
    {57, 1},  // 53
    {58, 1},  // 54
    {59, 1},  // 55
    {60, 1},  // 56
    {61, 62},  // 57
    {63, 1},  // 58
    {64, 65},  // 59
    {66, 67},  // 60
    {68, 1},  // 61
    {1, 1},  // 62
    {69, 70},  // 63
    {71, 1},  // 64
    {72, 1},  // 65
    {73, 74},  // 66
    {1, 1},  // 67
    {75, 1},  // 68
    {76, 1},  // 69
    {77, 78},  // 70
    {1, 1},  // 71
    {1, 1},  // 72
    {1, 1},  // 73
};

// Question 9 is asked by no command.
const char* const kQuestions[kQuestionCount] = {
    "OK to delete current component's ID?",
    "OK to delete current component's comment?",
    "Component has subcomponents -- OK to delete?",
    "OK to delete current estimate's ID?",
    "OK to delete current estimate's comment?",
    "Estimate modified but not saved -- OK to delete?",
    "OK to delete existing estimate with same name as estimate being read?",
    "Estimate modified but not saved -- OK to exit?",
    "",
    "Can't load model required by estimate.  OK to continue with LOAD?",
    "OK to overwrite xxxxxxxx",
};

// 78 texts are stored, so line numbers 79 to 99 are blank lines; the assertion stops the build if
// the list outgrows the table.
constexpr int kStoredLineCount = sizeof(kMessageLines) / sizeof(kMessageLines[0]);
static_assert(kStoredLineCount <= kMessageLineCount);

// One blank, the text, blanks up to the width.
void StoreLine(char* field, int width, const char* text)
{
    std::memset(field, ' ', static_cast<size_t>(width));
    const size_t n = std::strlen(text);
    // The leading blank takes one place, so a message line holds at most 48 characters of text and
    // a question at most 70. The test has to come before the copy, which could otherwise run into
    // the next entry.
    if (n + 1 > static_cast<size_t>(width)) RaiseRangeError();
    std::memcpy(field + 1, text, n);
}

std::string MessageLine(uint8_t line)
{
    const size_t i = CheckedIndex(line, 1, kMessageLineCount);
    return StripTrailingBlanks(std::string_view(MessageLineTable[i], kMessageLineLength));
}

// The stored "&&" is the box's escape for one "&"; our boxes show texts as given.
std::string Unescape(std::string text)
{
    // Searching on from p + 1 steps over the "&" that was kept, so each pair gives one: "&&&&"
    // becomes "&&". Searching from p again would shrink it to a single "&".
    for (size_t p = text.find("&&"); p != std::string::npos; p = text.find("&&", p + 1))
        text.erase(p, 1);
    return text;
}

}  // namespace

// Has to run before any text is asked for. Until then ErrorTable holds line number 0, which lies
// below the range given in MessageLine.
void BuildMessageTables()
{
    for (int i = 0; i < kMessageLineCount; ++i)
        StoreLine(MessageLineTable[i], kMessageLineLength, i < kStoredLineCount ? kMessageLines[i] : "");
    for (int i = 0; i < kQuestionCount; ++i) StoreLine(QuestionTable[i], kQuestionLength, kQuestions[i]);
    // -1 lies outside 1..73, so it can't be mistaken for an error number.
    LastError = -1;
    for (int i = 0; i < kErrorCount; ++i) ErrorTable[i] = kErrorLines[i];
}

// Error 9 has the line pair {10, 11} and gives " Can't create a second component at the top", a
// line break and " level.". Error 1 has {2, 1}: its second line is empty, so its text still ends
// with the line break.
std::string ErrorText(int16_t error)
{
    // Any number may be passed here, -1 included; ReportError is the one that checks the range
    // first.
    if (error < 1 || error > kErrorCount) return {};
    const TErrorLines& e = ErrorTable[error - 1];
    std::string text = MessageLine(e.First);
    text += '\n';
    // The second line already starts with its stored blank, so it then stands two blanks in.
    if (IsWindows3()) text += ' ';
    text += MessageLine(e.Second);
    return Unescape(text);
}

std::string QuestionText(int16_t question, const std::string& text)
{
    const size_t i = CheckedIndex(question, 1, kQuestionCount);
    std::string q(QuestionTable[i], kQuestionLength);
    // Keeps the 17 characters up to the name, leading blank included, and drops the x's:
    // "plan.qes" gives " OK to overwrite plan.qes?". A long name may take the result past 71
    // characters, since q is a string of its own and not the table field.
    if (question == 11) q = q.substr(0, kOverwritePrefixLength) + text + "?";
    return StripTrailingBlanks(q);
}

void ReportError(int16_t error)
{
    CheckRange(error, 1, kErrorCount);
    if (CommandFileActive) {
        // Clearing the flag also ends the automatic consent of a replay: from here on AskQuestion
        // puts its questions to the user again.
        CommandFileActive = false;
        CloseCommandFile();
    }
    WindowSide->ShowErrorBox(ErrorText(error));
    // Set last, after the box call has returned.
    LastError = error;
}

// Without a reset between commands, the number of an earlier error would still be read after a
// command that succeeded.
void ResetLastError() { LastError = -1; }

int16_t ReadLastError() { return LastError; }

bool AskQuestion(int16_t question, const std::string& text)
{
    // Each question counts as confirmed during a replay, so a replayed deletion or overwriting
    // goes ahead without a box. The question number is checked in QuestionText, which this path
    // doesn't reach.
    if (CommandFileActive) return true;
    return WindowSide->ShowConfirmBox(QuestionText(question, text));
}

// Unlike ReportError, this neither ends a replay nor sets LastError.
void ShowInfoMessage(const std::string& text)
{
    WindowSide->ShowInformationBox(StripTrailingBlanks(text));
}

void ShowHelpContext(int16_t) {}

void FileOperationHook() {}
