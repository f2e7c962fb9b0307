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
  int map;   // -1: the edited map is not one of the world's maps
  int x, y;  // the cell of the edited map it is about; -1, -1 for the map as a whole
  std::string message;
  bool operator==(const Finding&) const = default;
};

// Checks map `map` (-1 for a map that is not one of the world's) as `grid` holds it.
using MapChecker = std::function<std::vector<Finding>(int map, const MapGrid& grid)>;

// The world's checks, reading the other maps from `mapsDir`.
MapChecker WorldMapChecker(const QString& mapsDir);

}  // namespace fieldwright
