// The trigger lint: every reaction of a map can fire. What each reaction needs is declared beside
// it (game/events/scripts_*.cpp) and registered with it; here the map files are held to it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/events/map_reactions.h"
#include "game/world/placement_table.h"
#include "tools/worldcheck/check_support.h"
#include "tools/worldgen/crossings.h"

namespace worldcheck {
namespace {

struct Pos {
  int x, y;
};

// Direction d: 0 west, 1 north, 2 east, 3 south. This is the order of the camera mask bits and of
// the names in CameraSides, and (d+2)%4 is the opposite direction.
constexpr int kDx[4] = {-1, 0, 1, 0};
constexpr int kDy[4] = {0, -1, 0, 1};

bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < kMapColumns && y < kMapRows; }

// Grids are row-major: the row comes first.
const std::string& At(const MapGrid& g, int x, int y) { return g[size_t(y)][size_t(x)]; }

std::string RectText(const CellRect& r) {
  auto span = [](int a, int b) {
    // X 3..5 and Y 7..7 give "(3..5, 7)".
    return a == b ? std::to_string(a) : std::to_string(a) + ".." + std::to_string(b);
  };
  return "(" + span(r.X0, r.X1) + ", " + span(r.Y0, r.Y1) + ")";
}

// The event tiles of a map: its code-19 cells and cells topped by code 21, and the machines whose
// remains are one.
std::vector<Pos> EventTiles(const MapGrid& g, int map) {
  std::vector<Pos> tiles;
  for (int y = 0; y < kMapRows; ++y)
    for (int x = 0; x < kMapColumns; ++x)
      if (EventTile(At(g, x, y))) tiles.push_back({x, y});
  for (const MachinePlacement& m : MachinePlacements())
    if (m.Map == map && EventTile(m.Remains)) tiles.push_back({m.X, m.Y});
  return tiles;
}

const PersonPlacement* PersonOf(int slot) {
  // The first placement with the slot, or null when there is none.
  for (const PersonPlacement& p : PersonPlacements())
    if (p.Slot == slot) return &p;
  return nullptr;
}

// The cells from which the character walks into the person: its walkable neighbours.
std::vector<Pos> TalkCells(const MapGrid& g, const PersonPlacement& p) {
  std::vector<Pos> cells;
  for (int d = 0; d < 4; ++d) {
    const int x = p.X + kDx[d], y = p.Y + kDy[d];
    // Only in-bounds walkable neighbours count. A person with none gets an empty list and is never
    // heard.
    if (Inside(x, y) && Walkable(At(g, x, y))) cells.push_back({x, y});
  }
  return cells;
}

// Splits at each '|': "a||b" gives "a", "" and "b", and an empty text gives one empty line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('|', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

// Whether the speech reaches an "Event" line: a menu ends the text before anything after it.
bool SpeaksEventLine(std::string_view speech) {
  for (std::string_view line : Lines(speech)) {
    // A "Menu" line before any "Event" line hides the Event line.
    if (line == "Menu") return false;
    if (line == "Event") return true;
  }
  return false;
}

// The number of choices of the speech's menu; 0 when it shows none.
int MenuChoices(std::string_view speech) {
  const std::vector<std::string_view> lines = Lines(speech);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "Event") return 0;
    if (lines[i] != "Menu") continue;
    // The choices are two lines after "Menu", split by '~', so "Yes~No" gives 2. A menu too close
    // to the end gives 0.
    if (i + 2 >= lines.size()) return 0;
    int choices = 1;
    for (char ch : lines[i + 2]) choices += ch == '~';
    return choices;
  }
  return 0;
}

// The first step branch a step at (x, y) acts in; -1 for none.
int FirstStep(const ReactionNeeds& needs, int x, int y) {
  // Steps are tried in order and the first match wins, which is the "only the first acts" rule of
  // CheckSteps.
  for (size_t i = 0; i < needs.Steps.size(); ++i)
    if (needs.Steps[i].Where.Passes(x, y)) return int(i);
  return -1;
}

