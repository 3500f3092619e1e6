// Colour pairs of the terminal for the 16 DOS colours.
#pragma once

#include <curses.h>

namespace ecolevy {

struct TermColour {
  int pair = 0;
  attr_t attrs = A_NORMAL;
};

// Sets up the pairs once the terminal is open.
void InitTerminalColours();

// A foreground and a background colour, 0..15 each; where the terminal has
// only 8 colours a bright foreground becomes bold and a bright background its
// dark form; without colours a background other than black is reverse video
// (which draws the picture of the charts).
TermColour TerminalColour(int fg, int bg);

// A cell of the text screen: its colours where the terminal has 8 or more;
// with fewer only the selection stands out, in reverse video (bold, or the
// terminal's standout mode, where it has no reverse), so that it differs
// from the rows around it.
TermColour TextCellColour(int fg, int bg, bool selected);

}  // namespace ecolevy
