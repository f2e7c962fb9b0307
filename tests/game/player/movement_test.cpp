/*
 * Drives single arrow-key moves through KeyDown on a blank map 3 and checks where the character
 * ends up and what changes on the map. Codes 37 to 40 are left, up, right and down. The cases
 * cover one-way fences and arrows, cliffs, walls, water and passgates, items and equipment that
 * open the way, wall tops, signs and people, pushed boxes, jumps, launches, and the states in
 * which no move happens. SetUp writes the shared Game and Frame state. TryMove puts back the start
 * cell, the position and the play mode before each try, so the cases in a table stay apart.
 */
#include "game/player/movement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/fixture_maps.h"
#include "game/core/game_state.h"
#include "world/tile_codes.h"

namespace {

// Builds a one-character cell from a tile code. It is used for tiles known only by a named
// constant.
std::string C(int code) { return std::string(1, char(code)); }

// Map 3 as a blank floor; the character at (50, 40) facing right, in the move window of a play
// tick.
class MovementTest : public ::testing::Test {
 protected:
  // Every cell of map 3 becomes "." floor, so the only obstacles are the ones a test places.
  void SetUp() override {
    UseHeadlessGame();
    Game.CurrentMap = 3;
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x) Game.MapCells(3, y, x) = ".";
    // All ten lifts are put at {-1, -1}, so no lift stands under any cell a test uses.
    for (int n = 1; n <= 10; ++n) Game.Lifts[size_t(n)] = {-1, -1};
    Game.PlayerPos = {50, 40};
    // Facing 2 is right, the same numbering as the direction d in TryMove: 0 left, 1 up, 2 right,
    // 3 down.
    Game.Facing = 2;
    // Both the move window and play mode are needed. The last test shows that no move happens
    // without them.
    Frame.MoveWindow = kTrue;
    Frame.DXMode = kModePlay;
  }
  // Cells are indexed as (map, row, column), so At swaps x and y.
  CellTextRef At(int x, int y) { return Game.MapCells(3, y, x); }
  // Moves once in direction d from (50, 40) onto a cell holding `target` and reports where the
  // character ends.
  PositionPair TryMove(int d, const std::string& target, const std::string& from = ".") {
    Game.PlayerPos = {50, 40};
    // A fall in the previous case would end play until the next try.
    if (Frame.DXMode == kModeFalling || Frame.DXMode == kModeDying) Frame.DXMode = kModePlay;
    // Resets the cell the character stands on, because several cases depend on the tile being
    // left.
    At(50, 40) = from;
    PositionPair next = {50, 40};
    if (d == 0) next.X -= 1;
    if (d == 1) next.Y -= 1;
    if (d == 2) next.X += 1;
    if (d == 3) next.Y += 1;
    // For d = 1 the target goes to (50, 39), one row up.
    At(int(next.X), int(next.Y)) = target;
    // The arrow key codes start at 37 for left, so 37 + d presses the arrow for direction d.
    KeyDown(37 + d);
    return Game.PlayerPos;
  }
  bool Moved(int d, const std::string& target, const std::string& from = ".") {
    PositionPair p = TryMove(d, target, from);
    // Any change of position counts as a move, including a jump or launch that lands further than
    // one cell.
    return !(p.X == 50 && p.Y == 40);
  }
};

