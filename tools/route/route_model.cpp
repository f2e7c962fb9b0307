/*
 * Models the game world for a route search. A State packs the character's globe cell, position,
 * facing, mode, wall-top flag and lift into 32 bits, and Visited records which of them were
 * reached. A WorldState is a sparse diff of cell texts against a snapshot taken at construction,
 * plus inventory, objects, hints, timer and escape. Model::Apply writes a WorldState onto the live
 * Game globals. Move, AutoMoves and Expand then find a state's neighbours through the game's own
 * step rules. A move that sets something off goes to RunGame, which runs the real game code,
 * collects the cells it wrote into a new WorldState and puts the applied world back. Apply must
 * come before Move, Expand and RunGame: they read the live cells, and RunGame dereferences the
 * applied world.
 */
#include "tools/route/route_model.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <utility>

#include "game/core/cells.h"
#include "game/events/event_runner.h"
#include "game/events/person_at.h"
#include "game/hazards/lifts.h"
#include "game/hazards/paths.h"
#include "game/hazards/waves.h"
#include "game/player/commands.h"
#include "game/player/inventory.h"
#include "game/player/movement.h"
#include "game/player/step_rules.h"
#include "game/player/tile_effects.h"
#include "game/world/globe.h"
#include "game/world/globe_table.h"
#include "world/tile_codes.h"

namespace route {

namespace {

// Flat cell indices are map * kCellsPerMap + y * kMapColumns + x; Apply and TakeChanges split them
// back into map, row and column that way.
constexpr int kCellsPerMap = kMapRows * kMapColumns;

// An empty cell yields NUL, so it matches no tile code.
char Top(std::string_view c) { return c.empty() ? '\0' : c[0]; }

// Turns a state's mode into the game's Equipped value: flying is -2, swimming 5, anything else -1.
// CurrentState and RunGame read the value back with the same mapping.
int32_t EquippedOf(uint8_t mode) { return mode == kFly ? -2 : mode == kSwim ? 5 : -1; }

// Directions are 0 left, 1 up, 2 right, 3 down, so (d + 2) % 4 reverses a direction. Any other
// value leaves the position unchanged.
void Offset(int d, int& x, int& y) {
  if (d == 0) x -= 1;
  if (d == 1) y -= 1;
  if (d == 2) x += 1;
  if (d == 3) y += 1;
}

// Order matters: mixing the same values in another order gives another hash.
uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

// The length is mixed in after the bytes, so texts hashed one after another cannot run together
// into the same hash.
uint64_t HashText(uint64_t h, std::string_view s) {
  for (unsigned char c : s) h = Mix(h, c);
  return Mix(h, s.size());
}

// The presence, activity and hit-point values are offset, and each position is folded into one
// number; the result is only a hash, and SameObjects compares every field exactly.
uint64_t HashObjects(const Objects& o) {
  uint64_t h = 7;
  for (const Person& p : o.people) {
    h = Mix(h, uint64_t(p.Present + 2));
    h = Mix(h, uint64_t(p.Pos.X * 131 + p.Pos.Y * 7 + p.Pos.Map * 100000));
    h = HashText(h, p.Speech);
  }
  for (const Sentry& s : o.sentries) {
    h = Mix(h, uint64_t(s.Active + 2));
    h = Mix(h, uint64_t(s.Pos.X * 131 + s.Pos.Y * 7 + s.Pos.Map * 100000));
  }
  for (const Machine& m : o.machines) {
    h = Mix(h, uint64_t(m.Active + 2));
    h = Mix(h, uint64_t(m.HitPoints + 100));
    h = Mix(h, uint64_t(m.Pos.X * 131 + m.Pos.Y * 7 + m.Pos.Map * 100000));
  }
  return h;
}

// Walks the sizes of a's lists and indexes b with them, so b must have lists at least as long as
// a's.
bool SameObjects(const Objects& a, const Objects& b) {
  for (size_t i = 0; i < a.people.size(); ++i) {
    const Person &p = a.people[i], &q = b.people[i];
    if (p.Present != q.Present || p.Pos.X != q.Pos.X || p.Pos.Y != q.Pos.Y ||
        p.Pos.Map != q.Pos.Map || p.Speech != q.Speech)
      return false;
  }
  for (size_t i = 0; i < a.sentries.size(); ++i) {
    const Sentry &p = a.sentries[i], &q = b.sentries[i];
    if (p.Active != q.Active || p.Pos.X != q.Pos.X || p.Pos.Y != q.Pos.Y || p.Pos.Map != q.Pos.Map)
      return false;
  }
  for (size_t i = 0; i < a.machines.size(); ++i) {
    const Machine &p = a.machines[i], &q = b.machines[i];
    if (p.Active != q.Active || p.HitPoints != q.HitPoints || p.Pos.X != q.Pos.X ||
        p.Pos.Y != q.Pos.Y || p.Pos.Map != q.Pos.Map)
      return false;
  }
  return true;
}

// A fresh snapshot of the live people, sentries and machines.
std::shared_ptr<const Objects> LiveObjects() {
  auto o = std::make_shared<Objects>();
  o->people = Game.People;
  o->sentries = Game.Sentries;
  o->machines = Game.Machines;
  return o;
}

// Compares the live objects with a snapshot without keeping a new one.
bool LiveObjectsEqual(const Objects& o) {
  Objects live;
  live.people = Game.People;
  live.sentries = Game.Sentries;
  live.machines = Game.Machines;
  return SameObjects(live, o);
}

// Writes a snapshot back into the live game.
void PutObjects(const Objects& o) {
  Game.People = o.people;
  Game.Sentries = o.sentries;
  Game.Machines = o.machines;
}

// The first "Menu" or "Event" line of a speech text, empty when it has none.
std::string FirstScriptLine(const std::string& text, size_t* index = nullptr,
                            std::vector<std::string>* lines = nullptr) {
  // Splits on '|' and keeps empty parts. For example, "Hi|Menu|Go?|Yes~No" gives four parts, and
  // the result is "Menu" at index 1; RunGame counts the menu's choices in the part two after it.
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('|', start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Only a whole part equal to "Menu" or "Event" counts. index and lines are filled only when one
  // is found.
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] == "Menu" || parts[i] == "Event") {
      if (index) *index = i;
      if (lines) *lines = parts;
      return parts[i];
    }
  }
  return "";
}

// One-byte texts are compared by their byte: these run for every state the search expands.
bool Is(std::string_view cell, char code) { return cell.size() == 1 && cell[0] == code; }

