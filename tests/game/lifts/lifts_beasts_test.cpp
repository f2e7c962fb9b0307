/*
 * Checks lifts and beasts whose paths come from PathTable. Lifts follow formulas of the tick and
 * carry a character standing on them, and fixed beasts trace formulas and report touches. Crawlers
 * and cars in slots 10 and up move in steps and turn at walls, road tiles and the border. Enter
 * sets BeastMap to the current map, so MoveBeasts keeps what a test writes instead of placing
 * objects anew.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../support/fixture_maps.h"
#include "game/core/game_state.h"
#include "game/core/numeric.h"
#include "game/core/random.h"
#include "game/hazards/beasts.h"
#include "game/hazards/lifts.h"
#include "game/hazards/paths.h"
#include "world/map_file.h"
#include "world/tile_codes.h"

namespace {

constexpr int kPlainMap = 2;  // a map without lifts or beasts

class LiftsBeastsTest : public ::testing::Test {
 protected:
  // Seed 7 fixes the random draws. Map 2 is cleared to floor, so walls exist only where a test
  // writes them.
  void SetUp() override {
    UseHeadlessGame();
    Randomize(7);
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x) Game.MapCells(kPlainMap, y, x) = ".";
    Enter(kPlainMap);
  }
  // On the map already, so crawlers and cars keep what the test gives them.
  static void Enter(int map) {
    Game.CurrentMap = int16_t(map);
    Game.CycleState.BeastMap = map;
  }
  static CellTextRef At(int x, int y) { return Game.MapCells(kPlainMap, y, x); }
  static std::string C(int code) { return std::string(1, char(code)); }

  // Step 5 of a play tick: ride the lift under the character, or board one that arrives.
  static void LiftStep() {
    // The lift under the character is found before MoveLifts, so a rider moves with it. Only when
    // none was under it is the check repeated after the move, which lets an arriving lift board
    // the character in the same tick.
    uint8_t k = LiftUnderCharacter();
    MoveLifts();
    if (k == 0) k = LiftUnderCharacter();
    if (k != 0) Game.PlayerPos = {float(Round(Game.Lifts[k].X)), float(Round(Game.Lifts[k].Y))};
  }
  static void PutBeast(int slot, float x, float y, int32_t mode) {
    Game.Beasts[size_t(slot)] = {x, y};
    Game.CycleState.BeastModes[size_t(slot)] = mode;
  }
};

TEST_F(LiftsBeastsTest, MapWithoutLiftsClearsThemAll) {
  for (auto& l : Game.Lifts) l = {60, 45};
  Game.PlayerPos = {60, 45};
  MoveLifts();
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(Game.Lifts[size_t(n)].X, -1);
    EXPECT_EQ(Game.Lifts[size_t(n)].Y, -1);
  }
  EXPECT_EQ(LiftUnderCharacter(), 0);
}

TEST_F(LiftsBeastsTest, RiderFollowsLiftTwoOfMapThree) {
  Enter(3);
  Game.FrameCount = 0;
  MoveLifts();
  Game.PlayerPos = {84, 53};
  for (int f = 1; f <= 400; ++f) {
    Game.FrameCount = f;
    LiftStep();
    ASSERT_EQ(Game.PlayerPos.X, Round(84 + 9 * std::sin(f / 55.0))) << "F " << f;
    ASSERT_EQ(Game.PlayerPos.Y, 53);
  }
}

TEST_F(LiftsBeastsTest, ArrivingLiftPicksTheCharacterUpInTheSameTick) {
  Enter(3);
  // Lift 2 reaches column 85 between F 5 and F 6 (84 + 9 sin(F/55) passes 84.5).
  int f = 1;
  while (Round(84 + 9 * std::sin(f / 55.0)) != 85) ++f;
  // Lifts are placed one tick before lift 2 arrives, so the character at (85,53) has no lift under
  // it yet and the next LiftStep must board it.
  Game.FrameCount = f - 1;
  MoveLifts();
  Game.PlayerPos = {85, 53};
  ASSERT_EQ(LiftUnderCharacter(), 0);
  Game.FrameCount = f;
  LiftStep();
  EXPECT_EQ(LiftUnderCharacter(), 2);
  Game.FrameCount = f + 20;
  LiftStep();
  EXPECT_EQ(Game.PlayerPos.X, Round(84 + 9 * std::sin((f + 20) / 55.0)));
}

TEST_F(LiftsBeastsTest, HigherOfTwoOverlappingLiftsCarries) {
  Game.PlayerPos = {30, 30};
  // Both lifts round to (30,30), and the higher slot, 7, is the one reported.
  Game.Lifts[3] = {30.3f, 29.8f};
  Game.Lifts[7] = {29.6f, 30.2f};
  EXPECT_EQ(LiftUnderCharacter(), 7);
}

TEST_F(LiftsBeastsTest, BeastTouchesWhenItsPositionRoundsToTheCharacter) {
  Enter(63);
  Game.FrameCount = 1000000;  // T = 0: beast 0 of map 63 at (33, 44.5), which rounds to row 44
  Game.PlayerPos = {33, 44};
  // BeastTouch returns the touching beast's index plus one: 1 for beast 0, 2 for beast 1, and 0
  // when none rounds onto the character.
  EXPECT_EQ(BeastTouch(), 1);
  Game.PlayerPos = {33, 45};
  EXPECT_EQ(BeastTouch(), 0);
  Game.PlayerPos = {41, 49};  // beast 1 at 44.5 + 4.5 cos(0) = 49
  EXPECT_EQ(BeastTouch(), 2);
}

TEST_F(LiftsBeastsTest, MapSixtyThreeAndHundredTenFollowTheirFormulas) {
  for (int t : {0, 17, 95, 400, 999}) {
    Game.FrameCount = t;
    Enter(63);
    MoveBeasts();
    // Map 63's four beasts keep fixed columns and swing 4.5 rows around 44.5 with T/30, each a
    // quarter turn apart from the next.
    const double u = t / 30.0;
    const double ys[4] = {44.5 + 4.5 * std::sin(u), 44.5 + 4.5 * std::cos(u),
                          44.5 - 4.5 * std::sin(u), 44.5 - 4.5 * std::cos(u)};
    const float xs[4] = {33, 41, 46, 55};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Game.Beasts[size_t(i)].X, xs[i]);
      EXPECT_NEAR(Game.Beasts[size_t(i)].Y, ys[i], 5e-4) << "beast " << i << " T " << t;
    }
    Enter(110);
    MoveBeasts();
    const double v = t / 40.0;
    EXPECT_NEAR(Game.Beasts[3].X, 43 + 5 * std::pow(std::cos(v), 3), 5e-4);
    EXPECT_NEAR(Game.Beasts[4].Y, 76 - 5 * std::pow(std::cos(v), 3), 5e-4);
    // On map 110, beasts 5 and 6 mirror beasts 3 and 4 through the point (43,76): x becomes 86 - x
    // and y becomes 152 - y.
    for (int i = 5; i <= 6; ++i) {
      EXPECT_FLOAT_EQ(Game.Beasts[size_t(i)].X, 86 - Game.Beasts[size_t(i - 2)].X);
      EXPECT_FLOAT_EQ(Game.Beasts[size_t(i)].Y, 152 - Game.Beasts[size_t(i - 2)].Y);
    }
  }
}

// Beast 1 of map 90 circles once every 2 pi 30 ticks while its radius swells and shrinks with
// sin(T/300); T wraps at a million ticks.
TEST_F(LiftsBeastsTest, MapNinetyBeastCirclesInsideItsSlowSwell) {
  for (int f : {0, 7, 47, 200, 941, 1000047}) {
    Game.FrameCount = f;
    Enter(90);
    MoveBeasts();
    const double t = f % 1000000;
    const double swell = 10 * std::sin(t / 300);
    EXPECT_NEAR(Game.Beasts[1].X, 48 + swell * std::cos(t / 30), 5e-4) << "T " << t;
    EXPECT_NEAR(Game.Beasts[1].Y, 38 + swell * std::sin(t / 30), 5e-4) << "T " << t;
  }
}

TEST_F(LiftsBeastsTest, MapOneEightyTwoChainsLiftsTwentyColumnsApart) {
  Enter(182);
  const float rows[] = {72, 71, 72, 73, 74, 75};
  for (int f : {0, 30, 113, 226}) {
    Game.FrameCount = f;
    MoveLifts();
    EXPECT_NEAR(Game.Lifts[1].X, 41 + 5 * std::cos(f / 36.0), 5e-4);
    for (int n = 3; n <= 8; ++n) {
      // Each of lifts 3 to 8 takes the column of the lift two slots below plus 20, so lift 8 sits
      // 60 columns right of lift 2, each on its own fixed row.
      EXPECT_FLOAT_EQ(Game.Lifts[size_t(n)].X, Game.Lifts[size_t(n - 2)].X + 20);
      EXPECT_EQ(Game.Lifts[size_t(n)].Y, rows[n - 3]);
    }
  }
}

TEST_F(LiftsBeastsTest, BoxedCrawlerStopsAndRestartsOnlyWithItsLeftBlocked) {
  struct Case {
    int freeSide;  // -1 none
    int32_t mode;
  };
  const Case cases[] = {{-1, -1}, {0, -1}, {1, 1}, {2, 2}, {3, 3}};
  // Side indices follow the mode numbers: 0 left (49,50), 1 up (50,49), 2 right (51,50) and 3 down
  // (50,51).
  const int sx[4] = {49, 50, 51, 50}, sy[4] = {50, 49, 50, 51};
  for (const Case& c : cases) {
    for (int s = 0; s < 4; ++s) At(sx[s], sy[s]) = C(kWall);
    // A crawler heading right from 49.75 reaches 50 and, with all four sides walled, stops with
    // mode -1.
    PutBeast(10, 49.75f, 50, 2);
    MoveBeasts();
    ASSERT_EQ(Game.Beasts[10].X, 50);
    ASSERT_EQ(Game.CycleState.BeastModes[10], -1);
    // Freeing one side restarts the crawler heading that way, except the left side, which leaves
    // it stopped.
    if (c.freeSide >= 0) At(sx[c.freeSide], sy[c.freeSide]) = ".";
    MoveBeasts();
    EXPECT_EQ(Game.CycleState.BeastModes[10], c.mode) << "free side " << c.freeSide;
    EXPECT_EQ(Game.Beasts[10].X, 50);
  }
}

TEST_F(LiftsBeastsTest, CrawlerTurnsClockwiseAndBreaksACrackedWall) {
  At(51, 50) = C(kCrackedWall);
  At(51, 20) = C(kCrackedWall);  // another one left: no closing event yet
  PutBeast(11, 49, 50, 2);
  // Four moves take the crawler from 49 to 50. The cracked wall at (51,50) breaks to "7" while the
  // one at (51,20) stays.
  for (int i = 0; i < 4; ++i) MoveBeasts();
  EXPECT_EQ(Game.Beasts[11].X, 50);
  EXPECT_EQ(Game.CycleState.BeastModes[11], 3);  // right blocked: the next clockwise side is down
  EXPECT_EQ(At(51, 50), "7");
  EXPECT_EQ(At(51, 20), C(kCrackedWall));
  // The map border stops it as a blocked side does.
  PutBeast(11, 117, 30, 2);
  // From 117 it stops at 118, beside border column 119, and turns down as it does at a wall.
  for (int i = 0; i < 4; ++i) MoveBeasts();
  EXPECT_EQ(Game.Beasts[11].X, 118);
  EXPECT_EQ(Game.CycleState.BeastModes[11], 3);
}

TEST_F(LiftsBeastsTest, CarTurnsByTheRoadTileUnderIt) {
  struct Case {
    int32_t moving;
    int tile;
    int32_t after;
  };
  const Case cases[] = {{2, kRoadLDCurve, 3}, {1, kRoadRDCurve, 2},    {3, kRoadULCurve, 0},
                        {0, kRoadURCurve, 1}, {2, kRoadHorizontal, 2}, {1, kRoadVertical, 1},
                        {0, kRoadLDCurve, 0}, {3, kRoadURD, -9},       {2, kRoadURD, 2}};
  for (const Case& c : cases) {
    At(50, 50) = C(c.tile);
    // The car starts half a cell behind (50,50) in its direction of travel, so one MoveBeasts puts
    // it on the tile. Moving right (2), for example, it starts at 49.5.
    const float dx[4] = {-0.5f, 0, 0.5f, 0}, dy[4] = {0, -0.5f, 0, 0.5f};
    PutBeast(15, 50 - dx[c.moving], 50 - dy[c.moving], c.moving);
    MoveBeasts();
    ASSERT_EQ(Game.Beasts[15].X, 50);
    ASSERT_EQ(Game.Beasts[15].Y, 50);
    const int32_t mode = Game.CycleState.BeastModes[15];
    // -9 marks a tile with two ways on: a car going down onto kRoadURD may turn right or keep
    // going down.
    if (c.after == -9)
      EXPECT_TRUE(mode == 2 || mode == 3);
    else
      EXPECT_EQ(mode, c.after) << "moving " << c.moving << " onto " << c.tile;
  }
}

TEST_F(LiftsBeastsTest, CarOnAnIntersectionGoesEachWayAboutAThirdOfTheTime) {
  At(50, 50) = C(kRoadIntersection);
  int count[4] = {};
  constexpr int kDraws = 3000;
  for (int i = 0; i < kDraws; ++i) {
    PutBeast(16, 49.5f, 50, 2);
    MoveBeasts();
    // Heading right onto the crossing, it never turns back left (0). Up, right and down each come
    // out within 0.04 of a third over 3000 draws.
    ++count[Game.CycleState.BeastModes[16]];
  }
  EXPECT_EQ(count[0], 0);
  for (int d : {1, 2, 3}) EXPECT_NEAR(count[d] / double(kDraws), 1.0 / 3, 0.04) << d;
}

TEST_F(LiftsBeastsTest, CarTurnsBackAtTheMapBorder) {
  PutBeast(17, 2, 50, 0);
  for (int i = 0; i < 6; ++i) {
    MoveBeasts();
    ASSERT_GE(Game.Beasts[17].X, 1);
  }
  EXPECT_EQ(Game.CycleState.BeastModes[17], 2);
  EXPECT_EQ(Game.Beasts[17].X, 3);  // 2, 1.5, 1, then back: 1.5, 2, 2.5, 3
}

TEST_F(LiftsBeastsTest, EntryPlacesCarsOnceAndLeavingForgetsThem) {
  // BeastMap differs from CurrentMap, so this first call counts as entering map 113. It places
  // five cars two columns apart on row 18, heading right.
  Game.CurrentMap = 113;
  Game.CycleState.BeastMap = kPlainMap;
  MoveBeasts();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Game.Beasts[size_t(15 + i)].X, 27.5f + 2 * i);
    EXPECT_EQ(Game.Beasts[size_t(15 + i)].Y, 18);
    EXPECT_EQ(Game.CycleState.BeastModes[size_t(15 + i)], 2);
  }
  MoveBeasts();
  EXPECT_EQ(Game.Beasts[15].X, 28);  // kept and moved, not placed again
  Game.CurrentMap = kPlainMap;
  MoveBeasts();
  for (int i = 10; i < 20; ++i) EXPECT_LT(Game.Beasts[size_t(i)].X, 0);
}

// Every map of the two lists keeps its lifts and beasts inside columns 1..118 and rows 1..88,
// crawlers and cars included, on the delivered maps.
TEST(PathTableTest, EveryObjectStaysInsideTheMap) {
  const std::set<int> liftMaps = {0,   3,   4,   8,   9,   10,  11,  12,  15,  16,  30,  32,
                                  33,  35,  40,  51,  53,  54,  55,  58,  59,  60,  65,  68,
                                  74,  88,  91,  93,  95,  97,  102, 112, 118, 126, 133, 138,
                                  141, 144, 145, 148, 149, 150, 151, 152, 153, 158, 163, 166,
                                  167, 169, 178, 179, 181, 182, 185, 187, 189};
  const std::set<int> beastMaps = {
      6,   52,  54,  57,  58,  63,  64,  72,  73,  74,  75,  77,  78,  82,  83,  84,  86,  89,
      90,  91,  92,  93,  94,  95,  101, 104, 105, 106, 107, 108, 109, 110, 111, 113, 114, 115,
      116, 124, 128, 137, 138, 155, 156, 161, 162, 163, 164, 165, 166, 167, 169, 177, 178};
  std::set<int> withLifts, withBeasts;
  for (const MapPaths& m : PathTable()) {
    if (!m.Lifts.empty()) withLifts.insert(m.Map);
    if (!m.Beasts.empty() || !m.Placements.empty()) withBeasts.insert(m.Map);
  }
  EXPECT_EQ(withLifts, liftMaps);
  EXPECT_EQ(withBeasts, beastMaps);

  UseHeadlessGame();
  Randomize(11);
  auto inside = [](const PositionPair& p) {
    return Round(p.X) >= 1 && Round(p.X) <= 118 && Round(p.Y) >= 1 && Round(p.Y) <= 88;
  };
  for (const MapPaths& m : PathTable()) {
    // Each listed map's delivered file is read into the game cells, so crawlers and cars meet its
    // real walls and roads.
    const MapGrid grid =
        ReadMapFile(std::string(VELMORA_SOURCE_DIR) + "/data/maps/" + GameMapFileName(m.Map),
                    CellReading::Game);
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x) Game.MapCells(m.Map, y, x) = grid[size_t(y)][size_t(x)];
    Game.CurrentMap = m.Map;
    // -1 makes the first MoveBeasts treat the map as newly entered and run its placements.
    Game.CycleState.BeastMap = -1;
    // 6400 ticks cover the slowest path (period 2 pi x 500) twice.
    for (int f = 0; f < 6400; ++f) {
      Game.FrameCount = f;
      MoveLifts();
      MoveBeasts();
      for (const PathObject& o : m.Lifts)
        ASSERT_TRUE(inside(Game.Lifts[o.Slot])) << "map " << m.Map << " lift " << int(o.Slot);
      for (int i = 0; i < 20; ++i) {
        const PositionPair& b = Game.Beasts[size_t(i)];
        if (b.X < 0 && i >= 10) continue;  // not placed here, or a car driven off
        // Slots below 10 are checked only when the map's path list names them, and slots from 10
        // up whenever they hold a position.
        const bool expected =
            i >= 10 || std::any_of(m.Beasts.begin(), m.Beasts.end(),
                                   [i](const PathObject& o) { return o.Slot == i; });
        if (!expected) continue;
        ASSERT_TRUE(inside(b)) << "map " << m.Map << " beast " << i << " F " << f;
      }
    }
  }
}

}  // namespace
