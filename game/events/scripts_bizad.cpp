// The G. West Cavern and Desert, the Wood Continent, the Plurale Grotto, the Bizad Ice Cap and the
// Lochofztsk Fortress: maps 132 to 156.
#include <string>

#include "game/events/handler_texts.h"
#include "game/events/scripts_common.h"
#include "game/hazards/fire.h"
#include "game/presentation/sound.h"

using namespace scripts;

std::string Map132(int32_t rv) {
  if (rv != kStep) return "";
  if (Y() >= 45) return std::string(kMap132MakeYourWay);
  // The volcano blows the first box-shaped vent it finds.
  PlayExposion();
  const CellHit vent = FindCellTop("$", 132, PositionPair{-1, -1}, 0, 0);
  StartExplosion(vent.Column, vent.Row);
  CellOn(132, vent.Column, vent.Row) = Code(kQuickblaze);
  return "";
}

std::string Map139(int32_t rv) { return rv == kStep ? std::string(kMap139OkOnceYouBoard) : ""; }

std::string Map140(int32_t rv) {
  if (rv != kWallsBroken) return "";
  for (int y = 46; y <= 50; ++y) Cell(67, y) = Code(kWood);
  GateSound(67);
  return "";
}

std::string Map141(int32_t rv) {
  if (rv != kWallsBroken) return "";
  for (int y = 32; y <= 36; ++y) Cell(101, y) = Code(kWood);
  GateSound(101);
  return "";
}

std::string Map143(int32_t rv) {
  if (rv != kStep || Hinted(19)) return "";
  SetHint(19);
  return std::string(kMap143NowIDontKnow);
}

std::string Map146(int32_t rv) {
  if (rv != kWallsBroken) return "";
  Cell(28, 11) = Code(kGrass);
  Cell(28, 12) = Code(kHole);
  GateSound(28);
  Burst(28, 11);
  return "";
}

std::string Map152(int32_t rv) {
  if (rv != kStep) return "";
  CellUnderPlayer() = Code(kIce);
  return std::string(kMap152AheadIs);
}

std::string Map153(int32_t rv) {
  if (rv != kStep) return "";
  CellUnderPlayer() = Code(kGrass);
  return std::string(kMap153ThereSeems);
}

std::string Map156(int32_t rv) {
  if (rv != kWallsBroken) return "";
  Cell(76, 78) = Code(kWood);
  GateSound(76);
  Burst(76, 78);
  return "";
}
