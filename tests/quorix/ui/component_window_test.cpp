// The component window: its first showing and closing, the fields of every
// page and the command lines they send, the cost-driver rows of a model, the
// spin buttons, the tree buttons, the check boxes and the maintenance style,
// and pictures of every page.
#include "estimate_window_fixture.h"

#include "ui/component_window.h"

#include "command/dispatcher.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/inherit.h"
#include "ui/controls/bevel_speed_button.h"
#include "ui/component_list.h"
#include "ui/controls/spin_button.h"
#include "ui/totals_panel.h"
#include "ui/window_list.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>

#include <functional>

namespace {

class ComponentFormTest : public EstimateWindowTest {
protected:
    // The program as started: the estimate window's first activation shows
    // the component window, which is then made the active one.
    void CreateWithComponentWindow(std::vector<std::string> parameters = {})
    {
        Create(std::move(parameters));
        ASSERT_NE(ComponentForm, nullptr);
        // The tag has to be set before the estimate window is activated: that activation shows the
        // component window and, as the first test checks, takes the tag from 666 to 0.
        ComponentForm->Tag = 666;  // as the start-up leaves it
        ShowActive(form.get());
        QApplication::processEvents();
        cw = ComponentForm;
        ASSERT_TRUE(cw->isVisible());
        ShowActive(cw);
        QApplication::processEvents();
        // Cleared last, so that nothing sent while the two windows were being activated counts in
        // a test's expectations.
        sent.lines.clear();
    }

    // Changes the page through the tab bar and lets the resulting focus changes finish. The pages
    // are 0 cost drivers, 1 size, 2 adaptation, 3 function points, 4 maintenance, 5 costs and 6
    // description.
    void Page(int index)
    {
        cw->TabSet1->setCurrentIndex(index);
        QApplication::processEvents();
    }

    std::string Label(const QLabel* label) const { return S(label->text()); }

