// Finding the person the character walks into.
#pragma once

#include <cstdint>

// 1 + the index of the last present person of the current map standing exactly on the
// character's cell; 0 when there is none.
int16_t PersonAt();
// The same for any cell of a map.
int16_t PersonAtCell(int map, float x, float y);
