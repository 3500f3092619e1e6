/*
 * Raises early milestones of increments 2 and up to the start point, then zeroes or floors their
 * phase delays, writing straight into the estimate.
 */
#include "command/phasing.h"

#include "core/store.h"

namespace {

enum : int { kRQ = 0, kPD = 1, kDD = 2 };

void ClearNegative(float& delay)
{
    if (delay < 0.0f) delay = 0.0f;
}

}  // namespace

void AdjustPhasing(TEstimate& estimate)
{
    const uint8_t start = estimate.StartPoint;
    TPhasing& phasing = estimate.Phasing;
    for (int increment = 2; increment <= kMaxIncrement; ++increment) {
        // Milestones starts at increment 2 and Delays at increment 1, so increment 2 is
        // Milestones[0] but Delays[phase][1].
        uint8_t& milestone = phasing.Milestones[increment - 2];
        if (milestone < start) milestone = start;

        auto delay = [&](int phase) -> float& { return phasing.Delays[phase][increment - 1]; };
        // The first phase an increment shows may start early; CT and IT are
        // never touched here.
        switch (start) {
        case 0:
            ClearNegative(delay(kPD));
            ClearNegative(delay(kDD));
            break;
        case 1:
        case 2:
            // PD is the first phase shown here, so its delay is kept even when negative.
            delay(kRQ) = 0.0f;
            ClearNegative(delay(kDD));
            break;
        case 3:
            delay(kRQ) = 0.0f;
            delay(kPD) = 0.0f;
            break;
        default:
            break;
        }
    }
}

void AdjustPhasing()
{
    if (CurrentEstimate) AdjustPhasing(*CurrentEstimate);
}
