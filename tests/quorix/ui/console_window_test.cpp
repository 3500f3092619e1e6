// The command console: a typed line goes to CommandStuffer and comes back in
// the lists with its result; the debug switch sends the trace to the debug
// output window.
#include "command/program_state.h"
#include "gui_fixture.h"

#include "command/dispatcher.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"
#include "platform/debug_window.h"
#include "ui/console_side.h"
#include "ui/console_window.h"
#include "ui/desktop_services.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

// Drives the command console with simulated keys and clicks and checks three ends of the road: the
// lines recorded in `sent`, the texts in the two lists, and the lines reaching the debug output.
// With `sent.forward` set, a typed line is also passed on to the real command code, so the results
// shown are real ones. The program state, window side, debug output and CommandForm are global, so
// SetUp resets or installs them and TearDown takes them away again. The later tests cover closing,
// placing and printing the window.
class ConsoleTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ResetProgramState();
        InstallWindowSide(&side);
        InstallDebugOutput(&debug);
        sent.forward = true;  // the real road into CommandStuffer
        // CommandForm and `form` hold the same window: the program finds it through the global,
        // while the unique_ptr owns it.
        CommandForm = new TCommandForm;
        form.reset(CommandForm);
    }
    void TearDown() override
    {
        // The console is destroyed while the window side and the debug output are still installed.
        // Withdrawing those afterwards keeps the globals from pointing at members of a fixture
        // that is gone.
        form.reset();
        InstallWindowSide(nullptr);
        InstallDebugOutput(nullptr);
        ResetProgramState();
        GuiTest::TearDown();
    }

    // Types behind whatever the field already holds, so a run of calls relies on Return having
    // emptied the field.
    void Type(const QString& line)
    {
        form->CommandLine->setFocus();
        QTest::keyClicks(form->CommandLine, line);
        QTest::keyClick(form->CommandLine, Qt::Key_Return);
    }

    static std::vector<std::string> Items(const QListWidget* list)
    {
        std::vector<std::string> items;
        for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
        return items;
    }
    // The lists keep a fixed length and fill from the bottom, so the expected texts stand last.
    // Six lines out of ten give four empty strings first. `last` must not be longer than
    // kConsoleListItems, because the unsigned subtraction would wrap.
    static std::vector<std::string> TenEmptyItemsThen(std::vector<std::string> last)
    {
        std::vector<std::string> items(kConsoleListItems - last.size());
        items.insert(items.end(), last.begin(), last.end());
        return items;
    }

    TConsoleWindowSide side;
    TFakeDebugOutput debug;
    // One test resets this early to see the program run without a console; the reset in TearDown
    // then does nothing.
    std::unique_ptr<TCommandForm> form;
};

TEST_F(ConsoleTest, StartsWithTenEmptyItemsInEachList)
{
    EXPECT_EQ(Items(form->CommandList), TenEmptyItemsThen({}));
    EXPECT_EQ(Items(form->CommandErrorList), TenEmptyItemsThen({}));
    EXPECT_EQ(form->windowTitle(), "Quorix Commands");
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(DebugOutputOn);
    EXPECT_FALSE(form->DebugCheckBox->isChecked());
}

struct TLineCase {
    const char* line;
    // Null means that the expected text is worked out from LastError after the line has run.
    const char* result;
};

