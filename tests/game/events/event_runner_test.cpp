/*
 * Tests RunAnEvent, which hands an event number to the reaction registered for the current map,
 * except countdown expiry (event 52), whose effect is picked by Frame.XCnt instead. Each test
 * starts on map 40 with every MapReload flag set and the audio log empty, so it can read which
 * maps were marked and which sounds played. Reactions are plain functions installed with
 * SetMapReaction and removed again in TearDown. The file-level SetsMode reaction shares
 * modeSeenInside, modeToSet and calls with the tests that install it. Countdown tests set XCnt,
 * run event 52 and then check cells, timers, sentries, mode and end reason.
 */
#include "game/events/event_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/fixture_maps.h"
#include "game/core/game_state.h"
#include "game/events/map_reactions.h"
#include "game/presentation/audio_log.h"

namespace {

class EventRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessGame();
    ClearAudioCalls();
    Game.CurrentMap = 40;
    Game.PlayerPos = {50, 40};
    Game.MapReload.fill(kTrue);
  }
  void TearDown() override { SetMapReaction(40, nullptr); }
  CellTextRef At(int m, int x, int y) { return Game.MapCells(m, y, x); }
  // The files of the sounds played, in order.
  std::vector<std::string> Played() {
    std::vector<std::string> files;
    std::string loaded[5];
    for (const AudioCall& c : AudioCalls()) {
      // Load calls bind a file to a slot and play calls name only the slot, so the last file
      // loaded into that slot is what was heard; slots outside 0..4 are ignored.
      if (c.What == "load" && c.Slot >= 0 && c.Slot < 5) loaded[c.Slot] = c.File;
      if (c.What == "play" && c.Slot >= 0 && c.Slot < 5) files.push_back(loaded[c.Slot]);
    }
    return files;
  }
  // Event 52 is the countdown expiry; XCnt names which countdown ran out.
  std::string Expire(int xcnt) {
    Frame.XCnt = int16_t(xcnt);
    return RunAnEvent(52);
  }
};

uint8_t modeSeenInside;
// 255 means the reaction leaves the mode alone.
uint8_t modeToSet;
std::vector<int32_t> calls;
std::string SetsMode(int32_t rv) {
  modeSeenInside = Frame.DXMode;
  calls.push_back(rv);
  if (modeToSet != 255) Frame.DXMode = modeToSet;
  return "said " + std::to_string(rv);
}

TEST_F(EventRunnerTest, ModeIsEightDuringTheReactionAndOnlyCreditsOrDyingOutliveIt) {
  struct Case {
    const char* what;
    uint8_t before, setByReaction, after;
  } cases[] = {
      {"nothing set: play again", kModePlay, 255, kModePlay},
      {"steering the lead wave ends too", kModeSteerWave, 255, kModePlay},
      {"dying is kept", kModePlay, kModeDying, kModeDying},
      {"credits are kept", kModeSteerWave, kModeCredits, kModeCredits},
      {"falling is not kept", kModePlay, kModeFalling, kModePlay},
      {"the quit prompt is not kept", kModePlay, kModeQuitPrompt, kModePlay},
  };
  SetMapReaction(40, SetsMode);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame.DXMode = c.before;
    modeToSet = c.setByReaction;
    modeSeenInside = 0;
    EXPECT_EQ(RunAnEvent(-1), "said -1");
    // Whatever the mode was before, the reaction sees kModeEvent; afterwards only dying and
    // credits set inside it survive, and everything else returns to play.
    EXPECT_EQ(modeSeenInside, kModeEvent);
    EXPECT_EQ(Frame.DXMode, c.after);
  }
}

TEST_F(EventRunnerTest, ReactionIsChosenByCurrentMapExceptCountdownsWhichGoByXCnt) {
  calls.clear();
  modeToSet = 255;
  SetMapReaction(40, SetsMode);
  EXPECT_EQ(RunAnEvent(3), "said 3");
  EXPECT_EQ(RunAnEvent(-4), "said -4");
  At(19, 74, 46) = ".";
  // XCnt 19 picks map 19's passage countdown even though map 40 is current, so SetsMode is not
  // called.
  Frame.XCnt = 19;
  EXPECT_EQ(RunAnEvent(52), "The time has expired!") << "map 40's reaction is not asked";
  EXPECT_EQ(calls, (std::vector<int32_t>{3, -4}));
  Game.CurrentMap = 41;
  Frame.DXMode = kModeSteerWave;
  EXPECT_EQ(RunAnEvent(-1), "") << "a map without reactions says nothing";
  // Even with no reaction, the mode is reset from steering to play.
  EXPECT_EQ(Frame.DXMode, kModePlay);
}

