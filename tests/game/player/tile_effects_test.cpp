/*
 * Checks what tiles and command keys do through the real key paths: chests and save points,
 * switches and gates, crumbling floor, fire and holes, teleports, fans and cameras, Restrict
 * gates, warps and stairs, passgates, the drop and equip menus, doors, the quit prompt, menus that
 * take typed keys, and thrown waves. RecordEvent replaces map 3's reaction and collects the
 * numbers it is given in `events`. SetUp saves the previous reaction and TearDown puts it back.
 * Sounds are checked through the audio log, which SetUp clears. A menu waits for its answer inside
 * the key call, so menus are answered by setting the headless backend's held keys from its pump
 * and present callbacks.
 */
#include "game/player/tile_effects.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../support/fixture_maps.h"
#include "game/core/data_dir.h"
#include "game/core/game_state.h"
#include "game/core/startup.h"
#include "game/events/map_reactions.h"
#include "game/events/speech.h"
#include "game/player/commands.h"
#include "game/player/movement.h"
#include "game/presentation/audio_log.h"
#include "game/presentation/platform/headless/headless_backend.h"
#include "game/presentation/surfaces.h"
#include "game/world/globe.h"
#include "world/tile_codes.h"

namespace {

std::string C(int code) { return std::string(1, char(code)); }

// Kept at file level so RecordEvent, handed over as a plain function, can reach it.
std::vector<int32_t> events;
std::string RecordEvent(int32_t rv) {
  events.push_back(rv);
  return "";
}

// A sound counts as played when the audio log has a "load" of that exact file name.
bool Played(const std::string& file) {
  for (const AudioCall& c : AudioCalls())
    if (c.What == "load" && c.File == file) return true;
  return false;
}

// The character stands at (50, 40) of a blank map, facing right, inside a play tick's move window.
class TileEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessGame();
    InitGlobe();
    InitSurfaces();
    // Map 3 lies at globe (1, 2). The default test map is blanked with the character at (50, 40).
    OnMap(3, 1, 2);
    for (int n = 1; n <= 10; ++n) Game.Lifts[size_t(n)] = {-1, -1};
    Frame.MoveWindow = kTrue;
    events.clear();
    // The previous reaction is kept so TearDown can put it back, and later tests get map 3's own
    // reaction again.
    previous = SetMapReaction(3, RecordEvent);
    ClearAudioCalls();
  }
  void TearDown() override { SetMapReaction(3, previous); }
  // Blanks map `map`, found at globe (gx, gy), and puts the character on it.
  void OnMap(int map, int gx, int gy) {
    Game.GlobePos = {float(gx), float(gy)};
    Game.CurrentMap = int16_t(map);
    // An ASSERT in a helper ends only the helper. The test goes on if the globe position names the
    // wrong map.
    ASSERT_EQ(MapAtGlobePos(), map);
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x) Game.MapCells(map, y, x) = ".";
    Game.PlayerPos = {50, 40};
    Game.Facing = 2;
    Frame.DXMode = kModePlay;
  }
  CellTextRef At(int x, int y) { return Game.MapCells(Game.CurrentMap, y, x); }
  // d = -5 gives key 32, the Spacebar, which the throwing test uses.
  void Walk(int d) { KeyDown(37 + d); }
  platform::HeadlessBackend& Screen() {
    return static_cast<platform::HeadlessBackend&>(platform::Get());
  }
  // Answers the next menu with choice `index` through the real keys; records the choices shown.
  void AnswerMenu(int index) {
    // The menu polls right after it redraws, so the keys follow every present as well.
    auto steer = [this, index] {
      const OpenMenuView* menu = OpenMenu();
      if (!menu) return;
      shownChoices = menu->choices;
      Screen().SetKeyHeld(platform::kKeyRight, menu->selected < index);
      Screen().SetKeyHeld(platform::kKeyEnter, menu->selected == index);
    };
    Screen().onPump = steer;
    Screen().onPresent = [steer](const platform::HeadlessBackend&) { steer(); };
  }
  MapReaction previous = nullptr;
  std::vector<std::string> shownChoices;
};

