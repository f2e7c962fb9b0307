#include "game/core/cells.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// Cells keep short texts inline and long ones apart; a reference must read and write the cell
// like a std::string& whatever the length on either side of an assignment.
TEST(CellStore, TextsOfEveryLengthReadBackAcrossShortAndLongStorage) {
  ResetState();
  CellTextRef cell = Game.MapCells(7, 10, 20);
  EXPECT_EQ(cell, "");
  EXPECT_EQ(cell[0], '\0') << "reading at the end gives 0, as std::string does";
  const std::string texts[] = {"0",
                               "$Z",
                               std::string("\xF1") + "A",
                               "~004",
                               "!0Raft",
                               "?A sign with a long caption",
                               "=",
                               std::string(1, '\0'),
                               ""};
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    cell = t;
    EXPECT_EQ(cell, t);
    EXPECT_EQ(std::string(cell), t);
    EXPECT_EQ(cell.size(), t.size());
    EXPECT_EQ(Game.MapCells(7, 10, 21), "") << "the next cell is untouched";
  }
  // Long slots are given back and used again.
  for (int c = 0; c < 50; ++c) Game.MapCells(1, 1, c) = "!0Jet Pack";
  EXPECT_EQ(Game.MapCells.LongTextCount(), 50u);
  for (int c = 0; c < 50; ++c) Game.MapCells(1, 1, c) = "0";
  EXPECT_EQ(Game.MapCells.LongTextCount(), 0u);
  Game.MapCells(1, 2, 0) = "!=Bomb";
  EXPECT_EQ(Game.MapCells(1, 2, 0), "!=Bomb");
  EXPECT_EQ(Game.MapCells.LongTextCount(), 1u);
}

TEST(CellStore, ReferencesWriteThroughAndCopyTextNotReferences) {
  ResetState();
  CellTextRef a = Game.MapCells(3, 5, 5), b = Game.MapCells(3, 5, 6);
  a = "!0Extinguisher";
  b = "%";
  std::string snapshot = a;  // a copy of the text, not of the reference
  b = a;                     // b's cell takes a's text; b still names its own cell
  a = "0";
  EXPECT_EQ(Game.MapCells(3, 5, 6), "!0Extinguisher");
  EXPECT_EQ(Game.MapCells(3, 5, 5), "0");
  EXPECT_EQ(snapshot, "!0Extinguisher");
  // A cell's own text on the right-hand side, from long to short and short to long.
  b = b.substr(1);
  EXPECT_EQ(b, "0Extinguisher");
  b = std::string_view(b).substr(10);
  EXPECT_EQ(b, "her");
  b += "ring";
  EXPECT_EQ(b, "herring");
  b.erase(0, 4);
  b.insert(b.begin(), '^');
  EXPECT_EQ(b, "^ing");
  EXPECT_EQ(std::string("~") + b + '!', "~^ing!");
  EXPECT_TRUE(b == Game.MapCells(3, 5, 6));
  EXPECT_FALSE(a == b);
  EXPECT_EQ(std::as_const(Game.MapCells)(3, 5, 6), "^ing") << "the const world reads as text";
}

TEST(CellStore, AViewOfALongTextSurvivesOtherCellsGrowing) {
  ResetState();
  Game.MapCells(0, 0, 0) = "?Welcome to Superdsburg";
  const std::string_view view = Game.MapCells(0, 0, 0);
  for (int c = 1; c < kMapColumns; ++c) Game.MapCells(0, 0, c) = "!0Bomb " + std::to_string(c);
  EXPECT_EQ(view, "?Welcome to Superdsburg");
}

// World loading draws with an integer test from streams of its own; both must give exactly the
// draws of Floor(Rnd() * m) = 0 from the same seed, or every map's grass would change.
TEST(Random, OneInDrawsMatchTheFloorOfRndAndALocalStreamLeavesTheSourceAlone) {
  const int32_t ms[] = {1, 2, 3, 20, 30, 1000};
  Randomize(99);
  std::vector<bool> expected;
  for (int i = 0; i < 20000; ++i) expected.push_back(Floor(Rnd() * ms[i % 6]) == 0);
  Randomize(99);
  for (int i = 0; i < 10000; ++i) ASSERT_EQ(RandomOneIn(ms[i % 6]), expected[size_t(i)]) << i;
  Randomize(5);
  const double firstOfFive = Rnd();
  Randomize(5);
  LocalRandom local(99);
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(local.OneIn(ms[i % 6]), expected[size_t(i)]) << i;
  EXPECT_EQ(Rnd(), firstOfFive) << "the local stream drew from the game's source";
  EXPECT_EQ(RandomSeed(), 5u);
}
