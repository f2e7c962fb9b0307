// The small vocabulary the map scripts are written in (cells, marks, gate sounds, hints, items),
// and the reaction of every scripted map, registered by map_reactions.cpp.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/cells.h"
#include "game/core/game_state.h"
#include "game/events/reaction_needs.h"
#include "game/player/inventory.h"
#include "world/tile_codes.h"

namespace scripts {

// Event numbers a reaction tells apart.
inline constexpr int32_t kStep = -1;
inline constexpr int32_t kMedusa = -2;
// The camera events index SeenPos by rv + 6. kCameraLeft (-6) is direction 0, west, up to
// kCameraBelow (-3), direction 3, south, which is the bit order of CameraSide.
inline constexpr int32_t kCameraBelow = -3;
inline constexpr int32_t kCameraRight = -4;
inline constexpr int32_t kCameraAbove = -5;
inline constexpr int32_t kCameraLeft = -6;
// The positive events 51 and 53 to 55 match the FireOut, Crumbled, WallsBroken and Stairs flags of
// ReactionNeeds.
inline constexpr int32_t kFireOut = 51;
inline constexpr int32_t kCrumbled = 53;
inline constexpr int32_t kWallsBroken = 54;
inline constexpr int32_t kStairs = 55;

// True for -6 to -3 inclusive; kStep (-1) and kMedusa (-2) are not cameras.
inline bool IsCamera(int32_t rv) { return rv >= kCameraLeft && rv <= kCameraBelow; }

// The character's exact column and row: event tiles are told apart by them.
inline float X() { return Game.PlayerPos.X; }
// Reactions test these floats with == against whole columns and rows, as in Y() == 32 or X() ==
// 68.
inline float Y() { return Game.PlayerPos.Y; }

// Cell (x, y) of map m, or of the current map.
inline CellTextRef CellOn(int m, int x, int y) { return Game.MapCells(m, y, x); }
// Both take column then row, and CellOn passes them to Game.MapCells in map, row, column order.
inline CellTextRef Cell(int x, int y) { return CellOn(Game.CurrentMap, x, y); }
// The cell under the character.
inline CellTextRef CellUnderPlayer() { return CellAt(Game.CurrentMap, Game.PlayerPos); }
// The camera that raised event rv (-3 .. -6), and the Medusa Box the character faces.
inline CellTextRef CameraCell(int32_t rv) {
  // Only rv from -6 to -3 gives a SeenPos index from 0 to 3, so call this only when IsCamera(rv).
  return CellAt(Game.CurrentMap, Game.SeenPos[size_t(rv + 6)]);
}
inline CellTextRef MedusaCell() {
  // Facing & 3 keeps the index within 0 to 3; this is the same cell that medusa.cpp treats as the
  // box.
  return CellAt(Game.CurrentMap, Game.SeenPos[size_t(Game.Facing & 3)]);
}
// Cells are written as text, so scripts assign the Code of a tile code, as in Cell(98, 63) =
// Code(kSewFloor).
inline std::string Code(uint8_t c) { return CodeText(c); }

// Whole numbers as the game writes them, whatever the locale.
inline std::string Number(int32_t n) {
  // std::to_chars writes no terminating null and ignores the locale. 16 characters hold any
  // int32_t, whose longest form "-2147483648" has 11. The string is cut at the returned end
  // pointer, so Number(-42) is "-42".
  char buffer[16];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

// The map is read again from its file at the next world load.
inline void Mark(int m) { Game.MapReload[size_t(m)] = 0; }

inline bool Has(std::string_view item) { return FindItem(item, false); }
inline bool Takes(std::string_view item) { return FindItem(item, true); }
// Appends to the end of the inventory without looking for the item, so giving an item already held
// lists it twice.
inline void Give(std::string item) { Game.Inventory.push_back(std::move(item)); }

// Hints are given once per run.
inline bool Hinted(int k) { return Frame.UiState.HintFlags[size_t(k)] != 0; }
// k must be a valid index of HintFlags. The usual pattern is to return early when Hinted(k), then
// call SetHint(k) and speak, as Map143 does with hint 19.
inline void SetHint(int k) { Frame.UiState.HintFlags[size_t(k)] = kTrue; }

inline void StartCountdown(int32_t ticks, int16_t map) {
  // Sets the timer's tick count and stores the map number in Frame.XCnt, overwriting any countdown
  // already set.
  Frame.TimerTicks = ticks;
  Frame.XCnt = map;
}

// Moves the character within the current map only; CurrentMap is left as it was.
inline void PutPlayer(float x, float y) { Game.PlayerPos = PositionPair{x, y}; }

// Only switches the sentry on; its position, shot and behaviour stay as they were, unlike
// PlaceSentry, which sets all of them.
inline void ActivateSentry(int index) { Game.Sentries[size_t(index)].Active = kTrue; }
inline void PlaceSentry(int index, int map, int x, int y, int32_t shotKind, uint8_t behaviour) {
  Sentry& s = Game.Sentries[size_t(index)];
  // The map number rides in the third component: PlaceSentry(2, 74, 10, 20, ...) stores Pos {10,
  // 20, 74}.
  s.Pos = Vec3{float(x), float(y), float(map)};
  s.Active = kTrue;
  s.ShotKind = shotKind;
  s.Behaviour = behaviour;
}

// "\curta.wav" at column c; a burst animation at a cell; one frame drawn and shown.
void GateSound(int column);
// Burst narrows its coordinates to int16_t before passing them on.
void Burst(int x, int y);
void DrawAndShowFrame();

}  // namespace scripts

// The reaction of each scripted map to event rv; the text is for the speech box. Beside each
// reaction, what it needs from its map.
std::string Map0(int32_t rv);
// Each reaction and its needs take effect only once listed in the registry of map_reactions.cpp;
// declaring them here is not enough.
extern const ReactionNeeds kMap0Needs;
std::string Map1(int32_t rv);
extern const ReactionNeeds kMap1Needs;
std::string Map2(int32_t rv);
extern const ReactionNeeds kMap2Needs;
std::string Map3(int32_t rv);
extern const ReactionNeeds kMap3Needs;
std::string Map4(int32_t rv);
extern const ReactionNeeds kMap4Needs;
std::string Map5(int32_t rv);
extern const ReactionNeeds kMap5Needs;
std::string Map8(int32_t rv);
extern const ReactionNeeds kMap8Needs;
std::string Map9(int32_t rv);
extern const ReactionNeeds kMap9Needs;
std::string Map11(int32_t rv);
extern const ReactionNeeds kMap11Needs;
std::string Map12(int32_t rv);
extern const ReactionNeeds kMap12Needs;
std::string Map13(int32_t rv);
extern const ReactionNeeds kMap13Needs;
std::string Map14(int32_t rv);
extern const ReactionNeeds kMap14Needs;
std::string Map16(int32_t rv);
extern const ReactionNeeds kMap16Needs;
std::string Map17(int32_t rv);
extern const ReactionNeeds kMap17Needs;
std::string Map18(int32_t rv);
extern const ReactionNeeds kMap18Needs;
std::string Map19(int32_t rv);
extern const ReactionNeeds kMap19Needs;
std::string Map20(int32_t rv);
extern const ReactionNeeds kMap20Needs;
std::string Map27(int32_t rv);
extern const ReactionNeeds kMap27Needs;
std::string Map28(int32_t rv);
extern const ReactionNeeds kMap28Needs;
std::string Map29(int32_t rv);
extern const ReactionNeeds kMap29Needs;
std::string Map30(int32_t rv);
extern const ReactionNeeds kMap30Needs;
std::string Map32(int32_t rv);
extern const ReactionNeeds kMap32Needs;
std::string Map34(int32_t rv);
extern const ReactionNeeds kMap34Needs;
std::string Map35(int32_t rv);
extern const ReactionNeeds kMap35Needs;
std::string Map36(int32_t rv);
extern const ReactionNeeds kMap36Needs;
std::string Map42(int32_t rv);
extern const ReactionNeeds kMap42Needs;
std::string Map46(int32_t rv);
extern const ReactionNeeds kMap46Needs;
std::string Map49(int32_t rv);
extern const ReactionNeeds kMap49Needs;
std::string Map51(int32_t rv);
extern const ReactionNeeds kMap51Needs;
std::string Map52(int32_t rv);
extern const ReactionNeeds kMap52Needs;
std::string Map53(int32_t rv);
extern const ReactionNeeds kMap53Needs;
std::string Map55(int32_t rv);
extern const ReactionNeeds kMap55Needs;
std::string Map57(int32_t rv);
extern const ReactionNeeds kMap57Needs;
std::string Map58(int32_t rv);
extern const ReactionNeeds kMap58Needs;
std::string Map59(int32_t rv);
extern const ReactionNeeds kMap59Needs;
std::string Map60(int32_t rv);
extern const ReactionNeeds kMap60Needs;
std::string Map61(int32_t rv);
extern const ReactionNeeds kMap61Needs;
std::string Map63(int32_t rv);
extern const ReactionNeeds kMap63Needs;
std::string Map64(int32_t rv);
extern const ReactionNeeds kMap64Needs;
std::string Map65(int32_t rv);
extern const ReactionNeeds kMap65Needs;
std::string Map66(int32_t rv);
extern const ReactionNeeds kMap66Needs;
std::string Map72(int32_t rv);
extern const ReactionNeeds kMap72Needs;
std::string Map73(int32_t rv);
extern const ReactionNeeds kMap73Needs;
std::string Map74(int32_t rv);
extern const ReactionNeeds kMap74Needs;
std::string Map75(int32_t rv);
extern const ReactionNeeds kMap75Needs;
std::string Map76(int32_t rv);
extern const ReactionNeeds kMap76Needs;
std::string Map77(int32_t rv);
extern const ReactionNeeds kMap77Needs;
std::string Map79(int32_t rv);
extern const ReactionNeeds kMap79Needs;
std::string Map85(int32_t rv);
extern const ReactionNeeds kMap85Needs;
std::string Map86(int32_t rv);
extern const ReactionNeeds kMap86Needs;
std::string Map88(int32_t rv);
extern const ReactionNeeds kMap88Needs;
// Maps 89 to 92 and 101 to 104 share it.
std::string MapWaterFactory(int32_t rv);
extern const ReactionNeeds kWaterFactoryNeeds;  // maps 89 to 92, 101 and 102
// Maps 103 and 104 run MapWaterFactory as well, but they are registered with needs of their own.
// The world checks therefore hold them to other requirements than maps 89 to 92, 101 and 102.
extern const ReactionNeeds kMap103Needs;
extern const ReactionNeeds kMap104Needs;
std::string Map94(int32_t rv);
extern const ReactionNeeds kMap94Needs;
std::string Map96(int32_t rv);
extern const ReactionNeeds kMap96Needs;
std::string Map97(int32_t rv);
extern const ReactionNeeds kMap97Needs;
std::string Map98(int32_t rv);
extern const ReactionNeeds kMap98Needs;
std::string Map99(int32_t rv);
extern const ReactionNeeds kMap99Needs;
std::string Map100(int32_t rv);
extern const ReactionNeeds kMap100Needs;
std::string Map106(int32_t rv);
extern const ReactionNeeds kMap106Needs;
std::string Map107(int32_t rv);
extern const ReactionNeeds kMap107Needs;
std::string Map111(int32_t rv);
extern const ReactionNeeds kMap111Needs;
std::string Map112(int32_t rv);
extern const ReactionNeeds kMap112Needs;
std::string Map116(int32_t rv);
extern const ReactionNeeds kMap116Needs;
std::string Map117(int32_t rv);
extern const ReactionNeeds kMap117Needs;
std::string Map128(int32_t rv);
extern const ReactionNeeds kMap128Needs;
std::string Map132(int32_t rv);
extern const ReactionNeeds kMap132Needs;
std::string Map139(int32_t rv);
extern const ReactionNeeds kMap139Needs;
std::string Map140(int32_t rv);
extern const ReactionNeeds kMap140Needs;
std::string Map141(int32_t rv);
extern const ReactionNeeds kMap141Needs;
std::string Map143(int32_t rv);
extern const ReactionNeeds kMap143Needs;
std::string Map146(int32_t rv);
extern const ReactionNeeds kMap146Needs;
std::string Map152(int32_t rv);
extern const ReactionNeeds kMap152Needs;
std::string Map153(int32_t rv);
extern const ReactionNeeds kMap153Needs;
std::string Map156(int32_t rv);
extern const ReactionNeeds kMap156Needs;
std::string Map159(int32_t rv);
extern const ReactionNeeds kMap159Needs;
std::string Map160(int32_t rv);
extern const ReactionNeeds kMap160Needs;
std::string Map161(int32_t rv);
extern const ReactionNeeds kMap161Needs;
std::string Map163(int32_t rv);
extern const ReactionNeeds kMap163Needs;
std::string Map166(int32_t rv);
extern const ReactionNeeds kMap166Needs;
std::string Map170(int32_t rv);
extern const ReactionNeeds kMap170Needs;
std::string Map171(int32_t rv);
extern const ReactionNeeds kMap171Needs;
std::string Map172(int32_t rv);
extern const ReactionNeeds kMap172Needs;
std::string Map175(int32_t rv);
extern const ReactionNeeds kMap175Needs;
std::string Map176(int32_t rv);
extern const ReactionNeeds kMap176Needs;
std::string Map179(int32_t rv);
extern const ReactionNeeds kMap179Needs;
std::string Map182(int32_t rv);
extern const ReactionNeeds kMap182Needs;
std::string Map185(int32_t rv);
extern const ReactionNeeds kMap185Needs;
std::string Map186(int32_t rv);
extern const ReactionNeeds kMap186Needs;
std::string Map190(int32_t rv);
extern const ReactionNeeds kMap190Needs;
std::string Map191(int32_t rv);
extern const ReactionNeeds kMap191Needs;
// The declarations follow the same rising map order as the registry, which ScriptedMaps reports as
// the map order.
std::string Map194(int32_t rv);
extern const ReactionNeeds kMap194Needs;
