#include "game/hazards/lifts.h"

#include "game/core/cells.h"
#include "game/core/game_state.h"

uint8_t LiftUnderCharacter() {
  uint8_t found = 0;
  for (uint8_t n = 1; n <= 10; ++n)
    if (SameTile(Game.PlayerPos, Game.Lifts[n])) found = n;
  return found;
}
