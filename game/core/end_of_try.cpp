/*
 * Ends a try and runs the screens that follow. EndIt charges a try for reasons 2..8 while tries
 * remain, putting the player back at the checkpoint with its colour levels and reloading the
 * world. With no tries left, it hands the frame loop to the continue prompt. Any other reason
 * shuts down sound and the window and throws GameOver. ContinuePromptTick redraws the prompt each
 * tick until it is answered, then reloads the saved game or ends the game through EndIt.
 * TheCredits scrolls the credits one pixel per tick and returns to play after 1088 ticks.
 */
#include "game/core/end_of_try.h"

#include <cmath>
#include <string>

#include "game/core/fatal.h"
#include "game/core/game_state.h"
#include "game/core/saved_game.h"
#include "game/hazards/waves.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/music.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/sound.h"
#include "game/presentation/surfaces.h"
#include "game/world/globe.h"
#include "game/world/load_world.h"

namespace {

// Every wave slot is marked inactive, so no wave carries over into the restarted try or the
// continued game.
void ClearWaves() {
  for (WaveRecord& w : Game.Waves) w.Active = 0;
}

// baseY is the line's screen row before any scrolling.
struct CreditLine {
  int x, baseY;
  const char* text;
};

const CreditLine kCredits[] = {
    {16, 640, "Velmora 4 Staff"},
    {16, 672, "Producer"},
    {316, 672, "Orrick"},
    {16, 704, "Artwork and Graphical Effects"},
    {316, 704, "Orrick"},
    {316, 720, "velmora.example.org"},
    {16, 752, "Music and Sound"},
    {316, 752, "Orrick"},
    {16, 784, "Game Play Design"},
    {316, 784, "Orrick"},
    {16, 816, "Field Design"},
    {316, 816, "Orrick"},
    {16, 848, "Game Writer"},
    {316, 848, "Orrick"},
    {16, 880, "Game Testers"},
    {316, 880, "Orrick"},
    {16, 896, "Thanks to everyone at the Tilewrights' Workshop, workshop.velmora.example.org"},
    {286, 928, "Special Thanks"},
    {286, 960, "workshop.velmora.example.org"},
    {286, 976, "velmora.example.org"},
    {16, 1040, "Congratulations, many blessings, and we hope to see you again...."},
    {16, 1088, "Made with care, 2025 - 2026"},
};

}  // namespace

void EndIt(uint8_t reason) {
  Frame.TimerTicks = 0;
  SetMusicTempo(1.0);
  // Only reasons 2..8 can cost a try; kReasonQuit and kReasonLoopEnded take the game-over branch
  // below.
  const bool costsTry = reason >= kReasonDrowned && reason <= kReasonTouched;
  if (costsTry && Game.TriesLeft > 0) {
    Game.TriesLeft -= 1;
    Game.PlayerPos = PositionPair{float(Game.Checkpoint.X), float(Game.Checkpoint.Y)};
    Game.GlobePos = PositionPair{float(Game.Checkpoint.GlobeX), float(Game.Checkpoint.GlobeY)};
    Game.PreviousMap = Game.CurrentMap;
    // The map is looked up again from the checkpoint's globe cell, and the map being left is
    // passed along as the previous one.
    Game.CurrentMap = MapAtGlobePos();
    GetGlobeData(Game.CurrentMap, Game.PreviousMap);
    Redset() = Round(Game.CheckpointGamma.Red);
    Greenset() = Round(Game.CheckpointGamma.Green);
    Blueset() = Round(Game.CheckpointGamma.Blue);
    LoadWorld();
    Game.MapReload[size_t(Game.CurrentMap)] = 0;
    Game.PendingMessage = Game.TriesLeft > 0
                              ? "You have " + std::to_string(Game.TriesLeft + 1) + " tries left."
                              : "You have one try left.";
    ClearWaves();
    return;
  }
  if (!costsTry) {
    platform::Backend& window = platform::Get();
    window.ConfineCursor(false);
    StopMusic();
    CloseMusic();
    ReleaseSound();
    Game.Inventory.clear();
    window.MessageBox(
        "Time:  " + std::to_string(Game.FrameCount) + "\r\nScore: " + std::to_string(Game.Score),
        "Velmora", platform::MessageButtons::Ok, platform::MessageIcon::None);
    window.CloseDisplay();
    // Nothing after the throw runs, so the music, sound and window are released and the score
    // shown first.
    throw GameOver{reason};
  }
  // A costing reason with no tries left lands here, and the continue prompt runs from the next
  // tick.
  Frame.DXMode = kModeContinuePrompt;
}

void ContinuePromptTick() {
  DrawFrame(40, 30, 16, 16, TileSheet, Mainsurf);
  Mainsurf.DrawBox(16, 200, 656, 216);
  Mainsurf.DrawText(16, 200, "Do you want to continue? (Y/N)");
  blt();
  Game.FrameCount += 1;
  MoveAllProjies();
  // Until ContinueAnswered is set, a tick only redraws the prompt, counts a frame and moves
  // projectiles.
  if (!Frame.ContinueAnswered) return;
  if (!Frame.ContinueYes) {
    EndIt(kReasonQuit);
    return;
  }
  // Yes gives five fresh tries and reloads the saved game. The checkpoint and its colour levels
  // are then taken from where the loaded game stands, so a later lost try returns there.
  Game.TriesLeft = 5;
  LoadGame(Game.SaveFileName);
  Game.PreviousMap = Game.CurrentMap;
  Game.CurrentMap = MapAtGlobePos();
  GetGlobeData(Game.CurrentMap, Game.PreviousMap);
  LoadWorld();
  Game.Checkpoint = ContinuePoint{Round(Game.PlayerPos.X), Round(Game.PlayerPos.Y),
                                  Round(Game.GlobePos.X), Round(Game.GlobePos.Y)};
  Game.CheckpointGamma = GammaTriple{float(Redset()), float(Greenset()), float(Blueset())};
  Game.MapReload[size_t(Game.CurrentMap)] = 0;
  ClearWaves();
  // Both answer flags are cleared so that the next prompt waits for a new answer.
  Frame.ContinueYes = kFalse;
  Frame.ContinueAnswered = kFalse;
  Frame.DXMode = kModePlay;
}

void TheCredits() {
  InitSurfaces();
  Frame.Stepping = kFalse;
  Mainsurf.SetFillColor(0xFF0000);
  Mainsurf.SetFillStyleSolid(true);
  Mainsurf.SetForeColor(0xFFFF);
  Mainsurf.DrawBox(16, 16, 656, 496);
  // Each line rises 16 pixels per scroll unit: at scroll 2.5, the line with baseY 640 is drawn at
  // 640 - 40 = 600.
  const double scroll = Frame.CreditsScroll.ToDouble();
  for (const CreditLine& line : kCredits)
    Mainsurf.DrawText(line.x, Round(line.baseY - 16 * scroll), line.text);
  blt();
  // Currency holds 0.0625 exactly (625 raw), so the threshold of 68 is met after exactly 1088
  // ticks, with no rounding drift.
  Frame.CreditsScroll += Currency(0.0625);
  if (Frame.CreditsScroll >= Currency(68)) {
    // Once the credits end, map 172's cell at 19, 59 gets this text and its reload flag is cleared
    // before play resumes.
    Game.MapCells(172, 19, 59) = "!0Access Card for East Dararozura Door";
    Game.MapReload[172] = 0;
    Frame.DXMode = kModePlay;
  }
}
