// The map scripts driven through the event runner, the way the game raises them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/fixture_maps.h"
#include "game/core/game_state.h"
#include "game/events/event_runner.h"
#include "game/presentation/audio_log.h"
#include "game/presentation/platform/headless/headless_backend.h"
#include "game/presentation/surfaces.h"
#include "game/world/globe.h"
#include "world/tile_codes.h"

namespace {

// The plain step event. Elsewhere 0 and up pick answers, -6 to -3 camera sides and -2 the Medusa
// Box, as these tests pass them to RunAnEvent.
constexpr int32_t kStep = -1;
// Raised with TimerTicks at 0 in the map 19 test, after which the passage cells close again.
constexpr int32_t kCountdownExpired = 52;

class MapScriptsTest : public ::testing::Test {
 protected:
  // Every map is marked reloadable so a test can see which maps a script clears to 0, and the
  // audio log is emptied so each test sees only its own calls.
  void SetUp() override {
    UseHeadlessGame();
    ClearAudioCalls();
    Game.MapReload.fill(kTrue);
  }
  // The cast relies on UseHeadlessGame having installed the headless backend, whose present count
  // and clock the tests read.
  platform::HeadlessBackend& Screen() {
    return static_cast<platform::HeadlessBackend&>(platform::Get());
  }
  // At takes x before y while MapCells takes map, row, column, so At(0, 13, 41) is column 13 of
  // row 41.
  static CellTextRef At(int m, int x, int y) { return Game.MapCells(m, y, x); }
  // Only moves the player; no event runs.
  static void On(int map, float x, float y) {
    Game.CurrentMap = int16_t(map);
    Game.PlayerPos = {x, y};
  }
  // Splits on '|' like the speech box does: an empty text gives one empty line, and "a|" gives two
  // lines.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
      if (c == '|')
        lines.emplace_back();
      else
        lines.back() += c;
    }
    return lines;
  }
  // Needs an exact match on the item's name.
  static bool Holds(const std::string& item) {
    return std::count(Game.Inventory.begin(), Game.Inventory.end(), item) > 0;
  }
};

TEST_F(MapScriptsTest, KioskAnswerResetsTheCourseAndLaysOutTheExtinguisherLesson) {
  // Column 24 lies inside the band that the next test probes, where 23 and 27 get no answer and 26
  // does.
  On(0, 24, 58);
  // The answer records this frame as TrainingStart, and the lesson goal later subtracts it from
  // FrameCount to report the ticks.
  Game.FrameCount = 1234;
  // Leftovers of an earlier lesson that the reset must clear.
  At(0, 13, 41) = "o";
  At(0, 41, 22) = "0";
  At(0, 39, 27) = "0";
  At(0, 42, 22) = "~";
  At(0, 46, 20) = "!0Shock Wave";

  // Answer 3 moves the player to (13, 61), clears map 0's reload flag and rewrites the course
  // cells checked below.
  EXPECT_EQ(RunAnEvent(3), "Press E to equip the Extinguisher and then press Spacebar to shoot.");

  EXPECT_EQ(Game.PlayerPos.X, 13);
  EXPECT_EQ(Game.PlayerPos.Y, 61);
  EXPECT_EQ(Frame.UiState.TrainingStart, 1234);
  EXPECT_EQ(Game.MapReload[0], 0);
  // Fetched once, since three cells are expected to hold the metal box.
  const std::string box = CodeText(kMetalBox);
  EXPECT_EQ(At(0, 39, 37), "o");
  EXPECT_EQ(At(0, 42, 37), "!7Extinguisher");
  EXPECT_EQ(At(0, 44, 23), box);
  EXPECT_EQ(At(0, 34, 19), box);
  EXPECT_EQ(At(0, 36, 38), box);
  EXPECT_EQ(At(0, 13, 41), "7");
  EXPECT_EQ(At(0, 46, 20), "7");
  EXPECT_EQ(At(0, 42, 22), "0");
  EXPECT_EQ(At(0, 41, 22), "^");
  EXPECT_EQ(At(0, 39, 27), CodeText(kQuickblaze));
}

