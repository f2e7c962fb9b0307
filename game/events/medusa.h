// What a Medusa Box does when the character faces it: a Shock Wave from the box, or a fireball on
// it. Map reactions call these with SeenPos(Facing) naming the box.
#pragma once

// Fires the box's Shock Wave from slot 9 toward the character when that slot is free, already one
// cell on its way; plugSound swaps the box's own zap for the plug sound.
void MedusaShot(bool plugSound = false);
// A fireball centred on the box.
void FireballAtMedusa();
