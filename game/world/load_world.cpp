#include "game/world/load_world.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// What the loader asks of a one-byte cell text, as bits of one table entry, so that the common
// cell never searches a list; longer texts take the general whole-text test.
enum : uint8_t {
  kIsWater = 1,      // whole text in the Water family list
  kIsWaterLike = 2,  // whole text in the WaterLike list
  kIsDirt = 4,       // whole text in the Dirt family list
  kKeepsState = 8,   // a keeps-state code
  kWaterCode = 16,   // InWaterFamily
  kDirtCode = 32,    // InDirtFamily
  kHasRule = 64,     // a code with a rule of its own beyond the edges: see LoadCell
};
constexpr uint8_t kNeighbourBits = kIsWater | kIsWaterLike | kIsDirt;

using CodeTable = std::array<uint8_t, 256>;

const CodeTable& CodeBits() {
  static const CodeTable bits = [] {
    std::array<uint8_t, 256> b{};
    for (char c : kWaterFamily) b[uint8_t(c)] |= kIsWater;
    for (char c : kWaterLike) b[uint8_t(c)] |= kIsWaterLike;
    for (char c : kDirtFamily) b[uint8_t(c)] |= kIsDirt;
    for (char c : kKeepsStateCodes) b[uint8_t(c)] |= kKeepsState;
    for (int c = 0; c < 256; ++c) {
      if (InWaterFamily(uint8_t(c))) b[size_t(c)] |= kWaterCode;
      if (InDirtFamily(uint8_t(c))) b[size_t(c)] |= kDirtCode;
    }
    for (uint8_t c : {kSign, kChest, kHole, kHiddenEvent, kLooseBox, kMirrorBlock})
      b[c] |= kHasRule;
    for (char c : kKeepsStateCodes) b[uint8_t(c)] |= kHasRule;
    return b;
  }();
  return bits;
}

// The water, water-like and dirt bits of a cell as it stands, whatever its length.
uint8_t CellBits(uint32_t cell, const CodeTable& bits) {
  const int code = Game.MapCells.Code(cell);
  if (code >= 0) return bits[size_t(code)];
  const std::string_view text = Game.MapCells.Text(cell);
  return uint8_t((WholeTextTest(text, kWaterFamily) ? kIsWater : 0) |
                 (WholeTextTest(text, kWaterLike) ? kIsWaterLike : 0) |
                 (WholeTextTest(text, kDirtFamily) ? kIsDirt : 0));
}

// Sets bit b of a family cell's edge mask.
void GainBit(uint32_t cell, uint8_t base, int bit) {
  const uint8_t code = Game.MapCells.Top(cell);
  Game.MapCells.AssignCode(cell, FamilyMember(base, ((code - base) | bit)));
}
void GainBit(uint8_t& t, uint8_t base, int bit) { t = FamilyMember(base, ((t - base) | bit)); }

// Edge masks of water and dirt from the cell above and the cell to the left; t is the code being
// loaded and may gain bits, the neighbours may gain bottom and right bits.
// `above` and `left` are the neighbours' CellBits (which gaining edge bits never changes).
// Gaining bits keeps a code in its family, so the family tests are taken once, before.
inline void EdgeMasks(uint32_t cell, uint8_t& t, uint8_t above, uint8_t left,
                      const CodeTable& bits) {
  const uint32_t aboveCell = cell - kMapColumns, leftCell = cell - 1;
  const uint8_t own = bits[t];
  const bool water = (own & kWaterCode) != 0, dirt = (own & kDirtCode) != 0;
  const bool tWaterLike = (own & kIsWaterLike) != 0;
  if (!(above & kIsWater)) {
    if (water && !(above & kIsWaterLike)) GainBit(t, kWater, 1);
  } else if (!tWaterLike) {
    GainBit(aboveCell, kWater, 4);
  }
  if (!(left & kIsWater)) {
    if (water && !(left & kIsWaterLike)) GainBit(t, kWater, 2);
  } else if (!tWaterLike) {
    GainBit(leftCell, kWater, 8);
  }
  if (above & kIsDirt) {
    if (!dirt) GainBit(aboveCell, kDirt, 4);
  } else if (dirt) {
    GainBit(t, kDirt, 1);
  }
  if (left & kIsDirt) {
    if (!dirt) GainBit(leftCell, kDirt, 8);
  } else if (dirt) {
    GainBit(t, kDirt, 2);
  }
}

// Grass scatters its variants: four draws, each overwriting the one before when it succeeds.
inline uint8_t GrassVariant(LocalRandom& random) {
  uint8_t grass = kGrass;
  grass = random.OneIn(3) ? kGrass2 : grass;
  grass = random.OneIn(3) ? kGrass8 : grass;
  grass = random.OneIn(20) ? kFlower : grass;
  grass = random.OneIn(30) ? kStick : grass;
  return grass;
}

// The state of loading one map: where its cells go, and the water and dirt bits (CellBits) of the
// row above and of the row being loaded, held wider than a byte so that writing them does not
// make the compiler assume that anything else changed.
struct MapLoad {
  int n;
  bool firstLoad;
  int& savedCount;
  const CodeTable& bits;
  LocalRandom& random;
  std::array<uint32_t, kMapColumns> rows[2] = {};
};

