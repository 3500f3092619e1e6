// The report catalogue, the print destination and the word parsers of the
// report commands.
#include "reports/catalogue.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "command/keywords.h"
#include "command/messages.h"
#include "command/startup.h"
#include "command/state.h"
#include "command/store.h"
#include "command/text.h"
#include "reports/report_output.h"
#include "reports/text_reports.h"

TPrintDestination PrintDestination;
TEstimate* ComparisonList[3] = {nullptr, nullptr, nullptr};

namespace {

struct TReportEntry {
    uint8_t Code;
    const char* Title;
    bool TextWriter;
    const char* PrintWord;
};

constexpr std::array<TReportEntry, 20> kCatalogue = {{
    {kwACTIVITY, "Activity Report", true, "Activity "},
    {kwARCHIVE, "Archive Report", true, "Archive "},
    {kwMILESTONES, "Milestone Chart", true, "Milestone "},
    {kwCLEF, " ", true, ""},
    {kwESTCOMPARE, "Estimate Comparison Report", true, "EstCompar "},
    {kwCOMPONENT, "Component Data Report", true, "CLEF "},
    {kwCOST, "Cost Profile Graph", true, "Cost "},
    {kwCBREAKAGE, "Cost & Breakage Report", true, "CBR "},
    {kwEBREAKAGE, "Effort & Breakage Report", true, "EBR "},
    {kwGCOST, "Graph of Cost vs. Time", false, "Cost "},
    {kwGSTAFF, "Graph of Staffing vs. Time", false, "Staff "},
    {kwGMILESTONES, "Graph of Milestones", false, "Milestone "},
    {kwINCDETAILS, "Increment Detail Report", true, "IncDetail "},
    {kwINCSUMMARY, "Increment Summary Report", true, "IncSummary "},
    {kwNAMES, "Estimate Names Report", true, "Names "},
    {kwDETAILS, "Detail Report", true, "Detail "},
    {kwSCHEDULE, "Schedule Report", true, "Schedule "},
    {kwSIZING, "Size Report", true, "Sizing "},
    {kwSTAFF, "Staffing Profile Graph", true, "Staff "},
    {kwSTRUCTURE, "Component Structure Report", true, "Structure "},
}};

const TReportEntry* FindEntry(uint8_t code)
{
    for (const TReportEntry& e : kCatalogue)
        if (e.Code == code) return &e;
    return nullptr;
}

constexpr std::array<const char*, 5> kPortNames = {"lpt1", "lpt2", "lpt3", "com1", "com2"};
constexpr std::array<const char*, 6> kDriverNames = {"epson9", "epson24", "hp75", "hp150", "hp300", "ps"};

// The word at the cursor without its trailing blank.
std::string Word(int16_t cursor)
{
    const std::string& token = CommandTokens[cursor];
    return token.substr(0, static_cast<size_t>(WordLength(token)));
}

bool WordsRemain(int16_t cursor) { return cursor <= TokenCount; }

bool BeginsWith(int16_t cursor, char c)
{
    const std::string& token = CommandTokens[cursor];
    return !token.empty() && token[0] == c;
}

// Fills the slots that a short list leaves to the current estimate.
void CompleteList(TEstimate* list[3], int names)
{
    if (names == 0) {
        DefaultComparisonList(list);
    } else if (names == 1) {
        if (list[0] != CurrentEstimate) list[1] = CurrentEstimate;
    } else if (names == 2) {
        if (list[0] != CurrentEstimate && list[1] != CurrentEstimate) list[2] = CurrentEstimate;
    }
}

void ClearList(TEstimate* list[3])
{
    for (int i = 0; i < 3; ++i) list[i] = nullptr;
}

std::string LowerWord(int16_t cursor) { return FoldFileName(Word(cursor)); }

}  // namespace

std::string ReportTitle(uint8_t code)
{
    const TReportEntry* e = FindEntry(code);
    return e ? e->Title : " ";
}

std::string ReportPrintWord(uint8_t code)
{
    const TReportEntry* e = FindEntry(code);
    return e ? e->PrintWord : "";
}

bool HasTextWriter(uint8_t code)
{
    const TReportEntry* e = FindEntry(code);
    return e && e->TextWriter;
}

void SetPrintingDefaults()
{
    PrinterPageLength = 50;
    PrintDestination = TPrintDestination{};
    PrinterDriver = kHp300;
    PrinterControlStrings[kControlStart][0] = '\0';
    PrinterControlStrings[kControlPageBreak][0] = '\f';
    PrinterControlStrings[kControlPageBreak][1] = '\0';
    PrinterControlStrings[kControlEnd][0] = '\f';
    PrinterControlStrings[kControlEnd][1] = '\0';
    PrinterControlOk = true;
    ClearList(ComparisonList);
    ReportLine.clear();
    ReportColumn = 1;
}

bool ParseEstimateName(int16_t& cursor, TEstimate*& estimate)
{
    const std::string name = WordsRemain(cursor) ? CommandTokens[cursor] : std::string();
    if (!IsValidName(name)) {
        ReportError(4);
        return false;
    }
    estimate = FindEstimate(name);
    if (!estimate) {
        ReportError(6);
        return false;
    }
    ++cursor;
    return true;
}