TEST_F(MapScriptsTest, KioskAnswersOnlyWithinTwoColumnsOfIt) {
  // Both columns are just outside the kiosk's reach, so there is no text, no move and the leftover
  // cell stays.
  for (float x : {23.0f, 27.0f}) {
    On(0, x, 58);
    At(0, 13, 41) = "o";
    EXPECT_EQ(RunAnEvent(0), "") << x;
    EXPECT_EQ(Game.PlayerPos.X, x);
    EXPECT_EQ(At(0, 13, 41), "o");
  }
  On(0, 26, 58);
  // A different answer gives the bomb lesson and lays its own cell at (94, 7).
  EXPECT_EQ(RunAnEvent(9),
            "Drop a bomb by using D to open the drop menu and then select the bomb.");
  EXPECT_EQ(At(0, 94, 7), "o");
}

TEST_F(MapScriptsTest, LessonGoalShowsTheTicksPausesAndReturnsToTheKiosk) {
  InitSurfaces();
  On(0, 53, 10);
  Frame.UiState.TrainingStart = 100;
  // Worked numbers: 2600 - 100 = 2500, the tick count the strip must show.
  Game.FrameCount = 2600;
  const int presents = Screen().PresentCount();
  const uint64_t before = Screen().NowMs();

  EXPECT_EQ(RunAnEvent(kStep), "");

  // The pause advances the headless clock by 2500 ms, and one frame is presented.
  EXPECT_EQ(Screen().NowMs() - before, 2500u);
  ASSERT_EQ(Screen().PresentCount(), presents + 1);
  EXPECT_EQ(Game.PlayerPos.X, 25);
  EXPECT_EQ(Game.PlayerPos.Y, 63);
  // The strip shows exactly this text over black, white on black.
  platform::Surface expected(platform::kScreenWidth, platform::kScreenHeight);
  expected.SetForeColor(0xFFFFFF);
  expected.DrawText(0, 464, "Completed in 2500 ticks!");
  const platform::Surface& shown = Screen().LastSource();
  ASSERT_EQ(shown.Width(), expected.Width());
  int differing = 0;
  // Rows 464 to 479 are the 16 rows starting at the text's y. Only the first 600 columns are
  // compared.
  for (int y = 464; y < 480; ++y)
    for (int x = 0; x < 600; ++x) differing += shown.At(x, y) != expected.At(x, y);
  EXPECT_EQ(differing, 0);
  bool anyText = false;
  // Guards against both surfaces being blank, which would also pass the comparison above.
  for (int x = 0; x < 200; ++x) anyText |= shown.At(x, 470) != 0;
  EXPECT_TRUE(anyText);

  // Off the goal columns a step does nothing.
  On(0, 24, 10);
  EXPECT_EQ(RunAnEvent(kStep), "");
  // No extra present, so the pause and the strip belong to the goal columns only.
  EXPECT_EQ(Screen().PresentCount(), presents + 1);
  EXPECT_EQ(Game.PlayerPos.X, 24);
}

TEST_F(MapScriptsTest, TrainingCameraBecomesAMedusaBoxWhichBecomesFire) {
  On(0, 30, 30);
  // The camera acts on the cell in SeenPos[0]. Side -6 makes it a Medusa Box, and the Medusa event
  // -2 with Facing 0 then sets it on fire.
  Game.SeenPos[0] = {20, 30};
  At(0, 20, 30) = CodeText(kCameraBox);
  RunAnEvent(-6);
  EXPECT_EQ(At(0, 20, 30), CodeText(kMedusaBox));
  Game.Facing = 0;
  RunAnEvent(-2);
  EXPECT_EQ(At(0, 20, 30), CodeText(kQuickblaze));
}

