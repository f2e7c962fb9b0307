#include "tools/worldcheck/world_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "world/tile_codes.h"

namespace {

using worldcheck::Finding;
using worldcheck::Kind;

const worldcheck::LoadedWorld& World() {
  static const worldcheck::LoadedWorld world = worldcheck::LoadWorldFolder(WORLDCHECK_MAPS_DIR);
  return world;
}

std::set<std::tuple<int, int, int, std::string>> On(const std::vector<Finding>& findings, int map,
                                                    bool withLikeness) {
  std::set<std::tuple<int, int, int, std::string>> out;
  for (const Finding& f : findings)
    if (f.map == map && (withLikeness || f.kind != Kind::Similar))
      out.insert({int(f.kind), f.x, f.y, f.message});
  return out;
}

// What the editor sees for one map is what the lint says about it.
TEST(WorldChecksTest, OneMapFindsWhatTheWholeWorldFindsOnIt) {
  ASSERT_TRUE(World().Complete());
  const std::vector<Finding> all = worldcheck::CheckWorld(World().maps);
  for (int map : {0, 9, 13, 58, 182}) {
    const std::vector<Finding> one = worldcheck::CheckMap(World().maps, map);
    EXPECT_EQ(On(one, map, false), On(all, map, false)) << "map " << map;
    for (const Finding& f : one) EXPECT_FALSE(f.message.empty());
  }
}

// An edited map is checked against the maps at hand; missing neighbours are skipped, not blamed.
TEST(WorldChecksTest, EditedMapIsCheckedWithTheMapsAtHand) {
  MapGrid edited = *World().maps[9];
  for (MapRow& row : edited)  // every event tile of the map gone, however it is drawn
    for (std::string& cell : row)
      if (!cell.empty() && static_cast<uint8_t>(cell[0]) == kEvent) cell = CodeText(kConcrete);
  worldcheck::MapSet maps{};
  maps[9] = &edited;
  const std::vector<Finding> alone = worldcheck::CheckMap(maps, 9);
  const auto missing = std::find_if(alone.begin(), alone.end(), [](const Finding& f) {
    return f.kind == Kind::Trigger && f.map == 9 && f.need == "event tile";
  });
  EXPECT_NE(missing, alone.end());
  for (const Finding& f : alone) EXPECT_NE(f.kind, Kind::Rule) << f.message;

  worldcheck::MapSet withWorld = World().maps;
  withWorld[9] = &edited;
  edited[10][0] = CodeText(kGrass);  // open toward map 8 where no crossing is
  const std::vector<Finding> found = worldcheck::CheckMap(withWorld, 9);
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const Finding& f) {
    return f.kind == Kind::Rule && f.map == 9 && f.x == 0 && f.y == 10;
  }));
}

TEST(WorldChecksTest, LikenessCountsSharedKindsOverAllKinds) {
  MapGrid a, b;
  for (auto* g : {&a, &b})
    for (MapRow& row : *g) row.fill(CodeText(kGrass));
  EXPECT_EQ(worldcheck::Likeness(a, b), 1.0);  // nothing but floor: nothing to tell them apart
  for (int x = 0; x < 10; ++x) a[5][x] = b[5][x] = CodeText(kWall);
  for (int x = 10; x < 15; ++x) a[5][x] = CodeText(kWall);
  for (int x = 10; x < 15; ++x) b[5][x] = CodeText(kWater);  // same place, other kind
  // 10 shared of 10 + 5 + 5 cells that either has.
  EXPECT_DOUBLE_EQ(worldcheck::Likeness(a, b), 10.0 / 20.0);
}

}  // namespace
