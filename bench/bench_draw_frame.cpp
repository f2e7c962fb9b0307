// A busy view: every tile, ten lifts, twenty beasts, ten sentries, ten machines, ten people, five
// explosions, sixty effects and ten waves. Our DrawFrame is compared with the same composition
// done by SDL_BlitSurface on colour-keyed RGB565 SDL surfaces, and the frame conversion with a
// gamma ramp is measured on its own and together with the drawing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/core/fatal.h"
#include "game/core/game_state.h"
#include "game/core/random.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/gamma.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/surfaces.h"
#include "world/tile_codes.h"

namespace {

// Sheets with busy content and transparent pixels where sprites have them.
platform::Surface Sheet(int w, int h, uint16_t key, uint32_t salt) {
  platform::Surface s(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t v = (uint32_t(x) * 2654435761u) ^ (uint32_t(y) * 40503u) ^ salt;
      // Pixels in the first three columns or last three rows of each 16-pixel cell become the key,
      // except where the low two bits of v are zero, so sprite edges carry scattered holes.
      const bool transparent = ((x % 16) < 3 || (y % 16) > 12) && (v & 3) != 0;
      // Opaque colours run from 16 to 60015, so they never equal either key used below (0 or
      // 0xFFFF).
      s.At(x, y) = transparent ? key : uint16_t(16 + (v >> 7) % 60000);
    }
  }
  return s;
}

void RandomSheets() {
  // The width is 2048 because TileXY takes the tile code modulo 2048 as the x and moves 16 pixels
  // down for each further multiple.
  TileSheet = Sheet(2048, 448, 0xFFFF, 1);
  TileSheet.SetColorKey(0xFFFF, 0xFFFF);
  CharacterSheet = Sheet(192, 112, 0, 2);
  CharacterSheet.SetColorKey(0, 8);
  EffectSheet = Sheet(400, 128, 0, 3);
  EffectSheet.SetColorKey(0, 8);
  // Mainsurf is rebuilt at its full size so DrawFrame has a target when the random sheets stand in
  // for InitSurfaces.
  Mainsurf = platform::Surface(kMainsurfWidth, kMainsurfHeight);
}

// The real sheets when the data folder has them (BENCH_RANDOM_SHEETS forces the others), else
// sheets of random colours: the worst case for the frame conversion, whose colour table then
// misses the cache.
const char* BusyState() {
  ResetState();
  // A fixed seed makes RandomBelow fill the map with the same cells on every run, so runs compare.
  Randomize(7);
  const char* sheets = "real sheets";
  try {
    // Throwing here sends the environment switch down the same catch path as sheets that fail to
    // load.
    if (std::getenv("BENCH_RANDOM_SHEETS") != nullptr) FatalError("random sheets asked for");
    InitSurfaces();
  } catch (const FatalGameError&) {
    sheets = "random sheets";
    RandomSheets();
  }
  Game.CurrentMap = 5;
  Game.RegionStyle = 2;
  Game.ViewX = Currency(30);
  Game.ViewY = Currency(20);
  Game.PlayerPos = {50, 35};
  for (int r = 0; r < kMapRows; ++r) {
    for (int c = 0; c < kMapColumns; ++c) {
      std::string cell(1, char(RandomBelow(256)));
      // One cell in 23 along the r * 7 + c diagonal becomes a two-character chest cell, so
      // multi-character cells are drawn too.
      if ((r * 7 + c) % 23 == 0) cell = std::string(1, char(kChest)) + char(48);
      Game.MapCells(5, r, c) = cell;
    }
  }
  // Lifts are filled from index 1 to 10, matching the loop over them in SdlDrawFrame.
  for (int k = 1; k <= 10; ++k) Game.Lifts[size_t(k)] = {31.5f + 3 * k, 22.25f};
  for (int k = 0; k < 20; ++k) Game.Beasts[size_t(k)] = {32.0f + k, 25.5f + (k % 3)};
  for (int k = 0; k < 10; ++k) {
    Game.Sentries[size_t(k)].Pos = {32.0f + 2 * k, 30, 5};
    Game.Sentries[size_t(k)].Active = kTrue;
    Game.Sentries[size_t(k)].Facing = k % 4;
    Game.Machines[size_t(k)].Pos = {33.0f + 2 * k, 31, 5};
    Game.Machines[size_t(k)].Active = kTrue;
    Game.Machines[size_t(k)].Kind = (150 + k) * 16;
    Game.People[size_t(k)].Pos = {34.0f + 2 * k, 32, 5};
    Game.People[size_t(k)].Present = kTrue;
    Game.Waves[size_t(k)] = {35.0f + 3 * k, 40, 5, 0, 0, k % 8, kTrue, 0};
  }
  // Every sentry past the first ten is moved to map 6, so the list stays ordered by map and the
  // scans can stop at the first entry above map 5.
  for (auto& s : Game.Sentries) s.Pos.Map = s.Pos.Map == 5 ? 5 : 6;
  for (auto& m : Game.Machines) m.Pos.Map = m.Pos.Map == 5 ? 5 : 6;
  return sheets;
}

