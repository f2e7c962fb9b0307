// The globe of maps and its regions: names, music, colour levels and tile-sheet bands, and the
// scrolling crossing from one map's edge onto the next map.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/game_state.h"

// Fills Game.Globe.
void InitGlobe();
// The region name of map mp; the empty text outside 0..194.
std::string GetGlobeAreaName(int mp);
// Applies the region of map mp, entered from map mprev: style band, name, and (when mprev is
// outside the region's music group) music and colour levels; starts the air countdown under water.
void GetGlobeData(int mp, int mprev);
// Where a character at p (facing `facing`, on globe cell `globe`) ends when the edge crossing
// runs: on the neighbouring map (crosses), one cell in from an edge of the globe's border, or
// where it stands.
struct EdgeCrossing {
  bool crosses = false;
  PositionPair position;
  PositionPair globe;
  int frames = 0;  // length of the scroll
};
EdgeCrossing PlanEdgeCrossing(PositionPair p, int32_t facing, PositionPair globe);
// Called after every move: when the character stands on an edge of the map, scrolls onto the
// neighbouring map of the globe.
void CrossMapEdge();
// The maps whose arrival starts the air countdown when none runs.
bool Underwater(int mp);
// Enters the map at the current globe position the way warps and stairs do: no scroll, same
// column and row.
void EnterGlobeCell();
