// The estimate window: its start-up, the fields and pages that send command
// lines, the totals panel after each command, the menus and file dialogs,
// activation, closing, and a picture of the window for people to look at.
#include "command/program_state.h"
#include "estimate_window_fixture.h"

#include "command/dispatcher.h"
#include "command/startup.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/inherit.h"
#include "engine/maintenance.h"
#include "platform/debug_window.h"
#include "platform/file_dialogs.h"
#include "platform/free_resources.h"
#include "platform/help_viewer.h"
#include "ui/controls/combo_box.h"
#include "ui/estimate_window.h"
#include "ui/controls/spin_button.h"
#include "ui/splash_window.h"
#include "ui/totals_panel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Works the estimate window through its widgets, with the fixture's fakes around it, and compares
// the recorded command lines, the boxes and dialogs asked for, and what the window and the
// estimate then hold. A test makes the window with Create, or with CreateShown where focus or
// activation matters, and clears sent.lines before the action it checks. A loop that needs a fresh
// window each round resets the form, removes the window side and clears the start-up and program
// state, in the order TearDown uses. The plain tests call the functions that build names and
// command lines directly.
class MainFormTest : public EstimateWindowTest {
protected:
    // Create runs the whole start-up in the constructor but leaves the window unshown. Tests that
    // type, move the focus or switch windows need it shown and active as well.
    void CreateShown()
    {
        Create();
        ShowActive(form.get());
    }
};

// ---- Start-up --------------------------------------------------------------------------

TEST_F(MainFormTest, StartUpMakesTheDefaultEstimateAndFillsTheWindow)
{
    // The window is not shown here: the default estimate, the caption and the fields are all in
    // place once the constructor returns.
    Create();
    ASSERT_FALSE(form->StartupFailed());
    EXPECT_EQ(EW, form.get());
    EXPECT_EQ(MainQuorixForm, form.get());
    ASSERT_NE(CurrentEstimate, nullptr);
    EXPECT_EQ(FixedToStr(CurrentEstimate->Name), "Estimate1");
    EXPECT_EQ(S(form->windowTitle()), "Quorix - Estimate1");
    // The field holds the name at its full width of 12 characters, so "Estimate1" is followed by
    // three blanks. Model names in the command lines further down are padded in the same way.
    EXPECT_EQ(form->EName->Text(), "Estimate1   ");
    // The default model is of the COCOMO II family: the scale factors show, the mode does not.
    EXPECT_EQ(form->ModelComboBox->CB_Text(), "COCOMO_II.97");
    EXPECT_FALSE(form->ScaleFactorsPanel->isHidden());
    EXPECT_TRUE(form->ModeComboBox->isHidden());
    EXPECT_EQ(form->ScaleFactorsPanel->pos(), QPoint(205, 10));
    EXPECT_TRUE(ResourceWarningOn);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MainFormTest, TheWindowShowsInTheMiddleOfTheScreen)
{
    CreateShown();
    const QPoint middle = form->screen()->availableGeometry().center();
    const QPoint mine = form->frameGeometry().center();
    // The distance adds the horizontal and vertical offsets, and four pixels of slack leave room
    // for the rounding when sizes are halved.
    EXPECT_LE((mine - middle).manhattanLength(), 4) << mine.x() << "," << mine.y();
}

TEST_F(MainFormTest, MadeSmallerTheWindowScrollsBelowItsMenu)
{
    CreateShown();
    ExpectScrollBarsOnlyBelowTheDesignedSize(form.get());
    form->resize(400, 300);
    QApplication::processEvents();
    // The menu stays where it is, as wide as the window.
    EXPECT_EQ(form->MainMenu1->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(form->MainMenu1->width(), 400);
    // The scrolled area begins right under the menu, so scrolling cannot move the menu out of
    // sight.
    EXPECT_EQ(form->ScrollBox()->y(), form->MainMenu1->height());
}

TEST_F(MainFormTest, TheResourceWarningNeverShowsDuringTheFirstCommand)
{
    // With the meter at 3 the start-up still shows no box, and ResourceWarningOn stays set, so the
    // first command has not used the warning up.
    meter.percent = 3;
    Create();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(ResourceWarningOn);
}

TEST_F(MainFormTest, AFailedStartUpAllocationEndsTheProgramBeforeAnyCommand)
{
    // The failure is armed just before the window is made and switched off with 0 right after, so
    // that the checks and the tear-down can allocate again.
    FailAllocationAfter(1);
    Create();
    FailAllocationAfter(0);
    EXPECT_TRUE(form->StartupFailed());
    EXPECT_TRUE(QuitRequested);
    // The current estimate comes from the first command, so a null pointer here shows that the
    // start-up stopped before it.
    EXPECT_EQ(CurrentEstimate, nullptr);  // "goto .c" never ran
    EXPECT_TRUE(ShownBox("Insufficient memory to run Quorix"));
    EXPECT_FALSE(ShownBox("Out of Windows Resources"));
}

TEST_F(MainFormTest, WhicheverStartUpAllocationFailsTheProgramEndsBeforeItsLoop)
{
    bool someEnded = false;
    // Moves the failure one allocation further on each round. A later number may lie beyond the
    // last allocation of the start-up, which then succeeds, so both outcomes are allowed for.
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        FailAllocationAfter(n);
        Create();
        FailAllocationAfter(0);
        someEnded = someEnded || QuitRequested;
        // Ended means never shown; running means a current estimate.
        EXPECT_EQ(form->StartupFailed(), QuitRequested);
        if (!QuitRequested) {
            EXPECT_NE(CurrentEstimate, nullptr);
        }
        // Takes the same steps as TearDown, so that the next round starts from nothing and its
        // count begins at a fresh start-up.
        form.reset();
        InstallWindowSide(nullptr);
        ClearStartupState();
        ClearProgramState();
        boxes.shown.clear();
    }
    // Guards the loop itself: if no allocation had failed, every check inside it could pass
    // without testing anything.
    EXPECT_TRUE(someEnded);
}

// Boxes that fail to show one text, as a box that cannot be made.
class TFailingBoxes : public TFakeMessageBoxes {
public:
    std::string failOn;
    int MessageDlg(const std::string& text, TMsgDlgType type, int buttons) override
    {
        // Throws before the base class records the box, so a box that failed does not appear in
        // the shown list.
        if (!failOn.empty() && text.find(failOn) != std::string::npos) throw std::runtime_error("no box");
        return TFakeMessageBoxes::MessageDlg(text, type, buttons);
    }
};

TEST_F(MainFormTest, AnExceptionDuringTheStartUpShowsTheResourceMessageAndEndsTheProgram)
{
    TFailingBoxes failing;
    failing.failOn = "Usage:";
    InstallMessageBoxes(&failing);
    // Two parameters are one too many, which brings up the usage box, and that is the box made to
    // fail.
    Create({"a", "b"});
    // The failing boxes are a local object installed by pointer, so the fixture's own are put back
    // before it goes out of scope.
    InstallMessageBoxes(&boxes);
    EXPECT_TRUE(form->StartupFailed());
    // One entry, although two boxes were tried: the usage box threw before it was recorded, and
    // the resource message followed it.
    ASSERT_EQ(failing.shown.size(), 1u);
    EXPECT_EQ(failing.shown[0].text, "Out of Windows Resources.  Close some programs, then run Quorix again.");
    EXPECT_EQ(failing.shown[0].type, TMsgDlgType::Error);
    EXPECT_EQ(CurrentEstimate, nullptr);  // the first command never ran
}

TEST_F(MainFormTest, MoreThanOneParameterShowsTheUsageAndEndsTheProgram)
{
    Create({"a.qes", "b.qes", "c.qes"});
    EXPECT_TRUE(form->StartupFailed());
    EXPECT_TRUE(ShownBox("Usage: quorix [estimate-filename] --or-- quorix [commands-filename]"));
    // Wrong usage also has to reach the caller of the program, as an exit status of 1.
    EXPECT_EQ(ProgramExitStatus(), 1);
}

