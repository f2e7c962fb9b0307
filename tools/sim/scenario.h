// Runs scenario scripts against the real game on the headless platform: start a game, set up
// cells and items, hold keys for some ticks, and compare the state with expectations.
//
// Commands: seed N; maps blank (every map a plain floor, before start); start [new|load "NAME"];
// globe GX GY; pos X Y; face D; give "ITEM"; take "ITEM"; equip N; set VAR VALUE;
// cell M X Y "TEXT"; fill M X0 Y0 X1 Y1 "TEXT"; hold KEY[+KEY] TICKS; tick N; type "TEXT";
// answer N (the next menu to open is answered with choice N, through the arrow keys and Enter);
// save "NAME"; dump [cells M X0 Y0 X1 Y1]; sounds; screenshot FILE (.png or .bmp); memory (the
// peak resident memory of the process so far); expect FIELD VALUE...
// roam N: N ticks of seeded random play (see Roam).
#pragma once

#include <deque>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/core/recording.h"
#include "game/presentation/platform/headless/headless_backend.h"

class ScenarioRunner {
 public:
  explicit ScenarioRunner(std::ostream& out);
  // Records the game's input into `file` as `velmora --record` would; the scenario may then only
  // hold keys, type, tick and answer menus, which a recording can play back.
  void RecordInto(const std::filesystem::path& file) { recordFile_ = file; }
  ~ScenarioRunner();
  // Runs a whole script; returns 0 when every expectation held, 1 on a mismatch, 2 on a malformed
  // line or a failure of the game (the message names the file and line).
  int Run(std::istream& script, const std::string& name);

 private:
  struct Failure {
    int code;
    std::string message;
  };
  void Execute(const std::vector<std::string>& words);
  void RunTicks(int n);
  std::vector<std::string> FieldValues(const std::string& field,
                                       const std::vector<std::string>& args, size_t& used);
  std::string DumpJson();
  // Drives an open menu through the held keys toward the next queued answer.
  void AnswerMenu();
  void UseBlankMaps();
  // Random play from the seed: held arrows and Spacebar, every letter command, menus answered at
  // random, the quit and continue prompts answered, new games after the end. After every tick
  // the invariants are checked (CheckInvariants); after every try a save and a load must give
  // back the same bytes. Prints a summary line; a broken invariant fails the script (code 1).
  void Roam(long ticks);
  // Empty when the state is sound, else what is wrong.
  std::string BrokenInvariant() const;
  std::string SaveRoundTrip();

  std::ostream& out_;
  platform::HeadlessBackend* screen_ = nullptr;
  uint64_t seed_ = 1;
  bool started_ = false;
  size_t soundsSeen_ = 0;
  // Answers for the menus still to open, in order.
  std::deque<int> answers_;
  int menuKey_ = 0;     // the key held for the open menu, 0 for none
  long menuPumps_ = 0;  // pumps since the open menu opened
  static constexpr long kMenuPumpLimit = 100000;
  bool roaming_ = false;
  uint64_t roamState_ = 0;
  uint64_t RoamNext();
  std::filesystem::path blankMaps_;
  std::filesystem::path recordFile_;
  InputRecorder* recorder_ = nullptr;
};

// Splits a script line into words: double-quoted texts with \xNN, \" and \\ escapes are one word
// each. Throws std::invalid_argument on an unterminated quote or a bad escape.
std::vector<std::string> SplitScenarioLine(const std::string& line);
