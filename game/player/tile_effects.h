// What the cell under the character does after every move (items, switches, teleports, stairs,
// warps, holes, fire, item gates, save points, crumbling floors), and what the character sees
// along its four lines of sight (fans, cameras, Medusa Boxes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/cell_store.h"

// t is the top character the move routine reached (one character).
void AfterStep(char t);

// The maps whose holes drop the character onto the map two globe rows below (elsewhere a hole
// ends the try).
bool HoleDropsToMapBelow(int map);

// What AfterStep would do on a cell, without doing it: one answer per group of its effects (the
// first that applies in each). Movement searches use it to tell plain floor from a cell that acts.
struct ArrivalEffects {
  enum class Mark : uint8_t { None, Sign, Teleport, RedSwitch, BlueSwitch, GreenSwitch, Passgate };
  enum class Item : uint8_t { None, Points, Item };
  enum class Ground : uint8_t {
    None,
    Fall,
    Burn,
    Upstair,
    Downstair,
    Warp,
    Event,
    Restrict,
    SavePoint,
  };
  Mark mark = Mark::None;
  Item item = Item::None;
  Ground ground = Ground::None;
  bool crumbles = false;
  bool Nothing() const {
    return (mark == Mark::None || mark == Mark::Sign) && item == Item::None &&
           ground == Ground::None && !crumbles;
  }
};
// c is the whole text of the cell, t the top character the move reached; liftUnder, equipped and
// flameBoots describe the character.
ArrivalEffects ArrivalEffectsOf(std::string_view c, char t, bool liftUnder, int32_t equipped,
                                bool flameBoots);
// A chest's rest is a number of points when it reads as one (sign, digits, a decimal point).
bool ReadPoints(const std::string& rest, double& value);
// The item gate of a Restrict tile at the character's cell.
void RestrictGate();
// The items the gate of a Restrict tile at (x, y) of `map` takes back; empty where no gate takes
// any.
std::vector<std::string> RestrictGateItems(int map, int x, int y);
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
