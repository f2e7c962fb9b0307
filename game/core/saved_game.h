// Saved games: the state of the cells listed in SavedCells, the items, the time, the score and the
// place, written at SFlags and save points and read to resume or to continue.
#pragma once

#include <string>

#include "game/core/fatal.h"

// A saved game that cannot be written or read. Reading checks the whole file before it changes
// anything, so after this error the running game is exactly as it was. The message names the
// file and, for a bad file, the line.
struct SaveGameError : FatalGameError {
  using FatalGameError::FatalGameError;
};

// Writes SaveDir()/(name + ".vsg") through a temporary file renamed over the old one, so a
// crash never leaves half a save. An empty name keeps only the place and colour levels in memory.
void SaveGame(const std::string& name);
// Reads the file back. An empty name restores the place and colour levels from memory.
void LoadGame(const std::string& name);
