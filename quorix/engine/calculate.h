// The calculation of CurrentEstimate: a nominal pass with every effort
// multiplier 1.0 (whose totals the reports divide by for adjustment factors),
// then the actual pass with the components' own multipliers. The first step
// that fails stops it; the failure is reported as exactly one error.
//
// Calculation codes (handed to every step by reference; later steps run only
// while it is 0): 2 a rating the model does not define, 3 a negative base in
// an equation, 4 maintenance effort over 100,000,000 PM, 7 duration over
// 32,000 months, 8 development effort over 100,000,000 PM.
#pragma once

#include <cstdint>

// 2 during the nominal pass (every multiplier 1.0), 0 during the actual pass.
extern uint8_t MultiplierMode;

inline constexpr uint8_t kNominalMultipliers = 2;
inline constexpr uint8_t kOwnMultipliers = 0;

// failed: true when a step failed; its error has then been reported, the
// results are stale and automatic re-calculation is off. On success the
// results are current and automatic re-calculation is on.
void CalculateEstimate(bool& failed);

// After every command: calculates a stale estimate when auto re-calculation
// is on, then lets the windows paint (TWindowSide::PaintTotals).
void UpdateTotals();

// True when every rating that a component gives itself is defined. Found
// once in a calculation: its two passes ask about the same inputs.
bool CheckRatingsDefined();
// MultiplierByPhase of every leaf.
void ComputePhaseMultipliers(uint8_t& code);
// Phase efforts 0..4 of every parent := the sums of its subcomponents'.
void RollUpEfforts();
// NominalEffort and NominalMaintenanceEffort of every component.
void ComputeComponentTotals();