TEST_F(MapScriptsTest, TripToTheHillsMovesToMapTwoWithAShockWave) {
  InitGlobe();
  InitSurfaces();
  // Without this the two presents checked below would not happen.
  Frame.LoopStarted = kTrue;  // frames are shown only once the game runs
  On(1, 60, 40);
  Game.GlobePos = {1, 0};
  const int presents = Screen().PresentCount();
  const uint64_t before = Screen().NowMs();

  const std::string text = RunAnEvent(0);

  EXPECT_EQ(Lines(text).front(), "Here we go....");
  EXPECT_EQ(Lines(text).size(), 3u);
  // The trip moves GlobePos from (1, 0) to (1, 1), and the checkpoint records that globe spot with
  // the landing cell.
  EXPECT_EQ(Game.GlobePos.Y, 1);
  EXPECT_EQ(Game.CurrentMap, 2);
  EXPECT_EQ(Game.PlayerPos.X, 24);
  EXPECT_EQ(Game.PlayerPos.Y, 47);
  EXPECT_EQ(Game.MapReload[1], 0);
  EXPECT_EQ(Game.MapReload[2], 0);
  EXPECT_TRUE(Holds("Shock Wave"));
  EXPECT_EQ(Game.Checkpoint.X, 24);
  EXPECT_EQ(Game.Checkpoint.Y, 47);
  EXPECT_EQ(Game.Checkpoint.GlobeX, 1);
  EXPECT_EQ(Game.Checkpoint.GlobeY, 1);
  // Two frames are shown and the headless clock advances 500 ms during the trip.
  EXPECT_EQ(Screen().PresentCount(), presents + 2);
  EXPECT_EQ(Screen().NowMs() - before, 500u);
}

TEST_F(MapScriptsTest, PresidentAnswerDependsOnTheFirstSFlag) {
  On(1, 30, 40);
  // Without SFlag 1, answer 0 gives directions, writes a closed slide door at (89, 65) and clears
  // map 1's reload flag. With the flag it gives the Green Key instead.
  EXPECT_EQ(RunAnEvent(0),
            "Yes?|OK, head to the big building to the east and they'll work with you there.");
  EXPECT_EQ(At(1, 89, 65), CodeText(kClosedSlidedoor));
  EXPECT_EQ(Game.MapReload[1], 0);
  EXPECT_EQ(Game.CurrentMap, 1);
  Game.Inventory = {"SFlag 1"};
  EXPECT_EQ(RunAnEvent(0), "Received a Green Key!");
  EXPECT_TRUE(Holds("Green Key"));
}

TEST_F(MapScriptsTest, HintFlagsShowOncePerRunItemConditionsEveryTime) {
  // Guarded by hint 0: the person steps aside once and the welcome is said once.
  On(1, 90, 60);
  // Person 3 starts at x 95 and is moved to 93 by the first step only.
  Game.People[3].Pos.X = 95;
  const std::string first = RunAnEvent(kStep);
  EXPECT_EQ(Lines(first).front(), "Welcome!");
  EXPECT_EQ(Lines(first).size(), 7u);
  // Silent, because hint 0 was spent by the first step.
  EXPECT_EQ(RunAnEvent(kStep), "");
  EXPECT_EQ(Game.People[3].Pos.X, 93);

  // Guarded only by items: said on every step while the items say so.
  On(55, 16, 30);
  EXPECT_EQ(Lines(RunAnEvent(kStep)).front(), "OK, welcome to the city of Huya.");
  EXPECT_EQ(Lines(RunAnEvent(kStep)).front(), "OK, welcome to the city of Huya.");
  Game.Inventory = {"SFlag 4"};
  // Holding SFlag 4 is what silences the Huya greeting.
  EXPECT_EQ(RunAnEvent(kStep), "");

  // A hint flag is only spent when the hint is actually given.
  On(2, 10, 62);
  Game.Inventory = {"SFlag 1"};
  // SFlag 1 blocks this hint, and since it was not given its flag stays unspent. So once the
  // inventory is empty, "Hey hey." is said once and then never again.
  EXPECT_EQ(RunAnEvent(kStep), "");
  Game.Inventory.clear();
  EXPECT_EQ(Lines(RunAnEvent(kStep)).front(), "Hey hey.");
  EXPECT_EQ(RunAnEvent(kStep), "");
}

TEST_F(MapScriptsTest, PresidentGetsHisNewSpeechOnceWithTheFirstSFlag) {
  On(1, 50, 50);
  // The speech is replaced only once SFlag 1 is held, and only on the first such step.
  Game.People[2].Speech = "Hello";
  EXPECT_EQ(RunAnEvent(kStep), "");
  EXPECT_EQ(Game.People[2].Speech, "Hello");
  Game.Inventory = {"SFlag 1"};
  EXPECT_EQ(RunAnEvent(kStep), "Go see the president!|He has some information for you.");
  const std::vector<std::string> speech = Lines(Game.People[2].Speech);
  EXPECT_EQ(speech.front(), "OK.");
  EXPECT_EQ(speech.back(), "Event");
  EXPECT_EQ(speech.size(), 10u);
  EXPECT_EQ(RunAnEvent(kStep), "");
}

