/*
 * Checks how forms look and behave as windows: scheme colours, fonts, printing, size limits,
 * scrolling, committing a pending edit and reporting exceptions. The colour tests set the
 * fixture's colors first and then call the rule under test, which reads them at that moment.
 * Results are read back from palettes, geometry, pixels of the printed page and the fixture's
 * recorders. Globals such as the window side and the sign windows are pointed at locals and taken
 * back before a test returns.
 */
#include "gui_fixture.h"

#include "core/state.h"
#include "core/window_side.h"
#include "platform/shape.h"
#include "ui/controls/bevel_speed_button.h"
#include "ui/controls/combo_box.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <stdexcept>

namespace {

class FormLookTest : public GuiTest {};

struct GrayCase {
    QColor grayText;
    QColor buttonFace;
    QColor expected;
};

// Gray text that equals the button face would vanish, so 192 on 192 is expected to turn into 128.
// A gray that differs from the face is kept, and 128 on 128 stays 128.
TEST_F(FormLookTest, GrayTextStaysReadableOnTheButtonFace)
{
    const GrayCase cases[] = {
        {QColor(192, 192, 192), QColor(192, 192, 192), QColor(128, 128, 128)},
        {QColor(100, 100, 100), QColor(192, 192, 192), QColor(100, 100, 100)},
        {QColor(128, 128, 128), QColor(128, 128, 128), QColor(128, 128, 128)},
    };
    for (const auto& c : cases) {
        colors.grayText = c.grayText;
        colors.buttonFace = c.buttonFace;
        EXPECT_EQ(GrayTextColor(), c.expected) << c.grayText.name().toStdString();
    }
}

// White window text calls for a dark hint background. Going back to black shows that the rule left
// DefaultHintColor itself untouched, since the first colour returns.
TEST_F(FormLookTest, HintColourFollowsTheWindowText)
{
    DefaultHintColor = QColor(255, 255, 225);
    colors.windowText = Qt::white;
    ApplyHintColorRule();
    EXPECT_EQ(ApplicationHintColor(), QColor(128, 128, 128));
    colors.windowText = Qt::black;
    ApplyHintColorRule();
    EXPECT_EQ(ApplicationHintColor(), QColor(255, 255, 225));
}

// Edits, labels, buttons and shapes take their colours from the scheme, but colours set on purpose
// survive: the white DELAYMyEdit, the blue label and the black label inside DBInfoPanel. The
// controls must exist before SetFormColors runs, as it colours what it finds on the form.
TEST_F(FormLookTest, ControlsTakeTheSchemeByClass)
{
    // A dark scheme.
    colors.windowText = QColor(255, 255, 255);
    colors.window = QColor(0, 0, 64);
    colors.buttonText = QColor(255, 255, 0);

    TQuorixForm form;
    auto* edit = new TMyEdit(&form);
    auto* delay = new TMyEdit(&form);
    delay->setObjectName(QStringLiteral("DELAYMyEdit"));
    QPalette white = delay->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    delay->setPalette(white);
    auto* plain = new QLabel(QStringLiteral("Size"), &form);
    auto* blue = new QLabel(QStringLiteral("Note"), &form);
    QPalette bp = blue->palette();
    bp.setColor(QPalette::WindowText, QColor(0, 0, 255));
    blue->setPalette(bp);
    auto* info = new QWidget(&form);
    info->setObjectName(QStringLiteral("DBInfoPanel"));
    auto* infoLabel = new QLabel(QStringLiteral("Model"), info);
    QPalette ip = infoLabel->palette();
    ip.setColor(QPalette::WindowText, Qt::black);
    infoLabel->setPalette(ip);
    auto* button = new QPushButton(QStringLiteral("OK"), &form);
    auto* twoBit = new TTwoBitSpeedButton(&form);
    auto* shape = new TShape(&form);
    // Sits in an unnamed panel instead of directly on the form, which shows that the colouring
    // also goes down into nested widgets.
    auto* inPanel = new QLabel(QStringLiteral("Deep"), new QWidget(&form));

    SetFormColors(&form);

    EXPECT_EQ(edit->palette().color(QPalette::Base), colors.window);
    EXPECT_EQ(edit->palette().color(QPalette::Text), colors.windowText);
    EXPECT_EQ(delay->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(delay->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(plain->palette().color(QPalette::WindowText), colors.windowText);
    EXPECT_EQ(inPanel->palette().color(QPalette::WindowText), colors.windowText);
    EXPECT_EQ(blue->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(infoLabel->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), colors.buttonText);
    EXPECT_EQ(twoBit->palette().color(QPalette::ButtonText), colors.buttonText);
    EXPECT_EQ(shape->PenColor(), colors.windowText);
}

// The traces give sizes in points, the fonts are set in pixels: at 96 dpi 16 pixels are 16 * 72 /
// 96 = 12 points and 12 pixels are 9. So Label1 is named, while the label of 9 points and the edit
// leave no line.
TEST_F(FormLookTest, FontTracesNameControlsOutsideTheHouseStyle)
{
    TRecordingWindowSide side;
    InstallWindowSide(&side);
    DebugOutputOn = true;
    TQuorixForm form;
    form.setWindowTitle(QStringLiteral("Totals"));
    auto* edit = new TMyEdit(&form);
    edit->setObjectName(QStringLiteral("EDSI"));
    auto* label = new QLabel(&form);
    label->setObjectName(QStringLiteral("Label1"));
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(16);
    label->setFont(big);
    auto* fine = new QLabel(&form);
    QFont nine(QStringLiteral("Arial"));
    nine.setPixelSize(12);
    fine->setFont(nine);
    SetFormColors(&form);
    DebugOutputOn = false;
    InstallWindowSide(nullptr);
    const std::vector<std::string> want = {"**** FORM Totals FONT: Arial 9", "Arial 12 Label1"};
    EXPECT_EQ(side.debugLines, want);
}

// The form takes the key before the field sees it. A key that got through could change the text or
// beep, so both are checked along with the page.
TEST_F(FormLookTest, CtrlPPrintsTheWindowAndNeverReachesTheField)
{
    TTestForm form;
    form.PrintScale = TPrintScale::FitToPage;
    ShowActive(&form);
    form.Field->setFocus();
    QTest::keyClick(form.Field, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printer.documentsEnded, 1);
    ASSERT_EQ(printer.pages.size(), 1u);
    EXPECT_EQ(printer.title, "Test Form");
    EXPECT_TRUE(beeper.beeps.empty());
    EXPECT_EQ(form.Field->Text(), "1");
    // Fitted to the page: the picture spans its width.
    const QImage& page = printer.pages[0];
    EXPECT_NE(QColor(page.pixel(page.width() - 2, 5)), QColor(Qt::white));
}

// At 100 dpi the window of two inches by one covers 200 by 100 pixels. The black fill marks its
// edges on the white page: 195,95 lies inside, 205 is past the right edge and 105 below the
// bottom.
TEST_F(FormLookTest, ProportionalPrintKeepsThePictureToScale)
{
    TQuorixForm form;
    form.resize(192, 96);  // two inches by one at 96 dpi
    QPalette p = form.palette();
    p.setColor(QPalette::Window, Qt::black);
    form.setPalette(p);
    form.setAutoFillBackground(true);
    form.PrintForm();
    ASSERT_EQ(printer.pages.size(), 1u);
    const QImage& page = printer.pages[0];  // 100 dpi
    EXPECT_EQ(QColor(page.pixel(195, 95)), QColor(Qt::black));
    EXPECT_EQ(QColor(page.pixel(205, 95)), QColor(Qt::white));
    EXPECT_EQ(QColor(page.pixel(100, 105)), QColor(Qt::white));
}

TEST_F(FormLookTest, WindowStopsAtItsLargestSize)
{
    TQuorixForm form;
    form.resize(300, 200);
    auto* lowest = new QWidget(&form);
    lowest->setGeometry(10, 100, 50, 30);
    // The lowest control ends at 100 + 30 = 130, and the margin of 6 makes the height 136. That
    // height then becomes part of the recorded limit.
    FitClientHeight(&form, lowest, 6);
    EXPECT_EQ(form.height(), 136);
    RecordMaxTrackSize(&form);
    form.resize(500, 400);
    EXPECT_EQ(form.size(), QSize(300, 136));

    // A width of 0 means no limit, and it lifts the height limit too: the window grows to 400
    // although only the width was cleared.
    form.MaxTrackWidth = 0;
    form.ApplyMaxTrackSize();
    form.resize(500, 400);
    EXPECT_EQ(form.size(), QSize(500, 400));
}

TEST_F(FormLookTest, ASmallerWindowScrollsItsControlsBelowTheMenu)
{
    TTestForm form;
    auto* menu = new QMenuBar(&form);
    menu->setNativeMenuBar(false);
    menu->addMenu(QStringLiteral("&File"));
    menu->setGeometry(0, 0, form.width(), 20);
    // The controls stand below the menu, as in the estimate window.
    for (QWidget* w : {static_cast<QWidget*>(form.Above), static_cast<QWidget*>(form.Field),
                       static_cast<QWidget*>(form.Below), static_cast<QWidget*>(form.Button)})
        w->move(w->x(), w->y() + 20);
    form.resize(form.width(), 180);
    form.Button->hide();
    // Called once the menu and the controls have their places. Of the 180 rows the menu keeps 20,
    // which leaves 160 for the scroll box.
    form.SetScrollRanges();
    ShowActive(&form);
    ExpectScrollBarsOnlyBelowTheDesignedSize(&form);

    EXPECT_EQ(form.ScrollBox()->geometry(), QRect(0, 20, 300, 160));
    EXPECT_EQ(menu->parentWidget(), &form);
    EXPECT_EQ(form.Field->geometry(), QRect(10, 40, 200, 24));  // where it stood below the menu
    EXPECT_FALSE(form.Button->isVisible());                     // hidden stays hidden
    EXPECT_TRUE(form.Below->isVisible());

    // A field given the focus by the program comes into view.
    form.resize(150, 70);
    QApplication::processEvents();
    EXPECT_EQ(menu->width(), 150);
    // Scrolled back to the corner first, so that Below is out of sight and only the focus change
    // can bring it into view.
    form.ScrollBox()->verticalScrollBar()->setValue(0);
    form.ScrollBox()->horizontalScrollBar()->setValue(0);
    QApplication::processEvents();
    EXPECT_TRUE(ShownPart(&form, form.Below).isEmpty());
    form.Below->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // Only the caret has to be visible, because the window is now 150 wide and a field may be
    // wider than that. Its rectangle is in field coordinates and is mapped to the viewport for the
    // comparison.
    const QRect caret = form.Below->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_TRUE(ShownPart(&form, form.Below).contains(caret.translated(form.Below->mapTo(form.ScrollBox()->viewport(), QPoint(0, 0)))));
}

// The first commit ends the edit, so the second finds nothing pending and sends no line.
TEST_F(FormLookTest, CommitActiveInputSendsThePendingValueOnce)
{
    TTestForm form;
    ShowActive(&form);
    form.Field->setFocus();
    QTest::keyClick(form.Field, '7');
    CommitActiveInput(&form);
    CommitActiveInput(&form);
    EXPECT_EQ(sent.lines, std::vector<std::string>{"Fie 7"});
    // No control has the focus: the form itself holds it.
    EXPECT_EQ(QApplication::focusWidget(), &form);
}

TEST_F(FormLookTest, CommitActiveInputOfAnInactiveWindow)
{
    TTestForm form;
    ShowActive(&form);
    form.Field->setFocus();
    QTest::keyClick(form.Field, '7');
    // A window that commits on its own deactivation: the field has lost the
    // focus already, and its value went with it.
    QWidget other;
    ShowActive(&other);
    CommitActiveInput(&form);
    EXPECT_EQ(sent.lines, std::vector<std::string>{"Fie 7"});
}

// If even the error box fails, the yellow window is the last sign of the exception. The failed
// attempt is not recorded in boxes.shown, so the later throw of an int, which carries no text,
// gives the only entry.
TEST_F(FormLookTest, FailingErrorBoxTurnsTheSignWindowsYellow)
{
    QWidget main;
    SetExceptionSignWindows({&main});
    boxes.throwOnShow = true;
    Guarded([] { throw std::runtime_error("Range check error"); });
    EXPECT_EQ(main.palette().color(QPalette::Window), QColor(Qt::yellow));
    boxes.throwOnShow = false;
    Guarded([] { throw 42; });
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Unknown exception.");
    // Empties the list while main still exists, so no pointer to a destroyed widget stays behind.
    SetExceptionSignWindows({});
}

// QFontInfo reports the font really in use, not the one asked for, so this also fails where the
// two families are not installed.
TEST_F(FormLookTest, HouseFacesComeFromTheMetricCompatibleFonts)
{
    const QFontInfo house(HouseFont());
    const QFontInfo edit(EditFont());
    EXPECT_EQ(house.family().toStdString(), "Liberation Sans");
    EXPECT_EQ(house.pixelSize(), 12);
    EXPECT_TRUE(house.bold());
    EXPECT_EQ(edit.family().toStdString(), "Liberation Mono");
    EXPECT_EQ(edit.pixelSize(), 13);
    EXPECT_TRUE(QFontInfo(TMyEdit().font()).fixedPitch());
}

TEST_F(FormLookTest, ComboColourOnlyOnOldWindows)
{
    TMyComboBox combo;
    // The colour is read from the Active group on purpose: disabling the box switches the group it
    // paints with, which must not be mistaken for a changed colour.
    const QColor before = combo.ComboBox->palette().color(QPalette::Active, QPalette::Text);
    combo.SetCB_Enabled(false);
    ShowComboEnabled(&combo);
    EXPECT_EQ(combo.ComboBox->palette().color(QPalette::Active, QPalette::Text), before);
}

}  // namespace