    // Borrowed from the global ComponentForm and never deleted here. It is null until
    // CreateWithComponentWindow has run, so a test that builds the form itself must use
    // ComponentForm instead.
    TComponentForm* cw = nullptr;
};

// ---- Showing and closing -----------------------------------------------------------------------

TEST_F(ComponentFormTest, TheFirstActivationShowsTheWindowBesideTheEstimateWindowAndClosingHidesIt)
{
    // Built by hand rather than through CreateWithComponentWindow, which would already have shown
    // the window: the checks before ShowActive need the state from before the first activation.
    form = std::make_unique<TMainQuorixForm>();
    ASSERT_NE(ComponentForm, nullptr);
    EXPECT_EQ(ComponentForm->Tag, 666);
    EXPECT_FALSE(ComponentForm->isVisible());
    ShowActive(form.get());
    QApplication::processEvents();
    EXPECT_TRUE(ComponentForm->isVisible());
    EXPECT_EQ(ComponentForm->Tag, 0);
    EXPECT_EQ(ComponentForm->pos(), form->pos() + QPoint(100, 100));
    EXPECT_EQ(S(ComponentForm->windowTitle()), "Estimate1 - Component1");
    {
        // A window of its own on the desktop, listed after the estimate window.
        TWindowListForm list(form.get());
        ASSERT_GE(list.WindowListBox->count(), 2);
        EXPECT_EQ(S(list.WindowListBox->item(1)->text()), "Estimate1 - Component1");
        EXPECT_EQ(list.ItemWindow(1), ComponentForm);
    }

    // The menu action is the inverse of the window's visibility: disabled while it shows, enabled
    // once it is closed, and disabled again after the action has shown the same window anew.
    EXPECT_FALSE(form->CreateComponentWindow1->isEnabled());
    EXPECT_TRUE(ComponentForm->close());
    EXPECT_FALSE(ComponentForm->isVisible());
    EXPECT_NE(ComponentForm, nullptr);  // hidden, not freed
    EXPECT_TRUE(form->CreateComponentWindow1->isEnabled());
    form->CreateComponentWindow1->trigger();
    EXPECT_TRUE(ComponentForm->isVisible());
    EXPECT_FALSE(form->CreateComponentWindow1->isEnabled());
}

// ---- Fields ----------------------------------------------------------------------------------------

TEST_F(ComponentFormTest, TypingIntoTheFieldsOfEveryPageSendsTheirCommands)
{
    CreateWithComponentWindow();
    struct Case {
        int page;
        // A pointer to member lets the table name a field without a window; the loop applies it to
        // cw.
        TMyEdit* TComponentForm::*field;
        int index;  // of an array field, else -1
        const char* typed;
        const char* line;
    };
    // A blank inside a value travels as the character 7f, so "C 1" is sent as C, 7f, 1 and stays
    // one argument. The literal is split before the 1 because a hex escape takes in all hex digits
    // that follow, and "\x7f1" would be read as one larger number.
    const Case cases[] = {
        {0, &TComponentForm::CName, -1, "Orders", "RENAME Orders"},
        {0, &TComponentForm::CID, -1, "C 1", "ID C\x7f" "1"},
        {1, &TComponentForm::CEDSI, -1, "5000", "DSI 5000"},
        {1, &TComponentForm::BRAK, -1, "15", "BRAK 15"},
        {2, &TComponentForm::CWDM, -1, "20", "DM 20"},
        {2, &TComponentForm::CWCM, -1, "30", "CM 30"},
        {2, &TComponentForm::CWIM, -1, "40", "IM 40"},
        {2, &TComponentForm::CPI, -1, "3", "CPI 3"},
        {2, &TComponentForm::ADSI, -1, "2000", "ADSI 2000"},
        {2, &TComponentForm::NDSI, -1, "300", "NDSI 300"},
        {4, &TComponentForm::AMCF, -1, "25", "AMCF 25"},
        {6, &TComponentForm::Comment, -1, "Two words", "COMMENT Two\x7fwords"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Page(c.page);
        // Cleared after the page change, so that the list holds just what leaving this one field
        // sends.
        sent.lines.clear();
        TypeAndLeave(cw->*c.field, c.typed);
        EXPECT_EQ(sent.lines, std::vector<std::string>{c.line});
    }
    // The rows all edit the same component, one after the other, so the name from the first row
    // must still be there after the last.
    EXPECT_EQ(FixedToStr(CurrentEstimate->Current->Name), "Orders");
    EXPECT_EQ(S(cw->windowTitle()), "Estimate1 - Orders");
    EXPECT_EQ(CurrentEstimate->Current->Modification.Percent[1], 20);
    // The percentage is shown right-aligned in three places, hence the blank before 20.
    EXPECT_EQ(cw->CWDM->Text(), " 20");

    // Function points: the grid's commands, two of them with a trailing blank.
    Page(3);
    // The edits run down the columns of a grid of five rows, while the command names the row first
    // and then the column. Field 8 is 1 * 5 + 3, so it sends row 3, column 1; field 14 is 2 * 5 +
    // 4 and sends row 4, column 2.
    const struct {
        int field;
        const char* line;
    } points[] = {{0, "WSFP 0 0 4"}, {6, "WSFP 1 1  4"}, {8, "WSFP 3 1  4"}, {14, "WSFP 4 2 4"}};
    for (const auto& p : points) {
        SCOPED_TRACE(p.line);
        sent.lines.clear();
        TypeAndLeave(cw->FPEdits[p.field], "4");
        EXPECT_EQ(sent.lines, std::vector<std::string>{p.line});
    }
    EXPECT_EQ(Label(cw->CSource), "Function Points");

    // Costs and PACT, which the COCOMO 81 style enables.
    Page(5);
    sent.lines.clear();
    TypeAndLeave(cw->PhaseCostEdits[0], "9100");
    TypeAndLeave(cw->PhaseCostEdits[5], "7700");
    EXPECT_EQ(sent.lines, (std::vector<std::string>{"RQCOST 9100", "MNCOST 7700"}));
    // Entering a PACT value by command changes the style, and this enables the PACT field that is
    // typed into next. The line is recorded like a typed one, so the list is cleared again below.
    Command("pact 10");
    Page(4);
    EXPECT_TRUE(cw->PACT->isEnabled());
    sent.lines.clear();
    TypeAndLeave(cw->PACT, "12");
    EXPECT_EQ(sent.lines, std::vector<std::string>{"PACT 12"});
}

TEST_F(ComponentFormTest, ARefusedValueLeavesTheFieldShowingWhatIsStored)
{
    CreateWithComponentWindow();
    // Creating the subcomponent also makes it the current one. Going back up puts Component1 in
    // the name field, with "Other" already in use by its child.
    Command("subcomp Other");
    Command("goto .u");
    sent.lines.clear();
    TypeAndLeave(cw->CName, "Other");  // taken
    // The field does not judge the name itself: the command is sent, the command layer refuses it,
    // and the field is then filled again from the stored name, padded to twelve characters.
    EXPECT_EQ(sent.lines, std::vector<std::string>{"RENAME Other"});
    EXPECT_EQ(cw->CName->Text(), "Component1  ");
    // A parent's size is its subcomponents': refusing to make it a leaf keeps "n/a".
    Page(1);
    // The answer must be queued before typing, because the question comes up while the field is
    // being left. Cancel keeps the subcomponents, which the last check confirms.
    boxes.answers = {mbCancel};
    TypeAndLeave(cw->CEDSI, "500");
    EXPECT_EQ(cw->CEDSI->Text(), "     n/a");
    EXPECT_NE(CurrentEstimate->Root->Links.FirstSubcomponent, nullptr);
}

TEST_F(ComponentFormTest, AQuestionTheFieldsOwnCommandAsksSendsTheFieldOnce)
{
    CreateWithComponentWindow();
    Command("subcomp Part");
    Command("goto .u");
    Page(1);
    // These boxes know the component window as their owner, so the question comes up in the middle
    // of the field's own leave handling. The point of the test is that the interruption does not
    // send the field a second time.
    TActivatingBoxes activating;
    activating.owner = cw;
    InstallMessageBoxes(&activating);
    sent.lines.clear();
    TypeAndLeave(cw->CEDSI, "500");  // a parent: the question whether to drop its subcomponents
    QApplication::processEvents();
    // The boxes were installed by address and are local to this test, so the fixture's own go back
    // in as soon as the question has been answered.
    InstallMessageBoxes(&boxes);
    ASSERT_EQ(activating.texts.size(), 1u);
    EXPECT_EQ(Count("DSI 500"), 1);
    EXPECT_EQ(cw->CEDSI->Text(), "     500");
    // The question was accepted this time: the subcomponents are gone, and the former parent is a
    // leaf with the entered size of 500.
    EXPECT_EQ(CurrentEstimate->Root->Links.FirstSubcomponent, nullptr);
    // Tabbing round the page afterwards sends nothing more.
    for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(sent.lines, std::vector<std::string>{"DSI 500"});
}

TEST_F(ComponentFormTest, TabbingRoundEveryPageSendsNothing)
{
    CreateWithComponentWindow();
    Command("subcomp Part");  // an empty ID and a parent's name to pass through
    // Creating the subcomponent has itself changed the estimate. With the flag reset here, a value
    // other than 0 at the end can come only from the tabbing.
    CurrentEstimate->Modified = 0;
    sent.lines.clear();
    for (int page = 0; page < 7; ++page) {
        SCOPED_TRACE(page);
        Page(page);  // from a field of the page before
        // Starting from the name field gives the twelve Tab presses the same starting point on
        // each page.
        cw->CName->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
        }
        // The streamed text is evaluated only when the check fails, that is when the list has a
        // front element; on an empty list front() is not called.
        EXPECT_TRUE(sent.lines.empty()) << sent.lines.front();
    }
    EXPECT_EQ(CurrentEstimate->Modified, 0);
    EXPECT_EQ(cw->CID->Text(), "");
}

TEST_F(ComponentFormTest, AKeyInAnEmptyIdOrCommentLeavesTheEstimateUnchanged)
{
    CreateWithComponentWindow();
    ASSERT_EQ(cw->CID->Text(), "");
    ASSERT_EQ(cw->Comment->Text(), "");
    // The stored ID is compared as well as the field, since an empty field alone would not show
    // that blanks had been stored.
    const std::string id = GetComponentId(CurrentEstimate->Current);
    // Home and Right change no text, while A followed by Backspace changes it and takes it back.
    // Both kinds must count as no edit.
    const struct {
        int page;
        TMyEdit* field;
        std::vector<Qt::Key> keys;
    } cases[] = {{6, cw->Comment, {Qt::Key_Home}},
                 {0, cw->CID, {Qt::Key_Right}},
                 {6, cw->Comment, {Qt::Key_A, Qt::Key_Backspace}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(S(c.field->objectName()));
        Page(c.page);
        CurrentEstimate->Modified = 0;
        sent.lines.clear();
        QTest::mouseClick(c.field, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(c.field->hasFocus());
        for (Qt::Key key : c.keys) QTest::keyClick(c.field, key);
        // The four blanks belong to the editing state only. If leaving the field took them for a
        // value, a command would be sent and the estimate marked as modified; instead the field
        // goes back to the empty text.
        EXPECT_EQ(c.field->Text(), "    ");  // what an emptied text field shows while edited
        PressAndRelease(Qt::Key_Tab);
        EXPECT_TRUE(sent.lines.empty()) << sent.lines.front();
        EXPECT_EQ(CurrentEstimate->Modified, 0);
        EXPECT_EQ(c.field->Text(), "");
    }
    EXPECT_EQ(GetComponentId(CurrentEstimate->Current), id);
}

TEST_F(ComponentFormTest, MadeSmallerTheWindowScrollsToItsRightColumnAndLastTab)
{
    CreateWithComponentWindow();
    ExpectScrollBarsOnlyBelowTheDesignedSize(cw);
    cw->resize(400, 300);
    QApplication::processEvents();
    QScrollArea* box = cw->ScrollBox();
    const QRect lastTab = cw->TabSet1->tabRect(6);
    // Tells whether a part of a widget is wholly inside the visible area, by mapping it to the
    // viewport's coordinates. A part that is cut off at an edge counts as not shown. Pending
    // events run first, so that a scroll just made is taken into account.
    auto shows = [&](QWidget* w, const QRect& part) {
        QApplication::processEvents();
        return box->viewport()->rect().contains(QRect(w->mapTo(box->viewport(), part.topLeft()), part.size()));
    };
    EXPECT_FALSE(shows(cw->IncrementButton, cw->IncrementButton->rect()));
    EXPECT_FALSE(shows(cw->TabSet1, lastTab));
    // The two scroll bars are moved one after the other: the right column needs the horizontal
    // one, and the last tab, at the bottom, needs the vertical one as well.
    box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum());
    EXPECT_TRUE(shows(cw->IncrementButton, cw->IncrementButton->rect()));
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    ASSERT_TRUE(shows(cw->TabSet1, lastTab));
    QTest::mouseClick(cw->TabSet1, Qt::LeftButton, {}, lastTab.center());
    QApplication::processEvents();
    EXPECT_EQ(cw->CWNotebook->currentIndex(), 6);
    EXPECT_TRUE(cw->Comment->hasFocus());
    // The rectangle is cut down to the leftmost pixel column at full height: for a width of 500
    // the right edge moves back by 499. A field wider than the small viewport can still pass, as
    // long as its beginning is visible.
    EXPECT_TRUE(shows(cw->Comment, cw->Comment->rect().adjusted(0, 0, -cw->Comment->width() + 1, 0)));
}

TEST_F(ComponentFormTest, UpAndDownArrowsFollowTheFieldLinks)
{
    CreateWithComponentWindow();
    struct Case {
        int page;
        TMyEdit* from;
        Qt::Key key;
        QWidget* to;
    };
    Page(2);
    // A link that leads nowhere keeps the focus where it is. The function point links end with the
    // column: from field 5 Down goes to 6, but field 4 is the last of the first column and does
    // not go on to field 5 at the top of the next.
    const Case cases[] = {
        {2, cw->CWDM, Qt::Key_Down, cw->CWCM}, {2, cw->CPI, Qt::Key_Down, cw->ADSI},
        {2, cw->CWCM, Qt::Key_Up, cw->CWDM},   {2, cw->CWDM, Qt::Key_Up, cw->CWDM},  // no field above
        {3, cw->FPEdits[5], Qt::Key_Down, cw->FPEdits[6]}, {3, cw->FPEdits[4], Qt::Key_Down, cw->FPEdits[4]},
        {5, cw->PhaseCostEdits[2], Qt::Key_Up, cw->PhaseCostEdits[1]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(S(c.from->objectName()) + (c.key == Qt::Key_Up ? " up" : " down"));
        Page(c.page);
        c.from->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(c.from, c.key);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.to);
    }
}

TEST_F(ComponentFormTest, PagesTakeTheFocusTheirKindAsks)
{
    CreateWithComponentWindow();
    const struct {
        int page;
        QWidget* focus;
    } cases[] = {{1, cw->CEDSI}, {2, cw->CWDM}, {3, cw->FPEdits[0]}, {4, cw->AMCF}, {5, cw->PhaseCostEdits[0]},
                 {6, cw->Comment}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        Page(c.page);
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
    }
    Page(0);
    // The cost drivers page puts no edit field in focus. The cast gives null both for another kind
    // of widget and for no focus at all, so either is accepted.
    EXPECT_FALSE(qobject_cast<TMyEdit*>(QApplication::focusWidget()));
    // In the COCOMO 81 style the Maint. page begins with PACT.
    Command("pact 10");
    // The style was changed while page 0 was showing, so this is a real page change and the focus
    // is chosen anew, now with PACT enabled.
    Page(4);
    EXPECT_EQ(QApplication::focusWidget(), cw->PACT);
    EXPECT_EQ(S(cw->TabSet1->tabText(1)), "Size && Breakage");  // a tab shows "&&" as "&"
}

TEST_F(ComponentFormTest, DeactivatingTheWindowWhileTypingSendsTheField)
{
    CreateWithComponentWindow();
    Page(1);
    // The keys go to the field without a Tab after them, so the edit is still open when the other
    // window is activated. Losing the activation is what sends it.
    QTest::keyClicks(cw->CEDSI, "777");
    sent.lines.clear();
    ShowActive(form.get());
    QApplication::processEvents();
    EXPECT_EQ(Count("DSI 777"), 1);
    EXPECT_EQ(CurrentEstimate->Current->EnteredDsi, 777);
    // Coming back starts no edit by itself.
    sent.lines.clear();
    ShowActive(cw);
    QApplication::processEvents();
    EXPECT_FALSE(qobject_cast<TMyEdit*>(QApplication::focusWidget()));
    // The second deactivation shows that nothing is left over: with no edit field in focus after
    // coming back, the 777 is not sent again.
    ShowActive(form.get());
    QApplication::processEvents();
    EXPECT_TRUE(sent.lines.empty());
}

// ---- Cost-driver rows -------------------------------------------------------------------------

TEST_F(ComponentFormTest, TheCostDriverRowsFollowTheModelsLayout)
{
    CreateWithComponentWindow();
    // One driver slot under one model. For a slot that is not shown, caption, place and setting
    // stay empty and are not read.
    struct Row {
        const char* model;
        int slot;
        bool shown;
        const char* caption;
        QPoint place;
        const char* setting;
    };
    // A slot has no fixed place or caption: the model decides both. At (14, 170) stands MODP under
    // COCOMO_85 but TOOL under COCOMO_II.97, and slot CD00 is hidden in the first and captioned
    // PEXP in the second. The columns shown here begin at x 14, 174 and 334.
    const Row rows[] = {
        {"COCOMO_85", kSlotACAP, true, "ACAP...", {14, 16}, "Nominal"},
        {"COCOMO_85", kSlotTURN, true, "TURN...", {174, 60}, "Nominal"},
        {"COCOMO_85", kSlotMODP, true, "MODP...", {14, 170}, "Nominal"},
        {"COCOMO_85", kSlotUSR1, true, "USR1...", {334, 170}, "Undefined"},
        {"COCOMO_85", kSlotCD00, false, "", {}, ""},
        {"COCOMO_85", kSlotRUSE, false, "", {}, ""},
        {"COCOMO_II.97", kSlotCD00, true, "PEXP...", {14, 82}, "Nominal"},
        {"COCOMO_II.97", kSlotTOOL, true, "TOOL...", {14, 170}, "Nominal"},
        {"COCOMO_II.97", kSlotRUSE, true, "RUSE...", {334, 82}, "Nominal"},
        {"COCOMO_II.97", kSlotTURN, false, "", {}, ""},
        {"COCOMO_II.97", kSlotMODP, false, "", {}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.model << " slot " << r.slot);
        Command(std::string("dbselect ") + r.model);
        TTwoBitSpeedButton* button = cw->CostDriverButtons[r.slot];
        // isVisibleTo leaves the window's own state out and looks at the button and the parents
        // between, so it tells a row hidden by the layout from one that is shown.
        EXPECT_EQ(button->isVisibleTo(cw), r.shown);
        EXPECT_EQ(cw->CostDriverSettings[r.slot]->isVisibleTo(cw), r.shown);
        EXPECT_EQ(cw->CostDriverSpinButtons[r.slot]->isVisibleTo(cw), r.shown);
        if (!r.shown) {
            EXPECT_TRUE(button->toolTip().isEmpty());
            continue;
        }
        EXPECT_EQ(S(button->text()), r.caption);
        EXPECT_EQ(button->pos(), r.place);
        // The label and the spin button are placed relative to the driver button. For ACAP at (14,
        // 16) the label is at (71, 19) and the spin button at (136, 16).
        EXPECT_EQ(cw->CostDriverSettings[r.slot]->pos(), r.place + QPoint(57, 3));
        EXPECT_EQ(cw->CostDriverSpinButtons[r.slot]->pos(), r.place + QPoint(122, 0));
        EXPECT_EQ(Label(cw->CostDriverSettings[r.slot]), r.setting);
        EXPECT_EQ(S(button->toolTip()), CurrentEstimate->Model->DriverDescriptions[r.slot]);
    }
    // Every shown row is on the grid, and no two share a place.
    for (const char* model : {"COCOMO_85", "COCOMO_II.97", "Early_Design", "APM_88"}) {
        Command(std::string("dbselect ") + model);
        std::vector<QPoint> places;
        for (int k = 0; k < kDriverSlotCount; ++k)
            if (cw->CostDriverButtons[k]->isVisibleTo(cw)) places.push_back(cw->CostDriverButtons[k]->pos());
        // QPoint has no order of its own, so x and then y is used. Any order that brings equal
        // points together would do, since adjacent_find compares neighbours only.
        std::sort(places.begin(), places.end(), [](QPoint a, QPoint b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); });
        EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end()) << model;
        // Without this check a model that shows no rows at all would pass the test for shared
        // places.
        EXPECT_FALSE(places.empty()) << model;
    }
}

