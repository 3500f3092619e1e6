// Keys read one code at a time: an extended key (arrows, function keys,
// Home, End, the page keys, Ins, Del) gives 0 first and its scan code on the
// next read.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ecolevy {

class TextScreen;

namespace key {
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEsc = 27;
// Scan codes, the second code of an extended key.
constexpr std::uint8_t kF1 = 59;
constexpr std::uint8_t kF4 = 62;
constexpr std::uint8_t kF10 = 68;
constexpr std::uint8_t kHome = 71;
constexpr std::uint8_t kUp = 72;
constexpr std::uint8_t kPageUp = 73;
constexpr std::uint8_t kLeft = 75;
constexpr std::uint8_t kRight = 77;
constexpr std::uint8_t kEnd = 79;
constexpr std::uint8_t kDown = 80;
constexpr std::uint8_t kPageDown = 81;
constexpr std::uint8_t kIns = 82;
constexpr std::uint8_t kDel = 83;
}  // namespace key

// One key press: a character code, or a scan code when extended.
struct KeyPress {
  bool extended = false;
  std::uint8_t code = 0;
};

class KeyInput {
 public:
  virtual ~KeyInput() = default;

  // The next key code; blocks until a key is pressed.
  std::uint8_t ReadKey();

  // Keeps a second code for the next read (a key taken by another device).
  void LeaveForNextRead(std::uint8_t code);
  // The next key code when one is there already (a kept second code, or a
  // key typed), without waiting; none otherwise.
  std::optional<std::uint8_t> ReadKeyIfTyped();
  // Forgets the keys typed but not read yet. A kept second code stays: it
  // belongs to a key already read.
  void DiscardTypedKeys() { DropTypedKeys(); }

 protected:
  virtual KeyPress NextKey() = 0;
  // A key typed already, without waiting; input that cannot tell has none.
  virtual std::optional<KeyPress> TypedKey() { return std::nullopt; }
  virtual void DropTypedKeys() {}

 private:
  // The code a key gives first: 0 for an extended key, whose scan code is kept.
  std::uint8_t FirstCode(KeyPress k);
  bool has_pending_ = false;
  std::uint8_t pending_ = 0;
};

// Line input at the cursor, echoed in the current attribute: printable
// code-page characters are added up to maxLength and up to the window's right
// edge, Backspace removes the last one, Enter ends the line. Extended keys
// are ignored. onFirstKey, when given, runs before the first key is handled.
std::string ReadLine(TextScreen& screen, KeyInput& keys, std::size_t maxLength = 255,
                     const std::function<void()>& onFirstKey = {});

}  // namespace ecolevy
