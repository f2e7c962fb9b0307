// The globe of maps and its regions: names, music, colour levels and tile-sheet bands, and the
// scrolling crossing from one map's edge onto the next map.
#pragma once

#include <cstdint>
#include <string>

// Fills Game.Globe.
void InitGlobe();
// The region name of map mp; the empty text outside 0..194.
std::string GetGlobeAreaName(int mp);
// Applies the region of map mp, entered from map mprev: style band, name, and (when mprev is
// outside the region's music group) music and colour levels; starts the air countdown under water.
void GetGlobeData(int mp, int mprev);
// Called after every move: when the character stands on an edge of the map, scrolls onto the
// neighbouring map of the globe.
void CrossMapEdge();
// Enters the map at the current globe position the way warps and stairs do: no scroll, same
// column and row.
void EnterGlobeCell();
