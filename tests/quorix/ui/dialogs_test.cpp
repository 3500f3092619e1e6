// The small windows: the low-resources warning, the component, estimate and
// window pickers, the About box and the splash window.
#include "command/program_state.h"
#include "gui_fixture.h"

#include "command/dispatcher.h"
#include "command/startup.h"
#include "core/state.h"
#include "core/store.h"
#include "core/window_side.h"
#include "platform/debug_window.h"
#include "platform/free_resources.h"
#include "ui/about_box.h"
#include "ui/component_list.h"
#include "ui/console_side.h"
#include "ui/console_window.h"
#include "ui/estimate_list.h"
#include "ui/resource_warning.h"
#include "ui/splash_window.h"
#include "ui/window_list.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the program's small dialogs as a user would and checks what they show, send and leave
// behind. Modal dialogs block the calling code, so WhileModal starts a timer that finds the open
// dialog and hands it to the test, which has to end it. Other tests build a form directly and
// click its buttons without a modal run. The window side, resource meter, debug output and form
// pointers are global, so the fixtures install them before a test and withdraw or clear them after
// it. TOwnerSide gives the warning the window it should belong to.
class TOwnerSide : public TConsoleWindowSide {
public:
    QWidget* owner = nullptr;

protected:
    QWidget* WarningOwner() override { return owner; }
};

QString ScreenshotDir()
{
    const QString dir = QStringLiteral(QX_BIN_DIR "/../screenshots");
    // mkpath also succeeds when the folder is already there, so each picture test can call this.
    QDir().mkpath(dir);
    return dir;
}

// Gives each test a main window as owner, a meter whose percentage the test sets, and a command
// road that records lines and runs them.
class DialogsTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ResetProgramState();
        owner = std::make_unique<TQuorixForm>();
        owner->setWindowTitle("Quorix - Estimate1");
        owner->resize(600, 387);
        // The side must know the window before a command can raise the warning, which is then
        // parented to it.
        side.owner = owner.get();
        InstallWindowSide(&side);
        InstallResourceMeter(&meter);
        InstallDebugOutput(&debug);
        sent.forward = true;
    }
    void TearDown() override
    {
        // Deleting the owner deletes its child windows too, and this happens while the side and
        // the meter are still installed.
        owner.reset();
        InstallWindowSide(nullptr);
        InstallResourceMeter(nullptr);
        InstallDebugOutput(nullptr);
        ResetProgramState();
        GuiTest::TearDown();
    }

    // Runs the body; each modal form of type F that shows meanwhile is handed
    // to `whileShown`, which must end its modal run.
    template <class F>
    static std::vector<std::string> WhileModal(const std::function<void()>& body,
                                               const std::function<void(F*)>& whileShown)
    {
        std::vector<std::string> seen;
        QTimer poll;
        poll.setInterval(1);
        // The lambda may hold the locals by reference, because the timer is stopped before this
        // function returns.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The timer fires inside the dialog's own event loop, while body is still waiting for
            // the dialog to close.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* form = qobject_cast<F*>(w);
                // A form whose run has been ended is passed over. One that is left open is handed
                // over again at a later tick and its title recorded again, so tests that compare
                // the titles also check that one pass was enough.
                if (form && form->isVisible() && form->ModalResult() == mrNone) {
                    seen.push_back(form->windowTitle().toStdString());
                    whileShown(form);
                }
            }
        });
        poll.start();
        // Returns when the dialog has closed. If whileShown leaves it open, this call does not
        // come back.
        body();
        poll.stop();
        return seen;
    }

    static std::vector<std::string> Items(const QListWidget* list)
    {
        std::vector<std::string> items;
        for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
        return items;
    }

    static void Choose(QListWidget* list, const QString& text)
    {
        // The match is exact, so callers must give a name with its padding blanks.
        const auto found = list->findItems(text, Qt::MatchExactly);
        // In a helper the assertion leaves just this function; the calling test carries on, marked
        // as failed.
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.front());
    }

    std::unique_ptr<TQuorixForm> owner;
    TOwnerSide side;
    TFakeResourceMeter meter;
    TFakeDebugOutput debug;
};

