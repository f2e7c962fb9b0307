/*
 * Tests the route tools against the live game. route::Model's MetaLanding is compared with a real
 * Meta Wave throw run through RunGame. route::Checker is run on small hand-drawn worlds to see how
 * it reports gates and save points that are met, walked around or listed as pending. ParseRoute is
 * checked for the pending lines it records and the errors it raises. The fixtures draw straight
 * into Game.MapCells rather than loading files, and each Model is built after its world is drawn
 * so that it captures that world.
 */
#include "tools/route/route_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "../game/support/fixture_maps.h"
#include "game/core/game_state.h"
#include "game/hazards/waves.h"
#include "game/player/commands.h"
#include "tools/route/route_checker.h"
#include "tools/route/route_file.h"
#include "world/tile_codes.h"

namespace {

// One-character cell text from a tile code; the char conversion keeps codes above 127 as one byte.
std::string C(int code) { return std::string(1, char(code)); }

// Map 3 a blank floor, the character at (50, 40) holding a Meta Wave.
class MetaLandingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessGame();
    Game.MusicOff = kTrue;
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x) Game.MapCells(3, y, x) = ".";
    // Lifts 1 to 10 are put at (-1, -1), outside the grid.
    for (int n = 1; n <= 10; ++n) Game.Lifts[size_t(n)] = {-1, -1};
    Game.CurrentMap = 3;
    // The globe position is map 3's first globe cell, split into column and row by kGlobeColumns.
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
  // Each case copies the model's world, adds its cells as a diff sorted by cell index, and applies
  // it. Apply(nullptr) after the case returns the model to the blank world, so no case sees
  // another's cells.
  for (const auto& c : cases) {
    route::WorldState world = model.CurrentWorld();
    for (const auto& [x, text] : c.cells) world.diff.emplace_back(route::CellIndex(3, x, 40), text);
    std::sort(world.diff.begin(), world.diff.end());
    model.Apply(&world);
    route::State from = model.CurrentState();
    // Only the column changes; the row stays 40 from CurrentState.
    from.x = uint8_t(c.x);
    route::State landing;
    const bool lands = model.MetaLanding(from, c.d, landing);
    const int d = c.d;
    // The same throw is played in the live game: facing d, item 4 equipped, then projectiles moved
    // until the first wave ends or 40 steps pass.
    const route::Outcome real = model.RunGame(from, [d] {
      Game.Facing = d;
      Game.Equipped = 4;
      ThrowEquipped();
      for (int i = 0; i < 40 && Game.Waves[0].Active; ++i) MoveAllProjies();
    });
    model.Apply(nullptr);
    // With no landing, the real character must stay on its start column. For example, a wall at 53
    // thrown at rightward from 50 lands both on 52.
    EXPECT_EQ(lands ? int(landing.x) : -1, c.landing) << c.what;
    EXPECT_EQ(int(real.state.y), 40) << c.what;
    EXPECT_EQ(int(real.state.x), lands ? c.landing : c.x) << c.what << ": the real wave";
  }
}

// Mirrors turn the real wave; the model does not follow them and finds no landing.
TEST_F(MetaLandingTest, MirrorsEndTheModelsThrow) {
  route::Model model;
  // Each kind of mirror sits at 53 with a wall at 56 behind it; the model must report no landing
  // for any of them.
  for (const std::string& mirror : {std::string("_"), C(kCurvedMirror), C(kMirrorBlock)}) {
    route::WorldState world = model.CurrentWorld();
    world.diff = {{route::CellIndex(3, 53, 40), mirror}, {route::CellIndex(3, 56, 40), "1"}};
    model.Apply(&world);
    route::State landing;
    // The mirror's code is printed as a number because some codes are not printable.
    EXPECT_FALSE(model.MetaLanding(model.CurrentState(), 2, landing)) << int(uint8_t(mirror[0]));
    model.Apply(nullptr);
  }
}

