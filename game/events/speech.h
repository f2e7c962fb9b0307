// The speech box and on-screen menus. Every text for the player goes through PendingMessage; the
// box shows it two lines at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Picks up PendingMessage, advances the lines every 250 ticks or on Enter, runs "Menu" and
// "Event" lines, and draws the box on Mainsurf. Called on every play tick after DrawFrame.
void ShowSpeech();
// Draws the menu on the screen and waits for the player's choice (arrows and Enter); returns the
// index of the choice. The game is paused meanwhile.
int16_t DoAMenu(const std::string& description, const std::vector<std::string>& choices,
                bool fullScreenie);

// The menu DoAMenu is waiting on, for tools that drive the game from a script (the scenario
// runner answers menus through the keys).
struct OpenMenuView {
  std::vector<std::string> promptLines;
  std::vector<std::string> choices;
  int16_t selected = 0;
};
// nullptr while no menu is open.
const OpenMenuView* OpenMenu();
// True while a menu is open and until the keys typed into it are gone: the window then runs no
// letter command (the game is paused; the menu reads only the arrows and Enter).
bool MenuTakesKeys();
// Shows the open menu again (the window was uncovered); nothing when none is open.
void RepaintMenu();
