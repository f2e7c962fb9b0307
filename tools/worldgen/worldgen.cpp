/*
 * Turns description files into map grids. ReadDescriptions splits the .wg files into commands
 * grouped by map, with named palettes and pieces in one shared library. BuildMap paints a style's
 * template with a seeded Rng, seals the border except for the globe crossings, cuts paths from
 * each land opening to the hub, runs the description's commands, stands the placed sentries,
 * machines and persons on floor with paths to them, runs the "late" commands, finishes the road
 * tiles and seals the border again. Canvas is the drawing surface all of these share: the grid, a
 * road mask, the origin a placed piece moves, and the legend for art. Preview pictures and a dump
 * back into art form read finished grids.
 */
#include "tools/worldgen/worldgen.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "game/world/placement_table.h"
#include "tools/png/png_writer.h"
#include "tools/worldgen/crossings.h"
#include "world/tile_codes.h"

namespace worldgen {
namespace {

// Short names for the map size, used by every template and border routine.
constexpr int kW = kMapColumns;
constexpr int kH = kMapRows;

// A small deterministic generator (xorshift64*): the same map number and seed give the same map
// on every machine.
class Rng {
 public:
  // The seed is mixed before use, and a zero state is replaced by 1 because an all-zero xorshift
  // state stays zero on every step.
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (s_ == 0) s_ = 1;
  }
  uint32_t Next() {
    // Three shift-xor steps advance the state; the output is the upper 32 bits of the state times
    // a constant.
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return static_cast<uint32_t>((s_ * 0x2545F4914F6CDD1Dull) >> 32);
  }
  // Below(n) is 0..n-1 by remainder, and 0 for n <= 0; Between is inclusive at both ends, e.g.
  // Between(6, 10) is 6 + Below(5), so 6..10.
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

 private:
  uint64_t s_;
};

// A cell is a string because codes can stack in one cell; this makes the one-code cell.
std::string Text(int code) { return std::string(1, static_cast<char>(code)); }

// A cell blocks when its top code is an obstacle or a hole, by TopTest against those two sets.
bool Blocking(const std::string& cell) {
  return TopTest(cell, kObstacleCore) || TopTest(cell, kHoleSet);
}

// Only the first code of the cell is looked at; an empty cell is never water.
bool IsWater(const std::string& cell) {
  return !cell.empty() && InWaterFamily(static_cast<uint8_t>(cell[0]));
}

// What a region looks like: the floor it is made of, the tile that seals its border, the floor
// of its automatic paths, and the template that lays out its terrain.
struct Style {
  const char* name;
  uint8_t floor;
  uint8_t seal;
  uint8_t path;
  // The template that paints the whole map with the Rng it is given; BuildMap calls it before the
  // border and the paths.
  void (*lay)(class Canvas&, Rng&);
};

// The grid under construction plus the state the commands share. It holds references to the grid
// and the style, so both must outlive it.
class Canvas {
 public:
  Canvas(MapGrid& g, const Style& s) : style(s), g_(g) {}

  // Coordinates are relative to the origin, which a placed piece moves.
  bool In(int x, int y) const {
    // Coordinates are shifted by the origin before the bounds test, so a piece placed at (10, 5)
    // that writes (2, 3) touches grid cell (12, 8).
    x += originX, y += originY;
    return x >= 0 && x < kW && y >= 0 && y < kH;
  }
  // No bounds test here: callers check In first or stay inside the map.
  const std::string& At(int x, int y) const { return g_[y + originY][x + originX]; }
  // Writes outside the map are dropped without error. Any drawing also clears the road mark, so a
  // cell drawn over a street stops being turned into a road tile unless it is marked again.
  void Set(int x, int y, const std::string& t) {
    if (In(x, y)) {
      g_[y + originY][x + originX] = t;
      road_[y + originY][x + originX] = false;
    }
  }
  void Set(int x, int y, int code) { Set(x, y, Text(code)); }
  // Goes through Set, so inside a placed piece it covers the map shifted by the origin and drops
  // what falls off it.
  void Fill(int code) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) Set(x, y, code);
  }
  void Rect(int code, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) Set(x, y, code);
  }
  // Draws the four edges of the w-by-h box; when w or h is 1 the opposite edges land on the same
  // cells.
  void Frame(int code, int x0, int y0, int w, int h) {
    for (int x = x0; x < x0 + w; ++x) {
      Set(x, y0, code);
      Set(x, y0 + h - 1, code);
    }
    for (int y = y0; y < y0 + h; ++y) {
      Set(x0, y, code);
      Set(x0 + w - 1, y, code);
    }
  }
  void Ellipse(int code, int cx, int cy, int rx, int ry) {
    for (int y = cy - ry; y <= cy + ry; ++y)
      for (int x = cx - rx; x <= cx + rx; ++x) {
        // Each radius is widened by half a cell so the outer cells of each axis are included: with
        // rx = 2 the cell at dx = 2 gives 2/2.5 = 0.8, 0.64 <= 1.
        const double dx = static_cast<double>(x - cx) / (rx + 0.5);
        const double dy = static_cast<double>(y - cy) / (ry + 0.5);
        if (dx * dx + dy * dy <= 1.0) Set(x, y, code);
      }
  }
  // Calls `plot` on every cell of a straight line (Bresenham).
  static void Walk(int x0, int y0, int x1, int y1, const std::function<void(int, int)>& plot) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Both endpoints are always plotted, and a line from a point to itself plots that one cell.
    int err = dx + dy;
    for (;;) {
      plot(x0, y0);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }
  void Brush(int code, int width, int x0, int y0, int x1, int y1) {
    // The brush square runs from lo to hi around each line cell: width 3 gives -1..1, width 4
    // gives -1..2 (the extra cell on the positive side), width 1 gives just the cell.
    const int lo = -(width - 1) / 2, hi = width / 2;
    Walk(x0, y0, x1, y1, [&](int x, int y) {
      for (int oy = lo; oy <= hi; ++oy)
        for (int ox = lo; ox <= hi; ++ox) Set(x + ox, y + oy, code);
    });
  }
  // Only marks the cell in the road mask, shifted by the origin; FinishRoads chooses the tile
  // later, from all marks at once.
  void MarkRoad(int x, int y) {
    if (In(x, y)) road_[y + originY][x + originX] = true;
  }
  // Takes grid coordinates without the origin; cells off the map count as not road.
  bool Road(int x, int y) const { return x >= 0 && x < kW && y >= 0 && y < kH && road_[y][x]; }
  // Gives every road cell the road tile that joins its road neighbours.
  void FinishRoads() {
    // Chooses each marked cell's tile from which of its four neighbours are marked: roads up and
    // right only give kRoadURCurve, three neighbours without the left one give kRoadURD, and a
    // lone cell or a left-right run stays horizontal.
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (!road_[y][x]) continue;
        const bool u = Road(x, y - 1), d = Road(x, y + 1), l = Road(x - 1, y), r = Road(x + 1, y);
        const int n = u + d + l + r;
        int code = kRoadHorizontal;
        if (n >= 4) {
          code = kRoadIntersection;
        } else if (n == 3) {
          code = !l ? kRoadURD : !u ? kRoadLRD : !r ? kRoadLUD : kRoadLUR;
        } else if (u && l) {
          code = kRoadULCurve;
        } else if (u && r) {
          code = kRoadURCurve;
        } else if (d && l) {
          code = kRoadLDCurve;
        } else if (d && r) {
          code = kRoadRDCurve;
        } else if (u || d) {
          code = kRoadVertical;
        }
        // Written straight to the grid, not through Set, so the road mark survives; a later
        // FinishRoads call (LayTown calls it, BuildMap calls it again) recomputes these cells
        // together with any newer marks.
        g_[y][x] = Text(code);
      }
  }
  // Makes a cell passable for the automatic paths: water gets a wooden bridge, anything else
  // that blocks becomes path floor.
  void Open(int x, int y) {
    // Leaves the outermost ring of cells alone, so the paths never undo the sealed border or its
    // openings.
    if (!In(x, y) || x == 0 || y == 0 || x == kW - 1 || y == kH - 1) return;
    const std::string& c = At(x, y);
    if (IsWater(c)) {
      // Water becomes a wooden bridge unless the cell is marked as road, in which case it is left
      // as it is.
      if (!road_[y][x]) g_[y][x] = Text(kWood);
    } else if (Blocking(c) || TopTest(c, kNonFloorSet)) {
      // A blocking or non-floor cell becomes the style's path floor and loses any road mark.
      g_[y][x] = Text(style.path);
      road_[y][x] = false;
    }
  }
  // An L-shaped path of `width` from (x0, y0) to the hub, first along `horizontalFirst`.
  void PathToHub(int x0, int y0, bool horizontalFirst, int width) {
    // Each step of the path opens a width-by-width square with the same lo/hi split as Brush.
    const int lo = -(width - 1) / 2, hi = width / 2;
    auto plot = [&](int x, int y) {
      for (int o = lo; o <= hi; ++o)
        for (int p = lo; p <= hi; ++p) Open(x + o, y + p);
    };
    if (horizontalFirst) {
      // Horizontal first goes along row y0 to the hub's column, then down or up that column to the
      // hub; the other order turns at row hubY. From (3, 45) with hub (60, 45) the second leg is
      // the single hub cell.
      Walk(x0, y0, hubX, y0, plot);
      Walk(hubX, y0, hubX, hubY, plot);
    } else {
      Walk(x0, y0, x0, hubY, plot);
      Walk(x0, hubY, hubX, hubY, plot);
    }
  }

  const Style& style;
  // The target of every automatic path and the centre of the plaza; a "hub" line moves it before
  // the template runs.
  int hubX = 60, hubY = 45;
  // Cleared by "nopaths": then no paths are cut, and a placed object on a blocking cell is an
  // error rather than cleared.
  bool autoPaths = true;
  // Moved by "place" while a piece runs and restored afterwards; added to every coordinate that
  // In, At, Set and MarkRoad see.
  int originX = 0, originY = 0;
  // The picture characters of `art` and the cell text each stands for.
  std::map<unsigned char, std::string> legend;
  // Null for a map with no description, in which case "use" and "place" fail.
  const Library* library = nullptr;

 private:
  MapGrid& g_;
  // True where a street was marked and not drawn over since; read by FinishRoads.
  std::array<std::array<bool, kW>, kH> road_{};
};

