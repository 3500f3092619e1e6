// The text screen shown on the terminal through ncursesw, and the keyboard
// read from it. The terminal is put back as it was on every way out: the
// destructor, exit() and the signals that end a program.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "ecolevy/platform/keys.h"
#include "ecolevy/platform/screen.h"

namespace ecolevy {

class Framebuffer;

// The terminal cannot be used: not a terminal, or smaller than 80 x 25.
class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Terminal : public KeyInput {
 public:
  explicit Terminal(TextScreen& screen);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Shows the cell buffer now, or the picture while one is set.
  void Render();
  // Shows a graphics screen in place of the text screen, scaled to the
  // terminal in half-block cells with its texts as terminal text; nullptr
  // goes back to the text screen.
  void ShowPicture(const Framebuffer* picture);
  // Leaves the screen mode; safe to call more than once.
  static void Restore();

  // Terminal size in cells.
  int Columns() const;
  int Lines() const;

 protected:
  KeyPress NextKey() override;
  std::optional<KeyPress> TypedKey() override;
  void DropTypedKeys() override;

 private:
  bool TooSmall() const;
  void ShowTooSmall();
  void RenderPicture();

  TextScreen& screen_;
  const Framebuffer* picture_ = nullptr;
};

// The colour that shows pixels x0..x1-1, y0..y1-1 of a picture in one half
// of a terminal cell; pixels marked in underText (640 x 480, row by row)
// count as black.
int HalfCellColour(const Framebuffer& picture, const std::vector<bool>& underText, int x0, int x1, int y0, int y1);

// The message for a terminal smaller than the text screen.
std::string TooSmallMessage(int columns, int lines);

}  // namespace ecolevy
