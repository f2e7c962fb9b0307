// Frame composition, the camera and presenting the finished frame.
#pragma once

#include <cstdint>

#include "game/presentation/platform/platform.h"
#include "game/presentation/platform/surface.h"

// Composes one frame of `columns` x `rows` tiles (plus a one-tile border) onto `target`.
void DrawFrame(int columns, int rows, int tileWidth, int tileHeight,
               const platform::Surface& source, platform::Surface& target);

struct TileSourceResult {
  int32_t U;          // code x 16: the tile's offset in the sheet
  bool FromPrevious;  // drawn from the map being scrolled away from
};
// The tile for view cell (x, y); position 1 is the top character, 2 what lies beneath it.
TileSourceResult TileSource(int x, int y, int map, int previousMap, int position);

// Presents Mainsurf's view on the screen (with the view slide, quit strip and countdown bar).
void blt();
// Places ViewX and ViewY on the camera's subject.
void UpdateCamera();
// -1 while the game still owns the display.
int16_t ExModeActive();

void SpawnEffect1(int16_t x, int16_t y);
void SpawnEffect2(int16_t x, int16_t y);
void SpawnEffect3(int16_t x, int16_t y);
// Also cries out at column x when it found a free slot.
void SpawnEffect4(int16_t x, int16_t y);

// The 640 x 480 frame last handed to the display, before gamma.
const platform::Surface& BackBuffer();
