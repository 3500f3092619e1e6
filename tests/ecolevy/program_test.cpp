/*
 * Drives the whole program in-process: a test queues all its keys, runs the program on them, then
 * checks the screens it showed and the data files it left. Mark() taken while queueing is the
 * index of the next key to be added, and Seen() with that index gives the screen as the program
 * waited for that key, so a key must follow a mark. The fixture supplies a fresh folder, screen
 * and key list per test. The chart tests build Program themselves, because a fake graphics device
 * has to be set before RunProgram().
 */
#include "ecolevy/program.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "ecolevy/platform/graphics.h"
#include "ecolevy/records.h"
#include "script.h"

namespace ecolevy {
namespace {

using testing::FileBytes;
using testing::Script;

// An attribute holds the text colour in its low four bits and the background above them, hence the
// shift by 4.
constexpr std::uint8_t kDesktop = kBlue | (kLightGray << 4);
constexpr std::uint8_t kWhiteOnGreen = kWhite | (kGreen << 4);
constexpr std::uint8_t kBlackOnGrey = kBlack | (kLightGray << 4);

class EcolevyProgram : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing::MakeTempDir("ecolevy-program"); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs the script; it should end at the desktop with ';'.
  void Run() {
    // Program lives only for this call, so its destructor has run before a test reads the data
    // files.
    Program p(screen, keys, dir);
    exitCode = p.RunProgram();
  }
  // Starts past the information screen.
  Script& Start() { return keys.Key(' '); }

