// The letter commands of the game window, the throw of the equipped wave, and the suit colour.
#pragma once

#include <cstdint>

#include "game/presentation/platform/platform.h"

// A character typed on the game window (handled between ticks as well as inside them).
void KeyPress(int charCode);
// A gamepad button: the key it stands for, down and typed, as the keyboard would give it. At the
// quit and continue prompts B answers yes (Back retries at the quit prompt) and any other
// button no, since the pad has no letters to type.
void PadButtonDown(platform::PadButton button);
// The Spacebar: throws the equipped wave item into the first free of the player's wave slots.
void ThrowEquipped();
// Recolours the character's suit for what is equipped.
void ColorMeSomehow(int32_t th);
