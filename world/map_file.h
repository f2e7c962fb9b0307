// Map files: 90 lines of 120 cells each, every line ended by CR LF.
//
// A line is the concatenation of the cells' file forms: a plain code is one
// byte, a carrier ('$', Mirror Block, Hidden Event) is two bytes, a chest ('!')
// or sign ('?') runs up to and including the first '@' after it.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

inline constexpr int kMapRows = 90;
inline constexpr int kMapColumns = 120;
inline constexpr int kMapCount = 195;  // maps 0..194

// Fixed-size so a grid can never have the wrong shape. A grid is about 350 KB;
// keep it in long-lived storage rather than many copies on the stack.
using MapRow = std::array<std::string, kMapColumns>;
using MapGrid = std::array<MapRow, kMapRows>;

// How a chest or sign cell is held after reading. The game drops the closing
// '@' (it tests cells by their text); the editor keeps it so that writing the
// grid back is plain concatenation.
enum class CellReading { Game, Editor };

// A map file that cannot be read or written. `line` is 1-based, 0 when the
// problem is not about one line. what() reads "FILE:LINE: message" or
// "FILE: message".
struct MapFileError : std::runtime_error {
  MapFileError(std::string file, int line, const std::string& message);

  std::string file;
  int line;
};

// Splits one line (without its CR LF) into 120 cells. Bytes after the 120th
// cell are ignored. Throws MapFileError naming `fileForErrors` and `lineNo`
// when the line ends before its 120th cell ("cell K" counts from 1) or a chest
// or sign has no closing '@' ("column C" counts from 0).
MapRow ParseMapLine(std::string_view line, CellReading reading, const std::string& fileForErrors,
                    int lineNo);

// Reads a whole map file. Lines end at LF; one CR before it is dropped.
// Content after line 90 is ignored. Throws MapFileError when the file cannot be
// opened, has fewer than 90 lines, or holds a malformed line.
MapGrid ReadMapFile(const std::filesystem::path& file, CellReading reading);

// The first cell, as (column, row), whose text would not read back as itself from a written file
// (a lone carrier code, a chest or sign text holding "@", CR or LF, a text cell without its "@");
// nothing when the whole grid reads back exactly.
std::optional<std::pair<int, int>> FirstUnreadableCell(const MapGrid& fileFormCells);

// The file bytes of a grid whose cells are in file form (chests and signs keep
// their '@'): per row the 120 cells concatenated, then CR LF.
std::string SerializeMap(const MapGrid& fileFormCells);

// Writes SerializeMap(cells) to a temporary file beside `file` and renames it
// over `file`, so a failed write leaves the old file as it was. Throws
// MapFileError on failure.
void WriteMapFile(const std::filesystem::path& file, const MapGrid& fileFormCells);

// The file name (no folder) the game reads map `n` from, e.g. "oddoA.vmp".
// Throws std::out_of_range outside 0..194.
std::string GameMapFileName(int n);

// The game form of an editor (file form) cell: a chest or sign loses its
// closing '@'; other cells are returned unchanged.
std::string ToGameForm(std::string_view editorCell);
