/*
 * Holds the fixed motion of every lift and scripted beast, and the entry placements of crawlers
 * and cars, built once into a table sorted by map. Each object's X and Y is a PathCoord: a centre
 * plus up to two periodic terms of time t, or another slot's same coordinate plus an offset or
 * subtracted from a constant. ComputePaths evaluates a map's objects in list order into the
 * caller's slot array. An object that copies a slot must therefore be listed after that slot's
 * object to see this tick's value. PathsOf turns a map number into its entry, or nullptr.
 */
#include "game/hazards/paths.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/core/numeric.h"
#include "game/hazards/periodic.h"

namespace {

// u is already t / Div + Phase; t and div2 serve only the product shapes, whose second factor runs
// at its own speed. An unknown function gives 0.
double Shape(PathFn fn, double u, double t, double div2) {
  switch (fn) {
    case PathFn::None:
      return 0;
    case PathFn::Sin:
      return std::sin(u);
    case PathFn::Cos:
      return std::cos(u);
    case PathFn::AbsSin:
      return std::fabs(std::sin(u));
    case PathFn::AbsCos:
      return std::fabs(std::cos(u));
    case PathFn::Sin2:
      return std::sin(u) * std::sin(u);
    case PathFn::Cos2:
      return std::cos(u) * std::cos(u);
    case PathFn::Sin3:
      return std::pow(std::sin(u), 3);
    case PathFn::Cos3:
      return std::pow(std::cos(u), 3);
    case PathFn::MinSin0:
      // Zero for the half of each cycle where the sine is positive, so the object rests at its
      // centre half the time.
      return std::min(std::sin(u), 0.0);
    case PathFn::SinOfSin:
      return std::sin(u + std::sin(u));
    case PathFn::SinCos:
      return std::sin(u) * std::cos(t / div2);
    case PathFn::SinSin:
      return std::sin(u) * std::sin(t / div2);
    case PathFn::Trap:
      return TRAP(u);
    case PathFn::Tri:
      return TRI(u);
    case PathFn::Pulse:
      return PULSE(u);
    case PathFn::Saw:
      return SAW(u);
  }
  return 0;
}

// Path arithmetic is fixed point with four decimals, so a coordinate is the same on every
// machine however the sines round in their last bits.
Currency Term(const PathTerm& term, double t) {
  // A term with no function adds nothing, so constant and single-term coordinates go through the
  // same sum.
  if (term.Fn == PathFn::None) return Currency(0);
  // The shape is fixed to four decimals before being scaled by Amp. Example: lift 2 of map 3,
  // W(84, 9, Sin, 55), gives x = 84 + 9 sin(t / 55), which is 84 at t = 0 and swings between 75
  // and 93.
  const Currency value(Shape(term.Fn, t / term.Div + term.Phase, t, term.Div2));
  return value * term.Amp;
}

// Table-building shorthands: K constant, W centre + one term, W2 centre + two terms.
PathTerm T(double amp, PathFn fn, double div, double phase = 0, double div2 = 1) {
  return PathTerm{fn, amp, div, phase, div2};
}
// CopyOf -1 marks a coordinate computed from its terms; K has none, so it stays at c.
PathCoord K(double c) { return PathCoord{c, {}, {}, -1, 1}; }
// `div2` divides t in the second factor of the product shapes (SinCos, SinSin).
PathCoord W(double c, double amp, PathFn fn, double div, double phase = 0, double div2 = 1) {
  return PathCoord{c, T(amp, fn, div, phase, div2), {}, -1, 1};
}
PathCoord W2(double c, PathTerm a, PathTerm b) { return PathCoord{c, a, b, -1, 1}; }
// Another slot's coordinate plus an offset, or k minus it.
PathCoord CopyPlus(int slot, double offset) { return PathCoord{offset, {}, {}, int8_t(slot), 1}; }
// CopySign -1 negates the copied value, so the result is k minus the other slot's coordinate.
PathCoord Mirror(double k, int slot) { return PathCoord{k, {}, {}, int8_t(slot), -1}; }

constexpr PathFn Sin = PathFn::Sin, Cos = PathFn::Cos, AbsSin = PathFn::AbsSin,
                 AbsCos = PathFn::AbsCos, Sin2 = PathFn::Sin2, Cos2 = PathFn::Cos2,
                 Sin3 = PathFn::Sin3, Cos3 = PathFn::Cos3, MinSin0 = PathFn::MinSin0,
                 SinOfSin = PathFn::SinOfSin, SinCos = PathFn::SinCos, SinSin = PathFn::SinSin,
                 Trap = PathFn::Trap, Tri = PathFn::Tri, Pulse = PathFn::Pulse, Saw = PathFn::Saw;

std::vector<MapPaths> BuildTable() {
  std::vector<MapPaths> t;
  // Finds a map's entry or appends an empty one; each helper uses the returned reference at once,
  // before any later push_back can move the vector.
  auto map = [&t](int n) -> MapPaths& {
    for (MapPaths& m : t)
      if (m.Map == n) return m;
    t.push_back(MapPaths{int16_t(n), {}, {}, {}});
    return t.back();
  };
  // The slot is the index ComputePaths writes in the array it is given: Game.Lifts for lifts and
  // Game.Beasts for beasts.
  auto lift = [&](int n, int slot, PathCoord x, PathCoord y) {
    map(n).Lifts.push_back(PathObject{uint8_t(slot), x, y});
  };
  auto beast = [&](int n, int slot, PathCoord x, PathCoord y) {
    map(n).Beasts.push_back(PathObject{uint8_t(slot), x, y});
  };
  // Mode is the starting direction, 0 left, 1 up, 2 right, 3 down; slots 10..14 are crawlers and
  // 15..19 cars in MoveBeasts.
  auto place = [&](int n, int slot, int column, int row, int mode) {
    map(n).Placements.push_back(
        EntryPlacement{uint8_t(slot), int16_t(column), int16_t(row), int32_t(mode)});
  };

  // Dararozura: three lifts ferry the character along row 87, handing over at 40/41 and 49/50.
  lift(0, 1, W(50, 4, Trap, 96), K(87));
  lift(0, 2, W(49, -4, Trap, 96), K(87));
  lift(0, 3, W(32, 4, Trap, 96), K(87));
  lift(3, 1, W(60, 9, Trap, 96), K(15));
  lift(3, 2, W(84, 9, Sin, 55), K(53));
  // MinSin0 keeps x at 77 for half of each cycle and dips it to 69, while y circles around 55 with
  // amplitude 8.
  lift(8, 1, W(77, 8, MinSin0, 55), W(55, 8, Cos, 55));
  lift(10, 1, W(54, 6, Tri, 192, 1), W(38, 2, Tri, 32, 1));
  lift(10, 2, W(102, 5, Trap, 64), W(35, 4, Trap, 64, 1));
  // Sin2 keeps its factor within 0..1, so this lift rides between rows 52 and 82 in column 58.
  lift(60, 1, K(58), W(52, 30, Sin2, 200));
  lift(93, 1, W(25, 5, Saw, 45), K(69));
  lift(93, 2, W(43, 5, Saw, 45), K(69));
  lift(126, 1, K(60), W(64, 6, Pulse, 60));
  lift(182, 1, W(41, 5, Cos, 36), K(74));
  lift(182, 2, W(51, -5, Cos, 36), K(73));
  // A zig-zag chain: each lift runs 20 columns east of the one two before it.
  {
    constexpr std::array<double, 6> kRow = {72, 71, 72, 73, 74, 75};
    // Lift 3 copies lift 1, 4 copies 2, 5 copies 3 and so on; each is pushed after the one it
    // copies, so ComputePaths has already written that slot this tick. Example: lift 3's x is lift
    // 1's x plus 20.
    for (int n = 3; n <= 8; ++n) lift(182, n, CopyPlus(n - 2, 20), K(kRow[size_t(n - 3)]));
  }

  // Column 68, with y = 79.5 + 3.5 sin(t / 35), swinging between rows 76 and 83.
  beast(6, 0, K(68), W(79.5, 3.5, Sin, 35));
  beast(63, 0, K(33), W(44.5, 4.5, Sin, 30));
  beast(63, 1, K(41), W(44.5, 4.5, Cos, 30));
  beast(63, 2, K(46), W(44.5, -4.5, Sin, 30));
  beast(63, 3, K(55), W(44.5, -4.5, Cos, 30));
  // Two terms add up: a slow swing of 40 over t / 500 and a fast one of 10 over t / 40, around
  // column 59.
  beast(72, 0, W2(59, T(40, Cos, 500), T(10, Sin, 40)), K(35));
  // A circle of 30-tick radians whose radius swells and shrinks with sin(T/300).
  beast(90, 1, W(48, 10, SinCos, 300, 0, 30), W(38, 10, SinSin, 300, 0, 30));
  beast(92, 0, W(86, 8, Trap, 60), K(32));
  {
    constexpr std::array<double, 8> kPhase = {0, 1.75, 1.5, 1.25, 1, 0.75, 0.5, 0.25};
    // Eight beasts on rows 48..55 share one triangle path; the phases start at 0, then fall from
    // 1.75 by 0.25 per row, which staggers them along it.
    for (int i = 0; i < 8; ++i) beast(92, i + 1, W(90, 4, Tri, 40, kPhase[size_t(i)]), K(48 + i));
  }
  beast(110, 3, W(43, 5, Cos3, 40), W(76, 5, Sin3, 40));
  beast(110, 4, W(43, 5, Sin3, 40), W(76, -5, Cos3, 40));
  // Point mirrors of 3 and 4 through (43, 76).
  beast(110, 5, Mirror(86, 3), Mirror(152, 3));
  beast(110, 6, Mirror(86, 4), Mirror(152, 4));

  for (int n : {113, 115})
    for (int i = 0; i < 5; ++i) place(n, 15 + i, 27 + 2 * i, 18, 2);
  for (int n : {114, 116})
    for (int i = 0; i < 5; ++i) place(n, 15 + i, 17 + 2 * i, 18, 2);
  // Slot 14 is a crawler and 15..19 are cars, so map 128 mixes both; the cars start in several
  // directions.
  place(128, 14, 63, 53, 2);
  place(128, 15, 80, 69, 2);
  place(128, 16, 100, 72, 2);
  place(128, 17, 117, 69, 3);
  place(128, 18, 108, 78, 0);
  place(128, 19, 82, 77, 1);
  // Map 58 gets crawlers in slots 12..14 as well as the lifts and beasts listed further down.
  place(58, 12, 97, 57, 2);
  place(58, 13, 43, 55, 3);
  place(58, 14, 29, 18, 2);

  // Lifts across the gaps of the other maps: rivers, sewer channels, and the ponds and chasms
  // laid for them in tools/worldgen/maps/lifts.wg. Each runs between the two landings.
  lift(4, 1, W(61.5, 3.5, Tri, 64), K(24));
  lift(4, 2, W(58, 7, AbsSin, 40), K(25));
  lift(9, 1, K(76), W(52, 3, Saw, 32));
  lift(11, 1, W(40, 16, Tri, 264), K(14));
  // Example: x = 64 + 32 |sin(t / 165)| stays between 64 and 96 and never goes left of its centre.
  lift(11, 2, W(64, 32, AbsSin, 165), K(74));
  lift(12, 1, W(71, 7, AbsSin, 40), K(38));
  lift(15, 1, W(54.5, 3.5, Sin, 24), K(27));
  lift(16, 1, W(62, 7, Saw, 64), K(28));
  lift(16, 2, W(62, 7, Pulse, 64), K(29));
  lift(30, 1, K(79), W(50, 3, Saw, 32));
  lift(32, 1, W(68, 3, Tri, 56), K(62));
  lift(32, 2, W(36, 5, AbsSin, 30), K(41));
  lift(33, 1, W(74, 4, AbsSin, 25), K(54));
  lift(35, 1, W(60, 3.5, Trap, 64), K(26));
  lift(35, 2, W(63.5, 3.5, Sin, 24), K(27));
  lift(40, 1, W(72, 10, AbsSin, 55), K(45));
  lift(40, 2, W(39, 9, Sin2, 50), K(45));
  lift(51, 1, W(64, 5, Saw, 48), K(14));
  lift(53, 1, W(36.5, 12.5, Tri, 208), K(44));
  lift(53, 2, W(64, 32, AbsSin, 165), K(14));
  lift(54, 1, W(36, 7, AbsSin, 40), K(42));
  lift(55, 1, W(54, 7, Sin2, 40), K(24));
  lift(55, 2, W(54, 3.5, Trap, 64), K(25));
  lift(58, 1, W(59, 7, Saw, 64), K(25));
  lift(58, 2, W(59, 7, Pulse, 64), K(26));
  lift(59, 1, W(56, 7, Pulse, 64), K(22));
  lift(59, 2, W(59.5, 3.5, Tri, 64), K(23));
  lift(65, 1, W(52, 7, Saw, 64), K(26));
  lift(65, 2, W(52, 7, Pulse, 64), K(27));
  lift(68, 1, W(52, 7, AbsSin, 40), K(26));
  lift(68, 2, W(52, 7, Sin2, 40), K(27));
  lift(74, 1, W(56.5, 3.5, Tri, 64), K(25));
  lift(74, 2, W(53, 7, AbsSin, 40), K(26));
  lift(88, 1, W(48.5, 3.5, Tri, 64), K(32));
  lift(88, 2, W(45, 7, AbsSin, 40), K(33));
  lift(91, 1, W(60, 7, Trap, 120), K(27));
  lift(91, 2, W(44, 4, Sin, 27), K(54));
  lift(95, 1, W(61.5, 3.5, Tri, 64), K(23));
  lift(95, 2, W(58, 7, AbsSin, 40, 0.5), K(24));
  // The phases 0.5, 1 and 1.5, together with the differing shapes, keep the stacked lifts of one
  // map from moving in step.
  lift(95, 3, W(58, 7, Sin2, 40, 1), K(25));
  lift(95, 4, W(58, 3.5, Trap, 64, 1.5), K(26));
  lift(95, 5, W(74.5, 3.5, Sin, 24), K(36));
  lift(95, 6, W(71, 7, Saw, 64, 0.5), K(37));
  lift(95, 7, W(71, 7, Pulse, 64, 1), K(38));
  lift(95, 8, W(74.5, 3.5, Tri, 64, 1.5), K(39));
  lift(97, 1, W(56, 7, Sin2, 40), K(22));
  lift(97, 2, W(56, 3.5, Trap, 64), K(23));
  lift(102, 1, W(58, 5, Tri, 88), K(68));
  lift(112, 1, W(53, 3.5, Trap, 64), K(25));
  lift(112, 2, W(56.5, 3.5, Sin, 24), K(26));
  lift(118, 1, W(52, 7, Sin2, 40), K(26));
  lift(118, 2, W(52, 3.5, Trap, 64), K(27));
  lift(133, 1, W(77, 3.5, Trap, 64), K(43));
  lift(133, 2, W(80.5, 3.5, Sin, 24), K(44));
  lift(138, 1, W(53, 7, AbsSin, 40), K(25));
  lift(141, 1, W(43.5, 3.5, Sin, 24), K(38));
  lift(144, 1, W(48.5, 3.5, Tri, 64), K(33));
  lift(145, 1, W(37, 7, AbsSin, 40), K(49));
  lift(145, 2, W(37, 7, Sin2, 40), K(50));
  lift(148, 1, W(61.5, 3.5, Sin, 24), K(24));
  lift(148, 2, W(58, 7, Saw, 64), K(25));
  lift(149, 1, W(49, 7, Saw, 64), K(29));
  lift(149, 2, W(49, 7, Pulse, 64), K(30));
  lift(150, 1, W(53, 7, Pulse, 64), K(25));
  lift(151, 1, W(64.5, 3.5, Tri, 64), K(27));
  lift(151, 2, W(61, 7, AbsSin, 40), K(28));
  lift(152, 1, W(54, 7, AbsSin, 40), K(24));
  lift(152, 2, W(54, 7, Sin2, 40), K(25));
  lift(153, 1, W(56, 7, Sin2, 40), K(22));
  lift(158, 1, W(64.5, 3.5, Tri, 64), K(27));
  lift(158, 2, W(61, 7, AbsSin, 40), K(28));
  lift(163, 1, W(52, 7, Saw, 64), K(26));
  lift(163, 2, W(52, 7, Pulse, 64), K(27));
  lift(166, 1, W(52, 7, AbsSin, 40), K(26));
  lift(166, 2, W(52, 7, Sin2, 40), K(27));
  lift(167, 1, W(52, 7, Sin2, 40), K(26));
  lift(167, 2, W(52, 3.5, Trap, 64), K(27));
  lift(169, 1, W(55.5, 3.5, Sin, 24), K(26));
  lift(169, 2, W(52, 7, Saw, 64), K(27));
  lift(178, 1, W(56, 7, Pulse, 64), K(22));
  lift(178, 2, W(59.5, 3.5, Tri, 64), K(23));
  lift(179, 1, W(57.5, 3.5, Tri, 64), K(24));
  lift(179, 2, W(54, 7, AbsSin, 40), K(25));
  lift(181, 1, W(73, 7, Sin2, 40), K(35));
  lift(181, 2, W(73, 3.5, Trap, 64, 0.5), K(36));
  lift(181, 3, W(76.5, 3.5, Sin, 24, 1), K(37));
  lift(181, 4, W(73, 7, Saw, 64, 1.5), K(38));
  lift(181, 5, W(37, 7, Pulse, 64), K(56));
  lift(181, 6, W(40.5, 3.5, Tri, 64, 0.5), K(57));
  lift(181, 7, W(37, 7, AbsSin, 40, 1), K(58));
  lift(181, 8, W(37, 7, Sin2, 40, 1.5), K(59));
  lift(185, 1, W(74, 4, Pulse, 40), K(55));
  // This lift moves in y: column 50, with the row at 29 + 2 TRI(t / 40).
  lift(185, 2, K(50), W(29, 2, Tri, 40));
  lift(187, 1, W(24, 15, AbsSin, 80), K(44));
  lift(187, 2, W(46, 3, Sin2, 20), K(44));
  lift(189, 1, W(52, 3.5, Trap, 64), K(26));

  // Beasts patrolling open ground near the routes, on lines the character can walk around, and
  // crawlers set down on free cells.
  beast(52, 0, K(60), W(25.5, 3.5, Cos, 35));
  beast(52, 1, W(69, 9, Saw, 60), K(39));
  beast(54, 0, K(60), W(25.5, 3.5, SinOfSin, 45));
  beast(54, 1, W(39, 9, AbsSin, 55), K(41));
  // Crawler 10 starts right and crawler 11 down; every later pair of slots 10 and 11 uses the same
  // two modes.
  place(54, 10, 31, 46, 2);
  place(54, 11, 43, 58, 3);
  beast(57, 0, K(60), W(25.5, 3.5, Tri, 70));
  beast(57, 1, W(48, 4.5, Trap, 50), K(33));
  beast(57, 2, K(69), W(33.5, 3.5, Cos, 35));
  place(57, 10, 30, 45, 2);
  place(57, 11, 40, 35, 3);
  // The four cars of Huya's road loop, two on each long side, all driving clockwise.
  place(57, 15, 56, 44, 2);
  place(57, 16, 74, 44, 2);
  place(57, 17, 84, 58, 0);
  place(57, 18, 66, 58, 0);
  beast(58, 0, W(60, 4.5, Trap, 50), K(29));
  beast(58, 1, W(49.5, 4.5, Cos, 35), K(35));
  beast(64, 0, W(55.5, 4.5, Tri, 70), K(29));
  beast(64, 1, W(63, 4.5, Trap, 50), K(33));
  place(64, 10, 31, 44, 2);
  place(64, 11, 41, 34, 3);
  place(72, 10, 32, 43, 2);
  place(72, 11, 43, 32, 3);
  beast(73, 0, K(51), W(33.5, 3.5, Cos, 35));
  beast(73, 1, W(39, 9, Saw, 60), K(41));
  // SinOfSin gives x = 76.5 + 4.5 sin(u + sin u) with u = t / 45, a sine whose phase is bent by
  // itself.
  beast(73, 2, W(76.5, 4.5, SinOfSin, 45), K(41));
  place(73, 10, 30, 45, 2);
  place(73, 11, 40, 35, 3);
  beast(74, 0, W(54, 9, Saw, 60), K(27));
  beast(74, 1, W(67.5, 4.5, SinOfSin, 45), K(33));
  place(74, 10, 33, 42, 2);
  place(74, 11, 43, 32, 3);
  beast(75, 0, W(58.5, 4.5, SinOfSin, 45), K(27));
  beast(75, 1, W(63, 9, AbsSin, 55), K(33));
  beast(75, 2, W(46.5, 4.5, Sin, 40), K(39));
  beast(77, 0, W(58.5, 4.5, Sin, 40), K(27));
  beast(77, 1, W(67.5, 4.5, Tri, 70), K(33));
  beast(77, 2, W(42, 4.5, Trap, 50), K(39));
  place(77, 10, 33, 42, 2);
  place(77, 11, 43, 32, 3);
  beast(78, 0, W(58.5, 4.5, Tri, 70), K(27));
  beast(78, 1, W(63, 4.5, Trap, 50), K(33));
  beast(82, 0, W(58.5, 4.5, SinOfSin, 45), K(27));
  beast(82, 1, K(72), W(34, 7, AbsSin, 55));
  beast(83, 0, K(57), W(24, 7, AbsSin, 55));
  beast(83, 1, K(69), W(33.5, 3.5, Sin, 40));
  beast(83, 2, K(42), W(43.5, 3.5, Tri, 70));
  beast(84, 0, W(58.5, 4.5, Sin, 40), K(27));
  beast(84, 1, W(67.5, 4.5, Tri, 70), K(33));
  beast(86, 0, K(57), W(24, 3.5, Trap, 50));
  beast(86, 1, K(69), W(33.5, 3.5, Cos, 35));
  place(86, 10, 31, 44, 2);
  place(86, 11, 41, 56, 3);
  beast(89, 0, K(60), W(25.5, 3.5, SinOfSin, 45));
  beast(89, 1, W(48, 9, AbsSin, 55), K(33));
  beast(89, 2, W(67.5, 4.5, Sin, 40), K(33));
  beast(91, 0, K(57), W(27.5, 3.5, Sin, 40));
  beast(91, 1, W(49.5, 4.5, Tri, 70), K(35));
  beast(91, 2, K(42), W(40, 3.5, Trap, 50));
  beast(93, 0, K(60), W(22, 3.5, Trap, 50));
  beast(93, 1, W(52.5, 4.5, Cos, 35), K(33));
  beast(93, 2, W(63, 9, Saw, 60), K(33));
  place(93, 10, 30, 45, 2);
  place(93, 11, 40, 55, 3);
  beast(94, 0, K(60), W(25.5, 3.5, Cos, 35));
  beast(94, 1, W(48, 9, Saw, 60), K(33));
  beast(95, 0, W(54, 9, Saw, 60), K(27));
  beast(95, 1, K(51), W(33.5, 3.5, SinOfSin, 45));
  beast(95, 2, W(66, 9, AbsSin, 55), K(35));
  beast(101, 0, K(60), W(25.5, 3.5, Cos, 35));
  beast(101, 1, W(63, 9, Saw, 60), K(33));
  beast(101, 2, K(75), W(39.5, 3.5, SinOfSin, 45));
  place(101, 10, 31, 46, 2);
  place(101, 11, 40, 35, 3);
  beast(104, 0, K(60), W(22, 7, AbsSin, 55));
  beast(104, 1, W(52.5, 4.5, Sin, 40), K(33));
  place(104, 10, 30, 45, 2);
  place(104, 11, 40, 35, 3);
  beast(105, 0, K(60), W(25.5, 3.5, Sin, 40));
  beast(105, 1, W(52.5, 4.5, Tri, 70), K(33));
  beast(105, 2, W(66, 4.5, Trap, 50), K(35));
  beast(106, 0, K(63), W(27.5, 3.5, Tri, 70));
  beast(106, 1, W(48, 4.5, Trap, 50), K(33));
  beast(107, 0, K(63), W(24, 3.5, Trap, 50));
  beast(107, 1, K(51), W(33.5, 3.5, Cos, 35));
  beast(107, 2, W(66, 9, Saw, 60), K(35));
  beast(108, 0, K(57), W(27.5, 3.5, Cos, 35));
  beast(108, 1, W(63, 9, Saw, 60), K(33));
  beast(109, 0, K(60), W(22, 7, Saw, 60));
  beast(109, 1, K(69), W(33.5, 3.5, SinOfSin, 45));
  beast(109, 2, W(45, 9, AbsSin, 55), K(35));
  beast(111, 0, K(60), W(22, 7, AbsSin, 55));
  beast(111, 1, W(67.5, 4.5, Sin, 40), K(33));
  beast(111, 2, K(48), W(37.5, 3.5, Tri, 70));
  beast(113, 0, K(60), W(25.5, 3.5, Tri, 70));
  beast(113, 1, W(48, 4.5, Trap, 50), K(33));
  beast(113, 2, W(70.5, 4.5, Cos, 35), K(35));
  beast(114, 0, W(54, 4.5, Trap, 50), K(27));
  beast(114, 1, K(69), W(33.5, 3.5, Cos, 35));
  beast(115, 0, K(60), W(25.5, 3.5, Cos, 35));
  beast(115, 1, W(48, 9, Saw, 60), K(33));
  beast(115, 2, W(67.5, 4.5, SinOfSin, 45), K(33));
  beast(116, 0, W(54, 9, Saw, 60), K(27));
  beast(116, 1, K(51), W(33.5, 3.5, SinOfSin, 45));
  beast(124, 0, W(58.5, 4.5, SinOfSin, 45), K(27));
  beast(124, 1, W(63, 9, AbsSin, 55), K(33));
  place(124, 10, 33, 42, 2);
  place(124, 11, 43, 32, 3);
  beast(128, 0, K(60), W(22, 3.5, Trap, 50));
  beast(128, 1, W(43.5, 4.5, Cos, 35), K(41));
  beast(137, 0, K(60), W(22, 7, Saw, 60));
  beast(137, 1, W(52.5, 4.5, SinOfSin, 45), K(33));
  beast(137, 2, W(63, 9, AbsSin, 55), K(33));
  place(137, 10, 32, 43, 2);
  place(137, 11, 40, 55, 3);
  beast(138, 0, W(58.5, 4.5, SinOfSin, 45), K(27));
  beast(138, 1, K(51), W(30, 7, AbsSin, 55));
  beast(155, 0, W(58.5, 4.5, Tri, 70), K(27));
  beast(155, 1, W(63, 4.5, Trap, 50), K(33));
  beast(155, 2, K(45), W(39.5, 3.5, Cos, 35));
  beast(156, 0, W(54, 4.5, Trap, 50), K(27));
  beast(156, 1, W(67.5, 4.5, Cos, 35), K(33));
  beast(161, 0, W(58.5, 4.5, Sin, 40), K(27));
  beast(161, 1, W(67.5, 4.5, Tri, 70), K(33));
  beast(161, 2, W(42, 4.5, Trap, 50), K(39));
  beast(162, 0, W(58.5, 4.5, Tri, 70), K(27));
  beast(162, 1, W(63, 4.5, Trap, 50), K(33));
  beast(163, 0, K(63), W(24, 3.5, Trap, 50));
  beast(163, 1, W(52.5, 4.5, Cos, 35), K(33));
  beast(163, 2, W(66, 9, Saw, 60), K(35));
  place(163, 10, 33, 42, 2);
  place(163, 11, 43, 32, 3);
  beast(164, 0, W(58.5, 4.5, Cos, 35), K(27));
  beast(164, 1, W(63, 9, Saw, 60), K(33));
  place(164, 10, 33, 42, 2);
  place(164, 11, 43, 32, 3);
  beast(165, 0, W(54, 9, Saw, 60), K(27));
  beast(165, 1, W(67.5, 4.5, SinOfSin, 45), K(33));
  beast(165, 2, K(45), W(36, 7, AbsSin, 55));
  beast(166, 0, K(63), W(27.5, 3.5, SinOfSin, 45));
  beast(166, 1, W(48, 9, AbsSin, 55), K(33));
  beast(167, 0, K(63), W(24, 7, AbsSin, 55));
  beast(167, 1, W(52.5, 4.5, Sin, 40), K(33));
  beast(167, 2, W(70.5, 4.5, Tri, 70), K(35));
  beast(169, 0, K(63), W(27.5, 3.5, Tri, 70));
  beast(169, 1, W(48, 4.5, Trap, 50), K(33));
  beast(169, 2, W(70.5, 4.5, Cos, 35), K(35));
  beast(177, 0, K(60), W(22, 3.5, Trap, 50));
  beast(177, 1, W(52.5, 4.5, Cos, 35), K(33));
  beast(177, 2, W(63, 9, Saw, 60), K(33));
  beast(178, 0, W(58.5, 4.5, Cos, 35), K(27));
  beast(178, 1, K(51), W(30, 7, Saw, 60));

  // Entries were appended in first-use order, and sorting puts them in map order; the lists inside
  // each entry keep their listing order, which the copying coordinates depend on.
  std::sort(t.begin(), t.end(), [](const MapPaths& a, const MapPaths& b) { return a.Map < b.Map; });
  return t;
}

}  // namespace

