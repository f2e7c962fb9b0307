// The palette panel: every tile's picture, grouped by what the tile does in the game, so a
// designer finds a tile by sight instead of by its place in the 256-entry list.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QToolBox;

namespace fieldwright {

class TilePictures;

struct TileGroup {
  std::string name;
  std::vector<int> codes;  // ascending
};

// The groups in the order shown; every code 0..255 is in exactly one of them.
const std::vector<TileGroup>& TileGroups();

class PalettePanel : public QWidget {
 public:
  PalettePanel(const TilePictures& pictures, QWidget* parent);

  // A picture clicked (or Enter on it).
  std::function<void(int code)> onChosen;

  // Shows `code` as the current brush: its group opens and its picture is selected.
  void ShowBrush(int code);
  QToolBox* Groups() const { return box_; }
  // The list of group g (for tests and for the keyboard).
  QListWidget* GroupList(int g) const { return lists_[static_cast<size_t>(g)]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolBox* box_;
  std::vector<QListWidget*> lists_;
};

}  // namespace fieldwright
