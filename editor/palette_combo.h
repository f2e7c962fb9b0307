// The palette drop-down. Closed, it no longer takes a brush on every wheel step or arrow: the
// arrows and letters move its choice while it keeps the keyboard, and the choice becomes the
// brush when the list is closed on a tile (Enter, a click in the open list) or when it loses the
// keyboard. So stepping through it never asks the chest, sign, box or carrier question of a tile
// passed on the way.
#pragma once

#include <QComboBox>
#include <functional>

namespace fieldwright {

class PaletteCombo : public QComboBox {
 public:
  explicit PaletteCombo(QWidget* parent);

  // The user's choice, to be taken as the brush.
  std::function<void(int code)> onChosen;
  // A choice moved to but not yet taken.
  bool Pending() const { return pending_; }
  // Shows `code` as chosen without taking it again (a picked-up cell, a picture clicked).
  void ShowCode(int code);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void TakePending();

  bool stepping_ = false;  // inside a key press on the closed list
  bool pending_ = false;
};

}  // namespace fieldwright