// Keeps the animations mid-way so every frame draws all of them.
void ResetAnimations() {
  // Explosions start at frame 3 and effects at frame 2, so none reaches its last frame and clears
  // during one draw.
  for (size_t j = 0; j < 5; ++j) Game.Explosions[j] = {32.0f + 6 * j, 35, 3};
  for (size_t j = 0; j < 20; ++j) {
    Game.EffectsRow1[j] = {31.0f + j, 36, 2};
    Game.EffectsRow2[j] = {31.0f + j, 37, 2};
  }
  for (size_t j = 0; j < 15; ++j) Game.EffectsRow3[j] = {31.0f + j, 38, 2};
  for (size_t j = 0; j < 5; ++j) Game.EffectsRow4[j] = {31.0f + j, 39, 2};
}

// --- The same composition with SDL's blitter -------------------------------------------------

SDL_Surface* ToSdl(const platform::Surface& s, bool keyed, uint16_t key) {
  // Rows are copied one by one because the SDL surface's pitch may be wider than two bytes times
  // the width.
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, s.Width(), s.Height(), 16, SDL_PIXELFORMAT_RGB565);
  for (int y = 0; y < s.Height(); ++y)
    std::memcpy(static_cast<uint8_t*>(out->pixels) + y * out->pitch, s.Pixels() + y * s.Width(),
                size_t(s.Width()) * 2);
  // Only keyed surfaces skip pixels equal to the key; the opaque tile copy draws every pixel.
  if (keyed) SDL_SetColorKey(out, SDL_TRUE, key);
  return out;
}

struct SdlSheets {
  SDL_Surface* tilesOpaque;
  SDL_Surface* tilesKeyed;
  SDL_Surface* character;
  SDL_Surface* effects;
  SDL_Surface* target;
};

void Blit(SDL_Surface* src, int sx, int sy, int w, int h, SDL_Surface* dst, int x, int y) {
  SDL_Rect from{sx, sy, w, h}, to{x, y, w, h};
  SDL_BlitSurface(src, &from, dst, &to);
}

// 16 pixels per cell, shifted one cell right and down; cell 31 with view 30 gives 16 * (31 - 30 +
// 1) = 32.
int Px(double cell, double view) { return int(std::nearbyint(16.0 * (cell - view + 1))); }

void TileXY(int32_t u, int s, int f, int& x, int& y) {
  x = u % 2048;
  // Each region style owns a 64-pixel band and the phase picks its upper or lower 32 rows; u =
  // 2064, s = 2, f = 1 gives x = 16, y = 128 + 32 + 16 = 176.
  y = s * 64 + 32 * f + 16 * (u / 2048);
}

