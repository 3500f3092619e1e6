// The text forms of the reports. Each writer works on CurrentEstimate (the
// Names report on EstimateList), recalculates a stale estimate first (but
// the Names report) and writes nothing when that fails. It writes through
// the line buffer of report_output.h, so with ReportOutputOn clear only the
// recalculation has an effect.
#pragma once

#include <cstdint>

struct TEstimate;

void WriteActivityReport();
// The current component's report; stopped := 1 when it was not completed.
void WriteDetailReport(uint8_t& stopped);
void WriteComponentStructureReport();
void WriteSizeReport();
void WriteScheduleReport();
void WriteEstimateNamesReport();

void WriteCostBreakageReport();
void WriteEffortBreakageReport();
void WriteIncrementDetailReport();
void WriteIncrementSummaryReport();
// The estimates in column order; nil marks fewer than three.
void WriteEstimateComparisonReport(TEstimate* first, TEstimate* second, TEstimate* third);
void WriteStaffingProfileGraph();
void WriteCostProfileGraph();
void WriteMilestoneChart();
void WriteComponentDataReport();
void WriteArchiveReport();
