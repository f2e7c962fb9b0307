/*
 * Records a game's start and every input it reads, and plays such a file back. The file holds
 * header lines, an "inputs" line, one line per input tagged with its step, and an "end" line.
 * InputRecorder and InputPlayer each wrap a backend and count a step on every Present,
 * PresentUnchanging, Sleep and PumpEvents. The same game code therefore reaches the same step
 * numbers in both. The recorder notes events and changes of polled state at those steps, and the
 * player hands them back at the same steps. ReadRecording refuses files made under other rules or
 * with other maps.
 */
#include "game/core/recording.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <system_error>

#include "game/core/command_line.h"
#include "game/core/data_dir.h"
#include "game/core/game_state.h"
#include "game/core/startup.h"

namespace {

constexpr const char* kMagic = "velmora recording 1";

// Texts in a recording: bytes outside letters, digits and "_.-" as %XX; "~" is the empty text.
std::string Encode(const std::string& text) {
  // Comma and space become %2C and %20, so an item list splits on commas and every text stays one
  // word: "My save" is written as "My%20save".
  if (text.empty()) return "~";
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '_' || c == '.' || c == '-') {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::optional<std::string> Decode(const std::string& word) {
  if (word == "~") return std::string();
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out += word[i];
      continue;
    }
    int value = 0;
    // A '%' needs two more characters: a word ending in "%4" reaches the size here and is refused.
    if (i + 2 >= word.size()) return std::nullopt;
    auto [end, ec] = std::from_chars(word.data() + i + 1, word.data() + i + 3, value, 16);
    // Exactly two hex digits are needed: "%G1" fails to parse, and "%4G" stops one character
    // short, so both are refused.
    if (ec != std::errc() || end != word.data() + i + 3) return std::nullopt;
    out += char(value);
    i += 2;
  }
  return out;
}

