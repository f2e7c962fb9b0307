#include "game/core/game_state.h"

#include <utility>

GameState Game;
FrameState Frame;

size_t MapCellStore::Index(int map, int row, int column) {
  return (size_t(map) * kMapRows + size_t(row)) * kMapColumns + size_t(column);
}

void MapCellStore::Clear() {
  for (auto& c : cells_) c.clear();
}

void ResetState() {
  MapCellStore cells = std::move(Game.MapCells);
  cells.Clear();
  Game = GameState{};
  Game.MapCells = std::move(cells);
  Frame = FrameState{};
}

int16_t MapAtGlobePos() { return Game.Globe[Round(Game.GlobePos.Y)][Round(Game.GlobePos.X)]; }
