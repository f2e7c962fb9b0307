// Region music: Standard MIDI Files composed by rule.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Song {
  std::string file;  // "town mvt.mid"
  std::vector<uint8_t> bytes;
  double seconds = 0;  // length of one pass of the loop
};

std::vector<Song> MakeMusic();

}  // namespace assetgen
