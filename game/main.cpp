// velmora: the game program.
#include <cstdio>
#include <exception>

#include "game/core/data_dir.h"
#include "game/core/fatal.h"
#include "game/core/game_state.h"
#include "game/core/start_choice.h"
#include "game/core/startup.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/platform/sdl/sdl_backend.h"
#include "game/presentation/platform/text.h"

int main(int argc, char** argv) {
  const StartChoice choice = RunStartDialog(argc, argv);
  if (!choice.started) return 0;
  Game.SaveFileName = choice.saveFileName;
  Game.MusicOff = Flag(choice.musicOff);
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
