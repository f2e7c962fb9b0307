/*
 * Holds one map as a grid of cell strings. A cell's first byte is its tile code; carriers add the
 * one code under them, and chests and signs add text ended by kCurvedMirror. The editor also keeps
 * a cursor cell, scroll offsets clamped to the view set by SetView, the brush text built by
 * ChooseBrush or PickUp, and a placing mode. KeyDown moves the cursor and scrolls just enough to
 * keep it visible; Space calls Place, which writes the brush into the grid. The fill, scroll and
 * border methods write whole rows or columns at once.
 */
#include "editor/map_editor.h"

#include <algorithm>

#include "world/tile_codes.h"

namespace fieldwright {

namespace {

bool IsLoneCarrier(const std::string& brush) {
  // A single carrier byte means nothing is under it yet, so Composed keeps the cell it lands on
  // under it.
  return brush.size() == 1 && kCarrierCodes.find(brush[0]) != std::string::npos;
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// A text answer must not end the chest or sign early or split the line.
std::string CleanText(const std::string& answer) {
  std::string out;
  for (char c : answer) {
    // Drops kCurvedMirror bytes and line breaks, since the brush adds its own kCurvedMirror as the
    // ending.
    if (c != static_cast<char>(kCurvedMirror) && !IsLineBreak(c)) out += c;
  }
  return out;
}

// What lies under a carrier is one code; more bytes would shift every later
// cell of the row when the file is read back.
std::string UnderCode(const std::string& answer) {
  for (char c : answer) {
    // Takes the first byte that is not a line break. An empty answer, or one of line breaks only,
    // leaves nothing under.
    if (!IsLineBreak(c)) return std::string(1, c);
  }
  return {};
}

}  // namespace

MapEditor::MapEditor() : grid_(std::make_unique<MapGrid>()) {
  for (MapRow& row : *grid_) row.fill(CodeText(kGrass));
  // The brush starts as plain grass, matching the cells it was just filled with.
  ChooseBrush(kGrass, {});
}

const std::string& MapEditor::Cell(int i) const {
  // The index must lie in 0 to kCellCount - 1; Cell divides it straight into a row and a column.
  return (*grid_)[static_cast<size_t>(i / kMapColumns)][static_cast<size_t>(i % kMapColumns)];
}

const std::string& MapEditor::Cell(int column, int row) const {
  return Cell(row * kMapColumns + column);
}

void MapEditor::SetCell(int i, std::string text) {
  (*grid_)[static_cast<size_t>(i / kMapColumns)][static_cast<size_t>(i % kMapColumns)] =
      std::move(text);
}

uint8_t MapEditor::TopCode(int i) const {
  const std::string& text = Cell(i);
  // An empty cell reads as kZero, so callers such as the canvas always get a code to draw.
  return text.empty() ? kZero : static_cast<uint8_t>(text[0]);
}

void MapEditor::SetHsb(int value) { hsb_ = std::clamp(value, HsbMin(), HsbMax()); }
void MapEditor::SetVsb(int value) { vsb_ = std::clamp(value, VsbMin(), VsbMax()); }

int MapEditor::HsbMax() const {
  // The max is kept at least HsbMin, so the clamp still works when the view is wider than the map
  // plus its margin.
  return std::max(HsbMin(), kMapColumns + margin_ - visibleColumns_);
}
int MapEditor::VsbMax() const { return std::max(VsbMin(), kMapRows + margin_ - visibleRows_); }

void MapEditor::SetView(int visibleColumns, int visibleRows, int margin) {
  visibleColumns_ = std::max(1, visibleColumns);
  visibleRows_ = std::max(1, visibleRows);
  margin_ = std::max(0, margin);
  // A new view size changes the maxima, so the current offsets are clamped again.
  SetHsb(hsb_);
  SetVsb(vsb_);
}

bool MapEditor::PromptFor(int code, BrushPrompt& prompt) {
  switch (code) {
    case kChest:
      prompt = {"Insert treasure contents.", "Chest"};
      return true;
    case kSign:
      prompt = {"Insert sign caption.", "Sign"};
      return true;
    case kHiddenEvent:
      // The missing title marks the prompts that ask for the code under a carrier rather than for
      // text.
      prompt = {"What's under this event?", nullptr};
      return true;
    case kLooseBox:
    case kMirrorBlock:
      prompt = {"What's under this block?", nullptr};
      return true;
    default:
      return false;
  }
}

void MapEditor::ChooseBrush(int code, const std::string& answer) {
  brushCode_ = code;
  const std::string top = CodeText(static_cast<uint8_t>(code));
  switch (code) {
    case kChest:
    case kSign:
      // For example, a chest answered "gold" becomes the chest code, then "gold", then
      // kCurvedMirror.
      brushText_ = top + CleanText(answer) + static_cast<char>(kCurvedMirror);
      break;
    case kHiddenEvent:
    case kLooseBox:
    case kMirrorBlock:
      brushText_ = top + UnderCode(answer);
      break;
    default:
      brushText_ = top;
  }
}

bool MapEditor::KeyDown(EditorKey key) {
  bool placeRequested = false;
  int column = CursorColumn();
  int row = CursorRow();
  switch (key) {
    case EditorKey::Space:
      placeRequested = true;
      break;
    case EditorKey::Left:
      // Left and Right stop at the row's ends instead of wrapping to the next row.
      if (column > 0) --cursor_;
      column = CursorColumn();
      if (column < hsb_) SetHsb(column);
      break;
    case EditorKey::Up:
      if (cursor_ >= kMapColumns) cursor_ -= kMapColumns;
      row = CursorRow();
      if (row < vsb_) SetVsb(row);
      break;
    case EditorKey::Right:
      if (column < kMapColumns - 1) ++cursor_;
      column = CursorColumn();
      // Scrolls only as far as needed. With hsb_ 0 and 10 visible columns, moving to column 10
      // sets hsb_ to 1.
      if (hsb_ + visibleColumns_ - 1 < column) SetHsb(column - (visibleColumns_ - 1));
      break;
    case EditorKey::Down:
      if (cursor_ < kCellCount - kMapColumns) cursor_ += kMapColumns;
      row = CursorRow();
      if (vsb_ + visibleRows_ - 1 < row) SetVsb(row - (visibleRows_ - 1));
      break;
    case EditorKey::Other:
      break;
  }
  // Only Space changes the grid. Its return value tells the caller a cell may have changed.
  if (!placeRequested) return false;
  Place();
  return true;
}

void MapEditor::Place() {
  if (mode_ == PlaceMode::Square) {
    if (anchor_ == kNoAnchor) {
      // The first Space in Square mode only marks a corner; the second fills the rectangle and
      // clears it.
      anchor_ = cursor_;
      return;
    }
    const int c1 = anchor_ % kMapColumns, r1 = anchor_ / kMapColumns;
    const int c2 = CursorColumn(), r2 = CursorRow();
    for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r) {
      for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c) {
        // Every cell in the rectangle, both corners included, gets the brush exactly, without
        // Composed keeping what lay underneath.
        SetCell(r * kMapColumns + c, brushText_);
      }
    }
    anchor_ = kNoAnchor;
    return;
  }
  SetCell(cursor_, Composed(brushText_, Cell(cursor_)));
}

