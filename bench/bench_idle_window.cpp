// The game standing still in its window: a new game runs its frame loop in the real SDL window
// (windowed, no vertical sync) for ten seconds, and the process's own CPU accounting tells how
// much of a core the waiting between ticks costs; the tick count tells whether the loop keeps 60
// ticks a second. The reference is the same loop waiting by polling the clock, as it once did.
//
//   bench_idle_window [seconds]          (needs a display: xvfb-run -a bench_idle_window)
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "game/core/data_dir.h"
#include "game/core/fatal.h"
#include "game/core/game_state.h"
#include "game/core/startup.h"
#include "game/presentation/platform/forwarding_backend.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/platform/sdl/sdl_backend.h"
#include "game/presentation/platform/text.h"

namespace {

// The real window, with the start-up message boxes answered at once.
class Window : public platform::ForwardingBackend {
 public:
  explicit Window(std::unique_ptr<platform::Backend> real) : ForwardingBackend(std::move(real)) {}
  void Beep() override {}
  bool MessageBox(const std::string&, const std::string&, platform::MessageButtons,
                  platform::MessageIcon) override {
    return true;
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
};

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Run {
  double cpuShare;  // of one core
  double ticksPerSecond;
};

// The frame loop of Init, for a fixed time.
Run StandStill(double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const double cpu0 = CpuSeconds();
  const int32_t frames0 = Game.FrameCount;
  while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
    RunTick();
    PumpWindowEvents();
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  return {(CpuSeconds() - cpu0) / wall, double(Game.FrameCount - frames0) / wall};
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    std::printf("bench_idle_window: no display; run it as xvfb-run -a %s\n", argv[0]);
    return 0;
  }
  platform::SdlOptions options;
  options.fullscreen = false;
  options.vsync = false;
  auto owned = std::make_unique<Window>(platform::MakeSdlBackend(options));
  Window* window = owned.get();
  platform::Install(std::move(owned));
  platform::SetFontFile(DataFile("\\DejaVuSans.ttf"));
  try {
    Game.MusicOff = kTrue;
    FormLoad(false);
    // Let the window settle before measuring.
    StandStill(1.0);
    const Run idle = StandStill(seconds);
    platform::SetWaitByPolling(window->Inner(), true);
    const Run polled = StandStill(seconds / 2);
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf(
        "\nThe game standing still in its window, no vertical sync (%.0f s; load average "
        "%.2f %.2f %.2f)\n",
        seconds, load[0], load[1], load[2]);
    std::printf(
        "%-34s %9.1f %% of a core   %-26s %9.1f %%   ratio %5.2fx   target at most 5 %%: %s\n",
        "CPU of the process", 100 * idle.cpuShare, "polling the clock instead",
        100 * polled.cpuShare, idle.cpuShare / polled.cpuShare,
        idle.cpuShare <= 0.05 ? "met" : "NOT MET");
    std::printf(
        "%-34s %9.2f /s            %-26s %9.2f /s   ratio %5.2fx   target 60 a second: %s\n",
        "ticks", idle.ticksPerSecond, "polling the clock instead", polled.ticksPerSecond,
        idle.ticksPerSecond / polled.ticksPerSecond,
        idle.ticksPerSecond > 59.5 && idle.ticksPerSecond < 60.5 ? "met" : "NOT MET");
  } catch (const FatalGameError& e) {
    std::fprintf(stderr, "bench_idle_window: %s\n", e.what());
    return 1;
  }
  return 0;
}
