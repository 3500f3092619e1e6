/*
 * Drives the edit fields of a test form with simulated keys, clicks and focus changes, then checks
 * which command lines were sent, how often the beeper sounded and what the field shows. Gaining
 * the focus begins an edit: a number loses its blanks and the text is selected. Losing the focus
 * ends it, and a changed value goes out as the command, a blank and the text. Table rows run
 * through one parameterised test, while the separate tests take on sequences a row cannot express.
 */
#include "command/program_state.h"
#include "gui_fixture.h"

#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"

#include <QClipboard>
#include <QMimeData>

#include <stdexcept>

namespace {

// What a text field sends and shows once its text was deleted. The case table keeps the c_str()
// pointer of this string, so it has to be defined above the table and live as long as it does.
const std::string DEL4(4, BlankSubstitute);

enum class Leave { Tab, Enter, Esc, ClickButton, Deactivate };

// The char pointers are not copied, so they must point at literals or at strings that outlive the
// tests. An empty sent means that leaving the field must send nothing.
struct EditCase {
    const char* name;
    const char* format;
    const char* command;
    const char* entry;                // what the field shows before it is entered
    std::vector<const char*> keys;    // text typed, or <BS> <End> <Home> <Up> <Down> <Del>
    Leave leave;
    std::vector<std::string> sent;    // command lines sent
    size_t beeps;
    const char* shownAfter;           // what the field shows once left
};

// A token is a key only if the whole string matches a name here. Anything else is typed character
// by character: "-10" makes three key clicks, a misspelt key name would be typed out with its
// brackets, and an empty string presses nothing.
void Type(QWidget* w, const char* token)
{
    const std::string t = token;
    if (t == "<BS>")
        QTest::keyClick(w, Qt::Key_Backspace);
    else if (t == "<End>")
        QTest::keyClick(w, Qt::Key_End);
    else if (t == "<Home>")
        QTest::keyClick(w, Qt::Key_Home);
    else if (t == "<Right>")
        QTest::keyClick(w, Qt::Key_Right);
    else if (t == "<Up>")
        QTest::keyClick(w, Qt::Key_Up);
    else if (t == "<Down>")
        QTest::keyClick(w, Qt::Key_Down);
    else if (t == "<AltX>")
        QTest::keyClick(w, Qt::Key_X, Qt::AltModifier);
    else if (t == "<Del>")
        QTest::keyClick(w, Qt::Key_Delete);
    else
        for (char c : t) QTest::keyClick(w, c);
}

class EditProtocolTest : public GuiTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditProtocolTest, SendsWhatTheFieldHolds)
{
    const EditCase& c = GetParam();
    TTestForm form;
    // Without neighbours the arrow keys have nowhere to go. The row with <End>, <Up> and 3 relies
    // on this: the caret stays behind 12 and the 3 makes 123.
    form.Field->QuorixAbove = nullptr;
    form.Field->QuorixBelow = nullptr;
    form.Field->QuorixFormat = c.format;
    form.Field->QuorixCommand = c.command;
    form.Field->SetText(c.entry);
    ShowActive(&form);
    QWidget other;
    other.resize(50, 50);

    // Entry selects the whole text, so the first character typed replaces it: 34 typed on " 12"
    // gives 34, not 1234. Rows that add to the text begin with <End>, which drops the selection.
    form.Field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(form.Field->hasFocus());
    for (const char* k : c.keys) Type(form.Field, k);

    switch (c.leave) {
    case Leave::Tab: QTest::keyClick(form.Field, Qt::Key_Tab); break;
    case Leave::Enter: QTest::keyClick(form.Field, Qt::Key_Return); break;
    case Leave::Esc: QTest::keyClick(form.Field, Qt::Key_Escape); break;
    case Leave::ClickButton: QTest::mouseClick(form.Button, Qt::LeftButton); break;
    case Leave::Deactivate: ShowActive(&other); break;
    }
    QApplication::processEvents();

    EXPECT_EQ(sent.lines, c.sent);
    EXPECT_EQ(beeper.beeps.size(), c.beeps);
    // An unchanged value puts the entry text back with its blanks, as when 12 is typed over " 12".
    // A changed one stays as typed, so 34 shows without padding.
    EXPECT_EQ(form.Field->Text(), c.shownAfter);
    EXPECT_FALSE(form.Field->hasFocus());
    EXPECT_FALSE(form.Field->IsEditing());
}

