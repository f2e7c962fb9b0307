// The game window: its load handler, the screen set-up and the frame loop with the play tick.
#pragma once

#include <cstdint>

// The window's load handler: message boxes, music and sound, the globe, the world, the new game or
// the saved game; then Init. With runFrameLoop false it stops after the screen set-up, so that a
// test or the scenario runner drives the ticks itself.
void FormLoad(bool runFrameLoop = true);
// Screen set-up and the frame loop (when runFrameLoop).
void Init(bool runFrameLoop = true);
// One pass of the frame loop, chosen by DXMode.
void RunTick();
// The play tick (DXMode 0..5).
void PlayTick();

// While the world loads the window shows a grey strip of this width with "Loading ..." and two
// pictures; hidden before the loop starts.
void ShowLoadingStrip(int width);
void HideLoadingStrip();

// Fixes the seed the load handler gives the random source (otherwise taken from the clock).
void SetStartSeed(uint64_t seed);
// A new game without a saved-game file starts on map `map` (0..194, on the globe) with the
// character at column x, row y, instead of on the island. The map editor's play from here uses it.
void SetStartPlacement(int map, int x, int y);
void ClearStartPlacement();

// The window stops taking keyboard input during a map-edge scroll.
void SetWindowTakesInput(bool takes);
bool WindowTakesInput();
// Lets the window deliver pending key, character and paint events.
void PumpWindowEvents();
// Connects the window's key, character and paint events to the game (done by FormLoad).
void InstallWindowHandlers();

// The music volume the game starts with (60 unless the player's settings say otherwise).
void SetStartMusicVolume(uint8_t level);
