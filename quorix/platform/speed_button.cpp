/*
 * Implements a button that can stay down as one of a group. Qt's clicked signal leads to Click,
 * which settles the group state through SetDown and then calls OnClick. paintEvent combines that
 * lasting state with Qt's momentary pressed state to choose the bevel, the face, the glyph and the
 * offset of the contents. The setters store a value and ask for a repaint.
 */
#include "platform/speed_button.h"

#include "platform/exception_guard.h"

#include <QMouseEvent>
#include <QPainter>

TSpeedButton::TSpeedButton(QWidget* parent) : QAbstractButton(parent)
{
    // A click must not take the keyboard focus from the control that has it.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, GuardedSlot([this](bool) { Click(); }));
}

void TSpeedButton::Click()
{
    // A button that is up goes down; one that is down comes up only with allowAllUp_, else it
    // stays down. This runs first, so OnClick sees the new state.
    if (groupIndex_ > 0) SetDown(!(stayDown_ && allowAllUp_));
    if (OnClick) OnClick(this);
}

void TSpeedButton::SetGlyph(const QPixmap& glyph)
{
    glyph_ = glyph;
    update();
}

void TSpeedButton::SetNumGlyphs(int n)
{
    // At least 1, because GlyphFor divides by it; at most 4, as paintEvent asks for indexes 0 to
    // 3.
    numGlyphs_ = n < 1 ? 1 : (n > 4 ? 4 : n);
    update();
}

void TSpeedButton::SetMargin(int margin)
{
    margin_ = margin;
    update();
}

void TSpeedButton::SetSpacing(int spacing)
{
    spacing_ = spacing;
    update();
}

void TSpeedButton::SetDown(bool down)
{
    if (groupIndex_ == 0) down = false;
    if (down == stayDown_) return;
    stayDown_ = down;
    if (down && parentWidget()) {
        // Only direct children of the same parent form a group. They are called with false, which
        // skips this block, so the calls don't come back here.
        for (auto* other : parentWidget()->findChildren<TSpeedButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != this && other->groupIndex_ == groupIndex_) other->SetDown(false);
    }
    update();
}

QSize TSpeedButton::sizeHint() const { return QSize(25, 25); }

void TSpeedButton::mousePressEvent(QMouseEvent* event)
{
    Guarded([&] {
        if (event->button() == Qt::LeftButton) captured_ = true;
        QAbstractButton::mousePressEvent(event);
    });
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    Guarded([&] {
        if (event->button() == Qt::LeftButton) captured_ = false;
        QAbstractButton::mouseReleaseEvent(event);
    });
}

void TSpeedButton::mouseMoveEvent(QMouseEvent* event)
{
    Guarded([&] { QAbstractButton::mouseMoveEvent(event); });
}

void TSpeedButton::changeEvent(QEvent* event)
{
    // A disabled widget gets no mouse events, so the release that would clear the flag may not
    // arrive.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) captured_ = false;
    QAbstractButton::changeEvent(event);
}

QPixmap TSpeedButton::GlyphFor(int index) const
{
    if (glyph_.isNull()) return {};
    // The glyph is a strip of equal pictures side by side: with 64 pixels and 4 pictures, index 2
    // is copied from x = 32. An index beyond the strip uses the first picture.
    const int w = glyph_.width() / numGlyphs_;
    if (index >= numGlyphs_) index = 0;
    return glyph_.copy(index * w, 0, w, glyph_.height());
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    Guarded([&] {
        QPainter p(this);
        const QPalette& pal = palette();
        const QColor face = pal.color(QPalette::Button);
        const QColor light(255, 255, 255);
        const QColor shadow(128, 128, 128);
        QRect r = rect();
        const bool pressed = isDown();
        const bool exclusive = stayDown_ && !pressed;

        p.fillRect(r, face);
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        QRect inner = r.adjusted(1, 1, -1, -1);
        if (exclusive) {
            // The down member of a group: a dithered face.
            QBrush dither(light, Qt::Dense4Pattern);
            p.fillRect(inner, face);
            p.fillRect(inner, dither);
        }
        for (int i = 0; i < BevelWidth; ++i) {
            const QRect b = inner.adjusted(i, i, -i, -i);
            if (pressed || exclusive) {
                p.setPen(shadow);
                p.drawLine(b.topLeft(), b.topRight());
                p.drawLine(b.topLeft(), b.bottomLeft());
            } else {
                p.setPen(light);
                p.drawLine(b.topLeft(), b.topRight());
                p.drawLine(b.topLeft(), b.bottomLeft());
                p.setPen(shadow);
                p.drawLine(b.bottomLeft(), b.bottomRight());
                p.drawLine(b.topRight(), b.bottomRight());
            }
        }

        // Disabled wins over pressed, and pressed over staying down.
        const int glyphIndex = !isEnabled() ? 1 : (pressed ? 2 : (stayDown_ ? 3 : 0));
        const QPixmap g = GlyphFor(glyphIndex);
        const QString caption = text();
        const QFontMetrics fm = fontMetrics();
        const int textW = caption.isEmpty() ? 0 : fm.horizontalAdvance(caption);
        const int gap = (!g.isNull() && !caption.isEmpty()) ? spacing_ : 0;
        const int total = (g.isNull() ? 0 : g.width()) + gap + textW;
        // A negative margin centres glyph and caption together: in a width of 60, a glyph of 16, a
        // gap of 4 and a text of 20 start at 10, with the text at 30.
        int x = margin_ >= 0 ? margin_ : (width() - total) / 2;
        // The contents move one pixel right and down along with the sunken bevel.
        const int shift = (pressed || exclusive) ? 1 : 0;
        if (!g.isNull()) {
            p.drawPixmap(x + shift, (height() - g.height()) / 2 + shift, g);
            x += g.width() + gap;
        }
        if (!caption.isEmpty()) {
            p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
            p.drawText(QRect(x + shift, shift, textW + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, caption);
        }
    });
}