// A refused key beeps and leaves the text alone while the edit goes on: with XX.X the keys 1, 0, 0
// would end at 100, so the last 0 is refused and 10 is sent. An emptied number becomes 0 and is
// compared with the entry text again, so deleting a 0 sends nothing. An emptied name falls back to
// its entry text. The blank between command and value is added even if the command ends in one,
// hence the two blanks in the WSFP row.
const EditCase kEditCases[] = {
    {"ZeroUnchanged", "I", "DSI", "  0", {}, Leave::Tab, {}, 0, "  0"},
    {"NumberRetyped", "I", "DSI", " 12", {"12"}, Leave::Tab, {}, 0, " 12"},
    {"NumberChanged", "I", "DSI", " 12", {"34"}, Leave::Tab, {"DSI 34"}, 0, "34"},
    {"DigitsDeletedSendZero", "I", "DSI", "  5", {"<BS>"}, Leave::Tab, {"DSI 0"}, 0, "0"},
    {"ZeroDeletedSendsNothing", "I", "DSI", "  0", {"<BS>"}, Leave::Tab, {}, 0, "  0"},
    {"LetterRefused", "I", "DSI", "  7", {"<End>", "a"}, Leave::Tab, {}, 1, "  7"},
    {"CpiAboveFiveRefused", "5", "CPI", "3", {"6", "4"}, Leave::Tab, {"CPI 4"}, 1, "4"},
    {"MultiplierThirdDecimalTooBig", "X.XX", "ACAP", "9.99", {"<End>", "5"}, Leave::Tab, {}, 1, "9.99"},
    {"MultiplierLoneStop", "X.XX", "ACAP", "1.00", {"."}, Leave::Tab, {"ACAP ."}, 0, "."},
    {"DelayTwoDigits", "XX.X", "WSDELAY 2", " 1.0", {"99.9"}, Leave::Enter, {"WSDELAY 2 99.9"}, 0, "99.9"},
    {"DelayAboveRangeRefused", "XX.X", "WSDELAY 2", " 1.0", {"100"}, Leave::Tab, {"WSDELAY 2 10"}, 1, "10"},
    {"FirstDelayMinusTenRefusedAtZero", "PX.X", "WSDELAY 1", " 0.0", {"-10"}, Leave::Tab, {"WSDELAY 1 -1"}, 1,
     "-1"},
    {"FirstDelayLoneMinus", "PX.X", "WSDELAY 1", " 0.0", {"-"}, Leave::Tab, {"WSDELAY 1 -"}, 0, "-"},
    {"TextEmptiedSendsFourSubstitutes", "T", "ID", "ABCD", {"<BS>"}, Leave::Tab, {"ID " + DEL4}, 0, DEL4.c_str()},
    {"TextOfFourBlanksEmptied", "T", "ID", "    ", {"<BS>"}, Leave::Tab, {}, 0, "    "},
    {"EmptyTextKeyedIsUnchanged", "T", "COMMENT", "", {"<Home>"}, Leave::Tab, {}, 0, ""},
    {"EmptyTextArrowedIsUnchanged", "T", "ID", "", {"<Right>"}, Leave::Enter, {}, 0, ""},
    {"EmptyTextTypedAndErasedIsUnchanged", "T", "COMMENT", "", {"ab", "<BS>", "<BS>"}, Leave::Tab, {}, 0, ""},
    {"TextBlanksTravelAsSubstitutes", "T", "COMMENT", "old", {"a b"}, Leave::ClickButton,
     {"COMMENT a\x7f" "b"}, 0, "a\x7f" "b"},
    {"TextKeepsInnerBlanksOnEntry", "T", "COMMENT", "a b", {}, Leave::Tab, {}, 0, "a b"},
    {"NameEmptiedComesBack", "N", "ESTNAME", "Comp1", {"<BS>"}, Leave::Tab, {}, 0, "Comp1"},
    {"NameMustBeginWithLetter", "N", "ESTNAME", "Comp1", {"1", "x"}, Leave::Tab, {"ESTNAME x"}, 1, "x"},
    {"NameRefusesBlank", "N", "ESTNAME", "Comp1", {"<End>", " "}, Leave::Tab, {}, 1, "Comp1"},
    {"EscPutsEntryTextBack", "I", "DSI", " 12", {"34"}, Leave::Esc, {}, 0, " 12"},
    {"EnterSends", "I", "DSI", " 12", {"7"}, Leave::Enter, {"DSI 7"}, 0, "7"},
    {"UpWithoutNeighbourDropped", "I", "DSI", "12", {"<End>", "<Up>", "3"}, Leave::Tab, {"DSI 123"}, 0, "123"},
    {"TrailingBlankCommand", "I", "WSFP 1 1 ", "  2", {"7"}, Leave::Tab, {"WSFP 1 1  7"}, 0, "7"},
    {"NoCommandNothingSent", "I", "", "  2", {"7"}, Leave::Tab, {}, 0, "7"},
    {"AltLetterIsNoCharacter", "I", "DSI", " 12", {"<AltX>"}, Leave::Tab, {}, 0, " 12"},
    {"UnknownFormatLetsNoKey", "Q", "DSI", "12", {"<End>", "3", "<BS>"}, Leave::Tab, {}, 2, "12"},
    {"DeactivationCommits", "I", "DSI", " 12", {"5"}, Leave::Deactivate, {"DSI 5"}, 0, "5"},
};

