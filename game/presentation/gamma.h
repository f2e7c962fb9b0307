// Colour moods: a level -100..100 per channel bends the ramp that every presented frame goes
// through. The ramp is applied by us as a colour transform when the frame is converted for the
// screen, so every display supports it and a screenshot shows it.
#pragma once

#include <cstdint>

#include "game/presentation/platform/platform.h"

void CheckForGammaSupport();
// Keeps the display's own ramp in GammaTable[768..1535]; every new ramp is built from it.
void SetupGamma();
// Stores the three levels without applying them.
void SetGMColors(int32_t r, int32_t g, int32_t b);
// Builds the ramp for the three levels into GammaTable[0..767] and hands it to the display.
void SetGamma(int32_t r, int32_t g, int32_t b);
// The ramp last handed to the display (identity until SetGamma first runs).
platform::GammaRamp CurrentRamp();
