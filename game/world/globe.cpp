/*
 * Ties each numbered map to a region and applies that region on arrival: the name message, the
 * style band and, when arriving from outside the region's music group, new music and colour
 * levels. EnterGlobeCell switches maps at once. CrossMapEdge gets a plan from PlanEdgeCrossing and
 * runs a blocking scroll before play resumes. Both set Game.CurrentMap from the globe position
 * before calling GetGlobeData, which reads it.
 */
#include "game/world/globe.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "game/core/game_state.h"
#include "game/core/startup.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/gamma.h"
#include "game/presentation/music.h"
#include "game/presentation/surfaces.h"
#include "game/world/globe_table.h"

namespace {

// Covers maps first through last, both inclusive, so {172, 172} is map 172 alone; RegionOf finds
// each region by this range.
struct Region {
  int first, last;
  std::string_view name;
  std::string_view music;
  int red, green, blue;
  int style;                                         // -1: Sauraqia's own rule
  std::initializer_list<std::pair<int, int>> group;  // empty: the region's own maps
};

// Regions in map order; music groups name the maps within which the music is not restarted.
const Region kRegions[] = {
    {0, 1, "Dararozura Island", "\\DedarididU.mid", 0, 0, 0, 0, {{0, 1}, {172, 172}}},
    {2,
     4,
     "Oddolaxis Hills and the Hotel Adagiododa",
     "\\blockslide.mid",
     -8,
     -8,
     -8,
     0,
     {{2, 4}, {8, 9}}},
    {5, 7, "Hotel Adagiododa 2F", "\\thecliff.mid", -40, -34, -30, 0, {}},
    {8,
     9,
     "Oddolaxis Hills and the Hotel Adagiododa",
     "\\blockslide.mid",
     -8,
     -8,
     -8,
     0,
     {{2, 4}, {8, 9}}},
    {10, 13, "Bankoir Sewage Tunnel Zone", "\\Triple2.mid", -32, -32, -32, 0, {}},
    {14, 18, "Superdsburg", "\\town mvt.mid", 0, 0, 0, 0, {}},
    {19, 26, "Northern Woods", "\\experience.mid", 0, 11, 0, 0, {}},
    {27, 28, "Subhojech Building", "\\sornate.mid", -24, -34, -34, 0, {}},
    {29, 35, "Semi-Sylvan Range", "\\everglades.mid", 0, 0, 0, 0, {}},
    {36, 50, "Ampsede Sea", "\\frozenice.mid", -2, -2, 20, 0, {}},
    {51, 54, "Explicosine Sewage Tunnel Zone", "\\tunnel.mid", -32, -32, -32, 1, {}},
    {55, 62, "Huya", "\\sang.mid", -40, -40, -40, 1, {}},
    {63, 64, "Monica Cave", "\\11severn.mid", -40, -40, -40, 2, {}},
    {65, 71, "Surgerius Facility", "\\turnoffs.mid", 0, 0, 0, 0, {}},
    {72, 80, "Tirchada / Nuclavation Range", "\\warzone.mid", -18, -36, -18, 3, {}},
    {81, 88, "Tesphoret Mountain", "\\thecliff.mid", 7, 7, 7, 0, {}},
    {89, 92, "Underwaterworld", "\\intoodeep.mid", 0, 0, 0, 4, {}},
    {93, 95, "Resort Av \xC5tte", "\\icebeach.mid", 18, 18, 0, 0, {}},
    {96, 100, "Ghost Town of Iceburg", "\\point.mid", 0, 0, 20, 3, {}},
    {101, 104, "The Water Factory", "\\intoodeep.mid", 0, 5, 25, 4, {}},
    {105, 112, "Highway", "\\noon street.mid", 35, 30, 25, 0, {}},
    {113, 116, "City of Forzan", "\\town mvt.mid", -20, -8, 0, 0, {}},
    {117, 119, "Mysterious Tower to Island in the Sky.", "\\sornate.mid", 11, 0, 0, 0, {}},
    {120, 127, "Fort Twellev", "\\blockslide.mid", -33, -44, -27, 5, {}},
    {128, 131, "Nevica Sewage Tunnel", "\\Triple2.mid", -10, -10, -8, 5, {}},
    {132, 134, "G. West Cavern", "\\volcano2.mid", 12, -12, -12, 2, {}},
    {135, 140, "G. West Desert", "\\comgame.mid", -7, -7, 0, 5, {}},
    {141, 142, "Wood Continent", "\\experience.mid", -16, -8, -4, 5, {}},
    {143, 146, "Plurale Grotto", "\\11severn.mid", -10, 0, -10, 2, {}},
    {147, 153, "Bizad Ice Cap", "\\snow.mid", -5, 9, 9, 3, {}},
    {154, 157, "Lochofztsk Fortress", "\\basis.mid", 0, 0, -10, 1, {}},
    {158, 160, "Sauraqia", "\\4sight.mid", 5, 8, 0, -1, {}},
    {161, 171, "Zephyl Aerospace Complex", "\\xzone.mid", 0, 0, 0, 6, {}},
    {172, 172, "SFlag Shrine", "\\DedarididU.mid", 0, 0, 0, 0, {{0, 1}, {172, 172}}},
    {173, 180, "Fisheaux Crevasse", "\\boutit peaks.mid", -42, -32, -35, 3, {}},
    {181, 184, "G. East Cavern", "\\volcano2.mid", 26, -6, -6, 2, {}},
    {185, 186, "Vetropic Floodplain", "\\intoodeep.mid", 0, 0, 0, 5, {}},
    {187, 188, "Riviera Pipeline Entrance", "\\11severn.mid", 0, 0, -32, 1, {}},
    {189, 193, "New Pacific Palace", "\\frozenice.mid", 0, 0, 0, 6, {}},
    {194, 194, "Island in the Sky", "\\DedarididU.mid", 0, 0, 0, 0, {}},
};

// Returns the first match in table order; a map in no range, such as a negative number, gives
// nullptr.
const Region* RegionOf(int mp) {
  for (const Region& r : kRegions)
    if (mp >= r.first && mp <= r.last) return &r;
  return nullptr;
}

// With an empty group the region's own range is the group. Entering map 8 from map 3 finds region
// 8..9, whose group {2..4, 8..9} holds 3, so the music goes on. Entering map 5 from map 4 tests
// the range 5..7, which lacks 4, so the music restarts.
bool InMusicGroup(const Region& r, int mp) {
  if (r.group.size() == 0) return mp >= r.first && mp <= r.last;
  for (auto [lo, hi] : r.group)
    if (mp >= lo && mp <= hi) return true;
  return false;
}

}  // namespace

