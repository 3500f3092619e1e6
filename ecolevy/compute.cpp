/*
 * Fills one shared QuarterResults in steps: income stands alone, while penalties and by-product
 * taxes must be in place before the total costs add them to the resource levy.
 */
#include "ecolevy/compute.h"

#include <cmath>

namespace ecolevy {

void ComputeIncome(const Quarters& unitPrice, const std::array<std::int16_t, 4>& producedQuantity,
                   QuarterResults& results) {
  for (int k = 0; k < 4; ++k) results.QuarterIncome[k] = producedQuantity[k] * unitPrice[k];
}

void ComputePenalties(const std::vector<ByProductRecord>& byProducts,
                      const std::vector<ObservedAmountRecord>& observed, QuarterResults& results) {
  // Both sums grow with += below, so a repeated calculation would add to the old figures without
  // this reset.
  results.QuarterPenalty = {};
  results.QuarterByProductTax = {};
  for (const ByProductRecord& b : byProducts) {
    for (const ObservedAmountRecord& r : observed) {
      if (r.Name != b.Name) continue;
      for (int k = 0; k < 4; ++k) {
        // With a norm of 10, an amount of 12.7 and a penalty of 5, two whole units count and 10 is
        // added; the tax below is charged on all 12.7.
        if (r.Amount[k] > b.Norm) results.QuarterPenalty[k] += std::trunc(r.Amount[k] - b.Norm) * b.Penalty;
        results.QuarterByProductTax[k] += b.Tax * r.Amount[k];
      }
    }
  }
}

void ComputeTotalCosts(const std::vector<ResourceRecord>& resources,
                       const std::array<std::int16_t, 4>& producedQuantity, QuarterResults& results) {
  results.ResourceLevyPerUnit = 0;
  results.QuarterTotalCost = {};
  for (const ResourceRecord& r : resources) results.ResourceLevyPerUnit += r.Tax * r.Quantity;
  for (int k = 0; k < 4; ++k) {
    results.QuarterTotalCost[k] = static_cast<double>(producedQuantity[k]) * results.ResourceLevyPerUnit +
                                  results.QuarterByProductTax[k] + results.QuarterPenalty[k];
  }
}

}  // namespace ecolevy
