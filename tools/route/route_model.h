// The movement model of the route checker and the scenario walker: the character's states between
// two polls of the keys, the moves from one to the next by the game's own step rules
// (PlanStep, ArrivalEffectsOf, PlanEdgeCrossing), and everything else a move can set off
// (items, gates, reactions, stairs, warps, timers) run through the real game code on the live game
// state.
//
// The world is the live game world (Game.MapCells and the object tables) as the first load left
// it, plus a *layer*: the items held, the cells that differ from the loaded world, the people,
// sentries and machines, the hint flags, the running countdown and the escape flag. A search
// applies one layer at a time to the live state, expands the states of that layer, and reverts.
//
// What the model approximates (each is said again where it is coded):
// - Hazards that move (sentries and machines walking, waves, beasts, crawlers, cars, fire
//   spreading, the tide, the FSUP push) are left to the player's skill; a cell holding an active
//   sentry or machine is deadly, fire and holes are deadly as in the game.
// - Boxes are pushed only where the route says so; in a search a box is a wall.
// - Vehicles: the Jet Pack flies one cell per poll without inertia and can be put down and taken
//   up again anywhere (which refills it, as in the game); the Motorwheel rides two cells a poll in
//   any direction by the walking rules, turned at will without inertia (its fuel refilled by
//   equipping it again).
// - Lifts are boarded and left at any cell of their path at a poll; a ride costs the time the lift
//   needs between the two cells, the wait for it is not counted. Lifts are not used while the
//   escape mode stops them.
// - The Meta Wave is thrown along straight lines only (no mirrors); a sentry or machine it passes
//   is not hurt (a test holds the landing to the real wave code).
// - Plain closed doors are walked through as if they stood open (the player opens and closes them
//   at will, and nothing else changes); locks are opened by the O command with their key.
// - Crumbling floors are firm in a search; the route's `crumble` step wears them all down.
// - A point chest is plain floor (points open nothing).
// - Time is counted in polls (5 ticks): one step, one auto move, one equip per poll; turns and
//   the pause after the first step of a key press are not counted.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "game/core/game_state.h"
#include "game/player/tile_effects.h"

namespace route {

inline constexpr int kGlobeCellCount = kGlobeRows * kGlobeColumns;

// One cell's step in each direction, in the order left, up, right, down.
inline constexpr int kStepX[4] = {-1, 0, 1, 0};
inline constexpr int kStepY[4] = {0, -1, 0, 1};

enum Mode : uint8_t { kWalk = 0, kFly = 1, kSwim = 2, kOnLift = 3 };

// The character between two polls: where it is (the globe cell decides the map), how it moves.
struct State {
  uint8_t globe = 0;  // row * 17 + column
  uint8_t x = 0, y = 0;
  uint8_t facing = 0;  // kept only where it steers the character (ice, turn tiles); else 0
  uint8_t mode = kWalk;
  uint8_t wallTops = 0;
  uint8_t lift = 0;  // 1..10 while on a lift

  uint32_t Pack() const;
  static State Unpack(uint32_t packed);
  int Map() const;
  int GlobeX() const { return globe % kGlobeColumns; }
  int GlobeY() const { return globe / kGlobeColumns; }
};

// The people, sentries and machines of all maps.
struct Objects {
  std::array<Person, 51> people;
  std::array<Sentry, 125> sentries;
  std::array<Machine, 100> machines;
};

// Everything a layer fixes but the character's place. Times are in polls of the current search.
struct WorldState {
  std::vector<std::string> inventory;
  // Cells that differ from the loaded world: index (map * 10800 + row * 120 + column) and text,
  // sorted by index.
  std::vector<std::pair<int32_t, std::string>> diff;
  std::shared_ptr<const Objects> objects;
  std::array<int16_t, 20> hints{};
  // The running countdown: its map (XCnt), its length in ticks, and the ticks left when the search
  // began (0: none).
  int16_t xcnt = 0;
  int32_t timerTotal = 0;
  int32_t timerLeft = 0;
  bool escape = false;

  bool Holds(const std::string& item) const;
  int Count(const std::string& item) const;
};

// A cell index as used in WorldState::diff.
inline int32_t CellIndex(int map, int x, int y) {
  return map * kMapRows * kMapColumns + y * kMapColumns + x;
}

// What one press of a key (or one automatic move) does, as the model sees it.
struct MoveResult {
  enum Kind : uint8_t { kNothing, kState, kGame, kDies } kind = kNothing;
  State to;  // kState
  // kGame: the move sets something off; it is run through the real game code from `from`.
  State from;
  int d = 0;
  int boardLift = 0;  // the lift boarded by this move (0: none)
  bool open = false;  // the O command on the closed door or lock ahead (then the step)
  // kGame for what the character sees (a camera, a Medusa Box) or an air countdown starting:
  // `to` is where the step ends all the same.
  bool sets = false;
  // kGame for what the cell reached does (ArrivalEffects): `to` is the cell reached.
  bool arrives = false;
  ArrivalEffects arrival;
};

// What running a move (or a route action) through the real game code gave.
struct Outcome {
  bool dies = false;
  bool credits = false;  // the credits started
  bool saved = false;    // the game was saved (an SFlag or a save point)
  bool menuUnanswered = false;
  WorldState world;
  State state;
  std::string text;  // the texts shown, joined by " / "
};

class Model {
 public:
  // Takes the live game (loaded by FormLoad) as the loaded world. Music must be off.
  Model();
  // Moves only, over the live game as it stands (no worlds are applied and no move is run through
  // the game): what the scenario walker plans with.
  struct LiveGame {};
  explicit Model(LiveGame);
  ~Model();
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // The world as a search starts: the live game's own items, countdown and hints.
  WorldState CurrentWorld() const;
  // The place of the live game's character.
  State CurrentState() const;

