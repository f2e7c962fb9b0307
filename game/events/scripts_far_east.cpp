// The Fisheaux Crevasse, the G. East Cavern, the Vetropic Floodplain, the New Pacific Palace and
// the Island in the Sky: maps 175 to 194.
#include <string>

#include "game/events/medusa.h"
#include "game/events/scripts_common.h"
#include "game/player/tile_effects.h"

using namespace scripts;

const ReactionNeeds kMap175Needs{.WallsBroken = true, .Cells = {Opens(105, 81, 109, 81)}};

std::string Map175(int32_t rv) {
  if (rv != kWallsBroken) return "";
  for (int x = 105; x <= 109; ++x) Cell(x, 81) = Code(kWood);
  GateSound(107);
  Burst(105, 81);
  Burst(109, 81);
  return "";
}

const ReactionNeeds kMap176Needs{
    .Medusa = MedusaNeed::Box,
    .WallsBroken = true,
    .Cells = {Opens(97, 54)},
};

std::string Map176(int32_t rv) {
  if (rv == kWallsBroken) {
    Cell(97, 54) = Code(kTile);
    Burst(97, 54);
  } else if (rv == kMedusa) {
    MedusaShot(true);
  }
  return "";
}

// The tile frees a box and lays soil; a camera flips the green gates.
const ReactionNeeds kMap179Needs{
    .Steps = {Step()},
    .Camera = kAnyCamera,
    .Cells = {Lays(61, 43, "Loose Box"), Opens(61, 14)},
};

std::string Map179(int32_t rv) {
  if (rv == kStep) {
    Cell(61, 43) = "$0";
    Cell(61, 14) = Code(kSoil);
  } else if (IsCamera(rv)) {
    SwitchGates(false, false, true, 179);
  }
  return "";
}

const ReactionNeeds kMap182Needs{.Steps = {Step()}, .Cells = {Opens(116, 74)}};

std::string Map182(int32_t rv) {
  if (rv == kStep) Cell(116, 74) = Code(kWood);
  return "";
}

const ReactionNeeds kMap185Needs{
    .Steps = {Step()},
    .Cells = {Opens(38, 13), CopiesFloor(38, 17)},
};

std::string Map185(int32_t rv) {
  if (rv != kStep) return "";
  StartCountdown(540, 185);
  Cell(38, 13) = Cell(38, 17);
  return "";
}

// The tile opens (8, 34); a camera or the Medusa Box walls it up again.
const ReactionNeeds kMap186Needs{
    .Steps = {Step()},
    .Camera = kAnyCamera,
    .Medusa = MedusaNeed::Box,
    .CameraOrMedusa = true,
    .Cells = {Opens(8, 34), CopiesFloor(8, 32)},
};

std::string Map186(int32_t rv) {
  if (rv == kStep) {
    Cell(8, 34) = Cell(8, 32);
  } else if (rv == kMedusa || IsCamera(rv)) {
    Cell(8, 34) = "1";
  }
  return "";
}

const ReactionNeeds kMap190Needs{.Steps = {Step()}, .Cells = {Opens(51, 80)}};

std::string Map190(int32_t rv) {
  if (rv != kStep) return "";
  Cell(51, 80) = Code(kWood);
  StartCountdown(1200, 190);
  return "";
}

const ReactionNeeds kMap191Needs{.Steps = {Step()}, .Cells = {Opens(50, 84)}};

std::string Map191(int32_t rv) {
  if (rv != kStep) return "";
  Cell(50, 84) = Code(kTile);
  StartCountdown(1200, 191);
  return "";
}

// Every other event only smiles, so a tile anywhere is welcome but not needed.
const ReactionNeeds kMap194Needs{
    .Steps = {Step().NotRequired()},
    .Medusa = MedusaNeed::Box,
    .FireOut = true,
    .Crumbled = true,
    .WallsBroken = true,
    .Cells = {Opens(108, 6), Opens(108, 12), Opens(111, 9)},
};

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
