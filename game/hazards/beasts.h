// Beasts: deadly creatures of the current map. Slots 0..9 follow scripted paths, 10..14 are
// crawlers that creep along free cells, 15..19 cars that drive along road tiles.
#pragma once

#include <cstdint>

// One step of every beast of the current map; places crawlers and cars anew when the map
// differs from the one they were placed for.
void MoveBeasts();

// Runs MoveBeasts, then returns 1 + the highest beast number on the character's cell, 0 when
// none.
uint8_t BeastTouch();