TEST_F(ConsoleTest, ATypedLineIsSentAndListedWithItsResult)
{
    const TLineCase cases[] = {
        {"DSI 2000", "OK"},        // a command that works
        {"xyzzy", "  2"},          // no command
        {"est", "  1"},            // ambiguous
        {"GOTO a b", " 12"},       // too many arguments
        {"dsi -5", nullptr},       // a handler's own error, whatever its number
        {"  comment  two  blanks", "OK"},
    };
    std::vector<std::string> lines, results;
    for (const TLineCase& c : cases) {
        SCOPED_TRACE(c.line);
        Type(c.line);
        // LastError has to be read after Type, when it holds this line's result. Width 3 gives the
        // same right-aligned form as the literals above: 2 becomes two blanks and a 2.
        const std::string expected = c.result ? c.result : std::string(FormatInteger(LastError, 3));
        if (!c.result) {
            // -1 stands for success, so this makes sure that the line without a fixed result did
            // fail.
            EXPECT_NE(LastError, -1);
        }
        lines.push_back(c.line);
        results.push_back(expected);
        EXPECT_EQ(sent.lines.back(), c.line);  // as typed, blanks and all
        // The newest line is in the last row, index 9 of ten, however few have been typed.
        EXPECT_EQ(form->CommandList->item(kConsoleListItems - 1)->text().toStdString(), c.line);
        EXPECT_EQ(form->CommandErrorList->item(kConsoleListItems - 1)->text().toStdString(), expected);
        // The field is emptied after a failed command just as after a good one.
        EXPECT_TRUE(form->CommandLine->text().isEmpty());
    }
    EXPECT_EQ(Items(form->CommandList), TenEmptyItemsThen(lines));
    EXPECT_EQ(Items(form->CommandErrorList), TenEmptyItemsThen(results));
    // Still the 2000 of the first case: the refused "dsi -5" left the size alone.
    EXPECT_EQ(CurrentEstimate->Root->EnteredDsi, 2000);
    // Error codes stand right-aligned beside their lines.
    EXPECT_TRUE(form->CommandErrorList->item(kConsoleListItems - 1)->textAlignment() & Qt::AlignRight);
}

TEST_F(ConsoleTest, EmptyAndBlankLinesAddNothing)
{
    Type("");
    form->CommandLine->setText("    ");
    QTest::keyClick(form->CommandLine, Qt::Key_Return);
    // Both lines are sent on; it is the listing that leaves them out. LastError stays at its
    // success value.
    EXPECT_EQ(sent.lines, (std::vector<std::string>{"", "    "}));
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(Items(form->CommandList), TenEmptyItemsThen({}));
    EXPECT_EQ(Items(form->CommandErrorList), TenEmptyItemsThen({}));
}

// Key presses and releases of characters as a keyboard with those keys gives them.
void TypeCharacters(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // asciiToKey takes plain ASCII characters, so the others carry Key_unknown and are told
        // apart by the event's text alone.
        const int key = c.unicode() < 128 ? QTest::asciiToKey(static_cast<char>(c.unicode())) : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

TEST_F(ConsoleTest, ACharacterBeyondLatin1IsRefusedWithABeep)
{
    form->CommandLine->setFocus();
    TypeCharacters(form->CommandLine, QString::fromUtf8("comment 5 \u20ac or \u0141\u00e9"));
    // U+20AC and U+0141 lie above U+00FF and are dropped with one beep each; U+00E9 fits and
    // stays. The two blanks are those that stood around the euro sign.
    EXPECT_EQ(form->CommandLine->text(), QString::fromUtf8("comment 5  or \u00e9"));
    EXPECT_EQ(beeper.beeps.size(), 2u);
    // Pasted too.
    QApplication::clipboard()->setText(QString::fromUtf8("\u2013x"));
    QTest::keyClick(form->CommandLine, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(beeper.beeps.size(), 3u);
    QTest::keyClick(form->CommandLine, Qt::Key_Return);
    // The sent line holds no x, so the paste was refused whole, for a single beep. The accented
    // letter travels as the one byte E9, not as two bytes of UTF-8.
    EXPECT_EQ(sent.lines, std::vector<std::string>{"comment 5  or \xe9"});
}

TEST_F(ConsoleTest, KeepsTheLastTenLines)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 12; ++i) {
        const std::string line = "DSI " + std::to_string(i * 100);
        Type(QString::fromStdString(line));
        lines.push_back(line);
    }
    // Of DSI 100 to DSI 1200 the first two have moved out at the top, which leaves DSI 300 to DSI
    // 1200.
    EXPECT_EQ(Items(form->CommandList), std::vector<std::string>(lines.begin() + 2, lines.end()));
    EXPECT_EQ(Items(form->CommandErrorList), std::vector<std::string>(kConsoleListItems, "OK"));
}

