// Sauraqia and the Zephyl Aerospace Complex: maps 159 to 171.
#include <string>

#include "game/events/event_runner.h"
#include "game/events/handler_texts.h"
#include "game/events/medusa.h"
#include "game/events/scripts_common.h"
#include "game/presentation/music.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/sound.h"

using namespace scripts;

const ReactionNeeds kMap159Needs{.Steps = {Step()}, .Medusa = MedusaNeed::Box};

std::string Map159(int32_t rv) {
  // Facing the Medusa Box calls MedusaShot; a step shows the greeting, and a character without a
  // Car Model also gets a reminder as a further line, since the speech box splits text at '|'.
  if (rv == kMedusa) {
    MedusaShot();
    return "";
  }
  if (rv != kStep) return "";
  std::string text(kMap159Whoah);
  if (!Has("Car Model")) text += "|Also, keep your eyes peeled for a Car Model.";
  return text;
}

const ReactionNeeds kMap160Needs{.Steps = {Step().Has("Car Model")}, .Cells = {Opens(95, 33)}};

std::string Map160(int32_t rv) {
  // With a Car Model each step turns (95, 33) into plain tile; without one nothing happens.
  if (rv == kStep && Has("Car Model")) Cell(95, 33) = Code(kTile);
  return "";
}

const ReactionNeeds kMap161Needs{.Steps = {Step()}};

std::string Map161(int32_t rv) {
  if (rv != kStep) return "";
  CellUnderPlayer() = Code(kGrass);
  // The handler's voice barely reaches outer space.
  return ".ey.  C.n y.u.he.r.m.?|Y.u'r. i. o.ter.sp.ce.|.o .o. t.e..ast.SF.a.!";
}

// The tile opens three cells until the countdown closes them; the last crumbling floor lays ice.
const ReactionNeeds kMap163Needs{
    .Steps = {Step()},
    .Crumbled = true,
    .Cells = {Opens(96, 54), Opens(96, 11), Opens(85, 15), Opens(68, 47, 68, 48)},
};

std::string Map163(int32_t rv) {
  // A step starts the 1000-tick clock for map 163 and changes three cells at once; a crumbled
  // floor instead lays ice over (68, 47) and (68, 48).
  if (rv == kStep) {
    StartCountdown(1000, 163);
    Cell(96, 54) = Code(kIce);
    Cell(96, 11) = Code(kIce);
    Cell(85, 15) = Code(kClosedDoor);
  } else if (rv == kCrumbled) {
    Cell(68, 47) = Code(kIce);
    Cell(68, 48) = Code(kIce);
    GateSound(68);
  }
  return "";
}

const ReactionNeeds kMap166Needs{
    .Steps = {Step(Column(84)), Step(Column(69)).Lacks("Motorwheel"),
              Step(Column(26)).Lacks("Motorwheel")},
    .Cells = {Opens(74, 49, 74, 54), Lays(72, 59, "Motorwheel"), Lays(25, 50, "Motorwheel")},
};

std::string Map166(int32_t rv) {
  if (rv != kStep) return "";
  if (X() == 84) {
    // Column 84 lays wood over the six cells (74, 49) to (74, 54); columns 69 and 26 lend a
    // Motorwheel only to a character without one.
    for (int y = 49; y <= 54; ++y) Cell(74, y) = Code(kWood);
  } else if (X() == 69) {
    if (!Has("Motorwheel")) Cell(72, 59) = "!0Motorwheel";
  } else if (X() == 26) {
    if (!Has("Motorwheel")) Cell(25, 50) = "!0Motorwheel";
  }
  return "";
}

const ReactionNeeds kMap170Needs{.Steps = {Step()}};

std::string Map170(int32_t rv) {
  if (rv != kStep) return "";
  // With SFlag 12 each step switches off machines 83 and 84 and sentry 101; without it the step
  // calls Bombard(65, 10) and starts the 1000-tick clock for map 170.
  if (Has("SFlag 12")) {
    Game.Machines[83].Active = 0;
    Game.Machines[84].Active = 0;
    Game.Sentries[101].Active = 0;
    return "";
  }
  Bombard(65, 10);
  StartCountdown(1000, 170);
  return "";
}

// Taking the last SFlag from the core sets the complex to blow up: the way out opens and the
// clock starts.
// Taking the last SFlag opens the way out through maps 170 and 165.
const ReactionNeeds kMap171Needs{
    .Steps = {Step().Has("SFlag 12")},
    .Cells = {OpensOn(170, 8, 78, 8, 81), OpensOn(165, 89, 15, 89, 15),
              OpensOn(165, 99, 15, 99, 15), OpensOn(165, 91, 56, 92, 56),
              OpensOn(165, 91, 61, 92, 61)},
};

std::string Map171(int32_t rv) {
  if (rv != kStep || !Has("SFlag 12")) return "";
  PlayExposion();
  // The explosion sound plays, followed by a 200 ms pause, before the cells of maps 170 and 165
  // change.
  platform::Get().Sleep(200);
  for (int y = 78; y <= 81; ++y) CellOn(170, 8, y) = Code(kConcrete);
  CellOn(165, 89, 15) = "8";
  CellOn(165, 99, 15) = "8";
  CellOn(165, 91, 56) = Code(kIce);
  CellOn(165, 92, 56) = Code(kIce);
  CellOn(165, 91, 61) = Code(kIce);
  CellOn(165, 92, 61) = Code(kIce);
  CellOn(161, 109, 26) = "~300";
  CellOn(166, 76, 61) = "~300";
  // Each map whose cells were changed above, 170, 165, 161 and 166, is passed to Mark.
  Mark(170);
  Mark(165);
  Mark(161);
  Mark(166);
  // The run itself is set up only after every cell is in place: 5000 timer ticks, music tempo 1.4
  // and escape mode on.
  Frame.TimerTicks = 5000;
  SetMusicTempo(1.4);
  Game.EscapeMode = kTrue;
  Frame.XCnt = 171;
  return std::string(kMap171ThisIsAnAutomated);
}
