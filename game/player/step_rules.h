// The decision of one arrow-key step, without doing it: whether the tiles on both sides allow it,
// the jump over a hole, the Fiveahead carry, the box push. The move routine carries out the plan
// with its sounds, messages and events; the route checker and the scenario walker plan their
// searches with the same function, so the three cannot disagree about a cell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the step rules read: the cells of the map the character is on, its items and its state.
class StepWorld {
 public:
  virtual ~StepWorld() = default;
  // The text of cell (x, y) of the character's map; x and y are inside the map. Valid until that
  // cell changes.
  virtual std::string_view Cell(int x, int y) const = 0;
  virtual bool Holds(std::string_view item) const = 0;
  virtual int32_t Equipped() const = 0;
  // OnWallTops as the move routine sees it after looking at the cell the character leaves.
  virtual bool OnWallTops() const = 0;
  // 1 + the slot of the present person standing on (x, y), 0 for none.
  virtual int16_t PersonAt(int x, int y) const = 0;
  // A lift is on (x, y).
  virtual bool LiftAt(int x, int y) const = 0;
};

// The rule that decided the step, in the order the move routine tries them.
enum class StepRule : uint8_t {
  OffMap,      // the step, the jump or the carry would leave the map: nothing happens
  LeaveFence,  // the cell left is closed on that side
  Person,      // a person stands there and speaks instead
  Lift,        // a lift carries the character over anything
  Raft,
  Passgate,  // with a Pass (the after-step effects take it)
  JetPack,
  Push,      // a Loose Box or Mirror Block: the push decides
  WallTops,  // walking on the wall tops
  FishSuit,
  Entry,  // the entry set of the direction
};

struct StepPlan {
  int d = 0;
  int fromX = 0, fromY = 0;
  // Where the rules judge the move: one cell on, or after a jump or a Fiveahead carry.
  int reachX = 0, reachY = 0;
  bool jumped = false;     // Jump Boots cleared one hole cell
  bool sign = false;       // the target is a sign: its text is shown
  bool fiveahead = false;  // a launcher carried the character five cells on
  StepRule rule = StepRule::Entry;
  bool allowed = false;
  int16_t person = 0;  // the person walked into (rule Person)
  // A push moves the box on the reached cell to (boxToX, boxToY); a box pushed into fire puts it
  // out, one pushed into a hole fills it.
  bool pushes = false;
  int boxToX = 0, boxToY = 0;
  bool boxIntoFire = false;
  bool boxIntoHole = false;
  // The top character the after-step effects get, and where the character then stands.
  char t = 0;
  int endX = 0, endY = 0;
  // False when nothing happened at all (OffMap): no after-step effects.
  bool afterStep = true;
};

// Plans the step from (x, y) in direction d (0 left, 1 up, 2 right, 3 down).
StepPlan PlanStep(const StepWorld& world, int x, int y, int d);

// The step rules over the live game: the current map, the inventory, the people and the lifts.
class GameStepWorld : public StepWorld {
 public:
  std::string_view Cell(int x, int y) const override;
  bool Holds(std::string_view item) const override;
  int32_t Equipped() const override;
  bool OnWallTops() const override;
  int16_t PersonAt(int x, int y) const override;
  bool LiftAt(int x, int y) const override;
};
