// The report catalogue and the print destination.
#include "reports/catalogue.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "core/fixed_texts.h"
#include "core/keyword_codes.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "reports/report_output.h"
#include "reports/text_reports.h"

TPrintDestination PrintDestination;
TEstimate* ComparisonList[3] = {nullptr, nullptr, nullptr};

namespace {

// A catalogue row. TextWriter decides whether OpenPrintOutput opens a destination at all;
// PrintWord ends in a blank so that further words can follow it directly, and is empty where there
// is none.
struct TReportEntry {
    uint8_t Code;
    const char* Title;
    bool TextWriter;
    const char* PrintWord;
};

// The order of the rows does not matter, since FindEntry compares codes one by one, but a repeated
// code would hide its later row. Print words are not unique: the cost graph shares "Cost " with
// the text cost profile, so a word alone does not lead back to one code.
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

// Returns a pointer into the constant table, or null for a code without a row; each caller tests
// for null and gives its own fallback.
const TReportEntry* FindEntry(uint8_t code)
{
    for (const TReportEntry& e : kCatalogue)
        if (e.Code == code) return &e;
    return nullptr;
}

constexpr std::array<const char*, 5> kPortNames = {"lpt1", "lpt2", "lpt3", "com1", "com2"};

void ClearList(TEstimate* list[3])
{
    for (int i = 0; i < 3; ++i) list[i] = nullptr;
}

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
    ClearReportLine();
    ReportColumn = 1;
}

// Fills the slots from the front and writes only those it has an estimate for; the others keep
// what the caller put there. With A, B, C and D loaded and C current, the slots become C, A, B.
void DefaultComparisonList(TEstimate* list[3])
{
    list[0] = CurrentEstimate;
    int slot = 1;
    for (TEstimate* e = EstimateList; e && slot < 3; e = e->Next)
        if (e != CurrentEstimate) list[slot++] = e;
}

bool PrintQueueAvailable()
{
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/bin:/usr/bin";
    size_t start = 0;
    // The limit is inclusive so that an empty last entry still counts: for "/bin:" the second
    // round starts at 5, the string's size, and finds an empty entry. After the last entry start
    // is size + 1, which ends the loop.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        // By convention an empty PATH entry means the current folder.
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/lp";
        struct stat st {};
        // A folder can carry execute permission too, so the file type is tested as well.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool OpenPrintOutput(uint8_t code)
{
    // A drawn report, or an unknown code, succeeds here with no file opened.
    if (!HasTextWriter(code)) return true;
    bool ok = false;
    if (PrintDestination.Kind < kDestinationFile) {
        // A port is the system print queue: a new job for every report.
        // CLEF writes the Component Data report, whose title its own code lacks.
        PrintJobTitle = ReportTitle(code == kwCLEF ? static_cast<uint8_t>(kwCOMPONENT) : code);
        // The queue is tested first, so without it CreateTextFile is not called.
        ok = PrintQueueAvailable() && CreateTextFile(kPortNames[PrintDestination.Kind]);
    } else {
        // Only a regular file (or a new name) takes a report: writing to a
        // folder, a device or a pipe under a report's name is refused.
        const std::string native = NativeFileName(PrintDestination.FileName);
        struct stat st {};
        // A failed stat, as for a new name, does not refuse; an empty name skips the test and is
        // left to the open call below.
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
        // WriteDetailReport takes no component, so the one to print is passed through the
        // estimate's Current.
        e->Current = c;
        uint8_t stopped = 0;
        WriteDetailReport(stopped);
        // A stop abandons the remaining components, and keep still restores Current on leaving.
        if (stopped) break;
    }
}
