// Start-up and end of the program.
#pragma once

#include <cstdint>

// Ends the program for a reason: 0 QUIT, 1 more than one program parameter,
// 2 the default estimate or a top component could not be made, 3 a start-up
// allocation failed. Shows the reason's message, then QuitProgram.
void ShutDownProgram(uint8_t reason);
// Saves the settings and posts the quit message; runs at most once.
void QuitProgram();
// The reason given to ShutDownProgram, -1 while the program runs.
extern int16_t ShutDownReason;

// Sets up the engine: keyword and message tables, the six built-in models
// in ModelList, DefaultModel. No estimate exists afterwards.
void InitEngine();
