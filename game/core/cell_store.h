// The live world's cell texts, stored compactly. Nearly every cell holds one or two bytes, so a
// cell is four bytes: its length and up to three bytes of text inline. The few longer texts
// (chests, signs, embers) live in a side table that the cell points into. Every rule still reads
// and writes a cell as text, through CellTextRef.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "world/map_file.h"  // kMapCount, kMapRows, kMapColumns

class MapCellStore;

// A reference to one cell's text, used like a std::string& to it: it reads as the text (a
// std::string_view, or a std::string copy), compares with texts, and assigning to it or appending
// to it changes the cell. Copying the reference does not copy the text: `a = b` between two
// references writes b's text into a's cell. A string_view taken from it is valid until that cell
// changes.
class CellTextRef {
 public:
  static constexpr size_t npos = std::string_view::npos;

  CellTextRef(MapCellStore& store, uint32_t index) : store_(&store), index_(index) {}
  CellTextRef(const CellTextRef&) = default;

  // --- Reading ----------------------------------------------------------------------------------
  std::string_view View() const;
  operator std::string_view() const { return View(); }
  operator std::string() const { return std::string(View()); }
  std::string str() const { return std::string(View()); }

  size_t size() const { return View().size(); }
  size_t length() const { return View().size(); }
  bool empty() const { return View().empty(); }
  const char* data() const { return View().data(); }
  const char* begin() const { return View().data(); }
  const char* end() const { return View().data() + View().size(); }
  // Reading past the end gives 0, as std::string's terminator does at size().
  char operator[](size_t i) const {
    const std::string_view v = View();
    return i < v.size() ? v[i] : '\0';
  }
  char at(size_t i) const { return std::string(View()).at(i); }
  char front() const { return View().front(); }
  char back() const { return View().back(); }
  // A copy, as std::string::substr gives.
  std::string substr(size_t pos = 0, size_t n = npos) const {
    return std::string(View().substr(pos, n));
  }
  size_t find(std::string_view s, size_t pos = 0) const { return View().find(s, pos); }
  size_t find(char c, size_t pos = 0) const { return View().find(c, pos); }
  size_t find(const char* s, size_t pos = 0) const { return View().find(s, pos); }
  size_t rfind(std::string_view s, size_t pos = npos) const { return View().rfind(s, pos); }
  size_t rfind(char c, size_t pos = npos) const { return View().rfind(c, pos); }
  size_t find_first_of(std::string_view s, size_t pos = 0) const {
    return View().find_first_of(s, pos);
  }
  size_t find_first_not_of(std::string_view s, size_t pos = 0) const {
    return View().find_first_not_of(s, pos);
  }
  bool starts_with(std::string_view s) const { return View().starts_with(s); }
  bool starts_with(char c) const { return View().starts_with(c); }
  bool ends_with(std::string_view s) const { return View().ends_with(s); }
  bool ends_with(char c) const { return View().ends_with(c); }
  int compare(std::string_view s) const { return View().compare(s); }

  // --- Writing ----------------------------------------------------------------------------------
  CellTextRef& operator=(std::string_view text);
  CellTextRef& operator=(const std::string& text) { return *this = std::string_view(text); }
  CellTextRef& operator=(const char* text) { return *this = std::string_view(text); }
  CellTextRef& operator=(char c) { return *this = std::string_view(&c, 1); }
  CellTextRef& operator=(const CellTextRef& other) { return *this = other.View(); }
  CellTextRef& operator+=(std::string_view text);
  CellTextRef& operator+=(const std::string& text) { return *this += std::string_view(text); }
  CellTextRef& operator+=(const char* text) { return *this += std::string_view(text); }
  CellTextRef& operator+=(char c) { return *this += std::string_view(&c, 1); }
  CellTextRef& operator+=(const CellTextRef& other) { return *this += std::string(other.View()); }
  void assign(std::string_view text) { *this = text; }
  void append(std::string_view text) { *this += text; }
  void push_back(char c) { *this += c; }
  void clear() { *this = std::string_view(); }
  void pop_back();
  void resize(size_t n, char fill = '\0');
  CellTextRef& erase(size_t pos = 0, size_t n = npos);
  CellTextRef& insert(size_t pos, std::string_view text);
  // Before the character at `at`, a pointer from begin()..end() of this reference.
  void insert(const char* at, char c) { insert(size_t(at - begin()), std::string_view(&c, 1)); }
  CellTextRef& replace(size_t pos, size_t n, std::string_view text);

