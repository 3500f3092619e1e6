#include "ecolevy/numbers.h"
#include "ecolevy/program.h"

namespace ecolevy {
namespace {

constexpr const char* kSeparator = "├─────────┼─────────────────────┼──────────┼────────────┼──────────────────┤";

}  // namespace

void Program::ComputePenalties() {
  std::vector<ByProductRecord> byProducts;
  for (const auto& b : by_products_file_.ReadAll()) byProducts.push_back(ByProductFromBytes(b.data()));
  std::vector<ObservedAmountRecord> observed;
  for (const auto& b : amounts_file_.ReadAll()) observed.push_back(ObservedAmountFromBytes(b.data()));
  ecolevy::ComputePenalties(byProducts, observed, results_);
}

void Program::ComputeTotalCosts() {
  std::vector<ResourceRecord> resources;
  for (const auto& b : resources_file_.ReadAll()) resources.push_back(ResourceFromBytes(b.data()));
  ecolevy::ComputeTotalCosts(resources, produced_quantity_, results_);
}

void Program::ShowResultsTable() {
  SetCursorShape(2, 0);
  screen_.Window(2, 6, 79, 19);
  screen_.TextBackground(kBlue);
  screen_.TextColor(kWhite);
  screen_.ClrScr();
  const char* lines[14] = {
      "┌─────────┬─────────────────────┬──────────┬────────────┬──────────────────┐",
      "│ PERIODS │ SARAŽOTAIS DAUDZUMS │ IENĀKUMI │ SODA NAUDA │ KOPĒJĀS IZMAKSAS │",
      "│         │     [Vienības]      │   [Ls]   │    [Ls]    │       [Ls]       │",
      kSeparator,
      "│ 1. cet. │                     │          │            │                  │",
      kSeparator,
      "│ 2. cet. │                     │          │            │                  │",
      kSeparator,
      "│ 3. cet. │                     │          │            │                  │",
      kSeparator,
      "│ 4. cet. │                     │          │            │                  │",
      kSeparator,
      "│ KOPĀ:   │                     │          │            │                  │",
      "└─────────┴─────────────────────┴──────────┴────────────┴──────────────────┘",
  };
  for (int row = 1; row <= 14; ++row) WriteAt(2, row, CP(lines[row - 1]));

  // The total quantity is added in 32 bits, so four large quarters show their true sum.
  long totalQuantity = 0;
  for (int k = 0; k < 4; ++k) {
    WriteAt(22, 3 + 2 * (k + 1), std::to_string(produced_quantity_[k]));
    totalQuantity += produced_quantity_[k];
  }
  WriteAt(22, 13, std::to_string(totalQuantity));

  auto column = [&](int col, const Quarters& values) {
    double total = 0;
    for (int k = 0; k < 4; ++k) {
      WriteAt(col, 3 + 2 * (k + 1), FormatFixed(values[k], 6, 2));
      total += values[k];
    }
    WriteAt(col, 13, FormatFixed(total, 6, 2));
  };
  ComputeIncome(unit_price_, produced_quantity_, results_);
  column(37, results_.QuarterIncome);
  ComputePenalties();
  column(49, results_.QuarterPenalty);
  ComputeTotalCosts();
  column(65, results_.QuarterTotalCost);

  keys_.ReadKey();
  screen_.FullWindow();
}

}  // namespace ecolevy
