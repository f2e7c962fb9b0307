// velmora-sim: runs a scenario script against the game without a window or sound.
//   velmora-sim [--data DIR] [--saves DIR] SCRIPT.scn     (SCRIPT "-" reads standard input)
// --saves keeps the saved games in a folder of their own instead of the data folder.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "game/core/data_dir.h"
#include "game/presentation/platform/text.h"
#include "scenario.h"

int main(int argc, char** argv) {
  std::string script;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      SetDataDir(argv[++i]);
    } else if (std::strcmp(argv[i], "--saves") == 0 && i + 1 < argc) {
      SetSaveDir(argv[++i]);
    } else if (script.empty()) {
      script = argv[i];
    } else {
      std::fprintf(stderr, "usage: velmora-sim [--data DIR] [--saves DIR] SCRIPT.scn\n");
      return 2;
    }
  }
  if (script.empty()) {
    std::fprintf(stderr, "usage: velmora-sim [--data DIR] [--saves DIR] SCRIPT.scn\n");
    return 2;
  }
  platform::SetFontFile(DataFile("\\DejaVuSans.ttf"));
  // Every line out as it is written, so a long walkthrough shows where it is.
  std::cout << std::unitbuf;
  ScenarioRunner runner(std::cout);
  if (script == "-") return runner.Run(std::cin, "<stdin>");
  std::ifstream in(script);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open scenario file\n", script.c_str());
    return 2;
  }
  return runner.Run(in, script);
}
