/*
 * Holds the one GameState and FrameState, resets both, and reads the globe map at the rounded
 * position.
 */
#include "game/core/game_state.h"

#include <utility>

GameState Game;
FrameState Frame;

void ResetState() {
  // The cell store is moved out and back, so its storage outlives the reset.
  MapCellStore cells = std::move(Game.MapCells);
  cells.Clear();
  Game = GameState{};
  Game.MapCells = std::move(cells);
  Frame = FrameState{};
}

int16_t MapAtGlobePos() { return Game.Globe[Round(Game.GlobePos.Y)][Round(Game.GlobePos.X)]; }