std::string MapEditor::Composed(const std::string& brush, const std::string& under) {
  // A lone carrier keeps the whole old cell under it. A chest inserts it after its own code,
  // before the text and ending.
  if (IsLoneCarrier(brush)) return brush + under;
  if (!brush.empty() && brush[0] == static_cast<char>(kChest)) {
    return brush.substr(0, 1) + under + brush.substr(1);
  }
  return brush;
}

void MapEditor::MoveCursorTo(int i) {
  // Out-of-range indexes are ignored. The view does not scroll; MoveCursorIntoView does that.
  if (i >= 0 && i < kCellCount) cursor_ = i;
}

void MapEditor::MoveCursorIntoView(int i) {
  if (i < 0 || i >= kCellCount) return;
  cursor_ = i;
  const int column = CursorColumn(), row = CursorRow();
  if (column < hsb_) SetHsb(column);
  if (hsb_ + visibleColumns_ - 1 < column) SetHsb(column - (visibleColumns_ - 1));
  if (row < vsb_) SetVsb(row);
  if (vsb_ + visibleRows_ - 1 < row) SetVsb(row - (visibleRows_ - 1));
}

void MapEditor::PickUp(int i) {
  if (i < 0 || i >= kCellCount) return;
  // The whole cell is copied, so placing it again also copies its contents or the code under it.
  brushText_ = Cell(i);
  brushCode_ = TopCode(i);
}

