// Start-up and end of the program: InitEngine, the command line, the fixed
// texts set at start-up, the allocation policy, ShutDownProgram.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "command/text.h"

// ---- Fixed texts and start-up values -------------------------------------------

// A blank inside a text field or a file name travels in command lines, and
// is stored, as this character.
inline constexpr char BlankSubstitute = FileNameBlank;
// The characters the windows compare key presses with.
inline constexpr char EnterCharacter = '\r';
inline constexpr char EscCharacter = '\x1b';

// The model that InitEngine makes DefaultModel; names compare without regard
// to case, so it selects "COCOMO_II.97".
inline constexpr const char* DefaultModelName = "cocomo_II.97";

// Labels of the modification percentages CM, DM, IM (0..2).
inline constexpr const char* AdaptationLabels[3] = {"CM", "DM", "IM"};
// Keywords of the phase costs 0..5.
inline constexpr const char* PhaseCostKeywords[6] = {"RQCOST", "PDCOST", "DDCOST", "CTCOST", "ITCOST", "MNCOST"};
// Texts of TEstimate.StartPoint 0..3 and of the milestone settings 0..6.
inline constexpr const char* StartPointNames[4] = {"SDR", "SSR", "PDW", "PDR"};
inline constexpr const char* MilestoneNames[7] = {"SDR", "SSR", "PDW", "PDR", "CDR", "UTC", "FQT"};

// Texts of the six Ada Process Model factors (0..5) at their six levels
// (0..5): blank padded, no terminator. Allocated at start-up.
inline constexpr int kApmFactorCount = 6;
inline constexpr int kApmLevelCount = 6;
inline constexpr int kApmRatingNameLength = 21;
struct TApmRatingNames {
    char Text[kApmFactorCount][kApmLevelCount][kApmRatingNameLength];
};
extern TApmRatingNames* ApmRatingNames;
// The 21-character text of factor f at level r; empty outside the table or
// before start-up.
std::string ApmRatingName(int factor, int level);

// File extensions, at most 4 characters each, read from and written to the
// settings file under the keys of FileExtensionKeys.
enum FileExtensionKind : int {
    EstimateExtension = 0,  // SAVE, LOAD
    ModelExtension = 1,     // settings file only
    ReportExtension = 2,    // PRINT
    CommandExtension = 3,   // WRITE, READ
    HistoryExtension = 4,   // settings file only
};
inline constexpr int kFileExtensionCount = 5;
inline constexpr int kMaxExtensionLength = 4;
inline constexpr const char* FileExtensionKeys[kFileExtensionCount] = {"Estimate", "Model", "Report", "Command",
                                                                       "History"};
inline constexpr const char* StartupFileExtensions[kFileExtensionCount] = {".qes", ".mdl", ".rep", ".cmd", ".hst"};
extern std::array<std::string, kFileExtensionCount> FileExtensions;

// "Quorix" and "5".
std::string GetProgramTitle();
std::string GetVersionTitle();

// ---- Allocation policy -------------------------------------------------------------

// Installed first by InitEngine as the handler of failed allocations: sets
// OutOfMemory and gives up, so that an allocation that may fail yields nil.
// It shows nothing.
void HeapErrorHandler();

// ---- Start-up ------------------------------------------------------------------------

// The program's parameters (without the program's name), as main got them.
void SetProgramParameters(std::vector<std::string> parameters);

// Asked by the estimate window before its start-up; always true.
bool StartupAllowed();

// Sets up everything the command language and the calculation need, reads
// the settings and handles the command line. No estimate exists afterwards
// unless the command line loaded one. False when a start-up allocation failed
// and the program has been ended (reason 3): then nothing else may run.
bool InitEngine();

// The steps of InitEngine before the settings file: allocation policy,
// built-in models in ModelList, fixed texts and start-up values, message
// tables, layouts, keyword table. False as for InitEngine.
bool InitEngineTables();
// Fixed texts and the start-up values of globals of the other layers.
// False when ApmRatingNames could not be allocated (the program has ended).
bool InitRatingNamesAndDefaults();
// DefaultModel := the model named DefaultModelName, else the head of ModelList.
void ChooseDefaultModel();

// Parameters into CommandTokens: TokenCount := their number; parameter i
// (1..14) becomes word i, cut to 78 characters. Always true.
bool TokensFromParameters();
// No parameter: nothing. One: tried as an estimate file (quietly), then as a
// command file; namedFile := true. More: ShutDownProgram(1).
void HandleCommandLine(bool& namedFile);

// What the estimate window runs after InitEngine (the headless driver runs
// the same): the first command "goto .c" with the low-resources warning held
// off, then the replay of the command file that the command line named.
void RunStartupCommands();

// Frees what the start-up allocated and closes the settings file without
// writing it; forgets the program's parameters (ClearProgramState).
void ClearStartupState();

// ---- End -----------------------------------------------------------------------------

// Ends the program for a reason: 0 QUIT, 1 more than one program parameter,
// 2 the default estimate or a top component could not be made, 3 a start-up
// allocation failed. Shows the reason's message, then QuitProgram.
void ShutDownProgram(uint8_t reason);
// Saves the settings, closes the settings file, lets the help go and posts
// the quit message; runs at most once.
void QuitProgram();
// The first reason given to ShutDownProgram, -1 while the program runs.
extern int16_t ShutDownReason;
// The exit status: 0 while running or after QUIT, else the reason.
int ProgramExitStatus();

// Texts of ShutDownProgram's boxes (empty for reason 0 and unknown reasons).
std::string ShutDownText(uint8_t reason);

// ---- Layouts that later layers fill ------------------------------------------------
// (defined with the reports; the cost-driver grid is the window side's)
void InitReportTexts();
void InitBreakageReportLayout();
void InitComponentReportLayout();
// PrinterPageLength 50; PrintDestination a file (kind 5) with an empty name,
// not chosen, not appending; PrinterDriver 4 ("hp300"); PrinterControlStrings
// start empty, page break and end one form feed each.
void SetPrintingDefaults();
