/*
 * Applies what the cell under the character does after a move, and what the character sees along
 * its four lines of sight, by changing cells, inventory, score, globe position, checkpoint and
 * pending message in the shared Game state. AfterStep reads the cell text once and tests it in
 * groups: marks (signs, teleports, colour switches, passgates), chests, ground (holes, fire,
 * stairs, warps, events, restrict gates, save points), then crumbling floors. Restrict gates come
 * from a static table matched by map and position, and RestrictGate takes items and rewrites the
 * gate cell. SwitchGates, ToggleFsTiles and SwapPair rewrite whole cell texts in pairs, and
 * BackgroundFromNeighbours picks a floor for a cleared cell.
 */
#include "game/player/tile_effects.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "game/core/cells.h"
#include "game/core/game_state.h"
#include "game/core/saved_game.h"
#include "game/events/event_runner.h"
#include "game/hazards/lifts.h"
#include "game/player/commands.h"
#include "game/player/inventory.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/music.h"
#include "game/presentation/sound.h"
#include "game/world/globe.h"
#include "world/tile_codes.h"

namespace {

// Returns a reference to the cell text at the character's position on the current map, so
// assigning to Here() rewrites the map.
CellTextRef Here() { return CellAt(Game.CurrentMap, Game.PlayerPos); }

// Gives '\0' for an empty text, so callers can compare the top character without checking the size
// first.
char Top(const std::string& s) { return s.empty() ? '\0' : s[0]; }

// A chest's rest is a number of points when it reads as one (sign, digits, a decimal point).
bool ReadNumber(const std::string& s, double& value) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  // std::from_chars refuses a leading plus, so the sign is skipped here: "+25" reads as 25 and
  // "-3.5" as -3.5, while "+" alone fails.
  if (*b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, value);
  // The whole text must parse, so "12abc" fails, and isfinite turns away "inf" and "nan", which
  // from_chars would accept.
  return ec == std::errc() && p == e && std::isfinite(value);
}

// Moves the character's globe position and enters the map there, unless that would leave the
// globe (a map design fault): then nothing happens.
bool MoveOnGlobe(int dx, int dy) {
  // The globe position is rounded to whole cells first: from (3, 5) with dy 2 the target is (3,
  // 7).
  const int gx = Round(Game.GlobePos.X) + dx, gy = Round(Game.GlobePos.Y) + dy;
  if (gx < 0 || gx >= kGlobeColumns || gy < 0 || gy >= kGlobeRows) return false;
  Game.GlobePos = PositionPair{float(gx), float(gy)};
  // The new position is stored before EnterGlobeCell, so the map entered is the one at the target
  // cell.
  EnterGlobeCell();
  return true;
}

// A globe offset, in cells, that a warp cell leads to.
struct Warp {
  int dx, dy;
};

// Returns the globe offset of the warp cell on the given map. Maps not listed give {0, 0}, so
// MoveOnGlobe re-enters the same globe cell.
Warp WarpOf(int map) {
  switch (map) {
    case 1:
      // Map 1 has two warps, told apart by the character's column.
      return Game.PlayerPos.X > 80 ? Warp{11, 2} : Warp{0, 1};
    case 2:
      return {0, -1};
    case 28:
      return {1, -3};
    case 64:
      return {-5, -8};
    case 81:
      return {-1, 3};
    case 94:
      return {-7, 9};
    case 107:
      return {3, -4};
    case 119:
      return {-4, 2};
    case 142:
      return {7, -9};
    case 147:
    case 175:
      return {-3, 4};
    case 160:
      return {1, 2};
    case 161:
      // On map 161, holding "SFlag 12" picks the other destination, and looking the warp up also
      // resets the music tempo and clears EscapeMode.
      if (FindItem("SFlag 12")) {
        SetMusicTempo(1.0);
        Game.EscapeMode = kFalse;
        return {-2, 0};
      }
      return {-1, -2};
    case 189:
      return {-7, 6};
    case 194:
      return {7, -6};
    default:
      return {0, 0};
  }
}

// On these maps a hole moves the character two globe rows down instead of starting a fall.
bool FallsThrough(int map) {
  return map == 68 || map == 86 || map == 118 || map == 119 || map == 187 || map == 189;
}

