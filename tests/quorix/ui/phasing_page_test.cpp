// The Increment Phasing page of the estimate window, used as a user does:
// clicks on the picture's cells and arrows, delays typed into the floating
// field, the start-point switches, Reset, and pictures of the page.
#include "estimate_window_fixture.h"

#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "ui/controls/bevel_speed_button.h"
#include "ui/phasing_geometry.h"
#include "ui/phasing_page.h"
#include "ui/totals_panel.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Shown(const QLabel* label) { return label->text().trimmed().toStdString(); }

constexpr int kPhasingPage = 2;

class PhasingPageTest : public EstimateWindowTest {
protected:
    void SetUp() override
    {
        EstimateWindowTest::SetUp();
        if (HasFatalFailure()) return;
        Create();
        ShowActive(form.get());
        page = form->PhasingPage;
    }


    // Components of `count` increments under the top component, the later
    // ones smaller.
    void MakeIncrements(int count)
    {
        Command("rename Top");
        for (int i = 1; i <= count; ++i) {
            Command("goto Top");
            Command("subcomp Part" + std::to_string(i));
            Command("dsi " + std::to_string(12000 - 400 * i));
            Command("increment " + std::to_string(i));
        }
        Command("goto Top");
    }

    void ShowPage()
    {
        form->TabSet1->setCurrentIndex(kPhasingPage);
        QApplication::processEvents();
    }

