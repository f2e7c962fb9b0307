// The items the character carries.
#pragma once

#include <string_view>

// True when the inventory holds the name; with remove, its first occurrence is taken out.
bool FindItem(std::string_view name, bool remove = false);