// The whole word must parse, so "12x" and the empty word fail.
template <typename T>
bool Number(const std::string& word, T& value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

std::string FloatText(float v) {
  char buf[32];
  // to_chars with no format gives the shortest text that reads back to the same float, so
  // positions survive the file exactly.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Items are encoded and comma-joined, with "~" for none; ReadRecording splits them the same way.
std::string EndLine(const EndState& e) {
  std::string items;
  for (const auto& item : e.items) items += (items.empty() ? "" : ",") + Encode(item);
  if (items.empty()) items = "~";
  return "end " + std::to_string(e.step) + " " + std::to_string(e.map) + " " + FloatText(e.x) +
         " " + FloatText(e.y) + " " + std::to_string(e.score) + " " + std::to_string(e.time) + " " +
         items;
}

bool ReadFile(const std::filesystem::path& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reaching the end of the file sets failbit, not badbit, so only a real read error fails.
  return !in.bad();
}

}  // namespace

EndState CurrentEndState(int64_t step) {
  EndState e;
  e.step = step;
  e.map = Game.CurrentMap;
  e.x = Game.PlayerPos.X;
  e.y = Game.PlayerPos.Y;
  e.items = Game.Inventory;
  e.score = Game.Score;
  e.time = Game.FrameCount;
  return e;
}

std::string DescribeEnd(const EndState& e) {
  std::string items;
  for (const auto& item : e.items) items += (items.empty() ? "" : ", ") + item;
  return "map " + std::to_string(e.map) + ", position " + FloatText(e.x) + " " + FloatText(e.y) +
         ", score " + std::to_string(e.score) + ", time " + std::to_string(e.time) +
         ", items: " + (items.empty() ? "none" : items);
}

std::vector<std::string> CompareEnds(const EndState& r, const EndState& p) {
  std::vector<std::string> out;
  // Fields are compared as printed text, so positions match when their shortest float forms match.
  auto differ = [&](const std::string& what, const std::string& a, const std::string& b) {
    if (a != b) out.push_back(what + ": recorded " + a + ", replayed " + b);
  };
  differ("map", std::to_string(r.map), std::to_string(p.map));
  differ("position", FloatText(r.x) + " " + FloatText(r.y), FloatText(p.x) + " " + FloatText(p.y));
  differ("score", std::to_string(r.score), std::to_string(p.score));
  differ("time", std::to_string(r.time), std::to_string(p.time));
  auto list = [](const std::vector<std::string>& items) {
    std::string s;
    for (const auto& i : items) s += (s.empty() ? "" : ", ") + i;
    return s.empty() ? std::string("none") : s;
  };
  differ("items", list(r.items), list(p.items));
  return out;
}

// Regular files are sorted by path, and each file's name and then its bytes go through FNV-1a; the
// result prints as 16 hex digits. A folder that cannot be listed hashes as nothing, and an
// unreadable file adds its name with no bytes.
std::string MapsFingerprint() {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(MapsDir(), ec), end; !ec && it != end;
       it.increment(ec))
    if (it->is_regular_file()) files.push_back(it->path());
  std::sort(files.begin(), files.end());
  uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
  auto mix = [&h](const std::string& bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    // Without this end byte, the names "ab" then "c" would hash like "a" then "bc".
    h = (h ^ 0xFF) * 0x100000001b3ull;  // ends each part, so that parts cannot shift
  };
  for (const auto& f : files) {
    std::string bytes;
    ReadFile(f, bytes);
    mix(f.filename().string());
    mix(bytes);
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

bool DescribeStart(uint64_t seed, const std::string& saveFileName, bool musicOff, int musicVolume,
                   std::optional<std::array<int, 3>> startAt, RecordedStart& start,
                   std::string& error) {
  start = RecordedStart{};
  start.program = ProgramVersion();
  start.maps = MapsFingerprint();
  start.seed = seed;
  start.musicOff = musicOff;
  start.musicVolume = musicVolume;
  start.saveFileName = saveFileName;
  start.startAt = startAt;
  // An empty name is the island game, and a leading '*' marks a new game. Only a loaded game's
  // file exists to read, and its bytes go into the recording so a replay can recreate it.
  if (!saveFileName.empty() && saveFileName[0] != '*') {
    const auto file = SaveDir() / (saveFileName + ".vsg");
    if (!ReadFile(file, start.saveData)) {
      error = file.string() + ": cannot read the saved game to record it";
      return false;
    }
  }
  return true;
}

bool ReadRecording(const std::filesystem::path& file, Recording& rec, std::string& error) {
  rec = Recording{};
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot open the recording";
    return false;
  }
  std::string line;
  size_t lineNo = 0;
  auto fail = [&](const std::string& what) {
    error = file.string() + ", line " + std::to_string(lineNo) + ": " + what;
    return false;
  };
  if (!std::getline(in, line) || line != kMagic) {
    lineNo = 1;
    return fail("not a Velmora recording (it should begin \"" + std::string(kMagic) + "\")");
  }
  lineNo = 1;
  bool inputs = false;
  RecordedStart& s = rec.start;
  bool haveGame = false, haveSeed = false;
  int64_t lastStep = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    const auto w = Words(line);
    if (w.empty()) continue;
    // An "end" line is taken before or after "inputs", and the last one read wins.
    if (w[0] == "end") {
      EndState e;
      if (w.size() != 8 || !Number(w[1], e.step) || !Number(w[2], e.map) || !Number(w[3], e.x) ||
          !Number(w[4], e.y) || !Number(w[5], e.score) || !Number(w[6], e.time))
        return fail("end STEP MAP X Y SCORE TIME ITEMS expected");
      if (w[7] != "~") {
        std::istringstream items(w[7]);
        for (std::string item; std::getline(items, item, ',');) {
          auto text = Decode(item);
          if (!text) return fail("bad text " + item);
          e.items.push_back(*text);
        }
      }
      rec.end = e;
      continue;
    }
    if (inputs) {
      RecordedInput r;
      // An input line is STEP KIND KEY VALUE, where KIND is one letter of "hdcwpqomi"; only 'i'
      // takes a fifth word, its answer text.
      if (w.size() < 4 || w[1].size() != 1 || !Number(w[0], r.step) || !Number(w[2], r.key) ||
          !Number(w[3], r.value) || std::string("hdcwpqomi").find(w[1][0]) == std::string::npos)
        return fail("STEP KIND KEY VALUE expected");
      r.kind = w[1][0];
      if (r.kind == 'i') {
        auto text = w.size() == 5 ? Decode(w[4]) : std::nullopt;
        if (!text) return fail("an input box answer needs its text");
        r.text = *text;
      } else if (w.size() != 4) {
        return fail("STEP KIND KEY VALUE expected");
      }
      // Equal steps are allowed, because one step can hold several inputs.
      if (r.step < lastStep) return fail("steps go backwards");
      lastStep = r.step;
      rec.inputs.push_back(r);
      continue;
    }
    // Before "inputs", header lines may come in any order. A rules or seed line whose number fails
    // to parse falls through to "unknown line".
    if (w[0] == "program" && w.size() == 2) {
      s.program = w[1];
    } else if (w[0] == "rules" && w.size() == 2 && Number(w[1], s.rules)) {
    } else if (w[0] == "maps" && w.size() == 2) {
      s.maps = w[1];
    } else if (w[0] == "seed" && w.size() == 2 && Number(w[1], s.seed)) {
      haveSeed = true;
    } else if (w[0] == "music" && w.size() == 3 && (w[1] == "on" || w[1] == "off") &&
               Number(w[2], s.musicVolume) && s.musicVolume >= 0 && s.musicVolume <= 100) {
      s.musicOff = w[1] == "off";
    } else if (w[0] == "game" && w.size() >= 2) {
      std::optional<std::string> name;
      // The forms map to SaveFileName's own: island is "", new NAME is "*NAME", load NAME is NAME.
      // A name SaveNameIsSafe rejects fails the line, so a recording cannot point outside the save
      // folder.
      if (w[1] == "island" && w.size() == 2) {
        name = "";
      } else if ((w[1] == "new" || w[1] == "load") && w.size() == 3) {
        name = Decode(w[2]);
        if (name && !SaveNameIsSafe(*name)) name.reset();
        if (name) name = (w[1] == "new" ? "*" : "") + *name;
      }
      if (!name) return fail("game island, game new NAME or game load NAME expected");
      s.saveFileName = *name;
      haveGame = true;
    } else if (w[0] == "at" && w.size() == 4) {
      std::array<int, 3> at{};
      // Only map 0..194, x 0..119 and y 0..89 are accepted.
      if (!Number(w[1], at[0]) || !Number(w[2], at[1]) || !Number(w[3], at[2]) || at[0] < 0 ||
          at[0] > 194 || at[1] < 0 || at[1] > 119 || at[2] < 0 || at[2] > 89)
        return fail("at MAP X Y expected");
      s.startAt = at;
    } else if (w[0] == "save" && w.size() == 2) {
      auto bytes = Decode(w[1]);
      if (!bytes) return fail("bad saved game text");
      // Save lines are joined in file order to rebuild the saved game's bytes.
      s.saveData += *bytes;
    } else if (w[0] == "inputs" && w.size() == 1) {
      // Without this check, a file with no game or seed line would replay from start values.
      if (!haveGame || !haveSeed) return fail("the game and the seed come before the inputs");
      inputs = true;
    } else {
      return fail("unknown line: " + line);
    }
  }
  if (!inputs) return fail("the recording has no inputs line");
  const std::string here = "velmora " + ProgramVersion();
  // Both checks run only after the whole file has parsed, and a rules mismatch is reported before
  // a maps mismatch.
  if (s.rules != kRulesVersion) {
    error = file.string() + ": recorded by velmora " + s.program + " under rules " +
            std::to_string(s.rules) + "; " + here + " plays by rules " +
            std::to_string(kRulesVersion) + " and cannot play it back";
    return false;
  }
  if (s.maps != MapsFingerprint()) {
    error = file.string() + ": recorded by velmora " + s.program + " on other maps (" + s.maps +
            "); " + here + " has " + MapsFingerprint() + " in " + MapsDir().string() +
            " and cannot play it back";
    return false;
  }
  return true;
}

