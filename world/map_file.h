// Map files: 90 lines of 120 cells each, every line ended by CR LF.
//
// A line is the concatenation of the cells' file forms: a plain code is one
// byte, a carrier ('$', Mirror Block, Hidden Event) is two bytes, a chest ('!')
// or sign ('?') runs up to and including the first '@' after it.
#pragma once

#include <array>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/tile_codes.h"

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

// The cells of one map as views into the file's bytes, row by row.
using MapCellViews = std::array<std::array<std::string_view, kMapColumns>, kMapRows>;

// Reads the whole file into `buffer` (reusing its storage) and returns its bytes. Throws
// MapFileError when the file cannot be opened or read.
std::string_view ReadFileBytes(const std::filesystem::path& file, std::vector<char>& buffer);

// Splits the bytes of a whole map file into its cells without copying them: the same reading and
// the same errors as ReadMapFile, with `fileForErrors` named in them.
void ParseMapCells(std::string_view bytes, CellReading reading, const std::string& fileForErrors,
                   MapCellViews& cells);

namespace map_file_detail {
[[noreturn]] void ShortLine(const std::string& file, int lineNo, int cell);
[[noreturn]] void OpenText(const std::string& file, int lineNo, int column);
[[noreturn]] void FewLines(const std::string& file, int lines);
}  // namespace map_file_detail

// Calls visit(column, cell) for the 120 cells of one line (without its CR LF), each cell a view
// into the line; throws MapFileError as ParseMapLine does. Inline, so that a loader's work per
// cell joins the splitting loop.
template <typename Visit>
void ForEachLineCell(std::string_view line, CellReading reading, const std::string& fileForErrors,
                     int lineNo, Visit&& visit) {
  constexpr char kChestCode = char(kChest), kSignCode = char(kSign), kTextEnd = char(kCurvedMirror);
  constexpr char kLooseBoxCode = char(kLooseBox), kHiddenEventCode = char(kHiddenEvent),
                 kMirrorBlockCode = char(kMirrorBlock);
  size_t p = 0;
  for (int col = 0; col < kMapColumns; ++col) {
    if (p >= line.size()) map_file_detail::ShortLine(fileForErrors, lineNo, col + 1);
    const char c = line[p];
    size_t length = 1;
    size_t next = p + 1;
    if (c == kChestCode || c == kSignCode) {
      const size_t q = line.find(kTextEnd, p + 1);
      if (q == std::string_view::npos) map_file_detail::OpenText(fileForErrors, lineNo, col);
      length = (reading == CellReading::Editor ? q + 1 : q) - p;
      next = q + 1;
    } else if (c == kLooseBoxCode || c == kHiddenEventCode || c == kMirrorBlockCode) {
      if (p + 1 >= line.size()) map_file_detail::ShortLine(fileForErrors, lineNo, col + 1);
      length = 2;
      next = p + 2;
    }
    visit(col, line.substr(p, length));
    p = next;
  }
}

// A line of exactly 120 bytes without chest, sign or carrier codes: every byte is one cell. Most
// lines are, and they need no splitting.
inline bool IsPlainLine(std::string_view line) {
  if (line.size() != size_t(kMapColumns)) return false;
  for (uint8_t code : {kChest, kSign, kLooseBox, kHiddenEvent, kMirrorBlock})
    if (std::memchr(line.data(), code, line.size()) != nullptr) return false;
  return true;
}

// Calls visit(row, line) for the 90 lines of a map file (without their CR LF); throws
// MapFileError when there are fewer.
template <typename Visit>
void ForEachMapLine(std::string_view bytes, const std::string& fileForErrors, Visit&& visit) {
  std::string_view rest = bytes;
  int lines = 0;
  while (lines < kMapRows && !rest.empty()) {
    const size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest = lf == std::string_view::npos ? std::string_view{} : rest.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    visit(lines, line);
    ++lines;
  }
  if (lines < kMapRows) map_file_detail::FewLines(fileForErrors, lines);
}

// Calls visit(row, column, cell) for the cells of a whole map file in reading order, each cell a
// view into `bytes`; throws MapFileError as ReadMapFile does.
template <typename Visit>
void ForEachMapCell(std::string_view bytes, CellReading reading, const std::string& fileForErrors,
                    Visit&& visit) {
  ForEachMapLine(bytes, fileForErrors, [&](int row, std::string_view line) {
    if (IsPlainLine(line)) {
      for (int col = 0; col < kMapColumns; ++col) visit(row, col, line.substr(size_t(col), 1));
      return;
    }
    ForEachLineCell(line, reading, fileForErrors, row + 1,
                    [&](int column, std::string_view cell) { visit(row, column, cell); });
  });
}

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
