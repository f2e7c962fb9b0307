// The route checker: plays the route description leg by leg from the new-game start, through the
// SFlags to the credits; then proves that no save on the way is a trap (the rest of the route is
// reachable from every save, with the world as a loaded game or a lost try has it) and that every
// gate that takes lent tools back separates its two sides.
#pragma once

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "tools/route/route_file.h"
#include "tools/route/route_model.h"
#include "tools/route/route_search.h"

namespace route {

struct CheckOptions {
  bool traps = true;
  bool gates = true;
  bool verbose = false;
  // Stop after this leg (1-based; 0: all).
  size_t lastLeg = 0;
};

class Checker {
 public:
  // The model holds the loaded world; `out` gets the report.
  Checker(Model& model, const RouteFile& route, CheckOptions options, std::ostream& out);
  // True when the whole route holds; every problem is written to `out`.
  bool Run();

  // One leg from a world and a place; on success `world` and `state` become the leg's end.
  struct LegResult {
    bool ok = false;
    std::string error;  // why not
    std::vector<SaveEvent> saves;
    std::vector<GateEvent> gates;
    bool goalSaves = false;  // the leg's goal itself saved the game (an SFlag)
    int32_t polls = 0;
    size_t states = 0, worlds = 0;
    std::vector<std::string> path;  // the world changes on the way (for --verbose)
  };
  LegResult RunLeg(size_t index, WorldState& world, State& state);

 private:
  std::string Name(size_t index) const;
  std::string Diagnose(const Leg& leg, Search& search, const WorldState& world, const State& start);
  bool CheckTrapsAfter(size_t saveIndex);
  struct SaveRecord;
  bool CheckTrapsAfter(const SaveRecord& save, size_t saveIndex, std::ostream& out);
  bool CheckGate(const GateEvent& gate);
  // Every gate of the world (map 0's lessons aside) that takes items is passed by the route (and
  // so checked to separate its sides), a courtesy, or pending.
  bool CheckEveryGatePassed();
  // Every save point of the world is a save of the route (and so checked for a trap after it), or
  // pending.
  bool CheckEverySavePointReached();

  Model& model_;
  const RouteFile& route_;
  CheckOptions options_;
  std::ostream& out_;

  struct SaveRecord {
    size_t leg = 0;       // the leg during which the game saved
    bool isGoal = false;  // the save was that leg's goal
    SaveEvent event;
  };
  std::vector<SaveRecord> saves_;
  std::vector<GateEvent> gates_;
  std::set<int> pendingSeen_;  // lines of the pending faults the route met
  size_t end_ = 0;             // the legs checked: up to a pending break, or all
};

}  // namespace route
