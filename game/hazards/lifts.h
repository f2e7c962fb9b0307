// Lifts: platforms of the current map that carry the character along fixed paths.
#pragma once

#include <cstdint>

// The highest lift number (1..10) on the character's cell, 0 when none.
uint8_t LiftUnderCharacter();
