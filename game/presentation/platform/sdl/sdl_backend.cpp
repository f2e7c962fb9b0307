#include "game/presentation/platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_syswm.h>  // Xlib, where SDL has an X11 video driver
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/presentation/platform/screenshot.h"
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

// The game's name for a controller button; nullopt for the buttons it leaves alone.
std::optional<PadButton> PadButtonOf(Uint8 button) {
  switch (SDL_GameControllerButton(button)) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::kRight;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::kDown;
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::kA;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::kB;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::kX;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::kY;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::kStart;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::kBack;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::kShoulder;
    default:
      return std::nullopt;
  }
}

// The stick counts as a direction past half its travel: a resting stick drifts, and a diagonal
// push should not walk two ways.
constexpr int kStickDeadZone = 16384;

// Whether a window manager looks after the window: on X11, whether one announces itself on the
// root window. Elsewhere one is taken to.
bool WindowManaged(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) {
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool announced =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        count == 1;
    if (data) XFree(data);
    return announced;
  }
#endif
  return true;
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

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib calls this once a connection to the X server is broken (the server stopped or the
// connection was cut), on whichever connection notices first: SDL's, or one a graphics library
// opened. Nothing can be shown or read from the keyboard any more, and left alone the game would
// run on blind: it ends here, saying why. Saves are whole on the disk at any moment, so nothing is
// lost that a continue point had kept.
int DisplayConnectionLost(Display* display) {
  const char* name = display ? DisplayString(display) : nullptr;
  std::fprintf(stderr,
               "velmora: the connection to the display %s was lost; the game cannot go on "
               "and ends now.\n",
               name && *name ? name : "(unknown)");
  std::fflush(stderr);
  _exit(kExitDisplayLost);
}

// The handler is the process's, for every connection Xlib makes (SDL's own, the GL's). The
// libraries that start after the window (renderers, the GL, message boxes) may put their own in
// its place, so the window sets it again whenever it looks at its events, which costs a store.
void EndTheGameWhenTheDisplayGoes() { XSetIOErrorHandler(&DisplayConnectionLost); }
#else
void EndTheGameWhenTheDisplayGoes() {}
#endif

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(const SdlOptions& o) : options_(o) {}
  ~SdlBackend() override {
    for (auto& pad : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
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
    // Gamepads, plugged in now or later: each arrives as a device-added event.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      std::fprintf(stderr, "velmora: no gamepads: %s\n", SDL_GetError());
    // Centred by SDL itself, which a missing window manager cannot undo; full screen below, once
    // it is known whether a window manager will see to it.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth, kScreenHeight, SDL_WINDOW_RESIZABLE);
    if (!window_) {
      std::fprintf(stderr, "velmora: cannot open the window: %s\n", SDL_GetError());
      return false;
    }
    managed_ = WindowManaged(window_);
    EndTheGameWhenTheDisplayGoes();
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
    // After the renderer: an OpenGL one makes the window anew where it was first placed.
    if (options_.fullscreen) SetFullscreen(true);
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
    if (window_) lastFullscreen_ = Fullscreen();
    if (noteTexture_) SDL_DestroyTexture(noteTexture_);
    noteTexture_ = nullptr;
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
    EndTheGameWhenTheDisplayGoes();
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
          if (e.key.keysym.sym == SDLK_F12) {
            // Taken from the next frame shown, as it is converted for the screen.
            if (!e.key.repeat) screenshotWanted_ = true;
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
        case SDL_CONTROLLERDEVICEADDED:
          OpenPad(e.cdevice.which);
          break;
        case SDL_CONTROLLERDEVICEREMOVED:
          ClosePad(e.cdevice.which);
          break;
        case SDL_CONTROLLERBUTTONDOWN:
          if (auto button = PadButtonOf(e.cbutton.button); button && handlers.padButton)
            handlers.padButton(*button);
          break;
        case SDL_CONTROLLERAXISMOTION:
          StickMoved(e.caxis.which);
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
    if (sc == SDL_SCANCODE_UNKNOWN) return PadHolds(keyCode);
    const Uint8* state = SDL_GetKeyboardState(nullptr);
    if (keyCode == kKeyEnter && state[SDL_SCANCODE_KP_ENTER]) return true;
    return state[sc] != 0 || PadHolds(keyCode);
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
  // After the window closed: as it was when it closed.
  std::optional<bool> Fullscreen() const {
    if (!window_) return lastFullscreen_;
    if (!managed_) return coversDisplay_;
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }
  void SetWaitByPolling(bool polling) { options_.waitByPolling = polling; }

 private:
  struct Pad {
    SDL_GameController* controller;
    SDL_JoystickID id;
    std::array<bool, 4> stick{};  // left, up, right, down past the dead zone
  };

  void OpenPad(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    for (const auto& pad : pads_)
      if (pad.id == id) {
        SDL_GameControllerClose(c);  // already open: opening counts a reference
        return;
      }
    pads_.push_back(Pad{c, id, {}});
  }

  void ClosePad(SDL_JoystickID id) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it)
      if (it->id == id) {
        SDL_GameControllerClose(it->controller);
        pads_.erase(it);
        return;
      }
  }

  static std::array<bool, 4> StickDirections(SDL_GameController* c) {
    const int x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    const int y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
    return {x<-kStickDeadZone, y<-kStickDeadZone, x> kStickDeadZone, y> kStickDeadZone};
  }

  // A stick pushed past the dead zone presses that direction, as the d-pad would.
  void StickMoved(SDL_JoystickID id) {
    for (auto& pad : pads_) {
      if (pad.id != id) continue;
      const auto now = StickDirections(pad.controller);
      for (int d = 0; d < 4; ++d)
        if (now[size_t(d)] && !pad.stick[size_t(d)] && handlers.padButton)
          handlers.padButton(PadButton(int(PadButton::kLeft) + d));
      pad.stick = now;
    }
  }

  // Whether a button of a gamepad that stands for the key is held.
  bool PadHolds(int keyCode) const {
    static constexpr SDL_GameControllerButton kDpad[] = {
        SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_UP,
        SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_DOWN};
    for (const auto& pad : pads_) {
      if (keyCode >= kKeyLeft && keyCode <= kKeyDown) {
        const int d = keyCode - kKeyLeft;
        if (SDL_GameControllerGetButton(pad.controller, kDpad[d]) ||
            StickDirections(pad.controller)[size_t(d)])
          return true;
        continue;
      }
      for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const auto button = PadButtonOf(Uint8(b));
        if (button && PadButtonKey(*button) == keyCode &&
            SDL_GameControllerGetButton(pad.controller, SDL_GameControllerButton(b)))
          return true;
      }
    }
    return false;
  }

  static void AudioTrampoline(void* self, Uint8* stream, int len) {
    auto* b = static_cast<SdlBackend*>(self);
    int frames = len / 4;
    if (b->callback_)
      b->callback_(reinterpret_cast<int16_t*>(stream), frames);
    else
      SDL_memset(stream, 0, size_t(len));
  }

  void ToggleFullscreen() { SetFullscreen(!*Fullscreen()); }

  // A window manager makes a full-screen window cover its display. Without one nobody would, and
  // the window would stay as it was while SDL took it for full screen: it is then made a
  // borderless window as large as the display, and made small and centred again on the way back.
  void SetFullscreen(bool full) {
    if (managed_) {
      SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      return;
    }
    if (full) {
      SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
      SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds);
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else {
      SDL_SetWindowSize(window_, kScreenWidth, kScreenHeight);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      SDL_SetWindowBordered(window_, SDL_TRUE);
    }
    coversDisplay_ = full;
  }

  // The frame as shown, gamma included, into a PNG file of the screenshot folder; a short note
  // on the screen says where it went (the note itself is not in the picture).
  void TakeScreenshot(const Surface& frame, const GammaRamp& ramp) {
    screenshotWanted_ = false;
    std::string note;
    if (options_.screenshotFolder.empty()) {
      note = "No folder for screenshots";
    } else {
      std::vector<uint32_t> shown(size_t(kScreenWidth) * kScreenHeight);
      converter_.Convert(frame, ramp, shown.data());
      const auto file = NextScreenshotName(options_.screenshotFolder);
      std::string error;
      if (WriteScreenshotPng(file, shown, kScreenWidth, kScreenHeight, &error)) {
        note = "Screenshot saved: " + file.filename().string();
        std::fprintf(stderr, "velmora: screenshot %s\n", file.string().c_str());
      } else {
        note = "Screenshot not saved";
        std::fprintf(stderr, "velmora: screenshot not saved: %s\n", error.c_str());
      }
    }
    ShowNote(note);
  }

  // A one-line note in the top left corner for two seconds, over the frame.
  void ShowNote(const std::string& text) {
    Surface s(kNoteWidth, kNoteHeight);
    s.SetFillStyleSolid(true);
    s.SetFillColor(0x302018);
    s.SetForeColor(0x302018);
    s.DrawBox(0, 0, kNoteWidth, kNoteHeight);
    s.SetForeColor(0xFFFFFF);
    s.DrawText(6, 3, text);
    std::vector<uint32_t> pixels(size_t(kNoteWidth) * kNoteHeight);
    FrameConverter identity;
    identity.Convert(s, IdentityRamp(), pixels.data());
    if (!noteTexture_)
      noteTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, kNoteWidth, kNoteHeight);
    if (!noteTexture_) return;
    SDL_UpdateTexture(noteTexture_, nullptr, pixels.data(), kNoteWidth * 4);
    noteWidth_ = std::min(kNoteWidth, 12 + RasterizeText(text).width);
    noteUntil_ = SDL_GetTicks64() + 2000;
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
    if (screenshotWanted_) TakeScreenshot(frame, ramp);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    if (noteTexture_ && SDL_GetTicks64() < noteUntil_) {
      SDL_Rect part{0, 0, noteWidth_, kNoteHeight};
      SDL_Rect at{8, 8, noteWidth_, kNoteHeight};
      SDL_RenderCopy(renderer_, noteTexture_, &part, &at);
    }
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

  static constexpr int kNoteWidth = 400;
  static constexpr int kNoteHeight = 22;

  SdlOptions options_;
  bool screenshotWanted_ = false;
  SDL_Texture* noteTexture_ = nullptr;
  int noteWidth_ = kNoteWidth;
  Uint64 noteUntil_ = 0;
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
  std::vector<Pad> pads_;
  bool managed_ = true;                 // a window manager looks after the window
  bool coversDisplay_ = false;          // full screen made by hand, without a window manager
  std::optional<bool> lastFullscreen_;  // of the window last closed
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

std::optional<bool> IsFullscreen(Backend& backend) {
  auto* sdl = dynamic_cast<SdlBackend*>(&backend);
  if (!sdl) return std::nullopt;
  return sdl->Fullscreen();
}

bool SetWaitByPolling(Backend& backend, bool polling) {
  auto* sdl = dynamic_cast<SdlBackend*>(&backend);
  if (!sdl) return false;
  sdl->SetWaitByPolling(polling);
  return true;
}

}  // namespace platform
