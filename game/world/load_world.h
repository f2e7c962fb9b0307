// Reading the maps into the live world: edge variants of water and dirt, grass variants, the cells
// a saved game carries, and the sentries, machines and people of each map.
#pragma once

// Reads every map whose MapReload is not -1; the first call (before the frame loop starts) reads
// all 195 and builds SavedCells. A missing or malformed map file ends the program with a message
// naming the file and line.
void LoadWorld();
// Writes the placement table's entries for map n into their slots.
void PlaceObjects(int n);