// All requires and takes every listed item; FirstHeld takes only the first held one in list order;
// AsFarAsHeld takes whichever are held and never refuses; Nothing takes none.
enum class Take { All, FirstHeld, AsFarAsHeld, Nothing };
// What the gate cell becomes once passed: unchanged, a fixed text, or a copy of the cell to the
// right, below or above (the text "1" past the map edge).
enum class After { Stays, Text, CopyRight, CopyBelow, CopyAbove };

// A null success gives no message and no checkpoint; the refusal is used only when the Take kind
// can fail.
struct Gate {
  int map, x, y;  // x -1: any position on the map
  std::vector<const char*> items;
  Take take;
  const char* success;
  const char* refusal;
  After after;
  const char* afterText;
};

// Built once, on the first call. When several entries match, RestrictGate keeps the last one in
// this list.
const std::vector<Gate>& Gates() {
  static const std::vector<Gate> gates = {
      {0,
       23,
       40,
       {"Raft"},
       Take::All,
       "Collected Raft",
       "Cannot pass without Raft.",
       After::Stays,
       ""},
      {0,
       31,
       33,
       {"Jump Boots"},
       Take::All,
       "Collected Jump Boots",
       "Cannot pass without Jump Boots.",
       After::Stays,
       ""},
      {0,
       34,
       20,
       {"Extinguisher", "Shock Wave"},
       Take::FirstHeld,
       "Collected ",
       "Access Denied: Item Required.",
       After::Stays,
       ""},
      {0,
       53,
       26,
       {"Napalm", "Flame Boots"},
       Take::All,
       "Collected Napalm and Flame Boots",
       "Cannot pass without Napalm and Flame Boots.",
       After::Stays,
       ""},
      {0,
       55,
       9,
       {"Freeze Beam", "Ice Boots"},
       Take::All,
       "Collected Freeze Beam and Ice Boots",
       "Cannot pass without Freeze Beam and Ice Boots.",
       After::Stays,
       ""},
      {0,
       78,
       29,
       {"Meta Wave"},
       Take::All,
       "Collected Meta Wave",
       "Cannot pass without Meta Wave.",
       After::Stays,
       ""},
      {0,
       97,
       29,
       {"Fish Suit"},
       Take::All,
       "Collected Fish Suit",
       "Cannot pass without Fish Suit.",
       After::Stays,
       ""},
      {0,
       25,
       64,
       {"Raft", "Jump Boots", "Extinguisher", "Shock Wave", "Napalm", "Freeze Beam", "Heat Beam",
        "Flame Boots", "Ice Boots", "Meta Wave", "Fish Suit", "Controller"},
       Take::AsFarAsHeld,
       nullptr,
       nullptr,
       After::Stays,
       ""},
      {13,
       32,
       33,
       {"Shock Wave", "Extinguisher"},
       Take::All,
       "Collected Shock Wave and Extinguisher",
       "Cannot pass without Shock Wave and Extinguisher.",
       After::CopyRight,
       ""},
      {27,
       108,
       6,
       {"Extinguisher"},
       Take::All,
       "Collected Extinguisher",
       "Cannot pass without Extinguisher.",
       After::Text,
       "0"},
      {29,
       51,
       7,
       {"Extinguisher"},
       Take::All,
       "Collected Extinguisher",
       "Cannot pass without Extinguisher.",
       After::Text,
       "4"},
      {32, -1, -1, {}, Take::Nothing, nullptr, nullptr, After::Text, "0"},
      {35, -1, -1, {}, Take::Nothing, nullptr, nullptr, After::Text, "0"},
      {51,
       2,
       48,
       {"Raft"},
       Take::All,
       "Collected Raft",
       "Cannot pass without Raft.",
       After::CopyBelow,
       ""},
      {62,
       116,
       40,
       {"Shock Wave", "Controller", "Jump Boots"},
       Take::All,
       "Collected Shock Wave, Controller, and Jump Boots",
       "Cannot pass without Shock Wave, Jump Boots, and Controller.",
       After::Text,
       "."},
      {68,
       68,
       22,
       {"Napalm", "Flame Boots"},
       Take::All,
       "Collected Napalm and Flame Boots",
       "Cannot pass without Napalm and Flame Boots.",
       After::CopyRight,
       ""},
      {79,
       28,
       42,
       {"Fish Suit", "Freeze Beam", "Ice Boots"},
       Take::All,
       "Collected Fish Suit, Freeze Beam, and Ice Boots",
       "Cannot pass without Fish Suit, Ice Boots, and Freeze Beam.",
       After::CopyAbove,
       ""},
      {85,
       72,
       46,
       {"Meta Wave"},
       Take::All,
       "Collected Meta Wave",
       "Cannot pass without Meta Wave.",
       After::Text,
       "="},
      {88,
       29,
       33,
       {"Oxygen Pack"},
       Take::All,
       "Collected Oxygen Pack",
       "Cannot pass without Oxygen Pack.",
       After::Text,
       "="},
      {116,
       75,
       6,
       {"Shock Wave", "Controller", "Oxygen Pack", "Raft"},
       Take::All,
       "Collected Shock Wave, Oxygen Pack, Raft, and Controller",
       "Cannot pass without Shock Wave, Oxygen Pack, Raft, and Controller.",
       After::Text,
       "0"},
      {132,
       100,
       43,
       {"Extinguisher", "Meta Wave", "Jump Boots"},
       Take::All,
       "Collected Extinguisher, Jump Boots, and Meta Wave",
       "Cannot pass without Extinguisher, Jump Boots, and Meta Wave.",
       After::Text,
       "0"},
      {181,
       109,
       8,
       {"Fish Suit"},
       Take::All,
       "Collected Fish Suit",
       "Cannot pass without Fish Suit.",
       After::Text,
       "="},
      {186,
       16,
       68,
       {"Fish Suit", "Flame Boots"},
       Take::All,
       "Collected Fish Suit and Flame Boots",
       "Cannot pass without Fish Suit and Flame Boots.",
       After::CopyRight,
       ""},
      {189,
       72,
       86,
       {"Napalm", "Raft", "Flame Boots"},
       Take::All,
       "Collected Napalm, Raft, and Flame Boots",
       "Cannot pass without Napalm, Raft, and Flame Boots.",
       After::Text,
       "0"},
  };
  return gates;
}