void DefaultComparisonList(TEstimate* list[3])
{
    list[0] = CurrentEstimate;
    int slot = 1;
    for (TEstimate* e = EstimateList; e && slot < 3; e = e->Next)
        if (e != CurrentEstimate) list[slot++] = e;
}

bool ParseEstimateNames(int16_t& cursor, TEstimate* list[3])
{
    ClearList(list);
    int names = 0;
    while (names < 3 && WordsRemain(cursor)) {
        if (!ParseEstimateName(cursor, list[names])) return false;
        ++names;
    }
    CompleteList(list, names);
    return true;
}

bool ParseEstimateNameList(int16_t& cursor, TEstimate* list[3])
{
    ClearList(list);
    if (cursor == TokenCount) {
        // A lone last word is the print destination, unless it is a parenthesis.
        if (BeginsWith(cursor, '(') || BeginsWith(cursor, ')')) {
            ReportError(4);
            return false;
        }
        DefaultComparisonList(list);
        return true;
    }
    if (!WordsRemain(cursor)) {
        DefaultComparisonList(list);
        return true;
    }
    if (!BeginsWith(cursor, '(')) {
        ReportError(12);
        return false;
    }
    ++cursor;
    int names = 0;
    while (names < 3) {
        if (!WordsRemain(cursor)) {
            // The list ran out before its closing parenthesis.
            ReportError(51);
            return false;
        }
        if (BeginsWith(cursor, ')')) {
            ++cursor;
            CompleteList(list, names);
            return true;
        }
        if (!ParseEstimateName(cursor, list[names])) return false;
        ++names;
    }
    if (!WordsRemain(cursor) || !BeginsWith(cursor, ')')) {
        ReportError(51);
        return false;
    }
    ++cursor;
    return true;
}

bool ParsePrintDestination(int16_t& cursor, uint8_t code)
{
    bool haveDestination = false;
    uint8_t kind = kDestinationFile;
    std::string fileName;
    if (WordsRemain(cursor)) {
        haveDestination = true;
        const std::string lower = LowerWord(cursor);
        for (size_t i = 0; i < kPortNames.size(); ++i)
            if (lower == kPortNames[i]) kind = static_cast<uint8_t>(i);
        if (kind == kDestinationFile) fileName = AddDefaultExt(Word(cursor), FileExtensions[ReportExtension]);
        ++cursor;
    }
    bool haveDriver = false;
    uint8_t driver = PrinterDriver;
    if (WordsRemain(cursor)) {
        const std::string lower = LowerWord(cursor);
        for (size_t i = 0; i < kDriverNames.size(); ++i) {
            if (lower == kDriverNames[i]) {
                haveDriver = true;
                driver = static_cast<uint8_t>(i);
            }
        }
        if (!haveDriver) {
            ReportError(60);
            return false;
        }
        ++cursor;
    }
    if (WordsRemain(cursor)) {
        ReportError(12);
        return false;
    }
    if (haveDestination) {
        PrintDestination.Kind = kind;
        // A port leaves the last file name as it was.
        if (kind == kDestinationFile) PrintDestination.FileName = fileName;
        PrintDestination.AppendNext = false;
    } else if (PrintDestination.Chosen) {
        PrintDestination.AppendNext = true;
    } else {
        ReportError(31);
        return false;
    }
    if (haveDriver) PrinterDriver = driver;
    return OpenPrintOutput(code);
}

bool PrintQueueAvailable()
{
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/bin:/usr/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/lp";
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool OpenPrintOutput(uint8_t code)
{
    if (!HasTextWriter(code)) return true;
    bool ok = false;
    if (PrintDestination.Kind < kDestinationFile) {
        // A port is the system print queue: a new job for every report.
        // CLEF writes the Component Data report, whose title its own code lacks.
        PrintJobTitle = ReportTitle(code == kwCLEF ? static_cast<uint8_t>(kwCOMPONENT) : code);
        ok = PrintQueueAvailable() && CreateTextFile(kPortNames[PrintDestination.Kind]);
    } else {
        // Only a regular file (or a new name) takes a report: writing to a
        // folder, a device or a pipe under a report's name is refused.
        const std::string native = NativeFileName(PrintDestination.FileName);
        struct stat st {};
        const bool refused = !native.empty() && ::stat(native.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
        if (!refused)
            ok = PrintDestination.AppendNext ? AppendTextFile(PrintDestination.FileName)
                                             : CreateTextFile(PrintDestination.FileName);
    }
    if (!ok) ReportError(24);
    return ok;
}

void PrintAllComponentDetails()
{
    TEstimate* e = CurrentEstimate;
    if (!e) return;
    // The calculation a report may start rebuilds the component lists, so
    // walk a copy; the current component is put back however this ends.
    struct TKeepCurrent {
        TEstimate* estimate;
        TComponentNode* component;
        ~TKeepCurrent() { estimate->Current = component; }
    } keep{e, e->Current};
    ListComponents();
    std::vector<TComponentNode*> components;
    for (TComponentNode** p = ComponentOrder.Tree; *p; ++p) components.push_back(*p);
    for (TComponentNode* c : components) {
        e->Current = c;
        uint8_t stopped = 0;
        WriteDetailReport(stopped);
        if (stopped) break;
    }
}
