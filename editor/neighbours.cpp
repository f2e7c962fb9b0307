/*
 * Places a map in the world through the globe table. It maps names to numbers, finds a map's first
 * globe cell, and gives the map across each side. It finds the edge nearest a cell and the
 * matching cell across that edge. LoadNeighbourStrips uses NeighbourAcross to find each neighbour,
 * then reads its file. Beyond later looks into those grids to show a few cells of each neighbour
 * past this map's edges.
 */
#include "editor/neighbours.h"

#include <QFile>

#include "game/world/globe_table.h"

namespace fieldwright {

namespace {
constexpr int kGlobeRows = 12;
constexpr int kGlobeColumns = 17;
}  // namespace

std::optional<int> MapNumberOfName(const QString& name) {
  for (int n = 0; n < kMapCount; ++n) {
    // A linear search over every map number; the first map whose name matches wins.
    if (MapName(n) == name) return n;
  }
  return std::nullopt;
}

QString MapName(int n) {
  return QString::fromStdString(GameMapFileName(n)).chopped(4);  // without ".vmp"
}

std::optional<std::pair<int, int>> GlobeCellOf(int n) {
  for (int r = 0; r < kGlobeRows; ++r) {
    for (int c = 0; c < kGlobeColumns; ++c) {
      // Row-major search, so a map that fills several globe cells reports the first one met.
      if (kGlobeTable[r][c] == n) return std::pair{r, c};
    }
  }
  return std::nullopt;
}

std::optional<int> NeighbourAcross(int n, Side side) {
  const auto at = GlobeCellOf(n);
  if (!at) return std::nullopt;
  // Indexed by Side: west steps one column left, north one row up, east one column right, south
  // one row down.
  static constexpr int kDx[4] = {-1, 0, 1, 0};
  static constexpr int kDy[4] = {0, -1, 0, 1};
  const int r = at->first + kDy[side], c = at->second + kDx[side];
  if (r < 0 || r >= kGlobeRows || c < 0 || c >= kGlobeColumns) return std::nullopt;
  return kGlobeTable[r][c];
}

Side NearestSide(int cell) {
  const int column = cell % kMapColumns, row = cell / kMapColumns;
  const int distance[4] = {column, row, kMapColumns - 1 - column, kMapRows - 1 - row};
  int best = 0;
  for (int s = 1; s < 4; ++s) {
    // The strict comparison keeps the earlier side on a tie: cell 0, at distance 0 from both west
    // and north, gives west.
    if (distance[s] < distance[best]) best = s;
  }
  return static_cast<Side>(best);
}

int CellAcross(int cell, Side side) {
  const int column = cell % kMapColumns, row = cell / kMapColumns;
  switch (side) {
    case kWest:
      // A cell leaving by the west edge lands on the same row in the other map's last column; the
      // other cases mirror this.
      return row * kMapColumns + kMapColumns - 1;
    case kEast:
      return row * kMapColumns;
    case kNorth:
      return (kMapRows - 1) * kMapColumns + column;
    case kSouth:
      return column;
  }
  return cell;
}

const std::string* NeighbourStrips::Beyond(int column, int row) const {
  const bool inColumns = column >= 0 && column < kMapColumns;
  const bool inRows = row >= 0 && row < kMapRows;
  auto cell = [&](int side, int r, int c) -> const std::string* {
    const auto& g = grid[static_cast<size_t>(side)];
    if (!g) return nullptr;
    return &(*g)[static_cast<size_t>(r)][static_cast<size_t>(c)];
  };
  // Negative columns count back from the west neighbour's east edge: column -1 is its column 119
  // and column -3 its column 117. Cells that are off both a row and a column (the corners) match
  // none of the cases.
  if (inRows && column < 0 && column >= -kDepth) return cell(kWest, row, kMapColumns + column);
  if (inRows && column >= kMapColumns && column < kMapColumns + kDepth) {
    return cell(kEast, row, column - kMapColumns);
  }
  if (inColumns && row < 0 && row >= -kDepth) return cell(kNorth, kMapRows + row, column);
  if (inColumns && row >= kMapRows && row < kMapRows + kDepth) {
    return cell(kSouth, row - kMapRows, column);
  }
  return nullptr;
}

NeighbourStrips LoadNeighbourStrips(int n, const QString& mapsDir) {
  NeighbourStrips strips;
  for (int s = 0; s < 4; ++s) {
    const auto m = NeighbourAcross(n, static_cast<Side>(s));
    if (!m) continue;
    // The neighbour's number is recorded even when its file cannot be read below, so `map` can
    // name a side whose `grid` stays empty.
    strips.map[static_cast<size_t>(s)] = *m;
    const QString file = mapsDir + QLatin1Char('/') + MapName(*m) + QStringLiteral(".vmp");
    try {
      strips.grid[static_cast<size_t>(s)] = std::make_shared<const MapGrid>(ReadMapFile(
          std::filesystem::path(QFile::encodeName(file).toStdString()), CellReading::Editor));
    } catch (const MapFileError&) {
      // No strip for a neighbour that cannot be read; the checks name the file.
    }
  }
  return strips;
}

}  // namespace fieldwright
