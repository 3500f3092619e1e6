// The quarterly arithmetic: income, penalties and taxes of the by-products,
// the levy on the resources and the total costs.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ecolevy/records.h"

namespace ecolevy {

using Quarters = std::array<double, 4>;

struct QuarterResults {
  Quarters QuarterIncome{};
  Quarters QuarterPenalty{};
  Quarters QuarterByProductTax{};
  double ResourceLevyPerUnit = 0;
  Quarters QuarterTotalCost{};
};

// QuarterIncome[k] = ProducedQuantity[k] x UnitPrice[k].
void ComputeIncome(const Quarters& unitPrice, const std::array<std::int16_t, 4>& producedQuantity,
                   QuarterResults& results);

// Penalties for whole units above the norm and the tax on observed amounts,
// for observed records whose name equals a by-product's exactly.
void ComputePenalties(const std::vector<ByProductRecord>& byProducts,
                      const std::vector<ObservedAmountRecord>& observed, QuarterResults& results);

// The levy per produced unit and the total costs; needs the penalties first.
void ComputeTotalCosts(const std::vector<ResourceRecord>& resources,
                       const std::array<std::int16_t, 4>& producedQuantity, QuarterResults& results);

}  // namespace ecolevy