TEST_F(TileEffectsTest, ChestsGiveItemsOrPointsAndOnlySFlagsSave) {
  // "!0Raft" is a chest holding a Raft, on grass. Taking the item leaves the grass "0".
  At(51, 40) = "!0Raft";
  Walk(2);
  EXPECT_EQ(Game.Inventory, std::vector<std::string>{"Raft"});
  EXPECT_EQ(Game.PendingMessage, "Raft");
  EXPECT_EQ(At(51, 40), "0");
  EXPECT_TRUE(Played("\\picpic.wav"));
  EXPECT_EQ(Game.MemorySave.Point.X, 0) << "an ordinary item does not save";

  // A chest with a number gives points instead of an item.
  At(52, 40) = "!:50";
  Walk(2);
  EXPECT_EQ(Game.Score, 50);
  EXPECT_EQ(Game.PendingMessage, "50 points!");
  EXPECT_EQ(At(52, 40), ":");

  At(53, 40) = "!:SFlag 3";
  Walk(2);
  EXPECT_EQ(Game.Inventory.back(), "SFlag 3");
  EXPECT_TRUE(Played("\\item.wav"));
  EXPECT_EQ(Game.Checkpoint.X, 53);
  // Only the SFlag moves the checkpoint and the in-memory save to column 53. The Raft left them at
  // 0.
  EXPECT_EQ(Game.MemorySave.Point.X, 53) << "an SFlag saves (in memory without a file name)";
}

// A save that cannot be written (here: its folder is gone) does not stop the game: the player is
// told, at a save point and at an SFlag.
TEST_F(TileEffectsTest, ASaveThatCannotBeWrittenTellsThePlayer) {
  // The process id in the name keeps parallel runs from sharing a folder.
  SetSaveDir(std::filesystem::temp_directory_path() /
             ("velmora_no_such_folder_" + std::to_string(getpid())));
  Game.SaveFileName = "player";
  At(51, 40) = C(kSavePoint);
  Walk(2);
  EXPECT_EQ(Game.PendingMessage, "The game was not saved.");
  EXPECT_EQ(Game.Checkpoint.X, 51) << "the continue point is still taken";
  At(52, 40) = "!:SFlag 4";
  Walk(2);
  // The "|" joins the item's message and the save failure into one pending message.
  EXPECT_EQ(Game.PendingMessage, "SFlag 4|The game was not saved.");
  EXPECT_EQ(Game.Inventory.back(), "SFlag 4");
  SetSaveDir({});
}

TEST_F(TileEffectsTest, SwitchesFlipTheirGatesButNotUnderABox) {
  At(51, 40) = "U";
  // O and P are the two gate states the switch swaps. "$O" is a gate under a box, and Q is a gate
  // of another colour.
  At(10, 10) = "O";
  At(11, 10) = "P";
  At(12, 10) = "$O";
  At(13, 10) = "Q";
  Walk(2);
  EXPECT_EQ(At(10, 10), "P");
  EXPECT_EQ(At(11, 10), "O");
  EXPECT_EQ(At(12, 10), "$O") << "a box keeps its gate down";
  EXPECT_EQ(At(13, 10), "Q") << "other colours stay";
  // The flip is recorded per map, here map 3.
  EXPECT_EQ(Game.RedGatesFlipped[3], kTrue);
  // The wall refuses the next step, so the character stays on the switch.
  At(52, 40) = "1";
  Walk(2);  // refused while standing on the switch: it does not throw again
  EXPECT_EQ(At(10, 10), "P");
  Walk(0);
  // Stepping off and back on throws the switch again and puts the gates back.
  Walk(2);
  EXPECT_EQ(At(10, 10), "O");
  EXPECT_EQ(Game.RedGatesFlipped[3], kFalse);
}

TEST_F(TileEffectsTest, CrumblingFloorWearsToWaterAndTheLastRunsEvent53) {
  At(51, 40) = "]";
  // Three crossings wear the floor away.
  for (int visit = 0; visit < 3; ++visit) {
    Walk(2);
    Walk(0);
  }
  EXPECT_EQ(At(51, 40), C(kWater));
  // Event 53 runs once, on the last crossing.
  EXPECT_EQ(events, std::vector<int32_t>{53});
}

