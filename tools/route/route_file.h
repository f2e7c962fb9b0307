// The route description: the legs of the adventure in order, one per line, each with its goal
// (README.md in this folder explains the format for the world designers who extend it).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace route {

struct Leg {
  enum class Kind {
    Reach,    // reach MAP X Y
    Map,      // map MAP
    Item,     // item "NAME"
    SFlag,    // sflag N
    Talk,     // talk MAP X Y [answer A B ...]
    Open,     // open MAP X Y
    Push,     // push MAP X Y DIR [N]
    Throw,    // throw "ITEM" MAP X Y
    Destroy,  // destroy MAP SLOT
    Crumble,  // crumble MAP
    Credits,  // credits
  };
  Kind kind = Kind::Reach;
  int line = 0;
  std::string act;        // the act the leg belongs to ("II")
  std::vector<int> area;  // the maps the leg's search may enter (all when empty)
  int map = -1, x = -1, y = -1;
  int d = 0, count = 1;  // push: direction and number of pushes
  int slot = -1;         // destroy: the machine
  std::string item;      // item, sflag ("SFlag N"), throw
  std::vector<int> answers;
  std::string text;  // the line as written, for reports
  // `pending break "WHAT IT LACKS"` on the line before: the leg cannot be played until a world
  // issue mends its maps; the route is checked up to it (line of the pending entry, or 0).
  int pendingBreakLine = 0;
  std::string pendingBreak;
};

struct RouteFile {
  std::vector<Leg> legs;
  // Gates that progression.md calls a courtesy: they may be walked around.
  std::vector<std::vector<int>> courtesies;  // map, x, y
  // Known faults of maps being redesigned, with what they lack: gates that can still be walked
  // around (`pending gate`, also a gate the route does not pass yet) and saves that are still
  // traps (`pending trap`, the cell where the game saves). The lists only shrink: a listed fault
  // that is gone, or that the route no longer meets, is a failure until its line is struck.
  struct Pending {
    int map = 0, x = 0, y = 0;
    int line = 0;
    std::string why;
  };
  std::vector<Pending> pendingGates;
  std::vector<Pending> pendingTraps;
  // Save points of the world that the route does not reach yet (`pending save`), with why.
  std::vector<Pending> pendingSaves;
};

// Malformed lines throw this, naming the file and the line.
struct RouteFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

RouteFile ReadRouteFile(const std::string& path);
RouteFile ParseRoute(const std::string& text, const std::string& name);

}  // namespace route
