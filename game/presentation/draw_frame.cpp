#include "game/presentation/draw_frame.h"

#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/game_state.h"
#include "game/core/numeric.h"
#include "game/hazards/lifts.h"
#include "game/hazards/periodic.h"
#include "game/presentation/gamma.h"
#include "game/presentation/sound.h"
#include "game/presentation/surfaces.h"
#include "world/tile_codes.h"

namespace {

// How far a walking step still has to go, as a pixel offset back toward the cell being left.
void StepBack(int& ox, int& oy) {
  const int back = 16 - Frame.StepOffset;
  switch (Game.Facing) {
    case 0:
      ox = back;
      break;
    case 1:
      oy = back;
      break;
    case 2:
      ox = -back;
      break;
    case 3:
      oy = -back;
      break;
    default:
      break;
  }
}

constexpr int kTilePx = 16;
constexpr int kSheetWidth = 2048;
constexpr int32_t kItemIcon = kChest * kTilePx;               // "!" on top: an item lies here
constexpr int32_t kSFlagIcon = kItemIcon + 8;                 // the SFlag half of the "!" picture
constexpr int32_t kHiddenEventTile = kHiddenEvent * kTilePx;  // looks like what lies under it
constexpr int kExplosionSize = 48;
constexpr int kWaveColumn = 384;

platform::Surface& Back() {
  static platform::Surface back(platform::kScreenWidth, platform::kScreenHeight);
  return back;
}

int32_t CodeAt(std::string_view t, size_t index) {
  return index < t.size() ? int32_t(uint8_t(t[index])) : 0;
}

// Source rectangle of the tile at sheet offset u in style band s, animation frame f.
platform::Rect TileRect(int32_t u, int s, int f) {
  const int x = u % kSheetWidth;
  const int y = s * 64 + 32 * f + kTilePx * (u / kSheetWidth);
  return {x, y, x + kTilePx, y + kTilePx};
}

// The tiles of one style band, each 16 x 16 picture stored in one piece: drawing a tile then
// reads 512 bytes in a row instead of 16 rows a sheet width apart. Two bands are kept, enough for
// a map-edge scroll between regions; a band is copied again when the sheet changes.
class TileBands {
 public:
  static constexpr size_t kTilePixels = size_t(kTilePx) * kTilePx;

  // The picture of tile u (code x 16) in style s, frame f, or null when the sheet is not a whole
  // tile sheet (drawing then goes through the sheet itself).
  const uint16_t* Tile(const platform::Surface& sheet, int32_t u, int s, int f) {
    if (u < 0 || u >= 256 * kTilePx || s < 0 || sheet.Width() != kSheetWidth ||
        sheet.Height() < s * 64 + 64)
      return nullptr;
    Band* band = Find(sheet, s);
    return band->pixels.data() + (size_t(f) * 256 + size_t(u / kTilePx)) * kTilePixels;
  }

 private:
  struct Band {
    const platform::Surface* sheet = nullptr;
    uint64_t version = 0;
    int style = -1;
    std::vector<uint16_t> pixels;  // [frame][code][row][column]
  };

  Band* Find(const platform::Surface& sheet, int s) {
    for (Band& b : bands_)
      if (b.sheet == &sheet && b.version == sheet.Version() && b.style == s) return &b;
    Band& b = bands_[next_];
    next_ = (next_ + 1) % bands_.size();
    b.sheet = &sheet;
    b.version = sheet.Version();
    b.style = s;
    b.pixels.resize(2 * 256 * kTilePixels);
    for (int f = 0; f < 2; ++f)
      for (int code = 0; code < 256; ++code) {
        const platform::Rect r = TileRect(code * kTilePx, s, f);
        uint16_t* to = b.pixels.data() + (size_t(f) * 256 + size_t(code)) * kTilePixels;
        for (int row = 0; row < kTilePx; ++row)
          std::memcpy(to + size_t(row) * kTilePx,
                      sheet.Pixels() + size_t(r.top + row) * kSheetWidth + size_t(r.left),
                      kTilePx * sizeof(uint16_t));
      }
    return &b;
  }

