// Start-up, world loading, the play tick, the frame conversion and the scenario runner's memory,
// each measured next to a reference taken in the same run. The machines here are shared and
// noisy, so every figure is the median of several repetitions of the process's own CPU time, and
// the summary at the end gives each figure against its reference as a ratio.
//
//   bench_game [google benchmark flags]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/data_dir.h"
#include "game/core/game_state.h"
#include "game/core/startup.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/gamma.h"
#include "game/presentation/platform/headless/headless_backend.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/platform/text.h"
#include "game/presentation/surfaces.h"
#include "game/world/globe.h"
#include "game/world/load_world.h"
#include "world/map_file.h"

extern char** environ;

namespace {

platform::HeadlessBackend* InstallHeadless() {
  auto backend = std::make_unique<platform::HeadlessBackend>();
  platform::HeadlessBackend* raw = backend.get();
  platform::Install(std::move(backend));
  return raw;
}

// A new game as the program starts one, up to the end of its load handler.
platform::HeadlessBackend* NewGame() {
  ResetState();
  platform::HeadlessBackend* screen = InstallHeadless();
  SetStartSeed(1);
  Game.SaveFileName.clear();
  FormLoad(false);
  return screen;
}

// --- World loading --------------------------------------------------------------------------

// The reference: the bytes of the 195 map files, read as LoadWorld reads them.
void BM_ReadMapFiles(benchmark::State& state) {
  std::vector<char> buffer;
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (int n = 0; n < kMapCount; ++n)
      bytes += ReadFileBytes(MapsDir() / GameMapFileName(n), buffer).size();
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_ReadMapFiles)->Unit(benchmark::kMillisecond);

// The first load of all 195 maps: cells, edges, grass, saved cells and placed objects.
void BM_LoadWorld(benchmark::State& state) {
  ResetState();
  InstallHeadless();
  for (auto _ : state) {
    state.PauseTiming();
    Game.MapReload.fill(0);
    Frame.LoopStarted = 0;
    state.ResumeTiming();
    LoadWorld();
  }
  state.counters["long cells"] = double(Game.MapCells.LongTextCount());
}
BENCHMARK(BM_LoadWorld)->Unit(benchmark::kMillisecond);

// From the load handler of a new game to its first frame on the screen.
void BM_NewGameToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    NewGame();
    RunTick();
  }
}
BENCHMARK(BM_NewGameToFirstFrame)->Unit(benchmark::kMillisecond);

// --- The play tick --------------------------------------------------------------------------

// Map 189 seen from (45, 45): three sentries and three machines in view, walking left and right
// along a row, so that steps, the camera, sentries, machines and waves all run.
constexpr int kBusyGlobeX = 16, kBusyGlobeY = 4, kBusyX = 45, kBusyY = 45;

platform::HeadlessBackend* BusyMap() {
  platform::HeadlessBackend* screen = NewGame();
  Game.GlobePos = PositionPair{float(kBusyGlobeX), float(kBusyGlobeY)};
  EnterGlobeCell();
  Game.PlayerPos = PositionPair{float(kBusyX), float(kBusyY)};
  UpdateCamera();
  return screen;
}

