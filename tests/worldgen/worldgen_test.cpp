/*
 * Checks the world-generation description reader from its text to the cells it builds. Each test
 * writes description text into a temporary folder through Descriptions. Build then reads that
 * folder with ReadDescriptions and draws one map with BuildMap. The checks compare single cells,
 * the exact text of the DescriptionError that is thrown, or every inner cell of a map after it is
 * dumped with DumpArt and read back.
 */
#include "tools/worldgen/worldgen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "world/tile_codes.h"

namespace {

// A folder holding one description file, removed afterwards.
class Descriptions {
 public:
  explicit Descriptions(const std::string& text) {
    // The folder name joins the process id and the running test's name, so parallel test processes
    // and separate tests never share a folder. The name comes from the running test, so this
    // object is only built inside a test body.
    folder_ = std::filesystem::temp_directory_path() /
              ("worldgen_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    // All description text goes into one file called a.wg, which is why every expected error
    // message begins with "a.wg:".
    std::ofstream(folder_ / "a.wg", std::ios::binary) << text;
  }
  // The folder is removed in the destructor, so it is also cleaned up when Build throws a
  // DescriptionError.
  ~Descriptions() { std::filesystem::remove_all(folder_); }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// The description folder exists only for the length of this call. The sources are read before it
// is removed, and sources.at throws std::out_of_range if the text describes no such map.
std::unique_ptr<MapGrid> Build(const std::string& text, int map) {
  Descriptions d(text);
  const auto sources = worldgen::ReadDescriptions(d.folder());
  auto grid = std::make_unique<MapGrid>();
  worldgen::BuildMap(map, &sources.at(map), *grid);
  return grid;
}

// A plain tile cell is the one-byte string of its code, and expected cells are built in this form.
std::string One(uint8_t code) { return std::string(1, static_cast<char>(code)); }

TEST(WorldgenArt, PalettesPiecesAndPicturesDrawWhereTheySay) {
  const auto g = Build(R"(palette base
key # Wall
key . Grass
key B "$" "0"

piece hut
art 0 0
###
#B.
end
chest 2 1 "0" "Raft"

map 20 style forest
nopaths
fill Grass
use base
key ~ Water
place hut 10 10
art 30 30
~ ~
end
late art 50 50
#
end
)",
                       20);
  const auto& m = *g;
  EXPECT_EQ(m[10][10], One(kWall));
  EXPECT_EQ(m[10][12], One(kWall));
  // Key B in palette base stands for two characters of cell text, not for one tile code.
  EXPECT_EQ(m[11][11], "$0");
  // The chest sits at offset (2, 1) inside the piece, so placing the piece at 10, 10 puts it at
  // column 12, row 11.
  EXPECT_EQ(m[11][12], "!0Raft@");  // the piece's own command, moved with it
  EXPECT_EQ(m[30][30], One(kWater));
  EXPECT_EQ(m[30][31], One(kGrass));  // a blank leaves the cell as it was
  EXPECT_EQ(m[30][32], One(kWater));
  // The "late art" block at 50, 50 is drawn as well, with the '#' key taken from the palette.
  EXPECT_EQ(m[50][50], One(kWall));
}

TEST(WorldgenArt, MistakesNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each case pairs a description with its full message, and line numbers in the message count
  // from 1.
  const Case cases[] = {
      {"map 20\nkey . Grass\nart 1 1\n..\n.x\nend\n", "a.wg:5: column 2: no key for 'x'"},
      {"map 20\nkey . Grass\nart 1 1\n..\n", "a.wg:3: art without its 'end' line"},
      {"map 20\nkey . Grass\nart 119 1\n..\nend\n", "a.wg:4: column 2: outside the map"},
      {"palette p\nfill Grass\n", "a.wg:2: a palette holds only 'key' and 'use' lines"},
      {"map 20\nuse nothing\n", "a.wg:2: no palette 'nothing'"},
      {"map 20\nplace nothing 1 1\n", "a.wg:2: no piece 'nothing'"},
      {"map 20\nkey .. Grass\n", "a.wg:2: key needs one character"},
      {"piece p\npiece p\n", "a.wg:2: piece 'p' is defined twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Build(c.text, 20);
      // This line is reached only when Build returns without throwing, and that counts as a
      // failure.
      ADD_FAILURE() << "no error";
    } catch (const worldgen::DescriptionError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace

namespace {

// A map drawn as a picture description reads back as the same map: every kind of cell a picture
// cannot show by itself (Warpstone, codes outside the printable range, boxes, chests, signs,
// embers) comes back through its key or its command.
TEST(WorldgenArt, DumpedPictureBuildsTheSameMap) {
  auto original = std::make_unique<MapGrid>();
  for (auto& row : *original) row.fill(One(kGrass));
  auto& g = *original;
  g[5][5] = One(kWarpstone);
  g[5][6] = One(kEvent);
  g[5][7] = One(kSewFloor);
  g[5][8] = "$0";
  g[5][9] = "!:SFlag 1@";
  g[5][10] = "?Welcome to town@";
  g[5][11] = "~040";
  g[6][5] = One(kWall);
  g[6][6] = One('#');
  // DumpArt output goes after a map header. The palettes file is put in front of it below, so all
  // of it is read as the single file a.wg.
  const std::string text = "map 20 style forest\nnopaths\n" + worldgen::DumpArt(g);
  std::ifstream palettes(WORLDGEN_PALETTES);
  std::stringstream all;
  all << palettes.rdbuf() << text;
  const auto built = Build(all.str(), 20);
  // The loops skip the outer row and column on each side, so the border cells are not compared.
  for (int y = 1; y < kMapRows - 1; ++y)
    for (int x = 1; x < kMapColumns - 1; ++x)
      ASSERT_EQ((*built)[y][x], g[y][x]) << "at " << x << ", " << y;
}

}  // namespace
