// The Bankoir Sewage Tunnel, Superdsburg and the Northern Woods: maps 11 to 20.
#include <string>

#include "game/events/handler_texts.h"
#include "game/events/scripts_common.h"
#include "game/hazards/fire.h"
#include "game/presentation/platform/platform.h"

using namespace scripts;

namespace {

// The bridge of Superdsburg across row 40.
void LayTheBridge() {
  for (int x = 89; x <= 111; ++x) CellOn(14, x, 40) = Code(kWood);
}

}  // namespace

const ReactionNeeds kMap11Needs{.FireOut = true, .Cells = {Opens(94, 35, 95, 35)}};

std::string Map11(int32_t rv) {
  if (rv == kFireOut) {
    Cell(94, 35) = Code(kConcrete);
    Cell(95, 35) = Code(kConcrete);
    GateSound(94);
  }
  return "";
}

const ReactionNeeds kMap12Needs{.FireOut = true, .Cells = {Lays(90, 79, "C Tele")}};

std::string Map12(int32_t rv) {
  if (rv == kFireOut) {
    Cell(90, 79) = Code(kCTele);
    GateSound(90);
  }
  return "";
}

// The camera at the door lets only the bearer of the second SFlag in.
const ReactionNeeds kMap13Needs{
    .Camera = kAnyCamera,
    .Cells = {Opens(63, 64, 64, 64), CopiesFloor(63, 65), CopiesFloor(64, 65)},
};

std::string Map13(int32_t rv) {
  if (!IsCamera(rv)) return "";
  if (!Has("SFlag 2")) return "Access Denied.";
  Cell(63, 64) = Cell(63, 65);
  Cell(64, 64) = Cell(64, 65);
  return "";
}

// Any event tile lays the bridge; facing the Medusa Box of the shrine bridges its pond.
const ReactionNeeds kMap14Needs{
    .Steps = {Step()},
    .Medusa = MedusaNeed::Box,
    .Cells = {Opens(89, 40, 111, 40), Opens(40, 73, 42, 73)},
};

std::string Map14(int32_t rv) {
  if (rv == kStep) {
    LayTheBridge();
  } else if (rv == kMedusa) {
    for (int x = 40; x <= 42; ++x) Cell(x, 73) = Code(kWood);
  }
  return "";
}

const ReactionNeeds kMap16Needs{.Steps = {Step()}, .Cells = {OpensOn(14, 89, 40, 111, 40)}};

std::string Map16(int32_t rv) {
  if (rv != kStep) return "";
  Mark(14);
  Mark(17);
  PlaceSentry(11, 17, 59, 50, 1, 5);
  Game.Sentries[11].Facing = 3;
  LayTheBridge();
  return std::string(kMap16WaitASecond);
}

// The forest trap springs once, when the character comes back with the second SFlag.
// The trap closes the south way out with a copy of a wall and sets the west edge ablaze.
const ReactionNeeds kMap17Needs{
    .Steps = {Step().Has("SFlag 2")},
    .Cells = {Closes(21, 84), CopiesWall(11, 80), Closes(1, 68)},
};

std::string Map17(int32_t rv) {
  if (rv != kStep || !Has("SFlag 2") || Cell(1, 68) == Code(kBlaze)) return "";
  static constexpr int kFireballs[][2] = {{74, 59}, {82, 76}, {44, 64}, {37, 51},
                                          {25, 80}, {5, 65},  {53, 83}, {59, 42}};
  bool first = true;
  for (const auto& f : kFireballs) {
    if (!first) {
      platform::Get().Sleep(300);
      DrawAndShowFrame();
    }
    first = false;
    MakeFireball(f[0], f[1]);
  }
  Cell(21, 84) = Cell(11, 80);
  Cell(1, 68) = Code(kBlaze);
  Game.Sentries[10].Active = 0;
  Game.Sentries[11].Active = 0;
  return std::string(kMap17UhOh);
}

// The Raft appears west of the tile the finder of the third SFlag steps on.
const ReactionNeeds kMap18Needs{
    .Steps = {Step().Has("SFlag 3").Lacks("SFlag 4").Once(9)},
    .Cells = {Lays(36, 65, "Raft")},
};

std::string Map18(int32_t rv) {
  if (rv != kStep || !Has("SFlag 3") || Has("SFlag 4") || Hinted(9)) return "";
  SetHint(9);
  GateSound(36);
  Cell(36, 65) = "!0Raft";
  return std::string(kMap18Ok);
}

// Timed run: the passage stays open until the countdown closes it again.
const ReactionNeeds kMap19Needs{
    .Steps = {Step()},
    .Cells = {Opens(74, 46, 74, 49), Opens(88, 68, 88, 69)},
};

std::string Map19(int32_t rv) {
  if (rv != kStep) return "";
  StartCountdown(1500, 19);
  for (int y = 46; y <= 49; ++y) Cell(74, y) = Code(kTile);
  Cell(88, 68) = Code(kTile);
  Cell(88, 69) = Code(kTile);
  return "Begin!";
}

const ReactionNeeds kMap20Needs{.Steps = {Step()}, .Cells = {Opens(28, 66, 28, 67)}};

std::string Map20(int32_t rv) {
  if (rv != kStep) return "";
  StartCountdown(3000, 20);
  Cell(28, 66) = Code(kTile);
  Cell(28, 67) = Code(kTile);
  return "Begin!";
}
