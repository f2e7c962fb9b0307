// velmora-sim --replay FILE [--verify]: plays a recorded game headless to its end.
#pragma once

#include <iosfwd>
#include <string>

// Returns 0 when the game was played back (and, with `verify`, ended in the state the recording
// noted), 1 when the end state differs, 2 when the recording cannot be used.
int RunReplay(const std::string& file, bool verify, std::ostream& out);