// ---- The low-resources warning ----

TEST_F(DialogsTest, WarningShowsAfterACommandBelowTenPercent)
{
    struct TCase {
        int percent;
        bool shown;
    };
    // The limit itself does not warn: 9 shows the form, 10 does not.
    for (const TCase c : {TCase{9, true}, TCase{0, true}, TCase{10, false}, TCase{100, false}}) {
        SCOPED_TRACE(c.percent);
        meter.percent = c.percent;
        ResourceWarningOn = true;
        // Stays at -1 if the form does not show, so a real 700 proves that the command had
        // finished its work before the warning came up.
        int32_t sizeWhileShown = -1;
        const auto seen = WhileModal<TWarningForm>([] { CommandStuffer("DSI 700"); },
                                                   [&](TWarningForm* form) {
                                                       // The command's other steps are done.
                                                       sizeWhileShown = CurrentEstimate->Root->EnteredDsi;
                                                       EXPECT_EQ(form->parentWidget(), owner.get());
                                                       // The global points at the form during its run and
                                                       // is null again afterwards, as checked below.
                                                       EXPECT_EQ(WarningForm, form);
                                                       QTest::mouseClick(form->OKButton, Qt::LeftButton);
                                                   });
        EXPECT_EQ(!seen.empty(), c.shown);
        if (c.shown) {
            EXPECT_EQ(seen, std::vector<std::string>{"Warning!"});
            EXPECT_EQ(sizeWhileShown, 700);
        }
        EXPECT_EQ(WarningForm, nullptr);  // released after its run
        // The form must really be deleted, not just hidden under its owner with the pointer
        // cleared.
        EXPECT_TRUE(owner->findChildren<TWarningForm*>().isEmpty());
        // Closing with the box still ticked leaves the warning on for later commands.
        EXPECT_TRUE(ResourceWarningOn);
    }
}

TEST_F(DialogsTest, WarningNeverShowsDuringTheFirstCommand)
{
    meter.percent = 1;
    // The switch is off in a fresh program state. The startup commands run with it off, and it is
    // found on when they are done.
    ASSERT_FALSE(ResourceWarningOn);
    // With the meter at 1 a warning would be due. The handler closes one that shows all the same,
    // so a failure is reported instead of hanging the test.
    const auto seen = WhileModal<TWarningForm>([] { RunStartupCommands(); },
                                               [](TWarningForm* form) { form->SetModalResult(mrOk); });
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(ResourceWarningOn);
    // The next command warns.
    const auto next = WhileModal<TWarningForm>([] { CommandStuffer("DSI 5"); },
                                               [](TWarningForm* form) { form->SetModalResult(mrOk); });
    EXPECT_EQ(next.size(), 1u);
}

TEST_F(DialogsTest, UntickingTheBoxTurnsTheWarningOffEvenWhenTickedAgain)
{
    meter.percent = 3;
    ResourceWarningOn = true;
    WhileModal<TWarningForm>([] { CommandStuffer("DSI 5"); },
                             [](TWarningForm* form) {
                                 EXPECT_TRUE(form->CheckBox1->isChecked());
                                 QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
                                 EXPECT_FALSE(ResourceWarningOn);
                                 // Ticking the box again changes the box but not the switch: this
                                 // dialog can turn the warning off and not on again.
                                 QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
                                 EXPECT_TRUE(form->CheckBox1->isChecked());
                                 EXPECT_FALSE(ResourceWarningOn);
                                 QTest::keyClick(form, Qt::Key_Return);  // the default button
                             });
    EXPECT_FALSE(ResourceWarningOn);
    // The resources are as low as before, so it is the switch that holds the warning back.
    const auto again = WhileModal<TWarningForm>([] { CommandStuffer("DSI 6"); },
                                                [](TWarningForm* form) { form->SetModalResult(mrOk); });
    EXPECT_TRUE(again.empty());
}