bool BeginAsRecorded(const RecordedStart& start, const std::filesystem::path& saveDir,
                     std::string& error) {
  // Saves go to saveDir, and a loaded game's recorded bytes are written there under its name, so
  // the replay loads the file as it was recorded. A new or island game writes nothing.
  SetSaveDir(saveDir);
  SetStartSeed(start.seed);
  SetStartMusicVolume(uint8_t(start.musicVolume));
  Game.MusicOff = Flag(start.musicOff);
  Game.SaveFileName = start.saveFileName;
  if (start.startAt)
    SetStartPlacement((*start.startAt)[0], (*start.startAt)[1], (*start.startAt)[2]);
  if (!start.saveFileName.empty() && start.saveFileName[0] != '*') {
    const auto file = saveDir / (start.saveFileName + ".vsg");
    std::ofstream out(file, std::ios::binary);
    out << start.saveData;
    if (!out.flush()) {
      error = file.string() + ": cannot write the recorded saved game";
      return false;
    }
  }
  return true;
}

// --- InputRecorder

InputRecorder::InputRecorder(std::unique_ptr<platform::Backend> inner,
                             const std::filesystem::path& file, const RecordedStart& s)
    : ForwardingBackend(std::move(inner)), out_(file) {
  // Every header line comes before "inputs", as ReadRecording requires.
  out_ << kMagic << "\nprogram " << s.program << "\nrules " << s.rules << "\nmaps " << s.maps
       << "\nseed " << s.seed << "\nmusic " << (s.musicOff ? "off " : "on ") << s.musicVolume
       << "\n";
  if (s.saveFileName.empty())
    out_ << "game island\n";
  else if (s.saveFileName[0] == '*')
    out_ << "game new " << Encode(s.saveFileName.substr(1)) << "\n";
  else
    out_ << "game load " << Encode(s.saveFileName) << "\n";
  if (s.startAt)
    out_ << "at " << (*s.startAt)[0] << " " << (*s.startAt)[1] << " " << (*s.startAt)[2] << "\n";
  // The saved game is cut into 48-byte pieces, one save line each, which keeps lines bounded after
  // encoding.
  for (size_t i = 0; i < s.saveData.size(); i += 48)
    out_ << "save " << Encode(s.saveData.substr(i, 48)) << "\n";
  out_ << "inputs\n";
  // ok_ covers only the header; Finish clears it if the last write fails.
  ok_ = bool(out_.flush());
  // Events reach the game through this wrapper, which notes them on the way.
  inner_->handlers.keyDown = [this](int k) {
    // The wrapper takes the inner backend's handlers, while the game sets its own on this wrapper.
    // Each event is written with the current step before it is passed on.
    Write('d', k, 0);
    if (handlers.keyDown) handlers.keyDown(k);
  };
  inner_->handlers.keyPress = [this](int c) {
    Write('c', c, 0);
    if (handlers.keyPress) handlers.keyPress(c);
  };
  inner_->handlers.paint = [this] {
    Write('w', 0, 0);
    if (handlers.paint) handlers.paint();
  };
  inner_->handlers.padButton = [this](platform::PadButton b) {
    Write('p', int(b), 0);
    if (handlers.padButton) handlers.padButton(b);
  };
}

