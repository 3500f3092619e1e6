// The whole program state of every layer, cleared or built fresh in one call
// (tests call ResetProgramState in SetUp).
#pragma once

// Frees every estimate, component and model and puts every global back to
// its start-up value, then builds what a started program holds before its
// first command (InitEngine without the settings file and the command line):
// the message tables, the keyword table, the fixed texts and the six built-in
// models chained in ModelList, with DefaultModel "COCOMO_II.97", the head.
// No estimate exists afterwards. The installed window side is kept (a silent
// one is installed when none is).
void ResetProgramState();

// The same without building anything: every list empty, no model.
void ClearProgramState();
