// Queries over the results of a calculation. Results are valid only while the
// estimate's ResultsStale is 0. Queries without "In" in their name work on
// CurrentEstimate; the "In" forms take the estimate first.
//
// Phase p: 0 RQ, 1 PD, 2 DD, 3 CT, 4 IT, 5 annual maintenance. Increment i:
// 1..20, 0 the estimate computed in one piece. A phase or increment outside
// the range a query allows is a range fault (QuorixError).
//
// Increment 1 carries the initial RQ and PD part (column 0, rows 0 and 1) of
// an estimate of several increments.
#pragma once

struct TEstimate;
struct TComponentNode;

// ---- Effort (person-months) --------------------------------------------------

// Sum of the component's EffortByPhase over first..last (0..5); 0 when first > last.
float ComponentEffort(const TComponentNode* c, int first, int last);
float ComponentNominalEffort(const TComponentNode* c);
float ComponentNominalMaintenanceEffort(const TComponentNode* c);

float IncrementPhaseEffort(int i, int p);           // i 0..20, p 0..4
float IncrementPhaseBreakageEffort(int i, int p);   // 0 for i below 2
float IncrementPhaseTotalEffort(int i, int p);      // the two above
float IncrementEffort(int i);                       // total over p 0..4
float PhaseEffort(int p);                           // p 0..5; 5 the top component's maintenance
float PhaseRangeEffort(int first, int last);

float IncrementPhaseEffortIn(const TEstimate* e, int i, int p);
float IncrementPhaseBreakageEffortIn(const TEstimate* e, int i, int p);
float IncrementPhaseTotalEffortIn(const TEstimate* e, int i, int p);
float PhaseEffortIn(const TEstimate* e, int p);
float PhaseRangeEffortIn(const TEstimate* e, int first, int last);

// ---- Months -------------------------------------------------------------------

float PhaseMonths(int p);  // p 0..4, summed over increments 1..N
float PhaseMonthsIn(const TEstimate* e, int p);

// Effort of phase p (0..4) that falls between months t1 and t2, each
// increment's phase spread evenly over its duration (breakage with it).
float PhaseEffortInWindow(float t1, float t2, int p);
// Month in which increment i (1..20) starts its first phase.
float IncrementStartMonth(int i);

// ---- Cost (currency units) -------------------------------------------------------

float ComponentCost(const TComponentNode* c, int first, int last);
float IncrementPhaseCost(int i, int p);
float IncrementPhaseBreakageCost(int i, int p);
float IncrementPhaseTotalCost(int i, int p);
float IncrementCost(int i);
float PhaseCost(int p);  // p 5: the top component's maintenance cost
float PhaseRangeCost(int first, int last);

float IncrementPhaseCostIn(const TEstimate* e, int i, int p);
float IncrementPhaseBreakageCostIn(const TEstimate* e, int i, int p);
float IncrementPhaseTotalCostIn(const TEstimate* e, int i, int p);
float PhaseCostIn(const TEstimate* e, int p);
float PhaseRangeCostIn(const TEstimate* e, int first, int last);

float PhaseCostInWindow(float t1, float t2, int p);
