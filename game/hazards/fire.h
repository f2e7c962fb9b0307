// Fire lives in the cells: Blaze and Quickblaze spread into burnable neighbours, embers cool to
// burnt grass. Bombs leave craters and fireballs fields of embers.
#pragma once

#include <cstdint>

// One pass over the fire of `map` at tick `frame`; 1 when the character's cell burns.
int16_t SpreadFire(int map, int32_t frame);
// A bomb centred on (x, y) of the current map; -1 stands for the character's column or row.
void DetonateABomb(int x, int y);
// A fireball centred on (x, y) of the current map; -1 as for bombs.
void MakeFireball(int x, int y);
// Starts a 48-pixel explosion at (x, y) in the first free of the five slots.
void StartExplosion(float x, float y);