  std::filesystem::path dir;
  TextScreen screen;
  // The script copies this very screen at each key read, so Program must draw on the same object
  // or the marks show nothing.
  Script keys{screen};
  // Not an exit code the tests expect, so a test that forgets Run() cannot pass a check for 0.
  int exitCode = -1;
};

// The attribute of every cell from..to of a row is attr.
::testing::AssertionResult Painted(const TextScreen& s, int row, int from, int to, std::uint8_t attr) {
  // Columns and rows count from 1 and both ends are included. At() takes the column first, while
  // Text(), Bytes() and this helper take the row first.
  for (int c = from; c <= to; ++c)
    if (s.At(c, row).attr != attr)
      return ::testing::AssertionFailure() << "cell " << c << "," << row << " has attribute " << int(s.At(c, row).attr);
  return ::testing::AssertionSuccess();
}

TEST_F(EcolevyProgram, InformationScreenThenEmptyFilesAndDesktop) {
  // Leftovers of an earlier run: the program must empty all three files at its start, which the
  // last line of the test checks.
  for (const char* name : {"Res_f.dat", "Rub_f.dat", "R_amnt_f.dat"}) {
    std::ofstream(dir / name) << "old data";
  }
  // Taken before Start(), this mark is 0 and shows the screen waiting for the space. The next
  // mark, 1, shows the desktop waiting for 'x', a key that does nothing there.
  std::size_t info = keys.Mark();
  Start();
  std::size_t desk = keys.Mark();
  keys.Key('x').Key(';');
  Run();
  EXPECT_EQ(exitCode, 0);

  const TextScreen& i = keys.Seen(info);
  EXPECT_EQ(i.Text(7, 27, 53), " Informācija par programmu ");
  EXPECT_EQ(i.Text(17, 31, 57), " Nospiediet kādu taustiņu! ");
  EXPECT_EQ(i.At(32, 17).attr, 142 | (kGreen << 4));
  EXPECT_EQ(i.Text(7, 21, 21), "╔");
  EXPECT_EQ(i.Text(17, 59, 59), "╝");
  EXPECT_EQ(i.Text(18, 22, 22), "█");  // shadow row from left + 2
  EXPECT_EQ(i.Text(8, 61, 62), "██");   // shadow columns from top + 1
  EXPECT_FALSE(i.CursorVisible());

  const TextScreen& d = keys.Seen(desk);
  EXPECT_EQ(d.Text(1, 1, 38), "  Resursi  Modelēt  Rezultāti  Beigt  ");
  EXPECT_TRUE(Painted(d, 1, 1, 80, kBlackOnGrey));
  // The first, middle and last rows of the background, which lies between the title row 1 and the
  // help row 25.
  for (int row : {2, 13, 24}) {
    EXPECT_EQ(d.Bytes(row), std::string(80, '\xB1'));
    EXPECT_TRUE(Painted(d, row, 1, 80, kDesktop));
  }
  EXPECT_EQ(d.Text(25, 1, 24), " ENTER Menu  ESC Cancel ");
  // Key names are red and their captions black: ENTER starts at column 2, Menu at 8 and ESC at 14.
  EXPECT_EQ(d.At(2, 25).attr, kRed | (kLightGray << 4));
  EXPECT_EQ(d.At(8, 25).attr, kBlackOnGrey);
  EXPECT_EQ(d.At(14, 25).attr, kRed | (kLightGray << 4));
  for (const char* name : {"Res_f.dat", "Rub_f.dat", "R_amnt_f.dat"}) EXPECT_TRUE(FileBytes(dir / name).empty()) << name;
}

TEST_F(EcolevyProgram, TitlesWrapAndEscapeRestoresTheDesktop) {
  Start().Enter();
  std::size_t first = keys.Mark();
  // From the first title, Left wraps to " Beigt ", columns 31 to 37. The 'M' that follows wraps
  // forward to " Resursi ", columns 2 to 10; its character code 77 is also Right's scan code.
  keys.Ext(key::kLeft);
  std::size_t wrapped = keys.Mark();
  keys.Key('M');  // the letter acts like Right
  keys.Key(key::kEsc);
  std::size_t afterEsc = keys.Mark();
  keys.Ext(key::kDown);
  std::size_t opened = keys.Mark();
  keys.Ext(key::kUp);
  std::size_t last = keys.Mark();
  keys.Esc();
  std::size_t closed = keys.Mark();
  keys.Ext(key::kLeft).Ext(key::kDown);  // Down on " Beigt " opens nothing
  std::size_t beigt = keys.Mark();
  // Right wraps back to " Resursi ", whose menu is opened with Enter this time and closed again.
  // Left then returns to " Beigt ", where Enter ends the program without a ';'.
  keys.Ext(key::kRight).Key(key::kEnter).Esc().Ext(key::kLeft).Enter();
  Run();
  EXPECT_EQ(exitCode, 0);  // Enter on " Beigt "

  EXPECT_TRUE(Painted(keys.Seen(first), 1, 2, 10, kWhiteOnGreen));
  EXPECT_TRUE(Painted(keys.Seen(first), 1, 11, 37, kBlackOnGrey));
  EXPECT_TRUE(Painted(keys.Seen(wrapped), 1, 31, 37, kWhiteOnGreen));
  EXPECT_TRUE(Painted(keys.Seen(wrapped), 1, 2, 30, kBlackOnGrey));
  EXPECT_TRUE(Painted(keys.Seen(afterEsc), 1, 2, 10, kWhiteOnGreen));  // ESC changed nothing

  const TextScreen& o = keys.Seen(opened);
  EXPECT_EQ(o.Text(3, 2, 10), " Resursi ");
  EXPECT_EQ(o.Text(6, 2, 26), " Blakusproduktu saraksts ");
  EXPECT_TRUE(Painted(o, 3, 2, 27, kWhiteOnGreen));
  EXPECT_TRUE(Painted(o, 4, 2, 27, kBlackOnGrey));
  // The shadow is shifted two columns right of the menu: the items fill columns 2 to 27, so it
  // covers 4 to 29 in row 8 and 28 to 29 beside the items.
  EXPECT_EQ(o.Bytes(8, 4, 29), std::string(26, '\xDB'));
  EXPECT_EQ(o.Bytes(3, 28, 29), "\xDB\xDB");

  EXPECT_TRUE(Painted(keys.Seen(last), 6, 2, 27, kWhiteOnGreen));
  EXPECT_TRUE(Painted(keys.Seen(last), 3, 2, 27, kBlackOnGrey));

  const TextScreen& c = keys.Seen(closed);
  // Covers the menu, its shadow and one cell beyond at the right and below, so a restore that
  // misses an edge shows up here.
  for (int row = 2; row <= 9; ++row) {
    EXPECT_EQ(c.Bytes(row, 1, 30), std::string(30, '\xB1')) << row;
    EXPECT_TRUE(Painted(c, row, 1, 30, kDesktop)) << row;
  }
  // Closing a menu leaves the title bar active on the same title, so the keys after the mark still
  // move along it.
  EXPECT_TRUE(Painted(c, 1, 2, 10, kWhiteOnGreen));
  EXPECT_EQ(keys.Seen(beigt).Bytes(3, 2, 10), std::string(9, '\xB1'));
}

TEST_F(EcolevyProgram, EmptyListsShowTheNotice) {
  // The first Down opens the menu on its first item and each further one moves down a line, so
  // three of them reach the third item, the resource list.
  Start().Enter().Ext(key::kDown).Ext(key::kDown).Ext(key::kDown).Enter();
  std::size_t notice = keys.Mark();
  keys.Key(' ').Key(';');
  Run();
  const TextScreen& n = keys.Seen(notice);
  EXPECT_EQ(n.Text(9, 26, 37), " Paziņojums ");
  EXPECT_EQ(n.Text(11, 27, 44), "Saraksts ir tukšs!");
  EXPECT_EQ(n.At(27, 11).attr, 142 | (kRed << 4));
  EXPECT_EQ(n.At(24, 10).attr, kWhite | (kRed << 4));
}

TEST_F(EcolevyProgram, WrongNumberIsAskedAgain) {
  Start().Enter().Ext(key::kDown).Enter();
  // A lone "q" as the name ends the entry and returns to the desktop, so the form has to be opened
  // again through the menu.
  keys.Line("q");  // nothing added
  keys.Enter().Ext(key::kDown).Enter();
  keys.Line("Elektrība").Line("abc");
  std::size_t wrong = keys.Mark();
  // The first key after the message must wipe it. The rest of the number follows the mark, so "0"
  // and ".5" together give the tax 0.5.
  keys.Key('0');
  std::size_t typing = keys.Mark();
  // A capital "Q" is an ordinary name; only the small letter ends the entry. 1e999 is well formed
  // but too large, and must be refused like a wrong number.
  keys.Line(".5").Line("4").Line("Q").Line("1").Line("1e999");
  std::size_t tooLarge = keys.Mark();
  keys.Line("2").Line("q").Key(';');
  Run();
  const TextScreen& w = keys.Seen(wrong);
  EXPECT_EQ(w.Text(11, 33, 47), "Nepareizi!     ");
  EXPECT_EQ(w.At(33, 11).attr, kYellow);
  EXPECT_EQ(w.Text(9, 33, 57), "Elektrība                ");
  EXPECT_TRUE(w.CursorVisible());
  // The cursor is back at the start of the field, so new typing goes over the message.
  EXPECT_EQ(w.CursorCol(), 33);
  EXPECT_EQ(w.CursorRow(), 11);
  EXPECT_EQ(keys.Seen(typing).Text(11, 33, 47), "0              ");
  EXPECT_EQ(keys.Seen(tooLarge).Text(13, 33, 42), "Nepareizi!");

  auto bytes = FileBytes(dir / "Res_f.dat");
  // Two records of 38 bytes; the refused entries and the first "q" must leave nothing in the file.
  ASSERT_EQ(bytes.size(), 76u);
  ResourceRecord first = ResourceFromBytes(bytes.data());
  EXPECT_EQ(first.Name, CP("Elektrība"));
  EXPECT_EQ(first.Tax, 0.5);
  EXPECT_EQ(first.Quantity, 4);
  ResourceRecord second = ResourceFromBytes(bytes.data() + 38);
  EXPECT_EQ(second.Name, "Q");
  EXPECT_EQ(second.Quantity, 2);
}

TEST_F(EcolevyProgram, LongTypingKeepsTheFrameAndIsClearedForTheNextValue) {
  constexpr std::uint8_t kPopup = kWhite | (kRed << 4);
  // Sends plain ASCII without a closing Enter, unlike Line(), so that a mark can catch the field
  // while it is still being typed.
  auto type = [&](const std::string& text) {
    for (char c : text) keys.Key(static_cast<std::uint8_t>(c));
  };
  Start().Enter().Ext(key::kDown).Enter();
  type("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");  // 30 characters
  std::size_t name = keys.Mark();
  keys.Enter();
  // Twenty characters from column 33 reach column 52, past the 15-cell number field that ends at
  // 47. The message alone would leave the last five standing.
  type(std::string(20, 'x'));
  keys.Enter();
  std::size_t wrong = keys.Mark();
  keys.Line("1").Line("2");
  std::size_t next = keys.Mark();
  keys.Line("q").Key(';');
  Run();

  // Typing stops before the frame line at column 60.
  const TextScreen& n = keys.Seen(name);
  // Three lengths meet here: 30 characters typed, 27 shown in columns 33 to 59, and 25 stored, as
  // the check of the file at the end shows.
  EXPECT_EQ(n.Text(9, 33, 59), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0");
  EXPECT_EQ(n.Text(9, 60, 60), "║");
  EXPECT_EQ(n.At(60, 9).attr, kPopup);
  // A wrong number longer than its field is wiped past the field as well.
  const TextScreen& w = keys.Seen(wrong);
  EXPECT_EQ(w.Text(11, 33, 47), "Nepareizi!     ");
  EXPECT_EQ(w.Text(11, 48, 60), std::string(12, ' ') + "║");
  EXPECT_TRUE(Painted(w, 11, 48, 60, kPopup));
  // The next resource starts on clean fields and an unbroken frame.
  const TextScreen& x = keys.Seen(next);
  // The rows of the name, tax and quantity fields.
  for (int row : {9, 11, 13}) {
    EXPECT_EQ(x.Text(row, 60, 60), "║") << row;
    EXPECT_TRUE(Painted(x, row, 58, 60, kPopup)) << row;
  }
  EXPECT_EQ(x.Text(9, 33, 59), std::string(27, ' '));

  auto bytes = FileBytes(dir / "Res_f.dat");
  ASSERT_EQ(bytes.size(), 38u);
  EXPECT_EQ(ResourceFromBytes(bytes.data()).Name, "ABCDEFGHIJKLMNOPQRSTUVWXY");
}

// Adds n resources named R1..Rn with Tax i and Quantity 1.
void AddResources(Script& keys, int n) {
  // Expects the program at the desktop with the first title selected; the closing "q" brings it
  // back there, so another menu command can follow.
  keys.Enter().Ext(key::kDown).Enter();
  for (int i = 1; i <= n; ++i) {
    std::string name = std::to_string(i);
    name.insert(name.begin(), 'R');
    keys.Line(name).Line(std::to_string(i)).Line("1");
  }
  keys.Line("q");
}

void OpenResourceList(Script& keys) { keys.Enter().Ext(key::kDown).Ext(key::kDown).Ext(key::kDown).Enter(); }

TEST_F(EcolevyProgram, ResourceListWrapsChangesAndScrolls) {
  Start();
  AddResources(keys, 22);
  OpenResourceList(keys);
  std::size_t shown = keys.Mark();
  // Rows 4 to 23 show 20 entries. Selecting the 22nd therefore scrolls the list so that it starts
  // at 22 - 20 + 1 = 3, which is R3.
  keys.Ext(key::kUp);  // wraps to the last
  std::size_t wrapped = keys.Mark();
  // The character code of 'P' is 80, the same as Down's scan code.
  keys.Key('P');  // Down again: back to the first
  std::size_t back = keys.Mark();
  keys.Key('P').Ext(key::kF4).Line("q");  // change R2, but "q" keeps it
  std::size_t kept = keys.Mark();
  keys.Key('>').Line("Žāvēšana x").Line("7.125").Line("3");  // '>' is F4's code
  std::size_t changed = keys.Mark();
  keys.Esc().Key(';');
  Run();

  const TextScreen& s = keys.Seen(shown);
  EXPECT_EQ(s.Text(3, 12, 68).substr(0, 18), " RESURSU NOSAUKUMS");
  EXPECT_EQ(s.Text(3, 41, 48), "NODOKLIS");
  EXPECT_EQ(s.Text(3, 56, 63), "DAUDZUMS");
  EXPECT_TRUE(Painted(s, 3, 12, 68, kWhite | (kMagenta << 4)));
  EXPECT_EQ(s.Text(4, 13, 14), "R1");
  EXPECT_EQ(s.Text(4, 41, 48), "    1.00");
  EXPECT_EQ(s.Text(4, 56, 63), "    1.00");
  EXPECT_TRUE(Painted(s, 4, 12, 68, kWhite | (kRed << 4)));
  EXPECT_TRUE(Painted(s, 5, 12, 68, kWhite | (kBlue << 4)));
  EXPECT_EQ(s.Text(23, 13, 15), "R20");
  EXPECT_EQ(s.Text(25, 1, 21), " F4 Edit  ESC Cancel ");

  const TextScreen& w = keys.Seen(wrapped);  // scrolled so the 22nd is on the last row
  EXPECT_EQ(w.Text(23, 13, 15), "R22");
  EXPECT_EQ(w.Text(4, 13, 15), "R3 ");
  EXPECT_TRUE(Painted(w, 23, 12, 68, kWhite | (kRed << 4)));
  // The blank after the digit matters: it tells R1 from R10 to R19, and in the next check R2 from
  // R20 to R22.
  EXPECT_EQ(keys.Seen(back).Text(4, 13, 15), "R1 ");
  EXPECT_EQ(keys.Seen(kept).Text(5, 13, 15), "R2 ");
  EXPECT_EQ(keys.Seen(changed).Text(5, 13, 22), "Žāvēšana x");
  // 7.125 is exact in binary, so this is a true tie; rounding to even would show 7.12. The file
  // keeps the unrounded value.
  EXPECT_EQ(keys.Seen(changed).Text(5, 41, 48), "    7.13");  // 7.125 half up

  auto bytes = FileBytes(dir / "Res_f.dat");
  // A change rewrites the record in place: the count stays 22, and R3 still starts at byte 76.
  ASSERT_EQ(bytes.size(), 22u * 38u);
  EXPECT_EQ(ResourceFromBytes(bytes.data() + 38).Name, CP("Žāvēšana x"));
  EXPECT_EQ(ResourceFromBytes(bytes.data() + 38).Tax, 7.125);
  EXPECT_EQ(ResourceFromBytes(bytes.data() + 76).Name, "R3");
}

TEST_F(EcolevyProgram, AValueAfterAHugeOneLeavesNoStaleDigits) {
  // The fields after the name are tax, quantity and penalty. 1e38 with two decimals takes 42
  // characters, more than the list row has left from column 41.
  Start().Enter().Ext(key::kDown).Ext(key::kDown).Enter();
  keys.Line("A").Line("1e38").Line("0").Line("-2.5").Line("B").Line("1").Line("0").Line("2").Line("q");
  keys.Enter().Ext(key::kDown).Ext(key::kDown).Ext(key::kDown).Ext(key::kDown).Enter();
  std::size_t list = keys.Mark();
  // Moving off the first row repaints it in the unselected colour, so the overrun has to be
  // cleared on that path as well as when the list is first drawn.
  keys.Ext(key::kDown);
  std::size_t selected = keys.Mark();
  keys.Esc();
  // First the prices, then the quantities made: the first quarter's income is 1e38 x 100. Costs
  // stay at 0.00 because there are no resources and no observed amounts.
  keys.Enter().Ext(key::kRight).Ext(key::kDown).Enter().Line("1e38").Line("1").Line("1").Line("1");
  keys.Enter().Ext(key::kRight).Ext(key::kDown).Ext(key::kDown).Enter().Line("100").Line("1").Line("1").Line("1");
  keys.Enter().Ext(key::kRight).Ext(key::kRight).Ext(key::kDown).Enter();
  std::size_t table = keys.Mark();
  keys.Key(' ').Key(';');
  Run();

  // The tax runs over into the penalty's column; nothing of it is left past the penalty.
  for (std::size_t mark : {list, selected}) {
    const TextScreen& l = keys.Seen(mark);
    EXPECT_EQ(l.Text(4, 56, 68), "    -2.50    ") << mark;
    EXPECT_EQ(l.Text(5, 41, 68), "    1.00            2.00    ") << mark;
  }
  EXPECT_TRUE(Painted(keys.Seen(list), 4, 12, 68, kWhite | (kRed << 4)));
  EXPECT_TRUE(Painted(keys.Seen(selected), 4, 12, 68, kWhite | (kBlue << 4)));
  // A huge income runs over the penalty's border; past the penalty the row's lines are back.
  const TextScreen& t = keys.Seen(table);
  // No position is found when all twelve cells are digits, meaning the income has run over the
  // border at column 46.
  EXPECT_EQ(t.Text(10, 38, 49).find_first_not_of("0123456789"), std::string::npos) << t.Text(10, 38, 49);
  EXPECT_EQ(t.Text(10, 50, 79), "  0.00   │        0.00      │ ");
  EXPECT_EQ(t.Text(18, 50, 79), "  0.00   │        0.00      │ ");
}

TEST_F(EcolevyProgram, EmptyPickListDoesNothing) {
  Start().Enter().Ext(key::kRight).Ext(key::kDown).Ext(key::kDown).Ext(key::kDown).Enter();
  std::size_t pick = keys.Mark();
  // With nothing to select, moving and F4 must be harmless. Had F4 opened a form, Esc would not
  // lead cleanly back to the desktop seen at the next mark.
  keys.Ext(key::kDown).Ext(key::kUp).Ext(key::kF4).Esc();
  std::size_t after = keys.Mark();
  keys.Key(';');
  Run();
  EXPECT_EQ(keys.Seen(pick).Text(3, 3, 27), " BLAKUSPRODUKTU NOSAUKUMS");
  // The first row has the plain colour, not the red of a selected one.
  EXPECT_TRUE(Painted(keys.Seen(pick), 4, 3, 33, kWhite | (kBlue << 4)));
  EXPECT_TRUE(FileBytes(dir / "R_amnt_f.dat").empty());
  EXPECT_EQ(keys.Seen(after).Bytes(12, 1, 80), std::string(80, '\xB1'));
}

TEST_F(EcolevyProgram, ResultsTable) {
  Start();
  keys.Enter().Ext(key::kDown).Enter().Line("A").Line("0.5").Line("4").Line("q");
  keys.Enter().Ext(key::kDown).Ext(key::kDown).Enter().Line("S").Line("1").Line("10").Line("5").Line("q");
  // The title bar starts again at " Resursi " after each command, so every sequence counts its
  // Right keys from there.
  keys.Enter().Ext(key::kRight).Ext(key::kDown).Enter().Line("10").Line("20").Line("30").Line("50000");
  keys.Enter().Ext(key::kRight).Ext(key::kDown).Ext(key::kDown).Enter().Line("100").Line("100").Line("100").Line("30000");
  keys.Enter().Ext(key::kRight).Ext(key::kDown).Ext(key::kDown).Ext(key::kDown).Enter();
  // Both entries for S count. In the first quarter the levy is 12.7 + 11 = 23.7, and the penalty
  // takes whole units above the limit of 10: (2 + 1) x 5 = 15.
  keys.Ext(key::kF4).Line("12.7").Line("5").Line("10").Line("11");
  keys.Ext(key::kF4).Line("11").Line("0").Line("0").Line("0");
  keys.Esc();
  keys.Enter().Ext(key::kRight).Ext(key::kRight).Ext(key::kDown).Enter();
  std::size_t table = keys.Mark();
  keys.Key(' ').Key(';');
  Run();
  const TextScreen& t = keys.Seen(table);
  EXPECT_EQ(t.Text(6, 3, 78), "┌─────────┬─────────────────────┬──────────┬────────────┬──────────────────┐");
  EXPECT_EQ(t.Text(7, 3, 78), "│ PERIODS │ SARAŽOTAIS DAUDZUMS │ IENĀKUMI │ SODA NAUDA │ KOPĒJĀS IZMAKSAS │");
  EXPECT_EQ(t.Text(19, 3, 78), "└─────────┴─────────────────────┴──────────┴────────────┴──────────────────┘");
  EXPECT_TRUE(Painted(t, 12, 2, 79, kWhite | (kBlue << 4)));
  // Income 30000 x 50000 runs over the border; the total is added in 32 bits.
  EXPECT_EQ(t.Text(10, 3, 78), "│ 1. cet. │         100         │  1000.00 │    15.00   │      238.70      │");
  EXPECT_EQ(t.Text(12, 3, 78), "│ 2. cet. │         100         │  2000.00 │     0.00   │      205.00      │");
  // An amount of exactly 10 is still within the limit, so no penalty is due: 200 + 10 = 210.
  EXPECT_EQ(t.Text(14, 3, 78), "│ 3. cet. │         100         │  3000.00 │     0.00   │      210.00      │");
  // An income of a million or more runs over the border to its right.
  EXPECT_EQ(t.Text(16, 3, 78), "│ 4. cet. │         30000       │  1500000000.0  5.00   │      60016.00    │");
  // The total quantity is the true sum, not one wrapped at 16 bits.
  EXPECT_EQ(t.Text(18, 3, 78), "│ KOPĀ:   │         30300       │  1500006000.0 20.00   │      60669.70    │");
}

// Records the pictures shown and reads their key from the script.
class FakeGraphics : public GraphicsDevice {
 public:
  bool Open() override {
    ++opened;
    return opens;
  }
  // Keeps a copy of the picture, so a test can inspect it after the program has ended. Reading
  // through the script also takes a screen copy, so marks work during charts.
  std::uint8_t ShowAndReadKey(const Framebuffer& picture, KeyInput& keys) override {
    shown.push_back(picture);
    return keys.ReadKey();
  }
  void Close() override { ++closed; }

  bool opens = true;
  int opened = 0, closed = 0;
  std::vector<Framebuffer> shown;
};

std::vector<std::string> Labels(const Framebuffer& f) {
  std::vector<std::string> out;
  // Picks the percentages by their height in the picture and keeps the order in which they were
  // drawn.
  for (const auto& t : f.Texts())
    if (t.y == 463) out.push_back(t.bytes);
  return out;
}

void OpenCharts(Script& keys) { keys.Enter().Ext(key::kRight).Ext(key::kRight).Ext(key::kDown).Ext(key::kDown).Enter(); }

TEST_F(EcolevyProgram, ChartsBeforeAnyTableAreEmptyAndF1LeavesItsCodeToTheDesktop) {
  FakeGraphics g;
  Start();
  OpenCharts(keys);
  // An extended key is read as two codes. No ';' follows, so if the charts swallowed the 59 as
  // well, the script would run out and throw.
  keys.Ext(key::kF1);  // 0 ends the charts; 59 then ends the program at the desktop
  Program p(screen, keys, dir);
  p.SetGraphics(&g);
  EXPECT_EQ(p.RunProgram(), 0);
  ASSERT_EQ(g.shown.size(), 1u);
  EXPECT_EQ(g.closed, 1);
  // Income and cost for four quarters; totals of zero must still give a percentage.
  EXPECT_EQ(Labels(g.shown[0]), std::vector<std::string>(8, "0%"));
}

TEST_F(EcolevyProgram, ChartsShowTheLastTable) {
  FakeGraphics g;
  Start();
  keys.Enter().Ext(key::kDown).Enter().Line("R").Line("1").Line("1").Line("q");
  keys.Enter().Ext(key::kRight).Ext(key::kDown).Enter().Line("1").Line("1").Line("1").Line("4");
  keys.Enter().Ext(key::kRight).Ext(key::kDown).Ext(key::kDown).Enter().Line("1").Line("1").Line("2").Line("1");
  keys.Enter().Ext(key::kRight).Ext(key::kRight).Ext(key::kDown).Enter().Key(' ');
  // Prices changed after the table do not count until the next table.
  keys.Enter().Ext(key::kRight).Ext(key::kDown).Enter().Line("9").Line("9").Line("9").Line("9");
  OpenCharts(keys);
  keys.Key(' ');
  std::size_t back = keys.Mark();
  keys.Key(';');
  Program p(screen, keys, dir);
  p.SetGraphics(&g);
  EXPECT_EQ(p.RunProgram(), 0);
  ASSERT_EQ(g.shown.size(), 1u);
  // Incomes 1, 1, 2, 4 and costs (a levy of 1 a unit) 1, 1, 2, 1; each
  // quarter's income label is drawn before its cost label.
  EXPECT_EQ(Labels(g.shown[0]), (std::vector<std::string>{"12%", "20%", "12%", "20%", "25%", "40%", "50%", "20%"}));
  EXPECT_EQ(g.shown[0].Pixel(130 + 45, 350 - 10), 2);
  EXPECT_EQ(keys.Seen(back).Text(1, 1, 38), "  Resursi  Modelēt  Rezultāti  Beigt  ");
  EXPECT_EQ(keys.Seen(back).Bytes(12), std::string(80, '\xB1'));
}

TEST_F(EcolevyProgram, NoGraphicsScreenEndsWithCodeOne) {
  FakeGraphics g;
  g.opens = false;
  Start().Enter().Ext(key::kDown).Enter().Line("R").Line("1").Line("1").Line("q");
  // No key is queued after this: the failed Open() must end the program at once, as one more read
  // would throw.
  OpenCharts(keys);
  Program p(screen, keys, dir);
  p.SetGraphics(&g);
  EXPECT_EQ(p.RunProgram(), 1);
  EXPECT_TRUE(g.shown.empty());
  EXPECT_EQ(FileBytes(dir / "Res_f.dat").size(), 38u);
}

}  // namespace
}  // namespace ecolevy
