// Every change to the map is one QUndoCommand holding the cells it changed with their texts
// before and after, so undo and redo restore exactly what was there.
#pragma once

#include <QUndoCommand>
#include <functional>
#include <string>
#include <vector>

#include "editor/map_editor.h"

namespace fieldwright {

struct CellChange {
  int cell;
  std::string before, after;
  bool operator==(const CellChange&) const = default;
};

// The cells whose texts differ between two grids.
std::vector<CellChange> Diff(const MapGrid& before, const MapGrid& after);

class CellsCommand : public QUndoCommand {
 public:
  // `changed` runs after every undo and redo (to repaint). A `stroke` of 0 or more joins the
  // following commands of the same stroke into this one (one pencil drag, one undo step).
  CellsCommand(MapEditor& editor, const std::vector<CellChange>& changes, const QString& text,
               std::function<void()> changed, int stroke = -1);

  void undo() override;
  void redo() override;
  int id() const override;
  bool mergeWith(const QUndoCommand* other) override;

  std::vector<CellChange> Changes() const;
  int Count() const { return count_; }

 private:
  MapEditor& editor_;
  // The changes packed one after another (cell, before, after, each length-prefixed): a whole
  // map loaded takes about 150 KB this way instead of 750 KB as strings.
  std::string packed_;
  int count_ = 0;
  std::function<void()> changed_;
  int stroke_;
};

}  // namespace fieldwright
