/*
 * Turns typed characters and gamepad buttons into game commands: the quit prompt, the continue
 * prompt, dropping, equipping, doors and keys, the item list, recalling waves and the music
 * volume. KeyPress checks Frame.DXMode before anything else: credits ignore keys, Q opens the quit
 * prompt from any other mode, the next key answers it, and the continue prompt takes a yes or no.
 * The menus change Game.Inventory and Game.Equipped, and equipping ends in ColorMeSomehow so the
 * suit colour follows Game.Equipped. ThrowEquipped fills the first wave slot whose Active is not
 * -1.
 */
#include "game/player/commands.h"

#include <string>
#include <vector>

#include "game/core/cells.h"
#include "game/core/end_of_try.h"
#include "game/core/game_state.h"
#include "game/events/speech.h"
#include "game/hazards/fire.h"
#include "game/player/inventory.h"
#include "game/player/movement.h"
#include "game/player/tile_effects.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/gamma.h"
#include "game/presentation/music.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/sound.h"
#include "game/presentation/surfaces.h"
#include "world/tile_codes.h"

namespace {

// The index of each name is the Game.Equipped value for it, from 0 to 6; EquipMenu and
// ThrowEquipped both depend on this order.
const char* const kWaveItems[] = {"Extinguisher", "Shock Wave", "Napalm",   "Freeze Beam",
                                  "Meta Wave",    "Fish Suit",  "Heat Beam"};

// Follows Game.PlayerPos, so it names a different cell as soon as the position changes; DropMenu
// writes the dropped item through it.
CellTextRef Here() { return CellAt(Game.CurrentMap, Game.PlayerPos); }

// Draws straight onto the screen: over the last presented frame, shown at once.
template <typename Draw>
void DrawOnScreen(Draw draw) {
  platform::Surface screen = BackBuffer();
  // With no presented frame yet, drawing starts on a blank surface of screen size.
  if (screen.Empty()) screen = platform::Surface(platform::kScreenWidth, platform::kScreenHeight);
  screen.SetFillStyleSolid(true);
  screen.SetFillColor(Mainsurf.FillColor());
  screen.SetForeColor(Mainsurf.ForeColor());
  draw(screen);
  platform::Get().Present(screen, CurrentRamp());
}

void QuitPrompt() {
  // Set before drawing, so the next KeyPress goes to the quit-prompt branch.
  Frame.DXMode = kModeQuitPrompt;
  DrawOnScreen([](platform::Surface& s) {
    // The prompt fills the bottom 16-pixel strip, 464 to 480, across the full 640 width.
    s.DrawRoundedBox(0, 464, 640, 480, 10, 2);
    s.DrawText(0, 464, "Do you want to quit? (Y/N/Retry)");
  });
  platform::Get().Sleep(10);
}

void DropMenu() {
  if (Game.Inventory.empty()) return;
  std::vector<std::string> choices = Game.Inventory;
  // "Nothing" is last, so its index equals Inventory.size(); the check below treats it like a
  // negative cancel and drops nothing. With three items, answers 0 to 2 drop and 3 does not.
  choices.push_back("Nothing");
  const int16_t answer = DoAMenu("Which item to drop?", choices, true);
  if (answer < 0 || size_t(answer) >= Game.Inventory.size()) return;
  // Copied, because the erase below would leave a reference dangling.
  const std::string item = Game.Inventory[size_t(answer)];
  // A Bomb is never laid on the cell: it goes off at once and one Bomb is taken from the
  // inventory.
  if (item == "Bomb") {
    DetonateABomb(-1, -1);
    FindItem("Bomb", true);
    return;
  }
  Game.Inventory.erase(Game.Inventory.begin() + answer);
  // The name is appended to the cell text behind a leading "!", so cell "." with item Rope becomes
  // "!.Rope".
  Here() = "!" + Here() + item;
}

void EquipMenu() {
  std::vector<std::string> choices;
  // Only held items are offered, in this fixed order; Jet Pack and Motorwheel are not wave items.
  for (const char* name : {"Extinguisher", "Shock Wave", "Napalm", "Freeze Beam", "Meta Wave",
                           "Fish Suit", "Heat Beam", "Jet Pack", "Motorwheel"})
    if (FindItem(name)) choices.push_back(name);
  choices.push_back("Nothing");
  const int16_t answer = DoAMenu("Which item to equip?", choices, true);
  const std::string chosen =
      answer >= 0 && size_t(answer) < choices.size() ? choices[size_t(answer)] : "Nothing";
  if (chosen == "Fish Suit") {
    // Refused unless the whole cell text is in kSwimSet; a refusal leaves Game.Equipped as it was.
    if (WholeTextTest(Here(), kSwimSet))
      Game.Equipped = 5;
    else
      Game.PendingMessage = "You must be on soil to equip the Fish Suit.";
  } else if (chosen == "Jet Pack" || chosen == "Motorwheel") {
    const bool jet = chosen == "Jet Pack";
    // Vehicles use negative codes: -2 for the Jet Pack and -3 for the Motorwheel, while -1 means
    // nothing equipped.
    Game.Equipped = jet ? -2 : -3;
    // The vehicle sound goes into slot 3, which the fuel-out path in KeyDownicEvent stops.
    LoadSound(jet ? "\\jepak.wav" : "\\mbik.wav", 3);
    PlaySound(3, 1, -1000, 25000, 0);
  } else if (chosen == "Nothing") {
    // The Fish Suit stays on while standing on a kObstacleCore cell, and Equipped remains 5.
    if (Game.Equipped == 5 && WholeTextTest(Here(), kObstacleCore))
      Game.PendingMessage = "Cannot take off Fish Suit here.";
    else
      Game.Equipped = -1;
  } else {
    // The remaining choices are wave items, and the matching index becomes Game.Equipped.
    for (int i = 0; i < 7; ++i)
      if (chosen == kWaveItems[i]) Game.Equipped = i;
  }
  // Runs even after a refusal, when it repaints the suit that is still equipped.
  ColorMeSomehow(Game.Equipped);
}

void DoorsAndLocks() {
  const PositionPair stand = Game.PlayerPos;
  const PositionPair front = StepPosition(stand, Game.Facing);
  // Nothing happens when the faced cell lies off the map.
  if (front.X < 0 || front.Y < 0 || front.X > kMapColumns - 1 || front.Y > kMapRows - 1) return;
  CellTextRef cell = CellAt(Game.CurrentMap, front);
  SwapPair(cell, "+", "-", true);
  SwapPair(cell, CodeText(kClosedDblDoors), CodeText(kOpenDblDoors), true);
  SwapPair(cell, CodeText(kClosedSlidedoor), CodeText(kOpenSlidedoor), true);
  SwapPair(cell, CodeText(kClosedEliteDoor), CodeText(kOpenEliteDoor), true);
  // A lock opens to "-" only with its matching key, and that key is used up; short-circuiting
  // means only the key for this lock is looked up.
  if ((cell == "(" && FindItem("Red Key", true)) || (cell == ")" && FindItem("Green Key", true)) ||
      (cell == "*" && FindItem("Blue Key", true)))
    cell = "-";
  // The sound is chosen from the cell's first character after all the swaps above.
  const uint8_t top = cell.empty() ? 0 : uint8_t(cell[0]);
  const char* sound = nullptr;
  if (top == kOpenDoor || top == kOpenDblDoors || top == kOpenSlidedoor || top == kOpenEliteDoor)
    sound = "\\dooropen.wav";
  else if (top == kClosedDoor || top == kClosedDblDoors || top == kClosedSlidedoor ||
           top == kClosedEliteDoor)
    sound = "\\doorclose.wav";
  // A cell that is neither an open nor a closed door makes no sound.
  if (sound) {
    LoadSound(sound, 1);
    PlaySound(1, 0, -1000, 0, 0);
  }
}

void ListItems() {
  // The list goes on the half away from the character. With PlayerPos.X 30 and ViewX 5 the
  // difference is 25, which is at least 20, so the list is drawn at x 0 and the score at 320.
  const bool left =
      (Game.PlayerPos.X - Game.ViewX.ToDouble()) >= 20;  // the half away from the character
  const int listX = left ? 0 : 320, otherX = left ? 320 : 0;
  DrawOnScreen([&](platform::Surface& s) {
    s.SetFillColor(0);
    s.SetForeColor(0);
    // Blacks out the list column and the bottom strip of the other half, where the score goes.
    s.DrawBox(listX, 0, listX + 320, 480);
    s.DrawBox(otherX, 464, otherX + 320, 480);
    s.SetForeColor(0xFFFFFF);
    s.DrawText(otherX, 464, "Score: " + std::to_string(Game.Score));
    for (size_t i = 0; i < Game.Inventory.size(); ++i)
      s.DrawText(listX, int(i) * 16, Game.Inventory[i]);
  });
  // Blocks so the list stays on screen before play goes on.
  platform::Get().Sleep(2000);
}

}  // namespace

