// velmora-sim: runs a scenario script, plays back a recorded game, or plays at random, without a
// window or sound.
//   velmora-sim [--data DIR] [--saves DIR] [--record FILE] SCRIPT.scn  (SCRIPT "-": standard input)
//   velmora-sim [--data DIR] [--saves DIR] roam TICKS [SEED]  (random play, every invariant
//                                                            checked after each tick)
//   velmora-sim [--data DIR] --replay FILE [--verify]
// Saved games go to --saves DIR, or by default to a folder of the run's own, removed at the end,
// so that a script never touches the player's saved games in the data folder.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/command_line.h"
#include "game/core/data_dir.h"
#include "game/presentation/platform/text.h"
#include "replay.h"
#include "scenario.h"

namespace {

// A folder of the run's own for saved games, removed with everything in it at the end.
struct TemporarySaves {
  std::filesystem::path dir;
  bool Make() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora_sim_saves_XXXXXX");
    if (!mkdtemp(pattern.data())) return false;
    dir = pattern;
    return true;
  }
  ~TemporarySaves() {
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const SimCommandLine line = ParseSimCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case CommandAction::kHelp:
      std::fputs(SimHelp().c_str(), stdout);
      return 0;
    case CommandAction::kVersion:
      std::fputs(VersionLine("velmora-sim").c_str(), stdout);
      return 0;
    case CommandAction::kUsage:
      std::fprintf(stderr, "velmora-sim: %s\n%s", line.error.c_str(), SimUsage().c_str());
      return 2;
    case CommandAction::kRun:
      break;
  }
  if (line.dataDir) SetDataDir(*line.dataDir);
  TemporarySaves saves;
  if (line.saveDir) {
    SetSaveDir(*line.saveDir);
  } else if (saves.Make()) {
    SetSaveDir(saves.dir);
  } else {
    std::fprintf(stderr, "velmora-sim: cannot make a folder for saved games in %s\n",
                 std::filesystem::temp_directory_path().c_str());
    return 2;
  }
  platform::SetFontFile(DataFile("\\DejaVuSans.ttf"));
  if (line.replayFile) return RunReplay(*line.replayFile, line.verify, std::cout);
  ScenarioRunner runner(std::cout);
  if (line.roamTicks) {
    std::istringstream play("seed " + std::to_string(line.roamSeed) +
                            "\nstart new \"roam\"\nroam " + std::to_string(*line.roamTicks) + "\n");
    return runner.Run(play, "roam");
  }
  if (line.recordFile) runner.RecordInto(*line.recordFile);
  if (line.script == "-") return runner.Run(std::cin, "<stdin>");
  std::ifstream in(line.script);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open scenario file\n", line.script.c_str());
    return 2;
  }
  return runner.Run(in, line.script);
}
