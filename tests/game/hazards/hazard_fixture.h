// Map 3 as a plain floor with the character on it; cells, waves, sentries and machines are
// written straight into the state by each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../support/fixture_maps.h"
#include "game/core/game_state.h"

class HazardTest : public ::testing::Test {
 protected:
  static constexpr int kMap = 3;

  void SetUp() override { Fresh(); }

  // A clean game; table cases call it again before each case.
  static void Fresh() {
    UseHeadlessGame();
    Game.CurrentMap = kMap;
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x) Game.MapCells(kMap, y, x) = ".";
    Game.MapReload.fill(1);
    Game.PlayerPos = {60, 45};
    Frame.DXMode = kModePlay;
  }

  static std::string C(int code) { return std::string(1, char(code)); }
  static CellTextRef At(int x, int y) { return Game.MapCells(kMap, y, x); }

  static WaveRecord& Put(int slot, float x, float y, int32_t d, int32_t kind,
                         int16_t fromPlayer = kTrue) {
    WaveRecord& w = Game.Waves[size_t(slot)];
    w = WaveRecord{x, y, float(kMap), d, fromPlayer, kind, kTrue, 0};
    return w;
  }
};
