#include "game/events/person_at.h"

#include "game/core/game_state.h"

int16_t PersonAt() {
  int16_t found = 0;
  for (size_t i = 0; i < Game.People.size(); ++i) {
    const Person& p = Game.People[i];
    if (p.Present != 0 && p.Pos.Map == Game.CurrentMap && p.Pos.X == Game.PlayerPos.X &&
        p.Pos.Y == Game.PlayerPos.Y)
      found = int16_t(i + 1);
  }
  return found;
}