TEST_F(TileEffectsTest, FireHolesAndWhatSavesTheCharacter) {
  struct Case {
    const char* what;
    std::string tile;
    std::vector<std::string> items;
    int32_t equipped;
    bool onLift;
    uint8_t mode;
  } cases[] = {
      {"fire", "^", {}, -1, false, kModeDying},
      {"fire with Flame Boots", "^", {"Flame Boots"}, -1, false, kModePlay},
      {"fire with the Jet Pack", C(kQuickblaze), {"Jet Pack"}, -2, false, kModeDying},
      {"a hole", ";", {}, -1, false, kModeFalling},
      {"a hole with the Jet Pack", ";", {"Jet Pack"}, -2, false, kModePlay},
      {"a hole under a lift", "}", {}, -1, true, kModePlay},
      {"arriving on embers", "~040", {}, -1, false, kModeDying},  // their top is fire
  };
  for (const auto& c : cases) {
    OnMap(3, 1, 2);
    Game.Inventory = c.items;
    Game.Equipped = c.equipped;
    // Lift 1 is put on the target cell only in the lift case. Otherwise it is off the test cells.
    Game.Lifts[1] = c.onLift ? PositionPair{51, 40} : PositionPair{-1, -1};
    At(51, 40) = c.tile;
    Walk(2);
    EXPECT_EQ(Frame.DXMode, c.mode) << c.what;
    // Only the dying cases are also checked for the burnt end reason. A fall sets the falling mode
    // instead.
    if (c.mode == kModeDying) {
      EXPECT_EQ(Frame.EndReason, kReasonBurnt) << c.what;
    }
  }
}

TEST_F(TileEffectsTest, TeleportsPairWithTheFirstOtherCell) {
  At(51, 40) = "o";
  At(20, 5) = "o";
  At(90, 70) = "o";
  Walk(2);
  // From (51, 40) the first other "o" is (20, 5), never the one at (90, 70).
  EXPECT_EQ(Game.PlayerPos.X, 20);
  EXPECT_EQ(Game.PlayerPos.Y, 5);
  // The wall refuses the step off (20, 5). The character is still on a teleport, so it teleports
  // again, to (51, 40).
  At(21, 5) = "1";
  Walk(2);  // refused on a teleport: it teleports again, to the first other "o"
  EXPECT_EQ(Game.PlayerPos.X, 51);
  EXPECT_EQ(Game.PlayerPos.Y, 40);
}

TEST_F(TileEffectsTest, FansBlowAlongAClearLineAndCamerasSeeOnEveryMove) {
  At(48, 40) = C(kFan);
  // Down then up leaves the character at (50, 40), two cells from the fan at 48, and counts as
  // moves for the fan to act on.
  Walk(3);
  Walk(1);  // back on row 40, two cells right of the fan
  EXPECT_EQ(Frame.WindDirection, 2);
  At(49, 40) = "1";
  Walk(3);
  Walk(1);
  EXPECT_EQ(Frame.WindDirection, 4) << "a wall between blocks the wind";

  // The camera is straight above column 50.
  At(50, 20) = C(kCameraBox);
  events.clear();
  Walk(2);
  Walk(0);
  // Walking right and back brings the character under the camera, which reports -5.
  EXPECT_EQ(events, std::vector<int32_t>{-5}) << "seen from above, on the move back under it";
  Walk(0);
  // The next step left reports -5 again.
  EXPECT_EQ(events, (std::vector<int32_t>{-5, -5}));
  Game.Facing = 1;
  At(50, 20) = C(kMedusaBox);
  events.clear();
  // The character faces up toward the box in column 50, and the reaction gets -2.
  Walk(1);
  EXPECT_EQ(events, std::vector<int32_t>{-2}) << "facing a Medusa Box";
}