void BM_PlayTick(benchmark::State& state) {
  platform::HeadlessBackend* screen = BusyMap();
  const uint8_t tries = Game.TriesLeft;
  int64_t ticks = 0;
  for (auto _ : state) {
    // Forty ticks left, forty right: about eight steps each way.
    const bool left = (ticks / 40) % 2 == 0;
    screen->SetKeyHeld(platform::kKeyLeft, left);
    screen->SetKeyHeld(platform::kKeyRight, !left);
    RunTick();
    PumpWindowEvents();
    ++ticks;
  }
  if (Game.TriesLeft != tries || Game.CurrentMap != 189)
    state.SkipWithError("the character left the busy map or lost a try");
  state.counters["ticks/s"] = benchmark::Counter(double(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayTick)->Unit(benchmark::kMicrosecond);

// The reference: drawing and presenting the same view, without the rest of the tick.
void BM_DrawAndPresent(benchmark::State& state) {
  BusyMap();
  for (auto _ : state) {
    DrawFrame(40, 30, 16, 16, TileSheet, Mainsurf);
    blt();
  }
}
BENCHMARK(BM_DrawAndPresent)->Unit(benchmark::kMicrosecond);

// --- The frame conversion -------------------------------------------------------------------

struct ScreenFrame {
  platform::Surface source{platform::kScreenWidth, platform::kScreenHeight};
  platform::GammaRamp ramp{};
  std::vector<uint32_t> out =
      std::vector<uint32_t>(size_t(platform::kScreenWidth) * platform::kScreenHeight);
};

// The busy view under a region's colour cast.
ScreenFrame BusyFrame() {
  BusyMap();
  DrawFrame(40, 30, 16, 16, TileSheet, Mainsurf);
  ScreenFrame f;
  platform::CopyRect(f.source, 0, 0, Mainsurf, {16, 16, 656, 496}, false);
  SetGamma(-20, 10, 35);
  f.ramp = CurrentRamp();
  return f;
}

void BM_ConvertFrame(benchmark::State& state) {
  ScreenFrame f = BusyFrame();
  platform::FrameConverter converter;
  for (auto _ : state) {
    converter.Convert(f.source, f.ramp, f.out.data());
    benchmark::DoNotOptimize(f.out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ConvertFrame)->Unit(benchmark::kMicrosecond);

// The reference: copying the converted 32-bit frame.
void BM_MemcpyFrame(benchmark::State& state) {
  ScreenFrame f = BusyFrame();
  std::vector<uint32_t> copy(f.out.size(), 1);
  for (auto _ : state) {
    std::memcpy(copy.data(), f.out.data(), f.out.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);

// --- velmora-sim as a process ---------------------------------------------------------------

struct ChildRun {
  double seconds = 0;  // wall time
  long peakKiB = 0;    // the child's own peak resident memory (VmHWM)
  bool ok = false;
};

std::filesystem::path ProgramDir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

ChildRun RunSim(const std::string& script) {
  static const std::filesystem::path dir = [] {
    char name[] = "/tmp/velmora_bench_XXXXXX";
    const char* made = mkdtemp(name);
    return std::filesystem::path(made ? made : "/tmp");
  }();
  const std::filesystem::path file = dir / "run.scn";
  std::ofstream(file) << script;
  const std::string sim = (ProgramDir() / "velmora-sim").string();
  const std::string fileName = file.string();
  char* argv[] = {const_cast<char*>(sim.c_str()), const_cast<char*>(fileName.c_str()), nullptr};
  const std::string outName = (dir / "out.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, sim.c_str(), &actions, nullptr, argv, environ) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      // The child's own count: wait4's figure would include this process, whose memory the
      // child shared until it started the program.
      std::ifstream out(outName);
      std::string word;
      while (out >> word)
        if (word == "memory:") out >> run.peakKiB;
    }
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// velmora-sim with a script that only starts a new game: the peak memory of the whole process.
void SimProcess(benchmark::State& state, const std::string& script) {
  ChildRun last;
  for (auto _ : state) {
    last = RunSim(script);
    if (!last.ok) {
      state.SkipWithError("velmora-sim failed");
      break;
    }
    state.SetIterationTime(last.seconds);
  }
  state.counters["peak MiB"] = double(last.peakKiB) / 1024;
}
void BM_SimStart(benchmark::State& state) { SimProcess(state, "start\nmemory\n"); }
// The reference: the same process with nothing to do.
void BM_SimNothing(benchmark::State& state) { SimProcess(state, "seed 1\nmemory\n"); }
BENCHMARK(BM_SimStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SimNothing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// --- Summary --------------------------------------------------------------------------------

// Keeps the median of every benchmark (CPU time, or the manual time of the process runs) and
// its counters for the summary.
class Collector : public benchmark::ConsoleReporter {
 public:
  struct Figure {
    double time = 0;  // in the benchmark's unit
    std::string unit;
    std::map<std::string, double> counters;
  };
  std::map<std::string, Figure> figures;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      const std::string name = r.run_name.function_name;
      if (r.run_type != Run::RT_Aggregate && figures.count(name) && r.repetitions > 1) continue;
      Figure f;
      f.time = r.run_name.str().find("manual_time") != std::string::npos ? r.GetAdjustedRealTime()
                                                                         : r.GetAdjustedCPUTime();
      f.unit = benchmark::GetTimeUnitString(r.time_unit);
      for (const auto& [k, c] : r.counters) f.counters[k] = c.value;
      figures[name] = f;
    }
  }
};

void Line(const char* what, double value, const char* unit, const char* reference, double ref,
          const char* target, bool met) {
  std::printf("%-34s %10.3f %-3s %-24s %10.3f %-3s %7.2fx   %-22s %s\n", what, value, unit,
              reference, ref, unit, ref > 0 ? value / ref : 0.0, target, met ? "met" : "NOT MET");
}

void Summary(const Collector& c) {
  auto get = [&](const char* n) -> const Collector::Figure* {
    auto it = c.figures.find(n);
    return it == c.figures.end() ? nullptr : &it->second;
  };
  double load[3] = {0, 0, 0};
  getloadavg(load, 3);
  std::printf("\nSummary (medians; load average %.2f %.2f %.2f on %ld cores)\n", load[0], load[1],
              load[2], sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("%-34s %14s %-24s %14s %8s   %-22s\n", "figure", "", "reference", "", "ratio",
              "target");
  const auto *read = get("BM_ReadMapFiles"), *world = get("BM_LoadWorld"),
             *newGame = get("BM_NewGameToFirstFrame"), *tick = get("BM_PlayTick"),
             *draw = get("BM_DrawAndPresent"), *convert = get("BM_ConvertFrame"),
             *copy = get("BM_MemcpyFrame"), *sim = get("BM_SimStart"), *bare = get("BM_SimNothing");
  if (read && world)
    Line("LoadWorld, 195 maps (ms)", world->time, "ms", "read the 195 files", read->time,
         "at most 3x", world->time <= 3 * read->time);
  if (read && newGame)
    Line("new game to first frame (ms)", newGame->time, "ms", "read the 195 files", read->time,
         "under 120 ms", newGame->time < 120);
  if (tick && draw) {
    const double perSecond = 1e6 / tick->time;
    Line("play tick, busy map (us)", tick->time, "us", "draw and present", draw->time, "", true);
    std::printf("%-34s %10.0f %-3s %-24s %10s %-3s %8s   %-22s %s\n", "  = ticks per second",
                perSecond, "", "", "", "", "", "at least 15000",
                perSecond >= 15000 ? "met" : "NOT MET");
  }
  if (convert && copy)
    Line("frame conversion with gamma (us)", convert->time, "us", "memcpy of the frame", copy->time,
         "at most 2x", convert->time <= 2 * copy->time);
  if (sim && bare) {
    const double peak = sim->counters.at("peak MiB"), base = bare->counters.at("peak MiB");
    std::printf("%-34s %10.1f %-3s %-24s %10.1f %-3s %7.2fx   %-22s %s\n",
                "velmora-sim start, peak memory", peak, "MiB", "velmora-sim, no game", base, "MiB",
                peak / base, "under 32 MiB", peak < 32 ? "met" : "NOT MET");
    Line("velmora-sim start, wall time (ms)", sim->time, "ms", "velmora-sim, no game", bare->time,
         "", true);
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::SetFontFile(DataFile("\\DejaVuSans.ttf"));
  // Repetitions unless asked otherwise: medians tame the noise of a shared machine.
  std::vector<char*> args(argv, argv + argc);
  std::string reps = "--benchmark_repetitions=5";
  bool hasReps = false;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0) hasReps = true;
  if (!hasReps) args.push_back(reps.data());
  std::string aggregates = "--benchmark_display_aggregates_only=true";
  args.push_back(aggregates.data());
  int n = int(args.size());
  benchmark::Initialize(&n, args.data());
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  Summary(collector);
  benchmark::Shutdown();
  return 0;
}
