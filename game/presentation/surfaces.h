// The composition surface and the three picture sheets every frame is drawn from.
#pragma once

#include "game/presentation/platform/surface.h"

// Mainsurf is one tile larger than the screen on every side, so the view can slide by a tile.
extern platform::Surface Mainsurf, TileSheet, CharacterSheet, EffectSheet;

inline constexpr int kMainsurfWidth = 672;
inline constexpr int kMainsurfHeight = 512;

// (Re)creates Mainsurf (cleared) and reloads the sheets; unequips the character. A missing or
// unreadable picture ends the game with a message naming the file.
void InitSurfaces();
