// The letter commands of the game window, the throw of the equipped wave, and the suit colour.
#pragma once

#include <cstdint>

// A character typed on the game window (handled between ticks as well as inside them).
void KeyPress(int charCode);
// The Spacebar: throws the equipped wave item into the first free of the player's wave slots.
void ThrowEquipped();
// Recolours the character's suit for what is equipped.
void ColorMeSomehow(int32_t th);