TEST_F(TileEffectsTest, RestrictGates) {
  // Map 0 lies at globe (0, 0). Its Restrict at (23, 40) asks for a Raft.
  OnMap(0, 0, 0);
  Game.PlayerPos = {22, 40};
  At(23, 40) = C(kRestrict);
  Walk(2);
  EXPECT_EQ(Game.PendingMessage, "Cannot pass without Raft.");
  EXPECT_EQ(Game.PlayerPos.X, 22) << "refused and stepped back";
  // With two Rafts the gate takes one, sets the checkpoint and lets the character through.
  Game.Inventory = {"Raft", "Raft"};
  Walk(2);
  EXPECT_EQ(Game.PendingMessage, "Collected Raft");
  EXPECT_EQ(Game.Inventory, std::vector<std::string>{"Raft"});
  EXPECT_EQ(Game.Checkpoint.X, 23);
  EXPECT_EQ(At(23, 40), C(kRestrict)) << "this gate stays";

  // The training exit takes back what is held and never refuses.
  Game.PlayerPos = {25, 63};
  // The gate is below the character, at (25, 64).
  Game.Facing = 3;
  At(25, 64) = C(kRestrict);
  Game.Inventory = {"Shock Wave", "Bomb", "Controller", "Shock Wave"};
  Game.PendingMessage.clear();
  Walk(3);
  // It takes the Controller and the first Shock Wave and keeps the rest in order.
  EXPECT_EQ(Game.Inventory, (std::vector<std::string>{"Bomb", "Shock Wave"}));
  EXPECT_EQ(Game.PlayerPos.Y, 64);
  EXPECT_EQ(Game.PendingMessage, "");

  // A gate naming several items takes all of them or nothing.
  OnMap(62, 3, 8);
  // On map 62 the gate at (116, 40) needs three items.
  Game.PlayerPos = {115, 40};
  At(116, 40) = C(kRestrict);
  Game.Inventory = {"Shock Wave", "Jump Boots"};
  Walk(2);
  // Holding two of the three, nothing is taken and the message lists all three.
  EXPECT_EQ(Game.Inventory.size(), 2u);
  EXPECT_EQ(Game.PendingMessage, "Cannot pass without Shock Wave, Jump Boots, and Controller.");
  Game.Inventory.push_back("Controller");
  Walk(2);
  EXPECT_TRUE(Game.Inventory.empty());
  // With all three, every one is taken and the gate becomes floor.
  EXPECT_EQ(At(116, 40), ".");

  // Maps 32 and 35 open every Restrict; anywhere else a Restrict only takes vehicles off.
  OnMap(32, 8, 4);
  // On map 32 the Restrict opens to grass.
  At(51, 40) = C(kRestrict);
  Walk(2);
  EXPECT_EQ(At(51, 40), "0");
  OnMap(3, 1, 2);
  At(51, 40) = C(kRestrict);
  Game.Inventory = {"Jet Pack", "Motorwheel", "Raft"};
  Game.Equipped = 1;
  Walk(2);
  // On map 3 the gate takes the Jet Pack and the Motorwheel, keeps the Raft, unequips and lets the
  // character through.
  EXPECT_EQ(Game.Inventory, std::vector<std::string>{"Raft"});
  EXPECT_EQ(Game.Equipped, -1);
  EXPECT_EQ(Game.PlayerPos.X, 51);
}

TEST_F(TileEffectsTest, WarpstonesAndStairsMoveAcrossTheGlobe) {
  struct Case {
    const char* what;
    int map, gx, gy;
    float x;
    std::vector<std::string> items;
    std::string tile;
    int wantMap;
  } cases[] = {
      {"map 1 east of column 80", 1, 1, 0, 90, {}, " ", 94},
      {"map 1 west", 1, 1, 0, 40, {}, " ", 2},
      {"map 2", 2, 1, 1, 40, {}, " ", 1},
      {"map 161 without the last SFlag", 161, 14, 11, 40, {}, " ", 160},
      {"map 161 with it", 161, 14, 11, 40, {"SFlag 12"}, " ", 114},
      {"a map without a warp", 3, 1, 2, 40, {}, " ", 3},
      {"stairs up", 3, 1, 2, 40, {}, ">", 1},
      {"stairs down", 1, 1, 0, 40, {}, "<", 3},
  };
  for (const auto& c : cases) {
    OnMap(c.map, c.gx, c.gy);
    // Starts one column left, so the step right lands on column x.
    Game.PlayerPos = {c.x - 1, 40};
    Game.Inventory = c.items;
    // Set in every case, so the SFlag 12 case can show it cleared.
    Game.EscapeMode = kTrue;
    At(int(c.x), 40) = c.tile;
    Walk(2);
    EXPECT_EQ(Game.CurrentMap, c.wantMap) << c.what;
    EXPECT_EQ(Game.PlayerPos.X, c.x) << c.what << ": the column is kept";
    if (c.map == 161 && !c.items.empty()) {
      EXPECT_EQ(Game.EscapeMode, kFalse) << c.what;
    }
  }
}

TEST_F(TileEffectsTest, BackgroundOfAnOpenedPassgate) {
  struct Case {
    std::string left, up, right, down, want;
  } cases[] = {
      {"1", ".", "1", ".", "."},        // a passgate in a wall line between floors
      {"0", "1", ":", "1", "0"},        // repeats are walls: the first floor of the distinct ones
      {"1", "+", "1", C(kWater), "0"},  // no floor anywhere: grass
  };
  for (const auto& c : cases) {
    At(49, 40) = c.left;
    At(50, 39) = c.up;
    At(51, 40) = c.right;
    At(50, 41) = c.down;
    // The message names the four neighbours in the order left, up, right, down.
    EXPECT_EQ(BackgroundFromNeighbours(50, 40), c.want) << c.left << c.up << c.right << c.down;
  }
  At(50, 40) = ".";
  At(51, 40) = "/";
  At(50, 40) = ".";
  // The Pass is used up to open the passgate at (51, 40), and the passgate tile is gone.
  Game.Inventory = {"Pass"};
  Walk(2);
  EXPECT_TRUE(Game.Inventory.empty());
  EXPECT_NE(At(51, 40), "/");
}

