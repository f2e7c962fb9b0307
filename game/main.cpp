// velmora: the game program. `velmora --help` lists the options.
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "game/core/command_line.h"
#include "game/core/data_dir.h"
#include "game/core/fatal.h"
#include "game/core/game_state.h"
#include "game/core/recording.h"
#include "game/core/settings.h"
#include "game/core/start_choice.h"
#include "game/core/startup.h"
#include "game/core/user_dirs.h"
#include "game/presentation/music.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/platform/sdl/sdl_backend.h"
#include "game/presentation/platform/text.h"

namespace {

// Prints the reason and usage text to stderr; 2 is the exit status for bad arguments.
int Usage(const std::string& why) {
  std::fprintf(stderr, "velmora: %s\n%s", why.c_str(), GameUsage().c_str());
  return 2;
}

// A filesystem error counts as no save, reported through the error code instead of an exception.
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
  // Neither a name to load nor a new name: an empty save name.
  return StartChoice{"", musicOff, true};
}

// Plays a recorded game in the window. Its saves go to a folder of its own, so that a replay
// never writes over the player's games.
int Replay(const std::string& file, std::unique_ptr<platform::Backend> sdl) {
  Recording recording;
  std::string error;
  if (!ReadRecording(file, recording, error)) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return 2;
  }
  std::error_code ec;
  // The folder is named after the process id so replays running at once keep apart; it is removed
  // at the end on either path.
  const auto saves =
      std::filesystem::temp_directory_path(ec) / ("velmora-replay-" + std::to_string(getpid()));
  std::filesystem::create_directories(saves, ec);
  // Copied before the recording is moved into the player below.
  const std::optional<EndState> recorded = recording.end;
  int status = 0;
  if (!BeginAsRecorded(recording.start, saves, error)) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    status = 2;
  } else {
    auto player = std::make_unique<InputPlayer>(std::move(sdl), std::move(recording));
    InputPlayer* p = player.get();
    platform::Install(std::move(player));
    platform::SetFontFile(DataFile("\\DejaVuSans.ttf"));
    try {
      FormLoad();
    } catch (const GameOver&) {
    } catch (const std::exception& e) {
      std::fprintf(stderr, "velmora: %s\n", e.what());
      status = 1;
    }
    const EndState end = p->End();
    std::printf("velmora: replay ended: %s\n", DescribeEnd(end).c_str());
    // Ends are compared only when the replay ran without error and the recording holds an end
    // state; any difference gives status 1.
    if (status == 0 && recorded) {
      const auto differences = CompareEnds(*recorded, end);
      for (const auto& d : differences)
        std::printf("velmora: differs from the recording: %s\n", d.c_str());
      if (!differences.empty()) status = 1;
    }
  }
  platform::Install(nullptr);
  std::filesystem::remove_all(saves, ec);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0] is left out, so the parser sees only options.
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
  // Bad settings lines are reported and skipped; the game still starts.
  for (const auto& p : problems) std::fprintf(stderr, "velmora: %s (line skipped)\n", p.c_str());

  const bool musicOff = line.noMusic || !settings.music;
  platform::SdlOptions options;
  options.fullscreen = line.fullscreen.value_or(settings.fullscreen);
  options.screenshotFolder = ScreenshotFolder();
  auto sdl = platform::MakeSdlBackend(options);
  // window keeps pointing at the SDL backend after sdl is moved into a recorder or the platform,
  // so remember can ask it for the fullscreen state.
  platform::Backend* window = sdl.get();  // the SDL window, under a recorder or player

  // A replay takes the window and ends the program here, skipping the dialog, recording and the
  // settings save.
  if (line.replayFile) return Replay(*line.replayFile, std::move(sdl));

  StartChoice choice;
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
    // Only the dialog changes the stored music setting; the command-line flag turns music off for
    // this run alone.
    settings.music = !choice.musicOff;
  }
  Game.SaveFileName = choice.saveFileName;
  Game.MusicOff = Flag(choice.musicOff);
  // lastGame keeps the bare name: "*hero", a game still to be created, is stored as "hero".
  if (!choice.saveFileName.empty())
    settings.lastGame =
        choice.saveFileName[0] == '*' ? choice.saveFileName.substr(1) : choice.saveFileName;
  SetStartMusicVolume(uint8_t(settings.musicVolume));
  std::optional<std::array<int, 3>> startAt;
  if (line.startAt) {
    SetStartPlacement(line.startAt->map, line.startAt->x, line.startAt->y);
    startAt = std::array<int, 3>{line.startAt->map, line.startAt->x, line.startAt->y};
  }

  InputRecorder* recorder = nullptr;
  if (line.recordFile) {
    // The clock count becomes the seed, written into the recorded start and passed to
    // SetStartSeed.
    const uint64_t seed = uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    RecordedStart start;
    std::string error;
    if (!DescribeStart(seed, choice.saveFileName, choice.musicOff, settings.musicVolume, startAt,
                       start, error)) {
      std::fprintf(stderr, "velmora: %s\n", error.c_str());
      return 2;
    }
    SetStartSeed(seed);
    auto wrapped = std::make_unique<InputRecorder>(std::move(sdl), *line.recordFile, start);
    // A recording file that cannot be written stops the program before the game starts.
    if (!wrapped->Ok()) {
      std::fprintf(stderr, "velmora: --record %s: cannot write the file\n",
                   line.recordFile->c_str());
      return 2;
    }
    recorder = wrapped.get();
    platform::Install(std::move(wrapped));
  } else {
    platform::Install(std::move(sdl));
  }
  platform::SetFontFile(DataFile("\\DejaVuSans.ttf"));

  // The choices of this game are kept for the next, however it ends.
  auto remember = [&] {
    settings.musicVolume = MusicVolume();
    // When IsFullscreen gives no answer, the stored fullscreen setting stays.
    if (auto full = platform::IsFullscreen(*window)) settings.fullscreen = *full;
    std::string error;
    if (!SaveSettings(SettingsFile(), settings, &error))
      std::fprintf(stderr, "velmora: settings not kept: %s\n", error.c_str());
  };
  int status = 0;
  // GameOver ends with status 0; a FatalGameError also shows a message box, and it or any other
  // std::exception gives status 1.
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
  if (recorder) {
    // Finish writes out the rest of the recording; a failure is reported but leaves the exit
    // status unchanged.
    recorder->Finish();
    if (!recorder->Ok())
      std::fprintf(stderr, "velmora: --record %s: the recording could not be written in full\n",
                   line.recordFile->c_str());
  }
  // Reached after a GameOver, FatalGameError or std::exception alike, so the settings are kept
  // whichever way the game ended.
  remember();
  return status;
}
