// The text Estimate Comparison report (declared with the other writers in
// text_reports.h): up to three estimates side by side, each calculated first
// when its results are stale.
#pragma once

struct TEstimate;

// Figures of a compared estimate (results up to date), the same on the
// page and in the text: lines per person-month RQ to IT, cost per line
// (0 for a size of 0) and the average staff of phase p (0 for 0 months).
float ComparedProductivity(TEstimate* e);
float ComparedUnitCost(TEstimate* e);
float ComparedPhaseStaffing(TEstimate* e, int p);