// ---------------------------------------------------------------------------
// Region templates. Each lays the whole map; the border and the paths come afterwards.

void Scatter(Canvas& c, Rng& rng, int code, int percent, int x0, int y0, int w, int h, int onCode) {
  // Only cells whose whole text is the single `onCode` can change, so stacked cells are skipped. A
  // number is drawn only for matching cells, so anything painted earlier changes which numbers
  // every later Scatter receives.
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (c.In(x, y) && c.At(x, y) == Text(onCode) && rng.Below(100) < percent) c.Set(x, y, code);
}

// A 21-by-13 rectangle centred on the hub: columns hubX-10..hubX+10, rows hubY-6..hubY+6.
void Plaza(Canvas& c, int code) { c.Rect(code, c.hubX - 10, c.hubY - 6, 21, 13); }

void LayHills(Canvas& c, Rng& rng) {
  // The order of the Rng calls is the map: adding or moving a call here changes every random
  // choice after it.
  c.Fill(kGrass);
  for (int i = rng.Between(6, 10); i > 0; --i)
    c.Ellipse(kCliff, rng.Between(8, 111), rng.Between(6, 83), rng.Between(2, 8),
              rng.Between(2, 5));
  if (rng.Below(2) == 0) {
    const int y0 = rng.Between(10, 30), y1 = rng.Between(60, 80);
    // On half the maps, a 3-wide river runs from the upper band of rows to the lower band.
    c.Brush(kWater, 3, rng.Between(10, 40), y0, rng.Between(80, 110), y1);
  }
  Scatter(c, rng, kSingleTree, 4, 1, 1, kW - 2, kH - 2, kGrass);
  Scatter(c, rng, kDoubleTree, 2, 1, 1, kW - 2, kH - 2, kGrass);
  Scatter(c, rng, kFlower, 2, 1, 1, kW - 2, kH - 2, kGrass);
  // Painted last so the hub and its surroundings are open ground whatever the ovals and scattering
  // put there.
  Plaza(c, kGrass);
}

void LayForest(Canvas& c, Rng& rng) {
  c.Fill(kGrass);
  Scatter(c, rng, kDoubleTree, 30, 1, 1, kW - 2, kH - 2, kGrass);
  Scatter(c, rng, kSingleTree, 12, 1, 1, kW - 2, kH - 2, kGrass);
  for (int i = rng.Between(4, 7); i > 0; --i)
    c.Ellipse(kGrass, rng.Between(10, 109), rng.Between(8, 81), rng.Between(4, 9),
              rng.Between(3, 6));
  Scatter(c, rng, kFlower, 3, 1, 1, kW - 2, kH - 2, kGrass);
  Plaza(c, kGrass);
}

void LayTown(Canvas& c, Rng& rng) {
  c.Fill(kGrass);
  // Streets on a grid, blocks of houses between them.
  const int streetsX[] = {18, 42, 66, 90};
  // Streets are only marked, not drawn; FinishRoads at the end turns them into joined road tiles.
  const int streetsY[] = {16, 40, 64};
  for (int x : streetsX)
    for (int y = 2; y < kH - 2; ++y) c.MarkRoad(x, y);
  for (int y : streetsY)
    for (int x = 2; x < kW - 2; ++x) c.MarkRoad(x, y);
  // Five columns and four rows of blocks lie between and around the streets. For bx = 1 the block
  // spans x 21..39, three cells clear of each street.
  for (int bx = 0; bx < 5; ++bx)
    for (int by = 0; by < 4; ++by) {
      const int x0 = (bx == 0 ? 3 : streetsX[bx - 1] + 3);
      const int y0 = (by == 0 ? 3 : streetsY[by - 1] + 3);
      const int x1 = (bx == 4 ? kW - 4 : streetsX[bx] - 3);
      const int y1 = (by == 3 ? kH - 4 : streetsY[by] - 3);
      // Blocks too small for an 8-by-7 house are skipped, and one in five of the others is left
      // empty at random.
      if (x1 - x0 < 8 || y1 - y0 < 7 || rng.Below(5) == 0) continue;
      const int w = rng.Between(8, std::min(16, x1 - x0));
      const int h = rng.Between(7, std::min(12, y1 - y0));
      const int x = x0 + rng.Below(x1 - x0 - w + 1), y = y0 + rng.Below(y1 - y0 - h + 1);
      c.Rect(kTile, x, y, w, h);
      c.Frame(kBricks, x, y, w, h);
      // The door is the middle cell of the bottom wall.
      c.Set(x + w / 2, y + h - 1, kOpenDoor);
      if (rng.Below(2) == 0) c.Set(x + 2, y + 2, kPots);
    }
  Scatter(c, rng, kSingleTree, 3, 1, 1, kW - 2, kH - 2, kGrass);
  Scatter(c, rng, kFlower, 3, 1, 1, kW - 2, kH - 2, kGrass);
  Plaza(c, kConcrete);
  c.FinishRoads();
}

