// Where a map lies in the world: its number from its file name, its place on the globe, the maps
// across its four edges, and those maps' edge strips for drawing around it.
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "world/map_file.h"

namespace fieldwright {

enum Side { kWest = 0, kNorth = 1, kEast = 2, kSouth = 3 };

// The world map a file name (without ".vmp") belongs to; nothing for other names.
std::optional<int> MapNumberOfName(const QString& name);
// The file name of world map n without ".vmp" ("oddoA").
QString MapName(int n);
// The first globe cell (row, column) that map n fills; nothing when it is on no globe cell.
std::optional<std::pair<int, int>> GlobeCellOf(int n);
// The map across `side` of map n on the globe, nothing at the globe's border or off the globe.
std::optional<int> NeighbourAcross(int n, Side side);
// The edge of the map nearest to a cell, the first in west, north, east, south order on a tie.
Side NearestSide(int cell);
// Where a cell on `side` of a map lands on the map across that edge: the same row (or column) on
// the opposite edge.
int CellAcross(int cell, Side side);

// The neighbours' grids for drawing their edges beyond the map.
struct NeighbourStrips {
  static constexpr int kDepth = 3;  // cells of each neighbour shown
  std::array<int, 4> map{-1, -1, -1, -1};
  std::array<std::shared_ptr<const MapGrid>, 4> grid;
  bool Any() const { return grid[0] || grid[1] || grid[2] || grid[3]; }
  // The text of the neighbour's cell shown at (column, row) beyond this map's edges (within
  // kDepth cells of them); nullptr where no neighbour is shown (corners, no map, off the strip).
  const std::string* Beyond(int column, int row) const;
};

// Reads the neighbours of map n from `mapsDir`; a neighbour whose file cannot be read is left out.
NeighbourStrips LoadNeighbourStrips(int n, const QString& mapsDir);

}  // namespace fieldwright
