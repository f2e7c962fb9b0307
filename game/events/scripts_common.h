// The small vocabulary the map scripts are written in (cells, marks, gate sounds, hints, items),
// and the reaction of every scripted map, registered by map_reactions.cpp.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/cells.h"
#include "game/core/game_state.h"
#include "game/player/inventory.h"
#include "world/tile_codes.h"

namespace scripts {

// Event numbers a reaction tells apart.
inline constexpr int32_t kStep = -1;
inline constexpr int32_t kMedusa = -2;
inline constexpr int32_t kCameraBelow = -3;
inline constexpr int32_t kCameraRight = -4;
inline constexpr int32_t kCameraAbove = -5;
inline constexpr int32_t kCameraLeft = -6;
inline constexpr int32_t kFireOut = 51;
inline constexpr int32_t kCrumbled = 53;
inline constexpr int32_t kWallsBroken = 54;
inline constexpr int32_t kStairs = 55;

inline bool IsCamera(int32_t rv) { return rv >= kCameraLeft && rv <= kCameraBelow; }

// The character's exact column and row: event tiles are told apart by them.
inline float X() { return Game.PlayerPos.X; }
inline float Y() { return Game.PlayerPos.Y; }

// Cell (x, y) of map m, or of the current map.
inline CellTextRef CellOn(int m, int x, int y) { return Game.MapCells(m, y, x); }
inline CellTextRef Cell(int x, int y) { return CellOn(Game.CurrentMap, x, y); }
// The cell under the character.
inline CellTextRef CellUnderPlayer() { return CellAt(Game.CurrentMap, Game.PlayerPos); }
// The camera that raised event rv (-3 .. -6), and the Medusa Box the character faces.
inline CellTextRef CameraCell(int32_t rv) {
  return CellAt(Game.CurrentMap, Game.SeenPos[size_t(rv + 6)]);
}
inline CellTextRef MedusaCell() {
  return CellAt(Game.CurrentMap, Game.SeenPos[size_t(Game.Facing & 3)]);
}
inline std::string Code(uint8_t c) { return CodeText(c); }

// Whole numbers as the game writes them, whatever the locale.
inline std::string Number(int32_t n) {
  char buffer[16];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

// The map is read again from its file at the next world load.
inline void Mark(int m) { Game.MapReload[size_t(m)] = 0; }

inline bool Has(std::string_view item) { return FindItem(item, false); }
inline bool Takes(std::string_view item) { return FindItem(item, true); }
inline void Give(std::string item) { Game.Inventory.push_back(std::move(item)); }

// Hints are given once per run.
inline bool Hinted(int k) { return Frame.UiState.HintFlags[size_t(k)] != 0; }
inline void SetHint(int k) { Frame.UiState.HintFlags[size_t(k)] = kTrue; }

inline void StartCountdown(int32_t ticks, int16_t map) {
  Frame.TimerTicks = ticks;
  Frame.XCnt = map;
}

inline void PutPlayer(float x, float y) { Game.PlayerPos = PositionPair{x, y}; }

inline void ActivateSentry(int index) { Game.Sentries[size_t(index)].Active = kTrue; }
inline void PlaceSentry(int index, int map, int x, int y, int32_t shotKind, uint8_t behaviour) {
  Sentry& s = Game.Sentries[size_t(index)];
  s.Pos = Vec3{float(x), float(y), float(map)};
  s.Active = kTrue;
  s.ShotKind = shotKind;
  s.Behaviour = behaviour;
}

// "\curta.wav" at column c; a burst animation at a cell; one frame drawn and shown.
void GateSound(int column);
void Burst(int x, int y);
void DrawAndShowFrame();

}  // namespace scripts

// The reaction of each scripted map to event rv; the text is for the speech box.
std::string Map0(int32_t rv);
std::string Map1(int32_t rv);
std::string Map2(int32_t rv);
std::string Map3(int32_t rv);
std::string Map4(int32_t rv);
std::string Map5(int32_t rv);
std::string Map8(int32_t rv);
std::string Map9(int32_t rv);
std::string Map11(int32_t rv);
std::string Map12(int32_t rv);
std::string Map13(int32_t rv);
std::string Map14(int32_t rv);
std::string Map16(int32_t rv);
std::string Map17(int32_t rv);
std::string Map18(int32_t rv);
std::string Map19(int32_t rv);
std::string Map20(int32_t rv);
std::string Map27(int32_t rv);
std::string Map28(int32_t rv);
std::string Map29(int32_t rv);
std::string Map30(int32_t rv);
std::string Map32(int32_t rv);
std::string Map34(int32_t rv);
std::string Map35(int32_t rv);
std::string Map36(int32_t rv);
std::string Map42(int32_t rv);
std::string Map46(int32_t rv);
std::string Map49(int32_t rv);
std::string Map51(int32_t rv);
std::string Map52(int32_t rv);
std::string Map53(int32_t rv);
std::string Map55(int32_t rv);
std::string Map57(int32_t rv);
std::string Map58(int32_t rv);
std::string Map59(int32_t rv);
std::string Map60(int32_t rv);
std::string Map61(int32_t rv);
std::string Map63(int32_t rv);
std::string Map64(int32_t rv);
std::string Map65(int32_t rv);
std::string Map66(int32_t rv);
std::string Map72(int32_t rv);
std::string Map73(int32_t rv);
std::string Map74(int32_t rv);
std::string Map75(int32_t rv);
std::string Map76(int32_t rv);
std::string Map77(int32_t rv);
std::string Map79(int32_t rv);
std::string Map85(int32_t rv);
std::string Map86(int32_t rv);
std::string Map88(int32_t rv);
// Maps 89 to 92 and 101 to 104 share it.
std::string MapWaterFactory(int32_t rv);
std::string Map94(int32_t rv);
std::string Map96(int32_t rv);
std::string Map97(int32_t rv);
std::string Map98(int32_t rv);
std::string Map99(int32_t rv);
std::string Map100(int32_t rv);
std::string Map106(int32_t rv);
std::string Map107(int32_t rv);
std::string Map111(int32_t rv);
std::string Map112(int32_t rv);
std::string Map116(int32_t rv);
std::string Map117(int32_t rv);
std::string Map128(int32_t rv);
std::string Map132(int32_t rv);
std::string Map139(int32_t rv);
std::string Map140(int32_t rv);
std::string Map141(int32_t rv);
std::string Map143(int32_t rv);
std::string Map146(int32_t rv);
std::string Map152(int32_t rv);
std::string Map153(int32_t rv);
std::string Map156(int32_t rv);
std::string Map159(int32_t rv);
std::string Map160(int32_t rv);
std::string Map161(int32_t rv);
std::string Map163(int32_t rv);
std::string Map166(int32_t rv);
std::string Map170(int32_t rv);
std::string Map171(int32_t rv);
std::string Map172(int32_t rv);
std::string Map175(int32_t rv);
std::string Map176(int32_t rv);
std::string Map179(int32_t rv);
std::string Map182(int32_t rv);
std::string Map185(int32_t rv);
std::string Map186(int32_t rv);
std::string Map190(int32_t rv);
std::string Map191(int32_t rv);
std::string Map194(int32_t rv);
