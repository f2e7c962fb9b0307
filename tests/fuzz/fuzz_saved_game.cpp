// Reading a saved game. A bad file stops with the save's error naming the file; a file that reads
// saves back to bytes that read and save again to the same bytes.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "game/core/data_dir.h"
#include "game/core/game_state.h"
#include "game/core/saved_game.h"
#include "game/presentation/platform/headless/headless_backend.h"

namespace {
std::string Saved(const std::string& name) {
  SaveGame(name);
  std::ifstream in(fuzz::TheScratch().Dir() / (name + ".vsg"), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ResetState();
  platform::Install(std::make_unique<platform::HeadlessBackend>());
  SetSaveDir(fuzz::TheScratch().Dir());
  // Three kept cells on two maps, as world loading lists them.
  Game.SavedCells[0] = {10, 20, 5};
  Game.SavedCells[1] = {11, 20, 5};
  Game.SavedCells[2] = {3, 89, 119};
  Game.SavedCellCount = 3;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::TheScratch().Put("fuzz.vsg", data, size);
  try {
    LoadGame("fuzz");
  } catch (const SaveGameError& e) {
    if (std::string_view(e.what()).find(file.string()) == std::string_view::npos) std::abort();
    return 0;
  }
  const std::string first = Saved("first");
  LoadGame("first");
  if (Saved("second") != first) std::abort();
  return 0;
}