TEST_F(MainFormTest, AStartUpBoxIsTheActiveWindowOverTheSplash)
{
    // The program's own boxes, over its splash window, as at a real start.
    SplashForm = new TSplashForm;
    // The global pointer is what the program uses, while the unique_ptr owns the window and
    // deletes it at the end of the test.
    std::unique_ptr<TSplashForm> splash(SplashForm);
    splash->ShowNow();
    // Passing nullptr takes the fakes out, so that a real QMessageBox opens, which the timer below
    // looks for.
    InstallMessageBoxes(nullptr);
    struct Seen {
        std::string text;
        bool active;
        bool splashShowing;
    };
    std::vector<Seen> seen;
    QTimer poll;
    poll.setInterval(5);
    // Create blocks while the box is open, so the box has to be seen and answered from a timer
    // that runs inside the box's own event loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        // Waiting for the activation runs the event loop. With the timer still going, a tick could
        // enter this function again and record the same box twice.
        poll.stop();
        const bool active = QTest::qWaitForWindowActive(box);
        // The state is noted before the click, because the click closes the box. The splash has to
        // be hidden by then, or it could cover the message.
        seen.push_back({S(box->text()), active, splash->isVisible()});
        poll.start();
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    Create({"a.qes", "b.qes", "c.qes"});
    poll.stop();
    InstallMessageBoxes(&boxes);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Usage: quorix [estimate-filename] --or-- quorix [commands-filename]");
    EXPECT_TRUE(seen[0].active);
    EXPECT_FALSE(seen[0].splashShowing);
}

TEST_F(MainFormTest, TheBundledExampleReplaysBeforeTheWindowShows)
{
    const QString example = QDir(QStringLiteral(QX_TEST_DATA "/../../examples")).absoluteFilePath("example.cmd");
    ASSERT_TRUE(QFileInfo::exists(example));
    // The command file is replayed to its end inside Create, so the checks can read the finished
    // estimate although the window has not been shown.
    Create({S(example)});
    ASSERT_FALSE(form->StartupFailed());
    // If a box did appear, its text is printed with the failure, since it names the command that
    // went wrong sooner than the later checks would.
    EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? "" : boxes.shown[0].text);
    EXPECT_FALSE(CommandFileActive);
    ASSERT_NE(CurrentEstimate, nullptr);
    EXPECT_EQ(FixedToStr(CurrentEstimate->Name), "Example");
    EXPECT_EQ(CountComponents(), 4);
    EXPECT_EQ(S(form->windowTitle()), "Quorix - Example");
    EXPECT_EQ(form->EID->Text(), "EX01");
    EXPECT_EQ(Trimmed(form->AutoEstPanel->TotalSize), "25,000");
    EXPECT_EQ(form->PRECComboBox->CB_Text(), "Largely Unprecedented");
}

