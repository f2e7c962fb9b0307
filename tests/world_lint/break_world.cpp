// break_world SRC OUT: copies the maps of SRC into OUT with one fault of each kind the world lint
// must report, so the lint's test can show that it notices them.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "world/map_file.h"
#include "world/tile_codes.h"

namespace {

// Every cell of code `from` becomes `to`: a fault that holds however the map is drawn.
void ReplaceAll(MapGrid& g, uint8_t from, uint8_t to) {
  for (auto& row : g)
    for (auto& cell : row)
      if (!cell.empty() && static_cast<uint8_t>(cell[0]) == from) cell = CodeText(to);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: break_world SRC OUT\n");
    return 2;
  }
  const std::filesystem::path src = argv[1], out = argv[2];
  try {
    std::filesystem::create_directories(out);
    auto grid = std::make_unique<MapGrid>();
    for (int n = 0; n < kMapCount; ++n) {
      *grid = ReadMapFile(src / GameMapFileName(n), CellReading::Editor);
      MapGrid& g = *grid;
      if (n == 0) {
        g[58][48] = CodeText(kWall);   // the new-game cell walled in
        g[40][23] = CodeText(kGrass);  // a Restrict gate gone
        g[30][0] = CodeText(kGrass);   // an opening on the globe border
      } else if (n == 1) {
        g[61][0] = CodeText(kWall);    // the crossing from map 0 meets a wall
        g[20][60] = "!0Extra Chest@";  // one keeps-state cell more than recorded
      } else if (n == 2) {
        g[24][74] = CodeText(kWall);   // the Green-Key house stone lands in a wall
        g[62][47] = CodeText(kEvent);  // a tile that passes two tests
      } else if (n == 3) {
        g[45][0] = CodeText(kGrass);  // open toward map 44 where no crossing is
        // The red gate its reaction drops stands open already (the test's copy of the pending
        // list gives map 3 a line that waives this and the Blaze the map has).
        g[23][85] = g[23][84];
      } else if (n == 7) {
        g[40][40] = CodeText(kEvent);  // a tile on a map that does not react
      } else if (n == 9) {
        ReplaceAll(g, kEvent, kConcrete);  // every event tile of the map gone
      } else if (n == 11) {
        ReplaceAll(g, kBlaze, kTile);  // every Blaze gone
        g[35][94] = CodeText(kTile);   // a cell the reaction opens already open
      } else if (n == 13) {
        ReplaceAll(g, kCameraBox, kSewWallA);  // every camera gone
      } else if (n == 58) {
        g[57][97] = CodeText(kBricks);  // crawler 12 inside bricks
      } else if (n == 73) {
        g[86][64] = CodeText(kWall);  // the Red Lock gone
      } else if (n == 93) {
        for (int y = 66; y <= 72; ++y)
          for (int x = 26; x <= 29; ++x) g[y][x] = CodeText(kGrass);  // no pond under lift 1
      } else if (n == 182) {
        for (int y = 73; y <= 75; ++y)
          for (int x = 35; x <= 36; ++x) g[y][x] = CodeText(kCliff);  // lift 1 lands on a cliff
      } else if (n == 191) {
        for (int y = 10; y < 80; ++y)
          for (int x = 10; x < 110; ++x) g[y][x] = CodeText(kGrass);  // no longer like its kin
      }
      WriteMapFile(out / GameMapFileName(n), g);
    }
    std::filesystem::remove(out / GameMapFileName(194));  // a missing map file
  } catch (const std::exception& e) {
    std::fprintf(stderr, "break_world: %s\n", e.what());
    return 1;
  }
  return 0;
}
