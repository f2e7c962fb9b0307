// world_lint MAPS_DIR [--keeps FILE] [--record]
//
// Checks the delivered world: every map file parses; the border of every map is sealed except
// where the crossing table opens it, and every open border cell meets an open cell of the
// neighbour; placed objects stand where they may; the Restrict gates and the new-game cells are
// where the game's rules need them; the keeps-state cells stay within the saved-game limit and in
// the recorded order. --record rewrites the recorded order (do it only for a deliberate change
// of the saved-game layout).
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/world/placement_table.h"
#include "tools/worldgen/crossings.h"
#include "world/map_file.h"
#include "world/tile_codes.h"

#ifndef WORLD_LINT_KEEPS_FILE
#define WORLD_LINT_KEEPS_FILE "keeps_state.txt"
#endif

namespace {

constexpr int kMaxKeepsState = 1000;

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

int problems = 0;

void Report(const std::string& message) {
  ++problems;
  std::printf("%s\n", message.c_str());
}

std::string Where(int map, int x, int y) {
  return "map " + std::to_string(map) + " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

uint8_t Top(const std::string& cell) { return static_cast<uint8_t>(cell[0]); }

bool Walkable(const std::string& cell) {
  return !TopTest(cell, kObstacleCore) && !TopTest(cell, kHoleSet) && !InWaterFamily(Top(cell));
}

bool Water(const std::string& cell) { return TopTest(cell, kRaftWater); }

// A border cell the character can neither walk nor ride into.
bool Sealed(const std::string& cell) { return !Walkable(cell) && !Water(cell); }

// Cell `depth` steps inside side `side` (0 west, 1 north, 2 east, 3 south) at position `i`.
const std::string& BorderCell(const MapGrid& g, int side, int i, int depth) {
  switch (side) {
    case 0:
      return g[i][depth];
    case 1:
      return g[depth][i];
    case 2:
      return g[i][kMapColumns - 1 - depth];
    default:
      return g[kMapRows - 1 - depth][i];
  }
}

const char* SideName(int side) {
  static const char* kNames[] = {"west", "north", "east", "south"};
  return kNames[side];
}

void CheckEdges(const std::vector<std::unique_ptr<MapGrid>>& maps) {
  using namespace worldgen;
  for (const Crossing& c : kCrossings)
    if (!CrossingIsOnGlobe(c))
      Report("crossing " + std::to_string(c.a) + "-" + std::to_string(c.b) +
             ": the maps are not globe neighbours");
  for (int r = 0; r < kGlobeRows; ++r)
    for (int col = 0; col < kGlobeColumns; ++col) {
      const int n = kGlobeTable[r][col];
      const MapGrid& g = *maps[n];
      for (int side = 0; side < 4; ++side) {
        const bool eastWest = side == 0 || side == 2;
        const int len = eastWest ? kMapRows : kMapColumns;
        int nr = 0, nc = 0;
        const bool onGlobe = GlobeNeighbour(r, col, side, nr, nc);
        const Crossing* x = CrossingAt(r, col, side);
        int first = 1, last = 0;
        if (x) CrossingSpan(*x, eastWest, first, last);
        const std::string edge = "map " + std::to_string(n) + " " + SideName(side) + " edge";
        for (int i = 0; i < len; ++i) {
          const std::string& here = BorderCell(g, side, i, 0);
          const bool corner = i == 0 || i == len - 1;
          const bool inSpan = x && !corner && i >= first && i <= last;
          const bool open = Walkable(here) || (inSpan && x->water && Water(here));
          if (!open) {
            if (!Sealed(here) && !(inSpan && x->water))
              Report(edge + " at " + std::to_string(i) + ": water on a sealed border");
            continue;
          }
          if (!onGlobe) {
            Report(edge + " at " + std::to_string(i) + ": open on the border of the globe");
            continue;
          }
          if (!inSpan) {
            Report(edge + " at " + std::to_string(i) + ": open where no crossing is (map " +
                   std::to_string(kGlobeTable[nr][nc]) + " beyond)");
            continue;
          }
          const int m = kGlobeTable[nr][nc];
          const int opposite = Opposite(side);
          for (int depth = 0; depth < 2; ++depth) {
            const std::string& there = BorderCell(*maps[m], opposite, i, depth);
            const bool ok = Walkable(there) || (x->water && Water(here) && Water(there));
            if (!ok)
              Report(edge + " at " + std::to_string(i) + " leads into a closed cell of map " +
                     std::to_string(m) + (depth == 0 ? " (its border)" : " (its landing cell)"));
          }
        }
      }
    }
}

void CheckNearBorder(int n, const MapGrid& g) {
  for (int y = 0; y < kMapRows; ++y)
    for (int x = 0; x < kMapColumns; ++x) {
      const std::string& c = g[y][x];
      const int d = std::min({x, y, kMapColumns - 1 - x, kMapRows - 1 - y});
      if (TopTest(c, kHoleSet) && d < 2) Report(Where(n, x, y) + ": hole next to the border");
      if (Top(c) == kFiveahead && d < 6) Report(Where(n, x, y) + ": Fiveahead near the border");
    }
}

template <typename T>
void CheckStanding(const std::vector<T>& list, const char* kind,
                   const std::vector<std::unique_ptr<MapGrid>>& maps) {
  int previousMap = -1;
  for (const T& p : list) {
    const std::string what = std::string(kind) + " " + std::to_string(p.Slot);
    if (p.Map < 0 || p.Map >= kMapCount) {
      Report(what + ": no map " + std::to_string(p.Map));
      continue;
    }
    if (p.Map < previousMap) Report(what + ": slots out of map order");
    previousMap = p.Map;
    if (p.X < 1 || p.X > kMapColumns - 2 || p.Y < 1 || p.Y > kMapRows - 2) {
      Report(what + " at " + Where(p.Map, p.X, p.Y) + ": outside columns 1..118, rows 1..88");
      continue;
    }
    const std::string& cell = (*maps[p.Map])[p.Y][p.X];
    if (TopTest(cell, kSentryBlockers))
      Report(what + " at " + Where(p.Map, p.X, p.Y) + ": stands on a blocking cell");
  }
}

// People are talked to by walking into them: at least one neighbour must be floor.
void CheckPeopleReachable(const std::vector<std::unique_ptr<MapGrid>>& maps) {
  for (const PersonPlacement& p : PersonPlacements()) {
    if (p.Map < 0 || p.Map >= kMapCount || p.X < 1 || p.X > 118 || p.Y < 1 || p.Y > 88) continue;
    const MapGrid& g = *maps[p.Map];
    const bool reachable = Walkable(g[p.Y][p.X - 1]) || Walkable(g[p.Y][p.X + 1]) ||
                           Walkable(g[p.Y - 1][p.X]) || Walkable(g[p.Y + 1][p.X]);
    if (!reachable)
      Report("person " + std::to_string(p.Slot) + " at " + Where(p.Map, p.X, p.Y) +
             ": no floor beside it to talk from");
  }
}

// Where a warp or a stair from (x, y) of the map at a globe cell lands: the same cell of the map
// `dRow` rows and `dColumn` columns away on the globe.
void CheckLanding(const std::vector<std::unique_ptr<MapGrid>>& maps, int n, int x, int y, int row,
                  int column, int dColumn, int dRow, const char* what) {
  const int r = row + dRow, c = column + dColumn;
  if (r < 0 || r >= worldgen::kGlobeRows || c < 0 || c >= worldgen::kGlobeColumns) {
    Report(std::string(what) + " at " + Where(n, x, y) + " leads off the globe");
    return;
  }
  const int m = kGlobeTable[r][c];
  if (!Walkable((*maps[m])[y][x]))
    Report(std::string(what) + " at " + Where(n, x, y) + " lands on a closed cell of map " +
           std::to_string(m));
}

void CheckWarpsAndStairs(const std::vector<std::unique_ptr<MapGrid>>& maps) {
  for (int row = 0; row < worldgen::kGlobeRows; ++row)
    for (int column = 0; column < worldgen::kGlobeColumns; ++column) {
      const int n = kGlobeTable[row][column];
      const MapGrid& g = *maps[n];
      for (int y = 0; y < kMapRows; ++y)
        for (int x = 0; x < kMapColumns; ++x) {
          const uint8_t t = Top(g[y][x]);
          if (t == kUpstair) CheckLanding(maps, n, x, y, row, column, 0, -2, "Upstair");
          if (t == kDownstair) CheckLanding(maps, n, x, y, row, column, 0, 2, "Downstair");
          if (t != kWarpstone) continue;
          for (const Warp& w : kWarps)
            if (w.map == n && x >= w.minX && x <= w.maxX)
              CheckLanding(maps, n, x, y, row, column, w.dColumn, w.dRow, "Warpstone");
        }
    }
}

std::string KeepsStateList(const std::vector<std::unique_ptr<MapGrid>>& maps, int& count) {
  std::ostringstream out;
  count = 0;
  for (int n = 0; n < kMapCount; ++n)
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x)
        if (TopTest((*maps[n])[y][x], kKeepsStateCodes)) {
          out << n << ' ' << x << ' ' << y << '\n';
          ++count;
        }
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path folder;
  std::filesystem::path keepsFile = WORLD_LINT_KEEPS_FILE;
  bool record = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--record") {
      record = true;
    } else if (a == "--keeps" && i + 1 < argc) {
      keepsFile = argv[++i];
    } else if (folder.empty()) {
      folder = a;
    } else {
      std::fprintf(stderr, "usage: world_lint MAPS_DIR [--keeps FILE] [--record]\n");
      return 2;
    }
  }
  if (folder.empty()) {
    std::fprintf(stderr, "usage: world_lint MAPS_DIR [--keeps FILE] [--record]\n");
    return 2;
  }

  std::vector<std::unique_ptr<MapGrid>> maps(kMapCount);
  bool allRead = true;
  for (int n = 0; n < kMapCount; ++n) {
    try {
      maps[n] =
          std::make_unique<MapGrid>(ReadMapFile(folder / GameMapFileName(n), CellReading::Editor));
    } catch (const std::exception& e) {
      Report(std::string("map ") + std::to_string(n) + ": " + e.what());
      allRead = false;
    }
  }
  if (!allRead) {
    std::printf("world_lint: %d problem(s); later checks need every map\n", problems);
    return 1;
  }

  CheckEdges(maps);
  for (int n = 0; n < kMapCount; ++n) CheckNearBorder(n, *maps[n]);
  CheckStanding(SentryPlacements(), "sentry", maps);
  CheckStanding(MachinePlacements(), "machine", maps);
  CheckStanding(PersonPlacements(), "person", maps);
  CheckPeopleReachable(maps);
  CheckWarpsAndStairs(maps);

  for (const Gate& g : kGates)
    if (Top((*maps[g.map])[g.y][g.x]) != kRestrict)
      Report("Restrict gate missing at " + Where(g.map, g.x, g.y));
  for (const auto& [x, y] : {std::pair{48, 58}, std::pair{20, 64}})
    if (!Walkable((*maps[0])[y][x])) Report("new-game cell " + Where(0, x, y) + " not walkable");

  int count = 0;
  const std::string keeps = KeepsStateList(maps, count);
  if (count > kMaxKeepsState)
    Report(std::to_string(count) + " keeps-state cells; saved games hold at most 1000");
  if (record) {
    std::ofstream(keepsFile, std::ios::binary) << keeps;
    std::printf("recorded %d keeps-state cells in %s\n", count, keepsFile.string().c_str());
  } else {
    std::ifstream in(keepsFile, std::ios::binary);
    std::stringstream recorded;
    recorded << in.rdbuf();
    if (!in) {
      Report("no recorded keeps-state list at " + keepsFile.string());
    } else if (recorded.str() != keeps) {
      std::istringstream a(recorded.str()), b(keeps);
      std::string la, lb;
      int line = 1;
      while (std::getline(a, la) && std::getline(b, lb) && la == lb) ++line;
      Report("keeps-state cells differ from " + keepsFile.string() + " at entry " +
             std::to_string(line) + " (recorded '" + la + "', maps '" + lb +
             "'): saved games would no longer load; re-record only for a deliberate change");
    }
  }
  std::printf("world_lint: %d keeps-state cells, %d problem(s)\n", count, problems);
  return problems == 0 ? 0 : 1;
}
