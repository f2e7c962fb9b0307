// Dararozura Island: the training ground (map 0), the town (map 1) and the SFlag hall (map 172).
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "game/events/handler_texts.h"
#include "game/events/scripts_common.h"
#include "game/player/tile_effects.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/gamma.h"
#include "game/presentation/platform/platform.h"
#include "game/world/globe.h"

using namespace scripts;

namespace {

struct Spot {
  int X, Y;
};

// Every cell a lesson may change, put back before the next lesson is laid out.
void ResetTrainingCourse() {
  static constexpr Spot kStickCells[] = {
      {13, 41}, {16, 43}, {8, 31},  {18, 35}, {23, 37},  {28, 22},  {39, 37},
      {42, 37}, {46, 37}, {44, 23}, {46, 20}, {34, 19},  {48, 30},  {48, 31},
      {36, 38}, {33, 41}, {35, 35}, {60, 18}, {61, 20},  {66, 22},  {68, 28},
      {67, 17}, {69, 7},  {65, 23}, {66, 29}, {111, 27}, {110, 25}, {94, 7}};
  static constexpr Spot kGrassCells[] = {{41, 20}, {42, 20}, {41, 21}, {42, 21}, {42, 22},
                                         {37, 27}, {38, 27}, {40, 27}, {41, 27}, {42, 27}};
  for (Spot s : kStickCells) Cell(s.X, s.Y) = Code(kStick);
  for (Spot s : kGrassCells) Cell(s.X, s.Y) = Code(kGrass);
  Cell(41, 22) = Code(kBlaze);
  Cell(39, 27) = Code(kQuickblaze);
}

// Lays out lesson n (0..9) and returns what the trainer says about it.
std::string LayOutLesson(int n) {
  const std::string box = Code(kMetalBox);
  const std::string teleport = Code(kYTele);
  switch (n) {
    case 0:
      Cell(13, 41) = teleport;
      return "Press buttons by walking over them.";
    case 1:
      Cell(16, 43) = teleport;
      Cell(8, 31) = box;
      Cell(18, 35) = "!0Raft";
      return "Use the Raft so that you can ride over the water";
    case 2:
      Cell(23, 37) = teleport;
      Cell(28, 22) = "!6Jump Boots";
      Cell(47, 24) = Code(kCrackedWall);
      return "Use the Jump Boots to jump across small gaps.";
    case 3:
      Cell(39, 37) = teleport;
      Cell(42, 37) = "!7Extinguisher";
      Cell(44, 23) = box;
      Cell(34, 19) = box;
      Cell(36, 38) = box;
      return "Press E to equip the Extinguisher and then press Spacebar to shoot.";
    case 4:
      Cell(46, 37) = teleport;
      Cell(46, 20) = "!0Shock Wave";
      Cell(36, 38) = box;
      return "Use the Shock Wave to break down walls and fight.";
    case 5:
      Cell(39, 37) = teleport;
      Cell(33, 41) = "!0Flame Boots";
      Cell(48, 31) = "!0Napalm";
      Cell(35, 35) = box;
      Cell(48, 30) = box;
      return "Use Flame Boots to walk through fire... use Napalm to start fires.";
    case 6:
      Cell(66, 22) = teleport;
      Cell(60, 18) = "!ZIce Boots";
      Cell(67, 17) = "!ZFreeze Beam";
      Cell(68, 28) = box;
      return "Use Ice Boots to stand still on ice.  Use Freeze Beam to freeze tiles.";
    case 7:
      Cell(66, 22) = teleport;
      Cell(69, 7) = "!0Meta Wave";
      Cell(61, 20) = box;
      Cell(65, 23) = Code(kArrR);
      Cell(66, 29) = Code(kArrU);
      return "The box can be used to put out fires as well as the Extinguisher.|"
             "The MetaWave can transfer you when thrown against a surface.";
    case 8:
      Cell(111, 27) = teleport;
      Cell(110, 25) = "!9Fish Suit";
      return "Equip the Fish suit on the soil to get in the water.|"
             "Then you can swim and use the Ichthyowave with Spacebar.";
    default:
      Cell(94, 7) = teleport;
      return "Drop a bomb by using D to open the drop menu and then select the bomb.";
  }
}

// The time of the finished lesson, written straight over the bottom of the screen.
void ShowLessonTime() {
  platform::Surface screen = BackBuffer();
  if (screen.Empty()) screen = platform::Surface(platform::kScreenWidth, platform::kScreenHeight);
  screen.SetFillStyleSolid(true);
  screen.SetFillColor(0);
  screen.SetForeColor(0);
  screen.DrawBox(0, 464, 600, 480);
  screen.SetForeColor(0xFFFFFF);
  screen.DrawText(
      0, 464, "Completed in " + Number(Game.FrameCount - Frame.UiState.TrainingStart) + " ticks!");
  platform::Get().Present(screen, CurrentRamp());
}

bool IsLessonGoal(float x) { return x == 23 || x == 31 || x == 53 || x == 80 || x == 96; }

// The handler sends the character from the town to the hills, with a Shock Wave to fight with.
std::string TripToTheHills() {
  GetGlobeData(2, 1);
  DrawAndShowFrame();
  platform::Get().Sleep(500);
  DrawAndShowFrame();
  Game.GlobePos.Y += 1;
  Game.CurrentMap = MapAtGlobePos();
  Mark(Game.CurrentMap);
  PutPlayer(24, 47);
  RecordCheckpoint();
  Give("Shock Wave");
  return std::string(kMap1HereWeGo);
}

// The president gives the Green Key once the first SFlag is found.
std::string President() {
  if (Has("SFlag 1")) {
    Give("Green Key");
    return "Received a Green Key!";
  }
  Cell(89, 65) = Code(kClosedSlidedoor);
  return "Yes?|OK, head to the big building to the east and they'll work with you there.";
}

}  // namespace

