/*
 * Reads and writes the player's settings as "key = value" lines. LoadSettings walks the file line
 * by line, trims each line, skips blank, comment and section lines, and checks the value of each
 * known key. Anything it cannot use is reported with its file and line number, and that setting
 * keeps its default. SaveSettings writes all four keys into a temporary file beside the target and
 * renames it over the old file, removing the temporary file on any failure.
 */
#include "game/core/settings.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "game/core/command_line.h"
#include "game/core/user_dirs.h"

namespace {

// Strips blanks, tabs and carriage returns at both ends, and a line made only of these becomes
// empty. Example: "  music = on\r" becomes "music = on", so files with CRLF endings read the same.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Accepts four exact, case-sensitive spellings each way. On a match it sets out and returns true;
// otherwise out is left alone, so the default stays.
bool ReadFlag(const std::string& v, bool& out) {
  if (v == "on" || v == "true" || v == "1" || v == "yes") return out = true, true;
  if (v == "off" || v == "false" || v == "0" || v == "no") return out = false, true;
  return false;
}

}  // namespace

std::filesystem::path SettingsFile() { return ConfigFolder() / "settings.ini"; }

Settings LoadSettings(const std::filesystem::path& file, std::vector<std::string>* problems) {
  Settings s;
  // A file that cannot be opened leaves the stream failed, so the loop never runs and the defaults
  // come back with no problem reported.
  std::ifstream in(file);
  std::string raw;
  int lineNo = 0;
  auto problem = [&](const std::string& what) {
    if (problems) problems->push_back(file.string() + ":" + std::to_string(lineNo) + ": " + what);
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
      problem("not a \"key = value\" line");
      continue;
    }
    // The split is at the first '=', so a value may itself contain '='.
    const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    if (key == "music") {
      if (!ReadFlag(value, s.music)) problem("music is on or off");
    } else if (key == "fullscreen") {
      if (!ReadFlag(value, s.fullscreen)) problem("fullscreen is on or off");
    } else if (key == "music_volume") {
      int v = 0;
      // from_chars must consume the whole value. Example: "50%" stops at '%' and is refused, and
      // "95" fails the range check.
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      if (ec != std::errc() || p != value.data() + value.size() || v < 0 || v > 90)
        problem("music_volume is a whole number from 0 to 90");
      else
        s.musicVolume = v;
    } else if (key == "last_game") {
      if (value.empty() || SaveNameIsSafe(value))
        s.lastGame = value;
      else
        problem("last_game is a plain saved-game name");
    } else {
      problem("unknown setting " + key);
    }
  }
  return s;
}

bool SaveSettings(const std::filesystem::path& file, const Settings& s, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // The process id in the name gives each process its own temporary file beside the target.
  const std::filesystem::path temp = file.string() + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << "# Velmora remembers these between games.\n"
        << "[velmora]\n"
        << "music = " << (s.music ? "on" : "off") << "\n"
        << "music_volume = " << s.musicVolume << "\n"
        << "fullscreen = " << (s.fullscreen ? "on" : "off") << "\n"
        << "last_game = " << s.lastGame << "\n";
    out.flush();
    // Checked after the flush so a failed write shows here; leaving the block closes the file
    // before the rename.
    if (!out) {
      if (error) *error = "cannot write " + temp.string();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    if (error) *error = "cannot replace " + file.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}
