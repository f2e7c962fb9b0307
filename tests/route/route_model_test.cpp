#include "tools/route/route_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../game/support/fixture_maps.h"
#include "game/core/game_state.h"
#include "game/hazards/waves.h"
#include "game/player/commands.h"
#include "tools/route/route_file.h"
#include "world/tile_codes.h"

namespace {

std::string C(int code) { return std::string(1, char(code)); }

// Map 3 a blank floor, the character at (50, 40) holding a Meta Wave.
class MetaLandingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessGame();
    Game.MusicOff = kTrue;
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x) Game.MapCells(3, y, x) = ".";
    for (int n = 1; n <= 10; ++n) Game.Lifts[size_t(n)] = {-1, -1};
    Game.CurrentMap = 3;
    const int globe = route::Model::GlobeCellsOf(3).at(0);
    Game.GlobePos = {float(globe % kGlobeColumns), float(globe / kGlobeColumns)};
    Game.PlayerPos = {50, 40};
    Game.Inventory = {"Meta Wave"};
    Frame.DXMode = kModePlay;
  }
};

TEST_F(MetaLandingTest, LandsWhereTheRealWaveLands) {
  struct Case {
    const char* what;
    int x, d;  // the character's column and the throw's direction
    std::vector<std::pair<int, std::string>> cells;  // column on row 40, text
    int landing;                                     // the column the model lands on, -1 for none
  } cases[] = {
      {"a wall three cells on", 50, 2, {{53, "1"}}, 52},
      {"a metal box ten cells on", 50, 2, {{60, C(146)}}, 59},
      {"eleven cells on: the wave dies first", 50, 2, {{61, "1"}}, -1},
      {"a surface right beside: no flight", 50, 2, {{51, "1"}}, -1},
      {"a stopper that does not hold the wave", 50, 2, {{53, "+"}}, -1},
      {"a Restrict tile on the way", 50, 2, {{52, C(kRestrict)}, {54, "1"}}, -1},
      {"thrown left at a gate", 50, 0, {{44, "P"}}, 45},
      {"a wall on the border column", 4, 0, {{0, "1"}}, 1},
  };
  // One model of the blank world; each case is a world of its own over it.
  route::Model model;
  for (const auto& c : cases) {
    route::WorldState world = model.CurrentWorld();
    for (const auto& [x, text] : c.cells) world.diff.emplace_back(route::CellIndex(3, x, 40), text);
    std::sort(world.diff.begin(), world.diff.end());
    model.Apply(&world);
    route::State from = model.CurrentState();
    from.x = uint8_t(c.x);
    route::State landing;
    const bool lands = model.MetaLanding(from, c.d, landing);
    const int d = c.d;
    const route::Outcome real = model.RunGame(from, [d] {
      Game.Facing = d;
      Game.Equipped = 4;
      ThrowEquipped();
      for (int i = 0; i < 40 && Game.Waves[0].Active; ++i) MoveAllProjies();
    });
    model.Apply(nullptr);
    EXPECT_EQ(lands ? int(landing.x) : -1, c.landing) << c.what;
    EXPECT_EQ(int(real.state.y), 40) << c.what;
    EXPECT_EQ(int(real.state.x), lands ? c.landing : c.x) << c.what << ": the real wave";
  }
}

// Mirrors turn the real wave; the model does not follow them and finds no landing.
TEST_F(MetaLandingTest, MirrorsEndTheModelsThrow) {
  route::Model model;
  for (const std::string& mirror : {std::string("_"), C(kCurvedMirror), C(kMirrorBlock)}) {
    route::WorldState world = model.CurrentWorld();
    world.diff = {{route::CellIndex(3, 53, 40), mirror}, {route::CellIndex(3, 56, 40), "1"}};
    model.Apply(&world);
    route::State landing;
    EXPECT_FALSE(model.MetaLanding(model.CurrentState(), 2, landing)) << int(uint8_t(mirror[0]));
    model.Apply(nullptr);
  }
}

TEST(RouteFile, PendingFaultsAndTheirErrors) {
  const route::RouteFile r = route::ParseRoute(
      "act I\nmap 2\npending gate 13 32 33 \"a way round by the river\"\n"
      "pending trap 9 90 41 \"no way out\"\npending break \"map 12 redrawn\"\nsflag 2\nmap 3\n",
      "test.route");
  ASSERT_EQ(r.pendingGates.size(), 1u);
  EXPECT_EQ(r.pendingGates[0].map, 13);
  EXPECT_EQ(r.pendingGates[0].x, 32);
  EXPECT_EQ(r.pendingGates[0].y, 33);
  EXPECT_EQ(r.pendingGates[0].line, 3);
  EXPECT_EQ(r.pendingGates[0].why, "a way round by the river");
  ASSERT_EQ(r.pendingTraps.size(), 1u);
  EXPECT_EQ(r.pendingTraps[0].map, 9);
  EXPECT_EQ(r.pendingTraps[0].line, 4);
  ASSERT_EQ(r.legs.size(), 3u);
  EXPECT_EQ(r.legs[0].pendingBreakLine, 0);
  EXPECT_EQ(r.legs[1].pendingBreakLine, 5) << "the break belongs to the leg after it";
  EXPECT_EQ(r.legs[1].pendingBreak, "map 12 redrawn");
  EXPECT_EQ(r.legs[2].pendingBreakLine, 0);

  struct Bad {
    const char* text;
    const char* error;
  } bad[] = {
      {"map 2\npending gate 13 32 33\n", "test.route:2: pending gate|trap MAP X Y"},
      {"pending gate 13 32 99 \"x\"\n", "test.route:1: row 99 is outside 0..89"},
      {"pending gate 13 32 33 \"\"\n", "test.route:1: a pending gate says what it lacks"},
      {"pending door 13 32 33 \"x\"\n", "test.route:1: pending gate|trap MAP X Y"},
      {"map 2\npending break\n", "test.route:2: pending break \"WHAT IT LACKS\""},
      {"pending break \"a\"\nmap 2\npending break \"b\"\nmap 3\n",
       "test.route:3: one pending break"},
      {"map 2\npending break \"a\"\n", "test.route:2: a pending break before no leg"},
  };
  for (const auto& b : bad) {
    try {
      route::ParseRoute(b.text, "test.route");
      ADD_FAILURE() << "accepted: " << b.text;
    } catch (const route::RouteFileError& e) {
      EXPECT_NE(std::string(e.what()).find(b.error), std::string::npos) << e.what();
    }
  }
}

}  // namespace