TEST_F(EventRunnerTest, TimedPassagesCloseWhenTheirCountdownRunsOut) {
  for (int y = 46; y <= 49; ++y) At(19, 74, y) = ".";
  // The two cells at x 88 belong to the same countdown and close together with the four at x 74.
  At(19, 88, 68) = At(19, 88, 69) = ".";
  EXPECT_EQ(Expire(19), "The time has expired!");
  for (int y = 46; y <= 49; ++y) EXPECT_EQ(At(19, 74, y), ",");
  EXPECT_EQ(At(19, 88, 68), ",");
  EXPECT_EQ(At(19, 88, 69), ",");
  // The expired map's reload flag goes from kTrue to 0.
  EXPECT_EQ(Game.MapReload[19], 0);
  EXPECT_EQ(Played(), std::vector<std::string>{"\\curta.wav"});

  // Map 66 closes by copying the wall beside the opening.
  At(66, 18, 43) = "8";
  // Two different wall texts show that each opening cell copies its own row's neighbour at x 18,
  // not one fixed wall.
  At(66, 18, 44) = "9a";
  At(66, 19, 43) = At(66, 19, 44) = ".";
  EXPECT_EQ(Expire(66), "");
  EXPECT_EQ(At(66, 19, 43), "8");
  EXPECT_EQ(At(66, 19, 44), "9a");
  EXPECT_EQ(Game.MapReload[66], 0);
  EXPECT_EQ(Game.MapReload[19], 0);
  EXPECT_EQ(Game.MapReload[40], kTrue) << "only the countdown's own map is marked";
}

TEST_F(EventRunnerTest, TheAlarmRearmsAndPlacesItsFourSentries) {
  Frame.TimerTicks = 0;
  EXPECT_EQ(Expire(65), "");
  // Rearming sets the timer to 860 ticks and keeps XCnt at 65, so the alarm can fire again.
  EXPECT_EQ(Frame.TimerTicks, 860);
  EXPECT_EQ(Frame.XCnt, 65);
  EXPECT_EQ(Game.MapReload[65], 0);
  struct Want {
    int index, x, y;
    uint8_t behaviour;
  } sentries[] = {{26, 109, 63, 4}, {27, 109, 70, 3}, {28, 54, 22, 2}, {29, 63, 22, 5}};
  for (const Want& w : sentries) {
    SCOPED_TRACE(w.index);
    const Sentry& s = Game.Sentries[size_t(w.index)];
    EXPECT_EQ(s.Pos.X, w.x);
    EXPECT_EQ(s.Pos.Y, w.y);
    EXPECT_EQ(s.Pos.Map, 65);
    EXPECT_EQ(s.Active, kTrue);
    EXPECT_EQ(s.ShotKind, 1);
    EXPECT_EQ(s.Behaviour, w.behaviour);
  }
  // The slots on either side stay off: only 26 to 29 are placed.
  EXPECT_EQ(Game.Sentries[25].Active, 0);
  EXPECT_EQ(Game.Sentries[30].Active, 0);
}

TEST_F(EventRunnerTest, AirRunsOutOnlyInsideTheWaterFactory) {
  struct Case {
    int map;
    bool drowns;
  } cases[] = {{89, true},  {90, true},  {92, true},   {101, true}, {104, true},
               {88, false}, {93, false}, {100, false}, {105, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    ClearAudioCalls();
    Game.CurrentMap = int16_t(c.map);
    Frame.EndReason = 0;
    EXPECT_EQ(Expire(89), "");
    EXPECT_EQ(Frame.DXMode, c.drowns ? kModeDying : kModePlay);
    EXPECT_EQ(Frame.EndReason, c.drowns ? kReasonDrowned : 0);
    EXPECT_EQ(Played(),
              c.drowns ? std::vector<std::string>{"\\musk.wav"} : std::vector<std::string>{});
  }
}

TEST_F(EventRunnerTest, TheSelfDestructBurnsOnlyInsideTheComplex) {
  for (int style : {5, 6}) {
    SCOPED_TRACE(style);
    Game.RegionStyle = int16_t(style);
    Frame.EndReason = 0;
    // RegionStyle decides, not the map: only style 6 burns.
    Expire(171);
    EXPECT_EQ(Frame.DXMode, style == 6 ? kModeDying : kModePlay);
    EXPECT_EQ(Frame.EndReason, style == 6 ? kReasonBurnt : 0);
  }
}

TEST_F(EventRunnerTest, TheBombardmentRepeatsOnlyWhileTheCharacterIsOnItsMap) {
  Game.CurrentMap = 169;
  Frame.TimerTicks = 0;
  // Off its map the expiry does nothing: sentry 101 stays off and the timer is not rearmed.
  Expire(170);
  EXPECT_EQ(Game.Sentries[101].Active, 0);
  EXPECT_EQ(Frame.TimerTicks, 0);
  Game.CurrentMap = 170;
  Expire(170);
  EXPECT_EQ(Game.Sentries[101].Active, kTrue);
  // Only a range of 1 to 3 is fixed for the shot kind, not one value.
  EXPECT_GE(Game.Sentries[101].ShotKind, 1);
  EXPECT_LE(Game.Sentries[101].ShotKind, 3);
  EXPECT_EQ(Game.Machines[84].Active, kTrue);
  EXPECT_EQ(Game.Machines[84].HitPoints, 8);
  EXPECT_EQ(Frame.TimerTicks, 750);
  EXPECT_EQ(Frame.XCnt, 170);
  EXPECT_EQ(Game.MapReload[170], 0);
}

TEST_F(EventRunnerTest, ACountdownWithoutAnExpiryDoesNothing) {
  Frame.DXMode = kModeSteerWave;
  // XCnt 0 and 85 have no expiry, yet the mode still returns to play from steering.
  EXPECT_EQ(Expire(0), "");
  EXPECT_EQ(Expire(85), "");
  EXPECT_EQ(Frame.DXMode, kModePlay);
  EXPECT_TRUE(Played().empty());
}

}  // namespace