const std::vector<MapPaths>& PathTable() {
  // Built on the first call and never changed afterwards, which keeps the pointers that PathsOf
  // stores valid.
  static const std::vector<MapPaths> table = BuildTable();
  return table;
}

const MapPaths* PathsOf(int map) {
  // Maps with no entry keep the value-initialised nullptr, and numbers outside 0..kMapCount - 1
  // are turned away below.
  static const std::array<const MapPaths*, kMapCount> index = [] {
    std::array<const MapPaths*, kMapCount> a{};
    for (const MapPaths& m : PathTable()) a[size_t(m.Map)] = &m;
    return a;
  }();
  if (map < 0 || map >= kMapCount) return nullptr;
  return index[size_t(map)];
}

float PathValue(const PathCoord& c, double t, const PositionPair* slots, bool isX) {
  Currency v(c.Centre);
  if (c.CopyOf >= 0) {
    // Reads the slot array being filled, so the value depends on whether the copied slot was
    // written earlier in this pass; a copy ignores any terms.
    const PositionPair& other = slots[c.CopyOf];
    const Currency copied(double(isX ? other.X : other.Y));
    v += c.CopySign < 0 ? -copied : copied;
    return float(v.ToDouble());
  }
  // The centre and both terms are summed in fixed point, and only the total is turned back into a
  // float.
  v += Term(c.First, t);
  v += Term(c.Second, t);
  return float(v.ToDouble());
}

// Only the listed slots are written; MoveLifts and MoveBeasts clear the slots first, so a slot
// without an object here reads (-1, -1).
void ComputePaths(const std::vector<PathObject>& objects, double t, PositionPair* slots) {
  for (const PathObject& o : objects) {
    const float x = PathValue(o.X, t, slots, true);
    const float y = PathValue(o.Y, t, slots, false);
    // Each write is visible to copying objects later in the same call.
    slots[o.Slot] = PositionPair{x, y};
  }
}
