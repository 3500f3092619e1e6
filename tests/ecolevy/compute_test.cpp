#include "ecolevy/compute.h"

#include <gtest/gtest.h>

namespace ecolevy {
namespace {

// Two resources, two by-products and observed records of which three match
// no by-product exactly (letter case, a trailing blank, an unknown name).
class EcolevyWorked : public ::testing::Test {
 protected:
  void SetUp() override {
    ComputeIncome({10, 20, 30, 40}, quantity, results);
    ComputePenalties(byProducts, observed, results);
    ComputeTotalCosts(resources, quantity, results);
  }
  std::vector<ResourceRecord> resources = {{"A", 0.5, 4}, {"B", 1.25, 2}};
  std::vector<ByProductRecord> byProducts = {{"S", 1, 10, 5}, {"N", 0.5, 2, 100}};
  std::vector<ObservedAmountRecord> observed = {
      {"S", {12.7, 5, 10, 11}},
      {"s", {100, 100, 100, 100}},
      {"N", {1, 3.99, 2, 5}},
      {"S ", {100, 100, 100, 100}},
      {"S", {10.5, 0, 0, 0}},
      {"X", {50, 50, 50, 50}},
  };
  std::array<std::int16_t, 4> quantity = {100, 0, 50, 200};
  QuarterResults results;
};

TEST_F(EcolevyWorked, PenaltiesOnlyForWholeUnitsAboveTheNorm) {
  // q1: S 2.7 above -> 2 x 5, S 0.5 above -> nothing; q2: N 1.99 above -> 1 x 100;
  // q3: both exactly at the norm; q4: S 1 x 5 and N 3 x 100.
  Quarters want = {10, 100, 0, 305};
  for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(results.QuarterPenalty[k], want[k]) << k;
}

TEST_F(EcolevyWorked, TaxOfEachByProductOnItsOwnAmounts) {
  Quarters want = {12.7 + 10.5 + 0.5, 5 + 0.5 * 3.99, 10 + 1, 11 + 2.5};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(results.QuarterByProductTax[k], want[k], 1e-12) << k;
}

TEST_F(EcolevyWorked, LevyIncomeAndTotalCosts) {
  EXPECT_DOUBLE_EQ(results.ResourceLevyPerUnit, 0.5 * 4 + 1.25 * 2);
  Quarters income = {1000, 0, 1500, 8000};
  Quarters total = {450 + 23.7 + 10, 0 + 6.995 + 100, 225 + 11, 900 + 13.5 + 305};
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(results.QuarterIncome[k], income[k]) << k;
    EXPECT_NEAR(results.QuarterTotalCost[k], total[k], 1e-9) << k;
  }
}

TEST(EcolevyCompute, EmptyFilesGiveNoCosts) {
  QuarterResults r;
  r.QuarterPenalty = {9, 9, 9, 9};  // from an earlier table
  ComputeIncome({1.5, 0, 2, 3}, {10, 10, -4, 0}, r);
  ComputePenalties({}, {}, r);
  ComputeTotalCosts({}, {10, 10, -4, 0}, r);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(r.QuarterPenalty[k], 0);
    EXPECT_EQ(r.QuarterByProductTax[k], 0);
    EXPECT_EQ(r.QuarterTotalCost[k], 0);
  }
  EXPECT_EQ(r.QuarterIncome[0], 15);
  EXPECT_EQ(r.QuarterIncome[2], -8);
}

TEST(EcolevyCompute, LevyOfOneResource) {
  QuarterResults r;
  ComputePenalties({}, {}, r);
  ComputeTotalCosts({{"R", 0.5, 4}}, {0, 100, 0, 0}, r);
  EXPECT_EQ(r.QuarterTotalCost[1], 200);
  EXPECT_EQ(r.QuarterTotalCost[0], 0);
}

}  // namespace
}  // namespace ecolevy
