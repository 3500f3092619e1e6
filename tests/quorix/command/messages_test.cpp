/*
 * Checks what the user sees and what state is left when a command reports an error, asks a
 * question or shows information. ReportError composes two stored lines into one text, records the
 * number in LastError and shows a box, while questions and information leave LastError alone. The
 * recording window side keeps the boxes and supplies queued answers. A running command file
 * changes the course: an error ends the replay before its box appears, and a question is answered
 * OK without one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "command_fixture.h"
#include "core/checked.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/window_side.h"

namespace {

class MessagesTest : public TCommandFixture<> {};

// The break is present even when there is no second line, so a one-line error is expected to end
// in it.
struct ErrorCase {
    int16_t error;
    const char* shown;
};

// First line, a line break, the second line; trailing blanks cut, "&&" shown once.
const ErrorCase kErrorCases[] = {
    {1, " Ambiguous command.\n"},
    {2, " Not a valid command.\n"},
    {9, " Can't create a second component at the top\n level."},
    {15, " Conversion Planning Increment must be \"*\",\n or an integer between 0 and 5."},
    {18, " Size must be an integer between\n 0 and 2,147,483,647."},
    {20, " Switch value must be either \"ON\" or \"OFF\".\n"},
    {24, " Can't open file.\n File not found."},
    {37, " Out of Windows resources -- command aborted\n"},
    {39, " SCED value must be rating, \"*\", or an effort\n multiplier & acceleration factor."},
    {45, " Calculations aborted.  Total effort exceeds\n 100,000,000 PM.  Fix settings, then recalculate."},
    {46, " Calculations aborted.  Duration exceeds 32,000\n months.  Fix settings, then recalulate."},
    {51, " A \")\" is required to terminate the list of\n estimate names (up to 3 names are allowed)."},
    {63, " Can't delete the model because it is in use\n by an estimate.  Check the \"Names\" report."},
    {66, " Assigned default model to new estimate.\n It may use different equations & CDs.  Beware!"},
    {70, " Can't set the Increment because this component\n has subcomponents."},
};

TEST_F(MessagesTest, ReportErrorShowsTheComposedTextAndSetsLastError)
{
    for (const ErrorCase& c : kErrorCases) {
        side.Clear();
        // Both the boxes and the error number outlast a case, so they are cleared; otherwise the
        // count of one box would fail on the second case.
        ResetLastError();
        ReportError(c.error);
        ASSERT_EQ(side.boxes.size(), 1u) << c.error;
        EXPECT_EQ(side.boxes[0].kind, TShownBox::Error);
        EXPECT_EQ(side.boxes[0].text, c.shown) << c.error;
        EXPECT_EQ(ReadLastError(), c.error);
    }
}

TEST_F(MessagesTest, StoredLinesKeepTheirLeadingBlankAndPadding)
{
    // Error 2's first line as stored: one blank, the text, blanks to 49.
    const TErrorLines lines = ErrorTable[2 - 1];
    const std::string stored(MessageLineTable[lines.First - 1], kMessageLineLength);
    // The text has 21 characters with its leading blank, so 28 blanks fill the line to 49.
    EXPECT_EQ(stored, std::string(" Not a valid command.") + std::string(49 - 21, ' '));
    // Line number 1 is a wholly blank line and stands for an absent second line.
    EXPECT_EQ(lines.Second, 1);
    EXPECT_EQ(std::string(MessageLineTable[0], kMessageLineLength), std::string(49, ' '));
    // The stored second line of error 66 still holds the doubled "&".
    const std::string second(MessageLineTable[ErrorTable[66 - 1].Second - 1], kMessageLineLength);
    // The pair is reduced to a single "&" only when the text is composed, so the table must keep
    // both.
    EXPECT_NE(second.find("equations && CDs."), std::string::npos);
}

TEST_F(MessagesTest, EveryErrorHasOneBlankBeforeEachLineAndNoTrailingBlank)
{
    // Numbers left out of this list must have a real first line, so giving one of them a text
    // means removing it here.
    const int unused[] = {35, 36, 41, 42, 43, 44, 48, 49, 52, 62, 67, 71, 72, 73};
    for (int16_t e = 1; e <= kErrorCount; ++e) {
        bool isUnused = false;
        for (int u : unused) isUnused = isUnused || u == e;
        const std::string text = ErrorText(e);
        if (isUnused) {
            EXPECT_EQ(text, "\n") << e;  // reported by no command: nothing but the break
            continue;
        }
        // The break splits the text into its two lines, and the characters on either side of it
        // show whether padding was left behind.
        const size_t brk = text.find('\n');
        ASSERT_NE(brk, std::string::npos) << e;
        EXPECT_EQ(text.substr(0, 1), " ") << e;
        EXPECT_NE(text[1], ' ') << e;
        EXPECT_NE(text[brk - 1], ' ') << e;
        // With a blank second line the text ends at the break, and there is nothing more to
        // inspect.
        if (brk + 1 < text.size()) {
            EXPECT_EQ(text[brk + 1], ' ') << e;
            EXPECT_NE(text.back(), ' ') << e;
        }
    }
}

TEST_F(MessagesTest, ErrorNumberOutsideTheTableIsARangeFault)
{
    // The table holds errors 1 to 73, so these are the nearest numbers outside it. The fault must
    // come before any effect: no box is shown and LastError keeps its -1.
    EXPECT_THROW(ReportError(0), QuorixError);
    EXPECT_THROW(ReportError(74), QuorixError);
    EXPECT_TRUE(side.boxes.empty());
    EXPECT_EQ(LastError, -1);
}

TEST_F(MessagesTest, SecondErrorOfOneCommandWins)
{
    ReportError(3);
    ReportError(5);
    // Each report overwrites the number, but both boxes are still shown.
    EXPECT_EQ(LastError, 5);
    EXPECT_EQ(side.boxes.size(), 2u);
}

TEST_F(MessagesTest, ErrorDuringReplayEndsTheReplayBeforeTheBox)
{
    CommandFile = std::tmpfile();
    ASSERT_NE(CommandFile, nullptr);
    CommandFileActive = true;
    // It starts as true so that the test also fails if the box is never shown.
    bool activeWhenShown = true;
    // The order can only be seen from inside the call, so this window side notes the replay state
    // at the moment the box appears and then records the box as usual.
    struct Probe : TRecordingWindowSide {
        bool* active;
        void ShowErrorBox(const std::string& text) override
        {
            *active = CommandFileActive || CommandFile;
            TRecordingWindowSide::ShowErrorBox(text);
        }
    } probe;
    probe.active = &activeWhenShown;
    // The probe takes the place of the fixture's window side, so the box is looked for in
    // probe.boxes and not in side.
    InstallWindowSide(&probe);
    ReportError(24);
    EXPECT_FALSE(activeWhenShown);
    EXPECT_FALSE(CommandFileActive);
    // Clearing the flag alone is not enough; the file pointer must be null as well.
    EXPECT_EQ(CommandFile, nullptr);
    EXPECT_EQ(probe.boxes.size(), 1u);
    EXPECT_EQ(LastError, 24);
}

struct QuestionCase {
    int16_t question;
    const char* text;
    const char* shown;
};

// Question 11 inserts the text before its question mark. Trailing blanks of the inserted text are
// kept, unlike those of a stored message line.
const QuestionCase kQuestionCases[] = {
    {1, "", " OK to delete current component's ID?"},
    {3, "", " Component has subcomponents -- OK to delete?"},
    {7, "", " OK to delete existing estimate with same name as estimate being read?"},
    {8, "", " Estimate modified but not saved -- OK to exit?"},
    {10, "", " Can't load model required by estimate.  OK to continue with LOAD?"},
    {11, "c:\\est\\a.qes", " OK to overwrite c:\\est\\a.qes?"},
    {11, "/home/u/my est.qes  ", " OK to overwrite /home/u/my est.qes  ?"},
};

TEST_F(MessagesTest, AskQuestionShowsTheQuestionAndReturnsTheAnswer)
{
    for (const QuestionCase& c : kQuestionCases) {
        side.Clear();
        // The single queued answer serves the first call. The second call finds the queue empty
        // and gets OK, so both results are covered for each question.
        side.answers = {false};
        EXPECT_FALSE(AskQuestion(c.question, c.text));
        ASSERT_EQ(side.boxes.size(), 1u);
        EXPECT_EQ(side.boxes[0].kind, TShownBox::Question);
        EXPECT_EQ(side.boxes[0].text, c.shown);
        EXPECT_TRUE(AskQuestion(c.question, c.text));  // the queue is empty: OK
    }
    EXPECT_EQ(LastError, -1);
}

TEST_F(MessagesTest, QuestionsDuringReplayAreAnsweredOkWithoutABox)
{
    CommandFileActive = true;
    // The queued false would come back if the question reached the window side, so a true result
    // shows that it did not.
    side.answers = {false};
    EXPECT_TRUE(AskQuestion(6));
    EXPECT_TRUE(side.boxes.empty());
    // A question lets the replay go on, whereas an error ends it.
    EXPECT_TRUE(CommandFileActive);
}

TEST_F(MessagesTest, InfoMessageCutsTrailingBlanks)
{
    ShowInfoMessage(" Model loaded.   ");
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(side.boxes[0].kind, TShownBox::Information);
    // Only the end is trimmed; the leading blank belongs to the message.
    EXPECT_EQ(side.boxes[0].text, " Model loaded.");
    EXPECT_EQ(LastError, -1);
}

}  // namespace
