/*
 * Draws the whole map at two pixels a cell in each tile's mean colour. It adds red markers on
 * given cells and outlines the area the map view shows. Clicks or left drags report a cell through
 * `onJump`. The colour of each of the 256 codes is worked out once, at construction. The map image
 * is rebuilt from `TopCode` only on a paint after `MapChanged` set `stale_`, so the owner must
 * call `MapChanged` after any edit.
 */
#include "editor/minimap.h"

#include <QMouseEvent>
#include <QPainter>

#include "editor/map_editor.h"
#include "editor/tile_pictures.h"

namespace fieldwright {

namespace {

QColor MeanColour(const QImage& picture) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      r += c.red();
      g += c.green();
      b += c.blue();
      ++n;
    }
  }
  if (n == 0) return Qt::black;
  // The mean of every pixel of the tile picture; an empty picture gives black.
  return QColor(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
}

}  // namespace

Minimap::Minimap(const MapEditor& editor, const TilePictures& pictures, QWidget* parent)
    : QWidget(parent), editor_(editor), image_(kMapColumns, kMapRows, QImage::Format_RGB32) {
  for (int c = 0; c < 256; ++c) colours_[static_cast<size_t>(c)] = MeanColour(pictures.Picture(c));
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  setToolTip(QStringLiteral("The whole map; click or drag to move the view"));
}

QSize Minimap::sizeHint() const { return {kMapColumns * kScale, kMapRows * kScale}; }

void Minimap::MapChanged() {
  stale_ = true;
  update();
}

void Minimap::SetMarkers(std::vector<int> cells) {
  markers_ = std::move(cells);
  update();
}

QRect Minimap::ViewRect() const {
  return {editor_.Hsb(), editor_.Vsb(), editor_.VisibleColumns(), editor_.VisibleRows()};
}

void Minimap::paintEvent(QPaintEvent*) {
  if (stale_) {
    for (int r = 0; r < kMapRows; ++r) {
      auto* line = reinterpret_cast<QRgb*>(image_.scanLine(r));
      for (int c = 0; c < kMapColumns; ++c) {
        // Each pixel takes the colour of the cell's top code, so a chest or a carrier shows in its
        // own colour rather than in the colour of what it stands on.
        line[c] = colours_[editor_.TopCode(r * kMapColumns + c)].rgb();
      }
    }
    stale_ = false;
  }
  QPainter p(this);
  // The 120 x 90 image is stretched over the widget, which is kScale times larger, so each cell
  // becomes a 2 x 2 block.
  p.drawImage(rect(), image_);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 40, 40));
  for (int i : markers_) {
    // Each marker is a (kScale + 2) square starting one pixel up and left of its cell, so it
    // overhangs the cell by a pixel on every side.
    p.drawRect((i % kMapColumns) * kScale - 1, (i / kMapColumns) * kScale - 1, kScale + 2,
               kScale + 2);
  }
  const QRect v = ViewRect();
  const QRect shown(v.x() * kScale, v.y() * kScale, v.width() * kScale, v.height() * kScale);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 1));
  // The offsets may be negative or run past the map when the view scrolls into its margins.
  // Clipping to the widget, less one pixel at the right and bottom, keeps every drawn edge inside
  // it. The white line under a black dotted one keeps the outline visible on any colour.
  p.drawRect(shown.intersected(rect().adjusted(0, 0, -1, -1)));
  p.setPen(QPen(Qt::black, 1, Qt::DotLine));
  p.drawRect(shown.intersected(rect().adjusted(0, 0, -1, -1)));
}

void Minimap::Jump(QPoint pos) {
  // Clamping keeps a drag that leaves the widget on the nearest edge cell.
  const int column = std::clamp(pos.x() / kScale, 0, kMapColumns - 1);
  const int row = std::clamp(pos.y() / kScale, 0, kMapRows - 1);
  if (onJump) onJump(column, row);
}

void Minimap::mousePressEvent(QMouseEvent* event) { Jump(event->position().toPoint()); }

void Minimap::mouseMoveEvent(QMouseEvent* event) {
  // A move only jumps while the left button is held; a press jumps with any button.
  if (event->buttons() & Qt::LeftButton) Jump(event->position().toPoint());
}

}  // namespace fieldwright
