// Oddolaxis Hills and the Hotel Adagiododa: maps 2, 3, 4, 5, 8 and 9.
#include <string>

#include "game/events/handler_texts.h"
#include "game/events/medusa.h"
#include "game/events/scripts_common.h"
#include "game/hazards/fire.h"

using namespace scripts;

namespace {

// The Warpstone home appears where the character first arrived, and the guards have gone.
void OpenTheWayHome() {
  CellOn(2, 23, 47) = Code(kWarpstone);
  for (int slot = 4; slot <= 7; ++slot) Game.People[size_t(slot)].Present = 0;
}

// A camera or Medusa Box of the hills burns out and calls a fireball down.
void HillsAlarm(CellTextRef box) {
  box = "~003";
  MakeFireball(88, 69);
}

}  // namespace

// A camera watches the bridge it burns; the hint tiles of row 62 and column 47 (which also lays
// the Warpstone home) must stay apart.
const ReactionNeeds kMap2Needs{
    .Steps = {Step(Row(62)).Lacks("SFlag 1").Once(1), Step(Column(47)),
              Step(Column(81)).Has("SFlag 12")},
    .Camera = kAnyCamera,
    .Cells = {Lays(23, 47, "Warpstone")},
};

std::string Map2(int32_t rv) {
  if (IsCamera(rv)) {
    HillsAlarm(CameraCell(rv));
    return "";
  }
  // A Medusa Box here looks out like the cameras do, from its own cell.
  if (rv == kMedusa) {
    HillsAlarm(MedusaCell());
    return "";
  }
  if (rv != kStep) return "";
  if (Y() == 62) {
    if (!Hinted(1) && !Has("SFlag 1")) {
      SetHint(1);
      return std::string(kMap2HeyHey);
    }
  } else if (X() == 47) {
    if (Hinted(2) || Has("SFlag 1")) {
      if (Has("SFlag 1")) {
        OpenTheWayHome();
        SetHint(5);
      }
    } else {
      SetHint(2);
      return "Yeah, I forgot to tell you to press Spacebar to shoot your Shock Wave.";
    }
  } else if (X() == 81) {
    if (Has("SFlag 12")) DetonateABomb(63, 48);
  }
  return "";
}

const ReactionNeeds kMap3Needs{
    .Steps = {Step(Row(10)).Lacks("SFlag 1").Once(3), Step(Row(39)).Lacks("SFlag 1").Once(4)},
    .FireOut = true,
    .Cells = {Opens(85, 23), CopiesFloor(84, 23)},
};

std::string Map3(int32_t rv) {
  if (rv == kFireOut) {
    GateSound(85);
    Cell(85, 23) = Cell(84, 23);
    return "";
  }
  if (rv != kStep) return "";
  if (Y() == 10) {
    if (!Hinted(3) && !Has("SFlag 1")) {
      SetHint(3);
      return "Ride the skilift to the other side.";
    }
  } else if (Y() == 39) {
    if (!Hinted(4) && !Has("SFlag 1")) {
      SetHint(4);
      return "I hear that you can get bonuses and secret information by getting points.|"
             "Grab as many points as possible, I'd say.";
    }
  }
  return "";
}

// Person 6's "Event" line drops the first bomb; the tile of column 43 the second.
const ReactionNeeds kMap4Needs{
    .Steps = {Step(Anywhere().Except(Column(43))).ByEventLine(6), Step(Column(43))},
    .FireOut = true,
    .Cells = {Opens(58, 83), Opens(58, 85), CopiesFloor(58, 84), CopiesFloor(58, 86)},
};

std::string Map4(int32_t rv) {
  if (rv == kFireOut) {
    Cell(58, 83) = Cell(58, 84);
    Cell(58, 85) = Cell(58, 86);
    GateSound(58);
    return "";
  }
  if (rv != kStep) return "";
  if (X() != 43) {
    DetonateABomb(40, 43);
    return "Let's go!";
  }
  DetonateABomb(43, 47);
  return "";
}

const ReactionNeeds kMap5Needs{.Medusa = MedusaNeed::Box};

std::string Map5(int32_t rv) {
  if (rv == kMedusa) FireballAtMedusa();
  return "";
}

const ReactionNeeds kMap8Needs{.Steps = {Step().Has("SFlag 12")}};

std::string Map8(int32_t rv) {
  if (rv == kStep && Has("SFlag 12")) DetonateABomb(85, 78);
  return "";
}

const ReactionNeeds kMap9Needs{
    .Steps = {Step().Has("SFlag 1").Once(5)},
    .Cells = {LaysOn(2, 23, 47, "Warpstone")},
};

std::string Map9(int32_t rv) {
  if (rv != kStep || !Has("SFlag 1") || Hinted(5)) return "";
  SetHint(5);
  OpenTheWayHome();
  Mark(2);
  return std::string(kMap9Congratulations);
}