// Whether a box at `box` is in the character's sight from a walkable cell, the character
// looking in one of the directions of `lookMask` (bit d: looking in direction d).
bool SeenFromWalkable(const MapGrid& g, Pos box, int lookMask) {
  for (int d = 0; d < 4; ++d) {
    if (!(lookMask & (1 << d))) continue;
    // The character stands on the far side of the box from where it looks: walk away from the
    // box in the opposite direction until the sight is blocked.
    const int back = (d + 2) % 4;
    // Looking east (d 2), the cells west of the box are scanned outward until a sight blocker or
    // the grid's edge. A blocker is tested before walkability, so a cell that blocks sight never
    // counts.
    for (int x = box.x + kDx[back], y = box.y + kDy[back]; Inside(x, y);
         x += kDx[back], y += kDy[back]) {
      const std::string& cell = At(g, x, y);
      if (TopTest(cell, kSightBlockers)) break;
      if (Walkable(cell)) return true;
    }
  }
  return false;
}

std::vector<Pos> CellsWhole(const MapGrid& g, const std::string& text) {
  std::vector<Pos> cells;
  for (int y = 0; y < kMapRows; ++y)
    for (int x = 0; x < kMapColumns; ++x)
      if (At(g, x, y) == text) cells.push_back({x, y});
  return cells;
}

bool AnySeen(const MapGrid& g, uint8_t code, int lookMask) {
  for (Pos p : CellsWhole(g, CodeText(code)))
    if (SeenFromWalkable(g, p, lookMask)) return true;
  return false;
}

std::string CameraSides(uint8_t mask) {
  // kAnyCamera names no side. Bits 0 and 2 give " west or east of the character".
  if (mask == kAnyCamera) return "";
  static const char* kSide[] = {"west", "north", "east", "south"};
  std::string text;
  for (int d = 0; d < 4; ++d)
    if (mask & (1 << d)) text += std::string(text.empty() ? " " : " or ") + kSide[d];
  return text + " of the character";
}

// Whether a stair of another map brings the character onto map n.
bool StairsArrive(const Context& c, int n) {
  using worldgen::kGlobeColumns;
  using worldgen::kGlobeRows;
  for (int r = 0; r < kGlobeRows; ++r)
    for (int col = 0; col < kGlobeColumns; ++col) {
      if (kGlobeTable[r][col] != n) continue;
      // An Upstair two rows below and a Downstair two rows above lead here.
      const std::pair<int, uint8_t> from[] = {{r + 2, kUpstair}, {r - 2, kDownstair}};
      for (const auto& [row, stair] : from) {
        if (row < 0 || row >= kGlobeRows) continue;
        const MapGrid* g = c.Grid(kGlobeTable[row][col]);
        if (!g) return true;  // not at hand: do not blame this map
        for (int y = 0; y < kMapRows; ++y)
          for (int x = 0; x < kMapColumns; ++x)
            if (At(*g, x, y) == CodeText(stair)) return true;
      }
    }
  return false;
}