void LaySewer(Canvas& c, Rng& rng) {
  // Solid wall, varied with two other wall codes, then halls cut through it.
  c.Fill(kSewWallA);
  Scatter(c, rng, kSewWallB, 30, 0, 0, kW, kH, kSewWallA);
  Scatter(c, rng, kSewWallC, 15, 0, 0, kW, kH, kSewWallA);
  const int rows[] = {14, 44, 74};
  const int cols[] = {20, 60, 100};
  for (int y : rows) {
    // Three 7-tall horizontal halls, each with a one-cell water channel along its middle row.
    c.Rect(kSewFloor, 2, y - 3, kW - 4, 7);
    c.Brush(kWater, 1, 2, y, kW - 3, y);
  }
  // Three 7-wide vertical halls across the horizontal ones.
  for (int x : cols) c.Rect(kSewFloor, x - 3, 2, 7, kH - 4);
  for (int y : rows)
    for (int x : cols) c.Set(x, y, kWood);  // footbridges where the channels meet the halls
  Plaza(c, kSewFloor);
}

void LayCave(Canvas& c, Rng& rng) {
  c.Fill(kCliff);
  // Chambers joined by winding galleries.
  int x = c.hubX, y = c.hubY;
  for (int i = 0; i < 14; ++i) {
    const int nx = rng.Between(10, 109), ny = rng.Between(8, 81);
    c.Brush(kSoil, 3, x, y, nx, y);
    c.Brush(kSoil, 3, nx, y, nx, ny);
    c.Ellipse(kSoil, nx, ny, rng.Between(4, 10), rng.Between(3, 7));
    x = nx;
    y = ny;
  }
  Scatter(c, rng, kStoneBricks, 2, 1, 1, kW - 2, kH - 2, kSoil);
  Scatter(c, rng, kStick, 3, 1, 1, kW - 2, kH - 2, kSoil);
  Plaza(c, kSoil);
}

void LayIce(Canvas& c, Rng& rng) {
  c.Fill(kConcrete);
  for (int i = rng.Between(5, 9); i > 0; --i)
    c.Ellipse(kIce, rng.Between(10, 109), rng.Between(8, 81), rng.Between(4, 12),
              rng.Between(3, 8));
  for (int i = rng.Between(5, 8); i > 0; --i)
    c.Ellipse(kCliff, rng.Between(8, 111), rng.Between(6, 83), rng.Between(2, 6),
              rng.Between(2, 5));
  Scatter(c, rng, kSingleTree, 2, 1, 1, kW - 2, kH - 2, kConcrete);
  Plaza(c, kConcrete);
}

void LayDesert(Canvas& c, Rng& rng) {
  c.Fill(kDirt);
  for (int i = rng.Between(6, 10); i > 0; --i)
    c.Ellipse(kCliff, rng.Between(8, 111), rng.Between(6, 83), rng.Between(2, 7),
              rng.Between(2, 4));
  Scatter(c, rng, kSingleTree, 1, 1, 1, kW - 2, kH - 2, kDirt);
  Scatter(c, rng, kStick, 3, 1, 1, kW - 2, kH - 2, kDirt);
  Plaza(c, kDirt);
}

// Rooms on a grid, each opening into its neighbours; `wall`, `floor` and an ornament.
void LayRooms(Canvas& c, Rng& rng, int wall, int floor, int ornament) {
  c.Fill(wall);
  // An 8-by-8 grid of 15-by-11 cells; neighbouring rooms share one wall column or row. For gx = 0
  // the floor is x 2..15 and the east door opens x 16 at rows 5..7. Cells past the map edge are
  // dropped by Set.
  const int cw = 15, ch = 11;
  for (int gy = 0; gy < 8; ++gy)
    for (int gx = 0; gx < 8; ++gx) {
      const int x = 1 + gx * cw, y = 1 + gy * ch;
      c.Rect(floor, x + 1, y + 1, cw - 1, ch - 1);
      if (gx < 7) c.Rect(floor, x + cw, y + ch / 2 - 1, 1, 3);  // door east
      if (gy < 7) c.Rect(floor, x + cw / 2 - 1, y + ch, 3, 1);  // door south
      if (rng.Below(3) == 0) c.Set(x + 3, y + 3, ornament);
      // One room in four gets a carpet in its middle.
      if (rng.Below(4) == 0) c.Rect(kCarpet, x + 5, y + 4, cw - 9, ch - 7);
    }
  Plaza(c, floor);
}

void LayFortress(Canvas& c, Rng& rng) { LayRooms(c, rng, kBricks, kTile, kStatue); }
void LayAerospace(Canvas& c, Rng& rng) {
  LayRooms(c, rng, kEliteBricks, kOctagoTile, kEliteColumn);
}

void LaySea(Canvas& c, Rng& rng) {
  // Small grass islands, some with a tree, and small rocks, all in open water.
  c.Fill(kWater);
  for (int i = rng.Between(3, 6); i > 0; --i) {
    const int x = rng.Between(16, 103), y = rng.Between(12, 77);
    c.Ellipse(kGrass, x, y, rng.Between(3, 9), rng.Between(2, 6));
    if (rng.Below(2) == 0) c.Set(x, y, kSingleTree);
  }
  for (int i = rng.Between(4, 8); i > 0; --i)
    c.Ellipse(kCliff, rng.Between(12, 107), rng.Between(10, 79), rng.Between(1, 2), 1);
  c.Ellipse(kGrass, c.hubX, c.hubY, 9, 6);
  Plaza(c, kGrass);
  // This also paints over the hub island, the plaza and any island inside the oval, so the next
  // line draws the single grass island that remains at the hub.
  c.Ellipse(kWater, c.hubX, c.hubY, 60, 45);  // keeps the open sea wide
  c.Ellipse(kGrass, c.hubX, c.hubY, 11, 7);
}

void LayUnderwater(Canvas& c, Rng& rng) {
  c.Fill(kSoil);
  for (int i = rng.Between(8, 12); i > 0; --i)
    c.Ellipse(kWater, rng.Between(10, 109), rng.Between(8, 81), rng.Between(3, 10),
              rng.Between(2, 7));
  for (int i = rng.Between(6, 10); i > 0; --i)
    c.Ellipse(kStoneBricks, rng.Between(8, 111), rng.Between(6, 83), rng.Between(1, 4),
              rng.Between(1, 3));
  Scatter(c, rng, kStick, 2, 1, 1, kW - 2, kH - 2, kSoil);
  Plaza(c, kSoil);
}

// The Rng is not used: the map is plain floor until the description draws on it.
void LayPlain(Canvas& c, Rng&) { c.Fill(c.style.floor); }

