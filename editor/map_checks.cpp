#include "editor/map_checks.h"

namespace fieldwright {

MapChecker WorldMapChecker(const QString& mapsDir) {
  (void)mapsDir;
  return [](int map, const MapGrid& grid) {
    std::vector<Finding> findings;
    if (const auto bad = FirstUnreadableCell(grid)) {
      findings.push_back(
          {map, bad->first, bad->second, "the cell would not read back from the map file"});
    }
    return findings;
  };
}

}  // namespace fieldwright
