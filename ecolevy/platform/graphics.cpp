#include "ecolevy/platform/graphics.h"

#include <SDL.h>

#include <cstdlib>

#include "ecolevy/platform/terminal.h"

namespace ecolevy {

std::uint8_t TerminalGraphics::ShowAndReadKey(const Framebuffer& picture, KeyInput& keys) {
  terminal_.ShowPicture(&picture);
  std::uint8_t k = keys.ReadKey();
  terminal_.ShowPicture(nullptr);
  return k;
}

void TerminalGraphics::Close() { terminal_.ShowPicture(nullptr); }

struct SdlGraphics::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool video = false;
};

SdlGraphics::SdlGraphics() : impl_(std::make_unique<Impl>()) {}
SdlGraphics::~SdlGraphics() { Close(); }

namespace {

bool HaveDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v != nullptr && *v != '\0') return true;
  }
  return false;
}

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

bool SdlGraphics::Open() {
  if (!HaveDisplay()) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  impl_->video = true;
  impl_->window = SDL_CreateWindow("ecolevy", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Framebuffer::kWidth,
                                   Framebuffer::kHeight, 0);
  if (impl_->window != nullptr) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, 0);
  if (impl_->renderer != nullptr)
    impl_->texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       Framebuffer::kWidth, Framebuffer::kHeight);
  if (impl_->texture == nullptr) {
    Close();
    return false;
  }
  return true;
}

std::uint8_t SdlGraphics::ShowAndReadKey(const Framebuffer& picture, KeyInput& keys) {
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(Framebuffer::kWidth) * Framebuffer::kHeight);
  const auto& palette = StandardPalette();
  for (int y = 0; y < Framebuffer::kHeight; ++y)
    for (int x = 0; x < Framebuffer::kWidth; ++x) {
      Rgb c = palette[picture.Pixel(x, y)];
      argb[static_cast<std::size_t>(y) * Framebuffer::kWidth + x] = 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b;
    }
  SDL_UpdateTexture(impl_->texture, nullptr, argb.data(), Framebuffer::kWidth * 4);
  auto present = [&] {
    SDL_RenderClear(impl_->renderer);
    SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, nullptr);
    SDL_RenderPresent(impl_->renderer);
  };
  present();
  SDL_RaiseWindow(impl_->window);
  SDL_Event e;
  while (SDL_WaitEvent(&e)) {
    if (e.type == SDL_QUIT) return key::kEsc;
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return key::kEsc;
      present();
    }
    if (e.type == SDL_KEYDOWN) {
      Mapped m = MapKey(e.key.keysym);
      if (!m.known) continue;
      if (m.key.extended) {
        keys.LeaveForNextRead(m.key.code);
        return 0;
      }
      return m.key.code;
    }
  }
  return key::kEsc;  // the event queue failed: as if closed
}

void SdlGraphics::Close() {
  if (impl_->texture != nullptr) SDL_DestroyTexture(impl_->texture);
  if (impl_->renderer != nullptr) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window != nullptr) SDL_DestroyWindow(impl_->window);
  if (impl_->video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  *impl_ = Impl{};
}

bool AutoGraphics::Open() {
  open_ = nullptr;
  if (window_.Open()) {
    open_ = &window_;
  } else if (terminal_.Open()) {
    open_ = &terminal_;
  }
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
