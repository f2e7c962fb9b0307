// The G. West Cavern and Desert, the Wood Continent, the Plurale Grotto, the Bizad Ice Cap and the
// Lochofztsk Fortress: maps 132 to 156.
#include <string>

#include "game/events/handler_texts.h"
#include "game/events/scripts_common.h"
#include "game/hazards/fire.h"
#include "game/presentation/sound.h"

using namespace scripts;

// North of row 45 a tile blows the first Loose Box of the map (in reading order) as a vent.
const ReactionNeeds kMap132Needs{
    .Steps = {Step(Rows(0, 44)), Step(Rows(45, 89))},
    .Tiles = {TileNeed{kLooseBox, "the vent the volcano blows"}},
};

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

const ReactionNeeds kMap139Needs{.Steps = {Step()}};

std::string Map139(int32_t rv) { return rv == kStep ? std::string(kMap139OkOnceYouBoard) : ""; }

const ReactionNeeds kMap140Needs{.WallsBroken = true, .Cells = {Opens(67, 46, 67, 50)}};

std::string Map140(int32_t rv) {
  if (rv != kWallsBroken) return "";
  for (int y = 46; y <= 50; ++y) Cell(67, y) = Code(kWood);
  GateSound(67);
  return "";
}

const ReactionNeeds kMap141Needs{.WallsBroken = true, .Cells = {Opens(101, 32, 101, 36)}};

std::string Map141(int32_t rv) {
  if (rv != kWallsBroken) return "";
  for (int y = 32; y <= 36; ++y) Cell(101, y) = Code(kWood);
  GateSound(101);
  return "";
}

const ReactionNeeds kMap143Needs{.Steps = {Step().Once(19)}};

std::string Map143(int32_t rv) {
  if (rv != kStep || Hinted(19)) return "";
  SetHint(19);
  return std::string(kMap143NowIDontKnow);
}

const ReactionNeeds kMap146Needs{.WallsBroken = true, .Cells = {Opens(28, 11)}};

std::string Map146(int32_t rv) {
  if (rv != kWallsBroken) return "";
  Cell(28, 11) = Code(kGrass);
  Cell(28, 12) = Code(kHole);
  GateSound(28);
  Burst(28, 11);
  return "";
}

const ReactionNeeds kMap152Needs{.Steps = {Step()}};

std::string Map152(int32_t rv) {
  if (rv != kStep) return "";
  CellUnderPlayer() = Code(kIce);
  return std::string(kMap152AheadIs);
}

const ReactionNeeds kMap153Needs{.Steps = {Step()}};

std::string Map153(int32_t rv) {
  if (rv != kStep) return "";
  CellUnderPlayer() = Code(kGrass);
  return std::string(kMap153ThereSeems);
}

const ReactionNeeds kMap156Needs{.WallsBroken = true, .Cells = {Opens(76, 78)}};

std::string Map156(int32_t rv) {
  if (rv != kWallsBroken) return "";
  Cell(76, 78) = Code(kWood);
  GateSound(76);
  Burst(76, 78);
  return "";
}