INSTANTIATE_TEST_SUITE_P(Cases, EditProtocolTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

class EditTest : public GuiTest {};

TEST_F(EditTest, EntryShowsBareTextSelected)
{
    TTestForm form;
    form.Field->SetText("  1 000");
    ShowActive(&form);
    form.Field->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(form.Field->Text(), "1000");
    EXPECT_EQ(form.Field->selectedText().toStdString(), "1000");
}

// Backspace removes the selected 45, and the field puts in 0 without waiting for the exit. The 0
// has to be selected as well, or the next digit would make 08 or 80 instead of 8.
TEST_F(EditTest, EmptiedNumberShowsZeroSelectedAtOnce)
{
    TTestForm form;
    form.Field->SetText(" 45");
    ShowActive(&form);
    form.Field->setFocus();
    QTest::keyClick(form.Field, Qt::Key_Backspace);
    EXPECT_EQ(form.Field->Text(), "0");
    EXPECT_EQ(form.Field->selectedText().toStdString(), "0");
    // Typing replaces the selected 0.
    QTest::keyClick(form.Field, '8');
    EXPECT_EQ(form.Field->Text(), "8");
}

// A refused key is undone completely. Restoring the text alone would not do: without the
// selection, the next key would be inserted where it should have replaced two characters.
TEST_F(EditTest, RefusedKeyRestoresTextAndSelection)
{
    TTestForm form;
    form.Field->QuorixFormat = "X.XX";
    form.Field->SetText("9.99");
    ShowActive(&form);
    form.Field->setFocus();
    form.Field->setSelection(1, 2);  // ".9"
    QTest::keyClick(form.Field, '7');  // "979": above 9.9901
    EXPECT_EQ(form.Field->Text(), "9.99");
    EXPECT_EQ(form.Field->SelStart(), 1);
    EXPECT_EQ(form.Field->SelLength(), 2);
    EXPECT_EQ(beeper.beeps, std::vector<int>{-1});
}

// An arrow ends the edit as Tab does, so the 2 typed over the selected 1 is sent on the way to
// Above. The second visit types nothing and adds no line.
TEST_F(EditTest, ArrowsMoveToNeighboursAndLeaveTheField)
{
    TTestForm form;
    form.Field->SetText(" 1");
    ShowActive(&form);
    form.Field->setFocus();
    QTest::keyClick(form.Field, '2');
    QTest::keyClick(form.Field, Qt::Key_Up);
    EXPECT_TRUE(form.Above->hasFocus());
    EXPECT_EQ(sent.lines, std::vector<std::string>{"Fie 2"});
    QTest::keyClick(form.Above, Qt::Key_Down);  // Above has no neighbour below: dropped
    EXPECT_TRUE(form.Above->hasFocus());
    form.Field->setFocus();
    QTest::keyClick(form.Field, Qt::Key_Down);
    EXPECT_TRUE(form.Below->hasFocus());
    EXPECT_EQ(sent.lines.size(), 1u);
}

// The click that brings the focus must keep the selection made on entry, although a line edit
// normally sets the caret where it is pressed. A later click does just that.
TEST_F(EditTest, FirstClickSelectsAllLaterClicksPlaceTheCaret)
{
    TTestForm form;
    form.Field->SetText("12345");
    ShowActive(&form);
    QTest::mouseClick(form.Field, Qt::LeftButton, {}, QPoint(5, 12));
    EXPECT_TRUE(form.Field->hasFocus());
    EXPECT_EQ(form.Field->selectedText().toStdString(), "12345");
    QTest::mouseClick(form.Field, Qt::LeftButton, {}, QPoint(5, 12));
    EXPECT_FALSE(form.Field->hasSelectedText());
}

// A window may end an edit with GetInputExit while the focus stays. The field then has the focus
// but no edit, and a click on it brings no focus-in to start one. So the click gives the focus
// away and a posted message brings it back.
TEST_F(EditTest, ClickAfterEndedEditRefocusesThroughPostedMessage)
{
    TTestForm form;
    form.Field->SetText(" 1");
    ShowActive(&form);
    form.Field->setFocus();
    QTest::keyClick(form.Field, '5');
    GetInputExit(form.Field);  // a window ends the edit itself and keeps the focus
    ASSERT_EQ(sent.lines, std::vector<std::string>{"Fie 5"});
    form.Field->SetText("  5");  // the command's fill-in
    ASSERT_TRUE(form.Field->hasFocus());

    QTest::mouseClick(form.Field, Qt::LeftButton, {}, QPoint(5, 12));
    // Posted, not sent: the focus has left and comes back only from the queue.
    EXPECT_FALSE(form.Field->hasFocus());
    EXPECT_EQ(form.refocusMessages, 0);
    QApplication::processEvents();
    EXPECT_EQ(form.refocusMessages, 1);
    EXPECT_TRUE(form.Field->hasFocus());
    EXPECT_EQ(form.Field->Text(), "5");  // a fresh edit began

    QTest::keyClick(form.Field, '6');
    QTest::keyClick(form.Field, Qt::Key_Tab);
    EXPECT_EQ(sent.lines, (std::vector<std::string>{"Fie 5", "Fie 6"}));
}

// The field is crossed forwards with Tab and back with Shift+Tab. Typed text is sent on the first
// exit only; on the way back the field already holds AB and is left unchanged.
TEST_F(EditTest, TabbingThroughAnEmptyFieldLeavesItAsItWas)
{
    // The release of the Tab that entered the field is no key of the field.
    struct Case {
        const char* format;
        const char* typed;  // then Tab on to the next field
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"T", "", {}},
        {"T", "AB", {"Fie AB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.typed);
        TTestForm form;
        form.Field->QuorixFormat = c.format;
        form.Field->SetText("");
        form.Field->setMaxLength(4);
        ShowActive(&form);
        form.Above->setFocus(Qt::TabFocusReason);
        sent.lines.clear();
        PressAndRelease(Qt::Key_Tab);
        ASSERT_TRUE(form.Field->hasFocus());
        EXPECT_EQ(form.Field->Text(), "");
        QTest::keyClicks(form.Field, c.typed);
        EXPECT_EQ(form.Field->Text(), c.typed);
        PressAndRelease(Qt::Key_Tab);
        ASSERT_TRUE(form.Below->hasFocus());
        // And back again over it.
        PressAndRelease(Qt::Key_Tab, Qt::ShiftModifier);
        PressAndRelease(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_TRUE(form.Above->hasFocus());
        EXPECT_EQ(sent.lines, c.sent);
        EXPECT_TRUE(beeper.beeps.empty());
    }
}

// Deleting the text of a T field puts four blanks in it, which the next key has to replace. In a
// field of four characters they take up all the room, so XY could not be typed behind them. Left
// alone, they are sent as substitutes.
TEST_F(EditTest, TheBlanksOfAnEmptiedTextFieldGiveWayToTheNextKeys)
{
    struct Case {
        const char* entry;
        int maxLength;
        const char* typed;
        const char* sent;
    };
    const Case cases[] = {
        {"Old comment", 70, "New", "Fie New"},
        {"ABCD", 4, "XY", "Fie XY"},
        {"ABCD", 4, "", "Fie \x7f\x7f\x7f\x7f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry + std::string(" ") + c.typed);
        TTestForm form;
        form.Field->QuorixFormat = "T";
        form.Field->setMaxLength(c.maxLength);
        form.Field->SetText(c.entry);
        ShowActive(&form);
        form.Field->setFocus(Qt::TabFocusReason);
        sent.lines.clear();
        PressAndRelease(Qt::Key_Backspace);  // entry selected the whole text
        EXPECT_EQ(form.Field->Text(), "    ");
        QTest::keyClicks(form.Field, c.typed);
        PressAndRelease(Qt::Key_Tab);
        EXPECT_EQ(sent.lines, std::vector<std::string>{c.sent});
    }
}

// A sender whose command opens a box: the window loses the activation to
// the box and gets it back when the box closes, as a modal box does.
class BoxOpeningSender : public TCommandSender {
public:
    explicit BoxOpeningSender(QWidget* form) : form_(form) {}
    // Returns only after the box was active and the form was activated again, so the focus changes
    // happen while the exit that sent the line is still waiting. Recording the line first makes a
    // nested second call visible.
    void Send(const std::string& line) override
    {
        lines.push_back(line);
        QWidget box;
        box.resize(80, 40);
        box.show();
        box.activateWindow();
        focusLostToBox = QTest::qWaitForWindowActive(&box);
        box.hide();
        form_->activateWindow();
        focusBack = QTest::qWaitForWindowActive(form_);
    }
    std::vector<std::string> lines;
    bool focusLostToBox = false;
    bool focusBack = false;

private:
    QWidget* form_;
};

// The sender's box deactivates the form in the middle of the commit. If that loss of focus counted
// as another exit, Fie 9 would go out twice and the box would open again.
TEST_F(EditTest, BoxOpenedByTheCommandDoesNotEndTheEditTwice)
{
    for (Leave leave : {Leave::Enter, Leave::Tab}) {
        SCOPED_TRACE(leave == Leave::Enter ? "Enter" : "Tab");
        TTestForm form;
        form.Field->SetText(" 1");
        ShowActive(&form);
        BoxOpeningSender boxSender(&form);
        InstallCommandSender(&boxSender);
        form.Field->setFocus();
        QTest::keyClick(form.Field, '9');
        QTest::keyClick(form.Field, leave == Leave::Enter ? Qt::Key_Return : Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_TRUE(boxSender.focusLostToBox);
        ASSERT_TRUE(boxSender.focusBack);
        EXPECT_EQ(boxSender.lines, std::vector<std::string>{"Fie 9"});
        EXPECT_FALSE(form.Field->hasFocus());
        EXPECT_FALSE(form.Field->IsEditing());
        // Nothing pending is left behind either.
        CommitActiveInput(&form);
        EXPECT_EQ(boxSender.lines.size(), 1u);
        // boxSender ends with this pass of the loop, so the fixture's recorder is put back while
        // the installed pointer is still valid.
        InstallCommandSender(&sent);
    }
}

// Losing the activation already ends the edit and sends the 4. The window's own GetInputExit comes
// after that, finds no edit and adds no line.
TEST_F(EditTest, DeactivatedWindowEndingTheEditItselfSendsNothingMore)
{
    TTestForm form;
    form.Field->SetText(" 1");
    ShowActive(&form);
    form.Field->setFocus();
    QTest::keyClick(form.Field, '4');
    QWidget other;
    ShowActive(&other);
    GetInputExit(form.Field);  // the window's own exit on deactivation
    EXPECT_EQ(sent.lines, std::vector<std::string>{"Fie 4"});

    // Coming back begins a new edit of what the field shows.
    ShowActive(&form);
    EXPECT_TRUE(form.Field->hasFocus());
    EXPECT_TRUE(form.Field->IsEditing());
    QTest::keyClick(form.Field, '8');
    CommitActiveInput(&form);
    EXPECT_EQ(sent.lines, (std::vector<std::string>{"Fie 4", "Fie 8"}));
}

class ThrowingSender : public TCommandSender {
public:
    void Send(const std::string& line) override
    {
        ++calls;
        throw std::runtime_error("Range check error at " + line);
    }
    int calls = 0;
};

// The exception is caught on the way out of the field and shown in one box. It must still end the
// edit; otherwise the failed 3 would stay pending and the next commit would send it again.
TEST_F(EditTest, ExceptionOfTheCommandIsShownAndEndsTheEdit)
{
    TTestForm form;
    form.Field->SetText(" 1");
    ShowActive(&form);
    ThrowingSender thrower;
    InstallCommandSender(&thrower);
    form.Field->setFocus();
    QTest::keyClick(form.Field, '3');
    QTest::keyClick(form.Field, Qt::Key_Tab);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Range check error at Fie 3");
    EXPECT_EQ(boxes.shown[0].type, TMsgDlgType::Error);
    EXPECT_FALSE(form.Field->IsEditing());
    form.Field->setFocus();
    CommitActiveInput(&form);
    EXPECT_EQ(thrower.calls, 1);
}

// Both paste keys are tried with text on the clipboard, since an empty one would let the test pass
// anyway. The field shows 1 without its blank because entry removed it.
TEST_F(EditTest, PasteDragAndContextMenuAreOff)
{
    TTestForm form;
    form.Field->SetText(" 1");
    ShowActive(&form);
    form.Field->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(form.Field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(form.Field, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(form.Field->Text(), "1");
    EXPECT_EQ(form.Field->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(form.Field->acceptDrops());
    EXPECT_FALSE(form.Field->dragEnabled());
}

// The wanted lines follow the steps: from Above to Field, a second enter during the edit, Tab to
// Below, calls with null and with a plain line edit, and last a key in a field of unknown format.
TEST_F(EditTest, TraceLinesWhileDebugOutputIsOn)
{
    TRecordingWindowSide side;
    InstallWindowSide(&side);
    TTestForm form;
    form.Field->SetText("  0");
    ShowActive(&form);
    // Switched on only after the form is shown, so the entry into Above, which has the focus
    // first, leaves no line.
    DebugOutputOn = true;
    form.Field->setFocus();
    GetInputEnter(form.Field);
    QTest::keyClick(form.Field, Qt::Key_Tab);
    GetInputEnter(nullptr);
    QLineEdit plain;
    GetInputExit(&plain);
    form.Field->QuorixFormat = "Z";
    form.Field->setFocus();
    QTest::keyClick(form.Field, '1');
    DebugOutputOn = false;
    InstallWindowSide(nullptr);

    const std::vector<std::string> want = {
        "Exit from Above with text \"1\"",
        "Enter Field with text \"  0\"",
        "Entered Field Text about to be deblanked \"  0\"",
        "Enter while already editing Field!  Will SelectAll.",
        "Exit from Field with text \"0\"",
        "Enter Below with text \"1\"",
        "Entered Below Text about to be deblanked \"1\"",
        "Enter with nil Sender",
        "Exit with other then TMyEdit",
        "Exit from Below with text \"1\"",
        "Enter Field with text \"  0\"",
        "KeyUp() BAD FORMAT for Field !!!!!!!!! ",
    };
    EXPECT_EQ(side.debugLines, want);
}

// With a null sender the line is carried out instead of recorded, so the proof is the changed name
// of the current estimate. Program state is global, hence the reset before and the clearing after.
TEST_F(EditTest, WithoutAnInstalledSenderTheLineGoesToTheDispatcher)
{
    ResetProgramState();
    TRecordingWindowSide side;
    InstallWindowSide(&side);
    InstallCommandSender(nullptr);
    TTestForm form;
    form.Field->QuorixFormat = "N";
    form.Field->QuorixCommand = "ESTNAME";
    form.Field->SetText("Estimate1");
    ShowActive(&form);
    form.Field->setFocus();
    QTest::keyClicks(form.Field, "Budget");
    QTest::keyClick(form.Field, Qt::Key_Return);
    ASSERT_NE(CurrentEstimate, nullptr);
    EXPECT_EQ(FixedToStr(CurrentEstimate->Name), "Budget");
    EXPECT_EQ(LastError, -1);
    InstallWindowSide(nullptr);
    ClearProgramState();
}

}  // namespace
