// A window that wraps another and hands every operation on to it: the base of wrappers (recording,
// replaying, answering dialogs in a benchmark) that change only a few of the operations.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/presentation/platform/platform.h"

namespace platform {

class ForwardingBackend : public Backend {
 public:
  explicit ForwardingBackend(std::unique_ptr<Backend> inner) : inner_(std::move(inner)) {}
  Backend& Inner() { return *inner_; }

  bool OpenDisplay(const std::string& title) override { return inner_->OpenDisplay(title); }
  void CloseDisplay() override { inner_->CloseDisplay(); }
  void Present(const Surface& frame, const GammaRamp& ramp) override {
    inner_->Present(frame, ramp);
  }
  void PresentUnchanging(const Surface& frame, const GammaRamp& ramp) override {
    inner_->PresentUnchanging(frame, ramp);
  }
  bool ReadyForFrame() override { return inner_->ReadyForFrame(); }
  void PresentNow(const Surface& frame, const GammaRamp& ramp) override {
    inner_->PresentNow(frame, ramp);
  }
  bool OwnsDisplay() override { return inner_->OwnsDisplay(); }
  // The wrapped window delivers the events to whoever the game gave this one's handlers.
  void PumpEvents() override {
    inner_->handlers = handlers;
    inner_->PumpEvents();
  }
  bool QuitRequested() override { return inner_->QuitRequested(); }
  bool KeyHeld(int keyCode) override { return inner_->KeyHeld(keyCode); }
  void ConfineCursor(bool confine) override { inner_->ConfineCursor(confine); }
  void Sleep(int milliseconds) override { inner_->Sleep(milliseconds); }
  void Beep() override { inner_->Beep(); }
  bool MessageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                  MessageIcon icon) override {
    return inner_->MessageBox(text, title, buttons, icon);
  }
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultAnswer) override {
    return inner_->InputBox(prompt, title, defaultAnswer);
  }
  bool OpenAudio(int sampleRate, AudioCallback callback) override {
    return inner_->OpenAudio(sampleRate, std::move(callback));
  }
  void LockAudio() override { inner_->LockAudio(); }
  void UnlockAudio() override { inner_->UnlockAudio(); }
  void CloseAudio() override { inner_->CloseAudio(); }

 protected:
  std::unique_ptr<Backend> inner_;
};

}  // namespace platform
