/*
 * Tests globe movement and region data against a fixture world of floor maps on a headless
 * backend. SetUp writes the maps, initialises the globe and surfaces, and empties the audio log,
 * so each test counts music loads and presented frames from zero. Stand places the character.
 * CrossMapEdge is then checked for the new map, position, frames shown and checkpoint.
 * GetGlobeData is checked for area names, music, colour offsets, region bands and the underwater
 * countdown.
 */
#include "game/world/globe.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/fixture_maps.h"
#include "game/core/game_state.h"
#include "game/presentation/audio_log.h"
#include "game/presentation/platform/headless/headless_backend.h"
#include "game/presentation/surfaces.h"

namespace {

// Counts the music-load calls for one file since the last ClearAudioCalls.
int MusicLoads(const std::string& file) {
  int n = 0;
  for (const AudioCall& c : AudioCalls())
    if (c.What == "music-load" && c.File == file) ++n;
  return n;
}

class GlobeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessGame();
    maps.Write();
    InitGlobe();
    InitSurfaces();
    ClearAudioCalls();
    Frame.LoopStarted = kTrue;  // frames are presented once the loop runs
  }
  // Puts the character on map `map` at globe (gx, gy), facing `facing`, on (x, y).
  void Stand(int gx, int gy, float x, float y, int facing) {
    Game.GlobePos = {float(gx), float(gy)};
    // The current map is derived from GlobePos, so GlobePos has to be set first.
    Game.CurrentMap = MapAtGlobePos();
    Game.PlayerPos = {x, y};
    Game.Facing = facing;
  }
  // The cast relies on UseHeadlessGame having installed the headless backend.
  int Presents() { return static_cast<platform::HeadlessBackend&>(platform::Get()).PresentCount(); }
  FixtureMaps maps;
};

TEST_F(GlobeTest, CrossingsFollowTheGlobe) {
  // Each case gives a start globe cell, position and facing, then the expected map, landing
  // position and number of frames presented. For example, map 0 east from x 119 lands on map 1 at
  // x 1 after 45 frames.
  struct Case {
    const char* what;
    int gx, gy;
    float x, y;
    int facing;
    int map;
    float wantX, wantY;
    int frames;
  } cases[] = {
      {"map 0 east to map 1", 0, 0, 119, 40, 2, 1, 1, 40, 45},
      {"map 1 west to map 0", 1, 0, 0, 40, 0, 0, 118, 40, 45},
      {"map 44 south to map 45", 0, 2, 60, 89, 3, 45, 60, 1, 35},
      {"map 45 south to map 45 again", 0, 3, 60, 89, 3, 45, 60, 1, 35},
      {"a corner counts as horizontal", 1, 1, 0, 0, 0, 172, 118, 0, 45},
  };
  for (const auto& c : cases) {
    Stand(c.gx, c.gy, c.x, c.y, c.facing);
    const int before = Presents();
    CrossMapEdge();
    EXPECT_EQ(Game.CurrentMap, c.map) << c.what;
    EXPECT_EQ(Game.PlayerPos.X, c.wantX) << c.what;
    EXPECT_EQ(Game.PlayerPos.Y, c.wantY) << c.what;
    EXPECT_EQ(Presents() - before, c.frames) << c.what;
    EXPECT_EQ(Frame.DXMode, kModePlay) << c.what;
    EXPECT_EQ(Game.MapReload[size_t(c.map)], 0) << c.what;
    // The checkpoint keeps the landing X, rounded.
    EXPECT_EQ(Game.Checkpoint.X, Round(c.wantX)) << c.what;
  }
}

TEST_F(GlobeTest, TheGlobeBorderKeepsTheCharacterOnItsMap) {
  // Globe row 0 has no map to its north, so the character stays on map 0, is moved to y 1, and no
  // frame is presented.
  Stand(0, 0, 60, 0, 1);  // north off map 0, globe row 0
  CrossMapEdge();
  EXPECT_EQ(Game.CurrentMap, 0);
  EXPECT_EQ(Game.PlayerPos.Y, 1);
  EXPECT_EQ(Presents(), 0);
}

TEST_F(GlobeTest, RegionsSetNameMusicAndColourOnlyWhenTheGroupChanges) {
  Game.CurrentMap = 0;
  GetGlobeData(0, 1);
  EXPECT_EQ(Game.PendingMessage, "Dararozura Island");
  EXPECT_EQ(MusicLoads("\\DedarididU.mid"), 0) << "map 1 is in the island's music group";

  Game.CurrentMap = 5;
  GetGlobeData(5, 4);
  EXPECT_EQ(Game.PendingMessage, "Hotel Adagiododa 2F");
  EXPECT_EQ(MusicLoads("\\thecliff.mid"), 1);
  EXPECT_EQ(Redset(), -40);
  EXPECT_EQ(Greenset(), -34);
  EXPECT_EQ(Blueset(), -30);
  // Redset is set by hand so the check after map 6 shows that a move within the region leaves it
  // alone.
  Redset() = 3;
  Game.CurrentMap = 6;
  GetGlobeData(6, 5);
  EXPECT_EQ(MusicLoads("\\thecliff.mid"), 1) << "walking on inside the region keeps the music";
  EXPECT_EQ(Redset(), 3);

  Game.CurrentMap = 9;
  GetGlobeData(9, 3);
  EXPECT_EQ(MusicLoads("\\blockslide.mid"), 0) << "2..4 and 8..9 share their music";

  Game.CurrentMap = 158;
  GetGlobeData(158, 100);
  // Maps 158 and 159 get different bands, and PreviousRegionStyle holds the band that was left.
  EXPECT_EQ(Game.RegionStyle, 2);
  Game.CurrentMap = 159;
  GetGlobeData(159, 158);
  EXPECT_EQ(Game.RegionStyle, 0) << "Sauraqia's band depends on the map";
  EXPECT_EQ(Game.PreviousRegionStyle, 2);

  EXPECT_EQ(GetGlobeAreaName(93), "Resort Av \xC5tte");
  // Map numbers outside 0..194 give an empty name instead of failing.
  EXPECT_EQ(GetGlobeAreaName(195), "");
  EXPECT_EQ(GetGlobeAreaName(-1), "");
}

TEST_F(GlobeTest, UnderwaterStartsTheAirCountdownOnce) {
  Game.CurrentMap = 89;
  GetGlobeData(89, 88);
  // Entering underwater map 89 starts a 2000 tick countdown and records 89 in XCnt.
  EXPECT_EQ(Frame.TimerTicks, 2000);
  EXPECT_EQ(Frame.XCnt, 89);
  Frame.TimerTicks = 700;
  Game.CurrentMap = 90;
  GetGlobeData(90, 89);
  EXPECT_EQ(Frame.TimerTicks, 700) << "a running countdown is not restarted";
  // Once the countdown has reached 0, entering another underwater map starts it again.
  Frame.TimerTicks = 0;
  Game.CurrentMap = 101;
  GetGlobeData(101, 100);
  EXPECT_EQ(Frame.TimerTicks, 2000);
}

}  // namespace
