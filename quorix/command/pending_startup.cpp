// Placeholder for the start-up and shutdown: a minimal InitEngine (tables
// and the built-in models, no settings, no command line) and a
// ShutDownProgram that shows its reason and stops taking commands. The real
// start-up replaces this file; whoever lands it deletes this one in the
// same commit.
#include "command/startup.h"

#include "command/state.h"
#include "command/window_side.h"

void ShutDownProgram(uint8_t reason)
{
    switch (reason) {
    case 1: WindowSide->ShowErrorBox("Usage: quorix [estimate-filename] --or-- quorix [commands-filename]"); break;
    case 2: WindowSide->ShowErrorBox("Memory Allocation Error."); break;
    case 3: WindowSide->ShowErrorBox("Insufficient memory to run Quorix"); break;
    default: break;
    }
    if (ShutDownReason < 0) ShutDownReason = reason;
    QuitProgram();
}

void QuitProgram()
{
    if (QuitRequested) return;
    QuitRequested = true;
    WindowSide->PostQuit();
}

void InitEngine()
{
    ResetProgramState();
}
