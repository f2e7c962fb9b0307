/*
 * Turns the game's and the runner's argument lists into a command line record, checking each
 * option as it is read and then how the options combine. Any problem returns a record holding only
 * kUsage and an error text, never a partly filled one. Also supplies the usage, help and version
 * texts.
 */
#include "game/core/command_line.h"

#include <charconv>

#ifndef VELMORA_VERSION
// Without a version from the build, both version functions report 0.
#define VELMORA_VERSION "0"
#endif

namespace {

std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

template <typename Line>
Line Mistake(std::string why) {
  Line line;
  line.action = CommandAction::kUsage;
  line.error = std::move(why);
  return line;
}

}  // namespace

bool SaveNameIsSafe(std::string_view name) {
  // A save name is 1..64 bytes with no "..", slash, backslash, control byte below 0x20 or DEL;
  // bytes from 0x80 up pass, so UTF-8 names are kept.
  if (name.empty() || name.size() > 64) return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  return true;
}

GameCommandLine ParseGameCommandLine(const std::vector<std::string>& args) {
  using Line = GameCommandLine;
  Line line;
  // Options are read left to right: a repeated --data, --new or window choice overwrites the
  // earlier one, and --help or --version returns at once, ignoring everything after it, even an
  // unknown option.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--help" || a == "-h") {
      line.action = CommandAction::kHelp;
      return line;
    } else if (a == "--version") {
      line.action = CommandAction::kVersion;
      return line;
    } else if (a == "--data" || a == "--new" || a == "--load" || a == "--record" ||
               a == "--replay") {
      if (!hasValue) return Mistake<Line>(a + " needs a value");
      // The value is the next argument even when it starts with "-", so "--data --window" takes
      // "--window" as the folder.
      const std::string& v = args[++i];
      if (v.empty()) return Mistake<Line>(a + " needs a value");
      if (a == "--data") {
        line.dataDir = v;
      } else if (a == "--new" || a == "--load") {
        if (!SaveNameIsSafe(v))
          return Mistake<Line>(a + " " + v +
                               ": a saved game's name is a plain name, without '/', '\\' or '..'");
        (a == "--new" ? line.newName : line.loadName) = v;
      } else if (a == "--record") {
        line.recordFile = v;
      } else {
        line.replayFile = v;
      }
    } else if (a == "--window" || a == "--fullscreen") {
      line.fullscreen = a == "--fullscreen";
    } else if (a == "--no-music") {
      line.noMusic = true;
    } else if (a == "--start-at") {
      // Three more arguments are needed: with 5 arguments and --start-at at index 2, i + 3 = 5 is
      // past the end, since the row would have to be at index 5.
      if (i + 3 >= args.size()) return Mistake<Line>("--start-at needs MAP X Y");
      // The bounds allow maps 0..194, columns 0..119 and rows 0..89; any value outside them, or
      // one that is not a plain number, gets the one message below for all three.
      const auto map = WholeNumber(args[i + 1], 0, 194);
      const auto x = WholeNumber(args[i + 2], 0, 119);
      const auto y = WholeNumber(args[i + 3], 0, 89);
      if (!map || !x || !y)
        return Mistake<Line>("--start-at takes a map 0..194, a column 0..119 and a row 0..89");
      line.startAt = Line::Placement{*map, *x, *y};
      i += 3;
    } else {
      return Mistake<Line>("unknown option " + a);
    }
  }
  // Each way of choosing the game counts once; --record may still join --new, --load or
  // --start-at, but not --replay.
  int starts = int(line.newName.has_value()) + int(line.loadName.has_value()) +
               int(line.replayFile.has_value()) + int(line.startAt.has_value());
  if (starts > 1)
    return Mistake<Line>("--new, --load, --start-at and --replay each choose the game: give one");
  if (line.recordFile && line.replayFile)
    return Mistake<Line>("--record and --replay cannot go together");
  return line;
}

