#include "game/player/step_rules.h"

#include <utility>

#include "game/core/game_state.h"
#include "game/events/person_at.h"
#include "game/hazards/lifts.h"
#include "game/player/inventory.h"
#include "world/tile_codes.h"

namespace {

bool Inside(int x, int y) { return x >= 0 && x < kMapColumns && y >= 0 && y < kMapRows; }

void Offset(int d, int& x, int& y) {
  if (d == 0) x -= 1;
  if (d == 1) y -= 1;
  if (d == 2) x += 1;
  if (d == 3) y += 1;
}

char Top(std::string_view cell) { return cell.empty() ? '\0' : cell[0]; }

bool InList(char c, std::string_view list) { return list.find(c) != std::string_view::npos; }

// The box push: the box stands on the reached cell and goes one cell on in direction d.
bool PlanPush(const StepWorld& w, StepPlan& p) {
  const int d = p.d;
  const int bx = p.reachX, by = p.reachY;
  if ((d == 0 && bx == 1) || (d == 1 && by == 1) || (d == 2 && bx == 118) || (d == 3 && by == 88))
    return false;
  int tx = bx, ty = by;
  Offset(d, tx, ty);
  const char u = Top(w.Cell(tx, ty));
  if (InList(u, kEntrySets[size_t(d)])) return false;
  p.pushes = true;
  p.boxToX = tx;
  p.boxToY = ty;
  p.boxIntoFire = InList(u, kBurning);
  p.boxIntoHole = InList(u, kHoleSet);
  // The box leaves its cell: what lay under it shows again.
  const std::string_view box = w.Cell(bx, by);
  p.t = box.size() > 1 ? box[1] : '\0';
  return true;
}

}  // namespace

StepPlan PlanStep(const StepWorld& w, int x, int y, int d) {
  StepPlan p;
  p.d = d;
  p.fromX = p.endX = p.reachX = x;
  p.fromY = p.endY = p.reachY = y;
  int nx = x, ny = y;
  Offset(d, nx, ny);
  if (!Inside(nx, ny)) {
    p.rule = StepRule::OffMap;
    p.afterStep = false;
    return p;
  }
  std::string_view target = w.Cell(nx, ny);

  // Jump Boots clear one hole cell; a jump that would land outside the map is not made.
  if (w.Holds("Jump Boots") && !w.LiftAt(nx, ny) && WholeTextTest(target, ";{|}")) {
    int lx = nx, ly = ny;
    Offset(d, lx, ly);
    if (Inside(lx, ly)) {
      nx = lx;
      ny = ly;
      target = w.Cell(nx, ny);
      p.jumped = true;
    }
  }

  bool onWallTops = w.OnWallTops();
  if (Top(target) == '?') {
    p.sign = true;
  } else if (target == CodeText(kFiveahead)) {
    int ex = nx, ey = ny;
    for (int i = 0; i < 5; ++i) Offset(d, ex, ey);
    if (!Inside(ex, ey)) {
      // A launcher that would throw the character off the map does nothing.
      p.rule = StepRule::OffMap;
      p.afterStep = false;
      return p;
    }
    nx = ex;
    ny = ey;
    p.fiveahead = true;
    onWallTops = true;
  }
  p.reachX = nx;
  p.reachY = ny;

  char t = Top(target);  // after a carry the rules still see the launcher
  p.t = t;
  const std::string_view oldCell = w.Cell(x, y);
  if (WholeTextTest(oldCell, kLeaveSets[size_t(d)])) {
    p.rule = StepRule::LeaveFence;
  } else if (const int16_t person = w.PersonAt(nx, ny); person != 0) {
    p.rule = StepRule::Person;
    p.person = person;
  } else if (w.LiftAt(nx, ny)) {
    p.rule = StepRule::Lift;
    p.allowed = true;
  } else if (InList(t, kRaftWater) && w.Holds("Raft")) {
    p.rule = StepRule::Raft;
    p.allowed = true;
  } else if (t == '/' && w.Holds("Pass")) {
    p.rule = StepRule::Passgate;
    p.allowed = true;
  } else if (w.Equipped() == -2 && !InList(t, kNoFlySet)) {
    p.rule = StepRule::JetPack;
    p.allowed = true;
  } else if (t == '$' || t == char(kMirrorBlock)) {
    p.rule = StepRule::Push;
    p.allowed = PlanPush(w, p);
  } else if (InList(t, kIndoorSet) && onWallTops) {  // the indoor list ends with the wall tops
    p.rule = StepRule::WallTops;
    p.allowed = true;
  } else if (w.Equipped() == 5) {
    p.rule = StepRule::FishSuit;
    p.allowed = InList(t, kSwimSet);
  } else {
    p.rule = StepRule::Entry;
    p.allowed = !InList(t, kEntrySets[size_t(d)]);
  }
  if (p.allowed) {
    p.endX = nx;
    p.endY = ny;
  } else {
    // A refused move steps back once: after a jump that leaves the character on the hole.
    p.endX = nx;
    p.endY = ny;
    Offset((d + 2) % 4, p.endX, p.endY);
  }
  return p;
}

std::string_view GameStepWorld::Cell(int x, int y) const {
  return std::as_const(Game.MapCells)(Game.CurrentMap, y, x);
}
bool GameStepWorld::Holds(std::string_view item) const { return FindItem(item); }
int32_t GameStepWorld::Equipped() const { return Game.Equipped; }
bool GameStepWorld::OnWallTops() const { return Game.OnWallTops != 0; }
int16_t GameStepWorld::PersonAt(int x, int y) const {
  return PersonAtCell(Game.CurrentMap, float(x), float(y));
}
bool GameStepWorld::LiftAt(int x, int y) const {
  return LiftAtCell(PositionPair{float(x), float(y)}) != 0;
}
