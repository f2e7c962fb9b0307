/*
 * Works out the player's settings, data and screenshot folders from the XDG environment variables,
 * with paths under the home folder as the fallback. ScreenshotFolder tries XDG_PICTURES_DIR from
 * the environment first, then the XDG_PICTURES_DIR line of user-dirs.dirs, and last the data home.
 */
#include "game/core/user_dirs.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::filesystem::path Home() {
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to the system temp folder.
  return home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
}

std::filesystem::path FromEnv(const char* name, const std::filesystem::path& otherwise) {
  const char* value = std::getenv(name);
  // Relative paths are invalid in these variables and are ignored.
  if (value && *value == '/') return value;
  return otherwise;
}

// XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs; a folder equal to the home means none.
std::filesystem::path PicturesFromUserDirs() {
  std::ifstream in(FromEnv("XDG_CONFIG_HOME", Home() / ".config") / "user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=\"";
  while (std::getline(in, line)) {
    // A line counts only if it starts with the quoted key and ends in a quote. An empty line fails
    // the prefix test first, so back() is never called on it.
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // "$HOME/Pictures" becomes the home path plus "/Pictures"; substr(5) drops the five characters
    // of "$HOME".
    if (value.rfind("$HOME", 0) == 0) value = Home().string() + value.substr(5);
    if (value.empty() || value[0] != '/') return {};
    const std::filesystem::path dir(value);
    if (dir.lexically_normal() == Home().lexically_normal()) return {};
    return dir;
  }
  return {};
}

}  // namespace

std::filesystem::path ConfigFolder() {
  return FromEnv("XDG_CONFIG_HOME", Home() / ".config") / "velmora";
}

std::filesystem::path DataHomeFolder() {
  return FromEnv("XDG_DATA_HOME", Home() / ".local" / "share") / "velmora";
}

std::filesystem::path ScreenshotFolder() {
  std::filesystem::path pictures = FromEnv("XDG_PICTURES_DIR", {});
  if (pictures.empty()) pictures = PicturesFromUserDirs();
  if (!pictures.empty()) return pictures / "Velmora";
  return DataHomeFolder() / "screenshots";
}
