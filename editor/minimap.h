// The minimap: the whole map at two pixels a cell in each tile's mean colour, the markers of the
// map's checks, and the rectangle the map view shows. A click or a drag moves the view there.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

namespace fieldwright {

class MapEditor;
class TilePictures;

class Minimap : public QWidget {
 public:
  static constexpr int kScale = 2;
  Minimap(const MapEditor& editor, const TilePictures& pictures, QWidget* parent);

  // The cell (column, row) the user pointed at: the view should centre on it.
  std::function<void(int column, int row)> onJump;

  // The cells changed: draw them again on the next paint.
  void MapChanged();
  void SetMarkers(std::vector<int> cells);
  // The view's rectangle in cells.
  QRect ViewRect() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Jump(QPoint pos);

  const MapEditor& editor_;
  std::array<QColor, 256> colours_;
  QImage image_;
  bool stale_ = true;
  std::vector<int> markers_;
};

}  // namespace fieldwright
