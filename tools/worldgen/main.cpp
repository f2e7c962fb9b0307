// worldgen OUTDIR [--source DIR] [--preview N FILE.png]...
// worldgen --dump-art FILE.vmp
// Builds all 195 maps from the descriptions and writes them into OUTDIR under the names the game
// reads. The same descriptions always give the same bytes. --dump-art prints a map file as a
// picture description, a starting point for drawing a map anew.
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/worldgen/worldgen.h"
#include "world/map_file.h"

#ifndef WORLDGEN_SOURCE_DIR
#define WORLDGEN_SOURCE_DIR "tools/worldgen/maps"
#endif

int main(int argc, char** argv) {
  std::filesystem::path out;
  std::filesystem::path source = WORLDGEN_SOURCE_DIR;
  std::map<int, std::filesystem::path> previews;
  if (argc == 3 && std::string(argv[1]) == "--dump-art") {
    try {
      std::cout << worldgen::DumpArt(ReadMapFile(argv[2], CellReading::Editor));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "worldgen: %s\n", e.what());
      return 1;
    }
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--source" && i + 1 < argc) {
      source = argv[++i];
    } else if (a == "--preview" && i + 2 < argc) {
      const std::string n = argv[++i];
      int map = -1;
      std::from_chars(n.data(), n.data() + n.size(), map);
      previews[map] = argv[++i];
    } else if (out.empty() && !a.empty() && a[0] != '-') {
      out = a;
    } else {
      std::fprintf(stderr,
                   "usage: worldgen OUTDIR [--source DIR] [--preview N FILE.png]... | --dump-art "
                   "FILE.vmp\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(
        stderr,
        "usage: worldgen OUTDIR [--source DIR] [--preview N FILE.png]... | --dump-art FILE.vmp\n");
    return 2;
  }
  try {
    std::filesystem::create_directories(out);
    const auto sources = worldgen::ReadDescriptions(source);
    auto grid = std::make_unique<MapGrid>();  // large: keep it off the stack
    for (int n = 0; n < kMapCount; ++n) {
      const auto it = sources.find(n);
      worldgen::BuildMap(n, it == sources.end() ? nullptr : &it->second, *grid);
      if (const auto bad = FirstUnreadableCell(*grid))
        throw worldgen::DescriptionError(
            "map " + std::to_string(n) + " (" + std::to_string(bad->first) + ", " +
            std::to_string(bad->second) + "): the cell '" + (*grid)[bad->second][bad->first] +
            "' cannot be stored (a box without the tile under it, a chest or sign without text?)");
      WriteMapFile(out / GameMapFileName(n), *grid);
      if (const auto p = previews.find(n); p != previews.end())
        worldgen::WritePreview(*grid, p->second);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "worldgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
