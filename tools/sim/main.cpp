// velmora-sim: runs a scenario script, or plays back a recorded game, without a window or sound.
//   velmora-sim [--data DIR] [--saves DIR] [--record FILE] SCRIPT.scn  (SCRIPT "-": standard input)
//   velmora-sim [--data DIR] --replay FILE [--verify]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "game/core/command_line.h"
#include "game/core/data_dir.h"
#include "game/presentation/platform/text.h"
#include "replay.h"
#include "scenario.h"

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
  if (line.savesDir) SetSaveDir(*line.savesDir);
  platform::SetFontFile(DataFile("\\DejaVuSans.ttf"));
  if (line.replayFile) return RunReplay(*line.replayFile, line.verify, std::cout);
  // Every line out as it is written, so a long walkthrough shows where it is.
  std::cout << std::unitbuf;
  ScenarioRunner runner(std::cout);
  if (line.recordFile) runner.RecordInto(*line.recordFile);
  if (line.script == "-") return runner.Run(std::cin, "<stdin>");
  std::ifstream in(line.script);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open scenario file\n", line.script.c_str());
    return 2;
  }
  return runner.Run(in, line.script);
}
