// The game's world loading of one map file: the cells split, placed objects, lifts, sentries and
// machines found. The first byte picks the map (each has its own tables), the rest is its file.
// A bad file must stop with the game's error naming the file, nothing else.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "game/core/data_dir.h"
#include "game/core/fatal.h"
#include "game/core/game_state.h"
#include "game/presentation/platform/headless/headless_backend.h"
#include "game/world/load_world.h"
#include "world/map_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto maps = fuzz::TheScratch().Dir();
  auto blank = std::make_unique<MapGrid>();
  for (auto& row : *blank)
    for (auto& cell : row) cell = ".";
  for (int n = 0; n < kMapCount; ++n) WriteMapFile(maps / GameMapFileName(n), *blank);
  platform::Install(std::make_unique<platform::HeadlessBackend>());
  SetMapsDir(maps);
  return 0;
}

namespace {

// A fresh game state before each input. Only the fuzzed map is ever loaded, so only its cells are
// emptied: clearing all of the world's cells each time cost most of the run.
void ResetForMap(int map) {
  MapCellStore cells = std::move(Game.MapCells);
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c) cells(map, r, c) = "";
  Game = GameState{};
  Game.MapCells = std::move(cells);
  Frame = FrameState{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int map = data[0] % kMapCount;
  const std::string name = GameMapFileName(map);
  const auto file = fuzz::TheScratch().Put(name, data + 1, size - 1);
  ResetForMap(map);
  for (int n = 0; n < kMapCount; ++n) Game.MapReload[size_t(n)] = n == map ? kFalse : kTrue;
  try {
    LoadWorld();
  } catch (const FatalGameError& e) {
    if (std::string_view(e.what()).find(name) == std::string_view::npos) {
      std::fprintf(stderr, "the error does not name %s: %s\n", name.c_str(), e.what());
      std::abort();
    }
  }
  return 0;
}
