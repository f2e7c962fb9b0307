/*
 * Looks up an item by exact name in Game.Inventory and can remove its first occurrence, leaving
 * any duplicates.
 */
#include "game/player/inventory.h"

#include <algorithm>

#include "game/core/game_state.h"

bool FindItem(std::string_view name, bool remove) {
  auto it = std::find(Game.Inventory.begin(), Game.Inventory.end(), name);
  if (it == Game.Inventory.end()) return false;
  if (remove) Game.Inventory.erase(it);
  return true;
}
