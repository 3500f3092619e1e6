// Every global of the core, and the reset that clears them.
#include "core/state.h"

#include "core/store.h"
#include "core/window_side.h"

// ---- Error channel and command state ----
int16_t LastError = -1;
bool RecalcPending = true;
bool CommandFileActive = false;
std::FILE* CommandFile = nullptr;
bool DebugOutputOn = false;
bool ResourceWarningOn = false;
bool ReportOutputOn = false;
bool QuietLoad = false;
bool AutoCalcIsOn = true;
bool QuitRequested = false;
bool CommandStufferBusy = false;
// CalcProgressWanted compares this with ComponentCount: 1 lets a single component qualify, and
// zero or less turns progress off.
int32_t CalcProgressThreshold = 1;

// ---- Store ----
TEstimate* EstimateList = nullptr;
TEstimate* CurrentEstimate = nullptr;
TCalcModel* ModelList = nullptr;
TCalcModel* DefaultModel = nullptr;
TComponentOrder ComponentOrder{};
int16_t ComponentCount = 0;

// ---- Allocation ----
bool OutOfMemory = false;

namespace {
// Allocations left up to and including the one that must fail; 0 while the hook is off.
int allocationCountdown = 0;
}

void FailAllocationAfter(int n)
{
    allocationCountdown = n > 0 ? n : 0;
}

bool AllocationShouldFail()
{
    if (allocationCountdown <= 0) return false;
    // With n = 2 the first call leaves 1 and returns false, and the second reaches 0 and returns
    // true. Later calls stop at the test above, so one arming fails one allocation.
    return --allocationCountdown == 0;
}

void ShowProgressText(const std::string&) {}
void ClearProgressText() {}

void CloseCommandFile()
{
    if (CommandFile) {
        std::fclose(CommandFile);
        CommandFile = nullptr;
    }
}

void ClearCoreState()
{
    // Estimates first: their trees are freed while each is current, which
    // the freeing routines expect.
    while (EstimateList) {
        TEstimate* e = EstimateList;
        // No report window may outlive its estimate.
        WindowSide->CloseEstimateReports(e);
        // Unlinked while e can still be read; the delete below ends that.
        EstimateList = e->Next;
        // FreeComponentTree clears the current component only through CurrentEstimate.
        CurrentEstimate = e;
        bool currentFreed = false;
        FreeComponentTree(e->Root, currentFreed);
        delete e;
    }
    CurrentEstimate = nullptr;
    // Estimates point at models through Model, so the models go once no estimate is left.
    while (ModelList) {
        TCalcModel* m = ModelList;
        ModelList = m->Next;
        delete m;
    }
    // ModelForNewEstimates prefers this pointer to ModelList, so left alone it would hand a freed
    // model to the next estimate.
    DefaultModel = nullptr;
    // These lists own nothing; their entries may still name nodes freed above.
    for (int i = 0; i < kListRoom; ++i) {
        ComponentOrder.Tree[i] = nullptr;
        ComponentOrder.Subtree[i] = nullptr;
        ComponentOrder.TreeLeafFirst[i] = nullptr;
        ComponentOrder.SubtreeLeafFirst[i] = nullptr;
    }
    ComponentCount = 0;

    CloseCommandFile();
    LastError = -1;
    RecalcPending = true;
    CommandFileActive = false;
    DebugOutputOn = false;
    ResourceWarningOn = false;
    ReportOutputOn = false;
    QuietLoad = false;
    AutoCalcIsOn = true;
    QuitRequested = false;
    CommandStufferBusy = false;
    CalcProgressThreshold = 1;
    OutOfMemory = false;
    allocationCountdown = 0;
    if (!WindowSide) InstallWindowSide(nullptr);
}
