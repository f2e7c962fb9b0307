// What the start dialog hands the game: the saved-game name and whether music plays. Kept apart
// from the dialog itself so that the program's main needs no widget headers.
#pragma once

#include <string>

struct StartChoice {
  std::string saveFileName;  // empty, a name to resume, or "*" and a name still to be created
  bool musicOff;
  bool started;  // false when the player closed the dialog instead of starting
};

// What the dialog shows at first: the music box and the saved game chosen last time.
struct StartDefaults {
  bool musicOff = false;
  std::string lastGame;
};

// Shows the start dialog (creating the application object when there is none) and returns the
// player's choice when Start is accepted or the window is closed.
StartChoice RunStartDialog(int& argc, char** argv, const StartDefaults& defaults = {});
