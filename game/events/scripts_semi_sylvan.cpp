// The Subhojech Building and the Semi-Sylvan Range: maps 27 to 35.
#include <string>

#include "game/events/handler_texts.h"
#include "game/events/scripts_common.h"
#include "game/presentation/sound.h"

using namespace scripts;

// Any step, on any tile of the map, fires the beam.
const ReactionNeeds kMap27Needs{.Steps = {Step()}};

// Every step re-arms wave slot 4, replacing whatever wave held it, so the beam starts again from
// (50, 71) at age 0.
std::string Map27(int32_t rv) {
  if (rv != kStep) return "";
  // A Heat Beam shot down the corridor from the east.
  WaveRecord& w = Game.Waves[4];
  w.Active = kTrue;
  w.Direction = 0;
  w.X = 50;
  w.Y = 71;
  w.Map = 27;
  w.Kind = 6;
  w.FromPlayer = 0;
  w.Age = 0;
  return "";
}

const ReactionNeeds kMap28Needs{
    .Steps = {Step(Column(79)).Has("SFlag 6"), Step(Column(77)).Has("SFlag 6"),
              Step(Column(69)).Has("SFlag 6")},
    .Camera = kCameraNorth,
};

std::string Map28(int32_t rv) {
  // The camera reaction does nothing but call PlayMusk(1).
  if (rv == kCameraAbove) {
    PlayMusk(1);
    return "";
  }
  // Without SFlag 6 none of the three columns speaks; with it, each step repeats its text, since
  // no hint number is set.
  if (rv != kStep || !Has("SFlag 6")) return "";
  if (X() == 79) return std::string(kMap28Wow);
  if (X() == 77)
    return "You should take the pathway to your east to get out of here.|"
           "Doesn't that place give you a creepy feeling.";
  if (X() == 69) return std::string(kMap28IGuessYouDidnt);
  return "";
}

const ReactionNeeds kMap29Needs{.Steps = {Step()}, .FireOut = true, .Cells = {Opens(59, 28)}};

std::string Map29(int32_t rv) {
  if (rv == kFireOut) {
    GateSound(59);
    Cell(59, 28) = "c";
    return "";
  }
  // Any step shows the same text again, because nothing marks it as seen.
  return rv == kStep ? std::string(kMap29AhThereYouAre) : "";
}

const ReactionNeeds kMap30Needs{.Steps = {Step(Column(4)).Has("SFlag 6")}};

std::string Map30(int32_t rv) {
  if (rv == kStep && X() == 4 && Has("SFlag 6")) return std::string(kMap30Congratulations);
  return "";
}

// The race: the tile of row 82 opens the way at (88, 51) and lends a Motorwheel, the tile of row
// 30 a Jet Pack; a camera or a Medusa Box starts the clock.
const ReactionNeeds kMap32Needs{
    .Steps = {Step(Row(82)), Step(Row(30)).Lacks("Jet Pack")},
    .Camera = kAnyCamera,
    .Medusa = MedusaNeed::Box,
    .CameraOrMedusa = true,
    .Cells = {Opens(88, 51), Lays(59, 82, "Motorwheel"), Lays(86, 32, "Jet Pack")},
};

std::string Map32(int32_t rv) {
  // A camera and a Medusa Box both start the same 500-tick clock for map 32.
  if (IsCamera(rv) || rv == kMedusa) {
    StartCountdown(500, 32);
    return "";
  }
  if (rv != kStep) return "";
  if (Y() == 82) {
    // Each step on row 82 reopens (88, 51), but the Motorwheel is laid only for a character
    // without one, so a second is never handed out; the Jet Pack of row 30 follows the same rule.
    Cell(88, 51) = Code(kStick);
    if (!Has("Motorwheel")) Cell(59, 82) = "!0Motorwheel";
  } else if (Y() == 30) {
    if (!Has("Jet Pack")) Cell(86, 32) = "!0Jet Pack";
  }
  return "";
}

const ReactionNeeds kMap34Needs{.Steps = {Step()}};

std::string Map34(int32_t rv) {
  // Each step wakes sentries 15 to 18, four in all.
  if (rv == kStep)
    for (int s = 15; s <= 18; ++s) ActivateSentry(s);
  return "";
}

const ReactionNeeds kMap35Needs{
    .Steps = {Step(Row(49)).Lacks("Jet Pack").Lacks("Raft")},
    .Cells = {Lays(79, 50, "Jet Pack")},
};

std::string Map35(int32_t rv) {
  // A character who already has a Jet Pack or the Raft gets no Jet Pack here.
  if (rv == kStep && Y() == 49 && !Has("Jet Pack") && !Has("Raft")) Cell(79, 50) = "!0Jet Pack";
  return "";
}
