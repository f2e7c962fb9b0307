/*
 * Steps positions one cell in a direction, compares and orients positions, and scans one map of
 * the game state's cell store in reading order for the first matching cell. Positions are rounded
 * to cells before they are compared, except in DirectionToward, which compares them unrounded.
 */
#include "game/core/cells.h"

#include <cmath>

#include "world/tile_codes.h"

PositionPair StepPosition(PositionPair p, int32_t d) {
  switch (d) {
    case 0:
      p.X -= 1;
      break;
    case 1:
      p.Y -= 1;
      break;
    case 2:
      p.X += 1;
      break;
    case 3:
      p.Y += 1;
      break;
    default:
      break;
  }
  return p;
}

Vec3 StepPosition(Vec3 p, int32_t d) {
  PositionPair q = StepPosition(PositionPair{p.X, p.Y}, d);
  return Vec3{q.X, q.Y, p.Map};
}

bool SameTile(PositionPair a, PositionPair b) {
  return Round(a.X) == Round(b.X) && Round(a.Y) == Round(b.Y);
}

int32_t DirectionToward(PositionPair o, PositionPair t) {
  // The coordinates are compared unrounded, so 4 needs an exact match; with both distances equal,
  // say 3 and 3, the test below fails and the vertical branch decides.
  if (o.X == t.X && o.Y == t.Y) return 4;
  if (std::fabs(o.X - t.X) > std::fabs(o.Y - t.Y)) return o.X > t.X ? 0 : 2;
  return o.Y > t.Y ? 1 : 3;
}

namespace {

template <typename Match>
CellHit FindCell(int map, PositionPair skip, int startColumn, int startRow, Match match) {
  const int skipX = Round(skip.X), skipY = Round(skip.Y);
  for (int row = std::max(startRow, 0); row < kMapRows; ++row) {
    // Only the start row begins at startColumn; later rows begin at column 0, and a negative start
    // row or column is raised to 0.
    for (int column = row == startRow ? std::max(startColumn, 0) : 0; column < kMapColumns;
         ++column) {
      if (column == skipX && row == skipY) continue;
      const std::string_view cell = Game.MapCells.Text(MapCellStore::Index(map, row, column));
      if (match(cell)) return CellHit{int16_t(column), int16_t(row), std::string(cell)};
    }
  }
  // A miss gives column 0, row 0 and an empty text.
  return CellHit{};
}

}  // namespace

CellHit FindCellText(std::string_view text, int map, PositionPair skip, int startColumn,
                     int startRow) {
  return FindCell(map, skip, startColumn, startRow,
                  [text](std::string_view cell) { return cell == text; });
}

CellHit FindCellTop(std::string_view set, int map, PositionPair skip, int startColumn,
                    int startRow) {
  return FindCell(map, skip, startColumn, startRow,
                  [set](std::string_view cell) { return !cell.empty() && TopTest(cell, set); });
}

CellTextRef CellAt(int map, PositionPair p) { return Game.MapCells(map, Round(p.Y), Round(p.X)); }