TEST_F(MovementTest, FencesArrowsAndCliffsByDirection) {
  struct Case {
    const char* what;
    int d;
    std::string target, from;
    bool moves;
  } cases[] = {
      {"leave No L through its closed left side", 0, ".", "B", false},
      {"leave No L to the right", 2, ".", "B", true},
      {"lower-case fences behave alike", 0, ".", "b", false},
      {"enter No R moving left (through its right side)", 0, "D", ".", false},
      {"enter No R moving right", 2, "D", ".", true},
      {"leave Up-only tile moving down", 3, ".", "M", false},
      {"leave Up-only tile moving up", 1, ".", "M", true},
      {"enter Arr R moving left", 0, "t", ".", false},
      {"enter Arr R moving right", 2, "t", ".", true},
      {"enter Arr D moving up", 1, "u", ".", false},
      {"Jump Cliff moving down", 3, "5", ".", true},
      {"Jump Cliff moving left", 0, "5", ".", false},
      {"Jump Cliff moving up", 1, "5", ".", false},
      {"a wall", 2, "1", ".", false},
      {"water without a Raft", 2, C(kWater), ".", false},
      {"a passgate without a Pass", 2, "/", ".", false},
      {"a sign", 2, "?Hello", ".", false},
  };
  for (const auto& c : cases) {
    // A message from one case, such as the sign's, must not carry over into the next.
    Game.PendingMessage.clear();
    EXPECT_EQ(Moved(c.d, c.target, c.from), c.moves) << c.what;
    // Clears all four neighbours, because the next case may write a different one.
    At(49, 40) = At(51, 40) = At(50, 39) = At(50, 41) = ".";
  }
}

TEST_F(MovementTest, ItemsAndEquipmentOpenTheWay) {
  Game.Inventory = {"Raft", "Pass"};
  EXPECT_TRUE(Moved(2, C(kWater)));
  EXPECT_TRUE(Moved(2, "x"));  // rapids count as raft water
  EXPECT_TRUE(Moved(2, "/"));
  Game.Inventory.clear();
  // With the Jet Pack equipped, walls and holes can be crossed, but the tiles listed below still
  // block.
  Game.Equipped = -2;  // Jet Pack
  EXPECT_TRUE(Moved(2, "1"));
  EXPECT_TRUE(Moved(2, ";"));
  for (const std::string& blocked : std::vector<std::string>{
           "/", "?x", C(kSingleTree), "#", C(kMetalBox), C(186), C(kCameraBox), C(kSewWallA)})
    EXPECT_FALSE(Moved(2, blocked)) << int(uint8_t(blocked[0]));
  // With the Fish Suit, only the swim set of tiles can be entered. Even plain floor and grass
  // refuse the move.
  Game.Equipped = 5;  // Fish Suit: only the swim set
  EXPECT_TRUE(Moved(2, C(kWater)));
  EXPECT_TRUE(Moved(2, "9"));
  EXPECT_TRUE(Moved(2, C(kL2Soil)));
  EXPECT_FALSE(Moved(2, "."));
  EXPECT_FALSE(Moved(2, "0"));
}

TEST_F(MovementTest, WallTopsCarryTheCharacterAlongWalls) {
  EXPECT_FALSE(Moved(2, "1"));
  Game.OnWallTops = kTrue;
  // The third argument is the tile under the character. With the wall-tops flag set, moving from a
  // wall onto a wall is allowed.
  EXPECT_TRUE(Moved(2, "1", "1"));   // standing on a wall keeps it on the wall tops
  EXPECT_TRUE(Moved(2, ">", "1"));   // indoor floors keep the state too
  // Standing on grass clears the flag, so the wall refuses the move.
  EXPECT_FALSE(Moved(2, "1", "0"));  // grass takes it off
  EXPECT_EQ(Game.OnWallTops, kFalse);
}

TEST_F(MovementTest, SignsAndPeopleTalkWithoutLettingThrough) {
  EXPECT_FALSE(Moved(2, "?Beware of the dog"));
  EXPECT_EQ(Game.PendingMessage, "Beware of the dog");
  Person& p = Game.People[4];
  // The person stands right of the character, on (51, 40), the cell the move would enter.
  p.Pos = {51, 40, 3};
  p.Present = kTrue;
  p.Speech = "Hello!";
  p.Facing = 2;
  EXPECT_FALSE(Moved(2, "."));
  EXPECT_EQ(Game.PendingMessage, "Hello!");
  // Facing 0 is left, toward the character standing at column 50.
  EXPECT_EQ(p.Facing, 0) << "the person turns to the character";
  p.Present = kFalse;
  // Once the person is gone, the same cell can be entered.
  EXPECT_TRUE(Moved(2, "."));
}

