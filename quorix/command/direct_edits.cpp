/*
 * Changes the current estimate in memory instead of parsing a command, then marks it stale and
 * modified so that later work sees the change. StepRating asks SteppedRating for the neighbouring
 * rating and writes only when it gets one; SetMaintenanceStyle finishes by sending a command
 * through CommandStuffer.
 */
#include "command/direct_edits.h"

#include "command/dispatcher.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"
#include "engine/equations.h"
#include "engine/inherit.h"

namespace {

constexpr int kTopRating = 6;

bool ModelDefines(const TCalcModel* m, int k, int rating)
{
    return m->PhaseMultipliers[k][rating][0] > kUndefinedMultiplier;
}

}  // namespace

int16_t SteppedRating(TComponentNode* c, int k, bool up)
{
    if (!c || !CurrentEstimate || !CurrentEstimate->Model || k < 0 || k >= kDriverSlotCount) return -1;
    bool same = false, givenAsRating = false;
    uint8_t rating = 0;
    float multiplier = 0;
    ResolveCostDriver(c, k, true, same, givenAsRating, rating, multiplier);
    if (!givenAsRating) return -1;
    if (GetComponentMultiplier(c, k, true, 1) < kUndefinedMultiplier) return -1;
    // The ends are tested before stepping: 6 has nothing above it and 0 nothing below, so
    // candidate stays within 0..6 as a table index.
    if (up ? rating >= kTopRating : rating == 0) return -1;
    const int candidate = up ? rating + 1 : rating - 1;
    if (!ModelDefines(CurrentEstimate->Model, k, candidate)) return -1;
    return static_cast<int16_t>(candidate);
}

bool StepRating(int k, bool up)
{
    if (!CurrentEstimate || !CurrentEstimate->Current) return false;
    TComponentNode* c = CurrentEstimate->Current;
    const int16_t candidate = SteppedRating(c, k, up);
    if (candidate < 0) return false;
    TDriverSettings& d = c->DriverSettings;
    // The settings are written before the row is refilled, since the refill has to show the new
    // rating.
    d.DevelopmentInherit[k] = 0;
    d.DevelopmentRatingGiven[k] = 1;
    d.DevelopmentRating[k] = static_cast<uint8_t>(candidate);
    WindowSide->FillInCostDriver(k);
    CurrentEstimate->ResultsStale = 1;
    CurrentEstimate->Modified = 1;
    return true;
}

void SetMaintenanceStyle(uint8_t style)
{
    if (!CurrentEstimate) return;
    CurrentEstimate->MaintenanceStyle = style ? 1 : 0;
    CurrentEstimate->ResultsStale = 1;
    CurrentEstimate->Modified = 1;
    WindowSide->FillInMaintenance();
    // If a command is already running this call is dropped, and ResultsStale stays set.
    CommandStuffer("goto .c");
}

std::string NewComponentName()
{
    for (int n = 1;; ++n) {
        // The longest names are Component999, Componen1000 and Compone10000, 12 characters each.
        const char* prefix = n < 1000 ? "Component" : n < 10000 ? "Componen" : "Compone";
        const std::string name = prefix + std::to_string(n);
        if (!FindComponentNode(name)) return name;
    }
}
