// The map canvas: one widget that paints the visible 40 x 30 cells from the 256
// cached pictures and the cursor frame above them.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

namespace fieldwright {

class MapEditor;
class TilePictures;

inline const QColor kFrameColour{0, 0, 0};
inline const QColor kAnchorFrameColour{254, 255, 128};
inline constexpr int kFrameWidth = 3;

class MapCanvas : public QWidget {
 public:
  MapCanvas(const MapEditor& editor, const TilePictures& pictures, QWidget* parent);

  // Called with the cell under the pointer and the button pressed.
  std::function<void(int cell, Qt::MouseButton button)> onCellPressed;

  // The cell under a canvas position, -1 outside the map.
  int CellAt(QPoint pos) const;
  // Where cell i's top left corner lies on the canvas for the current view.
  QPoint CellOrigin(int i) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  const MapEditor& editor_;
  const TilePictures& pictures_;
};

}  // namespace fieldwright
