/*
 * Gives each test its own temporary maps folder. Map hands out grids that start as all floor, and
 * Write turns every map into a file there and points map loading at it. Edits made after Write are
 * not seen until Write runs again.
 */
#include "fixture_maps.h"

#include <unistd.h>

#include <memory>

#include "game/core/data_dir.h"
#include "game/core/game_state.h"
#include "game/presentation/platform/headless/headless_backend.h"
#include "game/presentation/platform/text.h"

FixtureMaps::FixtureMaps() {
  // The process id and the object's address keep the folders of parallel runs and of several
  // fixtures apart.
  dir_ = std::filesystem::temp_directory_path() /
         ("velmora_maps_" + std::to_string(getpid()) + "_" + std::to_string(uintptr_t(this)));
  std::filesystem::create_directories(dir_);
}

FixtureMaps::~FixtureMaps() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing.
  std::filesystem::remove_all(dir_, ec);
}

MapGrid& FixtureMaps::Map(int n) {
  auto it = maps_.find(n);
  if (it == maps_.end()) {
    it = maps_.emplace(n, MapGrid{}).first;
    for (auto& row : it->second)
      for (auto& cell : row) cell = ".";
  }
  return it->second;
}

void FixtureMaps::Write() {
  // Map(n) creates floor grids for maps no test touched, so a file is written for every map.
  for (int n = 0; n < kMapCount; ++n) WriteMapFile(dir_ / GameMapFileName(n), Map(n));
  SetMapsDir(dir_);
}

void UseHeadlessGame() {
  ResetState();
  platform::Install(std::make_unique<platform::HeadlessBackend>());
  SetDataDir(VELMORA_TEST_DATA_DIR);
  platform::SetFontFile(DataFile("\\DejaVuSans.ttf"));
}