TEST_F(ConsoleTest, CommandsFromElsewhereAreListedToo)
{
    // Called directly, past the console's field, so the listing must hang on the command itself
    // and not on the typing.
    CommandStuffer("ESTCREATE Second");
    EXPECT_EQ(form->CommandList->item(kConsoleListItems - 1)->text(), "ESTCREATE Second");
    // Before the console exists, the lists are left alone.
    form.reset();
    // Destroying the console clears the global. The next command must find no window and still set
    // LastError.
    ASSERT_EQ(CommandForm, nullptr);
    CommandStuffer("xyzzy");
    EXPECT_EQ(LastError, 2);
}

TEST_F(ConsoleTest, DebugSwitchSendsTheTraceToTheDebugOutput)
{
    Type("DSI 10");
    EXPECT_TRUE(debug.Lines().empty());

    QTest::mouseClick(form->DebugCheckBox, Qt::LeftButton);
    EXPECT_TRUE(DebugOutputOn);
    Type("xyzzy");
    const std::vector<std::string> lines = debug.Lines();
    // Stops the test here, since front and back of an empty vector are undefined. What is traced
    // between the first and last line is left open.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "CommandStuffer(xyzzy)");
    EXPECT_EQ(lines.back(), "LastError is 2");

    QTest::mouseClick(form->DebugCheckBox, Qt::LeftButton);
    EXPECT_FALSE(DebugOutputOn);
    // The fake keeps its earlier lines, so the count is compared instead of expecting an empty
    // list.
    const size_t before = debug.Lines().size();
    Type("DSI 20");
    EXPECT_EQ(debug.Lines().size(), before);
}

TEST_F(ConsoleTest, TheDesktopProgramsDebugWindowShowsTheTrace)
{
    {
        // Takes the place of the fixture's debug output for as long as this block lasts; the check
        // after the block needs it destroyed.
        TDesktopServices services;  // what the program installs at its start
        EXPECT_EQ(&DebugOutputWindow(), &services.DebugOutput);
        EXPECT_EQ(&HelpEngine(), &services.Help);
        QTest::mouseClick(form->DebugCheckBox, Qt::LeftButton);
        Type("xyzzy");
        EXPECT_TRUE(services.DebugOutput.Visible());
        const std::vector<std::string> lines = services.DebugOutput.Lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.front(), "CommandStuffer(xyzzy)");
        EXPECT_EQ(lines.back(), "LastError is 2");
        QTest::mouseClick(form->DebugCheckBox, Qt::LeftButton);
    }
    // Gone with the program: the lines are only kept in memory again.
    EXPECT_EQ(dynamic_cast<TDebugOutputWindow*>(&DebugOutputWindow()), nullptr);
}

