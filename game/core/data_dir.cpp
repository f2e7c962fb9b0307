#include "game/core/data_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

namespace {

std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> dir;
  return dir;
}

std::filesystem::path ExecutableDir() {
  std::error_code ec;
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
  return exeDir / "data";
}

void SetDataDir(const std::filesystem::path& dir) { Override() = dir; }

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

std::optional<std::filesystem::path>& SaveOverride() {
  static std::optional<std::filesystem::path> dir;
  return dir;
}

void SetSaveDir(const std::filesystem::path& dir) { SaveOverride() = dir; }

std::filesystem::path SaveDir() {
  if (SaveOverride()) return *SaveOverride();
  const auto dir = DataDir();
  if (access(dir.c_str(), W_OK) == 0) return dir;
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    return dir;
  }
  std::error_code ec;
  std::filesystem::create_directories(base / "velmora", ec);
  return base / "velmora";
}
