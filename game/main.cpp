// velmora: the game program.
//   velmora [--data DIR] [--start-at MAP X Y]
//   --data DIR            the data folder (maps, pictures, sounds, saved games)
//   --start-at MAP X Y    no start dialog: a new game on map MAP with the character at column X,
//                         row Y (the map editor's play from here)
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>

#include "game/core/data_dir.h"
#include "game/core/fatal.h"
#include "game/core/game_state.h"
#include "game/core/start_choice.h"
#include "game/core/startup.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/platform/sdl/sdl_backend.h"
#include "game/presentation/platform/text.h"

namespace {

std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

int Usage() {
  std::fprintf(stderr, "usage: velmora [--data DIR] [--start-at MAP X Y]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool startAt = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      SetDataDir(argv[++i]);
    } else if (std::strcmp(argv[i], "--start-at") == 0 && i + 3 < argc) {
      const auto map = WholeNumber(argv[i + 1], 0, 194);
      const auto x = WholeNumber(argv[i + 2], 0, 119);
      const auto y = WholeNumber(argv[i + 3], 0, 89);
      if (!map || !x || !y) return Usage();
      SetStartPlacement(*map, *x, *y);
      startAt = true;
      i += 3;
    } else if (std::strcmp(argv[i], "--data") == 0 || std::strcmp(argv[i], "--start-at") == 0) {
      return Usage();  // too few values; other arguments are the window system's
    }
  }
  const StartChoice choice = startAt ? StartChoice{"", false, true} : RunStartDialog(argc, argv);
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