void SdlDrawFrame(SdlSheets& g) {
  const double vx = Game.ViewX.ToDouble(), vy = Game.ViewY.ToDouble();
  const int map = Game.CurrentMap, x0 = Round(vx - 1), y0 = Round(vy - 1);
  int tx, ty, rowPixels[32];
  // Row positions are computed once, since they are the same for all 42 columns.
  for (int j = 0; j < 32; ++j) rowPixels[j] = Px(y0 + j, vy);
  // 42 columns by 32 rows cover the 40 by 30 view plus a margin cell, starting one cell left of
  // and above the view.
  for (int i = 0; i < 42; ++i) {
    const int x = x0 + i, px = Px(x, vx);
    for (int j = 0; j < 32; ++j) {
      const int y = y0 + j, py = rowPixels[j];
      const TileSourceResult top = TileSource(x, y, map, Game.PreviousMap, 1);
      const int s = Game.RegionStyle;
      // The phase flips each time bit 32 of the sum changes, so neighbouring tiles animate out of
      // step.
      const int phase = ((2 * x + top.U / 16 + y + Game.FrameCount) & 32) ? 1 : 0;
      // The last tile's phase is left in Frame.AnimPhase and reused for every sprite after the
      // tile pass.
      Frame.AnimPhase = int16_t(phase);
      // For these three top codes the second layer is drawn beneath; for 528 and 536 an 8 by 8
      // piece of the top tile is then laid at its centre, four pixels in.
      if (top.U == 528 || top.U == 536 || top.U == 336) {
        TileXY(TileSource(x, y, map, Game.PreviousMap, 2).U, s, phase, tx, ty);
        Blit(g.tilesOpaque, tx, ty, 16, 16, g.target, px, py);
        if (top.U != 336)
          Blit(g.tilesOpaque, top.U, s * 64 + 32 * phase, 8, 8, g.target, px + 4, py + 4);
      } else {
        TileXY(top.U, s, phase, tx, ty);
        Blit(g.tilesOpaque, tx, ty, 16, 16, g.target, px, py);
      }
    }
  }
  const int s = Game.RegionStyle, phase = Frame.AnimPhase;
  for (int k = 1; k <= 10; ++k) {
    TileXY(16, s, phase, tx, ty);
    Blit(g.tilesOpaque, tx, ty, 16, 16, g.target, Px(Game.Lifts[size_t(k)].X, vx),
         Px(Game.Lifts[size_t(k)].Y, vy));
  }
  for (int k = 0; k < 20; ++k) {
    TileXY(k < 15 ? 32 : 48, s, phase, tx, ty);
    Blit(g.tilesKeyed, tx, ty, 16, 16, g.target, Px(Game.Beasts[size_t(k)].X, vx),
         Px(Game.Beasts[size_t(k)].Y, vy));
  }
  for (const Sentry& e : Game.Sentries) {
    // Stopping at a higher map relies on the entries being ordered by map, as BusyState sets up.
    if (e.Pos.Map > map) break;
    if (e.Pos.Map != map || e.Active == 0) continue;
    Blit(g.character, e.Facing * 16, 16, 16, 16, g.target, Px(e.Pos.X, vx), Px(e.Pos.Y, vy));
  }
  for (const Machine& m : Game.Machines) {
    if (m.Pos.Map > map) break;
    if (m.Pos.Map != map || m.Active == 0) continue;
    Blit(g.tilesKeyed, m.Kind, s * 64 + 32 * phase, 16, 16, g.target, Px(m.Pos.X, vx),
         Px(m.Pos.Y, vy));
  }
  for (const Person& p : Game.People) {
    if (p.Pos.Map != map || p.Present == 0) continue;
    Blit(g.character, p.Facing * 16, 32, 16, 16, g.target, Px(p.Pos.X, vx), Px(p.Pos.Y, vy));
  }
  Blit(g.character, Game.Facing * 16, 0, 16, 16, g.target, Px(Game.PlayerPos.X, vx),
       Px(Game.PlayerPos.Y, vy));
  // An effect frame of 2 reads column 16 * Floor(1) = 16; a frame of exactly 4 clears the slot,
  // anything else advances by step.
  auto effect = [&](AnimationSlot& a, int band, float step) {
    if (a.Frame <= 0) return;
    Blit(g.effects, 16 * Floor(a.Frame - 1), 48 + 16 * band, 16, 16, g.target, Px(a.X, vx),
         Px(a.Y, vy));
    a.Frame = a.Frame == 4 ? 0.0f : a.Frame + step;
  };
  for (size_t j = 0; j < 20; ++j) {
    if (j < 5 && Game.Explosions[j].Frame > 0) {
      AnimationSlot& e = Game.Explosions[j];
      // Explosions are 48 pixels square and placed one cell left of and above Px's position, which
      // centres them on their cell.
      Blit(g.effects, 48 * Floor(e.Frame - 1), 0, 48, 48, g.target, Round(16 * (e.X - vx)),
           Round(16 * (e.Y - vy)));
      // From frame 3, a step of 0.125 needs 40 frames to reach 8 and clear.
      e.Frame = e.Frame == 8 ? 0.0f : e.Frame + 0.125f;
    }
    effect(Game.EffectsRow1[j], 0, 0.125f);
    effect(Game.EffectsRow2[j], 1, 0.25f);
    effect(Game.EffectsRow3[j], 2, 0.0625f);
    if (j < 5) effect(Game.EffectsRow4[j], 3, 0.0625f);
  }
  for (const WaveRecord& w : Game.Waves) {
    if (w.Map != map || w.Active == 0) continue;
    Blit(g.effects, 384, w.Kind * 16, 16, 16, g.target, Px(w.X, vx), Px(w.Y, vy));
  }
}

