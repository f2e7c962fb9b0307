// Shared by the world checks: the cell classes they test with and the collector of findings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/worldcheck/world_checks.h"
#include "world/map_file.h"
#include "world/tile_codes.h"

namespace worldcheck {

inline uint8_t Top(const std::string& cell) { return cell.empty() ? 0 : uint8_t(cell[0]); }

// The character can stand there without a tool: not a wall or obstacle, not a hole, not water.
inline bool Walkable(const std::string& cell) {
  return !TopTest(cell, kObstacleCore) && !TopTest(cell, kHoleSet) && !InWaterFamily(Top(cell));
}

inline bool Water(const std::string& cell) { return TopTest(cell, kRaftWater); }

// A wall, tree, cliff or other obstacle: closed, and neither water nor a hole.
inline bool Barrier(const std::string& cell) {
  return TopTest(cell, kObstacleCore) && !InWaterFamily(Top(cell)) && !Water(cell) &&
         !TopTest(cell, kHoleSet);
}

// A border cell the character can neither walk nor ride into.
inline bool Sealed(const std::string& cell) { return !Walkable(cell) && !Water(cell); }

// An event tile, as the character's arrival tests it: code 19 alone, or any cell topped by 21.
inline bool EventTile(const std::string& cell) {
  return cell == CodeText(kEvent) || Top(cell) == kHiddenEvent;
}

// The item of a chest cell in editor form ("!0Raft@" holds "Raft"); "" for any other cell.
inline std::string ChestItem(const std::string& cell) {
  if (Top(cell) != kChest || cell.size() < 2) return "";
  std::string item = cell.substr(2);
  if (!item.empty() && item.back() == '@') item.pop_back();
  return item;
}

inline std::string Where(int map, int x, int y) {
  return "map " + std::to_string(map) + " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

inline std::string Cell(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The maps at hand, which of them the findings are wanted for, and where they go.
struct Context {
  const MapSet& maps;
  int focus;  // -1: every map
  std::vector<Finding>& out;

  bool Wants(int map) const { return focus < 0 || map == focus; }
  const MapGrid* Grid(int map) const {
    return map >= 0 && map < kMapCount ? maps[size_t(map)] : nullptr;
  }
  void Rule(int map, int x, int y, std::string message) const {
    out.push_back(Finding{Kind::Rule, map, x, y, "", std::move(message)});
  }
  void Trigger(int map, int x, int y, std::string need, std::string message) const {
    out.push_back(Finding{Kind::Trigger, map, x, y, std::move(need), std::move(message)});
  }
};

void CheckRules(const Context& c);
void CheckTriggers(const Context& c);
void CheckObjects(const Context& c);
void CheckKeysAndPasses(const Context& c);
void CheckLikeness(const Context& c);

}  // namespace worldcheck
