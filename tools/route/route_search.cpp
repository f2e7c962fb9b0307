#include "tools/route/route_search.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "game/events/event_runner.h"
#include "game/player/tile_effects.h"
#include "world/tile_codes.h"

namespace route {

namespace {

// Worlds are expanded together in slices of this many polls.
constexpr int32_t kSlice = 8;
// Countdown deadlines within this many polls share one world.
constexpr int32_t kDeadlineBucket = 8;

// Worlds that differ only in the once-only hints shown are one world of the search: a hint that
// matters comes with a change of cells or people, which keeps its world apart. The world keeps
// the hints of the first way that reached it.
uint64_t LayerKey(const WorldState& w, int32_t deadline) {
  uint64_t h = Model::Key(w, false);
  if (w.timerTotal > 0) h ^= (uint64_t(deadline / kDeadlineBucket) + 1) * 0x9E3779B97F4A7C15ull;
  return h;
}

// A gift that can be had again and again (a key from a person, a vehicle that reappears): beyond
// two copies of an item another copy changes nothing the route needs, and without this bound the
// search would make a new world for every copy.
bool RepeatedGain(const WorldState& before, const WorldState& after) {
  if (after.inventory.size() <= before.inventory.size()) return false;
  for (const std::string& item : after.inventory)
    if (before.Count(item) >= 2 && after.Count(item) > before.Count(item)) {
      WorldState same = after;
      same.inventory = before.inventory;
      return Model::Same(same, before, false);
    }
  return false;
}

}  // namespace

struct Search::Layer {
  WorldState world;
  uint64_t key = 0;
  int32_t timerEnd = -1;  // poll at which the countdown runs out
  int32_t deadline = -1;  // last poll its world is used (a fifth of its time is left then)
  int parent = -1;
  int32_t bornAt = 0;
  std::string how;
  bool bornBySave = false;
  SaveEvent birthSave;
  bool bornByGate = false;
  GateEvent birthGate;
  Visited visited;
  std::map<int32_t, std::vector<uint32_t>> queue;
  bool expired = false;
  std::vector<std::pair<int32_t, SaveEvent>> saves;  // save points within this world
  // A world given up for a richer one (the same world with one more item picked up on the way):
  // whatever reaches it goes on in that one.
  int forward = -1;
};

Search::Search(Model& model, SearchLimits limits) : model_(model), limits_(limits) {}
Search::~Search() { model_.Apply(nullptr); }

int Search::FindOrCreate(const WorldState& w, int32_t at, int parent, const std::string& how) {
  int32_t timerEnd = -1, deadline = -1;
  if (w.timerTotal > 0) {
    timerEnd = at + w.timerLeft / 5;
    deadline = timerEnd - w.timerTotal / 25;
  }
  const uint64_t key = LayerKey(w, deadline);
  for (size_t i = 0; i < layers_.size(); ++i) {
    const Layer& l = *layers_[i];
    if (l.key != key) continue;
    if (w.timerTotal > 0 && l.deadline / kDeadlineBucket != deadline / kDeadlineBucket) continue;
    if (Model::Same(l.world, w, false)) {
      int f = int(i);
      while (layers_[size_t(f)]->forward >= 0) f = layers_[size_t(f)]->forward;
      return f;
    }
  }
  auto l = std::make_unique<Layer>();
  l->world = w;
  l->key = key;
  l->timerEnd = timerEnd;
  l->deadline = deadline;
  l->parent = parent;
  l->bornAt = at;
  l->how = how;
  if (std::getenv("ROUTE_DEBUG") && layers_.size() < 40)
    std::fprintf(stderr, "world %zu at %d from %d: %s (inv %zu, diff %zu, timer %d/%d)\n",
                 layers_.size(), at, parent, how.c_str(), w.inventory.size(), w.diff.size(),
                 w.timerLeft, w.timerTotal);
  layers_.push_back(std::move(l));
  return int(layers_.size()) - 1;
}

void Search::Expire(int index) {
  Layer& l = *layers_[size_t(index)];
  l.expired = true;
  // Where the character may be when the countdown runs out, map by map.
  std::map<int, std::vector<std::pair<int32_t, State>>> byMap;
  const int32_t at = l.deadline + 1;
  l.visited.ForEach([&](const State& s) { byMap[s.globe].push_back({at, s}); });
  for (const auto& [t, packed] : l.queue)
    for (uint32_t p : packed) {
      const State s = State::Unpack(p);
      byMap[s.globe].push_back({std::max(t, at), s});
    }
  l.queue.clear();
  for (auto& [globe, states] : byMap) {
    model_.Apply(&layers_[size_t(index)]->world);
    model_.SetTimerLeft(0);
    Outcome o = model_.RunGame(states.front().second, [] {
      Frame.TimerTicks = 0;
      Game.PendingMessage = RunAnEvent(52);
    });
    if (o.dies) continue;
    WorldState w = o.world;
    const std::string how = "the countdown of map " + std::to_string(l.world.xcnt) + " ran out";
    const int child = FindOrCreate(w, at, index, how);
    Layer& c = *layers_[size_t(child)];
    for (const auto& [t, s] : states) c.queue[t].push_back(s.Pack());
  }
}

void Search::Chain(int index, SearchResult& r) {
  std::vector<int> chain;
  for (int i = index; i >= 0; i = layers_[size_t(i)]->parent) chain.push_back(i);
  std::reverse(chain.begin(), chain.end());
  for (size_t k = 0; k < chain.size(); ++k) {
    const Layer& l = *layers_[size_t(chain[k])];
    if (k > 0) {
      r.path.push_back(l.how);
      if (l.bornBySave) r.saves.push_back(l.birthSave);
      if (l.bornByGate) r.gates.push_back(l.birthGate);
    }
    const int32_t leaves = k + 1 < chain.size() ? layers_[size_t(chain[k + 1])]->bornAt : r.time;
    for (const auto& [t, save] : l.saves)
      if (t <= leaves) r.saves.push_back(save);
  }
}

SearchResult Search::Run(const WorldState& start, const State& from, const Goal& goal) {
  layers_.clear();
  SearchResult result;
  {
    const int root = FindOrCreate(start, 0, -1, "start");
    layers_[size_t(root)]->queue[0].push_back(from.Pack());
  }
  size_t states = 0;
  int found = -1;
  int32_t foundAt = 0;
  std::vector<Model::Next> same;
  std::vector<MoveResult> game;

  // A move run through the game: its world becomes (or joins) a world of the search.
  auto handle = [&](int li, int32_t t, const MoveResult& g, const Outcome& o) {
    if (o.dies || !model_.InArea(o.state.Map())) return;
    const int32_t at = t + 1;
    const Layer& l = *layers_[size_t(li)];
    // A gate with items passed: the world before it is kept for the separation check.
    GateEvent gate;
    bool passedGate = false;
    {
      int gx = g.from.x, gy = g.from.y;
      if (g.d == 0) gx -= 1;
      if (g.d == 1) gy -= 1;
      if (g.d == 2) gx += 1;
      if (g.d == 3) gy += 1;
      const int map = g.from.Map();
      if (gx >= 0 && gy >= 0 && gx < kMapColumns && gy < kMapRows &&
          Game.MapCells(map, gy, gx) == CodeText(kRestrict) && o.state.x == gx && o.state.y == gy &&
          o.state.Map() == map) {
        gate.items = RestrictGateItems(map, gx, gy);
        if (!gate.items.empty() && map != 0) {
          passedGate = true;
          gate.before = l.world;
          gate.near = g.from;
          gate.d = g.d;
          gate.map = map;
          gate.x = gx;
          gate.y = gy;
        }
      }
    }
    std::string how = Describe(o.state);
    if (!o.text.empty()) how += ": " + o.text;
    const size_t before = layers_.size();
    if (limits_.sameWorldOnly && !Model::Same(o.world, l.world, false)) return;
    if (RepeatedGain(l.world, o.world)) return;
    const int child = FindOrCreate(o.world, at, li, how);
    Layer& c = *layers_[size_t(child)];
    const bool created = layers_.size() > before;
    if (o.saved) {
      SaveEvent e{o.world, o.state, how};
      if (created) {
        c.bornBySave = true;
        c.birthSave = e;
      } else {
        c.saves.emplace_back(at, e);
      }
    }
    if (passedGate && created) {
      c.bornByGate = true;
      c.birthGate = gate;
    }
    if (goal.atOutcome && goal.atOutcome(o) && found < 0) {
      found = child;
      foundAt = at;
      result.byOutcome = true;
      result.outcome = o;
      result.state = o.state;
    }
    c.queue[std::max(at, c.bornAt)].push_back(o.state.Pack());
  };

  for (int32_t sliceEnd = kSlice;; sliceEnd += kSlice) {
    bool work = false;
    for (size_t i = 0; i < layers_.size(); ++i) {
      Layer* l = layers_[i].get();
      const bool timed = l->deadline >= 0;
      if (!l->queue.empty() && l->queue.begin()->first < sliceEnd &&
          !(timed && l->queue.begin()->first > l->deadline)) {
        work = true;
        model_.Apply(&l->world);
        while (!l->queue.empty() && l->forward < 0) {
          auto first = l->queue.begin();
          const int32_t t = first->first;
          if (t >= sliceEnd || (timed && t > l->deadline)) break;
          std::vector<uint32_t> batch = std::move(first->second);
          l->queue.erase(first);
          for (uint32_t packed : batch) {
            if (l->forward >= 0) break;
            const State s = State::Unpack(packed);
            if (!l->visited.Mark(s)) continue;
            ++states;
            if (found < 0 && goal.atState && goal.atState(s)) {
              found = int(i);
              foundAt = t;
              result.state = s;
            }
            same.clear();
            game.clear();
            model_.Expand(s, same, game);
            for (const Model::Next& n : same)
              if (!l->visited.Has(n.state)) l->queue[t + n.cost].push_back(n.state.Pack());
            for (const MoveResult& g : game) {
              model_.SetTimerLeft(timed ? std::max(1, (l->timerEnd - t) * 5) : 0);
              const Outcome o = model_.RunMove(g);
              handle(int(i), t, g, o);
              l = layers_[i].get();  // the table may have grown
            }
          }
        }
      }
      if (timed && !l->expired && l->forward < 0 && sliceEnd > l->deadline &&
          (l->queue.empty() || l->queue.begin()->first > l->deadline)) {
        work = true;
        if (limits_.sameWorldOnly) {
          l->expired = true;
          l->queue.clear();
        } else {
          Expire(int(i));
        }
      }
    }
    if (found >= 0) {
      result.found = true;
      result.time = foundAt;
      result.world = layers_[size_t(found)]->world;
      if (result.world.timerTotal > 0)
        result.world.timerLeft = std::max(1, (layers_[size_t(found)]->timerEnd - foundAt) * 5);
      Chain(found, result);
      break;
    }
    bool pending = false;
    for (const auto& l : layers_)
      if (!l->queue.empty()) pending = true;
    if (!work && !pending) break;
    if (states > limits_.maxStates || layers_.size() > limits_.maxWorlds) {
      result.gaveUp = true;
      break;
    }
  }
  result.statesExplored = states;
  result.worldsExplored = layers_.size();
  model_.Apply(nullptr);
  return result;
}

void Search::ForEachExplored(const std::function<void(const WorldState&, const State&)>& f) {
  for (const auto& l : layers_) l->visited.ForEach([&](const State& s) { f(l->world, s); });
}

}  // namespace route
