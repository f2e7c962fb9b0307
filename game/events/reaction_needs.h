// What each map's reaction needs from its map, declared beside the reaction and registered with
// it (map_reactions.cpp), so that the world checks can tell whether every reaction can fire:
// the event tiles (or "Event" lines) at positions that pass each step's test, the people whose
// menus it answers, the cameras, Medusa Boxes, fires, crumbling floors and cracked walls it waits
// for, the stairs that bring the character, and the cells it opens, closes, copies or lays items
// on. Plain data: no game state, so tools can read it as well as the game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A rectangle of cells, corners included.
struct CellRect {
  int16_t X0 = 0, Y0 = 0, X1 = 119, Y1 = 89;

  bool Contains(int x, int y) const { return x >= X0 && x <= X1 && y >= Y0 && y <= Y1; }
  int CellCount() const { return (X1 - X0 + 1) * (Y1 - Y0 + 1); }
};

// Where the character stands when a branch of a reaction acts: inside `Area` and inside none of
// `Unless`. Reactions compare the character's exact column and row, so a test such as "X = 47"
// is one column, "X < 20" the columns 0..19 and "X != 43" the whole map unless column 43.
struct Spot {
  CellRect Area{};
  std::vector<CellRect> Unless{};

  bool Passes(int x, int y) const;
  // "X = 47", "X >= 97, Y <= 48", "anywhere but X = 43", ...
  std::string Describe() const;

  // Both tests at once.
  Spot And(const Spot& other) const;
  // This test, but not where `other` passes.
  Spot Except(const Spot& other) const;
};

Spot Anywhere();
Spot Column(int x);
Spot Columns(int x0, int x1);
Spot Row(int y);
Spot Rows(int y0, int y1);
Spot At(int x, int y);

// One branch of the reaction to an event step (an event tile, a hidden event tile, or an "Event"
// line of a person's speech), listed in the order the reaction tests them: a step acts in the
// first branch whose spot it passes.
struct StepNeed {
  Spot Where{};
  std::vector<std::string_view> Holding{};  // items the character must hold for it to act
  std::vector<std::string_view> Lacking{};  // items it must not hold
  int OnceHint = -1;                        // acts once per run (hint flag), -1 every time
  int Person = -1;  // the person whose "Event" line runs it; -1 for an event tile
  // The speech that carries that "Event" line when a reaction gives it to the person; null when
  // the person's placed speech carries it.
  const std::string_view* GivenSpeech = nullptr;
  // False for a branch the map may do without (a refill of the air, an answer to any event):
  // its tests still count when the checks ask what a tile on the map does.
  bool Required = true;

  StepNeed Has(std::string_view item) const;
  StepNeed Lacks(std::string_view item) const;
  StepNeed Once(int hint) const;
  // Run by person `slot`'s "Event" line rather than by an event tile.
  StepNeed ByEventLine(int slot, const std::string_view* givenSpeech = nullptr) const;
  StepNeed NotRequired() const;
};

StepNeed Step(Spot where = Anywhere());

// Menu answers First..Last, given to the menu of person `Person` while the character stands
// where `Where` passes.
struct AnswerNeed {
  int First = 0, Last = 0;
  int Person = -1;
  Spot Where{};
};

AnswerNeed Answers(int first, int last, int person, Spot where = Anywhere());

// Where a Camera Box stands, seen from the character: bit d for direction d (0 west, 1 north,
// 2 east, 3 south), the direction the character looks in when the camera raises event d - 6.
enum CameraSide : uint8_t {
  kNoCamera = 0,
  kCameraWest = 1,
  kCameraNorth = 2,
  kCameraEast = 4,
  kCameraSouth = 8,
  kAnyCamera = 15,
};

enum class MedusaNeed : uint8_t {
  None,
  Box,         // a Medusa Box the character can face
  FromCamera,  // the box the camera reaction turns into one
};

enum class CellRole : uint8_t {
  Opens,        // becomes passable: closed in the map file
  Closes,       // becomes a barrier: open in the map file
  FloorSource,  // copied into an opened cell: floor in the map file
  WallSource,   // copied into a closed cell: a barrier in the map file
  ItemSpot,     // an item is laid there: floor the character can step on
  MakesPassgate,
  Conveyors,  // up and down conveyors it turns round: at least one in the rectangle
};

struct CellNeed {
  CellRole Role = CellRole::Opens;
  int16_t Map = -1;  // -1: the reaction's own map
  CellRect Cells{};
  std::string_view Item{};  // what an ItemSpot receives
};

CellNeed Opens(int x, int y);
CellNeed Opens(int x0, int y0, int x1, int y1);
CellNeed OpensOn(int map, int x0, int y0, int x1, int y1);
CellNeed Closes(int x, int y);
CellNeed CopiesFloor(int x, int y);
CellNeed CopiesFloorOn(int map, int x, int y);
CellNeed CopiesWall(int x, int y);
CellNeed Lays(int x, int y, std::string_view item);
CellNeed LaysOn(int map, int x, int y, std::string_view item);
CellNeed MakesPassgate(int x, int y);
CellNeed TurnsConveyors(int x0, int y0, int x1, int y1);

// A tile the reaction looks for on its map (by top character), and why.
struct TileNeed {
  uint8_t Top = 0;
  std::string_view Why{};
};

struct ReactionNeeds {
  std::vector<StepNeed> Steps{};
  std::vector<AnswerNeed> Answers{};
  uint8_t Camera = kNoCamera;  // CameraSide bits: where a camera it reacts to may stand
  MedusaNeed Medusa = MedusaNeed::None;
  bool CameraOrMedusa = false;  // either sighting is enough
  bool FireOut = false;         // waits for the last Blaze "^" to go out
  bool Crumbled = false;        // for the last crumbling floor (codes 91..93) to go
  bool WallsBroken = false;     // for the last Cracked Wall to break
  bool Stairs = false;          // reacts to arriving by stairs
  std::vector<CellNeed> Cells{};
  std::vector<TileNeed> Tiles{};
  std::vector<std::string_view> Gives{};  // items it puts straight into the inventory
};
