// A backend without window and without waiting, for tests and the scenario runner: a virtual
// clock that Sleep advances, key state and typed characters from a script, the last presented
// frame kept for inspection (converted through its ramp only when asked for), dialogs answered
// from queues.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/presentation/platform/platform.h"

namespace platform {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend() = default;

  // --- Script -------------------------------------------------------------------------------
  uint64_t NowMs() const { return nowMs_; }
  void SetKeyHeld(int keyCode, bool held);
  // Delivered at the next PumpEvents.
  void QueueKeyDown(int keyCode) { pending_.push_back({Event::kKeyDown, keyCode}); }
  void QueueChar(int charCode) { pending_.push_back({Event::kChar, charCode}); }
  // Runs `action` once the virtual clock has reached `ms` (checked by Sleep and PumpEvents).
  void At(uint64_t ms, std::function<void()> action) { timeline_.emplace(ms, std::move(action)); }
  // Called on every PumpEvents, after the timeline; lets a runner react to modal waits.
  std::function<void()> onPump;
  // Answers for dialogs; when a queue is empty a message box answers OK/Yes and an input box
  // is cancelled.
  std::deque<bool> messageAnswers;
  std::deque<std::optional<std::string>> inputAnswers;
  void RequestQuit() { quit_ = true; }

  // --- What the game did ---------------------------------------------------------------------
  int PresentCount() const { return presentCount_; }
  // The last presented frame after gamma, 0x00RRGGBB, 640 x 480; empty before the first present.
  // Nobody looks at most frames, so a frame is converted only when it is asked for.
  const std::vector<uint32_t>& LastFrame() const;
  // The 565 frame as handed to Present (before gamma).
  const Surface& LastSource() const { return kept_ ? *kept_ : lastSource_; }
  const GammaRamp& LastRamp() const { return lastRamp_; }
  std::function<void(const HeadlessBackend&)> onPresent;
  struct Message {
    std::string text, title;
  };
  const std::vector<Message>& Messages() const { return messages_; }
  int BeepCount() const { return beeps_; }
  bool DisplayOpen() const { return open_; }
  void SetOwnsDisplay(bool owns) { owns_ = owns; }
  bool CursorConfined() const { return confined_; }

  // --- Backend -------------------------------------------------------------------------------
  bool OpenDisplay(const std::string& title) override;
  void CloseDisplay() override { open_ = false; }
  void Present(const Surface& frame, const GammaRamp& ramp) override;
  // Keeps a reference instead of a copy: the frame stays as it is until presented again.
  void PresentUnchanging(const Surface& frame, const GammaRamp& ramp) override;
  // Ready once a tick of the virtual clock has passed since the last frame (or before the first).
  bool ReadyForFrame() override;
  void PresentNow(const Surface& frame, const GammaRamp& ramp) override { Present(frame, ramp); }
  bool OwnsDisplay() override { return owns_; }
  void PumpEvents() override;
  bool QuitRequested() override { return quit_; }
  bool KeyHeld(int keyCode) override { return held_.count(keyCode) != 0; }
  void ConfineCursor(bool confine) override { confined_ = confine; }
  void Sleep(int milliseconds) override;
  void Beep() override { ++beeps_; }
  bool MessageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                  MessageIcon icon) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultAnswer) override;
  bool OpenAudio(int, AudioCallback) override { return false; }
  void LockAudio() override {}
  void UnlockAudio() override {}
  void CloseAudio() override {}

 private:
  struct Event {
    enum Kind { kKeyDown, kChar } kind;
    int code;
  };
  void RunTimeline();

  uint64_t nowMs_ = 0;
  std::set<int> held_;
  std::deque<Event> pending_;
  std::multimap<uint64_t, std::function<void()>> timeline_;
  bool quit_ = false;
  bool open_ = false;
  bool owns_ = true;
  bool confined_ = false;
  int presentCount_ = 0;
  uint64_t lastPresentMs_ = 0;
  int beeps_ = 0;
  mutable std::vector<uint32_t> lastFrame_;
  mutable bool lastFrameStale_ = false;
  mutable FrameConverter converter_;
  Surface lastSource_;
  const Surface* kept_ = nullptr;  // the last frame when it was presented unchanging
  GammaRamp lastRamp_{};
  void Presented(const GammaRamp& ramp);
  std::vector<Message> messages_;
};

}  // namespace platform
