// An up/down pair of repeating buttons; the halves overlap by one row.
#pragma once

#include "ui/controls/repeat_speed_button.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

// A glyph strip of 4 (up, disabled, pressed, down) of 9x5 arrows whose
// point row is one pixel wide and whose base is rows*2-1 wide.
QPixmap SpinArrowStrip(bool up, int rows = 4);

class TMySpinButton : public QWidget {
    Q_OBJECT
public:
    explicit TMySpinButton(QWidget* parent = nullptr);

    TMyTimerSpeedButton* UpButton;
    TMyTimerSpeedButton* DownButton;
    std::function<void(QObject* sender)> OnUpClick;
    std::function<void(QObject* sender)> OnDownClick;

    // A null picture changes nothing; another sets the half's glyph strip of 4.
    void SetUpGlyph(const QPixmap& glyph);
    void SetDownGlyph(const QPixmap& glyph);
    bool UpEnabled() const { return UpButton->isEnabled(); }
    bool DownEnabled() const { return DownButton->isEnabled(); }
    void SetUpEnabled(bool enabled);
    void SetDownEnabled(bool enabled);
    void SetUpMargin(int m) { UpButton->SetMargin(m); }
    void SetDownMargin(int m) { DownButton->SetMargin(m); }
    void SetUpNumGlyphs(int n) { UpButton->SetNumGlyphs(n); }
    void SetDownNumGlyphs(int n) { DownButton->SetNumGlyphs(n); }
    void SetUpSpacing(int s) { UpButton->SetSpacing(s); }
    void SetDownSpacing(int s) { DownButton->SetSpacing(s); }
    // Each half enabled with its glyph in place (margin 0), or disabled with
    // its glyph greyed (margin -1).
    void EnableHalves(bool up, bool down);

    void ButtonClick(QObject* sender);
};
