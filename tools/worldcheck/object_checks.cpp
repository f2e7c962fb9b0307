// Lifts, beasts, crawlers and cars stand and move where they may; keys have locks and passes
// have passgates.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "game/core/numeric.h"
#include "game/events/map_reactions.h"
#include "game/hazards/paths.h"
#include "game/world/placement_table.h"
#include "tools/worldcheck/check_support.h"
#include "tools/worldgen/crossings.h"

namespace worldcheck {
namespace {

// Long enough for every lift of the path table to run through its whole cycle.
constexpr int kLiftTicks = 2520;

constexpr int kDx[4] = {-1, 0, 1, 0};
constexpr int kDy[4] = {0, -1, 0, 1};

bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < kMapColumns && y < kMapRows; }

const std::string& At(const MapGrid& g, int x, int y) { return g[size_t(y)][size_t(x)]; }

using CellSet = std::vector<bool>;  // by y * kMapColumns + x

int Index(int x, int y) { return y * kMapColumns + x; }

struct LiftTrack {
  int slot = 0;
  CellSet cells = CellSet(size_t(kMapColumns * kMapRows), false);
  std::vector<std::array<int, 2>> list{};  // the cells in the order first reached
  bool leavesMap = false;
};

std::vector<LiftTrack> TrackLifts(const MapPaths& m) {
  std::vector<LiftTrack> tracks;
  for (const PathObject& o : m.Lifts) tracks.push_back(LiftTrack{o.Slot});
  std::array<PositionPair, 11> slots{};
  for (int f = 0; f < kLiftTicks; ++f) {
    ComputePaths(m.Lifts, double(f), slots.data());
    for (LiftTrack& t : tracks) {
      const int x = Round(slots[size_t(t.slot)].X), y = Round(slots[size_t(t.slot)].Y);
      if (!Inside(x, y)) {
        t.leavesMap = true;
        continue;
      }
      if (!t.cells[size_t(Index(x, y))]) {
        t.cells[size_t(Index(x, y))] = true;
        t.list.push_back({x, y});
      }
    }
  }
  return tracks;
}

// The cells at one end of a track: those furthest along its longer axis, toward `high` or not.
std::vector<std::array<int, 2>> TrackEnd(const LiftTrack& t, bool high) {
  int minX = kMapColumns, maxX = -1, minY = kMapRows, maxY = -1;
  for (const auto& p : t.list) {
    minX = std::min(minX, p[0]);
    maxX = std::max(maxX, p[0]);
    minY = std::min(minY, p[1]);
    maxY = std::max(maxY, p[1]);
  }
  const bool alongX = maxX - minX >= maxY - minY;
  const int want = alongX ? (high ? maxX : minX) : (high ? maxY : minY);
  std::vector<std::array<int, 2>> end;
  for (const auto& p : t.list)
    if ((alongX ? p[0] : p[1]) == want) end.push_back(p);
  return end;
}

void CheckLifts(const Context& c, const MapPaths& m, const MapGrid& g) {
  const int n = m.Map;
  const std::vector<LiftTrack> tracks = TrackLifts(m);
  for (const LiftTrack& t : tracks) {
    const std::string lift = "lift " + std::to_string(t.slot);
    const std::string name = lift + " of map " + std::to_string(n);
    if (t.leavesMap) c.Trigger(n, -1, -1, lift + " path", name + " leaves the map");
    if (t.list.empty()) continue;
    bool gap = false, reported = false;
    for (const auto& p : t.list) {
      const std::string& cell = At(g, p[0], p[1]);
      if (Barrier(cell) && !reported) {
        c.Trigger(n, p[0], p[1], lift + " path",
                  name + " runs into a closed cell at " + Cell(p[0], p[1]) + " (" +
                      PaletteName(Top(cell)) + ")");
        reported = true;
      }
      gap = gap || (!Walkable(cell) && !Barrier(cell));
    }
    if (!gap)
      c.Trigger(n, t.list[0][0], t.list[0][1], lift + " gap",
                name + " crosses no gap: every cell of its path is walkable ground");
    // Each end of the path meets ground the character can step onto, or another lift.
    for (bool high : {false, true}) {
      bool landed = false;
      for (const auto& e : TrackEnd(t, high)) {
        if (Walkable(At(g, e[0], e[1]))) landed = true;
        for (int d = 0; d < 4 && !landed; ++d) {
          const int x = e[0] + kDx[d], y = e[1] + kDy[d];
          if (!Inside(x, y) || t.cells[size_t(Index(x, y))]) continue;
          if (Walkable(At(g, x, y))) landed = true;
          for (const LiftTrack& other : tracks)
            if (&other != &t && other.cells[size_t(Index(x, y))]) landed = true;
        }
      }
      if (!landed) {
        const auto e = TrackEnd(t, high).front();
        c.Trigger(n, e[0], e[1], lift + " landing " + Cell(e[0], e[1]),
                  name + ": no walkable landing beside the end of its path at " + Cell(e[0], e[1]));
      }
    }
  }
}

bool IsRoad(uint8_t top) { return top >= kRoadIntersection && top <= kRoadHorizontal; }

void CheckBeasts(const Context& c, const MapPaths& m, const MapGrid& g) {
  const int n = m.Map;
  std::array<PositionPair, 20> slots{};
  ComputePaths(m.Beasts, 0.0, slots.data());
  for (const PathObject& o : m.Beasts) {
    const int x = Round(slots[o.Slot].X), y = Round(slots[o.Slot].Y);
    const std::string beast = "beast " + std::to_string(o.Slot);
    if (!Inside(x, y)) {
      c.Trigger(n, -1, -1, beast + " start",
                beast + " of map " + std::to_string(n) + " starts off the map");
    } else if (Barrier(At(g, x, y))) {
      // Scripted beasts fly over water and holes, but not out of a wall.
      c.Trigger(
          n, x, y, beast + " start",
          beast + " of map " + std::to_string(n) + " starts inside a closed cell at " + Cell(x, y));
    }
  }
  for (const EntryPlacement& p : m.Placements) {
    const bool car = p.Slot >= 15;
    const std::string what = (car ? "car " : "crawler ") + std::to_string(p.Slot);
    const std::string name = what + " of map " + std::to_string(n);
    if (!Inside(p.Column, p.Row)) {
      c.Trigger(n, -1, -1, what + " start", name + " starts off the map");
      continue;
    }
    const std::string& cell = At(g, p.Column, p.Row);
    if (car) {
      if (!IsRoad(Top(cell)))
        c.Trigger(n, p.Column, p.Row, what + " start",
                  name + " starts off the road at " + Cell(p.Column, p.Row));
      continue;
    }
    if (TopTest(cell, kSentryBlockers)) {
      c.Trigger(n, p.Column, p.Row, what + " start",
                name + " starts inside a blocking cell at " + Cell(p.Column, p.Row));
      continue;
    }
    bool free = false;
    for (int d = 0; d < 4; ++d) {
      const int x = p.Column + kDx[d], y = p.Row + kDy[d];
      free = free || (x >= 1 && y >= 1 && x <= kMapColumns - 2 && y <= kMapRows - 2 &&
                      !TopTest(At(g, x, y), kSentryBlockers));
    }
    if (!free)
      c.Trigger(n, p.Column, p.Row, what + " start",
                name + " starts boxed in at " + Cell(p.Column, p.Row));
  }
}

// Keys and passes: where one can be had, and where one is spent.
struct Place {
  int map, x, y;
};

int GlobeDistance(int a, int b) {
  int best = std::numeric_limits<int>::max();
  for (int r = 0; r < worldgen::kGlobeRows; ++r)
    for (int col = 0; col < worldgen::kGlobeColumns; ++col) {
      if (kGlobeTable[r][col] != a) continue;
      for (int r2 = 0; r2 < worldgen::kGlobeRows; ++r2)
        for (int c2 = 0; c2 < worldgen::kGlobeColumns; ++c2)
          if (kGlobeTable[r2][c2] == b)
            best = std::min(best, std::abs(r - r2) + std::abs(col - c2));
    }
  return best;
}

// Where the world offers `item`: chests, machine remains, reaction gifts and items reactions lay.
std::vector<Place> Sources(const MapSet& maps, const std::string& item) {
  std::vector<Place> places;
  for (int n = 0; n < kMapCount; ++n)
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x)
        if (ChestItem(At(*maps[size_t(n)], x, y)) == item) places.push_back({n, x, y});
  for (const MachinePlacement& m : MachinePlacements())
    if (ChestItem(m.Remains + "@") == item) places.push_back({m.Map, m.X, m.Y});
  for (const ScriptedMap& s : ScriptedMaps()) {
    for (std::string_view given : s.Needs.Gives)
      if (given == item) places.push_back({s.Map, -1, -1});
    for (const CellNeed& cn : s.Needs.Cells)
      if (cn.Role == CellRole::ItemSpot && cn.Item == item)
        places.push_back({cn.Map < 0 ? s.Map : cn.Map, cn.Cells.X0, cn.Cells.Y0});
  }
  return places;
}

