/*
 * Out-of-line script helpers: the gate sound at a column, a burst effect at a cell, and drawing
 * then showing one frame.
 */
#include "game/events/scripts_common.h"

#include "game/presentation/draw_frame.h"
#include "game/presentation/sound.h"
#include "game/presentation/surfaces.h"

namespace scripts {

void GateSound(int column) { PlayCurta(column); }

void Burst(int x, int y) { SpawnEffect1(int16_t(x), int16_t(y)); }

void DrawAndShowFrame() {
  DrawFrame(40, 30, 16, 16, TileSheet, Mainsurf);
  blt();
}

}  // namespace scripts
