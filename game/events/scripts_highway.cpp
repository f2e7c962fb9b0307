// The Highway, the City of Forzan, the tower to the Island in the Sky and the Nevica Sewage
// Tunnel: maps 106 to 128.
#include <string>

#include "game/events/handler_texts.h"
#include "game/events/scripts_common.h"

using namespace scripts;

const ReactionNeeds kMap106Needs{.Steps = {Step()}};

std::string Map106(int32_t rv) {
  if (rv != kStep) return "";
  return "Go to the end of this highway and you'll get to Forzan City,|"
         "where the ninth SFlag is hidden in the northeast cliffs.";
}

// The broken wall lets the rows behind it slide 8 columns west; soil fills the gap they leave.
const ReactionNeeds kMap107Needs{.WallsBroken = true};

// Runs only when a wall is broken; every other event returns empty text.
std::string Map107(int32_t rv) {
  if (rv != kWallsBroken) return "";
  for (int y = 67; y <= 70; ++y) {
    // Ascending x matters: each source column x+8 is read before the loop reaches it and
    // overwrites it. For example, column 89's old cell moves to 81 at x=81 and is only replaced by
    // column 97's at x=89.
    for (int x = 81; x <= 100; ++x) Cell(x, y) = Cell(x + 8, y);
    // Columns 101..108 have already moved west, so they are filled with soil.
    for (int x = 101; x <= 108; ++x) Cell(x, y) = Code(kSoil);
  }
  // The four bursts mark the first and last moved rows (67 and 70) at columns 81 and 89.
  Burst(81, 67);
  Burst(81, 70);
  Burst(89, 67);
  Burst(89, 70);
  return "";
}

const ReactionNeeds kMap111Needs{.WallsBroken = true, .Cells = {Opens(48, 32)}};

std::string Map111(int32_t rv) {
  if (rv != kWallsBroken) return "";
  Cell(48, 32) = Code(kGrass);
  GateSound(48);
  Burst(48, 32);
  return "";
}

const ReactionNeeds kMap112Needs{.FireOut = true, .Cells = {Opens(49, 17, 49, 47)}};

std::string Map112(int32_t rv) {
  // Putting the fire out turns column 49 from row 17 to row 47 into wood, 31 cells.
  if (rv == kFireOut)
    for (int y = 17; y <= 47; ++y) Cell(49, y) = Code(kWood);
  return "";
}

const ReactionNeeds kMap116Needs{
    .WallsBroken = true,
    .Cells = {Opens(77, 17, 77, 18), Closes(74, 18)},
};

std::string Map116(int32_t rv) {
  if (rv != kWallsBroken) return "";
  // The three cells take raw codes rather than Code() values.
  Cell(77, 17) = "2";
  Cell(77, 18) = "6";
  Cell(74, 18) = "1";
  return "";
}

const ReactionNeeds kMap117Needs{
    .Steps = {Step(Column(93)).Lacks("Jet Pack"), Step(Column(112))},
    .Cells = {LaysOn(118, 94, 11, "Jet Pack"), Opens(112, 13)},
};

std::string Map117(int32_t rv) {
  if (rv != kStep) return "";
  // Only the two columns declared in the Needs get a reaction; a step in any other column returns
  // empty text.
  if (X() == 93) {
    // The Jet Pack is laid on map 118 at (94, 11) only while it is not held, so a second one is
    // never laid. Map 118 is marked after that change.
    if (!Has("Jet Pack")) {
      CellOn(118, 94, 11) = "!:Jet Pack";
      Mark(118);
    }
  } else if (X() == 112) {
    // The column-112 tile opens (112, 13) and is the only step here that returns text.
    Cell(112, 13) = "6";
    return std::string(kMap117ToTheWest);
  }
  return "";
}

// A road is laid to the east.
const ReactionNeeds kMap128Needs{
    .Steps = {Step()},
    .Cells = {Opens(89, 58, 90, 59), Opens(78, 66, 78, 69)},
};

std::string Map128(int32_t rv) {
  if (rv != kStep) return "";
  // A 2x2 block of concrete covers columns 89..90 and rows 58..59.
  for (int x = 89; x <= 90; ++x)
    for (int y = 58; y <= 59; ++y) Cell(x, y) = Code(kConcrete);
  // Column 78 gets a road, rows 66 to 69, with the two ends laid as bend pieces.
  Cell(78, 66) = Code(kRoadLRD);
  Cell(78, 67) = Code(kRoadVertical);
  Cell(78, 68) = Code(kRoadVertical);
  Cell(78, 69) = Code(kRoadLUR);
  return "";
}