// A small world for the checker: map 13 a floor split by a wall at column 32 with the gate of map
// 13 at (32, 33), which takes the Shock Wave and the Extinguisher; the character at (28, 33)
// holding both. Other maps are empty (no gates, no save points).
class CheckerWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessGame();
    Game.MusicOff = kTrue;
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x) Game.MapCells(13, y, x) = x == 32 ? "1" : ".";
    Game.MapCells(13, 33, 32) = C(kRestrict);
    for (int n = 1; n <= 10; ++n) Game.Lifts[size_t(n)] = {-1, -1};
    Place();
  }
  // The character where each check starts (a check's moves run through the live game).
  void Place() {
    Game.CurrentMap = 13;
    const int globe = route::Model::GlobeCellsOf(13).at(0);
    Game.GlobePos = {float(globe % kGlobeColumns), float(globe / kGlobeColumns)};
    Game.PlayerPos = {28, 33};
    Game.Inventory = {"Shock Wave", "Extinguisher"};
    // No item is equipped and the timer is at 0, so each check starts from the same state.
    Game.Equipped = -1;
    Game.Facing = 0;
    Frame.DXMode = kModePlay;
    Frame.TimerTicks = 0;
  }
  // Runs the route over the model's world (the world as it stood when the model was made); the
  // report goes to `report`.
  bool Check(route::Model& model, const std::string& legs) {
    // Place runs again because an earlier check's moves changed the live game.
    Place();
    const route::RouteFile file = route::ParseRoute("act T\nmaps 13\n" + legs, "fixture.route");
    std::ostringstream out;
    route::Checker checker(model, file, route::CheckOptions{}, out);
    const bool ok = checker.Run();
    report = out.str();
    return ok;
  }
  std::string report;
};

TEST_F(CheckerWorldTest, AGateWithAWayRoundFails) {
  struct Case {
    const char* what;
    const char* extra;
    bool holds;
    const char* says;
  };
  const char* pending = "pending gate 13 32 33 \"a gap in the wall\"\n";
  // Each pass rebuilds the world: first sealed, then with a gap at row 80 of column 32. SetUp
  // restores the wall, and the model is made after the change so it sees the gap.
  for (const bool gap : {false, true}) {
    SetUp();
    if (gap) Game.MapCells(13, 80, 32) = ".";  // far south of the gate
    route::Model model;
    // When sealed, a route through the gate holds and a pending line for it fails as out of date.
    // With the gap, the unlisted gate fails as walkable around and the pending one holds.
    const Case cases[] = {
        {"the gate, no pending line", "", !gap,
         gap ? "the gate of map 13 (32, 33) that takes back Shock Wave, Extinguisher can be walked "
               "around: from map 13 (31, 33) to (33, 33) without it"
             : "1 gates checked"},
        {"the gate listed as pending", pending, gap,
         gap ? "1 gates checked" : "separates its two sides now: strike its pending line 4"},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(Check(model, std::string("reach 13 40 33\n") + c.extra), c.holds)
          << c.what << (gap ? ", a way round" : ", sealed") << "\n"
          << report;
      EXPECT_NE(report.find(c.says), std::string::npos) << c.what << "\n" << report;
    }
  }
}

