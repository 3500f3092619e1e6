// Durations and calendar positions of a calculation pass: the schedule of the
// estimate and of every increment with SCED applied, the start point's split
// of the initial RQ and PD work, and the phase starts on the month axis.
#pragma once

#include <cstdint>

// Phase durations of the estimate in one piece and of every increment.
void ComputeSchedule(uint8_t& code);
// The top component's SCED effort multipliers applied to every effort.
void ApplyScedMultipliers();
// Effort of phase p (0..4) of column q (0..20), breakage included from q = 2.
float IncrementPhaseEffortWithBreakage(int q, int p);
// ApplyStartPoint, which splits off the initial RQ and PD part and reduces
// later increments' RQ and PD, and then RollUpEfforts: with several
// increments their walks are one (neither can fail, and in the leaf-first
// list a parent comes after its subcomponents, reduced by then).
void ApplyStartPointAndRollUpEfforts();
// Start month of every phase of every increment, and the project duration.
void ComputePhaseStarts(uint8_t& code);
