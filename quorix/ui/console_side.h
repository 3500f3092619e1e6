// The window side of the console, the debug output, the totals panel, the
// report windows and the low-resources warning. The estimate window's side
// derives from it and gives the panel, the button and itself as the
// warning's owner.
#pragma once

#include "core/window_side.h"

class QAbstractButton;
class QWidget;
class TAutoEstPanel;

class TConsoleWindowSide : public TWindowSide {
public:
    bool ConsoleExists() override;
    void ListCommandResult(const std::string& line, const std::string& result) override;
    void DebugOutput(const std::string& line) override;

    void ShowAutoCalcOn() override;
    void ShowAutoCalcOff() override;
    void PaintTotals(bool refill) override;

    void ShowReport(uint8_t code) override;
    void CloseEstimateReports(TEstimate* estimate) override;

    int FreeSystemResourcesPercent() override;
    void ShowResourceWarningDialog() override;

protected:
    // The estimate window's totals panel and AutoCalcButton, and the window
    // that owns the warning; nullptr while there is none.
    virtual TAutoEstPanel* TotalsPanel() { return nullptr; }
    virtual QAbstractButton* AutoCalcButton() { return nullptr; }
    virtual QWidget* WarningOwner() { return nullptr; }
};
