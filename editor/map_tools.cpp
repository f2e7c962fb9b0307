/*
 * Turns the editor's tools into plain lists of cell edits over a MapGrid. A cell number becomes a
 * grid row and column through `At` (with 120 columns, cell 250 is row 2, column 10). Flood fill,
 * rectangle fill, fill of listed cells and replace-all each build the edits without touching the
 * grid. A copied clip is a row-by-row block of cell texts. It can be written to clipboard bytes
 * and parsed back with every count checked.
 */
#include "editor/map_tools.h"

#include <algorithm>
#include <charconv>

namespace fieldwright {

namespace {

// The first bytes of every serialized clip; ParseClip turns away anything that does not begin with
// them.
constexpr std::string_view kClipMagic = "fieldwright cells 1\n";

const std::string& At(const MapGrid& grid, int cell) {
  return grid[static_cast<size_t>(cell / kMapColumns)][static_cast<size_t>(cell % kMapColumns)];
}

// Reads a decimal number ended by `end` at `pos`; advances past the end mark.
std::optional<int> ReadNumber(std::string_view bytes, size_t& pos, char end) {
  const size_t mark = bytes.find(end, pos);
  if (mark == std::string_view::npos) return std::nullopt;
  int value = 0;
  // from_chars fails on an empty span, so "12 7" gives 12 but " 7" gives nothing. The pointer
  // check turns away trailing bytes such as "12x ". The sign check turns away "-3", which
  // from_chars accepts for an int.
  const auto [ptr, ec] = std::from_chars(bytes.data() + pos, bytes.data() + mark, value);
  if (ec != std::errc() || ptr != bytes.data() + mark || value < 0) return std::nullopt;
  pos = mark + 1;
  return value;
}

}  // namespace

CellRect RectBetween(int cellA, int cellB) {
  const int ca = cellA % kMapColumns, ra = cellA / kMapColumns;
  const int cb = cellB % kMapColumns, rb = cellB / kMapColumns;
  // Sorting each coordinate apart works for either pair of corners: cells 5 (column 5, row 0) and
  // 242 (column 2, row 2) give left 2, top 0, right 5, bottom 2.
  return {std::min(ca, cb), std::min(ra, rb), std::max(ca, cb), std::max(ra, rb)};
}

std::vector<int> FloodRegion(const MapGrid& grid, int cell) {
  std::vector<int> region;
  // An out-of-range cell yields an empty region instead of indexing the grid.
  if (cell < 0 || cell >= kMapRows * kMapColumns) return region;
  const std::string& text = At(grid, cell);
  std::vector<char> seen(static_cast<size_t>(kMapRows * kMapColumns), 0);
  std::vector<int> todo{cell};
  seen[static_cast<size_t>(cell)] = 1;
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    region.push_back(i);
    const int column = i % kMapColumns, row = i / kMapColumns;
    auto visit = [&](int c, int r) {
      if (c < 0 || c >= kMapColumns || r < 0 || r >= kMapRows) return;
      const int j = r * kMapColumns + c;
      if (seen[static_cast<size_t>(j)] || At(grid, j) != text) return;
      seen[static_cast<size_t>(j)] = 1;
      todo.push_back(j);
    };
    visit(column - 1, row);
    visit(column + 1, row);
    visit(column, row - 1);
    visit(column, row + 1);
  }
  // The stack visits cells in depth-first order, so the sort gives the ascending order the header
  // promises.
  std::sort(region.begin(), region.end());
  return region;
}

CellEdits FillRect(const CellRect& rect, const std::string& text) {
  CellEdits edits;
  // The bounds are clamped to the map, so a rectangle reaching past an edge fills only its on-map
  // part, and an empty rectangle (right -1, bottom -1 by default) gives no edits.
  for (int r = std::max(0, rect.top); r <= std::min(kMapRows - 1, rect.bottom); ++r) {
    for (int c = std::max(0, rect.left); c <= std::min(kMapColumns - 1, rect.right); ++c) {
      edits.emplace_back(r * kMapColumns + c, text);
    }
  }
  return edits;
}

