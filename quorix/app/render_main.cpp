// quorix-render: replays a command file, then draws one report as the
// report window draws it, into a PDF (as the Print button prints it) or a
// PNG picture of one window page (as Save as Graphic saves it). Tests and
// checks use it to look at report pages without a window.
#include <QApplication>

#include <exception>
#include <iostream>
#include <sstream>
#include <string>

#include "command/dispatcher.h"
#include "app/leak_suppressions.h"
#include "command/program_state.h"
#include "core/regular_file.h"
#include "command/startup.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"
#include "platform/printer.h"
#include "reports/report_pages.h"
#include "ui/report_window.h"

namespace {

const char* const kUsage =
    "usage: quorix-render FILE.cmd WORD OUT.pdf\n"
    "       quorix-render FILE.cmd WORD OUT.png [PAGE]\n"
    "\n"
    "Starts as quorix does (the settings file included), replays the command\n"
    "file FILE.cmd line by line, stopping at the first error, and then runs the\n"
    "report word WORD (\"sizing\", \"names\", ...) as a command, which brings a\n"
    "stale estimate up to date as opening its window does. Then:\n"
    "\n"
    "  OUT.pdf   every page of the report of the current estimate, printed as\n"
    "            the report window's Print button prints it, on A4 pages at\n"
    "            300 dots per inch, headers on every page\n"
    "  OUT.png   page PAGE (default 1; past the last page the last page) as\n"
    "            the report window shows it: 572 pixels wide and as high as the\n"
    "            page is drawn, with headers (but for the three graphs)\n"
    "\n"
    "It prints \"pages: N\" (the report's page count) and, for a picture,\n"
    "\"height: H\". The output file is written whole or not at all. It needs no\n"
    "display: without QT_QPA_PLATFORM it draws on the offscreen platform.\n"
    "\n"
    "Exit status: 0 done; 64 wrong arguments; 65 a command of the file or the\n"
    "report word failed, also through a fault of the calculation (its message\n"
    "on standard error); 66 the command file cannot be read (a folder or a pipe\n"
    "is none); 73 the output file cannot be written.\n";

// Keeps the report that the last command opened; shows boxes on standard error.
class TRenderWindowSide : public TWindowSide {
public:
    void ShowErrorBox(const std::string& text) override { std::cerr << "error: " << text << '\n'; }
    void ShowInformationBox(const std::string& text) override { std::cerr << "info: " << text << '\n'; }
    void ShowExceptionBox(const std::string& message) override { std::cerr << "exception: " << message << '\n'; }
    void ShowReport(uint8_t code) override
    {
        // Leaving early keeps opened at -1, so Render reports that the word opened no window.
        if (ReportOutputOn) return;
        // As the window opens: automatic re-calculation on, so that the
        // command's UpdateTotals brings the results up to date.
        if (!AutoCalcIsOn) AutoCalcOn();
        opened = code;
    }
    // The code of the last report opened, or -1 for none. An int, so that -1 lies outside the
    // uint8_t codes.
    int opened = -1;
};

// Runs one command line as the console does; false when it failed, also
// through a fault that ended it (shown as the exception box shows it).
bool RunLine(TRenderWindowSide& side, const std::string& line)
{
    try {
        CommandStuffer(line);
    } catch (const std::exception& e) {
        side.ShowExceptionBox(e.what());
        return false;
    }
    return LastError == -1 && !QuitRequested;
}

int Render(TRenderWindowSide& side, std::istream& in, const std::string& word, const std::string& out,
           int16_t page)
{
    SetProgramParameters({});
    if (!InitEngine()) return 65;
    RunStartupCommands();
    ResourceWarningOn = false;

    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!RunLine(side, line)) {
            std::cerr << "quorix-render: line " << number << " (" << line << ") failed\n";
            return 65;
        }
    }
    side.opened = -1;
    if (!RunLine(side, word)) {
        std::cerr << "quorix-render: " << word << " failed\n";
        return 65;
    }
    if (side.opened < 0) {
        std::cerr << "quorix-render: " << word << " opens no report window\n";
        return 65;
    }
    const uint8_t code = static_cast<uint8_t>(side.opened);
    TEstimate* estimate = CurrentEstimate;
    if (!estimate || estimate->ResultsStale) {
        std::cerr << "quorix-render: the estimate could not be calculated\n";
        return 65;
    }

    const bool pdf = out.size() > 4 && FoldFileName(out.substr(out.size() - 4)) == ".pdf";
    if (pdf) {
        TQtPrinter printer;
        printer.SetPdfFileName(out, true);
        int16_t pages = 0;
        if (!PrintReportPages(printer, estimate, code, 0, &pages) || printer.WrittenPdf().empty()) {
            std::cerr << "quorix-render: cannot write " << out << '\n';
            return 73;
        }
        std::cout << "pages: " << pages << '\n';
        return 0;
    }
    QImage picture;
    int16_t lastPage = 1, used = 0;
    StampReportTime();
    DrawWindowPage(estimate, code, page, HeadersOnWhenOpened(code), picture, lastPage, used);
    if (!SavePicture(CutToUsedHeight(picture, used), out, "PNG")) {
        std::cerr << "quorix-render: cannot write " << out << '\n';
        return 73;
    }
    std::cout << "pages: " << lastPage << "\nheight: " << used << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::cout << kUsage;
            return 0;
        }
    if (argc < 4 || argc > 5) {
        std::cerr << kUsage;
        return 64;
    }
    const std::string out = argv[3];
    int16_t page = 1;
    if (argc == 5 && !ParseInteger(argv[4], page)) {
        std::cerr << kUsage;
        return 64;
    }
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A folder or a pipe is no command file.
    std::string text;
    if (!ReadRegularFile(argv[1], text)) {
        std::cerr << "quorix-render: cannot open " << argv[1] << '\n';
        return 66;
    }
    std::istringstream in(text);
    TRenderWindowSide side;
    InstallWindowSide(&side);
    int status = 65;
    try {
        status = Render(side, in, argv[2], out, page);
    } catch (const std::exception& e) {
        // A fault while the pages are drawn ends the run as a failed command does.
        side.ShowExceptionBox(e.what());
    }
    ClearProgramState();
    InstallWindowSide(nullptr);
    return status;
}
