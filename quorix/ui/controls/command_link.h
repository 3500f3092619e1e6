// The window layer's two links to the command layer: command lines go to
// CommandStuffer through the installed sender (tests install one that
// records), and trace lines go to the debug output while DebugOutputOn.
#pragma once

#include <string>
#include <vector>

class TCommandSender {
public:
    virtual ~TCommandSender() = default;
    virtual void Send(const std::string& line) = 0;
};

// Hands the line to the installed sender; CommandStuffer when none is.
void SendCommand(const std::string& line);
// nullptr: CommandStuffer again. The caller keeps ownership.
void InstallCommandSender(TCommandSender* sender);

// Keeps every line; passes it on to CommandStuffer too when `forward`.
class TRecordingCommandSender : public TCommandSender {
public:
    void Send(const std::string& line) override;
    std::vector<std::string> lines;
    bool forward = false;
};

// Writes the line to the debug output when DebugOutputOn.
void TraceLine(const std::string& line);
