// The report canvas over QPainter: the class library's edges (rectangles
// and lines end one pixel short), opaque and clear text, the copy modes,
// and the fonts by role on screen and on a printer page.
#include "gui_fixture.h"

#include "ui/qt_report_canvas.h"

#include <QImage>
#include <QPainter>

namespace {

// Drops the alpha byte, which a Format_RGB32 image reports as 0xFF, so that expected colours can
// be written as plain 0xRRGGBB.
uint32_t At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

class QtCanvasTest : public ::testing::Test {
protected:
    // The white fill is the reference for untouched pixels: wherever a test expects 0xFFFFFF
    // outside a shape, nothing may have been painted there.
    QtCanvasTest() : image(100, 60, QImage::Format_RGB32) { image.fill(Qt::white); }
    QImage image;
};

TEST_F(QtCanvasTest, RectangleOutlinesUpToButNotIncludingItsRightAndBottom)
{
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter p(&image);
        TQtReportCanvas canvas(p, false);
        canvas.SetPenColor(clBlack);
        canvas.SetBrushColor(clBlue);
        // Corners 10 and 20 cover pixels 10 to 19 in both directions. The pen takes the outermost
        // of these and the brush the inside, so 19 is still black and 20 is still white.
        canvas.Rectangle(10, 10, 20, 20);
    }
    EXPECT_EQ(At(image, 10, 10), 0x000000u);
    EXPECT_EQ(At(image, 19, 19), 0x000000u);
    EXPECT_EQ(At(image, 19, 10), 0x000000u);
    EXPECT_EQ(At(image, 15, 15), 0x0000FFu);
    EXPECT_EQ(At(image, 20, 20), 0xFFFFFFu);
    EXPECT_EQ(At(image, 20, 15), 0xFFFFFFu);
    EXPECT_EQ(At(image, 15, 20), 0xFFFFFFu);
}

TEST_F(QtCanvasTest, LinesLeaveOutTheirLastPoint)
{
    {
        QPainter p(&image);
        TQtReportCanvas canvas(p, false);
        canvas.SetPenColor(clRed);
        canvas.MoveTo(5, 5);
        canvas.LineTo(15, 5);
        canvas.MoveTo(30, 40);
        // This line runs upwards, from y 40 to y 30. The pixel left out is the one at the end of
        // the stroke, y 30, and not the one with the larger coordinate.
        canvas.LineTo(30, 30);
    }
    EXPECT_EQ(At(image, 5, 5), 0xFF0000u);
    EXPECT_EQ(At(image, 14, 5), 0xFF0000u);
    EXPECT_EQ(At(image, 15, 5), 0xFFFFFFu);
    EXPECT_EQ(At(image, 30, 40), 0xFF0000u);
    EXPECT_EQ(At(image, 30, 31), 0xFF0000u);
    EXPECT_EQ(At(image, 30, 30), 0xFFFFFFu);
}

TEST_F(QtCanvasTest, TextIsOpaqueOnTheBrushWhileItIsSolid)
{
    int width = 0, height = 0;
    {
        QPainter p(&image);
        TQtReportCanvas canvas(p, false);
        canvas.SetBrushColor(clSilver);
        width = canvas.TextWidth("M");
        height = canvas.TextHeight("M");
        canvas.TextOut(2, 2, "M");
        canvas.SetBrushStyle(TBrushStyle::Clear);
        canvas.TextOut(50, 2, "M");
    }
    ASSERT_GT(width, 5);
    ASSERT_GT(height, 10);
    // The corner of the text's box shows the brush, or the page when clear.
    EXPECT_EQ(At(image, 2, 2 + height - 1), 0xC0C0C0u);
    EXPECT_EQ(At(image, 50, 2 + height - 1), 0xFFFFFFu);
}

TEST_F(QtCanvasTest, CopyModes)
{
    {
        QPainter p(&image);
        TQtReportCanvas canvas(p, false);
        canvas.SetBrushColor(clBlue);
        canvas.FillRect(TRect{0, 0, 50, 60});
        // The strip crosses the edge of the blue fill at x 50, so one call shows the OR over blue
        // (0x0000FF with 0xC0C0C0 gives 0xC0C0FF) and over white.
        canvas.CopyColor(TRect{0, 0, 100, 30}, clSilver, TCopyMode::SrcPaint);
        // Silver is passed here, yet the blue area must turn white: this mode ignores the colour
        // it is given.
        canvas.CopyColor(TRect{0, 30, 25, 60}, clSilver, TCopyMode::Whiteness);
        canvas.CopyColor(TRect{80, 40, 90, 50}, clRed, TCopyMode::SrcCopy);
    }
    EXPECT_EQ(At(image, 10, 10), 0xC0C0FFu);  // blue OR silver
    EXPECT_EQ(At(image, 70, 10), 0xFFFFFFu);  // white stays white
    EXPECT_EQ(At(image, 10, 40), 0xFFFFFFu);
    // This point lies below the SrcPaint strip and to the right of the Whiteness one, so it still
    // shows the plain fill.
    EXPECT_EQ(At(image, 40, 40), 0x0000FFu);
    EXPECT_EQ(At(image, 85, 45), 0xFF0000u);
}

TEST_F(QtCanvasTest, PrinterFontsFollowThePrintersResolution)
{
    QPainter p(&image);
    TQtReportCanvas screen(p, false);
    TQtReportCanvas printer(p, true, 300);
    EXPECT_EQ(screen.FontOf(TReportFont::Body).pixelSize(), 12);
    EXPECT_EQ(screen.FontOf(TReportFont::Title).pixelSize(), 21);
    // At 300 dots per inch 9 points are 9 * 300 / 72 = 37.5 pixels and 15 points are 62.5, so both
    // expectations also fix that halves round up.
    EXPECT_EQ(printer.FontOf(TReportFont::Body).pixelSize(), 38);   // 9 points
    EXPECT_EQ(printer.FontOf(TReportFont::Title).pixelSize(), 63);  // 15 points
    EXPECT_TRUE(printer.FontOf(TReportFont::Body).bold());
    screen.SetFont(TReportFont::Title);
    const int title = screen.TextHeight("Sample Text");
    screen.SetFont(TReportFont::Body);
    EXPECT_GT(title, screen.TextHeight("Sample Text"));
}

}  // namespace
