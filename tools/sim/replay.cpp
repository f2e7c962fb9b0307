/*
 * Plays a recorded game back with no window. It reads the recording, starts the game the way the
 * recording's start describes, keeps saves in a folder named by the process id, and then installs
 * an InputPlayer over a headless backend so that FormLoad reads the recorded input. When the game
 * returns or throws GameOver, the end state is printed and, with verify, compared with the end the
 * recording noted. The reset and start placement must come before the player is installed, and the
 * player is taken down before the comparison.
 */
#include "replay.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <system_error>

#include "game/core/fatal.h"
#include "game/core/game_state.h"
#include "game/core/recording.h"
#include "game/core/startup.h"
#include "game/presentation/platform/headless/headless_backend.h"

int RunReplay(const std::string& file, bool verify, std::ostream& out) {
  Recording recording;
  std::string error;
  if (!ReadRecording(file, recording, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  // The comparison below dereferences the recorded end, so a verify with no end stops here, before
  // any game starts.
  if (verify && !recording.end) {
    std::fprintf(stderr, "%s: the recording notes no end state to verify\n", file.c_str());
    return 2;
  }
  // The replay's saves stay in a folder of its own.
  std::error_code ec;
  const auto saves =
      std::filesystem::temp_directory_path(ec) / ("velmora-sim-replay-" + std::to_string(getpid()));
  std::filesystem::create_directories(saves, ec);
  struct Cleanup {
    std::filesystem::path dir;
    ~Cleanup() {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    }
  } cleanup{saves};

  ResetState();
  // Copied out before the recording is moved into the player, which leaves `recording` unusable
  // afterwards.
  const std::optional<EndState> recorded = recording.end;
  if (!BeginAsRecorded(recording.start, saves, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  auto player = std::make_unique<InputPlayer>(std::make_unique<platform::HeadlessBackend>(),
                                              std::move(recording));
  InputPlayer* p = player.get();
  platform::Install(std::move(player));
  try {
    FormLoad();
  } catch (const GameOver&) {
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: the game stopped: %s\n", file.c_str(), e.what());
    platform::Install(nullptr);
    return 2;
  }
  // Read from the player while it is still installed; Install(nullptr) just below destroys it.
  const EndState end = p->End();
  platform::Install(nullptr);
  ClearStartPlacement();
  out << "replayed to step " << end.step << ": " << DescribeEnd(end) << "\n";
  if (!verify) return 0;
  const auto differences = CompareEnds(*recorded, end);
  for (const auto& d : differences) out << "differs from the recording: " << d << "\n";
  if (!differences.empty()) return 1;
  out << "verified: the game ended as recorded\n";
  return 0;
}