// Each entry gives name, floor, seal, path floor and template. SealBorder looks for the name "sea"
// to put wood rather than the path floor in its land openings.
const Style kStyles[] = {
    {"hills", kGrass, kCliff, kDirt, LayHills},
    {"forest", kGrass, kDoubleTree, kDirt, LayForest},
    {"town", kGrass, kWall, kConcrete, LayTown},
    {"sewer", kSewFloor, kSewWallA, kSewFloor, LaySewer},
    {"cave", kSoil, kCliff, kSoil, LayCave},
    {"ice", kConcrete, kCliff, kConcrete, LayIce},
    {"desert", kDirt, kCliff, kDirt, LayDesert},
    {"fortress", kTile, kBricks, kTile, LayFortress},
    {"aerospace", kOctagoTile, kEliteBricks, kOctagoTile, LayAerospace},
    {"sea", kGrass, kCliff, kGrass, LaySea},
    {"underwater", kSoil, kCliff, kSoil, LayUnderwater},
    {"island", kGrass, kCliff, kDirt, LayPlain},
    {"shrine", kStoneTile, kStoneBricks, kStoneTile, LayPlain},
};

// Linear search by name; nullptr for an unknown name, which the callers turn into an error.
const Style* FindStyle(const std::string& name) {
  for (const Style& s : kStyles)
    if (name == s.name) return &s;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Description files.

[[noreturn]] void Fail(const Command& cmd, const std::string& message) {
  // Every description error carries "file:line: " so it points into the .wg file.
  throw DescriptionError(cmd.file + ":" + std::to_string(cmd.line) + ": " + message);
}

int Number(const Command& cmd, size_t i) {
  if (i >= cmd.words.size()) Fail(cmd, "missing number after '" + cmd.words[0] + "'");
  const std::string& w = cmd.words[i];
  int v = 0;
  // The whole word must be the number: "12x" fails, as does a leading '+', which from_chars does
  // not accept.
  const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || p != w.data() + w.size()) Fail(cmd, "not a number: '" + w + "'");
  return v;
}

int Code(const Command& cmd, size_t i) {
  if (i >= cmd.words.size()) Fail(cmd, "missing tile code after '" + cmd.words[0] + "'");
  // The quoted flag goes along because a quoted single character means that byte, while unquoted
  // words are read as "#N" or a palette name.
  const int c = ParseCode(cmd.words[i], cmd.quoted[i]);
  if (c < 0) Fail(cmd, "unknown tile code '" + cmd.words[i] + "'");
  return c;
}

// One Command per non-blank line, with the file name and 1-based line number; words split at
// spaces, tabs and carriage returns, and a quoted word keeps its spaces and is flagged as quoted.
std::vector<Command> SplitLines(const std::string& text, const std::string& file) {
  std::vector<Command> out;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    Command cmd;
    cmd.file = file;
    cmd.line = lineNo;
    size_t i = 0;
    while (i < line.size()) {
      if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
        ++i;
      } else if (cmd.words.size() == 1 && cmd.words[0] == "key" &&
                 (line[i] != '"' || i + 1 == line.size() || line[i + 1] == ' ' ||
                  line[i + 1] == '\t')) {
        // The character a key defines is taken as written, even '#'.
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
          ++end;
        cmd.words.push_back(line.substr(i, end - i));
        cmd.quoted.push_back(true);
        i = end;
      } else if (line[i] == '#' &&
                 (i + 1 >= line.size() || line[i + 1] == ' ' || line[i + 1] == '#')) {
        break;  // a comment; "#146" is a code
      } else if (line[i] == '"') {
        // A quote opens anywhere in the line and closes at the next quote; "" gives an empty
        // quoted word.
        const size_t end = line.find('"', i + 1);
        if (end == std::string::npos) Fail(cmd, "unclosed quote");
        cmd.words.push_back(line.substr(i + 1, end - i - 1));
        cmd.quoted.push_back(true);
        i = end + 1;
      } else {
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
          ++end;
        cmd.words.push_back(line.substr(i, end - i));
        cmd.quoted.push_back(false);
        i = end;
      }
    }
    // Blank and comment-only lines give no command, but they were counted, so later messages still
    // name the right line.
    if (cmd.words.empty()) continue;
    // An art command takes the raw lines that follow, up to a line that reads `end`.
    const bool art = cmd.words[0] == "art" ||
                     (cmd.words.size() > 1 && cmd.words[0] == "late" && cmd.words[1] == "art");
    if (art) {
      bool closed = false;
      while (std::getline(in, line)) {
        ++lineNo;
        // Only a trailing carriage return is stripped: the picture line keeps its other spaces,
        // which matter since a blank leaves the cell as it is.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t b = line.find_first_not_of(" \t");
        // The closing line may be indented but must read exactly "end" after that; "end" followed
        // by spaces is taken as a picture line.
        if (b != std::string::npos && line.compare(b, std::string::npos, "end") == 0) {
          closed = true;
          break;
        }
        cmd.block.push_back(line);
      }
      // Reached when the file ends first; the error names the art line itself.
      if (!closed) Fail(cmd, "art without its 'end' line");
    }
    out.push_back(std::move(cmd));
  }
  return out;
}

// Placed objects must stand inside the map and off its outermost ring.
void Stand(Canvas& c, int x, int y, const std::string& what, int map) {
  if (!c.In(x, y) || x < 1 || y < 1 || x > kW - 2 || y > kH - 2)
    throw DescriptionError("map " + std::to_string(map) + ": " + what + " outside the map");
  if (TopTest(c.At(x, y), kSentryBlockers)) {
    if (!c.autoPaths)
      throw DescriptionError("map " + std::to_string(map) + ": " + what + " at (" +
                             std::to_string(x) + ", " + std::to_string(y) +
                             ") stands on a blocking cell");
    // With automatic paths a blocking cell under the object becomes style floor, since a path will
    // reach it; without them the description must have left floor there.
    c.Set(x, y, c.style.floor);
  }
}

