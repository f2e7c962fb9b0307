/*
 * Runs the scripted backend: a virtual clock moved only by Sleep, a timeline of actions run once
 * the clock reaches them, and queued key and character events that PumpEvents delivers. Present
 * and PresentUnchanging both end in Presented, which stamps the clock, counts the frame and marks
 * the converted copy stale, so LastFrame converts through the ramp only when asked.
 */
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
  // Skips a self-copy when the caller hands back LastSource() itself; clearing kept_ makes this
  // copy the frame LastSource returns.
  if (&frame != &lastSource_) lastSource_ = frame;
  kept_ = nullptr;
  Presented(ramp);
}

void HeadlessBackend::PresentUnchanging(const Surface& frame, const GammaRamp& ramp) {
  kept_ = &frame;
  Presented(ramp);
}

void HeadlessBackend::Presented(const GammaRamp& ramp) {
  lastPresentMs_ = nowMs_;
  lastFrameStale_ = true;
  lastRamp_ = ramp;
  ++presentCount_;
  if (onPresent) onPresent(*this);
}

bool HeadlessBackend::ReadyForFrame() {
  // 1000 / 60 is 16 in integer steps: after a present at 100 ms the next frame is ready at 116.
  return presentCount_ == 0 || nowMs_ >= lastPresentMs_ + 1000 / 60;
}

const std::vector<uint32_t>& HeadlessBackend::LastFrame() const {
  if (lastFrameStale_) {
    const Surface& source = LastSource();
    lastFrame_.resize(size_t(source.Width()) * size_t(source.Height()));
    converter_.Convert(source, lastRamp_, lastFrame_.data());
    lastFrameStale_ = false;
  }
  return lastFrame_;
}

void HeadlessBackend::RunTimeline() {
  while (!timeline_.empty() && timeline_.begin()->first <= nowMs_) {
    // The action is moved out and erased before it runs, so it may call At or Sleep without
    // breaking this loop; actions it schedules at or before now run in this same pass.
    auto action = std::move(timeline_.begin()->second);
    timeline_.erase(timeline_.begin());
    action();
  }
}

void HeadlessBackend::PumpEvents() {
  RunTimeline();
  if (onPump) onPump();
  // Events that a handler queues while this loop runs are delivered in this same pump.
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
  // Zero or negative leaves the clock alone but still runs actions that are due.
  if (milliseconds > 0) nowMs_ += uint64_t(milliseconds);
  RunTimeline();
}

bool HeadlessBackend::MessageBox(const std::string& text, const std::string& title, MessageButtons,
                                 MessageIcon) {
  messages_.push_back({text, title});
  // The text is recorded even when no answer is queued.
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
