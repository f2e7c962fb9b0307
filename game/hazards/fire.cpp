/*
 * Changes map cells for fire, bombs and fireballs, and starts explosion animations. SpreadFire
 * walks a map's burning cells with FindCellTop: blaze and quickblaze write a marker into flammable
 * neighbours, and embers cool. A second full scan turns those markers into burning cells, so fire
 * lit during a pass can only spread in a later pass. DetonateABomb and MakeFireball overwrite a
 * fixed pattern of cells around a centre, skipping blast-proof cells, then start an explosion
 * there.
 */
#include "game/hazards/fire.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "game/core/cells.h"
#include "game/core/game_state.h"
#include "game/core/random.h"
#include "game/presentation/sound.h"
#include "world/tile_codes.h"

namespace {

bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < kMapColumns && y < kMapRows; }

// Markers of cells that caught fire in this pass, so that new fire does not spread at once.
const std::string kBlazeMarker(1, char(3));
const std::string kQuickMarker(1, char(2));

// Writes the marker into each orthogonal neighbour inside the map whose whole text passes
// kFlammable.
void Spread(int map, int x, int y, const std::string& marker) {
  const int dx[4] = {-1, 0, 1, 0}, dy[4] = {0, -1, 0, 1};
  for (int i = 0; i < 4; ++i) {
    const int nx = x + dx[i], ny = y + dy[i];
    if (!Inside(nx, ny)) continue;
    CellTextRef cell = Game.MapCells(map, ny, nx);
    if (WholeTextTest(cell, kFlammable)) cell = marker;
  }
}

// offsets[i] is {dx, dy} and text(i) gives the text for that same index, so the order of the
// offset table decides which tile lands where.
void Blast(int x, int y, const int (*offsets)[2], int count, const std::string& (*text)(int)) {
  for (int i = 0; i < count; ++i) {
    const int cx = x + offsets[i][0], cy = y + offsets[i][1];
    if (!Inside(cx, cy)) continue;  // a blast reaching past the border leaves those cells out
    CellTextRef cell = Game.MapCells(Game.CurrentMap, cy, cx);
    if (!WholeTextTest(cell, kBlastProof)) cell = text(i);
  }
}

int CentreX(int x) { return x == -1 ? Round(Game.PlayerPos.X) : x; }
int CentreY(int y) { return y == -1 ? Round(Game.PlayerPos.Y) : y; }

}  // namespace

void StartExplosion(float x, float y) {
  // A slot with Frame 0 is free; when every slot is busy the explosion is dropped.
  for (AnimationSlot& e : Game.Explosions) {
    if (e.Frame != 0) continue;
    e = AnimationSlot{x, y, 1};
    return;
  }
}

int16_t SpreadFire(int map, int32_t frame) {
  PositionPair at{0, 0};
  for (;;) {
    CellHit hit = FindCellTop(kBurning, map, at, Round(at.X), Round(at.Y));
    // Each search resumes from the previous hit; a result at (0,0) ends the walk.
    if (hit.Column == 0 && hit.Row == 0) break;
    at = PositionPair{float(hit.Column), float(hit.Row)};
    CellTextRef cell = Game.MapCells(map, hit.Row, hit.Column);
    const uint8_t top = uint8_t(cell[0]);
    if (top == kBlaze) {
      // Blaze spreads only on ticks that are multiples of 100; quickblaze spreads on every pass.
      if (frame % 100 == 0) Spread(map, hit.Column, hit.Row, kBlazeMarker);
    } else if (top == kQuickblaze) {
      Spread(map, hit.Column, hit.Row, kQuickMarker);
    } else {
      // Embers: the count after the "~" falls by 0 to 4; a missing count counts as 0.
      int count = 0;
      std::from_chars(cell.data() + 1, cell.data() + cell.size(), count);
      count -= RandomBelow(5);
      if (count > 0) {
        char buf[16];
        // Example: "~050" losing 3 becomes "~047"; a count at or below 0 leaves "%".
        std::snprintf(buf, sizeof buf, "~%03d", count);
        cell = buf;
      } else {
        cell = "%";
      }
    }
  }
  // Markers become burning cells only here, after every burning cell of the pass has been visited.
  for (int y = 0; y < kMapRows; ++y)
    for (int x = 0; x < kMapColumns; ++x) {
      CellTextRef cell = Game.MapCells(map, y, x);
      if (cell == kBlazeMarker)
        cell = "^";
      else if (cell == kQuickMarker)
        cell = CodeText(kQuickblaze);
    }
  // The character's cell is tested on the current map, even when `map` is another one.
  return Flag(WholeTextTest(CellAt(Game.CurrentMap, Game.PlayerPos), kBurning)) ? 1 : 0;
}

void DetonateABomb(int x, int y) {
  x = CentreX(x);
  y = CentreY(y);
  PlayExposion();
  // The centre comes first and the eight neighbours follow, each paired with the crater tile of
  // the same index.
  static const int kOrder[9][2] = {{0, 0}, {-1, -1}, {-1, 0}, {-1, 1}, {1, -1},
                                   {1, 0}, {1, 1},   {0, -1}, {0, 1}};
  Blast(x, y, kOrder, 9, [](int i) -> const std::string& {
    // Crater tiles: dirt with its rim on the outer sides of the 3 x 3 block.
    static const std::string kCrater[9] = {CodeText(226), CodeText(229), CodeText(228),
                                           CodeText(232), CodeText(235), CodeText(234),
                                           CodeText(238), CodeText(227), CodeText(230)};
    return kCrater[i];
  });
  StartExplosion(float(x), float(y));
}

void MakeFireball(int x, int y) {
  x = CentreX(x);
  y = CentreY(y);
  PlayExposion();
  // The 3 x 3 block plus three cells beyond each side: a 5 x 5 square without its four corners.
  static const int kOrder[21][2] = {{0, 0},  {-1, -1}, {-1, 0},  {-1, 1}, {1, -1}, {1, 0},  {1, 1},
                                    {0, -1}, {0, 1},   {-2, -1}, {-2, 0}, {-2, 1}, {2, -1}, {2, 0},
                                    {2, 1},  {0, -2},  {-1, -2}, {1, -2}, {0, 2},  {-1, 2}, {1, 2}};
  Blast(x, y, kOrder, 21, [](int) -> const std::string& {
    // Every cell hit gets an ember count of 50, which SpreadFire lowers by 0 to 4 per pass.
    static const std::string kEmbers = "~050";
    return kEmbers;
  });
  StartExplosion(float(x), float(y));
}
