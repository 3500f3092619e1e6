/*
 * Turns key presses into a stream of single codes and builds line input on it. The derived class
 * supplies whole presses; FirstCode splits an extended one, and the pending code is handed out
 * before another press is asked for. ReadLine keeps the typed text and the screen cells in step
 * itself.
 */
#include "ecolevy/platform/keys.h"

#include "ecolevy/platform/screen.h"

namespace ecolevy {

std::uint8_t KeyInput::ReadKey() {
  if (has_pending_) {
    has_pending_ = false;
    return pending_;
  }
  return FirstCode(NextKey());
}

std::optional<std::uint8_t> KeyInput::ReadKeyIfTyped() {
  if (has_pending_) return ReadKey();
  std::optional<KeyPress> k = TypedKey();
  if (!k) return std::nullopt;
  return FirstCode(*k);
}

std::uint8_t KeyInput::FirstCode(KeyPress k) {
  if (k.extended) {
    LeaveForNextRead(k.code);
    return 0;
  }
  return k.code;
}

// There is one slot, so a second call before a read replaces the earlier code.
void KeyInput::LeaveForNextRead(std::uint8_t code) {
  has_pending_ = true;
  pending_ = code;
}

std::string ReadLine(TextScreen& screen, KeyInput& keys, std::size_t maxLength,
                     const std::function<void()>& onFirstKey) {
  std::string line;
  const int startX = screen.WhereX();
  const int startY = screen.WhereY();
  const int width = screen.WindowRight() - screen.WindowLeft() + 1;
  // Cells from the cursor to the right edge, both included: width 80 and column 71 leave 10.
  const std::size_t room = static_cast<std::size_t>(width - startX + 1);
  if (room < maxLength) maxLength = room;
  const int row = screen.WindowTop() + startY - 1;
  const int firstCol = screen.WindowLeft() + startX - 1;
  // Cells are filled in place, so the window never wraps or scrolls under
  // the field; the cursor follows the text and stays on the last cell.
  auto put = [&](std::size_t index, std::uint8_t ch) {
    int col = firstCol + static_cast<int>(index);
    screen.Fill(col, row, col, row, ch, screen.TextAttr());
  };
  auto place = [&] {
    std::size_t at = line.size() < room ? line.size() : room - 1;
    screen.GotoXY(startX + static_cast<int>(at), startY);
  };
  bool first = true;
  for (;;) {
    std::uint8_t k = keys.ReadKey();
    if (first) {
      first = false;
      if (onFirstKey) {
        onFirstKey();
        // The callback may have moved the cursor.
        place();
      }
    }
    if (k == 0) {
      // Left unread, the 71 of Home would be added as the letter G.
      keys.ReadKey();  // the scan code of an extended key
      continue;
    }
    if (k == key::kEnter) return line;
    if (k == key::kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        // The line is already shorter, so its size is the index of the cell to blank.
        put(line.size(), ' ');
        place();
      }
      continue;
    }
    if (k < 32 || k == 127 || line.size() >= maxLength) continue;
    put(line.size(), k);
    line += static_cast<char>(k);
    place();
  }
}

}  // namespace ecolevy
