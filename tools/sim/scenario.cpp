/*
 * Runs scenario scripts one line at a time. SplitScenarioLine turns each line into words and
 * Execute carries out the command: it starts a headless game, edits its state, runs ticks with
 * keys held, prints dumps and checks fields. Menus that open inside a tick are answered from the
 * `answer` queue through the backend's onPump and onPresent hooks. A failed check raises
 * ScriptError with code 1 and a malformed line raises code 2; Run turns either into a message with
 * the line number and returns the code. Roam plays random input, checking invariants after each
 * tick and a save round trip after each try.
 */
#include "scenario.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <istream>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "game/core/cells.h"
#include "game/core/data_dir.h"
#include "game/core/end_of_try.h"
#include "game/core/fatal.h"
#include "game/core/game_state.h"
#include "game/core/saved_game.h"
#include "game/core/startup.h"
#include "game/events/speech.h"
#include "game/player/inventory.h"
#include "game/presentation/audio_log.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/platform/bmp.h"
#include "game/presentation/platform/screenshot.h"
#include "game/world/globe.h"
#include "world/map_file.h"

namespace {

// The code is what Run returns: 1 when a check or invariant failed, 2 when the script is
// malformed.
struct ScriptError : std::runtime_error {
  int code;
  ScriptError(int c, const std::string& m) : std::runtime_error(m), code(c) {}
};

[[noreturn]] void Malformed(const std::string& why) { throw ScriptError(2, why); }

// The whole word must parse: "12x", "" and "+5" are refused, "-3" is accepted, and a value too
// large for int fails with result_out_of_range.
int ToInt(const std::string& s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) Malformed("not a whole number: " + s);
  return v;
}

// Like ToInt but for doubles, so "2.5" and "1e3" parse and a trailing character is refused.
double ToNumber(const std::string& s) {
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) Malformed("not a number: " + s);
  return v;
}

// Whole values print with no decimal point, so expect can compare them as text: 3.0 gives "3" and
// 2.5 gives "2.5". The 1e15 bound keeps the int64_t cast in range, and larger values go through
// the shortest to_chars form, so 1e20 gives "1e+20".
std::string Num(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(int64_t(v));
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, p);
}

// JSON string with every byte kept: bytes above 127 become \u00XX.
std::string Json(const std::string& s) {
  std::string o = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      o += '\\';
      o += char(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      o += buf;
    } else {
      o += char(c);
    }
  }
  return o + "\"";
}

// These are the names `hold` accepts, joined by '+'; any other name is Malformed.
int KeyOf(const std::string& name) {
  static const std::map<std::string, int> keys = {{"left", 37}, {"up", 38},    {"right", 39},
                                                  {"down", 40}, {"space", 32}, {"enter", 13}};
  auto it = keys.find(name);
  if (it == keys.end()) Malformed("unknown key: " + name);
  return it->second;
}

// Each Check returns its argument, so it can wrap ToInt in place inside an index expression.
int CheckMap(int m) {
  if (m < 0 || m >= kMapCount) Malformed("no such map: " + std::to_string(m));
  return m;
}
int CheckColumn(int x) {
  if (x < 0 || x >= kMapColumns) Malformed("column outside the map: " + std::to_string(x));
  return x;
}
int CheckRow(int y) {
  if (y < 0 || y >= kMapRows) Malformed("row outside the map: " + std::to_string(y));
  return y;
}

// Scalar variables a scenario may read and write.
struct Scalar {
  // get and set work on doubles, so `set` and `expect` can treat every variable in the same way.
  std::function<double()> get;
  std::function<void(double)> set;
};

// Both lambdas keep a reference to the game's own variable, so reads and writes act on the live
// state. T(x) drops the fraction of an integer field, so writing 2.7 stores 2.
template <typename T>
Scalar Var(T& v) {
  return Scalar{[&v] { return double(v); }, [&v](double x) { v = T(x); }};
}

