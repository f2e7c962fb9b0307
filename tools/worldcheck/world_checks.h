// The world checks: what the delivered maps must satisfy for the game's rules, for what each
// map's reactions, lifts and beasts need, and for a world in which no two maps are alike. The
// world lint runs them on the whole world; the map editor runs them on the map being edited, with
// its neighbours, and shows the findings where they are.
//
// No SDL or Qt here: the checks read map grids and the game's own tables (placements, reaction
// needs, lift and beast paths).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "world/map_file.h"

namespace worldcheck {

enum class Kind : uint8_t {
  Rule,     // against the game's rules: the world is broken
  Trigger,  // something a map's reactions, lifts, beasts, keys or passes need is missing
  Similar,  // two maps too alike
};

struct Finding {
  Kind kind = Kind::Rule;
  int map = -1;        // -1: about the world as a whole
  int x = -1, y = -1;  // the cell concerned, -1 when there is none
  // For Trigger and Similar findings: a short name of what is missing, stable while the fault
  // stays (the pending lists name findings by it).
  std::string need;
  std::string message;  // one line, as the world lint prints it
};

// The maps by number. A null entry is a map not at hand: the checks of one map skip what needs
// it; the checks of the whole world need every map.
using MapSet = std::array<const MapGrid*, kMapCount>;

// Map files read from a folder, in editor form (chests and signs keep their "@").
struct LoadedWorld {
  std::vector<std::unique_ptr<MapGrid>> grids;
  MapSet maps{};
  std::vector<Finding> unreadable;  // one per file that could not be read
  bool Complete() const { return unreadable.empty(); }
};

LoadedWorld LoadWorldFolder(const std::filesystem::path& folder);

// Every check on the whole world. All maps must be present.
std::vector<Finding> CheckWorld(const MapSet& maps);

// The checks that concern map `map`: its own cells and objects, its edges against the neighbours
// at hand, its warps and stairs, its reactions' needs, its keys and passes, and its likeness to
// the other maps at hand.
std::vector<Finding> CheckMap(const MapSet& maps, int map);

// The keeps-state cells in saved-game order, one "map column row" line each; `count` receives
// their number. All maps must be present.
std::string KeepsStateList(const MapSet& maps, int& count);

// The share (0..1) of not-plain-floor cells, by kind and position, that two maps have in common:
// the shared cells over the cells either has. Above kMaxLikeness two maps are too alike.
double Likeness(const MapGrid& a, const MapGrid& b);
inline constexpr double kMaxLikeness = 0.60;

}  // namespace worldcheck