TEST_F(CheckerWorldTest, EveryGateAndSavePointIsMetOrPending) {
  struct Case {
    const char* what;
    const char* route;
    bool holds;
    const char* says;
  } cases[] = {
      {"a whole route that never crosses the gate", "reach 13 20 33\n", false,
       "the gate of map 13 (32, 33) that takes back Shock Wave, Extinguisher is not passed by the "
       "route: lead the route through it"},
      {"a route that stops at a pending break, the gate pending, the save point not",
       "reach 13 20 33\npending break \"x\"\nreach 13 32 10\npending gate 13 32 33 \"x\"\n", false,
       "the save point of map 13 (20, 60) is not reached by the route, so nothing proves it is no "
       "trap"},
      {"the same, both pending",
       "reach 13 20 33\npending break \"x\"\nreach 13 32 10\npending gate 13 32 33 \"x\"\n"
       "pending save 13 20 60 \"x\"\n",
       true, "checked up to leg 2"},
      {"the route saves there and crosses the gate", "reach 13 20 60\nreach 13 40 33\n", true,
       "1 saves checked for traps"},
      {"reached, yet listed as pending",
       "reach 13 20 60\nreach 13 40 33\npending save 13 20 60 \"x\"\n", false,
       "is reached by the route now (and checked for a trap after it): strike its pending line 5"},
      {"a pending save point that is none",
       "reach 13 20 60\nreach 13 40 33\npending save 13 21 60 \"x\"\n", false,
       "the pending save of map 13 (21, 60) on line 5 is no save point: strike its line"},
      {"a pending gate that is none",
       "reach 13 20 60\nreach 13 40 33\npending gate 13 32 34 \"x\"\n", false,
       "the pending gate of map 13 (32, 34) on line 5 is no gate that takes items"},
  };
  // A save point at column 20, row 60, drawn before the model is made so the model includes it.
  Game.MapCells(13, 60, 20) = C(kSavePoint);
  route::Model model;
  // One model serves every case, so the cases differ only in route text; Check resets the
  // character each time.
  for (const auto& c : cases) {
    EXPECT_EQ(Check(model, c.route), c.holds) << c.what << "\n" << report;
    EXPECT_NE(report.find(c.says), std::string::npos) << c.what << "\n" << report;
  }
}

TEST(RouteFile, PendingFaultsAndTheirErrors) {
  const route::RouteFile r = route::ParseRoute(
      "act I\nmap 2\npending gate 13 32 33 \"a way round by the river\"\n"
      "pending trap 9 90 41 \"no way out\"\npending break \"map 12 redrawn\"\nsflag 2\nmap 3\n"
      "pending save 40 7 8 \"not drawn\"\n",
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
  ASSERT_EQ(r.pendingSaves.size(), 1u);
  EXPECT_EQ(r.pendingSaves[0].map, 40);
  EXPECT_EQ(r.pendingSaves[0].x, 7);
  EXPECT_EQ(r.pendingSaves[0].y, 8);
  EXPECT_EQ(r.pendingSaves[0].line, 8);
  EXPECT_EQ(r.pendingSaves[0].why, "not drawn");
  ASSERT_EQ(r.legs.size(), 3u);
  EXPECT_EQ(r.legs[0].pendingBreakLine, 0);
  EXPECT_EQ(r.legs[1].pendingBreakLine, 5) << "the break belongs to the leg after it";
  EXPECT_EQ(r.legs[1].pendingBreak, "map 12 redrawn");
  EXPECT_EQ(r.legs[2].pendingBreakLine, 0);

  // Each text must raise RouteFileError whose message starts with file:line. The errors cover: a
  // missing reason, an unknown kind, a row above 89, an empty reason, a second break before one
  // leg, and a break with no leg after it.
  struct Bad {
    const char* text;
    const char* error;
  } bad[] = {
      {"map 2\npending gate 13 32 33\n", "test.route:2: pending gate|trap|save MAP X Y"},
      {"pending gate 13 32 99 \"x\"\n", "test.route:1: row 99 is outside 0..89"},
      {"pending gate 13 32 33 \"\"\n", "test.route:1: a pending gate says what it lacks"},
      {"pending door 13 32 33 \"x\"\n", "test.route:1: pending gate|trap|save MAP X Y"},
      {"map 2\npending break\n", "test.route:2: pending break \"WHAT IT LACKS\""},
      {"pending break \"a\"\nmap 2\npending break \"b\"\nmap 3\n",
       "test.route:3: one pending break"},
      {"map 2\npending break \"a\"\n", "test.route:2: a pending break before no leg"},
  };
  for (const auto& b : bad) {
    try {
      route::ParseRoute(b.text, "test.route");
      // ADD_FAILURE rather than FAIL, so the loop goes on to the other texts.
      ADD_FAILURE() << "accepted: " << b.text;
    } catch (const route::RouteFileError& e) {
      EXPECT_NE(std::string(e.what()).find(b.error), std::string::npos) << e.what();
    }
  }
}

}  // namespace
