// The map canvas: one widget that paints the visible cells from the 256 cached pictures at the
// current zoom, the neighbours' edge strips beyond the map, the grid, the markers of the map's
// checks, the selection and the cursor frame above them.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "editor/map_tools.h"

namespace fieldwright {

class MapEditor;
class TilePictures;
struct NeighbourStrips;

inline const QColor kFrameColour{0, 0, 0};
inline const QColor kAnchorFrameColour{254, 255, 128};
inline const QColor kMarkerColour{230, 30, 30};
inline constexpr int kFrameWidth = 3;

class MapCanvas : public QWidget {
 public:
  MapCanvas(const MapEditor& editor, const TilePictures& pictures, QWidget* parent);

  // Called with the cell under the pointer and the button pressed.
  std::function<void(int cell, Qt::MouseButton button)> onCellPressed;
  // A press, a move with a button held, a release: cell (-1 off the map) and the button.
  enum class MouseStep { Press, Drag, Release };
  std::function<void(MouseStep step, int cell, Qt::MouseButton button)> onMouse;
  // The cell under the pointer changed (-1 off the map), with or without a button held.
  std::function<void(int cell)> onHover;
  // Wheel steps (120 per notch) over the canvas: with Ctrl held they zoom around `pos`.
  std::function<void(int steps, QPoint pos)> onZoomWheel;
  std::function<void(int dx, int dy)> onScrollWheel;

  // The cell under a canvas position, -1 outside the map.
  int CellAt(QPoint pos) const;
  // The column and row under a position, also beyond the map's edges.
  QPoint ColumnRowAt(QPoint pos) const;
  // Where cell i's top left corner lies on the canvas for the current view.
  QPoint CellOrigin(int i) const;

  int TileSize() const { return tileSize_; }
  void SetTileSize(int pixels);
  bool GridShown() const { return grid_; }
  void SetGridShown(bool on);
  void SetSelection(std::optional<CellRect> rect);
  void SetPreview(std::optional<CellRect> rect);
  void SetMarkers(std::vector<int> cells);
  const std::vector<int>& Markers() const { return markers_; }
  void SetStrips(const NeighbourStrips* strips);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  const QImage& Scaled(int code);
  QRect RectOf(const CellRect& r) const;

  const MapEditor& editor_;
  const TilePictures& pictures_;
  int tileSize_;
  std::array<QImage, 256> scaled_;  // the pictures at tileSize_, made on first use
  bool grid_ = false;
  std::optional<CellRect> selection_, preview_;
  std::vector<int> markers_;
  const NeighbourStrips* strips_ = nullptr;
  int hoverCell_ = -2;
  Qt::MouseButton dragButton_ = Qt::NoButton;
};

}  // namespace fieldwright
