// The player's own folders, as the desktop names them: settings, data and pictures.
#pragma once

#include <filesystem>

// $XDG_CONFIG_HOME/velmora, else ~/.config/velmora.
std::filesystem::path ConfigFolder();
// $XDG_DATA_HOME/velmora, else ~/.local/share/velmora.
std::filesystem::path DataHomeFolder();
// $XDG_PICTURES_DIR/Velmora (from the environment or the desktop's user-dirs.dirs), else the
// data home's screenshots folder.
std::filesystem::path ScreenshotFolder();
