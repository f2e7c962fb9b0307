#include "game/events/map_reactions.h"

#include <array>

#include "world/map_file.h"  // kMapCount

namespace {

// Map number -> reaction. The maps' scripts join here one by one, each as a function of its own
// file-local name (ReactMap19, ...), registered in the list below.
std::array<MapReaction, kMapCount>& Table() {
  static std::array<MapReaction, kMapCount> table = [] {
    std::array<MapReaction, kMapCount> t{};
    // { map, reaction } pairs are added here as the maps' scripts are written.
    return t;
  }();
  return table;
}

bool ValidMap(int map) { return map >= 0 && map < kMapCount; }

}  // namespace

MapReaction FindMapReaction(int map) { return ValidMap(map) ? Table()[size_t(map)] : nullptr; }

MapReaction SetMapReaction(int map, MapReaction reaction) {
  if (!ValidMap(map)) return nullptr;
  MapReaction old = Table()[size_t(map)];
  Table()[size_t(map)] = reaction;
  return old;
}