// A bare 'Z' cell slides the character on unless Ice Boots are held.
bool IceSlides(std::string_view cell, bool iceBoots) { return Is(cell, 'Z') && !iceBoots; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// States

uint32_t State::Pack() const {
  // Layout: globe in bits 0-7, x in 8-14, y in 15-21, facing in 22-23, mode in 24-25, wall tops in
  // bit 26, lift in 27-30. x and y are not masked, so they must stay below 128. For example, globe
  // 3, x 10, y 5 packs to 3 + 2560 + 163840 = 166403.
  return uint32_t(globe) | uint32_t(x) << 8 | uint32_t(y) << 15 | uint32_t(facing & 3) << 22 |
         uint32_t(mode & 3) << 24 | uint32_t(wallTops & 1) << 26 | uint32_t(lift & 15) << 27;
}

// Reverses Pack field by field with the same masks.
State State::Unpack(uint32_t p) {
  State s;
  s.globe = uint8_t(p & 0xFF);
  s.x = uint8_t((p >> 8) & 0x7F);
  s.y = uint8_t((p >> 15) & 0x7F);
  s.facing = uint8_t((p >> 22) & 3);
  s.mode = uint8_t((p >> 24) & 3);
  s.wallTops = uint8_t((p >> 26) & 1);
  s.lift = uint8_t((p >> 27) & 15);
  return s;
}

// The map is whatever the globe table shows at the state's globe cell.
int State::Map() const { return kGlobeTable[GlobeY()][GlobeX()]; }

// Text for reports, such as "map 12 (4, 7) on lift 2".
std::string Describe(const State& s) {
  std::ostringstream o;
  o << "map " << s.Map() << " (" << int(s.x) << ", " << int(s.y) << ")";
  if (s.mode == kFly) o << " flying";
  if (s.mode == kSwim) o << " swimming";
  if (s.mode == kOnLift) o << " on lift " << int(s.lift);
  return o.str();
}

bool WorldState::Holds(const std::string& item) const {
  return std::find(inventory.begin(), inventory.end(), item) != inventory.end();
}

int WorldState::Count(const std::string& item) const {
  return int(std::count(inventory.begin(), inventory.end(), item));
}

// Returns true only the first time a state is marked. Lift states go into a hash set of packed
// values, because the lift number does not fit the cell's bits. Other states set bit mode * 8 +
// wallTops * 4 + facing in a 32-bit word per cell; for example mode 1, wall tops, facing 2 is bit
// 14.
bool Visited::Mark(const State& s) {
  if (s.mode == kOnLift) {
    if (!lifts_.insert(s.Pack()).second) return false;
    ++count_;
    return true;
  }
  auto& page = pages_[s.globe];
  if (!page) {
    // A globe cell's page is allocated and zeroed only when one of its states is first marked.
    page = std::make_unique<uint32_t[]>(size_t(kCellsPerMap));
    std::fill(page.get(), page.get() + kCellsPerMap, 0u);
  }
  uint32_t& cell = page[size_t(s.y) * kMapColumns + s.x];
  const uint32_t bit = 1u << (s.mode * 8 + s.wallTops * 4 + s.facing);
  if (cell & bit) return false;
  cell |= bit;
  ++count_;
  return true;
}

// Same lookup as Mark without inserting; a page never allocated means nothing there was reached.
bool Visited::Has(const State& s) const {
  if (s.mode == kOnLift) return lifts_.count(s.Pack()) != 0;
  const auto& page = pages_[s.globe];
  if (!page) return false;
  return (page[size_t(s.y) * kMapColumns + s.x] &
          (1u << (s.mode * 8 + s.wallTops * 4 + s.facing))) != 0;
}

// Decodes each set bit back into a state: mode b / 8, wall tops (b / 4) & 1, facing b & 3. Lift
// stays 0 for these. Lift states follow after all the pages, in the hash set's order.
void Visited::ForEach(const std::function<void(const State&)>& f) const {
  for (int g = 0; g < kGlobeCellCount; ++g) {
    const auto& page = pages_[size_t(g)];
    if (!page) continue;
    for (int i = 0; i < kCellsPerMap; ++i) {
      uint32_t bits = page[size_t(i)];
      for (int b = 0; bits; ++b, bits >>= 1) {
        if (!(bits & 1)) continue;
        State s;
        s.globe = uint8_t(g);
        s.x = uint8_t(i % kMapColumns);
        s.y = uint8_t(i / kMapColumns);
        s.mode = uint8_t(b / 8);
        s.wallTops = uint8_t((b / 4) & 1);
        s.facing = uint8_t(b & 3);
        f(s);
      }
    }
  }
  for (uint32_t p : lifts_) f(State::Unpack(p));
}

// ---------------------------------------------------------------------------------------------
// The step rules over the model

class ModelWorld : public StepWorld {
 public:
  // Lets the game's PlanStep rules read the model. Cells come from the live map, which Apply has
  // set. A lift stands only at the cell being boarded (liftX_, liftY_) and at the cell now ridden
  // (onX_, onY_); -1 disables either.
  ModelWorld(Model& m, int map, int32_t equipped, bool wallTops, int liftX, int liftY, int onX,
             int onY)
      : m_(m),
        map_(map),
        equipped_(equipped),
        wallTops_(wallTops),
        liftX_(liftX),
        liftY_(liftY),
        onX_(onX),
        onY_(onY) {}
  std::string_view Cell(int x, int y) const override {
    return std::as_const(Game.MapCells)(map_, y, x);
  }
  // Three items come from flags cached by Apply or the LiveGame constructor; any other item is
  // looked up in the live inventory.
  bool Holds(std::string_view item) const override {
    if (item == "Jump Boots") return m_.holdsJump_;
    if (item == "Raft") return m_.holdsRaft_;
    if (item == "Pass") return m_.holdsPass_;
    return FindItem(item);
  }
  int32_t Equipped() const override { return equipped_; }
  bool OnWallTops() const override { return wallTops_; }
  // Returns the 1-based index into Game.People of the last person listed at the cell, or 0 when
  // none stands there. Move subtracts 1 to read the person's speech.
  int16_t PersonAt(int x, int y) const override {
    m_.PreparePeople(map_);
    int16_t found = 0;
    for (const auto& p : m_.people_)
      if (p[0] == x && p[1] == y) found = p[2];
    return found;
  }
  bool LiftAt(int x, int y) const override {
    return (x == liftX_ && y == liftY_) || (x == onX_ && y == onY_);
  }

 private:
  Model& m_;
  int map_;
  int32_t equipped_;
  bool wallTops_;
  int liftX_, liftY_, onX_, onY_;
};

// ---------------------------------------------------------------------------------------------
// Sight lines and lifts

struct Model::SightTable {
  // When any is false, seen stays empty, so callers check any before indexing it.
  bool any = false;
  // Per cell and direction: 0 nothing of note, 1 a camera, 2 a fan, 3 a Medusa Box is the first
  // thing that stops the look.
  std::vector<std::array<uint8_t, 4>> seen;
};

// cells[k] lists lift k's stops as y * kMapColumns + x, in the order they were first seen; entry 0
// is unused. liftsAt maps a cell to every lift that stops there. ride[k] is an n * n matrix
// indexed through indexOf[k].
struct Model::LiftTable {
  std::vector<std::vector<int>> cells;  // per lift 1..10
  std::unordered_map<int, std::vector<int>> liftsAt;
  // Per lift: ride time in polls between two of its cells (index into cells[k]).
  std::vector<std::vector<int>> ride;
  std::vector<std::unordered_map<int, int>> indexOf;
};

// Memoized twice. sightNow_ holds a per-map pointer that Apply clears. sight_ is keyed by the map
// and the hash of the applied changes on it, so worlds with the same cells on a map share one
// table. A map with no camera, fan or Medusa Box at construction and no applied change gets the
// shared empty table.
const Model::SightTable& Model::Sight(int map) {
  if (const SightTable* now = sightNow_[size_t(map)]) return *now;
  static const SightTable kNone;
  auto mh = appliedMapHash_.find(map);
  if (!baseSight_[size_t(map)] && mh == appliedMapHash_.end()) {
    sightNow_[size_t(map)] = &kNone;
    return kNone;
  }
  // 0 stands for "no applied change on this map", so every world that leaves the map alone maps to
  // the same key.
  const uint64_t h = Mix(uint64_t(map) * 1000003u, mh == appliedMapHash_.end() ? 0 : mh->second);
  auto it = sight_.find(h);
  if (it != sight_.end()) {
    sightNow_[size_t(map)] = it->second.get();
    return *it->second;
  }
  auto table = std::make_unique<SightTable>();
  const std::string camera = CodeText(kCameraBox), fan = CodeText(kFan),
                    medusa = CodeText(kMedusaBox);
  std::vector<uint8_t> kind(size_t(kCellsPerMap), 0), blocks(size_t(kCellsPerMap), 0);
  for (int y = 0; y < kMapRows; ++y)
    for (int x = 0; x < kMapColumns; ++x) {
      const std::string_view c = std::as_const(Game.MapCells)(map, y, x);
      const size_t i = size_t(y * kMapColumns + x);
      // A cell stops the look when its top byte is in kSightBlockers; a camera, fan or Medusa Box
      // counts only if it also stops the look.
      blocks[i] = TopTest(c, kSightBlockers) && !c.empty();
      kind[i] = c == camera ? 1 : c == fan ? 2 : c == medusa ? 3 : 0;
      if (kind[i]) table->any = true;
    }
  if (table->any) {
    // Four sweeps, one per direction, in Offset's numbering. Each records, for every cell, the
    // kind of the nearest stopper before it, without counting the cell itself. A stopper of no
    // note resets the kind to 0. Example row: camera at x 0, wall at x 2; seen[1][0] is 1 and
    // seen[3][0] is 0.
    table->seen.assign(size_t(kCellsPerMap), {0, 0, 0, 0});
    for (int y = 0; y < kMapRows; ++y) {
      uint8_t cur = 0;
      for (int x = 0; x < kMapColumns; ++x) {
        const size_t i = size_t(y * kMapColumns + x);
        table->seen[i][0] = cur;
        if (blocks[i]) cur = kind[i];
      }
      cur = 0;
      for (int x = kMapColumns - 1; x >= 0; --x) {
        const size_t i = size_t(y * kMapColumns + x);
        table->seen[i][2] = cur;
        if (blocks[i]) cur = kind[i];
      }
    }
    for (int x = 0; x < kMapColumns; ++x) {
      uint8_t cur = 0;
      for (int y = 0; y < kMapRows; ++y) {
        const size_t i = size_t(y * kMapColumns + x);
        table->seen[i][1] = cur;
        if (blocks[i]) cur = kind[i];
      }
      cur = 0;
      for (int y = kMapRows - 1; y >= 0; --y) {
        const size_t i = size_t(y * kMapColumns + x);
        table->seen[i][3] = cur;
        if (blocks[i]) cur = kind[i];
      }
    }
  }
  auto& ref = *table;
  sightNow_[size_t(map)] = table.get();
  sight_[h] = std::move(table);
  return ref;
}

// Built once per map and kept for every world. A map without paths or lifts gets eleven empty
// lists.
const std::vector<std::vector<int>>& Model::LiftCells(int map) {
  auto it = lifts_.find(map);
  if (it != lifts_.end()) return it->second->cells;
  auto t = std::make_unique<LiftTable>();
  t->cells.resize(11);
  t->ride.resize(11);
  t->indexOf.resize(11);
  const MapPaths* paths = PathsOf(map);
  if (paths && !paths->Lifts.empty()) {
    // The lifts at every poll over a long stretch of time: which cells they stand on, and how
    // long a ride takes from one to another.
    constexpr int kSamples = 4000;
    std::vector<std::vector<int>> seq(11);
    PositionPair slots[11];
    for (int n = 0; n < kSamples; ++n) {
      // Reset before each sample, so a lift the paths leave unplaced reads as off the map and is
      // recorded as -1.
      for (auto& s : slots) s = PositionPair{-1, -1};
      // Samples are taken at times 2, 7, 12, and so on, five apart; 4000 of them.
      ComputePaths(paths->Lifts, double(2 + 5 * n), slots);
      for (int k = 1; k <= 10; ++k) {
        const int x = Round(slots[k].X), y = Round(slots[k].Y);
        if (x < 0 || y < 0 || x >= kMapColumns || y >= kMapRows) {
          seq[size_t(k)].push_back(-1);
          continue;
        }
        const int c = y * kMapColumns + x;
        seq[size_t(k)].push_back(c);
        if (!t->indexOf[size_t(k)].count(c)) {
          t->indexOf[size_t(k)][c] = int(t->cells[size_t(k)].size());
          t->cells[size_t(k)].push_back(c);
          t->liftsAt[c].push_back(k);
        }
      }
    }
    // Sweeps each lift's samples backwards. next[b] is the earliest later sample standing on stop
    // b, so the gap from sample i at stop a is next[b] - i, and the smallest gap is kept. For the
    // sequence c0, c1, c0, c2 this gives ride(c0, c1) = 1, ride(c1, c2) = 2, ride(c0, c0) = 2. A
    // pair never reached in order stays -1.
    for (int k = 1; k <= 10; ++k) {
      const size_t n = t->cells[size_t(k)].size();
      if (n == 0) continue;
      std::vector<int>& ride = t->ride[size_t(k)];
      ride.assign(n * n, -1);
      std::vector<int> next(n, -1);  // the next sample at which the lift stands on each cell
      const auto& s = seq[size_t(k)];
      for (int i = int(s.size()) - 1; i >= 0; --i) {
        if (s[size_t(i)] < 0) continue;
        const int a = t->indexOf[size_t(k)][s[size_t(i)]];
        for (size_t b = 0; b < n; ++b) {
          if (next[b] < 0) continue;
          const int gap = next[b] - i;
          int& r = ride[size_t(a) * n + b];
          if (r < 0 || gap < r) r = gap;
        }
        next[size_t(a)] = i;
      }
    }
  }
  auto& ref = t->cells;
  lifts_[map] = std::move(t);
  return ref;
}

// Gives -1 when either cell is not one of lift k's stops, or when b never follows a. Expand skips
// any cost that is not positive.
int Model::LiftRide(int map, int k, int a, int b) {
  LiftCells(map);
  const LiftTable& t = *lifts_[map];
  const auto& idx = t.indexOf[size_t(k)];
  auto ia = idx.find(a), ib = idx.find(b);
  if (ia == idx.end() || ib == idx.end()) return -1;
  const size_t n = t.cells[size_t(k)].size();
  return t.ride[size_t(k)][size_t(ia->second) * n + size_t(ib->second)];
}

// Every globe cell that shows each map, built once. A map number out of range gets the empty list.
const std::vector<int>& Model::GlobeCellsOf(int map) {
  static const std::vector<std::vector<int>> cells = [] {
    std::vector<std::vector<int>> c;
    c.resize(size_t(kMapCount));
    for (int y = 0; y < kGlobeRows; ++y)
      for (int x = 0; x < kGlobeColumns; ++x)
        c[size_t(kGlobeTable[y][x])].push_back(y * kGlobeColumns + x);
    return c;
  }();
  static const std::vector<int> none;
  return map >= 0 && map < kMapCount ? cells[size_t(map)] : none;
}

// ---------------------------------------------------------------------------------------------
// The model

Model::Model() {
  // base_ snapshots every cell's text, and every diff is measured against it. keeps_ marks cells
  // whose first byte is in kKeepsStateCodes, which Reloaded keeps. baseSight_ marks maps that hold
  // a camera, fan or Medusa Box.
  base_.resize(size_t(kMapCount) * kCellsPerMap);
  keeps_.resize(base_.size());
  const std::string camera = CodeText(kCameraBox), fan = CodeText(kFan),
                    medusa = CodeText(kMedusaBox);
  for (int m = 0; m < kMapCount; ++m)
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x) {
        const size_t i = size_t(CellIndex(m, x, y));
        base_[i] = Game.MapCells(m, y, x);
        keeps_[i] = !base_[i].empty() && kKeepsStateCodes.find(base_[i][0]) != std::string::npos;
        const std::string& c = base_[i];
        if (c == camera || c == fan || c == medusa) baseSight_[size_t(m)] = true;
      }
  // Worlds whose objects match this snapshot share the pointer, so Apply and Same can compare
  // pointers before comparing fields.
  baseObjects_ = LiveObjects();
  sightNow_.fill(nullptr);
  FindPlainCodes();
  doorsAtWill_ = true;
}

