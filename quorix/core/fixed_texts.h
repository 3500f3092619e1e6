// The fixed texts and start-up values that every layer reads: the program's
// title and version, the blank substitute, the labels of the adaptation
// percentages, phase costs, start points and milestones, the Ada Process
// Model rating texts and the file extensions kept in the settings file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/calcmodel.h"
#include "core/text.h"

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
// Abbreviations of the phases 0..5: the five of development, then annual
// maintenance.
inline constexpr const char* PhaseAbbreviations[6] = {"RQ", "PD", "DD", "CT", "IT", "MN"};
// Keywords of the phase costs 0..5.
inline constexpr const char* PhaseCostKeywords[6] = {"RQCOST", "PDCOST", "DDCOST", "CTCOST", "ITCOST", "MNCOST"};
// Texts of TEstimate.StartPoint 0..3 and of the milestone settings 0..6.
inline constexpr const char* StartPointNames[4] = {"SDR", "SSR", "PDW", "PDR"};
inline constexpr const char* MilestoneNames[7] = {"SDR", "SSR", "PDW", "PDR", "CDR", "UTC", "FQT"};

// Names of the function-point types (rows of the counts) and of their
// complexities (columns).
inline constexpr const char* FunctionTypeNames[kFunctionTypeCount] = {
    "External Input", "External Output", "Logical Internal File", "External Interface File", "External Inquiry"};
inline constexpr const char* ComplexityNames[kComplexityCount] = {"Simple", "Average", "Complex"};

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
