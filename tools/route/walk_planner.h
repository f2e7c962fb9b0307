// The quickest way for the live character to a cell of its map, in arrow-key presses, planned with
// the route checker's movement model (the game's own step rules). velmora-sim's `walk` command
// presses the keys of the plan.
#pragma once

#include <string>
#include <vector>

#include "tools/route/route_model.h"

namespace route {

struct WalkAction {
  enum Kind {
    Step,  // press the arrow of direction d (boarding lift `lift` when not 0)
    Ride,  // stand on lift `lift` until it is on `to`
    Wait,  // press nothing: the tiles carry the character (or a lift picks it up)
  };
  Kind kind = Step;
  int d = 0;
  int lift = 0;
  State to;  // where the character is after the action
};

// Plans from the live character's place to (x, y) of its current map: a step onto the goal may
// set something off (an item, a tile, the edge of the map), the steps before it only walk.
// Returns false with the reason when there is no way.
bool PlanWalk(int x, int y, std::vector<WalkAction>& plan, std::string& why);

}  // namespace route
