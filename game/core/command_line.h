// The programs' command lines: what was asked for, or why the line cannot be used. Parsing is
// kept apart from acting on it, so that a test can check every option without starting a game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the command line asks the program to do.
enum class CommandAction {
  kRun,      // start as asked
  kHelp,     // print the help and end with status 0
  kVersion,  // print the version and end with status 0
  kUsage,    // a mistake: print `error` and the usage, end with status 2
};

struct GameCommandLine {
  CommandAction action = CommandAction::kRun;
  std::string error;
  std::optional<std::string> dataDir;
  std::optional<bool> fullscreen;       // --fullscreen / --window; the settings decide otherwise
  std::optional<std::string> newName;   // --new NAME: a new game saved under NAME, no dialog
  std::optional<std::string> loadName;  // --load NAME: resume NAME, no dialog
  bool noMusic = false;
  std::optional<std::string> recordFile;
  std::optional<std::string> replayFile;
  struct Placement {
    int map, x, y;
  };
  std::optional<Placement> startAt;  // --start-at MAP X Y: a new game on that cell, no dialog

  // Whether the start dialog is left out.
  bool SkipsDialog() const { return newName || loadName || replayFile || startAt; }
};

GameCommandLine ParseGameCommandLine(const std::vector<std::string>& args);

struct SimCommandLine {
  CommandAction action = CommandAction::kRun;
  std::string error;
  std::optional<std::string> dataDir;
  std::optional<std::string> replayFile;
  std::optional<std::string> recordFile;  // the scenario's inputs, as the game records them
  bool verify = false;
  std::string script;  // a scenario file, "-" for standard input
  // Where saved games go; without it a folder of the run's own, removed at the end.
  std::optional<std::string> saveDir;
  // roam N [SEED]: N ticks of random play instead of a scenario.
  std::optional<long> roamTicks;
  uint64_t roamSeed = 1;
};

SimCommandLine ParseSimCommandLine(const std::vector<std::string>& args);

// Help and usage texts of the programs.
std::string GameUsage();
std::string GameHelp();
std::string SimUsage();
std::string SimHelp();
// "velmora 1.2.0"-style line for --version.
std::string VersionLine(std::string_view program);
// The program's version, "1.2.0".
std::string ProgramVersion();

// A saved-game name taken from the player must name a file inside the save folder: not empty,
// no folder separators, no "..", no control characters, at most 64 bytes.
bool SaveNameIsSafe(std::string_view name);
