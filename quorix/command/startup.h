// Start-up and end of the program: InitEngine, the command line, the
// allocation policy, ShutDownProgram.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/fixed_texts.h"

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

