// Lifts: platforms of the current map that carry the character along fixed paths.
#pragma once

#include <cstdint>

#include "game/core/game_state.h"

// Clears all ten lifts to (-1, -1), then places the current map's lifts for this tick.
void MoveLifts();

// The highest lift number (1..10) on the character's cell, 0 when none.
uint8_t LiftUnderCharacter();
// The highest lift number on the cell of position p, 0 when none.
uint8_t LiftAtCell(PositionPair p);
