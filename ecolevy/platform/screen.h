// An 80 x 25 colour text screen held like text video memory: one code-page
// byte and one colour attribute per cell, with a text window to which
// positions, clearing and writing are relative.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ecolevy {

// The 16 text colours; Blink is added to a foreground colour.
enum TextColour : int {
  kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
  kBrown = 6, kLightGray = 7, kDarkGray = 8, kLightBlue = 9, kLightGreen = 10,
  kLightCyan = 11, kLightRed = 12, kLightMagenta = 13, kYellow = 14,
  kWhite = 15, kBlink = 128
};

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = kLightGray;
  // Part of the selected menu title, item or list row: what a terminal
  // without colours highlights. Writing the cell again clears it.
  bool selected = false;
};

class TextScreen {
 public:
  static constexpr int kCols = 80;
  static constexpr int kRows = 25;

  TextScreen();

  // Screen coordinates, 1-based, corners included. Bad rectangles are ignored.
  void Window(int left, int top, int right, int bottom);
  void FullWindow() { Window(1, 1, kCols, kRows); }
  int WindowLeft() const { return left_; }
  int WindowTop() const { return top_; }
  int WindowRight() const { return right_; }
  int WindowBottom() const { return bottom_; }

  // Window positions, 1-based; a position outside the window is ignored.
  void GotoXY(int x, int y);
  int WhereX() const { return col_ - left_ + 1; }
  int WhereY() const { return row_ - top_ + 1; }

  void TextColor(int colour);       // foreground 0..15, plus kBlink
  void TextBackground(int colour);  // background 0..7
  std::uint8_t TextAttr() const { return attr_; }
  void SetTextAttr(std::uint8_t attr) { attr_ = attr; }

  // Fills the window with blanks in the current attribute; cursor home.
  void ClrScr();
  // Clears from the cursor to the window's right edge.
  void ClrEol();
  // Writes code-page bytes at the cursor; wraps at the window's right edge
  // and scrolls the window up past its bottom. CR, LF and BS act as on DOS.
  void Write(std::string_view bytes);
  void WriteLn(std::string_view bytes = {});

  // Fills a screen rectangle without moving the cursor or scrolling.
  void Fill(int left, int top, int right, int bottom, std::uint8_t ch, std::uint8_t attr);

  // Marks a screen rectangle as the selection until its cells are written again.
  void MarkSelected(int left, int top, int right, int bottom);
  // Start line above end line hides the cursor.
  void SetCursorShape(int start, int end);
  bool CursorVisible() const { return cursor_start_ <= cursor_end_; }
  int CursorCol() const { return col_; }  // screen coordinates
  int CursorRow() const { return row_; }

  // Screen coordinates, 1-based; outside cells read as a blank.
  Cell At(int col, int row) const;
  // The bytes of columns from..to of a row.
  std::string Bytes(int row, int from = 1, int to = kCols) const;
  // The same, as UTF-8.
  std::string Text(int row, int from = 1, int to = kCols) const;

  // Bumped by every change, so a renderer can skip an unchanged screen.
  unsigned Version() const { return version_; }

 private:
  void PutChar(std::uint8_t ch);
  void NewLine();
  void ScrollUp();

  std::array<Cell, kCols * kRows> cells_{};
  int left_ = 1, top_ = 1, right_ = kCols, bottom_ = kRows;
  int col_ = 1, row_ = 1;
  std::uint8_t attr_ = kLightGray;
  int cursor_start_ = 6, cursor_end_ = 7;
  unsigned version_ = 0;
};

}  // namespace ecolevy