TEST_F(DialogsTest, WarningLooksAsDesigned)
{
    TWarningForm form(owner.get());
    // The height adds up to 217.
    EXPECT_EQ(form.size(), QSize(525, 184 + 27 + 6));
    EXPECT_EQ(form.WarningLabel->text(), " System Resources currently below 10% Free");
    EXPECT_EQ(form.WarningLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(form.Label4->palette().color(QPalette::WindowText), colors.windowText);
    EXPECT_EQ(form.CheckBox1->toolTip(), "UnCheck this if you don't want to see this warning again.");
    // The size is fixed, so a control reaching past the edge could not be brought into view by the
    // user.
    for (QWidget* w : form.findChildren<QWidget*>()) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(form.rect().contains(w->geometry()));
    }
    form.show();
    EXPECT_TRUE(form.grab().save(ScreenshotDir() + "/warning.png"));
}

// ---- The component and estimate pickers ----

TEST_F(DialogsTest, ComponentListIsSortedAndSendsGoto)
{
    for (const char* line : {"SUBCOMPONENT Zeta", "COMPONENT alpha", "COMPONENT Mid"}) {
        CommandStuffer(line);
        // Stops with the line named if a component could not be made, instead of failing later on
        // a list that is too short.
        ASSERT_EQ(LastError, -1) << line;
    }
    TComponentListForm form(owner.get());
    // Names are padded to twelve characters: "alpha" has seven blanks behind it. The order ignores
    // case, since by character code the small a would sort after the capitals.
    EXPECT_EQ(Items(form.ComponentListBox),
              (std::vector<std::string>{"alpha       ", "Component1  ", "Mid         ", "Zeta        "}));
    EXPECT_EQ(form.height(), 180 + 27 + 6);

    Choose(form.ComponentListBox, "Component1  ");
    // Forgets the lines that built the components, so just the one sent by OK is compared.
    sent.lines.clear();
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    EXPECT_EQ(sent.lines, std::vector<std::string>{"GOTO Component1  "});
    EXPECT_EQ(form.ModalResult(), mrOk);
    // The blanks went out with the name and the component was still found.
    EXPECT_EQ(CurrentEstimate->Current, CurrentEstimate->Root);
}