void KeyPress(int charCode) {
  // Folds lowercase to uppercase: 'q' (113) becomes 'Q' (81).
  if (charCode > 96) charCode -= 32;
  if (Frame.DXMode == kModeCredits) return;
  if (charCode == 'Q') {
    QuitPrompt();
    return;
  }
  if (Frame.DXMode == kModeQuitPrompt) {
    // Any answer leaves the prompt: Y quits, R retries, and any other key resumes play.
    Frame.DXMode = kModePlay;
    if (charCode == 'Y') {
      EndIt(kReasonQuit);
    } else if (charCode == 'R') {
      EndIt(kReasonRetry);
      // Play mode is set again after EndIt, whatever EndIt left in DXMode.
      Frame.DXMode = kModePlay;
    }
    return;
  }
  if (Frame.DXMode == kModeContinuePrompt) {
    // Y, G, T, U and 7 mean yes; any other key means no.
    Frame.ContinueYes = Flag(charCode == 'Y' || charCode == 'G' || charCode == 'T' ||
                             charCode == 'U' || charCode == '7');
    Frame.ContinueAnswered = kTrue;
    return;
  }
  switch (charCode) {
    case 'D':
      DropMenu();
      break;
    case 'E':
      EquipMenu();
      break;
    case 'O':
      DoorsAndLocks();
      break;
    case 'P':
      platform::Get().Beep();
      break;
    case 'L':
      ListItems();
      break;
    case 'B':
      // Clears Active in all three wave slots.
      for (int i = 0; i < 3; ++i) Game.Waves[size_t(i)].Active = 0;
      break;
    // Enter (13) requests an advance.
    case 13:
      Frame.AdvanceRequested = kTrue;
      break;
    default:
      // The volume runs from 0 to 90 in steps of 10: '7' gives 70.
      if (charCode >= '0' && charCode <= '9') SetMusicVolume(uint8_t((charCode - '0') * 10));
      break;
  }
}

