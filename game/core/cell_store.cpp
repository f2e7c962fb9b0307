/*
 * Writes cell texts into MapCellStore's packed words and its table of long texts. CellTextRef's
 * editing methods copy the cell's text, change the copy and assign it back, so every write goes
 * through Assign and reaches the write log.
 */
#include "game/core/cell_store.h"

#include <algorithm>
#include <ostream>

void MapCellStore::Release(uint32_t& w) {
  // The slot goes onto the free list for reuse, its string is emptied, and the word becomes the
  // empty text.
  const uint32_t slot = Slot(w);
  long_[slot].clear();
  free_.push_back(slot);
  w = 0;
}

void MapCellStore::Assign(uint32_t index, std::string_view text) {
  Ensure();
  if (log_) log_->push_back(index);
  uint32_t& w = cells_[index];
  if (text.size() <= kInline) {
    // The text may lie in this cell's own long slot or in its own word: take it out first.
    uint32_t word = uint32_t(text.size());
    // "ab" packs as 2 | 'a' << 8 | 'b' << 16, which puts the bytes in memory order right after the
    // length byte, where InlineText reads them.
    for (size_t i = 0; i < text.size(); ++i) word |= uint32_t(uint8_t(text[i])) << (8 * (i + 1));
    if (Size(w) == kLong) Release(w);
    w = word;
    return;
  }
  if (Size(w) == kLong) {
    long_[Slot(w)].assign(text.data(), text.size());  // safe when text lies in it
    return;
  }
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
    long_[slot].assign(text.data(), text.size());
  } else {
    slot = uint32_t(long_.size());
    // The slot number must fit in the 24 bits above the kLong marker.
    assert(slot < (1u << 24));
    long_.emplace_back(text);
  }
  w = uint32_t(kLong) | slot << 8;
}

void MapCellStore::Clear() {
  if (cells_) std::fill_n(cells_.get(), kCells, 0u);
  // Every index is logged, even for a store never written, so a tool reading the log sees the
  // whole reset.
  if (log_)
    for (uint32_t i = 0; i < kCells; ++i) log_->push_back(i);
  long_.clear();
  free_.clear();
}

CellTextRef& CellTextRef::operator=(std::string_view text) {
  store_->Assign(index_, text);
  return *this;
}

CellTextRef& CellTextRef::operator+=(std::string_view text) {
  std::string joined(View());
  joined += text;
  return *this = joined;
}

void CellTextRef::pop_back() {
  std::string s(View());
  s.pop_back();
  *this = s;
}

void CellTextRef::resize(size_t n, char fill) {
  std::string s(View());
  s.resize(n, fill);
  *this = s;
}

CellTextRef& CellTextRef::erase(size_t pos, size_t n) {
  std::string s(View());
  s.erase(pos, n);
  return *this = s;
}

CellTextRef& CellTextRef::insert(size_t pos, std::string_view text) {
  std::string s(View());
  s.insert(pos, text);
  return *this = s;
}

CellTextRef& CellTextRef::replace(size_t pos, size_t n, std::string_view text) {
  std::string s(View());
  s.replace(pos, n, text);
  return *this = s;
}

std::ostream& operator<<(std::ostream& out, const CellTextRef& c) { return out << c.View(); }
