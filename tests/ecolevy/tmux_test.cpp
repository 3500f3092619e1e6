// The real program in a terminal: keys in through tmux, screen and files out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <thread>

#include "ecolevy/platform/terminal.h"
#include "ecolevy/program.h"
#include "ecolevy/records.h"
#include "script.h"
#include "tmux.h"

namespace ecolevy {
namespace {

using testing::FileBytes;
using testing::TmuxSession;

// These tests run the built program in a tmux pane over a fresh temporary folder, send it keys and
// compare what reaches the screen, the data files and the exit status. A test waits with SHOWS for
// text at a fixed place before it sends the next keys, because keys arrive at once while drawing
// takes time. That wait also stores the capture that Last() and Dump() read, so a check on Last()
// concerns the screen the latest wait saw. Data files are compared byte for byte with records
// built through ToBytes. The tests end by waiting for the exit status, or by comparing what was
// left on the terminal and in the folder.
const std::string kProgram = std::string(QX_BIN_DIR) + "/ecolevy";

class EcolevyEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp with dir still empty. Googletest runs TearDown even then, which
    // is why TearDown tests dir first.
    if (!testing::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    dir = testing::MakeTempDir("ecolevy-e2e");
  }
  void TearDown() override {
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  // The session is a local of the test body, so its destructor stops the tmux server before
  // TearDown deletes this folder.
  std::filesystem::path dir;
};

// A macro and not a function, so that a failed ASSERT_TRUE leaves the test itself and reports the
// caller's line. Row and column count from 1. WaitFor polls 400 times with 25 ms between, so a
// missing text costs ten seconds or more before the dump is printed. The text argument is
// evaluated again for the failure message.
#define SHOWS(s, row, col, text) ASSERT_TRUE((s).WaitFor(row, col, text)) << "wanted \"" << (text) << "\" at " << (row) << "," << (col) << "\n" << (s).Dump()

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Turns the fixed-size array of one record into a vector, so that records can be joined and
// compared with the contents of a file, whatever their size.
template <std::size_t N>
std::vector<std::uint8_t> V(const std::array<std::uint8_t, N>& a) {
  return {a.begin(), a.end()};
}

TEST_F(EcolevyEndToEnd, EntryListsTableAndFiles) {
  // These 24 bytes must outlive the opening screen: the size is checked before the key is sent,
  // and after it the file must be empty.
  std::ofstream(dir / "Res_f.dat") << "left from an earlier run";
  TmuxSession s(dir, kProgram);
  SHOWS(s, 7, 27, " Informācija par programmu ");
  SHOWS(s, 17, 31, " Nospiediet kādu taustiņu! ");
  EXPECT_EQ(FileBytes(dir / "Res_f.dat").size(), 24u);  // replaced only after the key

  s.Keys("x");
  SHOWS(s, 1, 2, " Resursi  Modelēt  Rezultāti  Beigt ");
  SHOWS(s, 25, 2, "ENTER Menu  ESC Cancel");
  std::string shade;
  for (int i = 0; i < 80; ++i) shade += "▒";
  EXPECT_EQ(TmuxSession::At(s.Last(), 2, 1, 80), shade);
  EXPECT_EQ(TmuxSession::At(s.Last(), 24, 1, 80), shade);
  for (const char* name : {"Res_f.dat", "Rub_f.dat", "R_amnt_f.dat"}) EXPECT_TRUE(FileBytes(dir / name).empty()) << name;

  // Resources: one with a wrongly typed tax, asked again.
  s.Keys("Enter Down");
  SHOWS(s, 6, 2, " Blakusproduktu saraksts ");
  SHOWS(s, 8, 4, "██████████████████████████");
  s.Keys("Enter");
  SHOWS(s, 7, 21, " Resursu ievade ");
  SHOWS(s, 9, 22, "Nosaukums:");
  s.Line("Elektrība");
  SHOWS(s, 9, 33, "Elektrība");
  // Text that is no number is answered in the field itself and the same question stays open, so
  // the 0.5 sent next becomes the tax and not the amount.
  s.Line("abc");
  SHOWS(s, 11, 33, "Nepareizi!");
  s.Line("0.5");
  s.Line("4");
  // The blank name field shows that the record was taken and the form is ready for another.
  // Without this wait the next check could match what the previous resource left on the screen.
  SHOWS(s, 9, 33, "                         ");
  s.Line("Gāze");
  s.Line("2");
  s.Line("1.5");
  SHOWS(s, 9, 33, "                         ");
  // A q in the name field closes the form. It adds no record, as the file comparison below proves.
  s.Line("q");
  SHOWS(s, 9, 1, "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
  EXPECT_EQ(FileBytes(dir / "Res_f.dat"),
            Join({V(ToBytes(ResourceRecord{CP("Elektrība"), 0.5, 4})), V(ToBytes(ResourceRecord{CP("Gāze"), 2, 1.5}))}));
  // The byte image itself, for the first record.
  auto res = FileBytes(dir / "Res_f.dat");
  // Two records of 38 bytes: a length byte, 25 bytes of name and two reals of 6 bytes each.
  ASSERT_EQ(res.size(), 76u);
  // The length byte counts code page characters, not UTF-8 bytes: the nine letters of the name
  // give 9, and ī takes the single byte D8.
  EXPECT_EQ(std::vector<std::uint8_t>(res.begin(), res.begin() + 10),
            (std::vector<std::uint8_t>{9, 'E', 'l', 'e', 'k', 't', 'r', 0xD8, 'b', 'a'}));
  // The reals start at offset 26, exponent byte first, with 81 hex standing for an exponent of
  // zero. So 0.5 is 80 and 4 is 83, both with an empty mantissa.
  EXPECT_EQ(std::vector<std::uint8_t>(res.begin() + 26, res.begin() + 38),
            (std::vector<std::uint8_t>{0x80, 0, 0, 0, 0, 0, 0x83, 0, 0, 0, 0, 0}));

  // The list, and changing the second resource from it.
  s.Keys("Enter Down Down Down Down Down Enter");  // Down past the last item wraps to the first...
  SHOWS(s, 7, 21, " Resursu ievade ");
  s.Line("q");
  SHOWS(s, 9, 1, "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
  s.Keys("Enter Down Up Enter");  // ...and Up from the first to the last: no by-products yet
  SHOWS(s, 9, 26, " Paziņojums ");
  SHOWS(s, 11, 27, "Saraksts ir tukšs!");
  s.Keys("Escape");
  SHOWS(s, 11, 27, "▒▒▒▒");
  s.Keys("Enter Down Down Down Enter");
  SHOWS(s, 3, 12, " RESURSU NOSAUKUMS           NODOKLIS       DAUDZUMS");
  SHOWS(s, 4, 13, "Elektrība                       0.50           4.00");
  SHOWS(s, 5, 13, "Gāze                            2.00           1.50");
  SHOWS(s, 25, 1, " F4 Edit  ESC Cancel");
  // Down moves to the second resource, so F4 must open Gāze. The form asks for every field again,
  // including the ones that stay the same.
  s.Keys("Down F4");
  SHOWS(s, 7, 21, " Resursu ievade ");
  s.Line("Gāze");
  s.Line("3");
  s.Line("1.5");
  SHOWS(s, 5, 13, "Gāze                            3.00           1.50");
  s.Keys("Escape");
  SHOWS(s, 25, 2, "ENTER Menu  ESC Cancel");
  // Still two records: an edit overwrites its record in place and does not append a third.
  EXPECT_EQ(FileBytes(dir / "Res_f.dat").size(), 76u);

  // A by-product, prices, quantities, observed amounts.
  s.Keys("Enter Down Down Enter");
  SHOWS(s, 7, 21, " Blakusproduktu ievade ");
  SHOWS(s, 15, 22, "Soda nauda:");
  // Name, then charge per unit, permitted amount and fine per unit above it. The levy table
  // further down depends on these numbers.
  for (const char* v : {"Sērs", "1", "10", "5"}) s.Line(v);
  SHOWS(s, 9, 34, "                        ");
  s.Line("q");
  SHOWS(s, 25, 2, "ENTER Menu  ESC Cancel");
  s.Keys("Enter Right Down");
  SHOWS(s, 3, 11, " Produkcijas vienības cena ");
  s.Keys("Enter");
  SHOWS(s, 7, 21, " Produkcijas vienības cenas ");
  SHOWS(s, 13, 22, "3. ceturksnis:");
  for (const char* v : {"10", "20", "30", "40"}) s.Line(v);
  SHOWS(s, 25, 2, "ENTER Menu  ESC Cancel");
  s.Keys("Enter Right Down Down Enter");
  SHOWS(s, 7, 21, " Saražoto produkcijas vienību daudzums ");
  for (const char* v : {"100", "100", "100", "100"}) s.Line(v);
  SHOWS(s, 25, 2, "ENTER Menu  ESC Cancel");
  s.Keys("Enter Right Down Up Enter");
  SHOWS(s, 3, 3, " BLAKUSPRODUKTU NOSAUKUMS");
  SHOWS(s, 4, 4, "Sērs");
  s.Keys("F4");
  SHOWS(s, 7, 38, " Konstatētais blakusproduktu daudzums ");
  for (const char* v : {"12.7", "5", "10", "11"}) s.Line(v);
  // The form closes by itself after the fourth quarter, so no q is sent here.
  SHOWS(s, 9, 35, "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");
  s.Keys("Escape");
  SHOWS(s, 25, 2, "ENTER Menu  ESC Cancel");
  EXPECT_EQ(FileBytes(dir / "Rub_f.dat"), V(ToBytes(ByProductRecord{CP("Sērs"), 1, 10, 5})));
  auto amounts = FileBytes(dir / "R_amnt_f.dat");
  // The name field of 26 bytes, then four quarterly reals of 6 bytes: 26 + 24 = 50.
  ASSERT_EQ(amounts.size(), 50u);
  EXPECT_EQ(std::vector<std::uint8_t>(amounts.begin(), amounts.begin() + 5),
            (std::vector<std::uint8_t>{4, 'S', 0xF1, 'r', 's'}));
  EXPECT_EQ(std::vector<std::uint8_t>(amounts.begin() + 26, amounts.begin() + 32),
            (std::vector<std::uint8_t>{0x84, 0x33, 0x33, 0x33, 0x33, 0x4B}));  // 12.7

  // The table: levy 0.5 x 4 + 3 x 1.5 = 6.5 a unit.
  s.Keys("Enter Right Right Down Enter");
  SHOWS(s, 7, 3, "│ PERIODS │ SARAŽOTAIS DAUDZUMS │ IENĀKUMI │ SODA NAUDA │ KOPĒJĀS IZMAKSAS │");
  // Costs are units times the levy, plus the observed by-product at 1 each, plus the fine. The
  // first quarter has 12.7 against a limit of 10, and only the 2 whole units above it are fined:
  // 650 + 12.70 + 2 x 5 = 672.70.
  SHOWS(s, 10, 3, "│ 1. cet. │         100         │  1000.00 │    10.00   │      672.70      │");
  SHOWS(s, 12, 3, "│ 2. cet. │         100         │  2000.00 │     0.00   │      655.00      │");
  // An amount exactly at the limit of 10 draws no fine: 650 + 10 = 660. The next quarter, with 11,
  // is fined for one unit: 650 + 11 + 5 = 666.
  SHOWS(s, 14, 3, "│ 3. cet. │         100         │  3000.00 │     0.00   │      660.00      │");
  SHOWS(s, 16, 3, "│ 4. cet. │         100         │  4000.00 │     5.00   │      666.00      │");
  SHOWS(s, 18, 3, "│ KOPĀ:   │         400         │  10000.00│    15.00   │      2653.70     │");
  SHOWS(s, 19, 3, "└─────────┴─────────────────────┴──────────┴────────────┴──────────────────┘");
  s.Keys("Space");
  SHOWS(s, 10, 1, "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒");

  // The charts on the terminal: texts at their places, shares of the table.
  s.Keys("Enter Right Right Down Down Enter");
  SHOWS(s, 2, 38, "1. Ceturksnis");
  SHOWS(s, 4, 38, "2. Ceturksnis");
  SHOWS(s, 5, 38, "3. Ceturksnis");
  SHOWS(s, 7, 38, "4. Ceturksnis");
  SHOWS(s, 11, 10, "Ienākumi");
  SHOWS(s, 11, 55, "Izdevumi");
  // Shares are cut to whole percents, not rounded. Costs of 655 out of 2653.70 are 24.68%, shown
  // as 24%, so the cost labels add up to 98. The incomes divide evenly: 1000 of 10000 is 10%.
  const struct {
    int col;
    const char* text;
  } labels[] = {{6, "10%"}, {13, "20%"}, {20, "30%"}, {26, "40%"}, {52, "25%"}, {59, "24%"}, {66, "24%"}, {72, "25%"}};
  for (const auto& l : labels) SHOWS(s, 25, l.col, l.text);
  EXPECT_NE(TmuxSession::At(s.Last(), 18, 1, 80).find("▀"), std::string::npos) << s.Dump();  // the pies
  s.Keys("Space");
  SHOWS(s, 1, 2, " Resursi  Modelēt  Rezultāti  Beigt ");
  SHOWS(s, 25, 2, "ENTER Menu  ESC Cancel");
  EXPECT_EQ(TmuxSession::At(s.Last(), 2, 1, 80), shade);

  // " Beigt " ends the program.
  s.Keys("Enter Left Enter");
  EXPECT_EQ(s.ExitStatus(), 0) << s.Now();
  // Leaving must not empty or extend the file: both resources are still there.
  EXPECT_EQ(FileBytes(dir / "Res_f.dat").size(), 76u);
}

TEST_F(EcolevyEndToEnd, LettersTheCodePageLacksAreStoredAsTheNearestAndShown) {
  TmuxSession s(dir, kProgram);
  SHOWS(s, 7, 27, " Informācija par programmu ");
  s.Keys("x");
  SHOWS(s, 25, 2, "ENTER Menu");
  s.Keys("Enter Enter Enter");
  SHOWS(s, 7, 21, " Resursu ievade ");
  s.Line("Ūdens");
  SHOWS(s, 9, 33, "Udens");
  s.Line("1");
  s.Line("2");
  // Letters missing from the code page lose their marks, while ē is in it and stays. The euro sign
  // has no near letter and becomes a question mark.
  s.Line("Ļoti ķēģa čūska €");
  SHOWS(s, 9, 33, "Loti kēga cuska ?");
  s.Line("3");
  s.Line("4");
  s.Line("q");
  SHOWS(s, 25, 2, "ENTER Menu");
  auto bytes = FileBytes(dir / "Res_f.dat");
  ASSERT_EQ(bytes.size(), 76u);
  EXPECT_EQ(ResourceFromBytes(bytes.data()).Name, "Udens");
  // The second record starts at byte 38. The hex escape ends at F1 because g is no hexadecimal
  // digit; a following letter from a to f would have been swallowed by it.
  EXPECT_EQ(ResourceFromBytes(bytes.data() + 38).Name, "Loti k\xF1ga cuska ?");
  s.Keys("Enter Down Down Down Enter");
  SHOWS(s, 4, 13, "Udens");
  SHOWS(s, 5, 13, "Loti kēga cuska ?");
  s.Keys("Escape");
  SHOWS(s, 25, 2, "ENTER Menu");
  // The code of the semicolon, which ends the program at the desktop.
  s.Hex("3b");
  EXPECT_EQ(s.ExitStatus(), 0) << s.Now();
}

// The columns from..to of a row that show in reverse video, as a string of
// 'R' (reverse) and '.' (not).
std::string ReverseRun(const std::vector<std::vector<bool>>& cells, int row, int from, int to) {
  // Both ends are included and count from 1, while the cells are indexed from 0.
  std::string s;
  for (int c = from; c <= to; ++c) s += cells[row - 1][c - 1] ? 'R' : '.';
  return s;
}

TEST_F(EcolevyEndToEnd, WithoutColoursOnlyTheSelectionIsInReverse) {
  // The TERM given here is passed to env and so replaces the one tmux sets. A vt100 has no
  // colours, which leaves reverse video as the way to mark the selection.
  TmuxSession s(dir, kProgram, 80, 25, "TERM=vt100");
  SHOWS(s, 7, 27, " Informācija par programmu ");
  s.Keys("x");
  SHOWS(s, 25, 2, "ENTER Menu");
  s.Keys("Enter Enter Enter");
  SHOWS(s, 7, 21, " Resursu ievade ");
  for (const char* v : {"Ogle", "1", "1", "Nafta", "2", "2", "q"}) s.Line(v);
  SHOWS(s, 25, 2, "ENTER Menu");
  EXPECT_EQ(ReverseRun(s.ReverseCells(), 1, 1, 80), std::string(80, '.'));

  s.Keys("Enter Right");
  SHOWS(s, 1, 11, " Modelēt ");
  auto titles = s.ReverseCells();
  // The nine cells of the selected title fill columns 11 to 19, its two blanks included.
  EXPECT_EQ(ReverseRun(titles, 1, 1, 40), std::string(10, '.') + std::string(9, 'R') + std::string(21, '.'));
  for (int row : {2, 13, 25}) EXPECT_EQ(ReverseRun(titles, row, 1, 80), std::string(80, '.')) << row;

  // Left returns to the first title, the first Down opens its menu at row 3 and the second moves
  // to row 4.
  s.Keys("Left Down Down");
  SHOWS(s, 4, 2, " Blakusprodukti ");
  auto items = s.ReverseCells();
  EXPECT_EQ(ReverseRun(items, 1, 1, 12), "." + std::string(9, 'R') + "..");
  EXPECT_EQ(ReverseRun(items, 4, 1, 30), "." + std::string(26, 'R') + "...");
  for (int row : {3, 5, 6}) EXPECT_EQ(ReverseRun(items, row, 1, 30), std::string(30, '.')) << row;

  s.Keys("Down Enter");
  SHOWS(s, 5, 13, "Nafta");
  auto list = s.ReverseCells();
  EXPECT_EQ(ReverseRun(list, 4, 11, 69), "." + std::string(57, 'R') + ".");
  for (int row : {3, 5, 6, 25}) EXPECT_EQ(ReverseRun(list, row, 1, 80), std::string(80, '.')) << row;
  s.Keys("Down");
  // Moving the bar changes no text, so SHOWS cannot wait for it. The loop rereads the attributes
  // until row 5, column 21 is in reverse; the earlier reading had it plain, so at least one new
  // reading is made.
  for (int tries = 0; tries < 400 && !list[4][20]; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    list = s.ReverseCells();
  }
  EXPECT_EQ(ReverseRun(list, 5, 11, 69), "." + std::string(57, 'R') + ".");
  EXPECT_EQ(ReverseRun(list, 4, 1, 80), std::string(80, '.'));
  s.Keys("Escape");
  SHOWS(s, 25, 2, "ENTER Menu");
  s.Hex("3b");
  EXPECT_EQ(s.ExitStatus(), 0) << s.Now();
}

// A display number where no X server listens.
int UnusedDisplay() {
  // Both the socket and the lock file must be absent for a number to count as unused.
  for (int n = 900;; ++n)
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
        !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
      return n;
}

TEST_F(EcolevyEndToEnd, ADisplayNobodyListensOnGetsTheChartsOnTheTerminal) {
  // A stale session: both display variables name displays that are gone.
  TmuxSession s(dir, kProgram, 80, 25,
                "DISPLAY=:" + std::to_string(UnusedDisplay()) + " WAYLAND_DISPLAY=ecolevy-gone XDG_RUNTIME_DIR=" +
                    testing::Quote(dir.string()));
  SHOWS(s, 7, 27, " Informācija par programmu ");
  s.Keys("x");
  SHOWS(s, 25, 2, "ENTER Menu");
  s.Keys("Enter Right Right Down Down Enter");
  SHOWS(s, 2, 38, "1. Ceturksnis");
  SHOWS(s, 11, 10, "Ienākumi");
  // Nothing was entered, so all totals are zero. The charts must still come up, with shares of 0%.
  SHOWS(s, 25, 6, "0%");
  s.Keys("Space");
  SHOWS(s, 1, 2, " Resursi  Modelēt  Rezultāti  Beigt ");
  SHOWS(s, 25, 2, "ENTER Menu  ESC Cancel");
  s.Hex("3b");
  EXPECT_EQ(s.ExitStatus(), 0) << s.Now();
}

// The cells of a capture outside the text screen's 80 x 25 that are not blank.
int MarkedOutsideTheTextScreen(const std::vector<std::u32string>& screen, int columns, int lines) {
  int marked = 0;
  // Rows 1 to 25 are counted from column 81 on, lower rows from column 1. For 100 x 30 that is 25
  // x 20 + 5 x 100 = 1000 cells. Capture pads to 200 columns and 60 rows, which bounds the sizes
  // that may be passed.
  for (int r = 1; r <= lines; ++r)
    for (int c = r <= 25 ? 81 : 1; c <= columns; ++c) marked += screen[r - 1][c - 1] != U' ';
  return marked;
}

// The whole terminal, each line ended by a bar, for failure messages.
std::string Whole(const std::vector<std::u32string>& screen, int columns, int lines) {
  std::string s;
  for (int r = 1; r <= lines; ++r) s += TmuxSession::At(screen, r, 1, columns) + "|\n";
  return s;
}

// Outside the text screen the terminal is blank once the program has drawn
// (a while is allowed for that); a failure shows the whole terminal.
void ExpectNothingOutsideTheTextScreen(TmuxSession& s, int columns, int lines) {
  std::vector<std::u32string> screen = s.Capture();
  // A capture can fall in the middle of a redraw, so marked cells are tolerated for about a
  // second, and the loop stops at the first blank result.
  for (int tries = 0; tries < 40 && MarkedOutsideTheTextScreen(screen, columns, lines) > 0; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    screen = s.Capture();
  }
  EXPECT_EQ(MarkedOutsideTheTextScreen(screen, columns, lines), 0) << Whole(screen, columns, lines);
}

TEST_F(EcolevyEndToEnd, ALargerTerminalIsClearedOfTheChartsWhenTheDesktopComesBack) {
  TmuxSession s(dir, kProgram, 100, 30);
  SHOWS(s, 7, 27, " Informācija par programmu ");
  s.Keys("x");
  SHOWS(s, 25, 2, "ENTER Menu");
  EXPECT_EQ(MarkedOutsideTheTextScreen(s.Last(), 100, 30), 0) << Whole(s.Last(), 100, 30);

  // The charts take the whole terminal, the cost pie reaching past column
  // 80 and below row 25.
  s.Keys("Enter Right Right Down Down Enter");
  SHOWS(s, 14, 12, "Ienākumi");
  SHOWS(s, 30, 83, "0%");
  // Proves that the charts did write outside the 80 x 25 area; otherwise the blank check after
  // closing them would show nothing.
  EXPECT_GT(MarkedOutsideTheTextScreen(s.Last(), 100, 30), 0);

  s.Keys("Space");
  SHOWS(s, 25, 2, "ENTER Menu  ESC Cancel");
  ExpectNothingOutsideTheTextScreen(s, 100, 30);
  SHOWS(s, 1, 2, " Resursi  Modelēt  Rezultāti  Beigt ");
  s.Hex("3b");
  EXPECT_EQ(s.ExitStatus(), 0) << s.Now();
}

TEST_F(EcolevyEndToEnd, TheTooSmallMessageGoesWhenTheTerminalGrowsAgain) {
  TmuxSession s(dir, kProgram, 100, 30);
  SHOWS(s, 7, 27, " Informācija par programmu ");
  s.Keys("x");
  SHOWS(s, 25, 2, "ENTER Menu");
  // Twenty lines are fewer than the 25 the text screen needs, so the running program puts up its
  // message until the size is restored.
  s.Resize(100, 20);
  // One row holds 100 characters, so only that much of the message can be compared at this place.
  SHOWS(s, 1, 1, TooSmallMessage(100, 20).substr(0, 100));
  s.Resize(100, 30);
  SHOWS(s, 25, 2, "ENTER Menu  ESC Cancel");
  ExpectNothingOutsideTheTextScreen(s, 100, 30);
  s.Hex("3b");
  EXPECT_EQ(s.ExitStatus(), 0) << s.Now();
}

TEST_F(EcolevyEndToEnd, SemicolonAtTheDesktopEnds) {
  TmuxSession s(dir, kProgram);
  SHOWS(s, 7, 27, " Informācija par programmu ");
  s.Keys("Left");  // an extended key: both codes are read
  SHOWS(s, 25, 2, "ENTER Menu");
  // Neither key does anything at the desktop. If the second code of the Left key were still
  // unread, it would arrive here as a key of its own.
  s.Keys("a Escape");
  SHOWS(s, 25, 2, "ENTER Menu");
  s.Hex("3b");  // ';'

  EXPECT_EQ(s.ExitStatus(), 0) << s.Now();
  for (const char* name : {"Res_f.dat", "Rub_f.dat", "R_amnt_f.dat"}) EXPECT_TRUE(FileBytes(dir / name).empty()) << name;
}

TEST_F(EcolevyEndToEnd, SignalRestoresTheTerminal) {
  TmuxSession s(dir, kProgram);
  SHOWS(s, 7, 27, " Informācija par programmu ");
  EXPECT_TRUE(s.AlternateScreen());
  pid_t pid = s.ProgramPid();
  // ProgramPid gives 0 when it finds no child, and kill with 0 would signal the test's own process
  // group.
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  // The shell's form for an end by signal: 128 plus the number, so 143 for SIGTERM.
  EXPECT_EQ(s.ExitStatus(), 128 + SIGTERM);
  EXPECT_FALSE(s.AlternateScreen());
  // The shell writes this file before it moves the exit status into place, so it is complete once
  // ExitStatus has returned a code.
  std::ifstream in(dir / "stty-after");
  std::string modes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The leading space matters: a mode that is switched off is printed with a minus sign, as in
  // -icanon. The space after echo keeps echoe and echok from matching.
  EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
  EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
}

TEST_F(EcolevyEndToEnd, FileErrorEndsWithItsMessage) {
  std::filesystem::create_directory(dir / "Rub_f.dat");  // cannot be created as a file
  TmuxSession s(dir, kProgram);
  SHOWS(s, 7, 27, " Informācija par programmu ");
  s.Keys("Enter");
  EXPECT_EQ(s.ExitStatus(), 5);  // access denied
  // History joins wrapped lines, so the message is found whole even though it may run past the
  // pane's width.
  EXPECT_NE(s.History().find("Runtime error 5: cannot open Rub_f.dat: Is a directory"), std::string::npos) << s.History();
  EXPECT_FALSE(s.AlternateScreen());
}

TEST_F(EcolevyEndToEnd, AFifoInPlaceOfADataFileEndsWithAnErrorInsteadOfWaiting) {
  // Opening a FIFO for writing normally blocks until a reader comes. A program that waited there
  // would make ExitStatus give -1 instead of 5.
  ASSERT_EQ(mkfifo((dir / "Res_f.dat").c_str(), 0600), 0);
  TmuxSession s(dir, kProgram);
  SHOWS(s, 7, 27, " Informācija par programmu ");
  s.Keys("Enter");
  EXPECT_EQ(s.ExitStatus(), 5) << s.Now();
  EXPECT_NE(s.History().find("Runtime error 5: cannot open Res_f.dat: not a regular file"), std::string::npos)
      << s.History();
  EXPECT_FALSE(s.AlternateScreen());
}

TEST_F(EcolevyEndToEnd, SmallTerminalGetsAMessage) {
  TmuxSession s(dir, kProgram, 60, 20);
  EXPECT_EQ(s.ExitStatus(), 1);
  EXPECT_NE(s.History().find(TooSmallMessage(60, 20)), std::string::npos) << s.History();
  // The size is checked before any data file is created, so a refused start leaves earlier data
  // alone.
  EXPECT_FALSE(std::filesystem::exists(dir / "Res_f.dat"));
}

}  // namespace
}  // namespace ecolevy
