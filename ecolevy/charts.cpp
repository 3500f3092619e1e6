/*
 * Turns quarterly income and cost figures into two pie charts on a framebuffer and shows them
 * until a key is read. ComputePieShares works out whole degrees and percentages; DrawPieCharts
 * prints the percentages as labels and hands the angles to DrawPie. Program::ShowPieCharts takes
 * the figures from results_, so the charts show whatever was last computed there.
 */
#include "ecolevy/charts.h"

#include <cmath>
#include <string>

#include "ecolevy/platform/graphics.h"
#include "ecolevy/program.h"

namespace ecolevy {
namespace {

constexpr int kLegendTop[4] = {25, 55, 85, 115};
constexpr int kIncomeLabelLeft[4] = {25, 80, 135, 190};
constexpr int kIncomeTextX[4] = {45, 100, 155, 205};
constexpr int kCostLabelLeft[4] = {395, 450, 505, 560};
constexpr int kCostTextX[4] = {415, 470, 525, 575};

void DrawPie(Framebuffer& s, int x, int y, const PieShares& p) {
  constexpr int kRadius = 90;
  if (p.Empty) {
    // Nothing to share: an empty disc in its outline.
    s.SetFillStyle(FillStyle::kEmpty, 0);
    s.PieSlice(x, y, 0, 360, kRadius);
    return;
  }
  // Quarter 4 is what the first three leave of the full disc.
  s.SetFillStyle(FillStyle::kSolid, kQuarterColours[3]);
  // Painting the whole disc first absorbs rounding: truncated angles of 51, 51 and 51 leave 207
  // degrees in this colour and no gap.
  s.PieSlice(x, y, 0, 360, kRadius);
  int from = 0;
  for (int k = 0; k < 3; ++k) {
    s.SetFillStyle(FillStyle::kSolid, kQuarterColours[k]);
    s.PieSlice(x, y, from, from + p.Angle[k], kRadius);
    from += p.Angle[k];
  }
}

}  // namespace

PieShares ComputePieShares(const Quarters& values) {
  PieShares p;
  double total = 0;
  for (double v : values) total += v > 0 ? v : 0;
  // An infinite sum is refused along with zero, since the divisions below could then give NaN,
  // which has no int value.
  if (!(total > 0) || !std::isfinite(total)) return p;
  p.Empty = false;
  for (int k = 0; k < 4; ++k) {
    double v = values[k] > 0 ? values[k] : 0;
    // For 1, 1, 1 and 4 the total is 7: the angles become 51, 51, 51 and 205, the percentages 14,
    // 14, 14 and 57, so their sums may fall short of 360 and 100.
    p.Angle[k] = static_cast<int>(std::trunc(360.0 * v / total));
    p.Share[k] = static_cast<int>(std::trunc(100.0 * v / total));
  }
  return p;
}

void DrawPieCharts(Framebuffer& s, const Quarters& income, const Quarters& cost) {
  const PieShares in = ComputePieShares(income);
  const PieShares out = ComputePieShares(cost);
  for (int k = 0; k < 4; ++k) {
    s.SetFillStyle(FillStyle::kSolid, kQuarterColours[k]);
    s.Bar(225, kLegendTop[k], 260, kLegendTop[k] + 10);
    s.OutTextXY(300, kLegendTop[k] + 3, std::to_string(k + 1) + ". Ceturksnis");
    s.Bar(kIncomeLabelLeft[k], 460, kIncomeLabelLeft[k] + 10, 470);
    s.OutTextXY(kIncomeTextX[k], 463, std::to_string(in.Share[k]) + "%");
    s.Bar(kCostLabelLeft[k], 460, kCostLabelLeft[k] + 10, 470);
    s.OutTextXY(kCostTextX[k], 463, std::to_string(out.Share[k]) + "%");
  }
  s.SetTextSize(2);
  s.OutTextXY(75, 200, CP("Ienākumi"));
  DrawPie(s, 130, 350, in);
  s.SetTextSize(2);
  s.OutTextXY(435, 200, CP("Izdevumi"));
  DrawPie(s, 500, 350, out);
}

void Program::ShowPieCharts() {
  if (graphics_ == nullptr || !graphics_->Open()) throw ProgramEnd{1};  // no graphics screen: end, no message
  Framebuffer screen;
  DrawPieCharts(screen, results_.QuarterIncome, results_.QuarterTotalCost);
  graphics_->ShowAndReadKey(screen, keys_);
  graphics_->Close();
}

}  // namespace ecolevy
