// velmora-sim: runs a scenario script against the game without a window or sound.
//   velmora-sim [--data DIR] [--saves DIR] SCRIPT.scn     (SCRIPT "-" reads standard input)
//   velmora-sim [--data DIR] [--saves DIR] roam N [SEED]  (N ticks of random play on a new game,
//                                                          every invariant checked after each)
//   --saves DIR   where "save" writes and "start load" reads saved games; by default a folder of
//                 the run's own, removed at the end, so that a script never touches the player's
//                 saved games in the data folder
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/data_dir.h"
#include "game/presentation/platform/text.h"
#include "scenario.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: velmora-sim [--data DIR] [--saves DIR] SCRIPT.scn | roam N [SEED]\n");
  return 2;
}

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
  std::string script;
  std::vector<std::string> roam;
  bool savesGiven = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      SetDataDir(argv[++i]);
    } else if (std::strcmp(argv[i], "--saves") == 0 && i + 1 < argc) {
      SetSaveDir(argv[++i]);
      savesGiven = true;
    } else if (script.empty() && std::strcmp(argv[i], "roam") == 0 && i + 1 < argc) {
      script = "roam";
      for (++i; i < argc && roam.size() < 2; ++i) roam.push_back(argv[i]);
      --i;
    } else if (script.empty()) {
      script = argv[i];
    } else {
      return Usage();
    }
  }
  if (script.empty()) return Usage();
  TemporarySaves saves;
  if (!savesGiven) {
    if (!saves.Make()) {
      std::fprintf(stderr, "velmora-sim: cannot make a folder for saved games in %s\n",
                   std::filesystem::temp_directory_path().c_str());
      return 2;
    }
    SetSaveDir(saves.dir);
  }
  platform::SetFontFile(DataFile("\\DejaVuSans.ttf"));
  ScenarioRunner runner(std::cout);
  if (script == "-") return runner.Run(std::cin, "<stdin>");
  if (script == "roam") {
    std::istringstream play("seed " + (roam.size() > 1 ? roam[1] : std::string("1")) +
                            "\nstart new \"roam\"\nroam " + roam[0] + "\n");
    return runner.Run(play, "roam");
  }
  std::ifstream in(script);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open scenario file\n", script.c_str());
    return 2;
  }
  return runner.Run(in, script);
}
