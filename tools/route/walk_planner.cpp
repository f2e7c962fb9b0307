#include "tools/route/walk_planner.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "game/core/game_state.h"
#include "game/hazards/paths.h"
#include "game/player/inventory.h"
#include "world/tile_codes.h"

namespace route {

namespace {

// What a walk may step on on its way: cells that act but leave the character where it is (an
// event tile, an item, a switch, a save point). Stairs, warps, teleports, falls and gates that
// may push back end a walk only as its goal.
bool WalksOver(const ArrivalEffects& e) {
  using A = ArrivalEffects;
  const bool markOk = e.mark == A::Mark::None || e.mark == A::Mark::Sign ||
                      e.mark == A::Mark::RedSwitch || e.mark == A::Mark::BlueSwitch ||
                      e.mark == A::Mark::GreenSwitch || e.mark == A::Mark::Passgate;
  const bool groundOk = e.ground == A::Ground::None || e.ground == A::Ground::Event ||
                        e.ground == A::Ground::SavePoint;
  return markOk && groundOk;
}

}  // namespace

bool PlanWalk(int gx, int gy, std::vector<WalkAction>& plan, std::string& why) {
  plan.clear();
  Model model{Model::LiveGame{}};
  State start = model.CurrentState();
  if (start.mode == kFly || start.mode == kSwim) start.mode = kWalk;
  if (Game.Equipped == -2) start.mode = kFly;
  if (Game.Equipped == 5) start.mode = kSwim;
  start.facing = 0;
  if (start.x == gx && start.y == gy) return true;
  const int map = start.Map();

  struct Parent {
    uint32_t from;
    WalkAction action;
  };
  std::unordered_map<uint32_t, Parent> parent;
  std::map<int, std::vector<uint32_t>> queue;  // polls -> states
  queue[0].push_back(start.Pack());
  parent[start.Pack()] = Parent{start.Pack(), WalkAction{}};
  std::unordered_map<uint32_t, bool> done;

  auto offer = [&](const State& from, const State& to, int cost, int at, const WalkAction& a) {
    const uint32_t p = to.Pack();
    if (parent.count(p)) return;
    parent[p] = Parent{from.Pack(), a};
    queue[at + cost].push_back(p);
  };
  auto finish = [&](uint32_t last, const WalkAction& final) {
    std::vector<WalkAction> reversed;
    if (final.kind == WalkAction::Step || final.to.Pack() != last) reversed.push_back(final);
    for (uint32_t p = last; p != start.Pack(); p = parent[p].from)
      reversed.push_back(parent[p].action);
    plan.assign(reversed.rbegin(), reversed.rend());
    return true;
  };

  const bool lifts = PathsOf(map) != nullptr && !Game.EscapeMode;

  // Cells in the line of fire of an active sentry or machine cost more: the walk keeps out of
  // their rows and columns where it can (their shots are not part of the movement model).
  std::vector<uint8_t> exposed(size_t(kMapRows * kMapColumns), 0);
  auto expose = [&](float fx, float fy) {
    const int sx = Round(fx), sy = Round(fy);
    if (sx < 0 || sy < 0 || sx >= kMapColumns || sy >= kMapRows) return;
    for (int d = 0; d < 4; ++d) {
      int x = sx, y = sy;
      for (int k = 0; k < kMapColumns; ++k) {
        x += d == 0 ? -1 : d == 2 ? 1 : 0;
        y += d == 1 ? -1 : d == 3 ? 1 : 0;
        if (x < 0 || y < 0 || x >= kMapColumns || y >= kMapRows) break;
        const std::string_view c = std::as_const(Game.MapCells)(map, y, x);
        if (!c.empty() && TopTest(c, kWaveStoppers)) break;
        exposed[size_t(y * kMapColumns + x)] = 1;
      }
    }
  };
  for (const Sentry& sentry : Game.Sentries)
    if (sentry.Active != 0 && Round(sentry.Pos.Map) == map) expose(sentry.Pos.X, sentry.Pos.Y);
  for (const Machine& machine : Game.Machines)
    if (machine.Active != 0 && Round(machine.Pos.Map) == map) expose(machine.Pos.X, machine.Pos.Y);
  // Fire spreads to the grass around it every hundred ticks: the walk keeps two cells away from
  // it, where it can.
  std::vector<uint8_t> nearFire(size_t(kMapRows * kMapColumns), 0);
  if (!FindItem("Flame Boots"))
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x) {
        const std::string_view c = std::as_const(Game.MapCells)(map, y, x);
        if (c.empty() || !TopTest(c, kBurning)) continue;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (std::abs(dx) + std::abs(dy) > 2 || nx < 0 || ny < 0 || nx >= kMapColumns ||
                ny >= kMapRows)
              continue;
            nearFire[size_t(ny * kMapColumns + nx)] = 1;
          }
      }
  auto costOf = [&](const State& to) {
    const size_t i = size_t(to.y * kMapColumns + to.x);
    return nearFire[i] ? 40 : exposed[i] ? 6 : 1;
  };
  while (!queue.empty()) {
    auto first = queue.begin();
    const int t = first->first;
    std::vector<uint32_t> batch = std::move(first->second);
    queue.erase(first);
    for (uint32_t packed : batch) {
      if (done[packed]) continue;
      done[packed] = true;
      const State s = State::Unpack(packed);
      if (s.globe != start.globe) continue;
      if (s.x == gx && s.y == gy) {
        WalkAction none;
        none.kind = WalkAction::Wait;
        none.to = s;
        return finish(packed, none);
      }
      // Steps, boarding a lift on the target cell when one passes there.
      for (int d = 0; d < 4; ++d) {
        const int tx = s.x + kStepX[d], ty = s.y + kStepY[d];
        std::vector<int> boards = {0};
        if (lifts && tx >= 0 && ty >= 0 && tx < kMapColumns && ty < kMapRows) {
          const auto& cells = model.LiftCells(map);
          for (int k = 1; k <= 10; ++k)
            if (std::find(cells[size_t(k)].begin(), cells[size_t(k)].end(),
                          ty * kMapColumns + tx) != cells[size_t(k)].end() &&
                !(s.mode == kOnLift && s.lift == k))
              boards.push_back(k);
        }
        for (int k : boards) {
          const MoveResult r = model.Move(s, d, k);
          WalkAction a;
          a.kind = WalkAction::Step;
          a.d = d;
          a.lift = k;
          if (tx == gx && ty == gy && r.kind != MoveResult::kDies &&
              r.kind != MoveResult::kNothing) {
            a.to = r.kind == MoveResult::kState || r.sets ? r.to : s;
            return finish(packed, a);
          }
          // A camera or a Medusa Box may see the walker on the way: the game reacts, the walk
          // goes on (and fails with a clear message if the world changes under it).
          if (r.kind != MoveResult::kState && !(r.kind == MoveResult::kGame && r.sets) &&
              !(r.kind == MoveResult::kGame && r.arrives && WalksOver(r.arrival)))
            continue;
          const MoveResult after = model.AutoMoves(r.to);
          if (after.kind == MoveResult::kState) {
            a.to = after.to;
          } else if (after.kind == MoveResult::kNothing) {
            a.to = r.to;
          } else {
            continue;
          }
          if (a.to.x == gx && a.to.y == gy && a.to.globe == start.globe) return finish(packed, a);
          offer(s, a.to, costOf(a.to), t, a);
        }
      }
      // Standing still: the tiles carry the character.
      const MoveResult carried = model.AutoMoves(s);
      if (carried.kind == MoveResult::kState) {
        WalkAction a;
        a.kind = WalkAction::Wait;
        a.to = carried.to;
        offer(s, a.to, 1, t, a);
      }
      if (!lifts) continue;
      const auto& cells = model.LiftCells(map);
      const int here = s.y * kMapColumns + s.x;
      if (s.mode == kOnLift) {
        for (int c : cells[s.lift]) {
          if (c == here) continue;
          const int cost = model.LiftRide(map, s.lift, here, c);
          if (cost <= 0) continue;
          WalkAction a;
          a.kind = WalkAction::Ride;
          a.lift = s.lift;
          a.to = s;
          a.to.x = uint8_t(c % kMapColumns);
          a.to.y = uint8_t(c / kMapColumns);
          offer(s, a.to, cost, t, a);
        }
      } else if (s.mode == kWalk) {
        for (int k = 1; k <= 10; ++k)
          if (std::find(cells[size_t(k)].begin(), cells[size_t(k)].end(), here) !=
              cells[size_t(k)].end()) {
            WalkAction a;
            a.kind = WalkAction::Wait;
            a.lift = k;
            a.to = s;
            a.to.mode = kOnLift;
            a.to.lift = uint8_t(k);
            offer(s, a.to, 1, t, a);
          }
      }
    }
  }
  why = "no way from (" + std::to_string(start.x) + ", " + std::to_string(start.y) + ") to (" +
        std::to_string(gx) + ", " + std::to_string(gy) + ") on map " + std::to_string(map);
  return false;
}

}  // namespace route
