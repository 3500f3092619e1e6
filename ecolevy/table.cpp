/*
 * Reads the data files, passes their records to the calculations and draws the quarterly results
 * as a boxed table on the text screen. The three calculations share results_, and ShowResultsTable
 * runs each one just before it draws the column that needs it. After the last column it waits for
 * a key and gives the full window back.
 */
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
  // The namespace is spelled out because the member of the same name would otherwise hide the free
  // function.
  ecolevy::ComputePenalties(byProducts, observed, results_);
}

void Program::ComputeTotalCosts() {
  std::vector<ResourceRecord> resources;
  // The file is read anew on each call, so the costs follow what it holds at that moment.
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
  std::string shown[14];
  for (int row = 1; row <= 14; ++row) {
    shown[row - 1] = CP(lines[row - 1]);
    WriteAt(2, row, shown[row - 1]);
  }
  // A value may run over its border; past the shorter value written to its
  // right, the row's own lines come back.
  auto value = [&](int col, int row, const std::string& text) {
    // Rows are written from column 2, so col - 2 is the position in the row's text of the cell at
    // col. This needs one byte for each cell in what CP returns.
    WriteAt(col, row, text, std::string_view(shown[row - 1]).substr(static_cast<std::size_t>(col - 2)));
  };

  // The total quantity is added in 32 bits, so four large quarters show their true sum.
  long totalQuantity = 0;
  for (int k = 0; k < 4; ++k) {
    // Quarters 1 to 4 land on rows 5, 7, 9 and 11, between the separators; the totals go on row
    // 13.
    value(22, 3 + 2 * (k + 1), std::to_string(produced_quantity_[k]));
    totalQuantity += produced_quantity_[k];
  }
  value(22, 13, std::to_string(totalQuantity));

  auto column = [&](int col, const Quarters& values) {
    double total = 0;
    for (int k = 0; k < 4; ++k) {
      value(col, 3 + 2 * (k + 1), FormatFixed(values[k], 6, 2));
      // The total adds the unrounded values, so it may differ by a hundredth or so from the sum of
      // the figures shown.
      total += values[k];
    }
    value(col, 13, FormatFixed(total, 6, 2));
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
