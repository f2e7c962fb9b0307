#include "game/core/cells.h"

#include <gtest/gtest.h>

#include "game/core/random.h"
#include "game/hazards/lifts.h"

TEST(Cells, StepPositionAndDirectionToward) {
  EXPECT_EQ(StepPosition(PositionPair{5, 5}, 0).X, 4);
  EXPECT_EQ(StepPosition(PositionPair{5, 5}, 1).Y, 4);
  EXPECT_EQ(StepPosition(PositionPair{5, 5}, 2).X, 6);
  EXPECT_EQ(StepPosition(PositionPair{5, 5}, 3).Y, 6);
  EXPECT_EQ(StepPosition(PositionPair{5, 5}, 4).X, 5);
  struct Case {
    PositionPair o, t;
    int32_t want;
  } cases[] = {{{5, 5}, {5, 5}, 4}, {{9, 5}, {5, 6}, 0}, {{1, 5}, {5, 6}, 2},
               {{5, 9}, {6, 5}, 1}, {{5, 1}, {6, 5}, 3}, {{7, 7}, {5, 5}, 1}};  // tie: vertical
  for (auto c : cases) EXPECT_EQ(DirectionToward(c.o, c.t), c.want);
}

TEST(Cells, SameTileRoundsHalfToEven) {
  EXPECT_TRUE(SameTile({10.4f, 3}, {10, 3}));
  EXPECT_TRUE(SameTile({10.5f, 3}, {10, 3}));
  EXPECT_FALSE(SameTile({11.5f, 3}, {11, 3}));  // 11.5 rounds to 12
}

TEST(Cells, FindCellSearchesInReadingOrderSkippingOnePosition) {
  ResetState();
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c) Game.MapCells(3, r, c) = "0";
  Game.MapCells(3, 0, 0) = "o";
  Game.MapCells(3, 10, 50) = "o";
  Game.MapCells(3, 20, 5) = "o";
  Game.MapCells(3, 30, 7) = "^~";
  CellHit hit = FindCellText("o", 3, {50, 10}, 0, 0);
  EXPECT_EQ(hit.Column, 0);
  EXPECT_EQ(hit.Row, 0);
  hit = FindCellText("o", 3, {50, 10}, 1, 0);
  EXPECT_EQ(hit.Column, 5);
  EXPECT_EQ(hit.Row, 20);
  hit = FindCellText("o", 3, {0, 0}, 51, 10);  // later rows start from column 0
  EXPECT_EQ(hit.Column, 5);
  hit = FindCellText("q", 3, {0, 0}, 0, 0);
  EXPECT_EQ(hit.Column, 0);
  EXPECT_EQ(hit.Row, 0);
  hit = FindCellTop("^", 3, {0, 0}, 0, 0);
  EXPECT_EQ(hit.Column, 7);
  EXPECT_EQ(hit.Text, "^~");
}

TEST(Lifts, TheHighestLiftOnTheCharacterCarriesIt) {
  ResetState();
  for (int n = 1; n <= 10; ++n) Game.Lifts[size_t(n)] = {-1, -1};
  Game.PlayerPos = {20, 30};
  EXPECT_EQ(LiftUnderCharacter(), 0);
  Game.Lifts[2] = {20.4f, 30};
  Game.Lifts[7] = {19.6f, 29.8f};
  EXPECT_EQ(LiftUnderCharacter(), 7);
}

TEST(Random, SameSeedSameSequenceAndRange) {
  Randomize(42);
  double a[5];
  for (double& x : a) x = Rnd();
  Randomize(42);
  for (double x : a) EXPECT_EQ(Rnd(), x);
  Randomize(7);
  int counts[10] = {};
  for (int i = 0; i < 10000; ++i) {
    int r = RandomBelow(10);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 10);
    ++counts[r];
  }
  for (int c : counts) EXPECT_NEAR(c, 1000, 150);
}