InputRecorder::~InputRecorder() { Finish(); }

void InputRecorder::Write(char kind, int key, int value, const std::string& text) {
  // After Finish, later inputs are not written.
  if (finished_) return;
  out_ << step_ << ' ' << kind << ' ' << key << ' ' << value;
  if (kind == 'i') out_ << ' ' << Encode(text);
  out_ << '\n';
}

void InputRecorder::Finish() {
  if (finished_) return;
  // The end line records the game's state at the step where Finish runs.
  out_ << EndLine(CurrentEndState(step_)) << '\n';
  out_.flush();
  if (!out_) ok_ = false;
  out_.close();
  finished_ = true;
}

void InputRecorder::StopHere() {
  Write('q', 0, 1);
  Finish();
}

// A polled value is asked once per step, and a line is written only when it differs from the last
// value noted. A key held from step 10 to 40 gives "10 h K 1" and "40 h K 0".
bool InputRecorder::Cache(Cached& c, char kind, int key, bool now) {
  if (c.askedAt == step_) return c.value;
  c.askedAt = step_;
  if (now != c.value) Write(kind, key, now ? 1 : 0);
  c.value = now;
  return now;
}

void InputRecorder::Present(const platform::Surface& frame, const platform::GammaRamp& ramp) {
  // Each of these four calls advances the step, as InputPlayer does at the same calls.
  ++step_;
  inner_->Present(frame, ramp);
}

