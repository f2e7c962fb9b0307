// The three soil kinds flood and dry in turn, one phase every 75 ticks, on the current map.
#pragma once

// Advances the one game-wide phase counter and runs that phase's passes on the map.
void FloodCycle(int map);
