/*
 * Checks the wait that shows a chart in a window while keys may come from the window or from the
 * terminal. Two fakes share a clock of numbered moments: each WaitKey of the window is one moment,
 * during which it can also put keys into the terminal's queue. After the wait, the test reads on
 * from the terminal to see that only a pending scan code and keys typed later are left.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ecolevy/platform/graphics.h"

namespace ecolevy {
namespace {

KeyPress Ch(char c) { return KeyPress{false, static_cast<std::uint8_t>(c)}; }
KeyPress Ext(std::uint8_t scan) { return KeyPress{true, scan}; }

// A terminal whose keys are typed at given moments of the wait.
class FakeTerminal : public KeyInput {
 public:
  std::deque<KeyPress> typed;  // typed and not read yet
  std::deque<KeyPress> later;  // typed after the charts ended
  int dropped = 0;

 protected:
  KeyPress NextKey() override {
    // Keys left over from the wait come before the later ones, so a key that was not dropped shows
    // up ahead of the "z".
    std::deque<KeyPress>& from = typed.empty() ? later : typed;
    if (from.empty()) throw std::runtime_error("no more keys");
    KeyPress k = from.front();
    from.pop_front();
    return k;
  }
  // Unlike NextKey this does not wait or throw: with nothing typed it reports no key, and it never
  // touches the later ones.
  std::optional<KeyPress> TypedKey() override {
    if (typed.empty()) return std::nullopt;
    KeyPress k = typed.front();
    typed.pop_front();
    return k;
  }
  void DropTypedKeys() override {
    // Counts only what is still queued; a key already taken by TypedKey is not among the dropped
    // ones.
    dropped += static_cast<int>(typed.size());
    typed.clear();
  }
};

// A window that gives one moment a wait, and lets the terminal's keys be
// typed during a moment.
class FakeWindow : public PictureWindow {
 public:
  FakeWindow(FakeTerminal& terminal, std::vector<std::optional<KeyPress>> moments,
             std::map<int, std::vector<KeyPress>> typedDuring)
      : terminal_(terminal), moments_(std::move(moments)), typed_during_(std::move(typedDuring)) {}
  bool Open() override { return true; }
  void Show(const Framebuffer&) override { ++shown; }
  std::optional<KeyPress> WaitKey() override {
    if (shown == 0) throw std::logic_error("waited before the picture was shown");
    int moment = waits++;
    // A wait that misses its key would loop for ever, as moments beyond the list give no key; this
    // turns it into a failure.
    if (moment > 100) throw std::runtime_error("the wait never ended");
    // The keys are queued before the window's own key is returned, so both sides can have one in
    // the same moment. Looking up a moment that is not in the map gives an empty list.
    for (KeyPress k : typed_during_[moment]) terminal_.typed.push_back(k);
    return moment < static_cast<int>(moments_.size()) ? moments_[moment] : std::nullopt;
  }
  void Close() override {}

  int shown = 0;
  int waits = 0;

 private:
  FakeTerminal& terminal_;
  std::vector<std::optional<KeyPress>> moments_;
  std::map<int, std::vector<KeyPress>> typed_during_;
};

// In the third case F1 and ";" are typed at moment 0: the wait returns 0, the ";" is dropped, the
// next read gives F1's scan code, and only then comes "z".
TEST(EcolevyChartWindowWait, OneKeyFromEitherSideEndsItAndNothingTypedMeanwhileIsReplayed) {
  const struct Case {
    const char* what;
    std::vector<std::optional<KeyPress>> window;
    std::map<int, std::vector<KeyPress>> typed;
    std::vector<std::uint8_t> codes;  // the wait's code, then the reads after it
    int dropped;
  } cases[] = {
      {"a key in the window; the terminal's keys of that moment go",
       {std::nullopt, std::nullopt, Ch(' ')}, {{2, {Ch(';'), Ch(';')}}}, {' ', 'z'}, 2},
      {"a key in the terminal; what came with it goes", {}, {{3, {Ch('x'), Ch(';'), Ch(';')}}}, {'x', 'z'}, 2},
      {"an extended key in the terminal leaves its scan code", {}, {{0, {Ext(key::kF1), Ch(';')}}},
       {0, key::kF1, 'z'}, 1},
      {"an extended key in the window leaves its scan code", {Ext(key::kRight)}, {{0, {Ch(';')}}},
       {0, key::kRight, 'z'}, 1},
      {"the window closed", {std::nullopt, Ch(key::kEsc)}, {}, {key::kEsc, 'z'}, 0},
  };
  for (const Case& c : cases) {
    FakeTerminal terminal;
    terminal.later = {Ch('z')};
    FakeWindow window(terminal, c.window, c.typed);
    WindowGraphics graphics(window);
    Framebuffer picture;
    ASSERT_TRUE(graphics.Open()) << c.what;
    // The wait supplies the first code; the loop below reads as many more as the case lists, after
    // the window has been closed.
    std::vector<std::uint8_t> codes{graphics.ShowAndReadKey(picture, terminal)};
    graphics.Close();
    while (codes.size() < c.codes.size()) codes.push_back(terminal.ReadKey());
    EXPECT_EQ(codes, c.codes) << c.what;
    EXPECT_EQ(terminal.dropped, c.dropped) << c.what;
    // The picture is shown once, however many moments the wait lasts.
    EXPECT_EQ(window.shown, 1) << c.what;
  }
}

}  // namespace
}  // namespace ecolevy
