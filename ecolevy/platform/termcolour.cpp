/*
 * Turns DOS colour numbers into curses pairs and attributes. InitTerminalColours picks a mode from
 * what the terminal reports and fills the pairs; the lookups later recompute the pair number from
 * the colours, so the numbering in both places must agree.
 */
#include "ecolevy/platform/termcolour.h"

namespace ecolevy {
namespace {

enum class Mode { kNone, kEight, kSixteen };
Mode g_mode = Mode::kNone;
attr_t g_selection = A_REVERSE;

// DOS colour order (blue before red) to the terminal's.
constexpr short kDosToCurses[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short Curses(int dos, bool bright) {
  short c = kDosToCurses[dos & 7];
  return static_cast<short>(bright ? c + 8 : c);
}

}  // namespace

void InitTerminalColours() {
  g_mode = Mode::kNone;
  const chtype has = termattrs();
  g_selection = (has & A_REVERSE) != 0 ? A_REVERSE : (has & A_BOLD) != 0 ? A_BOLD : A_STANDOUT;
  if (!has_colors() || start_color() == ERR) return;
  // Pairs 1 to 256 are used here and pair 0 is left alone, hence more than 256 are needed. Yellow
  // on blue is 1 + 14 + 16 = 31.
  if (COLORS >= 16 && COLOR_PAIRS > 256) {
    g_mode = Mode::kSixteen;
    for (int bg = 0; bg < 16; ++bg)
      for (int fg = 0; fg < 16; ++fg)
        init_pair(static_cast<short>(1 + fg + 16 * bg), Curses(fg, fg > 7), Curses(bg, bg > 7));
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    g_mode = Mode::kEight;
    // Pair 0 cannot be set; black on black takes it.
    assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 8; ++fg)
        if (fg + 8 * bg != 0) init_pair(static_cast<short>(fg + 8 * bg), Curses(fg, false), Curses(bg, false));
  }
}

TermColour TerminalColour(int fg, int bg) {
  fg &= 15;
  bg &= 15;
  switch (g_mode) {
    case Mode::kSixteen:
      return TermColour{1 + fg + 16 * bg, A_NORMAL};
    case Mode::kEight:
      // Brightness moves from the pair to the attribute: white (15) on blue (1) is pair 7 + 8 = 15
      // with A_BOLD.
      return TermColour{(fg & 7) + 8 * (bg & 7), fg > 7 ? A_BOLD : A_NORMAL};
    case Mode::kNone:
      break;
  }
  return TermColour{0, (bg & 7) != 0 ? A_REVERSE : A_NORMAL};
}

TermColour TextCellColour(int fg, int bg, bool selected) {
  if (g_mode == Mode::kNone) return TermColour{0, selected ? g_selection : A_NORMAL};
  return TerminalColour(fg, bg);
}

}  // namespace ecolevy
