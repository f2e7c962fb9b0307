#include "game/world/load_world.h"

#include <string>

#include "game/core/data_dir.h"
#include "game/core/fatal.h"
#include "game/core/game_state.h"
#include "game/core/random.h"
#include "game/core/startup.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/gamma.h"
#include "game/presentation/music.h"
#include "game/world/placement_table.h"
#include "world/map_file.h"
#include "world/tile_codes.h"

namespace {

const std::string kCarriersAndSign = std::string("?$") + char(kMirrorBlock);

bool IsWater(const std::string& cell) { return WholeTextTest(cell, kWaterFamily); }
bool IsDirt(const std::string& cell) { return WholeTextTest(cell, kDirtFamily); }

// Sets bit b of a family cell's edge mask.
void GainBit(std::string& cell, uint8_t base, int bit) {
  const uint8_t code = uint8_t(cell[0]);
  cell = std::string(1, char(FamilyMember(base, ((code - base) | bit))));
}
void GainBit(uint8_t& t, uint8_t base, int bit) { t = FamilyMember(base, ((t - base) | bit)); }

// Edge masks of water and dirt from the cell above and the cell to the left; t is the code being
// loaded and may gain bits, the neighbours may gain bottom and right bits.
void EdgeMasks(int n, int r, int c, uint8_t& t) {
  std::string& above = Game.MapCells(n, r - 1, c);
  std::string& left = Game.MapCells(n, r, c - 1);
  const std::string tText(1, char(t));
  if (!IsWater(above)) {
    if (InWaterFamily(t) && !WholeTextTest(above, kWaterLike)) GainBit(t, kWater, 1);
  } else if (!WholeTextTest(tText, kWaterLike)) {
    GainBit(above, kWater, 4);
  }
  if (!IsWater(left)) {
    if (InWaterFamily(t) && !WholeTextTest(left, kWaterLike)) GainBit(t, kWater, 2);
  } else if (!WholeTextTest(tText, kWaterLike)) {
    GainBit(left, kWater, 8);
  }
  if (IsDirt(above)) {
    if (!InDirtFamily(t)) GainBit(above, kDirt, 4);
  } else if (InDirtFamily(t)) {
    GainBit(t, kDirt, 1);
  }
  if (IsDirt(left)) {
    if (!InDirtFamily(t)) GainBit(left, kDirt, 8);
  } else if (InDirtFamily(t)) {
    GainBit(t, kDirt, 2);
  }
}

bool OneIn(int m) { return Floor(Rnd() * m) == 0; }

void LoadCell(int n, int r, int c, const std::string& fileCell, bool firstLoad, int& savedCount) {
  uint8_t t = uint8_t(fileCell[0]);
  std::string& cell = Game.MapCells(n, r, c);
  const bool keeps = kKeepsStateCodes.find(char(t)) != std::string::npos;
  if (firstLoad) {
    if (keeps) {
      if (savedCount >= int(Game.SavedCells.size()))
        FatalError(MapsDir().string() + "/" + GameMapFileName(n) +
                   ": the world holds more than 1000 cells whose state a saved game keeps");
      Game.SavedCells[size_t(savedCount++)] = Vec3{float(c), float(r), float(n)};
    }
    if (r >= 1 && c >= 1) EdgeMasks(n, r, c, t);
    cell = std::string(1, char(t));
  } else if (!keeps && kCarriersAndSign.find(char(t)) == std::string::npos) {
    if (r >= 1 && c >= 1) EdgeMasks(n, r, c, t);
    cell = std::string(1, char(t));
  } else if (keeps && cell == "^") {
    cell = "%";  // a Blaze left on a kept cell has burnt out
  }

  if (t == '?' || t == '!') {
    if (firstLoad) cell = fileCell;
  } else if (t == ';' && r >= 1) {
    const std::string& above = Game.MapCells(n, r - 1, c);
    if (above == ";" || above == "{") cell = "{";
  } else if (t == kHiddenEvent || t == '$' || t == kMirrorBlock) {
    cell = fileCell;
  } else if (t == '0') {
    if (OneIn(3)) cell = "2";
    if (OneIn(3)) cell = "8";
    if (OneIn(20)) cell = "6";
    if (OneIn(30)) cell = "7";
  }
}

}  // namespace

void PlaceObjects(int n) {
  for (const SentryPlacement& p : SentryPlacements()) {
    if (p.Map != n) continue;
    Sentry& s = Game.Sentries[size_t(p.Slot)];
    s.Pos = Vec3{float(p.X), float(p.Y), float(p.Map)};
    s.Active = p.Active;
    s.ShotKind = p.ShotKind;
    s.Behaviour = p.Behaviour;
    if (p.Behaviour == 7) s.State = 4352;
  }
  for (const MachinePlacement& p : MachinePlacements()) {
    if (p.Map != n) continue;
    Machine& m = Game.Machines[size_t(p.Slot)];
    m.Pos = Vec3{float(p.X), float(p.Y), float(p.Map)};
    m.Active = p.Active;
    m.HitPoints = p.HitPoints;
    m.Kind = p.Kind;
    m.Remains = p.Remains;
    if (p.ResetsPhase) m.Phase = 0;
  }
  for (const PersonPlacement& p : PersonPlacements()) {
    if (p.Map != n) continue;
    Person& person = Game.People[size_t(p.Slot)];
    person.Pos = Vec3{float(p.X), float(p.Y), float(p.Map)};
    person.Present = kTrue;
    person.Extra = p.Extra;
    person.Speech = p.Speech;
    person.Wanders = p.Wanders;
    if (p.SetsFacing) person.Facing = p.Facing;
  }
}

void LoadWorld() {
  StopMusic();
  Game.EscapeMode = kFalse;
  const bool firstLoad = !Frame.LoopStarted;
  int savedCount = 0;
  for (int n = 0; n < kMapCount; ++n) {
    if (Game.MapReload[size_t(n)] == kTrue) continue;
    ShowLoadingStrip(n * 3 + 58);
    PumpWindowEvents();
    Game.RedGatesFlipped[size_t(n)] = 0;
    Game.GreenGatesFlipped[size_t(n)] = 0;
    Game.BlueGatesFlipped[size_t(n)] = 0;
    MapGrid grid;
    try {
      grid = ReadMapFile(MapsDir() / GameMapFileName(n), CellReading::Game);
    } catch (const MapFileError& e) {
      FatalError(e.what());
    }
    for (int r = 0; r < kMapRows; ++r)
      for (int c = 0; c < kMapColumns; ++c)
        LoadCell(n, r, c, grid[size_t(r)][size_t(c)], firstLoad, savedCount);
    PlaceObjects(n);
    Game.MapReload[size_t(n)] = kTrue;
  }
  if (Frame.LoopStarted)
    SetGamma(Redset(), Greenset(), Blueset());
  else
    Game.SavedCellCount = int16_t(savedCount);
  LoopMusic(-1);
  PlayMusic();
  UpdateCamera();
}
