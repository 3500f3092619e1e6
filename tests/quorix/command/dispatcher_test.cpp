/*
 * Sends lines through CommandStuffer and checks what each leaves behind: LastError, the boxes
 * shown, the console lists, the pending refill and the paint calls. The fixture gives every test a
 * fresh program state and a recording window side, whose Clear separates one step's records from
 * the next. Tests often set globals such as AutoCalcIsOn or RecalcPending directly, so that a
 * later value can only come from the line under test. Tests that install a window side of their
 * own put the fixture's back before they end, because TearDown still clears the program state with
 * a side installed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command/dispatcher.h"
#include "command/keywords.h"
#include "command/program_state.h"
#include "command/startup.h"
#include "command_fixture.h"
#include "core/checked.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/window_side.h"
#include "engine/calculate.h"

namespace {

class DispatcherTest : public TCommandFixture<> {};

struct LineCase {
    const char* line;
    int16_t error;     // LastError afterwards
    bool recalc;       // RecalcPending afterwards (false before the line)
};

// The rows run in order on one program state, so a row that changes the estimate affects those
// after it. "est" begins several commands, such as ESTCREATE and ESTID, and gives 1, while "xyzzy"
// begins none and gives 2.
const LineCase kLineCases[] = {
    {"xyzzy", 2, false},
    {"est", 1, false},
    {"g", 1, false},
    {"COMPARISON", 2, false},  // a report word, no command
    {"9lives", 2, false},
    {"HELP", -1, false},
    {"?", -1, false},
    {"HELP a b", -1, false},
    {"HELP comm", 10, false},
    {"HELP qq", 11, false},
    {"HELP acap", -1, false},
    {"? reports", -1, false},
    {"SET AUTOMATIC O", 20, false},
    {"SET AUTO O", 20, false},
    {"SET AUTOMATIC ON NOW", 20, false},
    {"SET AUTOMATIC", 20, false},
    {"SET FOO ON", 19, false},
    {"SET", -1, false},        // needs its argument: nothing happens
    {"GOTO", -1, false},
    {"GOTO a b", 12, true},    // the refill set marks even a failure
    {"ESTCREATE a b", 12, false},
    {"COMPONENT", -1, false},
    {"PROFILE", -1, false},
    {"PROFILE any words", -1, false},
    // Lines that cannot be split: 15 words, arguments too long once normalised.
    {"HELP 2 3 4 5 6 7 8 9 10 11 12 13 14 15", 2, false},
    {"GOTO ((((((((((((((((((((((((((((((((((", 2, false},
};

TEST_F(DispatcherTest, LinesGiveTheirErrors)
{
    for (const LineCase& c : kLineCases) {
        AutoCalcIsOn = false;  // so that UpdateTotals leaves RecalcPending as the line left it
        // Cleared for each row, since "GOTO a b" leaves it set and the rows after it expect false.
        RecalcPending = false;
        side.Clear();
        CommandStuffer(c.line);
        EXPECT_EQ(LastError, c.error) << c.line;
        EXPECT_EQ(RecalcPending, c.recalc) << c.line;
        if (c.error == -1) {
            EXPECT_TRUE(side.boxes.empty()) << c.line;
        } else {
            // Fatal on purpose: without a box, reading boxes[0] below would be out of bounds.
            ASSERT_EQ(side.boxes.size(), 1u) << c.line;
            EXPECT_EQ(side.boxes[0].text, ErrorText(c.error)) << c.line;
        }
        // Every line with a word is listed with its result.
        EXPECT_EQ(side.commandList.back(), c.line);
        const std::string number = std::to_string(c.error);
        // Error numbers are right-aligned in three columns: 2 is listed as two blanks and "2", 12
        // as one blank and "12".
        EXPECT_EQ(side.errorList.back(), c.error == -1 ? "OK" : std::string(3 - number.size(), ' ') + number);
    }
}

// Fourteen is the most a line can hold, the command word included; the table above has the same
// line with 15 words failing with 2.
TEST_F(DispatcherTest, FourteenWordsAreSplit)
{
    CommandStuffer("HELP 2 3 4 5 6 7 8 9 10 11 12 13 14");
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(TokenCount, 14);
}

TEST_F(DispatcherTest, EmptyAndBlankLinesChangeNothingButMakeTheEstimate)
{
    for (const char* line : {"", "     "}) {
        // Inside the loop, so that the blank line also has to make its own estimate and can't find
        // the one left by the empty line.
        ResetProgramState();
        side.Clear();
        // A value no blank line would give, so the -1 below shows that CommandStuffer did reset
        // it.
        LastError = 7;
        CommandStuffer(line);
        EXPECT_EQ(LastError, -1);
        EXPECT_TRUE(side.boxes.empty());
        EXPECT_FALSE(side.Called("ListCommandResult"));
        EXPECT_EQ(side.commandList, std::deque<std::string>(10, ""));
        ASSERT_NE(CurrentEstimate, nullptr);  // made before the line
        EXPECT_NE(CurrentEstimate->Root, nullptr);
        EXPECT_TRUE(side.Called("PaintTotals(refill)") || side.Called("PaintTotals"));
    }
}

TEST_F(DispatcherTest, ConsoleKeepsTheLastTenLinesAndResults)
{
    // Twelve lines go into ten places, so those of i = 0 and 1 drop out. The oldest kept is i = 2,
    // "goto a b" with error 12, and the newest is i = 11, "help" with OK.
    for (int i = 0; i < 12; ++i) CommandStuffer(i % 2 ? "help" : "goto a b");
    ASSERT_EQ(side.commandList.size(), 10u);
    EXPECT_EQ(side.commandList.front(), "goto a b");
    EXPECT_EQ(side.commandList.back(), "help");
    EXPECT_EQ(side.errorList.front(), " 12");
    EXPECT_EQ(side.errorList.back(), "OK");

    side.Clear();
    // Without a console the line still runs and sets its error; only the listing is left out.
    side.consoleExists = false;  // start-up: no console yet
    CommandStuffer("xyzzy");
    EXPECT_EQ(LastError, 2);
    EXPECT_FALSE(side.Called("ListCommandResult"));
}

TEST_F(DispatcherTest, SetAutomaticSwitchesAutoCalculation)
{
    ASSERT_TRUE(EnsureCurrentEstimate());
    CurrentEstimate->ResultsStale = 0;
    CommandStuffer("SET AUTOMATIC OFF");
    EXPECT_FALSE(AutoCalcIsOn);
    EXPECT_TRUE(side.Called("ShowAutoCalcOff"));
    // SET is not one of the commands that refill the windows, so with this cleared the refill seen
    // below must come from switching automatic calculation on.
    RecalcPending = false;
    side.Clear();
    CommandStuffer("set auto on");
    EXPECT_TRUE(AutoCalcIsOn);
    EXPECT_TRUE(side.Called("ShowAutoCalcOn"));
    // UpdateTotals took the pending refill.
    EXPECT_TRUE(side.Called("PaintTotals(refill)"));
    EXPECT_FALSE(RecalcPending);
}

// A refill needs both automatic calculation and a pending request. With automatic calculation off
// the request is kept, so it can still be served later; the totals are painted either way.
TEST_F(DispatcherTest, UpdateTotalsOnlyRefillsWhenAutoCalculationIsOn)
{
    ASSERT_TRUE(EnsureCurrentEstimate());
    CurrentEstimate->ResultsStale = 0;
    struct Case {
        bool autoOn;
        bool pending;
        bool refill;
        bool pendingAfter;
    } cases[] = {
        {true, true, true, false},
        {true, false, false, false},
        {false, true, false, true},
        {false, false, false, false},
    };
    for (const Case& c : cases) {
        side.Clear();
        AutoCalcIsOn = c.autoOn;
        RecalcPending = c.pending;
        UpdateTotals();
        EXPECT_EQ(side.Called("PaintTotals(refill)"), c.refill);
        EXPECT_TRUE(side.Called(c.refill ? "PaintTotals(refill)" : "PaintTotals"));
        EXPECT_EQ(RecalcPending, c.pendingAfter);
    }
}

TEST_F(DispatcherTest, CocomoIIEstimatesAreSemidetachedIntermediateAfterEveryCommand)
{
    ASSERT_TRUE(EnsureCurrentEstimate());
    // Written straight into the estimate, so that only the clean-up after a command can bring them
    // back to 1 and 0.
    CurrentEstimate->DevelopmentMode = 2;
    CurrentEstimate->CalcMode = 1;
    CommandStuffer("xyzzy");  // even after a failing line
    EXPECT_EQ(CurrentEstimate->DevelopmentMode, 1);
    EXPECT_EQ(CurrentEstimate->CalcMode, 0);

    // The same estimate under another model: here both settings belong to the user and must
    // survive the command.
    CurrentEstimate->Model = FindCalcModel("COCOMO_85");
    CurrentEstimate->DevelopmentMode = 2;
    CurrentEstimate->CalcMode = 1;
    CommandStuffer("help");
    EXPECT_EQ(CurrentEstimate->DevelopmentMode, 2);
    EXPECT_EQ(CurrentEstimate->CalcMode, 1);
}

TEST_F(DispatcherTest, DebugTraceShowsTheLineAndItsResult)
{
    DebugOutputOn = true;
    CommandStuffer("  xyzzy  ");
    CommandStuffer("help");
    // The opening trace line shows the text as typed, blanks included, and the closing one comes
    // after the line has been carried out, so the two always pair up for a command that ends
    // normally.
    const std::vector<std::string> expected = {"CommandStuffer(  xyzzy  )", "LastError is 2",
                                               "CommandStuffer(help)", "LastError is -1"};
    EXPECT_EQ(side.debugLines, expected);
}

// 9 percent warns and 10 does not; with the warning switched off even 1 percent stays quiet.
TEST_F(DispatcherTest, ResourceWarningBelowTenPercentOnly)
{
    struct Case {
        bool on;
        int percent;
        int shown;
    } cases[] = {{true, 9, 1}, {true, 10, 0}, {false, 1, 0}};
    for (const Case& c : cases) {
        side.Clear();
        ResourceWarningOn = c.on;
        side.freeResourcesPercent = c.percent;
        CommandStuffer("help");
        EXPECT_EQ(side.resourceWarningsShown, c.shown) << c.percent;
    }
}

// A window side that, like a focus change under a message box, sends a
// command of its own while the box is shown.
struct ReenteringSide : TRecordingWindowSide {
    // Chooses whether the nested command comes from a command-file replay, which is let in, or
    // from an ordinary event, which is not.
    bool replay = false;
    void ShowErrorBox(const std::string& text) override
    {
        TRecordingWindowSide::ShowErrorBox(text);
        if (replay) {
            // Has to be a named object: it lives to the end of the block and so covers the nested
            // call.
            CommandFileReplay allow;
            CommandStuffer("set automatic off");
        } else {
            CommandStuffer("set automatic off");
        }
    }
};

TEST_F(DispatcherTest, CommandStufferIsNotReentered)
{
    ReenteringSide inner;
    InstallWindowSide(&inner);
    CommandStuffer("xyzzy");
    EXPECT_TRUE(AutoCalcIsOn);  // the second command was dropped
    // The dropped call leaves no trace, not even in LastError.
    EXPECT_EQ(LastError, 2);
    EXPECT_FALSE(CommandStufferBusy);

    inner.replay = true;  // the command-file replay may call in
    CommandStuffer("xyzzy");
    EXPECT_FALSE(AutoCalcIsOn);
    // The nested command ran and succeeded, yet the outer line still ends with its own error.
    EXPECT_EQ(LastError, 2);
    EXPECT_FALSE(CommandStufferBusy);
    // The local side is about to go out of scope while TearDown still needs one installed.
    InstallWindowSide(&side);
}

// Raises an exception in the middle of a command, at the moment its error box is shown.
struct ThrowingSide : TRecordingWindowSide {
    void ShowErrorBox(const std::string& text) override
    {
        TRecordingWindowSide::ShowErrorBox(text);
        RaiseRangeError();
    }
};

TEST_F(DispatcherTest, AnExceptionLeavesCommandStufferAtOnce)
{
    ThrowingSide thrower;
    InstallWindowSide(&thrower);
    // The estimate is made beforehand and the records cleared, so that paint calls from creating
    // it can't be taken for those of the failing command.
    ASSERT_TRUE(EnsureCurrentEstimate());
    thrower.Clear();
    DebugOutputOn = true;
    EXPECT_THROW(CommandStuffer("xyzzy"), QuorixError);
    EXPECT_FALSE(thrower.Called("ListCommandResult"));
    EXPECT_FALSE(thrower.Called("PaintTotals(refill)"));
    EXPECT_FALSE(thrower.Called("PaintTotals"));
    // Only the opening trace line is there: the exception skips the result line together with the
    // listing and painting.
    EXPECT_EQ(thrower.debugLines, std::vector<std::string>{"CommandStuffer(xyzzy)"});
    // If the flag stayed set, every later command would be dropped as a nested one.
    EXPECT_FALSE(CommandStufferBusy);
    // The next command runs normally.
    CommandStuffer("help");
    EXPECT_EQ(LastError, -1);
    InstallWindowSide(&side);
}

// A range or overflow fault in the calculation fails it: automatic
// re-calculation goes off, so the next commands run without the same fault
// and the user can move about and fix the size.
TEST_F(DispatcherTest, AFaultInTheCalculationSwitchesAutomaticCalculationOff)
{
    // A takes the largest signed 32-bit size, which still calculates on its own. B is then added
    // beside it under Top, without a size so far.
    for (const char* line : {"set auto on", "rename Top", "subcomp A", "dsi 2147483647", "goto Top", "subcomp B"}) {
        CommandStuffer(line);
        ASSERT_EQ(LastError, -1) << line;
    }
    ASSERT_TRUE(AutoCalcIsOn);
    // The sizes of A and B add up beyond 32 bits.
    EXPECT_THROW(CommandStuffer("dsi 1"), QuorixError);
    EXPECT_FALSE(AutoCalcIsOn);
    // The calculation never finished, so the results still count as out of date.
    EXPECT_EQ(CurrentEstimate->ResultsStale, 1);
    side.Clear();
    // With automatic calculation still on, this move would run into the same overflow and the user
    // could not get to A to correct its size.
    EXPECT_NO_THROW(CommandStuffer("goto A"));
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(FixedToStr(CurrentEstimate->Current->Name), "A");
    EXPECT_NO_THROW(CommandStuffer("dsi 1000"));
    EXPECT_EQ(LastError, -1);
    EXPECT_TRUE(side.boxes.empty());
    // Switched on again, it calculates the fixed sizes.
    CommandStuffer("set auto on");
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(CurrentEstimate->ResultsStale, 0);
}

TEST_F(DispatcherTest, QuitAsksOnlyForModifiedEstimates)
{
    CommandStuffer("quit");
    EXPECT_TRUE(side.boxes.empty());
    EXPECT_TRUE(side.quitPosted);
    EXPECT_EQ(ShutDownReason, 0);

    // Starts over, as the first quit has already been posted.
    ResetProgramState();
    side.Clear();
    ASSERT_TRUE(EnsureCurrentEstimate());
    CurrentEstimate->Modified = 1;
    side.answers = {false};
    // The answer false is a "No": the quit is called off, but the command itself still counts as
    // OK.
    CommandStuffer("EXIT now please");  // words after it are ignored
    ASSERT_EQ(side.boxes.size(), 1u);
    EXPECT_EQ(side.boxes[0].text, " Estimate modified but not saved -- OK to exit?");
    EXPECT_FALSE(side.quitPosted);
    EXPECT_FALSE(QuitRequested);
    EXPECT_EQ(LastError, -1);

    // No answer is queued for this second quit, and it goes through.
    CommandStuffer("quit");
    EXPECT_TRUE(side.quitPosted);
}

TEST_F(DispatcherTest, QuitDuringAReplayClosesTheFileAndReallyAsks)
{
    ASSERT_TRUE(EnsureCurrentEstimate());
    CurrentEstimate->Modified = 1;
    // An open temporary file plays the part of the command file being replayed. CommandStuffer
    // closes it and sets the pointer to null, so the test must not close it again.
    CommandFile = std::tmpfile();
    ASSERT_NE(CommandFile, nullptr);
    CommandFileActive = true;
    side.answers = {false};
    CommandStuffer("quit");
    EXPECT_FALSE(CommandFileActive);
    EXPECT_EQ(CommandFile, nullptr);
    ASSERT_EQ(side.boxes.size(), 1u);
    // The question is really put to the user although a replay was running when the command came
    // in.
    EXPECT_EQ(side.boxes[0].kind, TShownBox::Question);
    EXPECT_FALSE(QuitRequested);
}

TEST_F(DispatcherTest, CodeSetsFollowTheirCommandWords)
{
    // The three sets explain results in the line table. GOTO needs an argument, so "GOTO" alone
    // does nothing; it takes just one, so "GOTO a b" gives 12; and it refills the windows, so even
    // that failure leaves RecalcPending set. SET is not limited to one argument, so "SET AUTOMATIC
    // ON NOW" gets its own error 20 instead of 12.
    struct Case {
        int16_t code;
        bool needs, one, refill;
    } cases[] = {
        {kwGOTO, true, true, true},        {kwCOMMENT, false, false, true},
        {kwESTID, false, true, true},      {kwID, false, true, true},
        {kwSET, true, false, false},       {kwPRINT, true, false, false},
        {kwACAP, true, false, false},      {kwUSR9, true, false, false},
        {kwWSDSIPFP, true, true, false},   {kwWSNAME, true, false, false},
        {kwHELP, false, false, false},     {kwDISPLAY, false, false, false},
        {kwLOAD, true, true, true},        {kwSAVE, true, true, false},
        {kwDBLOAD, true, true, true},      {kwESTCOMMENT, false, false, true},
        {kwACTIVITY, false, false, false}, {kwCOMPONENT, true, true, true},
    };
    for (const Case& c : cases) {
        const auto code = static_cast<uint8_t>(c.code);
        EXPECT_EQ(NeedsArgument(code), c.needs) << c.code;
        EXPECT_EQ(TakesOneArgument(code), c.one) << c.code;
        EXPECT_EQ(RefillsWindows(code), c.refill) << c.code;
    }
}

}  // namespace