// A byte is plain only if every combination gives no effect: step code the byte itself or '\x01',
// with and without a lift, each of the three Equipped values, with and without Flame Boots. Move
// then skips ArrivalEffectsOf for one-byte plain cells.
void Model::FindPlainCodes() {
  // A one-byte cell whose arrival sets off nothing whatever the step, the lift, the vehicle and
  // the boots: the search need not ask again for each state.
  for (int b = 0; b < 256; ++b) {
    const std::string text(1, char(b));
    bool plain = true;
    for (char t : {char(b), '\x01'})
      for (bool lift : {false, true})
        for (int32_t equipped : {-2, -1, 5})
          for (bool flame : {false, true}) {
            ArrivalEffects e = ArrivalEffectsOf(text, t, lift, equipped, flame);
            e.crumbles = false;  // firm until the route's crumble leg
            plain = plain && e.Nothing();
          }
    plain_[size_t(b)] = plain;
  }
}

Model::Model(LiveGame) {
  // Every map counts as having sight objects, so Sight scans the cells of any map it is asked
  // about.
  baseSight_.fill(true);
  sightNow_.fill(nullptr);
  FindPlainCodes();
  baseObjects_ = LiveObjects();
  // Holdings are read from the live inventory here; after this, Apply sets them from each world.
  holdsJump_ = FindItem("Jump Boots");
  holdsRaft_ = FindItem("Raft");
  holdsPass_ = FindItem("Pass");
  holdsFlame_ = FindItem("Flame Boots");
  holdsIce_ = FindItem("Ice Boots");
  holdsJet_ = FindItem("Jet Pack");
  holdsFish_ = FindItem("Fish Suit");
  holdsMeta_ = FindItem("Meta Wave");
}

