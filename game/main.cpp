// velmora: the game program.
#include <cstdio>
#include <exception>

#include "game/core/data_dir.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/platform/sdl/sdl_backend.h"
#include "game/presentation/platform/text.h"

int main(int, char**) {
  try {
    platform::Install(platform::MakeSdlBackend());
    platform::SetFontFile(DataFile("\\DejaVuSans.ttf"));
    platform::Backend& screen = platform::Get();
    if (!screen.OpenDisplay("Velmora")) return 1;
    screen.ConfineCursor(true);
    platform::Surface frame(platform::kScreenWidth, platform::kScreenHeight);
    const platform::GammaRamp ramp = platform::IdentityRamp();
    while (!screen.QuitRequested()) {
      screen.PumpEvents();
      screen.Present(frame, ramp);
    }
    screen.ConfineCursor(false);
    screen.CloseDisplay();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora: %s\n", e.what());
    return 1;
  }
  return 0;
}
