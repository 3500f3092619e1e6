// How a graphics picture is shown in half-block cells of a terminal.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ecolevy/platform/framebuffer.h"
#include "ecolevy/platform/terminal.h"

namespace ecolevy {
namespace {

using Mask = std::vector<bool>;
Mask NoText() { return Mask(static_cast<std::size_t>(Framebuffer::kWidth) * Framebuffer::kHeight, false); }

TEST(EcolevyTerminalPicture, ColourOfAHalfCell) {
  // One half cell of 8 x 10 pixels at the top left corner.
  struct Case {
    const char* what;
    int colour, pixels, white;  // pixels of colour, then white pixels, row by row
    bool underText;
    int want;
  } cases[] = {
      {"nothing", 0, 0, 0, false, 0},
      {"a white line across", 0, 0, 8, false, 15},
      {"a short white stroke", 0, 0, 5, false, 15},
      {"one stray white pixel", 0, 0, 1, false, 0},
      {"an eighth in green", 2, 10, 0, false, 2},
      {"less than an eighth in green", 2, 9, 0, false, 0},
      {"a slice with its outline", 5, 40, 8, false, 5},
      {"more outline than slice", 3, 5, 20, false, 15},
      {"white under a text", 0, 0, 40, true, 0},
  };
  for (const Case& c : cases) {
    Framebuffer f;
    Mask text = NoText();
    int n = 0;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 8; ++x, ++n) {
        if (n < c.pixels) f.PutPixel(x, y, c.colour);
        else if (n < c.pixels + c.white) f.PutPixel(x, y, 15);
        text[static_cast<std::size_t>(y) * Framebuffer::kWidth + x] = c.underText;
      }
    EXPECT_EQ(HalfCellColour(f, text, 0, 8, 0, 10), c.want) << c.what;
  }
}

// An empty pie is only its white rim; on an 80 x 25 terminal the rim shows
// all round: next to every point of it (in its half cell or one beside, above
// or below, where the rim only clips a corner) a half cell is white.
TEST(EcolevyTerminalPicture, EmptyPieRimShowsAllRound) {
  Framebuffer f;
  f.SetFillStyle(FillStyle::kEmpty, 0);
  f.PieSlice(130, 350, 0, 360, 90);
  const Mask text = NoText();
  constexpr int kCols = 80, kHalves = 2 * 25;
  auto white = [&](int col, int half) {
    int x0 = col * Framebuffer::kWidth / kCols, x1 = (col + 1) * Framebuffer::kWidth / kCols;
    int y0 = half * Framebuffer::kHeight / kHalves, y1 = (half + 1) * Framebuffer::kHeight / kHalves;
    return HalfCellColour(f, text, x0, x1, y0, y1) == 15;
  };
  for (int degrees = 0; degrees < 360; degrees += 5) {
    double a = degrees * std::numbers::pi / 180.0;
    int x = 130 + static_cast<int>(std::lround(89.5 * std::cos(a)));
    int y = 350 - static_cast<int>(std::lround(89.5 * std::sin(a)));
    int col = x * kCols / Framebuffer::kWidth, half = y * kHalves / Framebuffer::kHeight;
    EXPECT_TRUE(white(col, half) || white(col - 1, half) || white(col + 1, half) || white(col, half - 1) ||
                white(col, half + 1))
        << degrees << " degrees";
  }
}

}  // namespace
}  // namespace ecolevy
