/*
 * Runs whole play ticks through RunTick, with keys held on the headless backend, and checks
 * movement timing. The cases are key repeat, which held arrow wins, the step animation, vehicles
 * that use fuel on each move, and tiles that move the character by themselves. SetUp reaches map 3
 * through the globe position, blanks it, clears lifts and beasts, and prepares surfaces. Tests
 * that loop over cases call SetUp again, so each case starts from the same state.
 */
#include <gtest/gtest.h>

#include <string>

#include "../support/fixture_maps.h"
#include "game/core/game_state.h"
#include "game/core/startup.h"
#include "game/presentation/platform/headless/headless_backend.h"
#include "game/presentation/surfaces.h"
#include "game/world/globe.h"
#include "world/tile_codes.h"

namespace {

std::string C(int code) { return std::string(1, char(code)); }

// Whole play ticks on map 3 (a blank floor) with scripted keys.
class TickMovesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessGame();
    InitGlobe();
    // Globe position (1, 2) holds map 3, and the assertion stops the test if it does not.
    Game.GlobePos = {1, 2};
    Game.CurrentMap = MapAtGlobePos();
    ASSERT_EQ(Game.CurrentMap, 3);
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x) Game.MapCells(3, y, x) = ".";
    for (int n = 1; n <= 10; ++n) Game.Lifts[size_t(n)] = {-1, -1};
    // Beasts are put at {-1, -1}, so none of them walks into the cells the tests use.
    for (auto& b : Game.Beasts) b = {-1, -1};
    InitSurfaces();
    Game.PlayerPos = {30, 40};
    Game.Facing = 2;
    // 4 is the value the fan test shows when no wind blows. Starting there keeps wind out of these
    // moves.
    Frame.WindDirection = 4;
  }
  // The cast relies on the installed backend being the headless one.
  platform::HeadlessBackend& Keys() {
    return static_cast<platform::HeadlessBackend&>(platform::Get());
  }
  CellTextRef At(int x, int y) { return Game.MapCells(3, y, x); }
  // Runs ticks until FrameCount reaches `frame`.
  void RunTo(int frame) {
    while (Game.FrameCount < frame) RunTick();
  }
};

// With the key held, the polls fall five ticks apart, at frames 2, 7, 12 and 17. X is 31 at frame
// 2, still 31 at 7, 32 at 12 and 33 at 17. After the key is released, X stays put and StepSpeed
// drops to 0.
TEST_F(TickMovesTest, AHeldArrowStepsPausesOncePollThenRepeats) {
  Keys().SetKeyHeld(platform::kKeyRight, true);
  RunTo(2);
  EXPECT_EQ(Game.PlayerPos.X, 31) << "the first poll steps at once";
  RunTo(7);
  EXPECT_EQ(Game.PlayerPos.X, 31) << "the second poll pauses";
  RunTo(12);
  EXPECT_EQ(Game.PlayerPos.X, 32);
  RunTo(17);
  EXPECT_EQ(Game.PlayerPos.X, 33);
  Keys().SetKeyHeld(platform::kKeyRight, false);
  RunTo(22);
  EXPECT_EQ(Game.PlayerPos.X, 33);
  EXPECT_EQ(Frame.StepSpeed, 0);
}

// Up is held together with down, and only up counts: Y goes from 40 to 39 and X does not change.
TEST_F(TickMovesTest, OnlyTheFirstOfLeftUpRightDownCounts) {
  Keys().SetKeyHeld(platform::kKeyDown, true);
  Keys().SetKeyHeld(platform::kKeyUp, true);
  RunTo(2);
  EXPECT_EQ(Game.PlayerPos.Y, 39);
  EXPECT_EQ(Game.PlayerPos.X, 30);
}

// The offsets are read on the five ticks after the first step. They rise by 4 from 8 to 16 and
// then hold. The fifth value is not checked.
TEST_F(TickMovesTest, StepAnimationOffsets) {
  Keys().SetKeyHeld(platform::kKeyRight, true);
  RunTo(2);
  int offsets[5];
  for (int& o : offsets) {
    RunTick();
    o = Frame.StepOffset;
  }
  EXPECT_EQ(offsets[0], 8);
  EXPECT_EQ(offsets[1], 12);
  EXPECT_EQ(offsets[2], 16);
  EXPECT_EQ(offsets[3], 16);
}

