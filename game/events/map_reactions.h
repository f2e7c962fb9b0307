// Each map's own reactions to events (event tiles, cameras, Medusa Boxes, menu answers, the last
// fire, crumbling floor or cracked wall, arrivals by stairs): one small function per map, found
// by map number, so that a map's script can be added and tested on its own. Each is registered
// with what it needs from its map, which the world checks hold the maps to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/events/reaction_needs.h"

// Runs the map's reaction to event rv and returns the text for the speech box.
using MapReaction = std::string (*)(int32_t rv);

// A scripted map: its reaction and what the reaction needs from the map.
struct ScriptedMap {
  int16_t Map;
  MapReaction Reaction;
  const ReactionNeeds& Needs;
};

// Every scripted map, in map order, as the game registers them.
const std::vector<ScriptedMap>& ScriptedMaps();
// The needs of map `map`'s reaction; nullptr for a map that does not react.
const ReactionNeeds* FindReactionNeeds(int map);

// The reaction of map `map`; nullptr for a map that does not react (or outside 0..194).
MapReaction FindMapReaction(int map);

// Installs (or, with nullptr, removes) the reaction of a map and returns the one it replaces, so
// that a caller can put it back.
MapReaction SetMapReaction(int map, MapReaction reaction);
