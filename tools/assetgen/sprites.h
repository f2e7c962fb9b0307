// Character and effect sheets, and the pictures of the start dialog, loading strip and icons.
#pragma once

#include "image.h"

namespace assetgen {

// The character's suit before anything is equipped: RGB565 word 0x5279.
constexpr Rgb kSuit{80, 76, 200};

Image MakeCharacterSheet();  // picme.bmp, 192 x 112
Image MakeEffectSheet();     // explosion.bmp, 400 x 128
Image MakeTitle();           // 180 x 40
Image MakeLoadingSquare();   // 96 x 96
Image MakeLoadingWide();     // 400 x 48
// Square icons of any size; the data folder keeps a 32 x 32 one for the windows.
Image MakeGameIcon(int size = 32);
Image MakeEditorIcon(int size = 32);

}  // namespace assetgen
