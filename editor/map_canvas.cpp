/*
 * Paints the map held by a MapEditor, which it only reads, and turns mouse and wheel input into
 * callbacks. Painting starts at the editor's scroll offsets Hsb and Vsb and uses tileSize_ pixels
 * per cell. Each tile picture is scaled once per code and kept until the tile size changes. The
 * setters only store overlay state and ask for a repaint. paintEvent then draws in layers, each
 * over the last: tiles or neighbour strips, grid, map edge, markers, preview, selection, and the
 * cursor frame on top.
 */
#include "editor/map_canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "editor/map_editor.h"
#include "editor/neighbours.h"
#include "editor/tile_pictures.h"

namespace fieldwright {

MapCanvas::MapCanvas(const MapEditor& editor, const TilePictures& pictures, QWidget* parent)
    : QWidget(parent), editor_(editor), pictures_(pictures), tileSize_(kTileSize) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

QPoint MapCanvas::ColumnRowAt(QPoint pos) const {
  // Rounds toward minus infinity, so a position left of or above the canvas gives the column
  // before Hsb. For example, x = -1 at t = 16 gives -((1 + 15) / 16) = -1, where plain division
  // would give 0 and land on column Hsb.
  auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  return {editor_.Hsb() + floorDiv(pos.x(), tileSize_),
          editor_.Vsb() + floorDiv(pos.y(), tileSize_)};
}

int MapCanvas::CellAt(QPoint pos) const {
  // Negative positions are off the canvas and never count as a cell, even when the view scrolls
  // past the map's top left.
  if (pos.x() < 0 || pos.y() < 0) return -1;
  const QPoint cr = ColumnRowAt(pos);
  if (cr.x() < 0 || cr.y() < 0 || cr.x() >= kMapColumns || cr.y() >= kMapRows) return -1;
  // Cells are numbered row by row, so the column is i % kMapColumns and the row is i /
  // kMapColumns, as CellOrigin and the editor use them.
  return cr.y() * kMapColumns + cr.x();
}

QPoint MapCanvas::CellOrigin(int i) const {
  return {(i % kMapColumns - editor_.Hsb()) * tileSize_,
          (i / kMapColumns - editor_.Vsb()) * tileSize_};
}

void MapCanvas::SetTileSize(int pixels) {
  // Returning on the same size keeps the cached pictures instead of rescaling all of them.
  if (pixels == tileSize_) return;
  tileSize_ = pixels;
  // Empties every cached picture, so Scaled rebuilds each one at the new size the next time it is
  // drawn.
  for (QImage& img : scaled_) img = QImage();
  update();
}

void MapCanvas::SetGridShown(bool on) {
  grid_ = on;
  update();
}

void MapCanvas::SetSelection(std::optional<CellRect> rect) {
  selection_ = rect;
  update();
}

void MapCanvas::SetPreview(std::optional<CellRect> rect) {
  preview_ = rect;
  update();
}

void MapCanvas::SetMarkers(std::vector<int> cells) {
  markers_ = std::move(cells);
  update();
}

void MapCanvas::SetStrips(const NeighbourStrips* strips) {
  strips_ = strips;
  update();
}

const QImage& MapCanvas::Scaled(int code) {
  // Only the low byte selects a slot, so codes map onto the 256 cached pictures.
  QImage& img = scaled_[static_cast<size_t>(code & 0xFF)];
  if (img.isNull()) {
    const QImage& original = pictures_.Picture(code);
    // At the native size the original picture is used unscaled. Other sizes use nearest-pixel
    // scaling, so tiles stay sharp when zoomed.
    img = tileSize_ == kTileSize ? original
                                 : original.scaled(tileSize_, tileSize_, Qt::IgnoreAspectRatio,
                                                   Qt::FastTransformation);
  }
  return img;
}

QRect MapCanvas::RectOf(const CellRect& r) const {
  const QPoint origin((r.left - editor_.Hsb()) * tileSize_, (r.top - editor_.Vsb()) * tileSize_);
  return {origin, QSize(r.Columns() * tileSize_, r.Rows() * tileSize_)};
}

void MapCanvas::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect area = event->rect();
  // The dark fill shows wherever no tile or strip cell is drawn below.
  p.fillRect(area, Qt::darkGray);  // beyond the last column or row
  const int t = tileSize_;
  const QPoint first = ColumnRowAt(area.topLeft());
  const QPoint last = ColumnRowAt(area.bottomRight());
  // The loop covers the whole exposed area, including columns and rows outside the map, so the
  // neighbour strips get drawn.
  for (int row = first.y(); row <= last.y(); ++row) {
    for (int column = first.x(); column <= last.x(); ++column) {
      const QPoint at((column - editor_.Hsb()) * t, (row - editor_.Vsb()) * t);
      if (column >= 0 && column < kMapColumns && row >= 0 && row < kMapRows) {
        p.drawImage(at, Scaled(editor_.TopCode(row * kMapColumns + column)));
      } else if (const std::string* beyond = strips_ ? strips_->Beyond(column, row) : nullptr) {
        // The neighbour's edge, faint, so it reads as context and not as part of this map.
        p.drawImage(at, Scaled(beyond->empty() ? 0 : static_cast<uint8_t>((*beyond)[0])));
        p.fillRect(QRect(at, QSize(t, t)), QColor(40, 40, 40, 150));
      }
    }
  }
  // Below 8 pixels the lines would cover most of each tile, so no grid is drawn.
  if (grid_ && t >= 8) {
    p.setPen(QColor(0, 0, 0, 60));
    // The grid is limited to the map's own columns and rows inside the exposed area, so it never
    // extends over the strips.
    const int x0 = (std::max(first.x(), 0) - editor_.Hsb()) * t;
    const int x1 = (std::min(last.x() + 1, kMapColumns) - editor_.Hsb()) * t;
    const int y0 = (std::max(first.y(), 0) - editor_.Vsb()) * t;
    const int y1 = (std::min(last.y() + 1, kMapRows) - editor_.Vsb()) * t;
    for (int x = x0; x <= x1; x += t) p.drawLine(x, y0, x, y1);
    for (int y = y0; y <= y1; y += t) p.drawLine(x0, y, x1, y);
  }
  // The map's own edge, so the strips beyond it never look like part of it.
  if (editor_.ViewMargin() > 0) {
    p.setPen(QPen(QColor(255, 255, 255, 160), 1));
    // Pulling the right and bottom in by one pixel keeps a one-pixel outline inside the covered
    // cells. The same is done for markers, preview and selection.
    p.drawRect(RectOf({0, 0, kMapColumns - 1, kMapRows - 1}).adjusted(0, 0, -1, -1));
  }
  for (int i : markers_) {
    const QRect r(CellOrigin(i), QSize(t, t));
    if (!r.intersects(area)) continue;
    // The outline grows with zoom, at least 1 pixel. The corner square is a third of a tile, at
    // least 2 pixels.
    p.setPen(QPen(kMarkerColour, std::max(1, t / 8)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.fillRect(QRect(r.topLeft(), QSize(std::max(2, t / 3), std::max(2, t / 3))), kMarkerColour);
  }
  if (preview_) {
    p.setPen(QPen(QColor(255, 255, 255), 1, Qt::SolidLine));
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawRect(RectOf(*preview_).adjusted(0, 0, -1, -1));
  }
  if (selection_) {
    const QRect r = RectOf(*selection_).adjusted(0, 0, -1, -1);
    p.setBrush(QColor(80, 140, 255, 50));
    // A solid white pass under a black dashed pass keeps the outline visible on both light and
    // dark tiles.
    p.setPen(QPen(Qt::white, 1, Qt::SolidLine));
    p.drawRect(r);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawRect(r);
  }
  const QRect frame(CellOrigin(editor_.CursorCell()), QSize(t, t));
  // The frame bars are a quarter tile thick, between 1 and kFrameWidth pixels. For example, t = 8
  // gives 2.
  const int w = std::min(kFrameWidth, std::max(1, t / 4));
  // The other colour shows that a square anchor is waiting for its second corner.
  const QColor colour = editor_.SquareAnchor() == kNoAnchor ? kFrameColour : kAnchorFrameColour;
  p.fillRect(frame.x(), frame.y(), t, w, colour);
  p.fillRect(frame.x(), frame.bottom() - w + 1, t, w, colour);
  p.fillRect(frame.x(), frame.y(), w, t, colour);
  p.fillRect(frame.right() - w + 1, frame.y(), w, t, colour);
}

void MapCanvas::mousePressEvent(QMouseEvent* event) {
  const int cell = CellAt(event->position().toPoint());
  // Taking focus on a click sends the next keys to the canvas.
  setFocus();
  if (onMouse) {
    // The pressed button is remembered, so only that button's drag and release are reported. When
    // onMouse is set, onCellPressed is never called.
    dragButton_ = event->button();
    onMouse(MouseStep::Press, cell, event->button());
    return;
  }
  if (cell >= 0 && onCellPressed) onCellPressed(cell, event->button());
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event) {
  const int cell = CellAt(event->position().toPoint());
  // Moves are reported only when the cell changes. hoverCell_ starts at -2, so the first move
  // counts as a change even off the map (-1).
  const bool entered = cell != hoverCell_;
  hoverCell_ = cell;
  if (entered && onHover) onHover(cell);
  if (entered && dragButton_ != Qt::NoButton && (event->buttons() & dragButton_) && onMouse) {
    onMouse(MouseStep::Drag, cell, dragButton_);
  }
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* event) {
  // Releases of any other button are ignored, and the drag stays active.
  if (event->button() != dragButton_) return;
  dragButton_ = Qt::NoButton;
  if (onMouse) onMouse(MouseStep::Release, CellAt(event->position().toPoint()), event->button());
}

void MapCanvas::leaveEvent(QEvent* event) {
  // Resetting to -1 makes the next entry report its cell again.
  hoverCell_ = -1;
  if (onHover) onHover(-1);
  QWidget::leaveEvent(event);
}

void MapCanvas::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  if (event->modifiers() & Qt::ControlModifier) {
    if (onZoomWheel) onZoomWheel(delta.y(), event->position().toPoint());
  } else if (onScrollWheel) {
    // Shift turns the wheel sideways, as in most editors.
    if (event->modifiers() & Qt::ShiftModifier) {
      // With Shift, the vertical and horizontal deltas are summed into a sideways scroll,
      // whichever axis the wheel reports on.
      onScrollWheel(-(delta.y() + delta.x()) / 40, 0);
    } else {
      // One notch (120) becomes 3 steps. The sign is flipped, so turning the wheel away scrolls up
      // or left.
      onScrollWheel(-delta.x() / 40, -delta.y() / 40);
    }
  }
  event->accept();
}

}  // namespace fieldwright
