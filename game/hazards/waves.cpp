/*
 * Moves the wave pool one step per turn and applies what each wave meets. MoveAllProjies walks
 * Game.Waves in slot order: a wave stops on leaving the inner area or meeting a stopper, turns on
 * mirrors and changes cells it crosses. KindEffect then adds the flying or stopped behaviour of
 * its kind, and HitSentriesAndMachines damages whatever shares its cell. Cell edits go through
 * CellOf and are followed by Mark; SpawnWave fills slots from 3 up for sentries and machines.
 */
#include "game/hazards/waves.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "game/core/cells.h"
#include "game/events/event_runner.h"
#include "game/hazards/fire.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/sound.h"
#include "world/tile_codes.h"

namespace {

bool InMap(float x, float y) {
  const int column = Round(x), row = Round(y);
  return column >= 0 && column < kMapColumns && row >= 0 && row < kMapRows;
}

// A wave only ever flies between the border lines; one standing on them or beyond has been
// placed there and must not step out of the map.
bool InsideBorder(const WaveRecord& w) {
  return w.X > 0 && w.X < kMapColumns - 1 && w.Y > 0 && w.Y < kMapRows - 1;
}

int MapOf(const WaveRecord& w) { return Round(w.Map); }

CellTextRef CellOf(const WaveRecord& w) { return Game.MapCells(MapOf(w), Round(w.Y), Round(w.X)); }

// An empty cell has no top character, so it is in no set.
bool TopIn(std::string_view cell, std::string_view set) {
  return !cell.empty() && set.find(cell[0]) != std::string_view::npos;
}

bool TopIs(std::string_view cell, uint8_t code) {
  return !cell.empty() && uint8_t(cell[0]) == code;
}

bool IsWater(uint8_t c) { return InWaterFamily(c) || (c >= kRapL && c <= kRapD); }

void Mark(int map) { Game.MapReload[size_t(map)] = 0; }

void Step(WaveRecord& w, int32_t d) {
  const PositionPair p = StepPosition(PositionPair{w.X, w.Y}, d);
  w.X = p.X;
  w.Y = p.Y;
}

// Slot 0 is the wave the character steers; stopping it in steer mode returns to play mode and
// updates the camera.
void StopWave(WaveRecord& w, size_t slot) {
  w.Active = 0;
  if (slot == 0 && Frame.DXMode == kModeSteerWave) {
    Frame.DXMode = kModePlay;
    UpdateCamera();
  }
}

// Row 0, column 0 doubles as the "not found" answer of the search.
bool MapStillHolds(std::string_view text, int map) {
  const CellHit hit = FindCellText(text, map, PositionPair{0, 0}, 0, 0);
  return hit.Column != 0 || hit.Row != 0;
}

void RunEventIntoMessage(int32_t rv) { Game.PendingMessage = RunAnEvent(rv); }

// Runs event 51 once no "^" cell is left on the map, its result becoming the pending message.
void AfterFireOut(int map) {
  if (!MapStillHolds("^", map)) RunEventIntoMessage(51);
}

// Example: a wave 3 cells right of the character with factor 83 pans 249.
int32_t PanAt(float x, double factor) { return Round((x - Game.PlayerPos.X) * factor); }

// The Ichthyowave shoves the object whose cell it stands on one cell in direction d.
void Push(WaveRecord& w, int32_t d) {
  const int map = MapOf(w);
  Mark(map);
  const std::string& here = CellOf(w);
  if (here.empty() || d < 0 || d > 3) return;
  const char object = here[0];
  const std::string under = here.substr(1);
  // The object stays when it is alone on its cell or when WholeTextTest matches the rest of the
  // cell against kLeaveSets[d].
  if (under.empty() || WholeTextTest(under, kLeaveSets[size_t(d)])) return;
  const PositionPair dest = StepPosition(PositionPair{w.X, w.Y}, d);
  if (!InMap(dest.X, dest.Y)) return;
  // The wave moves onto the destination so CellOf can edit it, then steps back to remove the
  // object from its old cell; it ends where it started.
  Step(w, d);
  CellTextRef there = CellOf(w);
  if (TopIn(there, kEntrySets[size_t(d)])) return;
  const char t = there.empty() ? '\0' : there[0];
  if (TopIn(there, kBurning)) {
    there = object == char(kLooseBox) ? "%" : "Z";
    SpawnEffect3(int16_t(Round(w.X)), int16_t(Round(w.Y)));
  }
  // t was read before any burning replacement; a hole swallows the object and becomes wood,
  // otherwise the object goes on top of the destination.
  if (t != '\0' && kHoleSet.find(t) != std::string::npos) {
    there = CodeText(kWood);
    SpawnEffect1(int16_t(Round(w.X)), int16_t(Round(w.Y)));
  } else {
    there.insert(there.begin(), object);
  }
  Step(w, ReverseDirection(d));
  CellOf(w).erase(0, 1);
}

// Steps back against its direction and lights that cell unless it is fireproof.
void NapalmStopped(WaveRecord& w) {
  Step(w, ReverseDirection(w.Direction));
  CellTextRef cell = CellOf(w);
  if (TopIn(cell, kFireproof)) return;
  cell = "^";
  Mark(MapOf(w));
  LoadSound("\\exposion.wav", 0);
  PlaySound(0, 0, 0, 0, PanAt(w.X, 83));
  StartExplosion(w.X, w.Y);
}

void FreezeFlying(WaveRecord& w) {
  CellTextRef cell = CellOf(w);
  if (cell.empty() || TopIn(cell, kBeamProof)) return;
  const uint8_t c = uint8_t(cell[0]);
  if (IsWater(c))
    cell = ":";
  else if (c == kHiddenEvent)
    cell = CodeText(kHiddenEvent) + "Z";
  else
    cell = "Z";
  Mark(MapOf(w));
}

void FreezeStopped(WaveRecord& w) {
  CellTextRef cell = CellOf(w);
  if (!TopIn(cell, kBurning)) return;
  cell = CodeText(kWater);
  Mark(MapOf(w));
  AfterFireOut(MapOf(w));
}

void HeatFlying(WaveRecord& w) {
  CellTextRef cell = CellOf(w);
  if (cell.empty() || TopIn(cell, kBeamProof)) return;
  const uint8_t c = uint8_t(cell[0]);
  if (c == 'Z')
    cell = CodeText(kWater);
  else if (InWaterFamily(c))
    cell = CodeText(uint8_t(c - kFamilySize));
  else if (c == kEmbers)
    cell = "^";
  else if (c == '%')
    cell = "~008";
  else
    cell = "%";
  Mark(MapOf(w));
}

// A fire under the stopped beam becomes quickblaze; the cell behind and its four neighbours become
// "~040", skipping fireproof cells, stoppers and quickblaze.
void HeatStopped(WaveRecord& w) {
  const int map = MapOf(w);
  if (CellTextRef cell = CellOf(w); cell == "^") {
    cell = CodeText(kQuickblaze);
    Mark(map);
  }
  Step(w, ReverseDirection(w.Direction));
  CellTextRef before = CellOf(w);
  if (TopIn(before, kFireproof)) return;
  before = "~040";
  Mark(map);
  for (int32_t d = 0; d < 4; ++d) {
    const PositionPair n = StepPosition(PositionPair{w.X, w.Y}, d);
    if (!InMap(n.X, n.Y)) continue;
    CellTextRef side = Game.MapCells(map, Round(n.Y), Round(n.X));
    if (TopIn(side, kFireproof) || TopIn(side, kWaveStoppers) || TopIs(side, kQuickblaze)) continue;
    side = "~040";  // embers around the blast do not reload the map
  }
  PlayExposion();
  StartExplosion(w.X, w.Y);
}

void MetaFlying(WaveRecord& w, size_t slot) {
  if (w.Age == 10) {
    w.Age = 0;
    StopWave(w, slot);
  } else if (CellOf(w) == CodeText(kRestrict)) {
    StopWave(w, slot);
  }
}

// Only a wave the character threw moves the character, to the cell before the surface it stopped
// on.
void MetaStopped(WaveRecord& w) {
  if (!TopIn(CellOf(w), kMetaSurfaces) || w.FromPlayer != kTrue) return;
  Step(w, ReverseDirection(w.Direction));
  Game.PlayerPos = PositionPair{w.X, w.Y};
  UpdateCamera();
}

void IchthyoStopped(WaveRecord& w) {
  CellTextRef cell = CellOf(w);
  if (cell == "+") {
    cell = "-";
    Mark(MapOf(w));
  } else if (cell == CodeText(kClosedDblDoors)) {
    cell = CodeText(kOpenDblDoors);
    Mark(MapOf(w));
  }
  if (TopIs(CellOf(w), kLooseBox)) Push(w, w.Direction);
}

// flying is read after the step, so a wave stopped earlier this turn gets its stopped effect now;
// later turns skip it as inactive.
void KindEffect(WaveRecord& w, size_t slot) {
  const bool flying = w.Active != 0;
  switch (w.Kind) {
    case 2:
      if (!flying) NapalmStopped(w);
      break;
    case 3:
      flying ? FreezeFlying(w) : FreezeStopped(w);
      break;
    case 4:
      flying ? MetaFlying(w, slot) : MetaStopped(w);
      break;
    case 5:
      if (flying && TopIs(CellOf(w), kMirrorBlock))
        Push(w, TurnRight(w.Direction));
      else if (!flying)
        IchthyoStopped(w);
      break;
    case 6:
      flying ? HeatFlying(w) : HeatStopped(w);
      break;
    default:
      break;
  }
}

// Sentries and machines of the current map standing on the wave's cell take the hit.
void HitSentriesAndMachines(const WaveRecord& w) {
  // Sentries and machines must be in ascending map order: earlier maps are skipped and the first
  // later one ends the loop. Kind 0 and below hurt nothing.
  if (w.Kind <= 0) return;
  const int current = Game.CurrentMap;
  const int16_t cx = int16_t(Round(w.X)), cy = int16_t(Round(w.Y));
  for (Sentry& s : Game.Sentries) {
    const int map = Round(s.Pos.Map);
    if (map < current) continue;
    if (map > current) break;
    if (s.Pos.X != w.X || s.Pos.Y != w.Y) continue;
    if (s.Active != 0) {
      s.Active = 0;
      SpawnEffect4(cx, cy);
    }
    // A Napalm sentry bursts into flames where it stood.
    if (s.ShotKind == 2 && InMap(s.Pos.X, s.Pos.Y))
      CellAt(map, PositionPair{s.Pos.X, s.Pos.Y}) = "^";
  }
  for (Machine& m : Game.Machines) {
    const int map = Round(m.Pos.Map);
    if (map < current) continue;
    if (map > current) break;
    if (m.Pos.X != w.X || m.Pos.Y != w.Y || m.Active == 0) continue;
    m.HitPoints = int16_t(m.HitPoints - 1);
    PlayKinky(m.Pos.X);
    SpawnEffect2(cx, cy);
    // Each hit costs one point; at zero the machine's cell takes its Remains text and it explodes.
    if (m.HitPoints >= 1) continue;
    m.Active = 0;
    if (InMap(w.X, w.Y)) {
      CellAt(map, PositionPair{w.X, w.Y}) = m.Remains;
      Mark(map);
    }
    PlayExposion();
    StartExplosion(w.X, w.Y);
  }
}

}  // namespace