  std::array<Band, 2> bands_;
  size_t next_ = 0;
};

// A tile picture copied opaque to (x, y), drawn only when it lies wholly inside the target, as
// CopyRect does.
void CopyTile(platform::Surface& target, int x, int y, const uint16_t* tile) {
  if (x < 0 || y < 0 || x + kTilePx > target.Width() || y + kTilePx > target.Height()) return;
  const size_t stride = size_t(target.Width());
  uint16_t* to = target.Pixels() + size_t(y) * stride + size_t(x);
  for (int row = 0; row < kTilePx; ++row, to += stride, tile += kTilePx)
    std::memcpy(to, tile, kTilePx * sizeof(uint16_t));
}

// Half to even like Round: the default floating-point rounding mode, without Round's fmod, since
// this runs for every tile of every frame.
int PixelRound(double v) { return int(std::nearbyint(v)); }

// Pixel of a cell column or row on Mainsurf (fractional positions glide).
int CellPixel(double cell, double view) { return PixelRound(16.0 * (cell - view + 1)); }

void DrawAnimation(AnimationSlot& a, int band, float step, platform::Surface& target, double viewX,
                   double viewY) {
  if (a.Frame <= 0) return;
  const int px = kTilePx * Floor(a.Frame - 1);
  const int top = kExplosionSize + kTilePx * band;
  platform::CopyRect(target, CellPixel(a.X, viewX), CellPixel(a.Y, viewY), EffectSheet,
                     {px, top, px + kTilePx, top + kTilePx}, true);
  a.Frame = a.Frame == 4 ? 0.0f : a.Frame + step;
}

template <size_t N>
void Spawn(std::array<AnimationSlot, N>& slots, int16_t x, int16_t y, bool cry) {
  for (auto& s : slots) {
    if (s.Frame == 0) {
      s.X = x;
      s.Y = y;
      s.Frame = 1;
      if (cry) PlayRandomCry(x);
      return;
    }
  }
}

}  // namespace

TileSourceResult TileSource(int x, int y, int map, int previousMap, int position) {
  const uint8_t mode = Frame.DXMode;
  uint32_t index;
  bool prev = false;
  if (mode >= kModeScrollLeft && mode <= kModeScrollDown) {
    // The map being left keeps its place; the new one is joined on the side of travel.
    const int column = ((x % kMapColumns) + kMapColumns) % kMapColumns;
    const int row = ((y % kMapRows) + kMapRows) % kMapRows;
    const bool horizontal = mode == kModeScrollLeft || mode == kModeScrollRight;
    const int k = horizontal ? Floor(double(x) / kMapColumns) : Floor(double(y) / kMapRows);
    prev = k % 2 == 0;
    index = MapCellStore::Index(prev ? previousMap : map, row, column);
  } else {
    const int column = int(Clamp3(float(x), 0, kMapColumns - 1));
    const int row = int(Clamp3(float(y), 0, kMapRows - 1));
    index = MapCellStore::Index(mode == kModePlay ? map : Game.CurrentMap, row, column);
  }
  const std::string_view s = Game.MapCells.Text(index);
  const bool sflag = s.size() >= 4 && uint8_t(s[0]) == kChest && s[2] == 'S' && s[3] == 'F' &&
                     (mode != kModePlay || uint8_t(s[1]) == kConcrete);
  if (sflag) return {position == 1 ? kSFlagIcon : CodeAt(s, 1) * kTilePx, prev};
  return {CodeAt(s, size_t(position - 1)) * kTilePx, prev};
}