void MapEditor::FillMap() { FillRows(0, kMapRows - 1); }

void MapEditor::FillRows(int firstRow, int lastRow) {
  for (int r = firstRow; r <= lastRow; ++r) (*grid_)[static_cast<size_t>(r)].fill(brushText_);
}

void MapEditor::FillColumns(int firstColumn, int lastColumn) {
  for (int r = 0; r < kMapRows; ++r) {
    for (int c = firstColumn; c <= lastColumn; ++c) SetCell(r * kMapColumns + c, brushText_);
  }
}

bool MapEditor::ScrollMap(const std::string& direction) {
  constexpr int kLastRow = kMapRows - 1;
  constexpr int kLastColumn = kMapColumns - 1;
  MapGrid& g = *grid_;
  if (direction == "N") {
    // The old north row becomes the south row, and everything else takes the brush. A direction
    // other than N, S, E or W leaves the grid as it was.
    g[kLastRow] = g[0];
    FillRows(0, kLastRow - 1);
  } else if (direction == "S") {
    g[0] = g[kLastRow];
    FillRows(1, kLastRow);
  } else if (direction == "E") {
    for (MapRow& row : g) row[0] = row[kLastColumn];
    FillColumns(1, kLastColumn);
  } else if (direction == "W") {
    for (MapRow& row : g) row[kLastColumn] = row[0];
    FillColumns(0, kLastColumn - 1);
  } else {
    return false;
  }
  return true;
}

bool MapEditor::LoadBorder(const std::string& side, const std::vector<std::string>& rawLines) {
  constexpr int kLastRow = kMapRows - 1;
  constexpr int kLastColumn = kMapColumns - 1;
  // Every length check comes before the first write, so a rejected border leaves the grid
  // unchanged.
  if (static_cast<int>(rawLines.size()) < kMapRows) return false;
  MapGrid& g = *grid_;
  auto byteCell = [](char c) { return std::string(1, c); };
  if (side == "N" || side == "S") {
    // Each byte of the neighbour's raw line becomes one cell. The neighbour's last line becomes
    // this map's first row, and the reverse for S.
    const std::string& line = rawLines[side == "N" ? kLastRow : 0];
    if (static_cast<int>(line.size()) < kMapColumns) return false;
    MapRow& row = g[side == "N" ? 0 : kLastRow];
    for (int c = 0; c < kMapColumns; ++c) row[static_cast<size_t>(c)] = byteCell(line[c]);
  } else if (side == "W" || side == "E") {
    for (int r = 0; r < kMapRows; ++r) {
      if (rawLines[static_cast<size_t>(r)].empty()) return false;
    }
    for (int r = 0; r < kMapRows; ++r) {
      const std::string& line = rawLines[static_cast<size_t>(r)];
      if (side == "W") {
        // W takes the last byte of each neighbour line into column 0. E takes the first byte into
        // the last column.
        g[static_cast<size_t>(r)][0] = byteCell(line.back());
      } else {
        g[static_cast<size_t>(r)][kLastColumn] = byteCell(line.front());
      }
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace fieldwright
