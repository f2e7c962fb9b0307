/*
 * Runs one turn of the current map's sentries, wandering people and machines, all read and written
 * through the shared Game state. Moves go through TryStep, which takes a step back when Blocked
 * finds the new cell off the map or topped by a blocker. Shots land in the wave pool Game.Waves,
 * through SpawnWave or by writing free slots from 3 upward. The hunter keeps its whole plan packed
 * in Sentry.State between turns, and most other behaviours act only on set remainders of
 * Game.FrameCount.
 */
#include "game/hazards/sentries.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "game/core/cells.h"
#include "game/core/game_state.h"
#include "game/core/random.h"
#include "game/hazards/waves.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/sound.h"
#include "world/tile_codes.h"

namespace {

bool InMap(float x, float y) {
  const int column = Round(x), row = Round(y);
  return column >= 0 && column < kMapColumns && row >= 0 && row < kMapRows;
}

// Only the first character of a cell, its top object, is matched against the set; an empty cell
// matches nothing.
bool TopIn(std::string_view cell, std::string_view set) {
  return !cell.empty() && set.find(cell[0]) != std::string_view::npos;
}

// A cell outside the map counts as blocked, so nothing ever reads beyond the edge.
bool Blocked(const Vec3& p, std::string_view set) {
  if (!InMap(p.X, p.Y)) return true;
  return TopIn(Game.MapCells(Round(p.Map), Round(p.Y), Round(p.X)), set);
}

// One step in direction d, taken back when the new cell may not be entered.
bool TryStep(Vec3& p, int32_t d) {
  p = StepPosition(p, d);
  if (!Blocked(p, kSentryBlockers)) return true;
  p = StepPosition(p, ReverseDirection(d));
  return false;
}

PositionPair At(const Vec3& p) { return PositionPair{p.X, p.Y}; }

int32_t Sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

bool SharesLine(const Vec3& p) {
  return Round(p.X) == Round(Game.PlayerPos.X) || Round(p.Y) == Round(Game.PlayerPos.Y);
}

// Launches a wave of the sentry's shot kind from its cell and plays the shot sound; returns the
// pool slot SpawnWave chose, or the fallback when the pool is full.
int16_t Fire(const Sentry& s, int32_t direction, int16_t fallback = 0) {
  const int16_t slot = SpawnWave(s.Pos, direction, s.ShotKind, fallback);
  PlayPlug(s.Pos.X);
  return slot;
}

// ---------------------------------------------------------------------------
// The hunter (behaviour 7). Its State packs quadrant, phase, wait timer and last wave slot.

constexpr std::array<int32_t, 8> kApproach = {1, 2, 0, 1, 3, 0, 3, 2};
// Both tables are indexed by the result of Quadrant: kApproach closes in on the character's line,
// kFireDirection then points at the character. LineClear's edge checks show 0 steps to smaller X,
// 1 to smaller Y, 2 to larger X, 3 to larger Y.
constexpr std::array<int32_t, 8> kFireDirection = {2, 1, 1, 0, 0, 3, 2, 3};

// Bits 0-2 hold the quadrant, 3-5 the phase, 6-11 the wait timer (0..63) and the bits from 12 up
// the last wave slot. Example: q 1, phase 1, timer 0, slot 1 pack to 1 + 8 + 4096 = 4105.
struct HunterState {
  int32_t q, phase, timer, slot;
  explicit HunterState(int32_t state)
      : q(state & 7), phase((state >> 3) & 7), timer((state >> 6) & 63), slot(state >> 12) {}
  int32_t Pack() const { return q | (phase << 3) | (timer << 6) | (slot << 12); }
};

// d and e are the sentry's offsets from the character in X and Y, both non-zero; the eight results
// split each diagonal quarter by which offset is larger. Example: d = -3, e = 2 gives 0, so the
// hunter approaches in direction 1 and fires in direction 2.
int32_t Quadrant(int32_t d, int32_t e) {
  if (d < 0 && e > 0) return -d >= e ? 0 : 1;
  if (d > 0 && e > 0) return d <= e ? 2 : 3;
  if (d > 0 && e < 0) return d >= -e ? 4 : 5;
  return -d >= -e ? 6 : 7;
}

// Whether a wave fired along the hunter's fire direction would reach the character's line.
bool LineClear(const Sentry& s, int32_t direction) {
  Vec3 probe = StepPosition(s.Pos, direction);
  const PositionPair player = Game.PlayerPos;
  for (;;) {
    switch (direction) {
      case 0:
        if (probe.X <= 0) return false;
        break;
      case 1:
        if (probe.Y <= 0) return false;
        break;
      case 2:
        if (probe.X >= kMapColumns - 1) return false;
        break;
      default:
        if (probe.Y >= kMapRows - 1) return false;
        break;
    }
    if (Blocked(probe, kWaveStoppers)) return false;
    // An even direction moves along X, so reaching the character's column is enough; an odd one
    // needs the character's row.
    if ((direction % 2 == 0 && Round(probe.X) == Round(player.X)) ||
        (direction % 2 == 1 && Round(probe.Y) == Round(player.Y)))
      return true;
    probe = StepPosition(probe, direction);
  }
}

// Fires into the first free pool slot without the flash of a spawn.
void FireQuietly(const Sentry& s, int32_t direction) {
  for (size_t slot = 3; slot < Game.Waves.size(); ++slot) {
    WaveRecord& w = Game.Waves[slot];
    if (w.Active == kTrue) continue;
    w = WaveRecord{s.Pos.X, s.Pos.Y, s.Pos.Map, direction, 0, s.ShotKind, kTrue, 0};
    break;
  }
  PlayPlug(s.Pos.X);
}

// Phases run 0 wait, 1 approach, 2 sidestep and fire, 3 step back, 4 retreat, then 0 again; each
// call makes one move and repacks the state.
void RunHunter(Sentry& s) {
  HunterState h(s.State);
  const PositionPair player = Game.PlayerPos;
  switch (h.phase) {
    case 1: {
      s.Facing = kApproach[size_t(h.q)];
      // m and t are the rounded distances before the step; if the step makes the true distance
      // larger, the approach gives way to the retreat.
      const int32_t m = Round(std::fabs(player.X - s.Pos.X));
      const int32_t t = Round(std::fabs(player.Y - s.Pos.Y));
      if (!TryStep(s.Pos, s.Facing)) {
        h.phase = 4;
        s.Facing = ReverseDirection(s.Facing);
      } else if (std::fabs(player.X - s.Pos.X) + std::fabs(player.Y - s.Pos.Y) > m + t) {
        h.phase = 4;
      } else if (SharesLine(s.Pos)) {
        h.phase = 2;
      }
      break;
    }
    case 2: {
      const int32_t fire = kFireDirection[size_t(h.q)];
      s.Facing = fire;
      // The hunter steps one cell along the fire direction and shoots from there, keeping the slot
      // so phase 0 can wait on that wave; with no free slot the fallback 8 is kept.
      s.Pos = StepPosition(s.Pos, fire);
      if (Blocked(s.Pos, kSentryBlockers) || Blocked(s.Pos, kWaveStoppers)) {
        h.phase = 4;
        s.Pos = StepPosition(s.Pos, ReverseDirection(fire));
      } else {
        h.slot = Fire(s, fire, 8);
        h.phase = 3;
      }
      break;
    }
    case 3:
      s.Facing = ReverseDirection(s.Facing);
      s.Pos = StepPosition(s.Pos, s.Facing);
      h.phase = 4;
      break;
    case 4: {
      s.Facing = ReverseDirection(kApproach[size_t(h.q)]);
      // Standing on the line next to the border, losing a clear line of fire, or bumping into a
      // blocker ends the retreat with a wait of 0..31 turns, which fits the six timer bits.
      const bool onEdgeLine =
          s.Pos.X == 1 || s.Pos.X == kMapColumns - 2 || s.Pos.Y == 1 || s.Pos.Y == kMapRows - 2;
      if (!LineClear(s, kFireDirection[size_t(h.q)]) || onEdgeLine || !TryStep(s.Pos, s.Facing)) {
        h.phase = 0;
        h.timer = RandomBelow(32);
      }
      break;
    }
    default: {
      if (h.timer > 0) {
        h.timer -= 1;
        if (SharesLine(s.Pos)) {
          s.Facing = DirectionToward(At(s.Pos), player);
          FireQuietly(s, s.Facing);
        }
      } else if (h.slot >= 0 && h.slot < int32_t(Game.Waves.size()) &&
                 Game.Waves[size_t(h.slot)].Active != 0) {
        h.timer = RandomBelow(32);
      } else {
        const int32_t d = Round(s.Pos.X - player.X), e = Round(s.Pos.Y - player.Y);
        if (d != 0 && e != 0) {
          h.q = Quadrant(d, e);
          h.phase = 1;
        } else {
          s.Facing = DirectionToward(At(s.Pos), player);
          Fire(s, s.Facing);
        }
      }
      break;
    }
  }
  s.State = h.Pack();
}

// ---------------------------------------------------------------------------

// Behaviours 0..6; true when the sentry stands on the character.
bool RunSentry(Sentry& s) {
  const PositionPair player = Game.PlayerPos;
  const int32_t frame = Game.FrameCount;
  const int32_t toward = DirectionToward(At(s.Pos), player);
  const bool touching = toward == 4;
  s.Facing = touching ? 0 : toward;
  if (touching && s.Behaviour != 5) return true;
  switch (s.Behaviour) {
    case 0:
      if (frame % 150 == 28) Fire(s, s.Facing);
      break;
    case 1:
      // Behaviour 1 steps every 30 frames and fires only when that frame is also 63 modulo 300;
      // since 63 modulo 30 is 3, that is once every 300 frames.
      if (frame % 30 == 3) {
        TryStep(s.Pos, s.Facing);
        if (frame % 300 == 63) Fire(s, s.Facing);
      }
      break;
    case 2:
      if ((std::fabs(player.X - s.Pos.X) < 5 || std::fabs(player.Y - s.Pos.Y) < 5) &&
          frame % 30 == 3)
        Fire(s, s.Facing);
      break;
    case 3:
      if (player.Y > s.Pos.Y) TryStep(s.Pos, 3);
      if (player.Y < s.Pos.Y) TryStep(s.Pos, 1);
      s.Facing = player.X > s.Pos.X ? 2 : 0;
      if (frame % 60 == 43) Fire(s, s.Facing);
      break;
    case 4:
      if (player.X > s.Pos.X) TryStep(s.Pos, 2);
      if (player.X < s.Pos.X) TryStep(s.Pos, 0);
      s.Facing = player.Y > s.Pos.Y ? 3 : 1;
      if (frame % 60 == 43) Fire(s, s.Facing);
      break;
    case 5:
      if (!touching) {
        // State is the axis flag: non-zero walks along the row, 0 along the column.
        if (s.State != 0) {
          // Reaching the character's column, or being blocked, switches to the other axis, so the
          // sentry closes in along row and column by turns.
          if (s.Pos.X == player.X)
            s.State = 0;
          else if (!TryStep(s.Pos, player.X > s.Pos.X ? 2 : 0))
            s.State = 0;
        } else {
          if (s.Pos.Y == player.Y)
            s.State = 1;
          else if (!TryStep(s.Pos, player.Y > s.Pos.Y ? 3 : 1))
            s.State = 1;
        }
      }
      if (frame % 100 == 63) Fire(s, s.Facing);
      break;
    case 6:
      TryStep(s.Pos, s.Facing);
      if (frame % 80 == 63) Fire(s, s.Facing);
      break;
    default:
      break;
  }
  return touching;
}

// Each wanderer moves with chance 4 in 30 per call, in direction r. Only one clamp applies per
// step, and the blocker test is made only when no clamp did; a blocked step is taken back.
void WanderPeople() {
  for (Person& p : Game.People) {
    if (p.Wanders == 0) continue;
    const int32_t r = RandomBelow(30);
    if (r >= 4) continue;
    p.Facing = r;
    p.Pos = StepPosition(p.Pos, r);
    if (p.Pos.X < 1)
      p.Pos.X = 1;
    else if (p.Pos.X > kMapColumns - 2)
      p.Pos.X = float(kMapColumns - 2);
    else if (p.Pos.Y < 1)
      p.Pos.Y = 1;
    else if (p.Pos.Y > kMapRows - 2)
      p.Pos.Y = float(kMapRows - 2);
    else if (Blocked(p.Pos, kSentryBlockers))
      p.Pos = StepPosition(p.Pos, ReverseDirection(r));
  }
}

// ---------------------------------------------------------------------------
// Machines

int FreePoolSlot(int from = 3) {
  for (int slot = from; slot < int(Game.Waves.size()); ++slot)
    if (Game.Waves[size_t(slot)].Active == 0) return slot;
  return -1;
}

// The first `count` free pool slots in increasing order (-1 where there are not enough).
template <size_t N>
std::array<int, N> FreePoolSlots() {
  // After a -1 the search starts past the end, so every later entry is -1 too.
  std::array<int, N> slots{};
  int from = 3;
  for (int& s : slots) {
    s = FreePoolSlot(from);
    from = s < 0 ? int(Game.Waves.size()) : s + 1;
  }
  return slots;
}

void PutWave(int slot, Vec3 position, int32_t direction, int32_t kind) {
  // A -1 slot drops the wave, so a full pool fires fewer shots.
  if (slot < 0) return;
  Game.Waves[size_t(slot)] =
      WaveRecord{position.X, position.Y, position.Map, direction, 0, kind, kTrue, 0};
}

void Flash(const Machine& m) { SpawnEffect1(int16_t(Round(m.Pos.X)), int16_t(Round(m.Pos.Y))); }

// Steps along the heading; a blocked cell sends it back and turns it round.
void Shuttle(Machine& m) {
  if (!TryStep(m.Pos, m.Heading)) m.Heading = ReverseDirection(m.Heading);
}

// The machine walks its heading and turns left on leaving the inner area or meeting a metal box,
// which also clears Phase. In the character's row with Phase 0 it fires three kind-2 waves, and
// Phase 1 holds fire until its next turn.
void Patrol(Machine& m) {
  const PositionPair player = Game.PlayerPos;
  m.Pos = StepPosition(m.Pos, m.Heading);
  const bool off =
      m.Pos.X <= 0 || m.Pos.Y <= 0 || m.Pos.X >= kMapColumns - 1 || m.Pos.Y >= kMapRows - 1;
  if (off || Blocked(m.Pos, CodeText(kMetalBox))) {
    m.Pos = StepPosition(m.Pos, ReverseDirection(m.Heading));
    m.Heading = TurnLeft(m.Heading);
    m.Phase = 0;
  }
  if (Round(m.Pos.Y) != Round(player.Y) || m.Phase != 0) return;
  if (m.Heading == 3) m.Heading = 2;
  // toward + 1 maps -1 to direction 0 and +1 to direction 2, so the waves fly at the character;
  // two start a cell behind on the rows above and below, one two cells ahead.
  const int32_t toward = Sgn(player.X - m.Pos.X);
  const int32_t away = Sgn(m.Pos.X - player.X);
  const std::array<Vec3, 3> starts = {
      Vec3{m.Pos.X + float(away), m.Pos.Y - 1, m.Pos.Map},
      Vec3{m.Pos.X + float(2 * toward), m.Pos.Y, m.Pos.Map},
      Vec3{m.Pos.X + float(away), m.Pos.Y + 1, m.Pos.Map},
  };
  const auto slots = FreePoolSlots<3>();
  for (size_t i = 0; i < 3; ++i)
    if (InMap(starts[i].X, starts[i].Y)) PutWave(slots[i], starts[i], toward + 1, 2);
  m.Phase = 1;
  PlayKabom(m.Pos.X);
}

// b is the direction toward the character; three waves go out side by side, the middle one kind 5,
// the outer ones kind 1. Example: b = 2 places them at X + 1 with Y - 1, Y and Y + 1, all flying
// in direction 2.
void Cluster(const Machine& m, int32_t b) {
  const auto slots = FreePoolSlots<3>();
  for (int i = 0; i < 3; ++i) {
    Vec3 start = m.Pos;
    if (b % 2 == 1) {
      start.X += float(i - 1);
      start.Y += float(b - 1);
    } else {
      start.X += float(b - 1);
      start.Y += float(i - 1);
    }
    PutWave(slots[size_t(i)], start, b, i == 1 ? 5 : 1);
    Flash(m);
  }
  PlayKabom(m.Pos.X);
}

// Behaviours 160 and 192: shuttle, and fire both ways along the character's row.
void RowGuard(Machine& m, int32_t kind) {
  if (Game.FrameCount % 10 != 8) return;
  if (m.Heading == 0) m.Heading = 1;
  Shuttle(m);
  if (Round(m.Pos.Y) != Round(Game.PlayerPos.Y)) return;
  const auto slots = FreePoolSlots<2>();
  PutWave(slots[0], m.Pos, 0, kind);
  PutWave(slots[1], m.Pos, 2, kind);
  PlayPlug(m.Pos.X);
}

void Boxwave(const Machine& m) {
  const PositionPair player = Game.PlayerPos;
  WaveRecord& box = Game.Waves[9];
  if (Game.FrameCount % 250 == 63) {
    if (box.Active != 0) return;
    PutWave(9, m.Pos, Sgn(player.X - m.Pos.X) + 1, 7);
    PlayPlug(m.Pos.X);
  } else if (box.Active != 0 && box.Kind == 7 && box.X == player.X) {
    PlayExposion();
    box.Active = 0;
    SpawnWave(Vec3{box.X, box.Y, box.Map}, Sgn(player.Y - m.Pos.Y) + 2, 1, 0);
  }
}

// Behaviour 416 walks a closed square of 4 cells a side, one pattern entry per move.
void Circle(Machine& m) {
  // Moves every 5 frames; -1 means no second step. Over the 12 entries each direction is taken
  // four times, so each cycle walks 16 cells and returns to its start.
  if (Game.FrameCount % 5 != 3) return;
  static constexpr std::array<std::array<int32_t, 2>, 12> kPattern = {{
      {0, -1},
      {0, -1},
      {0, 3},
      {3, -1},
      {3, -1},
      {3, 2},
      {2, -1},
      {2, -1},
      {2, 1},
      {1, -1},
      {1, -1},
      {0, 1},
  }};
  m.Phase = (m.Phase + 1) % 12;
  for (int32_t d : kPattern[size_t(m.Phase)])
    if (d >= 0) m.Pos = StepPosition(m.Pos, d);
  if (!SharesLine(m.Pos)) return;
  PutWave(FreePoolSlot(), m.Pos, DirectionToward(At(m.Pos), Game.PlayerPos), 3);
}

void RunMachine(Machine& m, int32_t toward) {
  const int32_t frame = Game.FrameCount;
  switch (m.Kind) {
    case 80:
      if (frame % 10 != 6 || !SharesLine(m.Pos)) break;
      for (int slot = FreePoolSlot(); slot >= 0; slot = FreePoolSlot(slot + 1)) {
        PutWave(slot, m.Pos, toward, 6);
        Flash(m);
      }
      PlayKabom(m.Pos.X);
      break;
    case 112:
      Patrol(m);
      break;
    case 128: {
      // Remainders 0 and 1 both pass, so kind 128 fires its four-way burst on two successive
      // frames of every 250.
      if (frame % 250 > 1) break;
      const auto slots = FreePoolSlots<4>();
      for (int32_t d = 0; d < 4; ++d) {
        PutWave(slots[size_t(d)], m.Pos, d, 1);
        Flash(m);
      }
      PlayKabom(m.Pos.X);
      break;
    }
    case 144:
      if (frame % 250 == 128) Cluster(m, toward);
      break;
    case 160:
      RowGuard(m, 1);
      break;
    case 176: {
      // Kind 176 acts every 10 frames during the first 550 of each 800, moves in a random
      // direction and fires a kind-1 and a kind-0 wave in opposite directions.
      if (frame % 10 != 8 || frame % 800 >= 550) break;
      m.Heading = RandomBelow(4);
      Shuttle(m);
      const int32_t d = Floor(4 * Rnd());
      const auto slots = FreePoolSlots<2>();
      PutWave(slots[0], m.Pos, d, 1);
      PutWave(slots[1], m.Pos, (d + 2) % 4, 0);
      Flash(m);
      PlayMusk(m.Pos.X);
      break;
    }
    case 192:
      RowGuard(m, 6);
      break;
    case 208:
      Boxwave(m);
      break;
    case 416:
      Circle(m);
      break;
    default:
      break;
  }
}

}  // namespace

// Only active sentries of the given map act; a hunter's turn never reports a touch, and people
// wander on frames where FrameCount % 20 is 3.
bool MoveSentries(int map) {
  bool touched = false;
  for (Sentry& s : Game.Sentries) {
    if (Round(s.Pos.Map) != map || s.Active == 0) continue;
    if (s.Behaviour == 7)
      RunHunter(s);
    else if (RunSentry(s))
      touched = true;
  }
  if (Game.FrameCount % 20 == 3) WanderPeople();
  return touched;
}

bool RunMachines(int map) {
  bool touched = false;
  for (Machine& m : Game.Machines) {
    if (Round(m.Pos.Map) != map || m.Active == 0) continue;
    const int32_t toward = DirectionToward(At(m.Pos), Game.PlayerPos);
    if (toward == 4) {
      touched = true;
      continue;
    }
    RunMachine(m, toward);
  }
  return touched;
}
