// The one entry of every scripted reaction: event tiles, cameras, Medusa Boxes, menu answers,
// countdowns, the last fire, crumbling floor or cracked wall of a map, arrivals by stairs.
#pragma once

#include <cstdint>
#include <string>

// Runs the reaction of event number rv on the current map (countdowns: on the map in XCnt) and
// returns the text for PendingMessage, empty when there is nothing to say.
std::string RunAnEvent(int32_t rv);

// The bombardment of map 170: its gun and machine wake up and three bombs fall on random cells
// (columns 5..84, rows firstRow .. firstRow + rowSpan - 1).
void Bombard(int rowSpan, int firstRow);