TEST_F(MapScriptsTest, TimedPassageOfMapNineteenOpensAndClosesWithItsCountdown) {
  On(19, 70, 40);
  // The step starts a 1500-tick countdown tagged with map 19 in XCnt and turns the passage cells
  // to ".". The expiry event later turns them to ",".
  EXPECT_EQ(RunAnEvent(kStep), "Begin!");
  EXPECT_EQ(Frame.TimerTicks, 1500);
  EXPECT_EQ(Frame.XCnt, 19);
  for (int y = 46; y <= 49; ++y) EXPECT_EQ(At(19, 74, y), ".");
  EXPECT_EQ(At(19, 88, 68), ".");
  EXPECT_EQ(At(19, 88, 69), ".");

  Frame.TimerTicks = 0;
  EXPECT_EQ(RunAnEvent(kCountdownExpired), "The time has expired!");
  EXPECT_EQ(At(19, 74, 47), ",");
  EXPECT_EQ(At(19, 88, 69), ",");
}

TEST_F(MapScriptsTest, PlaceGuideDescribesTenPlaces) {
  const struct {
    const char* first;
    size_t lines;
  } places[] = {{"Huya:", 5},
                {"Tirchada:", 7},
                {"Forzan:", 7},
                {"Subhojech Building:", 8},
                {"Surgerius Building:", 6},
                {"Tesphoret:", 6},
                {"Fort Twellev:", 5},
                {"Iceburg:", 6},
                {"Southeast of Iceburg:", 5},
                {"Northeast?", 4}};
  // Answers 0 to 9 each describe one place, while answer 10 and a plain step give nothing.
  On(36, 50, 50);
  for (int answer = 0; answer < 10; ++answer) {
    const std::vector<std::string> lines = Lines(RunAnEvent(answer));
    EXPECT_EQ(lines.front(), places[answer].first);
    EXPECT_EQ(lines.size(), places[answer].lines) << answer;
  }
  EXPECT_EQ(RunAnEvent(10), "");
  EXPECT_EQ(RunAnEvent(kStep), "");
}

TEST_F(MapScriptsTest, SelfDestructNeedsTheTwelfthSFlagAndStartsTheEscape) {
  On(171, 40, 40);
  // Without SFlag 12 the step changes neither the timer nor the escape mode.
  EXPECT_EQ(RunAnEvent(kStep), "");
  EXPECT_EQ(Frame.TimerTicks, 0);
  EXPECT_EQ(Game.EscapeMode, 0);

  Game.Inventory = {"SFlag 12"};
  const std::string text = RunAnEvent(kStep);
  EXPECT_EQ(Lines(text).front(), "This is an automated Zephyl Aerospace response system.");
  EXPECT_NE(Game.EscapeMode, 0);
  EXPECT_EQ(Frame.TimerTicks, 5000);
  EXPECT_EQ(Frame.XCnt, 171);
  bool tempo = false;
  for (const AudioCall& c : AudioCalls())
    if (c.What == "music-tempo") tempo = c.Value == 1.4;
  EXPECT_TRUE(tempo);
  // The escape rewrites cells on maps 170, 165, 161 and 166 and clears their reload flags, while
  // map 171 keeps its flag.
  for (int y = 78; y <= 81; ++y) EXPECT_EQ(At(170, 8, y), ":");
  EXPECT_EQ(At(165, 89, 15), "8");
  EXPECT_EQ(At(165, 99, 15), "8");
  for (int x : {91, 92})
    for (int y : {56, 61}) EXPECT_EQ(At(165, x, y), "Z");
  EXPECT_EQ(At(161, 109, 26), "~300");
  EXPECT_EQ(At(166, 76, 61), "~300");
  for (int m : {170, 165, 161, 166}) EXPECT_EQ(Game.MapReload[size_t(m)], 0) << m;
  EXPECT_EQ(Game.MapReload[171], kTrue);
}

