// The player's choices kept from one game to the next: $XDG_CONFIG_HOME/velmora/settings.ini.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct Settings {
  bool music = true;
  int musicVolume = 60;  // 0..90, as the digit keys set it
  bool fullscreen = true;
  std::string lastGame;  // the saved game chosen last, without ".vsg"
};

// Reads the file; a missing file gives the defaults. A line that cannot be used is skipped and
// described in `problems` ("settings.ini:3: ..."), so a damaged file never stops the game.
Settings LoadSettings(const std::filesystem::path& file, std::vector<std::string>* problems);
// Writes through a temporary file renamed over the old one; false (and `error`) on failure.
bool SaveSettings(const std::filesystem::path& file, const Settings& settings, std::string* error);
// ConfigFolder()/settings.ini.
std::filesystem::path SettingsFile();
