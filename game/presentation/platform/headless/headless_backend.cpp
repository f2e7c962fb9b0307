#include "game/presentation/platform/headless/headless_backend.h"

namespace platform {

void HeadlessBackend::SetKeyHeld(int keyCode, bool held) {
  if (held)
    held_.insert(keyCode);
  else
    held_.erase(keyCode);
}

bool HeadlessBackend::OpenDisplay(const std::string&) {
  open_ = true;
  return true;
}

void HeadlessBackend::Present(const Surface& frame, const GammaRamp& ramp) {
  lastFrame_.resize(size_t(frame.Width()) * size_t(frame.Height()));
  converter_.Convert(frame, ramp, lastFrame_.data());
  lastSource_ = frame;
  lastRamp_ = ramp;
  ++presentCount_;
  if (onPresent) onPresent(*this);
}

void HeadlessBackend::RunTimeline() {
  while (!timeline_.empty() && timeline_.begin()->first <= nowMs_) {
    auto action = std::move(timeline_.begin()->second);
    timeline_.erase(timeline_.begin());
    action();
  }
}

void HeadlessBackend::PumpEvents() {
  RunTimeline();
  if (onPump) onPump();
  while (!pending_.empty()) {
    Event e = pending_.front();
    pending_.pop_front();
    if (e.kind == Event::kKeyDown) {
      if (handlers.keyDown) handlers.keyDown(e.code);
    } else if (handlers.keyPress) {
      handlers.keyPress(e.code);
    }
  }
}

void HeadlessBackend::Sleep(int milliseconds) {
  if (milliseconds > 0) nowMs_ += uint64_t(milliseconds);
  RunTimeline();
}

bool HeadlessBackend::MessageBox(const std::string& text, const std::string& title, MessageButtons,
                                 MessageIcon) {
  messages_.push_back({text, title});
  if (messageAnswers.empty()) return true;
  bool answer = messageAnswers.front();
  messageAnswers.pop_front();
  return answer;
}

std::optional<std::string> HeadlessBackend::InputBox(const std::string& prompt,
                                                     const std::string& title, const std::string&) {
  messages_.push_back({prompt, title});
  if (inputAnswers.empty()) return std::nullopt;
  auto answer = inputAnswers.front();
  inputAnswers.pop_front();
  return answer;
}

}  // namespace platform