// Copies kGlobeTable into Game.Globe; a second call puts every cell back to the table's value.
void InitGlobe() {
  for (int r = 0; r < kGlobeRows; ++r)
    for (int c = 0; c < kGlobeColumns; ++c) Game.Globe[r][c] = kGlobeTable[r][c];
}

std::string GetGlobeAreaName(int mp) {
  const Region* r = RegionOf(mp);
  return r ? std::string(r->name) : std::string();
}

void GetGlobeData(int mp, int mprev) {
  // Saved first, so PreviousRegionStyle names the style of the map being left, even when mp has no
  // region.
  Game.PreviousRegionStyle = Game.RegionStyle;
  const Region* region = RegionOf(mp);
  bool musicChosen = false;
  if (region) {
    if (!InMusicGroup(*region, mprev)) {
      musicChosen = true;
      Redset() = region->red;
      Greenset() = region->green;
      Blueset() = region->blue;
    }
    // Sauraqia's rule tests Game.CurrentMap rather than mp. Both callers here set CurrentMap to mp
    // first, so map 158 gets style 2 and maps 159 and 160 get 0.
    Game.RegionStyle =
        int16_t(region->style >= 0 ? region->style : (Game.CurrentMap == 158 ? 2 : 0));
  }
  // Set on every arrival, whether or not the music changes; a map in no region gives the empty
  // text.
  Game.PendingMessage = GetGlobeAreaName(mp);
  if (musicChosen) {
    StopMusic();
    LoadMusic(std::string(region->music));
    LoopMusic(-1);
    PlayMusic();
    SetGamma(Redset(), Greenset(), Blueset());
  }
  // The countdown starts only when TimerTicks is 0, so moving between under-water maps keeps the
  // count that is running instead of restarting it.
  if (Underwater(mp) && Frame.TimerTicks == 0) {
    Frame.TimerTicks = 2000;
    Frame.XCnt = 89;
  }
}

bool Underwater(int mp) { return (mp >= 89 && mp <= 92) || (mp >= 101 && mp <= 104); }

void EnterGlobeCell() {
  Game.PreviousMap = Game.CurrentMap;
  Game.CurrentMap = MapAtGlobePos();
  GetGlobeData(Game.CurrentMap, Game.PreviousMap);
  Game.MapReload[size_t(Game.CurrentMap)] = 0;
}