// Runs one description command on the canvas, by its first word. "reach" points are collected in
// `reach` for BuildMap to path to; all drawing goes through the canvas origin.
void RunCommand(Canvas& c, const Command& cmd, std::vector<std::pair<int, int>>& reach) {
  const std::string& op = cmd.words[0];
  if (op == "fill") {
    c.Fill(Code(cmd, 1));
  } else if (op == "rect" || op == "frame") {
    const int code = Code(cmd, 1);
    const int x = Number(cmd, 2), y = Number(cmd, 3), w = Number(cmd, 4), h = Number(cmd, 5);
    if (op == "rect")
      c.Rect(code, x, y, w, h);
    else
      c.Frame(code, x, y, w, h);
  } else if (op == "line") {
    c.Brush(Code(cmd, 1), 1, Number(cmd, 2), Number(cmd, 3), Number(cmd, 4), Number(cmd, 5));
  } else if (op == "oval") {
    c.Ellipse(Code(cmd, 1), Number(cmd, 2), Number(cmd, 3), Number(cmd, 4), Number(cmd, 5));
  } else if (op == "path" || op == "river") {
    // path CODE WIDTH x y x y ...; river WIDTH x y x y ...
    const bool river = op == "river";
    // A river is a path of water: "river 3 10 10 50 10 50 40" has width 3 and points (10, 10),
    // (50, 10), (50, 40), drawn as two segments.
    const int code = river ? kWater : Code(cmd, 1);
    const size_t first = river ? 2 : 3;
    const int width = Number(cmd, first - 1);
    // Coordinates must come in pairs and there must be at least two points after the width.
    if (cmd.words.size() < first + 4 || (cmd.words.size() - first) % 2 != 0)
      Fail(cmd, op + " needs at least two points");
    for (size_t i = first; i + 3 < cmd.words.size(); i += 2)
      c.Brush(code, width, Number(cmd, i), Number(cmd, i + 1), Number(cmd, i + 2),
              Number(cmd, i + 3));
  } else if (op == "road") {
    // "road x0 y0 x1 y1" is the shortest form, five words; each following pair extends the
    // polyline.
    if (cmd.words.size() < 5 || cmd.words.size() % 2 != 1) Fail(cmd, "road needs points");
    for (size_t i = 1; i + 3 < cmd.words.size(); i += 2)
      Canvas::Walk(Number(cmd, i), Number(cmd, i + 1), Number(cmd, i + 2), Number(cmd, i + 3),
                   [&](int x, int y) { c.MarkRoad(x, y); });
  } else if (op == "room") {
    // room X Y W H WALL FLOOR [door SIDE OFFSET [CODE]]...
    const int x = Number(cmd, 1), y = Number(cmd, 2), w = Number(cmd, 3), h = Number(cmd, 4);
    // Floor first, then the frame over its edge, so the outer ring is wall and the doors then
    // replace wall cells.
    c.Rect(Code(cmd, 6), x, y, w, h);
    c.Frame(Code(cmd, 5), x, y, w, h);
    for (size_t i = 7; i < cmd.words.size();) {
      if (cmd.words[i] != "door" || i + 2 >= cmd.words.size()) Fail(cmd, "expected door SIDE N");
      const std::string side = cmd.words[i + 1];
      const int off = Number(cmd, i + 2);
      int code = kOpenDoor;
      i += 3;
      // The word after the offset is the door's code unless it starts the next door, e.g. "room 10
      // 10 8 6 … door S 3" puts an open door at (13, 15).
      if (i < cmd.words.size() && cmd.words[i] != "door") code = Code(cmd, i++);
      if (side == "N")
        c.Set(x + off, y, code);
      else if (side == "S")
        c.Set(x + off, y + h - 1, code);
      else if (side == "W")
        c.Set(x, y + off, code);
      else if (side == "E")
        c.Set(x + w - 1, y + off, code);
      else
        Fail(cmd, "door side must be N, E, S or W");
    }
  } else if (op == "scatter") {
    // scatter CODE PERCENT SEED [X Y W H] [on CODE]
    const int code = Code(cmd, 1), pct = Number(cmd, 2);
    // Seeded by its own number, so this scatter does not depend on the map's Rng or on the
    // template.
    Rng rng(static_cast<uint64_t>(Number(cmd, 3)));
    int x = 1, y = 1, w = kW - 2, h = kH - 2, on = c.style.floor;
    size_t i = 4;
    // The region is read only when at least eight words are given and word four is not "on"; it
    // defaults to everything but the outer ring, and the target code to the style floor.
    if (cmd.words.size() >= 8 && cmd.words[4] != "on") {
      x = Number(cmd, 4), y = Number(cmd, 5), w = Number(cmd, 6), h = Number(cmd, 7);
      i = 8;
    }
    if (i < cmd.words.size()) {
      if (cmd.words[i] != "on") Fail(cmd, "expected 'on CODE'");
      on = Code(cmd, i + 1);
    }
    Scatter(c, rng, code, pct, x, y, w, h, on);
  } else if (op == "cell") {
    // cell X Y CODE [CODE...]: the codes joined, e.g. a Loose Box on grass: cell 5 5 "$" "0"
    std::string t;
    // The codes are concatenated into one stacked cell, first code first.
    for (size_t i = 3; i < cmd.words.size(); ++i) t += Text(Code(cmd, i));
    if (t.empty()) Fail(cmd, "cell needs a code");
    c.Set(Number(cmd, 1), Number(cmd, 2), t);
  } else if (op == "chest" || op == "sign") {
    // chest X Y UNDER "Item"; sign X Y "caption"
    const bool chest = op == "chest";
    const size_t ti = chest ? 4 : 3;
    if (ti >= cmd.words.size()) Fail(cmd, op + " needs its text");
    const std::string& text = cmd.words[ti];
    if (text.find('@') != std::string::npos) Fail(cmd, "a text cannot hold '@'");
    // A chest cell is "!", the code under it, the item text and "@"; a sign is "?", the caption
    // and "@". The "@" ends the text, which is why the text cannot contain one.
    std::string cell = chest ? "!" + Text(Code(cmd, 3)) + text + "@" : "?" + text + "@";
    c.Set(Number(cmd, 1), Number(cmd, 2), cell);
  } else if (op == "clear") {
    // clear X Y [W H]: the style's floor
    const int w = cmd.words.size() > 4 ? Number(cmd, 3) : 1;
    const int h = cmd.words.size() > 4 ? Number(cmd, 4) : 1;
    // W and H default to 1, so "clear X Y" clears a single cell to the style floor.
    c.Rect(c.style.floor, Number(cmd, 1), Number(cmd, 2), w, h);
  } else if (op == "reach") {
    // Stored as written; inside a piece, "place" adds the origin itself before storing.
    reach.emplace_back(Number(cmd, 1), Number(cmd, 2));
  } else if (op == "hub") {
    // BuildMap runs "hub" and "nopaths" before the template, so the plaza and the paths already
    // use these settings.
    c.hubX = Number(cmd, 1);
    c.hubY = Number(cmd, 2);
  } else if (op == "nopaths") {
    c.autoPaths = false;
  } else if (op == "key") {
    // key C CODE [CODE...]: in art, the character C stands for the codes joined
    if (cmd.words.size() < 3 || cmd.words[1].size() != 1) Fail(cmd, "key needs one character");
    std::string t;
    for (size_t i = 2; i < cmd.words.size(); ++i) t += Text(Code(cmd, i));
    // A later key for the same character replaces the earlier one.
    c.legend[static_cast<unsigned char>(cmd.words[1][0])] = t;
  } else if (op == "use") {
    // use PALETTE: the keys of a named palette
    if (cmd.words.size() != 2) Fail(cmd, "use needs a palette name");
    if (c.library == nullptr || c.library->palettes.count(cmd.words[1]) == 0)
      Fail(cmd, "no palette '" + cmd.words[1] + "'");
    const auto it = c.library->palettes.find(cmd.words[1]);
    // A palette holds only key and use lines, so running its commands only fills the legend.
    for (const Command& k : it->second) RunCommand(c, k, reach);
  } else if (op == "art") {
    // art X Y, then picture lines: each character is a cell by the keys; a blank leaves the
    // cell as it is.
    const int x0 = Number(cmd, 1), y0 = Number(cmd, 2);
    // Each picture character lands at (X + column, Y + row): with "art 10 5", a character in
    // column 2 of the first row sets (12, 5).
    for (size_t r = 0; r < cmd.block.size(); ++r) {
      const std::string& row = cmd.block[r];
      for (size_t col = 0; col < row.size(); ++col) {
        const unsigned char ch = static_cast<unsigned char>(row[col]);
        if (ch == ' ') continue;
        const auto k = c.legend.find(ch);
        if (k == c.legend.end()) {
          Command at = cmd;
          // The error names the picture line itself: the art line plus one plus the row.
          at.line = cmd.line + 1 + static_cast<int>(r);
          Fail(at, "column " + std::to_string(col + 1) + ": no key for '" +
                       std::string(1, static_cast<char>(ch)) + "'");
        }
        const int x = x0 + static_cast<int>(col), y = y0 + static_cast<int>(r);
        if (!c.In(x, y)) {
          Command at = cmd;
          at.line = cmd.line + 1 + static_cast<int>(r);
          Fail(at, "column " + std::to_string(col + 1) + ": outside the map");
        }
        c.Set(x, y, k->second);
      }
    }
  } else if (op == "place") {
    // place PIECE X Y: the piece's commands with (X, Y) as their origin
    if (cmd.words.size() != 4) Fail(cmd, "place needs a piece and a position");
    if (c.library == nullptr || c.library->pieces.count(cmd.words[1]) == 0)
      Fail(cmd, "no piece '" + cmd.words[1] + "'");
    const auto it = c.library->pieces.find(cmd.words[1]);
    const int ox = c.originX, oy = c.originY;
    // The offset is added to the current origin, so a piece placed inside a piece is shifted by
    // both.
    c.originX += Number(cmd, 2);
    c.originY += Number(cmd, 3);
    for (const Command& p : it->second) {
      if (p.words[0] == "reach") {
        // Reach points are kept in grid coordinates, so the piece's origin is added here instead
        // of in the "reach" branch.
        reach.emplace_back(Number(p, 1) + c.originX, Number(p, 2) + c.originY);
        continue;
      }
      RunCommand(c, p, reach);
    }
    // The origin is restored so commands after the piece draw where they are written.
    c.originX = ox;
    c.originY = oy;
  } else {
    Fail(cmd, "unknown command '" + op + "'");
  }
}