TEST_F(ConsoleTest, CloseOnlyHides)
{
    ShowActive(form.get());
    EXPECT_TRUE(form->CommandLine->hasFocus());
    QTest::mouseClick(form->CloseButton, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(CommandForm, form.get());
    // Hidden, the console still takes a line and lists it, which shows that closing left the
    // window and its connections whole.
    Type("DSI 30");
    EXPECT_EQ(form->CommandList->item(kConsoleListItems - 1)->text(), "DSI 30");
}

TEST_F(ConsoleTest, FitsItsHeightBelowTheCloseButtonAndKeepsItsLargestSize)
{
    EXPECT_EQ(form->width(), 626);
    // The sum is 285, the same number expected below as the largest height.
    EXPECT_EQ(form->height(), 252 + 27 + 6);
    EXPECT_GT(form->MaxTrackWidth, 0);
    EXPECT_GT(form->MaxTrackHeight, 0);
    EXPECT_EQ(form->maximumWidth(), 626);
    EXPECT_EQ(form->maximumHeight(), 285);
}

TEST_F(ConsoleTest, ShowsInTheMiddleOfTheScreen)
{
    ShowActive(form.get());
    const QPoint middle = form->screen()->availableGeometry().center();
    const QPoint mine = form->frameGeometry().center();
    // manhattanLength adds the offsets across and down: 2 and 2 pass, 3 and 2 do not.
    EXPECT_LE((mine - middle).manhattanLength(), 4) << mine.x() << "," << mine.y();
}

TEST_F(ConsoleTest, CtrlPPrintsTheConsoleFittedToThePage)
{
    ShowActive(form.get());
    Type("ESTNAME Budget");
    QTest::keyClick(form->CommandLine, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(printer.pages.size(), 1u);
    // Named after the window and the estimate (a PDF file where there is no printer).
    EXPECT_EQ(printer.title, "Quorix Commands - Budget");
    EXPECT_TRUE(form->CommandLine->text().isEmpty());  // the key reached no field
    // Fitted: the picture fills the page's width.
    const QImage& page = printer.pages.front();
    // Looks down the third column from the right edge for one pixel that is not white. A picture
    // printed narrower than the page would leave that column blank.
    bool inkAtRight = false;
    for (int y = 0; y < page.height() && !inkAtRight; ++y)
        inkAtRight = page.pixelColor(page.width() - 3, y) != QColor(Qt::white);
    EXPECT_TRUE(inkAtRight);
}

TEST_F(ConsoleTest, CtrlPWithoutAPrinterSaysWhereThePageWent)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString before = QDir::currentPath();
    // The PDF is written to the current folder, so the test moves into a temporary one and goes
    // back at the end of this part.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    TQtPrinter pdf;
    pdf.PdfOnly = true;
    InstallPrinter(&pdf);
    ShowActive(form.get());
    Type("ESTNAME Budget");
    QTest::keyClick(form->CommandLine, Qt::Key_P, Qt::ControlModifier);
    // The title "Quorix Commands - Budget" becomes the file name, with single hyphens in place of
    // the blanks and the dash.
    const std::string path = QDir(folder.path()).absoluteFilePath("Quorix-Commands-Budget.pdf").toStdString();
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].type, TMsgDlgType::Information);
    EXPECT_EQ(boxes.shown[0].text, "There is no printer: the window was written to " + path + ".");
    // `pdf` is local, so the fixture's printer must be back before it goes out of scope; the cases
    // below set that printer's switches.
    InstallPrinter(&printer);
    QDir::setCurrent(before);

    // A printer that cannot be opened is said; a file the user kept is not.
    struct Case {
        bool canOpen, declines;
        size_t boxes;
    };
    for (const Case& c : {Case{false, false, 1}, Case{true, true, 0}}) {
        // The box about the PDF would otherwise be counted in the first case.
        boxes.shown.clear();
        printer.canOpen = c.canOpen;
        printer.declines = c.declines;
        QTest::keyClick(form->CommandLine, Qt::Key_P, Qt::ControlModifier);
        ASSERT_EQ(boxes.shown.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxes.shown[0].text, "The printer could not be opened.");
        }
    }
}

TEST_F(ConsoleTest, Screenshot)
{
    for (const char* line : {"ESTCREATE Payroll", "SUBCOMPONENT Ledger", "DSI 12000", "acap hi", "GOTO a b",
                             "xyzzy", "SUBCOMPONENT Reports", "DSI 4500", "comment Monthly and yearly reports"})
        Type(line);
    // Set without Return, so it is not sent and appears in the picture as a line being typed.
    form->CommandLine->setText("SAVE payroll");
    ShowActive(form.get());
    const QString dir = QStringLiteral(QX_BIN_DIR "/../screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(form->grab().save(dir + "/console.png"));
}

}  // namespace
