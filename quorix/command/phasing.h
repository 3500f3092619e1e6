// Increment phasing kept consistent with the estimate's start point.
#pragma once

struct TEstimate;

// Brings the milestones and delays of increments 2..20 of the estimate into
// line with its start point: no milestone before the start point, and no
// delay left on a phase that those increments no longer show (nor a negative
// one where it would pull a phase before its predecessor).
void AdjustPhasing(TEstimate& estimate);
// The same for CurrentEstimate (nothing happens without one).
void AdjustPhasing();
