/*
 * Builds and describes the plain data of the reaction needs. Small factory functions turn
 * coordinates into CellRect-based Spots and CellNeeds. The Spot and StepNeed modifiers each return
 * an altered copy, so needs can be chained inside a constant initializer. Describe turns a Spot
 * back into the short test text the world checks print.
 */
#include "game/events/reaction_needs.h"

#include <algorithm>

namespace {

// Must match the defaults of CellRect (119, 89), because Describe recognises a whole map, a full
// column and a full row by these bounds.
constexpr int kLastColumn = 119, kLastRow = 89;

// One axis as text, empty when it spans the whole axis. The equality case comes first, so a single
// cell at 0 gives "X = 0", not "X <= 0". Examples: (X, 97, 119) gives "X >= 97", (Y, 0, 48) gives
// "Y <= 48", and (X, 20, 30) gives "X 20..30".
std::string Range(const char* axis, int from, int to, int last) {
  const std::string a(axis);
  if (from == to) return a + " = " + std::to_string(from);
  if (from <= 0 && to >= last) return "";
  if (from <= 0) return a + " <= " + std::to_string(to);
  if (to >= last) return a + " >= " + std::to_string(from);
  return a + " " + std::to_string(from) + ".." + std::to_string(to);
}

std::string DescribeRect(const CellRect& r) {
  const std::string x = Range("X", r.X0, r.X1, kLastColumn);
  const std::string y = Range("Y", r.Y0, r.Y1, kLastRow);
  if (x.empty() && y.empty()) return "anywhere";
  if (x.empty()) return y;
  if (y.empty()) return x;
  return x + ", " + y;
}

// Disjoint rectangles give one with X0 > X1 or Y0 > Y1. Contains rejects every cell of such a
// rectangle, so the combined Spot never passes.
CellRect Intersect(const CellRect& a, const CellRect& b) {
  return CellRect{std::max(a.X0, b.X0), std::max(a.Y0, b.Y0), std::min(a.X1, b.X1),
                  std::min(a.Y1, b.Y1)};
}

CellRect Rect(int x0, int y0, int x1, int y1) {
  return CellRect{int16_t(x0), int16_t(y0), int16_t(x1), int16_t(y1)};
}

Spot FromRect(int x0, int y0, int x1, int y1) { return Spot{Rect(x0, y0, x1, y1), {}}; }

CellNeed Need(CellRole role, int map, int x0, int y0, int x1, int y1, std::string_view item = {}) {
  return CellNeed{role, int16_t(map), Rect(x0, y0, x1, y1), item};
}

}  // namespace

bool Spot::Passes(int x, int y) const {
  if (!Area.Contains(x, y)) return false;
  for (const CellRect& u : Unless)
    if (u.Contains(x, y)) return false;
  return true;
}

std::string Spot::Describe() const {
  // "X != 43" for a whole map less some columns or rows.
  const CellRect whole{};
  const bool fullArea =
      Area.X0 == whole.X0 && Area.Y0 == whole.Y0 && Area.X1 == whole.X1 && Area.Y1 == whole.Y1;
  // The short "!=" form is used only when the area is the whole map and every exclusion is a full
  // column or row. With no exclusions, the whole map falls through to "anywhere".
  bool lines = fullArea && !Unless.empty();
  std::string notText;
  for (const CellRect& u : Unless) {
    const bool column = u.X0 == u.X1 && u.Y0 == 0 && u.Y1 == kLastRow;
    const bool row = u.Y0 == u.Y1 && u.X0 == 0 && u.X1 == kLastColumn;
    lines = lines && (column || row);
    if (!notText.empty()) notText += ", ";
    notText += column ? "X != " + std::to_string(u.X0) : "Y != " + std::to_string(u.Y0);
  }
  if (lines) return notText;
  std::string text = DescribeRect(Area);
  // Example: Rows(0, 44).Except(At(5, 5)) gives "Y <= 44 but not (X = 5, Y = 5)", with the
  // brackets because that part holds a comma.
  for (size_t i = 0; i < Unless.size(); ++i) {
    const std::string part = DescribeRect(Unless[i]);
    text += i == 0 ? " but not " : " nor ";
    text += part.find(',') == std::string::npos ? part : "(" + part + ")";
  }
  return text;
}

