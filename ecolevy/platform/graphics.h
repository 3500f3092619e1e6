// The graphics screen: opened, shown until a key, closed. In an SDL2 window
// where one appears on the user's screen, else on the terminal itself.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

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

// A window of its own on the user's screen that shows the picture.
class PictureWindow {
 public:
  virtual ~PictureWindow() = default;
  // False unless the window appeared on the user's screen.
  virtual bool Open() = 0;
  virtual void Show(const Framebuffer& picture) = 0;
  // Waits a moment for the window: a key pressed in it (Esc when it was
  // closed), or none.
  virtual std::optional<KeyPress> WaitKey() = 0;
  virtual void Close() = 0;
};

// The charts in a window while the terminal stays live: one key, from the
// window or from the terminal, ends the wait, and the keys typed meanwhile
// are dropped, never left for the desktop.
class WindowGraphics : public GraphicsDevice {
 public:
  explicit WindowGraphics(PictureWindow& window) : window_(window) {}
  bool Open() override { return window_.Open(); }
  std::uint8_t ShowAndReadKey(const Framebuffer& picture, KeyInput& keys) override;
  void Close() override { window_.Close(); }

 private:
  PictureWindow& window_;
};

// A 640 x 480 SDL2 window, opened only through a driver that shows it on the
// user's screen (x11 where DISPLAY is set, wayland where WAYLAND_DISPLAY is)
// and only once the display has shown it.
class SdlWindow : public PictureWindow {
 public:
  SdlWindow();
  ~SdlWindow() override;
  bool Open() override;
  void Show(const Framebuffer& picture) override;
  std::optional<KeyPress> WaitKey() override;
  void Close() override;

 private:
  bool CreateAndWaitUntilShown(bool shownIsEnough);
  void Present();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The window where one can be opened, else the terminal.
class AutoGraphics : public GraphicsDevice {
 public:
  explicit AutoGraphics(Terminal& terminal) : terminal_(terminal), on_terminal_(terminal) {}
  bool Open() override;
  std::uint8_t ShowAndReadKey(const Framebuffer& picture, KeyInput& keys) override;
  void Close() override;

 private:
  Terminal& terminal_;
  SdlWindow sdl_;
  WindowGraphics window_{sdl_};
  TerminalGraphics on_terminal_;
  GraphicsDevice* open_ = nullptr;
};

}  // namespace ecolevy
