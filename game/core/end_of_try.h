// The end of a try (restart at the continue point, the continue prompt, or the end of the game),
// and the credits after the adventure.
#pragma once

#include <cstdint>

// Reasons 2..8 cost a try; the others end the game (throws GameOver after the end message).
void EndIt(uint8_t reason);
// One tick of the continue prompt (DXMode 12).
void ContinuePromptTick();
// One tick of the credits (DXMode 7).
void TheCredits();