  // Puts a world onto the live game state (and back to the loaded world with nullptr).
  void Apply(const WorldState* world);
  const WorldState* Applied() const { return applied_; }

  // The successors of a state within the applied world, each with its cost in polls. States of the
  // same world go to `same`; moves that set something off go to `game`.
  struct Next {
    State state;
    int cost = 1;
  };
  void Expand(const State& s, std::vector<Next>& same, std::vector<MoveResult>& game);

  // One key press (direction d) from s in the applied world; board: a lift on the target cell.
  MoveResult Move(const State& s, int d, int boardLift = 0);
  // The automatic moves after a poll (rapids, conveyors, mudslick, wind, ice, turn tiles); kNothing
  // when none moves the character.
  MoveResult AutoMoves(const State& s);

  // Runs a move through the real game code (KeyDown with the arrow key) from s in the applied
  // world, with the answers for menus that open; the applied world is left as it was.
  Outcome RunMove(const MoveResult& m, std::vector<int>* answers = nullptr);
  // Runs any action the same way: the live state is set to the world and s, then act() runs.
  Outcome RunGame(const State& s, const std::function<void()>& act,
                  std::vector<int>* answers = nullptr, int boardLift = 0);

  // The world as a loaded game (keepsOnly: keeps-state cells only) or a lost try would have it.
  WorldState Reloaded(const WorldState& w, bool keepHints) const;
  // The cell text of the loaded world.
  const std::string& BaseCell(int map, int x, int y) const;
  // The loaded world's file code of a cell keeps its state in a saved game.
  bool KeepsState(int map, int x, int y) const;
  // A layer key: equal worlds give equal keys. Without the hint flags, worlds that differ only
  // in which once-only hints were shown count as one.
  static uint64_t Key(const WorldState& w, bool withHints = true);
  static bool Same(const WorldState& a, const WorldState& b, bool withHints = true);

  // The ticks the running countdown has left at the moment the next move is run.
  void SetTimerLeft(int32_t ticks) { timerNow_ = ticks; }

  // The maps a search may enter (all when empty): a move onto another map is not made.
  void SetArea(const std::vector<int>& maps);
  bool InArea(int map) const { return area_[size_t(map)]; }

  // Treat this cell as a wall (the gate separation check); -1 for none.
  void BlockCell(int32_t cellIndex) { blocked_ = cellIndex; }

  // The cells of lift paths on a map (cell index within the map), per lift number 1..10.
  const std::vector<std::vector<int>>& LiftCells(int map);
  // Polls a ride on lift k of `map` takes from cell a to cell b (within-map indexes), -1 if never.
  int LiftRide(int map, int k, int a, int b);

  // The Meta Wave thrown from s in direction d: where it puts the character (false: nowhere).
  bool MetaLanding(const State& s, int d, State& landing);

  // Globe cells holding a map.
  static const std::vector<int>& GlobeCellsOf(int map);

 private:
  struct SightTable;
  struct LiftTable;
  const SightTable& Sight(int map);
  void TakeChanges(std::vector<uint32_t>& written, const WorldState& applied,
                   std::vector<std::pair<int32_t, std::string>>& diff);
  bool Deadly(int map, int x, int y);
  bool Escape() const;
  bool TimerRuns() const;
  void PreparePeople(int map);
  void FindPlainCodes();

  std::vector<std::string> base_;
  std::vector<uint8_t> keeps_;     // per cell: the file code keeps its state
  std::array<bool, 256> plain_{};  // one-byte cells whose arrival sets off nothing
  // Plain doors are walked through as if open (the searches; the walker opens them with O).
  bool doorsAtWill_ = false;
  bool throughDoor_ = false;
  std::shared_ptr<const Objects> baseObjects_;
  const WorldState* applied_ = nullptr;
  std::vector<std::pair<int32_t, std::string>> appliedOld_;  // base texts under the applied diff
  int32_t blocked_ = -1;
  std::array<bool, kMapCount> area_ = [] {
    std::array<bool, kMapCount> a{};
    a.fill(true);
    return a;
  }();
  std::unordered_map<uint64_t, std::unique_ptr<SightTable>> sight_;
  std::array<const SightTable*, kMapCount> sightNow_{};
  std::array<bool, kMapCount> baseSight_{};
  std::unordered_map<int, uint64_t> appliedMapHash_;
  int32_t timerNow_ = 0;
  std::unordered_map<int, std::unique_ptr<LiftTable>> lifts_;
  // People and hazards of the map last prepared.
  int peopleMap_ = -1;
  std::vector<std::array<int16_t, 3>> people_;  // x, y, slot + 1
  std::vector<int> hazards_;                    // cells with an active sentry or machine
  bool holdsJump_ = false, holdsRaft_ = false, holdsPass_ = false, holdsFlame_ = false,
       holdsIce_ = false, holdsJet_ = false, holdsFish_ = false, holdsMeta_ = false,
       holdsMotor_ = false;
  friend class ModelWorld;
};

// Visited states of one layer: a bit per state.
class Visited {
 public:
  // True when the state was not yet marked (and marks it).
  bool Mark(const State& s);
  bool Has(const State& s) const;
  // Every marked state.
  void ForEach(const std::function<void(const State&)>& f) const;
  size_t Count() const { return count_; }

 private:
  std::array<std::unique_ptr<uint32_t[]>, kGlobeCellCount> pages_;
  std::unordered_set<uint32_t> lifts_;
  size_t count_ = 0;
};

// Texts and positions for reports.
std::string Describe(const State& s);

}  // namespace route
