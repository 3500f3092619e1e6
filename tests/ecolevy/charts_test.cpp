/*
 * Draws the two pie charts into an in-memory framebuffer, then reads back single pixels and the
 * recorded texts. The arithmetic of the shares is checked first, on ComputePieShares alone. The
 * drawing tests sample points given as an angle and a radius around a pie's centre, or search a
 * rectangle for a colour or for white strokes. The fixture's tests share one set of values, while
 * the tests of missing shares draw pictures of their own.
 */
#include "ecolevy/charts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ecolevy/program.h"

namespace ecolevy {
namespace {

constexpr int kIncomeX = 130, kCostX = 500, kPieY = 350;

// Angles run counter-clockwise from the x axis while rows count downwards, so the sine is
// subtracted: 90 degrees at radius 90 in the income pie reads pixel (130, 260).
std::uint8_t At(const Framebuffer& f, int cx, double degrees, double radius) {
  double a = degrees * std::numbers::pi / 180.0;
  return f.Pixel(cx + static_cast<int>(std::lround(radius * std::cos(a))),
                 kPieY - static_cast<int>(std::lround(radius * std::sin(a))));
}

// Whether any pixel of the colour lies in the pie's square.
bool PieHas(const Framebuffer& f, int cx, int colour) {
  // One pixel more than the rim's radius of 90. The square ends at row 441, above the label boxes
  // around row 460, which bear the same colours and would otherwise be found.
  for (int y = kPieY - 91; y <= kPieY + 91; ++y)
    for (int x = cx - 91; x <= cx + 91; ++x)
      if (f.Pixel(x, y) == colour) return true;
  return false;
}

// Starts inside out, so that the first pixel found sets all four edges; a box that met no white
// pixel keeps right at -1, below left.
struct Box {
  int left = 10000, top = 10000, right = -1, bottom = -1;
};

// The box around the white pixels of a region.
Box WhiteIn(const Framebuffer& f, int x0, int y0, int x1, int y1) {
  Box b;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (f.Pixel(x, y) == 15) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

// Only a text that starts exactly at this point counts; otherwise "(none)" shows up in the failure
// message.
std::string TextAt(const Framebuffer& f, int x, int y) {
  for (const auto& t : f.Texts())
    if (t.x == x && t.y == y) return t.bytes;
  return "(none)";
}

// Angles and percentages are cut, not rounded: for 1, 1, 1, 4 the last quarter has 4/7 of 360, or
// 205.7, which gives 205, and the four angles add up to 358 only. Negative values are left out of
// the total too: -5, 5, 5, 0 is shared out over 10, so each 5 gets 180 degrees.
TEST(EcolevyPieShares, AnglesAndPercent) {
  struct Case {
    Quarters values;
    std::array<int, 4> angle, share;
  } cases[] = {
      {{100, 100, 100, 100}, {90, 90, 90, 90}, {25, 25, 25, 25}},
      {{1, 1, 2, 0}, {90, 90, 180, 0}, {25, 25, 50, 0}},
      {{1, 1, 1, 4}, {51, 51, 51, 205}, {14, 14, 14, 57}},
      {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {{-5, 5, 5, 0}, {0, 180, 180, 0}, {0, 50, 50, 0}},  // a negative value has no share
      {{-5, -1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    PieShares p = ComputePieShares(c.values);
    EXPECT_EQ(p.Angle, c.angle) << c.values[0] << " " << c.values[3];
    EXPECT_EQ(p.Share, c.share) << c.values[0] << " " << c.values[3];
  }
  EXPECT_TRUE(ComputePieShares({0, 0, 0, 0}).Empty);
  EXPECT_FALSE(ComputePieShares({0, 0, 0, 1}).Empty);
}

// Incomes 1, 1, 1, 4 (slices 51, 51, 51 and the rest from 153) and equal costs.
class EcolevyCharts : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each test, so every test here starts from a freshly
  // drawn picture.
  void SetUp() override { DrawPieCharts(f, {1, 1, 1, 4}, {100, 100, 100, 100}); }
  Framebuffer f;
};

// The income borders lie at 51, 102 and 153 degrees, so the samples at 149 and 157 stand on either
// side of the last one. Radius 95 is beyond the rim and must still be background.
TEST_F(EcolevyCharts, SliceColoursAtKnownAnglesAndRadii) {
  struct Case {
    int cx;
    double angle, radius;
    int colour;
  } cases[] = {
      {kIncomeX, 25, 45, 2},  {kIncomeX, 76, 60, 3},  {kIncomeX, 127, 80, 4}, {kIncomeX, 149, 80, 4},
      {kIncomeX, 157, 80, 5}, {kIncomeX, 200, 45, 5}, {kIncomeX, 350, 85, 5}, {kIncomeX, 45, 95, 0},
      {kCostX, 45, 45, 2},    {kCostX, 135, 45, 3},   {kCostX, 225, 45, 4},   {kCostX, 315, 45, 5},
      {kCostX, 80, 88, 2},    {kCostX, 100, 88, 3},   {kCostX, 315, 95, 0},
      // Outlines in white: the rim and the first slice's start on the x axis.
      {kIncomeX, 0, 90, 15},  {kIncomeX, 0, 45, 15},  {kCostX, 270, 90, 15},
  };
  for (const Case& c : cases)
    EXPECT_EQ(At(f, c.cx, c.angle, c.radius), c.colour) << c.cx << " at " << c.angle << "/" << c.radius;
}

TEST_F(EcolevyCharts, LegendAndLabelBoxes) {
  for (int k = 0; k < 4; ++k) {
    int colour = kQuarterColours[k];
    // Legend boxes start at rows 25, 55, 85 and 115. Each reaches from column 225 to 260 and from
    // top to top + 10, corners included, so column 224 and row top + 11 stay background.
    int top = 25 + 30 * k;
    EXPECT_EQ(f.Pixel(225, top), colour) << k;
    EXPECT_EQ(f.Pixel(260, top + 10), colour) << k;
    EXPECT_EQ(f.Pixel(224, top + 5), 0) << k;
    EXPECT_EQ(f.Pixel(242, top + 11), 0) << k;
    EXPECT_EQ(f.Pixel((k == 3 ? 190 : 25 + 55 * k) + 5, 465), colour) << k;
    EXPECT_EQ(f.Pixel(395 + 55 * k, 460), colour) << k;
    EXPECT_EQ(f.Pixel(405 + 55 * k, 470), colour) << k;
    EXPECT_EQ(f.Pixel(400 + 55 * k, 471), 0) << k;
  }
}

TEST_F(EcolevyCharts, TextsAtTheirPlaces) {
  EXPECT_EQ(TextAt(f, 300, 28), "1. Ceturksnis");
  EXPECT_EQ(TextAt(f, 300, 118), "4. Ceturksnis");
  EXPECT_EQ(TextAt(f, 75, 200), CP("Ienākumi"));
  EXPECT_EQ(TextAt(f, 435, 200), "Izdevumi");
  const struct {
    int x;
    const char* text;
  } labels[] = {{45, "14%"}, {100, "14%"}, {155, "14%"}, {205, "57%"},
                {415, "25%"}, {470, "25%"}, {525, "25%"}, {575, "25%"}};
  for (const auto& l : labels) {
    EXPECT_EQ(TextAt(f, l.x, 463), l.text) << l.x;
    // Drawn in white inside its cells, right of its box.
    Box b = WhiteIn(f, l.x - 8, 455, l.x + 40, 479);
    // The searched area begins 8 columns before the text and runs past its end, so strokes on
    // either side are noticed. Three characters of 8 pixels give the 24 columns, and 8 rows from
    // 463 end at 470.
    EXPECT_GE(b.left, l.x) << l.x;
    EXPECT_LT(b.right, l.x + 24) << l.x;
    EXPECT_GE(b.top, 463) << l.x;
    EXPECT_LE(b.bottom, 470) << l.x;
  }
  // Titles twice as large: 16 pixels a character, the ā with its macron.
  Box title = WhiteIn(f, 60, 190, 220, 230);
  EXPECT_EQ(title.top, 200);
  EXPECT_LE(title.bottom, 215);
  EXPECT_GE(title.left, 75);
  EXPECT_LT(title.right, 75 + 8 * 16);
  // The ā is the fourth character, at columns 123 to 138, and rows 200 and 201 are the doubled top
  // row of its glyph. A right edge not below the left one proves that white was found there.
  Box macron = WhiteIn(f, 75 + 3 * 16, 200, 75 + 4 * 16 - 1, 201);
  EXPECT_GE(macron.right, macron.left);
  Box legend = WhiteIn(f, 290, 20, 420, 40);
  EXPECT_GE(legend.left, 300);
  EXPECT_GE(legend.top, 28);
  EXPECT_LE(legend.bottom, 35);
}

// The income angles are 90, 0, 90 and 180, so quarter 3 follows quarter 1 directly and is met at
// 135 degrees. The quarter without a slice still gets its "0%" label.
TEST(EcolevyChartsNoShare, AQuarterWithNoShareDrawsNoSlice) {
  Framebuffer f;
  DrawPieCharts(f, {1, 0, 1, 2}, {1, 1, 2, 0});
  EXPECT_FALSE(PieHas(f, kIncomeX, 3));  // quarter 2 of the income
  EXPECT_FALSE(PieHas(f, kCostX, 5));    // quarter 4 of the costs: the first three fill the disc
  EXPECT_EQ(At(f, kIncomeX, 45, 45), 2);
  EXPECT_EQ(At(f, kIncomeX, 135, 45), 4);
  EXPECT_EQ(At(f, kIncomeX, 270, 45), 5);
  EXPECT_EQ(At(f, kCostX, 270, 45), 4);
  EXPECT_EQ(TextAt(f, 100, 463), "0%");
  EXPECT_EQ(TextAt(f, 575, 463), "0%");
}

// A zero total must not upset the percentages: both rims, all eight labels and the legend are
// still drawn, and the inside of the disc stays background.
TEST(EcolevyChartsNoShare, ZeroTotalsDrawEmptyPies) {
  Framebuffer f;
  DrawPieCharts(f, {0, 0, 0, 0}, {0, 0, 0, 0});
  for (int colour : {2, 3, 4, 5}) {
    EXPECT_FALSE(PieHas(f, kIncomeX, colour)) << colour;
    EXPECT_FALSE(PieHas(f, kCostX, colour)) << colour;
  }
  EXPECT_EQ(At(f, kIncomeX, 0, 90), 15);  // the outline
  EXPECT_EQ(At(f, kCostX, 90, 90), 15);
  EXPECT_EQ(At(f, kCostX, 120, 45), 0);
  for (int x : {45, 100, 155, 205, 415, 470, 525, 575}) EXPECT_EQ(TextAt(f, x, 463), "0%") << x;
  EXPECT_EQ(f.Pixel(230, 30), 2);  // the legend stays
}

}  // namespace
}  // namespace ecolevy
