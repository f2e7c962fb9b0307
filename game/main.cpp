// velmora: the game program.
#include <cstdio>
#include <exception>

#include "game/core/data_dir.h"
#include "game/core/fatal.h"
#include "game/core/startup.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/platform/sdl/sdl_backend.h"
#include "game/presentation/platform/text.h"

int main(int, char**) {
  platform::Install(platform::MakeSdlBackend());
  platform::SetFontFile(DataFile("\\DejaVuSans.ttf"));
  try {
    FormLoad();
  } catch (const GameOver&) {
    return 0;
  } catch (const FatalGameError& e) {
    std::fprintf(stderr, "velmora: %s\n", e.what());
    platform::Get().MessageBox(e.what(), "Velmora", platform::MessageButtons::Ok,
                               platform::MessageIcon::Error);
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora: %s\n", e.what());
    return 1;
  }
  return 0;
}