TEST_F(ComponentFormTest, ASpinButtonStepsARatingAndTheTotalsChange)
{
    CreateWithComponentWindow();
    Command("dbselect COCOMO_85");
    // The estimate needs a size before its effort can change with a rating, so this comes before
    // the total is read.
    Command("dsi 20000");
    const std::string before = Trimmed(form->AutoEstPanel->TotalEffort);
    TMySpinButton* spin = cw->CostDriverSpinButtons[kSlotACAP];
    ASSERT_TRUE(spin->UpEnabled());
    sent.lines.clear();
    // The click goes to the upper half, a widget of its own inside the spin button.
    QTest::mouseClick(spin->UpButton, Qt::LeftButton);
    EXPECT_TRUE(sent.lines.empty());  // a direct edit, no command line
    EXPECT_EQ(Label(cw->CostDriverSettings[kSlotACAP]), "High");
    const std::string after = Trimmed(form->AutoEstPanel->TotalEffort);
    EXPECT_NE(after, before);
    // The results are up to date straight after the click, without a further command to
    // recalculate them.
    EXPECT_EQ(CurrentEstimate->ResultsStale, 0);
    // At very high the next rating is undefined: the half is disabled and steps nothing.
    QTest::mouseClick(spin->UpButton, Qt::LeftButton);
    EXPECT_EQ(Label(cw->CostDriverSettings[kSlotACAP]), "Very High");
    EXPECT_FALSE(spin->UpEnabled());
    EXPECT_TRUE(spin->DownEnabled());
    // An entered multiplier disables both halves.
    Command("acap 1.07");
    // An entered multiplier is no rating, so the label shows the number itself and there is no
    // neighbouring rating to step to.
    EXPECT_EQ(Label(cw->CostDriverSettings[kSlotACAP]), "1.07");
    EXPECT_FALSE(spin->UpEnabled());
    EXPECT_FALSE(spin->DownEnabled());
}