// The credits lay the Access Card in the altar niche of the shrine; a Passgate there only keeps
// that cell's state through reloads and is no gate to spend a Pass on.
constexpr Place kAltarNiche{172, 59, 19};

std::vector<Place> Sinks(const MapSet& maps, uint8_t code) {
  std::vector<Place> places;
  for (int n = 0; n < kMapCount; ++n)
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x) {
        const bool niche = n == kAltarNiche.map && x == kAltarNiche.x && y == kAltarNiche.y;
        if (Top(At(*maps[size_t(n)], x, y)) == code && !niche) places.push_back({n, x, y});
      }
  if (code == kPassgate)
    for (const ScriptedMap& s : ScriptedMaps())
      for (const CellNeed& cn : s.Needs.Cells)
        if (cn.Role == CellRole::MakesPassgate)
          places.push_back({cn.Map < 0 ? s.Map : cn.Map, cn.Cells.X0, cn.Cells.Y0});
  return places;
}

// Every key and pass is spent at a lock or passgate of its own: each is paired with the nearest
// free one (on its own map first, then the fewest globe steps away); what stays unpaired is
// reported.
void Pair(const Context& c, const std::string& item, uint8_t sink, const std::string& sinkName) {
  std::vector<Place> sources = Sources(c.maps, item);
  std::vector<Place> sinks = Sinks(c.maps, sink);
  std::vector<bool> used(sinks.size(), false);
  std::vector<std::vector<int>> distance(sources.size());
  for (size_t i = 0; i < sources.size(); ++i)
    for (const Place& s : sinks) distance[i].push_back(GlobeDistance(sources[i].map, s.map));
  // Closest pairs first, so that a key beside its lock is never robbed of it by a distant one.
  std::vector<bool> paired(sources.size(), false);
  for (;;) {
    int bi = -1, bj = -1, best = std::numeric_limits<int>::max();
    for (size_t i = 0; i < sources.size(); ++i)
      for (size_t j = 0; j < sinks.size(); ++j)
        if (!paired[i] && !used[j] && distance[i][j] < best) {
          best = distance[i][j];
          bi = int(i);
          bj = int(j);
        }
    if (bi < 0) break;
    paired[size_t(bi)] = used[size_t(bj)] = true;
  }
  for (size_t i = 0; i < sources.size(); ++i) {
    const Place& p = sources[i];
    if (paired[i] || !c.Wants(p.map)) continue;
    const std::string where =
        p.x < 0 ? "map " + std::to_string(p.map) + " (given)" : Where(p.map, p.x, p.y);
    c.Trigger(p.map, p.x, p.y, sinkName + " for the " + item,
              where + ": the " + item + " has no " + sinkName + " of its own in the world (" +
                  std::to_string(sources.size()) + " " + item + ", " +
                  std::to_string(sinks.size()) + " " + sinkName + ")");
  }
}

}  // namespace

void CheckObjects(const Context& c) {
  for (const MapPaths& m : PathTable()) {
    const MapGrid* g = c.Grid(m.Map);
    if (!g || !c.Wants(m.Map)) continue;
    if (!m.Lifts.empty()) CheckLifts(c, m, *g);
    if (!m.Beasts.empty() || !m.Placements.empty()) CheckBeasts(c, m, *g);
  }
}

void CheckKeysAndPasses(const Context& c) {
  for (const MapGrid* g : c.maps)
    if (!g) return;  // pairing needs the whole world
  Pair(c, "Red Key", kRedLock, "Red Lock");
  Pair(c, "Green Key", kGreenLock, "Green Lock");
  Pair(c, "Blue Key", kBlueLock, "Blue Lock");
  Pair(c, "Pass", kPassgate, "Passgate");
}

}  // namespace worldcheck
