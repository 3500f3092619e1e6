// The report commands: a report word alone opens its window, DISPLAY runs a
// report's text form with output off (only its recalculation counts), PRINT
// writes it to the print destination, REDRAW asks for a redraw.
#include <cstring>

#include "command/dispatcher.h"
#include "command/handlers.h"
#include "command/keywords.h"
#include "command/report_words.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"
#include "engine/calculate.h"
#include "reports/catalogue.h"
#include "reports/report_output.h"
#include "reports/text_reports.h"

namespace {

// Closes ReportOutputFile however PRINT ends; a report that a fault ended
// replaces nothing.
class TPrintOutputGuard {
public:
    TPrintOutputGuard() = default;
    TPrintOutputGuard(const TPrintOutputGuard&) = delete;
    TPrintOutputGuard& operator=(const TPrintOutputGuard&) = delete;
    ~TPrintOutputGuard()
    {
        if (ReportOutputFile.IsOpen()) ReportOutputFile.Abandon();
    }
    // The normal end: closes, and gives 0 when all went through, else the
    // error to report: 24 for a port job that the print queue refused (an
    // output that could not be opened), 29 for a file whose writing or
    // closing failed, so that a report cut short is never taken as written.
    int16_t Close()
    {
        if (!ReportOutputFile.IsOpen()) return 0;
        const bool port = ReportOutputFile.IsPort();
        if (ReportOutputFile.Close()) return 0;
        return port ? 24 : 29;
    }
};

// A window command: one word only.
void OpenReportWindow(uint8_t code)
{
    if (TokenCount > 1) {
        ReportError(12);
        return;
    }
    ReportOutputOn = false;
    WindowSide->ShowReport(code);
}

// Calculates a stale estimate; true when the results are then up to date.
bool ResultsUpToDate()
{
    if (!CurrentEstimate) return false;
    if (CurrentEstimate->ResultsStale) {
        bool failed = false;
        CalculateEstimate(failed);
    }
    return CurrentEstimate->ResultsStale == 0;
}

void OpenGraphWindow(uint8_t code)
{
    if (TokenCount > 1) {
        ReportError(12);
        return;
    }
    ReportOutputOn = false;
    if (ResultsUpToDate()) WindowSide->ShowReport(code);
}

// The report word at the cursor: its code, or 0 after error 10 or 30.
int16_t MatchReportWord(int16_t& cursor)
{
    int16_t code = 0;
    int16_t follower = 0;
    const int16_t count = MatchKeywordPhrase(cursor, ReportClass, code, follower);
    if (count < 0) {
        ReportError(10);
        return 0;
    }
    if (count != 1) {
        ReportError(30);
        return 0;
    }
    return code;
}

// Runs the text form of a report; printing selects the Detail report of
// every component and keeps graph windows shut.
void RunReportWriter(uint8_t code, bool printing)
{
    switch (code) {
    case kwACTIVITY: WriteActivityReport(); break;
    case kwARCHIVE: WriteArchiveReport(); break;
    case kwMILESTONES: WriteMilestoneChart(); break;
    case kwCLEF: case kwCOMPONENT: WriteComponentDataReport(); break;
    case kwESTCOMPARE: WriteEstimateComparisonReport(ComparisonList[0], ComparisonList[1], ComparisonList[2]); break;
    case kwCOST: WriteCostProfileGraph(); break;
    case kwCBREAKAGE: WriteCostBreakageReport(); break;
    case kwEBREAKAGE: WriteEffortBreakageReport(); break;
    case kwINCDETAILS: WriteIncrementDetailReport(); break;
    case kwINCSUMMARY: WriteIncrementSummaryReport(); break;
    case kwNAMES: WriteEstimateNamesReport(); break;
    case kwDETAILS:
        if (printing) {
            PrintAllComponentDetails();
        } else {
            uint8_t stopped = 0;
            WriteDetailReport(stopped);
        }
        break;
    case kwSCHEDULE: WriteScheduleReport(); break;
    case kwSIZING: WriteSizeReport(); break;
    case kwSTAFF: WriteStaffingProfileGraph(); break;
    case kwSTRUCTURE: WriteComponentStructureReport(); break;
    case kwGCOST: case kwGSTAFF: case kwGMILESTONES:
        if (ResultsUpToDate() && !printing) WindowSide->ShowReport(code);
        break;
    default:
        break;  // CD00..CD95: no report behind the word
    }
}

}  // namespace

