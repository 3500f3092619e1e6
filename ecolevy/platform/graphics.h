// The graphics screen: opened, shown until a key, closed. In an SDL2 window
// when the session has a display, else on the terminal itself.
#pragma once

#include <cstdint>
#include <memory>

#include "ecolevy/platform/framebuffer.h"
#include "ecolevy/platform/keys.h"

namespace ecolevy {

class Terminal;

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;
  // False when the graphics screen cannot be opened.
  virtual bool Open() = 0;
  // Shows the picture and reads one key code; an extended key leaves its
  // second code to the next read of keys.
  virtual std::uint8_t ShowAndReadKey(const Framebuffer& picture, KeyInput& keys) = 0;
  // Back to the text screen.
  virtual void Close() = 0;
};

// The picture on the terminal in half-block cells.
class TerminalGraphics : public GraphicsDevice {
 public:
  explicit TerminalGraphics(Terminal& terminal) : terminal_(terminal) {}
  bool Open() override { return true; }
  std::uint8_t ShowAndReadKey(const Framebuffer& picture, KeyInput& keys) override;
  void Close() override;

 private:
  Terminal& terminal_;
};

// A 640 x 480 SDL2 window; opens only where DISPLAY or WAYLAND_DISPLAY is set.
class SdlGraphics : public GraphicsDevice {
 public:
  SdlGraphics();
  ~SdlGraphics() override;
  bool Open() override;
  std::uint8_t ShowAndReadKey(const Framebuffer& picture, KeyInput& keys) override;
  void Close() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The window where one can be opened, else the terminal.
class AutoGraphics : public GraphicsDevice {
 public:
  explicit AutoGraphics(Terminal& terminal) : terminal_(terminal) {}
  bool Open() override;
  std::uint8_t ShowAndReadKey(const Framebuffer& picture, KeyInput& keys) override;
  void Close() override;

 private:
  SdlGraphics window_;
  TerminalGraphics terminal_;
  GraphicsDevice* open_ = nullptr;
};

}  // namespace ecolevy