TEST_F(TileEffectsTest, DropAndPickUpAndTheEquipMenu) {
  At(50, 40) = "0";
  Game.Inventory = {"Pass", "Raft"};
  // Choice 1 of Pass, Raft, Nothing drops the Raft.
  AnswerMenu(1);
  KeyPress('d');
  EXPECT_EQ(shownChoices, (std::vector<std::string>{"Pass", "Raft", "Nothing"}));
  // The dropped item becomes a chest on the grass the character stands on.
  EXPECT_EQ(At(50, 40), "!0Raft");
  EXPECT_EQ(Game.Inventory, std::vector<std::string>{"Pass"});
  Walk(2);
  // Stepping away and back picks the chest up again.
  Walk(0);
  EXPECT_EQ(Game.Inventory, (std::vector<std::string>{"Pass", "Raft"}));
  EXPECT_EQ(At(50, 40), "0");

  Game.Inventory.clear();
  AnswerMenu(0);
  KeyPress('e');
  // An empty inventory still offers Nothing, and choosing it leaves Equipped at -1.
  EXPECT_EQ(shownChoices, std::vector<std::string>{"Nothing"});
  EXPECT_EQ(Game.Equipped, -1);

  Game.Inventory = {"Fish Suit", "Extinguisher"};
  AnswerMenu(1);
  KeyPress('E');
  EXPECT_EQ(Game.PendingMessage, "You must be on soil to equip the Fish Suit.");
  // Standing on "9" satisfies the soil rule, and the suit goes on.
  At(50, 40) = "9";
  AnswerMenu(1);
  KeyPress('E');
  EXPECT_EQ(Game.Equipped, 5);
  At(50, 40) = C(kWater);
  // On water the suit cannot be taken off, so Equipped stays 5.
  AnswerMenu(2);
  KeyPress('E');
  EXPECT_EQ(Game.PendingMessage, "Cannot take off Fish Suit here.");
  EXPECT_EQ(Game.Equipped, 5);
  AnswerMenu(0);
  KeyPress('E');
  EXPECT_EQ(Game.Equipped, 0) << "another item replaces the suit without the water test";
}

TEST_F(TileEffectsTest, DoorsLocksAndTheQuitPrompt) {
  At(51, 40) = "(";
  Game.Inventory = {"Red Key", "Red Key"};
  // "o" opens the door to the right, using one of the two Red Keys. "O" closes it again.
  KeyPress('o');
  EXPECT_EQ(At(51, 40), "-");
  EXPECT_EQ(Game.Inventory, std::vector<std::string>{"Red Key"});
  EXPECT_TRUE(Played("\\dooropen.wav"));
  ClearAudioCalls();
  KeyPress('O');
  EXPECT_EQ(At(51, 40), "+");
  EXPECT_TRUE(Played("\\doorclose.wav"));
  EXPECT_EQ(Game.PlayerPos.X, 50) << "the character stays where it stood";

  Frame.DXMode = kModeSteerWave;
  // "q" brings up the quit prompt even while steering a wave, and "n" returns to play.
  KeyPress('q');
  EXPECT_EQ(Frame.DXMode, kModeQuitPrompt);
  KeyPress('n');
  EXPECT_EQ(Frame.DXMode, kModePlay);
  Frame.DXMode = kModeCredits;
  KeyPress('q');
  EXPECT_EQ(Frame.DXMode, kModeCredits) << "nothing interrupts the credits";
}

