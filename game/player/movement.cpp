/*
 * Carries out every move of the character through KeyDown, which acts only inside the move window
 * in play or wave-steering mode. In play, an arrow code goes to Step, which gets a plan from
 * PlanStep and applies it: sign text, Fiveahead effects, speech, box pushes, and finally AfterStep
 * with the tile character. AutomaticMoves, FsUpPush and KeyDownicEvent all feed KeyDown arrow
 * codes (direction + 37) instead of moving the character themselves. Game.PlayerPos, Game.Facing,
 * Frame.Stepping and Frame.UiState are shared across these steps.
 */
#include "game/player/movement.h"

#include <string>

#include "game/core/cells.h"
#include "game/core/game_state.h"
#include "game/events/event_runner.h"
#include "game/events/person_at.h"
#include "game/hazards/lifts.h"
#include "game/player/commands.h"
#include "game/player/inventory.h"
#include "game/player/step_rules.h"
#include "game/player/tile_effects.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/sound.h"
#include "game/world/globe.h"
#include "world/tile_codes.h"

namespace {

// Follows Game.PlayerPos; PushBox moves that position on purpose so this reaches other cells.
CellTextRef Here() { return CellAt(Game.CurrentMap, Game.PlayerPos); }

char Top(const std::string& cell) { return cell.empty() ? '\0' : cell[0]; }

// Standing on a wall-top tile puts the character on the wall tops; any tile that is neither a
// wall top nor an indoor floor takes it off them.
void UpdateWallTops(const std::string& cell) {
  if (TopTest(cell, kWallTopSet))
    Game.OnWallTops = kTrue;
  else if (!TopTest(cell, kIndoorSet))
    Game.OnWallTops = kFalse;
}

// Carries out a planned box push: the box leaves the reached cell for the next one on, putting
// out a fire or filling a hole there. Returns the top character the cell left behind shows.
char PushBox(const StepPlan& plan) {
  const PositionPair boxPos{float(plan.reachX), float(plan.reachY)};
  const char box = Top(Here());
  Game.PlayerPos = PositionPair{float(plan.boxToX), float(plan.boxToY)};
  CellTextRef dest = Here();
  if (plan.boxIntoFire) {
    // A Mirror Block in fire leaves "Z" and any other box leaves "%". Because the else branch
    // below also runs, a '$' box pushed into fire gives "$%".
    dest = box == char(kMirrorBlock) ? "Z" : "%";
    SpawnEffect3(int16_t(Round(Game.PlayerPos.X)), int16_t(Round(Game.PlayerPos.Y)));
    if (FindCellText("^", Game.CurrentMap, Game.PlayerPos, 0, 0).Column == 0)
      Game.PendingMessage = RunAnEvent(51);
  }
  if (plan.boxIntoHole) {
    dest = "=";
    SpawnEffect1(int16_t(Round(Game.PlayerPos.X)), int16_t(Round(Game.PlayerPos.Y)));
  } else {
    dest = box + dest;
  }
  Game.PlayerPos = boxPos;
  CellTextRef old = Here();
  // Removes the box character from its old cell: "$." becomes ".", and '.' is returned.
  old.erase(0, 1);
  return Top(old);
}

// The step proper of an arrow key in play, as the step rules plan it.
void Step(int d) {
  // Facing turns even when the step is refused.
  Game.Facing = d;
  const StepPlan plan =
      PlanStep(GameStepWorld(), Round(Game.PlayerPos.X), Round(Game.PlayerPos.Y), d);
  if (!plan.afterStep) {
    Frame.Stepping = kFalse;
    return;
  }
  if (plan.jumped) PlayWhp();
  const PositionPair reached{float(plan.reachX), float(plan.reachY)};
  if (plan.sign) {
    // The sign's text is the cell text after its leading '?'.
    Game.PendingMessage = CellAt(Game.CurrentMap, reached).substr(1);
  } else if (plan.fiveahead) {
    // Starts five cells back from the landing cell, which is the launcher, and marks the five
    // cells flown over, ending just before the landing cell.
    PositionPair p = StepPosition(reached, ReverseDirection(d));
    for (int i = 0; i < 4; ++i) p = StepPosition(p, ReverseDirection(d));
    for (int i = 0; i < 5; ++i) {
      SpawnEffect3(int16_t(Round(p.X)), int16_t(Round(p.Y)));
      p = StepPosition(p, d);
    }
    Game.OnWallTops = kTrue;
  }
  // Set to the reached cell first, so a push's Here() reads the box cell.
  Game.PlayerPos = reached;
  char t = plan.t;
  if (plan.rule == StepRule::Person) {
    // plan.person counts from 1.
    Person& p = Game.People[size_t(plan.person - 1)];
    Game.PendingMessage = p.Speech;
    // The person turns to face the character.
    p.Facing = ReverseDirection(Game.Facing);
  } else if (plan.pushes) {
    t = PushBox(plan);
  }
  // A refused step ends continuous stepping.
  if (!plan.allowed) Frame.Stepping = kFalse;
  // The end position is the reached cell when allowed, or one cell back when refused.
  Game.PlayerPos = PositionPair{float(plan.endX), float(plan.endY)};
  AfterStep(t);
}

}  // namespace