// Positions off the map give the text "1", so neighbour reads at the edges never index outside the
// map.
std::string CellOrWall(int map, int x, int y) {
  if (x < 0 || y < 0 || x >= kMapColumns || y >= kMapRows) return "1";
  return Game.MapCells(map, y, x);
}

}  // namespace

// Stores the rounded player and globe positions together with the current red, green and blue
// levels.
void RecordCheckpoint() {
  Game.Checkpoint = ContinuePoint{Round(Game.PlayerPos.X), Round(Game.PlayerPos.Y),
                                  Round(Game.GlobePos.X), Round(Game.GlobePos.Y)};
  Game.CheckpointGamma = GammaTriple{float(Redset()), float(Greenset()), float(Blueset())};
}

// Only whole-text matches count, so "O2" is left alone; a swap writes through the reference into
// the map.
std::string SwapPair(CellTextRef cell, std::string_view a, std::string_view b, bool enabled) {
  if (!enabled) return "";
  if (cell == a) {
    cell = b;
    return cell;
  }
  if (cell == b) {
    cell = a;
    return cell;
  }
  return "";
}

// Each cell is tested against all three pairs in turn. The pairs share no letters, so a later pair
// in the same pass cannot swap a cell back.
void SwitchGates(bool red, bool blue, bool green, int map) {
  for (int y = 0; y < kMapRows; ++y)
    for (int x = 0; x < kMapColumns; ++x) {
      CellTextRef cell = Game.MapCells(map, y, x);
      SwapPair(cell, "O", "P", red);
      SwapPair(cell, "S", "T", green);
      SwapPair(cell, "Q", "R", blue);
    }
  // Each call toggles the per-map flipped flags for the colours set, so two presses of the same
  // colour restore the flag.
  auto toggle = [](int16_t& f) { f = f ? kFalse : kTrue; };
  if (red) toggle(Game.RedGatesFlipped[size_t(map)]);
  if (green) toggle(Game.GreenGatesFlipped[size_t(map)]);
  if (blue) toggle(Game.BlueGatesFlipped[size_t(map)]);
}

