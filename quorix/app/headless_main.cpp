// quorix-headless: runs command lines through CommandStuffer without windows
// and prints what each line showed and how it ended. Used by end-to-end tests,
// so the output format below is fixed.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "command/dispatcher.h"
#include "command/program_state.h"
#include "core/regular_file.h"
#include "command/startup.h"
#include "core/checked.h"
#include "core/state.h"
#include "core/window_side.h"

namespace {

// Feeds text lines one at a time to the command engine and turns its boxes, trace lines and
// results into a line-based transcript on standard output. main sorts the arguments and picks the
// input, and Run installs a PrintingWindowSide, lets Start bring the engine up and then loops over
// the lines. The window side is where both halves meet: Run tells it which line is current, and
// the engine calls it back while that line runs. The engine's globals QuitRequested and LastError
// decide when the loop ends and what result is printed.
const char* const kUsage =
    "usage: quorix-headless [--debug] [command-file] [-- parameter...]\n"
    "\n"
    "Starts as quorix does, with the parameters after \"--\" as the program's\n"
    "command line (none, an estimate file or a command file), then reads command\n"
    "lines from the command file, or from standard input when none is named, and\n"
    "runs each as the command console does. It works in the current directory,\n"
    "reads and writes the settings file as quorix does ($XDG_CONFIG_HOME/quorix.ini,\n"
    "else ~/.config/quorix.ini), and opens no window.\n"
    "Unlike a replayed command file it goes on after an error.\n"
    "\n"
    "Boxes shown while starting (the command line's loading, the usage box) come\n"
    "first, without a \"> LINE\".\n"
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
    "When the program ends (QUIT, or a fatal stop while starting), the line\n"
    "\"quit\" follows and nothing more is read; the settings file has then been\n"
    "written. At the end of the input it stops without writing it. Exit status:\n"
    "0 at the end of the input or after QUIT, otherwise the reason the program\n"
    "was ended for (1 usage, 2 or 3 out of memory); 70 when an exception\n"
    "ended the start; 64 for wrong arguments and 66 for a command file that\n"
    "cannot be read (a folder or a pipe is none), before anything runs.\n"
    "\n"
    "  --debug   switch the debug trace on (as the console's check box does)\n"
    "  --help    show this text\n";

// Keeps each message on one output line. The backslash is doubled so that the result stays
// unambiguous: a real line break becomes \n, while a backslash followed by the letter n becomes
// \\n.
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
    // Must be called before the line is run, since it resets the echo state. With print false the
    // echo is only held back: the first Print for this line still writes it.
    void BeginLine(const std::string& line, bool print)
    {
        line_ = line;
        linePrinted_ = false;
        starting_ = false;
        if (print) PrintLine();
    }
    void ShowErrorBox(const std::string& text) override
    {
        TRecordingWindowSide::ShowErrorBox(text);
        Print("error: " + Escaped(text));
    }
    bool ShowConfirmBox(const std::string& text) override
    {
        // The base class gives the answer before the question is printed; the answer goes back
        // unchanged to the command that asked.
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
        // Writes the held-back echo once, ahead of the first box of a line without a word. During
        // the start there is no line to echo, so starting_ suppresses it.
        if (!linePrinted_ && !starting_) PrintLine();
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
    bool starting_ = true;  // no line read yet
};

// Only a blank counts as empty, so a tab makes a word. 78 blanks followed by QUIT give false,
// because the word starts past the part looked at.
bool HoldsWord(const std::string& line)
{
    // The console keeps 78 characters; only a blank separates words.
    return line.substr(0, 78).find_first_not_of(' ') != std::string::npos;
}

// The program's start, as the estimate window runs it; false when an
// exception ended it.
bool Start(PrintingWindowSide& side, const std::vector<std::string>& parameters, bool debug)
{
    SetProgramParameters(parameters);
    try {
        // When InitEngine returns false the start-up commands are skipped, yet Start still returns
        // true. Only an exception leads to status 70; otherwise Run goes on to test QuitRequested.
        if (InitEngine()) RunStartupCommands();
    } catch (const std::exception& e) {
        side.Print(std::string("exception: ") + Escaped(e.what()));
        return false;
    }
    // Set after the start-up commands, so it replaces whatever value they left.
    DebugOutputOn = debug;
    return true;
}

int Run(std::istream& in, const std::vector<std::string>& parameters, bool debug)
{
    PrintingWindowSide side;
    // The engine holds a pointer to a local object, so both ways out of Run uninstall it before
    // returning.
    InstallWindowSide(&side);
    if (!Start(side, parameters, debug)) {
        ClearProgramState();
        InstallWindowSide(nullptr);
        return 70;
    }
    // The console exists from the first typed line on; no resource warning here.
    ResourceWarningOn = false;

    std::string line;
    // QuitRequested is tested first, so after a quit, even one during the start, no further line
    // is taken from the input.
    while (!QuitRequested && std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF line, which HoldsWord would take for a word
        // on an otherwise empty line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        side.BeginLine(line, HoldsWord(line));
        try {
            CommandStuffer(line);
        } catch (const QuorixError& e) {
            side.Print(std::string("exception: ") + Escaped(e.what()));
            // Skips the result line below: an exception line is itself the last line for this
            // command.
            continue;
        } catch (const std::exception& e) {
            side.Print(std::string("exception: ") + Escaped(e.what()));
            continue;
        }
        // LastError is -1 after success; a value of 5 prints "error 5". A line without a word gets
        // a result only if a box caused its echo.
        if (side.LinePrinted()) side.Print(LastError == -1 ? std::string("OK") : "error " + std::to_string(LastError));
    }
    std::cout.flush();
    // Read while the program state still stands, before ClearProgramState below.
    const int status = ProgramExitStatus();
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
    std::vector<std::string> parameters;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            // Everything after "--" is passed on untouched, even --help or --debug; with nothing
            // after it the list stays empty.
            parameters.assign(argv + i + 1, argv + argc);
            break;
        }
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--debug") {
            // A second file name, an unknown option or a lone "-" falls through to the usage text
            // and status 64.
            debug = true;
        } else if (!file && (a.empty() || a[0] != '-')) {
            // Points into argv, which outlives the loop, and not into the local copy a.
            file = argv[i];
        } else {
            std::cerr << kUsage;
            return 64;
        }
    }
    if (!file) return Run(std::cin, parameters, debug);
    // A folder or a pipe is no command file.
    std::string text;
    // The whole file is read before Run starts the engine, so a failure here leaves nothing to
    // undo, and the commands run from this copy.
    if (!ReadRegularFile(file, text)) {
        std::cerr << "quorix-headless: cannot open " << file << '\n';
        return 66;
    }
    std::istringstream in(text);
    return Run(in, parameters, debug);
}