void ActivityCommand() { OpenReportWindow(kwACTIVITY); }
void ArchiveCommand() { OpenReportWindow(kwARCHIVE); }
void ClefCommand() { OpenReportWindow(kwCOMPONENT); }
void CostCommand() { OpenReportWindow(kwCOST); }
void NamesCommand() { OpenReportWindow(kwNAMES); }
void ScheduleCommand() { OpenReportWindow(kwSCHEDULE); }
void StaffCommand() { OpenReportWindow(kwSTAFF); }
void StructureCommand() { OpenReportWindow(kwSTRUCTURE); }
void SizingCommand() { OpenReportWindow(kwSIZING); }
void DetailCommand() { OpenReportWindow(kwDETAILS); }
void CBreakageCommand() { OpenReportWindow(kwCBREAKAGE); }
void EBreakageCommand() { OpenReportWindow(kwEBREAKAGE); }
void MilestonesCommand() { OpenReportWindow(kwMILESTONES); }

void IncDetailsCommand()
{
    if (TokenCount > 1) {
        ShowHelpContext(HelpContextOf(kwINCDETAILS));
        return;
    }
    OpenReportWindow(kwINCDETAILS);
}

void IncSummaryCommand()
{
    if (TokenCount > 1) {
        ShowHelpContext(HelpContextOf(kwINCSUMMARY));
        return;
    }
    OpenReportWindow(kwINCSUMMARY);
}

void GCostCommand() { OpenGraphWindow(kwGCOST); }
void GStaffCommand() { OpenGraphWindow(kwGSTAFF); }
void GMilestonesCommand() { OpenGraphWindow(kwGMILESTONES); }

void EstCompareCommand()
{
    int16_t cursor = 2;
    TEstimate* list[3] = {nullptr, nullptr, nullptr};
    const bool ok = TokenCount >= 2 && CommandTokens[2][0] == '(' ? ParseEstimateNameList(cursor, list)
                                                                   : ParseEstimateNames(cursor, list);
    if (!ok) return;
    if (cursor <= TokenCount) {
        ReportError(12);
        return;
    }
    // The window chooses its own estimates; the list is only checked.
    ReportOutputOn = false;
    WindowSide->ShowReport(kwESTCOMPARE);
}

void RedrawCommand()
{
    if (TokenCount > 1) {
        ShowHelpContext(HelpContextOf(kwREDRAW));
        return;
    }
    RequestRedraw();
}

void DisplayCommand()
{
    if (TokenCount == 1) {
        ReportOutputOn = false;
        uint8_t stopped = 0;
        WriteDetailReport(stopped);
        return;
    }
    int16_t cursor = 2;
    const int16_t code = MatchReportWord(cursor);
    if (code == 0) return;
    if (code == kwESTCOMPARE) {
        TEstimate* list[3] = {nullptr, nullptr, nullptr};
        const bool ok = cursor <= TokenCount && CommandTokens[cursor][0] == '(' ? ParseEstimateNameList(cursor, list)
                                                                                 : ParseEstimateNames(cursor, list);
        if (!ok) return;
        for (int i = 0; i < 3; ++i) ComparisonList[i] = list[i];
    }
    if (cursor <= TokenCount) {
        ReportError(12);
        return;
    }
    ReportOutputOn = false;
    RunReportWriter(static_cast<uint8_t>(code), false);
}

void PrintCommand()
{
    if (TokenCount >= 2 && CommandTokens[2] == "ANullReport ") {
        // Only sets the destination (creating or emptying a file).
        int16_t cursor = 3;
        TPrintOutputGuard output;
        if (!ParsePrintDestination(cursor, kwACTIVITY)) return;
        ReportOutputOn = true;
        PrintDestination.Chosen = true;
        if (const int16_t error = output.Close()) ReportError(error);
        return;
    }
    int16_t cursor = 2;
    const int16_t code = MatchReportWord(cursor);
    if (code == 0) return;
    if (code == kwESTCOMPARE) {
        TEstimate* list[3] = {nullptr, nullptr, nullptr};
        if (!ParseEstimateNameList(cursor, list)) return;
        for (int i = 0; i < 3; ++i) ComparisonList[i] = list[i];
    }
    TPrintOutputGuard output;
    if (!ParsePrintDestination(cursor, static_cast<uint8_t>(code))) return;
    ReportOutputOn = true;
    RunReportWriter(static_cast<uint8_t>(code), true);
    ClearProgressText();
    PrintDestination.Chosen = true;
    // A report whose calculation failed (its error has been shown) is no
    // report: the file it would replace, or add to, stays as it was.
    if (LastError != -1) {
        ReportOutputFile.Abandon();
        return;
    }
    if (const int16_t error = output.Close()) ReportError(error);
}
