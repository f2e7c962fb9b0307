#include "game/core/startup.h"

#include <chrono>
#include <optional>
#include <string>

#include "game/core/data_dir.h"
#include "game/core/end_of_try.h"
#include "game/core/fatal.h"
#include "game/core/game_state.h"
#include "game/core/random.h"
#include "game/core/saved_game.h"
#include "game/events/event_runner.h"
#include "game/events/speech.h"
#include "game/hazards/beasts.h"
#include "game/hazards/fire.h"
#include "game/hazards/flooding.h"
#include "game/hazards/lifts.h"
#include "game/hazards/sentries.h"
#include "game/hazards/waves.h"
#include "game/player/commands.h"
#include "game/player/inventory.h"
#include "game/player/movement.h"
#include "game/player/tile_effects.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/gamma.h"
#include "game/presentation/music.h"
#include "game/presentation/platform/bmp.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/sound.h"
#include "game/presentation/surfaces.h"
#include "game/world/globe.h"
#include "game/world/load_world.h"

namespace {

bool takesInput = true;
std::optional<uint64_t> startSeed;

struct StartPlacement {
  int map, x, y;
};
std::optional<StartPlacement> startPlacement;

// A new game begun on another map's cell (the editor's play from here): the globe cell the map
// fills first, the character on the cell, and a restart there too.
void ApplyStartPlacement() {
  for (int r = 0; r < kGlobeRows; ++r) {
    for (int c = 0; c < kGlobeColumns; ++c) {
      if (Game.Globe[size_t(r)][size_t(c)] != startPlacement->map) continue;
      Game.GlobePos = PositionPair{float(c), float(r)};
      Game.CurrentMap = int16_t(startPlacement->map);
      Game.PreviousMap = -1;  // from no region, so the region's music and colours start
      Game.PlayerPos = PositionPair{float(startPlacement->x), float(startPlacement->y)};
      Game.Checkpoint = ContinuePoint{startPlacement->x, startPlacement->y, c, r};
      return;
    }
  }
}

struct LoadingStrip {
  bool visible = false;
  bool picturesLoaded = false;
  platform::Surface square;
  platform::Surface wide;
  platform::Surface screen;  // the pictures drawn once; the strip grows on it
  int width = 0;             // of the strip last drawn
};
LoadingStrip strip;

uint8_t startMusicVolume = 60;

void LoadStripPictures() {
  if (strip.picturesLoaded) return;
  strip.picturesLoaded = true;
  // The pictures only decorate the wait; a missing one is left out.
  try {
    strip.square = platform::LoadBmp(DataFile("\\loading_square.bmp"));
  } catch (const platform::BmpError&) {
  }
  try {
    strip.wide = platform::LoadBmp(DataFile("\\loading_wide.bmp"));
  } catch (const platform::BmpError&) {
  }
}

void DrawCentred(platform::Surface& screen, const platform::Surface& picture, int y) {
  if (picture.Empty()) return;
  const int x = (platform::kScreenWidth - picture.Width()) / 2;
  platform::CopyRect(screen, x, y, picture, platform::Rect{0, 0, picture.Width(), picture.Height()},
                     false);
}

// New games start on the island: the first restart point is not the start cell.
void NewGamePlacement() {
  Game.PreviousMap = 1;
  Game.PlayerPos = PositionPair{48, 58};
  Game.Checkpoint = ContinuePoint{20, 64, Round(Game.GlobePos.X), Round(Game.GlobePos.Y)};
}

// Lifts move every tick and carry the character standing on one; a lift that arrives under the
// character picks it up in the same tick.
void RideLifts() {
  uint8_t k = LiftUnderCharacter();
  Frame.RiddenLift = k;
  MoveLifts();
  if (k == 0) {
    k = LiftUnderCharacter();
    Frame.RiddenLift = k;
  }
  if (k != 0) {
    Game.PlayerPos = PositionPair{float(Round(Game.Lifts[k].X)), float(Round(Game.Lifts[k].Y))};
    UpdateCamera();
  }
}

// A wave that strikes the character starts the dying animation.
void WaveStep() {
  if (MoveAllProjies() > 0) {
    Frame.DXMode = kModeDying;
    Frame.EndReason = kReasonWave;
    PlayRandomCry(Game.PlayerPos.X);
  }
}

}  // namespace

void SetStartSeed(uint64_t seed) { startSeed = seed; }

void SetStartPlacement(int map, int x, int y) { startPlacement = StartPlacement{map, x, y}; }
void ClearStartPlacement() { startPlacement.reset(); }

void SetWindowTakesInput(bool takes) { takesInput = takes; }
bool WindowTakesInput() { return takesInput; }