namespace {
bool WholeNumberIn(const std::string& text, long low, long high, long& value) {
  // value is written whenever the digits parse, even when the range check then fails and false is
  // returned.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}
}  // namespace

SimCommandLine ParseSimCommandLine(const std::vector<std::string>& args) {
  using Line = SimCommandLine;
  Line line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      line.action = CommandAction::kHelp;
      return line;
    } else if (a == "--version") {
      line.action = CommandAction::kVersion;
      return line;
    } else if (a == "--data" || a == "--replay" || a == "--record" || a == "--saves") {
      // Unlike the game's parser, an empty value is refused before it is taken; a repeated option
      // overwrites the earlier one.
      if (i + 1 >= args.size() || args[i + 1].empty()) return Mistake<Line>(a + " needs a value");
      (a == "--data"     ? line.dataDir
       : a == "--replay" ? line.replayFile
       : a == "--saves"  ? line.saveDir
                         : line.recordFile) = args[++i];
    } else if (a == "roam" && line.script.empty() && !line.roamTicks) {
      long ticks = 0;
      if (i + 1 >= args.size() || !WholeNumberIn(args[i + 1], 1, 2000000000L, ticks))
        return Mistake<Line>("roam needs a number of ticks");
      line.roamTicks = ticks;
      ++i;
      long seed = 0;
      // The seed is optional: the next argument is taken only if it is a number in 0..2000000000,
      // so in "roam 100 --data d" the loop goes on to read --data.
      if (i + 1 < args.size() && WholeNumberIn(args[i + 1], 0, 2000000000L, seed)) {
        line.roamSeed = uint64_t(seed);
        ++i;
      }
    } else if (a == "--verify") {
      line.verify = true;
    } else if (a == "-" || !a.starts_with("-")) {
      if (!line.script.empty()) return Mistake<Line>("one scenario at a time");
      line.script = a;
    } else {
      return Mistake<Line>("unknown option " + a);
    }
  }
  // The combination checks run in this order and the first one broken gives the message: --verify
  // alone fails as needing --replay before it can fail as having no scenario.
  if (line.replayFile && !line.script.empty())
    return Mistake<Line>("a scenario or --replay, not both");
  if (line.verify && !line.replayFile) return Mistake<Line>("--verify goes with --replay FILE");
  if (line.recordFile && line.script.empty())
    return Mistake<Line>("--record FILE goes with a scenario");
  if (line.roamTicks && (line.replayFile || !line.script.empty() || line.recordFile))
    return Mistake<Line>("roam plays on its own: no scenario, --replay or --record with it");
  if (!line.replayFile && line.script.empty() && !line.roamTicks)
    return Mistake<Line>("no scenario given");
  return line;
}

std::string GameUsage() {
  return "usage: velmora [--data DIR] [--window | --fullscreen] [--no-music]\n"
         "               [--new NAME | --load NAME | --replay FILE] [--record FILE]\n"
         "       velmora --help | --version\n";
}

std::string GameHelp() {
  // The help repeats the usage text and then adds the options and keys.
  return GameUsage() +
         "\n"
         "A top-down tile-based action adventure.\n"
         "\n"
         "  --data DIR       read maps, pictures, sounds and music from DIR\n"
         "  --window         play in a window\n"
         "  --fullscreen     play on the whole screen\n"
         "  --no-music       start with the music off\n"
         "  --new NAME       start a new game saved under NAME, without the start dialog\n"
         "  --load NAME      resume the saved game NAME, without the start dialog\n"
         "  --record FILE    write the game's inputs to FILE, to play it back later\n"
         "  --replay FILE    play back a recorded game\n"
         "  --start-at MAP X Y  a new game on map MAP at column X, row Y (the map editor's\n"
         "                   play from here)\n"
         "  --help           show this help\n"
         "  --version        show the version\n"
         "\n"
         "Keys: arrows walk, Spacebar throws, E equips, D drops, O opens, L lists the items,\n"
         "B recalls the waves, Q quits or pauses, 0..9 set the music volume, Enter reads on,\n"
         "Alt+Enter switches full screen and window, F12 takes a screenshot.\n";
}

std::string SimUsage() {
  return "usage: velmora-sim [--data DIR] [--saves DIR] [--record FILE] SCRIPT.scn\n"
         "       velmora-sim [--data DIR] [--saves DIR] roam TICKS [SEED]\n"
         "       velmora-sim [--data DIR] --replay FILE [--verify]\n"
         "       velmora-sim --help | --version\n";
}

std::string SimHelp() {
  return SimUsage() +
         "\n"
         "Runs the game without a window or sound.\n"
         "\n"
         "  SCRIPT.scn       run a scenario script (\"-\" reads standard input)\n"
         "  --record FILE    record the scenario's input as the game records a game\n"
         "                   (the scenario may only hold keys, type and answer menus;\n"
         "                   typed letters reach the game at its next tick)\n"
         "  --replay FILE    play a recorded game to its end\n"
         "  --verify         check that it ends where the recording says it ended\n"
         "  --data DIR       read maps and other data from DIR\n"
         "  --saves DIR      keep saved games in DIR (otherwise in a folder of the run's own,\n"
         "                   removed at the end)\n"
         "  roam TICKS [SEED]  play TICKS ticks at random, checking the game after every tick\n"
         "  --help           show this help\n"
         "  --version        show the version\n";
}

std::string ProgramVersion() { return VELMORA_VERSION; }

std::string VersionLine(std::string_view program) {
  // Ends with a newline like the usage texts, so callers can print it as it is.
  return std::string(program) + " " + VELMORA_VERSION + "\n";
}