// One open span on one side of a map, in that side's rows or columns.
struct Opening {
  int side, first, last;
  bool water;
};

// A map can fill several globe cells, so every cell holding it is visited. Two openings with the
// same side and span are kept once, as happens when a sea map spans several globe cells and the
// default water span repeats along one side.
std::vector<Opening> OpeningsOf(int n) {
  std::vector<Opening> out;
  for (int r = 0; r < kGlobeRows; ++r)
    for (int col = 0; col < kGlobeColumns; ++col) {
      if (kGlobeTable[r][col] != n) continue;
      for (int side = 0; side < 4; ++side) {
        const Crossing* x = CrossingAt(r, col, side);
        if (x == nullptr) continue;
        Opening o{side, 0, 0, x->water};
        CrossingSpan(*x, side == 0 || side == 2, o.first, o.last);
        const bool seen = std::any_of(out.begin(), out.end(), [&](const Opening& e) {
          return e.side == o.side && e.first == o.first && e.last == o.last;
        });
        if (!seen) out.push_back(o);
      }
    }
  return out;
}

// The border cell `depth` cells inside side `side` at position `i` along it.
void BorderCell(int side, int i, int depth, int& x, int& y) {
  switch (side) {
    case 0:
      x = depth, y = i;
      break;
    case 1:
      x = i, y = depth;
      break;
    case 2:
      x = kW - 1 - depth, y = i;
      break;
    default:
      x = i, y = kH - 1 - depth;
      break;
  }
}

// Seals the border but for the crossings. The first pass (`carve`) cuts each crossing four cells
// deep; the last one keeps a floor the description drew on an open border cell (a road, a bridge)
// and puts the style's path only where the border would block.
void SealBorder(Canvas& c, const std::vector<Opening>& openings, bool carve) {
  // Holds what the description drew on the outer ring before it is sealed, read back by the final
  // pass.
  std::array<std::array<std::string, kW>, kH> before;
  for (int side = 0; side < 4; ++side) {
    const int len = (side == 0 || side == 2) ? kH : kW;
    for (int i = 0; i < len; ++i) {
      int x = 0, y = 0;
      BorderCell(side, i, 0, x, y);
      before[size_t(y)][size_t(x)] = c.At(x, y);
      // Every ring cell is sealed first; the openings are then cut into it.
      c.Set(x, y, c.style.seal);
    }
  }
  for (const Opening& o : openings) {
    for (int i = o.first; i <= o.last; ++i)
      for (int d = 0; d < (carve ? 4 : 1); ++d) {
        int x = 0, y = 0;
        BorderCell(o.side, i, d, x, y);
        // At depth 0 the cell was just overwritten by the seal, so the text drawn before sealing
        // is read from `before`.
        const std::string& drawn = d == 0 ? before[size_t(y)][size_t(x)] : c.At(x, y);
        // A water crossing is always water. On the final pass a land opening keeps a drawn road or
        // floor; drawn water or a blocking cell becomes path (wood on a sea map), and the carving
        // pass puts path on the ring and deeper only where it would block.
        if (o.water)
          c.Set(x, y, kWater);
        else if (!carve && !Blocking(drawn) && !IsWater(drawn))
          c.Set(x, y, drawn);
        else if (d == 0 || Blocking(c.At(x, y)))
          c.Set(x, y, std::string(c.style.name) == "sea" ? kWood : c.style.path);
      }
  }
}

}  // namespace

// Three forms: unquoted "#N" for 0..255 (e.g. "#146" is 146, "#300" is -1); a quoted single
// character for its own byte; otherwise a name from kPaletteNames. Anything else, or an empty
// word, gives -1.
int ParseCode(const std::string& word, bool quoted) {
  if (word.empty()) return -1;
  if (!quoted && word[0] == '#' && word.size() > 1) {
    int v = -1;
    const auto [p, ec] = std::from_chars(word.data() + 1, word.data() + word.size(), v);
    if (ec != std::errc() || p != word.data() + word.size() || v < 0 || v > 255) return -1;
    return v;
  }
  if (quoted && word.size() == 1) return static_cast<uint8_t>(word[0]);
  for (int c = 0; c < 256; ++c)
    if (kPaletteNames[static_cast<size_t>(c)] == word) return c;
  return -1;
}

std::string DefaultStyle(int n) {
  struct Band {
    int last;
    const char* style;
  };
  // Each band ends at its `last` map number; the first band with n <= last wins, e.g. 40 passes 35
  // and lands in the band up to 50, "sea".
  static constexpr Band kBands[] = {
      {1, "island"},      {4, "hills"},       {7, "fortress"},   {9, "hills"},
      {13, "sewer"},      {18, "town"},       {26, "forest"},    {28, "fortress"},
      {35, "hills"},      {50, "sea"},        {54, "sewer"},     {62, "town"},
      {64, "cave"},       {71, "fortress"},   {72, "fortress"},  {73, "town"},
      {80, "fortress"},   {83, "hills"},      {85, "fortress"},  {88, "hills"},
      {92, "underwater"}, {95, "town"},       {100, "ice"},      {104, "underwater"},
      {116, "town"},      {119, "fortress"},  {127, "fortress"}, {131, "sewer"},
      {134, "cave"},      {140, "desert"},    {142, "forest"},   {146, "cave"},
      {153, "ice"},       {157, "fortress"},  {160, "cave"},     {171, "aerospace"},
      {172, "shrine"},    {180, "ice"},       {184, "cave"},     {186, "hills"},
      {188, "sewer"},     {193, "aerospace"}, {194, "hills"},
  };
  for (const Band& b : kBands)
    if (n <= b.last) return b.style;
  // Reached only for numbers above the last band.
  return "hills";
}

