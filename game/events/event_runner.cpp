#include "game/events/event_runner.h"

#include <map>
#include <string>

#include "game/core/game_state.h"
#include "game/core/random.h"
#include "game/events/map_reactions.h"
#include "game/hazards/fire.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/sound.h"
#include "game/presentation/surfaces.h"

namespace {

constexpr int32_t kCountdownExpired = 52;

// The cell at column x, row y of map m (cells are stored row first).
CellTextRef CellOf(int m, int x, int y) { return Game.MapCells(m, y, x); }

// Read again from its file at the next world load, undoing what the countdown's step opened.
void Mark(int m) { Game.MapReload[size_t(m)] = 0; }

void GateSound(int column) { PlayCurta(column); }

void PlaceSentry(int index, int map, int x, int y, int32_t shotKind, uint8_t behaviour) {
  Sentry& s = Game.Sentries[size_t(index)];
  s.Pos = Vec3{float(x), float(y), float(map)};
  s.Active = kTrue;
  s.ShotKind = shotKind;
  s.Behaviour = behaviour;
}

bool InWaterFactory(int map) { return (map >= 89 && map <= 92) || (map >= 101 && map <= 104); }

// What happens when the countdown started by map XCnt runs out. A map without an entry has a
// countdown whose expiry does nothing.
using Expiry = std::string (*)();

std::string Expire19() {
  for (int y = 46; y <= 49; ++y) CellOf(19, 74, y) = ",";
  CellOf(19, 88, 68) = ",";
  CellOf(19, 88, 69) = ",";
  Mark(19);
  GateSound(81);
  return "The time has expired!";
}

std::string Expire20() {
  CellOf(20, 28, 66) = "t";
  CellOf(20, 28, 67) = "t";
  Mark(20);
  GateSound(28);
  return "The time has expired!";
}

std::string Expire32() {
  CellOf(32, 88, 51) = "\"";
  Mark(32);
  return "";
}

// The alarm of map 65 re-arms itself and calls its guards in again.
std::string Expire65() {
  Frame.TimerTicks = 860;
  Frame.XCnt = 65;
  PlaceSentry(26, 65, 109, 63, 1, 4);
  PlaceSentry(27, 65, 109, 70, 1, 3);
  PlaceSentry(28, 65, 54, 22, 1, 2);
  PlaceSentry(29, 65, 63, 22, 1, 5);
  Mark(65);
  return "";
}

std::string Expire66() {
  CellOf(66, 19, 43) = CellOf(66, 18, 43);
  CellOf(66, 19, 44) = CellOf(66, 18, 44);
  Mark(66);
  GateSound(19);
  return "";
}

std::string Expire72() {
  GateSound(39);
  CellOf(72, 39, 66) = "s";
  Mark(72);
  return "";
}

std::string Expire86() {
  GateSound(43);
  CellOf(86, 32, 57) = CellOf(86, 33, 57);
  CellOf(86, 55, 32) = CellOf(86, 56, 32);
  Mark(86);
  return "";
}

std::string Expire88() {
  GateSound(115);
  CellOf(85, 115, 3) = "r";
  CellOf(85, 115, 4) = "r";
  Mark(85);
  return "";
}

// The air supply of the Water Factory: it only matters while the character is still inside.
std::string Expire89() {
  if (InWaterFactory(Game.CurrentMap)) {
    PlayMusk(Game.PlayerPos.X);
    Frame.DXMode = kModeDying;
    Frame.EndReason = kReasonDrowned;
  }
  return "";
}

std::string Expire163() {
  GateSound(90);
  CellOf(163, 96, 54) = "1";
  CellOf(163, 96, 11) = "1";
  CellOf(163, 85, 15) = ",";
  Mark(163);
  return "";
}

// The bombardment of map 170 repeats while the character stays there.
std::string Expire170() {
  if (Game.CurrentMap != 170) return "";
  Bombard(70, 5);
  Mark(170);
  Frame.TimerTicks = 750;
  Frame.XCnt = 170;
  return "";
}

// The self-destruct: still inside the complex when it blows up.
std::string Expire171() {
  if (Game.RegionStyle == 6) {
    LoadSound("\\kank.wav", 3);
    PlaySound(3, 0, -100, 14000, 0);
    Frame.DXMode = kModeDying;
    Frame.EndReason = kReasonBurnt;
  }
  return "";
}

std::string Expire185() {
  CellOf(185, 38, 13) = "7";
  GateSound(38);
  Mark(185);
  return "";
}

std::string Expire190() {
  CellOf(190, 51, 80) = CellOf(190, 51, 79);
  GateSound(51);
  Mark(190);
  return "";
}

std::string Expire191() {
  CellOf(191, 50, 84) = ",";
  Mark(191);
  GateSound(50);
  return "";
}

const std::map<int, Expiry>& Expiries() {
  static const std::map<int, Expiry> table = {
      {19, Expire19},   {20, Expire20},   {32, Expire32},   {65, Expire65},   {66, Expire66},
      {72, Expire72},   {86, Expire86},   {88, Expire88},   {89, Expire89},   {163, Expire163},
      {170, Expire170}, {171, Expire171}, {185, Expire185}, {190, Expire190}, {191, Expire191},
  };
  return table;
}

std::string CountdownExpired(int xcnt) {
  auto it = Expiries().find(xcnt);
  return it == Expiries().end() ? std::string() : it->second();
}

}  // namespace

void Bombard(int rowSpan, int firstRow) {
  Sentry& gun = Game.Sentries[101];
  gun.Active = kTrue;
  gun.ShotKind = RandomBelow(3) + 1;
  Machine& machine = Game.Machines[84];
  machine.Active = kTrue;
  machine.HitPoints = 8;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      // The bombs fall one after the other; the screen shows each blast.
      platform::Get().Sleep(200);
      DrawFrame(40, 30, 16, 16, TileSheet, Mainsurf);
      blt();
    }
    const int column = Floor(Rnd() * 80) + 5;
    const int row = Floor(Rnd() * rowSpan) + firstRow;
    DetonateABomb(column, row);
  }
}

std::string RunAnEvent(int32_t rv) {
  // The frame loop does no play work while a reaction runs.
  Frame.DXMode = kModeEvent;
  std::string text;
  if (rv == kCountdownExpired) {
    text = CountdownExpired(Frame.XCnt);
  } else if (MapReaction react = FindMapReaction(Game.CurrentMap)) {
    text = react(rv);
  }
  // Credits and dying outlive the event; everything else returns to play, steering included.
  if (Frame.DXMode != kModeCredits && Frame.DXMode != kModeDying) Frame.DXMode = kModePlay;
  UpdateCamera();
  return text;
}
