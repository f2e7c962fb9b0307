/*
 * Checks the game's numeric routines against fixed values: half-to-even rounding, flooring, the
 * four-decimal Currency type, the small direction and range helpers, and what ResetState puts back
 * into the shared Game and Frame state. The reset test dirties several fields first, including a
 * cell on map 194 at row 89, column 119, so it passes only if ResetState rewrites them rather than
 * leaving them as they were.
 */
#include "game/core/numeric.h"

#include <gtest/gtest.h>

#include "game/core/game_state.h"

// Each exact half goes to the even neighbour in both signs, so 2.5 gives 2 and -1.5 gives -2,
// while 2.4999, 2.5001 and -2.6 show that values off the half go to the nearer integer.
TEST(Numeric, RoundGoesHalfToEven) {
  struct Case {
    double in;
    int32_t out;
  } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},   {-0.5, 0}, {-1.5, -2},
               {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7.0, 7}};
  for (auto c : cases) EXPECT_EQ(Round(c.in), c.out) << c.in;
}

TEST(Numeric, FloorIsTowardMinusInfinity) {
  EXPECT_EQ(Floor(1.9), 1);
  EXPECT_EQ(Floor(-0.1), -1);
  EXPECT_EQ(Floor(-2.0), -2);
}

// 0.0625 fits in four decimals, so 1088 additions reach exactly 68 with no drift; Raw counts
// ten-thousandths, so 1.23456 is held as 12346.
TEST(Numeric, CurrencyKeepsFourDecimalsExactly) {
  Currency a(0.0625);
  Currency sum;
  for (int i = 0; i < 1088; ++i) sum += a;
  EXPECT_EQ(sum, Currency(68));  // the credits scroll reaches 68 after 1088 steps
  EXPECT_EQ(Currency(1.23456).Raw(), 12346);
  EXPECT_EQ(Currency(0.00005).Raw(), 0);  // half to even at the fifth decimal
  EXPECT_LT(Currency(-1), Currency(0));
}

TEST(Helpers, SmallRoutines) {
  EXPECT_EQ(Clamp3(150, 0, 119), 119);
  EXPECT_EQ(Clamp3(-3, 0, 119), 0);
  EXPECT_EQ(Clamp3(5, 0, 119), 5);
  EXPECT_EQ(IsOdd(3), kTrue);
  EXPECT_EQ(IsOdd(-3), kTrue);
  EXPECT_EQ(IsOdd(4), kFalse);
  EXPECT_EQ(TurnRight(3), 0);
  EXPECT_EQ(ReverseDirection(1), 3);
  EXPECT_EQ(TurnLeft(0), 3);
  EXPECT_EQ(InRange(5, 9, 2), kTrue);
  EXPECT_EQ(InRange(10, 9, 2), kFalse);
  EXPECT_EQ(NotAbove0(Currency(3)), Currency(0));
  EXPECT_EQ(NotAbove0(Currency(-3)), Currency(-3));
  EXPECT_EQ(NotBelow0(Currency(-3)), Currency(0));
}

// The size checks pin the array bounds, e.g. lifts are numbered 1 to 10, so eleven slots are kept
// with slot 0 unused.
TEST(GameStateReset, StartValuesAndBounds) {
  Game.Score = 55;
  Game.Inventory.push_back("Raft");
  Game.MapCells(194, 89, 119) = "!0Raft";
  Frame.DXMode = kModeDying;
  Redset() = -40;
  ResetState();
  EXPECT_EQ(Game.Score, 0);
  EXPECT_TRUE(Game.Inventory.empty());
  EXPECT_EQ(Game.MapCells(194, 89, 119), "");
  EXPECT_EQ(Frame.DXMode, kModePlay);
  EXPECT_EQ(Redset(), 0);
  EXPECT_EQ(Game.Equipped, -1);
  EXPECT_EQ(Game.SwitchMemory1, 2);
  EXPECT_EQ(Game.SwitchMemory2, 1);
  EXPECT_EQ(Game.Lifts.size(), 11u);  // numbered 1..10
  EXPECT_EQ(Game.Sentries.size(), 125u);
  EXPECT_EQ(Game.People.size(), 51u);
  EXPECT_EQ(Game.Machines.size(), 100u);
  EXPECT_EQ(Game.SavedCells.size(), 1000u);
  EXPECT_EQ(Frame.GammaTable.size(), 1540u);
  EXPECT_EQ(Frame.ClipRect.Left, 639);
}

TEST(GameStateReset, MapAtGlobePosRoundsThePosition) {
  ResetState();
  Game.Globe[2][3] = 8;
  Game.GlobePos = {3.0f, 2.0f};
  EXPECT_EQ(MapAtGlobePos(), 8);
  Game.GlobePos = {2.5f, 2.4f};  // 2.5 rounds to 2
  Game.Globe[2][2] = 4;
  EXPECT_EQ(MapAtGlobePos(), 4);
}
