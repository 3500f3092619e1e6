/*
 * Sends command lines through one shared, replaceable pointer, which must be reset before its
 * sender is destroyed.
 */
#include "ui/controls/command_link.h"

#include "command/dispatcher.h"
#include "core/state.h"
#include "core/window_side.h"

namespace {
TCommandSender* installed = nullptr;
}  // namespace

void SendCommand(const std::string& line)
{
    if (installed)
        installed->Send(line);
    else
        CommandStuffer(line);
}

void InstallCommandSender(TCommandSender* sender) { installed = sender; }

void TRecordingCommandSender::Send(const std::string& line)
{
    lines.push_back(line);
    // Goes straight to CommandStuffer: SendCommand would call this sender again, without end,
    // while it is installed.
    if (forward) CommandStuffer(line);
}

void TraceLine(const std::string& line)
{
    if (DebugOutputOn) WindowSide->DebugOutput(line);
}