Model::~Model() = default;

// The text the cell had when the model was built.
const std::string& Model::BaseCell(int map, int x, int y) const {
  return base_[size_t(CellIndex(map, x, y))];
}

bool Model::KeepsState(int map, int x, int y) const {
  return keeps_[size_t(CellIndex(map, x, y))] != 0;
}

// The loops run in map, row, column order, so the diff comes out sorted by flat index; TakeChanges
// and Same depend on that order. The timer is kept only while it runs, with total and remaining
// time both set to the current ticks.
WorldState Model::CurrentWorld() const {
  WorldState w;
  w.inventory = Game.Inventory;
  for (int m = 0; m < kMapCount; ++m)
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x) {
        const int32_t i = CellIndex(m, x, y);
        if (Game.MapCells(m, y, x) != base_[size_t(i)])
          w.diff.emplace_back(i, Game.MapCells(m, y, x));
      }
  w.objects = LiveObjectsEqual(*baseObjects_) ? baseObjects_ : LiveObjects();
  w.hints = Frame.UiState.HintFlags;
  if (Frame.TimerTicks > 0) {
    w.xcnt = Frame.XCnt;
    w.timerTotal = Frame.TimerTicks;
    w.timerLeft = Frame.TimerTicks;
  }
  w.escape = Game.EscapeMode != 0;
  return w;
}

// The mode is walk, fly or swim only; a lift is not detected here.
State Model::CurrentState() const {
  State s;
  s.globe = uint8_t(Round(Game.GlobePos.Y) * kGlobeColumns + Round(Game.GlobePos.X));
  s.x = uint8_t(Round(Game.PlayerPos.X));
  s.y = uint8_t(Round(Game.PlayerPos.Y));
  s.mode = Game.Equipped == -2 ? kFly : Game.Equipped == 5 ? kSwim : kWalk;
  s.wallTops = Game.OnWallTops ? 1 : 0;
  s.facing = uint8_t(Game.Facing & 3);
  return s;
}

// Applying the same non-null world twice does nothing. Otherwise the previous world's cells are
// undone first, along with the per-map hashes, the sight pointers and the people cache. A null
// world leaves the cells at their base texts and the base objects, and does not touch the
// inventory or the other live fields.
void Model::Apply(const WorldState* w) {
  if (applied_ == w && w) return;
  // Undone newest first, so a cell changed more than once ends with the text it had before any
  // change.
  for (auto it = appliedOld_.rbegin(); it != appliedOld_.rend(); ++it)
    Game.MapCells(it->first / kCellsPerMap, (it->first / kMapColumns) % kMapRows,
                  it->first % kMapColumns) = it->second;
  appliedOld_.clear();
  appliedMapHash_.clear();
  sightNow_.fill(nullptr);
  // before is the object snapshot now in the live game. nullptr stands for base objects, so
  // applying a world then always writes its objects.
  const Objects* before = applied_ && applied_->objects ? applied_->objects.get() : nullptr;
  applied_ = w;
  peopleMap_ = -1;
  if (!w) {
    if (before != baseObjects_.get()) PutObjects(*baseObjects_);
    return;
  }
  for (const auto& [i, t] : w->diff) {
    CellTextRef c = Game.MapCells(i / kCellsPerMap, (i / kMapColumns) % kMapRows, i % kMapColumns);
    appliedOld_.emplace_back(i, c);
    c = t;
    // Each map's hash folds in both index and text, so Sight's cache tells apart worlds that
    // change the same map differently.
    uint64_t& h = appliedMapHash_[i / kCellsPerMap];
    h = HashText(Mix(h, uint64_t(i)), t);
  }
  const Objects* now = w->objects ? w->objects.get() : baseObjects_.get();
  if (now != before) PutObjects(*now);
  Game.Inventory = w->inventory;
  Frame.UiState.HintFlags = w->hints;
  Game.EscapeMode = w->escape ? kTrue : kFalse;
  holdsJump_ = w->Holds("Jump Boots");
  holdsRaft_ = w->Holds("Raft");
  holdsPass_ = w->Holds("Pass");
  holdsFlame_ = w->Holds("Flame Boots");
  holdsIce_ = w->Holds("Ice Boots");
  holdsJet_ = w->Holds("Jet Pack");
  holdsFish_ = w->Holds("Fish Suit");
  holdsMeta_ = w->Holds("Meta Wave");
  holdsMotor_ = w->Holds("Motorwheel");
}

// Cached per map until Apply or another map resets it. people_ holds x, y and the 1-based index of
// present people; hazards_ holds the cells of active sentries and machines.
void Model::PreparePeople(int map) {
  if (peopleMap_ == map) return;
  peopleMap_ = map;
  people_.clear();
  hazards_.clear();
  for (size_t i = 0; i < Game.People.size(); ++i) {
    const Person& p = Game.People[i];
    if (p.Present != 0 && p.Pos.Map == map)
      people_.push_back({int16_t(p.Pos.X), int16_t(p.Pos.Y), int16_t(i + 1)});
  }
  // A sentry or machine touching the character ends the try.
  for (const Sentry& s : Game.Sentries)
    if (s.Active != 0 && Round(s.Pos.Map) == map)
      hazards_.push_back(Round(s.Pos.Y) * kMapColumns + Round(s.Pos.X));
  for (const Machine& m : Game.Machines)
    if (m.Active != 0 && Round(m.Pos.Map) == map)
      hazards_.push_back(Round(m.Pos.Y) * kMapColumns + Round(m.Pos.X));
}

