// The scenario runner's script reading: each line split into words (quoted texts and escapes), and
// the commands that need no game run with their arguments checked. A bad line is reported with
// the script's name and line; nothing crashes. Scripts that would start a game or write blank maps
// are left out (they read and write whole worlds).
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "fuzz_support.h"
#include "game/core/data_dir.h"
#include "game/core/game_state.h"
#include "game/presentation/platform/headless/headless_backend.h"
#include "tools/sim/scenario.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetSaveDir(fuzz::TheScratch().Dir());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string script(fuzz::Bytes(data, size));
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    try {
      SplitScenarioLine(line);
    } catch (const std::invalid_argument&) {
    }
  }
  if (script.find("start") != std::string::npos || script.find("maps") != std::string::npos)
    return 0;
  ResetState();
  std::ostringstream out;
  ScenarioRunner runner(out);
  std::istringstream in(script);
  const int result = runner.Run(in, "fuzz.scn");
  if (result < 0 || result > 2) std::abort();
  return 0;
}