void InputRecorder::PresentUnchanging(const platform::Surface& frame,
                                      const platform::GammaRamp& ramp) {
  ++step_;
  inner_->PresentUnchanging(frame, ramp);
}

void InputRecorder::Sleep(int milliseconds) {
  ++step_;
  inner_->Sleep(milliseconds);
}

void InputRecorder::PumpEvents() {
  ++step_;
  inner_->PumpEvents();
}

bool InputRecorder::KeyHeld(int keyCode) {
  Cached& c = keys_[keyCode];
  if (c.askedAt == step_) return c.value;
  return Cache(c, 'h', keyCode, inner_->KeyHeld(keyCode));
}

bool InputRecorder::OwnsDisplay() {
  // Display ownership starts out assumed, so a line is written only once ownership is lost.
  if (owns_.askedAt == -1) owns_.value = true;  // noted only when it changes from owning
  if (owns_.askedAt == step_) return owns_.value;
  return Cache(owns_, 'o', 0, inner_->OwnsDisplay());
}

bool InputRecorder::QuitRequested() {
  if (quit_.askedAt == step_) return quit_.value;
  const bool quit = Cache(quit_, 'q', 0, inner_->QuitRequested());
  // Closing the window ends the recording with the end line at this step.
  if (quit) Finish();  // the state as the game sees the window close
  return quit;
}

bool InputRecorder::MessageBox(const std::string& text, const std::string& title,
                               platform::MessageButtons buttons, platform::MessageIcon icon) {
  // Box answers are written after the box closes. The player hands them back in file order, not by
  // step.
  const bool answer = inner_->MessageBox(text, title, buttons, icon);
  Write('m', 0, answer ? 1 : 0);
  return answer;
}

std::optional<std::string> InputRecorder::InputBox(const std::string& prompt,
                                                   const std::string& title,
                                                   const std::string& defaultAnswer) {
  auto answer = inner_->InputBox(prompt, title, defaultAnswer);
  Write('i', 0, answer ? 1 : 0, answer.value_or(""));
  return answer;
}

// --- InputPlayer

InputPlayer::InputPlayer(std::unique_ptr<platform::Backend> inner, Recording recording)
    : ForwardingBackend(std::move(inner)), recording_(std::move(recording)) {
  // Inputs are sorted by kind: box answers go in a queue used in order, polled states apply by
  // step, and events are delivered from PumpEvents by step.
  for (const auto& r : recording_.inputs) {
    if (r.kind == 'm' || r.kind == 'i')
      boxes_.push_back(r);
    else if (r.kind == 'h' || r.kind == 'q' || r.kind == 'o')
      states_.push_back(r);
    else
      events_.push_back(r);
    lastStep_ = std::max(lastStep_, r.step);
  }
  // The replay is over once the step passes the last input or the end line. The inner handlers are
  // cleared, so the viewer's keys do not reach the game.
  if (recording_.end) lastStep_ = std::max(lastStep_, recording_.end->step);
  // The player's own keys and pad do nothing to a replay.
  inner_->handlers = {};
}

