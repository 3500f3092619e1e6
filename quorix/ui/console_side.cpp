/*
 * Passes calls that arrive through the TWindowSide interface on to the windows that show them, and
 * keeps no state of its own. The button, panel and owner are asked for anew at each call through
 * virtual getters, so a derived window can supply them at run time.
 */
#include "ui/console_side.h"

#include "platform/debug_window.h"
#include "platform/free_resources.h"
#include "ui/console_window.h"
#include "ui/report_window.h"
#include "ui/resource_warning.h"
#include "ui/totals_panel.h"

bool TConsoleWindowSide::ConsoleExists()
{
    return CommandForm != nullptr;
}

void TConsoleWindowSide::ListCommandResult(const std::string& line, const std::string& result)
{
    // With no console the result is dropped without an error.
    if (CommandForm) CommandForm->ListCommandResult(line, result);
}

void TConsoleWindowSide::DebugOutput(const std::string& line)
{
    DebugOutputWindow().WriteLine(line);
}

void TConsoleWindowSide::ShowAutoCalcOn()
{
    PaintAutoCalcOn(AutoCalcButton());
}

void TConsoleWindowSide::ShowAutoCalcOff()
{
    PaintAutoCalcOff(AutoCalcButton(), TotalsPanel());
    // The estimate's report windows are reached by a separate call, as they are not part of the
    // panel.
    GreyCurrentEstimateReports();
}

void TConsoleWindowSide::PaintTotals(bool refill)
{
    ::PaintTotals(AutoCalcButton(), TotalsPanel(), refill);
    UpdateReportWindows(refill);
}

void TConsoleWindowSide::ShowReport(uint8_t code)
{
    ::ShowReport(code);
}

void TConsoleWindowSide::CloseEstimateReports(TEstimate* estimate)
{
    ReleaseReportForms(estimate, false);
}

int TConsoleWindowSide::FreeSystemResourcesPercent()
{
    return ResourceMeter().FreeSystemResourcesPercent();
}

void TConsoleWindowSide::ShowResourceWarningDialog()
{
    RunResourceWarning(WarningOwner());
}