// Example: Column(68).And(Rows(0, 44)) has the area X 68, Y 0..44 and the exclusions of both.
Spot Spot::And(const Spot& other) const {
  Spot s{Intersect(Area, other.Area), Unless};
  s.Unless.insert(s.Unless.end(), other.Unless.begin(), other.Unless.end());
  return s;
}

Spot Spot::Except(const Spot& other) const {
  // Only a plain rectangle can be taken away; that is all the reactions need.
  Spot s = *this;
  s.Unless.push_back(other.Area);
  return s;
}

Spot Anywhere() { return Spot{}; }
Spot Column(int x) { return FromRect(x, 0, x, kLastRow); }
Spot Columns(int x0, int x1) { return FromRect(x0, 0, x1, kLastRow); }
Spot Row(int y) { return FromRect(0, y, kLastColumn, y); }
Spot Rows(int y0, int y1) { return FromRect(0, y0, kLastColumn, y1); }
Spot At(int x, int y) { return FromRect(x, y, x, y); }

// Items are kept as string_view, so the text they name must outlive the need; string literals do.
StepNeed StepNeed::Has(std::string_view item) const {
  StepNeed s = *this;
  s.Holding.push_back(item);
  return s;
}

StepNeed StepNeed::Lacks(std::string_view item) const {
  StepNeed s = *this;
  s.Lacking.push_back(item);
  return s;
}

StepNeed StepNeed::Once(int hint) const {
  StepNeed s = *this;
  s.OnceHint = hint;
  return s;
}

// Only the pointer is kept, so the speech it points to must outlive the need.
StepNeed StepNeed::ByEventLine(int slot, const std::string_view* givenSpeech) const {
  StepNeed s = *this;
  s.Person = slot;
  s.GivenSpeech = givenSpeech;
  return s;
}

StepNeed StepNeed::NotRequired() const {
  StepNeed s = *this;
  s.Required = false;
  return s;
}

StepNeed Step(Spot where) {
  StepNeed s;
  s.Where = std::move(where);
  return s;
}

AnswerNeed Answers(int first, int last, int person, Spot where) {
  return AnswerNeed{first, last, person, std::move(where)};
}

// Map -1 in these records means the reaction's own map. The *On forms name another map, and the
// one-cell forms make a one-cell rectangle.
CellNeed Opens(int x, int y) { return Need(CellRole::Opens, -1, x, y, x, y); }
CellNeed Opens(int x0, int y0, int x1, int y1) { return Need(CellRole::Opens, -1, x0, y0, x1, y1); }
CellNeed OpensOn(int map, int x0, int y0, int x1, int y1) {
  return Need(CellRole::Opens, map, x0, y0, x1, y1);
}
CellNeed Closes(int x, int y) { return Need(CellRole::Closes, -1, x, y, x, y); }
CellNeed CopiesFloor(int x, int y) { return Need(CellRole::FloorSource, -1, x, y, x, y); }
CellNeed CopiesFloorOn(int map, int x, int y) {
  return Need(CellRole::FloorSource, map, x, y, x, y);
}
CellNeed CopiesWall(int x, int y) { return Need(CellRole::WallSource, -1, x, y, x, y); }
CellNeed Lays(int x, int y, std::string_view item) {
  return Need(CellRole::ItemSpot, -1, x, y, x, y, item);
}
CellNeed LaysOn(int map, int x, int y, std::string_view item) {
  return Need(CellRole::ItemSpot, map, x, y, x, y, item);
}
CellNeed MakesPassgate(int x, int y) { return Need(CellRole::MakesPassgate, -1, x, y, x, y); }
CellNeed TurnsConveyors(int x0, int y0, int x1, int y1) {
  return Need(CellRole::Conveyors, -1, x0, y0, x1, y1);
}
