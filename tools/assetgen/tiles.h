// The tile sheet: 256 codes x 7 region styles x 2 animation frames.
#pragma once

#include "image.h"

namespace assetgen {

constexpr int kTileSheetWidth = 2048;
constexpr int kTileSheetHeight = 448;
constexpr int kStyles = 7;

// True for the codes whose two frames differ (water, fire, machines, ...).
bool IsAnimatedTile(int code);
// One 16 x 16 tile.
Image DrawTile(int code, int style, int frame);
// Where DrawFrame looks for a tile.
int TileX(int code);
int TileY(int code, int style, int frame);
Image MakeTileSheet();

}  // namespace assetgen
