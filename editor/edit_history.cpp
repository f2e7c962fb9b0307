/*
 * Records map edits as undoable steps. Diff compares two grids cell by cell and lists the changed
 * cells in row-major order. CellsCommand packs that list into one byte string, and undo and redo
 * unpack it to write texts back through the editor, then run the `changed` callback. Commands that
 * share a non-negative stroke merge by appending their packed bytes, so a whole drag undoes as one
 * step.
 */
#include "editor/edit_history.h"

#include <cstdint>
#include <cstring>

namespace fieldwright {

namespace {

constexpr int kStrokeCommandId = 1;

// Writes the four bytes in host byte order, the same order TakeNumber reads them back in.
void PutNumber(std::string& out, uint32_t n) {
  char bytes[sizeof n];
  std::memcpy(bytes, &n, sizeof n);
  out.append(bytes, sizeof n);
}

// Advances pos past the four bytes it read, so successive Take calls walk the packed string from
// front to back.
uint32_t TakeNumber(const std::string& in, size_t& pos) {
  uint32_t n = 0;
  std::memcpy(&n, in.data() + pos, sizeof n);
  pos += sizeof n;
  return n;
}

// The length prefix lets a text hold any byte, zero included, because the reader never looks for a
// terminator.
void PutText(std::string& out, const std::string& text) {
  PutNumber(out, static_cast<uint32_t>(text.size()));
  out += text;
}

std::string TakeText(const std::string& in, size_t& pos) {
  const uint32_t size = TakeNumber(in, pos);
  std::string text = in.substr(pos, size);
  pos += size;
  return text;
}

// Calls f(cell, before, after) for every packed change in order.
template <typename F>
void ForEach(const std::string& packed, F&& f) {
  size_t pos = 0;
  while (pos < packed.size()) {
    const int cell = static_cast<int>(TakeNumber(packed, pos));
    std::string before = TakeText(packed, pos);
    std::string after = TakeText(packed, pos);
    f(cell, std::move(before), std::move(after));
  }
}

}  // namespace

std::vector<CellChange> Diff(const MapGrid& before, const MapGrid& after) {
  std::vector<CellChange> changes;
  for (int r = 0; r < kMapRows; ++r) {
    for (int c = 0; c < kMapColumns; ++c) {
      const std::string& a = before[static_cast<size_t>(r)][static_cast<size_t>(c)];
      const std::string& b = after[static_cast<size_t>(r)][static_cast<size_t>(c)];
      // The cell index is row-major: row 2, column 3 becomes 2 * kMapColumns + 3.
      if (a != b) changes.push_back({r * kMapColumns + c, a, b});
    }
  }
  return changes;
}

CellsCommand::CellsCommand(MapEditor& editor, const std::vector<CellChange>& changes,
                           const QString& text, std::function<void()> changed, int stroke)
    : QUndoCommand(text), editor_(editor), changed_(std::move(changed)), stroke_(stroke) {
  for (const CellChange& c : changes) {
    PutNumber(packed_, static_cast<uint32_t>(c.cell));
    PutText(packed_, c.before);
    PutText(packed_, c.after);
  }
  // The count is kept apart because the packed string only reveals it by walking every entry.
  count_ = static_cast<int>(changes.size());
}

std::vector<CellChange> CellsCommand::Changes() const {
  std::vector<CellChange> changes;
  ForEach(packed_, [&](int cell, std::string before, std::string after) {
    changes.push_back({cell, std::move(before), std::move(after)});
  });
  return changes;
}

void CellsCommand::undo() {
  // Backwards, so a cell changed twice within a merged stroke ends at its first text.
  const std::vector<CellChange> changes = Changes();
  for (auto it = changes.rbegin(); it != changes.rend(); ++it)
    editor_.SetCell(it->cell, it->before);
  if (changed_) changed_();
}

// QUndoStack::push calls redo once, so a freshly pushed command writes its after texts here, in
// the order they were packed.
void CellsCommand::redo() {
  ForEach(packed_, [&](int cell, std::string, std::string after) {
    editor_.SetCell(cell, std::move(after));
  });
  if (changed_) changed_();
}

// Every stroke command shares one id, so the stack offers each new one to mergeWith on the top
// command; -1 means it never merges.
int CellsCommand::id() const { return stroke_ >= 0 ? kStrokeCommandId : -1; }

bool CellsCommand::mergeWith(const QUndoCommand* other) {
  const auto* next = dynamic_cast<const CellsCommand*>(other);
  // Only a command from the same stroke and the same editor joins; anything else starts a new undo
  // step.
  if (!next || next->stroke_ != stroke_ || &next->editor_ != &editor_) return false;
  // Appending keeps the order of the changes, so redo replays them forwards and undo walks them
  // backwards.
  packed_ += next->packed_;
  count_ += next->count_;
  return true;
}

}  // namespace fieldwright
