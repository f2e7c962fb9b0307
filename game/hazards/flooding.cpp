#include "game/hazards/flooding.h"

#include <string>

#include "game/core/game_state.h"
#include "world/tile_codes.h"

namespace {

// A flooded cell is water over a letter naming the soil it covers, so that it dries back to it.
std::string Dry(int level) {
  return CodeText(level == 3 ? kL3Soil : level == 2 ? kL2Soil : kL1Soil);
}
std::string Flooded(int level) {
  return CodeText(kWater) + (level == 3 ? "A" : level == 2 ? "B" : "C");
}

void Pass(int map, const std::string& from, const std::string& to) {
  CycleStateRecord& s = Game.CycleState;
  s.TideFrom = from;
  s.TideTo = to;
  for (s.TideRow = 0; s.TideRow < kMapRows; ++s.TideRow)
    for (s.TideColumn = 0; s.TideColumn < kMapColumns; ++s.TideColumn) {
      CellTextRef cell = Game.MapCells(map, s.TideRow, s.TideColumn);
      if (cell == s.TideFrom) cell = s.TideTo;
    }
}

}  // namespace

void FloodCycle(int map) {
  uint8_t& phase = Game.CycleState.TidePhase;
  phase += 1;
  // Phases 1..3 flood level 3, then 2, then 1; 5..7 dry level 1, then 2, then 3.
  if (phase >= 1 && phase <= 3)
    for (int level = 3; level > 3 - phase; --level) Pass(map, Dry(level), Flooded(level));
  if (phase >= 5 && phase <= 7)
    for (int level = 1; level < phase - 3; ++level) Pass(map, Flooded(level), Dry(level));
  if (phase == 8) phase = 0;
}
