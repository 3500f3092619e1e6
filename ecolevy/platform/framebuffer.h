// A 640 x 480 graphics screen of palette indices with the drawing operations
// the charts use: solid fills, bars, pie slices and text in the built-in font.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ecolevy {

struct Rgb {
  std::uint8_t r, g, b;
};

// The standard 16 colours, in the order of the text colours.
const std::array<Rgb, 16>& StandardPalette();

enum class FillStyle { kEmpty, kSolid };  // empty fills with the background

class Framebuffer {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  // A black screen drawing in white, solid white fill, text size 1.
  Framebuffer();

  void Clear();
  void SetColor(int colour) { colour_ = static_cast<std::uint8_t>(colour & 15); }
  void SetFillStyle(FillStyle style, int colour);
  // Fills the rectangle between two corners, both included, without outline.
  void Bar(int x1, int y1, int x2, int y2);
  // Fills the slice of the disc from start to end degrees, counter-clockwise
  // from the positive x axis (y grows downwards), and outlines it in the
  // drawing colour. A slice of no degrees draws nothing.
  void PieSlice(int x, int y, int startAngle, int endAngle, int radius);
  // 1 for 8 x 8 characters, 2 for twice as large.
  void SetTextSize(int size) { text_size_ = size < 1 ? 1 : size; }
  // Code-page text with its top left corner at x, y, in the drawing colour.
  void OutTextXY(int x, int y, std::string_view bytes);

  void PutPixel(int x, int y, int colour);
  std::uint8_t Pixel(int x, int y) const;

  // The texts written, so a screen of cells can show them as text.
  struct Text {
    int x, y, size;
    std::string bytes;
    std::uint8_t colour;
  };
  const std::vector<Text>& Texts() const { return texts_; }

 private:
  void Line(int x1, int y1, int x2, int y2);

  std::vector<std::uint8_t> pixels_;
  std::uint8_t colour_ = 15;
  std::uint8_t fill_colour_ = 15;
  FillStyle fill_style_ = FillStyle::kSolid;
  int text_size_ = 1;
  std::vector<Text> texts_;
};

}  // namespace ecolevy