const std::map<std::string, Scalar>& Scalars() {
  // Built once, on the first call; the entries hold references into Game and Frame, and Redset,
  // Greenset and Blueset are assigned through the references those functions return.
  static const std::map<std::string, Scalar> vars = {
      {"FrameCount", Var(Game.FrameCount)},
      {"DXMode", Var(Frame.DXMode)},
      {"CurrentMap", Var(Game.CurrentMap)},
      {"PreviousMap", Var(Game.PreviousMap)},
      {"Facing", Var(Game.Facing)},
      {"Equipped", Var(Game.Equipped)},
      {"OnWallTops", Var(Game.OnWallTops)},
      {"Score", Var(Game.Score)},
      {"TriesLeft", Var(Game.TriesLeft)},
      {"RegionStyle", Var(Game.RegionStyle)},
      {"TimerTicks", Var(Frame.TimerTicks)},
      {"XCnt", Var(Frame.XCnt)},
      {"EscapeMode", Var(Game.EscapeMode)},
      {"MusicOff", Var(Game.MusicOff)},
      {"Stepping", Var(Frame.Stepping)},
      {"StepOffset", Var(Frame.StepOffset)},
      {"WindDirection", Var(Frame.WindDirection)},
      {"SavedCellCount", Var(Game.SavedCellCount)},
      {"Fuel", Var(Frame.UiState.Fuel)},
      {"SpeechState", Var(Frame.UiState.SpeechState)},
      {"MenuAnswer", Var(Frame.UiState.MenuAnswer)},
      {"Redset", Scalar{[] { return double(Redset()); }, [](double v) { Redset() = int32_t(v); }}},
      {"Greenset",
       Scalar{[] { return double(Greenset()); }, [](double v) { Greenset() = int32_t(v); }}},
      {"Blueset",
       Scalar{[] { return double(Blueset()); }, [](double v) { Blueset() = int32_t(v); }}},
      {"ViewX",
       Scalar{[] { return Game.ViewX.ToDouble(); }, [](double v) { Game.ViewX = Currency(v); }}},
      {"ViewY",
       Scalar{[] { return Game.ViewY.ToDouble(); }, [](double v) { Game.ViewY = Currency(v); }}},
  };
  return vars;
}

}  // namespace

std::vector<std::string> SplitScenarioLine(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    std::string w;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          w += c;
          continue;
        }
        if (i >= line.size()) throw std::invalid_argument("a backslash ends the line");
        char e = line[i++];
        if (e == '"' || e == '\\') {
          w += e;
        } else if (e == 'x' && i + 2 <= line.size()) {
          int v = 0;
          auto [p, ec] = std::from_chars(line.data() + i, line.data() + i + 2, v, 16);
          if (ec != std::errc() || p != line.data() + i + 2)
            throw std::invalid_argument("bad \\x escape");
          w += char(v);
          i += 2;
        } else {
          throw std::invalid_argument(std::string("unknown escape \\") + e);
        }
      }
      if (!closed) throw std::invalid_argument("unterminated text");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        w += line[i++];
    }
    words.push_back(w);
  }
  return words;
}

ScenarioRunner::ScenarioRunner(std::ostream& out) : out_(out) {}

ScenarioRunner::~ScenarioRunner() {
  // The hooks capture `this`, and the backend lives on inside the platform after the runner is
  // gone, so they are cleared here.
  if (screen_) {
    screen_->onPump = nullptr;
    screen_->onPresent = nullptr;
  }
  if (!blankMaps_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(blankMaps_, ignored);
  }
}

// Called on every pump of the window. A menu polls the keys between pumps, so one key held per
// pump moves the selection one step; the key is let go when the menu redraws (it acted) so that
// it never acts twice.
void ScenarioRunner::AnswerMenu() {
  const OpenMenuView* menu = OpenMenu();
  // The key held on the previous pump is let go first, so at most one menu key is held at any
  // time.
  if (menuKey_ != 0) {
    screen_->SetKeyHeld(menuKey_, false);
    menuKey_ = 0;
  }
  if (!menu) {
    menuPumps_ = 0;
    return;
  }
  // A menu looks at the keys in a fixed order and a held arrow that cannot move stops the look,
  // so the walk's held keys are let go, as a player would, before the menu is answered. A menu
  // still open after this many pumps will never close: the run ends instead of spinning.
  if (roaming_)
    for (int k : {platform::kKeyLeft, platform::kKeyUp, platform::kKeyRight, platform::kKeyDown,
                  platform::kKeySpace})
      screen_->SetKeyHeld(k, false);
  if (++menuPumps_ > kMenuPumpLimit)
    throw ScriptError(1, "a menu stayed open for " + std::to_string(kMenuPumpLimit) + " pumps");
  auto list = [menu] {
    std::string s;
    for (const auto& c : menu->choices) s += " " + Json(c);
    return s;
  };
  // While roaming, a choice is drawn at random when the script has queued none.
  if (answers_.empty() && roaming_) answers_.push_back(int(RoamNext() % menu->choices.size()));
  if (answers_.empty())
    Malformed("a menu opened with the choices" + list() + " and no answer was given");
  const int target = answers_.front();
  if (target >= int(menu->choices.size()))
    Malformed("answer " + std::to_string(target) + " but the menu has only the choices" + list());
  // Enter is pressed only when the selection equals the target, and that is when the answer is
  // used up. A gap of two or more holds Down or Up, and a gap of one holds Right or Left: at 1
  // with target 4 it holds Down, and at 3 with target 4 it holds Right.
  const int at = menu->selected;
  if (target == at) {
    menuKey_ = platform::kKeyEnter;
    answers_.pop_front();
  } else if (target >= at + 2) {
    menuKey_ = platform::kKeyDown;
  } else if (target <= at - 2) {
    menuKey_ = platform::kKeyUp;
  } else {
    menuKey_ = target > at ? platform::kKeyRight : platform::kKeyLeft;
  }
  screen_->SetKeyHeld(menuKey_, true);
}