TEST_F(ComponentFormTest, OnlyTheTopComponentSetsTheSchedule)
{
    CreateWithComponentWindow();
    EXPECT_TRUE(cw->CostDriverButtons[kSlotSCED]->isEnabled());
    // The new subcomponent becomes the current one, and the same buttons are then set for it.
    Command("subcomp Part");
    EXPECT_FALSE(cw->CostDriverButtons[kSlotSCED]->isEnabled());
    EXPECT_FALSE(cw->CostDriverSpinButtons[kSlotSCED]->UpEnabled());
    EXPECT_FALSE(cw->CostDriverSpinButtons[kSlotSCED]->DownEnabled());
    // ACAP is the counter-check: below the top only the schedule driver is locked, not the whole
    // page.
    EXPECT_TRUE(cw->CostDriverButtons[kSlotACAP]->isEnabled());
}

// ---- Tree buttons and the increment -------------------------------------------------------------

TEST_F(ComponentFormTest, TheTreeButtonsMoveThroughTheTree)
{
    CreateWithComponentWindow();
    Command("set auto off");
    // Builds Component1 with the children A and B, in that order: subcomp goes one level down,
    // comp adds a sibling beside A. The walk below starts from the top again.
    Command("subcomp A");
    Command("comp B");
    Command("goto .u");
    sent.lines.clear();
    struct Step {
        TSpeedButton* TComponentForm::*button;
        const char* line;  // nullptr: the button does nothing here
        const char* current;
    };
    const Step steps[] = {
        {&TComponentForm::SpeedButtonUp, nullptr, "Component1"},
        {&TComponentForm::SpeedButtonNext, nullptr, "Component1"},
        {&TComponentForm::SpeedButtonDown, "goto .d", "A"},
        {&TComponentForm::SpeedButtonPrev, nullptr, "A"},
        {&TComponentForm::SpeedButtonNext, "goto .n", "B"},
        {&TComponentForm::SpeedButtonDown, nullptr, "B"},
        {&TComponentForm::SpeedButtonPrev, "goto .p", "A"},
        {&TComponentForm::SpeedButtonUp, "goto .u", "Component1"},
    };
    // The steps form one walk, each starting where the one before ended, so their order matters.
    // Buttons that lead nowhere are clicked as well and must send nothing and leave the current
    // component alone.
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << S((cw->*s.button)->objectName()) << " to " << s.current);
        sent.lines.clear();
        (cw->*s.button)->Click();
        EXPECT_EQ(sent.lines, s.line ? std::vector<std::string>{s.line} : std::vector<std::string>{});
        EXPECT_EQ(FixedToStr(CurrentEstimate->Current->Name), s.current);
        // The buttons that would do nothing are disabled.
        EXPECT_EQ(cw->SpeedButtonUp->isEnabled(), CurrentEstimate->Current->Links.Parent != nullptr);
        EXPECT_EQ(cw->SpeedButtonNext->isEnabled(), CurrentEstimate->Current->Links.NextSibling != nullptr);
    }
    // The walk ends at the top component, which has no parent: the label then holds twelve blanks,
    // as wide as a padded name.
    EXPECT_EQ(Label(cw->PName), "            ");

    // New, new below and delete.
    sent.lines.clear();
    cw->SpeedButtonMakeComp->Click();  // the top component has no siblings
    cw->SpeedButtonMakeSubComp->Click();
    EXPECT_EQ(FixedToStr(CurrentEstimate->Current->Name), "Component2");
    EXPECT_EQ(Label(cw->PName), "Component1  ");
    EXPECT_EQ(Trimmed(cw->CLevel), "2");
    cw->SpeedButtonMakeComp->Click();
    cw->SpeedButtonDeleteComp->Click();
    // The click on New at the top component has left no line. The two created names go out bare,
    // while the deletion carries the stored name with its padding to twelve characters.
    EXPECT_EQ(sent.lines, (std::vector<std::string>{"SUBCOMP Component2", "COMP Component3", "DELETE Component3  "}));
    EXPECT_EQ(FindComponentNode("Component3"), nullptr);
}

