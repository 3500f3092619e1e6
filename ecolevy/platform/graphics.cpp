#include "ecolevy/platform/graphics.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "ecolevy/platform/terminal.h"

namespace ecolevy {

std::uint8_t TerminalGraphics::ShowAndReadKey(const Framebuffer& picture, KeyInput& keys) {
  terminal_.ShowPicture(&picture);
  std::uint8_t k = keys.ReadKey();
  terminal_.ShowPicture(nullptr);
  return k;
}

void TerminalGraphics::Close() { terminal_.ShowPicture(nullptr); }

std::uint8_t WindowGraphics::ShowAndReadKey(const Framebuffer& picture, KeyInput& keys) {
  window_.Show(picture);
  for (;;) {
    if (std::optional<KeyPress> k = window_.WaitKey()) {
      keys.DiscardTypedKeys();
      if (k->extended) {
        keys.LeaveForNextRead(k->code);
        return 0;
      }
      return k->code;
    }
    if (std::optional<std::uint8_t> code = keys.ReadKeyIfTyped()) {
      keys.DiscardTypedKeys();
      return *code;
    }
  }
}

struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool video = false;
};

SdlWindow::SdlWindow() : impl_(std::make_unique<Impl>()) {}
SdlWindow::~SdlWindow() { Close(); }

namespace {

// The drivers that show a window on the user's screen, each with the
// variable that names its display. Others (offscreen, dummy, the console's
// own) would open one that nobody sees.
constexpr struct {
  const char* driver;
  const char* display;
} kScreenDrivers[] = {{"x11", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}};

// How long a window may take to appear before the charts go to the terminal.
constexpr Uint64 kAppearMs = 5000;
// How long one wait for the window lasts before the terminal is looked at.
constexpr int kWaitMs = 30;

struct Mapped {
  bool known;
  KeyPress key;
};

Mapped MapKey(const SDL_Keysym& k) {
  auto ext = [](std::uint8_t scan) { return Mapped{true, KeyPress{true, scan}}; };
  auto chr = [](int c) { return Mapped{true, KeyPress{false, static_cast<std::uint8_t>(c)}}; };
  switch (k.sym) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return chr(key::kEnter);
    case SDLK_ESCAPE: return chr(key::kEsc);
    case SDLK_BACKSPACE: return chr(key::kBackspace);
    case SDLK_TAB: return chr(9);
    case SDLK_UP: return ext(key::kUp);
    case SDLK_DOWN: return ext(key::kDown);
    case SDLK_LEFT: return ext(key::kLeft);
    case SDLK_RIGHT: return ext(key::kRight);
    case SDLK_HOME: return ext(key::kHome);
    case SDLK_END: return ext(key::kEnd);
    case SDLK_PAGEUP: return ext(key::kPageUp);
    case SDLK_PAGEDOWN: return ext(key::kPageDown);
    case SDLK_INSERT: return ext(key::kIns);
    case SDLK_DELETE: return ext(key::kDel);
    default: break;
  }
  if (k.sym >= SDLK_F1 && k.sym <= SDLK_F10) return ext(static_cast<std::uint8_t>(key::kF1 + (k.sym - SDLK_F1)));
  if (k.sym >= 32 && k.sym < 127) {
    int c = k.sym;
    if ((k.mod & (KMOD_SHIFT | KMOD_CAPS)) && c >= 'a' && c <= 'z') c -= 'a' - 'A';
    return chr(c);
  }
  return Mapped{false, {}};  // Shift, Ctrl and keys DOS did not have
}

}  // namespace

bool SdlWindow::Open() {
  Close();
  for (const auto& d : kScreenDrivers) {
    const char* display = std::getenv(d.display);
    if (display == nullptr || *display == '\0') continue;
    // Set for each try: ending SDL after a failed one forgets its hints.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the terminal's own handlers stay
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, d.driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) continue;
    impl_->video = true;
    const char* current = SDL_GetCurrentVideoDriver();
    if (current != nullptr && std::strcmp(current, d.driver) == 0 &&
        CreateAndWaitUntilShown(std::strcmp(d.driver, "wayland") == 0))
      return true;
    Close();
  }
  return false;
}

