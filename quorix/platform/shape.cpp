/*
 * Paints a rectangle, rounded rectangle or ellipse from stored pen and brush settings; each setter
 * stores its value and asks for a repaint.
 */
#include "platform/shape.h"

#include "platform/exception_guard.h"

#include <QPainter>

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::SetShape(TShapeKind kind)
{
    kind_ = kind;
    update();
}

void TShape::SetPenColor(const QColor& color)
{
    pen_ = color;
    update();
}

void TShape::SetPenWidth(int width)
{
    penWidth_ = width < 0 ? 0 : width;
    update();
}

void TShape::SetBrushColor(const QColor& color)
{
    brush_ = color;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    Guarded([&] {
        QPainter p(this);
        p.setPen(penWidth_ > 0 ? QPen(pen_, penWidth_) : QPen(Qt::NoPen));
        p.setBrush(brush_.isValid() ? QBrush(brush_) : QBrush(Qt::NoBrush));
        // Half the pen lies outside the line it draws, so the box is drawn in: with width 3 in a
        // 20 pixel wide widget the right line is at 18 and covers 17 to 19.
        const int half = penWidth_ / 2;
        const QRect r = rect().adjusted(half, half, -half - 1, -half - 1);
        switch (kind_) {
        case Rectangle: p.drawRect(r); break;
        case RoundRect: p.drawRoundedRect(r, 8, 8); break;
        case Ellipse: p.drawEllipse(r); break;
        }
    });
}
