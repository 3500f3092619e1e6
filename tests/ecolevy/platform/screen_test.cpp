/*
 * Checks the text screen's windows, colours, cursor and selection, and then the key and line input
 * that works on it. Cells are read back with At and Bytes in coordinates of the whole screen,
 * while GotoXY, WhereX and WhereY count from the window's corner. Scripted keys stand in for the
 * keyboard, so ReadLine runs to its Enter without waiting.
 */
#include "ecolevy/platform/screen.h"

#include <gtest/gtest.h>

#include <deque>

#include "ecolevy/platform/keys.h"

namespace ecolevy {
namespace {

TEST(EcolevyTextScreen, PositionsAreRelativeToTheWindow) {
  TextScreen s;
  s.Window(10, 5, 20, 8);
  s.TextColor(kWhite);
  s.TextBackground(kRed);
  // Both counts start at 1, so column 3, row 2 of a window at (10, 5) is the cell (12, 6).
  s.GotoXY(3, 2);
  s.Write("ab");
  EXPECT_EQ(s.At(12, 6).ch, 'a');
  EXPECT_EQ(s.At(13, 6).ch, 'b');
  EXPECT_EQ(s.At(12, 6).attr, kWhite | (kRed << 4));
  EXPECT_EQ(s.CursorCol(), 14);
  // Outside the window: ignored.
  s.GotoXY(12, 1);
  // The window is 11 columns wide, 10 to 20, so column 12 is refused and the cursor stays behind
  // the "b".
  EXPECT_EQ(s.CursorCol(), 14);
}

TEST(EcolevyTextScreen, WritingWrapsAndScrollsInsideTheWindow) {
  TextScreen s;
  s.FullWindow();
  s.TextBackground(kBlue);
  s.ClrScr();
  s.Window(5, 2, 8, 3);  // 4 x 2
  s.TextBackground(kGreen);
  s.ClrScr();
  s.Write("abcdefghij");
  // "abcd" scrolled away, "efgh" moved up, "ij" on the last row.
  EXPECT_EQ(s.Bytes(2, 5, 8), "efgh");
  EXPECT_EQ(s.Bytes(3, 5, 8), "ij  ");
  EXPECT_EQ(s.At(4, 2).attr, kLightGray | (kBlue << 4));  // outside untouched
  EXPECT_EQ(s.At(9, 3).attr, kLightGray | (kBlue << 4));
  EXPECT_EQ(s.WhereX(), 3);
  EXPECT_EQ(s.WhereY(), 2);
}

TEST(EcolevyTextScreen, ColoursAndBlink) {
  TextScreen s;
  s.TextBackground(kMagenta);
  s.TextColor(kYellow | kBlink);
  // 142 is yellow, 14, plus the blink bit, 128; the background sits in the bits from 4 up.
  // Choosing black afterwards clears the blink bit as well.
  EXPECT_EQ(s.TextAttr(), 142 | (kMagenta << 4));
  s.TextColor(kBlack);
  EXPECT_EQ(s.TextAttr(), kMagenta << 4);
  // A start line below the end line of the shape hides the cursor.
  s.SetCursorShape(2, 0);
  EXPECT_FALSE(s.CursorVisible());
  s.SetCursorShape(2, 4);
  EXPECT_TRUE(s.CursorVisible());
}

TEST(EcolevyTextScreen, SelectionLastsUntilItsCellsAreWrittenAgain) {
  TextScreen s;
  s.MarkSelected(2, 3, 5, 3);
  EXPECT_FALSE(s.At(1, 3).selected);
  EXPECT_TRUE(s.At(2, 3).selected);
  EXPECT_TRUE(s.At(5, 3).selected);
  EXPECT_FALSE(s.At(6, 3).selected);
  EXPECT_FALSE(s.At(3, 4).selected);
  s.GotoXY(2, 3);
  s.Write("ab");
  s.Fill(5, 3, 5, 3, 'x', kLightGray);
  EXPECT_FALSE(s.At(2, 3).selected);
  EXPECT_FALSE(s.At(3, 3).selected);
  EXPECT_TRUE(s.At(4, 3).selected);
  EXPECT_FALSE(s.At(5, 3).selected);
}

// Plays back a fixed list of keys; one read too many throws, so the test fails instead of waiting
// for ever.
class Keys : public KeyInput {
 public:
  explicit Keys(std::deque<KeyPress> k) : keys_(std::move(k)) {}

 protected:
  KeyPress NextKey() override {
    if (keys_.empty()) throw std::runtime_error("no more keys");
    KeyPress k = keys_.front();
    keys_.pop_front();
    return k;
  }

 private:
  std::deque<KeyPress> keys_;
};

KeyPress Ch(char c) { return KeyPress{false, static_cast<std::uint8_t>(c)}; }

TEST(EcolevyKeys, ExtendedKeyGivesZeroThenItsScanCode) {
  Keys k({KeyPress{true, key::kRight}, Ch('a')});
  EXPECT_EQ(k.ReadKey(), 0);
  EXPECT_EQ(k.ReadKey(), key::kRight);
  EXPECT_EQ(k.ReadKey(), 'a');
}

TEST(EcolevyLineInput, BackspaceEditsAndExtendedKeysAreIgnored) {
  TextScreen s;
  s.Window(10, 5, 30, 6);
  s.GotoXY(4, 1);
  // Key 8 takes back the "c" and the arrow changes nothing, so "d" lands in the third place. Input
  // starts at column 10 + 4 - 1 = 13 of the screen.
  Keys k({Ch('a'), Ch('b'), Ch('c'), Ch(8), KeyPress{true, key::kLeft}, Ch('d'), Ch(13)});
  EXPECT_EQ(ReadLine(s, k), "abd");
  EXPECT_EQ(s.Bytes(5, 13, 16), "abd ");
}

TEST(EcolevyLineInput, StopsAtTheWindowEdgeWithoutScrolling) {
  TextScreen s;
  s.Window(10, 5, 15, 5);  // one row of 6
  s.GotoXY(3, 1);          // room for 4
  s.Write("");
  // "5" and "6" find no room and are dropped, so the backspace removes the "4" and "x" takes its
  // cell. Filling the last cell of a one-row window must not scroll it.
  Keys k({Ch('1'), Ch('2'), Ch('3'), Ch('4'), Ch('5'), Ch('6'), Ch(8), Ch('x'), Ch(13)});
  EXPECT_EQ(ReadLine(s, k), "123x");
  EXPECT_EQ(s.Bytes(5, 12, 15), "123x");
  EXPECT_EQ(s.CursorRow(), 5);
}

TEST(EcolevyLineInput, FirstKeyHookRunsBeforeTheKey) {
  TextScreen s;
  s.GotoXY(1, 1);
  s.Write("Nepareizi!");
  s.GotoXY(1, 1);
  Keys k({Ch('7'), Ch(13)});
  // The hook blanks the old message, all ten cells of it. Run after the key's echo, it would wipe
  // out the "7" too.
  EXPECT_EQ(ReadLine(s, k, 255, [&] { s.Fill(1, 1, 10, 1, ' ', s.TextAttr()); }), "7");
  EXPECT_EQ(s.Bytes(1, 1, 10), "7         ");
}

}  // namespace
}  // namespace ecolevy
