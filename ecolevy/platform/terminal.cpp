#include "ecolevy/platform/terminal.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <clocale>

#include "ecolevy/platform/codepage.h"
#include "ecolevy/platform/framebuffer.h"
#include "ecolevy/platform/termcolour.h"

namespace ecolevy {
namespace {

SCREEN* g_term = nullptr;
// True between a successful newterm and Restore. It lives at file level because the exit hook and
// the signal handler have no Terminal object to ask.
bool g_active = false;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGPIPE};

// After the terminal is put back, the signal gets its default action and is raised again, so the
// process still ends by that signal and its parent sees the right status.
extern "C" void OnEndingSignal(int sig) {
  Terminal::Restore();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void RestoreAtExit() { Terminal::Restore(); }

// Must run before newterm, because ncursesw encodes wide characters by the current locale. If the
// environment's character set is not UTF-8, C.UTF-8 is tried instead.
void UseUtf8() {
  std::setlocale(LC_CTYPE, "");
  const char* set = nl_langinfo(CODESET);
  if (set == nullptr || std::strcmp(set, "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

KeyPress Extended(std::uint8_t scan) { return KeyPress{true, scan}; }

}  // namespace

int HalfCellColour(const Framebuffer& picture, const std::vector<bool>& underText, int x0, int x1, int y0, int y1) {
  // One counter per colour, so Pixel has to return 0 to 15. Pixels under a text are counted as
  // colour 0.
  int count[16] = {};
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      ++count[underText[static_cast<std::size_t>(y) * Framebuffer::kWidth + x] ? 0 : picture.Pixel(x, y)];
  // The search starts at 1 and leaves black out, so a colour can win even where black covers more
  // pixels. On a tie the lower number stays.
  int best = 1;
  for (int c = 2; c < 16; ++c)
    if (count[c] > count[best]) best = c;
  // The black background gives way to a colour of an eighth of the pixels,
  // and to the white outline at a sixteenth: a one-pixel line crossing a
  // half cell covers about a ninth of it, less where it runs aslant.
  const int total = (x1 - x0) * (y1 - y0);
  // In a half cell of 8 by 9 pixels (72), a colour needs 9 pixels to show (9 * 8 = 72), but white
  // needs only 5 (5 * 16 = 80).
  return count[best] * (best == 15 ? 16 : 8) >= total ? best : 0;
}

std::string TooSmallMessage(int columns, int lines) {
  return "ecolevy needs a terminal of at least 80 columns and 25 lines; this one has " +
         std::to_string(columns) + " columns and " + std::to_string(lines) + " lines.";
}

Terminal::Terminal(TextScreen& screen) : screen_(screen) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) throw TerminalError("ecolevy must be run in a terminal.");
  // Measured before the screen mode starts, so a small terminal is left as it was.
  struct winsize ws {};
  // If the call fails or reports zero columns, the size stays unknown here and the check on COLS
  // and LINES after newterm decides.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 &&
      (ws.ws_col < TextScreen::kCols || ws.ws_row < TextScreen::kRows))
    throw TerminalError(TooSmallMessage(ws.ws_col, ws.ws_row));
  UseUtf8();
  g_term = newterm(nullptr, stdout, stdin);
  if (g_term == nullptr) throw TerminalError("ecolevy cannot use this terminal (TERM is not known).");
  set_term(g_term);
  g_active = true;
  static bool registered = false;
  // A second Terminal in the same process must not register the exit hook again.
  if (!registered) {
    registered = true;
    std::atexit(RestoreAtExit);
  }
  // Installed after newterm, which sets handlers of its own for some of these signals, so that
  // these replace them.
  for (int sig : kEndingSignals) {
    struct sigaction sa {};
    sa.sa_handler = OnEndingSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  }
  cbreak();
  noecho();
  // Keeps curses from turning the carriage return of Enter into a newline on input; Translate
  // accepts either one.
  nonl();
  keypad(stdscr, TRUE);
  // With keypad on, curses waits after an ESC byte to see whether a key sequence follows. 25
  // milliseconds keeps the ESC key itself quick.
  set_escdelay(25);
  InitTerminalColours();
  if (COLS < TextScreen::kCols || LINES < TextScreen::kRows) {
    int c = COLS, l = LINES;
    // The destructor does not run when a constructor throws, so the terminal has to be put back
    // here.
    Restore();
    throw TerminalError(TooSmallMessage(c, l));
  }
}

Terminal::~Terminal() { Restore(); }

void Terminal::Restore() {
  if (!g_active) return;
  // Cleared before the curses calls, so that a repeated call, or one from a signal arriving
  // midway, returns at once.
  g_active = false;
  curs_set(1);
  endwin();
  std::fflush(stdout);
}

int Terminal::Columns() const { return COLS; }
int Terminal::Lines() const { return LINES; }

bool Terminal::TooSmall() const { return COLS < TextScreen::kCols || LINES < TextScreen::kRows; }

void Terminal::ShowTooSmall() {
  erase();
  attrset(A_NORMAL);
  std::string msg = TooSmallMessage(COLS, LINES);
  // At least 1, so that the loop below advances even if curses reports no columns. On a terminal
  // 40 columns wide the message is cut every 40 characters.
  int width = COLS > 0 ? COLS : 1;
  for (std::size_t i = 0, row = 0; i < msg.size() && static_cast<int>(row) < LINES; i += width, ++row)
    mvaddnstr(static_cast<int>(row), 0, msg.c_str() + i, width);
  curs_set(0);
  refresh();
}

void Terminal::ShowPicture(const Framebuffer* picture) {
  // Only the pointer is kept, so the picture must stay alive until another picture or nullptr
  // replaces it.
  picture_ = picture;
  // The next refresh repaints the whole terminal instead of only the cells curses believes have
  // changed.
  if (g_active) clearok(stdscr, TRUE);
}

void Terminal::RenderPicture() {
  const int cols = COLS, lines = LINES;
  const int W = Framebuffer::kWidth, H = Framebuffer::kHeight;
  // The texts are written as terminal text, so their pixels count as background.
  std::vector<bool> text(static_cast<std::size_t>(W) * H, false);
  for (const Framebuffer::Text& t : picture_->Texts()) {
    int w = 8 * t.size * static_cast<int>(t.bytes.size()), h = 8 * t.size;
    for (int y = std::max(0, t.y); y < std::min(H, t.y + h); ++y)
      for (int x = std::max(0, t.x); x < std::min(W, t.x + w); ++x) text[static_cast<std::size_t>(y) * W + x] = true;
  }
  auto sample = [&](int x0, int x1, int y0, int y1) { return HalfCellColour(*picture_, text, x0, x1, y0, y1); };
  for (int r = 0; r < lines; ++r) {
    // Each row is split into two halves by multiplying before dividing, so rounding leaves no
    // gaps. With 25 lines and a height of 480, row 1 takes pixel rows 19 to 27 above and 28 to 37
    // below.
    int yTop = 2 * r * H / (2 * lines), yMid = (2 * r + 1) * H / (2 * lines), yEnd = (2 * r + 2) * H / (2 * lines);
    // On a very tall terminal a half can round down to no pixel rows; it then takes one.
    if (yMid <= yTop) yMid = yTop + 1;
    if (yEnd <= yMid) yEnd = yMid + 1;
    for (int c = 0; c < cols; ++c) {
      int x0 = c * W / cols, x1 = (c + 1) * W / cols;
      if (x1 <= x0) x1 = x0 + 1;
      int upper = sample(x0, x1, yTop, yMid);
      int lower = sample(x0, x1, yMid, yEnd);
      // U+2580 paints the upper half in the foreground colour and leaves the lower half to the
      // background. When both are equal, a space shows the background alone.
      wchar_t wc[2] = {upper == lower ? L' ' : L'\u2580', 0};
      TermColour tc = TerminalColour(upper, lower);
      cchar_t cc;
      setcchar(&cc, wc, tc.attrs, static_cast<short>(tc.pair), nullptr);
      mvadd_wch(r, c, &cc);
    }
  }
  // The texts at their places, readable over the picture.
  for (const Framebuffer::Text& t : picture_->Texts()) {
    // The vertical middle of the text picks the row: size 1 at y 100 on 25 lines gives 104 * 25 /
    // 480 = 5.
    int row = (t.y + 4 * t.size) * lines / H;
    int col = t.x * cols / W;
    if (row < 0 || row >= lines) continue;
    TermColour tc = TerminalColour(t.colour, 0);
    // Each byte takes one cell whatever the text's size, and what passes the right edge is cut
    // off.
    for (std::size_t i = 0; i < t.bytes.size() && col + static_cast<int>(i) < cols; ++i) {
      wchar_t wc[2] = {static_cast<wchar_t>(CodePageToUnicode(static_cast<std::uint8_t>(t.bytes[i]))), 0};
      cchar_t cc;
      setcchar(&cc, wc, tc.attrs, static_cast<short>(tc.pair), nullptr);
      mvadd_wch(row, col + static_cast<int>(i), &cc);
    }
  }
  curs_set(0);
  refresh();
}

void Terminal::Render() {
  if (!g_active) return;
  if (TooSmall()) {
    ShowTooSmall();
    return;
  }
  if (picture_ != nullptr) {
    RenderPicture();
    return;
  }
  // The text screen fills only its 80 x 25 of a larger terminal; the rest
  // is cleared of what the charts or the too-small message left there.
  erase();
  for (int r = 1; r <= TextScreen::kRows; ++r) {
    for (int c = 1; c <= TextScreen::kCols; ++c) {
      Cell cell = screen_.At(c, r);
      int fg = cell.attr & 0x0F;
      int bg = (cell.attr >> 4) & 0x07;
      wchar_t wc[2] = {static_cast<wchar_t>(CodePageToUnicode(cell.ch)), 0};
      TermColour tc = TextCellColour(fg, bg, cell.selected);
      attr_t attrs = tc.attrs;
      if (cell.attr & 0x80) attrs |= A_BLINK;
      cchar_t cc;
      setcchar(&cc, wc, attrs, static_cast<short>(tc.pair), nullptr);
      mvadd_wch(r - 1, c - 1, &cc);  // the bottom-right cell reports ERR but is drawn
    }
  }
  if (screen_.CursorVisible()) {
    curs_set(1);
    move(screen_.CursorRow() - 1, screen_.CursorCol() - 1);
  } else {
    curs_set(0);
  }
  refresh();
}

namespace {

// The key that get_wch read, or none for a key DOS did not have (and a resize).
std::optional<KeyPress> Translate(int r, wint_t ch) {
  // Function keys and characters share number ranges, so this result alone tells them apart. A
  // resize also arrives this way and ends in the default case as no key.
  if (r == KEY_CODE_YES) {
    switch (ch) {
      case KEY_UP: return Extended(key::kUp);
      case KEY_DOWN: return Extended(key::kDown);
      case KEY_LEFT: return Extended(key::kLeft);
      case KEY_RIGHT: return Extended(key::kRight);
      case KEY_HOME: return Extended(key::kHome);
      case KEY_END: return Extended(key::kEnd);
      case KEY_PPAGE: return Extended(key::kPageUp);
      case KEY_NPAGE: return Extended(key::kPageDown);
      case KEY_IC: return Extended(key::kIns);
      case KEY_DC: return Extended(key::kDel);
      case KEY_ENTER: return KeyPress{false, key::kEnter};
      case KEY_BACKSPACE: return KeyPress{false, key::kBackspace};
      default:
        if (ch >= static_cast<wint_t>(KEY_F(1)) && ch <= static_cast<wint_t>(KEY_F(10)))
          return Extended(static_cast<std::uint8_t>(key::kF1 + (ch - KEY_F(1))));
        return std::nullopt;
    }
  }
  if (ch == '\r' || ch == '\n') return KeyPress{false, key::kEnter};
  if (ch == 127 || ch == 8) return KeyPress{false, key::kBackspace};
  if (ch < 0x80) return KeyPress{false, static_cast<std::uint8_t>(ch)};
  // A letter the code page lacks is typed as its nearest one, or as '?', never lost unseen.
  return KeyPress{false, NearestCodePageByte(static_cast<char32_t>(ch))};
}

}  // namespace

KeyPress Terminal::NextKey() {
  int failures = 0;
  for (;;) {
    Render();
    wint_t ch = 0;
    int r = get_wch(&ch);
    if (r == ERR) {
      // Interrupted reads are retried without being counted. Other errors are tolerated until the
      // hundredth in a row, so a vanished terminal ends the wait instead of looping forever.
      if (errno == EINTR || ++failures < 100) continue;
      throw TerminalError("ecolevy lost its terminal.");
    }
    failures = 0;
    if (TooSmall()) continue;  // only a resize helps now
    if (std::optional<KeyPress> k = Translate(r, ch)) return *k;
  }
}

std::optional<KeyPress> Terminal::TypedKey() {
  // Drawn again each time, so the screen follows a resize while another
  // window has the charts.
  Render();
  if (!g_active) return std::nullopt;
  // Non-blocking for this one read only; NextKey relies on get_wch waiting. ERR then simply means
  // that no key was ready.
  nodelay(stdscr, TRUE);
  wint_t ch = 0;
  int r = get_wch(&ch);
  nodelay(stdscr, FALSE);
  if (r == ERR || TooSmall()) return std::nullopt;
  return Translate(r, ch);
}

void Terminal::DropTypedKeys() {
  if (g_active) flushinp();
}

}  // namespace ecolevy
