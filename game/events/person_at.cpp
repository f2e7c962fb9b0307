/*
 * Finds which present person stands exactly on a given map cell, and PersonAt asks that for the
 * character's own cell.
 */
#include "game/events/person_at.h"

#include "game/core/game_state.h"

int16_t PersonAtCell(int map, float x, float y) {
  int16_t found = 0;
  for (size_t i = 0; i < Game.People.size(); ++i) {
    const Person& p = Game.People[i];
    if (p.Present != 0 && p.Pos.Map == map && p.Pos.X == x && p.Pos.Y == y) found = int16_t(i + 1);
  }
  return found;
}

int16_t PersonAt() { return PersonAtCell(Game.CurrentMap, Game.PlayerPos.X, Game.PlayerPos.Y); }
