// Where the game finds its data: maps, pictures, sounds, music, the font and saved games.
#pragma once

#include <filesystem>
#include <string_view>

// The data folder: `data` beside the executable in a build tree, `../share/velmora` when installed.
std::filesystem::path DataDir();
void SetDataDir(const std::filesystem::path& dir);
// A data file by the game's own name, written with a leading backslash ("\tileset.bmp").
std::filesystem::path DataFile(std::string_view name);
// The maps folder: `maps` inside the data folder unless set otherwise (tests use their own).
std::filesystem::path MapsDir();
void SetMapsDir(const std::filesystem::path& dir);
// Saved games go to the data folder of a build tree, or to $XDG_DATA_HOME/velmora when that folder
// is not writable or is an installed game's share/velmora.
std::filesystem::path SaveDir();
// Sends the saves elsewhere (a replay saves into a folder of its own); empty to undo.
void SetSaveDir(const std::filesystem::path& dir);
// Whether `dir` is an installed game's data folder (…/share/velmora).
bool IsInstalledDataDir(const std::filesystem::path& dir);
