#include "game/presentation/platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "game/presentation/platform/text.h"

namespace platform {
namespace {

int KeyCodeOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT:
      return kKeyLeft;
    case SDLK_UP:
      return kKeyUp;
    case SDLK_RIGHT:
      return kKeyRight;
    case SDLK_DOWN:
      return kKeyDown;
    case SDLK_SPACE:
      return kKeySpace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kKeyEnter;
    case SDLK_ESCAPE:
      return kKeyEscape;
    case SDLK_BACKSPACE:
      return 8;
    default:
      break;
  }
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + int(k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + int(k - SDLK_0);
  return 0;
}

SDL_Scancode ScancodeOf(int keyCode) {
  switch (keyCode) {
    case kKeyLeft:
      return SDL_SCANCODE_LEFT;
    case kKeyUp:
      return SDL_SCANCODE_UP;
    case kKeyRight:
      return SDL_SCANCODE_RIGHT;
    case kKeyDown:
      return SDL_SCANCODE_DOWN;
    case kKeySpace:
      return SDL_SCANCODE_SPACE;
    case kKeyEnter:
      return SDL_SCANCODE_RETURN;
    case kKeyEscape:
      return SDL_SCANCODE_ESCAPE;
    default:
      break;
  }
  if (keyCode >= 'A' && keyCode <= 'Z') return SDL_Scancode(SDL_SCANCODE_A + (keyCode - 'A'));
  return SDL_SCANCODE_UNKNOWN;
}

// Whether the renderer draws through OpenGL done in software (Mesa's llvmpipe or softpipe).
bool RendersInSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const char* text = reinterpret_cast<const char*>(name);
  return std::strstr(text, "llvmpipe") || std::strstr(text, "softpipe") ||
         std::strstr(text, "Software Rasterizer");
}

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(const SdlOptions& o) : options_(o) {}
  ~SdlBackend() override {
    CloseAudio();
    CloseDisplay();
    if (SDL_WasInit(0)) SDL_Quit();
  }

  bool OpenDisplay(const std::string& title) override {
    if (window_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "velmora: cannot start the display: %s\n", SDL_GetError());
      return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth, kScreenHeight, flags);
    if (!window_) {
      std::fprintf(stderr, "velmora: cannot open the window: %s\n", SDL_GetError());
      return false;
    }
    Uint32 rflags = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (renderer_ && RendersInSoftwareGl(renderer_)) {
      // A GL that is itself software (a virtual display) spends far more of the processor on a
      // frame than SDL's own software renderer does.
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      // Nor should the window's own framebuffer go through that GL.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      std::fprintf(stderr, "velmora: cannot draw to the window: %s\n", SDL_GetError());
      return false;
    }
    SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
    SDL_RenderSetIntegerScale(renderer_, SDL_FALSE);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    SDL_StartTextInput();
    SDL_RendererInfo info{};
    SDL_DisplayMode mode{};
    if (options_.vsync && SDL_GetRendererInfo(renderer_, &info) == 0 &&
        (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
        SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate >= 59 &&
        mode.refresh_rate <= 61)
      displayPaces_ = true;
    nextTick_ = SDL_GetPerformanceCounter();
    lastTickEnd_ = nextTick_;
    return texture_ != nullptr;
  }

  void CloseDisplay() override {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  void Present(const Surface& frame, const GammaRamp& ramp) override {
    if (!Show(frame, ramp)) return;
    WaitForNextTick();
  }

  bool ReadyForFrame() override {
    return !shownOnce_ ||
           SDL_GetPerformanceCounter() - lastShown_ >= SDL_GetPerformanceFrequency() / 60;
  }

  void PresentNow(const Surface& frame, const GammaRamp& ramp) override { Show(frame, ramp); }

  bool OwnsDisplay() override {
    if (!window_) return false;
    Uint32 f = SDL_GetWindowFlags(window_);
    return (f & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
  }

  void PumpEvents() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          quit_ = true;
          break;
        case SDL_KEYDOWN: {
          if ((e.key.keysym.sym == SDLK_RETURN) && (e.key.keysym.mod & KMOD_ALT)) {
            ToggleFullscreen();
            break;
          }
          int code = KeyCodeOf(e.key.keysym.sym);
          if (code == 0) break;
          if (handlers.keyDown) handlers.keyDown(code);
          // Keys that type no text still reach the character handler, as on the original window.
          if ((code == kKeyEnter || code == kKeyEscape || code == 8) && handlers.keyPress)
            handlers.keyPress(code);
          break;
        }
        case SDL_TEXTINPUT:
          if (handlers.keyPress) {
            for (const char* c = e.text.text; *c; ++c) {
              unsigned char ch = static_cast<unsigned char>(*c);
              if (ch < 0x80) handlers.keyPress(ch);
            }
          }
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED && handlers.paint) handlers.paint();
          break;
        default:
          break;
      }
    }
  }

  bool QuitRequested() override { return quit_; }

  bool KeyHeld(int keyCode) override {
    SDL_PumpEvents();
    SDL_Scancode sc = ScancodeOf(keyCode);
    if (sc == SDL_SCANCODE_UNKNOWN) return false;
    const Uint8* state = SDL_GetKeyboardState(nullptr);
    if (keyCode == kKeyEnter && state[SDL_SCANCODE_KP_ENTER]) return true;
    return state[sc] != 0;
  }

  void ConfineCursor(bool confine) override { SDL_ShowCursor(confine ? SDL_DISABLE : SDL_ENABLE); }

  void Sleep(int milliseconds) override {
    if (milliseconds > 0) SDL_Delay(Uint32(milliseconds));
  }

  void Beep() override { std::fputc('\a', stderr); }

  bool MessageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                  MessageIcon icon) override {
    SDL_MessageBoxButtonData ok[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"}};
    SDL_MessageBoxButtonData yesNo[] = {{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
                                        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"}};
    SDL_MessageBoxData data{};
    data.flags = icon == MessageIcon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    data.window = window_;
    data.title = title.c_str();
    data.message = text.c_str();
    if (buttons == MessageButtons::Ok) {
      data.numbuttons = 1;
      data.buttons = ok;
    } else {
      data.numbuttons = 2;
      data.buttons = yesNo;
    }
    int pressed = 1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
      // No message box available (no display): say it on the terminal instead.
      std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
      return true;
    }
    return pressed == 1;
  }

  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultAnswer) override {
    // A prompt drawn in the game window: type, Enter accepts, Escape cancels.
    std::string answer = defaultAnswer;
    Surface s(kScreenWidth, kScreenHeight);
    for (;;) {
      s.Fill(0);
      s.SetFillStyleSolid(true);
      s.SetFillColor(0x402020);
      s.SetForeColor(0xFFFFFF);
      s.DrawRoundedBox(40, 180, 600, 300, 10, 10);
      s.DrawText(56, 192, title);
      s.DrawText(56, 224, prompt);
      s.DrawText(56, 260, answer + "_");
      Present(s, IdentityRamp());
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
          quit_ = true;
          return std::nullopt;
        }
        if (e.type == SDL_TEXTINPUT) answer += e.text.text;
        if (e.type == SDL_KEYDOWN) {
          if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) return answer;
          if (e.key.keysym.sym == SDLK_ESCAPE) return std::nullopt;
          if (e.key.keysym.sym == SDLK_BACKSPACE && !answer.empty()) answer.pop_back();
        }
      }
    }
  }

  bool OpenAudio(int sampleRate, AudioCallback callback) override {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    callback_ = std::move(callback);
    SDL_AudioSpec want{}, have{};
    want.freq = sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlBackend::AudioTrampoline;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }
  void LockAudio() override {
    if (device_) SDL_LockAudioDevice(device_);
  }
  void UnlockAudio() override {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  void CloseAudio() override {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
  }

  const std::vector<uint32_t>& Captured() const { return captured_; }
  void SetWaitByPolling(bool polling) { options_.waitByPolling = polling; }

 private:
  static void AudioTrampoline(void* self, Uint8* stream, int len) {
    auto* b = static_cast<SdlBackend*>(self);
    int frames = len / 4;
    if (b->callback_)
      b->callback_(reinterpret_cast<int16_t*>(stream), frames);
    else
      SDL_memset(stream, 0, size_t(len));
  }

  void ToggleFullscreen() {
    Uint32 f = SDL_GetWindowFlags(window_);
    SDL_SetWindowFullscreen(
        window_, (f & SDL_WINDOW_FULLSCREEN_DESKTOP) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  // Converts the frame straight into the streaming texture and shows it.
  bool Show(const Surface& frame, const GammaRamp& ramp) {
    if (!renderer_ || frame.Width() != kScreenWidth || frame.Height() != kScreenHeight)
      return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
      converter_.Convert(frame, ramp, static_cast<uint32_t*>(pixels), size_t(pitch) / 4);
      SDL_UnlockTexture(texture_);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    if (options_.captureFrames) {
      captured_.assign(size_t(kScreenWidth) * kScreenHeight, 0);
      SDL_Rect all{0, 0, kScreenWidth, kScreenHeight};
      if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, captured_.data(),
                               kScreenWidth * 4) != 0)
        captured_.clear();
      for (auto& p : captured_) p &= 0xFFFFFF;
    }
    SDL_RenderPresent(renderer_);
    lastShown_ = SDL_GetPerformanceCounter();
    shownOnce_ = true;
    return true;
  }

  // Exactly 60 ticks per second whatever the display's refresh. On a 60 Hz display with vertical
  // sync the present above already waited for the display, which paces the game. Otherwise the
  // loop sleeps until shortly before the tick is due and only then waits precisely, so that
  // standing still costs next to nothing.
  void WaitForNextTick() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 tick = freq / 60;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (displayPaces_) {
      // A present that came back much sooner than a refresh shows that the display does not
      // really wait; after a few such frames the deadline below takes over.
      const bool early = now - lastTickEnd_ < tick / 2;
      earlyPresents_ = early ? earlyPresents_ + 1 : 0;
      if (earlyPresents_ >= 8) displayPaces_ = false;
      if (!early) {
        lastTickEnd_ = nextTick_ = now;
        return;
      }
    }
    nextTick_ += tick;
    if (now > nextTick_ + tick * 4 || nextTick_ > now + tick * 4) {
      nextTick_ = now;  // far behind (a pause or a modal wait): start counting afresh
      lastTickEnd_ = now;
      return;
    }
    // Sleep to within a little of the deadline (sleeps overshoot by a fraction of a
    // millisecond), then wait out the rest.
    const Uint64 margin = freq / 2000;  // 0.5 ms
    if (options_.waitByPolling) {
      while (SDL_GetPerformanceCounter() < nextTick_) {
      }
      lastTickEnd_ = SDL_GetPerformanceCounter();
      return;
    }
    for (;;) {
      const Uint64 t = SDL_GetPerformanceCounter();
      if (t >= nextTick_) break;
      const Uint64 left = nextTick_ - t;
      if (left > margin) {
        SleepFor(double(left - margin) / double(freq));
      } else if (left > freq / 20000) {
        SleepFor(double(left) / double(freq) / 2);  // halve what is left
      } else {
        // The last 50 microseconds: too short for the scheduler.
        while (SDL_GetPerformanceCounter() < nextTick_) {
        }
        break;
      }
    }
    lastTickEnd_ = SDL_GetPerformanceCounter();
  }

  static void SleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }

  SdlOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID device_ = 0;
  AudioCallback callback_;
  FrameConverter converter_;
  std::vector<uint32_t> captured_;
  Uint64 nextTick_ = 0;
  Uint64 lastTickEnd_ = 0;
  Uint64 lastShown_ = 0;
  bool shownOnce_ = false;
  bool displayPaces_ = false;  // vertical sync on a display of about 60 Hz
  int earlyPresents_ = 0;
  bool quit_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options) {
  return std::make_unique<SdlBackend>(options);
}

bool ReadBackLastFrame(Backend& backend, std::vector<uint32_t>& out) {
  auto* sdl = dynamic_cast<SdlBackend*>(&backend);
  if (!sdl || sdl->Captured().empty()) return false;
  out = sdl->Captured();
  return true;
}

bool SetWaitByPolling(Backend& backend, bool polling) {
  auto* sdl = dynamic_cast<SdlBackend*>(&backend);
  if (!sdl) return false;
  sdl->SetWaitByPolling(polling);
  return true;
}

}  // namespace platform
