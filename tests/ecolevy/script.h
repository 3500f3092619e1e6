// Keys for driving the program in-process; keeps the screen as it was each
// time a key was read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "ecolevy/platform/codepage.h"
#include "ecolevy/platform/keys.h"
#include "ecolevy/platform/screen.h"

namespace ecolevy::testing {

struct OutOfKeys : std::runtime_error {
  OutOfKeys() : std::runtime_error("the script ran out of keys") {}
};

class Script : public KeyInput {
 public:
  explicit Script(const TextScreen& screen) : screen_(screen) {}

  Script& Key(std::uint8_t code) {
    keys_.push_back(KeyPress{false, code});
    return *this;
  }
  Script& Ext(std::uint8_t scan) {
    keys_.push_back(KeyPress{true, scan});
    return *this;
  }
  Script& Enter() { return Key(key::kEnter); }
  Script& Esc() { return Key(key::kEsc); }
  // UTF-8 text typed key by key, then Enter.
  Script& Line(const std::string& utf8) {
    for (char c : Utf8ToCodePage(utf8)) Key(static_cast<std::uint8_t>(c));
    return Enter();
  }
  // The screen as it is when the next key added is read.
  std::size_t Mark() const { return keys_.size(); }
  const TextScreen& Seen(std::size_t mark) const {
    if (mark >= seen_.size()) throw std::out_of_range("the program never read that key");
    return seen_[mark];
  }

 protected:
  KeyPress NextKey() override {
    seen_.push_back(screen_);
    if (next_ >= keys_.size()) throw OutOfKeys();
    return keys_[next_++];
  }

 private:
  const TextScreen& screen_;
  std::vector<KeyPress> keys_;
  std::vector<TextScreen> seen_;
  std::size_t next_ = 0;
};

inline std::vector<std::uint8_t> FileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh directory under the system's temporary folder.
inline std::filesystem::path MakeTempDir(const std::string& stem) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return tmpl;
}

}  // namespace ecolevy::testing
