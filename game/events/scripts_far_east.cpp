// The Fisheaux Crevasse, the G. East Cavern, the Vetropic Floodplain, the New Pacific Palace and
// the Island in the Sky: maps 175 to 194.
#include <string>

#include "game/events/medusa.h"
#include "game/events/scripts_common.h"
#include "game/player/tile_effects.h"

using namespace scripts;

std::string Map175(int32_t rv) {
  if (rv != kWallsBroken) return "";
  for (int x = 105; x <= 109; ++x) Cell(x, 81) = Code(kWood);
  GateSound(107);
  Burst(105, 81);
  Burst(109, 81);
  return "";
}

std::string Map176(int32_t rv) {
  if (rv == kWallsBroken) {
    Cell(97, 54) = Code(kTile);
    Burst(97, 54);
  } else if (rv == kMedusa) {
    MedusaShot(true);
  }
  return "";
}

std::string Map179(int32_t rv) {
  if (rv == kStep) {
    Cell(61, 43) = "$0";
    Cell(61, 14) = Code(kSoil);
  } else if (IsCamera(rv)) {
    SwitchGates(false, false, true, 179);
  }
  return "";
}

std::string Map182(int32_t rv) {
  if (rv == kStep) Cell(116, 74) = Code(kWood);
  return "";
}

std::string Map185(int32_t rv) {
  if (rv != kStep) return "";
  StartCountdown(540, 185);
  Cell(38, 13) = Cell(38, 17);
  return "";
}

std::string Map186(int32_t rv) {
  if (rv == kStep) {
    Cell(8, 34) = Cell(8, 32);
  } else if (rv == kMedusa || IsCamera(rv)) {
    Cell(8, 34) = "1";
  }
  return "";
}

std::string Map190(int32_t rv) {
  if (rv != kStep) return "";
  Cell(51, 80) = Code(kWood);
  StartCountdown(1200, 190);
  return "";
}

std::string Map191(int32_t rv) {
  if (rv != kStep) return "";
  Cell(50, 84) = Code(kTile);
  StartCountdown(1200, 191);
  return "";
}

std::string Map194(int32_t rv) {
  switch (rv) {
    case kMedusa:
      FireballAtMedusa();
      return "";
    case kWallsBroken:
      Cell(108, 6) = Code(kGrass);
      return "";
    case kFireOut:
      Cell(108, 12) = Code(kGrass);
      return "";
    case kCrumbled:
      Cell(111, 9) = Code(kGrass);
      return "";
    default:
      return " :) ";
  }
}