// Swaps every cell whose whole text is "X" with "Y", and the reverse.
void ToggleFsTiles(int map) {
  for (int y = 0; y < kMapRows; ++y)
    for (int x = 0; x < kMapColumns; ++x) SwapPair(Game.MapCells(map, y, x), "X", "Y", true);
}

// Reads the top characters of the left, upper, right and lower neighbours. A character seen twice
// wins: the first repeat if it is floor, else the second repeat if there is one. Failing that, the
// first floor among the first three distinct characters, else the fourth distinct one. Example:
// "0","1","0","1" gives repeats "01"; if '0' is not in kNonFloorSet the answer is "0", otherwise
// "1".
std::string BackgroundFromNeighbours(int x, int y) {
  const int map = Game.CurrentMap;
  const std::string around[4] = {CellOrWall(map, x - 1, y), CellOrWall(map, x, y - 1),
                                 CellOrWall(map, x + 1, y), CellOrWall(map, x, y + 1)};
  // distinct keeps each character once, in neighbour order; each later occurrence goes to repeats,
  // so a character seen three times appears twice there.
  std::string distinct, repeats;
  for (const std::string& n : around) {
    const char c = Top(n);
    if (distinct.find(c) == std::string::npos)
      distinct += c;
    else
      repeats += c;
  }
  auto floor = [](char c) { return kNonFloorSet.find(c) == std::string::npos; };
  std::string answer;
  if (!repeats.empty()) {
    if (floor(repeats[0]))
      answer = repeats.substr(0, 1);
    else if (repeats.size() >= 2)
      answer = repeats.substr(1, 1);
  }
  if (answer.empty()) {
    for (size_t i = 0; i < 3 && i < distinct.size() && answer.empty(); ++i)
      if (floor(distinct[i])) answer = distinct.substr(i, 1);
    // A fourth distinct character exists only when all four neighbours differ, and it is taken
    // even when it is not floor.
    if (answer.empty() && distinct.size() >= 4) answer = distinct.substr(3, 1);
  }
  // A cell must never be left empty: grass where the neighbours give no floor.
  if (answer.empty() || answer[0] == '\0') answer = "0";
  return answer;
}

// Jet Pack and Motorwheel are taken back on every call, even where no gate matches.
void RestrictGate() {
  FindItem("Jet Pack", true);
  FindItem("Motorwheel", true);
  const int x = Round(Game.PlayerPos.X), y = Round(Game.PlayerPos.Y);
  const Gate* gate = nullptr;
  for (const Gate& g : Gates())
    if (g.map == Game.CurrentMap && (g.x < 0 || (g.x == x && g.y == y))) gate = &g;
  if (!gate) return;

  // passed starts true, so AsFarAsHeld and Nothing gates always let the character through.
  bool passed = true;
  std::string success = gate->success ? gate->success : "";
  switch (gate->take) {
    case Take::All:
      // All checks every item before taking any, so a refused character keeps everything it holds.
      for (const char* item : gate->items) passed = passed && FindItem(item);
      if (passed)
        for (const char* item : gate->items) FindItem(item, true);
      break;
    case Take::FirstHeld:
      passed = false;
      // Appends the taken item's name to the message: holding only Shock Wave gives "Collected
      // Shock Wave".
      for (const char* item : gate->items)
        if (FindItem(item, true)) {
          success += item;
          passed = true;
          break;
        }
      break;
    case Take::AsFarAsHeld:
      for (const char* item : gate->items) FindItem(item, true);
      break;
    case Take::Nothing:
      break;
  }
  if (!passed) {
    // On refusal the character steps back one cell, opposite its facing, and the camera follows.
    // The gate cell is left unchanged.
    Game.PlayerPos = StepPosition(Game.PlayerPos, ReverseDirection(Game.Facing));
    Game.PendingMessage = gate->refusal;
    UpdateCamera();
    return;
  }
  // Only gates with a success text set a message and a checkpoint, so the AsFarAsHeld and map-wide
  // gates do neither.
  if (gate->success) {
    Game.PendingMessage = success;
    RecordCheckpoint();
  }
  // The cell at the rounded position is rewritten. Copies read the neighbour's current text, or
  // "1" past the edge.
  CellTextRef cell = Game.MapCells(Game.CurrentMap, y, x);
  switch (gate->after) {
    case After::Stays:
      break;
    case After::Text:
      cell = gate->afterText;
      break;
    case After::CopyRight:
      cell = CellOrWall(Game.CurrentMap, x + 1, y);
      break;
    case After::CopyBelow:
      cell = CellOrWall(Game.CurrentMap, x, y + 1);
      break;
    case After::CopyAbove:
      cell = CellOrWall(Game.CurrentMap, x, y - 1);
      break;
  }
}