TEST_F(MapScriptsTest, SFlagHallPlacesABoxPerFlagAndTwelveWinTheGame) {
  // Flags 1 to 6 go on row 31 and 7 to 12 on row 33, with the column given by (n - 1) % 6. For
  // example, flag 8 gives columns[1] = 44 on row 33.
  const int columns[] = {40, 44, 48, 51, 55, 59};
  On(172, 50, 40);
  for (int n = 1; n <= 12; ++n)
    if (n != 7) Game.Inventory.push_back("SFlag " + std::to_string(n));
  EXPECT_EQ(RunAnEvent(kStep), "");
  EXPECT_EQ(Frame.DXMode, kModePlay);
  for (int n = 1; n <= 12; ++n) {
    const std::string& cell = At(172, columns[(n - 1) % 6], n <= 6 ? 31 : 33);
    EXPECT_EQ(cell == "$.", n != 7) << n;
  }

  Game.Inventory.push_back("SFlag 7");
  EXPECT_EQ(RunAnEvent(kStep), "You did it!");
  EXPECT_EQ(Frame.DXMode, kModeCredits);
  EXPECT_EQ(At(172, 40, 33), "$.");
}

TEST_F(MapScriptsTest, SewerCameraLetsOnlyTheSecondSFlagThrough) {
  // All four camera sides from -6 to -3 are expected to behave the same.
  for (int32_t camera = -6; camera <= -3; ++camera) {
    SCOPED_TRACE(camera);
    On(13, 63, 70);
    // With SFlag 2, the two "8" cells on row 64 take the texts of the cells below them on row 65.
    At(13, 63, 64) = "8";
    At(13, 64, 64) = "8";
    At(13, 63, 65) = "a";
    At(13, 64, 65) = "b";
    Game.Inventory = {"SFlag 1"};
    EXPECT_EQ(RunAnEvent(camera), "Access Denied.");
    EXPECT_EQ(At(13, 63, 64), "8");
    Game.Inventory = {"SFlag 2"};
    EXPECT_EQ(RunAnEvent(camera), "");
    EXPECT_EQ(At(13, 63, 64), "a");
    EXPECT_EQ(At(13, 64, 64), "b");
  }
  On(13, 63, 70);
  Game.Inventory.clear();
  EXPECT_EQ(RunAnEvent(kStep), "");
}

TEST_F(MapScriptsTest, AlarmOfTheFacilityStartsOnAnyEvent) {
  // A step, camera side -4 and event 51 all start the alarm, but only the step says "Alert!".
  for (int32_t rv : {kStep, -4, 51}) {
    SCOPED_TRACE(rv);
    // A fresh game each round, so an alarm left by the previous round cannot satisfy the checks.
    UseHeadlessGame();
    On(65, 30, 30);
    EXPECT_EQ(RunAnEvent(rv), rv == kStep ? "Alert!" : "");
    EXPECT_EQ(Frame.TimerTicks, 860);
    EXPECT_EQ(Frame.XCnt, 65);
    const Sentry& s = Game.Sentries[26];
    EXPECT_NE(s.Active, 0);
    EXPECT_EQ(s.Pos.X, 109);
    EXPECT_EQ(s.Pos.Y, 63);
    EXPECT_EQ(s.Pos.Map, 65);
    EXPECT_EQ(Game.Sentries[29].Behaviour, 5);
  }
}

TEST_F(MapScriptsTest, BrokenWallOfTheHighwaySlidesTheRowsWest) {
  On(107, 50, 50);
  // Each cell holds its own column number, so the result shows where it came from. Column 81
  // receives "89", a slide of 8 columns west, and the vacated columns 101 to 108 become "9".
  for (int y = 67; y <= 70; ++y)
    for (int x = 81; x <= 108; ++x) At(107, x, y) = std::to_string(x);
  RunAnEvent(54);
  for (int y = 67; y <= 70; ++y) {
    EXPECT_EQ(At(107, 81, y), "89");
    EXPECT_EQ(At(107, 93, y), "101");
    EXPECT_EQ(At(107, 100, y), "108");
    EXPECT_EQ(At(107, 101, y), "9");
    EXPECT_EQ(At(107, 108, y), "9");
  }
  int bursts = 0;
  for (const AnimationSlot& a : Game.EffectsRow1) bursts += a.Frame != 0;
  // Four bursts, one for each of rows 67 to 70.
  EXPECT_EQ(bursts, 4);
}

