// Component sizes in delivered source instructions (signed 32-bit). A real
// turned into a size is rounded to the nearest whole number, a half going to
// the even one. Subtree walks use their own component lists, so sizing may
// run in the middle of a calculation.
#pragma once

#include <cstdint>

struct TComponentNode;

// 0.4 DM + 0.3 CM + 0.3 IM + CPI.
float GetAdaptationAdjustmentFactor(TComponentNode* c);
// Factor that turns adapted DSI into equivalent new DSI.
float GetAdaptationMultiplier(TComponentNode* c);
// Sum of function counts times the model's weights; each product is a 16-bit
// product (beyond 32,767 is an overflow fault).
int32_t GetUnadjustedFunctionPoints(TComponentNode* c);

// A leaf's new size before breakage; stores nothing.
int32_t ComputeComponentDsi(TComponentNode* c);
// which 1: computes, stores and returns the leaf's Dsi (breakage included).
// which 0: computes and stores SizeMaintained and MaintenanceSize, returns 0.
// style: 0 PACT, 1 AMCF (TEstimate.MaintenanceStyle).
int32_t ComputeComponentSizes(TComponentNode* c, int which, int style);
// The same for a whole subtree, summed into the parents; returns c's Dsi
// (which 1) or MaintenanceSize (which 0).
int32_t RollUpSizes(TComponentNode* c, int which, int style);
int32_t GetComponentDsi(TComponentNode* c);
int32_t GetSizeMaintained(TComponentNode* c, int style);
int32_t GetMaintenanceSize(TComponentNode* c, int style);

// IncrementDsi for increment i (0: all increments) of a leaf, and of a subtree.
int32_t ComputeIncrementDsi(TComponentNode* leaf, int i);
int32_t GetIncrementDsi(TComponentNode* c, int i);
// In a calculation, GetIncrementDsi of the top component for all increments
// (0), once found: kept as dsi (true), whichever split the fields hold now.
// Every leaf's share of that split is its Dsi.
bool KeptWholeTreeDsi(int32_t& dsi);

// The sizes of the leaves of each increment 1..last (at most 20), summed leaf
// first as ComponentOrder.TreeLeafFirst has them, into sums[1..last]: their
// Dsi (which 1, rolled up already) or their SizeMaintained of the style (which 0).
// In a calculation, once the whole tree's sizes are rolled up, the sums are
// kept once found: the second pass asks for the same ones, and they came out
// without a fault the first time.
void SumIncrementSizes(int which, int style, int last, int32_t* sums);

// In a calculation (calculation_context.h) the whole tree's lists stand for
// the top component's subtree, and once the whole tree's sizes (Dsi, or the
// maintained sizes of a style) are rolled up, every component's are read from
// its fields instead of computed again; so are the top component's first and
// last increment once found.

// Smallest and largest increment among the leaves of the subtree.
int16_t GetFirstIncrement(TComponentNode* c);
int16_t GetLastIncrement(TComponentNode* c);
