// The totals panel of the estimate window (AutoEstPanel) and the painting
// of the automatic re-calculation state.
//
// The core decides (AutoCalcOn and AutoCalcOff in core/window_side.h,
// UpdateTotals in engine/calculate.h); the routines here only show what it decided: the
// pressed state and hint of the estimate window's AutoCalcButton, the
// panel's numbers, and the grey of a panel whose numbers are old.
#pragma once

#include <QColor>
#include <QFrame>

class QAbstractButton;
class QLabel;

class TAutoEstPanel : public QFrame {
    Q_OBJECT
public:
    explicit TAutoEstPanel(QWidget* parent = nullptr);

    // Fills every label from the results of CurrentEstimate (which must have
    // a top component and valid results).
    void FillTotals();

    // The panel's font colour, which colours all its labels.
    void SetFontColor(const QColor& color);
    QColor FontColor() const { return fontColor_; }

    QLabel* IncrementLabel;
    QLabel* Label1;         // "Effort (PM)"
    QLabel* Label32;        // "Duration (Mo)"
    QLabel* CurrencyLabel;  // "Cost (K" + currency + ")"
    QLabel* Label34;        // "Requirements"
    QLabel* Label35;        // "Development"
    QLabel* Label36;        // "Total"
    QLabel* Label37;        // "RQ:"
    QLabel* Label38;        // "PD+DD+CT+IT:"
    QLabel* Label39;        // "RQ+PD+DD+CT+IT:"
    QLabel* RQEffort;
    QLabel* DevEffort;
    QLabel* TotalEffort;
    QLabel* RQDuration;
    QLabel* DevDuration;
    QLabel* TotalDuration;
    QLabel* RQCost;
    QLabel* DevCost;
    QLabel* TotalCost;
    QLabel* Label10;        // "Total Size:"
    QLabel* TotalSize;

private:
    QColor fontColor_;
};

// Hints of AutoCalcButton in its two states.
inline constexpr const char* AutoCalcOffHint = "Press to turn auto re-calculation off";
inline constexpr const char* AutoCalcOnHint = "Press to turn auto re-calculation on";

// Auto re-calculation switched on: the button is released. Nothing else.
void PaintAutoCalcOn(QAbstractButton* autoCalcButton);
// Switched off: the button is pressed and the panel turns grey.
void PaintAutoCalcOff(QAbstractButton* autoCalcButton, TAutoEstPanel* panel);
// The painting steps of UpdateTotals once the core has decided: the button's
// hint, the grey of a panel while auto re-calculation is off, and with
// refill the panel filled from CurrentEstimate in window-text colour.
void PaintTotals(QAbstractButton* autoCalcButton, TAutoEstPanel* panel, bool refill);