void CheckSteps(const Context& c, int n, const MapGrid& g, const ReactionNeeds* needs) {
  const std::vector<Pos> tiles = EventTiles(g, n);
  const std::string map = "map " + std::to_string(n);
  // What each tile does.
  for (Pos t : tiles) {
    const std::string where = Where(n, t.x, t.y);
    // On a map with no reaction, or with a reaction that has no step needs, every event tile is
    // stray.
    if (!needs || needs->Steps.empty()) {
      c.Trigger(n, t.x, t.y, "stray event tile " + Cell(t.x, t.y),
                where + ": event tile, but " +
                    (needs ? "the map's reaction ignores event steps"
                           : std::string("the map does not react")));
      continue;
    }
    std::vector<int> passed;
    // Every passing test is collected, but only the first two are named.
    for (size_t i = 0; i < needs->Steps.size(); ++i)
      if (needs->Steps[i].Where.Passes(t.x, t.y)) passed.push_back(int(i));
    if (passed.empty()) {
      c.Trigger(n, t.x, t.y, "stray event tile " + Cell(t.x, t.y),
                where + ": event tile that passes no test of the map's reaction");
    } else if (passed.size() > 1) {
      c.Trigger(n, t.x, t.y, "event tile " + Cell(t.x, t.y) + " passes two tests",
                where + ": event tile passes both " +
                    needs->Steps[size_t(passed[0])].Where.Describe() + " and " +
                    needs->Steps[size_t(passed[1])].Where.Describe() + ": only the first acts");
    }
  }
  if (!needs) return;
  for (size_t i = 0; i < needs->Steps.size(); ++i) {
    const StepNeed& s = needs->Steps[i];
    const std::string spot = s.Where.Describe();
    if (s.Person < 0) {
      // A step without a person must be reached by stepping on an event tile, and only required
      // steps are checked. A tile counts only if this step is its first match, so a tile taken by
      // an earlier step does not help.
      if (!s.Required) continue;
      bool found = false;
      for (Pos t : tiles) found = found || FirstStep(*needs, t.x, t.y) == int(i);
      // The description "anywhere" drops the "where" clause from the report.
      const bool anywhere = spot == "anywhere";
      if (!found)
        c.Trigger(n, -1, -1, anywhere ? "event tile" : "event tile where " + spot,
                  map + ": no event tile" + (anywhere ? "" : " where " + spot) +
                      " for the map's reaction");
      continue;
    }
    const std::string who = "person " + std::to_string(s.Person);
    const std::string need = "Event line of " + who + " where " + spot;
    const PersonPlacement* p = PersonOf(s.Person);
    if (!p || p->Map != n) {
      c.Trigger(n, -1, -1, need,
                map + ": " + who + ", whose Event line the reaction waits for, is not on the map");
      continue;
    }
    // A speech given with the need stands in for the placement's own speech.
    const std::string_view speech = s.GivenSpeech ? *s.GivenSpeech : std::string_view(p->Speech);
    if (!SpeaksEventLine(speech)) {
      c.Trigger(n, p->X, p->Y, need, Where(n, p->X, p->Y) + ": " + who + " speaks no Event line");
      continue;
    }
    bool heard = false;
    // Heard when some talk cell's first matching step is this one.
    for (Pos t : TalkCells(g, *p)) heard = heard || FirstStep(*needs, t.x, t.y) == int(i);
    if (!heard)
      c.Trigger(n, p->X, p->Y, need,
                Where(n, p->X, p->Y) + ": " + who + " is not talked to where " + spot);
  }
  // People whose Event line would run no step.
  for (const PersonPlacement& p : PersonPlacements()) {
    if (p.Map != n || !SpeaksEventLine(p.Speech)) continue;
    bool acts = false;
    if (needs)
      for (Pos t : TalkCells(g, p)) acts = acts || FirstStep(*needs, t.x, t.y) >= 0;
    if (!acts)
      c.Trigger(n, p.X, p.Y, "Event line of person " + std::to_string(p.Slot),
                Where(n, p.X, p.Y) + ": the Event line of person " + std::to_string(p.Slot) +
                    " runs no reaction");
  }
}

void CheckAnswers(const Context& c, int n, const MapGrid& g, const ReactionNeeds& needs) {
  for (const AnswerNeed& a : needs.Answers) {
    const std::string who = "person " + std::to_string(a.Person);
    const std::string answers =
        a.First == a.Last ? "answer " + std::to_string(a.First)
                          : "answers " + std::to_string(a.First) + ".." + std::to_string(a.Last);
    const std::string need = "menu of " + who + " for " + answers;
    const PersonPlacement* p = PersonOf(a.Person);
    if (!p || p->Map != n) {
      c.Trigger(n, -1, -1, need,
                "map " + std::to_string(n) + ": " + who +
                    ", whose menu the reaction answers, is not on the map");
      continue;
    }
    const std::string here = Where(n, p->X, p->Y) + ": " + who;
    // The placement's own speech is used here, not GivenSpeech.
    if (MenuChoices(p->Speech) < a.Last + 1) {
      c.Trigger(
          n, p->X, p->Y, need,
          here + " shows no menu with " + std::to_string(a.Last + 1) + " choices for " + answers);
      continue;
    }
    bool heard = false;
    // Tested with Where.Passes alone, not with the first-match rule of steps.
    for (Pos t : TalkCells(g, *p)) heard = heard || a.Where.Passes(t.x, t.y);
    if (!heard)
      c.Trigger(n, p->X, p->Y, need, here + " is not talked to where " + a.Where.Describe());
  }
}