// While a menu is open the game is paused: every key typed into it through the window, letters,
// digits and the quit key included, is the menu's and runs no command, during the menu or after.
TEST_F(TileEffectsTest, KeysTypedIntoAnOpenMenuRunNoCommand) {
  // Typed keys go through the window's handlers, so they reach the game the way the frame loop
  // delivers them.
  InstallWindowHandlers();
  At(50, 40) = "0";
  At(51, 40) = "+";  // "o" would open this door
  Game.Inventory = {"Bomb", "Extinguisher", "Pass"};
  // Active -1 marks a wave in flight, the count the throwing test uses.
  for (int i = 0; i < 3; ++i) Game.Waves[size_t(i)].Active = -1;  // "b" would recall them
  const auto inventory = Game.Inventory;
  const auto waves = Game.Waves;
  // Headless time only moves when the game waits, so a two-second list display would show here.
  const uint64_t startMs = Screen().NowMs();

  std::vector<std::vector<std::string>> menusSeen;
  int pumps = 0;
  Screen().onPresent = [&](const platform::HeadlessBackend&) {
    if (const OpenMenuView* m = OpenMenu()) menusSeen.push_back(m->promptLines);
  };
  Screen().onPump = [&] {
    if (!OpenMenu()) return;
    // On the first pump inside the menu, every printable ASCII character, Enter, the four arrows
    // and the Spacebar are queued. Later pumps hold Enter.
    if (++pumps == 1) {
      for (int c = 32; c < 127; ++c) Screen().QueueChar(c);
      Screen().QueueChar(platform::kKeyEnter);
      for (int k : {37, 38, 39, 40, 32}) Screen().QueueKeyDown(k);
    } else {
      Screen().SetKeyHeld(platform::kKeyEnter, true);  // the first choice, the Extinguisher
    }
  };
  // "e" opens the equip menu. Everything else is typed while it waits.
  Screen().QueueChar('e');
  PumpWindowEvents();
  Screen().SetKeyHeld(platform::kKeyEnter, false);
  Screen().onPump = nullptr;
  Screen().onPresent = nullptr;
  // The empty callbacks make sure nothing queued is still waiting for the next pump.
  PumpWindowEvents();  // the frame loop's next look at the window

  ASSERT_GE(pumps, 2) << "the keys were typed while the equip menu waited";
  // Every present showed the same single equip prompt.
  EXPECT_EQ(menusSeen, std::vector<std::vector<std::string>>(
                           menusSeen.size(), std::vector<std::string>{"Which item to equip?"}))
      << "no second menu opened inside the first";
  EXPECT_EQ(Frame.DXMode, kModePlay) << "\"q\" set no quit prompt";
  EXPECT_EQ(Game.Inventory, inventory) << "nothing dropped";
  EXPECT_EQ(std::string(At(50, 40)), "0");
  EXPECT_EQ(std::string(At(51, 40)), "+") << "no door opened";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Game.Waves[size_t(i)].Active, waves[size_t(i)].Active);
  EXPECT_EQ(Game.PlayerPos.X, 50);
  EXPECT_EQ(Game.PlayerPos.Y, 40);
  EXPECT_EQ(Screen().BeepCount(), 0) << "\"p\" did not beep";
  EXPECT_FALSE(Frame.AdvanceRequested) << "Enter did not reach the speech box";
  for (const AudioCall& c : AudioCalls()) EXPECT_NE(c.What, "music-volume") << "digits";
  EXPECT_LT(Screen().NowMs() - startMs, 2000u) << "\"l\" did not show the list for two seconds";
  EXPECT_EQ(Game.Equipped, 0) << "the menu's own answer";
  // After the menu has closed, it no longer takes keys.
  EXPECT_FALSE(MenuTakesKeys());

  // Once the menu is gone the window's keys act again.
  Screen().QueueChar('b');
  // "b" now reaches its command: wave 0 goes from in flight to 0.
  PumpWindowEvents();
  EXPECT_EQ(Game.Waves[0].Active, 0);
}

TEST_F(TileEffectsTest, ThrowingUsesThePlayersThreeSlots) {
  Game.Inventory = {"Extinguisher"};
  Game.Equipped = 0;
  // Four throws with only three slots: the fourth finds every slot busy.
  for (int i = 0; i < 4; ++i) Walk(-5);  // key 32: the Spacebar
  int flying = 0;
  for (const WaveRecord& w : Game.Waves) flying += w.Active == -1;
  EXPECT_EQ(flying, 3);
  EXPECT_EQ(Game.Waves[0].Kind, 0);
  // Slot 2 flies the way the character faces, 2, right.
  EXPECT_EQ(Game.Waves[2].Direction, 2);
  Game.Equipped = 4;
  Game.Inventory = {"Meta Wave"};
  // "b" calls the waves back before the Meta Wave throw.
  KeyPress('b');
  // With slot 0 marked in flight, the Meta Wave has no slot to use.
  Game.Waves[0].Active = -1;
  Walk(-5);
  // Slot 1 is free but stays at 0.
  EXPECT_EQ(Game.Waves[1].Active, 0) << "the Meta Wave flies only in slot 0";
}

}  // namespace