// Per active wave: border check, stop on a stopper underneath (plain fire excepted), one step,
// strike check, stop checks, mirrors, the kind 1 and kind 0 cell changes, then KindEffect and
// hits. A wave stopped this turn still runs the later checks from its new cell.
int32_t MoveAllProjies() {
  int32_t result = 0;
  for (size_t slot = 0; slot < Game.Waves.size(); ++slot) {
    WaveRecord& w = Game.Waves[slot];
    if (w.Active == 0) continue;
    if (!InsideBorder(w)) {
      StopWave(w, slot);
      continue;
    }
    const int map = MapOf(w);
    w.Age = int16_t(w.Age + 1);

    // A wave may leave a plain fire: the Heat Beam lights one and flies on.
    if (const std::string& here = CellOf(w); TopIn(here, kWaveStoppers) && here != "^")
      StopWave(w, slot);

    Step(w, w.Direction);
    // A thrown wave strikes only from its third step on, keeping it from hitting at once; later
    // slots overwrite result.
    if (w.X == Game.PlayerPos.X && w.Y == Game.PlayerPos.Y && map == Game.CurrentMap &&
        w.Active != 0 && (w.Age >= 3 || w.FromPlayer == 0))
      result = w.Kind;

    if (TopIn(CellOf(w), kWaveStoppers)) StopWave(w, slot);
    if (w.X <= 0 || w.X >= kMapColumns - 1 || w.Y <= 0 || w.Y >= kMapRows - 1) StopWave(w, slot);

    if (CellOf(w) == "_") w.Direction = ReverseDirection(w.Direction);
    if (CellOf(w) == CodeText(kCurvedMirror)) w.Direction = TurnRight(w.Direction);
    if (TopIs(CellOf(w), kMirrorBlock)) w.Direction = TurnLeft(w.Direction);

    // A kind 1 wave breaks a cracked wall into "7" and stops; breaking the last one runs event 54.
    if (w.Kind == 1 && CellOf(w) == CodeText(kCrackedWall)) {
      CellOf(w) = "7";
      PlayFlatten();
      Mark(map);
      StopWave(w, slot);
      if (!MapStillHolds(CodeText(kCrackedWall), map)) RunEventIntoMessage(54);
    }

    if (w.Kind == 0 && WholeTextTest(CellOf(w), kBurning)) {
      CellOf(w) = "%";
      Mark(map);
      SpawnEffect3(int16_t(Round(w.X)), int16_t(Round(w.Y)));
      StopWave(w, slot);
      LoadSound("\\wheeze.wav", 0);
      PlaySound(0, 0, -1000, 25000, PanAt(w.X, 80));
      AfterFireOut(map);
    }

    KindEffect(w, slot);
    HitSentriesAndMachines(w);
  }
  return result;
}

// Slots 0..2 are never used here; FromPlayer 0 lets the wave strike the character at any age.
int16_t SpawnWave(Vec3 position, int32_t direction, int32_t kind, int16_t fallback) {
  for (size_t slot = 3; slot < Game.Waves.size(); ++slot) {
    WaveRecord& w = Game.Waves[slot];
    if (w.Active == kTrue) continue;
    w.Active = kTrue;
    w.Direction = direction;
    w.X = position.X;
    w.Y = position.Y;
    w.Map = position.Map;
    w.Kind = kind;
    w.FromPlayer = 0;
    w.Age = 0;
    SpawnEffect2(int16_t(Round(w.X)), int16_t(Round(w.Y)));
    return int16_t(slot);
  }
  return fallback;
}