void CheckSightings(const Context& c, int n, const MapGrid& g, const ReactionNeeds& needs) {
  const std::string map = "map " + std::to_string(n);
  // The camera need holds when no camera is needed or a Camera Box is seen in a masked direction.
  // The Medusa need holds unless a Box is needed, and that Box is seen from any direction.
  const bool camera = needs.Camera == kNoCamera || AnySeen(g, kCameraBox, needs.Camera);
  const bool medusa = needs.Medusa != MedusaNeed::Box || AnySeen(g, kMedusaBox, kAnyCamera);
  // With CameraOrMedusa, meeting either need that was asked for silences both reports.
  const bool eitherDone = needs.CameraOrMedusa && ((needs.Camera != kNoCamera && camera) ||
                                                   (needs.Medusa == MedusaNeed::Box && medusa));
  if (!camera && !eitherDone)
    c.Trigger(n, -1, -1, "camera" + CameraSides(needs.Camera),
              map + ": no Camera Box" + CameraSides(needs.Camera) +
                  " sees a walkable cell, as the reaction waits for");
  if (!medusa && !eitherDone)
    c.Trigger(n, -1, -1, "Medusa Box",
              map + ": no Medusa Box in sight of a walkable cell, as the reaction waits for");
}

void CheckLastOnes(const Context& c, int n, const MapGrid& g, const ReactionNeeds& needs) {
  const std::string map = "map " + std::to_string(n);
  // True when any cell of the map passes `test`.
  auto any = [&g](auto test) {
    for (int y = 0; y < kMapRows; ++y)
      for (int x = 0; x < kMapColumns; ++x)
        if (test(At(g, x, y))) return true;
    return false;
  };
  if (needs.FireOut && !any([](const std::string& s) { return s == CodeText(kBlaze); }))
    c.Trigger(n, -1, -1, "Blaze",
              map + ": no Blaze \"^\" for the reaction to the last fire going out");
  if (needs.Crumbled && !any([](const std::string& s) {
        // Only cells of one character whose top code lies in kOnce..kThrice count.
        return s.size() == 1 && Top(s) >= kOnce && Top(s) <= kThrice;
      }))
    c.Trigger(n, -1, -1, "crumbling floor",
              map + ": no crumbling floor (codes 91..93) for the reaction to the last one going");
  if (needs.WallsBroken && !any([](const std::string& s) { return s == CodeText(kCrackedWall); }))
    c.Trigger(n, -1, -1, "Cracked Wall",
              map + ": no Cracked Wall for the reaction to the last one breaking");
  if (needs.Stairs && !StairsArrive(c, n))
    c.Trigger(n, -1, -1, "stairs arriving",
              map + ": no stairs of another map arrive here, as the reaction waits for");
  // Each TileNeed wants some cell topped by its code, and its Why is quoted in the report.
  for (const TileNeed& t : needs.Tiles)
    if (!any([&t](const std::string& s) { return Top(s) == t.Top; }))
      c.Trigger(n, -1, -1, "tile \"" + CodeText(t.Top) + "\"",
                map + ": no \"" + CodeText(t.Top) + "\" (" + std::string(t.Why) + ")");
}

