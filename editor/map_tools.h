// What the editor's tools do to a grid, without widgets: the cells a flood fill reaches, the
// rectangle between two cells, copying and pasting a block of cells, replacing every cell of one
// text. Each returns the cells to change as a list of edits, which the editor applies as one
// undoable step.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/map_file.h"

namespace fieldwright {

// (cell number, new text) pairs; a cell number is row * 120 + column.
using CellEdits = std::vector<std::pair<int, std::string>>;

// A rectangle of cells, both corners inclusive.
struct CellRect {
  int left = 0, top = 0, right = -1, bottom = -1;
  int Columns() const { return right - left + 1; }
  int Rows() const { return bottom - top + 1; }
  bool Empty() const { return right < left || bottom < top; }
  bool Contains(int column, int row) const {
    return column >= left && column <= right && row >= top && row <= bottom;
  }
  bool operator==(const CellRect&) const = default;
};

// The rectangle with cells a and b at two opposite corners, in either order.
CellRect RectBetween(int cellA, int cellB);

// The cells holding exactly the text of `cell` that connect to it through left, right, up and
// down steps over such cells (the map's edges bound the area). Ascending order.
std::vector<int> FloodRegion(const MapGrid& grid, int cell);

// Every cell of `rect` gets `text`.
CellEdits FillRect(const CellRect& rect, const std::string& text);
// Every cell of `cells` gets `text`.
CellEdits FillCells(const std::vector<int>& cells, const std::string& text);
// Every cell of the map holding exactly `from` gets `to`.
CellEdits ReplaceAll(const MapGrid& grid, const std::string& from, const std::string& to);

// A copied block of cells, row by row.
struct Clip {
  int columns = 0, rows = 0;
  std::vector<std::string> cells;
  const std::string& At(int column, int row) const {
    return cells[static_cast<size_t>(row * columns + column)];
  }
};

Clip CopyClip(const MapGrid& grid, const CellRect& rect);
// The block placed with its top left corner on `cell`; what falls beyond the map is dropped.
CellEdits PasteClip(const Clip& clip, int cell);
// The rectangle a pasted clip covers on the map.
CellRect PastedRect(const Clip& clip, int cell);

// A clip as bytes for the clipboard, and back; nothing when the bytes are not a clip.
std::string SerializeClip(const Clip& clip);
std::optional<Clip> ParseClip(std::string_view bytes);

}  // namespace fieldwright