TEST_F(ComponentFormTest, TheComponentWindowIsActiveAgainWhenItsDialogsEnd)
{
    // Its dialogs belong to the estimate window, which must not take the
    // activation (and the front) from the window they were opened from.
    CreateWithComponentWindow();
    Command("set auto off");
    Command("subcomp A");
    Command("goto .u");
    ShowActive(cw);
    ASSERT_EQ(QApplication::activeWindow(), cw);
    // The cases build on each other: Return in the second one chooses A, so the third starts and
    // ends there.
    const struct {
        const char* what;
        std::function<void()> open;
        Qt::Key key;
        const char* current;  // afterwards
    } cases[] = {
        {"Component List, Esc", [this] { cw->ComponentListSpeedButton->Click(); }, Qt::Key_Escape, "Component1"},
        {"Component List, a choice", [this] { cw->ComponentListSpeedButton->Click(); }, Qt::Key_Return, "A"},
        {"Cost Driver Editor, Esc", [this] { cw->CDButtonClick(kSlotACAP); }, Qt::Key_Escape, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* dialog = nullptr;
        // Opening a dialog blocks until it ends, so the keys are arranged beforehand. The timer
        // fires inside the dialog's own event loop, finds the dialog as the active modal widget
        // and closes it by key.
        QTimer::singleShot(0, [&] {
            dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            (void)QTest::qWaitForWindowActive(dialog);
            if (auto* list = qobject_cast<TComponentListForm*>(dialog); list && c.key == Qt::Key_Return) {
                list->ComponentListBox->setCurrentRow(0);  // A, sorted first
                QTest::keyClick(dialog, Qt::Key_Return);
            } else {
                QTest::keyClick(dialog, c.key);
            }
        });
        c.open();
        QApplication::processEvents();
        // Only the fact that a dialog was found is checked. The pointer is not followed here, as
        // the dialog has already ended.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(FixedToStr(CurrentEstimate->Current->Name), c.current);
        EXPECT_TRUE(QTest::qWaitForWindowActive(cw));
        EXPECT_EQ(QApplication::activeWindow(), cw);
    }
}

TEST_F(ComponentFormTest, TheIncrementSpinMovesALeafWithinOneToTwenty)
{
    CreateWithComponentWindow();
    TMySpinButton* spin = cw->IncrementButton;
    EXPECT_FALSE(spin->DownEnabled());
    EXPECT_TRUE(spin->UpEnabled());
    sent.lines.clear();
    // The handlers are called directly instead of clicking, which gets past a disabled half. At 20
    // this shows that the handler keeps the limit itself.
    cw->IncrementButtonUpClick();
    // The number takes two places in the command, so 2 is sent with an extra blank and 19, further
    // down, without one.
    EXPECT_EQ(sent.lines, std::vector<std::string>{"INCR  2"});
    EXPECT_EQ(Label(cw->CIncrement), "       2");  // eight places, right-aligned
    Command("incr 20");
    sent.lines.clear();
    cw->IncrementButtonUpClick();
    EXPECT_TRUE(sent.lines.empty());
    EXPECT_FALSE(spin->UpEnabled());
    cw->IncrementButtonDownClick();
    EXPECT_EQ(sent.lines, std::vector<std::string>{"INCR 19"});
    // A parent spans its leaves' increments and is not moved itself.
    Command("subcomp A");
    Command("incr 2");
    Command("comp B");
    Command("incr 5");
    Command("goto .u");
    // The smallest and the largest increment of the leaves, here 2 from A and 5 from B, each in
    // two places.
    EXPECT_EQ(Label(cw->CIncrement), " 2 to  5");
    EXPECT_FALSE(spin->UpEnabled());
    EXPECT_FALSE(spin->DownEnabled());
    sent.lines.clear();
    cw->IncrementButtonUpClick();
    cw->IncrementButtonDownClick();
    EXPECT_TRUE(sent.lines.empty());
}

// ---- Check boxes and the maintenance style ----------------------------------------------------------

TEST_F(ComponentFormTest, InheritBoxesSwitchBetweenAnOwnValueAndTheInheritedOne)
{
    CreateWithComponentWindow();
    Command("subcomp Part");
    Page(2);
    ASSERT_TRUE(cw->InheritDM->isChecked());  // filled from the inherited DM, nothing sent
    // The list has not been cleared since the subcomponent was made, so its one line is the
    // command itself. Ticking the boxes while filling the page has sent nothing.
    EXPECT_TRUE(sent.lines == std::vector<std::string>{"subcomp Part"});
    // Unticking gives the component a value of its own, starting at 0; ticking again sends an
    // asterisk, which goes back to the inherited value.
    const struct {
        QCheckBox* box;
        const char* first;
        const char* second;
    } cases[] = {{cw->InheritDM, "DM 0", "DM *"},
                 {cw->InheritCPI, "CPI 0", "CPI *"},
                 {cw->InheritBRAK, "BRAK 0", "BRAK *"},
                 {cw->InheritCosts[2], "DDCOST 0", "DDCOST *"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Page(c.box == cw->InheritBRAK ? 1 : c.box == cw->InheritCosts[2] ? 5 : 2);
        sent.lines.clear();
        QTest::mouseClick(c.box, Qt::LeftButton);
        EXPECT_EQ(sent.lines, std::vector<std::string>{c.first});
        EXPECT_FALSE(c.box->isChecked());
        QTest::mouseClick(c.box, Qt::LeftButton);
        // The whole list is compared, so refilling the page after a command must not send anything
        // through the box it ticks.
        EXPECT_EQ(sent.lines, (std::vector<std::string>{c.first, c.second}));
        EXPECT_TRUE(c.box->isChecked());
    }
    // The worksheet box of a phase: a distribution of nothing, and back.
    sent.lines.clear();
    QTest::mouseClick(cw->CostWorksheets[0], Qt::LeftButton);
    EXPECT_EQ(sent.lines, std::vector<std::string>{"WSDISTRIB 0 0 0 0 0 0 0 0 0 0 0 0 0"});
    EXPECT_TRUE(cw->CostWorksheets[0]->isChecked());
    QTest::mouseClick(cw->CostWorksheets[0], Qt::LeftButton);
    // Unticking the worksheet box replaces the distribution with a plain cost of 0 for that phase.
    EXPECT_EQ(sent.lines.back(), "RQCOST 0");
    EXPECT_FALSE(cw->CostWorksheets[0]->isChecked());
}

TEST_F(ComponentFormTest, TheMaintenanceStyleRadiosSwitchTheEstimateDirectly)
{
    CreateWithComponentWindow();
    Command("dsi 10000");
    Page(4);
    ASSERT_EQ(CurrentEstimate->MaintenanceStyle, 1);
    EXPECT_TRUE(cw->COCOMOII_MN->isChecked());
    EXPECT_TRUE(cw->AMCF->isEnabled());
    EXPECT_FALSE(cw->PACT->isEnabled());
    sent.lines.clear();
    CurrentEstimate->Modified = 0;
    // The point lies at the left, on the round mark. The middle of a wide radio button can be
    // beyond its text, where a click does not count.
    QTest::mouseClick(cw->COCOMOII_MN, Qt::LeftButton, {}, QPoint(8, 10));  // already chosen: nothing
    EXPECT_TRUE(sent.lines.empty());
    EXPECT_EQ(CurrentEstimate->Modified, 0);
    QTest::mouseClick(cw->COCOMO81_MN, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(CurrentEstimate->MaintenanceStyle, 0);
    EXPECT_EQ(sent.lines, std::vector<std::string>{});  // "goto .c" goes straight to the command layer
    // The style is set in the estimate without a recorded command, so the flag and the fresh
    // results show that the change was both noted and calculated.
    EXPECT_EQ(CurrentEstimate->Modified, 1);
    EXPECT_EQ(CurrentEstimate->ResultsStale, 0);
    EXPECT_TRUE(cw->COCOMO81_MN->isChecked());
    EXPECT_FALSE(cw->COCOMOII_MN->isChecked());
    EXPECT_TRUE(cw->PACT->isEnabled());
    EXPECT_FALSE(cw->AMCF->isEnabled());
    EXPECT_FALSE(cw->SUMNButton->isEnabled());
    // Below the top component the style is not chosen.
    Command("subcomp Part");
    EXPECT_FALSE(cw->COCOMO81_MN->isEnabled());
    EXPECT_FALSE(cw->COCOMOII_MN->isEnabled());
}

TEST_F(ComponentFormTest, SizesShowWhereTheyComeFrom)
{
    CreateWithComponentWindow();
    Command("dsi 12000");
    EXPECT_EQ(Label(cw->CSource), "SLOC");
    EXPECT_EQ(cw->CEDSI->Text(), "   12000");
    EXPECT_EQ(Label(cw->SBEDSI), "   12,000");  // eight digits wide, the comma besides
    EXPECT_EQ(Label(cw->CWEDSI), "   12,000");  // the Cost Drivers page's size, as wide
    EXPECT_EQ(Label(cw->AdaptationEDSI_B), "n/a");
    // An adaptation size takes over from the entered one: the entry field then shows "n/a",
    // right-aligned in its eight places.
    Command("adsi 4000");
    EXPECT_EQ(Label(cw->CSource), "Adaptation");
    EXPECT_EQ(cw->CEDSI->Text(), "     n/a");
    EXPECT_NE(Label(cw->AdaptationEDSI_B), "n/a");
    Command("subcomp Part");
    Command("dsi 3000");
    // Back at the top, the component has a child and its size comes from there, although it still
    // had an adaptation size of its own before.
    Command("goto .u");
    EXPECT_EQ(Label(cw->CSource), "Subcomponents");
    EXPECT_EQ(Label(cw->SizeBefore), "n/a");
    EXPECT_EQ(Label(cw->SUBCEDSI), Label(cw->SBEDSI));
}

// ---- Pictures ---------------------------------------------------------------------------------------

TEST_F(ComponentFormTest, PicturesOfEveryPage)
{
    const QString example = QDir(QStringLiteral(QX_TEST_DATA "/../../examples")).absoluteFilePath("example.cmd");
    // The example is passed as a program parameter, so it is loaded by the normal start-up.
    CreateWithComponentWindow({S(example)});
    const QString folder = QStringLiteral(QX_BIN_DIR "/../screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    const char* const pages[7] = {"cost_drivers", "size", "adaptation", "function_points", "maintenance", "costs",
                                  "description"};
    for (const char* model : {"COCOMO_II.97", "COCOMO_85"}) {
        Command(std::string("dbselect ") + model);
        // The pictures show the first subcomponent. Going back up after the seven pages lets the
        // second model start from the same component.
        Command("goto .d");
        for (int p = 0; p < 7; ++p) {
            Page(p);
            // With no active control, no field is being edited in the picture.
            SetActiveControl(cw, nullptr);
            QApplication::processEvents();
            const QImage image = cw->grab().toImage();
            EXPECT_EQ(image.size(), cw->size());
            // The conversion to std::string makes this a comparison of text; two character
            // pointers would be compared by address.
            const QString file = QString("component_window_%1_%2.png").arg(model == std::string("COCOMO_85") ? "cocomo85" : "cocomo2").arg(pages[p]);
            EXPECT_TRUE(image.save(folder + "/" + file)) << file.toStdString();
        }
        Command("goto .u");
    }
}

}  // namespace