// Reads every .wg file of the folder into per-map sources. A "palette" or "piece" line opens a
// named section that takes the lines up to the next palette, piece or map line; a "map" line
// collects the commands that follow for that map.
std::map<int, MapSource> ReadDescriptions(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ".wg") files.push_back(e.path());
  // Sorted so files are read in the same order on every system, keeping the output the same bytes.
  std::sort(files.begin(), files.end());
  std::map<int, MapSource> out;
  auto library = std::make_shared<Library>();
  for (const auto& f : files) {
    // Read in binary so carriage returns reach SplitLines, which skips them.
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    MapSource* current = nullptr;
    std::vector<Command>* section = nullptr;  // the palette or piece being read
    for (Command& cmd : SplitLines(ss.str(), f.filename().string())) {
      if (cmd.words[0] == "palette" || cmd.words[0] == "piece") {
        // palette NAME / piece NAME: a named section shared by every map
        if (cmd.words.size() != 2) Fail(cmd, cmd.words[0] + " needs a name");
        auto& table = cmd.words[0] == "palette" ? library->palettes : library->pieces;
        // Names are global across all files, so a second definition anywhere is an error.
        if (table.count(cmd.words[1]) != 0)
          Fail(cmd, cmd.words[0] + " '" + cmd.words[1] + "' is defined twice");
        section = &table[cmd.words[1]];
        current = nullptr;
        continue;
      }
      if (section != nullptr && cmd.words[0] != "map") {
        // Whether the open section is a palette is found by comparing its address with each
        // palette's list.
        const bool inPalette = std::any_of(library->palettes.begin(), library->palettes.end(),
                                           [&](const auto& p) { return &p.second == section; });
        if (inPalette && cmd.words[0] != "key" && cmd.words[0] != "use")
          Fail(cmd, "a palette holds only 'key' and 'use' lines");
        section->push_back(std::move(cmd));
        continue;
      }
      // Any non-section line ends the section, so a command right after a piece's lines goes to
      // the current map or fails.
      section = nullptr;
      if (cmd.words[0] == "map") {
        // map N [style S] [seed K]
        // A map may come back in a later section (a link names both its ends together); its
        // commands then continue where the earlier section stopped.
        const int n = Number(cmd, 1);
        if (n < 0 || n >= kMapCount) Fail(cmd, "no map " + std::to_string(n));
        // Style and seed defaults are set only the first time a map appears; a later section keeps
        // what the earlier one set.
        const bool again = out.count(n) != 0;
        current = &out[n];
        if (!again) {
          current->map = n;
          current->style = DefaultStyle(n);
          current->seed = static_cast<uint32_t>(n);
        }
        for (size_t i = 2; i + 1 < cmd.words.size(); i += 2) {
          // A later section may repeat the same style but not change it.
          if (cmd.words[i] == "style" && again && cmd.words[i + 1] != current->style)
            Fail(cmd, "map " + std::to_string(n) + " already has style " + current->style);
          if (cmd.words[i] == "style")
            current->style = cmd.words[i + 1];
          else if (cmd.words[i] == "seed")
            current->seed = static_cast<uint32_t>(Number(cmd, i + 1));
          else
            Fail(cmd, "expected 'style S' or 'seed K'");
        }
        // Checked here so an unknown style fails at reading time, with the file and line.
        if (FindStyle(current->style) == nullptr) Fail(cmd, "unknown style " + current->style);
      } else if (current == nullptr) {
        Fail(cmd, "a command before the first 'map' line");
      } else {
        current->commands.push_back(std::move(cmd));
      }
    }
  }
  // The library is attached after every file is read, so a map can use a piece or palette defined
  // in a later file.
  for (auto& [n, source] : out) source.library = library;
  return out;
}

void BuildMap(int n, const MapSource* source, MapGrid& grid) {
  // A map with no description gets its default style and its own number as seed.
  const std::string styleName = source ? source->style : DefaultStyle(n);
  const Style* style = FindStyle(styleName);
  if (style == nullptr) throw DescriptionError("map " + std::to_string(n) + ": no style");
  Canvas c(grid, *style);
  if (source) c.library = source->library.get();
  // The Rng seed is the map's seed times 7919 plus the map number: map 5 with its default seed 5
  // gives 39600.
  Rng rng(static_cast<uint64_t>(source ? source->seed : static_cast<uint32_t>(n)) * 7919u +
          static_cast<uint64_t>(n));
  // These two must run before the template, since the plaza and the paths read the hub and
  // autoPaths.
  if (source)
    for (const Command& cmd : source->commands)
      if (cmd.words[0] == "hub" || cmd.words[0] == "nopaths") {
        std::vector<std::pair<int, int>> none;
        RunCommand(c, cmd, none);
      }
  style->lay(c, rng);

  // Border first, so the description can build right up to it; then the paths from every
  // opening to the hub, which the description may draw over.
  const std::vector<Opening> openings = OpeningsOf(n);
  SealBorder(c, openings, true);
  if (c.autoPaths)
    for (const Opening& o : openings) {
      // Water crossings get no path: they stay open sea.
      if (o.water) continue;
      int x = 0, y = 0;
      // Each land path starts three cells in, at the middle of the span: span 44..47 on the west
      // side starts at (3, 45) and goes horizontally first.
      BorderCell(o.side, (o.first + o.last) / 2, 3, x, y);
      c.PathToHub(x, y, o.side == 0 || o.side == 2, 3);
    }

  // The rest of the description runs in file order over the template and the paths, so it can draw
  // over both.
  std::vector<std::pair<int, int>> reach;
  if (source)
    for (const Command& cmd : source->commands)
      if (cmd.words[0] != "hub" && cmd.words[0] != "nopaths" && cmd.words[0] != "late")
        RunCommand(c, cmd, reach);

  // Everything placed on this map stands on floor the character can reach.
  auto place = [&](int x, int y, const std::string& what) {
    Stand(c, x, y, what, n);
    // Without automatic paths nothing is recorded, so no path is cut to placed objects.
    if (c.autoPaths) reach.emplace_back(x, y);
  };
  for (const auto& s : SentryPlacements())
    if (s.Map == n) place(s.X, s.Y, "sentry " + std::to_string(s.Slot));
  for (const auto& m : MachinePlacements())
    if (m.Map == n) place(m.X, m.Y, "machine " + std::to_string(m.Slot));
  for (const auto& p : PersonPlacements())
    if (p.Map == n) place(p.X, p.Y, "person " + std::to_string(p.Slot));
  if (c.autoPaths)
    for (const auto& [x, y] : reach) {
      // Reach the point from whichever neighbour the path arrives on, keeping the point itself.
      const std::string keep = c.At(x, y);
      // The path starts at the neighbour on the hub's side and goes vertically first, one cell
      // wide; a point at x = 20 with the hub at x = 60 starts from x = 21.
      c.PathToHub(x + (x < c.hubX ? 1 : -1), y, false, 1);
      // Open would have turned the point into path floor, so its earlier text is put back.
      c.Set(x, y, keep);
    }
  // "late" commands draw over the paths: a river that must stay uncrossed but for its bridge.
  if (source)
    for (const Command& cmd : source->commands)
      if (cmd.words[0] == "late") {
        // "late" lines are checked only here, after the paths, since this is the only loop that
        // runs them.
        if (cmd.words.size() < 2) Fail(cmd, "late needs a command");
        Command rest = cmd;
        // The remaining words run as an ordinary command, with their quoted flags kept in step.
        rest.words.erase(rest.words.begin());
        rest.quoted.erase(rest.quoted.begin());
        std::vector<std::pair<int, int>> none;
        RunCommand(c, rest, none);
      }
  // Runs after "late" so road marks from every stage join up.
  c.FinishRoads();
  // The final pass brings back what was drawn on open border cells and seals anything drawn on the
  // rest of the ring.
  SealBorder(c, openings, false);
}

