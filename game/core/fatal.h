// Data the game cannot run without (a map, a picture, a sound) ends the program with a message
// naming the file. The error travels as an exception so that main shows it and tests can see it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

struct FatalGameError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void FatalError(const std::string& message) { throw FatalGameError(message); }

// Thrown when the game ends normally (the player quit or declined to continue) after the end
// message was shown; main returns on it. `reason` is the reason given to EndIt.
struct GameOver {
  uint8_t reason = 0;
};