// Signs, colour switches and crumbling floors act only when t equals the cell's top; the other
// effects act on any arrival. Each group (marks, chests, ground, crumbling) takes only its first
// matching branch.
void AfterStep(char t) {
  const std::string c = Here();  // read once: every test below uses this text
  const char top = Top(c);
  // The wall-top state turns on over a wall-top cell, turns off over any non-indoor cell, and is
  // kept as it is on indoor cells.
  if (TopTest(c, kWallTopSet))
    Game.OnWallTops = kTrue;
  else if (!TopTest(c, kIndoorSet))
    Game.OnWallTops = kFalse;

  if (top == '?' && top == t) {
    Game.PendingMessage = c.substr(1);
  } else if (c == "o" || c == "p" || c == "q") {
    // The character is placed directly on the partner cell that FindCellText returns for the same
    // text.
    CellHit partner = FindCellText(c, Game.CurrentMap, Game.PlayerPos, 0, 0);
    Game.PlayerPos = PositionPair{float(partner.Column), float(partner.Row)};
  } else if (c == "U" && t == 'U') {
    SwitchGates(true, false, false, Game.CurrentMap);
    PlaySbatter();
  } else if (c == "V" && t == 'V') {
    SwitchGates(false, true, false, Game.CurrentMap);
    PlaySbatter();
  } else if (c == "W" && t == 'W') {
    SwitchGates(false, false, true, Game.CurrentMap);
    PlaySbatter();
  } else if (c == "/") {
    // A passgate opens only by taking a Pass, and the cell then becomes the floor chosen from its
    // neighbours. Without a Pass nothing happens here.
    if (FindItem("Pass", true)) {
      Here() = BackgroundFromNeighbours(Round(Game.PlayerPos.X), Round(Game.PlayerPos.Y));
      LoadSound("\\unloc.wav", 0);
      PlaySound(0, 0, -200, 35000, 0);
    }
  }

  // A chest reads "!", then the cell left under it, then its content: "!0+50" gives 50 points and
  // leaves "0", and "!0Key" adds "Key" to the inventory. Without a second character the cell
  // becomes "0".
  if (top == '!') {
    const std::string rest = c.size() > 2 ? c.substr(2) : "";
    const std::string under = c.size() > 1 ? c.substr(1, 1) : "0";
    double points = 0;
    if (ReadNumber(rest, points)) {
      // The score is stored in 16 bits, so the sum is clamped: 32760 + 50 stays at 32767.
      const int32_t score = Round(Game.Score + points);
      Game.Score = int16_t(std::clamp(score, -32768, 32767));
      Game.PendingMessage = rest + " points!";
      Here() = under;
      PlayClock();
    } else {
      Game.Inventory.push_back(rest);
      Game.PendingMessage = rest;
      Here() = under;
      // Items whose names start with "SFla" also set a checkpoint and save. A failed save adds
      // kNotSavedMessage after a '|' in the message.
      if (rest.rfind("SFla", 0) == 0) {
        RecordCheckpoint();
        if (!SaveAtContinuePoint(Game.SaveFileName))
          Game.PendingMessage = rest + "|" + kNotSavedMessage;
        PlayItem();
      } else {
        PlayPicpic();
      }
    }
  }

  // Holes act only when no lift is under the character and Equipped is not -2.
  if (WholeTextTest(c, ";{|}") && LiftUnderCharacter() == 0 && Game.Equipped != -2) {
    if (FallsThrough(Game.CurrentMap)) {
      // If the move would leave the globe, nothing happens, and no fall starts either.
      if (MoveOnGlobe(0, 2)) RecordCheckpoint();
    } else {
      Frame.DXMode = kModeFalling;
    }
  } else if (TopTest(c, kBurning) && !FindItem("Flame Boots")) {
    Frame.DXMode = kModeDying;
    Frame.EndReason = kReasonBurnt;
    LoadSound("\\ahhh.wav", 3);
    PlaySound(3, 0, -100, 25000, 80);
  } else if (c == ">" || c == "<") {
    // ">" moves two globe rows up and "<" two down. The checkpoint and event 55 follow only when
    // the move stays on the globe.
    if (MoveOnGlobe(0, c == ">" ? -2 : 2)) {
      RecordCheckpoint();
      RunAnEvent(55);
    }
  } else if (c == " ") {
    // The checkpoint is recorded before the warp, so it holds the place being left.
    RecordCheckpoint();
    const Warp w = WarpOf(Game.CurrentMap);
    MoveOnGlobe(w.dx, w.dy);
  } else if (c == CodeText(kEvent) || top == char(kHiddenEvent)) {
    // Whatever text the event returns becomes the message, and the sound plays only when that text
    // is not empty.
    Game.PendingMessage = RunAnEvent(-1);
    if (!Game.PendingMessage.empty()) PlayHey();
  } else if (c == CodeText(kRestrict)) {
    RestrictGate();
    // These run whether or not the gate let the character pass.
    StopAndRewindSound(3);
    ColorMeSomehow(-1);
    Game.Equipped = -1;
  } else if (c == CodeText(kSavePoint)) {
    RecordCheckpoint();
    Game.PendingMessage =
        SaveAtContinuePoint(Game.SaveFileName) ? "Game saved to file." : kNotSavedMessage;
  }

  // Crumbling cells are single codes from kOnce to kThrice. Each crossing that reaches the same
  // top lowers the code by one, and kOnce turns to water: kThrice becomes kThrice - 1, then
  // eventually kOnce, then water. The map is then searched for remaining crumbling cells, and
  // event 53 runs when the search returns column 0 or less.
  if (c.size() == 1 && uint8_t(c[0]) >= kOnce && uint8_t(c[0]) <= kThrice && c[0] == t) {
    CellTextRef cell = Here();
    cell = uint8_t(c[0]) == kOnce ? CodeText(kWater) : CodeText(uint8_t(c[0] - 1));
    CellHit left = FindCellTop(kCrumblingSet, Game.CurrentMap, PositionPair{0, 0}, 0, 0);
    if (left.Column <= 0) Game.PendingMessage = RunAnEvent(53);
  }
}

