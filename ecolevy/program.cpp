/*
 * Runs the shell of the program: information screen, desktop, menu bar and pull-downs, from which
 * RunItem starts the entry screens, lists and results. Control nests as RunProgram, RunMenuBar and
 * RunPullDown, each with its own key loop, and a thrown ProgramEnd leaves them at once. Drawing
 * depends on the window and attribute left in the shared text screen, so popups are opened before
 * their contents are drawn and closed before an item runs.
 */
#include "ecolevy/program.h"

#include "ecolevy/platform/codepage.h"

namespace ecolevy {
namespace {

constexpr std::uint8_t kShade = 177;
constexpr std::uint8_t kFullBlock = 219;
constexpr std::uint8_t kDesktopAttr = kBlue | (kLightGray << 4);

constexpr const char* kTitles[4] = {" Resursi ", " Modelēt ", " Rezultāti ", " Beigt "};
// Each title starts where the one before it ends: 2 + 9 = 11, 11 + 9 = 20, 20 + 11 = 31. The
// widths count code-page bytes, one per letter, so a changed title moves those after it.
constexpr int kTitleColumns[4] = {2, 11, 20, 31};

// Corners are screen coordinates, with left under the title's own column. The height is count + 2
// rows, one empty above and one below the items; unused items are nullptr and count keeps the
// loops off them.
struct PullDown {
  const char* items[4];
  int count;
  int left, top, right, bottom;
};

constexpr PullDown kPullDowns[3] = {
    {{" Resursi ", " Blakusprodukti ", " Resursu saraksts ", " Blakusproduktu saraksts "}, 4, 2, 2, 27, 7},
    {{" Produkcijas vienības cena ", " Saražoto vienību daudzums ", " Konstatētie blakusprodukti ", nullptr},
     3, 11, 2, 39, 6},
    {{" Tabula ", " Grafiki ", nullptr, nullptr}, 2, 20, 2, 30, 5},
};

}  // namespace

std::string CP(std::string_view utf8) { return Utf8ToCodePage(utf8); }

Program::Program(TextScreen& screen, KeyInput& keys, std::filesystem::path directory)
    : screen_(screen),
      keys_(keys),
      resources_file_(directory / "Res_f.dat", ResourceRecord::kSize),
      by_products_file_(directory / "Rub_f.dat", ByProductRecord::kSize),
      amounts_file_(directory / "R_amnt_f.dat", ObservedAmountRecord::kSize) {}

void Program::CreateDataFiles() {
  resources_file_.CreateEmpty();
  by_products_file_.CreateEmpty();
  amounts_file_.CreateEmpty();
  // The counts go to zero together with the files, because RunItem chooses between a list and the
  // empty notice by them.
  resource_count_ = 0;
  by_product_count_ = 0;
  produced_quantity_ = {};
}

int Program::RunProgram() {
  // Only ProgramEnd is turned into an exit code here; other exceptions pass on to the caller.
  try {
    // The colour text mode as it starts.
    screen_.FullWindow();
    screen_.SetTextAttr(kLightGray);
    screen_.ClrScr();
    ShowInformationScreen();
    CreateDataFiles();
    screen_.ClrScr();
    DrawDesktop();
    for (;;) {
      std::uint8_t k = keys_.ReadKey();
      if (k == key::kEnter) {
        RunMenuBar();
        DrawDesktop();
      } else if (k == key::kF1) {  // ';' or the second code of F1
        break;
      }
    }
  } catch (const ProgramEnd& end) {
    return end.code;
  }
  return 0;
}

void Program::DrawDesktop() {
  SetCursorShape(2, 0);
  screen_.FullWindow();
  screen_.TextColor(kBlack);
  screen_.TextBackground(kLightGray);
  screen_.ClrScr();
  // Rows 1 and 25 stay in the light gray of ClrScr, for the titles and the key line.
  screen_.Fill(1, 2, TextScreen::kCols, 24, kShade, kDesktopAttr);
  screen_.TextColor(kBlack);
  for (int t = 0; t < 4; ++t) {
    screen_.GotoXY(kTitleColumns[t], 1);
    screen_.Write(CP(kTitles[t]));
  }
  auto put = [&](int col, int colour, const char* text) {
    screen_.GotoXY(col, 25);
    screen_.TextColor(colour);
    screen_.Write(text);
  };
  put(2, kRed, "ENTER");
  put(8, kBlack, "Menu");
  put(14, kRed, "ESC");
  put(18, kBlack, "Cancel");
}

void Program::DrawTitles(int selected) {
  screen_.FullWindow();
  for (int t = 0; t < 4; ++t) {
    bool on = t + 1 == selected;
    screen_.TextColor(on ? kWhite : kBlack);
    screen_.TextBackground(on ? kGreen : kLightGray);
    screen_.GotoXY(kTitleColumns[t], 1);
    std::string title = CP(kTitles[t]);
    screen_.Write(title);
    // Comes after Write, which would clear the mark again. Title 2 at column 11 has 9 bytes and
    // marks columns 11 to 19.
    if (on) screen_.MarkSelected(kTitleColumns[t], 1, kTitleColumns[t] + static_cast<int>(title.size()) - 1, 1);
  }
}

void Program::RunMenuBar() {
  int selected = 1;
  DrawTitles(selected);
  for (;;) {
    std::uint8_t k = keys_.ReadKey();
    // Wraps round at both ends: right from 4 goes to 1, and left from 1 goes to 4.
    if (k == key::kRight) selected = selected == 4 ? 1 : selected + 1;
    if (k == key::kLeft) selected = selected == 1 ? 4 : selected - 1;
    DrawTitles(selected);
    if (k == key::kEnter && selected == 4) throw ProgramEnd{0};  // each file is closed after every use
    if ((k == key::kEnter || k == key::kDown) && selected <= 3) {
      // True means an item was run, so the bar closes and RunProgram redraws the desktop. False
      // means ESC closed the pull-down, and the bar keeps waiting with the same title selected.
      if (RunPullDown(selected)) return;
    }
  }
}

void Program::DrawPullDown(int title, int current) {
  const PullDown& p = kPullDowns[title - 1];
  screen_.TextBackground(kLightGray);
  screen_.TextColor(kBlack);
  screen_.ClrScr();
  for (int i = 1; i <= p.count; ++i) {
    bool on = i == current;
    screen_.TextBackground(on ? kGreen : kLightGray);
    screen_.TextColor(on ? kWhite : kBlack);
    screen_.GotoXY(1, 1 + i);  // after one empty line
    // Extends the green to the window's right edge, as the item text alone may be shorter than the
    // row.
    if (on) screen_.ClrEol();
    screen_.Write(CP(p.items[i - 1]));
    if (on) MarkSelectedRow(1 + i);
  }
}

bool Program::RunPullDown(int title) {
  const PullDown& p = kPullDowns[title - 1];
  screen_.TextBackground(kLightGray);
  screen_.TextColor(kBlack);
  OpenPopup(p.left, p.top, p.right, p.bottom);
  int current = 1;
  DrawPullDown(title, current);
  for (;;) {
    std::uint8_t k = keys_.ReadKey();
    if (k == key::kDown) current = current == p.count ? 1 : current + 1;
    if (k == key::kUp) current = current == 1 ? p.count : current - 1;
    if (k == key::kEsc) {
      ClosePopup(p.left, p.top, p.right, p.bottom);
      return false;
    }
    if (k == key::kEnter) {
      // Closed first, so the item draws its own windows over a bare desktop and not over the
      // pull-down.
      ClosePopup(p.left, p.top, p.right, p.bottom);
      RunItem(title, current);
      return true;
    }
    DrawPullDown(title, current);
  }
}

void Program::RunItem(int title, int item) {
  // Title and item form one two-digit number, item 3 of title 2 being 23, which stays unambiguous
  // while a pull-down has fewer than ten items.
  switch (title * 10 + item) {
    case 11: EnterResources(EntryMode::kAdding); break;
    case 12: EnterByProducts(EntryMode::kAdding); break;
    case 13:
      if (resource_count_ > 0) ListResources(); else ShowEmptyListNotice();
      break;
    case 14:
      if (by_product_count_ > 0) ListByProducts(); else ShowEmptyListNotice();
      break;
    case 21: EnterUnitPrices(); break;
    case 22: EnterProducedQuantities(); break;
    case 23: PickObservedByProduct(); break;
    case 31: ShowResultsTable(); break;
    case 32: ShowPieCharts(); break;
    default: break;
  }
}

void Program::MarkSelectedRow(int y) {
  const int row = screen_.WindowTop() + y - 1;
  screen_.MarkSelected(screen_.WindowLeft(), row, screen_.WindowRight(), row);
}

void Program::OpenPopup(int left, int top, int right, int bottom) {
  screen_.FullWindow();
  screen_.TextColor(kBlack);
  // Takes the black foreground just set, which is what the full blocks show as the shadow. The
  // caller's background is kept and serves the popup afterwards.
  std::uint8_t attr = screen_.TextAttr();
  // The shadow is shifted two columns right and one row down. For corners 2, 2, 27, 7 it covers
  // columns 4 to 28 of row 8, and columns 28 and 29 of rows 3 to 8.
  screen_.Fill(left + 2, bottom + 1, right + 1, bottom + 1, kFullBlock, attr);
  screen_.Fill(right + 1, top + 1, right + 2, bottom + 1, kFullBlock, attr);
  screen_.Window(left, top, right, bottom);
}

void Program::ClosePopup(int left, int top, int right, int bottom) {
  screen_.FullWindow();
  // What lay under the popup was not saved; the desktop pattern is painted instead, including the
  // shadow. The area reaches two rows below the popup, so a bottom past row 22 would overwrite the
  // key line.
  screen_.Fill(left, top, right + 2, bottom + 2, kShade, kDesktopAttr);
  screen_.SetTextAttr(kDesktopAttr);
  screen_.FullWindow();
}

void Program::DrawDoubleFrame(int width, int height) {
  // Cells are set in place so that the window's last cell never scrolls it.
  const int l = screen_.WindowLeft() - 1;
  const int t = screen_.WindowTop() - 1;
  const std::uint8_t a = screen_.TextAttr();
  auto put = [&](int x, int y, std::uint8_t ch) {
    // Parts of the frame beyond the window's right or bottom edge are left out. The frame uses
    // columns 2 to width and rows 1 to height + 1 of the window.
    if (l + x <= screen_.WindowRight() && t + y <= screen_.WindowBottom()) screen_.Fill(l + x, t + y, l + x, t + y, ch, a);
  };
  for (int x = 3; x <= width - 1; ++x) {
    put(x, 1, 205);
    put(x, height + 1, 205);
  }
  for (int y = 2; y <= height; ++y) {
    put(2, y, 186);
    put(width, y, 186);
  }
  put(2, 1, 201);
  put(2, height + 1, 200);
  put(width, 1, 187);
  put(width, height + 1, 188);
}

void Program::ShowInformationScreen() {
  SetCursorShape(2, 0);
  screen_.TextColor(kBlack);
  OpenPopup(20, 7, 60, 17);
  screen_.TextColor(kWhite);
  screen_.TextBackground(kGreen);
  screen_.ClrScr();
  DrawDoubleFrame(40, 10);
  auto centred = [&](int row, std::string_view text) {
    std::string t = CP(text);
    // Between the frame lines at columns 2 and 40 lie 37 columns. ECOLEVY has 7 letters, so it
    // starts at 3 + 30 / 2 = 18.
    screen_.GotoXY(3 + (37 - static_cast<int>(t.size())) / 2, row);  // inside the frame
    screen_.Write(t);
  };
  screen_.GotoXY(8, 1);
  screen_.Write(CP(" Informācija par programmu "));
  centred(4, "ECOLEVY");
  centred(6, "Ražošanas uzņēmuma nodevas un sodi");
  centred(9, "Autors: ecolevy izstrādātāji");
  screen_.GotoXY(12, 11);
  screen_.TextColor(kYellow | kBlink);
  screen_.Write(CP(" Nospiediet kādu taustiņu! "));
  // A special key is read as 0 and then a second code. That code must be taken here too, or
  // RunProgram would read it next, and the one of F1 would end the program.
  if (keys_.ReadKey() == 0) keys_.ReadKey();
}

}  // namespace ecolevy
