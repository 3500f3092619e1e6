// The seam to the windows: silent defaults, the recording side, and the
// core half of the totals panel (the decision to calculate).
#include "core/window_side.h"

#include "core/state.h"
#include "core/store.h"
#include "core/text.h"

#include <string>

namespace {
TWindowSide silentSide;
}

// Starts as the address of a static object, a constant set before any run-time initialiser runs,
// so the pointer is not null even for code called during start-up.
TWindowSide* WindowSide = &silentSide;

void InstallWindowSide(TWindowSide* side)
{
    // Null goes back to the silent side instead of being stored. The pointer is only borrowed: the
    // installed object must outlive its use here, and nothing is deleted when it is replaced.
    // Settings such as the dialog directories live in the side object, so they do not carry over
    // to the next one.
    WindowSide = side ? side : &silentSide;
}

// ---- Defaults: note the call, show nothing ----

void TWindowSide::ShowErrorBox(const std::string& text)
{
    Note("ShowErrorBox(" + text + ")");
}

bool TWindowSide::ShowConfirmBox(const std::string& text)
{
    Note("ShowConfirmBox(" + text + ")");
    // With nobody to ask, the answer is yes, and the caller goes ahead with whatever it wanted
    // confirmed.
    return true;
}

void TWindowSide::ShowInformationBox(const std::string& text)
{
    Note("ShowInformationBox(" + text + ")");
}

void TWindowSide::ShowExceptionBox(const std::string& message)
{
    Note("ShowExceptionBox(" + message + ")");
}

bool TWindowSide::ConsoleExists()
{
    Note("ConsoleExists");
    return true;
}

void TWindowSide::ListCommandResult(const std::string& line, const std::string& result)
{
    Note("ListCommandResult(" + line + ", " + result + ")");
}

void TWindowSide::DebugOutput(const std::string& line)
{
    Note("DebugOutput(" + line + ")");
}

void TWindowSide::ShowAutoCalcOn()
{
    Note("ShowAutoCalcOn");
}

void TWindowSide::ShowAutoCalcOff()
{
    Note("ShowAutoCalcOff");
}

void TWindowSide::PaintTotals(bool refill)
{
    // The two forms stay distinguishable in a record: searching for "PaintTotals" through Called
    // finds either, while "PaintTotals(refill)" finds only the refilling call.
    Note(refill ? "PaintTotals(refill)" : "PaintTotals");
}

int TWindowSide::FreeSystemResourcesPercent()
{
    Note("FreeSystemResourcesPercent");
    // 100 is well above the limit of 10 in ShowResourceWarning, so this default never leads to the
    // warning dialog.
    return 100;
}

void TWindowSide::ShowResourceWarningDialog()
{
    Note("ShowResourceWarningDialog");
}

void TWindowSide::ShowEstimateName(const char* name)
{
    // The name is a blank-padded 12-character field, not a terminated string, so FixedToStr cuts
    // it at the first blank: "ALPHA" followed by seven blanks is noted as
    // "ShowEstimateName(ALPHA)". A null name is noted with empty parentheses.
    Note("ShowEstimateName(" + (name ? FixedToStr(name) : std::string()) + ")");
}

void TWindowSide::CloseEstimateReports(TEstimate* estimate)
{
    // The name is read from the estimate during the call, so a non-null estimate must still exist
    // at this point; null gives empty parentheses.
    Note("CloseEstimateReports(" + (estimate ? FixedToStr(estimate->Name) : std::string()) + ")");
}

bool TWindowSide::NewEstimateAllowed(TEstimate* estimate)
{
    (void)estimate;
    Note("NewEstimateAllowed");
    return true;
}

void TWindowSide::SetNoActiveControl()
{
    Note("SetNoActiveControl");
}

void TWindowSide::SavePhasing()
{
    Note("SavePhasing");
}

void TWindowSide::DrawPhasing()
{
    Note("DrawPhasing");
}

void TWindowSide::FillInEstimate()
{
    // Like the other refill calls without arguments, this says what needs refreshing but passes no
    // value; a side that really shows it has to fetch the value itself.
    Note("FillInEstimate");
}

void TWindowSide::FillInEstimateName()
{
    Note("FillInEstimateName");
}

void TWindowSide::FillInEstimateID()
{
    Note("FillInEstimateID");
}

void TWindowSide::FillInEstimateComment()
{
    Note("FillInEstimateComment");
}

void TWindowSide::FillInDevelopmentMode()
{
    Note("FillInDevelopmentMode");
}

void TWindowSide::FillInCalcMode()
{
    Note("FillInCalcMode");
}

void TWindowSide::FillInModelList()
{
    Note("FillInModelList");
}

void TWindowSide::ShowModelInfo(const std::string& modelName)
{
    Note("ShowModelInfo(" + modelName + ")");
}

void TWindowSide::FillInPREC()
{
    Note("FillInPREC");
}

void TWindowSide::FillInFLEX()
{
    Note("FillInFLEX");
}

void TWindowSide::FillInRESL()
{
    Note("FillInRESL");
}

void TWindowSide::FillInTEAM()
{
    Note("FillInTEAM");
}