void DrawFrame(int columns, int rows, int tileWidth, int tileHeight,
               const platform::Surface& source, platform::Surface& target) {
  const uint8_t mode = Frame.DXMode;
  // Map-edge scroll: the view holds for five steps, then moves a cell per step.
  int sx = 0, sy = 0;
  const int32_t step = Frame.TransitionStep;
  if (mode == kModeScrollLeft) sx = std::min(0, 5 - step);
  if (mode == kModeScrollRight) sx = std::max(0, step - 5);
  if (mode == kModeScrollUp) sy = std::min(0, 5 - step);
  if (mode == kModeScrollDown) sy = std::max(0, step - 5);

  const double viewX = Game.ViewX.ToDouble(), viewY = Game.ViewY.ToDouble();
  const int map = Game.CurrentMap, previous = Game.PreviousMap;
  const int32_t frameCount = Game.FrameCount;

  // Tiles, all opaque. The loop runs over whole cells; a fractional view (a ridden lift) shifts
  // the target pixels instead. Tiles never overlap, so they are drawn row by row, which keeps
  // the writes to the target together; the last tile drawn is the same either way, and with it
  // the AnimPhase that the objects use.
  const int x0 = Round(viewX + sx - 1), y0 = Round(viewY + sy - 1);
  static std::vector<int> columnPixels;
  columnPixels.resize(size_t(columns + 2));
  for (int i = 0; i < columns + 2; ++i)
    columnPixels[size_t(i)] = PixelRound(double(tileWidth) * (x0 + i - sx - viewX + 1));
  // Each row is planned first and then copied with the tiles a little ahead fetched early: the
  // sheet rows of one tile lie a sheet width apart, so without this every tile waits on memory.
  struct PlannedTile {
    int px;
    platform::Rect rect;
    const uint16_t* picture;  // the tile in one piece, or null to copy rect from the sheet
    int32_t icon;             // sheet x of the item or SFlag icon, or -1
    int iconY;
  };
  static std::vector<PlannedTile> plan;
  static TileBands bands;
  plan.resize(size_t(columns + 2));
  const bool wholeTiles = tileWidth == kTilePx && tileHeight == kTilePx;
  auto prefetch = [&](const PlannedTile& t) {
    if (t.picture)
      for (size_t k = 0; k < TileBands::kTilePixels; k += 32) __builtin_prefetch(t.picture + k);
  };
  constexpr size_t kAhead = 2;
  for (int j = 0; j < rows + 2; ++j) {
    const int y = y0 + j;
    const int py = PixelRound(double(tileHeight) * (y - sy - viewY + 1));
    for (int i = 0; i < columns + 2; ++i) {
      const int x = x0 + i;
      PlannedTile& t = plan[size_t(i)];
      t.px = columnPixels[size_t(i)];
      const TileSourceResult top = TileSource(x, y, map, previous, 1);
      const int s = top.FromPrevious ? Game.PreviousRegionStyle : Game.RegionStyle;
      const int phase = ((2 * x + top.U / 16 + y + frameCount) & 32) != 0 ? 1 : 0;
      Frame.AnimPhase = int16_t(phase);
      t.icon = -1;
      int32_t u = top.U;
      if (top.U == kItemIcon || top.U == kSFlagIcon) {
        u = TileSource(x, y, map, previous, 2).U;
        t.icon = top.U;
        t.iconY = s * 64 + 32 * phase;
      } else if (top.U == kHiddenEventTile) {
        u = TileSource(x, y, map, previous, 2).U;
      }
      t.rect = TileRect(u, s, phase);
      t.picture = wholeTiles ? bands.Tile(source, u, s, phase) : nullptr;
    }
    for (size_t k = 0; k < kAhead && k < plan.size(); ++k) prefetch(plan[k]);
    for (size_t k = 0; k < plan.size(); ++k) {
      if (k + kAhead < plan.size()) prefetch(plan[k + kAhead]);
      const PlannedTile& t = plan[k];
      if (t.picture)
        CopyTile(target, t.px, py, t.picture);
      else
        platform::CopyRect(target, t.px, py, source, t.rect, false);
      if (t.icon >= 0) {
        platform::CopyRect(target, t.px + 4, py + 4, source,
                           {t.icon, t.iconY, t.icon + 8, t.iconY + 8}, false);
      }
    }
  }

  // Objects stay hidden during scrolls, events and prompts.
  if (mode == kModePlay || mode == kModeSteerWave || mode == kModeFalling || mode == kModeDying) {
    const int style = Game.RegionStyle, phase = Frame.AnimPhase;
    for (int k = 1; k <= 10; ++k) {
      const PositionPair& l = Game.Lifts[size_t(k)];
      platform::CopyRect(target, CellPixel(l.X, viewX), CellPixel(l.Y, viewY), source,
                         TileRect(kLift * kTilePx, style, phase), false);
    }
    for (int k = 0; k < 20; ++k) {
      const PositionPair& b = Game.Beasts[size_t(k)];
      const int code = k < 15 ? kBeast : kBeast2;
      platform::CopyRect(target, CellPixel(b.X, viewX), CellPixel(b.Y, viewY), source,
                         TileRect(code * kTilePx, style, phase), true);
    }
    // Sentries and machines are sorted by map: stop at the first one of a later map.
    for (const Sentry& e : Game.Sentries) {
      if (e.Pos.Map > map) break;
      if (e.Pos.Map != map || e.Active == 0) continue;
      const int fx = e.Facing * kTilePx;
      platform::CopyRect(target, CellPixel(e.Pos.X, viewX), CellPixel(e.Pos.Y, viewY),
                         CharacterSheet, {fx, 16, fx + kTilePx, 32}, true);
    }
    for (const Machine& m : Game.Machines) {
      if (m.Pos.Map > map) break;
      if (m.Pos.Map != map || m.Active == 0) continue;
      const int my = style * 64 + 32 * phase;
      platform::CopyRect(target, CellPixel(m.Pos.X, viewX), CellPixel(m.Pos.Y, viewY), source,
                         {m.Kind, my, m.Kind + kTilePx, my + kTilePx}, true);
    }
    for (const Person& p : Game.People) {
      if (p.Pos.Map != map || p.Present == 0) continue;
      const int fx = p.Facing * kTilePx;
      platform::CopyRect(target, CellPixel(p.Pos.X, viewX), CellPixel(p.Pos.Y, viewY),
                         CharacterSheet, {fx, 32, fx + kTilePx, 48}, true);
    }
  }

  // The character.
  {
    int cx = Game.Facing * kTilePx, cy = 0, ox = 0, oy = 0;
    if (mode == kModeFalling || mode == kModeDying) {
      cx += mode == kModeFalling ? 64 : 128;
      cy = (Frame.DyingStep / 4) * kTilePx;
    } else if (Frame.Stepping != 0) {
      StepBack(ox, oy);  // drawn back toward the cell it is leaving
    }
    PositionPair at = Game.PlayerPos;
    if (const uint8_t k = LiftUnderCharacter(); k != 0) at = Game.Lifts[k];
    platform::CopyRect(target, CellPixel(at.X, viewX + sx) + ox, CellPixel(at.Y, viewY + sy) + oy,
                       CharacterSheet, {cx, cy, cx + kTilePx, cy + kTilePx}, true);
  }

  // Explosions and short animations: no map of their own, they advance only when drawn.
  for (size_t j = 0; j < 20; ++j) {
    if (j < Game.Explosions.size() && Game.Explosions[j].Frame > 0) {
      AnimationSlot& e = Game.Explosions[j];
      const int ex = kExplosionSize * Floor(e.Frame - 1);
      // Centred on the cell: one tile up and left of the cell's own pixel.
      platform::CopyRect(target, PixelRound(16.0 * (e.X - viewX)), PixelRound(16.0 * (e.Y - viewY)),
                         EffectSheet, {ex, 0, ex + kExplosionSize, kExplosionSize}, true);
      e.Frame = e.Frame == 8 ? 0.0f : e.Frame + 0.125f;
    }
    DrawAnimation(Game.EffectsRow1[j], 0, 0.125f, target, viewX, viewY);
    DrawAnimation(Game.EffectsRow2[j], 1, 0.25f, target, viewX, viewY);
    DrawAnimation(Game.EffectsRow3[j], 2, 0.0625f, target, viewX, viewY);
    if (j < Game.EffectsRow4.size()) {
      DrawAnimation(Game.EffectsRow4[j], 3, 0.0625f, target, viewX, viewY);
    }
  }

  for (const WaveRecord& w : Game.Waves) {
    if (w.Map != map || w.Active == 0) continue;
    const int wy = w.Kind * kTilePx;
    platform::CopyRect(target, CellPixel(w.X, viewX), CellPixel(w.Y, viewY), EffectSheet,
                       {kWaveColumn, wy, kWaveColumn + kTilePx, wy + kTilePx}, true);
  }

  // Self-destruct escape: red swings between -30 and 70 every 86 ticks.
  if (Game.EscapeMode == kTrue) {
    const double tri = TRI(double(frameCount % 43000) / 43);
    SetGamma(Round(20 + Floor(50 * tri)), Greenset(), Blueset());
  }
}

