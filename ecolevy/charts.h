// The two pie charts of the quarterly income and total costs.
#pragma once

#include <array>

#include "ecolevy/compute.h"
#include "ecolevy/platform/framebuffer.h"

namespace ecolevy {

// Whole degrees of each quarter's slice and whole percent of its share.
// Negative values count as no share; when nothing is left to share (a zero
// total, as before the first table) every angle and share is 0.
struct PieShares {
  std::array<int, 4> Angle{};
  std::array<int, 4> Share{};
  bool Empty = true;
};

PieShares ComputePieShares(const Quarters& values);

// The quarters' colours: green, cyan, red, magenta.
constexpr std::array<int, 4> kQuarterColours = {2, 3, 4, 5};

// Legend, percent labels, titles and both pies on a fresh screen.
void DrawPieCharts(Framebuffer& screen, const Quarters& income, const Quarters& cost);

}  // namespace ecolevy
