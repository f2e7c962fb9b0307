// Sentries, wandering people and machines of the current map.
#pragma once

// One turn of every working sentry of the map, then of the people; true when a sentry stands on
// the character.
bool MoveSentries(int map);
// One turn of every working machine of the map; true when a machine stands on the character.
bool RunMachines(int map);
