// The Ampsede Sea and the Explicosine Sewage Tunnel: maps 36 to 53.
#include <array>
#include <string>
#include <string_view>

#include "game/events/handler_texts.h"
#include "game/events/scripts_common.h"
#include "game/player/tile_effects.h"

using namespace scripts;

// The place guide: each menu answer describes one place.
std::string Map36(int32_t rv) {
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

std::string Map42(int32_t rv) {
  if (rv == kCrumbled) Cell(57, 11) = "%";
  return "";
}

std::string Map46(int32_t rv) {
  if (rv == kStep && Y() == 32 && Has("SFlag 5"))
    return "At the end of this river is your destination.|"
           "The Nuclavation Base is used to test weapons, so things might get a bit difficult "
           "there.";
  return "";
}

std::string Map49(int32_t rv) {
  if (rv != kStep) return "";
  if (!Has("SFlag 4") && X() == 68) return std::string(kMap49YouCanPush);
  if (!Has("SFlag 6") && X() == 44) return std::string(kMap49TakeThisRiver);
  return "";
}

std::string Map51(int32_t rv) {
  if (rv == kStep) {
    if (Y() == 49 && !Has("Jet Pack")) Cell(6, 52) = "!" + Code(kSewFloor) + "Jet Pack";
  } else if (rv == kFireOut) {
    GateSound(98);
    Cell(98, 63) = Code(kSewFloor);
  }
  return "";
}

// The conveyors of three columns turn round.
std::string Map52(int32_t rv) {
  if (rv != kStep) return "";
  const std::string up = Code(kUConvey), down = Code(kDConvey);
  auto reverse = [&](int x, int fromRow, int toRow) {
    for (int y = fromRow; y <= toRow; ++y) SwapPair(Cell(x, y), up, down, true);
  };
  reverse(28, 14, 61);
  reverse(47, 25, 61);
  reverse(50, 25, 56);
  return "";
}

std::string Map53(int32_t rv) {
  if (rv != kStep) return "";
  GateSound(30);
  Cell(30, 31) = Code(kSewFloor);
  Cell(30, 32) = Code(kSewFloor);
  return "";
}