void TWindowSide::FillInPMAT()
{
    Note("FillInPMAT");
}

void TWindowSide::FillInAPMSigma()
{
    Note("FillInAPMSigma");
}

void TWindowSide::FillInAPMRating(int i)
{
    // The index becomes text first, since adding an int to a string literal would move the pointer
    // rather than append digits. Index 3 is noted as "FillInAPMRating(3)".
    Note("FillInAPMRating(" + std::to_string(i) + ")");
}

void TWindowSide::FillInAPMControls()
{
    Note("FillInAPMControls");
}

void TWindowSide::FillInEquationCoefficients()
{
    Note("FillInEquationCoefficients");
}

void TWindowSide::FillInComponent()
{
    Note("FillInComponent");
}

void TWindowSide::FillInComponentName()
{
    Note("FillInComponentName");
}

void TWindowSide::FillInComponentID()
{
    Note("FillInComponentID");
}

void TWindowSide::FillInComponentLevel()
{
    Note("FillInComponentLevel");
}

void TWindowSide::FillInParentName()
{
    Note("FillInParentName");
}

void TWindowSide::FillInParentID()
{
    Note("FillInParentID");
}

void TWindowSide::FillInComponentComment()
{
    Note("FillInComponentComment");
}

void TWindowSide::FillInCostDriver(int k)
{
    Note("FillInCostDriver(" + std::to_string(k) + ")");
}

void TWindowSide::FillInCostDriverRating(int k)
{
    Note("FillInCostDriverRating(" + std::to_string(k) + ")");
}

void TWindowSide::LayOutCostDrivers()
{
    Note("LayOutCostDrivers");
}

void TWindowSide::FillInPhaseCost(int p)
{
    Note("FillInPhaseCost(" + std::to_string(p) + ")");
}

void TWindowSide::FillInMaintenance()
{
    Note("FillInMaintenance");
}

void TWindowSide::FillInPACT()
{
    Note("FillInPACT");
}

void TWindowSide::FillInAMCF()
{
    Note("FillInAMCF");
}

void TWindowSide::FillInBreakage()
{
    Note("FillInBreakage");
}

void TWindowSide::FillInCPI()
{
    Note("FillInCPI");
}

void TWindowSide::FillInModifiedPercents(int j)
{
    Note("FillInModifiedPercents(" + std::to_string(j) + ")");
}

void TWindowSide::FillInADSI()
{
    Note("FillInADSI");
}

void TWindowSide::FillInNDSI()
{
    Note("FillInNDSI");
}

void TWindowSide::FillInAA()
{
    Note("FillInAA");
}

void TWindowSide::FillInSU()
{
    Note("FillInSU");
}

void TWindowSide::FillInSUMN()
{
    Note("FillInSUMN");
}

void TWindowSide::FillInUNFM()
{
    Note("FillInUNFM");
}

void TWindowSide::FillInMNUNFM()
{
    Note("FillInMNUNFM");
}

void TWindowSide::FillInSize()
{
    Note("FillInSize");
}

void TWindowSide::FillInIncrement()
{
    Note("FillInIncrement");
}

void TWindowSide::FillInFunctionPoints()
{
    Note("FillInFunctionPoints");
}

void TWindowSide::FillInUnadjustedFP()
{
    Note("FillInUnadjustedFP");
}

void TWindowSide::FillInTotalFP()
{
    Note("FillInTotalFP");
}

void TWindowSide::FillInDSIperFP()
{
    Note("FillInDSIperFP");
}

void TWindowSide::FillInFPAdjust()
{
    Note("FillInFPAdjust");
}

void TWindowSide::FillInNavigationButtons()
{
    Note("FillInNavigationButtons");
}

void TWindowSide::FillInLaborCostGrid()
{
    Note("FillInLaborCostGrid");
}

void TWindowSide::FillInBreakageGrid()
{
    Note("FillInBreakageGrid");
}

void TWindowSide::FillInFPAdjustForm()
{
    Note("FillInFPAdjustForm");
}

void TWindowSide::FillInDSIperFPForm()
{
    Note("FillInDSIperFPForm");
}

void TWindowSide::ShowReport(uint8_t code)
{
    // The 8-bit code is widened to an integer by to_string, so 65 is noted as "65" and not as the
    // letter "A".
    Note("ShowReport(" + std::to_string(code) + ")");
}

void TWindowSide::InitCostDriverGrid()
{
    Note("InitCostDriverGrid");
}

void TWindowSide::SetModelDialogDirectory(const std::string& directory)
{
    Note("SetModelDialogDirectory(" + directory + ")");
    // Kept in the side object so that ModelDialogDirectory can hand it back; no check is made that
    // the directory exists.
    modelDialogDirectory_ = directory;
}

std::string TWindowSide::ModelDialogDirectory()
{
    Note("ModelDialogDirectory");
    return modelDialogDirectory_;
}

void TWindowSide::SetEstimateDialogDirectory(const std::string& directory)
{
    Note("SetEstimateDialogDirectory(" + directory + ")");
    estimateDialogDirectory_ = directory;
}

