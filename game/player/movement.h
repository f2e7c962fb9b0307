// Every move of the character: the keyboard, vehicles, conveyors, rapids, ice, fans and events
// all go through KeyDown with an arrow key code (direction + 37).
#pragma once

#include <cstdint>

// The move routine. Acts only inside the move window of a play tick, in DXMode 0 or 5.
void KeyDown(int keyCode);
// The held-key poll: turns held arrows and the Spacebar into moves and drives the vehicles.
void KeyDownicEvent();
// The moves tiles make on their own, once every five ticks (rapids, conveyors, mudslick, wind,
// ice, the clockwise turn tile).
void AutomaticMoves();
// A raised FSUP tile throws the character back the way it came.
void FsUpPush();
