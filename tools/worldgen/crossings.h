// The open crossings of the globe: the one table both the map generator and the world lint read.
//
// Each entry names two maps that are globe neighbours; the side (east/west or north/south) follows
// from the globe. `first`..`last` are the rows (east/west crossing) or columns (north/south
// crossing) that are open on BOTH maps, so the two sides always line up. 0, 0 picks the default
// span. A water crossing is open sea on both sides (a Raft route); every other crossing is floor.
// Every border cell that no entry opens is sealed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/world/globe_table.h"

namespace worldgen {

struct Crossing {
  int16_t a, b;
  int16_t first, last;
  bool water;
  char only = 0;  // 'E': east/west sides only, 'S': north/south only (a map meeting itself)
};

inline constexpr int kGlobeRows = 12;
inline constexpr int kGlobeColumns = 17;

// Water crossings use one wide span everywhere, so the sea maps that fill several globe cells
// meet every sea neighbour the same way.
inline constexpr int kSeaRowFirst = 30, kSeaRowLast = 59;
inline constexpr int kSeaColumnFirst = 40, kSeaColumnLast = 79;

// clang-format off
inline constexpr Crossing kCrossings[] = {
    // Dararozura Island and the shrine (spans fixed by the island's design).
    {0, 1, 60, 63, false}, {0, 172, 100, 103, false},
    // Oddolaxis Hills and Bankoir.
    {2, 3, 0, 0, false}, {3, 4, 0, 0, false}, {4, 8, 0, 0, false}, {8, 9, 0, 0, false},
    {5, 6, 44, 47, false}, {6, 7, 44, 47, false},
    {2, 10, 0, 0, false}, {10, 11, 0, 0, false}, {11, 12, 0, 0, false}, {12, 13, 0, 0, false},
    {13, 14, 0, 0, false},
    // Superdsburg, Northern Woods, Subhojech, Semi-Sylvan.
    {14, 15, 62, 63, false}, {15, 16, 44, 45, false}, {14, 18, 40, 43, false}, {18, 17, 20, 22, false},
    {15, 17, 68, 68, false},
    {17, 19, 10, 12, false}, {19, 20, 20, 23, false}, {20, 21, 10, 13, false}, {21, 23, 88, 91, false},
    {23, 26, 30, 33, false}, {26, 27, 0, 0, false}, {27, 28, 14, 17, false}, {28, 29, 56, 59, false},
    {29, 32, 50, 53, false}, {32, 33, 38, 41, false}, {33, 34, 60, 63, false}, {34, 35, 0, 0, false},
    {35, 18, 0, 0, false}, {35, 36, 0, 0, false},
    // The Northern Woods' west way, beside the main one: 21 -> 22 -> 24 -> 25 -> 26.
    {21, 22, 44, 47, false}, {22, 24, 30, 33, false}, {24, 25, 20, 23, false}, {25, 26, 70, 73, false},
    // Ampsede Sea.
    {36, 37, 0, 0, true}, {36, 38, 0, 0, true}, {38, 39, 0, 0, true}, {37, 39, 0, 0, true},
    {39, 40, 0, 0, true}, {40, 41, 0, 0, true}, {41, 42, 0, 0, true}, {42, 43, 0, 0, true, 'E'},
    {43, 37, 0, 0, true}, {37, 37, 0, 0, true, 'S'}, {43, 45, 0, 0, true}, {44, 45, 0, 0, true}, {45, 45, 0, 0, true, 'S'}, {43, 43, 0, 0, true, 'E'},
    {45, 49, 0, 0, true}, {49, 50, 0, 0, true}, {50, 48, 0, 0, true}, {48, 47, 0, 0, true},
    {47, 46, 0, 0, true}, {37, 46, 0, 0, true},
    // Explicosine, Huya, Monica Cave, Surgerius.
    {49, 51, 0, 0, false}, {51, 55, 0, 0, false}, {55, 57, 0, 0, false}, {57, 60, 0, 0, false}, {57, 58, 71, 74, false}, {58, 59, 113, 116, false},
    {60, 56, 0, 0, false}, {57, 52, 0, 0, false}, {52, 53, 0, 0, false}, {53, 54, 0, 0, false},
    {54, 61, 0, 0, false}, {61, 62, 0, 0, false}, {62, 63, 0, 0, false}, {63, 64, 0, 0, false},
    {64, 65, 0, 0, false}, {65, 66, 0, 0, false}, {66, 67, 0, 0, false}, {68, 46, 0, 0, false},
    // Tirchada and the Nuclavation Base.
    {46, 72, 0, 0, false}, {72, 29, 0, 0, false}, {29, 30, 95, 98, false}, {30, 31, 0, 0, false},
    {31, 73, 0, 0, false}, {73, 74, 0, 0, false}, {74, 75, 0, 0, false}, {75, 77, 0, 0, false},
    {77, 72, 0, 0, false}, {73, 78, 0, 0, false}, {78, 76, 0, 0, false}, {76, 74, 0, 0, false},
    {76, 79, 0, 0, false}, {77, 30, 0, 0, false}, {80, 64, 0, 0, false},
    // Subhojech south, Tesphoret, Underwaterworld.
    {28, 105, 0, 0, false}, {81, 82, 0, 0, false}, {82, 83, 0, 0, false}, {81, 84, 0, 0, false},
    {84, 85, 90, 93, false}, {91, 92, 0, 0, false}, {92, 88, 0, 0, false},
    // Resort, Iceburg, Water Factory, Forzan, the tower, Fort Twellev.
    {85, 93, 0, 0, false}, {93, 95, 0, 0, false}, {95, 96, 0, 0, false}, {96, 97, 0, 0, false},
    {97, 98, 0, 0, false}, {98, 99, 0, 0, false}, {97, 100, 0, 0, false}, {94, 93, 0, 0, false},
    // Iceburg: the lane north from the pump house to the rooms of the Oxygen Pack.
    {99, 100, 56, 59, false},
    {101, 102, 0, 0, false}, {102, 103, 0, 0, false}, {103, 104, 0, 0, false},
    {102, 116, 0, 0, false}, {116, 115, 0, 0, false}, {115, 113, 0, 0, false},
    // The way home after SFlag 12: the warpstone of map 161 lands on map 114.
    {113, 114, 0, 0, false},
    {113, 112, 0, 0, false}, {112, 117, 0, 0, false}, {117, 120, 0, 0, false},
    {120, 121, 0, 0, false}, {121, 122, 0, 0, false}, {122, 123, 0, 0, false},
    {123, 124, 0, 0, false}, {124, 127, 0, 0, false}, {123, 125, 0, 0, false},
    {125, 126, 0, 0, false},
    // Nevica, G. West, Wood Continent.
    {127, 128, 0, 0, false}, {128, 129, 24, 27, false}, {129, 130, 0, 0, false},
    {130, 131, 0, 0, false}, {131, 132, 0, 0, false}, {132, 133, 0, 0, false},
    {133, 134, 0, 0, false}, {134, 135, 0, 0, false}, {135, 138, 0, 0, false},
    {138, 140, 0, 0, false}, {140, 141, 0, 0, false}, {141, 142, 0, 0, false},
    // The desert's north-east corner: its guide speaks of the Wood Continent ahead.
    {139, 140, 0, 0, false},
    // Bizad, Plurale, Lochofztsk, Sauraqia.
    {95, 147, 0, 0, false}, {147, 143, 0, 0, false}, {143, 144, 0, 0, false},
    {143, 146, 0, 0, false}, {144, 145, 0, 0, false}, {145, 151, 0, 0, false},
    {146, 150, 0, 0, false}, {150, 151, 0, 0, false}, {151, 152, 0, 0, false},
    {152, 154, 0, 0, false}, {154, 155, 0, 0, false}, {155, 156, 0, 0, false},
    {156, 157, 0, 0, false}, {157, 153, 0, 0, false}, {153, 158, 0, 0, false},
    {158, 159, 0, 0, false}, {159, 160, 0, 0, false},
    // Zephyl Aerospace Complex: closed to every other region.
    {161, 162, 0, 0, false}, {162, 163, 0, 0, false}, {163, 164, 0, 0, false},
    {164, 165, 0, 0, false}, {165, 166, 0, 0, false}, {166, 169, 0, 0, false},
    {169, 170, 0, 0, false}, {170, 171, 0, 0, false}, {164, 161, 0, 0, false},
    // The Northeast, opened after the credits: the Resort's east edge into the Fisheaux Crevasse.
    {94, 173, 40, 43, false}, {173, 174, 88, 91, false}, {173, 175, 28, 31, false},
    {173, 181, 20, 23, false},
};
// clang-format on

enum class Side { West = 0, North = 1, East = 2, South = 3 };

inline int Opposite(int side) { return (side + 2) % 4; }

// The globe cell next to (row, column) on `side`; false off the globe.
inline bool GlobeNeighbour(int row, int column, int side, int& nRow, int& nColumn) {
  static constexpr int kDx[4] = {-1, 0, 1, 0};
  static constexpr int kDy[4] = {0, -1, 0, 1};
  nRow = row + kDy[side];
  nColumn = column + kDx[side];
  return nRow >= 0 && nRow < kGlobeRows && nColumn >= 0 && nColumn < kGlobeColumns;
}

// Open rows (west/east side) or columns (north/south side) of a crossing. The default land span
// is four cells placed by the two map numbers, so neighbouring crossings do not all meet in the
// middle.
inline void CrossingSpan(const Crossing& c, bool eastWest, int& first, int& last) {
  if (c.first != 0 || c.last != 0) {
    first = c.first;
    last = c.last;
  } else if (c.water) {
    first = eastWest ? kSeaRowFirst : kSeaColumnFirst;
    last = eastWest ? kSeaRowLast : kSeaColumnLast;
  } else if (eastWest) {
    first = 24 + (c.a * 7 + c.b * 13) % 40;
    last = first + 3;
  } else {
    first = 30 + (c.a * 11 + c.b * 5) % 58;
    last = first + 3;
  }
}

// The crossing that opens side `side` of globe cell (row, column), or nullptr when that side is
// sealed (a globe-border side is always sealed).
inline const Crossing* CrossingAt(int row, int column, int side) {
  int nr = 0, nc = 0;
  if (!GlobeNeighbour(row, column, side, nr, nc)) return nullptr;
  const int here = kGlobeTable[row][column];
  const int there = kGlobeTable[nr][nc];
  const bool eastWest = side == 0 || side == 2;
  for (const Crossing& c : kCrossings) {
    if (c.only == 'E' && !eastWest) continue;
    if (c.only == 'S' && eastWest) continue;
    if ((c.a == here && c.b == there) || (c.a == there && c.b == here)) return &c;
  }
  return nullptr;
}

// True when the two maps of an entry are globe neighbours somewhere.
inline bool CrossingIsOnGlobe(const Crossing& c) {
  for (int r = 0; r < kGlobeRows; ++r) {
    for (int col = 0; col < kGlobeColumns; ++col) {
      for (int s = 0; s < 4; ++s) {
        if (CrossingAt(r, col, s) == &c) return true;
      }
    }
  }
  return false;
}

}  // namespace worldgen