// The cells with rules of their own: kept state, texts, carriers and holes.
[[gnu::noinline]] uint8_t LoadRuleCell(MapLoad& m, int r, int c, std::string_view fileCell,
                                       bool edges, uint8_t above, uint8_t left) {
  MapCellStore& cells = Game.MapCells;
  const CodeTable& bits = m.bits;
  uint8_t t = uint8_t(fileCell[0]);
  const uint32_t cell = MapCellStore::Index(m.n, r, c);
  const bool keeps = (bits[t] & kKeepsState) != 0;
  if (m.firstLoad) {
    if (keeps) {
      if (m.savedCount >= int(Game.SavedCells.size()))
        FatalError(MapsDir().string() + "/" + GameMapFileName(m.n) +
                   ": the world holds more than 1000 cells whose state a saved game keeps");
      Game.SavedCells[size_t(m.savedCount++)] = Vec3{float(c), float(r), float(m.n)};
    }
    if (edges) EdgeMasks(cell, t, above, left, bits);
    cells.AssignCode(cell, t);
  } else if (!keeps && t != kSign && t != kLooseBox && t != kMirrorBlock) {
    if (edges) EdgeMasks(cell, t, above, left, bits);
    cells.AssignCode(cell, t);
  } else if (keeps && cells.Text(cell) == "^") {
    cells.AssignCode(cell, kBurntGrass);  // a Blaze left on a kept cell has burnt out
  }

  if (t == kSign || t == kChest) {
    if (m.firstLoad) cells.Assign(cell, fileCell);
  } else if (t == kHole && r >= 1) {
    const std::string_view up = cells.Text(cell - kMapColumns);
    if (up == ";" || up == "{") cells.AssignCode(cell, kWideHole);
  } else if (t == kHiddenEvent || t == kLooseBox || t == kMirrorBlock) {
    cells.Assign(cell, fileCell);
  }
  return CellBits(cell, bits);
}

// Loads the cell at row r, column c, whose index in the world is `cell`; returns its CellBits.
// `edges`: row and column are not 0, so the cell may take part in edges.
inline uint8_t LoadCell(MapLoad& m, int r, int c, uint32_t cell, std::string_view fileCell,
                        bool edgesHere, uint8_t above, uint8_t left) {
  const CodeTable& bits = m.bits;
  uint8_t t = uint8_t(fileCell[0]);
  const uint8_t own = bits[t];
  // Edges matter only with water or dirt on a side or loaded here.
  const unsigned sides =
      unsigned((above | left) & (kIsWater | kIsDirt)) | unsigned(own & (kWaterCode | kDirtCode));
  const bool edges = edgesHere && sides != 0;
  if ((own & kHasRule) != 0) return LoadRuleCell(m, r, c, fileCell, edges, above, left);
  // Most cells: a plain code or grass, loaded alike by first loads and reloads.
  if (edges) EdgeMasks(cell, t, above, left, bits);
  if (t == kGrass) t = GrassVariant(m.random);
  Game.MapCells.AssignCode(cell, t);
  return bits[t] & kNeighbourBits;
}

// A line of one byte per cell, in one tight loop.
void LoadPlainRow(MapLoad& m, int r, std::string_view line) {
  const auto& above = m.rows[(r + 1) & 1];
  auto& row = m.rows[r & 1];
  const uint32_t first = MapCellStore::Index(m.n, r, 0);
  uint8_t left = LoadCell(m, r, 0, first, line.substr(0, 1), false, uint8_t(above[0]), 0);
  row[0] = left;
  const bool edgesHere = r >= 1;
  for (int c = 1; c < kMapColumns; ++c) {
    left = LoadCell(m, r, c, first + uint32_t(c), line.substr(size_t(c), 1), edgesHere,
                    uint8_t(above[size_t(c)]), left);
    row[size_t(c)] = left;
  }
}

// Any other line, split into its cells.
void LoadRow(MapLoad& m, int r, std::string_view line, const std::string& file) {
  const auto& above = m.rows[(r + 1) & 1];
  auto& row = m.rows[r & 1];
  uint8_t left = 0;
  const uint32_t first = MapCellStore::Index(m.n, r, 0);
  ForEachLineCell(line, CellReading::Game, file, r + 1, [&](int c, std::string_view cell) {
    left = LoadCell(m, r, c, first + uint32_t(c), cell, r >= 1 && c >= 1, uint8_t(above[size_t(c)]),
                    left);
    row[size_t(c)] = left;
  });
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
  // Each file is read once into one buffer and its cells are loaded from where they lie in it.
  std::vector<char> buffer;
  const CodeTable& bits = CodeBits();
  for (int n = 0; n < kMapCount; ++n) {
    if (Game.MapReload[size_t(n)] == kTrue) continue;
    ShowLoadingStrip(n * 3 + 58);
    PumpWindowEvents();
    Game.RedGatesFlipped[size_t(n)] = 0;
    Game.GreenGatesFlipped[size_t(n)] = 0;
    Game.BlueGatesFlipped[size_t(n)] = 0;
    const std::filesystem::path file = MapsDir() / GameMapFileName(n);
    try {
      // Grass draws a great many numbers from a stream of the map's own, so that redrawing one
      // map leaves the play on every other map as it was, and a reload scatters the same grass.
      LocalRandom random(RandomSeed() + 0x9E3779B97F4A7C15ull * uint64_t(n + 1));
      MapLoad m{n, firstLoad, savedCount, bits, random};
      const std::string name = file.string();
      ForEachMapLine(ReadFileBytes(file, buffer), name, [&](int r, std::string_view line) {
        if (IsPlainLine(line))
          LoadPlainRow(m, r, line);
        else
          LoadRow(m, r, line, name);
      });
    } catch (const MapFileError& e) {
      FatalError(e.what());
    }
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
