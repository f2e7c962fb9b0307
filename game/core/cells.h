// Positions, directions and map searches shared by movement, tile effects, waves and hazards.
#pragma once

#include <string>
#include <string_view>

#include "game/core/game_state.h"

// The position one cell away in direction d (0 left, 1 up, 2 right, 3 down); any other d leaves
// it unchanged.
PositionPair StepPosition(PositionPair p, int32_t d);
Vec3 StepPosition(Vec3 p, int32_t d);

// Both positions round to the same cell.
bool SameTile(PositionPair a, PositionPair b);

// 4 when the object stands exactly on the target; otherwise the direction along the larger
// distance (ties go vertical).
int32_t DirectionToward(PositionPair object, PositionPair target);

struct CellHit {
  int16_t Column = 0;
  int16_t Row = 0;
  std::string Text;
};

// The first cell in reading order (from the start row and column on) whose whole text equals
// `text`, skipping the skip position; (0, 0) when there is none.
CellHit FindCellText(std::string_view text, int map, PositionPair skip, int startColumn,
                     int startRow);
// The same search for the first cell whose top character is in `set`.
CellHit FindCellTop(std::string_view set, int map, PositionPair skip, int startColumn,
                    int startRow);

// The cell under a position of the current map (rounded).
CellTextRef CellAt(int map, PositionPair p);
