/*
 * Checks the Medusa box's two reactions. A shot puts a shock wave in slot 9, one column from the
 * box's seen cell toward the character, and plays a sound chosen by the plug flag. A fireball
 * leaves embers on the seen cell.
 */
#include "game/events/medusa.h"

#include <gtest/gtest.h>

#include "game/hazards/waves.h"
#include "game/presentation/audio_log.h"
#include "hazard_fixture.h"

namespace {

using MedusaTest = HazardTest;

TEST_F(MedusaTest, ShotLeavesTheBoxTowardTheCharacterAndStrikesOnArrival) {
  struct Case {
    bool plug;
    const char* sound;
  } cases[] = {{false, "\\kank.wav"}, {true, "\\plug.wav"}};
  for (const Case& c : cases) {
    Fresh();
    Game.Facing = 2;
    Game.SeenPos[2] = {65, 45};
    ClearAudioCalls();
    MedusaShot(c.plug);
    const WaveRecord& w = Game.Waves[9];
    ASSERT_NE(w.Active, 0);
    EXPECT_EQ(w.Kind, 1);
    EXPECT_EQ(w.Direction, 0);
    EXPECT_EQ(w.X, 64);
    EXPECT_EQ(w.Y, 45);
    ASSERT_FALSE(AudioCalls().empty());
    EXPECT_EQ(AudioCalls().front().File, c.sound);

    // Slot 9 busy: a second look at the box does nothing.
    ClearAudioCalls();
    MedusaShot(c.plug);
    EXPECT_EQ(w.X, 64);
    EXPECT_TRUE(AudioCalls().empty());

    int strikes = 0;
    // Each step that returns 1 adds its own number. A single strike on the fourth step gives 4,
    // the steps the wave needs to go from column 64 to 60.
    for (int step = 1; step <= 4; ++step) strikes += MoveAllProjies() == 1 ? step : 0;
    EXPECT_EQ(strikes, 4);
  }
}

TEST_F(MedusaTest, FireballLandsOnTheBox) {
  Game.Facing = 1;
  Game.SeenPos[1] = {60, 30};
  FireballAtMedusa();
  EXPECT_EQ(At(60, 30).substr(0, 1), "~");
}

}  // namespace
