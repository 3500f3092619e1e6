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
// dark form.
TermColour TerminalColour(int fg, int bg);

}  // namespace ecolevy