// The kiosk's menu starts lessons; the goal tiles of the lessons stand in five columns; a camera
// west of the character turns into a Medusa Box, and facing that box sets it ablaze. The lessons
// lay their items on floor.
const ReactionNeeds kMap0Needs{
    .Steps = {Step(Column(23)), Step(Column(31)), Step(Column(53)), Step(Column(80)),
              Step(Column(96))},
    .Answers = {Answers(0, 9, 1, Columns(24, 26))},
    .Camera = kCameraWest,
    .Medusa = MedusaNeed::FromCamera,
    .Cells = {Lays(18, 35, "Raft"), Lays(28, 22, "Jump Boots"), Lays(42, 37, "Extinguisher"),
              Lays(46, 20, "Shock Wave"), Lays(33, 41, "Flame Boots"), Lays(48, 31, "Napalm"),
              Lays(60, 18, "Ice Boots"), Lays(67, 17, "Freeze Beam"), Lays(69, 7, "Meta Wave"),
              Lays(110, 25, "Fish Suit")},
};

std::string Map0(int32_t rv) {
  Mark(0);
  if (rv >= 0 && rv <= 9) {
    if (std::fabs(X() - 25) < 2) {
      ResetTrainingCourse();
      PutPlayer(13, 61);
      Frame.UiState.TrainingStart = Game.FrameCount;
      return LayOutLesson(rv);
    }
  } else if (rv == kStep) {
    if (IsLessonGoal(X())) {
      ShowLessonTime();
      platform::Get().Sleep(2500);
      PutPlayer(25, 63);
    }
  } else if (rv == kCameraLeft) {
    CameraCell(rv) = Code(kMedusaBox);
  } else if (rv == kMedusa) {
    MedusaCell() = Code(kQuickblaze);
  }
  return "";
}

// The president (west, behind his fence) answers and, once his speech ends in "Event", gives the
// Green Key; the tile by the east door takes the Access Card; the tile inside the big building
// welcomes; the row-50 tiles send the finder of the first SFlag to the president.
const ReactionNeeds kMap1Needs{
    .Steps = {Step(Columns(97, 119).And(Rows(0, 48))).Has("Access Card for East Dararozura Door"),
              Step(Columns(0, 19)).ByEventLine(2, &kMap1PresidentOk),
              Step(Columns(88, 119).Except(Columns(97, 119).And(Rows(0, 48)))).Once(0),
              Step(Row(50).And(Columns(20, 87))).Has("SFlag 1").Once(6)},
    .Answers = {Answers(0, 0, 2, Columns(0, 44)), Answers(0, 0, 3, Columns(45, 119))},
    .Cells = {Opens(100, 45, 100, 46), Opens(89, 65)},
    .Gives = {"Green Key", "Shock Wave"},
};

std::string Map1(int32_t rv) {
  if (rv == 0) {
    Mark(1);
    return X() < 45 ? President() : TripToTheHills();
  }
  if (rv != kStep) return "";
  if (X() >= 97 && Y() <= 48) {
    if (Takes("Access Card for East Dararozura Door")) {
      Cell(100, 45) = Code(kGrass);
      Cell(100, 46) = Code(kGrass);
    }
  } else if (X() < 20) {
    return President();
  } else if (X() > 87) {
    if (!Hinted(0)) {
      SetHint(0);
      Game.People[3].Pos.X -= 2;
      return std::string(kMap1Welcome);
    }
  } else if (Y() == 50) {
    if (!Hinted(6) && Has("SFlag 1")) {
      SetHint(6);
      Game.People[2].Speech = std::string(kMap1PresidentOk);
      return "Go see the president!|He has some information for you.";
    }
  }
  return "";
}

// Each SFlag held is set on its pedestal; with all twelve the credits start.
const ReactionNeeds kMap172Needs{.Steps = {Step().Has("SFlag 1")}};

std::string Map172(int32_t rv) {
  if (rv != kStep) return "";
  // SFlags 1..6 stand on row 31, 7..12 below them on row 33.
  static constexpr std::array<int, 6> kColumns = {40, 44, 48, 51, 55, 59};
  int held = 0;
  for (int flag = 1; flag <= 12; ++flag) {
    if (!Has("SFlag " + Number(flag))) continue;
    ++held;
    Cell(kColumns[size_t((flag - 1) % 6)], flag <= 6 ? 31 : 33) = "$.";
  }
  if (held < 12) return "";
  Frame.DXMode = kModeCredits;
  return "You did it!";
}