void CheckCells(const Context& c, int n, const ReactionNeeds& needs) {
  for (const CellNeed& cn : needs.Cells) {
    // A negative Map means the reaction's own map. The need is checked only when its map is at
    // hand and wanted.
    const int m = cn.Map < 0 ? n : cn.Map;
    const MapGrid* grid = c.Grid(m);
    if (!grid || !c.Wants(m)) continue;
    const MapGrid& g = *grid;
    const std::string rect = RectText(cn.Cells);
    const std::string forMap = m == n ? "" : " for the reaction of map " + std::to_string(n);
    const std::string mapText = "map " + std::to_string(m) + " " + rect;
    // The first cell that breaks the need, and how many do.
    int bad = 0;
    Pos first{-1, -1};
    bool anyConveyor = false;
    // The rectangle includes both ends of each range.
    for (int y = cn.Cells.Y0; y <= cn.Cells.Y1; ++y)
      for (int x = cn.Cells.X0; x <= cn.Cells.X1; ++x) {
        const std::string& cell = At(g, x, y);
        bool wrong = false;
        switch (cn.Role) {
          case CellRole::Opens:
          case CellRole::WallSource:
            wrong = Walkable(cell);
            break;
          case CellRole::Closes:
          case CellRole::FloorSource:
          case CellRole::ItemSpot:
          case CellRole::MakesPassgate:
            wrong = !Walkable(cell);
            break;
          case CellRole::Conveyors:
            // Conveyors mark no cell wrong: one up or down conveyor anywhere in the rectangle is
            // enough.
            anyConveyor = anyConveyor || Top(cell) == kUConvey || Top(cell) == kDConvey;
            break;
        }
        // `bad` counts the wrong cells, and `first` keeps the first one in row order, because
        // bad++ is 0 only once.
        if (wrong && bad++ == 0) first = {x, y};
      }
    // The count is shown only for rectangles of more than one cell. The copy, item and Passgate
    // reports leave it out.
    const std::string count =
        cn.Cells.CellCount() > 1
            ? " (" + std::to_string(bad) + " of " + std::to_string(cn.Cells.CellCount()) + " cells)"
            : "";
    switch (cn.Role) {
      case CellRole::Opens:
        if (bad)
          c.Trigger(
              m, first.x, first.y, "opens " + rect + forMap,
              mapText + ", which the reaction opens, is open ground already" + count + forMap);
        break;
      case CellRole::Closes:
        if (bad)
          c.Trigger(m, first.x, first.y, "closes " + rect + forMap,
                    mapText + ", which the reaction closes, is closed already" + count + forMap);
        break;
      case CellRole::FloorSource:
        if (bad)
          c.Trigger(m, first.x, first.y, "floor to copy at " + rect + forMap,
                    mapText + ", which the reaction copies into the cell it opens, is not floor" +
                        forMap);
        break;
      case CellRole::WallSource:
        if (bad)
          c.Trigger(
              m, first.x, first.y, "wall to copy at " + rect + forMap,
              mapText + ", which the reaction copies into the cell it closes, is open" + forMap);
        break;
      case CellRole::ItemSpot:
        if (bad)
          c.Trigger(m, first.x, first.y,
                    "floor for the " + std::string(cn.Item) + " at " + rect + forMap,
                    mapText + ", where the reaction lays the " + std::string(cn.Item) +
                        ", is not floor" + forMap);
        break;
      case CellRole::MakesPassgate:
        if (bad)
          c.Trigger(m, first.x, first.y, "floor for the Passgate at " + rect + forMap,
                    mapText + ", where the reaction sets a Passgate, is not floor" + forMap);
        break;
      case CellRole::Conveyors:
        if (!anyConveyor)
          c.Trigger(m, cn.Cells.X0, cn.Cells.Y0, "conveyors in " + rect + forMap,
                    mapText + " holds no up or down conveyor for the reaction to turn" + forMap);
        break;
    }
  }
}

}  // namespace

void CheckTriggers(const Context& c) {
  std::vector<const ReactionNeeds*> needsOf(kMapCount, nullptr);
  // One needs entry per map. If a map were listed twice, the later entry would replace the earlier
  // one.
  for (const ScriptedMap& s : ScriptedMaps()) needsOf[size_t(s.Map)] = &s.Needs;
  for (int n = 0; n < kMapCount; ++n) {
    const ReactionNeeds* needs = needsOf[size_t(n)];
    const MapGrid* g = c.Grid(n);
    if (g && c.Wants(n)) {
      CheckSteps(c, n, *g, needs);
      if (needs) {
        CheckAnswers(c, n, *g, *needs);
        CheckSightings(c, n, *g, *needs);
        CheckLastOnes(c, n, *g, *needs);
      }
    }
    // Cell needs may lie on other maps.
    if (needs) CheckCells(c, n, *needs);
  }
}

}  // namespace worldcheck
