/*
 * Moves the twenty beasts of the current map each tick and tells whether one shares the
 * character's cell. Scripted slots are recomputed from the shared path table on every tick.
 * Crawlers and cars keep their positions between ticks; they are reset and re-placed from the
 * table's entry placements only when CycleState.BeastMap differs from the current map. Crawlers
 * and cars move by fractions of a cell and pick a new direction only on reaching a whole cell.
 * Directions are kept in CycleState.BeastModes as 0 left, 1 up, 2 right, 3 down.
 */
#include "game/hazards/beasts.h"

#include <array>
#include <cmath>
#include <string>

#include "game/core/cells.h"
#include "game/core/game_state.h"
#include "game/core/numeric.h"
#include "game/core/random.h"
#include "game/events/event_runner.h"
#include "game/hazards/paths.h"
#include "world/tile_codes.h"

namespace {

constexpr int kFirstCrawler = 10;
constexpr int kFirstCar = 15;
constexpr int kBeastCount = 20;
constexpr int32_t kStuck = -1;

bool InsideMap(int column, int row) {
  return column >= 0 && column < kMapColumns && row >= 0 && row < kMapRows;
}

// A cell outside the map counts as blocked, so no beast ever reads beyond the edge.
bool CellBlocks(int column, int row) {
  if (!InsideMap(column, row)) return true;
  return TopTest(Game.MapCells(Game.CurrentMap, row, column), kSentryBlockers);
}

// Besides blocking cells, left at column 1 or below, right at 118 or above, up at row 1 or below
// and down at 88 or above count as walls, so a crawler stays within columns 1..118 and rows 1..88;
// an unknown side counts as blocked.
bool SideBlocked(const PositionPair& p, int32_t side) {
  const int x = Round(p.X), y = Round(p.Y);
  switch (side) {
    case 0:
      return x <= 1 || CellBlocks(x - 1, y);
    case 1:
      return y <= 1 || CellBlocks(x, y - 1);
    case 2:
      return x >= 118 || CellBlocks(x + 1, y);
    case 3:
      return y >= 88 || CellBlocks(x, y + 1);
  }
  return true;
}

// Moves p by `step` cells in direction d and tells whether the moved coordinate is now whole.
bool Advance(PositionPair& p, int32_t d, float step) {
  // With steps of 0.25 or 0.5, which a float holds exactly, the test turns true exactly at whole
  // cells: X at 10 moving left reads 9.75, 9.5, 9.25, then 9 and true.
  float& coordinate = (d == 0 || d == 2) ? p.X : p.Y;
  coordinate += (d == 0 || d == 1) ? -step : step;
  return coordinate == std::floor(coordinate);
}

bool MapHoldsCrackedWall() {
  const std::string cracked(1, char(kCrackedWall));
  for (int row = 0; row < kMapRows; ++row)
    for (int column = 0; column < kMapColumns; ++column) {
      if (row == 0 && column == 0) continue;
      if (Game.MapCells(Game.CurrentMap, row, column) == cracked) return true;
    }
  return false;
}

void MoveCrawler(int slot) {
  PositionPair& p = Game.Beasts[size_t(slot)];
  int32_t& mode = Game.CycleState.BeastModes[size_t(slot)];
  if (mode == kStuck) {
    // Re-tested as a left-moving crawler would: only a blocked left lets it turn away.
    if (!SideBlocked(p, 0)) return;
    // It takes the first open side of up, right and down, or stays stuck when all three are
    // closed.
    mode = 1;
    if (SideBlocked(p, 1)) mode = 2;
    if (mode == 2 && SideBlocked(p, 2)) mode = 3;
    if (mode == 3 && SideBlocked(p, 3)) mode = kStuck;
    return;
  }
  if (mode < 0 || mode > 3) return;
  const int32_t arrivedWith = mode;
  if (!Advance(p, mode, 0.25f)) return;
  int32_t side = mode;
  int tries = 0;
  // The current direction is kept when that side is free. Example: moving right (2) with right
  // blocked tries down (3), then left (0); four blocked sides mark it stuck.
  while (SideBlocked(p, side) && tries < 4) {
    side = (side + 1) % 4;  // clockwise: left, up, right, down
    ++tries;
  }
  mode = tries == 4 ? kStuck : side;

  // The cell tested comes from StepPosition with the direction the crawler arrived with, not the
  // one just chosen.
  const PositionPair ahead = StepPosition(p, arrivedWith);
  const int column = Round(ahead.X), row = Round(ahead.Y);
  if (!InsideMap(column, row)) return;
  CellTextRef cell = Game.MapCells(Game.CurrentMap, row, column);
  if (cell != std::string(1, char(kCrackedWall))) return;
  // The cell is rewritten through the reference; when no cracked wall remains (the scan skips cell
  // (0,0)), the event's text goes to PendingMessage.
  cell = "7";
  if (!MapHoldsCrackedWall()) Game.PendingMessage = RunAnEvent(54);
}

// The direction a car takes on a road tile, by the way it was moving; 4 means unchanged.
struct Turn {
  std::array<int32_t, 3> Choices;
  int Count;  // 0: the tile leaves the direction as it is
};

// Example: a car moving left (row 0) onto the first road tile gets choices {0, 1, 3} with Count 3,
// so it goes on left or turns up or down at random. Tiles outside the road range give Count 0.
Turn CarTurn(int32_t moving, uint8_t road) {
  if (road < kRoadIntersection || road > kRoadHorizontal) return {{0, 0, 0}, 0};
  // Rows: moving left, up, right, down; columns: tiles 127..137.
  static const std::array<std::array<Turn, 11>, 4> kTable = {{
      {{{{0, 1, 3}, 3},
        {{1, 3, 0}, 2},
        {{0, 3, 0}, 2},
        {{0, 0, 0}, 0},
        {{0, 1, 0}, 2},
        {{0, 0, 0}, 0},
        {{1, 0, 0}, 1},
        {{0, 0, 0}, 0},
        {{3, 0, 0}, 1},
        {{0, 0, 0}, 0},
        {{0, 0, 0}, 1}}},
      {{{{0, 1, 2}, 3},
        {{1, 2, 0}, 2},
        {{0, 2, 0}, 2},
        {{0, 1, 0}, 2},
        {{0, 0, 0}, 0},
        {{0, 0, 0}, 0},
        {{0, 0, 0}, 0},
        {{0, 0, 0}, 1},
        {{2, 0, 0}, 1},
        {{1, 0, 0}, 1},
        {{0, 0, 0}, 0}}},
      {{{{1, 2, 3}, 3},
        {{0, 0, 0}, 0},
        {{2, 3, 0}, 2},
        {{1, 3, 0}, 2},
        {{1, 2, 0}, 2},
        {{1, 0, 0}, 1},
        {{0, 0, 0}, 0},
        {{3, 0, 0}, 1},
        {{0, 0, 0}, 0},
        {{0, 0, 0}, 0},
        {{2, 0, 0}, 1}}},
      {{{{0, 2, 3}, 3},
        {{2, 3, 0}, 2},
        {{0, 0, 0}, 0},
        {{0, 3, 0}, 2},
        {{0, 2, 0}, 2},
        {{0, 0, 0}, 1},
        {{2, 0, 0}, 1},
        {{0, 0, 0}, 0},
        {{0, 0, 0}, 0},
        {{3, 0, 0}, 1},
        {{0, 0, 0}, 0}}},
  }};
  return kTable[size_t(moving)][size_t(road - kRoadIntersection)];
}

void MoveCar(int slot) {
  PositionPair& p = Game.Beasts[size_t(slot)];
  int32_t& mode = Game.CycleState.BeastModes[size_t(slot)];
  if (mode < 0 || mode > 3) return;
  // Roads run out at the map's crossings; a car there turns back rather than leave the map.
  PositionPair next = p;
  // The half-step is tried on a copy first; if it would leave columns 1..118 or rows 1..88 the
  // direction reverses, so a car moving right (2) at X 118 turns left (0) before the real move.
  Advance(next, mode, 0.5f);
  if (next.X < 1 || next.X > 118 || next.Y < 1 || next.Y > 88) mode = (mode + 2) % 4;
  if (!Advance(p, mode, 0.5f)) return;
  const int column = Round(p.X), row = Round(p.Y);
  if (!InsideMap(column, row)) return;
  const std::string& cell = Game.MapCells(Game.CurrentMap, row, column);
  if (cell.size() != 1) return;
  const Turn turn = CarTurn(mode, uint8_t(cell[0]));
  // RandomBelow(Count) picks one of the first Count choices; Count 1 is a forced turn.
  if (turn.Count > 0) mode = turn.Choices[size_t(RandomBelow(turn.Count))];
}

}  // namespace

