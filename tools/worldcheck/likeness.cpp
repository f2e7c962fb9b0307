// No two maps alike: of the cells that are not plain floor, by kind and position, no map shares
// more than kMaxLikeness with another (the shared cells over the cells either has).
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/worldcheck/check_support.h"

namespace worldcheck {
namespace {

// The kinds a cell counts as; 0 is plain floor, which does not count.
enum CellKind : uint8_t {
  kFloorKind,
  kBarrierKind,  // walls, trees, cliffs, bricks
  kWaterKind,
  kHoleKind,
  kMoverKind,   // fences, arrows, rapids, conveyors, ice, crumbling and rising floors
  kGateKind,    // switches, gates, locks, doors, passgates, Restricts
  kObjectKind,  // chests, signs, event tiles, stairs, warps, teleports, boxes, mirrors, sensors
  kFireKind,
  kRoadKind,
  kKindCount,
};

CellKind KindOf(const std::string& cell) {
  const uint8_t t = Top(cell);
  if (InWaterFamily(t) || TopTest(cell, kRaftWater)) return kWaterKind;
  if (TopTest(cell, kHoleSet)) return kHoleKind;
  if (TopTest(cell, kBurning)) return kFireKind;
  if (t >= kRoadIntersection && t <= kRoadHorizontal) return kRoadKind;
  if ((t >= kFenceFirst && t <= kFenceLast) || (t >= kLowFenceFirst && t <= kLowFenceLast) ||
      (t >= kArrL && t <= kRTurn) || (t >= kLConvey && t <= kDConvey) || t == kIce ||
      (t >= kOnce && t <= kThrice) || t == kFsDown || t == kFsUp || t == kMudslick)
    return kMoverKind;
  if ((t >= kRedDown && t <= kGreenSwitch) || (t >= kRedLock && t <= kClosedDoor) ||
      t == kOpenDoor || t == kPassgate || t == kRestrict || t == kOpenDblDoors ||
      t == kClosedDblDoors || t == kClosedSlidedoor || t == kOpenSlidedoor ||
      t == kClosedEliteDoor || t == kOpenEliteDoor)
    return kGateKind;
  if (t == kChest || t == kSign || t == kEvent || t == kHiddenEvent || t == kSavePoint ||
      t == kWarpstone || t == kUpstair || t == kDownstair || (t >= kYTele && t <= kMTele) ||
      t == kLooseBox || t == kMetalBox || t == kMirror || t == kCurvedMirror || t == kMirrorBlock ||
      t == kFan || t == kCameraBox || t == kMedusaBox || t == kFiveahead || t == kCrackedWall)
    return kObjectKind;
  if (TopTest(cell, kObstacleCore)) return kBarrierKind;
  return kFloorKind;
}

constexpr int kWords = (kMapColumns * kMapRows + 63) / 64;

// One bit per cell for each kind that counts.
struct Signature {
  std::array<std::array<uint64_t, kWords>, kKindCount> bits{};
  int count = 0;
};

Signature SignatureOf(const MapGrid& g) {
  Signature s;
  for (int y = 0; y < kMapRows; ++y)
    for (int x = 0; x < kMapColumns; ++x) {
      const CellKind k = KindOf(g[size_t(y)][size_t(x)]);
      if (k == kFloorKind) continue;
      const int i = y * kMapColumns + x;
      s.bits[k][size_t(i / 64)] |= uint64_t(1) << (i % 64);
      ++s.count;
    }
  return s;
}

double LikenessOf(const Signature& a, const Signature& b) {
  int shared = 0;
  for (int k = kFloorKind + 1; k < kKindCount; ++k)
    for (int w = 0; w < kWords; ++w)
      shared += std::popcount(a.bits[size_t(k)][size_t(w)] & b.bits[size_t(k)][size_t(w)]);
  const int either = a.count + b.count - shared;
  return either == 0 ? 1.0 : double(shared) / double(either);
}

}  // namespace

double Likeness(const MapGrid& a, const MapGrid& b) {
  const auto sa = std::make_unique<Signature>(SignatureOf(a));
  const auto sb = std::make_unique<Signature>(SignatureOf(b));
  return LikenessOf(*sa, *sb);
}

void CheckLikeness(const Context& c) {
  std::vector<std::unique_ptr<Signature>> sig(kMapCount);
  for (int n = 0; n < kMapCount; ++n)
    if (c.Grid(n)) sig[size_t(n)] = std::make_unique<Signature>(SignatureOf(*c.Grid(n)));
  for (int a = 0; a < kMapCount; ++a)
    for (int b = a + 1; b < kMapCount; ++b) {
      if (!sig[size_t(a)] || !sig[size_t(b)] || (!c.Wants(a) && !c.Wants(b))) continue;
      const double l = LikenessOf(*sig[size_t(a)], *sig[size_t(b)]);
      if (l <= kMaxLikeness) continue;
      const int percent = int(std::lround(l * 100));
      // Reported on the lower map of the pair (or on the map asked about).
      const int on = c.Wants(a) ? a : b, other = on == a ? b : a;
      c.out.push_back(Finding{Kind::Similar, on, -1, -1, "like map " + std::to_string(other),
                              "map " + std::to_string(on) + " is like map " +
                                  std::to_string(other) + ": " + std::to_string(percent) +
                                  "% of their not-plain-floor cells are the same (at most " +
                                  std::to_string(int(kMaxLikeness * 100)) + "%)"});
    }
}

}  // namespace worldcheck