void KeyDown(int keyCode) {
  if (!Frame.MoveWindow) return;
  if (Frame.DXMode != kModePlay && Frame.DXMode != kModeSteerWave) return;
  // 4 lies outside directions 0 to 3, so AutomaticMoves applies no wind until something sets a
  // direction.
  Frame.WindDirection = 4;
  UpdateWallTops(Here());
  if (keyCode >= 37 && keyCode <= 40) {
    if (Frame.DXMode == kModeSteerWave)
      Game.Waves[0].Direction = keyCode - 37;
    else
      Step(keyCode - 37);
  } else if (keyCode == platform::kKeySpace) {
    ThrowEquipped();
  }
  // These updates run after every accepted key, even when the character did not move.
  ViewingObject();
  CrossMapEdge();
  UpdateCamera();
  Game.MapJustChanged = kFalse;
}

void AutomaticMoves() {
  const uint8_t code = uint8_t(Top(Here()));
  if (code >= kRapL && code <= kRapD && LiftUnderCharacter() == 0 && Game.Equipped != -2) {
    // Rapids turn into an arrow code, but only with no lift underneath and no Jet Pack.
    KeyDown(code - 81);
  } else if (code >= kLConvey && code <= kDConvey && Game.Equipped != -2 && !Game.EscapeMode) {
    KeyDown(code + 9);
  } else if (code == kMudslick && Game.Equipped != -2) {
    KeyDown(40);
  }
  if (Frame.WindDirection < 4 && !Game.EscapeMode) {
    KeyDown(Frame.WindDirection + 37);
    LoadSound("\\fanbl.wav", 4);
    PlaySound(4, 0, -1000, 0, 0);
  }
  // Ice ("Z") slides the character onward unless Ice Boots are held.
  if (Here() == "Z" && !FindItem("Ice Boots")) KeyDown(Game.Facing + 37);
  // Turns clockwise first: facing 3 (down) gives (3+1)%4 = 0 (left).
  if (Here() == "z") KeyDown((Game.Facing + 1) % 4 + 37);
}

void FsUpPush() {
  // Pushes only on even frames.
  if (Here() == "Y" && Game.FrameCount % 2 == 0) {
    KeyDown(ReverseDirection(Game.Facing) + 37);
    // When the step runs, Step has already set Facing to the reverse, so this line restores the
    // original facing.
    Game.Facing = ReverseDirection(Game.Facing);
  }
}

void KeyDownicEvent() {
  // Runs on every poll while steering a wave, but in play only on frames where FrameCount % 5 ==
  // 2.
  if (!(Frame.DXMode == kModeSteerWave || (Frame.DXMode == kModePlay && Game.FrameCount % 5 == 2)))
    return;
  UiStateRecord& ui = Frame.UiState;
  platform::Backend& keys = platform::Get();
  // Fuel is filled only on the first poll after a vehicle is equipped: 52 for the Jet Pack, 400
  // for the Motorwheel.
  if (Game.Equipped == -2 && !ui.VehicleActive) ui.Fuel = 52;
  if (Game.Equipped == -3 && !ui.VehicleActive) ui.Fuel = 400;
  ui.VehicleActive = Flag(Game.Equipped == -2 || Game.Equipped == -3);

  if (ui.VehicleActive) {
    auto ride = [&](int count, int key) {
      for (int i = 0; i < count; ++i) {
        KeyDown(key);
        ui.Fuel -= 1;
        Game.Facing = key - 37;
      }
    };
    const int vx = Round(ui.Velocity.X), vy = Round(ui.Velocity.Y);
    // Each unit of rounded velocity is one move and one unit of fuel. Velocity (-2, 1) gives two
    // left moves and one down move, costing 3 fuel.
    if (vx < 0) ride(-vx, 37);
    if (vx > 0) ride(vx, 39);
    if (vy < 0) ride(-vy, 38);
    if (vy > 0) ride(vy, 40);
    for (int key = 37; key <= 40; ++key)
      if (keys.KeyHeld(key)) ui.Velocity = StepPosition(ui.Velocity, key - 37);
    // Once fuel drops below 0, the vehicle is used up: it is removed, unequipped and recoloured,
    // and sound 3 is stopped.
    if (ui.Fuel >= 0) return;
    FindItem(Game.Equipped == -2 ? "Jet Pack" : "Motorwheel", true);
    Game.Equipped = -1;
    ui.Velocity = PositionPair{0, 0};
    ColorMeSomehow(-1);
    StopAndRewindSound(3);
    return;
  }

  Game.ViewMoved = kFalse;
  bool anyHeld = false;
  for (int key = 37; key <= 40; ++key) {
    if (keys.KeyHeld(key)) {
      // Only the first held arrow of left, up, right, down counts.
      anyHeld = true;
      // HeldKey key-36 means the first step of this press is done, and key means the one-poll
      // pause is done. Polls run as step, pause, then a step on every poll.
      if (ui.HeldKey == key - 36) {
        ui.HeldKey = key;  // the first step of this press was made: pause one poll
      } else {
        Frame.Stepping = kTrue;
        if (ui.HeldKey != key) ui.HeldKey = key - 36;
        KeyDown(key);
      }
      ui.Velocity = PositionPair{0, 0};
      break;
    }
    // key-36 and key differ by 36, a multiple of 4, so releasing either encoding of the same arrow
    // clears HeldKey.
    if (ui.HeldKey % 4 == key % 4) ui.HeldKey = 0;
  }
  if (!anyHeld) Frame.StepSpeed = 0;

  if (keys.KeyHeld(platform::kKeySpace)) {
    // With a Controller and slot 0 idle, steering mode starts before the throw, and the throw
    // fills slot 0 because it is the first free slot.
    if (FindItem("Controller") && Game.Waves[0].Active == 0) Frame.DXMode = kModeSteerWave;
    KeyDown(platform::kKeySpace);
  }
}
