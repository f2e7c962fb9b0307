// The editing state of one map: cells in file form, cursor, square anchor,
// view offset and brush, with every edit the map view and the palette window
// perform. No widgets here, so each rule can be driven directly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/map_file.h"

namespace fieldwright {

inline constexpr int kCellCount = kMapRows * kMapColumns;  // 10800
inline constexpr int kVisibleColumns = 40;
inline constexpr int kVisibleRows = 30;
inline constexpr int kHsbMax = kMapColumns - kVisibleColumns;  // 80
inline constexpr int kVsbMax = kMapRows - kVisibleRows;        // 60
inline constexpr int kNoAnchor = -1;

enum class EditorKey { Space, Left, Up, Right, Down, Other };
enum class PlaceMode { Single, Square };

class MapEditor {
 public:
  MapEditor();

  // Cell i = row * 120 + column, in file form (chests and signs keep their '@').
  const std::string& Cell(int i) const;
  const std::string& Cell(int column, int row) const;
  void SetCell(int i, std::string text);
  const MapGrid& Grid() const { return *grid_; }
  void SetGrid(const MapGrid& grid) { *grid_ = grid; }
  // The code whose picture a cell shows: its top character.
  uint8_t TopCode(int i) const;

  int CursorCell() const { return cursor_; }
  int CursorColumn() const { return cursor_ % kMapColumns; }
  int CursorRow() const { return cursor_ / kMapColumns; }
  int SquareAnchor() const { return anchor_; }
  int Hsb() const { return hsb_; }
  int Vsb() const { return vsb_; }
  void SetHsb(int value);
  void SetVsb(int value);
  // The view: how many whole cells the canvas shows (40 x 30 at the normal size, more when zoomed
  // out) and how many cells it may scroll past each edge (where the neighbours' strips show).
  // The offsets are clamped into the new bounds.
  void SetView(int visibleColumns, int visibleRows, int margin);
  int VisibleColumns() const { return visibleColumns_; }
  int VisibleRows() const { return visibleRows_; }
  int ViewMargin() const { return margin_; }
  int HsbMin() const { return -margin_; }
  int VsbMin() const { return -margin_; }
  int HsbMax() const;
  int VsbMax() const;

  int BrushCode() const { return brushCode_; }
  const std::string& BrushText() const { return brushText_; }
  PlaceMode Mode() const { return mode_; }
  void SetMode(PlaceMode mode) { mode_ = mode; }

  // The brush after a palette choice; `answer` is the prompt's answer in bytes
  // (empty when the code has no prompt or the prompt was cancelled).
  void ChooseBrush(int code, const std::string& answer);
  // Which prompt a palette code asks, if any.
  struct BrushPrompt {
    const char* text;
    const char* title;  // nullptr: the program's own title
  };
  static bool PromptFor(int code, BrushPrompt& prompt);
  // What a single placement of `brush` makes of a cell holding `under`: a lone carrier or a chest
  // stands on what the cell showed; anything else replaces it.
  static std::string Composed(const std::string& brush, const std::string& under);

  // One key press; returns true when cells changed.
  bool KeyDown(EditorKey key);
  // Left click on cell i; the view does not move.
  void MoveCursorTo(int i);
  // Moves the cursor and scrolls the view just enough to show it, as the arrow keys do.
  void MoveCursorIntoView(int i);
  // Other button on cell i: the brush takes the cell's text and top code.
  void PickUp(int i);

  void FillMap();
  // Scroll Map and Load As Border with an upper-cased answer; false when the
  // answer names no side (nothing changes).
  bool ScrollMap(const std::string& direction);
  // `rawLines`: the 90 lines of the other map's file without CR LF, each at
  // least 120 bytes long (a readable map file guarantees it).
  bool LoadBorder(const std::string& side, const std::vector<std::string>& rawLines);

 private:
  void Place();
  void FillRows(int firstRow, int lastRow);
  void FillColumns(int firstColumn, int lastColumn);

  std::unique_ptr<MapGrid> grid_;  // about 350 KB: kept off the stack
  int cursor_ = 0;
  int anchor_ = kNoAnchor;
  int hsb_ = 0;
  int vsb_ = 0;
  int visibleColumns_ = kVisibleColumns;
  int visibleRows_ = kVisibleRows;
  int margin_ = 0;
  int brushCode_ = 0;
  std::string brushText_;
  PlaceMode mode_ = PlaceMode::Single;
};

}  // namespace fieldwright
