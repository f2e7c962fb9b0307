// Opens the real SDL window (under a virtual X display in CI), presents a known frame and reads
// it back from the renderer. The virtual display has no window manager: the window must still
// come up centred, and full screen must still cover the screen.
#include <cstdio>
#include <string>
#include <vector>

#include "game/presentation/platform/platform.h"
#include "game/presentation/platform/sdl/sdl_backend.h"

// Last: its macros (None, Success) would clash with the names above.
#include <X11/Xlib.h>

namespace {

struct Box {
  int x, y, w, h;
};

// Where the X server shows the one mapped top-level window, and the size of the screen.
bool ShownWindow(Box& window, Box& screen) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  const Window root = DefaultRootWindow(d);
  XWindowAttributes a{};
  XGetWindowAttributes(d, root, &a);
  screen = {0, 0, a.width, a.height};
  Window r = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  bool found = false;
  if (XQueryTree(d, root, &r, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i)
      if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable) {
        window = {a.x, a.y, a.width, a.height};
        found = true;
      }
    if (children) XFree(children);
  }
  XCloseDisplay(d);
  return found;
}

// The X server places and maps the window in its own time: frames are shown (each paced to a
// tick) until the window is where it belongs, for at most two seconds.
int CheckPlacement(const char* what, platform::Backend& backend, const platform::Surface& frame,
                   const Box& want) {
  Box got{-1, -1, 0, 0}, screen{};
  bool shown = false;
  for (int i = 0; i < 120; ++i) {
    shown = ShownWindow(got, screen);
    if (shown && got.x == want.x && got.y == want.y && got.w == want.w && got.h == want.h) return 0;
    backend.PumpEvents();
    backend.Present(frame, platform::IdentityRamp());
  }
  if (!shown) {
    std::fprintf(stderr, "%s: no window shown\n", what);
    return 1;
  }
  std::fprintf(stderr, "%s: window at %d,%d %dx%d, expected %d,%d %dx%d\n", what, got.x, got.y,
               got.w, got.h, want.x, want.y, want.w, want.h);
  return 1;
}

// Full screen, and the way the player left it, remembered when the window has closed.
int FullScreen() {
  platform::SdlOptions options;
  options.fullscreen = true;
  options.vsync = false;
  auto backend = platform::MakeSdlBackend(options);
  if (!backend->OpenDisplay("Velmora smoke test")) {
    std::fprintf(stderr, "could not open the display full screen\n");
    return 1;
  }
  platform::Surface frame(platform::kScreenWidth, platform::kScreenHeight);
  Box window{}, screen{};
  ShownWindow(window, screen);
  int failures = CheckPlacement("full screen", *backend, frame, screen);
  backend->CloseDisplay();
  if (platform::IsFullscreen(*backend) != true) {
    std::fprintf(stderr, "the closed window does not tell it was full screen\n");
    ++failures;
  }
  std::printf("%s\n", failures ? "full-screen smoke test failed" : "full-screen smoke test passed");
  return failures ? 1 : 0;
}

}  // namespace

// sdl_smoke: the frame and the centred window; sdl_smoke --fullscreen: a full-screen window
// covers the screen (one window to a process, as in the game).
int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--fullscreen") return FullScreen();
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
  Box window{}, screen{};
  ShownWindow(window, screen);
  failures += CheckPlacement(
      "windowed", *backend, frame,
      {(screen.w - platform::kScreenWidth) / 2, (screen.h - platform::kScreenHeight) / 2,
       platform::kScreenWidth, platform::kScreenHeight});
  backend->CloseDisplay();
  std::printf("%s\n", failures ? "smoke test failed" : "smoke test passed");
  return failures ? 1 : 0;
}