TEST_F(MainFormTest, TheProgramEndsByItselfWhenItsCommandFileQuits)
{
    const QString program = QStringLiteral(QX_BIN_DIR "/quorix");
    // This test runs the real program in a process of its own, so it is skipped where only the
    // tests were built.
    if (!QFileInfo::exists(program)) GTEST_SKIP() << "the quorix program is not built";
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QFile file(work.filePath("end.cmd"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("goto .c\r\nquit\r\n");
    file.close();
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform needs no display, and the settings folder of the fixture keeps the
    // run away from the settings of the user who starts the tests.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", config.path());
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(work.path());
    run.start(program, {"end.cmd"});
    // The limit of 60 seconds turns a program that waits for an answer into a failed test in place
    // of one that never ends.
    ASSERT_TRUE(run.waitForFinished(60000)) << "the program did not end";
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    // The end wrote the settings.
    EXPECT_TRUE(QFileInfo::exists(config.filePath("quorix.ini")));
}

// ---- Fields of the window ---------------------------------------------------------------

TEST_F(MainFormTest, TypingIntoTheFieldsAndLeavingThemSendsTheirCommands)
{
    CreateShown();
    struct Case {
        // A pointer to member lets the table name the field without a window, and the loop joins
        // it to the form of this test.
        TMyEdit* TMainQuorixForm::*field;
        const char* typed;
        const char* line;
    };
    // A blank inside the text is sent as 0x7f, which keeps "AB 1" one word on the command line,
    // and the estimate gets the blank back. The literal is split after \x7f because the following
    // 1 would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {&TMainQuorixForm::EName, "Budget", "ESTNAME Budget"},
        {&TMainQuorixForm::EID, "AB 1", "ESTID AB\x7f" "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        sent.lines.clear();
        // Leaves by Tab, while the comment further down is sent by Enter: both ways of ending an
        // edit send the field.
        TypeAndLeave(form.get()->*c.field, c.typed);
        EXPECT_EQ(sent.lines, std::vector<std::string>{c.line});
    }
    // The fill-in shows what the estimate now holds.
    EXPECT_EQ(S(form->windowTitle()), "Quorix - Budget");
    EXPECT_EQ(GetEstimateId(CurrentEstimate), "AB 1");

    form->TabSet1->setCurrentIndex(7);  // Description
    QApplication::processEvents();
    EXPECT_EQ(form->focusWidget(), form->EComment);
    sent.lines.clear();
    QTest::keyClicks(form->EComment, "Two words");
    QTest::keyClick(form->EComment, Qt::Key_Return);
    EXPECT_EQ(sent.lines, std::vector<std::string>{"ESTCOMM Two\x7fwords"});
}

TEST_F(MainFormTest, DeactivatingTheWindowWhileTypingSendsTheField)
{
    CreateShown();
    form->EName->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(form->EName, "Typed");
    sent.lines.clear();
    QWidget other;
    other.resize(100, 100);
    // Another window becoming active has to count as leaving the field, or the typed name would be
    // lost from the commands.
    ShowActive(&other);
    QApplication::processEvents();
    // Exactly one: the loss of activation and the loss of focus come together, and only one of
    // them may send the line.
    EXPECT_EQ(Count("ESTNAME Typed"), 1);
    EXPECT_EQ(S(form->windowTitle()), "Quorix - Typed");
}

TEST_F(MainFormTest, AnsweringAnErrorBoxDoesNotSendTheFieldASecondTime)
{
    CreateShown();
    Command("estcreate Other");
    // Creating an estimate makes it the current one, so the first is selected again before its
    // name is edited.
    Command("estselect Estimate1");
    TActivatingBoxes activating;
    // The box gives the activation back to this window when it is answered. The window thus loses
    // and regains the activation while the command of the field is still being handled, which
    // could send the field again.
    activating.owner = form.get();
    InstallMessageBoxes(&activating);
    sent.lines.clear();
    TypeAndLeave(form->EName, "Other");  // that name is taken: an error box
    QApplication::processEvents();
    InstallMessageBoxes(&boxes);
    ASSERT_EQ(activating.texts.size(), 1u);
    EXPECT_EQ(Count("ESTNAME Other"), 1);
    // After the refusal the field shows the name that the estimate still has, not the text that
    // was turned down.
    EXPECT_EQ(form->EName->Text(), "Estimate1   ");
}

// No field of the window is being edited, and the form itself holds the focus.
void ExpectNoFieldActive(TMainQuorixForm* form)
{
    EXPECT_EQ(QApplication::focusWidget(), form);
    // Looks through every edit field below the form, since a field could still be in its editing
    // state without holding the focus.
    for (TMyEdit* edit : form->findChildren<TMyEdit*>()) {
        EXPECT_FALSE(edit->IsEditing()) << S(edit->objectName());
    }
}

TEST_F(MainFormTest, TabbingRoundTheWindowSendsNothing)
{
    // On the Model page, and on the Description page with its empty comment.
    for (int page : {0, 7}) {
        SCOPED_TRACE(page);
        CreateShown();
        // The checks at the end mean something only if the estimate starts out unmodified.
        ASSERT_FALSE(CurrentEstimate->Modified);
        form->TabSet1->setCurrentIndex(page);
        QApplication::processEvents();
        sent.lines.clear();
        std::vector<std::string> visited;
        // Twenty-four steps are enough to go round the window more than once, which the count of
        // EName below confirms. Coming back to a field must not send it either.
        for (int i = 0; i < 24; ++i) {
            PressAndRelease(Qt::Key_Tab);
            visited.push_back(S(QApplication::focusWidget()->objectName()));
        }
        EXPECT_NE(std::find(visited.begin(), visited.end(), "EID"), visited.end());
        EXPECT_GE(std::count(visited.begin(), visited.end(), "EName"), 2);  // round and round
        // Also ends an edit in the field where the last Tab stopped, so that one is covered as
        // well as the fields already left.
        CommitActiveInput(form.get());
        EXPECT_EQ(sent.lines, std::vector<std::string>{});
        EXPECT_FALSE(CurrentEstimate->Modified);
        EXPECT_EQ(form->EID->Text(), "");
        form.reset();
        InstallWindowSide(nullptr);
        ClearStartupState();
        ClearProgramState();
    }
}

TEST_F(MainFormTest, ActivationWithNoActiveFieldBeginsNoEdit)
{
    struct Case {
        const char* name;
        Qt::Key end;  // ends the edit of the name field
        std::vector<std::string> sent;
    };
    // Enter sends the typed name and Esc drops it. After either, the edit is over and coming back
    // to the window must not start it again.
    const Case cases[] = {
        {"Enter", Qt::Key_Return, {"ESTNAME Budget"}},
        {"Esc", Qt::Key_Escape, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateShown();
        ExpectNoFieldActive(form.get());  // the window's first activation too
        form->EName->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        sent.lines.clear();
        QTest::keyClicks(form->EName, "Budget");
        PressAndRelease(c.end);
        EXPECT_EQ(sent.lines, c.sent);
        ExpectNoFieldActive(form.get());

        // Leaves the window and comes back, the point at which a remembered field might take the
        // focus again.
        QWidget other;
        other.resize(100, 100);
        ShowActive(&other);
        ShowActive(form.get());
        QApplication::processEvents();
        ExpectNoFieldActive(form.get());
        // Keys typed now reach no field.
        QTest::keyClicks(QApplication::focusWidget(), "xyz");
        // Would send any edit that the three keys had begun, so an unchanged list shows that they
        // reached no field.
        CommitActiveInput(form.get());
        EXPECT_EQ(sent.lines, c.sent);
        form.reset();
        InstallWindowSide(nullptr);
        ClearStartupState();
        ClearProgramState();
    }
}

TEST_F(MainFormTest, ClosingAnEstimateLeavesTheOtherOneUntouched)
{
    CreateShown();
    std::string load, message;
    ASSERT_TRUE(FileCommandLine("LOAD", QX_TEST_DATA "/files/fixture.qes", load, message)) << message;
    // Loading makes the loaded estimate current, and the pointer taken from it below serves to see
    // that it stays unchanged.
    Command(load);
    TEstimate* loaded = CurrentEstimate;
    ASSERT_NE(FixedToStr(loaded->Name), "Estimate1");
    ASSERT_FALSE(loaded->Modified);
    Command("estselect Estimate1");
    Command("estid ab");  // Closing it asks first.

    // The name was entered and left with Enter, as a user does.
    form->EName->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    PressAndRelease(Qt::Key_Return);
    // The question takes the activation away and gives it back after the first estimate is gone. A
    // field resuming its edit at that moment would write the old name into the loaded estimate.
    TActivatingBoxes activating;
    activating.owner = form.get();
    InstallMessageBoxes(&activating);
    sent.lines.clear();
    // The test calls the menu's opening step itself, because trigger runs the action without
    // opening the menu.
    form->MenuPulldownClick();  // the File menu opens
    form->CloseEstimate1->trigger();
    QApplication::processEvents();
    ASSERT_EQ(activating.texts.size(), 1u);
    EXPECT_NE(activating.texts[0].find("Estimate modified but not saved -- OK to delete?"), std::string::npos);
    EXPECT_EQ(CurrentEstimate, loaded);
    // The field has been refilled from the estimate that is now current, at the full width of the
    // name.
    EXPECT_EQ(form->EName->Text(), CharsToStr(loaded->Name, kNameLength));

    // Exit asks nothing: the estimate that is left was never changed.
    form->MenuPulldownClick();
    form->Exit1->trigger();
    InstallMessageBoxes(&boxes);
    // Only these two lines may go. An ESTNAME between them would mean that the name field had been
    // sent to the wrong estimate.
    EXPECT_EQ(sent.lines, (std::vector<std::string>{"ESTDELETE Estimate1   ", "QUIT"}));
    EXPECT_FALSE(loaded->Modified);
    EXPECT_EQ(activating.texts.size(), 1u);
    EXPECT_TRUE(QuitRequested);
}

TEST_F(MainFormTest, BackspaceThenTypingInTheFieldsSendsTheTypedTextAlone)
{
    CreateShown();
    // Gives both fields old content to be erased. The literal is split because the c of "comment"
    // is a hex digit and would join the escape.
    Command("estcomm Old\x7f" "comment");
    Command("estid AB12");
    struct Case {
        int page;
        TMyEdit* TMainQuorixForm::*field;
        const char* typed;
        const char* line;
    };
    const Case cases[] = {
        {7, &TMainQuorixForm::EComment, "New", "ESTCOMM New"},
        {0, &TMainQuorixForm::EID, "XY", "ESTID XY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        form->TabSet1->setCurrentIndex(c.page);
        QApplication::processEvents();
        TMyEdit* field = form.get()->*c.field;
        field->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        sent.lines.clear();
        // Backspace right after entering the field removes the whole old text and not just its
        // last character, so what is typed next stands alone.
        PressAndRelease(Qt::Key_Backspace);
        QTest::keyClicks(field, c.typed);
        PressAndRelease(Qt::Key_Return);
        EXPECT_EQ(sent.lines, std::vector<std::string>{c.line});
    }
    // The identifier comes back padded with blanks, so these are taken off before the comparison.
    EXPECT_EQ(StripTrailingBlanks(GetEstimateId(CurrentEstimate)), "XY");
}

TEST_F(MainFormTest, ALongCommentShowsItsStartOnceLeft)
{
    CreateShown();
    form->TabSet1->setCurrentIndex(7);  // Description
    QApplication::processEvents();
    ASSERT_TRUE(form->EComment->hasFocus());
    // Seventy characters with a recognisable start and end: 5 and 60 and 5. The command line has
    // to carry all of them.
    const std::string comment = "Start" + std::string(60, 'x') + "Final";
    QTest::keyClicks(form->EComment, QString::fromStdString(comment));
    PressAndRelease(Qt::Key_Return);
    ASSERT_EQ(sent.lines.back(), "ESTCOMM " + comment);
    EXPECT_EQ(form->EComment->Text(), comment);
    // Position 0 scrolls the field back to the start of the text; left at the end, the cursor
    // would keep only the tail in view.
    EXPECT_EQ(form->EComment->cursorPosition(), 0);
    // And when a command fills it in.
    Command("estcomm " + std::string(69, 'y') + "z");
    EXPECT_EQ(form->EComment->cursorPosition(), 0);
}

TEST_F(MainFormTest, TheScaleFactorTitlesKeepTheHouseSizeAndFitBesideTheirCombos)
{
    CreateShown();
    const TMyComboBox* combos[] = {form->PRECComboBox, form->FLEXComboBox, form->RESLComboBox, form->TEAMComboBox,
                                   form->PMATComboBox};
    for (const TMyComboBox* combo : combos) {
        // The label is found by the first four letters of the combo's name: PRECComboBox belongs
        // to PRECLabel. A renamed combo or label breaks this pairing.
        const QString name = combo->objectName().left(4) + "Label";
        SCOPED_TRACE(S(name));
        auto* label = form->ScaleFactorsPanel->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->font().pixelSize(), HouseFont().pixelSize());
        EXPECT_EQ(label->font().bold(), HouseFont().bold());
        // The first check sees that the title fits its own label, the second that the label ends
        // before the combo begins.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
        EXPECT_LE(label->geometry().right(), combo->x());
    }
}

// ---- Totals panel ------------------------------------------------------------------------

TEST_F(MainFormTest, TheTotalsFollowEachCommandWhileAutoCalculationIsOnAndGreyWhileOff)
{
    CreateShown();
    const QColor normal = form->AutoEstPanel->FontColor();
    Command("dsi 10000");
    EXPECT_EQ(Trimmed(form->AutoEstPanel->TotalSize), "10,000");
    // The effort is kept as text and only has to differ after the size doubles, so the test does
    // not depend on the result of the equation.
    const std::string effort10k = Trimmed(form->AutoEstPanel->TotalEffort);
    EXPECT_NE(effort10k, "");
    Command("dsi 20000");
    EXPECT_EQ(Trimmed(form->AutoEstPanel->TotalSize), "20,000");
    EXPECT_NE(Trimmed(form->AutoEstPanel->TotalEffort), effort10k);

    // The button switches it off: the numbers stay, in grey.
    QTest::mouseClick(form->AutoCalcButton, Qt::LeftButton);
    EXPECT_FALSE(AutoCalcIsOn);
    EXPECT_TRUE(form->AutoCalcButton->Down());
    EXPECT_EQ(S(form->AutoCalcButton->toolTip()), AutoCalcOnHint);
    EXPECT_EQ(form->AutoEstPanel->FontColor(), GrayTextColor());
    Command("dsi 30000");
    // The command is carried out, but the panel keeps the 20,000 of the last calculation, and its
    // grey marks the numbers as out of date.
    EXPECT_EQ(Trimmed(form->AutoEstPanel->TotalSize), "20,000");

    // And on again: calculated and shown at once.
    QTest::mouseClick(form->AutoCalcButton, Qt::LeftButton);
    EXPECT_TRUE(AutoCalcIsOn);
    EXPECT_FALSE(form->AutoCalcButton->Down());
    // Switching on calculates by itself: the 30,000 from the command sent meanwhile appears
    // without another command.
    EXPECT_EQ(Trimmed(form->AutoEstPanel->TotalSize), "30,000");
    EXPECT_EQ(form->AutoEstPanel->FontColor(), normal);

    // The command switches it too, and the button follows.
    Command("set auto off");
    // The button stands down while calculation is off and has to match the switch, whichever of
    // the two ways changed it.
    EXPECT_TRUE(form->AutoCalcButton->Down());
    Command("set auto on");
    EXPECT_FALSE(form->AutoCalcButton->Down());
}

// ---- Rules of the shell -----------------------------------------------------------------

TEST_F(MainFormTest, NewAndCopyTakeTheFirstFreeEstimateName)
{
    Create();
    sent.lines.clear();
    form->NewEstimate1->trigger();
    EXPECT_EQ(sent.lines.back(), "ESTCREATE Estimate2");
    form->NewEstimate1->trigger();
    EXPECT_EQ(sent.lines.back(), "ESTCREATE Estimate3");
    // Deleting the first estimate frees its number while 2 and 3 are still taken, so the copy
    // becomes Estimate1 and not Estimate4.
    Command("estdelete Estimate1");
    form->CopyEstimate1->trigger();
    EXPECT_EQ(sent.lines.back(), "ESTCOPY Estimate1");
}

TEST(ProposedFileName, FollowsTheNameOfTheEstimate)
{
    struct Case {
        const char* name;
        const char* file;
        bool useFileName;
        const char* extension;
        const char* proposed;
    };
    // A leading "Estimate", in any case, is shortened to "est". Names of up to eight characters
    // are kept, and the twelve of "BigProject01" give way to *. A known file name wins only when
    // useFileName is set, and then its 0x7f turns back into a blank.
    const Case cases[] = {
        {"Estimate12", "", true, ".qes", "est12.qes"},
        {"ESTIMATE7x9", "", true, ".cmd", "est7x9.cmd"},
        {"Budget", "", true, ".qes", "Budget.qes"},
        {"Eight888", "", true, ".qes", "Eight888.qes"},
        {"BigProject01", "", true, ".qes", "*.qes"},
        {"BigProject01", "", false, ".cmd", "*.cmd"},
        {"Budget", "/data/my\x7f" "budget.qes", true, ".qes", "/data/my budget.qes"},
        {"Budget", "/data/budget.qes", false, ".cmd", "Budget.cmd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEstimate e;
        StrToFixed(c.name, kNameLength - 1, e.Name);
        // An estimate without a file carries a file name made of blanks at full length, not an
        // empty one, so that is what the case has to set up.
        e.FileName = *c.file ? std::string(c.file) : std::string(kMaxTextLength, ' ');
        EXPECT_EQ(ProposedFileName(e, c.extension, c.useFileName), c.proposed);
    }
}

TEST(FileCommandLine, SendsTheShorterNameWithBlanksAsOneWordAndRefusesWhatDoesNotFit)
{
    const std::string here = S(QDir::currentPath());
    std::string line, message;

    ASSERT_TRUE(FileCommandLine("LOAD", here + "/sub/a b.qes", line, message));
    // The name relative to the current folder is the shorter one here, and its blank becomes 0x7f
    // so that the command sees a single word.
    EXPECT_EQ(line, "LOAD sub/a\x7f" "b.qes");
    EXPECT_TRUE(message.empty());

    // Outside the current folder an absolute name can be the shorter one.
    ASSERT_TRUE(FileCommandLine("SAVE", "/x.qes", line, message));
    EXPECT_EQ(line, "SAVE /x.qes");

    // Exactly at the limit of 78 characters, and one beyond it.
    const std::string fits = "/" + std::string(68, 'f') + ".qes";
    ASSERT_TRUE(FileCommandLine("LOAD", fits, line, message));
    EXPECT_EQ(line.size(), 78u);
    EXPECT_FALSE(FileCommandLine("LOAD", "/" + std::string(69, 'f') + ".qes", line, message));
    EXPECT_TRUE(line.empty());
    EXPECT_NE(message.find("too long"), std::string::npos);
}

TEST_F(MainFormTest, FileDialogsSendTheirCommandsAndRefuseANameThatDoesNotFit)
{
    Create();
    const std::string here = S(QDir::currentPath());
    sent.lines.clear();

    dialogs.answers = {here + "/my model.mdl"};
    form->LoadModel1->trigger();
    EXPECT_EQ(sent.lines.back(), "DBLOAD my\x7fmodel.mdl");
    // The folder is remembered with its closing slash, so the expected value has one too.
    EXPECT_EQ(form->OpenModelDialogDir, here + "/");

    // The name alone has 85 characters, more than a whole line may have, so no command goes out
    // and a box tells the user why.
    const std::string longName = "/" + std::string(80, 'n') + ".qes";
    dialogs.answers = {longName};
    sent.lines.clear();
    form->OpenEstimate1->trigger();
    EXPECT_TRUE(sent.lines.empty());
    EXPECT_TRUE(ShownBox("too long"));

    // Save As proposes from the name and keeps the chosen file for Save.
    Command("estname Estimate12");
    dialogs.answers = {here + "/est12.qes"};
    sent.lines.clear();
    form->SaveEstimate1->trigger();  // never saved: Save As
    ASSERT_FALSE(dialogs.asked.empty());
    EXPECT_EQ(dialogs.asked.back().fileName, "est12.qes");
    EXPECT_EQ(dialogs.asked.back().kind, TFileDialogRequest::Save);
    EXPECT_EQ(sent.lines.back(), "SAVE est12.qes");
    // With no answer left a dialog would count as cancelled, so the second save can succeed only
    // by using the stored file name.
    dialogs.answers.clear();
    const size_t asked = dialogs.asked.size();
    form->SaveEstimate1->trigger();
    EXPECT_EQ(dialogs.asked.size(), asked);  // no dialog the second time
    EXPECT_EQ(sent.lines.back(), "SAVE est12.qes");

    // A cancelled dialog sends nothing.
    sent.lines.clear();
    form->SaveCommandsAs1->trigger();
    // The proposal is made from the estimate's name with the ending for commands, and it is
    // offered even though the dialog is then cancelled.
    EXPECT_EQ(dialogs.asked.back().fileName, "est12.cmd");
    EXPECT_TRUE(sent.lines.empty());
}

// Each open dialog starts in its own folder; cancelled, it sends nothing and
// remembers nothing; answered, its folder is kept for the next time.
TEST_F(MainFormTest, OpenDialogsStartInTheirFolderAndKeepTheChosenOne)
{
    Create();
    const std::string here = S(QDir::currentPath());
    struct Case {
        QAction* action;
        // Points into the form, so the test can both set the folder beforehand and read what the
        // dialog left there.
        std::string* dir;
        const char* title;
        const char* filter;
        const char* file;     // nullptr: not answered here
        const char* command;
    };
    const Case cases[] = {
        {form->OpenEstimate1, &form->OpenFileDialogDir, "Open Estimate", "Estimate files (*.qes);;All files (*)",
         "e.qes", "LOAD e.qes"},
        {form->LoadModel1, &form->OpenModelDialogDir, "Load Model", "Model (*.mdl *.db)", "m.mdl", "DBLOAD m.mdl"},
        {form->Import1, &form->OpenImportDialogDir, "Import Commands", "Commands (*.cmd);;All files (*)", nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        *c.dir = "/nowhere/start/";
        // Without an answer the fake dialog is cancelled, which is the first half of each case:
        // the request is recorded, and neither a line nor a new folder results.
        dialogs.answers.clear();
        sent.lines.clear();
        c.action->trigger();
        ASSERT_FALSE(dialogs.asked.empty());
        EXPECT_EQ(dialogs.asked.back().kind, TFileDialogRequest::Open);
        EXPECT_EQ(dialogs.asked.back().title, c.title);
        EXPECT_EQ(dialogs.asked.back().filter, c.filter);
        EXPECT_EQ(dialogs.asked.back().initialDir, "/nowhere/start/");
        EXPECT_TRUE(sent.lines.empty());
        EXPECT_EQ(*c.dir, "/nowhere/start/");
        if (!c.file) continue;
        // The second half answers with a file in the current folder, so the command carries the
        // bare file name and the folder changes.
        dialogs.answers = {here + "/" + c.file};
        c.action->trigger();
        ASSERT_FALSE(sent.lines.empty());
        EXPECT_EQ(sent.lines.back(), c.command);
        EXPECT_EQ(*c.dir, here + "/");
    }
}

TEST_F(MainFormTest, MenusCarryTheirHelpContextsAndCommands)
{
    Create();
    struct Case {
        const char* action;
        int context;
        const char* line;  // nullptr: no command of its own
    };
    const Case cases[] = {
        {"Exit1", 11011, "QUIT"},
        {"DetailReport", 13001, "DETAIL"},
        {"SizingReport", 13019, "SIZING"},
        {"GraphMilestones", 13007, "GMILESTONE"},
        {"EstimateNamesReport1", 13018, "NAMES"},
        {"CloseEstimate1", 11006, "ESTDELETE Estimate1   "},
        {"About1", 14099, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        auto* a = form->findChild<QAction*>(c.action);
        ASSERT_NE(a, nullptr);
        // The help number travels with the action as a property, so it can be compared without
        // opening any help.
        EXPECT_EQ(a->property("HelpContext").toInt(), c.context);
        if (!c.line) continue;
        sent.lines.clear();
        // Lines are only recorded while this is off. Running them would quit the program or delete
        // the estimate in the middle of the table.
        sent.forward = false;
        a->trigger();
        sent.forward = true;
        EXPECT_EQ(sent.lines, std::vector<std::string>{c.line});
    }
    EXPECT_FALSE(form->CreateComponentWindow1->isEnabled());
    EXPECT_TRUE(form->ShowHints->isChecked());
    form->Contents1->trigger();
    EXPECT_EQ(help.contentsShown, 1);
    // Help on help is the help file's topic of how to use it.
    form->HowtoUseHelp1->trigger();
    EXPECT_EQ(help.contentsShown, 1);
    // The list holds this one topic, which also shows that none of the actions above opened a help
    // topic on the way.
    EXPECT_EQ(help.contexts, std::vector<int32_t>{14003});
    // The search with an empty key lists every topic.
    form->TopicSearch1->trigger();
    EXPECT_EQ(help.indexShown, 1);
    EXPECT_EQ(help.contentsShown, 1);
}

TEST_F(MainFormTest, CtrlPPrintsTheWindowAndF1OpensTheHelpOfTheField)
{
    CreateShown();
    form->EID->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(form->EID, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printer.documentsEnded, 1);
    EXPECT_EQ(printer.pages.size(), 1u);
    EXPECT_EQ(printer.title, "Quorix - Estimate1");  // the caption names the estimate already
    // The shortcut is taken before the field sees the key, so no letter may turn up in the text.
    EXPECT_EQ(form->EID->Text().find('p'), std::string::npos);  // the key never reached the field
    QTest::keyClick(form->EID, Qt::Key_F1);
    ASSERT_FALSE(help.contexts.empty());
    // F1 goes by the control that has the focus, so the number belongs to this field and not to
    // the window as a whole.
    EXPECT_EQ(help.contexts.back(), 20002);
}

// ---- Closing ------------------------------------------------------------------------------

TEST_F(MainFormTest, ClosingTheWindowOnlySendsQuit)
{
    CreateShown();
    Command("estid ab");  // modified
    boxes.answers = {mbCancel};
    sent.lines.clear();
    // Closing the window does not close it directly: it sends QUIT, and that command asks the
    // question. Cancelled, the window stays visible and the program goes on.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(sent.lines, std::vector<std::string>{"QUIT"});
    EXPECT_TRUE(ShownBox("Estimate modified but not saved -- OK to exit?"));
    EXPECT_FALSE(QuitRequested);
    EXPECT_TRUE(form->isVisible());

    // The end keeps what the window's dialogs and menu hold.
    form->OpenFileDialogDir = "/estimates/here/";
    form->ShowHints->trigger();  // hints off
    boxes.answers = {mbOK};
    // Even when the answer is OK, close() reports false. The end of the program comes from
    // QuitRequested and not from the window closing.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(QuitRequested);
    QFile ini(config.filePath("quorix.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString settings = QString::fromLatin1(ini.readAll());
    EXPECT_TRUE(settings.contains("Estimates=/estimates/here/")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("StandardHints=0")) << settings.toStdString();
}

TEST_F(MainFormTest, TheSettingsFileFillsTheDialogsAndTheHintSwitch)
{
    // The file has to exist before Create, because the settings are read during the start-up. The
    // fixture has already pointed the settings folder here.
    QFile ini(config.filePath("quorix.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Directories]\r\nModels=/models/\r\nEstimates=/work/est/\r\n[Hints]\r\nStandardHints=0\r\n");
    ini.close();
    Create();
    EXPECT_EQ(form->OpenModelDialogDir, "/models/");
    // The single Estimates entry fills the folders of four dialogs; only the one for models has an
    // entry of its own.
    for (const std::string* dir : {&form->OpenFileDialogDir, &form->SaveDialog1Dir, &form->OpenImportDialogDir,
                                   &form->SaveCommandsDialogDir})
        EXPECT_EQ(*dir, "/work/est/");
    EXPECT_FALSE(form->ShowHints->isChecked());
    dialogs.answers.clear();
    form->OpenEstimate1->trigger();
    ASSERT_FALSE(dialogs.asked.empty());
    EXPECT_EQ(dialogs.asked.back().initialDir, "/work/est/");
}

// ---- Pages ---------------------------------------------------------------------------------

TEST_F(MainFormTest, ComboBoxesSendOnlyAChangedChoice)
{
    CreateShown();
    struct Case {
        TMyComboBox* TMainQuorixForm::*combo;
        int item;
        const char* line;  // "" when nothing is sent
    };
    // The rating sent is 6 less the item, so item 5 gives "PREC 1" and item 2 gives "PMAT 4". The
    // order matters: the repeated item 0 is unchanged only after the case before it, and the mode
    // can be set only once COCOMO_85 is selected.
    const Case cases[] = {
        {&TMainQuorixForm::PRECComboBox, 5, "PREC 1"},
        {&TMainQuorixForm::PRECComboBox, 0, "PREC 6"},
        {&TMainQuorixForm::PRECComboBox, 0, ""},  // closed on the same item
        {&TMainQuorixForm::PMATComboBox, 2, "PMAT 4"},
        {&TMainQuorixForm::ModelComboBox, 0, ""},
        {&TMainQuorixForm::ModelComboBox, 2, "DBSELECT COCOMO_85   "},
        {&TMainQuorixForm::ModeComboBox, 2, "MODE Embedded"},
        {&TMainQuorixForm::CalcModeComboBox, 0, "CALC Detailed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TMyComboBox* combo = form.get()->*c.combo;
        sent.lines.clear();
        // Opening, choosing and closing are separate steps because the command is sent on closing,
        // and only if the item then differs.
        combo->DropDown();
        combo->SetCB_ItemIndex(c.item);
        combo->CloseUp();
        if (*c.line)
            EXPECT_EQ(sent.lines, std::vector<std::string>{c.line});
        else
            EXPECT_TRUE(sent.lines.empty());
    }
    // After COCOMO 85 the mode controls show and the scale factors are off.
    EXPECT_TRUE(form->ScaleFactorsPanel->isHidden());
    EXPECT_FALSE(form->ModeComboBox->isHidden());
    EXPECT_EQ(form->ModeComboBox->CB_Text(), "Embedded");
    // An item of -1 means that nothing is chosen, since the scale factors do not apply to this
    // model.
    EXPECT_EQ(form->PRECComboBox->CB_ItemIndex(), -1);
    EXPECT_FALSE(form->PRECComboBox->CB_Enabled());
    EXPECT_EQ(form->CurrentEModel->text().isEmpty(), false);
}

TEST_F(MainFormTest, TheModelListShowsTheModelInformationWhileItIsOpen)
{
    CreateShown();
    form->ModelComboBox->DropDown();
    EXPECT_FALSE(form->DBInfoPanel->isHidden());
    EXPECT_EQ(S(form->DBFilename->text()), "Built in");
    form->ModelComboBox->CloseUp();
    // The panel is there only while the list is open; closing it without a new choice hides it
    // again.
    EXPECT_TRUE(form->DBInfoPanel->isHidden());
}

TEST_F(MainFormTest, ChoosingAModelInTheOpenListSelectsItAndRefillsThePage)
{
    CreateShown();
    TInnerComboBox* inner = form->ModelComboBox->ComboBox;
    QAbstractItemView* view = inner->view();
    inner->setFocus();
    inner->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(view->isVisible());
    EXPECT_FALSE(form->DBInfoPanel->isHidden());
    sent.lines.clear();
    // The click goes to the list's viewport, the widget that receives the mouse in an item view,
    // at the middle of the wanted row.
    const QRect r = view->visualRect(view->model()->index(4, 0));  // ADA_87
    QTest::mouseMove(view->viewport(), r.center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    // One line exactly, with the model's name padded to 12 characters, although the choice and the
    // closing of the list both happen on this click.
    EXPECT_EQ(sent.lines, std::vector<std::string>{"DBSELECT ADA_87      "});
    EXPECT_EQ(FixedToStr(CurrentEstimate->Model->Name), "ADA_87");
    EXPECT_EQ(form->ModelComboBox->CB_Text(), "ADA_87      ");
    EXPECT_TRUE(form->DBInfoPanel->isHidden());
    EXPECT_FALSE(form->ModeComboBox->isHidden());
    EXPECT_EQ(S(form->CurrentEModel->text()), ModelTypeText(CurrentEstimate->Model->EquationFamily));
}

TEST(ScaleRatings, ItemsRunFromExtraHighDownToVeryLow)
{
    // Inside the list a rating is 6 less the item, so item 0 is 6 and item 5 is 1. Items outside
    // it give rating 0, and ratings outside 1 to 6 give item -1.
    const int items[] = {-1, 0, 1, 2, 3, 4, 5, 6};
    const int ratings[] = {0, 6, 5, 4, 3, 2, 1, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(ItemToScaleRating(items[i]), ratings[i]) << items[i];
    const int back[] = {-1, 5, 4, 3, 2, 1, 0, -1};
    for (int r = 0; r <= 7; ++r) EXPECT_EQ(ScaleRatingToItem(r), back[r]) << r;
}

TEST(ApmSpin, StepsByAHundredthWithinItsBounds)
{
    struct Case {
        float value;
        bool up;
        const char* line;
    };
    // The value stays between 0 and 0.30. From 0.005 a step down stops at 0.00, while 0.0001
    // already reads 0.00 and so sends nothing. An empty line means that there is no step to take.
    const Case cases[] = {
        {0.005f, false, "APM 0.00"}, {0.0001f, false, ""},    {0.0f, false, ""},
        {0.30f, true, ""},           {0.29f, true, "APM 0.30"}, {0.10f, false, "APM 0.09"},
        {0.10f, true, "APM 0.11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << (c.up ? " up" : " down"));
        EXPECT_EQ(ApmSpinCommand("APM", c.value, c.up), c.line);
    }
}

TEST_F(MainFormTest, ApmSwitchesShowTheirWholeCaptionsOnOneLineClearOfTheAttributes)
{
    CreateShown();
    const struct {
        QRadioButton* button;
        const char* caption;
    } cases[] = {
        {form->APMRadioButton, "Enter APM"},
        {form->WSAPMRadioButton, "Set Attributes to Determine APM"},
        {form->MNAPMRadioButton, "Enter Maintenance APM"},
        {form->MNWSAPMRadioButton, "Set Attributes to Determine Maintenance APM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(S(c.button->text()), c.caption);
        // A button at least as wide as its size hint shows its caption without cutting it off.
        EXPECT_GE(c.button->width(), c.button->sizeHint().width());
        // No title of an attribute row stands where the caption is drawn.
        const QRect drawn(c.button->pos(), c.button->sizeHint());
        for (auto* label : c.button->parentWidget()->findChildren<QLabel*>()) {
            if (!label->objectName().endsWith("Title") || label->text().isEmpty()) continue;
            const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
            // The titles stand against the right edge of their labels, so the text is measured
            // back from there: in a label at 100 that is 80 wide, a text of 50 begins at 130.
            const QRect text(label->x() + label->width() - textWidth, label->y(), textWidth, label->height());
            EXPECT_FALSE(drawn.intersects(text)) << S(label->text());
        }
    }
}

TEST_F(MainFormTest, ApmPagesFollowTheModelAndTheirSwitches)
{
    CreateShown();
    // Not an Ada process model: nothing to set.
    EXPECT_EQ(S(form->APMLabel->text()), " n/a");
    EXPECT_FALSE(form->APMRadioButton->isEnabled());
    EXPECT_FALSE(form->APMSpinButton->UpEnabled());

    Command("dbselect APM_88");
    EXPECT_TRUE(form->APMRadioButton->isEnabled());
    // Which of the two ways applies at first is read from the estimate. The spin button and the
    // combos are opposites: only one of them is enabled at a time.
    const bool fromSheet = CurrentEstimate->ApmSettings.ApmFromWorksheet != 0;
    EXPECT_EQ(form->WSAPMRadioButton->isChecked(), fromSheet);
    EXPECT_EQ(form->APMSpinButton->UpEnabled(), !fromSheet);
    EXPECT_EQ(form->ApmCombos[0]->CB_Enabled(), fromSheet);

    // Entering a value, then stepping it.
    sent.lines.clear();
    Command("apm 0.10");
    EXPECT_EQ(Trimmed(form->APMLabel), "0.10");
    EXPECT_TRUE(form->APMRadioButton->isChecked());
    QTest::mouseClick(form->APMSpinButton->UpButton, Qt::LeftButton);
    EXPECT_EQ(sent.lines.back(), "APM 0.11");
    EXPECT_EQ(Trimmed(form->APMLabel), "0.11");

    // The worksheet switch sends the first rating; a combo sends its item.
    sent.lines.clear();
    form->WSAPMRadioButton->click();
    ASSERT_EQ(sent.lines.size(), 1u);
    // Only the start of the line is compared, since the rating after it is whatever the estimate
    // holds at that moment.
    EXPECT_EQ(sent.lines[0].substr(0, 8), "WSAPM 0 ");
    EXPECT_TRUE(form->WSAPMRadioButton->isChecked());
    EXPECT_FALSE(form->APMSpinButton->UpEnabled());
    sent.lines.clear();
    form->ApmCombos[3]->DropDown();
    // Picks an item other than the present one, because closing a combo on the same item sends
    // nothing.
    form->ApmCombos[3]->SetCB_ItemIndex(form->ApmCombos[3]->CB_ItemIndex() == 2 ? 1 : 2);
    form->ApmCombos[3]->CloseUp();
    ASSERT_EQ(sent.lines.size(), 1u);
    EXPECT_EQ(sent.lines[0].substr(0, 8), "WSAPM 3 ");

    // Every rating shows in its combo, whatever the case of its text.
    for (int level = 0; level < 6; ++level) {
        // Two attributes are taken through all six levels, and each level has to be found again in
        // the list of its combo.
        Command("wsapm 4 " + std::to_string(level));
        Command("wsapm 3 " + std::to_string(level));
        EXPECT_EQ(form->ApmCombos[4]->CB_ItemIndex(), level);
        EXPECT_EQ(form->ApmCombos[3]->CB_ItemIndex(), level);
    }
}

TEST_F(MainFormTest, PagesTakeTheFocusTheirKindAsks)
{
    CreateShown();
    form->TabSet1->setCurrentIndex(4);  // Labor Cost
    QApplication::processEvents();
    // The focus may rest on the editor inside a cell and not on the grid itself, and both count.
    EXPECT_TRUE(form->LaborCostStringGrid->hasFocus() ||
                form->LaborCostStringGrid->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(S(form->LaborCostStringGrid->item(0, 1)->text()), "Cost per Person-Month");
    // Costs and their head stand right, names and theirs left.
    EXPECT_TRUE(form->LaborCostStringGrid->item(0, 1)->textAlignment() & Qt::AlignRight);
    EXPECT_TRUE(form->LaborCostStringGrid->item(0, 0)->textAlignment() & Qt::AlignLeft);
    form->TabSet1->setCurrentIndex(5);  // APM
    QApplication::processEvents();
    // No focused child and the form itself both become an empty name here, so the page passes only
    // if no control on it took the focus.
    EXPECT_EQ(form->focusWidget() && form->focusWidget() != form.get() ? form->focusWidget()->objectName()
                                                                        : QString(),
              QString());
    form->TabSet1->setCurrentIndex(1);  // Equations
    QApplication::processEvents();
    EXPECT_EQ(Trimmed(form->HSM), "152 Hours");
    EXPECT_FALSE(Trimmed(form->EffortMultiplier).empty());
}

TEST_F(MainFormTest, GridCellsSendTheirCommandsOnlyWhenChanged)
{
    Create();
    struct Case {
        bool labour;
        int row, column;
        const char* text;
        bool sends;
        const char* prefix;
    };
    // The current values serve as the unchanged texts. The table below keeps pointers into these
    // strings, so they have to outlive it.
    const std::string cost1 = FormatInteger(GetLaborClassCost(1), 5);
    const std::string name1 = GetLaborClassName(1);
    // Labour rows count from 1 and the command from 0, so row 3 sends "WSNAME  2 ". Breakage rows
    // begin at the second increment, so row 1 sends 2 and row 19 sends 20. Header rows and the
    // increment column send nothing.
    const Case cases[] = {
        {true, 1, 1, cost1.c_str(), false, ""},
        {true, 1, 1, "12", true, "WSCOST  0 0 12"},
        {true, 3, 0, name1.c_str(), true, "WSNAME  2 "},  // another class's name
        {true, 1, 0, name1.c_str(), false, ""},
        {true, 0, 1, "5", false, ""},                     // the header row
        {false, 1, 1, "", false, ""},                     // empty is 0, as stored
        {false, 1, 1, "10", true, "WSBREAKAGE  2 10"},
        {false, 19, 1, " 5", true, "WSBREAKAGE 20  5"},
        {false, 1, 0, "3", false, ""},                    // the increment column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column << " " << c.text);
        const std::string line = c.labour ? LaborCellCommand(c.row, c.column, c.text)
                                          : BreakageCellCommand(c.row, c.column, c.text);
        EXPECT_EQ(!line.empty(), c.sends) << line;
        if (c.sends) {
            EXPECT_EQ(line.substr(0, std::string(c.prefix).size()), c.prefix);
        }
    }
    Command("wsbreakage 2 10");
    // The same empty cell that sent nothing above now sends 0, because the stored value has become
    // 10.
    EXPECT_EQ(BreakageCellCommand(1, 1, ""), "WSBREAKAGE  2 0");
    // Characters that are not digits are dropped and the rest is set to the right of the given
    // width; with no digit left the cell becomes 0.
    EXPECT_EQ(TidyNumberCell("1a2", 5), "   12");
    EXPECT_EQ(TidyNumberCell("x", 2), " 0");
}

TEST_F(MainFormTest, TypingInTheLabourGridBeepsAtLettersAndCommitsOnTheNextCell)
{
    CreateShown();
    form->TabSet1->setCurrentIndex(4);
    QApplication::processEvents();
    QTableWidget* grid = form->LaborCostStringGrid;
    grid->setCurrentCell(2, 1);
    QApplication::processEvents();
    QWidget* editor = grid->indexWidget(grid->model()->index(2, 1));
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    // Selecting the old cost first makes the typed digits replace it, not follow it.
    qobject_cast<QLineEdit*>(editor)->selectAll();
    sent.lines.clear();
    QTest::keyClicks(editor, "12a");
    EXPECT_EQ(beeper.beeps.size(), 1u);
    grid->setCurrentCell(3, 1);
    QApplication::processEvents();
    // The letter was refused with one beep, so 12 is left, set to five characters on the move to
    // the next cell. Row 2 goes out as class 1, while GetLaborClassCost counts the same class as
    // 2.
    EXPECT_EQ(sent.lines, std::vector<std::string>{"WSCOST  1 0    12"});
    EXPECT_EQ(GetLaborClassCost(2), 12);
    EXPECT_EQ(S(grid->item(2, 1)->text()), "   12");

    // Leaving the grid for another field commits the cell being typed in.
    editor = grid->indexWidget(grid->model()->index(3, 1));
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    qobject_cast<QLineEdit*>(editor)->selectAll();
    sent.lines.clear();
    QTest::keyClicks(editor, "345");
    form->EName->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    // Leaving the grid sends the cost just as typed, without the padding that the move between
    // cells gave to the 12.
    EXPECT_EQ(sent.lines, std::vector<std::string>{"WSCOST  2 0 345"});
    EXPECT_EQ(GetLaborClassCost(3), 345);
}

// Keys go to the widget that has the focus, as they do on the screen.
void KeysToFocus(const std::vector<std::string>& keys)
{
    for (const std::string& k : keys) {
        // Asks for the focus anew before each entry, because a Tab or an arrow may have moved it
        // to the editor of another cell.
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << k;
        if (k == "<Up>")
            QTest::keyClick(w, Qt::Key_Up);
        else if (k == "<Down>")
            QTest::keyClick(w, Qt::Key_Down);
        else if (k == "<Left>")
            QTest::keyClick(w, Qt::Key_Left);
        else if (k == "<End>")
            QTest::keyClick(w, Qt::Key_End);
        else if (k == "<Tab>")
            QTest::keyClick(w, Qt::Key_Tab);
        else if (k == "<Backtab>")
            QTest::keyClick(w, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (k == "<Enter>")
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::keyClicks(w, QString::fromStdString(k));
        // Lets the move to the next cell finish, so that the following key finds its editor in
        // place.
        QApplication::processEvents();
    }
}

TEST_F(MainFormTest, AGridPageTakesTypingInItsFirstCellAtOnce)
{
    struct Case {
        int page;
        std::vector<std::string> keys;
        std::vector<std::string> sent;
    };
    // Typing replaces the whole content of the first cell, as "Boss" does, while End first keeps
    // it and adds the s. On the breakage page two steps down reach row 3, which is increment 4.
    const Case cases[] = {
        {4, {"Boss", "<Down>"}, {"WSNAME  0 Boss"}},
        {4, {"<End>", "s", "<Down>"}, {"WSNAME  0 Programmers"}},
        {4, {"<Tab>", "250", "<Enter>"}, {"WSCOST  0 0   250"}},
        {4, {"<Up>", "Lead", "<Enter>"}, {"WSNAME  0 Lead"}},  // the heads are no cells to type in
        {3, {"7", "<Down>"}, {"WSBREAKAGE  2  7"}},
        {3, {"<Left>", "<Up>", "9", "<Enter>"}, {"WSBREAKAGE  2  9"}},
        {3, {"<Down>", "<Down>", "12", "<Up>"}, {"WSBREAKAGE  4 12"}},
        // Tab moves to the next cell, over the increment column.
        {3, {"5", "<Tab>", "7", "<Enter>"}, {"WSBREAKAGE  2  5", "WSBREAKAGE  3  7"}},
        {3, {"<Down>", "<Down>", "<Backtab>", "8", "<Backtab>", "9", "<Enter>"},
         {"WSBREAKAGE  3  8", "WSBREAKAGE  2  9"}},
        {4, {"<Tab>", "<Tab>", "Lead", "<Backtab>", "300", "<Enter>"}, {"WSNAME  1 Lead", "WSCOST  0 0   300"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " " << c.keys.front() << " " << c.keys.back());
        CreateShown();
        form->TabSet1->setCurrentIndex(c.page);
        QApplication::processEvents();
        QTableWidget* grid = c.page == 4 ? form->LaborCostStringGrid : form->BreakageStringGrid;
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && grid->isAncestorOf(focus));
        // The focus has to be on a line edit from the start, so the first key becomes text and
        // does not merely open the cell.
        EXPECT_NE(qobject_cast<QLineEdit*>(focus), nullptr);
        sent.lines.clear();
        KeysToFocus(c.keys);
        EXPECT_EQ(sent.lines, c.sent);
        form.reset();
        InstallWindowSide(nullptr);
        ClearStartupState();
        ClearProgramState();
    }
}

TEST_F(MainFormTest, AGridOnShowFollowsTheCurrentEstimate)
{
    struct Case {
        int page;
        const char* change;    // sets the cell (1, 1) of the first estimate
        const char* another;   // makes another estimate current
    };
    const Case cases[] = {
        {4, "wscost 0 0 777", "estcreate Other"},
        {3, "wsbreakage 2 33", "estcreate Other"},
        {4, "wscost 0 0 777", "estselect Estimate1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.change << " " << c.another);
        CreateShown();
        // Selecting the first estimate changes something only if another one is current, so a
        // second is created and takes the changed value.
        if (std::string(c.another) == "estselect Estimate1") {
            Command("estcreate Second");
        }
        Command(c.change);
        form->TabSet1->setCurrentIndex(c.page);
        QApplication::processEvents();
        QTableWidget* grid = c.page == 4 ? form->LaborCostStringGrid : form->BreakageStringGrid;
        // Puts the editor on the cell whose value is about to go out of date, which is where an
        // old text could be sent to the new estimate.
        grid->setCurrentCell(1, 1);  // the changed cell is the one to commit
        QApplication::processEvents();
        const std::string before = S(grid->item(1, 1)->text().trimmed());
        Command(c.another);
        const std::string now = c.page == 4 ? FormatInteger(GetLaborClassCost(1), 5)
                                            : FormatInteger(CurrentEstimate->Phasing.Breakage[0], 3);
        // The two estimates have to differ in this cell, or the comparison after it would pass
        // with a grid that was never refilled.
        EXPECT_NE(StripLeadingBlanks(now), before);
        EXPECT_EQ(S(grid->item(1, 1)->text()), now);
        // Leaving the cell sends nothing: it holds what the estimate holds.
        sent.lines.clear();
        // Moving to another cell is what sends a changed text, so an empty list shows that the
        // editor was refilled along with the cell.
        grid->setCurrentCell(2, 1);
        QApplication::processEvents();
        EXPECT_EQ(sent.lines, std::vector<std::string>{});
        form.reset();
        InstallWindowSide(nullptr);
        ClearStartupState();
        ClearProgramState();
    }
}

// ---- A picture of the window ------------------------------------------------------------------

TEST_F(MainFormTest, PictureOfTheEstimateWindow)
{
    const QString example = QDir(QStringLiteral(QX_TEST_DATA "/../../examples")).absoluteFilePath("example.cmd");
    Create({S(example)});
    ShowActive(form.get());
    const QString folder = QStringLiteral(QX_BIN_DIR "/../screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        int page;
        const char* file;
    } pictures[] = {{0, "estimate_window.png"}, {1, "estimate_window_equations.png"},
                    {4, "estimate_window_labor_cost.png"}, {5, "estimate_window_apm.png"},
                    {3, "estimate_window_breakage.png"}, {7, "estimate_window_description.png"}};
    for (const auto& p : pictures) {
        form->TabSet1->setCurrentIndex(p.page);
        // With no active control the pictures show no cursor and no selected text, whichever field
        // the page would have chosen.
        SetActiveControl(form.get(), nullptr);
        QApplication::processEvents();
        const QImage image = form->grab().toImage();
        // The picture has to cover the whole form at its present size before it is saved.
        EXPECT_EQ(image.size(), form->size());
        EXPECT_TRUE(image.save(folder + "/" + p.file)) << p.file;
    }
    form->TabSet1->setCurrentIndex(0);
    // The APM controls are enabled only for an Ada process model, so this model is selected before
    // the two pages are taken again.
    Command("dbselect APM_88");
    form->TabSet1->setCurrentIndex(5);
    QApplication::processEvents();
    EXPECT_TRUE(form->grab().toImage().save(folder + "/estimate_window_apm88.png"));
    form->TabSet1->setCurrentIndex(6);
    QApplication::processEvents();
    EXPECT_TRUE(form->grab().toImage().save(folder + "/estimate_window_mnapm88.png"));
}

}  // namespace
