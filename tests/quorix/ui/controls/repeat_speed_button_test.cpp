/*
 * Tests the repeating speed button with a timer moved by hand, and the spin and speed buttons by
 * their events, stacking order and pixels. A press arms one timer shared by the buttons; it fires
 * after 400 ms and then every 100 ms while the pointer stays on the button, and a release over the
 * button clicks once more. Time passes for the timer only through timer.Advance, so click counts
 * are exact.
 */
#include "gui_fixture.h"

#include "ui/controls/bevel_speed_button.h"
#include "ui/controls/spin_button.h"

#include <QImage>
#include <QMouseEvent>

#include <stdexcept>

namespace {

class RepeatTest : public GuiTest {
protected:
    // The form owns both buttons. They stand apart at x 0 and 50, each 25 wide, so a press on one
    // cannot land on the other.
    void SetUp() override
    {
        GuiTest::SetUp();
        form.resize(200, 100);
        for (auto** b : {&first, &second}) {
            *b = new TMyTimerSpeedButton(&form);
            (*b)->resize(25, 25);
        }
        second->move(50, 0);
        first->OnClick = [this](QObject*) { ++firstClicks; };
        second->OnClick = [this](QObject*) { ++secondClicks; };
        ShowActive(&form);
    }
    // Builds the move by hand with the left button held, as a drag off the button would deliver
    // it. sendEvent handles it before returning, so the next Advance already sees the new
    // position.
    static void Move(QWidget* w, QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }

    TQuorixForm form;
    TMyTimerSpeedButton* first = nullptr;
    TMyTimerSpeedButton* second = nullptr;
    int firstClicks = 0;
    int secondClicks = 0;
};

struct HoldCase {
    int heldMs;
    int clicks;  // the repeats and the click of the release
};

class RepeatTimingTest : public RepeatTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(RepeatTimingTest, ClicksWhileHeld)
{
    QTest::mousePress(first, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(firstClicks, 0);  // the press itself clicks nothing
    timer.Advance(GetParam().heldMs);
    QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(firstClicks, GetParam().clicks);
    EXPECT_FALSE(timer.Enabled());
}

// The values sit on both sides of the limits. At 399 ms only the release clicks; at 1000 ms the
// timer has fired at 400, 500 and so on up to 1000, seven times, and the release makes eight.
INSTANTIATE_TEST_SUITE_P(Holds, RepeatTimingTest,
                         ::testing::Values(HoldCase{0, 1}, HoldCase{399, 1}, HoldCase{400, 2}, HoldCase{499, 2},
                                           HoldCase{500, 3}, HoldCase{1000, 8}));

TEST_F(RepeatTest, FirstRepeatAfter400ThenEvery100)
{
    QTest::mousePress(first, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 400);
    timer.Advance(400);
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(timer.Interval(), 100);
    QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(10, 10));
}

// The timer keeps running while the pointer is off, and its ticks click nothing. Back on the
// button there is no new wait of 400 ms: 200 ms give two clicks, making 3, and the release the
// fourth.
TEST_F(RepeatTest, MovingOffPausesAndMovingBackResumes)
{
    QTest::mousePress(first, Qt::LeftButton, {}, QPoint(10, 10));
    timer.Advance(400);
    ASSERT_EQ(firstClicks, 1);
    Move(first, QPoint(100, 100));
    timer.Advance(300);
    EXPECT_EQ(firstClicks, 1);
    EXPECT_TRUE(timer.Enabled());  // paused, not stopped
    Move(first, QPoint(10, 10));
    timer.Advance(200);
    EXPECT_EQ(firstClicks, 3);
    QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(firstClicks, 4);
}

TEST_F(RepeatTest, ReleasedOffTheButtonAddsNoClick)
{
    QTest::mousePress(first, Qt::LeftButton, {}, QPoint(10, 10));
    timer.Advance(400);
    Move(first, QPoint(100, 100));
    QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(firstClicks, 1);
}

// Time starts anew with the second press: 500 ms later it has fired at 400 and 500, so
// secondClicks is 2. The first button gets nothing more although it was never released.
TEST_F(RepeatTest, AnotherButtonTakesTheOneTimerOver)
{
    QTest::mousePress(first, Qt::LeftButton, {}, QPoint(10, 10));
    timer.Advance(450);
    ASSERT_EQ(firstClicks, 1);
    // The first is stuck down (its release never came); the second arms the timer anew.
    QTest::mousePress(second, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(timer.Interval(), 400);
    timer.Advance(500);
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(secondClicks, 2);
    QTest::mouseRelease(second, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(secondClicks, 3);
}

// The timer has to stop, or a held button would bring up a box at each tick. The count is read
// before the release, because a release over the button is a click too.
TEST_F(RepeatTest, FailingClickStopsTheTimerAndIsShown)
{
    first->OnClick = [](QObject*) { throw std::runtime_error("Integer overflow"); };
    QTest::mousePress(first, Qt::LeftButton, {}, QPoint(10, 10));
    timer.Advance(400);
    EXPECT_FALSE(timer.Enabled());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Integer overflow");
    QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(10, 10));
}

class SpinTest : public GuiTest {};

// The handlers receive the spin button and not the half that was clicked. Both halves are 10 high
// and the lower one starts at 9, so they share row 9.
TEST_F(SpinTest, HalvesFireTheirEventsWithTheSpinButtonAsSender)
{
    TMySpinButton spin;
    std::vector<std::pair<std::string, QObject*>> fired;
    spin.OnUpClick = [&](QObject* s) { fired.push_back({"up", s}); };
    spin.OnDownClick = [&](QObject* s) { fired.push_back({"down", s}); };
    QTest::mouseClick(spin.UpButton, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(spin.DownButton, Qt::LeftButton, {}, QPoint(5, 5));
    const std::vector<std::pair<std::string, QObject*>> want = {{"up", &spin}, {"down", &spin}};
    EXPECT_EQ(fired, want);
    EXPECT_EQ(spin.UpButton->geometry(), QRect(0, 0, 19, 10));
    EXPECT_EQ(spin.DownButton->geometry(), QRect(0, 9, 19, 10));
}

// The point 9,9 lies in the shared row, so childAt tells which half is in front. An enabled half
// is raised only while the other is disabled; the setter raises it even if it was enabled before.
TEST_F(SpinTest, EnabledHalfComesToTheFrontOverTheSharedRow)
{
    TMySpinButton spin;
    spin.SetDownEnabled(false);
    spin.SetUpEnabled(true);
    EXPECT_EQ(spin.childAt(9, 9), spin.UpButton);
    spin.SetDownEnabled(true);  // the up half is enabled: nothing moves
    EXPECT_EQ(spin.childAt(9, 9), spin.UpButton);
    spin.SetUpEnabled(false);
    spin.SetDownEnabled(true);
    EXPECT_EQ(spin.childAt(9, 9), spin.DownButton);
}

// Equal cache keys mean the very same picture. NumGlyphs is first set to 1 so that the 4
// afterwards must come from SetUpGlyph.
TEST_F(SpinTest, NullGlyphChangesNothing)
{
    TMySpinButton spin;
    const qint64 before = spin.UpButton->Glyph().cacheKey();
    spin.SetUpGlyph(QPixmap());
    EXPECT_EQ(spin.UpButton->Glyph().cacheKey(), before);
    QPixmap strip(40, 8);
    strip.fill(Qt::red);
    spin.UpButton->SetNumGlyphs(1);
    spin.SetUpGlyph(strip);
    EXPECT_EQ(spin.UpButton->NumGlyphs(), 4);
    EXPECT_EQ(spin.UpButton->Glyph().cacheKey(), strip.cacheKey());
}

// Each frame of the strip drawn as rows of '#' (ink) and '.' (clear); frame 1,
// the disabled one, is grey and the others black.
TEST_F(SpinTest, ArrowStripFramesHaveTheirShape)
{
    struct Case {
        bool up;
        int rows;
        std::vector<std::string> shape;
    };
    // Rows are 1, 3, 5 and 7 pixels wide, centred on column 4. The top row stays clear, and an
    // arrow of three rows leaves the bottom row clear as well.
    const Case cases[] = {
        {true, 4, {".........", "....#....", "...###...", "..#####..", ".#######."}},
        {false, 4, {".........", ".#######.", "..#####..", "...###...", "....#...."}},
        {true, 3, {".........", "....#....", "...###...", "..#####..", "........."}},
        {false, 3, {".........", "..#####..", "...###...", "....#....", "........."}},
    };
    for (const Case& c : cases) {
        const QImage strip = SpinArrowStrip(c.up, c.rows).toImage();
        ASSERT_EQ(strip.size(), QSize(36, 5));
        for (int frame = 0; frame < 4; ++frame) {
            const QRgb ink = frame == 1 ? qRgb(128, 128, 128) : qRgb(0, 0, 0);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 9; ++x) {
                    const QRgb px = strip.pixel(frame * 9 + x, y);
                    const bool inked = c.shape[y][x] == '#';
                    SCOPED_TRACE(testing::Message() << "up " << c.up << " rows " << c.rows << " frame " << frame
                                                    << " at " << x << "," << y);
                    EXPECT_EQ(qAlpha(px) != 0, inked);
                    if (inked) {
                        EXPECT_EQ(px | 0xff000000u, ink);
                    }
                }
        }
    }
}

// The bevel of the face: the second row of pixels below the frame is light
// on a two-pixel button and face-coloured on an ordinary one.
TEST_F(SpinTest, TwoBitButtonDrawsATwoPixelBevel)
{
    TSpeedButton one;
    TTwoBitSpeedButton two;
    one.resize(25, 25);
    two.resize(25, 25);
    const QImage a = one.grab().toImage();
    const QImage b = two.grab().toImage();
    const QColor face = one.palette().color(QPalette::Button);
    EXPECT_EQ(QColor(a.pixel(12, 1)), QColor(Qt::white));
    EXPECT_EQ(QColor(b.pixel(12, 1)), QColor(Qt::white));
    EXPECT_EQ(QColor(a.pixel(12, 2)), face);
    EXPECT_EQ(QColor(b.pixel(12, 2)), QColor(Qt::white));
    // Row 22 mirrors row 2 on a button 25 high (24 - 2), so the second bevel pixel is dark here
    // where it is white at the top.
    EXPECT_EQ(QColor(b.pixel(12, 22)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(a.pixel(12, 22)), face);
}

// A click on one button of the group releases the other. AllowAllUp belongs to the single button:
// a has it and goes up on its second click, while b stays down.
TEST_F(SpinTest, GroupedSpeedButtonsStayDownOneAtATime)
{
    QWidget bar;
    auto* a = new TSpeedButton(&bar);
    auto* b = new TSpeedButton(&bar);
    for (auto* s : {a, b}) s->SetGroupIndex(1);
    a->SetAllowAllUp(true);
    a->Click();
    EXPECT_TRUE(a->Down());
    b->Click();
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    b->Click();  // no AllowAllUp: stays down
    EXPECT_TRUE(b->Down());
    a->Click();
    a->Click();  // AllowAllUp: up again
    EXPECT_FALSE(a->Down());
    EXPECT_FALSE(b->Down());
}

}  // namespace
