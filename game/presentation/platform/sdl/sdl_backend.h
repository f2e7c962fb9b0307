// The real backend: an SDL window (full screen by default, 640 x 480 scaled with its aspect kept
// and sharp pixels), the keyboard, message boxes and one audio device.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "game/presentation/platform/platform.h"

namespace platform {

struct SdlOptions {
  bool fullscreen = true;
  bool vsync = true;
  // Keep a copy of every presented frame as read back from the renderer (for the smoke test).
  bool captureFrames = false;
  // Wait between ticks by polling the clock instead of sleeping: only to measure what the
  // sleeping saves.
  bool waitByPolling = false;
  // Where F12 writes its screenshots; none when empty.
  std::filesystem::path screenshotFolder;
};

// The exit status of the game when its display connection goes away under it (the X server
// stopped): it ends at once with a message on standard error.
inline constexpr int kExitDisplayLost = 3;

// Creates the SDL backend; SDL itself starts when the display or audio is opened.
std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options = {});

// Reads back the last presented frame from the window as 0x00RRGGBB (640 x 480); used by the
// smoke test to check that what was presented reached the screen.
bool ReadBackLastFrame(Backend& backend, std::vector<uint32_t>& out);

// Whether an SDL backend's window is full screen now (the player may have switched with
// Alt+Enter); nullopt for any other backend or before the window opened. After the
// window closed, as it was then.
std::optional<bool> IsFullscreen(Backend& backend);

// Switches SdlOptions::waitByPolling of an SDL backend; false for any other backend.
bool SetWaitByPolling(Backend& backend, bool polling);

}  // namespace platform
