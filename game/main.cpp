// velmora: the game program. `velmora --help` lists the options.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "game/core/command_line.h"
#include "game/core/data_dir.h"
#include "game/core/fatal.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/core/start_choice.h"
#include "game/core/startup.h"
#include "game/core/user_dirs.h"
#include "game/presentation/music.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/platform/sdl/sdl_backend.h"
#include "game/presentation/platform/text.h"

namespace {

int Usage(const std::string& why) {
  std::fprintf(stderr, "velmora: %s\n%s", why.c_str(), GameUsage().c_str());
  return 2;
}

bool SaveExists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(SaveDir() / (name + ".vsg"), ec);
}

// The choice the command line makes instead of the start dialog; the same forms the dialog
// gives: a name to resume, or "*" and a name still to be created.
std::optional<StartChoice> ChoiceFromCommandLine(const GameCommandLine& line, bool musicOff,
                                                 std::string& problem) {
  if (line.loadName) {
    if (!SaveExists(*line.loadName)) {
      problem = "no saved game " + *line.loadName + " in " + SaveDir().string();
      return std::nullopt;
    }
    return StartChoice{*line.loadName, musicOff, true};
  }
  if (line.newName) {
    // Starting anew under the name of a saved game would write over it at the first save.
    if (SaveExists(*line.newName)) {
      problem = "a saved game " + *line.newName + " exists already in " + SaveDir().string() +
                ": use --load " + *line.newName + " to resume it";
      return std::nullopt;
    }
    return StartChoice{"*" + *line.newName, musicOff, true};
  }
  return StartChoice{"", musicOff, true};
}

}  // namespace

int main(int argc, char** argv) {
  const GameCommandLine line =
      ParseGameCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case CommandAction::kHelp:
      std::fputs(GameHelp().c_str(), stdout);
      return 0;
    case CommandAction::kVersion:
      std::fputs(VersionLine("velmora").c_str(), stdout);
      return 0;
    case CommandAction::kUsage:
      return Usage(line.error);
    case CommandAction::kRun:
      break;
  }
  if (line.dataDir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(*line.dataDir, ec)) {
      std::fprintf(stderr, "velmora: --data %s: no such folder\n", line.dataDir->c_str());
      return 2;
    }
    SetDataDir(*line.dataDir);
  }

  std::vector<std::string> problems;
  Settings settings = LoadSettings(SettingsFile(), &problems);
  for (const auto& p : problems) std::fprintf(stderr, "velmora: %s (line skipped)\n", p.c_str());

  StartChoice choice;
  const bool musicOff = line.noMusic || !settings.music;
  if (line.SkipsDialog()) {
    std::string problem;
    auto fromLine = ChoiceFromCommandLine(line, musicOff, problem);
    if (!fromLine) {
      std::fprintf(stderr, "velmora: %s\n", problem.c_str());
      return 2;
    }
    choice = *fromLine;
  } else {
    // The dialog sees only the program's name: every other argument was ours.
    int dialogArgc = 1;
    choice = RunStartDialog(dialogArgc, argv, StartDefaults{musicOff, settings.lastGame});
    if (!choice.started) return 0;
    settings.music = !choice.musicOff;
  }
  Game.SaveFileName = choice.saveFileName;
  Game.MusicOff = Flag(choice.musicOff);
  if (!choice.saveFileName.empty())
    settings.lastGame =
        choice.saveFileName[0] == '*' ? choice.saveFileName.substr(1) : choice.saveFileName;
  SetStartMusicVolume(uint8_t(settings.musicVolume));
  if (line.startAt) SetStartPlacement(line.startAt->map, line.startAt->x, line.startAt->y);

  platform::SdlOptions options;
  options.fullscreen = line.fullscreen.value_or(settings.fullscreen);
  options.screenshotFolder = ScreenshotFolder();
  platform::Install(platform::MakeSdlBackend(options));
  platform::SetFontFile(DataFile("\\DejaVuSans.ttf"));

  // The choices of this game are kept for the next, however it ends.
  auto remember = [&] {
    settings.musicVolume = MusicVolume();
    if (auto full = platform::IsFullscreen(platform::Get())) settings.fullscreen = *full;
    std::string error;
    if (!SaveSettings(SettingsFile(), settings, &error))
      std::fprintf(stderr, "velmora: settings not kept: %s\n", error.c_str());
  };
  int status = 0;
  try {
    FormLoad();
  } catch (const GameOver&) {
  } catch (const FatalGameError& e) {
    std::fprintf(stderr, "velmora: %s\n", e.what());
    platform::Get().MessageBox(e.what(), "Velmora", platform::MessageButtons::Ok,
                               platform::MessageIcon::Error);
    status = 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora: %s\n", e.what());
    status = 1;
  }
  remember();
  return status;
}
