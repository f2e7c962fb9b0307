// The search of one route step: from a state of the world to a goal, over the character's states
// (route_model.h) and over the worlds that moves set off (items taken, gates passed, reactions,
// countdowns). States are expanded in order of time (polls), all worlds in step, so a goal is
// reached by the quickest way found and worlds born late are barely explored.
//
// A countdown's world is used only until a fifth of its time is left; then its expiry is run
// through the game on every map the character may be on, and the search goes on in the world it
// leaves (a character still inside a region whose countdown kills is lost there).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/route/route_model.h"

namespace route {

// Where a step is heading.
struct Goal {
  // A state from which the step's action can be taken.
  std::function<bool(const State&)> atState;
  // A move run through the game that reaches the goal (an item taken, the credits started).
  std::function<bool(const Outcome&)> atOutcome;
};

// A save the game made on the way (an SFlag taken, a save point).
struct SaveEvent {
  WorldState world;
  State state;
  std::string what;
};

// A Restrict gate with items passed on the way.
struct GateEvent {
  WorldState before;  // the world just before
  State near;         // where the character stood
  int d = 0;          // the direction of the step onto the gate
  int map = 0, x = 0, y = 0;
  std::vector<std::string> items;
};

struct SearchResult {
  bool found = false;
  bool gaveUp = false;  // the limits of the search were reached
  WorldState world;
  State state;
  int32_t time = 0;  // polls
  Outcome outcome;   // when the goal was reached by a move run through the game
  bool byOutcome = false;
  // Along the way found, in order.
  std::vector<SaveEvent> saves;
  std::vector<GateEvent> gates;
  std::vector<std::string> path;  // what happened, one line per world change
  // When not found: the states explored (for the report) and their worlds.
  size_t statesExplored = 0;
  size_t worldsExplored = 0;
};

struct SearchLimits {
  size_t maxStates = 40'000'000;
  size_t maxWorlds = 4000;
  // Only the world the search starts in: moves that would change it are not made.
  bool sameWorldOnly = false;
};

class Search {
 public:
  explicit Search(Model& model, SearchLimits limits = {});
  ~Search();
  SearchResult Run(const WorldState& start, const State& from, const Goal& goal);
  // After a failed Run: every state explored in any world, with that world, for the report.
  void ForEachExplored(const std::function<void(const WorldState&, const State&)>& f);

 private:
  struct Layer;
  int FindOrCreate(const WorldState& w, int32_t at, int parent, const std::string& how);
  void Expire(int index);
  void Chain(int index, SearchResult& r);

  Model& model_;
  SearchLimits limits_;
  std::vector<std::unique_ptr<Layer>> layers_;
};

}  // namespace route
