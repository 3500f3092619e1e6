// Cost driver settings that give, inherit or "=" each slot in a different
// mix from one component to the next, for tests that compare two ways of
// resolving them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/store.h"

// Fills the settings of the components in turn. With edges, some maintenance
// multipliers lie within 0.001 of the development one and some development
// multipliers count as undefined.
inline void MixDriverSettings(const std::vector<TComponentNode*>& components, bool edges)
{
    int n = 0;
    for (TComponentNode* c : components) {
        TDriverSettings& d = c->DriverSettings;
        for (int k = 0; k < kDriverSlotCount; ++k, ++n) {
            d.DevelopmentInherit[k] = n % 3 == 0 ? 0 : 1;
            d.DevelopmentRatingGiven[k] = n % 2;
            d.DevelopmentRating[k] = static_cast<uint8_t>(n % kRatingCount);
            d.DevelopmentMultiplier[k] = 0.5f + static_cast<float>(n % 7) / 10.0f;
            d.MaintenanceInherit[k] = n % 5 == 0 ? 0 : 1;
            d.MaintenanceSameAsDevelopment[k] = n % 4 == 1;
            d.MaintenanceRatingGiven[k] = n % 3 == 2;
            d.MaintenanceRating[k] = static_cast<uint8_t>((n + 3) % kRatingCount);
            d.MaintenanceMultiplier[k] = edges && n % 6 == 0 ? d.DevelopmentMultiplier[k] + 0.0005f
                                                             : 0.8f + static_cast<float>(n % 5) / 10.0f;
            if (edges && n % 11 == 0) d.DevelopmentMultiplier[k] = 0.0f;
        }
    }
}