void MoveBeasts() {
  const bool entered = Game.CycleState.BeastMap != Game.CurrentMap;
  for (int i = 0; i < kBeastCount; ++i)
    if (i < kFirstCrawler || entered) Game.Beasts[size_t(i)] = PositionPair{-1, -1};

  if (const MapPaths* paths = PathsOf(Game.CurrentMap); paths != nullptr) {
    // Scripted beasts take Mod(FrameCount, 1000000) as time; lifts use the raw frame count.
    const int32_t t = Mod(Game.FrameCount, 1000000);
    ComputePaths(paths->Beasts, double(t), Game.Beasts.data());
    if (entered)
      for (const EntryPlacement& e : paths->Placements) {
        Game.Beasts[e.Slot] = PositionPair{float(e.Column), float(e.Row)};
        Game.CycleState.BeastModes[e.Slot] = e.Mode;
      }
  }

  for (int i = kFirstCrawler; i < kFirstCar; ++i)
    if (Game.Beasts[size_t(i)].X >= 0) MoveCrawler(i);
  for (int i = kFirstCar; i < kBeastCount; ++i)
    if (Game.Beasts[size_t(i)].X >= 0) MoveCar(i);
  Game.CycleState.BeastMap = Game.CurrentMap;
}

uint8_t BeastTouch() {
  // MoveBeasts runs first so the touch test sees this tick's positions; later slots overwrite
  // earlier matches.
  MoveBeasts();
  uint8_t found = 0;
  for (int i = 0; i < kBeastCount; ++i)
    if (SameTile(Game.PlayerPos, Game.Beasts[size_t(i)])) found = uint8_t(i + 1);
  return found;
}
