/*
 * Answers every colour from the Qt palette at the moment of the call, through one global pointer
 * that starts at a palette-backed object, so SystemColors works before anything is installed.
 */
#include "platform/system_colors.h"

#include <QApplication>
#include <QPalette>
#include <QToolTip>

namespace {
TPaletteColors paletteColors;
TSystemColors* installed = &paletteColors;
}  // namespace

TSystemColors& SystemColors() { return *installed; }
// Null brings the palette-backed object back. Only the pointer is kept, so the caller's object
// must outlive its use here.
void InstallSystemColors(TSystemColors* colors) { installed = colors ? colors : &paletteColors; }

QColor TPaletteColors::WindowText() const { return QApplication::palette().color(QPalette::Active, QPalette::Text); }
QColor TPaletteColors::Window() const { return QApplication::palette().color(QPalette::Active, QPalette::Base); }
QColor TPaletteColors::ButtonText() const
{
    return QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
}
QColor TPaletteColors::GrayText() const { return QApplication::palette().color(QPalette::Disabled, QPalette::Text); }
QColor TPaletteColors::ButtonFace() const { return QApplication::palette().color(QPalette::Active, QPalette::Button); }

QColor ApplicationHintColor() { return QToolTip::palette().color(QPalette::ToolTipBase); }

void SetApplicationHintColor(const QColor& color)
{
    // Setting starts from a copy of the current palette so that its other roles survive.
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, color);
    QToolTip::setPalette(palette);
}
