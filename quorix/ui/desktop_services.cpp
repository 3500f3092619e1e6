/*
 * Unhooks in reverse order, before the members the hooks point to die.
 */
#include "ui/desktop_services.h"

TDesktopServices::TDesktopServices()
{
    InstallHelpEngine(&Help);
    InstallDebugOutput(&DebugOutput);
}

TDesktopServices::~TDesktopServices()
{
    InstallDebugOutput(nullptr);
    InstallHelpEngine(nullptr);
}
