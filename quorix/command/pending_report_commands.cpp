// Placeholder: empty report commands until their real file lands.
// Whoever builds this group deletes this file in the same commit as
// its real file, so that no handler is defined twice.
#include "command/handlers.h"

void DisplayCommand() {}
void PrintCommand() {}
void RedrawCommand() {}
void ActivityCommand() {}
void ClefCommand() {}
void ArchiveCommand() {}
void EstCompareCommand() {}
void CostCommand() {}
void NamesCommand() {}
void ScheduleCommand() {}
void StaffCommand() {}
void StructureCommand() {}
void SizingCommand() {}
void DetailCommand() {}
void IncDetailsCommand() {}
void IncSummaryCommand() {}
void CBreakageCommand() {}
void EBreakageCommand() {}
void MilestonesCommand() {}
void GCostCommand() {}
void GStaffCommand() {}
void GMilestonesCommand() {}
