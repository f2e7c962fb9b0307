/*
 * Loads a folder of map files into a map set and runs the world checks over such a set, either on
 * every map or focused on one. LoadWorldFolder keeps each grid it reads and points the set's entry
 * at it; a file that cannot be read leaves its entry null and records a Rule finding instead. Run
 * passes one shared Context to the five check families in a fixed order, and they all append to
 * the same list.
 */
#include "tools/worldcheck/world_checks.h"

#include <exception>
#include <sstream>

#include "tools/worldcheck/check_support.h"

namespace worldcheck {

LoadedWorld LoadWorldFolder(const std::filesystem::path& folder) {
  LoadedWorld w;
  w.grids.resize(kMapCount);
  for (int n = 0; n < kMapCount; ++n) {
    try {
      w.grids[size_t(n)] =
          std::make_unique<MapGrid>(ReadMapFile(folder / GameMapFileName(n), CellReading::Editor));
      // The set points into the grid owned by `grids`, so these pointers stay valid only while the
      // LoadedWorld lives.
      w.maps[size_t(n)] = w.grids[size_t(n)].get();
    } catch (const std::exception& e) {
      w.unreadable.push_back(
          Finding{Kind::Rule, n, -1, -1, "", "map " + std::to_string(n) + ": " + e.what()});
    }
  }
  return w;
}

namespace {

std::vector<Finding> Run(const MapSet& maps, int focus) {
  std::vector<Finding> out;
  const Context c{maps, focus, out};
  CheckRules(c);
  CheckTriggers(c);
  CheckObjects(c);
  CheckKeysAndPasses(c);
  CheckLikeness(c);
  return out;
}

}  // namespace

std::vector<Finding> CheckWorld(const MapSet& maps) { return Run(maps, -1); }

std::vector<Finding> CheckMap(const MapSet& maps, int map) {
  // A map number outside 0..kMapCount-1 yields no findings rather than an error.
  if (map < 0 || map >= kMapCount) return {};
  return Run(maps, map);
}

std::string KeepsStateList(const MapSet& maps, int& count) {
  std::ostringstream out;
  count = 0;
  // Order is map, then row, then column; `count` is reset first so a reused variable does not
  // carry an old total.
  for (int n = 0; n < kMapCount; ++n)
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x)
        if (TopTest((*maps[size_t(n)])[size_t(y)][size_t(x)], kKeepsStateCodes)) {
          out << n << ' ' << x << ' ' << y << '\n';
          ++count;
        }
  return out.str();
}

}  // namespace worldcheck