  // --- Comparing and joining --------------------------------------------------------------------
  friend bool operator==(const CellTextRef& a, std::string_view b) { return a.View() == b; }
  friend bool operator==(const CellTextRef& a, const CellTextRef& b) {
    return a.View() == b.View();
  }
  friend auto operator<=>(const CellTextRef& a, std::string_view b) { return a.View() <=> b; }
  friend auto operator<=>(const CellTextRef& a, const CellTextRef& b) {
    return a.View() <=> b.View();
  }
  friend std::string operator+(const CellTextRef& a, std::string_view b) {
    std::string s(a.View());
    s += b;
    return s;
  }
  friend std::string operator+(std::string_view a, const CellTextRef& b) {
    std::string s(a);
    s += b.View();
    return s;
  }
  friend std::string operator+(const CellTextRef& a, const CellTextRef& b) { return a + b.View(); }
  friend std::string operator+(const CellTextRef& a, char b) { return a + std::string_view(&b, 1); }
  friend std::string operator+(char a, const CellTextRef& b) { return std::string_view(&a, 1) + b; }
  friend std::ostream& operator<<(std::ostream& out, const CellTextRef& c);

 private:
  MapCellStore* store_;
  uint32_t index_;
};

// The live world: one text per cell of every map, in one flat block allocated on first use, so
// that resetting the state never reallocates it.
class MapCellStore {
 public:
  static constexpr size_t kCells = size_t(kMapCount) * kMapRows * kMapColumns;

  MapCellStore() = default;
  MapCellStore(MapCellStore&&) noexcept = default;
  MapCellStore& operator=(MapCellStore&&) noexcept = default;

  CellTextRef operator()(int map, int row, int column) {
    return CellTextRef(*this, Index(map, row, column));
  }
  std::string_view operator()(int map, int row, int column) const {
    return Text(Index(map, row, column));
  }

  static uint32_t Index(int map, int row, int column) {
    assert(map >= 0 && map < kMapCount && row >= 0 && row < kMapRows && column >= 0 &&
           column < kMapColumns);
    return (uint32_t(map) * kMapRows + uint32_t(row)) * kMapColumns + uint32_t(column);
  }

  // The text of cell `index`; valid until that cell changes.
  std::string_view Text(uint32_t index) const {
    if (!cells_) return {};
    const uint32_t w = cells_[index];
    if (Size(w) != kLong) return std::string_view(InlineText(index), Size(w));
    return long_[Slot(w)];
  }
  // The code of a one-byte cell, or -1 when the text is longer or empty.
  int Code(uint32_t index) const {
    if (!cells_) return -1;
    const uint32_t w = cells_[index];
    return Size(w) == 1 ? int((w >> 8) & 0xFF) : -1;
  }
  // The first byte of the cell, 0 for an empty cell (no map code is read as empty).
  uint8_t Top(uint32_t index) const {
    if (!cells_) return 0;
    const uint32_t w = cells_[index];
    if (Size(w) == 0) return 0;
    return Size(w) != kLong ? uint8_t(w >> 8) : uint8_t(long_[Slot(w)][0]);
  }
  void Assign(uint32_t index, std::string_view text);
  // A one-byte text; the fast path of world loading.
  void AssignCode(uint32_t index, uint8_t code) {
    Ensure();
    if (log_) log_->push_back(index);
    uint32_t& w = cells_[index];
    if (Size(w) == kLong) Release(w);
    w = 1u | uint32_t(code) << 8;
  }

  // Every cell becomes the empty text.
  void Clear();
  // While a log is set, the index of every cell written is appended to it (repeats included), so
  // that a tool can tell what a piece of game code changed without comparing every cell.
  void SetWriteLog(std::vector<uint32_t>* log) { log_ = log; }
  // Cells whose text does not fit inline (for tests and measurements).
  size_t LongTextCount() const { return long_.size() - free_.size(); }

 private:
  // One 32-bit word per cell: the low byte is the length 0..3 with the text in the three bytes
  // above it, in memory order, or kLong with a slot of long_ in the upper 24 bits. Words rather
  // than bytes, so that the compiler need not assume a cell store may change anything else.
  static_assert(std::endian::native == std::endian::little, "cell texts are read in place");
  static constexpr uint8_t kInline = 3;
  static constexpr uint8_t kLong = 0xFF;

  static uint8_t Size(uint32_t w) { return uint8_t(w & 0xFF); }
  static uint32_t Slot(uint32_t w) { return w >> 8; }
  const char* InlineText(uint32_t index) const {
    return reinterpret_cast<const char*>(&cells_[index]) + 1;
  }
  void Ensure() {
    if (!cells_) cells_ = std::make_unique<uint32_t[]>(kCells);
  }
  void Release(uint32_t& w);

  std::unique_ptr<uint32_t[]> cells_;
  // Long texts; a deque so that a view of one stays valid while others are added.
  std::deque<std::string> long_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t>* log_ = nullptr;
};

inline std::string_view CellTextRef::View() const { return store_->Text(index_); }