void UpdateCamera() {
  PositionPair subject = Game.PlayerPos;
  if (Frame.DXMode == kModeSteerWave) {
    subject = {Game.Waves[0].X, Game.Waves[0].Y};
  } else if (const uint8_t k = LiftUnderCharacter(); k != 0) {
    subject = Game.Lifts[k];
  }
  const Currency oldX = Game.ViewX, oldY = Game.ViewY;
  const double x = subject.X, y = subject.Y;
  const double vx = Game.ViewX.ToDouble(), vy = Game.ViewY.ToDouble();
  if (x < 19)
    Game.ViewX = Currency(0);
  else if (x > 100)
    Game.ViewX = Currency(80);
  else if (x - vx < 19)
    Game.ViewX = Currency(x - 19);
  else if (x - vx > 20)
    Game.ViewX = Currency(x - 20);
  if (y < 14)
    Game.ViewY = Currency(0);
  else if (y > 75)
    Game.ViewY = Currency(60);
  else if (y - vy < 14)
    Game.ViewY = Currency(y - 14);
  else if (y - vy > 15)
    Game.ViewY = Currency(y - 15);
  if (Frame.DXMode != kModeSteerWave && (Game.ViewX != oldX || Game.ViewY != oldY) &&
      Game.MapJustChanged == 0) {
    Game.ViewMoved = kTrue;
  }
}

