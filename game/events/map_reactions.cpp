/*
 * Keeps the fixed list of scripted maps, each with its map number, reaction function and needs.
 * From that list it derives a table indexed by map number, holding each map's reaction and nullptr
 * for the rest. Both are built on first use and live for the whole run. FindMapReaction and
 * SetMapReaction read and write only the table. A reaction swapped or removed with SetMapReaction
 * therefore still shows in ScriptedMaps and FindReactionNeeds with its registered needs. Map
 * numbers outside 0..kMapCount-1 never reach the table.
 */
#include "game/events/map_reactions.h"

#include <array>
#include <vector>

#include "game/events/scripts_common.h"
#include "world/map_file.h"  // kMapCount

namespace {

// Every scripted map with its reaction and what that reaction needs from the map; the other maps
// do not react. An entry cannot leave out the needs.
const std::vector<ScriptedMap>& Registry() {
  // Built once, on the first call, as a function-local static. Entries are in rising map order.
  // Maps 89 to 92 and 101 to 104 all run MapWaterFactory, but 103 and 104 carry needs of their
  // own. Each map number must be below kMapCount, because Table indexes by it without a check.
  static const std::vector<ScriptedMap> registry = {
      {0, Map0, kMap0Needs},
      {1, Map1, kMap1Needs},
      {2, Map2, kMap2Needs},
      {3, Map3, kMap3Needs},
      {4, Map4, kMap4Needs},
      {5, Map5, kMap5Needs},
      {8, Map8, kMap8Needs},
      {9, Map9, kMap9Needs},
      {11, Map11, kMap11Needs},
      {12, Map12, kMap12Needs},
      {13, Map13, kMap13Needs},
      {14, Map14, kMap14Needs},
      {16, Map16, kMap16Needs},
      {17, Map17, kMap17Needs},
      {18, Map18, kMap18Needs},
      {19, Map19, kMap19Needs},
      {20, Map20, kMap20Needs},
      {27, Map27, kMap27Needs},
      {28, Map28, kMap28Needs},
      {29, Map29, kMap29Needs},
      {30, Map30, kMap30Needs},
      {32, Map32, kMap32Needs},
      {34, Map34, kMap34Needs},
      {35, Map35, kMap35Needs},
      {36, Map36, kMap36Needs},
      {42, Map42, kMap42Needs},
      {46, Map46, kMap46Needs},
      {49, Map49, kMap49Needs},
      {51, Map51, kMap51Needs},
      {52, Map52, kMap52Needs},
      {53, Map53, kMap53Needs},
      {55, Map55, kMap55Needs},
      {57, Map57, kMap57Needs},
      {58, Map58, kMap58Needs},
      {59, Map59, kMap59Needs},
      {60, Map60, kMap60Needs},
      {61, Map61, kMap61Needs},
      {63, Map63, kMap63Needs},
      {64, Map64, kMap64Needs},
      {65, Map65, kMap65Needs},
      {66, Map66, kMap66Needs},
      {72, Map72, kMap72Needs},
      {73, Map73, kMap73Needs},
      {74, Map74, kMap74Needs},
      {75, Map75, kMap75Needs},
      {76, Map76, kMap76Needs},
      {77, Map77, kMap77Needs},
      {79, Map79, kMap79Needs},
      {85, Map85, kMap85Needs},
      {86, Map86, kMap86Needs},
      {88, Map88, kMap88Needs},
      {89, MapWaterFactory, kWaterFactoryNeeds},
      {90, MapWaterFactory, kWaterFactoryNeeds},
      {91, MapWaterFactory, kWaterFactoryNeeds},
      {92, MapWaterFactory, kWaterFactoryNeeds},
      {94, Map94, kMap94Needs},
      {96, Map96, kMap96Needs},
      {97, Map97, kMap97Needs},
      {98, Map98, kMap98Needs},
      {99, Map99, kMap99Needs},
      {100, Map100, kMap100Needs},
      {101, MapWaterFactory, kWaterFactoryNeeds},
      {102, MapWaterFactory, kWaterFactoryNeeds},
      {103, MapWaterFactory, kMap103Needs},
      {104, MapWaterFactory, kMap104Needs},
      {106, Map106, kMap106Needs},
      {107, Map107, kMap107Needs},
      {111, Map111, kMap111Needs},
      {112, Map112, kMap112Needs},
      {116, Map116, kMap116Needs},
      {117, Map117, kMap117Needs},
      {128, Map128, kMap128Needs},
      {132, Map132, kMap132Needs},
      {139, Map139, kMap139Needs},
      {140, Map140, kMap140Needs},
      {141, Map141, kMap141Needs},
      {143, Map143, kMap143Needs},
      {146, Map146, kMap146Needs},
      {152, Map152, kMap152Needs},
      {153, Map153, kMap153Needs},
      {156, Map156, kMap156Needs},
      {159, Map159, kMap159Needs},
      {160, Map160, kMap160Needs},
      {161, Map161, kMap161Needs},
      {163, Map163, kMap163Needs},
      {166, Map166, kMap166Needs},
      {170, Map170, kMap170Needs},
      {171, Map171, kMap171Needs},
      {172, Map172, kMap172Needs},
      {175, Map175, kMap175Needs},
      {176, Map176, kMap176Needs},
      {179, Map179, kMap179Needs},
      {182, Map182, kMap182Needs},
      {185, Map185, kMap185Needs},
      {186, Map186, kMap186Needs},
      {190, Map190, kMap190Needs},
      {191, Map191, kMap191Needs},
      {194, Map194, kMap194Needs},
  };
  return registry;
}

std::array<MapReaction, kMapCount>& Table() {
  static std::array<MapReaction, kMapCount> table = [] {
    // Value-initialised, so every map not in the registry holds nullptr; a map listed twice would
    // keep the later reaction.
    std::array<MapReaction, kMapCount> t{};
    for (const ScriptedMap& s : Registry()) t[size_t(s.Map)] = s.Reaction;
    return t;
  }();
  return table;
}

bool ValidMap(int map) { return map >= 0 && map < kMapCount; }

}  // namespace

// Example: map 90 yields MapWaterFactory, while map 6 (not registered) and map -1 (invalid) both
// yield nullptr.
MapReaction FindMapReaction(int map) { return ValidMap(map) ? Table()[size_t(map)] : nullptr; }

// An invalid map also returns nullptr and changes nothing, so the result alone does not tell that
// case from a map that had no reaction.
MapReaction SetMapReaction(int map, MapReaction reaction) {
  if (!ValidMap(map)) return nullptr;
  MapReaction old = Table()[size_t(map)];
  Table()[size_t(map)] = reaction;
  return old;
}

const std::vector<ScriptedMap>& ScriptedMaps() { return Registry(); }

// Linear search of the registry that returns the first entry for the map. The pointer stays valid
// for the rest of the run because the registry is a static that is never rebuilt.
const ReactionNeeds* FindReactionNeeds(int map) {
  for (const ScriptedMap& s : Registry())
    if (s.Map == map) return &s.Needs;
  return nullptr;
}
