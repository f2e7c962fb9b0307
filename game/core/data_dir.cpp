/*
 * Resolves where the game reads its data and maps and where it writes saves. Each folder has an
 * override kept in a function-local static, which holds from its setter's call to the end of the
 * process. With no override, the data folder is `data` beside the executable if it exists, then an
 * installed share folder. The save folder follows the data folder unless that folder is installed
 * or not writable. The save override counts as unset when empty, so SetSaveDir with an empty path
 * undoes it.
 */
#include "game/core/data_dir.h"

#include <unistd.h>

#include <optional>
#include <system_error>

#include "game/core/user_dirs.h"

namespace {

std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> dir;
  return dir;
}

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  // /proc/self/exe is the Linux link to the running program; when it cannot be read, the current
  // folder is used in place of the executable's folder.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path();
  return exe.parent_path();
}

}  // namespace

std::filesystem::path DataDir() {
  if (Override()) return *Override();
  const auto exeDir = ExecutableDir();
  if (std::filesystem::is_directory(exeDir / "data")) return exeDir / "data";
  const auto installed = exeDir.parent_path() / "share" / "velmora";
  if (std::filesystem::is_directory(installed)) return installed;
  // When neither folder exists, the build-tree path is still returned, so callers always get a
  // path.
  return exeDir / "data";
}

void SetDataDir(const std::filesystem::path& dir) { Override() = dir; }

// Every leading slash or backslash is stripped: "\tileset.bmp" becomes "tileset.bmp" and joins
// under DataDir, so it does not stand as a rooted path of its own.
std::filesystem::path DataFile(std::string_view name) {
  while (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.remove_prefix(1);
  return DataDir() / std::filesystem::path(std::string(name));
}

std::optional<std::filesystem::path>& MapsOverride() {
  static std::optional<std::filesystem::path> dir;
  return dir;
}

std::filesystem::path MapsDir() { return MapsOverride() ? *MapsOverride() : DataDir() / "maps"; }

void SetMapsDir(const std::filesystem::path& dir) { MapsOverride() = dir; }

bool IsInstalledDataDir(const std::filesystem::path& dir) {
  const auto d = dir.lexically_normal();
  // After normalising, "/usr/share/velmora/" keeps its trailing slash and has an empty filename,
  // so its parent is tested instead; both spellings pass.
  const auto name = d.has_filename() ? d : d.parent_path();
  return name.filename() == "velmora" && name.parent_path().filename() == "share";
}

std::filesystem::path& SaveOverride() {
  static std::filesystem::path dir;
  return dir;
}

void SetSaveDir(const std::filesystem::path& dir) { SaveOverride() = dir; }

std::filesystem::path SaveDir() {
  if (!SaveOverride().empty()) return SaveOverride();
  const auto dir = DataDir();
  // An installed game's folder belongs to the installation, not to the player, even when the
  // player may write there.
  if (!IsInstalledDataDir(dir) && access(dir.c_str(), W_OK) == 0) return dir;
  const auto home = DataHomeFolder();
  std::error_code ec;
  // If the home data folder cannot be made, the data folder is returned even though it failed the
  // test above.
  std::filesystem::create_directories(home, ec);
  if (ec) return dir;
  return home;
}
