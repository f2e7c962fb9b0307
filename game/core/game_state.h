// The game's whole run-time state: GameState (the game's module variables) and FrameState (the
// variables of the game window). One instance of each, reachable from every routine; routines
// read and write them directly and pass only small numbers and texts.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/cell_store.h"
#include "game/core/numeric.h"
#include "world/map_file.h"  // kMapCount, kMapRows, kMapColumns
inline constexpr int kGlobeRows = 12;
inline constexpr int kGlobeColumns = 17;

// Flags are Integers holding -1 for true and 0 for false.
inline constexpr int16_t kTrue = -1;
inline constexpr int16_t kFalse = 0;
inline constexpr int16_t Flag(bool b) { return b ? kTrue : kFalse; }

// Modes of the frame loop.
enum DXModeValue : uint8_t {
  kModePlay = 0,
  kModeScrollLeft = 1,
  kModeScrollUp = 2,
  kModeScrollRight = 3,
  kModeScrollDown = 4,
  kModeSteerWave = 5,
  kModeQuitPrompt = 6,
  kModeCredits = 7,
  kModeEvent = 8,
  kModeFalling = 10,
  kModeDying = 11,
  kModeContinuePrompt = 12,
};

// Reasons handed to EndIt. 2..8 cost a try; the others end the game.
enum EndReasonValue : uint8_t {
  kReasonQuit = 1,
  kReasonDrowned = 2,
  kReasonFell = 3,
  kReasonBeast = 4,
  kReasonRetry = 5,
  kReasonBurnt = 6,
  kReasonWave = 7,
  kReasonTouched = 8,
  kReasonLoopEnded = 9,
};

struct Vec3 {
  float X = 0, Y = 0, Map = 0;
};

struct PositionPair {
  float X = 0, Y = 0;
};

struct AnimationSlot {
  float X = 0, Y = 0, Frame = 0;  // Frame 0: the slot is free
};

struct ContinuePoint {
  int32_t X = 0, Y = 0, GlobeX = 0, GlobeY = 0;
};

struct GammaTriple {
  float Red = 0, Green = 0, Blue = 0;
};

struct MemorySaveRecord {
  ContinuePoint Point;
  GammaTriple Gamma;
};

struct WaveRecord {
  float X = 0, Y = 0, Map = 0;
  int32_t Direction = 0;
  int16_t FromPlayer = 0;
  int32_t Kind = 0;
  int16_t Active = 0;
  int16_t Age = 0;
};

struct Sentry {
  Vec3 Pos;
  int32_t Facing = 0;
  int32_t ShotKind = 0;
  int16_t Active = 0;
  uint8_t Behaviour = 0;
  int32_t State = 0;
};

struct Person {
  Vec3 Pos;
  int32_t Facing = 0;
  int32_t Extra = 0;
  int16_t Present = 0;
  uint8_t Wanders = 0;
  std::string Speech;
};

struct Machine {
  Vec3 Pos;
  int32_t Heading = 0;
  int16_t Active = 0;
  int16_t HitPoints = 0;
  int32_t Kind = 0;
  std::string Remains;
  int32_t Phase = 0;
};

// Flooding cycle and beast placement state.
struct CycleStateRecord {
  uint8_t TidePhase = 0;
  std::string TideFrom;
  std::string TideTo;
  int16_t TideRow = 0;
  int16_t TideColumn = 0;
  int32_t BeastMap = 0;
  std::array<int32_t, 20> BeastModes{};
};

struct GameState {
  // World
  MapCellStore MapCells;
  std::array<int16_t, kMapCount> MapReload{};
  std::array<Vec3, 1000> SavedCells{};
  int16_t SavedCellCount = 0;
  std::array<std::array<int16_t, kGlobeColumns>, kGlobeRows> Globe{};  // [row][column]
  PositionPair GlobePos;
  int16_t CurrentMap = 0;
  int16_t PreviousMap = 0;
  int16_t RegionStyle = 0;
  int16_t PreviousRegionStyle = 0;
  std::array<int16_t, kMapCount> RedGatesFlipped{};
  std::array<int16_t, kMapCount> GreenGatesFlipped{};
  std::array<int16_t, kMapCount> BlueGatesFlipped{};
  uint8_t SwitchMemory1 = 2;
  uint8_t SwitchMemory2 = 1;

  // Character and progress
  PositionPair PlayerPos;
  int32_t Facing = 0;
  int32_t Equipped = -1;
  int16_t OnWallTops = 0;
  std::vector<std::string> Inventory;  // in the order received; 1-based in the rules, 0-based here
  int16_t Score = 0;
  int32_t FrameCount = 0;
  uint8_t TriesLeft = 0;
  ContinuePoint Checkpoint;
  GammaTriple CheckpointGamma;
  MemorySaveRecord MemorySave;
  std::string SaveFileName;
  int16_t MusicOff = 0;
  std::string PendingMessage;
  int16_t EscapeMode = 0;

