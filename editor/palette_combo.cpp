#include "editor/palette_combo.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWheelEvent>

namespace fieldwright {

PaletteCombo::PaletteCombo(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::activated, this, [this](int code) {
    if (stepping_) {
      pending_ = true;  // moved through, not yet chosen
      return;
    }
    pending_ = false;
    if (onChosen) onChosen(code);
  });
}

void PaletteCombo::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    TakePending();
    event->accept();
    return;
  }
  stepping_ = true;
  QComboBox::keyPressEvent(event);
  stepping_ = false;
}

void PaletteCombo::wheelEvent(QWheelEvent* event) {
  // A wheel passing over the closed list must not change the brush.
  event->ignore();
}

void PaletteCombo::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // Opening the list moves the keyboard into it; that is not leaving the palette.
  if (event->reason() == Qt::PopupFocusReason || (view() && view()->isVisible())) return;
  TakePending();
}

void PaletteCombo::ShowCode(int code) {
  pending_ = false;
  setCurrentIndex(code);
}

void PaletteCombo::TakePending() {
  if (!pending_) return;
  pending_ = false;  // before asking: the question takes the keyboard away again
  if (onChosen) onChosen(currentIndex());
}

}  // namespace fieldwright