std::string TWindowSide::EstimateDialogDirectory()
{
    Note("EstimateDialogDirectory");
    return estimateDialogDirectory_;
}

void TWindowSide::SetShowHints(bool on)
{
    Note(on ? "SetShowHints(on)" : "SetShowHints(off)");
    showHints_ = on;
}

bool TWindowSide::ShowHints()
{
    Note("ShowHints");
    return showHints_;
}

void TWindowSide::QuitHelp()
{
    Note("QuitHelp");
}

void TWindowSide::PostQuit()
{
    Note("PostQuit");
}
// ---- Recording side ----

TRecordingWindowSide::TRecordingWindowSide()
{
    // Needed before first use: ListCommandResult pops from both lists and relies on Clear having
    // filled them.
    Clear();
}

// Empties what was recorded but leaves the scripted inputs alone: queued answers, consoleExists,
// freeResourcesPercent and allowNewEstimates keep their values across a Clear.
void TRecordingWindowSide::Clear()
{
    boxes.clear();
    calls.clear();
    debugLines.clear();
    // Ten empty entries, not an empty list: each new result pushes one out at the front, so the
    // length stays at ten.
    commandList.assign(10, std::string());
    errorList.assign(10, std::string());
    quitPosted = false;
    resourceWarningsShown = 0;
}

// Matches the whole entry, or a prefix directly followed by "(". Thus "FillInCostDriver" finds
// "FillInCostDriver(2)" but not "FillInCostDriverRating(2)", where the next character is "R". The
// length test comes first so that the character after the prefix exists.
bool TRecordingWindowSide::Called(const std::string& call) const
{
    // A name without an argument matches the call with any argument.
    for (const std::string& c : calls)
        if (c == call || (c.size() > call.size() && c.compare(0, call.size(), call) == 0 && c[call.size()] == '('))
            return true;
    return false;
}

void TRecordingWindowSide::Note(const std::string& call)
{
    calls.push_back(call);
}

void TRecordingWindowSide::ShowErrorBox(const std::string& text)
{
    // Noted without its text, unlike the default; the text goes into boxes, so look for it there
    // and not through Called.
    Note("ShowErrorBox");
    boxes.push_back({TShownBox::Error, text});
}

bool TRecordingWindowSide::ShowConfirmBox(const std::string& text)
{
    Note("ShowConfirmBox");
    boxes.push_back({TShownBox::Question, text});
    // Answers are used up in order, and once they run out each question gets yes. With a single
    // false queued, the first question is refused and the second accepted.
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void TRecordingWindowSide::ShowInformationBox(const std::string& text)
{
    Note("ShowInformationBox");
    boxes.push_back({TShownBox::Information, text});
}

void TRecordingWindowSide::ShowExceptionBox(const std::string& message)
{
    Note("ShowExceptionBox");
    boxes.push_back({TShownBox::Exception, message});
}

bool TRecordingWindowSide::ConsoleExists()
{
    // Returns the preset value without a note, so asking leaves no trace in calls.
    return consoleExists;
}

void TRecordingWindowSide::ListCommandResult(const std::string& line, const std::string& result)
{
    Note("ListCommandResult");
    // Both lists shift together, which keeps a command and its result at the same index. The
    // newest pair is at index 9, and an eleventh command drops the first.
    commandList.pop_front();
    commandList.push_back(line);
    errorList.pop_front();
    errorList.push_back(result);
}

void TRecordingWindowSide::DebugOutput(const std::string& line)
{
    // Goes to its own list, which grows until Clear, and adds nothing to calls.
    debugLines.push_back(line);
}

int TRecordingWindowSide::FreeSystemResourcesPercent()
{
    return freeResourcesPercent;
}

void TRecordingWindowSide::ShowResourceWarningDialog()
{
    Note("ShowResourceWarningDialog");
    ++resourceWarningsShown;
}

bool TRecordingWindowSide::NewEstimateAllowed(TEstimate*)
{
    Note("NewEstimateAllowed");
    return allowNewEstimates;
}

void TRecordingWindowSide::PostQuit()
{
    Note("PostQuit");
    // Only a flag is set; control returns to the caller, which carries on as usual.
    quitPosted = true;
}

// ---- Core side of the totals panel ----

void AutoCalcOn()
{
    AutoCalcIsOn = true;
    // Set on every call, even when automatic calculation was already on. Nothing is calculated
    // here; the request is only marked. Both flags are set before the window side is told, so a
    // side that reads them sees the new state.
    RecalcPending = true;
    WindowSide->ShowAutoCalcOn();
}

void AutoCalcOff()
{
    // RecalcPending is left as it was, so a request already marked is not withdrawn by switching
    // off.
    AutoCalcIsOn = false;
    WindowSide->ShowAutoCalcOff();
}

void ShowResourceWarning()
{
    // The switch is tested first, so with warnings off the window side is not even asked for the
    // figure. The limit is exclusive: 9 percent brings up the dialog, 10 does not.
    if (ResourceWarningOn && WindowSide->FreeSystemResourcesPercent() < 10)
        WindowSide->ShowResourceWarningDialog();
}