  // Camera
  Currency ViewX;
  Currency ViewY;
  int16_t ViewMoved = 0;
  int16_t MapJustChanged = 0;

  // Objects and animations
  std::array<WaveRecord, 10> Waves{};
  std::array<AnimationSlot, 5> Explosions{};
  std::array<AnimationSlot, 20> EffectsRow1{};
  std::array<AnimationSlot, 20> EffectsRow2{};
  std::array<AnimationSlot, 20> EffectsRow3{};
  std::array<AnimationSlot, 5> EffectsRow4{};
  std::array<Sentry, 125> Sentries{};
  std::array<Person, 51> People{};
  std::array<Machine, 100> Machines{};
  std::array<PositionPair, 11> Lifts{};  // numbered 1..10; element 0 is unused
  std::array<PositionPair, 20> Beasts{};
  CycleStateRecord CycleState;
  std::array<std::string, 4> Seen{};
  std::array<PositionPair, 4> SeenPos{};
};

// Speech box, menu, held-key and countdown-bar state of the game window.
struct UiStateRecord {
  // Held-key poll and vehicles
  int32_t HeldKey = 0;
  int16_t VehicleActive = 0;
  PositionPair Velocity;
  int32_t Fuel = 0;
  // Speech box and menus
  std::vector<std::string> SpeechLines;
  int16_t SpeechState = 0;
  int32_t NextAdvance = 0;
  int32_t LastAdvance = 0;
  std::vector<std::string> MenuChoices;
  int16_t MenuAnswer = 0;
  int32_t SpeechShiftX = 0;
  int32_t SpeechShiftY = 0;
  // Events
  std::array<int16_t, 20> HintFlags{};
  int32_t TrainingStart = 0;
  // Countdown bar
  int32_t TimerLast = 0;
  int32_t TimerMax = 0;
};

struct ScreenRect {
  int32_t Left = 639, Top = 479, Right = 640, Bottom = 480;
};

inline constexpr int kGammaRedset = 1536;
inline constexpr int kGammaGreenset = 1537;
inline constexpr int kGammaBlueset = 1538;
inline constexpr int kGammaSupported = 1539;

struct FrameState {
  uint8_t DXMode = 0;
  int16_t XCnt = 0;
  int32_t TimerTicks = 0;
  int16_t Running = 0;
  int16_t LoopStarted = 0;
  int16_t SurfacesLost = 0;
  int16_t MoveWindow = 0;
  int16_t Stepping = 0;
  int16_t StepOffset = 0;
  int16_t StepSpeed = 0;
  int16_t WindDirection = 0;
  uint8_t RiddenLift = 0;
  int16_t AnimPhase = 0;
  int32_t TransitionStep = 0;
  int16_t TransitionRunning = 0;
  int16_t DyingStep = 0;
  int16_t EndReason = 0;
  int16_t ContinueYes = 0;
  int16_t ContinueAnswered = 0;
  int16_t AdvanceRequested = 0;
  Currency CreditsScroll;
  ScreenRect ClipRect;
  // [0..767] the working ramp, [768..1535] the display's own ramp, [1536..1538] the red, green
  // and blue levels, [1539] whether gamma is supported. Ramp entries are 0..65535, so the table
  // is held in 32-bit entries.
  std::array<int32_t, 1540> GammaTable{};
  UiStateRecord UiState;
};

extern GameState Game;
extern FrameState Frame;

// Puts both records back to their start values (the world's cells become empty texts).
void ResetState();

// The colour levels live inside GammaTable.
inline int32_t& Redset() { return Frame.GammaTable[kGammaRedset]; }
inline int32_t& Greenset() { return Frame.GammaTable[kGammaGreenset]; }
inline int32_t& Blueset() { return Frame.GammaTable[kGammaBlueset]; }

// Small helpers shared by several subsystems.
inline float Clamp3(float a, float lo, float hi) {
  // The middle value of the three.
  if ((a >= lo && a <= hi) || (a <= lo && a >= hi)) return a;
  if ((lo >= a && lo <= hi) || (lo <= a && lo >= hi)) return lo;
  return hi;
}
inline int16_t IsOdd(int32_t n) { return Flag(n % 2 != 0); }
inline int32_t TurnRight(int32_t d) { return (d + 1) % 4; }
inline int32_t ReverseDirection(int32_t d) { return (d + 2) % 4; }
inline int32_t TurnLeft(int32_t d) { return (d + 3) % 4; }
inline int16_t InRange(double a, double b, double c) {
  return Flag((a >= b && a <= c) || (a >= c && a <= b));
}
inline Currency NotAbove0(Currency a) { return a <= Currency(0) ? a : Currency(0); }
inline Currency NotBelow0(Currency a) { return a >= Currency(0) ? a : Currency(0); }
// The map at the current globe position.
int16_t MapAtGlobePos();