// The edge reached sets the new position on the far side, and X is tested before Y, so a corner
// crosses sideways. The facing alone sets the globe step. Example: p.X = 119, facing 2, globe cell
// (3, 5) plans position X 1 on cell (4, 5) with 45 frames. If column 4 lay off the globe, the plan
// becomes X 118 on cell (3, 5), with 0 frames and crosses false.
EdgeCrossing PlanEdgeCrossing(PositionPair p, int32_t facing, PositionPair globe) {
  EdgeCrossing e;
  e.position = p;
  e.globe = globe;
  PositionPair inside = p;  // where the character stays when the crossing is refused
  if (p.X >= 119) {
    inside.X = 118;
    e.position.X = 1;
    e.frames = 45;
  } else if (p.X <= 0) {
    inside.X = 1;
    e.position.X = 118;
    e.frames = 45;
  } else if (p.Y <= 0) {
    inside.Y = 1;
    e.position.Y = 88;
    e.frames = 35;
  } else if (p.Y >= 89) {
    inside.Y = 88;
    e.position.Y = 1;
    e.frames = 35;
  } else {
    // Not on any edge: crosses stays false and position equals p, so the caller changes nothing.
    return e;
  }
  // The globe step follows the facing; one that would leave the globe keeps the character on its
  // map, one cell in from the edge.
  switch (facing) {
    case 0:
      e.globe.X -= 1;
      break;
    case 1:
      e.globe.Y -= 1;
      break;
    case 2:
      e.globe.X += 1;
      break;
    case 3:
      e.globe.Y += 1;
      break;
    default:
      break;
  }
  if (Round(e.globe.X) < 0 || Round(e.globe.X) >= kGlobeColumns || Round(e.globe.Y) < 0 ||
      Round(e.globe.Y) >= kGlobeRows) {
    e.position = inside;
    e.globe = globe;
    e.frames = 0;
    return e;
  }
  e.crosses = true;
  return e;
}

// Applies the plan's position even when nothing crosses, which is how a refused crossing puts the
// character one cell in from the edge. On a crossing, the new map is chosen and applied before the
// scroll, so every frame of the scroll already draws it. Input stays off until the last frame.
void CrossMapEdge() {
  const EdgeCrossing e = PlanEdgeCrossing(Game.PlayerPos, Game.Facing, Game.GlobePos);
  Game.PlayerPos = e.position;
  if (!e.crosses) return;
  const int frames = e.frames;
  const PositionPair globe = e.globe;

  Frame.TransitionStep = 0;
  Game.MapJustChanged = kTrue;
  Frame.DXMode = uint8_t(Game.Facing + 1);
  Frame.TransitionRunning = kTrue;
  SetWindowTakesInput(false);

  Game.PreviousMap = Game.CurrentMap;
  Game.GlobePos = globe;
  Game.CurrentMap = MapAtGlobePos();
  Game.MapReload[size_t(Game.CurrentMap)] = 0;
  GetGlobeData(Game.CurrentMap, Game.PreviousMap);

  // Blocks here until the step count reaches frames: 45 for a sideways crossing, 35 for a vertical
  // one. Each step draws and presents one frame and pumps window events.
  while (Frame.TransitionRunning) {
    Frame.TransitionStep += 1;
    DrawFrame(40, 30, 16, 16, TileSheet, Mainsurf);
    blt();
    if (Frame.TransitionStep == frames) {
      Frame.TransitionStep = 0;
      Frame.TransitionRunning = kFalse;
      SetWindowTakesInput(true);
      // Until now PreviousRegionStyle held the style of the map left, as GetGlobeData saved it;
      // after the scroll both styles agree.
      Game.PreviousRegionStyle = Game.RegionStyle;
    }
    Game.ViewMoved = kFalse;
    PumpWindowEvents();
  }

  // The checkpoint takes the arrival position and globe cell, rounded, and the colour levels now
  // in force; in escape mode the old checkpoint stays.
  if (!Game.EscapeMode) {
    Game.Checkpoint = ContinuePoint{Round(Game.PlayerPos.X), Round(Game.PlayerPos.Y),
                                    Round(Game.GlobePos.X), Round(Game.GlobePos.Y)};
    Game.CheckpointGamma = GammaTriple{float(Redset()), float(Greenset()), float(Blueset())};
  }
  Frame.DXMode = kModePlay;
}