    // Presses the mouse at one point of the picture and releases it at
    // another, after scrolling the first into view.
    void Drag(int x, int y, int toX, int toY)
    {
        page->PhasingScrollBox->ensureVisible(x, y, 40, 40);
        QApplication::processEvents();
        QTest::mousePress(page->PhasingPaintBox, Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseRelease(page->PhasingPaintBox, Qt::LeftButton, {}, QPoint(toX, toY));
        QApplication::processEvents();
    }
    void Click(int x, int y) { Drag(x, y, x, y); }

    void Type(const char* keys)
    {
        QTest::keyClicks(page->DELAYMyEdit, keys);
        QApplication::processEvents();
    }
    void Key(Qt::Key key)
    {
        QTest::keyClick(page->DELAYMyEdit, key);
        QApplication::processEvents();
    }

    long Count(const std::string& line) const { return std::count(sent.lines.begin(), sent.lines.end(), line); }

    TEstimate& Est() { return *CurrentEstimate; }
    uint8_t Milestone(int i) { return Est().Phasing.Milestones[i - 2]; }
    float Delay(int increment, int phase) { return Est().Phasing.Delays[phase][increment - 1]; }
    std::string TotalDuration() { return Shown(form->AutoEstPanel->TotalDuration); }
    QPoint FieldPlace() const { return page->DELAYMyEdit->pos(); }

    TPhasingPage* page = nullptr;
};

// The default estimate starts increments 2..20 at PDW, each at the previous
// increment's UTC: increment 1 spans 20..170 at top 2, increment 2 120..240
// at top 37, increment 3 190..310 at top 72.

TEST_F(PhasingPageTest, ShowingThePageFocusesTheFieldOnTheFirstCell)
{
    ShowPage();
    EXPECT_TRUE(page->DELAYMyEdit->isVisible());
    EXPECT_TRUE(page->DELAYMyEdit->hasFocus());
    EXPECT_TRUE(page->DELAYMyEdit->IsEditing());
    EXPECT_EQ(FieldPlace(), QPoint(20, 2));
    EXPECT_EQ(page->DELAYMyEdit->QuorixCommand, "WSDELAY  1 0");
    EXPECT_EQ(page->DELAYMyEdit->QuorixFormat, "PX.X");
    EXPECT_TRUE(page->PDWRadioButton->isChecked());
}

TEST_F(PhasingPageTest, AClickAtAPhaseSelectsItAndTheFieldSendsItsDelay)
{
    MakeIncrements(1);
    ShowPage();
    const std::string before = TotalDuration();
    EXPECT_NE(Shown(form->AutoEstPanel->RQDuration), "");

    Click(145, 17);  // increment 1, left + 125: IT
    EXPECT_EQ(page->SelectedIncrement, 1);
    EXPECT_EQ(page->SelectedPhase, 4);
    EXPECT_EQ(FieldPlace(), QPoint(140, 2));
    EXPECT_EQ(page->DELAYMyEdit->QuorixCommand, "WSDELAY  1 4");
    EXPECT_EQ(page->DELAYMyEdit->QuorixFormat, "XX.X");
    EXPECT_TRUE(page->DELAYMyEdit->hasFocus());

    sent.lines.clear();
    Type("2.5");
    Key(Qt::Key_Return);
    ASSERT_EQ(sent.lines.size(), 1u);
    EXPECT_EQ(sent.lines[0], "WSDELAY  1 4 2.5");
    EXPECT_FLOAT_EQ(Delay(1, 4), 2.5f);
    // The project ends later, and with a delay the phase durations no longer add up.
    EXPECT_NE(TotalDuration(), before);
    EXPECT_EQ(Shown(form->AutoEstPanel->RQDuration), "");
    // The field stays in edit for the next value, its text selected.
    EXPECT_TRUE(page->DELAYMyEdit->hasFocus());
    EXPECT_TRUE(page->DELAYMyEdit->IsEditing());
    EXPECT_EQ(page->DELAYMyEdit->selectedText(), QString("2.5"));

    // The next cell: the field moves there with that cell's value.
    Click(121, 52);  // increment 2, PD, its first phase
    EXPECT_EQ(FieldPlace(), QPoint(120, 37));
    EXPECT_EQ(page->DELAYMyEdit->QuorixCommand, "WSDELAY  2 1");
    EXPECT_EQ(page->DELAYMyEdit->QuorixFormat, "PX.X");
    Type("-1");
    Click(145, 17);  // leaving the cell by a click sends what was typed
    EXPECT_EQ(sent.lines.back(), "WSDELAY  2 1 -1");
    EXPECT_FLOAT_EQ(Delay(2, 1), -1.0f);
    EXPECT_EQ(page->DELAYMyEdit->QuorixCommand, "WSDELAY  1 4");
}

TEST_F(PhasingPageTest, AMouseMovedFourPixelsBeforeItsReleaseIsNoClick)
{
    ShowPage();
    struct Case {
        int dx, dy;
        bool selects;
    } cases[] = {{0, 0, true}, {3, 0, true}, {-3, 3, true}, {4, 0, false}, {0, -4, false}, {-4, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        page->SelectedIncrement = 1;
        page->SelectedPhase = 0;
        page->DrawPhasing();
        Drag(85, 15, 85 + c.dx, 15 + c.dy);  // increment 1, DD
        EXPECT_EQ(page->SelectedPhase, c.selects ? 2 : 0);
        EXPECT_EQ(FieldPlace(), c.selects ? QPoint(80, 2) : QPoint(20, 2));
    }
}

TEST_F(PhasingPageTest, ClicksOutsideEveryBarChangeNothing)
{
    ShowPage();
    const TPhasing before = Est().Phasing;
    sent.lines.clear();
    for (QPoint p : {QPoint(20, 17), QPoint(170, 17), QPoint(60, 34), QPoint(300, 17), QPoint(60, 2)}) Click(p.x(), p.y());
    EXPECT_EQ(page->SelectedPhase, 0);
    EXPECT_EQ(FieldPlace(), QPoint(20, 2));
    EXPECT_TRUE(sent.lines.empty());
    EXPECT_EQ(std::memcmp(&before, &Est().Phasing, sizeof before), 0);
}

TEST_F(PhasingPageTest, ArrowsMoveAnIncrementOneMilestoneAndRecalculate)
{
    MakeIncrements(3);
    ShowPage();
    Est().Modified = 0;
    const std::string atUtc = TotalDuration();
    sent.lines.clear();

    Click(245, 52);  // increment 2's right arrow: from UTC to FQT
    EXPECT_EQ(Milestone(2), 6);
    EXPECT_EQ(Milestone(3), 5);
    EXPECT_TRUE(Est().Modified);
    EXPECT_EQ(Count("GOTO .c"), 1);
    EXPECT_FALSE(Est().ResultsStale);
    const std::string atFqt = TotalDuration();
    EXPECT_NE(atFqt, atUtc);
    EXPECT_TRUE(page->DELAYMyEdit->hasFocus());

    // FQT is the last milestone: the arrow, now 30 pixels further right, does nothing.
    Click(275, 52);
    EXPECT_EQ(Milestone(2), 6);
    EXPECT_EQ(Count("GOTO .c"), 1);

    Click(145, 52);  // the left arrow, moved along with the bar
    EXPECT_EQ(Milestone(2), 5);
    EXPECT_EQ(TotalDuration(), atUtc);

    // No milestone before the start point.
    Command("wsmilestone 2 2");
    sent.lines.clear();
    Click(45, 52);
    EXPECT_EQ(Milestone(2), 2);
    EXPECT_TRUE(sent.lines.empty());
}

TEST_F(PhasingPageTest, TheFieldRefusesWhatItsFormatDoesNotAllow)
{
    ShowPage();
    Click(55, 17);  // increment 1, PD: no negative delay
    EXPECT_EQ(page->DELAYMyEdit->QuorixFormat, "XX.X");
    Type("a-");
    EXPECT_EQ(beeper.beeps.size(), 2u);
    EXPECT_EQ(page->DELAYMyEdit->Text(), "0.0");

    Click(25, 17);  // RQ may start early, but not by ten months
    beeper.beeps.clear();
    sent.lines.clear();
    Type("-10");
    EXPECT_EQ(beeper.beeps.size(), 1u);
    EXPECT_EQ(page->DELAYMyEdit->Text(), "-1");
    Key(Qt::Key_Return);
    EXPECT_EQ(sent.lines, std::vector<std::string>{"WSDELAY  1 0 -1"});
    EXPECT_FLOAT_EQ(Delay(1, 0), -1.0f);
}

TEST_F(PhasingPageTest, AValueTheCommandRefusesLeavesTheStoredDelayOnShow)
{
    Command("wsdelay 1 0 1.5");
    ShowPage();
    Type("-");  // the format lets a lone sign through while typing
    Key(Qt::Key_Return);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("Invalid argument."), std::string::npos);
    EXPECT_FLOAT_EQ(Delay(1, 0), 1.5f);
    EXPECT_EQ(page->DELAYMyEdit->Text(), "1.5");
    EXPECT_TRUE(page->DELAYMyEdit->IsEditing());
}

TEST_F(PhasingPageTest, StartPointSwitchesSendOnlyAChange)
{
    MakeIncrements(3);
    Command("wsdelay 2 1 2");
    ShowPage();
    sent.lines.clear();

    QTest::mouseClick(page->PDRRadioButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(sent.lines, std::vector<std::string>{"WSSTARTPOINT 3"});
    EXPECT_EQ(Est().StartPoint, 3);
    for (int i = 2; i <= kMaxIncrement; ++i) EXPECT_GE(Milestone(i), 3) << i;
    EXPECT_FLOAT_EQ(Delay(2, 1), 0.0f);  // PD is no longer shown
    EXPECT_TRUE(page->DELAYMyEdit->hasFocus());
    EXPECT_TRUE(page->PDRRadioButton->isChecked());

    // Clicking the switch of the stored start point sends nothing.
    QTest::mouseClick(page->PDRRadioButton, Qt::LeftButton);
    EXPECT_EQ(sent.lines.size(), 1u);

    // Under PDR the field never stands on RQ or PD of bars 2..20.
    page->SelectedIncrement = 2;
    page->SelectedPhase = 0;
    page->DrawPhasing();
    EXPECT_EQ(page->SelectedPhase, 2);
    EXPECT_EQ(page->DELAYMyEdit->QuorixCommand, "WSDELAY  2 2");
    EXPECT_EQ(page->DELAYMyEdit->QuorixFormat, "PX.X");

    // A start point set by a command checks its switch when the picture is drawn.
    Command("wsstartpoint 1");
    QApplication::processEvents();
    EXPECT_TRUE(page->SSRRadioButton->isChecked());
    EXPECT_FALSE(page->PDRRadioButton->isChecked());
}

TEST_F(PhasingPageTest, ResetPutsBackThePhasingOfWhenThePageWasShown)
{
    MakeIncrements(3);
    Command("wsdelay 1 0 1");  // before the page shows: kept by Reset
    const std::string shownTotals = TotalDuration();
    ShowPage();
    const uint8_t startPoint = Est().StartPoint;
    const TPhasing shown = Est().Phasing;

    Click(245, 52);  // increment 2 later
    Click(195, 87);  // increment 3 earlier
    Click(255, 87);  // a delay in increment 3's CT
    Type("4");
    QTest::mouseClick(page->SSRRadioButton, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(TotalDuration(), shownTotals);
    Est().Modified = 0;
    sent.lines.clear();

    QTest::mouseClick(page->ResetPhasingButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Est().StartPoint, startPoint);
    EXPECT_EQ(std::memcmp(shown.Milestones, Est().Phasing.Milestones, sizeof shown.Milestones), 0);
    EXPECT_EQ(std::memcmp(shown.Delays, Est().Phasing.Delays, sizeof shown.Delays), 0);
    EXPECT_FLOAT_EQ(Delay(1, 0), 1.0f);
    EXPECT_EQ(TotalDuration(), shownTotals);
    EXPECT_TRUE(Est().Modified);
    EXPECT_EQ(sent.lines, std::vector<std::string>{"GOTO .c"});
    EXPECT_EQ(FieldPlace(), QPoint(20, 2));
    EXPECT_TRUE(page->DELAYMyEdit->hasFocus());
    EXPECT_TRUE(page->PDWRadioButton->isChecked());

    // Reset with nothing changed still marks the estimate modified.
    Est().Modified = 0;
    QTest::mouseClick(page->ResetPhasingButton, Qt::LeftButton);
    EXPECT_TRUE(Est().Modified);
}

TEST_F(PhasingPageTest, ResetKeepsToTheEstimateThatIsCurrent)
{
    Command("wsstartpoint 3");
    Command("estcreate Other");
    Command("wsdelay 1 2 7");
    ShowPage();
    Command("estselect Estimate1");
    QTest::mouseClick(page->ResetPhasingButton, Qt::LeftButton);
    EXPECT_EQ(Est().StartPoint, 3);
    EXPECT_FLOAT_EQ(Delay(1, 2), 0.0f);
    const TEstimate* other = FindEstimate("Other");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->StartPoint, 2);
    EXPECT_FLOAT_EQ(other->Phasing.Delays[2][0], 7.0f);
}

// ---- Pictures of the page ---------------------------------------------------------------

TEST_F(PhasingPageTest, PicturesOfThePage)
{
    const QString folder = QStringLiteral(QX_BIN_DIR "/../screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    auto save = [&](QWidget* w, const char* file) {
        QApplication::processEvents();
        const QImage image = w->grab().toImage();
        EXPECT_EQ(image.size(), w->size()) << file;
        EXPECT_TRUE(image.save(folder + "/" + file)) << file;
    };

    // One increment, as a new estimate has it.
    Command("dsi 20000");
    ShowPage();
    EXPECT_EQ(Shown(form->AutoEstPanel->IncrementLabel), "Totals for entire Project");
    save(form.get(), "phasing_page_1_increment.png");

    // Three increments from SSR, with a few delays and one moved milestone.
    Command("estcreate Three");
    MakeIncrements(3);
    Command("wsstartpoint 1");
    Command("wsdelay 1 0 1.5");
    Command("wsdelay 2 1 -0.5");
    Command("wsdelay 3 3 2");
    Command("wsmilestone 3 4");
    EXPECT_EQ(Shown(form->AutoEstPanel->IncrementLabel), "Totals for all 3 Increments");
    save(form.get(), "phasing_page_3_increments.png");

    // Twenty increments: the page, and the whole picture scrolled through.
    Command("estcreate Twenty");
    MakeIncrements(20);
    EXPECT_EQ(Shown(form->AutoEstPanel->IncrementLabel), "Totals for all 20 Increments");
    save(form.get(), "phasing_page_20_increments.png");
    Click(1381, 690);  // the last increment's first cell
    EXPECT_EQ(page->DELAYMyEdit->QuorixCommand, "WSDELAY 20 1");
    save(form.get(), "phasing_page_20_increments_scrolled.png");
    save(page->PhasingPaintBox, "phasing_picture_20_increments.png");
}

}  // namespace
