/*
 * Sets single waves in slots and steps them with MoveAllProjies, checking what each kind does to
 * cells, machines, sentries, the character and the borders. SetUp swaps the map's reaction for
 * RecordEvent and TearDown restores it, so closing events land in eventsSeen and their returned
 * text can be compared. The kinds these tests use are 0 Extinguisher, 1 shock wave, 2 Napalm, 4
 * meta wave, 5 Ichthyowave and 6 heat beam.
 */
#include "game/hazards/waves.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/events/map_reactions.h"
#include "hazard_fixture.h"
#include "world/tile_codes.h"

namespace {

std::vector<int32_t> eventsSeen;

std::string RecordEvent(int32_t rv) {
  eventsSeen.push_back(rv);
  return "event " + std::to_string(rv);
}

class WaveTest : public HazardTest {
 protected:
  void SetUp() override {
    HazardTest::SetUp();
    eventsSeen.clear();
    previous_ = SetMapReaction(kMap, RecordEvent);
  }
  void TearDown() override { SetMapReaction(kMap, previous_); }

  // Steps until the slot stops; the number of steps taken.
  static int Fly(int slot, int limit = 200) {
    int steps = 0;
    while (Game.Waves[size_t(slot)].Active != 0 && steps < limit) {
      MoveAllProjies();
      ++steps;
    }
    return steps;
  }