TEST_F(MovementTest, BoxesArePushedIntoFireHolesAndNotPastTheEdge) {
  At(52, 40) = "^";
  // "$0" is a box on grass. The character takes the box's cell, and the box moves on to column 52.
  EXPECT_TRUE(Moved(2, "$0"));
  // The box leaves its underlying grass behind.
  EXPECT_EQ(At(51, 40), "0");
  EXPECT_EQ(At(52, 40), "$%") << "a box pushed into fire puts it out and stands on the ashes";

  At(52, 40) = ";";
  EXPECT_TRUE(Moved(2, C(kMirrorBlock) + "."));
  EXPECT_EQ(At(52, 40), "=") << "the block fills the hole and is gone";

  At(52, 40) = "^";
  EXPECT_TRUE(Moved(2, C(kMirrorBlock) + "."));
  EXPECT_EQ(At(52, 40), C(kMirrorBlock) + "Z") << "a mirror block freezes the fire";

  // A wall behind the box stops both the box and the character, and the box keeps its cell.
  At(52, 40) = "1";
  EXPECT_FALSE(Moved(2, "$0"));
  EXPECT_EQ(At(51, 40), "$0");

  // A box in column 1 cannot be pushed left.
  Game.PlayerPos = {2, 40};
  // The box is in column 1 and the character in column 2, so the push would move the box into
  // column 0. The move is refused.
  At(1, 40) = "$0";
  KeyDown(37);
  EXPECT_EQ(Game.PlayerPos.X, 2);
  EXPECT_EQ(At(1, 40), "$0");
}

TEST_F(MovementTest, JumpBootsClearExactlyOneHole) {
  Game.Inventory = {"Jump Boots"};
  At(52, 40) = ".";
  // The hole is at 51 and floor at 52, so the jump lands two cells away.
  EXPECT_EQ(TryMove(2, ";").X, 52);
  At(52, 40) = ";";
  EXPECT_EQ(TryMove(2, ";").X, 52) << "two holes: the jump lands in the second";
  At(52, 40) = "1";
  EXPECT_EQ(TryMove(2, ";").X, 51) << "landing on a wall leaves the character in the hole";
  Game.Inventory.clear();
  EXPECT_EQ(TryMove(2, ";").X, 51) << "without boots the character walks into the hole";
}

TEST_F(MovementTest, FiveaheadLaunchesFiveCellsAndNeverOffTheMap) {
  // Starting at 50, with the launcher at 51, the character lands at column 56 and ends up on the
  // wall tops.
  EXPECT_EQ(TryMove(2, C(kFiveahead)).X, 56);
  EXPECT_EQ(Game.OnWallTops, kTrue);
  // The same launch from column 114 would end at 120, beyond the border, so the character does not
  // move.
  Game.PlayerPos = {114, 40};
  At(115, 40) = C(kFiveahead);
  KeyDown(39);
  EXPECT_EQ(Game.PlayerPos.X, 114) << "a launch past the border is refused";
}

TEST_F(MovementTest, NothingMovesOutsideTheMoveWindow) {
  Frame.MoveWindow = kFalse;
  EXPECT_FALSE(Moved(2, "."));
  Frame.MoveWindow = kTrue;
  Frame.DXMode = kModeQuitPrompt;
  EXPECT_FALSE(Moved(2, "."));
  // In wave-steering mode the arrows go to wave 0, and its Direction takes the pressed direction,
  // 3.
  Frame.DXMode = kModeSteerWave;
  Game.Waves[0].Direction = 0;
  EXPECT_FALSE(Moved(3, "."));
  EXPECT_EQ(Game.Waves[0].Direction, 3) << "while steering, arrows turn the lead wave";
}

}  // namespace
