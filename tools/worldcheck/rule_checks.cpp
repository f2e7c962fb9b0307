// The game's rules for the delivered world: the border of every map is sealed except where the
// crossing table opens it, and every open border cell meets an open cell of the neighbour;
// placed objects stand where they may; warps and stairs land on open cells; the Restrict gates
// and the new-game cells are where the game's rules need them.
#include <algorithm>
#include <string>

#include "game/world/placement_table.h"
#include "tools/worldcheck/check_support.h"
#include "tools/worldgen/crossings.h"

namespace worldcheck {
namespace {

struct Gate {
  int map, x, y;
};

// The Restrict gates whose positions the game's rules name.
constexpr Gate kGates[] = {
    {0, 23, 40},    {0, 31, 33},   {0, 34, 20},   {0, 53, 26},   {0, 55, 9},   {0, 78, 29},
    {0, 97, 29},    {0, 25, 64},   {13, 32, 33},  {27, 108, 6},  {29, 51, 7},  {51, 2, 48},
    {62, 116, 40},  {68, 68, 22},  {79, 28, 42},  {85, 72, 46},  {88, 29, 33}, {116, 75, 6},
    {132, 100, 43}, {181, 109, 8}, {186, 16, 68}, {189, 72, 86},
};

// Warpstones of these maps move the character by a globe step and keep its cell (the map-1 stone
// depends on its column; map 161's on SFlag 12, so both of its steps are checked).
struct Warp {
  int map, minX, maxX, dColumn, dRow;
};
constexpr Warp kWarps[] = {
    {1, 81, 119, 11, 2},  {1, 0, 80, 0, 1},     {2, 0, 119, 0, -1},    {28, 0, 119, 1, -3},
    {81, 0, 119, -1, 3},  {64, 0, 119, -5, -8}, {142, 0, 119, 7, -9},  {94, 0, 119, -7, 9},
    {147, 0, 119, -3, 4}, {107, 0, 119, 3, -4}, {175, 0, 119, -3, 4},  {119, 0, 119, -4, 2},
    {160, 0, 119, 1, 2},  {161, 0, 119, -2, 0}, {161, 0, 119, -1, -2}, {189, 0, 119, -7, 6},
    {194, 0, 119, 7, -6},
};

// Cell `depth` steps inside side `side` (0 west, 1 north, 2 east, 3 south) at position `i`.
const std::string& BorderCell(const MapGrid& g, int side, int i, int depth) {
  // Grids are indexed [row][column]. On the west and east sides `i` is a row, and on the north and
  // south sides it is a column. `depth` counts inward, so depth 1 on the east side is column
  // kMapColumns-2.
  switch (side) {
    case 0:
      return g[size_t(i)][size_t(depth)];
    case 1:
      return g[size_t(depth)][size_t(i)];
    case 2:
      return g[size_t(i)][size_t(kMapColumns - 1 - depth)];
    default:
      return g[size_t(kMapRows - 1 - depth)][size_t(i)];
  }
}

const char* SideName(int side) {
  static const char* kNames[] = {"west", "north", "east", "south"};
  return kNames[side];
}

void CheckEdges(const Context& c) {
  using namespace worldgen;
  // A crossing that involves a wanted map but joins two maps that are not adjacent on the globe is
  // reported against map `a`, at no cell.
  for (const Crossing& x : kCrossings)
    if ((c.Wants(x.a) || c.Wants(x.b)) && !CrossingIsOnGlobe(x))
      c.Rule(x.a, -1, -1,
             "crossing " + std::to_string(x.a) + "-" + std::to_string(x.b) +
                 ": the maps are not globe neighbours");
  for (int r = 0; r < kGlobeRows; ++r)
    for (int col = 0; col < kGlobeColumns; ++col) {
      const int n = kGlobeTable[r][col];
      const MapGrid* grid = c.Grid(n);
      if (!grid) continue;
      const MapGrid& g = *grid;
      for (int side = 0; side < 4; ++side) {
        const bool eastWest = side == 0 || side == 2;
        const int len = eastWest ? kMapRows : kMapColumns;
        int nr = 0, nc = 0;
        // GlobeNeighbour fills nr and nc. False means this side faces the edge of the globe, and
        // then `beyond` is -1.
        const bool onGlobe = GlobeNeighbour(r, col, side, nr, nc);
        const int beyond = onGlobe ? kGlobeTable[nr][nc] : -1;
        // The edge concerns this map and the one beyond it.
        if (!c.Wants(n) && !(beyond >= 0 && c.Wants(beyond))) continue;
        const Crossing* x = CrossingAt(r, col, side);
        // first=1 and last=0 make an empty span, so with no crossing no `i` is in span.
        int first = 1, last = 0;
        if (x) CrossingSpan(*x, eastWest, first, last);
        const std::string edge = "map " + std::to_string(n) + " " + SideName(side) + " edge";
        for (int i = 0; i < len; ++i) {
          // The map coordinates of border cell `i`, used in the reports.
          const int cx = side == 0 ? 0 : side == 2 ? kMapColumns - 1 : i;
          const int cy = side == 1 ? 0 : side == 3 ? kMapRows - 1 : i;
          const std::string& here = BorderCell(g, side, i, 0);
          // Corner cells never count as in span, so they stay sealed even on a crossing side.
          const bool corner = i == 0 || i == len - 1;
          const bool inSpan = x && !corner && i >= first && i <= last;
          const bool open = Walkable(here) || (inSpan && x->water && Water(here));
          // A closed cell must be Sealed, unless it lies in the span of a water crossing.
          if (!open) {
            if (!Sealed(here) && !(inSpan && x->water))
              c.Rule(n, cx, cy, edge + " at " + std::to_string(i) + ": water on a sealed border");
            continue;
          }
          // An open cell is wrong on the globe's edge and outside a crossing span. Only an open
          // cell in a span goes on to the neighbour check.
          if (!onGlobe) {
            c.Rule(n, cx, cy,
                   edge + " at " + std::to_string(i) + ": open on the border of the globe");
            continue;
          }
          if (!inSpan) {
            c.Rule(n, cx, cy,
                   edge + " at " + std::to_string(i) + ": open where no crossing is (map " +
                       std::to_string(beyond) + " beyond)");
            continue;
          }
          const MapGrid* other = c.Grid(beyond);
          // A neighbour that is not at hand is not checked.
          if (!other) continue;
          const int opposite = Opposite(side);
          // Checks the neighbour's border cell (depth 0) and the cell just inside it (depth 1) at
          // the same position `i`. Each must be walkable, or else water when this cell is water
          // and the crossing is a water one.
          for (int depth = 0; depth < 2; ++depth) {
            const std::string& there = BorderCell(*other, opposite, i, depth);
            const bool ok = Walkable(there) || (x->water && Water(here) && Water(there));
            if (!ok)
              c.Rule(n, cx, cy,
                     edge + " at " + std::to_string(i) + " leads into a closed cell of map " +
                         std::to_string(beyond) +
                         (depth == 0 ? " (its border)" : " (its landing cell)"));
          }
        }
      }
    }
}

void CheckNearBorder(const Context& c, int n, const MapGrid& g) {
  for (int y = 0; y < kMapRows; ++y)
    for (int x = 0; x < kMapColumns; ++x) {
      const std::string& cell = g[size_t(y)][size_t(x)];
      // `d` is the distance to the nearest border, 0 on the border itself. Holes are reported at d
      // 0 and 1, and a Fiveahead anywhere within 5 cells.
      const int d = std::min({x, y, kMapColumns - 1 - x, kMapRows - 1 - y});
      if (TopTest(cell, kHoleSet) && d < 2)
        c.Rule(n, x, y, Where(n, x, y) + ": hole next to the border");
      if (Top(cell) == kFiveahead && d < 6)
        c.Rule(n, x, y, Where(n, x, y) + ": Fiveahead near the border");
    }
}

template <typename T>
void CheckStanding(const Context& c, const std::vector<T>& list, const char* kind) {
  // previousMap moves on with every placement that has a valid map, wanted or not. Map order is
  // therefore checked across the whole table, and a placement whose map is lower than the one
  // before it is reported.
  int previousMap = -1;
  for (const T& p : list) {
    const std::string what = std::string(kind) + " " + std::to_string(p.Slot);
    if (p.Map < 0 || p.Map >= kMapCount) {
      // A bad map number belongs to no map, so it is reported only when c.focus is negative.
      if (c.focus < 0) c.Rule(-1, -1, -1, what + ": no map " + std::to_string(p.Map));
      continue;
    }
    const bool outOfOrder = p.Map < previousMap;
    previousMap = p.Map;
    if (!c.Wants(p.Map)) continue;
    if (outOfOrder) c.Rule(p.Map, p.X, p.Y, what + ": slots out of map order");
    // The border row and column are excluded: columns 1..kMapColumns-2 and rows 1..kMapRows-2.
    if (p.X < 1 || p.X > kMapColumns - 2 || p.Y < 1 || p.Y > kMapRows - 2) {
      c.Rule(p.Map, -1, -1,
             what + " at " + Where(p.Map, p.X, p.Y) + ": outside columns 1..118, rows 1..88");
      continue;
    }
    const MapGrid* g = c.Grid(p.Map);
    // Without the grid at hand, only the bounds are checked.
    if (g && TopTest((*g)[size_t(p.Y)][size_t(p.X)], kSentryBlockers))
      c.Rule(p.Map, p.X, p.Y,
             what + " at " + Where(p.Map, p.X, p.Y) + ": stands on a blocking cell");
  }
}

// People are talked to by walking into them: at least one neighbour must be floor.
void CheckPeopleReachable(const Context& c) {
  for (const PersonPlacement& p : PersonPlacements()) {
    // Keeping X and Y off the border keeps X±1 and Y±1 inside the grid. Placements out of range
    // are skipped here, since CheckStanding reports them.
    if (p.Map < 0 || p.Map >= kMapCount || p.X < 1 || p.X > 118 || p.Y < 1 || p.Y > 88) continue;
    const MapGrid* grid = c.Grid(p.Map);
    if (!c.Wants(p.Map) || !grid) continue;
    const MapGrid& g = *grid;
    const bool reachable =
        Walkable(g[size_t(p.Y)][size_t(p.X - 1)]) || Walkable(g[size_t(p.Y)][size_t(p.X + 1)]) ||
        Walkable(g[size_t(p.Y - 1)][size_t(p.X)]) || Walkable(g[size_t(p.Y + 1)][size_t(p.X)]);
    if (!reachable)
      c.Rule(p.Map, p.X, p.Y,
             "person " + std::to_string(p.Slot) + " at " + Where(p.Map, p.X, p.Y) +
                 ": no floor beside it to talk from");
  }
}

// Where a warp or a stair from (x, y) of the map at a globe cell lands: the same cell of the map
// `dRow` rows and `dColumn` columns away on the globe.
void CheckLanding(const Context& c, int n, int x, int y, int row, int column, int dColumn, int dRow,
                  const char* what) {
  // A Downstair (dRow 2) on globe row 3 lands on row 5 of the same globe column, at the same x and
  // y.
  const int r = row + dRow, col = column + dColumn;
  if (r < 0 || r >= worldgen::kGlobeRows || col < 0 || col >= worldgen::kGlobeColumns) {
    c.Rule(n, x, y, std::string(what) + " at " + Where(n, x, y) + " leads off the globe");
    return;
  }
  const int m = kGlobeTable[r][col];
  const MapGrid* g = c.Grid(m);
  // A landing map that is not at hand is not reported.
  if (g && !Walkable((*g)[size_t(y)][size_t(x)]))
    c.Rule(n, x, y,
           std::string(what) + " at " + Where(n, x, y) + " lands on a closed cell of map " +
               std::to_string(m));
}

void CheckWarpsAndStairs(const Context& c) {
  for (int row = 0; row < worldgen::kGlobeRows; ++row)
    for (int column = 0; column < worldgen::kGlobeColumns; ++column) {
      const int n = kGlobeTable[row][column];
      const MapGrid* grid = c.Grid(n);
      if (!c.Wants(n) || !grid) continue;
      const MapGrid& g = *grid;
      for (int y = 0; y < kMapRows; ++y)
        for (int x = 0; x < kMapColumns; ++x) {
          const uint8_t t = Top(g[size_t(y)][size_t(x)]);
          // An Upstair leads two globe rows up and a Downstair two rows down.
          if (t == kUpstair) CheckLanding(c, n, x, y, row, column, 0, -2, "Upstair");
          if (t == kDownstair) CheckLanding(c, n, x, y, row, column, 0, 2, "Downstair");
          if (t != kWarpstone) continue;
          // A stone is checked once for each kWarps entry of its map whose columns cover it. Map
          // 161 has two such entries, so its stones are checked twice, and stones on maps with no
          // entry are not checked.
          for (const Warp& w : kWarps)
            if (w.map == n && x >= w.minX && x <= w.maxX)
              CheckLanding(c, n, x, y, row, column, w.dColumn, w.dRow, "Warpstone");
        }
    }
}

}  // namespace

void CheckRules(const Context& c) {
  CheckEdges(c);
  for (int n = 0; n < kMapCount; ++n)
    if (c.Wants(n) && c.Grid(n)) CheckNearBorder(c, n, *c.Grid(n));
  // The same standing rules hold for all three placement tables.
  CheckStanding(c, SentryPlacements(), "sentry");
  CheckStanding(c, MachinePlacements(), "machine");
  CheckStanding(c, PersonPlacements(), "person");
  CheckPeopleReachable(c);
  CheckWarpsAndStairs(c);
  // Each gate cell of a wanted map that is at hand must have Restrict on top.
  for (const Gate& g : kGates)
    if (c.Wants(g.map) && c.Grid(g.map) &&
        Top((*c.Grid(g.map))[size_t(g.y)][size_t(g.x)]) != kRestrict)
      c.Rule(g.map, g.x, g.y, "Restrict gate missing at " + Where(g.map, g.x, g.y));
  // Both new-game cells of map 0 must be walkable.
  if (c.Wants(0) && c.Grid(0))
    for (const auto& [x, y] : {std::pair{48, 58}, std::pair{20, 64}})
      if (!Walkable((*c.Grid(0))[size_t(y)][size_t(x)]))
        c.Rule(0, x, y, "new-game cell " + Where(0, x, y) + " not walkable");
}

}  // namespace worldcheck
