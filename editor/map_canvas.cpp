#include "editor/map_canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "editor/map_editor.h"
#include "editor/tile_pictures.h"

namespace fieldwright {

MapCanvas::MapCanvas(const MapEditor& editor, const TilePictures& pictures, QWidget* parent)
    : QWidget(parent), editor_(editor), pictures_(pictures) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

int MapCanvas::CellAt(QPoint pos) const {
  if (pos.x() < 0 || pos.y() < 0) return -1;
  const int column = editor_.Hsb() + pos.x() / kTileSize;
  const int row = editor_.Vsb() + pos.y() / kTileSize;
  if (column >= kMapColumns || row >= kMapRows) return -1;
  return row * kMapColumns + column;
}

QPoint MapCanvas::CellOrigin(int i) const {
  return {(i % kMapColumns - editor_.Hsb()) * kTileSize,
          (i / kMapColumns - editor_.Vsb()) * kTileSize};
}

void MapCanvas::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect area = event->rect();
  p.fillRect(area, Qt::darkGray);  // beyond the last column or row
  // Only the cells the damaged area touches.
  const int firstColumn = editor_.Hsb() + area.left() / kTileSize;
  const int firstRow = editor_.Vsb() + area.top() / kTileSize;
  const int lastColumn = std::min(kMapColumns - 1, editor_.Hsb() + area.right() / kTileSize);
  const int lastRow = std::min(kMapRows - 1, editor_.Vsb() + area.bottom() / kTileSize);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const int i = row * kMapColumns + column;
      p.drawImage(CellOrigin(i), pictures_.Picture(editor_.TopCode(i)));
    }
  }
  const QRect frame(CellOrigin(editor_.CursorCell()), QSize(kTileSize, kTileSize));
  const QColor colour = editor_.SquareAnchor() == kNoAnchor ? kFrameColour : kAnchorFrameColour;
  p.fillRect(frame.x(), frame.y(), kTileSize, kFrameWidth, colour);
  p.fillRect(frame.x(), frame.bottom() - kFrameWidth + 1, kTileSize, kFrameWidth, colour);
  p.fillRect(frame.x(), frame.y(), kFrameWidth, kTileSize, colour);
  p.fillRect(frame.right() - kFrameWidth + 1, frame.y(), kFrameWidth, kTileSize, colour);
}

void MapCanvas::mousePressEvent(QMouseEvent* event) {
  const int cell = CellAt(event->position().toPoint());
  if (cell >= 0 && onCellPressed) onCellPressed(cell, event->button());
  setFocus();
}

}  // namespace fieldwright
