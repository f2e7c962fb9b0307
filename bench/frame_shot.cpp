// Shows a composed frame in the real window and saves what the window shows, to look at the
// composition with the real sheets: a small map with items, a person, a lift, a wave and an
// explosion, under a region's colour cast.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "game/core/data_dir.h"
#include "game/core/game_state.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/gamma.h"
#include "game/presentation/platform/bmp.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/platform/sdl/sdl_backend.h"
#include "game/presentation/platform/text.h"
#include "game/presentation/surfaces.h"
#include "world/tile_codes.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    // The gamma arguments are optional; only the output path is required.
    std::fprintf(stderr, "usage: frame_shot OUT.bmp [style] [red green blue]\n");
    return 2;
  }
  try {
    platform::SdlOptions options;
    options.fullscreen = false;
    options.vsync = false;
    // Frame capture is turned on so that ReadBackLastFrame below can return what the window
    // showed.
    options.captureFrames = true;
    platform::Install(platform::MakeSdlBackend(options));
    platform::SetFontFile(DataFile("\\DejaVuSans.ttf"));
    if (!platform::Get().OpenDisplay("Velmora frame")) return 1;

    ResetState();
    // Gamma support is checked before the sheets are loaded and the ramp is set up, and the ramp
    // exists before SetGamma may change it.
    CheckForGammaSupport();
    InitSurfaces();
    SetupGamma();
    Game.RegionStyle = int16_t(argc > 2 ? std::stoi(argv[2]) : 0);
    Game.CurrentMap = 0;
    const char grass = char(kGrass), wall = char(kWall);
    for (int r = 0; r < kMapRows; ++r) {
      for (int c = 0; c < kMapColumns; ++c) {
        // Flowers are scattered on a fixed (r * 3 + c * 5) pattern, and the wall lines drawn over
        // them frame the scene.
        char top = (r * 3 + c * 5) % 17 == 0 ? char(kFlower) : grass;
        if (r == 3 || c == 3 || r == 26 || c == 36) top = wall;
        if (r > 14 && r < 20 && c > 20 && c < 30) top = char(kWater);  // a pond
        Game.MapCells(0, r, c) = std::string(1, top);
      }
    }
    for (int k = 0; k < 6; ++k)
      Game.MapCells(0, 8, 6 + 2 * k) = std::string(1, char(kChest)) + grass + "item@";
    Game.MapCells(0, 10, 6) = std::string(1, char(kChest)) + ":SF1";
    Game.MapCells(0, 10, 8) = std::string(1, char(kHiddenEvent)) + grass;
    Game.MapCells(0, 12, 6) = std::string(1, char(kSign)) + grass;
    Game.PlayerPos = {12, 12};
    Game.Facing = 3;
    Game.People[0].Pos = {15, 12, 0};
    Game.People[0].Present = kTrue;
    Game.People[0].Facing = 0;
    // Every lift and beast goes to (-1, -1) first, so only the ones placed next are drawn.
    for (auto& l : Game.Lifts) l = {-1, -1};
    for (auto& b : Game.Beasts) b = {-1, -1};
    Game.Lifts[1] = {18.5f, 12};
    Game.Beasts[0] = {20, 22};
    Game.Explosions[0] = {25, 10, 3};
    Game.EffectsRow2[0] = {28, 10, 2};
    Game.Waves[1] = {8, 20, 0, 2, kTrue, 1, kTrue, 0};
    // The camera is set after the player's position so the view centres on the scene.
    UpdateCamera();
    // The cast is applied only when all three colour arguments are given.
    if (argc > 5) SetGamma(std::stoi(argv[3]), std::stoi(argv[4]), std::stoi(argv[5]));
    DrawFrame(40, 30, 16, 16, TileSheet, Mainsurf);
    // The frame loop and timer fields are filled in before blt presents the composed frame.
    Frame.LoopStarted = kTrue;
    Frame.TimerTicks = 100;
    Frame.UiState.TimerLast = 150;
    Frame.UiState.TimerMax = 200;
    blt();
    std::vector<uint32_t> shown;
    if (!platform::ReadBackLastFrame(platform::Get(), shown)) {
      std::fprintf(stderr, "frame_shot: could not read the window back\n");
      return 1;
    }
    // What the window shows is saved at full screen size.
    platform::SaveBmp(argv[1], platform::kScreenWidth, platform::kScreenHeight, shown);
    platform::Get().CloseDisplay();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "frame_shot: %s\n", e.what());
    return 1;
  }
  return 0;
}
