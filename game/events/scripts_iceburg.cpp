// Tesphoret Mountain, the Underwaterworld, the Resort, the Ghost Town of Iceburg and the Water
// Factory: maps 85 to 104.
#include <string>

#include "game/events/handler_texts.h"
#include "game/events/scripts_common.h"
#include "game/hazards/fire.h"
#include "game/presentation/sound.h"

using namespace scripts;

// Coming down the stairs from the courtyard keeps the button's passage open.
const ReactionNeeds kMap85Needs{.Stairs = true};

std::string Map85(int32_t rv) {
  // Coming down the stairs ends the button's countdown on this side.
  if (rv == kStairs) StartCountdown(0, 85);
  return "";
}

// The trap closes two windows for a while; the countdown copies the floor beside them back.
const ReactionNeeds kMap86Needs{
    .Steps = {Step()},
    .Cells = {Closes(32, 57), Closes(55, 32), CopiesFloor(33, 57), CopiesFloor(56, 32)},
};

std::string Map86(int32_t rv) {
  if (rv != kStep) return "";
  StartCountdown(650, 86);
  Cell(32, 57) = Code(kEliteWindow);
  Cell(55, 32) = Code(kEliteWindow);
  return "";
}

// The button (any tile but column 118) opens the passage of map 85 for a while; the tile of column
// 118 opens the secret door across the east edge.
const ReactionNeeds kMap88Needs{
    .Steps = {Step(Anywhere().Except(Column(118))), Step(Column(118))},
    .Cells = {OpensOn(85, 115, 3, 115, 4), OpensOn(88, 119, 17, 119, 17), OpensOn(85, 0, 17, 0, 17),
              CopiesFloorOn(88, 102, 20)},
};

std::string Map88(int32_t rv) {
  if (rv != kStep) return "";
  Mark(85);
  if (X() != 118) {
    CellOn(85, 115, 3) = Code(kStick);
    CellOn(85, 115, 4) = Code(kStick);
    StartCountdown(2500, 88);
  } else {
    // The secret door opens on both sides of the edge.
    const std::string floor = CellOn(88, 102, 20);
    CellOn(88, 119, 17) = floor;
    CellOn(85, 0, 17) = floor;
  }
  return "";
}

// The air supply runs while the character is under water; without the Oxygen Pack the stairs
// lead straight into drowning.
// A tile anywhere under water refills the air; the stairs down need the Oxygen Pack. Neither is
// required of a map. On map 104 a camera north of the character sets a Cracked Wall, and on map
// 103 breaking the last one lays a wooden floor.
const ReactionNeeds kWaterFactoryNeeds{.Steps = {Step().NotRequired()}};
const ReactionNeeds kMap103Needs{
    .Steps = {Step().NotRequired()},
    .WallsBroken = true,
    .Cells = {Opens(51, 78, 56, 78)},
};
const ReactionNeeds kMap104Needs{
    .Steps = {Step().NotRequired()},
    .Camera = kCameraNorth,
    .Cells = {Closes(68, 23)},
};

std::string MapWaterFactory(int32_t rv) {
  const int map = Game.CurrentMap;
  if (map == 104 && rv == kCameraAbove) {
    Cell(68, 23) = Code(kCrackedWall);
  } else if (map == 103 && rv == kWallsBroken) {
    for (int x = 51; x <= 56; ++x) Cell(x, 78) = Code(kWood);
    GateSound(54);
  } else if (rv == kStep) {
    StartCountdown(2000, 89);
  } else if (rv == kStairs) {
    if (Has("Oxygen Pack")) {
      StartCountdown(2000, 89);
    } else {
      PlayMusk(X());
      Frame.DXMode = kModeDying;
      Frame.EndReason = kReasonDrowned;
    }
  }
  return "";
}

const ReactionNeeds kMap94Needs{.Steps = {Step()}};

std::string Map94(int32_t rv) {
  if (rv != kStep) return "";
  CellUnderPlayer() = Code(kGrass);
  return "Excellent.  Just as we predicted, you'd land back in the Resort.|"
         "Now, you need to head south and then go onto the Bizad Ice Cap.";
}

const ReactionNeeds kMap96Needs{
    .Steps = {Step(At(113, 15)), Step(Row(29)).Once(18)},
    .Cells = {Lays(91, 22, "Bomb")},
};

std::string Map96(int32_t rv) {
  if (rv != kStep) return "";
  if (X() == 113 && Y() == 15) {
    if (!Has("Bomb")) Cell(91, 22) = "!ZBomb";
    Cell(113, 15) = Code(kIce);
  } else if (Y() == 29 && !Hinted(18)) {
    SetHint(18);
    return std::string(kMap96WatchOut);
  }
  return "";
}

// Each of these tiles works once: it becomes burnt grass under the character.
const ReactionNeeds kMap97Needs{
    .Steps = {Step(Row(15)), Step(Row(22)), Step(Anywhere().Except(Row(15)).Except(Row(22)))},
};

std::string Map97(int32_t rv) {
  if (rv != kStep) return "";
  std::string text;
  if (Y() == 15) {
    text = kMap97GoEast;
  } else if (Y() == 22) {
    text = kMap97ContinueSouth;
  } else {
    Cell(96, 60) = Code(kArrR);
  }
  CellUnderPlayer() = "%";
  return text;
}

const ReactionNeeds kMap98Needs{.Steps = {Step()}, .WallsBroken = true, .Cells = {Opens(61, 15)}};

std::string Map98(int32_t rv) {
  if (rv == kWallsBroken) {
    Cell(61, 15) = Code(kIce);
    GateSound(61);
    return "";
  }
  return rv == kStep ? std::string(kMap98YoullHaveToFind) : "";
}

const ReactionNeeds kMap99Needs{.Steps = {Step()}};

std::string Map99(int32_t rv) {
  if (rv != kStep || Hinted(15)) return "";
  if (Has("Oxygen Pack")) {
    SetHint(15);
    return std::string(kMap99GoodYouHave);
  }
  return std::string(kMap99Stop);
}

const ReactionNeeds kMap100Needs{
    .Medusa = MedusaNeed::Box,
    .WallsBroken = true,
    .Cells = {Opens(78, 69)},
};

std::string Map100(int32_t rv) {
  if (rv == kWallsBroken) {
    Cell(78, 69) = "%";
    GateSound(78);
    Burst(78, 69);
  } else if (rv == kMedusa) {
    MakeFireball(65, 75);
  }
  return "";
}
