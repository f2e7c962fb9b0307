// Tesphoret Mountain, the Underwaterworld, the Resort, the Ghost Town of Iceburg and the Water
// Factory: maps 85 to 104.
#include <string>

#include "game/events/handler_texts.h"
#include "game/events/scripts_common.h"
#include "game/hazards/fire.h"
#include "game/presentation/sound.h"

using namespace scripts;

std::string Map85(int32_t rv) {
  // Coming down the stairs ends the button's countdown on this side.
  if (rv == kStairs) StartCountdown(0, 85);
  return "";
}

std::string Map86(int32_t rv) {
  if (rv != kStep) return "";
  StartCountdown(650, 86);
  Cell(32, 57) = Code(kEliteWindow);
  Cell(55, 32) = Code(kEliteWindow);
  return "";
}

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

std::string Map94(int32_t rv) {
  if (rv != kStep) return "";
  CellUnderPlayer() = Code(kGrass);
  return "Excellent.  Just as we predicted, you'd land back in the Resort.|"
         "Now, you need to head south and then go onto the Bizad Ice Cap.";
}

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

std::string Map98(int32_t rv) {
  if (rv == kWallsBroken) {
    Cell(61, 15) = Code(kIce);
    GateSound(61);
    return "";
  }
  return rv == kStep ? std::string(kMap98YoullHaveToFind) : "";
}

std::string Map99(int32_t rv) {
  if (rv != kStep || Hinted(15)) return "";
  if (Has("Oxygen Pack")) {
    SetHint(15);
    return std::string(kMap99GoodYouHave);
  }
  return std::string(kMap99Stop);
}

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