void PumpWindowEvents() { platform::Get().PumpEvents(); }

// Without its display the game would play on unseen, with nobody able to stop it.
static void OpenTheDisplay() {
  if (!platform::Get().OpenDisplay("Velmora"))
    FatalError("the game's window cannot be opened (no display?); the game cannot run without it");
}

void InstallWindowHandlers() {
  platform::Backend& window = platform::Get();
  // While a menu is open the game is paused: keys go to the menu and nowhere else.
  window.handlers.keyDown = [](int keyCode) {
    if (WindowTakesInput() && !MenuTakesKeys()) KeyDown(keyCode);
  };
  window.handlers.keyPress = [](int charCode) {
    if (WindowTakesInput() && !MenuTakesKeys()) KeyPress(charCode);
  };
  window.handlers.paint = [] {
    if (MenuTakesKeys())
      RepaintMenu();
    else
      blt();
  };
  window.handlers.padButton = [](platform::PadButton button) {
    if (WindowTakesInput() && !MenuTakesKeys()) PadButtonDown(button);
  };
}

void SetStartMusicVolume(uint8_t level) { startMusicVolume = level; }

void ShowLoadingStrip(int width) {
  if (Frame.LoopStarted) return;  // the strip belongs to the first load only
  strip.visible = true;
  // A world that loads in a blink shows the strip once; a slow one shows it growing.
  platform::Backend& window = platform::Get();
  if (!window.ReadyForFrame()) return;
  if (!strip.picturesLoaded || width < strip.width) {
    LoadStripPictures();
    strip.screen = platform::Surface(platform::kScreenWidth, platform::kScreenHeight);
    DrawCentred(strip.screen, strip.square, 150);
    DrawCentred(strip.screen, strip.wide,
                150 + (strip.square.Empty() ? 0 : strip.square.Height() + 16));
  }
  strip.width = width;
  // Within one load the strip only grows, so drawing it and its caption over the last one gives
  // the same picture as drawing everything afresh.
  platform::Surface& screen = strip.screen;
  screen.SetFillStyleSolid(true);
  screen.SetFillColor(0x808080);
  screen.SetForeColor(0x808080);
  screen.DrawBox(0, 456, width, 480);
  screen.SetForeColor(0xFFFFFF);
  screen.DrawText(8, 460, "Loading ...");
  window.PresentNow(screen, platform::IdentityRamp());
}

void HideLoadingStrip() {
  strip.visible = false;
  strip.square = platform::Surface();
  strip.wide = platform::Surface();
  strip.screen = platform::Surface();
  strip.width = 0;
  strip.picturesLoaded = false;
}

