/*
 * Runs sentries and machines on the plain floor through MoveSentries and RunMachines, with the
 * tick set by hand, and checks when they fire, where they walk and when they touch the character.
 * Fired waves land in slots 3 to 9, which ActivePoolWaves counts and ClearWaves empties between
 * turns. A hunter's State holds its quadrant in bits 0 to 2, its phase in bits 3 to 5 and its last
 * wave slot from bit 12 up.
 */
#include "game/hazards/sentries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/core/random.h"
#include "game/hazards/waves.h"
#include "hazard_fixture.h"
#include "world/tile_codes.h"

namespace {

class SentryTest : public HazardTest {
 protected:
  // Overwrites the whole record, so a reused slot starts afresh. The behaviour byte picks turret
  // (0), row guard (4), runner (6) or hunter (7), as these tests name them.
  static Sentry& PlaceSentry(int index, float x, float y, uint8_t behaviour, int32_t state = 0) {
    Sentry& s = Game.Sentries[size_t(index)];
    s = Sentry{Vec3{x, y, float(kMap)}, 0, 1, kTrue, behaviour, state};
    return s;
  }
  static Machine& PlaceMachine(int index, float x, float y, int32_t kind, int32_t heading = 0) {
    Machine& m = Game.Machines[size_t(index)];
    m = Machine{Vec3{x, y, float(kMap)}, heading, kTrue, 5, kind, ".", 0};
    return m;
  }
  // The sentries' turn of a tick whose FrameCount mod 5 is 3.
  static bool SentryTurn(int32_t frame) {
    Game.FrameCount = frame;
    return MoveSentries(kMap);
  }
  static int ActivePoolWaves() {
    int n = 0;
    for (size_t i = 3; i < 10; ++i) n += Game.Waves[i].Active != 0;
    return n;
  }
  static void ClearWaves() {
    for (WaveRecord& w : Game.Waves) w.Active = 0;
  }
  static int32_t Phase(const Sentry& s) { return (s.State >> 3) & 7; }
  static int32_t Quadrant(const Sentry& s) { return s.State & 7; }
};

TEST_F(SentryTest, TurretFiresOnceEvery150Ticks) {
  PlaceSentry(0, 50, 45, 0);
  std::vector<int32_t> fired;
  // Turns run on frames 3, 8, 13 and so on. Waves are cleared after each turn, so a recorded frame
  // marks only that turn's shot, and the three shots fall 150 ticks apart.
  for (int32_t frame = 3; frame < 400; frame += 5) {
    SentryTurn(frame);
    if (ActivePoolWaves() > 0) fired.push_back(frame);
    ClearWaves();
  }
  EXPECT_EQ(fired, (std::vector<int32_t>{28, 178, 328}));
  EXPECT_EQ(Game.Sentries[0].Facing, 2);
}

TEST_F(SentryTest, HunterAboveRightApproachesFromQuadrant5AndFiresDown) {
  Randomize(7);
  Sentry& s = PlaceSentry(0, 63, 35, 7);
  // The character stands at (60,45). From (63,35), up and to the right, the first turn moves the
  // hunter into phase 1 with quadrant 5.
  SentryTurn(3);
  EXPECT_EQ(Phase(s), 1);
  EXPECT_EQ(Quadrant(s), 5);
  int turns = 0;
  while (ActivePoolWaves() == 0 && turns < 20) {
    SentryTurn(8 + 5 * turns);
    ++turns;
  }
  ASSERT_EQ(ActivePoolWaves(), 1);
  const WaveRecord& w = Game.Waves[3];
  EXPECT_EQ(w.X, 60);
  EXPECT_EQ(w.Direction, 3);
  EXPECT_EQ(s.State >> 12, 3) << "the hunter remembers its wave";
  EXPECT_EQ(Phase(s), 3);
}

TEST_F(SentryTest, HunterQuadrantsWithTiesOnTheDiagonals) {
  struct Case {
    float x, y;
    int32_t q;
  } cases[] = {
      {55, 48, 0}, {55, 50, 0}, {58, 50, 1}, {62, 50, 2}, {65, 50, 2}, {65, 47, 3},
      {65, 42, 4}, {65, 40, 4}, {62, 40, 5}, {55, 43, 6}, {55, 40, 6}, {58, 40, 7},
  };
  // Each position is an offset from the character at (60,45). The diagonal ones settle ties:
  // (55,50), five left and five down, counts as quadrant 0, and (65,50), (65,40) and (55,40) count
  // as 2, 4 and 6.
  for (const Case& c : cases) {
    Sentry& s = PlaceSentry(0, c.x, c.y, 7);
    SentryTurn(3);
    EXPECT_EQ(Phase(s), 1) << c.x << "," << c.y;
    EXPECT_EQ(Quadrant(s), c.q) << c.x << "," << c.y;
  }
}

TEST_F(SentryTest, HunterWaitsWhileItsLastWaveFlies) {
  Randomize(11);
  // 4352 is 4096 plus 256, so State>>12 reads slot 1 while the phase and quadrant fields both read
  // 0.
  Sentry& s = PlaceSentry(0, 63, 35, 7, 4352);  // as placed: idle, timer 4, slot 1
  Game.Waves[1].Active = kTrue;
  for (int turn = 0; turn < 200; ++turn) SentryTurn(3 + 5 * turn);
  EXPECT_EQ(Phase(s), 0);
  EXPECT_EQ(Quadrant(s), 0) << "no quadrant chosen yet";
  EXPECT_EQ(ActivePoolWaves(), 0);

  Game.Waves[1].Active = 0;
  for (int turn = 0; turn < 40 && Phase(s) == 0; ++turn) SentryTurn(3 + 5 * turn);
  EXPECT_EQ(Phase(s), 1);
  EXPECT_EQ(Quadrant(s), 5);
}

TEST_F(SentryTest, WalkingOntoTheCharacterIsATouchExceptForTheHunter) {
  struct Case {
    const char* what;
    bool sentry;
    int32_t kindOrBehaviour;
    float x, y;
    int32_t heading;
    bool touches;
  } cases[] = {
      {"runner", true, 6, 57, 45, 0, true},
      {"row guard", true, 4, 64, 45, 0, true},
      {"hunter standing on the character", true, 7, 60, 45, 0, false},
      {"row machine walking up", false, 160, 60, 48, 1, true},
      {"circling machine on the character", false, 416, 60, 45, 0, true},
  };
  for (const Case& c : cases) {
    Fresh();
    if (c.sentry)
      PlaceSentry(0, c.x, c.y, uint8_t(c.kindOrBehaviour));
    else
      PlaceMachine(0, c.x, c.y, c.kindOrBehaviour, c.heading);
    bool touched = false;
    // Frames step by 5 from 3, so each call is a sentry or machine turn. The loop stops at the
    // first touch, and a hunter on the character's own cell must never report one.
    for (int32_t frame = 3; frame < 200 && !touched; frame += 5) {
      Game.FrameCount = frame;
      touched = c.sentry ? MoveSentries(kMap) : RunMachines(kMap);
      ClearWaves();
    }
    EXPECT_EQ(touched, c.touches) << c.what;
  }
}

TEST_F(SentryTest, SentriesDoNotWalkThroughWalls) {
  Sentry& s = PlaceSentry(0, 55, 45, 6);
  At(57, 45) = "1";
  for (int32_t frame = 3; frame < 100; frame += 5) SentryTurn(frame);
  EXPECT_EQ(s.Pos.X, 56);
  EXPECT_EQ(s.Pos.Y, 45);
}

TEST_F(SentryTest, WanderersStayInsideTheMapAndOffBlockers) {
  Randomize(3);
  Person& p = Game.People[0];
  p.Pos = Vec3{1, 1, float(kMap)};
  p.Wanders = 1;
  p.Facing = 9;  // no direction: shows that a draw happened
  // The wall to the right, the blocker below and the map edge to the left and above leave the
  // wanderer at (1,1) no cell to move to.
  At(2, 1) = "1";
  At(1, 2) = "#";
  for (int32_t frame = 3; frame < 3000; frame += 20) SentryTurn(frame);
  EXPECT_EQ(p.Pos.X, 1);
  EXPECT_EQ(p.Pos.Y, 1);
  EXPECT_LT(p.Facing, 4);

  // With the right side open, it must roam while keeping column and row at 1 or more and staying
  // off every kSentryBlockers cell. It must visit more than two cells over 300 turns.
  At(2, 1) = ".";
  std::set<std::pair<float, float>> seen;
  for (int32_t frame = 3; frame < 6000; frame += 20) {
    SentryTurn(frame);
    seen.insert({p.Pos.X, p.Pos.Y});
    ASSERT_GE(p.Pos.X, 1);
    ASSERT_GE(p.Pos.Y, 1);
    ASSERT_FALSE(TopTest(At(int(p.Pos.X), int(p.Pos.Y)), kSentryBlockers));
  }
  EXPECT_GT(seen.size(), 2u);
}

TEST_F(SentryTest, TwoRowMachinesEachFireTheirOwnPair) {
  PlaceMachine(0, 50, 45, 160, 2);
  PlaceMachine(1, 70, 44, 160, 3);  // steps down onto the character's row first
  Game.FrameCount = 8;
  EXPECT_FALSE(RunMachines(kMap));
  // Each machine steps once, then fires left (0) and right (2) from its new cell. This fills slots
  // 3 to 6 in order and leaves slot 7 empty.
  const float xs[] = {51, 51, 70, 70};
  const int32_t ds[] = {0, 2, 0, 2};
  for (size_t i = 0; i < 4; ++i) {
    const WaveRecord& w = Game.Waves[3 + i];
    EXPECT_NE(w.Active, 0) << i;
    EXPECT_EQ(w.X, xs[i]) << i;
    EXPECT_EQ(w.Y, 45) << i;
    EXPECT_EQ(w.Direction, ds[i]) << i;
    EXPECT_EQ(w.Kind, 1) << i;
  }
  EXPECT_EQ(Game.Waves[7].Active, 0);
}

TEST_F(SentryTest, BoxwaveTurnsIntoAShockWaveAtTheCharactersColumn) {
  struct Case {
    float playerY;
    int32_t direction;
  } cases[] = {{45, 3}, {30, 1}, {40, 2}};
  for (const Case& c : cases) {
    Fresh();
    Game.PlayerPos = {60, c.playerY};
    PlaceMachine(0, 50, 40, 208);
    Game.FrameCount = 63;
    RunMachines(kMap);
    ASSERT_NE(Game.Waves[9].Active, 0);
    EXPECT_EQ(Game.Waves[9].Kind, 7);
    EXPECT_EQ(Game.Waves[9].Direction, 2);
    Game.Waves[9].X = 59;
    Game.FrameCount = 66;
    RunMachines(kMap);
    EXPECT_NE(Game.Waves[9].Active, 0) << "not yet at the character's column";
    Game.Waves[9].X = 60;
    Game.FrameCount = 68;
    RunMachines(kMap);
    EXPECT_EQ(Game.Waves[9].Active, 0);
    // At column 60 the boxwave gives way to a shock wave in slot 3 at (60,40). It heads up (1)
    // toward row 30, down (3) toward row 45, or on to the right (2) when the character shares row
    // 40.
    const WaveRecord& w = Game.Waves[3];
    EXPECT_NE(w.Active, 0);
    EXPECT_EQ(w.Kind, 1);
    EXPECT_EQ(w.X, 60);
    EXPECT_EQ(w.Y, 40);
    EXPECT_EQ(w.Direction, c.direction) << "character row " << c.playerY;
  }
}

TEST_F(SentryTest, CirclingMachineReturnsToItsStartEvery12Moves) {
  Game.PlayerPos = {10, 80};
  Machine& m = PlaceMachine(0, 60, 20, 416);
  float minX = 60, maxX = 60, minY = 20, maxY = 20;
  for (int move = 1; move <= 24; ++move) {
    Game.FrameCount = 5 * move - 2;
    RunMachines(kMap);
    minX = std::min(minX, m.Pos.X), maxX = std::max(maxX, m.Pos.X);
    minY = std::min(minY, m.Pos.Y), maxY = std::max(maxY, m.Pos.Y);
    const bool home = m.Pos.X == 60 && m.Pos.Y == 20;
    EXPECT_EQ(home, move % 12 == 0) << "move " << move;
  }
  EXPECT_EQ(maxX - minX, 4);
  EXPECT_EQ(maxY - minY, 4);
  EXPECT_EQ(ActivePoolWaves(), 0);
}

}  // namespace