bool InputPlayer::Over() const { return step_ > lastStep_; }

void InputPlayer::Step() { ++step_; }

void InputPlayer::ApplyStates() {
  // Every state change up to the current step is applied; held_ keeps each key's latest value.
  while (nextState_ < states_.size() && states_[nextState_].step <= step_) {
    const RecordedInput& r = states_[nextState_++];
    if (r.kind == 'h')
      held_[r.key] = r.value != 0;
    else if (r.kind == 'q')
      quit_ = r.value != 0;
    else
      owns_ = r.value != 0;
  }
}

EndState InputPlayer::End() { return end_ ? *end_ : CurrentEndState(step_); }

void InputPlayer::Present(const platform::Surface& frame, const platform::GammaRamp& ramp) {
  Step();
  inner_->Present(frame, ramp);
}

void InputPlayer::PresentUnchanging(const platform::Surface& frame,
                                    const platform::GammaRamp& ramp) {
  Step();
  inner_->PresentUnchanging(frame, ramp);
}

void InputPlayer::Sleep(int milliseconds) {
  Step();
  inner_->Sleep(milliseconds);
}

void InputPlayer::PumpEvents() {
  Step();
  inner_->PumpEvents();  // the window's own business: screenshots, full screen, closing
  // Recorded events for this step are delivered after the window's own events.
  while (nextEvent_ < events_.size() && events_[nextEvent_].step <= step_) {
    const RecordedInput r = events_[nextEvent_++];
    // An event whose step has passed was missed, and it is dropped, not delivered late.
    if (r.step < step_) continue;  // the game went another way; the end check will tell
    switch (r.kind) {
      case 'd':
        if (handlers.keyDown) handlers.keyDown(r.key);
        break;
      case 'c':
        if (handlers.keyPress) handlers.keyPress(r.key);
        break;
      case 'w':
        if (handlers.paint) handlers.paint();
        break;
      case 'p':
        if (handlers.padButton) handlers.padButton(platform::PadButton(r.key));
        break;
      default:
        break;
    }
  }
}

bool InputPlayer::KeyHeld(int keyCode) {
  ApplyStates();
  auto it = held_.find(keyCode);
  return it != held_.end() && it->second;
}

bool InputPlayer::OwnsDisplay() {
  ApplyStates();
  return owns_;
}

bool InputPlayer::QuitRequested() {
  ApplyStates();
  // The recording stopped here (the window closed, or the recording ends), or the player
  // closed the replay's window.
  const bool quit = quit_ || Over() || inner_->QuitRequested();
  // The end state is taken at the first quit only, so End reports where the replay stopped.
  if (quit && !end_) end_ = CurrentEndState(step_);
  return quit;
}

bool InputPlayer::MessageBox(const std::string&, const std::string&, platform::MessageButtons,
                             platform::MessageIcon) {
  // If the next queued answer is not a message box's, this returns true and leaves the queue as it
  // is.
  if (boxes_.empty() || boxes_.front().kind != 'm') return true;
  const bool answer = boxes_.front().value != 0;
  boxes_.pop_front();
  return answer;
}

std::optional<std::string> InputPlayer::InputBox(const std::string&, const std::string&,
                                                 const std::string&) {
  if (boxes_.empty() || boxes_.front().kind != 'i') return std::nullopt;
  const RecordedInput r = boxes_.front();
  boxes_.pop_front();
  // A recorded value of 0 means the box was cancelled.
  if (r.value == 0) return std::nullopt;
  return r.text;
}
