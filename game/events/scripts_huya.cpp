// Huya, the Monica Cave and the Surgerius Facility: maps 55 to 66.
#include <string>

#include "game/events/handler_texts.h"
#include "game/events/medusa.h"
#include "game/events/scripts_common.h"

using namespace scripts;

const ReactionNeeds kMap55Needs{
    .Steps = {Step(Column(16)).Lacks("SFlag 4"),
              Step(Column(73)).Lacks("SFlag 4").Lacks("Jump Boots")},
    .Medusa = MedusaNeed::Box,
};

std::string Map55(int32_t rv) {
  // The Medusa shot is handled before the step checks, so it fires whether or not SFlag 4 is held.
  if (rv == kMedusa) {
    MedusaShot();
    return "";
  }
  // Once SFlag 4 is held, no tile says anything.
  if (rv != kStep || Has("SFlag 4")) return "";
  if (X() == 16) return std::string(kMap55OkWelcome);
  // At column 73 the text appears only while the Jump Boots are missing.
  if (X() == 73 && !Has("Jump Boots")) return std::string(kMap55YouHaventFound);
  return "";
}

const ReactionNeeds kMap57Needs{.Steps = {Step().Lacks("SFlag 4").Once(16)}};

std::string Map57(int32_t rv) {
  // The hint flag is set before the text is returned, so this message appears at most once per
  // hint 16.
  if (rv != kStep || Has("SFlag 4") || Hinted(16)) return "";
  SetHint(16);
  return std::string(kMap57InOrderToGetPast);
}

const ReactionNeeds kMap58Needs{
    .Steps = {Step(Column(10)).Once(17), Step(Column(102)).Once(7)},
    .Crumbled = true,
    .Cells = {Opens(80, 45, 80, 46)},
};

std::string Map58(int32_t rv) {
  // The crumble opens both cells with a single gate sound at column 80.
  if (rv == kCrumbled) {
    GateSound(80);
    Cell(80, 46) = Code(kGrass);
    Cell(80, 45) = Code(kGrass);
    return "";
  }
  if (rv != kStep) return "";
  // Each column has its own hint flag (17 and 7), so either message can appear once, independently
  // of the other.
  if (X() == 10 && !Hinted(17)) {
    SetHint(17);
    return std::string(kMap58KeepYourEyesPeeled);
  }
  if (X() == 102 && !Hinted(7)) {
    SetHint(7);
    return "Hmm...|It appears that you need to remove all of those numbered blocks in the water to "
           "get through.";
  }
  return "";
}

const ReactionNeeds kMap59Needs{.Crumbled = true, .Cells = {Opens(36, 53, 37, 53)}};

std::string Map59(int32_t rv) {
  // Both wood cells are laid together, next to each other on row 53.
  if (rv == kCrumbled) {
    GateSound(36);
    Cell(36, 53) = Code(kWood);
    Cell(37, 53) = Code(kWood);
  }
  return "";
}

const ReactionNeeds kMap60Needs{
    .Steps = {Step()},
    .Crumbled = true,
    .Cells = {Opens(59, 81, 59, 83), Opens(83, 70, 84, 70)},
};

// Crumbling opens two separate spots, the column-59 run of rows 81..83 and (83..84, 70), with one
// gate sound.
std::string Map60(int32_t rv) {
  if (rv == kCrumbled) {
    for (int y = 81; y <= 83; ++y) Cell(59, y) = Code(kWood);
    Cell(83, 70) = Code(kWood);
    Cell(84, 70) = Code(kWood);
    GateSound(59);
    return "";
  }
  if (rv != kStep) return "";
  // Any step here returns one of two texts, depending only on whether the Green Key is held.
  if (Has("Green Key"))
    return "Use the Green Key to open the house to the north that goes to the Sewage Tunnel.";
  return "You should have found a key somewhere by the SFlag.";
}

const ReactionNeeds kMap61Needs{.WallsBroken = true, .Cells = {Opens(43, 13)}};

std::string Map61(int32_t rv) {
  if (rv == kWallsBroken) {
    GateSound(43);
    // The opened cell takes the raw code "8" rather than a Code() value.
    Cell(43, 13) = "8";
  }
  return "";
}

const ReactionNeeds kMap63Needs{
    .FireOut = true,
    .WallsBroken = true,
    .Cells = {Opens(6, 69, 6, 79), Opens(92, 58), Lays(95, 64, "Fiveahead")},
};

std::string Map63(int32_t rv) {
  // Breaking walls opens column 6, rows 69 to 79. Putting the fire out instead clears (92, 58) and
  // lays a Fiveahead at (95, 64).
  if (rv == kWallsBroken) {
    GateSound(6);
    for (int y = 69; y <= 79; ++y) Cell(6, y) = Code(kWood);
  } else if (rv == kFireOut) {
    GateSound(95);
    Cell(92, 58) = Code(kGrass);
    Cell(95, 64) = Code(kFiveahead);
  }
  return "";
}

const ReactionNeeds kMap64Needs{
    .Steps = {Step(Column(5)).Lacks("SFlag 5"), Step(Row(4)).Lacks("SFlag 5")},
};

std::string Map64(int32_t rv) {
  if (rv != kStep || Has("SFlag 5")) return "";
  // The column is tested before the row, so a tile at (5, 4) gives the column-5 text.
  if (X() == 5) return std::string(kMap64InThisRoom);
  if (Y() == 4) return std::string(kMap64SurgeriusBuilding);
  return "";
}

// Any event of the facility sounds its alarm; the guards keep coming back while it rings.
// Every tile sounds the alarm; the one of column 65 also lays the soil by the water.
const ReactionNeeds kMap65Needs{
    .Steps = {Step(Anywhere().Except(Column(65))), Step(Column(65))},
    .Cells = {Opens(115, 46)},
};

std::string Map65(int32_t rv) {
  // The text stays empty unless a tile outside column 65 was stepped on.
  std::string text;
  if (rv == kStep) {
    if (X() != 65) {
      text = "Alert!";
    } else {
      GateSound(115);
      Cell(115, 46) = Code(kSoil);
    }
  }
  // These lines run for every event, not only steps, so each call restarts the countdown and
  // places the four sentries again.
  StartCountdown(860, 65);
  PlaceSentry(26, 65, 109, 63, 1, 4);
  PlaceSentry(27, 65, 109, 70, 1, 3);
  PlaceSentry(28, 65, 54, 22, 1, 2);
  PlaceSentry(29, 65, 63, 22, 1, 5);
  return text;
}

// The tile opens the door of column 19 for a while; the camera north of the corridor wakes the
// sentry.
const ReactionNeeds kMap66Needs{
    .Steps = {Step()},
    .Camera = kCameraNorth,
    .Cells = {Opens(19, 43, 19, 44), CopiesFloor(19, 42), CopiesFloor(19, 45)},
};

std::string Map66(int32_t rv) {
  // The camera case only activates sentry 30; it neither opens the door nor starts a countdown.
  if (rv == kCameraAbove) {
    ActivateSentry(30);
  } else if (rv == kStep) {
    // The step opens the door by copying the floor on either side, row 42 into row 43 and row 45
    // into row 44. A 2000 countdown under id 66 follows.
    Cell(19, 43) = Cell(19, 42);
    Cell(19, 44) = Cell(19, 45);
    StartCountdown(2000, 66);
  }
  return "";
}