void PadButtonDown(platform::PadButton button) {
  using platform::PadButton;
  if (Frame.DXMode == kModeQuitPrompt || Frame.DXMode == kModeContinuePrompt) {
    // Back retries only at the quit prompt; at the continue prompt it answers no, like any button
    // other than B.
    const bool retry = Frame.DXMode == kModeQuitPrompt && button == PadButton::kBack;
    KeyPress(button == PadButton::kB ? 'Y' : retry ? 'R' : 'N');
    return;
  }
  // The button is first handled as a key going down, so it moves the character just as the
  // keyboard would.
  const int key = platform::PadButtonKey(button);
  KeyDown(key);
  // The arrows type no character; Spacebar, Enter and the letters do.
  if (key < platform::kKeyLeft || key > platform::kKeyDown) KeyPress(key);
}

void ThrowEquipped() {
  const int32_t e = Game.Equipped;
  // The equipped code must be 0 to 6 and the named item still held; vehicle codes and -1 throw
  // nothing.
  if (e < 0 || e > 6 || !FindItem(kWaveItems[e])) return;
  if (e == 4 && Game.Waves[0].Active != 0) return;  // the Meta Wave always flies in slot 0
  for (size_t slot = 0; slot < 3; ++slot) {
    WaveRecord& w = Game.Waves[slot];
    // Active -1 marks a slot in flight, so at most three waves fly at once.
    if (w.Active == -1) continue;
    w.Active = -1;
    w.Age = 0;
    w.Direction = Game.Facing;
    w.X = Game.PlayerPos.X;
    w.Y = Game.PlayerPos.Y;
    w.Map = Game.CurrentMap;
    w.Kind = e;
    w.FromPlayer = -1;
    PlayPlug(Game.PlayerPos.X);
    SpawnEffect2(int16_t(Round(w.X)), int16_t(Round(w.Y)));
    return;
  }
}

void ColorMeSomehow(int32_t th) {
  struct Suit {
    int32_t th;
    uint8_t low, high;
  };
  static const Suit kSuits[] = {{0, 57, 4},    {1, 96, 184}, {2, 7, 15},    {3, 28, 7},
                                {4, 20, 165},  {5, 11, 92},  {6, 164, 240}, {-1, 121, 82},
                                {-2, 22, 107}, {-3, 96, 24}};
  // Stays 0 when th is not in the table.
  uint16_t word = 0;
  for (const Suit& s : kSuits)
    if (s.th == th) word = uint16_t(s.high * 256 + s.low);
  // The sheet must be at least 64 by 16 pixels; otherwise nothing is recoloured.
  if (CharacterSheet.Width() < 64 || CharacterSheet.Height() < 16) return;
  // Every pixel in the 64 by 16 area matching the one at (5, 1) is replaced, that pixel included,
  // so the next call matches the new colour.
  const uint16_t reference = CharacterSheet.At(5, 1);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 64; ++x)
      if (CharacterSheet.At(x, y) == reference) CharacterSheet.At(x, y) = word;
}
