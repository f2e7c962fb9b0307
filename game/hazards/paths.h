// The path table: per map, its lifts and scripted beasts as closed-form functions of the tick
// counter, and the crawlers and cars placed when the character enters the map.
#pragma once

#include <cstdint>
#include <vector>

#include "game/core/game_state.h"

// The shapes a path term can take; u is the argument t / Div + Phase.
enum class PathFn : uint8_t {
  None,
  Sin,
  Cos,
  AbsSin,
  AbsCos,
  Sin2,      // sin(u) squared
  Cos2,      // cos(u) squared
  Sin3,      // sin(u) cubed
  Cos3,      // cos(u) cubed
  MinSin0,   // min(sin(u), 0)
  SinOfSin,  // sin(u + sin(u))
  SinCos,    // sin(u) * cos(t / Div2): a slow swell of a fast swing
  SinSin,    // sin(u) * sin(t / Div2)
  Trap,
  Tri,
  Pulse,
  Saw,
};

// One term Amp * f(t / Div + Phase).
struct PathTerm {
  PathFn Fn = PathFn::None;
  double Amp = 0;
  double Div = 1;
  double Phase = 0;
  double Div2 = 1;
};

// Centre + two terms, or, when CopyOf names a slot, Centre + CopySign * that slot's coordinate.
struct PathCoord {
  double Centre = 0;
  PathTerm First{};
  PathTerm Second{};
  int8_t CopyOf = -1;
  int8_t CopySign = 1;
};

struct PathObject {
  uint8_t Slot = 0;
  PathCoord X, Y;
};

// A crawler (slots 10..14) or car (15..19) put on a cell with a mode when the map is entered.
struct EntryPlacement {
  uint8_t Slot = 0;
  int16_t Column = 0, Row = 0;
  int32_t Mode = 0;
};

struct MapPaths {
  int16_t Map = 0;
  std::vector<PathObject> Lifts;
  std::vector<PathObject> Beasts;
  std::vector<EntryPlacement> Placements;
};

// Every map that has lifts or beasts, in ascending map order.
const std::vector<MapPaths>& PathTable();
// The entry of a map, nullptr when it has neither lifts nor beasts.
const MapPaths* PathsOf(int map);

// One coordinate at time t; copies read the slots already written (in table order).
float PathValue(const PathCoord& c, double t, const PositionPair* slots, bool isX);
// Writes every object of the list into slots[object.Slot].
void ComputePaths(const std::vector<PathObject>& objects, double t, PositionPair* slots);
