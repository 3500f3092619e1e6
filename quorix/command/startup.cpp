// Start-up and end of the program.
#include "command/startup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include "command/command_file.h"
#include "command/dispatcher.h"
#include "command/handlers.h"
#include "command/keywords.h"
#include "command/modelfile.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/store.h"
#include "core/window_side.h"
#include "engine/calculate.h"
#include "models/builtin_models.h"
#include "reports/catalogue.h"
#include "reports/component_data_report.h"
#include "reports/increment_reports.h"
#include "reports/report_output.h"

// The signed type keeps -1 apart from the uint8_t reasons, including 0 for QUIT, so the test for
// below zero in ShutDownProgram tells "none yet" from a normal end.
int16_t ShutDownReason = -1;

namespace {

// Kept uncut beside CommandTokens, because HandleCommandLine needs the full length of the file
// name.
std::vector<std::string> programParameters;

// [factor][level]
constexpr const char* kApmTexts[kApmFactorCount][kApmLevelCount] = {
    {"Several Successes", "One Success", "General Familiarity", "Some Familiarity", "No Familiarity",
     "No Formal Process"},
    {"Fully (100%)", "Mostly (90%)", "Generally (75%)", "Some (60%)", "Little (40%)", "None"},
    {"Fully (100%)", "Mostly (90%)", "Generally (75%)", "Some (60%)", "Little (40%)", "None"},
    {"No changes", "Small, Noncritical", "Frequent, Noncritical", "Occasional, Moderate", "Frequent, Moderate",
     "Frequent, Critical"},
    {"Routine use", "General use", "Frequent use", "Some use", "Little use", "No use"},
    {"Full conformance", "General conformance", "Frequent conformance", "Some conformance", "Little conformance",
     "No conformance"},
};

// Called at start-up and again by ClearStartupState, so that extensions changed during a run do
// not survive into the next InitEngine.
void SetStartupExtensions()
{
    for (int i = 0; i < kFileExtensionCount; ++i) FileExtensions[i] = StartupFileExtensions[i];
}

}  // namespace

// ---- Allocation policy ----

void HeapErrorHandler()
{
    // Giving up makes a request that may fail yield nil; any other request
    // ends its command through the exception handler.
    OutOfMemory = true;
    // A new-handler that simply returned would make operator new try again and call it in an
    // endless loop, so it has to leave by an exception.
    throw std::bad_alloc();
}

// ---- Start-up ----

void SetProgramParameters(std::vector<std::string> parameters)
{
    programParameters = std::move(parameters);
}

bool StartupAllowed()
{
    return true;
}

bool InitRatingNamesAndDefaults()
{
    ApmRatingNames = QxNew<TApmRatingNames>();
    // InitEngineTables clears OutOfMemory before it builds the models, so a set flag here means
    // that an allocation has failed since then.
    if (OutOfMemory || !ApmRatingNames) {
        ShutDownProgram(3);
        return false;
    }
    for (int f = 0; f < kApmFactorCount; ++f) {
        for (int r = 0; r < kApmLevelCount; ++r) {
            char* field = ApmRatingNames->Text[f][r];
            // The field is padded with blanks and gets no terminating NUL: "One Success" puts 11
            // characters in front and leaves blanks behind. Readers must go by
            // kApmRatingNameLength, and a longer text is cut to it.
            std::memset(field, ' ', kApmRatingNameLength);
            std::memcpy(field, kApmTexts[f][r], std::min<size_t>(std::strlen(kApmTexts[f][r]), kApmRatingNameLength));
        }
    }
    // AdaptationLabels, PhaseCostKeywords, DefaultModelName, StartPointNames
    // and MilestoneNames are constants.
    SetStartupExtensions();
    RecalcPending = true;
    CommandFileActive = false;
    ReportOutputOn = false;
    CalcProgressThreshold = 1;
    SetPrintingDefaults();
    return true;
}

bool InitEngineTables()
{
    std::set_new_handler(HeapErrorHandler);
    EngineStartHook();
    // The lists are empty here, the characters of BlankSubstitute, Enter and
    // Esc are constants, function-point counts are cleared in place, and the
    // token, command-text and component-order buffers are fixed storage.

    // The six records count as one request.
    OutOfMemory = false;
    // When AllocationShouldFail says yes, no model is built and the null head takes the same way
    // out as a failed build.
    ModelList = AllocationShouldFail() ? nullptr : BuildBuiltInModels();
    if (!ModelList) {
        OutOfMemory = true;
        ShutDownProgram(3);
        return false;
    }
    AfterBufferAllocHook();
    // The callee has already called ShutDownProgram(3), so a second call here would only show the
    // box again.
    if (!InitRatingNamesAndDefaults()) return false;
    BeforeMessageTablesHook();
    BuildMessageTables();
    // WindowSide must be set before InitEngine is called; a failed allocation further up needs it
    // too, for the error box.
    WindowSide->InitCostDriverGrid();
    InitReportTexts();
    InitBreakageReportLayout();
    InitComponentReportLayout();
    BeforeKeywordTableHook();
    InitKeywordTable();
    AfterKeywordTableHook();
    return true;
}

