#include "game/events/map_reactions.h"

#include <array>

#include "game/events/scripts_common.h"
#include "world/map_file.h"  // kMapCount

namespace {

// Map number -> reaction. Every scripted map is listed here; the others do not react.
std::array<MapReaction, kMapCount>& Table() {
  static std::array<MapReaction, kMapCount> table = [] {
    std::array<MapReaction, kMapCount> t{};
    const struct {
      int map;
      MapReaction reaction;
    } scripted[] = {
        {0, Map0},
        {1, Map1},
        {2, Map2},
        {3, Map3},
        {4, Map4},
        {5, Map5},
        {8, Map8},
        {9, Map9},
        {11, Map11},
        {12, Map12},
        {13, Map13},
        {14, Map14},
        {16, Map16},
        {17, Map17},
        {18, Map18},
        {19, Map19},
        {20, Map20},
        {27, Map27},
        {28, Map28},
        {29, Map29},
        {30, Map30},
        {32, Map32},
        {34, Map34},
        {35, Map35},
        {36, Map36},
        {42, Map42},
        {46, Map46},
        {49, Map49},
        {51, Map51},
        {52, Map52},
        {53, Map53},
        {55, Map55},
        {57, Map57},
        {58, Map58},
        {59, Map59},
        {60, Map60},
        {61, Map61},
        {63, Map63},
        {64, Map64},
        {65, Map65},
        {66, Map66},
        {72, Map72},
        {73, Map73},
        {74, Map74},
        {75, Map75},
        {76, Map76},
        {77, Map77},
        {79, Map79},
        {85, Map85},
        {86, Map86},
        {88, Map88},
        {89, MapWaterFactory},
        {90, MapWaterFactory},
        {91, MapWaterFactory},
        {92, MapWaterFactory},
        {94, Map94},
        {96, Map96},
        {97, Map97},
        {98, Map98},
        {99, Map99},
        {100, Map100},
        {101, MapWaterFactory},
        {102, MapWaterFactory},
        {103, MapWaterFactory},
        {104, MapWaterFactory},
        {106, Map106},
        {107, Map107},
        {111, Map111},
        {112, Map112},
        {116, Map116},
        {117, Map117},
        {128, Map128},
        {132, Map132},
        {139, Map139},
        {140, Map140},
        {141, Map141},
        {143, Map143},
        {146, Map146},
        {152, Map152},
        {153, Map153},
        {156, Map156},
        {159, Map159},
        {160, Map160},
        {161, Map161},
        {163, Map163},
        {166, Map166},
        {170, Map170},
        {171, Map171},
        {172, Map172},
        {175, Map175},
        {176, Map176},
        {179, Map179},
        {182, Map182},
        {185, Map185},
        {186, Map186},
        {190, Map190},
        {191, Map191},
        {194, Map194},
    };
    for (const auto& s : scripted) t[size_t(s.map)] = s.reaction;
    return t;
  }();
  return table;
}

bool ValidMap(int map) { return map >= 0 && map < kMapCount; }

}  // namespace

MapReaction FindMapReaction(int map) { return ValidMap(map) ? Table()[size_t(map)] : nullptr; }

MapReaction SetMapReaction(int map, MapReaction reaction) {
  if (!ValidMap(map)) return nullptr;
  MapReaction old = Table()[size_t(map)];
  Table()[size_t(map)] = reaction;
  return old;
}
