/*
 * Runs the entry popups and scrolling lists through which records, prices and quantities are typed
 * in and changed. OpenEntryPopup draws a framed popup and sets frame_right_, which the field
 * methods then use to keep typing inside the frame, so it must come before any of them. Resource
 * and by-product records go to their files as soon as their last field is read; prices and
 * quantities stay in members. RunList drives the lists and reads the file again after each key, so
 * a change made through its F4 callback appears on the next pass.
 */
#include "ecolevy/numbers.h"
#include "ecolevy/program.h"

namespace ecolevy {
namespace {

// Text colour sits in the low four bits of an attribute, background in the bits above.
constexpr std::uint8_t kFieldAttr = kWhite | (kBlack << 4);
constexpr std::uint8_t kPopupAttr = kWhite | (kRed << 4);
constexpr const char* kQuarterLabels[4] = {"1. ceturksnis:", "2. ceturksnis:", "3. ceturksnis:", "4. ceturksnis:"};
// Shown in a number field typed in a wrong format until the next key.
constexpr const char* kWrongNumber = "Nepareizi!";

}  // namespace

void Program::OpenEntryPopup(int left, int top, int right, int bottom, int width, int height,
                             std::string_view title) {
  OpenPopup(left, top, right, bottom);
  // The column of the frame's right border on the screen: left 18 and width 43 give 60. It can lie
  // inside the popup's own right edge.
  frame_right_ = left + width - 1;
  screen_.TextColor(kWhite);
  screen_.TextBackground(kRed);
  screen_.ClrScr();
  DrawDoubleFrame(width, height);
  screen_.GotoXY(4, 1);
  screen_.Write(CP(title));
}

void Program::Label(int row, std::string_view text) {
  screen_.TextColor(kWhite);
  screen_.TextBackground(kRed);
  screen_.GotoXY(5, row);
  screen_.Write(CP(text));
}

// Takes screen columns and a screen row, while the Read methods take positions within the window.
// With a window starting at 18, 7, the field read at 16, 3 is cleared at column 33, row 9.
void Program::ClearField(int fromCol, int toCol, int row) {
  screen_.Fill(fromCol, row, toCol, row, ' ', kFieldAttr);
  // Whatever was typed past the field, up to the frame, goes too.
  if (toCol + 1 < frame_right_) screen_.Fill(toCol + 1, row, frame_right_ - 1, row, ' ', kPopupAttr);
}

// Cells from window column x up to, but not including, the border: with the border at 60 and the
// window at 18, x = 16 gives 60 - 33 = 27. A negative result becomes 0, as the cast would
// otherwise make it huge.
std::size_t Program::RoomBeforeFrame(int x) const {
  int room = frame_right_ - (screen_.WindowLeft() + x - 1);
  return room > 0 ? static_cast<std::size_t>(room) : 0;
}

std::string Program::ReadText(int x, int y) {
  screen_.SetTextAttr(kFieldAttr);
  screen_.GotoXY(x, y);
  SetCursorShape(2, 4);
  std::string s = ReadLine(screen_, keys_, RoomBeforeFrame(x));
  SetCursorShape(2, 0);
  return s;
}

std::string Program::ReadNumberText(int x, int y, int fromCol, int toCol, bool retry) {
  screen_.SetTextAttr(kFieldAttr);
  screen_.GotoXY(x, y);
  SetCursorShape(2, 4);
  std::string s;
  if (retry) {
    ClearField(fromCol, toCol, screen_.WindowTop() + y - 1);
    screen_.TextColor(kYellow);
    screen_.Write(kWrongNumber);
    // The message was written in yellow from the field's start, so colour and cursor are put back
    // before typing begins. The callback given to ReadLine wipes the message from the field.
    screen_.SetTextAttr(kFieldAttr);
    screen_.GotoXY(x, y);
    s = ReadLine(screen_, keys_, RoomBeforeFrame(x), [&] { ClearField(fromCol, toCol, screen_.WindowTop() + y - 1); });
  } else {
    s = ReadLine(screen_, keys_, RoomBeforeFrame(x));
  }
  SetCursorShape(2, 0);
  return s;
}

// A number typed in a wrong format is asked for again.
double Program::ReadReal(int x, int y, int fromCol, int toCol) {
  // There is no way out but a number that parses; from the second round on, the field shows the
  // error text first.
  for (bool retry = false;; retry = true) {
    if (auto v = ParseReal(ReadNumberText(x, y, fromCol, toCol, retry))) return *v;
  }
}

std::int16_t Program::ReadInteger(int x, int y, int fromCol, int toCol) {
  for (bool retry = false;; retry = true) {
    if (auto v = ParseInteger(ReadNumberText(x, y, fromCol, toCol, retry))) return *v;
  }
}

// The position is within the window and the colours are the current ones. In a window from 12 to
// 68, x = 45 leaves 13 cells, and all of them are overwritten, even by a shorter text.
void Program::WriteAt(int x, int y, std::string_view bytes, std::string_view under) {
  // Cut at the window's right edge: a long value never wraps into the next row.
  int room = screen_.WindowRight() - screen_.WindowLeft() + 1 - x + 1;
  if (room <= 0) return;
  // A longer text written before, running over its border, leaves no digits
  // beside this one: the cells up to the edge show what lies under them.
  const int row = screen_.WindowTop() + y - 1;
  const int first = screen_.WindowLeft() + x - 1;
  for (int i = 0; i < room; ++i) {
    auto ch = static_cast<std::uint8_t>(static_cast<std::size_t>(i) < under.size() ? under[i] : ' ');
    screen_.Fill(first + i, row, first + i, row, ch, screen_.TextAttr());
  }
  screen_.GotoXY(x, y);
  std::string_view shown = bytes.substr(0, static_cast<std::size_t>(room));
  // A text that fills the room exactly has its last character placed with Fill, because writing it
  // at the right edge could carry the cursor on to the next row.
  if (static_cast<int>(shown.size()) == room && !shown.empty()) {
    screen_.Write(shown.substr(0, shown.size() - 1));
    int col = screen_.WindowRight();
    screen_.Fill(col, row, col, row, static_cast<std::uint8_t>(shown.back()), screen_.TextAttr());
  } else {
    screen_.Write(shown);
  }
}

void Program::EnterResources(EntryMode mode, std::size_t index) {
  // When adding, position starts at the record count and moves on with each write: with 3 records
  // on file the new ones go to 3, 4 and so on. When changing, one record is replaced in place.
  std::size_t position = mode == EntryMode::kAdding ? resources_file_.Count() : index;
  OpenEntryPopup(18, 7, 61, 15, 43, 8, " Resursu ievade ");
  Label(3, "Nosaukums:");
  Label(5, "Nodoklis :");
  Label(7, "Daudzums :");
  for (;;) {
    ClearField(33, 57, 9);
    ClearField(33, 47, 11);
    ClearField(33, 47, 13);
    ResourceRecord r;
    r.Name = ReadText(16, 3);
    // Tested before CutName and before any write, so leaving with "q" keeps the file as it was,
    // also when changing a record.
    if (r.Name == "q") return;
    r.Name = CutName(r.Name);
    r.Tax = ReadReal(16, 5, 33, 47);
    r.Quantity = ReadReal(16, 7, 33, 47);
    if (mode == EntryMode::kAdding) ++resource_count_;
    resources_file_.Write(position++, ToBytes(r).data());
    if (mode == EntryMode::kChanging) return;
  }
}

// Works as EnterResources does, with two more rules in the record: the norm and the penalty per
// whole unit above it. The name is the key by which ComputePenalties finds the observed amounts,
// and it must match them exactly.
void Program::EnterByProducts(EntryMode mode, std::size_t index) {
  std::size_t position = mode == EntryMode::kAdding ? by_products_file_.Count() : index;
  OpenEntryPopup(18, 7, 62, 17, 44, 10, " Blakusproduktu ievade ");
  Label(3, "Nosaukums :");
  Label(5, "Nodoklis  :");
  Label(7, "Norma     :");
  Label(9, "Soda nauda:");
  for (;;) {
    ClearField(34, 57, 9);
    ClearField(34, 47, 11);
    ClearField(34, 47, 13);
    ClearField(34, 47, 15);
    ByProductRecord b;
    b.Name = ReadText(17, 3);
    if (b.Name == "q") return;
    b.Name = CutName(b.Name);
    b.Tax = ReadReal(17, 5, 34, 47);
    b.Norm = ReadReal(17, 7, 34, 47);
    b.Penalty = ReadReal(17, 9, 34, 47);
    if (mode == EntryMode::kAdding) ++by_product_count_;
    by_products_file_.Write(position++, ToBytes(b).data());
    if (mode == EntryMode::kChanging) return;
  }
}

void Program::DrawKeyLine() {
  // Row 25 is addressed in screen coordinates, so a smaller window left by an earlier step has to
  // be lifted first.
  screen_.FullWindow();
  screen_.Fill(1, 25, TextScreen::kCols, 25, ' ', kBlack | (kLightGray << 4));
  screen_.TextBackground(kLightGray);
  auto put = [&](int col, int colour, const char* text) {
    screen_.GotoXY(col, 25);
    screen_.TextColor(colour);
    screen_.Write(text);
  };
  put(2, kRed, "F4");
  put(5, kBlack, "Edit");
  put(11, kRed, "ESC");
  put(15, kBlack, "Cancel");
}

void Program::DrawListHeader(int left, int right, std::initializer_list<std::pair<int, std::string_view>> texts) {
  screen_.Window(left, 3, right, 3);
  screen_.TextBackground(kMagenta);
  screen_.TextColor(kWhite);
  screen_.ClrScr();
  for (const auto& [col, text] : texts) WriteAt(col, 1, CP(text));
}

// Shows the file's records in rows 4 to 23 until Esc. Both selected and top count from 1, and the
// callbacks get the record's bytes; onF4 also gets an index from 0, as RecordFile::Write expects.
template <typename DrawRow, typename OnF4>
void Program::RunList(int left, int right, const RecordFile& file, DrawRow drawRow, OnF4 onF4) {
  constexpr int kRowsShown = 20;
  std::size_t selected = 1;
  std::size_t top = 1;  // the record on the window's first row
  std::uint8_t k = 0;
  do {
    screen_.Window(left, 4, right, 23);
    screen_.TextBackground(kBlue);
    screen_.TextColor(kWhite);
    screen_.ClrScr();
    auto records = file.ReadAll();
    const std::size_t count = records.size();
    // The count may differ from the last pass, and an empty file keeps the selection at 1.
    if (selected > count) selected = count > 0 ? count : 1;
    // Lists longer than the window scroll with the selection.
    if (selected < top) top = selected;
    // With 20 rows, moving from record 20 to 21 makes top 2, so records 2 to 21 are shown.
    if (selected >= top + kRowsShown) top = selected - kRowsShown + 1;
    for (std::size_t i = top; i <= count && i < top + kRowsShown; ++i) {
      int row = static_cast<int>(i - top + 1);
      screen_.TextBackground(i == selected ? kRed : kBlue);
      screen_.TextColor(kWhite);
      screen_.GotoXY(1, row);
      // Clearing in red before the text is written extends the bar over the whole row.
      if (i == selected) screen_.ClrEol();
      drawRow(row, records[i - 1]);
      if (i == selected) MarkSelectedRow(row);
    }
    k = keys_.ReadKey();
    // In a do loop, continue goes to the condition, so Esc still ends an empty list.
    if (count == 0) continue;  // nothing to move to or change
    // Down from the last record wraps to the first, and up from the first wraps to the last.
    if (k == key::kDown) selected = selected >= count ? 1 : selected + 1;
    if (k == key::kUp) selected = selected <= 1 ? count : selected - 1;
    if (k == key::kF4) onF4(selected - 1, records[selected - 1]);
  } while (k != key::kEsc);
}

void Program::ListResources() {
  DrawKeyLine();
  DrawListHeader(12, 68, {{2, "RESURSU NOSAUKUMS"}, {30, "NODOKLIS"}, {45, "DAUDZUMS"}});
  RunList(
      12, 68, resources_file_,
      [&](int row, const std::vector<std::uint8_t>& bytes) {
        ResourceRecord r = ResourceFromBytes(bytes.data());
        // The columns must be written from left to right, since WriteAt blanks the row from its
        // column to the edge and would wipe figures already placed there.
        WriteAt(2, row, r.Name);
        WriteAt(30, row, FormatFixed(r.Tax, 8, 2));
        WriteAt(45, row, FormatFixed(r.Quantity, 8, 2));
      },
      [&](std::size_t index, const std::vector<std::uint8_t>&) { EnterResources(EntryMode::kChanging, index); });
  screen_.FullWindow();
}

void Program::ListByProducts() {
  DrawKeyLine();
  DrawListHeader(12, 68, {{2, "BLAKUSPRODUKTU NOSAUKUMS"}, {30, "NODOKLIS"}, {44, "SODA NAUDA"}});
  RunList(
      12, 68, by_products_file_,
      [&](int row, const std::vector<std::uint8_t>& bytes) {
        // The norm is stored in the record but has no column in this list.
        ByProductRecord b = ByProductFromBytes(bytes.data());
        WriteAt(2, row, b.Name);
        WriteAt(30, row, FormatFixed(b.Tax, 8, 2));
        WriteAt(45, row, FormatFixed(b.Penalty, 9, 2));
      },
      [&](std::size_t index, const std::vector<std::uint8_t>&) { EnterByProducts(EntryMode::kChanging, index); });
  screen_.FullWindow();
}

void Program::PickObservedByProduct() {
  DrawKeyLine();
  DrawListHeader(3, 33, {{2, "BLAKUSPRODUKTU NOSAUKUMS"}});
  RunList(
      3, 33, by_products_file_,
      [&](int row, const std::vector<std::uint8_t>& bytes) { WriteAt(2, row, ByProductFromBytes(bytes.data()).Name); },
      [&](std::size_t, const std::vector<std::uint8_t>& bytes) {
        // F4 here enters amounts for the selected by-product instead of changing its record. The
        // popup is closed with the corners it was opened with, and the list goes on, so several
        // by-products can be handled in turn.
        EnterObservedAmounts(ByProductFromBytes(bytes.data()).Name);
        ClosePopup(35, 7, 78, 17);
      });
  ClosePopup(3, 3, 33, 23);
  screen_.FullWindow();
}

void Program::EnterObservedAmounts(const std::string& name) {
  OpenEntryPopup(35, 7, 78, 17, 43, 10, " Konstatētais blakusproduktu daudzums ");
  for (int k = 0; k < 4; ++k) Label(3 + 2 * k, kQuarterLabels[k]);
  for (int k = 0; k < 4; ++k) ClearField(54, 64, 9 + 2 * k);
  ObservedAmountRecord r;
  r.Name = name;
  // Window row 3 + 2k is screen row 9 + 2k, and column 20 is screen column 54, matching the fields
  // cleared above. There is no cancel: all four amounts must be given before the record is stored.
  for (int k = 0; k < 4; ++k) r.Amount[k] = ReadReal(20, 3 + 2 * k, 54, 64);
  // Entries are added, not replaced. ComputePenalties takes each record of the same name by
  // itself, so two entries for one by-product are both taxed and each is held against the norm
  // separately.
  amounts_file_.Append(ToBytes(r).data());
}

// Draws the labels and empty fields shared by the two quarterly entries below, which must then
// read at column 20 and rows 3, 5, 7 and 9 to hit them.
void Program::QuarterPopup(std::string_view title) {
  OpenEntryPopup(18, 7, 61, 17, 43, 10, title);
  for (int k = 0; k < 4; ++k) Label(3 + 2 * k, kQuarterLabels[k]);
  for (int k = 0; k < 4; ++k) ClearField(37, 47, 9 + 2 * k);
}

void Program::EnterUnitPrices() {
  QuarterPopup(" Produkcijas vienības cenas ");
  for (int k = 0; k < 4; ++k) unit_price_[k] = ReadReal(20, 3 + 2 * k, 37, 47);
}

void Program::EnterProducedQuantities() {
  QuarterPopup(" Saražoto produkcijas vienību daudzums ");
  // Quantities are whole numbers held in 16 bits, so 32767 is the largest that fits.
  for (int k = 0; k < 4; ++k) produced_quantity_[k] = ReadInteger(20, 3 + 2 * k, 37, 47);
}

void Program::ShowEmptyListNotice() {
  OpenEntryPopup(23, 9, 56, 13, 33, 4, " Paziņojums ");
  screen_.GotoXY(5, 3);
  screen_.TextColor(kYellow | kBlink);
  screen_.Write(CP("Saraksts ir tukšs!"));
  // Holds the notice until a key is read; the popup is still on the screen when this returns.
  keys_.ReadKey();
}

}  // namespace ecolevy
