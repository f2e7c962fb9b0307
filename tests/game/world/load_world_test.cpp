#include "game/world/load_world.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "../support/fixture_maps.h"
#include "game/core/fatal.h"
#include "game/core/game_state.h"
#include "game/core/random.h"
#include "game/world/globe.h"
#include "world/tile_codes.h"

namespace {

std::string C(int code) { return std::string(1, char(code)); }

class LoadWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessGame();
    InitGlobe();
    Randomize(5);
  }
  void Load() {
    maps.Write();
    LoadWorld();
  }
  void Put(int map, int x, int y, const std::string& text) {
    maps.Map(map)[size_t(y)][size_t(x)] = text;
  }
  CellTextRef Cell(int map, int x, int y) { return Game.MapCells(map, y, x); }
  FixtureMaps maps;
};

TEST_F(LoadWorldTest, WaterEdgeMasks) {
  // A lone water cell gains every side and so is stored as the base code.
  Put(3, 10, 10, C(kWater));
  // Water with floor above and water left, right and below: only the top edge.
  for (int x = 20; x <= 22; ++x) Put(3, x, 10, C(kWater));
  for (int x = 20; x <= 22; ++x) Put(3, x, 11, C(kWater));
  // Water beside rapids, a crumbling bridge, wood and a soil shows no edge on that side.
  Put(3, 40, 10, "v");
  Put(3, 41, 10, C(kWater));
  Put(3, 42, 10, "[");
  Put(3, 41, 9, "=");
  Put(3, 41, 11, C(kL1Soil));
  // Row 0: never its own top or left edge, but a bottom edge from the cell below (not in column 0).
  Put(3, 5, 0, C(kWater));
  Put(3, 0, 0, C(kWater));
  Load();
  EXPECT_EQ(Cell(3, 10, 10), C(kWater));
  EXPECT_EQ(Cell(3, 21, 10), C(kWater + 1));
  EXPECT_EQ(Cell(3, 41, 10), C(kWater));
  EXPECT_EQ(Cell(3, 5, 0), C(kWater + 4));
  EXPECT_EQ(Cell(3, 0, 0), C(kWater));
  // The corners of the 3 x 2 pool.
  EXPECT_EQ(Cell(3, 20, 10), C(kWater + 1 + 2));
  EXPECT_EQ(Cell(3, 22, 11), C(kWater + 4 + 8));
}

TEST_F(LoadWorldTest, DirtShowsAnEdgeAgainstAnythingElse) {
  Put(4, 30, 30, C(kDirt));
  Put(4, 31, 30, C(kDirt));
  Put(4, 29, 30, C(kWater));
  Load();
  EXPECT_EQ(Cell(4, 30, 30), C(kDirt + 1 + 2 + 4));
  EXPECT_EQ(Cell(4, 31, 30), C(kDirt + 1 + 4 + 8));
}

TEST_F(LoadWorldTest, HolesBelowAHoleBecomeWideHolesAndCarriersKeepTwoCodes) {
  for (int y = 5; y <= 7; ++y) Put(6, 50, y, ";");
  Put(6, 60, 5, "$0");
  Put(6, 61, 5, C(kMirrorBlock) + "Z");
  Put(6, 62, 5, "!0Raft@");
  Put(6, 63, 5, "?Hello@");
  Load();
  EXPECT_EQ(Cell(6, 50, 5), ";");
  EXPECT_EQ(Cell(6, 50, 6), "{");
  EXPECT_EQ(Cell(6, 50, 7), "{");
  EXPECT_EQ(Cell(6, 60, 5), "$0");
  EXPECT_EQ(Cell(6, 61, 5), C(kMirrorBlock) + "Z");
  EXPECT_EQ(Cell(6, 62, 5), "!0Raft");
  EXPECT_EQ(Cell(6, 63, 5), "?Hello");
}

TEST_F(LoadWorldTest, GrassVariantsFollowTheirDraws) {
  for (auto& row : maps.Map(8))
    for (auto& cell : row) cell = "0";
  Load();
  int counts[256] = {};
  for (int y = 0; y < kMapRows; ++y)
    for (int x = 0; x < kMapColumns; ++x) ++counts[uint8_t(Cell(8, x, y)[0])];
  const double n = kMapRows * kMapColumns;
  // "7" wins whenever its draw succeeds; "6" when it and not "7" succeeds; and so on.
  const double p7 = 1.0 / 30, p6 = (29.0 / 30) / 20, p8 = (29.0 / 30) * (19.0 / 20) / 3;
  const double p2 = (29.0 / 30) * (19.0 / 20) * (2.0 / 3) / 3;
  const double p0 = 1 - p7 - p6 - p8 - p2;
  EXPECT_NEAR(counts['7'] / n, p7, 0.01);
  EXPECT_NEAR(counts['6'] / n, p6, 0.01);
  EXPECT_NEAR(counts['8'] / n, p8, 0.02);
  EXPECT_NEAR(counts['2'] / n, p2, 0.02);
  EXPECT_NEAR(counts['0'] / n, p0, 0.02);
  EXPECT_EQ(counts['0'] + counts['2'] + counts['6'] + counts['7'] + counts['8'], int(n));
}

