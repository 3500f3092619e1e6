/*
 * Passes each request on to the console form, debug window, toolbar painting or resource dialog
 * that carries it out, and keeps no state of its own.
 */
#include "ui/Consside.h"

#include "platform/debugwindow.h"
#include "platform/resources.h"
#include "ui/Commands.h"
#include "ui/Totals.h"
#include "ui/Warning.h"

bool TConsoleWindowSide::ConsoleExists()
{
    return CommandForm != nullptr;
}

// Without an open console the result is dropped silently.
void TConsoleWindowSide::ListCommandResult(const std::string& line, const std::string& result)
{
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
}

// The leading :: in the body reaches the free function; the bare name would find this member.
void TConsoleWindowSide::PaintTotals(bool refill)
{
    ::PaintTotals(AutoCalcButton(), TotalsPanel(), refill);
}

int TConsoleWindowSide::FreeSystemResourcesPercent()
{
    return ResourceMeter().FreeSystemResourcesPercent();
}

void TConsoleWindowSide::ShowResourceWarningDialog()
{
    RunResourceWarning(WarningOwner());
}