// After one held poll the Jet Pack keeps going with no key held. 300 ticks are 60 polls, yet X
// ends at 83, 53 cells on. Then the pack is used up: Equipped is back at -1 and the inventory is
// empty.
TEST_F(TickMovesTest, AJetPackMakesFiftyThreeMovesAtOneCellPerPoll) {
  Game.Inventory = {"Jet Pack"};
  Game.Equipped = -2;
  Keys().SetKeyHeld(platform::kKeyRight, true);
  RunTo(2);  // the first riding poll only accelerates
  Keys().SetKeyHeld(platform::kKeyRight, false);
  EXPECT_EQ(Game.PlayerPos.X, 30);
  RunTo(2 + 5 * 60);
  EXPECT_EQ(Game.PlayerPos.X, 30 + 53);
  EXPECT_EQ(Game.Equipped, -1);
  EXPECT_TRUE(Game.Inventory.empty());
}

// A refused move still uses fuel. The wall at column 31 keeps X at 30 through all 401 moves.
TEST_F(TickMovesTest, AMotorwheelBumpingAWallStillUsesFourHundredAndOneMoves) {
  Game.Inventory = {"Motorwheel"};
  Game.Equipped = -3;
  At(31, 40) = "1";
  Keys().SetKeyHeld(platform::kKeyRight, true);
  RunTo(2);
  Keys().SetKeyHeld(platform::kKeyRight, false);
  RunTo(2 + 5 * 400);
  EXPECT_EQ(Game.Equipped, -3) << "400 refused moves leave the fuel at 0";
  RunTo(2 + 5 * 401);  // the 401st move takes it below 0
  EXPECT_EQ(Game.Equipped, -1);
  EXPECT_EQ(Game.PlayerPos.X, 30);
}

// Each case stands on the tile with the facing given and runs to frame 5. The tile moves the
// character by (dx, dy), whatever the facing.
TEST_F(TickMovesTest, TilesMoveTheCharacterEveryFiveTicks) {
  struct Case {
    const char* what;
    std::string tile;
    int facing;
    float dx, dy;
  } cases[] = {
      {"right conveyor", C(kRConvey), 0, 1, 0},
      {"up conveyor", C(kUConvey), 2, 0, -1},
      {"mudslick", C(kMudslick), 2, 0, 1},
      {"clockwise turn tile", "z", 2, 0, 1},  // facing right, turns to face down
  };
  for (const auto& c : cases) {
    // Puts the map, the position and the frame count back before each case.
    SetUp();
    At(30, 40) = c.tile;
    Game.Facing = c.facing;
    RunTo(5);
    EXPECT_EQ(Game.PlayerPos.X, 30 + c.dx) << c.what;
    EXPECT_EQ(Game.PlayerPos.Y, 40 + c.dy) << c.what;
  }
}

// With no key held, the character slides over the ice from 30 to 34 and stops when the wall at 35
// refuses the next move.
TEST_F(TickMovesTest, IceSlidesUntilAMoveIsRefusedUnlessIceBoots) {
  for (int x = 30; x <= 34; ++x) At(x, 40) = "Z";
  At(35, 40) = "1";
  RunTo(60);
  EXPECT_EQ(Game.PlayerPos.X, 34);
  // Rebuilds the same ice strip from scratch, this time with Ice Boots. The character stays at 30.
  SetUp();
  for (int x = 30; x <= 34; ++x) At(x, 40) = "Z";
  Game.Inventory = {"Ice Boots"};
  RunTo(60);
  EXPECT_EQ(Game.PlayerPos.X, 30);
}

// Rapids carry a character holding a Raft two cells, from 30 to 32, in 10 ticks.
TEST_F(TickMovesTest, RapidsCarryARaft) {
  Game.Inventory = {"Raft"};
  for (int x = 30; x <= 33; ++x) At(x, 40) = "x";
  RunTo(10);
  EXPECT_EQ(Game.PlayerPos.X, 32);
}

// The tile acts only on even frames, and it pushes the character one cell against its facing.
TEST_F(TickMovesTest, RaisedFsupThrowsTheCharacterBack) {
  At(30, 40) = "Y";
  Game.Facing = 2;
  RunTick();  // FrameCount 1: odd, nothing
  EXPECT_EQ(Game.PlayerPos.X, 30);
  RunTick();  // FrameCount 2: pushed against its facing
  EXPECT_EQ(Game.PlayerPos.X, 29);
  EXPECT_EQ(Game.Facing, 2) << "still faces the way it faced";
}

}  // namespace
