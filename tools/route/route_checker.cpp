/*
 * Checks that a route of legs can be played to the end in the game, and that no save along it
 * leaves the player stuck. Run plays the legs in order through RunLeg: each leg builds a goal from
 * its kind, a Search finds a way to the goal, and the leg's action is then run through the game,
 * carrying the world and state on to the next leg. Run records each distinct save and each gate
 * passed along the way. It then replays the route from every reloaded save to find traps, searches
 * around each gate with the gate blocked, and demands that every item-taking gate and save point
 * of the world is passed or listed as pending. The model holds one applied world by address at a
 * time, so each Apply(&world) is paired with Apply(nullptr) before that world changes or the leg
 * ends. Pending lines in the route file are held both ways: a listed fault that no longer occurs
 * is reported, so its line must be struck.
 */
#include "tools/route/route_checker.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "game/core/end_of_try.h"
#include "game/core/game_state.h"
#include "game/events/person_at.h"
#include "game/hazards/waves.h"
#include "game/player/commands.h"
#include "game/player/movement.h"
#include "game/player/tile_effects.h"
#include "world/tile_codes.h"

namespace route {

namespace {

// The position of each name is the value WaveIndex returns and the leg actions store in
// Game.Equipped. WaveIndex returns -1 for any name outside these seven.
constexpr const char* kWaveItems[] = {"Extinguisher", "Shock Wave", "Napalm",   "Freeze Beam",
                                      "Meta Wave",    "Fish Suit",  "Heat Beam"};

int WaveIndex(const std::string& item) {
  for (int i = 0; i < 7; ++i)
    if (item == kWaveItems[i]) return i;
  return -1;
}

// Indexed by the direction numbers that DirectionTo returns, 0 through 3.
const char* kDirectionNames[] = {"left", "up", "right", "down"};

bool OnMap(const State& s, int map) { return s.Map() == map; }

// Manhattan distance; for example, (3, 4) to (5, 1) is 2 + 3 = 5.
int Distance(int x0, int y0, int x1, int y1) { return std::abs(x0 - x1) + std::abs(y0 - y1); }

// The direction from (x0, y0) to the neighbouring cell (x1, y1), -1 when they are not neighbours.
int DirectionTo(int x0, int y0, int x1, int y1) {
  if (x1 == x0 - 1 && y1 == y0) return 0;
  if (x1 == x0 && y1 == y0 - 1) return 1;
  if (x1 == x0 + 1 && y1 == y0) return 2;
  if (x1 == x0 && y1 == y0 + 1) return 3;
  return -1;
}

// A straight line from (x0, y0) to (x1, y1) with nothing that stops a wave between: the direction
// to throw in, -1 when there is none.
int ClearLine(int map, int x0, int y0, int x1, int y1) {
  // Only cells in the same row or column, and not the same cell, can share a line. The direction
  // uses the same numbering as DirectionTo. The walk returns as soon as it steps onto the target,
  // so the target cell itself is never tested, and a neighbouring target is clear at once. For
  // example, (2, 5) to (2, 9) tests (2, 6), (2, 7) and (2, 8), then returns 3. A wave stopper, a
  // "_" cell, a curved mirror or a mirror block on the way gives -1.
  if (x0 != x1 && y0 != y1) return -1;
  if (x0 == x1 && y0 == y1) return -1;
  const int d = x1 < x0 ? 0 : y1 < y0 ? 1 : x1 > x0 ? 2 : 3;
  int x = x0, y = y0;
  for (;;) {
    x += kStepX[d];
    y += kStepY[d];
    if (x == x1 && y == y1) return d;
    const std::string_view c = std::as_const(Game.MapCells)(map, y, x);
    if (TopTest(c, kWaveStoppers) && !c.empty()) return -1;
    if (c == "_" || c == CodeText(kCurvedMirror) || (!c.empty() && uint8_t(c[0]) == kMirrorBlock))
      return -1;
  }
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The keeps-state part of a world: what a saved game carries.
std::vector<std::pair<int32_t, std::string>> KeptCells(const Model& m, const WorldState& w) {
  std::vector<std::pair<int32_t, std::string>> kept;
  for (const auto& e : w.diff) {
    const int map = e.first / (kMapRows * kMapColumns);
    const int i = e.first % (kMapRows * kMapColumns);
    if (m.KeepsState(map, i % kMapColumns, i / kMapColumns)) kept.push_back(e);
  }
  return kept;
}

// What would open a cell the character cannot enter.
std::string NeedOf(const std::string& cell, int x, int y) {
  // The tests run in this order and the first match wins. An empty cell or an unmatched code gives
  // "", which Diagnose ignores. Diagnose checks the result with world.Holds, so a need the start
  // world already holds is not reported.
  if (cell.empty()) return "";
  const uint8_t c = uint8_t(cell[0]);
  const std::string at = " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  if (InWaterFamily(c) || (c >= kRapL && c <= kRapD)) return "Raft or Fish Suit";
  if (kHoleSet.find(char(c)) != std::string::npos) return "Jump Boots";
  if (c == kPassgate) return "Pass";
  if (c == kRedLock) return "Red Key";
  if (c == kGreenLock) return "Green Key";
  if (c == kBlueLock) return "Blue Key";
  if (kBurning.find(char(c)) != std::string::npos) return "Flame Boots or a fire put out" + at;
  if (c == kCrackedWall) return "a Shock Wave at the Cracked Wall" + at;
  if (c == kLooseBox || c == kMirrorBlock) return "a box pushed" + at;
  if (c == kRedUp) return "the red gates lowered" + at;
  if (c == kBlueUp) return "the blue gates lowered" + at;
  if (c == kGreenUp) return "the green gates lowered" + at;
  return "";
}

}  // namespace

Checker::Checker(Model& model, const RouteFile& route, CheckOptions options, std::ostream& out)
    : model_(model), route_(route), options_(options), out_(out) {}

std::string Checker::Name(size_t index) const {
  const Leg& leg = route_.legs[index];
  std::ostringstream o;
  o << "leg " << index + 1 << " (";
  if (!leg.act.empty()) o << "act " << leg.act << ", ";
  o << "line " << leg.line << ": " << leg.text << ")";
  return o.str();
}

std::string Checker::Diagnose(const Leg& leg, Search& search, const WorldState& world,
                              const State& start) {
  // Where the leg is heading.
  int map = leg.map, gx = leg.x, gy = leg.y;
  // An item leg with no map of its own looks for a cell whose text starts with '!' and continues,
  // from its third character, with the item's name. Only maps inside the leg's area are searched,
  // all three loops stop at the first find, and the leg's start world is applied so its changed
  // cells are seen.
  if (leg.kind == Leg::Kind::Item || leg.kind == Leg::Kind::SFlag) {
    model_.Apply(&world);
    for (int m = 0; m < kMapCount && map < 0; ++m)
      for (int y = 0; y < kMapRows && map < 0 && model_.InArea(m); ++y)
        for (int x = 0; x < kMapColumns && map < 0; ++x) {
          const std::string_view c = std::as_const(Game.MapCells)(m, y, x);
          if (c.size() > 2 && c[0] == '!' && c.substr(2) == leg.item) {
            map = m;
            gx = x;
            gy = y;
          }
        }
    model_.Apply(nullptr);
    if (map < 0)
      return Describe(start) + ": no cell of " +
             (leg.area.empty() ? "the world" : "the leg's maps") + " holds " + leg.item +
             " (a reaction must place it)";
  }
  // The machine's position comes from the world's own copy of the objects when it has one,
  // otherwise from the game's current machines.
  if (leg.kind == Leg::Kind::Destroy) {
    const Objects* o = world.objects.get();
    const Machine& m = o ? o->machines[size_t(leg.slot)] : Game.Machines[size_t(leg.slot)];
    gx = Round(m.Pos.X);
    gy = Round(m.Pos.Y);
  }
  if (leg.kind == Leg::Kind::Credits) map = 172;
  // The explored state nearest to it.
  bool any = false;
  // Because best starts huge, the first explored state on the map is always taken, and a strict
  // comparison keeps the earliest of equally near states. When the leg names no cell, every
  // distance is 0, so that first state stays the nearest.
  int best = 1 << 30;
  State nearest;
  const WorldState* nearestWorld = nullptr;
  std::set<int> maps;
  search.ForEachExplored([&](const WorldState& w, const State& s) {
    maps.insert(s.Map());
    if (map < 0 || !OnMap(s, map)) return;
    const int dist = gx >= 0 ? Distance(s.x, s.y, gx, gy) : 0;
    if (dist < best) {
      best = dist;
      nearest = s;
      nearestWorld = &w;
      any = true;
    }
  });
  std::ostringstream o;
  if (!any) {
    // Reached when no explored state lies on the target map. The reached maps are listed in
    // ascending order, at most 30 of them before "...".
    o << Describe(start) << ": map " << map << " is never reached; the search reached maps";
    int shown = 0;
    for (int m : maps) {
      if (shown++ == 30) {
        o << " ...";
        break;
      }
      o << " " << m;
    }
    return o.str();
  }
  o << Describe(nearest) << ": no way on";
  // What blocks the explored cells around the nearest one.
  std::set<std::string> needs;
  // The nearest world is applied so that Game.MapCells shows that world's cells while they are
  // examined.
  model_.Apply(nearestWorld);
  search.ForEachExplored([&](const WorldState& w, const State& s) {
    if (&w != nearestWorld || !OnMap(s, map) || Distance(s.x, s.y, nearest.x, nearest.y) > 3)
      return;
    for (int d = 0; d < 4; ++d) {
      const int x = s.x + kStepX[d], y = s.y + kStepY[d];
      if (x < 0 || y < 0 || x >= kMapColumns || y >= kMapRows) continue;
      const std::string need = NeedOf(Game.MapCells(map, y, x), x, y);
      if (!need.empty() && !world.Holds(need)) needs.insert(need);
      if (Game.MapCells(map, y, x) == CodeText(kRestrict)) {
        const auto items = RestrictGateItems(map, x, y);
        std::string list;
        for (const auto& i : items) list += (list.empty() ? "" : ", ") + i;
        if (!items.empty())
          needs.insert("the items of the gate at (" + std::to_string(x) + ", " + std::to_string(y) +
                       "): " + list);
      }
    }
  });
  model_.Apply(nullptr);
  if (!needs.empty()) {
    o << "; needs ";
    bool first = true;
    for (const auto& n : needs) {
      o << (first ? "" : ", or ") << n;
      first = false;
    }
  }
  // The heading is added only when a target cell is known.
  if (gx >= 0) o << " (heading for map " << map << " (" << gx << ", " << gy << "))";
  return o.str();
}

Checker::LegResult Checker::RunLeg(size_t index, WorldState& world, State& state) {
  const Leg& leg = route_.legs[index];
  LegResult lr;
  Goal goal;
  // This copy of the world at the start of the leg is kept because world is replaced below. The
  // item goal and the save filter both compare item counts against it.
  const WorldState start = world;
  switch (leg.kind) {
    case Leg::Kind::Reach:
      goal.atState = [&](const State& s) {
        return OnMap(s, leg.map) && s.x == leg.x && s.y == leg.y;
      };
      break;
    case Leg::Kind::Map:
      goal.atState = [&](const State& s) { return OnMap(s, leg.map); };
      break;
    case Leg::Kind::Item:
    case Leg::Kind::SFlag:
      // Met by any outcome that raises the item's count above the start. For example, holding one
      // at the start and two after the outcome counts.
      goal.atOutcome = [&](const Outcome& o) {
        return o.world.Count(leg.item) > start.Count(leg.item);
      };
      break;
    case Leg::Kind::Talk:
      // The player must stand next to the target cell, not flying, and a person must be at that
      // cell.
      goal.atState = [&](const State& s) {
        return OnMap(s, leg.map) && s.mode != kFly && Distance(s.x, s.y, leg.x, leg.y) == 1 &&
               PersonAtCell(leg.map, float(leg.x), float(leg.y)) != 0;
      };
      break;
    case Leg::Kind::Open:
      goal.atState = [&](const State& s) {
        return OnMap(s, leg.map) && s.mode != kFly && Distance(s.x, s.y, leg.x, leg.y) == 1;
      };
      break;
    case Leg::Kind::Push: {
      // The goal is the cell on the far side of the box from the push. For d = 0 the player stands
      // at x + 1 and pushes toward x. bx and by are captured by copy because they leave scope when
      // this case ends.
      int bx = leg.x, by = leg.y;
      if (leg.d == 0) ++bx;
      if (leg.d == 1) ++by;
      if (leg.d == 2) --bx;
      if (leg.d == 3) --by;
      goal.atState = [&, bx, by](const State& s) {
        return OnMap(s, leg.map) && s.mode == kWalk && s.x == bx && s.y == by;
      };
      break;
    }
    case Leg::Kind::Throw:
      goal.atState = [&](const State& s) {
        return OnMap(s, leg.map) && (s.mode == kWalk || s.mode == kSwim) &&
               ClearLine(leg.map, s.x, s.y, leg.x, leg.y) >= 0;
      };
      break;
    case Leg::Kind::Destroy:
      // This reads Game.Machines while the search runs. Once the machine is inactive, any state on
      // the map meets the goal.
      goal.atState = [&](const State& s) {
        if (!OnMap(s, leg.map) || s.mode == kFly) return false;
        const Machine& m = Game.Machines[size_t(leg.slot)];
        if (!m.Active) return true;
        return ClearLine(leg.map, s.x, s.y, Round(m.Pos.X), Round(m.Pos.Y)) >= 0;
      };
      break;
    case Leg::Kind::Crumble:
      // Any walking state on the map starts the leg; whether every crumbling cell can be reached
      // is checked after the search.
      goal.atState = [&](const State& s) { return OnMap(s, leg.map) && s.mode == kWalk; };
      break;
    case Leg::Kind::Credits:
      goal.atOutcome = [](const Outcome& o) { return o.credits; };
      break;
  }
  // A throw with nothing to throw fails before any search.
  if (leg.kind == Leg::Kind::Throw && !world.Holds(leg.item)) {
    lr.error = Describe(state) + ": the route throws " + leg.item + " but holds none";
    return lr;
  }
  // The search is limited to the leg's maps, and the limit is cleared again at the end of a leg
  // whose search succeeds.
  model_.SetArea(leg.area);
  Search search(model_);
  SearchResult r = search.Run(world, state, goal);
  lr.states = r.statesExplored;
  lr.worlds = r.worldsExplored;
  if (!r.found) {
    lr.error = Diagnose(leg, search, world, state);
    if (r.gaveUp)
      lr.error += " (the search gave up after " + std::to_string(lr.states) + " states in " +
                  std::to_string(lr.worlds) + " worlds)";
    return lr;
  }
  lr.polls = r.time;
  lr.path = r.path;
  lr.saves = r.saves;
  lr.gates = r.gates;
  // A goal met by an outcome carries that outcome's world and state forward; otherwise the found
  // state and its world are carried.
  if (r.byOutcome) {
    world = r.outcome.world;
    state = r.outcome.state;
    lr.goalSaves = r.outcome.saved;
    // This removes saves with the same packed state and world as the goal's save, and any save
    // whose world already holds more of the leg's item than the start did. The goal's save is then
    // appended last, which Run reads through goalSaves to mark it as the goal's.
    if (lr.goalSaves) {
      // The goal's own save comes last; the saves of other ways onto the goal at the same poll
      // (from another side) are the same save.
      std::erase_if(lr.saves, [&](const SaveEvent& e) {
        return (e.state.Pack() == r.outcome.state.Pack() &&
                Model::Same(e.world, r.outcome.world)) ||
               (!leg.item.empty() && e.world.Count(leg.item) > start.Count(leg.item));
      });
      lr.saves.push_back(SaveEvent{r.outcome.world, r.outcome.state, leg.text});
    }
  } else {
    world = r.world;
    state = r.state;
  }
  // The action of the leg, through the game.
  model_.Apply(&world);
  model_.SetTimerLeft(world.timerLeft);
  // An outcome that ends the try fails the leg. Otherwise its save, if any, is recorded and its
  // world and state become current.
  auto finish = [&](const Outcome& o) -> bool {
    if (o.dies) {
      lr.error = Describe(state) + ": " + leg.text + " ends the try";
      return false;
    }
    if (o.saved) lr.saves.push_back(SaveEvent{o.world, o.state, leg.text});
    world = o.world;
    state = o.state;
    return true;
  };
  bool ok = true;
  switch (leg.kind) {
    case Leg::Kind::Talk: {
      // The player is turned to face the person. The answers are handed over by pointer, and any
      // left afterwards mean fewer menus opened than the route answers. Empty text means nobody
      // spoke.
      const int d = DirectionTo(state.x, state.y, leg.x, leg.y);
      std::vector<int> answers = leg.answers;
      State from = state;
      from.facing = uint8_t(d);
      const Outcome o = model_.RunGame(
          from, [d] { KeyDown(37 + d); }, &answers);
      if (o.text.empty()) {
        lr.error = Describe(state) + ": nobody answers at (" + std::to_string(leg.x) + ", " +
                   std::to_string(leg.y) + ")";
        ok = false;
      } else if (o.menuUnanswered) {
        lr.error = Describe(state) + ": a menu opens that the route does not answer: " + o.text;
        ok = false;
      } else if (!answers.empty()) {
        lr.error = Describe(state) + ": fewer menus open than the route answers: " + o.text;
        ok = false;
      } else {
        ok = finish(o);
      }
      break;
    }
    case Leg::Kind::Open: {
      const int d = DirectionTo(state.x, state.y, leg.x, leg.y);
      State from = state;
      from.facing = uint8_t(d);
      const Outcome o = model_.RunGame(from, [] { KeyPress('O'); });
      // The target cell's text is read from the diff when it is there, otherwise from the base
      // map. If the text is the same before and after, the O key opened nothing.
      const int32_t i = CellIndex(leg.map, leg.x, leg.y);
      auto text = [&](const WorldState& w) {
        for (const auto& e : w.diff)
          if (e.first == i) return e.second;
        return model_.BaseCell(leg.map, leg.x, leg.y);
      };
      if (text(o.world) == text(world)) {
        lr.error = Describe(state) + ": O opens nothing at (" + std::to_string(leg.x) + ", " +
                   std::to_string(leg.y) + ")";
        ok = false;
      } else {
        ok = finish(o);
      }
      break;
    }
    case Leg::Kind::Push:
      // Each of the count pushes must move the player exactly one cell in direction d and must
      // change the world. For example, d = 2 from (5, 3) must end at (6, 3). The first push that
      // fails ends the leg.
      for (int n = 0; n < leg.count && ok; ++n) {
        State from = state;
        from.facing = uint8_t(leg.d);
        const Outcome o = model_.RunGame(from, [d = leg.d] { KeyDown(37 + d); });
        int ex = from.x, ey = from.y;
        if (leg.d == 0) --ex;
        if (leg.d == 1) --ey;
        if (leg.d == 2) ++ex;
        if (leg.d == 3) ++ey;
        if (o.state.x != ex || o.state.y != ey || Model::Same(o.world, world)) {
          lr.error = Describe(state) + ": push " + std::to_string(n + 1) + " " +
                     kDirectionNames[leg.d] + " does not move the box";
          ok = false;
          break;
        }
        ok = finish(o);
        // The world changed in place: the model keeps what it applied by address, so let go of
        // it before applying the pushed box's world for the next push.
        model_.Apply(nullptr);
        model_.Apply(&world);
      }
      break;
    case Leg::Kind::Throw: {
      // The direction is valid here because the goal required a clear line. After the throw,
      // projectiles are stepped up to 240 times while any of the first three waves is still
      // active.
      const int d = ClearLine(leg.map, state.x, state.y, leg.x, leg.y);
      const int kind = WaveIndex(leg.item);
      State from = state;
      from.facing = uint8_t(d);
      const Outcome o = model_.RunGame(from, [d, kind] {
        Game.Facing = d;
        Game.Equipped = kind;
        ThrowEquipped();
        for (int i = 0;
             i < 240 && (Game.Waves[0].Active || Game.Waves[1].Active || Game.Waves[2].Active); ++i)
          MoveAllProjies();
      });
      // The throw counts only if it changes the world or moves the player.
      if (Model::Same(o.world, world) && o.state.x == state.x && o.state.y == state.y) {
        lr.error = Describe(state) + ": the " + leg.item + " thrown " + kDirectionNames[d] +
                   " changes nothing";
        ok = false;
      } else {
        ok = finish(o);
      }
      break;
    }
    case Leg::Kind::Destroy: {
      const Machine& m = Game.Machines[size_t(leg.slot)];
      // A machine that is already inactive ends the leg with no action.
      if (!m.Active) break;
      const int d = ClearLine(leg.map, state.x, state.y, Round(m.Pos.X), Round(m.Pos.Y));
      int kind = -1;
      // The first held wave is chosen in index order 1, 6, 2, 3, 5 of kWaveItems. The game then
      // throws up to 80 times, stopping as soon as the machine is inactive.
      for (int k : {1, 6, 2, 3, 5})
        if (kind < 0 && world.Holds(kWaveItems[k])) kind = k;
      if (kind < 0) {
        lr.error = Describe(state) + ": no wave to destroy machine " + std::to_string(leg.slot);
        ok = false;
        break;
      }
      State from = state;
      from.facing = uint8_t(d);
      const int slot = leg.slot;
      const Outcome o = model_.RunGame(from, [d, kind, slot] {
        for (int n = 0; n < 80 && Game.Machines[size_t(slot)].Active; ++n) {
          Game.Facing = d;
          Game.Equipped = kind;
          ThrowEquipped();
          for (int i = 0;
               i < 240 && (Game.Waves[0].Active || Game.Waves[1].Active || Game.Waves[2].Active);
               ++i)
            MoveAllProjies();
        }
      });
      const Objects* after = o.world.objects.get();
      // Success is read from the outcome world's own objects; an outcome without them counts as a
      // failure.
      if (!after || after->machines[size_t(slot)].Active) {
        lr.error = Describe(state) + ": the waves do not destroy machine " + std::to_string(slot);
        ok = false;
      } else {
        ok = finish(o);
      }
      break;
    }
    case Leg::Kind::Crumble: {
      // Every crumbling floor of the map must be within reach.
      Search flood(model_, SearchLimits{40'000'000, 1, true});
      std::vector<std::pair<int, int>> cells;
      for (int y = 0; y < kMapRows; ++y)
        for (int x = 0; x < kMapColumns; ++x)
          if (TopTest(Game.MapCells(leg.map, y, x), kCrumblingSet) &&
              !Game.MapCells(leg.map, y, x).empty())
            cells.push_back({x, y});
      if (cells.empty()) {
        lr.error = "map " + std::to_string(leg.map) + " has no crumbling floor";
        ok = false;
        break;
      }
      Goal none;
      none.atState = [](const State&) { return false; };
      flood.Run(world, state, none);
      std::set<std::pair<int, int>> reached;
      flood.ForEachExplored([&](const WorldState&, const State& s) {
        if (OnMap(s, leg.map)) reached.insert({s.x, s.y});
      });
      for (auto [x, y] : cells)
        if (!reached.count({x, y})) {
          lr.error = Describe(state) + ": the crumbling floor at (" + std::to_string(x) + ", " +
                     std::to_string(y) + ") is out of reach";
          ok = false;
        }
      if (!ok) break;
      // The world is applied again after the flood search. For each crumbling cell, the player is
      // then placed on it and stepped up to three times, stopping once the cell no longer tests as
      // crumbling.
      model_.Apply(&world);
      const Outcome o = model_.RunGame(state, [cells] {
        for (auto [x, y] : cells)
          for (int n = 0; n < 3; ++n) {
            CellTextRef c = Game.MapCells(Game.CurrentMap, y, x);
            if (!TopTest(c, kCrumblingSet) || c.empty()) break;
            Game.PlayerPos = PositionPair{float(x), float(y)};
            AfterStep(c[0]);
          }
      });
      ok = finish(o);
      break;
    }
    case Leg::Kind::Credits: {
      const Outcome o = model_.RunGame(state, [] {
        Frame.DXMode = kModeCredits;
        Frame.CreditsScroll = Currency(68) - Currency(0.0625);
        TheCredits();
      });
      ok = finish(o);
      break;
    }
    default:
      break;
  }
  // The world and the area limit are released so the next leg or trap replay starts from nothing
  // applied.
  model_.Apply(nullptr);
  model_.SetArea({});
  lr.ok = ok;
  return lr;
}

bool Checker::CheckTrapsAfter(size_t saveIndex) {
  const SaveRecord& save = saves_[saveIndex];
  // The last pending trap listed at the save's position applies. Marking it as seen lets Run
  // report pending traps that no save meets.
  const RouteFile::Pending* pending = nullptr;
  for (const auto& p : route_.pendingTraps)
    if (p.map == save.event.state.Map() && p.x == save.event.state.x && p.y == save.event.state.y)
      pending = &p;
  if (pending) pendingSeen_.insert(pending->line);
  std::ostringstream report;
  const bool ok = CheckTrapsAfter(save, saveIndex, report);
  // A save that is not pending prints its report and returns the check's result. A pending save
  // that passes is no longer a trap, so it fails until its line is struck. A pending save that
  // still breaks is expected and passes.
  if (!pending) {
    out_ << report.str();
    return ok;
  }
  if (ok) {
    out_ << "route: the save at " << Describe(save.event.state) << " in " << Name(save.leg)
         << " is no trap now: strike its pending line " << pending->line << "\n";
    return false;
  }
  if (options_.verbose)
    out_ << "route: pending (line " << pending->line << "): " << pending->why << ": "
         << report.str();
  return true;
}

bool Checker::CheckTrapsAfter(const SaveRecord& save, size_t saveIndex, std::ostream& out) {
  bool ok = true;
  bool anyHint = false;
  // Every save is replayed as a loaded game. It is also replayed after a lost try when any hint
  // counter is non-zero.
  for (int16_t h : save.event.world.hints) anyHint = anyHint || h != 0;
  for (int variant = 0; variant < (anyHint ? 2 : 1); ++variant) {
    const bool lostTry = variant == 1;
    WorldState world = model_.Reloaded(save.event.world, lostTry);
    State state = save.event.state;
    // The reloaded player always starts walking, facing direction 0, with wallTops and lift
    // cleared.
    state.mode = kWalk;
    state.wallTops = 0;
    state.lift = 0;
    state.facing = 0;
    bool converged = false;
    // When the save is the goal's own save, its leg is already done, so the replay starts at the
    // next leg. The replay stops at end_, at lastLeg, or once it converges.
    for (size_t i = save.isGoal ? save.leg + 1 : save.leg; i < end_ && !converged; ++i) {
      if (options_.lastLeg && i >= options_.lastLeg) break;
      LegResult lr = RunLeg(i, world, state);
      if (!lr.ok) {
        out << "route: trap after the save at " << Describe(save.event.state) << " in "
            << Name(save.leg) << (lostTry ? ", after a lost try" : ", in a loaded game") << ": "
            << Name(i) << ": " << lr.error << "\n";
        ok = false;
        break;
      }
      // The same save as the main route's: from there on that save's own check holds.
      std::vector<SaveEvent> seen = lr.saves;
      // The replay has converged when it reaches a later save of the main route in the same leg
      // with the same packed state, the same inventory in any order, and the same kept cells. From
      // there on, that later save's own check covers the rest.
      for (const SaveEvent& e : seen) {
        for (size_t k = saveIndex + 1; k < saves_.size(); ++k) {
          const SaveRecord& m = saves_[k];
          if (m.leg != i || m.event.state.Pack() != e.state.Pack()) continue;
          if (Sorted(m.event.world.inventory) != Sorted(e.world.inventory)) continue;
          if (KeptCells(model_, m.event.world) != KeptCells(model_, e.world)) continue;
          converged = true;
        }
      }
    }
    if (!ok) break;
  }
  return ok;
}

bool Checker::CheckGate(const GateEvent& gate) {
  // A gate listed as a courtesy is not checked at all.
  for (const auto& c : route_.courtesies)
    if (c[0] == gate.map && c[1] == gate.x && c[2] == gate.y) return true;
  const RouteFile::Pending* pending = nullptr;
  for (const auto& p : route_.pendingGates)
    if (p.map == gate.map && p.x == gate.x && p.y == gate.y) pending = &p;
  if (pending) pendingSeen_.insert(pending->line);
  // (fx, fy) is the cell one step past the gate in direction d.
  int fx = gate.x, fy = gate.y;
  if (gate.d == 0) --fx;
  if (gate.d == 1) --fy;
  if (gate.d == 2) ++fx;
  if (gate.d == 3) ++fy;
  // The gate cell is blocked, and the search runs from the state and world just before the gate
  // toward that cell. BlockCell(-1) lifts the block afterwards.
  model_.BlockCell(CellIndex(gate.map, gate.x, gate.y));
  Search search(model_, SearchLimits{40'000'000, 1, true});
  Goal goal;
  const int map = gate.map;
  goal.atState = [&](const State& s) { return OnMap(s, map) && s.x == fx && s.y == fy; };
  const SearchResult r = search.Run(gate.before, gate.near, goal);
  model_.BlockCell(-1);
  std::string items;
  for (const auto& i : gate.items) items += (items.empty() ? "" : ", ") + i;
  // If the far cell cannot be reached with the gate blocked, the gate really separates its two
  // sides. A pending line for such a gate has to be struck.
  if (!r.found) {
    if (!pending) return true;
    out_ << "route: the gate of map " << gate.map << " (" << gate.x << ", " << gate.y
         << ") that takes back " << items << " separates its two sides now: strike its pending "
         << "line " << pending->line << "\n";
    return false;
  }
  if (pending) {
    if (options_.verbose)
      out_ << "route: pending (line " << pending->line << "): the gate of map " << gate.map << " ("
           << gate.x << ", " << gate.y << ") can still be walked around: " << pending->why << "\n";
    return true;
  }
  out_ << "route: the gate of map " << gate.map << " (" << gate.x << ", " << gate.y
       << ") that takes back " << items << " can be walked around: from " << Describe(gate.near)
       << " to (" << fx << ", " << fy << ") without it\n";
  return false;
}

bool Checker::CheckEveryGatePassed() {
  bool ok = true;
  std::set<std::tuple<int, int, int>> world;
  // This collects every Restrict cell of the base maps from map 1 on whose gate takes items.
  for (int m = 1; m < kMapCount; ++m)
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x) {
        if (model_.BaseCell(m, x, y) != CodeText(kRestrict)) continue;
        const auto items = RestrictGateItems(m, x, y);
        if (!items.empty()) world.insert({m, x, y});
      }
  for (const auto& p : route_.pendingGates)
    if (!world.count({p.map, p.x, p.y})) {
      out_ << "route: the pending gate of map " << p.map << " (" << p.x << ", " << p.y
           << ") on line " << p.line << " is no gate that takes items: strike its line\n";
      ok = false;
    }
  // Each such gate must be passed by the route, or be listed as a courtesy or as pending.
  for (const auto& [m, x, y] : world) {
    bool passed = false;
    for (const GateEvent& g : gates_) passed = passed || (g.map == m && g.x == x && g.y == y);
    bool listed = false;
    for (const auto& c : route_.courtesies)
      listed = listed || (c[0] == m && c[1] == x && c[2] == y);
    for (const auto& p : route_.pendingGates)
      listed = listed || (p.map == m && p.x == x && p.y == y);
    if (passed || listed) continue;
    std::string items;
    for (const auto& i : RestrictGateItems(m, x, y)) items += (items.empty() ? "" : ", ") + i;
    out_ << "route: the gate of map " << m << " (" << x << ", " << y << ") that takes back "
         << items << " is not passed by the route: lead the route through it, or list it as "
         << "`pending gate` with what its map lacks\n";
    ok = false;
  }
  return ok;
}

bool Checker::CheckEverySavePointReached() {
  bool ok = true;
  // A save point counts as reached when any recorded save stands on it.
  auto reached = [&](int m, int x, int y) {
    for (const SaveRecord& r : saves_)
      if (r.event.state.Map() == m && r.event.state.x == x && r.event.state.y == y) return true;
    return false;
  };
  const std::string code = CodeText(kSavePoint);
  // A pending save must name a real save point that the route does not reach. Otherwise its line
  // must be struck.
  for (const auto& p : route_.pendingSaves) {
    if (model_.BaseCell(p.map, p.x, p.y) != code) {
      out_ << "route: the pending save of map " << p.map << " (" << p.x << ", " << p.y
           << ") on line " << p.line << " is no save point: strike its line\n";
      ok = false;
    } else if (reached(p.map, p.x, p.y)) {
      out_ << "route: the save point of map " << p.map << " (" << p.x << ", " << p.y
           << ") is reached by the route now (and checked for a trap after it): strike its "
           << "pending line " << p.line << "\n";
      ok = false;
    }
  }
  for (int m = 0; m < kMapCount; ++m)
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x) {
        if (model_.BaseCell(m, x, y) != code || reached(m, x, y)) continue;
        bool listed = false;
        for (const auto& p : route_.pendingSaves)
          listed = listed || (p.map == m && p.x == x && p.y == y);
        if (listed) continue;
        out_ << "route: the save point of map " << m << " (" << x << ", " << y
             << ") is not reached by the route, so nothing proves it is no trap: add a leg that "
             << "steps on it (`reach " << m << " " << x << " " << y << "`), or list it as "
             << "`pending save` with why\n";
        ok = false;
      }
  return ok;
}

