// Placeholder: empty cost-driver, schedule and setting commands until their real file lands.
// Whoever builds this group deletes this file in the same commit as
// its real file, so that no handler is defined twice.
#include "command/handlers.h"

void CostDriverCommand(uint8_t) {}
void ScedCommand() {}
void ModeCommand() {}
void CalcModelCommand() {}
void PhaseCostCommand(uint8_t) {}
void PrecCommand() {}
void FlexCommand() {}
void ReslCommand() {}
void TeamCommand() {}
void PmatCommand() {}
