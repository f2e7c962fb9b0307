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

// Writes SaveDir()/(name + ".vsg") through a temporary file, flushed to the disk and renamed over
// the old one, so that a kill or a power cut never leaves half a save; a write that fails throws
// SaveGameError and leaves the old save as it was. An empty name keeps only the place and colour
// levels in memory.
void SaveGame(const std::string& name);
// SaveGame at a continue point: a save that cannot be written does not stop the game; the reason
// goes to standard error and the result is false (the caller tells the player).
bool SaveAtContinuePoint(const std::string& name);
inline constexpr const char* kNotSavedMessage = "The game was not saved.";

// The moments of writing a save, for tests that stop a save part way.
enum class SaveStep { Created, Wrote, Flushed, Renamed };
// Called at each moment (nullptr: nothing is called).
void SetSaveWriteObserver(void (*observer)(SaveStep));
// Reads the file back. An empty name restores the place and colour levels from memory.
void LoadGame(const std::string& name);