void FormLoad(bool runFrameLoop) {
  platform::Backend& window = platform::Get();
  // The two boxes say what happens between them: the display is opened.
  window.MessageBox("Opening the display", "Velmora", platform::MessageButtons::Ok,
                    platform::MessageIcon::None);
  OpenTheDisplay();
  window.MessageBox("The display is ready", "Velmora", platform::MessageButtons::Ok,
                    platform::MessageIcon::None);
  InitMusic("\\DedarididU.mid");
  SetMusicVolume(startMusicVolume);
  InitSound();
  Game.Inventory.clear();
  InstallWindowHandlers();

  Game.TriesLeft = 5;
  Randomize(startSeed ? *startSeed
                      : uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
  Frame.XCnt = 0;
  Game.SwitchMemory1 = 2;
  Game.SwitchMemory2 = 1;
  InitGlobe();

  if (!Game.SaveFileName.empty() && Game.SaveFileName[0] != '*') {
    LoadWorld();
    LoadGame(Game.SaveFileName);
    Game.Checkpoint = ContinuePoint{Round(Game.PlayerPos.X), Round(Game.PlayerPos.Y),
                                    Round(Game.GlobePos.X), Round(Game.GlobePos.Y)};
    Game.CurrentMap = MapAtGlobePos();
    Game.PreviousMap = 0;
    GetGlobeData(Game.CurrentMap, Game.PreviousMap);
    UpdateCamera();
    HideLoadingStrip();
    Game.MapReload[size_t(Game.CurrentMap)] = 0;
    Init(runFrameLoop);
    return;
  }
  if (Game.SaveFileName.empty()) {
    Game.PendingMessage = "Dararozura Island";
    Game.GlobePos = PositionPair{0, 0};
    Game.CurrentMap = Game.Globe[0][0];
    NewGamePlacement();
    if (startPlacement) ApplyStartPlacement();
    LoadWorld();
    GetGlobeData(Game.CurrentMap, Game.PreviousMap);
    Game.FrameCount = 0;
    LoadSound("\\windy.wav", 2);
    PlaySound(2, 1, 0, 12000, 0);
    Game.Inventory.push_back("Shock Wave");
  } else if (Game.SaveFileName[0] == '*') {
    Game.PendingMessage = "Dararozura Island";
    Game.SaveFileName.erase(0, 1);
    Game.CurrentMap = 0;
    NewGamePlacement();
    Game.CurrentMap = MapAtGlobePos();
    LoadWorld();
    GetGlobeData(Game.CurrentMap, Game.PreviousMap);
  }
  HideLoadingStrip();
  Init(runFrameLoop);
}

void Init(bool runFrameLoop) {
  platform::Backend& window = platform::Get();
  OpenTheDisplay();
  Frame.ClipRect = ScreenRect{};
  window.ConfineCursor(true);
  Frame.WindDirection = 4;
  CheckForGammaSupport();
  InitSurfaces();
  SetupGamma();
  SetGamma(Redset(), Greenset(), Blueset());
  Frame.LoopStarted = kTrue;
  Frame.Running = kTrue;
  if (!runFrameLoop) return;
  while (Frame.Running == kTrue && !window.QuitRequested()) {
    RunTick();
    PumpWindowEvents();
  }
  EndIt(kReasonLoopEnded);
}

void RunTick() {
  switch (Frame.DXMode) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
      PlayTick();
      break;
    case kModeQuitPrompt:
      blt();
      break;
    case kModeCredits:
      TheCredits();
      break;
    case kModeFalling:
    case kModeDying: {
      Frame.DyingStep += 1;
      DrawFrame(40, 30, 16, 16, TileSheet, Mainsurf);
      blt();
      Game.FrameCount += 1;
      MoveAllProjies();
      if (Frame.DyingStep == 27) {
        const uint8_t reason =
            Frame.DXMode == kModeFalling ? uint8_t(kReasonFell) : uint8_t(Frame.EndReason);
        Frame.DXMode = kModePlay;
        Frame.DyingStep = 0;
        EndIt(reason);
      }
      break;
    }
    case kModeContinuePrompt:
      ContinuePromptTick();
      break;
    default:
      break;
  }
}

void PlayTick() {
  DrawFrame(40, 30, 16, 16, TileSheet, Mainsurf);
  ShowSpeech();
  blt();
  Game.FrameCount += 1;
  if (!Game.EscapeMode) RideLifts();
  if (BeastTouch() != 0) {
    Frame.DXMode = kModeDying;
    Frame.EndReason = kReasonBeast;
    LoadSound("\\heh.wav", 3);
    PlaySound(3, 0, -100, 16000, 0);
  }
  if (Frame.TimerTicks > 0) {
    Frame.TimerTicks -= 1;
    if (Frame.TimerTicks == 0) Game.PendingMessage = RunAnEvent(52);
  }
  Frame.MoveWindow = kTrue;
  if (Game.FrameCount % 5 == 0 && Frame.DXMode == kModePlay) AutomaticMoves();
  if (!Game.EscapeMode) {
    if (Game.FrameCount % 30 == 0) ToggleFsTiles(Game.CurrentMap);
    if (Game.FrameCount % 75 == 0) FloodCycle(Game.CurrentMap);
  }
  FsUpPush();
  if (Game.FrameCount % 25 == 0 && SpreadFire(Game.CurrentMap, Game.FrameCount) == 1 &&
      !FindItem("Flame Boots")) {
    Frame.DXMode = kModeDying;
    Frame.EndReason = kReasonBurnt;
    LoadSound("\\ahhh.wav", 3);
    PlaySound(3, 0, -100, 20000, 0);
  }
  if (Frame.StepOffset != Frame.StepSpeed * 4) Frame.StepOffset += Frame.StepSpeed;
  switch (Game.FrameCount % 5) {
    case 2:
      Frame.Stepping = kFalse;
      Frame.StepSpeed = 4;
      Frame.StepOffset = 0;
      KeyDownicEvent();
      Frame.StepOffset = Frame.StepSpeed;
      break;
    case 3:
      if (MoveSentries(Game.CurrentMap)) EndIt(kReasonTouched);
      if (RunMachines(Game.CurrentMap)) EndIt(kReasonTouched);
      break;
    case 1:
      if (RunMachines(Game.CurrentMap)) EndIt(kReasonTouched);
      WaveStep();
      if (Frame.DXMode == kModeSteerWave) UpdateCamera();
      break;
    case 4:
      WaveStep();
      KeyDownicEvent();
      if (Frame.DXMode == kModeSteerWave) UpdateCamera();
      break;
    default:
      break;
  }
  Frame.MoveWindow = kFalse;
}