 private:
  MapReaction previous_ = nullptr;
};

TEST_F(WaveTest, ShockWaveBreaksCrackedWallsAndTheLastOneRunsEvent54Once) {
  Game.PlayerPos = {10, 10};
  At(70, 45) = C(kCrackedWall);
  At(70, 50) = C(kCrackedWall);

  Put(0, 65, 45, 2, 1);
  // Direction 2 moves right one cell per step, so 65 to 70 takes five steps. The wave ends on the
  // cracked wall, turns it into "7" and sets the map's reload flag to 0.
  EXPECT_EQ(Fly(0), 5);
  EXPECT_EQ(Game.Waves[0].X, 70);
  EXPECT_EQ(At(70, 45), "7");
  EXPECT_EQ(Game.MapReload[kMap], 0);
  EXPECT_TRUE(eventsSeen.empty()) << "another cracked wall is left";

  // Other kinds do not break it.
  Put(1, 65, 50, 2, 5);
  Fly(1);
  EXPECT_EQ(At(70, 50), C(kCrackedWall));
  EXPECT_TRUE(eventsSeen.empty());

  Put(1, 65, 50, 2, 1);
  Fly(1);
  EXPECT_EQ(At(70, 50), "7");
  EXPECT_EQ(eventsSeen, std::vector<int32_t>{54});
  EXPECT_EQ(Game.PendingMessage, "event 54");
}

TEST_F(WaveTest, ExtinguisherPutsOutFireAndTheLastFireRunsEvent51) {
  Game.PlayerPos = {10, 10};
  At(63, 45) = "~";  // embers do not stop waves; the Extinguisher stops on them
  At(63, 50) = "^";
  Put(0, 60, 45, 2, 0);
  // From 60 the Extinguisher stops on the embers at 63 after three steps and leaves "%". Only
  // putting out the last fire, the "^" at (63,50), runs event 51.
  EXPECT_EQ(Fly(0), 3);
  EXPECT_EQ(At(63, 45), "%");
  EXPECT_TRUE(eventsSeen.empty());
  Put(0, 60, 50, 2, 0);
  Fly(0);
  EXPECT_EQ(At(63, 50), "%");
  EXPECT_EQ(eventsSeen, std::vector<int32_t>{51});
}

// Mirrors at 61 and 58 around the character at 60 bounce a thrown wave back and forth over it.
TEST_F(WaveTest, PlayerWaveBouncedBackStrikesOnlyFromItsThirdStepAndNeverAsExtinguisher) {
  struct Case {
    int32_t kind;
    int firstStrike;  // step number, 0 for never
  } cases[] = {{1, 6}, {5, 6}, {0, 0}};
  for (const Case& c : cases) {
    Fresh();
    At(61, 45) = "_";
    At(58, 45) = "_";
    Put(0, 60, 45, 2, c.kind);
    // The first step with a nonzero result is recorded. Shock waves and Ichthyowaves first strike
    // on step 6, while the Extinguisher never strikes within 12 steps.
    int firstStrike = 0;
    for (int step = 1; step <= 12 && firstStrike == 0; ++step)
      if (MoveAllProjies() > 0) firstStrike = step;
    EXPECT_EQ(firstStrike, c.firstStrike) << "kind " << c.kind;
  }
}

TEST_F(WaveTest, WavesStopOnTheBorderLines) {
  struct Case {
    float x, y;
    int32_t d;
    int steps;
    float endX, endY;
  } cases[] = {
      {117, 45, 2, 2, 119, 45}, {2, 45, 0, 2, 0, 45}, {5, 1, 1, 1, 5, 0},
      {5, 87, 3, 2, 5, 89},     {0, 45, 0, 1, 0, 45},  // placed on the border: never leaves it
      {119, 45, 0, 1, 119, 45},
  };
  Game.PlayerPos = {60, 60};
  // Right from 117 takes two steps to the edge at 119, and up from row 1 takes one step to row 0.
  // A wave already on column 0 or 119 stops after one step without moving.
  for (const Case& c : cases) {
    Put(3, c.x, c.y, c.d, 1, 0);
    EXPECT_EQ(Fly(3), c.steps) << c.x << "," << c.y;
    EXPECT_EQ(Game.Waves[3].X, c.endX);
    EXPECT_EQ(Game.Waves[3].Y, c.endY);
  }
}

TEST_F(WaveTest, MetaWaveLivesTenStepsOrCarriesTheCharacterToTheSurface) {
  Frame.DXMode = kModeSteerWave;
  Put(0, 60, 45, 2, 4);
  EXPECT_EQ(Fly(0), 10);
  EXPECT_EQ(Game.PlayerPos.X, 60);
  EXPECT_EQ(Game.PlayerPos.Y, 45);
  EXPECT_EQ(Frame.DXMode, kModePlay) << "stopping the steered wave hands the view back";

  // A metal box at 64 stops the meta wave on its fourth step and carries the character to 63, the
  // cell before the box.
  At(64, 45) = C(kMetalBox);
  Put(0, 60, 45, 2, 4);
  EXPECT_EQ(Fly(0), 4);
  EXPECT_EQ(Game.PlayerPos.X, 63);
  EXPECT_EQ(Game.PlayerPos.Y, 45);

  // A Restrict tile ends it without carrying.
  Game.PlayerPos = {60, 45};
  At(62, 45) = C(kRestrict);
  At(63, 45) = C(kMetalBox);
  Put(0, 60, 45, 2, 4);
  EXPECT_EQ(Fly(0), 2);
  EXPECT_EQ(Game.PlayerPos.X, 60);
}

TEST_F(WaveTest, NapalmLightsTheCellBeforeAStopperUnlessFireproof) {
  struct Case {
    std::string before, expected;
    bool explodes;
  } cases[] = {{".", "^", true}, {"0", "^", true}, {":", ":", false}};
  Game.PlayerPos = {10, 10};
  for (const Case& c : cases) {
    Fresh();
    Game.PlayerPos = {10, 10};
    // A wall at 65 stops the Napalm. Cell 64 before it catches fire unless it holds the fireproof
    // ":", and only a lit cell sets off an explosion and marks the map for reload.
    At(65, 45) = "1";
    At(64, 45) = c.before;
    Put(0, 60, 45, 2, 2);
    Fly(0);
    EXPECT_EQ(At(64, 45), c.expected) << c.before;
    EXPECT_EQ(At(65, 45), "1");
    EXPECT_EQ(Game.Explosions[0].Frame != 0, c.explodes) << c.before;
    EXPECT_EQ(Game.MapReload[kMap] == 0, c.explodes) << c.before;
  }
}

TEST_F(WaveTest, HeatBeamsBurnGrassStepByStepThenBlastAroundTheFire) {
  Game.PlayerPos = {10, 10};
  At(62, 45) = "0";
  // Each beam fired down from (62,44) moves the grass at (62,45) one stage on, first "%", then
  // "~008", then "^". The beam itself flies on to row 46.
  const std::string expected[] = {"%", "~008", "^"};
  for (const std::string& e : expected) {
    Put(0, 62, 44, 3, 6);
    MoveAllProjies();
    EXPECT_EQ(At(62, 45), e);
    MoveAllProjies();
    EXPECT_EQ(Game.Waves[0].Y, 46) << "the beam flies on over " << e;
    EXPECT_NE(Game.Waves[0].Active, 0);
    Fly(0);
  }
  // A fourth beam stops on the fire and turns it into kQuickblaze. It also puts "~040" on its
  // start cell and the three cells beside that, leaving (62,46) past the fire alone.
  Put(0, 62, 44, 3, 6);
  MoveAllProjies();
  EXPECT_EQ(Game.Waves[0].Active, 0);
  EXPECT_EQ(At(62, 45), C(kQuickblaze));
  for (auto [x, y] : {std::pair{62, 44}, {61, 44}, {63, 44}, {62, 43}})
    EXPECT_EQ(At(x, y), "~040") << x << "," << y;
  EXPECT_EQ(At(62, 46).substr(0, 1), "^") << "untouched by the blast";
}

TEST_F(WaveTest, IchthyowavePushesABoxIntoAHoleOrAgainstAWall) {
  struct Case {
    std::string target, expectedTarget, expectedBoxCell;
  } cases[] = {
      {C(kHole), "=", "."},
      {".", "$.", "."},
      {"^", "$%", "."},
      {"1", "1", "$."},
  };
  for (const Case& c : cases) {
    Fresh();
    // The box "$." at 63 is pushed into 64. A hole becomes "=", floor or fire takes the box on
    // top, and a wall leaves it where it was; each case marks the map for reload.
    At(63, 45) = "$.";
    At(64, 45) = c.target;
    Put(0, 60, 45, 2, 5);
    Fly(0);
    EXPECT_EQ(At(64, 45), c.expectedTarget) << c.target;
    EXPECT_EQ(At(63, 45), c.expectedBoxCell) << c.target;
    EXPECT_EQ(Game.MapReload[kMap], 0);
  }
}

TEST_F(WaveTest, TheHighestStrikingSlotDecides) {
  struct Case {
    int32_t lowKind, highKind, result;
  } cases[] = {{1, 6, 6}, {6, 1, 1}, {6, 0, 0}, {0, 2, 2}};
  // Slot 4 from 59 going right and slot 7 from 61 going left both reach the character at 60 in one
  // step. In every case the result is slot 7's kind.
  for (const Case& c : cases) {
    Put(4, 59, 45, 2, c.lowKind, 0);
    Put(7, 61, 45, 0, c.highKind, 0);
    EXPECT_EQ(MoveAllProjies(), c.result) << c.lowKind << " then " << c.highKind;
  }
}

TEST_F(WaveTest, WavesWreckMachinesAndSentriesOnTheirCell) {
  Game.PlayerPos = {10, 10};
  Machine& m = Game.Machines[0];
  m = Machine{Vec3{64, 45, float(kMap)}, 0, kTrue, 2, 128, "!0Key", 0};
  Sentry& s = Game.Sentries[0];
  s = Sentry{Vec3{62, 50, float(kMap)}, 0, 2, kTrue, 0, 0};

  // The first shock wave drops the machine from 2 hit points to 1. The second wrecks it and leaves
  // its cell text "!0Key" on the map.
  Put(0, 60, 45, 2, 1);
  Fly(0);
  EXPECT_EQ(m.Active, kTrue);
  EXPECT_EQ(m.HitPoints, 1);
  Put(0, 60, 45, 2, 1);
  Fly(0);
  EXPECT_EQ(m.Active, 0);
  EXPECT_EQ(At(64, 45), "!0Key");

  Put(0, 60, 50, 2, 0);  // the Extinguisher harms nobody
  Fly(0, 2);
  EXPECT_EQ(s.Active, kTrue);
  Put(0, 60, 50, 2, 1);
  Fly(0, 2);
  EXPECT_EQ(s.Active, 0);
  EXPECT_EQ(At(62, 50), "^") << "a Napalm sentry bursts into flames";
}

}  // namespace
