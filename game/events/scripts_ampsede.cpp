// The Ampsede Sea and the Explicosine Sewage Tunnel: maps 36 to 53.
#include <array>
#include <string>
#include <string_view>

#include "game/events/handler_texts.h"
#include "game/events/scripts_common.h"
#include "game/player/tile_effects.h"

using namespace scripts;

// The place guide: each menu answer describes one place.
// The guide at the seaside shrine answers from his menu.
const ReactionNeeds kMap36Needs{.Answers = {Answers(0, 9, 17)}};

// Event rv is the menu answer, and kMap36Needs expects answers 0 to 9 from person 17. Step, camera
// and other negative events fall to the range test and give no text.
std::string Map36(int32_t rv) {
  // The order must follow the menu's answer numbers: answer 3, for example, gives
  // kMap36SubhojechBuilding.
  static const std::array<std::string_view, 10> kPlaces = {kMap36Huya,
                                                           kMap36Tirchada,
                                                           kMap36Forzan,
                                                           kMap36SubhojechBuilding,
                                                           kMap36SurgeriusBuilding,
                                                           kMap36Tesphoret,
                                                           kMap36FortTwellev,
                                                           kMap36Iceburg,
                                                           kMap36SoutheastOfIceburg,
                                                           kMap36Northeast};
  if (rv < 0 || rv > 9) return "";
  return std::string(kPlaces[size_t(rv)]);
}

const ReactionNeeds kMap42Needs{.Crumbled = true, .Cells = {Opens(57, 11)}};

std::string Map42(int32_t rv) {
  // Writes the cell's text directly once the last crumbling floor is gone; kMap42Needs lists (57,
  // 11) as a cell that opens.
  if (rv == kCrumbled) Cell(57, 11) = "%";
  return "";
}

const ReactionNeeds kMap46Needs{.Steps = {Step(Row(32)).Has("SFlag 5")}};

std::string Map46(int32_t rv) {
  // This test repeats kMap46Needs (row 32, holding "SFlag 5"), and the two must change together
  // for the world checks to stay true.
  if (rv == kStep && Y() == 32 && Has("SFlag 5"))
    return "At the end of this river is your destination.|"
           "The Nuclavation Base is used to test weapons, so things might get a bit difficult "
           "there.";
  return "";
}

const ReactionNeeds kMap49Needs{
    .Steps = {Step(Column(68)).Lacks("SFlag 4"), Step(Column(44)).Lacks("SFlag 6")},
};

std::string Map49(int32_t rv) {
  if (rv != kStep) return "";
  // The text repeats on every step of the column until the flag is held; a step on any other
  // column says nothing.
  if (!Has("SFlag 4") && X() == 68) return std::string(kMap49YouCanPush);
  if (!Has("SFlag 6") && X() == 44) return std::string(kMap49TakeThisRiver);
  return "";
}

const ReactionNeeds kMap51Needs{
    .Steps = {Step(Row(49)).Lacks("Jet Pack")},
    .FireOut = true,
    .Cells = {Lays(6, 52, "Jet Pack"), Opens(98, 63)},
};

std::string Map51(int32_t rv) {
  if (rv == kStep) {
    // Every step on row 49 rewrites the cell at (6, 52) with the Jet Pack for as long as the
    // character lacks it.
    if (Y() == 49 && !Has("Jet Pack")) Cell(6, 52) = "!" + Code(kSewFloor) + "Jet Pack";
  } else if (rv == kFireOut) {
    GateSound(98);
    Cell(98, 63) = Code(kSewFloor);
  }
  return "";
}

// The conveyors of three columns turn round.
const ReactionNeeds kMap52Needs{
    .Steps = {Step()},
    .Cells = {TurnsConveyors(28, 14, 28, 61), TurnsConveyors(47, 25, 47, 61),
              TurnsConveyors(50, 25, 50, 56)},
};

std::string Map52(int32_t rv) {
  if (rv != kStep) return "";
  const std::string up = Code(kUConvey), down = Code(kDConvey);
  auto reverse = [&](int x, int fromRow, int toRow) {
    // Each step swaps the up and down conveyors again, so a second step turns them back. The rows
    // are inclusive and match the rectangles in kMap52Needs.
    for (int y = fromRow; y <= toRow; ++y) SwapPair(Cell(x, y), up, down, true);
  };
  reverse(28, 14, 61);
  reverse(47, 25, 61);
  reverse(50, 25, 56);
  return "";
}

const ReactionNeeds kMap53Needs{.Steps = {Step()}, .Cells = {Opens(30, 31, 30, 32)}};

std::string Map53(int32_t rv) {
  if (rv != kStep) return "";
  GateSound(30);
  Cell(30, 31) = Code(kSewFloor);
  Cell(30, 32) = Code(kSewFloor);
  return "";
}
