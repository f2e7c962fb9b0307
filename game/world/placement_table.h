// Where the sentries, machines and people of every map stand, and what they start with. World
// loading writes these into their slots each time it reads the map; the world lint checks them
// against the map files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SentryPlacement {
  int16_t Slot;  // 0..124
  int16_t Map;
  int16_t X, Y;
  int32_t ShotKind;
  uint8_t Behaviour;  // 7 also sets State 4352
  int16_t Active;     // -1 working, 0 switched off until an event switches it on
};

struct MachinePlacement {
  int16_t Slot;  // 0..99
  int16_t Map;
  int16_t X, Y;
  int16_t HitPoints;
  int32_t Kind;  // 80, 112, 128, 144, 160, 176, 192, 208 or 416
  std::string Remains;
  int16_t Active;    // -1 working, 0 until an event switches it on
  bool ResetsPhase;  // also sets Phase to 0
};

struct PersonPlacement {
  int16_t Slot;  // 0..50
  int16_t Map;
  int16_t X, Y;
  uint8_t Wanders;
  bool SetsFacing;  // the two people of map 0 keep whatever Facing they had
  int32_t Facing;
  int32_t Extra;
  std::string Speech;
};

// Each list is ordered by slot, and so by map.
const std::vector<SentryPlacement>& SentryPlacements();
const std::vector<MachinePlacement>& MachinePlacements();
const std::vector<PersonPlacement>& PersonPlacements();