void Model::SetArea(const std::vector<int>& maps) {
  // An empty list opens every map; map numbers out of range are ignored. Move refuses any map edge
  // crossing into a map outside the area.
  area_.fill(maps.empty());
  for (int m : maps)
    if (m >= 0 && m < kMapCount) area_[size_t(m)] = true;
}

bool Model::Escape() const { return applied_ ? applied_->escape : Game.EscapeMode != 0; }

bool Model::TimerRuns() const { return applied_ ? applied_->timerTotal > 0 : Frame.TimerTicks > 0; }

// A step onto the cell of an active sentry or machine kills.
bool Model::Deadly(int map, int x, int y) {
  PreparePeople(map);
  const int c = y * kMapColumns + x;
  return std::find(hazards_.begin(), hazards_.end(), c) != hazards_.end();
}

namespace {

// Facing is part of a state only where it steers the character.
void Normalize(State& s, bool iceBoots) {
  // Facing is kept only on sliding ice and 'z' cells, where AutoMoves steers by it. Everywhere
  // else it is zeroed, so states that differ only by facing count as one in Visited.
  const std::string_view c = std::as_const(Game.MapCells)(s.Map(), s.y, s.x);
  if (!(IceSlides(c, iceBoots) || Is(c, 'z'))) s.facing = 0;
}

}  // namespace

// One step in direction d, boarding lift boardLift at the target cell when it is nonzero. kState
// is a plain move to r.to; kGame means the game must run the step; kDies means the step kills.
// Early returns hand back r untouched, a step that is refused.
MoveResult Model::Move(const State& s, int d, int boardLift) {
  MoveResult r;
  r.from = s;
  r.d = d;
  r.boardLift = boardLift;
  const int map = s.Map();
  int tx = s.x, ty = s.y;
  Offset(d, tx, ty);
  if (tx < 0 || ty < 0 || tx >= kMapColumns || ty >= kMapRows) return r;
  // blocked_, when set, is a flat cell index that no step may enter or end on.
  if (blocked_ >= 0 && CellIndex(map, tx, ty) == blocked_) return r;

  const std::string_view old = std::as_const(Game.MapCells)(map, s.y, s.x);
  // Standing on a wall-top code sets the flag, a code outside the indoor set clears it, and an
  // indoor code keeps it as it was.
  bool wallTops = s.wallTops != 0;
  if (TopTest(old, kWallTopSet))
    wallTops = true;
  else if (!TopTest(old, kIndoorSet))
    wallTops = false;
  const int32_t equipped = EquippedOf(s.mode);
  const bool onLift = s.mode == kOnLift;
  ModelWorld w(*this, map, equipped, wallTops, boardLift ? tx : -1, boardLift ? ty : -1,
               onLift ? s.x : -1, onLift ? s.y : -1);
  const StepPlan plan = PlanStep(w, s.x, s.y, d);
  if (!plan.afterStep) return r;
  // The person's script runs only when its speech has an "Event" line; a person without one simply
  // stops the step.
  if (plan.rule == StepRule::Person) {
    // Walking into a person runs the "Event" line of its speech; menus wait for the route.
    const std::string first = FirstScriptLine(Game.People[size_t(plan.person - 1)].Speech);
    if (first == "Event") r.kind = MoveResult::kGame;
    return r;
  }
  if (plan.pushes) return r;  // boxes move only where the route pushes them
  // A closed door or lock that refused the step is treated here, unless the step was a jump or a
  // five-ahead move.
  if (!plan.allowed && plan.rule == StepRule::Entry && !plan.jumped && !plan.fiveahead) {
    // A closed door opens with the O command, a lock with its key.
    const char top = Top(Game.MapCells(map, ty, tx));
    const uint8_t code = uint8_t(top);
    const bool door = code == kClosedDoor || code == kClosedDblDoors || code == kClosedSlidedoor ||
                      code == kClosedEliteDoor;
    // A lock opens only with its key in the live inventory.
    const bool lock = (code == kRedLock && FindItem("Red Key")) ||
                      (code == kGreenLock && FindItem("Green Key")) ||
                      (code == kBlueLock && FindItem("Blue Key"));
    // A one-byte door is opened for the length of one recursive Move; throughDoor_ stops a second
    // level of recursion, and the door's code is put back afterwards. Only a move or a death is
    // taken from that try; anything else falls through to the O command below.
    if (door && doorsAtWill_ && !throughDoor_ && Game.MapCells(map, ty, tx).size() == 1) {
      // A plain door opens and closes at will and sets nothing else off: the step goes through
      // it as if it stood open, and the world stays one (a world per open door would multiply
      // the worlds by every room of a building).
      const uint8_t open = code == kClosedDoor        ? kOpenDoor
                           : code == kClosedDblDoors  ? kOpenDblDoors
                           : code == kClosedSlidedoor ? kOpenSlidedoor
                                                      : kOpenEliteDoor;
      CellTextRef cell = Game.MapCells(map, ty, tx);
      cell = std::string(1, char(open));
      throughDoor_ = true;
      MoveResult through = Move(s, d, boardLift);
      throughDoor_ = false;
      cell = std::string(1, char(code));
      if (through.kind == MoveResult::kState || through.kind == MoveResult::kDies) return through;
    }
    if (door || lock) {
      r.kind = MoveResult::kGame;
      r.open = true;
      return r;
    }
  }
  // The end cell can differ from the target cell after a jump or a five-ahead move, so it is
  // checked against blocked_ again.
  const int ex = plan.endX, ey = plan.endY;
  if (blocked_ >= 0 && CellIndex(map, ex, ey) == blocked_) return r;
  const std::string_view c = std::as_const(Game.MapCells)(map, ey, ex);
  // A lift is underfoot when the rider stays on the ridden cell, or when the boarding step is
  // allowed and ends on the target.
  const bool liftUnder =
      (onLift && ex == s.x && ey == s.y) || (boardLift && plan.allowed && ex == tx && ey == ty);
  ArrivalEffects e;
  if (!(c.size() == 1 && plain_[uint8_t(c[0])]))
    e = ArrivalEffectsOf(c, plan.t, liftUnder, equipped, holdsFlame_);
  if (e.ground == ArrivalEffects::Ground::Burn) {
    r.kind = MoveResult::kDies;
    return r;
  }
  // Over a hole that drops to the map below, the fall is not a death here; it is left to the
  // arrival check below.
  if (e.ground == ArrivalEffects::Ground::Fall && !HoleDropsToMapBelow(map)) {
    r.kind = MoveResult::kDies;
    return r;
  }
  if (Deadly(map, ex, ey)) {
    r.kind = MoveResult::kDies;
    return r;
  }
  // Points open nothing, and crumbling floor is firm until the route wears it down.
  if (e.item == ArrivalEffects::Item::Points) e.item = ArrivalEffects::Item::None;
  e.crumbles = false;
  // r.to is only a guess for when the game does not move the character. A rider who ends off the
  // lift is put back to walking.
  if (!e.Nothing()) {
    r.kind = MoveResult::kGame;
    r.arrival = e;
    // Where the step ends if what the cell sets off does not move the character.
    r.to = s;
    r.to.x = uint8_t(ex);
    r.to.y = uint8_t(ey);
    r.to.facing = 0;
    if (onLift && !liftUnder) {
      r.to.mode = kWalk;
      r.to.lift = 0;
    }
    r.arrives = true;
    return r;
  }
  // What the character now sees: a camera runs its reaction, a Medusa Box faced runs its own.
  bool looks = false;
  const SightTable& sight = Sight(map);
  if (sight.any) {
    const auto& seen = sight.seen[size_t(ey * kMapColumns + ex)];
    for (int k = 0; k < 4; ++k)
      if (seen[size_t(k)] == 1) looks = true;
    if (seen[size_t(d)] == 3) looks = true;
  }
  // PlanEdgeCrossing turns an end cell at the map border into the next globe cell and a position
  // on it; otherwise the position stays the end cell.
  const EdgeCrossing ec = PlanEdgeCrossing(PositionPair{float(ex), float(ey)}, d,
                                           PositionPair{float(s.GlobeX()), float(s.GlobeY())});
  State to;
  to.globe = uint8_t(Round(ec.globe.Y) * kGlobeColumns + Round(ec.globe.X));
  to.x = uint8_t(Round(ec.position.X));
  to.y = uint8_t(Round(ec.position.Y));
  to.facing = uint8_t(d);
  if (ec.crosses && !area_[size_t(to.Map())]) return r;
  // The air countdown starts on the way into the water maps.
  if (ec.crosses && Underwater(to.Map()) && !TimerRuns()) looks = true;
  // A five-ahead move lands on wall tops before the end cell's code adjusts the flag as at the
  // start.
  bool tops = plan.fiveahead ? true : wallTops;
  if (TopTest(c, kWallTopSet))
    tops = true;
  else if (!TopTest(c, kIndoorSet))
    tops = false;
  to.wallTops = tops ? 1 : 0;
  // Crossing a map edge always leaves the lift. Otherwise a rider stays on, a boarder takes lift
  // boardLift, and a rider stepping off walks.
  if (onLift && liftUnder && !ec.crosses) {
    to.mode = kOnLift;
    to.lift = s.lift;
  } else if (boardLift && liftUnder && !ec.crosses) {
    to.mode = kOnLift;
    to.lift = uint8_t(boardLift);
  } else {
    to.mode = onLift ? uint8_t(kWalk) : s.mode;
  }
  Normalize(to, holdsIce_);
  // A move that only sets off a look or a countdown still knows where it ends.
  r.kind = looks ? MoveResult::kGame : MoveResult::kState;
  r.sets = looks;
  r.to = to;
  return r;
}

