/*
 * Builds a small up/down control from two repeating buttons and draws their arrow glyphs. Both
 * halves report to ButtonClick, which tells them apart by the sender and calls OnUpClick or
 * OnDownClick if one is set, so a held half calls its handler repeatedly.
 */
#include "ui/controls/spin_button.h"

#include <QPainter>

TMySpinButton::TMySpinButton(QWidget* parent)
    : QWidget(parent), UpButton(new TMyTimerSpeedButton(this)), DownButton(new TMyTimerSpeedButton(this))
{
    resize(19, 19);
    for (TMyTimerSpeedButton* b : {UpButton, DownButton}) {
        b->setVisible(true);
        b->setEnabled(true);
        b->SetNumGlyphs(4);
        b->SetMargin(0);
        b->SetSpacing(0);
        b->OnClick = [this](QObject* sender) { ButtonClick(sender); };
    }
    UpButton->SetGlyph(SpinArrowStrip(true));
    DownButton->SetGlyph(SpinArrowStrip(false));
    UpButton->SetMargin(-1);
    DownButton->SetMargin(-1);
    // The upper half covers rows 0 to 9 and the lower one rows 9 to 18; row 9 is shared.
    UpButton->setGeometry(0, 0, 19, 10);
    DownButton->setGeometry(0, 9, 19, 10);
}

void TMySpinButton::ButtonClick(QObject* sender)
{
    if (sender == UpButton) {
        if (OnUpClick) OnUpClick(this);
    } else if (sender == DownButton) {
        if (OnDownClick) OnDownClick(this);
    }
}

QPixmap SpinArrowStrip(bool up, int rows)
{
    const int w = 9, h = 5;
    QPixmap strip(w * 4, h);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int i = 0; i < 4; ++i) {
        const QColor c = i == 1 ? QColor(128, 128, 128) : QColor(0, 0, 0);
        // With 4 rows, the up arrow goes from y 1 (1 wide) to y 4 (7 wide), the down arrow the
        // other way round; row 0 stays transparent.
        const int middle = i * w + w / 2;
        // Row r is 2r+1 wide; the point is at the top for up, at the bottom for down.
        for (int r = 0; r < rows; ++r) p.fillRect(middle - r, up ? 1 + r : rows - r, 2 * r + 1, 1, c);
    }
    return strip;
}

void TMySpinButton::SetUpGlyph(const QPixmap& glyph)
{
    if (glyph.isNull()) return;
    UpButton->SetNumGlyphs(4);
    UpButton->SetGlyph(glyph);
}

void TMySpinButton::SetDownGlyph(const QPixmap& glyph)
{
    if (glyph.isNull()) return;
    DownButton->SetNumGlyphs(4);
    DownButton->SetGlyph(glyph);
}

void TMySpinButton::SetUpEnabled(bool enabled)
{
    UpButton->setEnabled(enabled);
    // The only enabled half comes to the front, so that it owns the shared row.
    if (enabled && !DownButton->isEnabled()) UpButton->raise();
}

void TMySpinButton::SetDownEnabled(bool enabled)
{
    DownButton->setEnabled(enabled);
    if (enabled && !UpButton->isEnabled()) DownButton->raise();
}

void TMySpinButton::EnableHalves(bool up, bool down)
{
    SetUpEnabled(up);
    SetUpMargin(up ? 0 : -1);
    SetDownEnabled(down);
    SetDownMargin(down ? 0 : -1);
}
