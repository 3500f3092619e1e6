/*
 * Turns report drawing calls into QPainter operations, with one code path for screen pictures and
 * printed pages. Colours, brush style, font and line position are kept in the object and reach the
 * painter only as something is drawn, so a caller sets them first. Right and bottom edges of
 * rectangles are exclusive.
 */
#include "ui/qt_report_canvas.h"

#include <QFontMetrics>

#include "ui/controls/form_look.h"

namespace {

QString Q(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QColor ToQColor(TColor color)
{
    // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0x0000FF is blue.
    return QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

TQtReportCanvas::TQtReportCanvas(QPainter& painter, bool printing, int dpi)
    : painter_(painter), printing_(printing), dpi_(dpi > 0 ? dpi : 96), font_(FontOf(TReportFont::Body))
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

QFont TQtReportCanvas::FontOf(TReportFont font) const
{
    // The fixed face of the text-form pages: Courier, 11 pixels on screen
    // (78 characters fit between the margins), 9 points printed.
    if (font == TReportFont::Fixed) {
        QFont f(QStringLiteral("Courier New"));
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
        f.setPixelSize(printing_ ? (9 * dpi_ + 36) / 72 : 11);
        return f;
    }
    // On screen the estimate window's font and the title label's; printed,
    // Arial bold 9 and 15 points, rounded to whole dots as the printer has them.
    QFont f = HouseFont();
    const int points = font == TReportFont::Body ? 9 : 15;
    // Adding 36 before dividing by 72 rounds to the nearest dot: 9 points at 300 dpi give 2736 /
    // 72 = 38 for an exact 37.5.
    if (printing_)
        f.setPixelSize((points * dpi_ + 36) / 72);
    else
        f.setPixelSize(font == TReportFont::Body ? 12 : 21);
    return f;
}

void TQtReportCanvas::SetFont(TReportFont font)
{
    font_ = FontOf(font);
}

int TQtReportCanvas::TextWidth(std::string_view text)
{
    return QFontMetrics(font_, painter_.device()).horizontalAdvance(Q(text));
}

int TQtReportCanvas::TextHeight(std::string_view)
{
    return QFontMetrics(font_, painter_.device()).height();
}

void TQtReportCanvas::TextOut(int x, int y, std::string_view text)
{
    const QString s = Q(text);
    const QFontMetrics metrics(font_, painter_.device());
    if (style_ == TBrushStyle::Solid)
        painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()), ToQColor(brush_));
    painter_.setFont(font_);
    painter_.setPen(ToQColor(fontColor_));
    // y is the top of the text while drawText wants the baseline, so the ascent is added.
    painter_.drawText(QPoint(x, y + metrics.ascent()), s);
}

void TQtReportCanvas::MoveTo(int x, int y)
{
    x_ = x;
    y_ = y;
}

void TQtReportCanvas::LineTo(int x, int y)
{
    // The last point is not drawn; the next line starts there.
    painter_.setPen(QPen(ToQColor(pen_), 0));
    // Without this return, a line to its own start would take the horizontal branch and draw two
    // pixels.
    if (x == x_ && y == y_) return;
    if (y == y_)
        painter_.drawLine(x_, y_, x > x_ ? x - 1 : x + 1, y);
    else if (x == x_)
        painter_.drawLine(x_, y_, x, y > y_ ? y - 1 : y + 1);
    else
        painter_.drawLine(x_, y_, x, y);
    x_ = x;
    y_ = y;
}

void TQtReportCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1) return;
    if (style_ == TBrushStyle::Solid) painter_.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), ToQColor(brush_));
    painter_.setPen(QPen(ToQColor(pen_), 0));
    painter_.setBrush(Qt::NoBrush);
    // The outline of drawRect reaches one pixel beyond its size, hence the 1 taken off: (0, 0, 10,
    // 5) has its far edges at 9 and 4, within the filled area.
    painter_.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void TQtReportCanvas::FillRect(const TRect& r)
{
    if (r.Right <= r.Left || r.Bottom <= r.Top) return;
    painter_.fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), ToQColor(brush_));
}

void TQtReportCanvas::CopyColor(const TRect& r, TColor color, TCopyMode mode)
{
    if (r.Right <= r.Left || r.Bottom <= r.Top) return;
    const QRect area(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    // Kept because SrcPaint changes the mode; left in place, it would OR whatever is drawn later.
    const QPainter::CompositionMode kept = painter_.compositionMode();
    switch (mode) {
    case TCopyMode::SrcCopy:
        painter_.fillRect(area, ToQColor(color));
        break;
    case TCopyMode::SrcPaint:
        painter_.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        painter_.fillRect(area, ToQColor(color));
        break;
    case TCopyMode::Whiteness:
        painter_.fillRect(area, Qt::white);
        break;
    }
    painter_.setCompositionMode(kept);
}
