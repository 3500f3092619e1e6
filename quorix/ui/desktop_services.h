// The platform services that the desktop program puts in place of the
// stand-ins the other programs and the tests run on: the help viewer and
// the debug output window. They are installed while the object lives.
#pragma once

#include "platform/debug_window.h"
#include "platform/help_viewer.h"

class TDesktopServices {
public:
    // After the application object: both are windows.
    TDesktopServices();
    ~TDesktopServices();
    TDesktopServices(const TDesktopServices&) = delete;
    TDesktopServices& operator=(const TDesktopServices&) = delete;

    THelpViewer Help;
    TDebugOutputWindow DebugOutput;
};
