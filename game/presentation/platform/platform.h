// The one interface between the game and the machine: display, keyboard, pauses, dialogs and the
// audio device. Game code calls these and nothing else; sdl/ is the real backend, headless/ the
// scripted one used by tests and the scenario runner.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/presentation/platform/surface.h"

namespace platform {

// Key codes as the game knows them: arrows 37..40, Spacebar 32, Enter 13, Escape 27, letters by
// their upper-case character code, digits by theirs.
enum KeyCode : int {
  kKeyEnter = 13,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
};

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// 3 x 256 ramp entries (red, green, blue), 0..65535 each.
using GammaRamp = std::array<uint16_t, 768>;
GammaRamp IdentityRamp();

// The gamepad's buttons as the game knows them; the d-pad and the left stick give the four
// directions. Each holds down one key of the keyboard (PadButtonKey): a pad plays as the keys do.
enum class PadButton { kLeft, kUp, kRight, kDown, kA, kB, kX, kY, kStart, kBack, kShoulder };
// Left, Up, Right, Down: the arrows; A: Spacebar (throw); B: Enter (next line, confirm); X: E
// (equip); Y: L (list the items); Start: Q (the quit prompt); Back: D (drop); a shoulder: B
// (recall the waves).
int PadButtonKey(PadButton button);

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Information, Question, Error };

// What the window delivers while the game lets it run (PumpEvents and modal waits).
struct EventHandlers {
  std::function<void(int keyCode)> keyDown;
  std::function<void(int charCode)> keyPress;
  std::function<void()> paint;
  // A gamepad button pressed (a direction: the d-pad, or the stick pushed past its dead zone).
  std::function<void(PadButton)> padButton;
};

// Mixes `frames` stereo frames of 16-bit samples at the device rate into `out`.
using AudioCallback = std::function<void(int16_t* out, int frames)>;

class Backend {
 public:
  virtual ~Backend() = default;

  // Display
  virtual bool OpenDisplay(const std::string& title) = 0;
  virtual void CloseDisplay() = 0;
  // Shows a 640 x 480 frame through the ramp, then waits for the next tick (60 per second).
  virtual void Present(const Surface& frame, const GammaRamp& ramp) = 0;
  // The same as Present for a frame that its owner leaves unchanged until it presents it again:
  // a backend may keep a reference to it instead of a copy.
  virtual void PresentUnchanging(const Surface& frame, const GammaRamp& ramp) {
    Present(frame, ramp);
  }
  // For a progress display that must not slow down the work it shows: whether the display is
  // ready for a new frame (a tick has passed since the last one), and showing a frame at once,
  // without waiting for the next tick.
  virtual bool ReadyForFrame() = 0;
  virtual void PresentNow(const Surface& frame, const GammaRamp& ramp) = 0;
  // False while the window is minimised or hidden.
  virtual bool OwnsDisplay() = 0;
  // Delivers pending key, character and paint events to the handlers.
  virtual void PumpEvents() = 0;
  // True once the player asked to close the window.
  virtual bool QuitRequested() = 0;

  // Keyboard (and the gamepad buttons that stand for keys), cursor, pauses
  virtual bool KeyHeld(int keyCode) = 0;
  virtual void ConfineCursor(bool confine) = 0;
  virtual void Sleep(int milliseconds) = 0;
  virtual void Beep() = 0;

  // Dialogs of the game itself. MessageBox returns true for OK or Yes.
  virtual bool MessageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                          MessageIcon icon) = 0;
  virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultAnswer) = 0;

  // Audio device: false when there is none (the game then runs silent).
  virtual bool OpenAudio(int sampleRate, AudioCallback callback) = 0;
  virtual void LockAudio() = 0;
  virtual void UnlockAudio() = 0;
  virtual void CloseAudio() = 0;

  EventHandlers handlers;
};

// The backend in use; Install replaces it.
Backend& Get();
void Install(std::unique_ptr<Backend> backend);

// Converts RGB565 frames to 0x00RRGGBB through a gamma ramp: one table from every 16-bit colour
// to its corrected 32-bit colour, rebuilt only when the ramp changes, applied row by row. Where
// the processor can look bytes up in a register (AVX-512 VBMI), rows go 32 pixels at a time
// through the three channel tables the big one is made of, with the same result.
class FrameConverter {
 public:
  // `out` holds the frame's rows one after another.
  void Convert(const Surface& frame, const GammaRamp& ramp, uint32_t* out) {
    Convert(frame, ramp, out, size_t(frame.Width()));
  }
  // Row y starts at out + y * pitch (pitch in pixels, at least the frame's width).
  void Convert(const Surface& frame, const GammaRamp& ramp, uint32_t* out, size_t pitch);

 private:
  void Build(const GammaRamp& ramp);

  GammaRamp ramp_{};
  bool built_ = false;
  std::vector<uint32_t> table_;
  // The corrected 8-bit levels of each 5- or 6-bit channel value, 64 bytes each.
  alignas(64) uint8_t red_[64] = {}, green_[64] = {}, blue_[64] = {};
};

}  // namespace platform
