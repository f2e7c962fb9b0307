// What the cell under the character does after every move (items, switches, teleports, stairs,
// warps, holes, fire, item gates, save points, crumbling floors), and what the character sees
// along its four lines of sight (fans, cameras, Medusa Boxes).
#pragma once

#include <string>
#include <string_view>

#include "game/core/cell_store.h"

// t is the top character the move routine reached (one character).
void AfterStep(char t);
// The item gate of a Restrict tile at the character's cell.
void RestrictGate();
// Looks along the four directions: fills Seen and SeenPos, sets WindDirection, runs camera and
// Medusa events.
void ViewingObject();
// Swaps the lowered and raised gates of the colours set, on every cell of the map.
void SwitchGates(bool red, bool blue, bool green, int map);
// With enabled: a cell whose whole text is a becomes b and b becomes a. Returns the new text, or
// the empty text when nothing changed.
std::string SwapPair(CellTextRef cell, std::string_view a, std::string_view b, bool enabled);
// Every fsdown cell of the map rises and every FSUP cell sinks.
void ToggleFsTiles(int map);
// The floor a cleared cell (an opened passgate) takes from its neighbours.
std::string BackgroundFromNeighbours(int x, int y);
// Checkpoint and its colour levels from the current place.
void RecordCheckpoint();
