// The calculation walks the component lists many times, and the nodes of a
// large tree are seldom in the cache when a walk reaches them. Asking for the
// part of a node that a walk reads some places ahead along the list lets the
// waits for several nodes overlap instead of following one another. A walk
// spends a few nanoseconds on a node, far less than a node takes to come from
// memory: sixteen places ahead hides more of that wait than four did.
#pragma once

#include <utility>

#include "core/store.h"

inline constexpr int kPrefetchAhead = 16;
static_assert(kPrefetchAhead <= kListLookAhead, "a component list has nils that far past its end");

// Asks for a part of the node kPrefetchAhead places after n in one of the
// lists of ComponentOrder (nothing near its end, where that place is nil):
// parts(node) gives a pair of pointers, to the first field of the part and to
// its last.
template <class Parts>
void PrefetchAhead(TComponentNode* const* n, Parts parts)
{
    if (!n[kPrefetchAhead]) return;
    const auto [first, last] = parts(*n[kPrefetchAhead]);
    const char* from = reinterpret_cast<const char*>(first);
    const char* to = reinterpret_cast<const char*>(last + 1) - 1;
    for (const char* p = from; p < to; p += 64) __builtin_prefetch(p);
    __builtin_prefetch(to);
}

// The parts of a node that the calculation reads, kept together in the
// record: its links, increment and sizes (the first cache line); with its
// efforts and multipliers by phase (the second); with its costs, size inputs
// and phase costs (up to the fourth); the phase costs per month alone (in
// the fourth); its driver settings.
inline auto TreePart(const TComponentNode& c) { return std::pair(&c.Links, &c.Pact); }
inline auto ResultsPart(const TComponentNode& c) { return std::pair(&c.Links, &c.NominalMaintenanceEffort); }
inline auto CalculationPart(const TComponentNode& c)
{
    return std::pair(&c.Links, &c.PhaseCosts.FromDistribution);
}
inline auto PhaseCostPart(const TComponentNode& c)
{
    return std::pair(&c.PhaseCosts.CostPerMonth, &c.PhaseCosts.CostPerMonth);
}
// A leaf's size inputs (in the third line), which the roll-up of sizes reads
// besides the first.
inline auto SizeInputPart(const TComponentNode& c) { return std::pair(&c.Adaptation, &c.FunctionPoints.InUse); }
inline auto DriverPart(const TComponentNode& c) { return std::pair(&c.DriverSettings, &c.DriverSettings); }
// The whole record, as a report page of the component reads it.
inline auto WholeRecord(const TComponentNode& c) { return std::pair(&c, &c); }