bool Checker::Run() {
  const auto t0 = std::chrono::steady_clock::now();
  WorldState world = model_.CurrentWorld();
  State state = model_.CurrentState();
  bool ok = true;
  size_t legs = 0;
  // end_ starts at the full length of the route, and trap replays stop there.
  end_ = route_.legs.size();
  for (size_t i = 0; i < route_.legs.size(); ++i) {
    if (options_.lastLeg && i >= options_.lastLeg) break;
    const size_t savesBefore = saves_.size();
    const auto legStart = std::chrono::steady_clock::now();
    LegResult lr = RunLeg(i, world, state);
    const auto legMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - legStart)
                           .count();
    const Leg& leg = route_.legs[i];
    // A leg with a pending break is expected to fail. If it holds now, the run stops with a
    // failure. If it fails as expected, the checked route ends just before it, which also bounds
    // the trap replays.
    if (leg.pendingBreakLine) {
      if (lr.ok) {
        out_ << "route: " << Name(i) << " holds now: strike its pending break on line "
             << leg.pendingBreakLine << "\n";
        return false;
      }
      if (options_.verbose)
        out_ << "route: pending (line " << leg.pendingBreakLine << "): " << leg.pendingBreak << ": "
             << Name(i) << ": " << lr.error << "\n";
      out_ << "route: checked up to " << Name(i) << ", which waits for its maps ("
           << leg.pendingBreak << ")\n";
      end_ = i;
      break;
    }
    // The first leg that breaks ends the run, and no trap or gate checks follow.
    if (!lr.ok) {
      out_ << "route: " << Name(i) << ": " << lr.error << "\n";
      return false;
    }
    ++legs;
    for (size_t k = 0; k < lr.saves.size(); ++k) {
      // The same save reached from another side (or again) is checked once.
      const SaveEvent& e = lr.saves[k];
      // Saves count as the same when their globe, x, y and world match. Only the last save of a
      // leg whose goal saved is marked as the goal's.
      const bool again = std::any_of(saves_.begin(), saves_.end(), [&](const SaveRecord& r) {
        return r.event.state.globe == e.state.globe && r.event.state.x == e.state.x &&
               r.event.state.y == e.state.y && Model::Same(r.event.world, e.world);
      });
      if (again) continue;
      SaveRecord rec;
      rec.leg = i;
      rec.event = lr.saves[k];
      rec.isGoal = lr.goalSaves && k + 1 == lr.saves.size();
      saves_.push_back(rec);
    }
    for (const GateEvent& g : lr.gates) gates_.push_back(g);
    if (options_.verbose)
      out_ << Name(i) << ": " << Describe(state) << " after " << lr.polls << " polls (" << lr.states
           << " states, " << lr.worlds << " worlds, " << legMs << " ms)"
           << (saves_.size() > savesBefore ? ", saved" : "") << "\n";
    if (options_.verbose) {
      for (const std::string& p : lr.path) out_ << "    " << p << "\n";
      out_ << "    holding:";
      for (const std::string& item : world.inventory) out_ << " \"" << item << "\"";
      out_ << "\n";
    }
  }
  const auto t1 = std::chrono::steady_clock::now();
  // Trap replays look at saves recorded after their own, so they wait until every leg has run.
  // Writing ok = check && ok runs every check even after an earlier failure.
  if (options_.traps)
    for (size_t k = 0; k < saves_.size(); ++k) ok = CheckTrapsAfter(k) && ok;
  const auto t2 = std::chrono::steady_clock::now();
  size_t gatesChecked = 0;
  if (options_.gates) {
    for (const GateEvent& g : gates_) {
      ok = CheckGate(g) && ok;
      ++gatesChecked;
    }
    // A pending fault the route never meets cannot be held to anything: its line goes too.
    const bool whole = !options_.lastLeg && end_ == route_.legs.size();
    if (whole && options_.traps)
      for (const auto& p : route_.pendingTraps)
        if (!pendingSeen_.count(p.line)) {
          out_ << "route: the pending trap at map " << p.map << " (" << p.x << ", " << p.y
               << ") on line " << p.line << " is not a save of the route: strike its line\n";
          ok = false;
        }
    if (whole)
      for (const auto& p : route_.pendingGates)
        if (!pendingSeen_.count(p.line)) {
          out_ << "route: the pending gate of map " << p.map << " (" << p.x << ", " << p.y
               << ") on line " << p.line << " is not passed by the route: strike its line\n";
          ok = false;
        }
    if (!options_.lastLeg) ok = CheckEveryGatePassed() && ok;
  }
  // The save-point coverage check needs both the trap checks and the whole route.
  if (options_.traps && !options_.lastLeg) ok = CheckEverySavePointReached() && ok;
  const auto t3 = std::chrono::steady_clock::now();
  auto ms = [](auto a, auto b) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count();
  };
  // The three timings cover the legs, the trap replays, and the gate and coverage checks.
  out_ << "route: " << legs << " legs in " << ms(t0, t1) << " ms; " << saves_.size()
       << " saves checked for traps in " << ms(t1, t2) << " ms; " << gatesChecked
       << " gates checked in " << ms(t2, t3) << " ms" << (ok ? "" : "; problems above") << "\n";
  return ok;
}

}  // namespace route