// Every map a plain floor, in a folder of our own: scenarios lay out the cells they need.
void ScenarioRunner::UseBlankMaps() {
  // The folder is named by the process id and written once per runner; later calls only point the
  // game at it again.
  if (blankMaps_.empty()) {
    blankMaps_ =
        std::filesystem::temp_directory_path() / ("velmora_sim_maps_" + std::to_string(getpid()));
    std::filesystem::create_directories(blankMaps_);
    MapGrid grid;
    for (auto& row : grid)
      for (auto& cell : row) cell = ".";
    for (int n = 0; n < kMapCount; ++n) WriteMapFile(blankMaps_ / GameMapFileName(n), grid);
  }
  SetMapsDir(blankMaps_);
}

uint64_t ScenarioRunner::RoamNext() {
  // splitmix64: the roam's own numbers, apart from the game's random source.
  uint64_t z = (roamState_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Returns "" when everything holds, otherwise the message for the first check that fails, in the
// order written below.
std::string ScenarioRunner::BrokenInvariant() const {
  auto onMap = [](double x, double y) {
    return x >= 0 && x <= kMapColumns - 1 && y >= 0 && y <= kMapRows - 1;
  };
  auto validMap = [](double m) { return m >= 0 && m <= kMapCount - 1 && m == std::floor(m); };
  if (!validMap(Game.CurrentMap)) return "the current map " + Num(Game.CurrentMap) + " is no map";
  if (Game.GlobePos.X < 0 || Game.GlobePos.X > kGlobeColumns - 1 || Game.GlobePos.Y < 0 ||
      Game.GlobePos.Y > kGlobeRows - 1)
    return "the globe position (" + Num(Game.GlobePos.X) + ", " + Num(Game.GlobePos.Y) +
           ") is off the globe";
  if (!onMap(Game.PlayerPos.X, Game.PlayerPos.Y))
    return "the character stands off the map at (" + Num(Game.PlayerPos.X) + ", " +
           Num(Game.PlayerPos.Y) + ")";
  // Only modes up to kModeSteerWave require the current map to match the globe cell.
  if (Frame.DXMode <= kModeSteerWave && MapAtGlobePos() != Game.CurrentMap)
    return "the current map " + Num(Game.CurrentMap) + " is not the map " + Num(MapAtGlobePos()) +
           " at the globe position";
  // Lifts are checked from index 1.
  for (size_t i = 1; i < Game.Lifts.size(); ++i) {
    const PositionPair& l = Game.Lifts[i];
    if (l.X >= 0 && !onMap(l.X, l.Y))  // a lift or beast with X below 0 is absent
      return "lift " + std::to_string(i) + " is off the map at (" + Num(l.X) + ", " + Num(l.Y) +
             ")";
  }
  for (size_t i = 0; i < Game.Beasts.size(); ++i) {
    const PositionPair& b = Game.Beasts[i];
    if (b.X >= 0 && !onMap(b.X, b.Y))
      return "beast " + std::to_string(i) + " is off the map at (" + Num(b.X) + ", " + Num(b.Y) +
             ")";
  }
  for (size_t i = 0; i < Game.Sentries.size(); ++i) {
    const Sentry& t = Game.Sentries[i];
    if (t.Active != 0 && (!onMap(t.Pos.X, t.Pos.Y) || !validMap(t.Pos.Map)))
      return "sentry " + std::to_string(i) + " is off its map";
  }
  for (size_t i = 0; i < Game.Machines.size(); ++i) {
    const Machine& m = Game.Machines[i];
    if (m.Active != 0 && (!onMap(m.Pos.X, m.Pos.Y) || !validMap(m.Pos.Map)))
      return "machine " + std::to_string(i) + " is off its map at (" + Num(m.Pos.X) + ", " +
             Num(m.Pos.Y) + ") of map " + Num(m.Pos.Map);
  }
  for (size_t i = 0; i < Game.Waves.size(); ++i) {
    const WaveRecord& w = Game.Waves[i];
    if (w.Active != 0 && (!onMap(w.X, w.Y) || !validMap(w.Map)))
      return "wave " + std::to_string(i) + " flies off its map at (" + Num(w.X) + ", " + Num(w.Y) +
             ") of map " + Num(w.Map);
  }
  // The count is bounded before it is used to index SavedCells.
  if (Game.SavedCellCount < 0 || Game.SavedCellCount > 1000)
    return std::to_string(Game.SavedCellCount) + " keeps-state cells (at most 1000)";
  for (int i = 0; i < Game.SavedCellCount; ++i) {
    const Vec3& v = Game.SavedCells[size_t(i)];
    if (!validMap(v.Map) || !onMap(v.X, v.Y)) return "saved cell " + std::to_string(i) + " is off";
    const std::string text = Game.MapCells(int(v.Map), int(v.Y), int(v.X));
    if (text.find_first_of("\r\n") != std::string::npos)
      return "saved cell " + std::to_string(i) + " holds a line break: it cannot be saved";
  }
  for (const std::string& item : Game.Inventory)
    if (item.find_first_of("\r\n") != std::string::npos)
      return "the item " + Json(item) + " holds a line break: it cannot be saved";
  return "";
}

// A save, a load and a save again write the same bytes; the load leaves the game as it was.
std::string ScenarioRunner::SaveRoundTrip() {
  auto bytes = [] {
    // Reads the whole file on each call, so `first` keeps the bytes of the first save.
    std::ifstream in(SaveDir() / "roam_check.vsg", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // The load in the middle replaces the live game with the saved one, so the roam goes on from the
  // loaded state.
  SaveGame("roam_check");
  const std::string first = bytes();
  LoadGame("roam_check");
  SaveGame("roam_check");
  if (bytes() != first) return "a save, a load and a save again gave other bytes";
  return "";
}

void ScenarioRunner::Roam(long ticks) {
  roaming_ = true;
  // The seed is mixed into a separate state, so seed 0 starts from state 1.
  roamState_ = seed_ * 0x2545F4914F6CDD1Dull + 1;
  // Clears roaming_ on every way out, including a thrown ScriptError.
  struct Stop {
    bool& roaming;
    ~Stop() { roaming = false; }
  } stop{roaming_};
  static const char kCommands[] = "edolbpsEDOLB0123456789q";
  long games = 1, tries = 0, menus = 0, mapChanges = 0, commands = 0;
  int held[2] = {0, 0};
  int16_t lastMap = Game.CurrentMap;
  int16_t lastTries = Game.TriesLeft;
  for (long t = 0; t < ticks; ++t) {
    try {
      // Every fifth tick new keys are drawn. An arrow is held when r % 10 < 8 (8 in 10), and which
      // one comes from bits 8 and up; space is held 1 time in 6.
      if (t % 5 == 0) {
        for (int& k : held)
          if (k) screen_->SetKeyHeld(k, false);
        const uint64_t r = RoamNext();
        held[0] = r % 10 < 8 ? platform::kKeyLeft + int((r >> 8) % 4) : 0;
        held[1] = (r >> 16) % 6 == 0 ? platform::kKeySpace : 0;
        for (int k : held)
          if (k) screen_->SetKeyHeld(k, true);
      }
      if (Frame.DXMode == kModeContinuePrompt) {
        // The continue prompt gets 'y' two times in three. At the quit prompt the ten letters give
        // 'n' 7 times, 'r' 2 and 'y' 1.
        screen_->QueueChar(RoamNext() % 3 ? 'y' : 'n');
      } else if (Frame.DXMode == kModeQuitPrompt) {
        const char answer[] = "nnnnnnnrry";
        screen_->QueueChar(answer[RoamNext() % 10]);
      } else if (RoamNext() % 60 == 0) {
        // Subtracting 1 leaves out the terminating null, so one of the 23 letters is drawn, on
        // about 1 tick in 60.
        const char c = kCommands[RoamNext() % (sizeof kCommands - 1)];
        // These four letters are counted under menus in the report.
        if (c == 'e' || c == 'd' || c == 'E' || c == 'D') ++menus;
        ++commands;
        screen_->QueueChar(c);
      }
      RunTick();
      PumpWindowEvents();
    } catch (const GameOver&) {
      // The player quit or did not continue: a new game, as from the start dialog.
      ++games;
      // Keys are let go on the old backend before `start` replaces screen_ with a new one.
      for (int& k : held)
        if (k) screen_->SetKeyHeld(k, false);
      Execute({"start", "new", "roam"});
      roaming_ = true;
      // Taken from the new game so that its start is not counted as a map change or an ended try.
      lastMap = Game.CurrentMap;
      lastTries = Game.TriesLeft;
      continue;
    }
    if (const std::string broken = BrokenInvariant(); !broken.empty())
      throw ScriptError(1, "roam tick " + std::to_string(t) + ": " + broken + "\n" + DumpJson());
    if (Game.CurrentMap != lastMap) ++mapChanges;
    lastMap = Game.CurrentMap;
    // Any change in TriesLeft counts as an ended try and runs the save round trip.
    if (Game.TriesLeft != lastTries) {
      ++tries;
      if (const std::string broken = SaveRoundTrip(); !broken.empty())
        throw ScriptError(1, "roam tick " + std::to_string(t) + ": " + broken);
    }
    lastTries = Game.TriesLeft;
  }
  for (int k : held)
    if (k) screen_->SetKeyHeld(k, false);
  out_ << "roam: " << ticks << " ticks, " << games << " games, " << tries << " tries ended, "
       << mapChanges << " map changes, " << commands << " commands (" << menus
       << " menus), invariants held\n";
}

void ScenarioRunner::RunTicks(int n) {
  for (int i = 0; i < n; ++i) {
    // Each tick is followed by a pump, which calls AnswerMenu through onPump.
    RunTick();
    PumpWindowEvents();
  }
}

std::vector<std::string> ScenarioRunner::FieldValues(const std::string& field,
                                                     const std::vector<std::string>& args,
                                                     size_t& used) {
  // `used` tells expect how many arguments name the field; only Cell takes any (map, column, row),
  // and the rest are the expected values: `expect Cell 0 4 7 "."` reads column 4, row 7 of map 0.
  used = 0;
  if (auto it = Scalars().find(field); it != Scalars().end()) return {Num(it->second.get())};
  if (field == "PendingMessage") return {Game.PendingMessage};
  if (field == "PlayerPos") return {Num(Game.PlayerPos.X), Num(Game.PlayerPos.Y)};
  if (field == "GlobePos") return {Num(Game.GlobePos.X), Num(Game.GlobePos.Y)};
  if (field == "Checkpoint")
    return {Num(Game.Checkpoint.X), Num(Game.Checkpoint.Y), Num(Game.Checkpoint.GlobeX),
            Num(Game.Checkpoint.GlobeY)};
  if (field == "Inventory") return Game.Inventory;
  if (field == "SpeechLines") return Frame.UiState.SpeechLines;
  if (field == "MenuChoices") return Frame.UiState.MenuChoices;
  if (field == "Cell") {
    if (args.size() < 3) Malformed("Cell needs a map, a column and a row");
    used = 3;
    // MapCells takes the row before the column, while the script gives the column first.
    return {Game.MapCells(CheckMap(ToInt(args[0])), CheckRow(ToInt(args[2])),
                          CheckColumn(ToInt(args[1])))};
  }
  // Malformed never returns, so no value is needed after it.
  Malformed("unknown field: " + field);
}

std::string ScenarioRunner::DumpJson() {
  std::ostringstream o;
  o << "{";
  bool first = true;
  auto key = [&](const std::string& k) {
    if (!first) o << ", ";
    first = false;
    o << Json(k) << ": ";
  };
  // Keys are written in a fixed order, so dumps of the same state give the same text.
  for (const char* name : {"FrameCount", "DXMode", "CurrentMap", "PreviousMap"}) {
    key(name);
    o << Num(Scalars().at(name).get());
  }
  key("GlobePos");
  o << "[" << Num(Game.GlobePos.X) << ", " << Num(Game.GlobePos.Y) << "]";
  key("PlayerPos");
  o << "[" << Num(Game.PlayerPos.X) << ", " << Num(Game.PlayerPos.Y) << "]";
  for (const char* name : {"Facing", "Equipped", "OnWallTops"}) {
    key(name);
    o << Num(Scalars().at(name).get());
  }
  key("Inventory");
  o << "[";
  for (size_t i = 0; i < Game.Inventory.size(); ++i)
    o << (i ? ", " : "") << Json(Game.Inventory[i]);
  o << "]";
  for (const char* name : {"Score", "TriesLeft"}) {
    key(name);
    o << Num(Scalars().at(name).get());
  }
  key("PendingMessage");
  o << Json(Game.PendingMessage);
  for (const char* name : {"ViewX", "ViewY", "RegionStyle", "Redset", "Greenset", "Blueset",
                           "TimerTicks", "XCnt", "EscapeMode"}) {
    key(name);
    o << Num(Scalars().at(name).get());
  }
  key("Checkpoint");
  o << "[" << Game.Checkpoint.X << ", " << Game.Checkpoint.Y << ", " << Game.Checkpoint.GlobeX
    << ", " << Game.Checkpoint.GlobeY << "]";
  auto texts = [&o](const std::vector<std::string>& v) {
    o << "[";
    for (size_t i = 0; i < v.size(); ++i) o << (i ? ", " : "") << Json(v[i]);
    o << "]";
  };
  key("SpeechLines");
  texts(Frame.UiState.SpeechLines);
  key("SpeechState");
  o << Frame.UiState.SpeechState;
  // The last menu (menus are answered inside a tick, so none is open between commands).
  key("MenuChoices");
  texts(Frame.UiState.MenuChoices);
  key("MenuAnswer");
  o << Frame.UiState.MenuAnswer;
  o << "}";
  return o.str();
}

void ScenarioRunner::Execute(const std::vector<std::string>& w) {
  const std::string& cmd = w[0];
  // need(n) requires exactly n arguments after the command.
  auto need = [&](size_t n) {
    if (w.size() != n + 1)
      Malformed(cmd + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
  };
  // Commands that touch the map or the backend need `start` first; face, give, take, equip and set
  // do not ask for it.
  auto requireGame = [&] {
    if (!started_) Malformed(cmd + " needs a game: use start first");
  };

  if (cmd == "seed") {
    need(1);
    seed_ = uint64_t(ToInt(w[1]));
  } else if (cmd == "maps") {
    if (w.size() != 2 || w[1] != "blank") Malformed("maps blank");
    UseBlankMaps();
  } else if (cmd == "answer") {
    need(1);
    const int n = ToInt(w[1]);
    if (n < 0) Malformed("answer takes a choice index from 0");
    answers_.push_back(n);
  } else if (cmd == "save") {
    need(1);
    requireGame();
    SaveGame(w[1]);
  } else if (cmd == "start") {
    if (w.size() != 1 && !(w.size() == 3 && (w[1] == "new" || w[1] == "load")))
      Malformed("start [new|load \"NAME\"]");
    // A bare start gives "", `start new "x"` gives "*x" and `start load "x"` gives "x".
    const std::string saveName = w.size() == 1 ? "" : w[1] == "new" ? "*" + w[2] : w[2];
    ResetState();
    auto backend = std::make_unique<platform::HeadlessBackend>();
    // Only a raw pointer is kept: ownership moves to the platform, or to the recorder that wraps
    // the backend.
    screen_ = backend.get();
    screen_->onPump = [this] { AnswerMenu(); };
    screen_->onPresent = [this](const platform::HeadlessBackend&) {
      // The menu redraws after a key acted: let go of it before the next poll.
      if (menuKey_ != 0 && OpenMenu()) {
        screen_->SetKeyHeld(menuKey_, false);
        menuKey_ = 0;
      }
    };
    menuKey_ = 0;
    if (!recordFile_.empty()) {
      RecordedStart start;
      std::string error;
      // A recording holds one game, so a second start with a recording is refused.
      if (recorder_) Malformed("one game to a recording: start only once");
      if (!DescribeStart(seed_, saveName, false, 60, std::nullopt, start, error)) Malformed(error);
      auto recorder = std::make_unique<InputRecorder>(std::move(backend), recordFile_, start);
      if (!recorder->Ok()) Malformed(recordFile_.string() + ": cannot write the recording");
      recorder_ = recorder.get();
      platform::Install(std::move(recorder));
    } else {
      platform::Install(std::move(backend));
    }
    // The audio log is cleared so `sounds` reports only this game's calls.
    ClearAudioCalls();
    soundsSeen_ = 0;
    SetStartSeed(seed_);
    Game.SaveFileName = saveName;
    FormLoad(false);
    started_ = true;
  } else if (cmd == "globe") {
    need(2);
    requireGame();
    int gx = ToInt(w[1]), gy = ToInt(w[2]);
    if (gx < 0 || gx >= kGlobeColumns || gy < 0 || gy >= kGlobeRows) Malformed("outside the globe");
    Game.GlobePos = PositionPair{float(gx), float(gy)};
    EnterGlobeCell();
    UpdateCamera();
  } else if (cmd == "pos") {
    need(2);
    requireGame();
    Game.PlayerPos = PositionPair{float(CheckColumn(ToInt(w[1]))), float(CheckRow(ToInt(w[2])))};
    UpdateCamera();
  } else if (cmd == "face") {
    need(1);
    Game.Facing = ToInt(w[1]);
  } else if (cmd == "give") {
    need(1);
    Game.Inventory.push_back(w[1]);
  } else if (cmd == "take") {
    need(1);
    FindItem(w[1], true);
  } else if (cmd == "equip") {
    need(1);
    Game.Equipped = ToInt(w[1]);
  } else if (cmd == "set") {
    need(2);
    // PendingMessage is text, so it is handled before the numeric scalars.
    if (w[1] == "PendingMessage") {
      Game.PendingMessage = w[2];
      return;
    }
    auto it = Scalars().find(w[1]);
    if (it == Scalars().end()) Malformed("cannot set " + w[1]);
    it->second.set(ToNumber(w[2]));
  } else if (cmd == "cell") {
    need(4);
    requireGame();
    // The arguments are map, column, row, text; MapCells takes the row first.
    Game.MapCells(CheckMap(ToInt(w[1])), CheckRow(ToInt(w[3])), CheckColumn(ToInt(w[2]))) = w[4];
  } else if (cmd == "fill") {
    need(6);
    requireGame();
    const int m = CheckMap(ToInt(w[1]));
    const int x0 = CheckColumn(ToInt(w[2])), y0 = CheckRow(ToInt(w[3]));
    const int x1 = CheckColumn(ToInt(w[4])), y1 = CheckRow(ToInt(w[5]));
    // The corners may come in any order: 5 2 to 3 4 fills columns 3 to 5 of rows 2 to 4.
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Game.MapCells(m, y, x) = w[6];
  } else if (cmd == "hold") {
    need(2);
    requireGame();
    std::vector<int> keys;
    std::stringstream names(w[1]);
    // Every name is parsed before any key is held, so an unknown name leaves no key held. `hold
    // left+up 10` holds both keys for ten ticks and then lets them go.
    for (std::string k; std::getline(names, k, '+');) keys.push_back(KeyOf(k));
    for (int k : keys) screen_->SetKeyHeld(k, true);
    RunTicks(ToInt(w[2]));
    for (int k : keys) screen_->SetKeyHeld(k, false);
  } else if (cmd == "roam") {
    need(1);
    requireGame();
    Roam(ToInt(w[1]));
  } else if (cmd == "tick") {
    need(1);
    requireGame();
    RunTicks(ToInt(w[1]));
  } else if (cmd == "type") {
    need(1);
    requireGame();
    // The characters are only queued; the game reads them when the window is pumped.
    for (unsigned char c : w[1]) screen_->QueueChar(c);
    // A recorded game reads its window only in its own loop: the letters wait for the next tick.
    if (!recorder_) PumpWindowEvents();
  } else if (cmd == "dump") {
    requireGame();
    if (w.size() == 1) {
      out_ << DumpJson() << "\n";
    } else if (w.size() == 7 && w[1] == "cells") {
      const int m = CheckMap(ToInt(w[2]));
      const int x0 = CheckColumn(ToInt(w[3])), y0 = CheckRow(ToInt(w[4]));
      const int x1 = CheckColumn(ToInt(w[5])), y1 = CheckRow(ToInt(w[6]));
      out_ << "[";
      // Unlike fill, the corners are taken in order, so a second row above the first prints [].
      for (int y = y0; y <= y1; ++y) {
        out_ << (y > y0 ? ", [" : "[");
        for (int x = x0; x <= x1; ++x) out_ << (x > x0 ? ", " : "") << Json(Game.MapCells(m, y, x));
        out_ << "]";
      }
      out_ << "]\n";
    } else {
      Malformed("dump [cells M X0 Y0 X1 Y1]");
    }
  } else if (cmd == "memory") {
    // The process's own peak resident memory, as the kernel counts it.
    std::ifstream status("/proc/self/status");
    std::string line;
    // Prints the remainder of the VmHWM line; when the file cannot be opened, nothing is printed.
    while (std::getline(status, line))
      if (line.rfind("VmHWM:", 0) == 0) out_ << "peak memory:" << line.substr(6) << "\n";
  } else if (cmd == "sounds") {
    need(0);
    const auto& calls = AudioCalls();
    // Only the calls since the last `sounds` or the last `start` are printed.
    for (size_t i = soundsSeen_; i < calls.size(); ++i) out_ << AudioCallJson(calls[i]) << "\n";
    soundsSeen_ = calls.size();
  } else if (cmd == "screenshot") {
    need(1);
    requireGame();
    // A screenshot needs a frame, so at least one frame must have been presented.
    if (screen_->LastFrame().empty()) Malformed("nothing was presented yet");
    // A PNG by its name (as the game's own screenshots), a BMP otherwise.
    if (std::filesystem::path(w[1]).extension() == ".png") {
      std::string error;
      if (!platform::WriteScreenshotPng(w[1], screen_->LastFrame(), platform::kScreenWidth,
                                        platform::kScreenHeight, &error))
        Malformed(error);
    } else {
      platform::SaveBmp(w[1], platform::kScreenWidth, platform::kScreenHeight,
                        screen_->LastFrame());
    }
  } else if (cmd == "expect") {
    if (w.size() < 2) Malformed("expect FIELD VALUE...");
    requireGame();
    // The words after the field hold its arguments first and then the expected values.
    std::vector<std::string> rest(w.begin() + 2, w.end());
    size_t used = 0;
    std::vector<std::string> got = FieldValues(w[1], rest, used);
    std::vector<std::string> want(rest.begin() + long(used), rest.end());
    bool same = got.size() == want.size();
    for (size_t i = 0; same && i < got.size(); ++i) {
      if (got[i] == want[i]) continue;
      // Numbers compare by value, so that 5 and 5.0 agree.
      double a = 0, b = 0;
      auto ra = std::from_chars(got[i].data(), got[i].data() + got[i].size(), a);
      auto rb = std::from_chars(want[i].data(), want[i].data() + want[i].size(), b);
      same = ra.ec == std::errc() && rb.ec == std::errc() &&
             ra.ptr == got[i].data() + got[i].size() && rb.ptr == want[i].data() + want[i].size() &&
             a == b;
    }
    if (!same) {
      std::string g, x;
      for (auto& s : got) g += " " + Json(s);
      for (auto& s : want) x += " " + Json(s);
      // Both lists are written as JSON strings, so empty or odd texts show up in the message.
      throw ScriptError(1, "expected " + w[1] + x + ", got" + g);
    }
  } else {
    Malformed("unknown command: " + cmd);
  }
}

// Stops at the first error and returns its code, so the lines after it are not run; the message
// names the script and the line.
int ScenarioRunner::Run(std::istream& script, const std::string& name) {
  std::string line;
  int lineNo = 0;
  // What a recording cannot hold: changes made to the game from outside its input.
  static const std::set<std::string> kNotRecordable = {
      "maps", "save", "globe", "pos", "face", "give", "take", "equip", "set", "cell", "fill"};
  while (std::getline(script, line)) {
    ++lineNo;
    try {
      std::vector<std::string> words;
      try {
        words = SplitScenarioLine(line);
      } catch (const std::invalid_argument& e) {
        Malformed(e.what());
      }
      if (words.empty()) continue;
      // The check comes before Execute, so a refused line changes nothing in the game.
      if (!recordFile_.empty() && kNotRecordable.count(words[0]))
        Malformed(words[0] + " changes the game from outside its input: it cannot be recorded");
      Execute(words);
    } catch (const ScriptError& e) {
      // out_ is flushed first so that the output printed so far comes before the error on a shared
      // terminal.
      out_.flush();
      std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), lineNo, e.what());
      return e.code;
    } catch (const FatalGameError& e) {
      std::fprintf(stderr, "%s:%d: the game stopped: %s\n", name.c_str(), lineNo, e.what());
      return 2;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), lineNo, e.what());
      return 2;
    }
  }
  if (recorder_) {
    // Ok is checked after StopHere, so a failure while the last of the recording is written is
    // also reported.
    recorder_->StopHere();
    if (!recorder_->Ok()) {
      std::fprintf(stderr, "%s: the recording could not be written in full\n",
                   recordFile_.string().c_str());
      return 2;
    }
  }
  return 0;
}
