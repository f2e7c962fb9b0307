// break_world SRC OUT: copies the maps of SRC into OUT with one fault of each kind the world lint
// must report, so the lint's test can show that it notices them.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "world/map_file.h"
#include "world/tile_codes.h"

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
        g[24][74] = CodeText(kWall);  // the Green-Key house stone lands in a wall
      } else if (n == 3) {
        g[45][0] = CodeText(kGrass);  // open toward map 44 where no crossing is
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
