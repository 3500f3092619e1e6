// The word parsers of the report commands: estimate names, lists of them
// and the print destination with its driver.
#include "command/report_words.h"

#include <array>
#include <string>

#include "command/keywords.h"
#include "core/fixed_texts.h"
#include "core/messages.h"
#include "core/store.h"
#include "core/text.h"
#include "reports/catalogue.h"
#include "reports/report_output.h"

namespace {

// The position of a name is the code that gets stored, so the order matters: "com1" gives
// destination kind 3 and, in the list below, "hp75" gives driver 2.
constexpr std::array<const char*, 5> kPortNames = {"lpt1", "lpt2", "lpt3", "com1", "com2"};
constexpr std::array<const char*, 6> kDriverNames = {"epson9", "epson24", "hp75", "hp150", "hp300", "ps"};

// The word at the cursor without its trailing blank.
std::string Word(int16_t cursor)
{
    const std::string& token = CommandTokens[cursor];
    return token.substr(0, static_cast<size_t>(WordLength(token)));
}

// TokenCount is the index of the last word, so a cursor equal to it still has a word to read.
bool WordsRemain(int16_t cursor) { return cursor <= TokenCount; }

bool BeginsWith(int16_t cursor, char c)
{
    const std::string& token = CommandTokens[cursor];
    return !token.empty() && token[0] == c;
}

// Fills the slots that a short list leaves to the current estimate.
void CompleteList(TEstimate* list[3], int names)
{
    if (names == 0) {
        DefaultComparisonList(list);
    } else if (names == 1) {
        // The current estimate is added only when it is not already named, so that no report
        // compares it with itself. Three names leave no slot to fill.
        if (list[0] != CurrentEstimate) list[1] = CurrentEstimate;
    } else if (names == 2) {
        if (list[0] != CurrentEstimate && list[1] != CurrentEstimate) list[2] = CurrentEstimate;
    }
}

void ClearList(TEstimate* list[3])
{
    for (int i = 0; i < 3; ++i) list[i] = nullptr;
}

std::string LowerWord(int16_t cursor) { return FoldFileName(Word(cursor)); }

}  // namespace

// The cursor moves on only after success, so on an error it still points at the refused word. An
// unknown name leaves estimate null.
bool ParseEstimateName(int16_t& cursor, TEstimate*& estimate)
{
    // A missing word is checked as an empty name, which keeps the read within the words of the
    // command.
    const std::string name = WordsRemain(cursor) ? CommandTokens[cursor] : std::string();
    if (!IsValidName(name)) {
        ReportError(4);
        return false;
    }
    estimate = FindEstimate(name);
    if (!estimate) {
        ReportError(6);
        return false;
    }
    ++cursor;
    return true;
}

bool ParseEstimateNames(int16_t& cursor, TEstimate* list[3])
{
    ClearList(list);
    int names = 0;
    while (names < 3 && WordsRemain(cursor)) {
        // Names read before a bad one stay in the list, so a caller must drop the list when this
        // returns false.
        if (!ParseEstimateName(cursor, list[names])) return false;
        ++names;
    }
    CompleteList(list, names);
    return true;
}

bool ParseEstimateNameList(int16_t& cursor, TEstimate* list[3])
{
    ClearList(list);
    // Example: with three words and the cursor at 3, the third word is left unread for
    // ParsePrintDestination and the default list is used.
    if (cursor == TokenCount) {
        // A lone last word is the print destination, unless it is a parenthesis.
        if (BeginsWith(cursor, '(') || BeginsWith(cursor, ')')) {
            ReportError(4);
            return false;
        }
        DefaultComparisonList(list);
        return true;
    }
    if (!WordsRemain(cursor)) {
        DefaultComparisonList(list);
        return true;
    }
    // At least two words remain here, so names can only follow in parentheses; a bare name is
    // refused with error 12.
    if (!BeginsWith(cursor, '(')) {
        ReportError(12);
        return false;
    }
    ++cursor;
    int names = 0;
    while (names < 3) {
        if (!WordsRemain(cursor)) {
            // The list ran out before its closing parenthesis.
            ReportError(51);
            return false;
        }
        // Closing early is allowed: "( )" gives the default list, and one or two names are
        // completed with the current estimate.
        if (BeginsWith(cursor, ')')) {
            ++cursor;
            CompleteList(list, names);
            return true;
        }
        if (!ParseEstimateName(cursor, list[names])) return false;
        ++names;
    }
    // All three slots are full, so only the closing parenthesis may follow; a fourth name ends in
    // error 51.
    if (!WordsRemain(cursor) || !BeginsWith(cursor, ')')) {
        ReportError(51);
        return false;
    }
    ++cursor;
    return true;
}

// Both words are read into locals first, and the global settings change only once the whole
// command is accepted. A failure of OpenPrintOutput comes after that, so the new settings then
// remain.
bool ParsePrintDestination(int16_t& cursor, uint8_t code)
{
    bool haveDestination = false;
    uint8_t kind = kDestinationFile;
    std::string fileName;
    if (WordsRemain(cursor)) {
        haveDestination = true;
        const std::string lower = LowerWord(cursor);
        for (size_t i = 0; i < kPortNames.size(); ++i)
            if (lower == kPortNames[i]) kind = static_cast<uint8_t>(i);
        // Ports are matched on the folded word, but the file name is built from the word as typed.
        if (kind == kDestinationFile) fileName = AddDefaultExt(Word(cursor), FileExtensions[ReportExtension]);
        ++cursor;
    }
    bool haveDriver = false;
    uint8_t driver = PrinterDriver;
    // A driver is recognised only as the second word: "ps" alone is taken as a file name, not as
    // the driver.
    if (WordsRemain(cursor)) {
        const std::string lower = LowerWord(cursor);
        for (size_t i = 0; i < kDriverNames.size(); ++i) {
            if (lower == kDriverNames[i]) {
                haveDriver = true;
                driver = static_cast<uint8_t>(i);
            }
        }
        if (!haveDriver) {
            ReportError(60);
            return false;
        }
        ++cursor;
    }
    if (WordsRemain(cursor)) {
        ReportError(12);
        return false;
    }
    if (haveDestination) {
        PrintDestination.Kind = kind;
        // A port leaves the last file name as it was.
        if (kind == kDestinationFile) PrintDestination.FileName = fileName;
        PrintDestination.AppendNext = false;
    } else if (PrintDestination.Chosen) {
        // Without a destination word the last one is used again and the output is appended; this
        // needs an earlier PRINT that set Chosen.
        PrintDestination.AppendNext = true;
    } else {
        ReportError(31);
        return false;
    }
    if (haveDriver) PrinterDriver = driver;
    return OpenPrintOutput(code);
}
