// Opens the real SDL window (under a virtual X display in CI), presents a known frame and reads
// it back from the renderer.
#include <cstdio>
#include <vector>

#include "game/presentation/platform/platform.h"
#include "game/presentation/platform/sdl/sdl_backend.h"

int main() {
  platform::SdlOptions options;
  options.fullscreen = false;
  options.vsync = false;
  options.captureFrames = true;
  auto backend = platform::MakeSdlBackend(options);
  if (!backend->OpenDisplay("Velmora smoke test")) {
    std::fprintf(stderr, "could not open the display\n");
    return 1;
  }
  platform::Surface frame(platform::kScreenWidth, platform::kScreenHeight);
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x)
      frame.At(x, y) = x < 320 ? (y < 240 ? 0xF800 : 0x07E0) : (y < 240 ? 0x001F : 0xFFFF);
  auto ramp = platform::IdentityRamp();
  for (int i = 0; i < 3; ++i) {
    backend->PumpEvents();
    backend->Present(frame, ramp);
  }
  std::vector<uint32_t> shown;
  if (!platform::ReadBackLastFrame(*backend, shown)) {
    std::fprintf(stderr, "could not read the frame back\n");
    return 1;
  }
  struct Probe {
    int x, y;
    uint32_t want;
  } probes[] = {
      {100, 100, 0xFF0000}, {100, 400, 0x00FF00}, {500, 100, 0x0000FF}, {500, 400, 0xFFFFFF}};
  int failures = 0;
  for (auto p : probes) {
    uint32_t got = shown[size_t(p.y) * platform::kScreenWidth + p.x];
    if (got != p.want) {
      std::fprintf(stderr, "pixel (%d, %d) is %06X, expected %06X\n", p.x, p.y, got, p.want);
      ++failures;
    }
  }
  backend->CloseDisplay();
  std::printf("%s\n", failures ? "smoke test failed" : "smoke test passed");
  return failures ? 1 : 0;
}
