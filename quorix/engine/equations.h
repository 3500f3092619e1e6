// Estimating equations and effort-multiplier look-ups of the three equation
// families (0 COCOMO 81, 1 Ada process model, 2 COCOMO II). Everything works on
// CurrentEstimate and its model. The calculation and the windows and reports
// call the same functions, so what is shown equals what was used.
#pragma once

#include <cstdint>

#include "engine/calculation_context.h"

struct TComponentNode;

uint8_t GetDevelopmentMode();  // 0..2, the mode index of every mode-indexed table

float GetEffortCoefficient();
float GetScheduleCoefficient();
float GetMaintenanceCoefficient();
float GetEffortExponent();
float GetScheduleExponent();
float GetMaintenanceExponent();

float GetScaleFactorSum();  // COCOMO II only, else 0
float GetApm();             // Ada process model only, else 0; stores a derived value
float GetMaintenanceApm();  // likewise for MNAPM
float GetScedPercent();     // schedule stretch fraction from the top component's SCED

// Development and annual maintenance effort above this fail the calculation.
inline constexpr double kEffortLimit = 100000000.0;  // PM
// An effort that is not finite is over the limit too.
inline bool OverEffortLimit(double pm) { return !(pm <= kEffortLimit); }

// code is the calculation code: set to 3 for a negative base, else untouched.
void RaiseToPower(double base, double exponent, double& result, uint8_t& code);
// A nominal effort too large for a 4-byte real also sets code: 8 for
// development, 4 for maintenance (it is over the limit, not 0 PM to share).
void NominalEffort(int32_t size, float& effort, uint8_t& code);
void NominalMaintenanceEffort(int32_t size, float& effort, uint8_t& code);
void NominalSchedule(float effort, float& duration, uint8_t& code);

// Multipliers: slot k 0..43, rating r 0..7, development phase p 1..4.
float GetDevelopmentMultiplier(int k, int p, int r);
float GetMaintenanceMultiplier(int k, int r);
// MODP's maintenance multiplier by the size maintained of the whole tree. It
// rolls up the tree's maintenance sizes at every call, but once in a
// calculation or while a TModpSizeHold lives (see below).
float GetModpMaintenanceMultiplier(int r);
float GetCapabilityMaintenanceMultiplier(int k, int r);
// The model's multiplier for the slot; below 0.001 means the rating is not defined.
float GetDriverMultiplier(int k, bool development, int p, int r);
// Whether that multiplier is 0.001 or more. MODP's maintenance multiplier
// follows the tree's size maintained, but where the model's table gives the
// same answer at every size a tree can have (in every built-in model), the
// answer is given without rolling the tree up; otherwise it is.
bool DriverRatingDefinedInModel(int k, bool development, int p, int r);
// The multiplier of a resolved setting (ResolveCostDriver): its rating's in
// the model's tables, or the multiplier entered.
float GetSettingMultiplier(int k, bool development, int p, bool givenAsRating, uint8_t rating, float multiplier);
float GetComponentMultiplier(TComponentNode* c, int k, bool development, int p);
float GetCurrentComponentMultiplier(int k, bool development, int p);

// a / x, guarded: 0 for x exactly 0, 1e37 for x below 1e-30.
float SafeRatio(int32_t a, float x);

// Size bands of the distribution tables: lower and upper band index 0..4.
void FindSizeBand(int32_t size, int& lower, int& upper);

// While one of these lives, GetModpMaintenanceMultiplier rolls up the tree
// only at its first call and reuses that size maintained afterwards, so a
// report that asks for every component stays linear in the number of
// components. Hold it only while the tree and the estimate's maintenance
// inputs cannot change. It is a calculation context that keeps that size
// alone (calculation_context.h).
class TModpSizeHold : public TCalculationContext {
public:
    TModpSizeHold() : TCalculationContext(false) {}
};