int16_t ExModeActive() { return Flag(platform::Get().OwnsDisplay()); }

const platform::Surface& BackBuffer() { return Back(); }

void blt() {
  if (Frame.LoopStarted == 0) return;
  platform::Backend& screen = platform::Get();
  // Lost display: wait, letting the window run, until it is ours again.
  Frame.SurfacesLost = 0;
  while (ExModeActive() != kTrue && !screen.QuitRequested()) {
    screen.PumpEvents();
    screen.Sleep(10);
    Frame.SurfacesLost = kTrue;
  }
  screen.PumpEvents();
  if (Frame.SurfacesLost != 0) {
    Frame.SurfacesLost = 0;
    InitSurfaces();
    screen.ConfineCursor(true);
  }

  // The view slides with a step while the camera follows it.
  int ox = 0, oy = 0;
  if (Frame.Stepping != 0 && Game.ViewMoved != 0) {
    StepBack(ox, oy);
  }
  if (Frame.DXMode == kModeQuitPrompt) {
    Mainsurf.DrawRoundedBox(16, 480, 656, 496, 10, 2);
    Mainsurf.DrawText(16, 480, "Do you want to quit? (Y/N/Retry)");
  }
  platform::Surface& back = Back();
  platform::CopyRect(
      back, 0, 0, Mainsurf,
      {16 + ox, 16 + oy, 16 + ox + platform::kScreenWidth, 16 + oy + platform::kScreenHeight},
      false);

  // Countdown bar along the right edge: fills from the top as the time runs out.
  if (Frame.TimerTicks > 0) {
    auto& ui = Frame.UiState;
    if (ui.TimerLast < Frame.TimerTicks) ui.TimerMax = Frame.TimerTicks;
    back.SetFillStyleSolid(true);
    back.SetForeColor(0);
    back.SetFillColor(160);
    back.DrawBox(632, 0, 640, 448);
    back.SetFillColor(0);
    if (ui.TimerMax > 0) {
      const int d = Round(double(ui.TimerMax - ui.TimerLast) * 448 / ui.TimerMax);
      back.DrawRoundedBox(632, d, 640, 448, 4, 4);
    }
    ui.TimerLast = Frame.TimerTicks;
  }
  // A failed present costs one frame; the game goes on.
  try {
    // The back buffer changes only here, just before it is presented again.
    screen.PresentUnchanging(back, CurrentRamp());
  } catch (const std::runtime_error&) {
  }
}

void SpawnEffect1(int16_t x, int16_t y) { Spawn(Game.EffectsRow1, x, y, false); }
void SpawnEffect2(int16_t x, int16_t y) { Spawn(Game.EffectsRow2, x, y, false); }
void SpawnEffect3(int16_t x, int16_t y) { Spawn(Game.EffectsRow3, x, y, false); }
void SpawnEffect4(int16_t x, int16_t y) { Spawn(Game.EffectsRow4, x, y, true); }
