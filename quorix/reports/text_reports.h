// The text forms of the reports. Each writer works on CurrentEstimate (the
// Names report on EstimateList), recalculates a stale estimate first (but
// the Names report) and writes nothing when that fails. It writes through
// the line buffer of report_output.h, so with ReportOutputOn clear only the
// recalculation has an effect.
#pragma once

#include <cstdint>

#include "core/calcmodel.h"

struct TEstimate;
struct TComponentNode;

// How the component's size is found: "Subc" (the sum of its subcomponents),
// "FPs" (function points), "Adapt" (adapted code) or "SLOC".
const char* SizingMethodName(const TComponentNode* c);
// Effort of each activity in each phase 0..5 of the current estimate, from
// the model's activity table at the estimate's size (extrapolated below the
// first bound, the last column above the last). The shares are not rescaled.
void ActivityBreakdown(double value[kActivityCount][kPhaseCount]);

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
