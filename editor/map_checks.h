// The checks the game's world must pass, run on the map being edited (unsaved changes included)
// with the world's other maps around it. The editor shows what they find as markers on the map
// and as a list that jumps to each cell.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "world/map_file.h"

namespace fieldwright {

struct Finding {
  int map;   // the map it is about; -1 for the world as a whole
  int x, y;  // the cell of the edited map it concerns; -1, -1 when there is none
  std::string message;
  bool operator==(const Finding&) const = default;
};

// Checks map `map` (-1 for a map that is not one of the world's) as `grid` holds it. Runs on a
// worker thread: it must not touch the editor's widgets or state.
using MapChecker = std::function<std::vector<Finding>(int map, const MapGrid& grid)>;

// The world's checks: the map's format here, and the world lint (`world_lint` in `programDir`)
// on the maps of `mapsDir` with the edited grid in place of its file. Only findings about the
// edited map, its cells seen from a neighbour, and the world as a whole are kept.
MapChecker WorldMapChecker(const QString& mapsDir, const QString& programDir);

// One line of the world lint's report as a finding about map `map`: its cell when the line names
// one of map `map` (directly, on an edge, or as the closed cell a neighbour's crossing or warp
// leads into), -1 for a line about the world; false for a line about another map only. The
// message is the line, without a leading "map N (X, Y): " that the cell already says.
bool FindingOfLintLine(const std::string& line, int map, Finding& finding);

}  // namespace fieldwright
