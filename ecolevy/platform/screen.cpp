/*
 * Keeps a grid of character cells with one cursor, one current attribute and one window, stored in
 * 1-based screen coordinates. Write passes its bytes to PutChar, which stores a cell and advances
 * the cursor, going through NewLine and ScrollUp when the window's edge is reached. The window
 * bounds the cursor, scrolling and clearing, while Fill and MarkSelected take screen rectangles
 * and clip them to the grid.
 */
#include "ecolevy/platform/screen.h"

#include <algorithm>

#include "ecolevy/platform/codepage.h"

namespace ecolevy {

TextScreen::TextScreen() { cells_.fill(Cell{}); }

void TextScreen::Window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kCols || bottom > kRows || left > right || top > bottom) return;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  col_ = left_;
  row_ = top_;
  ++version_;
}

void TextScreen::GotoXY(int x, int y) {
  int col = left_ + x - 1;
  int row = top_ + y - 1;
  if (x < 1 || y < 1 || col > right_ || row > bottom_) return;
  col_ = col;
  row_ = row;
  ++version_;
}

void TextScreen::TextColor(int colour) {
  // The mask 0x8F carries the blink bit along with the foreground: kYellow | kBlink (0x8E) over a
  // green background (0x20) gives 0xAE.
  attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (colour & 0x8F));
}

void TextScreen::TextBackground(int colour) {
  attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((colour & 0x07) << 4));
}

void TextScreen::ClrScr() {
  Fill(left_, top_, right_, bottom_, ' ', attr_);
  col_ = left_;
  row_ = top_;
}

void TextScreen::ClrEol() { Fill(col_, row_, right_, row_, ' ', attr_); }

void TextScreen::Fill(int left, int top, int right, int bottom, std::uint8_t ch, std::uint8_t attr) {
  if (left < 1) left = 1;
  if (top < 1) top = 1;
  if (right > kCols) right = kCols;
  if (bottom > kRows) bottom = kRows;
  for (int r = top; r <= bottom; ++r) {
    // Column 3 of row 2 lands at index 82. The new Cell has selected false, so filling also
    // removes a selection mark.
    for (int c = left; c <= right; ++c) cells_[(r - 1) * kCols + (c - 1)] = Cell{ch, attr};
  }
  ++version_;
}

void TextScreen::MarkSelected(int left, int top, int right, int bottom) {
  for (int r = std::max(top, 1); r <= std::min(bottom, static_cast<int>(kRows)); ++r)
    for (int c = std::max(left, 1); c <= std::min(right, static_cast<int>(kCols)); ++c)
      cells_[(r - 1) * kCols + (c - 1)].selected = true;
  ++version_;
}

void TextScreen::ScrollUp() {
  for (int r = top_; r < bottom_; ++r) {
    // Rows are copied from the top down, so each is read before it is overwritten; whole cells
    // move, selection marks included.
    for (int c = left_; c <= right_; ++c) cells_[(r - 1) * kCols + (c - 1)] = cells_[r * kCols + (c - 1)];
  }
  for (int c = left_; c <= right_; ++c) cells_[(bottom_ - 1) * kCols + (c - 1)] = Cell{' ', attr_};
}

void TextScreen::NewLine() {
  col_ = left_;
  if (row_ < bottom_) {
    ++row_;
  } else {
    ScrollUp();
  }
}

void TextScreen::PutChar(std::uint8_t ch) {
  switch (ch) {
    case '\r':
      col_ = left_;
      return;
    case '\n':
      // A line feed keeps the column, which is why WriteLn sends a carriage return first.
      if (row_ < bottom_) {
        ++row_;
      } else {
        ScrollUp();
      }
      return;
    case '\b':
      if (col_ > left_) --col_;
      return;
    case 7:
      return;
    default:
      break;
  }
  cells_[(row_ - 1) * kCols + (col_ - 1)] = Cell{ch, attr_};
  // The wrap comes right after the last column is filled, not before the next byte, so writing the
  // window's bottom-right cell scrolls the window.
  if (col_ < right_) {
    ++col_;
  } else {
    NewLine();
  }
}

void TextScreen::Write(std::string_view bytes) {
  for (char ch : bytes) PutChar(static_cast<std::uint8_t>(ch));
  ++version_;
}

void TextScreen::WriteLn(std::string_view bytes) {
  Write(bytes);
  PutChar('\r');
  PutChar('\n');
}

void TextScreen::SetCursorShape(int start, int end) {
  cursor_start_ = start;
  cursor_end_ = end;
  ++version_;
}

Cell TextScreen::At(int col, int row) const {
  if (col < 1 || col > kCols || row < 1 || row > kRows) return Cell{};
  return cells_[(row - 1) * kCols + (col - 1)];
}

std::string TextScreen::Bytes(int row, int from, int to) const {
  std::string out;
  for (int c = from; c <= to; ++c) out += static_cast<char>(At(c, row).ch);
  return out;
}

std::string TextScreen::Text(int row, int from, int to) const { return CodePageToUtf8(Bytes(row, from, to)); }

}  // namespace ecolevy
