// The map generator: reads the map descriptions (tools/worldgen/maps/*.wg) and builds the 195
// map grids. See README.md for the description language.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "world/map_file.h"

namespace worldgen {

// One command line of a description: its words, quotes removed, plus where it came from.
struct Command {
  std::vector<std::string> words;
  std::vector<bool> quoted;  // per word: it was written in double quotes
  std::string file;
  int line = 0;
  // The picture lines of an `art` command (the raw lines up to its `end`), kept verbatim.
  std::vector<std::string> block;
};

// What maps share: named palettes (sets of `key` commands) and named pieces (commands drawn
// wherever a map places them).
struct Library {
  std::map<std::string, std::vector<Command>> palettes;
  std::map<std::string, std::vector<Command>> pieces;
};

// Everything a description file says about one map.
struct MapSource {
  int map = -1;
  std::string style;
  uint32_t seed = 0;
  std::vector<Command> commands;
  std::shared_ptr<const Library> library;  // the palettes and pieces of all description files
};

// A description that cannot be understood. what() reads "FILE:LINE: message".
struct DescriptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads every *.wg file of `folder` (in name order). Throws DescriptionError.
std::map<int, MapSource> ReadDescriptions(const std::filesystem::path& folder);

// The region style a map gets when no description names one.
std::string DefaultStyle(int map);

// Builds map `n` into `grid` (file-form cells). `source` may be null: the map then gets its
// region's template alone. Throws DescriptionError.
void BuildMap(int n, const MapSource* source, MapGrid& grid);

// Reads a code word: a palette name ("Wall", "Closed Door"), one quoted character ("0"), or
// #N. Returns -1 when the word is none of these.
int ParseCode(const std::string& word, bool quoted);

// The colour a cell is shown in: grey walls, blue water, black holes, magenta Restricts, yellow
// event tiles, orange chests, cyan warpstones, locks and gates in their own colour, violet
// passgates.
std::array<uint8_t, 3> PreviewColour(const std::string& cell);

// A description of a grid as a picture: `use codes`, keys for what the palette lacks, an `art`
// block and the chests, signs and other text cells as commands after it.
std::string DumpArt(const MapGrid& grid);

// Writes a small picture of a grid (one 4 x 4 block per cell, a colour per kind of tile) as PNG.
void WritePreview(const MapGrid& grid, const std::filesystem::path& file);

}  // namespace worldgen
