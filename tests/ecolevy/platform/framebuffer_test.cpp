/*
 * Checks the drawing primitives pixel by pixel: filled pie slices with their white outline, bars,
 * and text drawn from the 8 x 8 font at one and two times its size. Each test sets the fill or
 * text size first, as the drawing calls take no colour or size themselves, and reads the result
 * with Pixel. The font's Latvian glyphs are checked directly.
 */
#include "ecolevy/platform/framebuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ecolevy/platform/font8x8.h"

namespace ecolevy {
namespace {

// The pixel at an angle (degrees, counter-clockwise from +x, y down) and radius.
std::uint8_t At(const Framebuffer& f, int cx, int cy, double degrees, double radius) {
  // Rows count downwards, so the sine is subtracted: 90 degrees at radius 25 around (100, 100)
  // reads pixel (100, 75).
  double a = degrees * std::numbers::pi / 180.0;
  return f.Pixel(cx + static_cast<int>(std::lround(radius * std::cos(a))),
                 cy - static_cast<int>(std::lround(radius * std::sin(a))));
}

TEST(EcolevyFramebuffer, SliceRunsCounterClockwiseWithYDown) {
  Framebuffer f;
  f.SetFillStyle(FillStyle::kSolid, 2);
  f.PieSlice(100, 100, 0, 90, 50);
  struct Case {
    double angle, radius;
    int colour;
  } cases[] = {
      {45, 30, 2},  {10, 45, 2},  {80, 20, 2},   // inside: up and to the right
      {135, 30, 0}, {315, 30, 0}, {225, 30, 0},  // the other quarters
      {45, 55, 0},                               // beyond the radius
      {45, 50, 15}, {0, 25, 15}, {90, 25, 15},   // arc and both radii outlined
  };
  for (const Case& c : cases) EXPECT_EQ(At(f, 100, 100, c.angle, c.radius), c.colour) << c.angle << "/" << c.radius;
}

TEST(EcolevyFramebuffer, SlicesAcrossZeroFullDiscsAndEmptyOnes) {
  Framebuffer f;
  f.SetFillStyle(FillStyle::kSolid, 4);
  // An end angle above 360 is allowed and carries the slice on past the x axis: 420 stands for 60.
  f.PieSlice(300, 200, 300, 420, 40);  // 300..60 degrees through 0
  EXPECT_EQ(At(f, 300, 200, 0, 20), 4);  // the slice covers the 0 line
  EXPECT_EQ(At(f, 300, 200, 330, 20), 4);
  EXPECT_EQ(At(f, 300, 200, 30, 20), 4);
  EXPECT_EQ(At(f, 300, 200, 180, 20), 0);

  f.SetFillStyle(FillStyle::kSolid, 5);
  f.PieSlice(100, 300, 0, 360, 40);
  for (double a : {0.0, 90.0, 200.0, 359.0}) EXPECT_EQ(At(f, 100, 300, a, 30), 5) << a;
  EXPECT_EQ(At(f, 100, 300, 0, 40), 15);

  // A slice with equal angles draws nothing at all, not even its outline. The new framebuffer has
  // no earlier drawing, so the whole square around the centre can be required to be background.
  Framebuffer g;
  g.SetFillStyle(FillStyle::kSolid, 3);
  g.PieSlice(100, 100, 90, 90, 40);
  for (int y = 50; y < 150; ++y)
    for (int x = 50; x < 150; ++x) ASSERT_EQ(g.Pixel(x, y), 0) << x << "," << y;
}

TEST(EcolevyFramebuffer, BarsIncludeBothCorners) {
  Framebuffer f;
  f.SetFillStyle(FillStyle::kSolid, 3);
  f.Bar(225, 25, 260, 35);
  EXPECT_EQ(f.Pixel(225, 25), 3);
  EXPECT_EQ(f.Pixel(260, 35), 3);
  EXPECT_EQ(f.Pixel(224, 30), 0);
  EXPECT_EQ(f.Pixel(261, 30), 0);
  EXPECT_EQ(f.Pixel(240, 36), 0);
}

TEST(EcolevyFramebuffer, TextAtItsTopLeftCornerAndTwiceAsLarge) {
  for (int size : {1, 2}) {
    Framebuffer f;
    f.SetTextSize(size);
    f.OutTextXY(100, 50, "T");
    const Glyph& t = FontGlyph('T');
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        // The highest bit of a glyph row is its leftmost pixel, so column 0 is tested with 0x80
        // and column 7 with 0x01.
        int want = (t[row] & (0x80 >> col)) ? 15 : 0;
        // At size 2 each glyph pixel becomes a 2 x 2 block, of which the upper left and lower
        // right pixels are checked.
        for (int d = 0; d < size; ++d)
          ASSERT_EQ(f.Pixel(100 + col * size + d, 50 + row * size + d), want) << size << ":" << row << "," << col;
      }
    // One call records one text whatever its size. The assertion stops the test before element 0
    // of an empty list could be read.
    ASSERT_EQ(f.Texts().size(), 1u);
    EXPECT_EQ(f.Texts()[0].size, size);
  }
}

TEST(EcolevyFont, LatvianLettersHaveTheirOwnGlyphs) {
  // Each differs from its base letter and from the box of missing characters.
  const struct {
    std::uint8_t byte;
    char base;
  } letters[] = {{0xC6, 'a'}, {0xB5, 'A'}, {0xF1, 'e'}, {0xF0, 'E'}, {0xD8, 'i'}, {0xD7, 'I'},
                 {0xB7, 'n'}, {0xFC, 'N'}, {0xFD, 's'}, {0xD0, 'S'}, {0xF7, 'z'}, {0xF8, 'Z'}};
  for (const auto& l : letters) {
    EXPECT_NE(FontGlyph(l.byte), FontGlyph(static_cast<std::uint8_t>(l.base))) << l.base;
    EXPECT_NE(FontGlyph(l.byte), FontGlyph(0x01)) << l.base;
  }
  // 0x38 is 00111000 in binary, a bar three pixels wide in columns 2 to 4 of the top row.
  EXPECT_EQ(FontGlyph(0xC6)[0], 0x38);  // the macron over ā
}

}  // namespace
}  // namespace ecolevy
