// Recorded games: the seed, how the game began, and every change of the input by step, so that the
// same game plays again exactly, in the window or headless.
//
// A step is one call of the window that lets time pass or input arrive: PumpEvents, Sleep,
// Present, PresentUnchanging. The game makes these calls in the same order whenever it is given
// the same input, so the step number places an input in the game without a clock. Within a step
// the keys read the same however often they are asked; the recorder keeps them so in play too.
// Frames shown only when the display is ready (PresentNow) depend on the clock and are no steps.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/presentation/platform/forwarding_backend.h"

// Bump with every change that makes the same input play differently (a rule, a timing, the order
// of the random draws); recordings made under other rules are refused, others play on.
inline constexpr int kRulesVersion = 2;

// How a recorded game began.
struct RecordedStart {
  std::string program;  // the version that recorded it, for the messages
  int rules = kRulesVersion;
  std::string maps;  // MapsFingerprint() of the maps played on
  uint64_t seed = 0;
  bool musicOff = false;
  int musicVolume = 60;
  // As Game.SaveFileName: "" a new game on the island, "*NAME" a new game saved under NAME,
  // NAME the saved game NAME resumed (its bytes in saveData).
  std::string saveFileName;
  std::optional<std::array<int, 3>> startAt;  // map, column, row
  std::string saveData;
};

// What the recording notes of the game's state where it stopped.
struct EndState {
  int64_t step = 0;
  int map = 0;
  float x = 0, y = 0;
  std::vector<std::string> items;
  int score = 0;
  int32_t time = 0;  // Game.FrameCount
};
EndState CurrentEndState(int64_t step);
std::string DescribeEnd(const EndState& end);
// One line per difference; empty when the two agree.
std::vector<std::string> CompareEnds(const EndState& recorded, const EndState& replayed);

// A fingerprint of every map file in the maps folder (names and bytes), 16 hex digits.
std::string MapsFingerprint();

// The start of the game about to begin, for a recording: a resumed game's save is read in.
// False (and why) when that save cannot be read.
bool DescribeStart(uint64_t seed, const std::string& saveFileName, bool musicOff, int musicVolume,
                   std::optional<std::array<int, 3>> startAt, RecordedStart& start,
                   std::string& error);

struct RecordedInput {
  int64_t step = 0;
  // h key held (value 0/1, key in `key`), d key down, c character, w paint, p pad button,
  // q quit requested (value), o owns display (value), m message box answer (value),
  // i input box answer (text; value 0 for cancelled)
  char kind = 0;
  int key = 0;
  int value = 0;
  std::string text;
};

struct Recording {
  RecordedStart start;
  std::vector<RecordedInput> inputs;
  std::optional<EndState> end;
};

// Reads a recording. False with a message naming the file (and the line) when it is malformed or
// was made under other rules or on other maps than this program plays.
bool ReadRecording(const std::filesystem::path& file, Recording& recording, std::string& error);

// Prepares the game to begin as the recording did: seed, music, start, the resumed save written
// into `saveDir` (the folder the replay saves into, never the player's own).
bool BeginAsRecorded(const RecordedStart& start, const std::filesystem::path& saveDir,
                     std::string& error);

// Wraps the window and writes every input it gives the game to a file.
class InputRecorder : public platform::ForwardingBackend {
 public:
  // Writes the header at once; Ok() tells whether the file could be written.
  InputRecorder(std::unique_ptr<platform::Backend> inner, const std::filesystem::path& file,
                const RecordedStart& start);
  ~InputRecorder() override;
  bool Ok() const { return ok_; }
  // Notes the end state (once: the first quit request, or the game's end) and closes the file.
  void Finish();
  // Ends the recording as if the window closed at this step, so that a replay stops here too
  // (the scenario runner records so).
  void StopHere();
  void Present(const platform::Surface& frame, const platform::GammaRamp& ramp) override;
  void PresentUnchanging(const platform::Surface& frame, const platform::GammaRamp& ramp) override;
  bool OwnsDisplay() override;
  void PumpEvents() override;
  bool QuitRequested() override;
  bool KeyHeld(int keyCode) override;
  void Sleep(int milliseconds) override;
  bool MessageBox(const std::string& text, const std::string& title,
                  platform::MessageButtons buttons, platform::MessageIcon icon) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultAnswer) override;

 private:
  struct Cached {
    int64_t askedAt = -1;
    bool value = false;
  };
  bool Cache(Cached& c, char kind, int key, bool now);
  void Write(char kind, int key, int value, const std::string& text = {});

  std::ofstream out_;
  bool ok_ = false;
  bool finished_ = false;
  int64_t step_ = 0;
  std::map<int, Cached> keys_;
  Cached quit_, owns_;
};

// Wraps the window (the real one or the headless one) and gives the game the recorded input
// instead of the player's. The window still shows the game, takes screenshots, and a closed window
// still ends the replay.
class InputPlayer : public platform::ForwardingBackend {
 public:
  InputPlayer(std::unique_ptr<platform::Backend> inner, Recording recording);
  // The end state where the recording stopped (or now, when it did not stop yet).
  EndState End();
  void Present(const platform::Surface& frame, const platform::GammaRamp& ramp) override;
  void PresentUnchanging(const platform::Surface& frame, const platform::GammaRamp& ramp) override;
  bool OwnsDisplay() override;
  void PumpEvents() override;
  bool QuitRequested() override;
  bool KeyHeld(int keyCode) override;
  void Sleep(int milliseconds) override;
  bool MessageBox(const std::string& text, const std::string& title,
                  platform::MessageButtons buttons, platform::MessageIcon icon) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultAnswer) override;

 private:
  void Step();
  void ApplyStates();
  bool Over() const;

  Recording recording_;
  int64_t step_ = 0;
  size_t nextEvent_ = 0, nextState_ = 0;
  std::vector<RecordedInput> events_, states_;
  std::deque<RecordedInput> boxes_;
  std::map<int, bool> held_;
  bool quit_ = false, owns_ = true;
  int64_t lastStep_ = 0;  // after this step the recording has nothing more to say
  std::optional<EndState> end_;
};