// Applies the tile-driven moves from a standing state, each at most once and in this order:
// rapids, conveyors or mudslick; fan wind; ice; 'z' cells. Returns kState with the final state if
// anything moved. A kGame or kDies result from any step ends the chain and is returned as it is.
MoveResult Model::AutoMoves(const State& s) {
  MoveResult result;
  State cur = s;
  bool moved = false;
  const bool escape = Escape();
  // One automatic move; false when it ends the chain (the game takes over or the character dies).
  auto step = [&](int d) {
    MoveResult r = Move(cur, d);
    if (r.kind == MoveResult::kState) {
      cur = r.to;
      moved = true;
      return true;
    }
    if (r.kind == MoveResult::kNothing) return true;
    result = r;
    return false;
  };
  const uint8_t code = uint8_t(Top(std::as_const(Game.MapCells)(cur.Map(), cur.y, cur.x)));
  // The rapid codes run from kRapL to kRapD in Offset's direction order, so code - kRapL is the
  // direction; the conveyor codes work the same way. Mudslick always pushes down, direction 3.
  if (code >= kRapL && code <= kRapD && cur.mode != kOnLift && cur.mode != kFly) {
    if (!step(code - kRapL)) return result;
  } else if (code >= kLConvey && code <= kDConvey && cur.mode != kFly && !escape) {
    if (!step(code - kLConvey)) return result;
  } else if (code == kMudslick && cur.mode != kFly) {
    if (!step(3)) return result;
  }
  if (!escape) {
    const SightTable& sight = Sight(cur.Map());
    if (sight.any) {
      // A fan that is the first stopper in direction k blows the character the opposite way, (k +
      // 2) % 4; for example a fan on the left pushes right. When fans face from several sides, the
      // highest k wins.
      int wind = 4;
      const auto& seen = sight.seen[size_t(cur.y * kMapColumns + cur.x)];
      for (int k = 0; k < 4; ++k)
        if (seen[size_t(k)] == 2) wind = (k + 2) % 4;
      if (wind < 4 && !step(wind)) return result;
    }
  }
  const std::string_view now = std::as_const(Game.MapCells)(cur.Map(), cur.y, cur.x);
  // Ice carries the character on in the facing that Normalize kept.
  if (IceSlides(now, holdsIce_) && !step(cur.facing)) return result;
  // A 'z' cell turns the step one direction on: facing 3 (down) becomes 0 (left).
  if (Is(std::as_const(Game.MapCells)(cur.Map(), cur.y, cur.x), 'z') && !step((cur.facing + 1) % 4))
    return result;
  if (moved) {
    result.kind = MoveResult::kState;
    result.to = cur;
  }
  return result;
}

// same gets neighbours in this world, each with its cost; game gets moves the game must run. Each
// plain move is followed by its automatic moves, and the state it settles on is kept. A death or
// refusal adds nothing.
void Model::Expand(const State& s, std::vector<Next>& same, std::vector<MoveResult>& game) {
  const int map = s.Map();
  const bool escape = Escape();
  auto after = [&](const MoveResult& r) {
    if (r.kind == MoveResult::kState) {
      MoveResult a = AutoMoves(r.to);
      if (a.kind == MoveResult::kState)
        same.push_back({a.to, 1});
      else if (a.kind == MoveResult::kNothing)
        same.push_back({r.to, 1});
      else if (a.kind == MoveResult::kGame)
        game.push_back(a);
    } else if (r.kind == MoveResult::kGame) {
      game.push_back(r);
    }
  };
  const LiftTable* lifts = nullptr;
  // Lifts are considered only outside escape and on maps that have paths.
  if (!escape && PathsOf(map)) {
    LiftCells(map);
    lifts = lifts_[map].get();
  }
  for (int d = 0; d < 4; ++d) {
    after(Move(s, d));
    if (!lifts) continue;
    int tx = s.x, ty = s.y;
    Offset(d, tx, ty);
    // Boarding any lift that stops at the target cell, except the one already ridden.
    auto it = lifts->liftsAt.find(ty * kMapColumns + tx);
    if (it == lifts->liftsAt.end()) continue;
    for (int k : it->second)
      if (!(s.mode == kOnLift && s.lift == k)) after(Move(s, d, k));
  }
  // Standing still: the tiles may carry the character.
  {
    MoveResult a = AutoMoves(s);
    if (a.kind == MoveResult::kState)
      same.push_back({a.to, 1});
    else if (a.kind == MoveResult::kGame)
      game.push_back(a);
  }
  if (lifts) {
    const int here = s.y * kMapColumns + s.x;
    // A rider can stay on to any other stop of the lift, at its ride cost. A walker on a stop can
    // board any lift there in place, at cost 1.
    if (s.mode == kOnLift) {
      for (int c : lifts->cells[s.lift]) {
        if (c == here) continue;
        const int cost = LiftRide(map, s.lift, here, c);
        if (cost <= 0) continue;
        State t = s;
        t.x = uint8_t(c % kMapColumns);
        t.y = uint8_t(c / kMapColumns);
        t.facing = 0;
        same.push_back({t, cost});
      }
    } else if (s.mode == kWalk) {
      auto it = lifts->liftsAt.find(here);
      if (it != lifts->liftsAt.end())
        for (int k : it->second) {
          State t = s;
          t.mode = kOnLift;
          t.lift = uint8_t(k);
          t.facing = 0;
          same.push_back({t, 1});
        }
    }
  }
  // Riding the Motorwheel: two cells a poll in one direction, steered at will (no inertia; the
  // fuel is refilled by equipping it again). Each cell of the ride is a step by the walking
  // rules; a ride whose first cell sets something off is left to the walking move onto it.
  if (holdsMotor_ && s.mode == kWalk) {
    for (int d = 0; d < 4; ++d) {
      const MoveResult first = Move(s, d);
      // The first cell must be a plain move on the same map that sets off no automatic move; the
      // second cell then goes through the usual after-move handling.
      if (first.kind != MoveResult::kState || first.to.Map() != map) continue;
      if (AutoMoves(first.to).kind != MoveResult::kNothing) continue;
      State mid = first.to;
      mid.facing = 0;
      after(Move(mid, d));
    }
  }
  // Equipping and taking off the Jet Pack and the Fish Suit.
  const std::string_view cell = std::as_const(Game.MapCells)(map, s.y, s.x);
  if (holdsJet_ && (s.mode == kWalk || s.mode == kFly)) {
    State t = s;
    t.mode = s.mode == kWalk ? kFly : kWalk;
    Normalize(t, holdsIce_);
    same.push_back({t, 1});
  }
  if (holdsFish_) {
    // The suit goes on only where the whole cell text is in kSwimSet, and comes off anywhere that
    // is not an obstacle.
    if (s.mode == kWalk && WholeTextTest(cell, kSwimSet)) {
      State t = s;
      t.mode = kSwim;
      same.push_back({t, 1});
    } else if (s.mode == kSwim && !WholeTextTest(cell, kObstacleCore)) {
      State t = s;
      t.mode = kWalk;
      same.push_back({t, 1});
    }
  }
  if (holdsMeta_ && s.mode == kWalk) {
    for (int d = 0; d < 4; ++d) {
      State landing;
      // A Meta Wave landing costs 3 against 1 for a step.
      if (MetaLanding(s, d, landing)) same.push_back({landing, 3});
    }
  }
}