void ChooseDefaultModel()
{
    // Does nothing once DefaultModel is set, so repeated calls keep the choice. If the name
    // selects no model, the pointer is still null and the head of the list is taken.
    if (!DefaultModel && DefaultModelName[0] != '\0') SelectCalcModel(DefaultModelName);
    if (!DefaultModel) DefaultModel = ModelList;
}

bool InitEngine()
{
    if (!InitEngineTables()) return false;

    OpenSettingsFile();
    LoadSettings();
    RequestRedraw();
    AfterSettingsHook();

    // A pointer left from before would make ChooseDefaultModel skip both of its steps.
    DefaultModel = nullptr;
    FileOperationHook();
    // Chosen before the command line already, so that an estimate loaded
    // from it whose model is missing gets the default model, not none.
    ChooseDefaultModel();
    bool namedFile = false;
    HandleCommandLine(namedFile);
    // Has an effect only if handling the command line left DefaultModel null.
    ChooseDefaultModel();

    if (CurrentEstimate) {
        bool failed = false;
        CalculateEstimate(failed);
    }
    if (namedFile) RefreshScreenHook(28);
    // Also true after HandleCommandLine ended the program for too many parameters; that end shows
    // in QuitRequested and ShutDownReason.
    return true;
}

bool TokensFromParameters()
{
    const size_t count = programParameters.size();
    // TokenCount is the number given, not the number stored: 20 parameters give 20 here while only
    // words 1 to 14 are filled. The limit keeps the cast to int16_t from overflowing.
    TokenCount = static_cast<int16_t>(std::min<size_t>(count, std::numeric_limits<int16_t>::max()));
    for (size_t i = 0; i < count && i < static_cast<size_t>(MaxCommandTokens); ++i)
        CommandTokens[static_cast<int32_t>(i) + 1] = programParameters[i].substr(0, MaxCommandLength);
    return true;
}

void HandleCommandLine(bool& namedFile)
{
    namedFile = false;
    TokensFromParameters();
    if (TokenCount == 0) return;
    if (TokenCount >= 2) {
        ShutDownProgram(1);
        return;
    }
    namedFile = true;
    const std::string parameter = programParameters[0];
    // Cut, the name could open another file.
    if (parameter.size() > static_cast<size_t>(MaxCommandLength)) {
        ReportError(23);
        return;
    }
    SetArgumentToken(parameter);
    struct QuietLoading {
        QuietLoading() { QuietLoad = true; }
        ~QuietLoading() { QuietLoad = false; }
    };
    ResetLastError();
    {
        QuietLoading quiet;
        LoadCommand();
    }
    if (CurrentEstimate) return;
    // A name that opens neither kind of file: LOAD has said so, and the same
    // box from READ would say nothing new.
    const bool loadCouldNotOpen = ReadLastError() == 24;
    const int16_t error = OpenCommandFile();
    if (error != 0 && !(error == 24 && loadCouldNotOpen)) ReportError(error);
}

void RunStartupCommands()
{
    ResourceWarningOn = false;
    CommandStuffer("goto .c");
    ResourceWarningOn = true;
    // Start-up cleared this flag, so it is set only if something later, such as reading the named
    // command file, turned it on.
    if (CommandFileActive) PlayCommandFile();
}

void ClearStartupState()
{
    CloseSettingsFile();
    QxDelete(ApmRatingNames);
    SetStartupExtensions();
    programParameters.clear();
}

// ---- End ----

std::string ShutDownText(uint8_t reason)
{
    switch (reason) {
    case 1: return "Usage: quorix [estimate-filename] --or-- quorix [commands-filename]";
    case 2: return "Memory Allocation Error.";
    case 3: return "Insufficient memory to run Quorix";
    default: return std::string();
    }
}

void ShutDownProgram(uint8_t reason)
{
    const std::string text = ShutDownText(reason);
    if (!text.empty()) WindowSide->ShowErrorBox(text);
    // A later call still shows its own box but cannot replace the reason: 3 followed by 1 leaves 3
    // as the exit status.
    if (ShutDownReason < 0) ShutDownReason = reason;
    QuitProgram();
}

void QuitProgram()
{
    if (QuitRequested) return;
    // Set before the work below, so that a call made from within it returns at once.
    QuitRequested = true;
    std::string error;
    // A failed save is only reported on stderr; quitting goes on.
    if (!SaveSettings(error)) std::fprintf(stderr, "quorix: settings not saved: %s\n", error.c_str());
    CloseSettingsFile();
    WindowSide->QuitHelp();
    WindowSide->PostQuit();
}

int ProgramExitStatus()
{
    return ShutDownReason <= 0 ? 0 : ShutDownReason;
}
