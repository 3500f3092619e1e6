// quorix-headless: runs command lines through CommandStuffer without windows
// and prints what each line showed and how it ended. Used by end-to-end tests,
// so the output format below is fixed.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "command/checked.h"
#include "command/dispatcher.h"
#include "command/state.h"
#include "command/startup.h"
#include "command/window_side.h"

namespace {

const char* const kUsage =
    "usage: quorix-headless [--debug] [command-file]\n"
    "\n"
    "Reads command lines from the command file, or from standard input when\n"
    "none is named, and runs each as the command console does. It works in the\n"
    "current directory and opens no window. Unlike a replayed command file it\n"
    "goes on after an error.\n"
    "\n"
    "For every line that holds a word it prints, each on a line of its own:\n"
    "  > LINE            the line as read\n"
    "  error: TEXT       an error box the command showed\n"
    "  question: TEXT    a question it asked (always answered OK)\n"
    "  info: TEXT        an information box\n"
    "  trace: TEXT       a debug trace line (only with --debug)\n"
    "and last one of\n"
    "  OK                the command succeeded\n"
    "  error N           it reported error N\n"
    "  exception: TEXT   an exception ended it (TEXT is what the box shows)\n"
    "In TEXT a line break is written \\n and a backslash \\\\; nothing else is\n"
    "changed, so leading and inner blanks are kept. Boxes shown by a line without\n"
    "a word are printed too, after a \"> LINE\" of their own.\n"
    "\n"
    "When a command ends the program (QUIT), the line \"quit\" follows its\n"
    "result and nothing more is read. Exit status: 0 at the end of the input or\n"
    "after QUIT, otherwise the reason the program was ended for.\n"
    "\n"
    "  --debug   switch the debug trace on (as the console's check box does)\n"
    "  --help    show this text\n";

std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Prints the boxes as they are shown, after the line they belong to.
class PrintingWindowSide : public TRecordingWindowSide {
public:
    void BeginLine(const std::string& line, bool print)
    {
        line_ = line;
        linePrinted_ = false;
        if (print) PrintLine();
    }
    void ShowErrorBox(const std::string& text) override
    {
        TRecordingWindowSide::ShowErrorBox(text);
        Print("error: " + Escaped(text));
    }
    bool ShowConfirmBox(const std::string& text) override
    {
        const bool answer = TRecordingWindowSide::ShowConfirmBox(text);
        Print("question: " + Escaped(text));
        return answer;
    }
    void ShowInformationBox(const std::string& text) override
    {
        TRecordingWindowSide::ShowInformationBox(text);
        Print("info: " + Escaped(text));
    }
    void DebugOutput(const std::string& text) override
    {
        Print("trace: " + Escaped(text));
    }
    void Note(const std::string&) override {}  // nothing recorded; runs may be long

    bool LinePrinted() const { return linePrinted_; }
    void Print(const std::string& text)
    {
        if (!linePrinted_) PrintLine();
        std::cout << text << '\n';
    }

private:
    void PrintLine()
    {
        linePrinted_ = true;
        std::cout << "> " << line_ << '\n';
    }
    std::string line_;
    bool linePrinted_ = false;
};

bool HoldsWord(const std::string& line)
{
    // The console keeps 78 characters; only a blank separates words.
    return line.substr(0, 78).find_first_not_of(' ') != std::string::npos;
}

// The program's start as far as it exists: tables and the built-in models.
void StartEngine(bool debug)
{
    InitEngine();
    DebugOutputOn = debug;
}

int Run(std::istream& in, bool debug)
{
    PrintingWindowSide side;
    InstallWindowSide(&side);
    StartEngine(debug);
    // The console exists from the first typed line on; no resource warning here.
    ResourceWarningOn = false;

    std::string line;
    while (!QuitRequested && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        side.BeginLine(line, HoldsWord(line));
        try {
            CommandStuffer(line);
        } catch (const QuorixError& e) {
            side.Print(std::string("exception: ") + Escaped(e.what()));
            continue;
        } catch (const std::exception& e) {
            side.Print(std::string("exception: ") + Escaped(e.what()));
            continue;
        }
        if (side.LinePrinted()) side.Print(LastError == -1 ? std::string("OK") : "error " + std::to_string(LastError));
    }
    std::cout.flush();
    const int status = QuitRequested ? (ShutDownReason > 0 ? ShutDownReason : 0) : 0;
    if (QuitRequested) std::cout << "quit" << std::endl;
    ClearProgramState();
    InstallWindowSide(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    bool debug = false;
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--debug") {
            debug = true;
        } else if (!file && (a.empty() || a[0] != '-')) {
            file = argv[i];
        } else {
            std::cerr << kUsage;
            return 64;
        }
    }
    if (!file) return Run(std::cin, debug);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "quorix-headless: cannot open " << file << '\n';
        return 66;
    }
    return Run(in, debug);
}