TEST_F(DialogsTest, EstimateListIsSortedAndSendsEstselect)
{
    CommandStuffer("ESTCREATE Second");
    CommandStuffer("ESTCREATE alpha");
    TEstimateListForm form(owner.get());
    EXPECT_EQ(Items(form.EstimateListBox),
              (std::vector<std::string>{"alpha       ", "Estimate1   ", "Second      "}));
    EXPECT_EQ(form.height(), 184 + 27 + 6);

    Choose(form.EstimateListBox, "Second      ");
    sent.lines.clear();
    // A double click chooses as OK does.
    ShowActive(&form);
    const QRect r = form.EstimateListBox->visualItemRect(form.EstimateListBox->currentItem());
    // The rectangle is in the viewport's coordinates, so the clicks go to the viewport and not to
    // the list widget. A single click sends nothing yet, which the assertion after it checks
    // before the double click.
    QTest::mouseClick(form.EstimateListBox->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_TRUE(sent.lines.empty());
    QTest::mouseDClick(form.EstimateListBox->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_FALSE(sent.lines.empty());
    EXPECT_EQ(sent.lines.back(), "ESTSELECT Second      ");
    EXPECT_EQ(FixedToStr(CurrentEstimate->Name), "Second");
    EXPECT_EQ(form.ModalResult(), mrOk);
}

TEST_F(DialogsTest, PickersWithoutAChoiceSendNothing)
{
    CommandStuffer("goto .c");
    TComponentListForm components(owner.get());
    TEstimateListForm estimates(owner.get());
    sent.lines.clear();
    // No row is chosen in a new picker. OK then closes it with mrOk and has nothing to send.
    QTest::mouseClick(components.OKButton, Qt::LeftButton);
    QTest::mouseClick(estimates.OKButton, Qt::LeftButton);
    EXPECT_TRUE(sent.lines.empty());
    EXPECT_EQ(components.ModalResult(), mrOk);
    EXPECT_EQ(estimates.ModalResult(), mrOk);

    TEstimateListForm cancelled(owner.get());
    // A row is chosen here, so it is Cancel and not a missing choice that keeps the command back.
    Choose(cancelled.EstimateListBox, "Estimate1   ");
    QTest::mouseClick(cancelled.CancelButton, Qt::LeftButton);
    EXPECT_TRUE(sent.lines.empty());
    EXPECT_EQ(cancelled.ModalResult(), mrCancel);
}

TEST_F(DialogsTest, RunningAPickerModallyFreesItAfterwards)
{
    CommandStuffer("SUBCOMPONENT Leaf");
    // Goes back to the top first, so that arriving at Leaf below is the picker's doing.
    CommandStuffer("GOTO Component1");
    const auto seen = WhileModal<TComponentListForm>([&] { RunComponentList(owner.get()); },
                                                     [](TComponentListForm* form) {
                                                         Choose(form->ComponentListBox, "Leaf        ");
                                                         // The key goes to the form itself and ends the run
                                                         // as OK would, with the chosen row.
                                                         QTest::keyClick(form, Qt::Key_Return);
                                                     });
    EXPECT_EQ(seen, std::vector<std::string>{"Component List"});
    EXPECT_EQ(FixedToStr(CurrentEstimate->Current->Name), "Leaf");
    // The run function made the form as a child of the owner, and without its own clean-up the
    // form would stay there until the owner is deleted.
    EXPECT_TRUE(owner->findChildren<TComponentListForm*>().isEmpty());

    // Esc cancels.
    const auto cancelled = WhileModal<TEstimateListForm>([&] { RunEstimateList(owner.get()); },
                                                         [](TEstimateListForm* form) {
                                                             QTest::keyClick(form, Qt::Key_Escape);
                                                         });
    EXPECT_EQ(cancelled, std::vector<std::string>{"Estimate List"});
    EXPECT_TRUE(owner->findChildren<TEstimateListForm*>().isEmpty());
}

TEST_F(DialogsTest, DialogsKeepTheirSizeAndOfferOnlyTheirBoxes)
{
    struct Case {
        const char* title;
        std::function<void()> run;
        // The pickers have a minimise box; the About box and the warning do not.
        bool minimiseBox;
    };
    const Case cases[] = {
        {"Component List", [&] { RunComponentList(owner.get()); }, true},
        {"Estimate List", [&] { RunEstimateList(owner.get()); }, true},
        {"Window List", [&] { RunWindowList(owner.get()); }, true},
        {"About Quorix", [&] { RunAboutBox(owner.get()); }, false},
        {"Warning!", [&] { RunResourceWarning(owner.get()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Proves that the handler ran. Otherwise a dialog that did not show would skip the checks
        // inside it.
        bool checked = false;
        // TModalForm is the common base, so one body serves the five dialogs.
        const auto seen = WhileModal<TModalForm>(c.run, [&](TModalForm* form) {
            checked = true;
            // Flags and sizes are read when the window is active, not while it is still being put
            // on the screen.
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
            const Qt::WindowFlags flags = form->windowFlags();
            EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
            EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
            EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), c.minimiseBox);
            // Equal smallest and largest sizes are what keep the user from resizing the window.
            EXPECT_EQ(form->minimumSize(), form->maximumSize());
            EXPECT_EQ(form->maximumSize(), form->size());
            form->SetModalResult(mrCancel);
        });
        EXPECT_TRUE(checked);
        EXPECT_EQ(seen, std::vector<std::string>{c.title});
    }
}

// ---- The window list ----

class WindowListTest : public DialogsTest {
protected:
    void SetUp() override
    {
        // The base comes first because the windows made below need `owner`.
        DialogsTest::SetUp();
        CommandForm = new TCommandForm;
        // The console has no parent here, so it needs this owner of its own; the other windows are
        // deleted along with `owner`.
        console.reset(CommandForm);
        owner->show();
        component = MakeOwned("Component Window");
        report = MakeOwned("Detail Report");
        hidden = MakeOwned("Hidden Report");
        // Shown and then hidden, so a list of every child window would wrongly contain it.
        hidden->hide();
    }
    void TearDown() override
    {
        // Released before the base fixture deletes the owner and withdraws the window side.
        console.reset();
        DialogsTest::TearDown();
    }

    TQuorixForm* MakeOwned(const char* title)
    {
        // The parent owns the window, so the fixture's plain pointers must not be deleted.
        auto* w = new TQuorixForm(owner.get());
        w->setWindowTitle(title);
        w->resize(200, 100);
        w->show();
        return w;
    }

    std::unique_ptr<TCommandForm> console;
    TQuorixForm* component = nullptr;
    TQuorixForm* report = nullptr;
    TQuorixForm* hidden = nullptr;
};

TEST_F(WindowListTest, ListsTheShowingWindowsTheApplicationsFirst)
{
    {
        TWindowListForm form(owner.get());
        // The console exists but is not showing, so it is left out just like the hidden report.
        EXPECT_EQ(Items(form.WindowListBox),
                  (std::vector<std::string>{"Quorix - Estimate1", "Component Window", "Detail Report"}));
        // Row numbers count from 0, so row 1 is the first window after the main one.
        EXPECT_EQ(form.ItemWindow(1), component);
    }
    console->show();
    // The list is filled when the form is built, so the console shown a line earlier needs a new
    // form to appear in.
    TWindowListForm form(owner.get());
    // The console stands before the owned windows although it was shown last: windows without an
    // owner come first. Row 1 therefore changes from the component window to the console.
    EXPECT_EQ(Items(form.WindowListBox), (std::vector<std::string>{"Quorix - Estimate1", "Quorix Commands",
                                                                   "Component Window", "Detail Report"}));
    EXPECT_EQ(form.ItemWindow(1), console.get());
}

TEST_F(WindowListTest, ChoosingAMinimisedWindowRestoresItInFront)
{
    // A minimised window still counts as showing, which is why it can be chosen from the list.
    report->showMinimized();
    // The trace line checked at the end is written just while this switch is on.
    DebugOutputOn = true;
    TWindowListForm form(owner.get());
    Choose(form.WindowListBox, "Detail Report");
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    EXPECT_FALSE(report->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(form.ModalResult(), mrOk);
    ASSERT_FALSE(debug.Lines().empty());
    // The 2 is the row counted from 0, after the main window and the component window.
    EXPECT_EQ(debug.Lines().back(), "About to Activate this selection: 2 Detail Report");
}

TEST_F(WindowListTest, NoChoiceOnlyCloses)
{
    report->showMinimized();
    TWindowListForm form(owner.get());
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    EXPECT_EQ(form.ModalResult(), mrOk);
    // OK without a choice must not fall back on some row and restore a window nobody picked.
    EXPECT_TRUE(report->windowState() & Qt::WindowMinimized);
}

TEST_F(WindowListTest, CancelLeavesTheChosenWindowAlone)
{
    report->showMinimized();
    TWindowListForm form(owner.get());
    Choose(form.WindowListBox, "Detail Report");
    // In this form Button1 cancels; in the About box the button of that name closes it.
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(form.ModalResult(), mrCancel);
    EXPECT_TRUE(report->windowState() & Qt::WindowMinimized);
}

// ---- About box and splash window ----

TEST_F(DialogsTest, AboutBoxShowsTheVersionAndCtrlCShowsTheConsole)
{
    CommandForm = new TCommandForm;
    // Takes ownership of the console that the global points to, so it is deleted at the end of the
    // test.
    std::unique_ptr<TCommandForm> console(CommandForm);
    const auto seen = WhileModal<TAboutBox>([&] { RunAboutBox(owner.get()); },
                                            [&](TAboutBox* box) {
                                                EXPECT_EQ(box->Version->text(), "Version 5");
                                                EXPECT_EQ(box->ProductName->text(), "Quorix");
                                                EXPECT_EQ(box->height(), 296 + 27 + 8);
                                                // The checks inside run once: a later tick finds the
                                                // console showing and goes straight to the button.
                                                if (!console->isVisible()) {
                                                    // The key goes where a typed key goes.
                                                    QWidget* focus = QApplication::focusWidget();
                                                    QTest::keyClick(focus ? focus : box, Qt::Key_C,
                                                                    Qt::ControlModifier);
                                                    EXPECT_TRUE(console->isVisible());
                                                    EXPECT_EQ(box->ModalResult(), mrNone);  // stays open
                                                    EXPECT_TRUE(box->grab().save(ScreenshotDir() + "/about.png"));
                                                }
                                                QTest::mouseClick(box->Button1, Qt::LeftButton);
                                            });
    // A single title means that the box was handed over once and closed in that pass.
    EXPECT_EQ(seen, std::vector<std::string>{"About Quorix"});
    EXPECT_TRUE(console->isVisible());
    EXPECT_TRUE(owner->findChildren<TAboutBox*>().isEmpty());
}

TEST_F(DialogsTest, CtrlCInTheAboutBoxBringsUpAConsoleThatTakesTyping)
{
    CommandForm = new TCommandForm;
    std::unique_ptr<TCommandForm> console(CommandForm);
    // Unlike the test before, the owner is shown and active, so the windows compete for the focus
    // as they do in the running program.
    ShowActive(owner.get());
    bool consoleActive = false;
    WhileModal<TAboutBox>([&] { RunAboutBox(owner.get()); },
                          [&](TAboutBox* box) {
                              // Waiting below runs the event loop, where the timer may tick again.
                              // That second pass must not press the keys a second time.
                              if (console->isVisible()) return;
                              ASSERT_TRUE(QTest::qWaitForWindowActive(box));
                              QWidget* focus = QApplication::focusWidget();
                              QTest::keyClick(focus ? focus : box, Qt::Key_C, Qt::ControlModifier);
                              // A modal box normally bars input to other windows. The keys below
                              // go through the console's own window, so they arrive only if the
                              // console is let past that bar.
                              consoleActive = QTest::qWaitForWindowActive(console.get());
                              // Typed as the keyboard types: through the console's window.
                              for (char c : std::string("dsi 50")) QTest::keyClick(console->windowHandle(), c);
                              QTest::keyClick(console->windowHandle(), Qt::Key_Return);
                              // Lets the command finish before the box is checked and closed.
                              QApplication::processEvents();
                              EXPECT_EQ(box->ModalResult(), mrNone);  // the About box stays open
                              QTest::mouseClick(box->Button1, Qt::LeftButton);
                          });
    EXPECT_TRUE(consoleActive);
    // One line in the record: the whole text reached the console and nothing was sent twice.
    EXPECT_EQ(sent.lines, std::vector<std::string>{"dsi 50"});
    EXPECT_EQ(console->CommandList->item(kConsoleListItems - 1)->text(), "dsi 50");
    EXPECT_TRUE(console->isVisible());
}

TEST_F(DialogsTest, SplashShowsTheVersionWithoutAFrame)
{
    SplashForm = new TSplashForm;
    // Owns the window behind the global; the reset at the end stands for the program discarding
    // its splash.
    std::unique_ptr<TSplashForm> splash(SplashForm);
    splash->ShowNow();
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->Version->text(), "Version 5");
    EXPECT_EQ(splash->size(), QSize(456, 217));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(splash->windowTitle().isEmpty());
    EXPECT_TRUE(splash->grab().save(ScreenshotDir() + "/splash.png"));
    splash.reset();
    // The destructor clears the global, so later code can tell that the splash is gone.
    EXPECT_EQ(SplashForm, nullptr);
}

TEST_F(DialogsTest, PickerScreenshots)
{
    for (const char* line : {"SUBCOMPONENT Ledger", "COMPONENT Reports", "COMPONENT Archive", "ESTCREATE Payroll"})
        CommandStuffer(line);
    // Built after the commands, because a picker takes its names when it is constructed.
    TEstimateListForm estimates(owner.get());
    Choose(estimates.EstimateListBox, "Payroll     ");
    estimates.show();
    EXPECT_TRUE(estimates.grab().save(ScreenshotDir() + "/estimate-list.png"));
    // The components were made in Estimate1, before Payroll was created, so that estimate must be
    // selected again for the list to show them.
    CommandStuffer("ESTSELECT Estimate1");
    TComponentListForm components(owner.get());
    components.show();
    EXPECT_TRUE(components.grab().save(ScreenshotDir() + "/component-list.png"));
}

}  // namespace
