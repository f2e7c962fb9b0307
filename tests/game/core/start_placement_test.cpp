// A new game begun on another map's cell, as the map editor's play from here starts it.
#include <gtest/gtest.h>

#include "../support/fixture_maps.h"
#include "game/core/game_state.h"
#include "game/core/startup.h"

namespace {

class StartPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessGame();
    maps_.Write();
    Game.SaveFileName = "";
  }
  void TearDown() override { ClearStartPlacement(); }
  FixtureMaps maps_;
};

TEST_F(StartPlacementTest, NewGameStartsOnTheMapAndCellGiven) {
  SetStartPlacement(40, 30, 70);  // map 40 fills globe row 3, column 4
  FormLoad(false);
  EXPECT_EQ(Game.CurrentMap, 40);
  EXPECT_EQ(Game.PlayerPos.X, 30);
  EXPECT_EQ(Game.PlayerPos.Y, 70);
  EXPECT_EQ(Game.GlobePos.X, 4);
  EXPECT_EQ(Game.GlobePos.Y, 3);
  // A lost try starts again there, not on the island.
  EXPECT_EQ(Game.Checkpoint.X, 30);
  EXPECT_EQ(Game.Checkpoint.Y, 70);
  EXPECT_EQ(Game.Checkpoint.GlobeX, 4);
  EXPECT_EQ(Game.Checkpoint.GlobeY, 3);
}

TEST_F(StartPlacementTest, WithoutOneTheGameStartsOnTheIsland) {
  FormLoad(false);
  EXPECT_EQ(Game.CurrentMap, 0);
  EXPECT_EQ(Game.PlayerPos.X, 48);
  EXPECT_EQ(Game.PlayerPos.Y, 58);
}

}  // namespace