void BM_DrawFrame(benchmark::State& state) {
  state.SetLabel(BusyState());
  for (auto _ : state) {
    // The slots are restored every iteration so each measured frame draws the same set of
    // animations.
    ResetAnimations();
    DrawFrame(40, 30, 16, 16, TileSheet, Mainsurf);
    benchmark::DoNotOptimize(Mainsurf.Pixels());
  }
}
BENCHMARK(BM_DrawFrame);

void BM_SdlBlitFrame(benchmark::State& state) {
  state.SetLabel(BusyState());
  // The tile sheet is converted twice: opaque for the ground and keyed for beasts and machines,
  // matching the two uses above.
  SdlSheets g{ToSdl(TileSheet, false, 0), ToSdl(TileSheet, true, 0xFFFF),
              ToSdl(CharacterSheet, true, 0), ToSdl(EffectSheet, true, 0),
              SDL_CreateRGBSurfaceWithFormat(0, kMainsurfWidth, kMainsurfHeight, 16,
                                             SDL_PIXELFORMAT_RGB565)};
  for (auto _ : state) {
    ResetAnimations();
    SdlDrawFrame(g);
    benchmark::DoNotOptimize(g.target->pixels);
  }
  // The five surfaces are freed after the timing loop ends.
  for (SDL_Surface* s : {g.tilesOpaque, g.tilesKeyed, g.character, g.effects, g.target})
    SDL_FreeSurface(s);
}
BENCHMARK(BM_SdlBlitFrame);

platform::GammaRamp RegionRamp() {
  CheckForGammaSupport();
  SetupGamma();
  // A fixed cast, so the ramp is the same in every conversion run.
  SetGamma(-20, 10, 35);
  return CurrentRamp();
}

void BM_ConvertFrame(benchmark::State& state) {
  state.SetLabel(BusyState());
  // The frame is drawn once, outside the loop, so only the conversion is timed.
  DrawFrame(40, 30, 16, 16, TileSheet, Mainsurf);
  platform::Surface screen(platform::kScreenWidth, platform::kScreenHeight);
  // The copy starts at 16, 16 to drop the margin cell that the drawing offsets by, leaving the
  // view's 656 by 496 pixels.
  platform::CopyRect(screen, 0, 0, Mainsurf, {16, 16, 656, 496}, false);
  const platform::GammaRamp ramp = RegionRamp();
  platform::FrameConverter converter;
  // One 32-bit output word for each screen pixel.
  std::vector<uint32_t> out(size_t(screen.Width()) * size_t(screen.Height()));
  for (auto _ : state) {
    converter.Convert(screen, ramp, out.data());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ConvertFrame);

// What one presented frame costs: compose, copy the view out, convert through the ramp.
void BM_DrawAndConvert(benchmark::State& state) {
  state.SetLabel(BusyState());
  platform::Surface screen(platform::kScreenWidth, platform::kScreenHeight);
  const platform::GammaRamp ramp = RegionRamp();
  platform::FrameConverter converter;
  std::vector<uint32_t> out(size_t(screen.Width()) * size_t(screen.Height()));
  for (auto _ : state) {
    ResetAnimations();
    DrawFrame(40, 30, 16, 16, TileSheet, Mainsurf);
    platform::CopyRect(screen, 0, 0, Mainsurf, {16, 16, 656, 496}, false);
    converter.Convert(screen, ramp, out.data());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_DrawAndConvert);

}  // namespace

BENCHMARK_MAIN();
