// A throw-away maps folder for tests: every map a plain floor, with the cells a test needs written
// over it, read by the real world loading.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "world/map_file.h"

class FixtureMaps {
 public:
  FixtureMaps();
  ~FixtureMaps();
  // The grid of map n as it will be written (file form).
  MapGrid& Map(int n);
  // Writes all 195 files and points the game's maps folder at them.
  void Write();
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::map<int, MapGrid> maps_;
};

// Installs a fresh headless backend, resets the state and points the data folder at the build's
// generated data (pictures, sounds, music).
void UseHeadlessGame();