// Walkthroughs and recordings replay the game's draws on one map; redrawing another map (more or
// less grass) must not shift them. A map's grass comes from its own stream: the same each load.
TEST_F(LoadWorldTest, WhatAMapHoldsLeavesTheGamesDrawsAlone) {
  auto loadAndDraw = [&](int grassCells) {
    for (int x = 0; x < grassCells; ++x) Put(3, x, 5, "0");
    Randomize(9);
    Load();
    return std::array<double, 3>{Rnd(), Rnd(), Rnd()};
  };
  auto grassRow = [&] {
    std::string row;
    for (int x = 0; x < kMapColumns; ++x) row += Cell(3, x, 5).str();
    return row;
  };
  const auto withoutGrass = loadAndDraw(0);
  EXPECT_EQ(loadAndDraw(kMapColumns), withoutGrass);
  const std::string scattered = grassRow();
  EXPECT_NE(scattered, std::string(kMapColumns, '0'));
  loadAndDraw(kMapColumns);
  EXPECT_EQ(grassRow(), scattered);
}

TEST_F(LoadWorldTest, SavedCellsListKeptStateCellsInMapRowColumnOrder) {
  Put(2, 9, 1, "/");
  Put(2, 3, 4, "!0Raft@");
  Put(1, 7, 7, C(kRestrict));
  Put(2, 1, 1, C(kHiddenEvent) + ".");
  Load();
  ASSERT_EQ(Game.SavedCellCount, 4);
  struct Want {
    float x, y, map;
  } want[] = {{7, 7, 1}, {1, 1, 2}, {9, 1, 2}, {3, 4, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Game.SavedCells[size_t(i)].X, want[i].x) << i;
    EXPECT_EQ(Game.SavedCells[size_t(i)].Y, want[i].y) << i;
    EXPECT_EQ(Game.SavedCells[size_t(i)].Map, want[i].map) << i;
  }
}

TEST_F(LoadWorldTest, MoreThanAThousandKeptCellsIsAClearError) {
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 112; ++x) Put(10, x, y, "/");
  maps.Write();
  try {
    LoadWorld();
    FAIL() << "loaded";
  } catch (const FatalGameError& e) {
    EXPECT_NE(std::string(e.what()).find("mbankA.vmp"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("1000"), std::string::npos) << e.what();
  }
}

TEST_F(LoadWorldTest, AMalformedMapStopsWithItsFileAndLine) {
  maps.Write();
  std::filesystem::resize_file(maps.Dir() / "oddoC.vmp", 122 * 7 + 40);
  try {
    LoadWorld();
    FAIL() << "loaded";
  } catch (const FatalGameError& e) {
    EXPECT_NE(std::string(e.what()).find("oddoC.vmp"), std::string::npos) << e.what();
  }
}

TEST_F(LoadWorldTest, AReloadKeepsProgressButRestoresEverythingElse) {
  Put(12, 10, 10, "!0Raft@");
  Put(12, 11, 10, "/");
  Put(12, 12, 10, "$0");
  Put(12, 20, 10, C(kWater));
  Put(12, 20, 11, "/");  // kept cells give the water above them no bottom edge on a reload
  Put(12, 30, 30, C(kWater));
  Load();
  EXPECT_EQ(Cell(12, 20, 10), C(kWater));  // mask 15 is stored as the base
  // Play: the chest is opened, the passgate burns, the box is pushed, the lone water freezes.
  Game.MapCells(12, 10, 10) = "0";
  Game.MapCells(12, 10, 11) = "^";
  Game.MapCells(12, 10, 12) = "0";
  Game.MapCells(12, 10, 13) = "$.";
  Game.MapCells(12, 30, 30) = ":";
  Frame.LoopStarted = kTrue;
  Game.MapReload[12] = 0;
  LoadWorld();
  EXPECT_EQ(Cell(12, 10, 10), "0") << "an opened chest stays open";
  EXPECT_EQ(Cell(12, 11, 10), "%") << "a Blaze on a kept cell has burnt out";
  EXPECT_EQ(Cell(12, 12, 10), "$0") << "the box is back";
  EXPECT_EQ(Cell(12, 13, 10), ".") << "and the cell it was pushed to is restored";
  EXPECT_EQ(Cell(12, 30, 30), C(kWater));
  EXPECT_EQ(Cell(12, 20, 10), C(kWater + 1 + 2 + 8)) << "no bottom edge from the kept cell";
  EXPECT_EQ(Game.MapReload[12], kTrue);
}

TEST_F(LoadWorldTest, AReloadReadsOnlyMapsMarkedForIt) {
  Load();
  Game.MapCells(20, 5, 5) = "X";
  Game.MapCells(21, 5, 5) = "X";
  Frame.LoopStarted = kTrue;
  Game.MapReload[21] = 0;
  LoadWorld();
  EXPECT_EQ(Cell(20, 5, 5), "X");
  EXPECT_EQ(Cell(21, 5, 5), ".");
}

}  // namespace
