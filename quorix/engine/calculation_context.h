// What one calculation keeps while it runs, in one place.
//
// CalculateEstimate makes a context for its whole run. The current estimate's
// tree and inputs stay as they are until it ends, and ComponentOrder.Tree and
// TreeLeafFirst hold that tree throughout (made before the context), so what
// a walk finds from them once holds to the end: the second pass, and the many
// walks of each pass, read it here instead of finding it again. Every field
// is found at its first use. Outside a calculation nothing is kept: windows
// and reports call the sizing and result functions at any time, after any
// change.
//
// A text report that asks for MODP's maintenance multiplier of every
// component, after its calculation and while nothing changes, keeps the size
// that multiplier needs the same way (TModpSizeHold, equations.h): a context
// that keeps that size alone.
//
// Contexts nest; only the outermost keeps anything.
#pragma once

#include <cstdint>
#include <optional>

#include "core/store.h"

class TCalculationContext {
public:
    TCalculationContext() : TCalculationContext(true) {}
    ~TCalculationContext()
    {
        if (outermost_ == this) outermost_ = nullptr;
    }
    TCalculationContext(const TCalculationContext&) = delete;
    TCalculationContext& operator=(const TCalculationContext&) = delete;

    // The running calculation's context; nullptr outside one.
    static TCalculationContext* Calculation() { return outermost_ && outermost_->whole_ ? outermost_ : nullptr; }
    // Where the whole tree's size maintained for MODP's maintenance
    // multiplier is kept, by a calculation or a report; nullptr: nowhere.
    static std::optional<int32_t>* ModpSize() { return outermost_ ? &outermost_->ModpSizeMaintained : nullptr; }

    // CheckRatingsDefined's answer (each pass asks).
    std::optional<bool> RatingsDefined;
    // The whole tree's size maintained, for MODP's maintenance multiplier.
    std::optional<int32_t> ModpSizeMaintained;

    // Set by a roll-up of the whole tree: every component's Dsi, or its
    // SizeMaintained and MaintenanceSize of this style (-1: none), are as
    // another roll-up would leave them, and are read from the fields.
    bool DsiRolledUp = false;
    int MaintainedStyle = -1;
    // SumIncrementSizes' sums of the rolled-up sizes ([1] Dsi, [0] size
    // maintained): the last increment summed (-1: none), the style, the sums.
    struct TIncrementSums {
        int Last = -1;
        int Style = 0;
        int32_t Sums[kMaxIncrement + 1]{};
    };
    TIncrementSums IncrementSums[2];
    // With Dsi rolled up: the increment whose split of the whole tree's size
    // every component's IncrementDsi holds (-1: none), and the split of all
    // increments once found, whichever split the fields hold later.
    int IncrementSplit = -1;
    std::optional<int32_t> WholeSplit;
    // The whole tree's first and last increment ([0], [1]; -1: not found).
    int16_t LeafIncrement[2] = {-1, -1};
    // SumPhaseCosts has cached every leaf's RQ and PD cost per month in it.
    bool LeafCostsCached = false;

protected:
    // whole: a calculation's (everything above); else a report's (the size
    // for MODP alone).
    explicit TCalculationContext(bool whole) : whole_(whole)
    {
        if (!outermost_) outermost_ = this;
    }

private:
    static inline TCalculationContext* outermost_ = nullptr;
    bool whole_;
};
