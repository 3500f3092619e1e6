/*
 * Paints into one row-by-row array of palette indices. Shapes and glyphs all end in PutPixel,
 * which clips, so they may reach past the screen edges. Colour, fill and text size persist between
 * calls and must be set before the drawing they are meant for; Clear leaves them as they are. Text
 * is both painted and recorded, so Clear wipes the pixels and the text list together.
 */
#include "ecolevy/platform/framebuffer.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "ecolevy/platform/font8x8.h"

namespace ecolevy {

const std::array<Rgb, 16>& StandardPalette() {
  static const std::array<Rgb, 16> palette = {{
      {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
  }};
  return palette;
}

Framebuffer::Framebuffer() : pixels_(static_cast<std::size_t>(kWidth) * kHeight, 0) {}

void Framebuffer::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  texts_.clear();
}

void Framebuffer::SetFillStyle(FillStyle style, int colour) {
  fill_style_ = style;
  fill_colour_ = static_cast<std::uint8_t>(colour & 15);
}

void Framebuffer::PutPixel(int x, int y, int colour) {
  // Without this test x = 640 would land on the first pixel of the next row.
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  pixels_[static_cast<std::size_t>(y) * kWidth + x] = static_cast<std::uint8_t>(colour & 15);
}

std::uint8_t Framebuffer::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
  return pixels_[static_cast<std::size_t>(y) * kWidth + x];
}

void Framebuffer::Bar(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // An empty fill still paints, with index 0, so it erases what was there.
  int c = fill_style_ == FillStyle::kSolid ? fill_colour_ : 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) PutPixel(x, y, c);
}

void Framebuffer::Line(int x1, int y1, int x2, int y2) {
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  // Bresenham's integer error term: from (0,0) to (3,1) it starts at 2 and the loop plots (0,0),
  // (1,0), (2,1), (3,1).
  int err = dx + dy;
  for (;;) {
    PutPixel(x1, y1, colour_);
    if (x1 == x2 && y1 == y2) return;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x1 += sx;
    if (e2 <= dx) err += dx, y1 += sy;
  }
}

void Framebuffer::PieSlice(int x, int y, int startAngle, int endAngle, int radius) {
  if (radius <= 0) return;
  int span = endAngle - startAngle;
  if (span == 0) return;
  // Brings a backward span into one turn: 350 to 10 gives -340, then 20.
  if (span < 0) span += 360 * ((-span + 359) / 360);
  const bool full = span >= 360;
  int start = ((startAngle % 360) + 360) % 360;
  const long r2 = static_cast<long>(radius) * radius;
  auto inside = [&](long dx, long dy) { return dx * dx + dy * dy <= r2; };
  auto inSlice = [&](int dx, int dy) {
    if (full || (dx == 0 && dy == 0)) return true;
    double a = std::atan2(static_cast<double>(-dy), static_cast<double>(dx)) * 180.0 / std::numbers::pi;
    if (a < 0) a += 360.0;
    // Measured from the start angle so that a slice may cross 0: with start 350 and span 20, a
    // pixel at 5 degrees gives -345, then 15, and is inside.
    double from = a - start;
    if (from < 0) from += 360.0;
    return from <= span;
  };
  const int fill = fill_style_ == FillStyle::kSolid ? fill_colour_ : 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      if (!inside(dx, dy) || !inSlice(dx, dy)) continue;
      // Only the round rim counts as edge here; the straight sides are drawn afterwards, over the
      // fill.
      bool edge = !inside(dx + 1, dy) || !inside(dx - 1, dy) || !inside(dx, dy + 1) || !inside(dx, dy - 1);
      PutPixel(x + dx, y + dy, edge ? colour_ : fill);
    }
  }
  if (!full) {
    auto toEdge = [&](int angle) {
      double rad = angle * std::numbers::pi / 180.0;
      Line(x, y, x + static_cast<int>(std::lround(radius * std::cos(rad))),
           y - static_cast<int>(std::lround(radius * std::sin(rad))));
    };
    toEdge(startAngle);
    toEdge(startAngle + span);
  }
}

void Framebuffer::OutTextXY(int x, int y, std::string_view bytes) {
  texts_.push_back(Text{x, y, text_size_, std::string(bytes), colour_});
  const int s = text_size_;
  int left = x;
  for (char ch : bytes) {
    // The top bit of a row byte is its leftmost pixel; a set bit becomes an s by s block and a
    // clear bit leaves the background.
    const Glyph& g = FontGlyph(static_cast<std::uint8_t>(ch));
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col)
        if (g[row] & (0x80 >> col))
          for (int py = 0; py < s; ++py)
            for (int px = 0; px < s; ++px) PutPixel(left + col * s + px, y + row * s + py, colour_);
    left += 8 * s;
  }
}

}  // namespace ecolevy
