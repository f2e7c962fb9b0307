/*
 * Builds the frame's composition surface and loads the three BMP picture sheets from the data
 * folder, each given its colour key; a later call replaces every surface and sets Game.Equipped to
 * -1 again.
 */
#include "game/presentation/surfaces.h"

#include <string>

#include "game/core/data_dir.h"
#include "game/core/fatal.h"
#include "game/core/game_state.h"
#include "game/presentation/platform/bmp.h"

platform::Surface Mainsurf, TileSheet, CharacterSheet, EffectSheet;

namespace {

// Any exception thrown while reading the BMP ends the game with a message giving the full path and
// the reading error.
platform::Surface LoadSheet(const char* name) {
  const auto path = DataFile(name);
  try {
    return platform::LoadBmp(path);
  } catch (const std::exception& e) {
    FatalError("Cannot load the picture " + path.string() + ": " + e.what());
  }
}

}  // namespace

void InitSurfaces() {
  Game.Equipped = -1;
  Mainsurf = platform::Surface(kMainsurfWidth, kMainsurfHeight);
  Mainsurf.SetFillStyleSolid(true);
  Mainsurf.SetFillColor(0);
  Mainsurf.SetForeColor(0xFFFFFF);
  TileSheet = LoadSheet("\\tileset.bmp");
  TileSheet.SetColorKey(0xFFFF, 0xFFFF);
  CharacterSheet = LoadSheet("\\picme.bmp");
  CharacterSheet.SetColorKey(0, 8);
  EffectSheet = LoadSheet("\\explosion.bmp");
  EffectSheet.SetColorKey(0, 8);
}