// Reactions that only write a cell, say a line or sound a gate, by map and event.
TEST_F(MapScriptsTest, SimpleReactionsWriteTheirCells) {
  // Written into the checked cell before each run, so expecting "-" means the reaction left that
  // cell alone. An example is map 51 when the Jet Pack is already held.
  const std::string none = "-";
  const struct {
    int map;
    int32_t rv;
    float px, py;
    std::vector<std::string> inventory;
    int presetX, presetY;  // a source cell given the text "Q" first (-1: none)
    int checkMap, checkX, checkY;
    std::string cell, text;
    bool gate;
  } cases[] = {
      {3, 51, 5, 5, {}, 84, 23, 3, 85, 23, "Q", "", true},
      {11, 51, 5, 5, {}, -1, -1, 11, 95, 35, ":", "", true},
      {42, 53, 5, 5, {}, -1, -1, 42, 57, 11, "%", "", false},
      {51, kStep, 9, 49, {}, -1, -1, 51, 6, 52, "!\xA3Jet Pack", "", false},
      {51, kStep, 9, 49, {"Jet Pack"}, -1, -1, 51, 6, 52, none, "", false},
      {61, 54, 5, 5, {}, -1, -1, 61, 43, 13, "8", "", true},
      {63, 51, 5, 5, {}, -1, -1, 63, 95, 64, CodeText(kFiveahead), "", true},
      {88, kStep, 118, 17, {}, 102, 20, 85, 0, 17, "Q", "", false},
      {88, kStep, 50, 17, {}, -1, -1, 85, 115, 3, "7", "", false},
      {117, kStep, 93, 10, {}, -1, -1, 118, 94, 11, "!:Jet Pack", "", false},
      {146, 54, 5, 5, {}, -1, -1, 146, 28, 12, ";", "", true},
      {186, -2, 5, 5, {}, -1, -1, 186, 8, 34, "1", "", false},
      {2, -2, 5, 5, {}, -1, -1, 2, 10, 10, "~003", "", false},
      {60, 53, 5, 5, {}, -1, -1, 60, 84, 70, "=", "", true},
      {161,
       kStep,
       40,
       40,
       {},
       -1,
       -1,
       161,
       40,
       40,
       "0",
       ".ey.  C.n y.u.he.r.m.?|Y.u'r. i. o.ter.sp.ce.|.o .o. t.e..ast.SF.a.!",
       false},
      {194, kStep, 5, 5, {}, -1, -1, 194, 108, 6, none, " :) ", false},
      {194, 54, 5, 5, {}, -1, -1, 194, 108, 6, "0", "", false},
  };
  for (const auto& c : cases) {
    // Each case starts a fresh game and an empty audio log. It uses Facing 0 and puts every seen
    // position at (10, 10), which is where map 2's Medusa case writes its cell.
    SCOPED_TRACE("map " + std::to_string(c.map) + " event " + std::to_string(c.rv));
    UseHeadlessGame();
    ClearAudioCalls();
    On(c.map, c.px, c.py);
    Game.Inventory = c.inventory;
    Game.Facing = 0;
    Game.SeenPos.fill({10, 10});
    At(c.checkMap, c.checkX, c.checkY) = none;
    // The preset lets a case show that a cell was copied. Map 88's step copies "Q" from (102, 20)
    // to map 85's (0, 17).
    if (c.presetX >= 0) At(c.map, c.presetX, c.presetY) = "Q";
    EXPECT_EQ(RunAnEvent(c.rv), c.text);
    EXPECT_EQ(At(c.checkMap, c.checkX, c.checkY), c.cell);
    bool gate = false;
    // The gate counts as sounded if any audio call in the run played "\curta.wav".
    for (const AudioCall& a : AudioCalls()) gate |= a.File == "\\curta.wav";
    EXPECT_EQ(gate, c.gate);
  }
}

}  // namespace
