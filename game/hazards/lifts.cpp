/*
 * Places the current map's lifts each tick from the shared path table, timed by the raw frame
 * count, and finds the lift on a given cell.
 */
#include "game/hazards/lifts.h"

#include "game/core/cells.h"
#include "game/core/game_state.h"
#include "game/hazards/paths.h"

void MoveLifts() {
  for (PositionPair& lift : Game.Lifts) lift = PositionPair{-1, -1};
  const MapPaths* paths = PathsOf(Game.CurrentMap);
  if (paths == nullptr) return;
  ComputePaths(paths->Lifts, double(Game.FrameCount), Game.Lifts.data());
}

uint8_t LiftAtCell(PositionPair p) {
  uint8_t found = 0;
  // Only slots 1..10 are checked, and the last match wins.
  for (uint8_t n = 1; n <= 10; ++n)
    if (SameTile(p, Game.Lifts[n])) found = n;
  return found;
}

uint8_t LiftUnderCharacter() { return LiftAtCell(Game.PlayerPos); }