CellEdits FillCells(const std::vector<int>& cells, const std::string& text) {
  CellEdits edits;
  edits.reserve(cells.size());
  for (int i : cells) edits.emplace_back(i, text);
  return edits;
}

CellEdits ReplaceAll(const MapGrid& grid, const std::string& from, const std::string& to) {
  CellEdits edits;
  for (int i = 0; i < kMapRows * kMapColumns; ++i) {
    if (At(grid, i) == from) edits.emplace_back(i, to);
  }
  return edits;
}

Clip CopyClip(const MapGrid& grid, const CellRect& rect) {
  Clip clip;
  // An empty rectangle gives a clip of 0 by 0 with no cells.
  if (rect.Empty()) return clip;
  clip.columns = rect.Columns();
  clip.rows = rect.Rows();
  for (int r = rect.top; r <= rect.bottom; ++r) {
    for (int c = rect.left; c <= rect.right; ++c)
      clip.cells.push_back(At(grid, r * kMapColumns + c));
  }
  return clip;
}

CellRect PastedRect(const Clip& clip, int cell) {
  const int column = cell % kMapColumns, row = cell / kMapColumns;
  return {column, row, std::min(kMapColumns - 1, column + clip.columns - 1),
          std::min(kMapRows - 1, row + clip.rows - 1)};
}

CellEdits PasteClip(const Clip& clip, int cell) {
  CellEdits edits;
  const CellRect to = PastedRect(clip, cell);
  // A clip with no columns or rows pastes nothing.
  if (clip.columns <= 0 || clip.rows <= 0) return edits;
  for (int r = to.top; r <= to.bottom; ++r) {
    for (int c = to.left; c <= to.right; ++c) {
      // `to` may be cut short at the map's right or bottom edge, so only the clip's top-left part
      // is used; the offsets from `to.left` and `to.top` index into it.
      edits.emplace_back(r * kMapColumns + c, clip.At(c - to.left, r - to.top));
    }
  }
  return edits;
}

// "fieldwright cells 1\n", then "COLUMNS ROWS\n", then each cell as "LENGTH:" and its bytes.
std::string SerializeClip(const Clip& clip) {
  std::string out(kClipMagic);
  out += std::to_string(clip.columns) + ' ' + std::to_string(clip.rows) + '\n';
  // Each cell is prefixed by its byte length, so cell texts may hold spaces, colons or newlines.
  for (const std::string& cell : clip.cells) out += std::to_string(cell.size()) + ':' + cell;
  return out;
}

std::optional<Clip> ParseClip(std::string_view bytes) {
  if (bytes.substr(0, kClipMagic.size()) != kClipMagic) return std::nullopt;
  size_t pos = kClipMagic.size();
  const auto columns = ReadNumber(bytes, pos, ' ');
  const auto rows = columns ? ReadNumber(bytes, pos, '\n') : std::nullopt;
  // A clip larger than the map in either direction is refused, as is one with no columns or rows.
  if (!rows || *columns < 1 || *rows < 1 || *columns > kMapColumns || *rows > kMapRows) {
    return std::nullopt;
  }
  Clip clip;
  clip.columns = *columns;
  clip.rows = *rows;
  for (int i = 0; i < clip.columns * clip.rows; ++i) {
    const auto length = ReadNumber(bytes, pos, ':');
    // A length that would run past the end of the bytes ends the parse instead of reading short.
    if (!length || pos + static_cast<size_t>(*length) > bytes.size()) return std::nullopt;
    clip.cells.emplace_back(bytes.substr(pos, static_cast<size_t>(*length)));
    pos += static_cast<size_t>(*length);
  }
  // Bytes left over after the last cell mean the text was not a clip.
  if (pos != bytes.size()) return std::nullopt;
  return clip;
}

}  // namespace fieldwright
