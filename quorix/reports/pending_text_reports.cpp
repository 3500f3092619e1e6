// Placeholder: the text reports not built yet write nothing, and their
// start-up layouts set nothing. Whoever builds them deletes this file in the
// same commit as their real file, so that nothing is defined twice.
#include "command/startup.h"
#include "reports/text_reports.h"

void WriteCostBreakageReport() {}
void WriteEffortBreakageReport() {}
void WriteIncrementDetailReport() {}
void WriteIncrementSummaryReport() {}
void WriteEstimateComparisonReport(TEstimate*, TEstimate*, TEstimate*) {}
void WriteStaffingProfileGraph() {}
void WriteCostProfileGraph() {}
void WriteMilestoneChart() {}
void WriteComponentDataReport() {}
void WriteArchiveReport() {}

void InitBreakageReportLayout() {}
void InitComponentReportLayout() {}
