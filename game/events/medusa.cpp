#include "game/events/medusa.h"

#include <cstddef>

#include "game/core/cells.h"
#include "game/core/game_state.h"
#include "game/hazards/fire.h"
#include "game/presentation/sound.h"

namespace {

// The box the character faces: only four lines of sight exist.
PositionPair BoxPosition() { return Game.SeenPos[size_t(Game.Facing & 3)]; }

}  // namespace

void MedusaShot(bool plugSound) {
  WaveRecord& w = Game.Waves[9];
  if (w.Active != 0) return;
  const PositionPair box = BoxPosition();
  w.Active = kTrue;
  w.Kind = 1;
  w.Map = Game.CurrentMap;
  w.Direction = ReverseDirection(Game.Facing & 3);
  // Slot 9 is never the player's, so the shot can strike as soon as it arrives.
  const PositionPair first = StepPosition(box, w.Direction);
  w.X = first.X;
  w.Y = first.Y;
  if (plugSound) {
    PlayPlug(box.X);
  } else {
    LoadSound("\\kank.wav", 3);
    PlaySound(3, 0, -100, 19000, 0);
  }
}

void FireballAtMedusa() {
  const PositionPair box = BoxPosition();
  MakeFireball(Round(box.X), Round(box.Y));
}
