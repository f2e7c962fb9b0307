// Thrown and fired waves: one step of every flying wave, with mirrors, stoppers, the effects of
// each kind on the cells, damage to sentries and machines, and strikes on the character.
#pragma once

#include <cstdint>

#include "game/core/game_state.h"

// Moves every active wave one step; returns the kind of the wave that struck the character in
// this step (the highest slot decides), 0 for none.
int32_t MoveAllProjies();
// Puts a wave fired by a sentry or machine into the first free slot 3..9; returns the slot, or
// the fallback when none is free.
int16_t SpawnWave(Vec3 position, int32_t direction, int32_t kind, int16_t fallback);