bool SdlWindow::CreateAndWaitUntilShown(bool shownIsEnough) {
  impl_->window = SDL_CreateWindow("ecolevy", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Framebuffer::kWidth,
                                   Framebuffer::kHeight, SDL_WINDOW_SHOWN);
  // A still picture of 640 x 480 needs no graphics card, nor its drivers.
  if (impl_->window != nullptr) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (impl_->renderer != nullptr)
    impl_->texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       Framebuffer::kWidth, Framebuffer::kHeight);
  if (impl_->texture == nullptr) return false;
  // Shown for good once the X server asks for its contents; a Wayland
  // compositor has configured it before it counts as shown.
  const Uint32 id = SDL_GetWindowID(impl_->window);
  const Uint64 deadline = SDL_GetTicks64() + kAppearMs;
  while (SDL_GetTicks64() < deadline) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, kWaitMs) == 0) continue;
    if (e.type != SDL_WINDOWEVENT || e.window.windowID != id) continue;
    if (e.window.event == SDL_WINDOWEVENT_EXPOSED) return true;
    if (e.window.event == SDL_WINDOWEVENT_SHOWN && shownIsEnough) return true;
  }
  return false;
}

void SdlWindow::Show(const Framebuffer& picture) {
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(Framebuffer::kWidth) * Framebuffer::kHeight);
  const auto& palette = StandardPalette();
  for (int y = 0; y < Framebuffer::kHeight; ++y)
    for (int x = 0; x < Framebuffer::kWidth; ++x) {
      Rgb c = palette[picture.Pixel(x, y)];
      argb[static_cast<std::size_t>(y) * Framebuffer::kWidth + x] = 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b;
    }
  SDL_UpdateTexture(impl_->texture, nullptr, argb.data(), Framebuffer::kWidth * 4);
  Present();
  SDL_RaiseWindow(impl_->window);
}

void SdlWindow::Present() {
  SDL_RenderClear(impl_->renderer);
  SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, nullptr);
  SDL_RenderPresent(impl_->renderer);
}

std::optional<KeyPress> SdlWindow::WaitKey() {
  const KeyPress esc{false, key::kEsc};
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, kWaitMs) == 0) return std::nullopt;
  do {
    if (e.type == SDL_QUIT) return esc;
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return esc;
      Present();
    }
    if (e.type == SDL_KEYDOWN) {
      Mapped m = MapKey(e.key.keysym);
      if (m.known) return m.key;
    }
  } while (SDL_PollEvent(&e) != 0);
  return std::nullopt;
}

void SdlWindow::Close() {
  if (impl_->texture != nullptr) SDL_DestroyTexture(impl_->texture);
  if (impl_->renderer != nullptr) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window != nullptr) SDL_DestroyWindow(impl_->window);
  // All of SDL ends with the window, the keys still queued and its bus
  // connection too; the next charts start it afresh.
  if (impl_->video) SDL_Quit();
  *impl_ = Impl{};
}

bool AutoGraphics::Open() {
  open_ = nullptr;
  if (window_.Open()) {
    open_ = &window_;
  } else if (on_terminal_.Open()) {
    open_ = &on_terminal_;
  }
  // A display library may have written on the terminal while it tried.
  terminal_.ShowPicture(nullptr);
  return open_ != nullptr;
}

std::uint8_t AutoGraphics::ShowAndReadKey(const Framebuffer& picture, KeyInput& keys) {
  if (open_ == nullptr) return keys.ReadKey();
  return open_->ShowAndReadKey(picture, keys);
}

void AutoGraphics::Close() {
  if (open_ != nullptr) open_->Close();
  open_ = nullptr;
}

}  // namespace ecolevy
