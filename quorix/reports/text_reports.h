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

// What a Detail report shows: the whole estimate of one increment (with
// durations and staffing), the whole estimate of several increments, or
// one component.
enum TDetailKind : uint8_t { kDetailSingle = 0, kDetailSeveral = 1, kDetailComponent = 2 };

// The figures of the Detail report of component c of the current estimate.
struct TDetailFigures {
    TDetailKind kind = kDetailSingle;
    double effort[kPhaseCount] = {};  // person-months by phase, 5 the annual maintenance
    double cost[kPhaseCount] = {};
    double subtotalEffort = 0;        // phases 1..4
    double subtotalCost = 0;
    double months[5] = {};            // single increment only
    double delay = 0;                 // single increment only: the delays of increment 1
    double Staffing(int p) const { return months[p] == 0 ? 0.0 : effort[p] / months[p]; }
    double SubtotalMonths() const { return months[1] + months[2] + months[3] + months[4]; }
    double TotalEffort() const { return effort[0] + subtotalEffort; }
    double TotalCost() const { return cost[0] + subtotalCost; }
};
TDetailFigures DetailFigures(const TComponentNode* c);

// The initial RQ & PD part of an estimate of several increments (increment
// 1's share of the whole system's requirements and design).
void InitialRqPd(const TEstimate* e, double& effort, double& cost);
// The breakage of every increment, phases 1..4, of the current estimate.
void TotalBreakage(double& effort, double& cost);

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
