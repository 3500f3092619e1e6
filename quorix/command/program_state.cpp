/*
 * Clears the core and command globals together, then builds the engine tables before a default
 * model is chosen.
 */
#include "command/program_state.h"

#include "command/dispatcher.h"
#include "command/keywords.h"
#include "command/startup.h"
#include "core/state.h"

void ClearProgramState()
{
    ClearCoreState();
    ShutDownReason = -1;
    RedrawRequests = 0;
    TokenCount = 0;
    ClearStartupState();
}

void ResetProgramState()
{
    ClearProgramState();
    InitEngineTables();
    ChooseDefaultModel();
}