// Fails at once without the wave. A surface in the very first cell gives no landing; a surface at
// the fourth cell lands the character on the third. A stopper on a border cell still counts,
// because the border check comes after it.
bool Model::MetaLanding(const State& s, int d, State& landing) {
  if (!holdsMeta_) return false;
  // The wave flies up to ten cells; stopped by a surface it can hold to, it puts the character on
  // the cell before it. Mirrors, a Restrict tile, the border or any other stopper end it without.
  const int map = s.Map();
  int x = s.x, y = s.y;
  for (int k = 1; k <= 10; ++k) {
    Offset(d, x, y);
    if (x < 0 || y < 0 || x >= kMapColumns || y >= kMapRows) return false;
    const std::string_view c = std::as_const(Game.MapCells)(map, y, x);
    if (!c.empty() && TopTest(c, kWaveStoppers)) {
      if (!TopTest(c, kMetaSurfaces) || k == 1) return false;
      Offset((d + 2) % 4, x, y);
      landing = s;
      landing.x = uint8_t(x);
      landing.y = uint8_t(y);
      landing.facing = uint8_t(d);
      Normalize(landing, holdsIce_);
      return true;
    }
    if (x <= 0 || y <= 0 || x >= kMapColumns - 1 || y >= kMapRows - 1) return false;
    if (Is(c, '_') || Is(c, char(kCurvedMirror)) || Top(c) == char(kMirrorBlock)) return false;
    if (Is(c, char(kRestrict))) return false;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Running the game

void Model::TakeChanges(std::vector<uint32_t>& written, const WorldState& applied,
                        std::vector<std::pair<int32_t, std::string>>& diff) {
  // Only the cells the game wrote can differ from the applied world: each goes into the new
  // world's diff as it now differs from the loaded world, and the applied text is put back.
  std::sort(written.begin(), written.end());
  // Merges the sorted, de-duplicated written cells with the applied diff, which must be sorted.
  // Unwritten applied entries carry over. Example: applied diff (5, "a"), written 3 and 5. The
  // game set cell 3 to "b" and cell 5 back to its base text, so the new diff is (3, "b"); cell 3
  // is reset to base and cell 5 to "a".
  written.erase(std::unique(written.begin(), written.end()), written.end());
  const auto& ad = applied.diff;
  diff.clear();
  diff.reserve(ad.size() + written.size());
  auto a = ad.begin();
  for (uint32_t u : written) {
    const int32_t i = int32_t(u);
    for (; a != ad.end() && a->first < i; ++a) diff.push_back(*a);
    // The text the cell held before the game ran: the applied text if the world changed it, else
    // the base text.
    const std::string* expected = &base_[size_t(i)];
    if (a != ad.end() && a->first == i) {
      expected = &a->second;
      ++a;
    }
    CellTextRef live =
        Game.MapCells(i / kCellsPerMap, (i / kMapColumns) % kMapRows, i % kMapColumns);
    if (live != base_[size_t(i)]) diff.emplace_back(i, live);
    if (live != *expected) live = *expected;
  }
  for (; a != ad.end(); ++a) diff.push_back(*a);
}

Outcome Model::RunGame(const State& s, const std::function<void()>& act, std::vector<int>* answers,
                       int boardLift) {
  // Requires an applied world; applied_ is dereferenced without a check.
  const WorldState& w = *applied_;
  Outcome o;
  // The live state for the character.
  Game.GlobePos = PositionPair{float(s.GlobeX()), float(s.GlobeY())};
  Game.CurrentMap = int16_t(s.Map());
  Game.PreviousMap = Game.CurrentMap;
  Game.PlayerPos = PositionPair{float(s.x), float(s.y)};
  Game.Facing = s.facing;
  Game.Equipped = EquippedOf(s.mode);
  Game.OnWallTops = s.wallTops ? kTrue : kFalse;
  for (PositionPair& l : Game.Lifts) l = PositionPair{-1, -1};
  if (s.mode == kOnLift && s.lift >= 1 && s.lift <= 10)
    Game.Lifts[s.lift] = PositionPair{float(s.x), float(s.y)};
  // The target is found from s.facing, which RunMove sets to the move's direction.
  if (boardLift) {
    // The move's target: the lift waits there.
    int tx = s.x, ty = s.y;
    Offset(s.facing, tx, ty);
    Game.Lifts[size_t(boardLift)] = PositionPair{float(tx), float(ty)};
  }
  for (WaveRecord& wave : Game.Waves) wave.Active = 0;
  Game.MapReload.fill(kTrue);
  // -99999 marks "no save yet"; a save point overwrites it, and o.saved reads it back.
  Game.MemorySave.Point.X = -99999;
  Game.SaveFileName.clear();
  std::vector<uint32_t> written;
  // Every cell write the game makes from here on is logged, for TakeChanges.
  Game.MapCells.SetWriteLog(&written);
  Frame.TimerTicks = 1;  // the region's style without starting the air countdown
  GetGlobeData(Game.CurrentMap, Game.CurrentMap);
  // A running world timer restarts at timerNow_, but at least 1.
  Frame.TimerTicks = w.timerTotal > 0 ? std::max(1, timerNow_) : 0;
  Frame.XCnt = w.xcnt;
  const int32_t timerBefore = Frame.TimerTicks;
  Game.EscapeMode = w.escape ? kTrue : kFalse;
  Game.PendingMessage.clear();
  Frame.DXMode = kModePlay;
  Frame.MoveWindow = kTrue;

  act();

  // The speech box runs the "Event" and "Menu" lines of what is shown.
  std::string text = Game.PendingMessage;
  Game.PendingMessage.clear();
  // At most 16 rounds of speech. Each round appends its text to o.text and runs the first script
  // line: an Event with -1, or a Menu with the next answer. The loop stops when the game leaves
  // play mode, a text has no script line, or a menu has no answer left (menuUnanswered).
  for (int guard = 0; guard < 16 && !text.empty(); ++guard) {
    if (!o.text.empty()) o.text += " / ";
    o.text += text;
    if (Frame.DXMode != kModePlay) break;
    size_t at = 0;
    std::vector<std::string> lines;
    const std::string line = FirstScriptLine(text, &at, &lines);
    if (line.empty()) break;
    if (line == "Event") {
      text = RunAnEvent(-1);
    } else {
      // A menu has one more choice than the '~' signs two parts after "Menu": "Menu|Go?|Yes~No"
      // has 2. An answer past the last choice is clamped to it, so 5 becomes 1.
      const size_t choices =
          at + 2 < lines.size()
              ? size_t(std::count(lines[at + 2].begin(), lines[at + 2].end(), '~')) + 1
              : 1;
      if (!answers || answers->empty()) {
        o.menuUnanswered = true;
        break;
      }
      int a = answers->front();
      answers->erase(answers->begin());
      if (a >= int(choices)) a = int(choices) - 1;
      Frame.UiState.MenuAnswer = int16_t(a);
      text = RunAnEvent(a);
    }
    // Speech raised while the event ran comes first, joined with '|' to what the event returned,
    // and is read in the next round.
    if (!Game.PendingMessage.empty()) {
      text = Game.PendingMessage + (text.empty() ? "" : "|" + text);
      Game.PendingMessage.clear();
    }
  }
  Game.PendingMessage.clear();

  o.dies = Frame.DXMode == kModeFalling || Frame.DXMode == kModeDying ||
           Frame.DXMode == kModeContinuePrompt;
  o.credits = Frame.DXMode == kModeCredits;
  o.saved = Game.MemorySave.Point.X != -99999;
  State& t = o.state;
  // Clamped so a position the game left off the globe or map still packs into a State.
  const int gx = std::clamp(Round(Game.GlobePos.X), 0, kGlobeColumns - 1);
  const int gy = std::clamp(Round(Game.GlobePos.Y), 0, kGlobeRows - 1);
  t.globe = uint8_t(gy * kGlobeColumns + gx);
  t.x = uint8_t(std::clamp(Round(Game.PlayerPos.X), 0, kMapColumns - 1));
  t.y = uint8_t(std::clamp(Round(Game.PlayerPos.Y), 0, kMapRows - 1));
  t.facing = uint8_t(Game.Facing & 3);
  t.wallTops = Game.OnWallTops ? 1 : 0;
  t.mode = Game.Equipped == -2 ? kFly : Game.Equipped == 5 ? kSwim : kWalk;
  // A lift is looked for only when the character walks and is still on the map it started on.
  if (t.mode == kWalk && t.Map() == s.Map()) {
    if (uint8_t k = LiftUnderCharacter(); k != 0) {
      t.mode = kOnLift;
      t.lift = k;
    }
  }

  WorldState& nw = o.world;
  nw.inventory = Game.Inventory;
  nw.hints = Frame.UiState.HintFlags;
  nw.escape = Game.EscapeMode != 0;
  if (Frame.TimerTicks > 0) {
    nw.xcnt = Frame.XCnt;
    nw.timerLeft = Frame.TimerTicks;
    // A new total is taken when the ticks differ from those set before the act, when the count
    // changed, or when the world had no timer; otherwise the original total is kept.
    nw.timerTotal = (Frame.TimerTicks != timerBefore || Frame.XCnt != w.xcnt || w.timerTotal == 0)
                        ? Frame.TimerTicks
                        : w.timerTotal;
  }
  const Objects& was = w.objects ? *w.objects : *baseObjects_;
  // Unchanged objects keep the shared pointer. Changed ones are snapshotted and the old ones put
  // back live.
  if (LiveObjectsEqual(was)) {
    nw.objects = w.objects ? w.objects : baseObjects_;
  } else {
    nw.objects = LiveObjects();
    PutObjects(was);
  }
  // The cells the game wrote.
  Game.MapCells.SetWriteLog(nullptr);
  TakeChanges(written, w, nw.diff);

  // Back to the applied world.
  Game.Inventory = w.inventory;
  Frame.UiState.HintFlags = w.hints;
  Game.EscapeMode = w.escape ? kTrue : kFalse;
  Frame.TimerTicks = 0;
  Frame.XCnt = 0;
  Frame.DXMode = kModePlay;
  Game.MapReload.fill(kTrue);
  for (WaveRecord& wave : Game.Waves) wave.Active = 0;
  for (PositionPair& l : Game.Lifts) l = PositionPair{-1, -1};
  return o;
}

// Opening a door presses O. A move holds an arrow key, 37 + d: keys 37-40 are left, up, right,
// down, Offset's order.
Outcome Model::RunMove(const MoveResult& m, std::vector<int>* answers) {
  State from = m.from;
  from.facing = uint8_t(m.d);
  if (m.open)
    return RunGame(
        from, [] { KeyPress('O'); }, answers);
  return RunGame(
      from, [d = m.d] { KeyDown(37 + d); }, answers, m.boardLift);
}

// After a reload only the inventory, the changes to cells whose base code keeps state and, when
// asked, the hints survive. Objects return to base, and the timer and escape to their defaults.
WorldState Model::Reloaded(const WorldState& w, bool keepHints) const {
  WorldState r;
  r.inventory = w.inventory;
  for (const auto& e : w.diff)
    if (keeps_[size_t(e.first)]) r.diff.push_back(e);
  r.objects = baseObjects_;
  if (keepHints) r.hints = w.hints;
  return r;
}

// Seeded with the FNV-1a offset basis. The inventory is sorted, so order does not matter; 0xABCDEF
// separates it from the diff. The diff is mixed in order. Hints count only as set or unset.
// Remaining time is left out, as in Same.
uint64_t Model::Key(const WorldState& w, bool withHints) {
  uint64_t h = 1469598103934665603ull;
  std::vector<std::string> inv = w.inventory;
  std::sort(inv.begin(), inv.end());
  for (const auto& i : inv) h = HashText(h, i);
  h = Mix(h, 0xABCDEF);
  for (const auto& [i, t] : w.diff) h = HashText(Mix(h, uint64_t(i)), t);
  if (w.objects) h = Mix(h, HashObjects(*w.objects));
  if (withHints)
    for (int16_t f : w.hints) h = Mix(h, uint64_t(f != 0));
  h = Mix(h, uint64_t(w.xcnt) << 32 | uint64_t(uint32_t(w.timerTotal)));
  h = Mix(h, w.escape ? 1 : 0);
  return h;
}

// The diffs are compared in order, so both must be sorted by index, as CurrentWorld and
// TakeChanges make them. Equal object pointers skip the field comparison.
bool Model::Same(const WorldState& a, const WorldState& b, bool withHints) {
  if (a.diff != b.diff || a.xcnt != b.xcnt || a.timerTotal != b.timerTotal || a.escape != b.escape)
    return false;
  for (size_t i = 0; withHints && i < a.hints.size(); ++i)
    if ((a.hints[i] != 0) != (b.hints[i] != 0)) return false;
  std::vector<std::string> x = a.inventory, y = b.inventory;
  std::sort(x.begin(), x.end());
  std::sort(y.begin(), y.end());
  if (x != y) return false;
  if (a.objects != b.objects) {
    if (!a.objects || !b.objects) return false;
    if (!SameObjects(*a.objects, *b.objects)) return false;
  }
  return true;
}

}  // namespace route