// ---------------------------------------------------------------------------
// Preview pictures.

std::array<uint8_t, 3> PreviewColour(const std::string& cell) {
  // The tests go from families to single codes to code ranges, and the first match wins, so a
  // water-family cell is blue whatever else it is.
  if (cell.empty()) return {0, 0, 0};
  const uint8_t t = static_cast<uint8_t>(cell[0]);
  if (InWaterFamily(t)) return {40, 90, 200};
  if (InDirtFamily(t)) return {190, 160, 100};
  if (TopTest(cell, kHoleSet)) return {0, 0, 0};
  if (TopTest(cell, kBurning)) return {255, 90, 0};
  switch (t) {
    case kRestrict:
      return {255, 0, 255};
    case kEvent:
    case kHiddenEvent:
      return {255, 255, 0};
    case kChest:
      return {255, 140, 0};
    case kSign:
      return {255, 255, 255};
    case kWarpstone:
      return {0, 255, 255};
    case kYTele:
    case kCTele:
    case kMTele:
      return {0, 200, 200};
    case kSingleTree:
    case kDoubleTree:
      return {20, 100, 30};
    case kCliff:
      return {110, 80, 60};
    case kIce:
      return {200, 240, 255};
    case kWood:
      return {150, 100, 40};
    case kMetalBox:
      return {150, 150, 170};
    case kCameraBox:
    case kMedusaBox:
      return {255, 60, 60};
    case kUpstair:
    case kDownstair:
      return {0, 0, 255};
    // Gates and what opens them: locks and gates in their colour, passgates violet, doors brown.
    case kRedLock:
    case kRedDown:
    case kRedUp:
    case kRedSwitch:
      return {200, 30, 30};
    case kGreenLock:
    case kGreenDown:
    case kGreenUp:
    case kGreenSwitch:
      return {30, 160, 60};
    case kBlueLock:
    case kBlueDown:
    case kBlueUp:
    case kBlueSwitch:
      return {40, 60, 230};
    case kPassgate:
      return {150, 60, 220};
    case kClosedDoor:
    case kOpenDoor:
    case kClosedDblDoors:
    case kOpenDblDoors:
    case kClosedSlidedoor:
    case kOpenSlidedoor:
    case kClosedEliteDoor:
    case kOpenEliteDoor:
      return {120, 70, 30};
    case kCrackedWall:
      return {160, 130, 130};
    case kLooseBox:
      return {230, 170, 80};
    default:
      break;
  }
  // The range tests rely on the numeric order of the codes between the two named ends.
  if (t >= kRoadIntersection && t <= kRoadHorizontal) return {70, 70, 70};
  if ((t >= kLConvey && t <= kDConvey) || (t >= kArrL && t <= kRTurn)) return {120, 200, 220};
  if (t >= kOnce && t <= kThrice) return {170, 150, 90};
  // Any other obstacle is grey; plain floor that matched nothing falls through to the light
  // default.
  if (TopTest(cell, kObstacleCore)) return {120, 120, 120};
  if (t == kGrass || t == kGrass2 || t == kGrass8 || t == kFlower || t == kStick)
    return {90, 180, 70};
  return {215, 205, 185};
}

std::string DumpArt(const MapGrid& grid) {
  // Printable single codes stand for themselves in the picture, except '!' and '?', which begin
  // chest and sign cells, and '$'.
  auto identity = [](int c) { return c > 32 && c < 127 && c != '!' && c != '$' && c != '?'; };
  auto word = [](const std::string& codes) {
    std::string w;
    for (unsigned char ch : codes) w += (w.empty() ? "#" : " #") + std::to_string(ch);
    return w;
  };
  // Characters already used as themselves are reserved so no key reuses them.
  std::array<bool, 256> taken{};
  std::map<std::string, char> keys;  // cell text -> picture character
  for (const MapRow& row : grid)
    for (const std::string& cell : row)
      if (cell.size() == 1 && identity(static_cast<unsigned char>(cell[0])))
        taken[static_cast<unsigned char>(cell[0])] = true;
  // Cells the picture can hold: one code, or a two-code stack under a Loose Box, Mirror Block or
  // Hidden Event top. Other cells are left blank and written as commands.
  auto drawable = [](const std::string& cell) {
    const unsigned char t = static_cast<unsigned char>(cell[0]);
    return cell.size() == 1 ||
           (cell.size() == 2 && (t == kLooseBox || t == kMirrorBlock || t == kHiddenEvent));
  };
  // The output opens by using a palette named "codes", and every key line gives numeric "#N"
  // codes.
  std::string out = "use codes\n";
  int next = 33;
  for (const MapRow& row : grid)
    for (const std::string& cell : row) {
      if (!drawable(cell) || keys.count(cell) != 0) continue;
      if (cell.size() == 1 && identity(static_cast<unsigned char>(cell[0]))) continue;
      while (next < 127 && (taken[size_t(next)] || next == '"')) ++next;
      if (next == 127) throw DescriptionError("too many kinds of cells for one picture");
      taken[size_t(next)] = true;
      keys[cell] = static_cast<char>(next);
      out += "key " + std::string(1, static_cast<char>(next)) + " " + word(cell) + "\n";
    }
  out += "art 0 0\n";
  std::string commands;
  for (int y = 0; y < kH; ++y) {
    std::string line;
    for (int x = 0; x < kW; ++x) {
      const std::string& cell = grid[size_t(y)][size_t(x)];
      const std::string at = std::to_string(x) + " " + std::to_string(y);
      if (!drawable(cell)) {
        line += ' ';
        const unsigned char t = static_cast<unsigned char>(cell[0]);
        // The text without its markers: a chest drops "!", the code under it and the "@"; a sign
        // drops "?" and the "@".
        const std::string text =
            cell.substr(t == kChest ? 2 : 1, cell.size() - (t == kChest ? 3 : 2));
        // Only text that ends in "@" and has no double quote can be written back inside quotes as
        // a chest or sign command; anything else becomes a "cell" line of codes.
        const bool plain = cell.back() == '@' && text.find('"') == std::string::npos;
        if (t == kChest && plain)
          commands += "chest " + at + " " + word(cell.substr(1, 1)) + " \"" + text + "\"\n";
        else if (t == kSign && plain)
          commands += "sign " + at + " \"" + text + "\"\n";
        else
          commands += "cell " + at + " " + word(cell) + "\n";
      } else if (cell.size() == 1 && identity(static_cast<unsigned char>(cell[0]))) {
        line += cell;
      } else {
        line += keys.at(cell);
      }
    }
    out += line + "\n";
  }
  // The cell commands follow the picture's "end", so they draw over the blanks it left.
  return out + "end\n" + commands;
}

void WritePreview(const MapGrid& grid, const std::filesystem::path& file) {
  constexpr int kScale = 4;
  // Each cell becomes a 4-by-4 block of pixels.
  const int w = kW * kScale, h = kH * kScale;
  std::vector<uint8_t> rgb;
  rgb.reserve(size_t(w) * size_t(h) * 3);
  // Pixels go row by row, top to bottom, as RGB triples, the layout passed to EncodePngRgb.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto col = PreviewColour(grid[size_t(y / kScale)][size_t(x / kScale)]);
      rgb.insert(rgb.end(), col.begin(), col.end());
    }
  const std::vector<uint8_t> png = EncodePngRgb(w, h, rgb);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

}  // namespace worldgen
