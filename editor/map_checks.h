// The checks the game's world must pass (the world checks library, as the world lint runs them),
// run on the map being edited, unsaved changes included, with the world's other maps around it.
// The editor shows what they find as markers on the map and as a list that jumps to each cell.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "tools/worldcheck/world_checks.h"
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

// The map's format, then the world checks of the map with the other maps read from `mapsDir`
// (read again when their files change; a missing or unreadable one is left out, and the checks
// skip what needs it).
MapChecker WorldMapChecker(const QString& mapsDir);

// The world checks' findings as the editor shows them for map `map`: its own with their cells;
// a neighbour's crossing, warp or stair that runs into a closed cell of this map, on that cell;
// the world's; all its likenesses to other maps as one line. Findings about other maps only are
// left out.
std::vector<Finding> FindingsForMap(const std::vector<worldcheck::Finding>& found, int map);

// One line of the world checks as a finding about map `map`: its cell when the line names one of
// map `map` (directly, on an edge, or as the closed cell a neighbour's crossing or warp leads
// into), -1 for a line about the world; false for a line about another map only. The message is
// the line, without a leading "map N (X, Y): " or "map N: " that the list already says.
bool FindingOfLintLine(const std::string& line, int map, Finding& finding);

}  // namespace fieldwright