void ViewingObject() {
  // For each direction, steps outward from the character until a sight blocker or the map edge.
  // The edge counts as "0", and SeenPos keeps the first position off the map.
  for (int d = 0; d < 4; ++d) {
    PositionPair p = Game.PlayerPos;
    std::string seen;
    for (;;) {
      p = StepPosition(p, d);
      if (p.X < 0 || p.Y < 0 || p.X > kMapColumns - 1 || p.Y > kMapRows - 1) {
        seen = "0";
        break;
      }
      const std::string& cell = CellAt(Game.CurrentMap, p);
      if (TopTest(cell, kSightBlockers)) {
        seen = cell;
        break;
      }
    }
    Game.Seen[size_t(d)] = seen;
    Game.SeenPos[size_t(d)] = p;
    if (seen == CodeText(kCameraBox)) {
      // Camera events are numbered d - 6, so directions 0 to 3 run events -6 to -3.
      Game.PendingMessage = RunAnEvent(d - 6);
    } else if (seen == CodeText(kFan)) {
      // A fan seen in direction d sets the wind to the reverse of d.
      Frame.WindDirection = int16_t(ReverseDirection(d));
    }
  }
  // Runs after all four directions are filled, and only for a Medusa Box in the facing direction.
  if (Game.Seen[size_t(Game.Facing)] == CodeText(kMedusaBox)) Game.PendingMessage = RunAnEvent(-2);
}
