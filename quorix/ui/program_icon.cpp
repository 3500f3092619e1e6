/*
 * Paints a tile, four bars and a letter one after another, so each later shape covers the earlier
 * ones. The measures are fractions of the size asked for, so the drawing keeps its proportions at
 * any size.
 */
#include "ui/program_icon.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QPixmap ProgramIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;

    QLinearGradient tile(0, 0, 0, s);
    tile.setColorAt(0, QColor(40, 90, 170));
    tile.setColorAt(1, QColor(15, 45, 105));
    p.setPen(QPen(QColor(10, 30, 70), s / 48));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94), s * 0.12, s * 0.12);

    // Four bars rising to the right.
    const QColor bars[4] = {QColor(250, 210, 80), QColor(245, 180, 60), QColor(235, 145, 50), QColor(220, 100, 45)};
    const qreal base = s * 0.86, width = s * 0.15, gap = s * 0.04;
    for (int i = 0; i < 4; ++i) {
        // The bars share one base line. At size 100 the heights are 14, 24, 34 and 44 and the left
        // edges 12, 31, 50 and 69, so the last bar ends at 84, inside the tile.
        const qreal height = s * (0.14 + 0.1 * i);
        const qreal left = s * 0.12 + i * (width + gap);
        p.setPen(Qt::NoPen);
        p.setBrush(bars[i]);
        p.drawRect(QRectF(left, base - height, width, height));
    }

    QFont font("Liberation Serif");
    font.setBold(true);
    font.setPixelSize(static_cast<int>(s * 0.5));
    p.setFont(font);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(s * 0.08, s * 0.02, s * 0.84, s * 0.52), Qt::AlignLeft | Qt::AlignVCenter, "Q");
    return pixmap;
}
