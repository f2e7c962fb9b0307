// Tirchada and the Nuclavation Base: maps 72 to 79.
#include <string>

#include "game/events/handler_texts.h"
#include "game/events/scripts_common.h"

using namespace scripts;

// The camera east of the corridor turns the arrow of (39, 66) for a while.
const ReactionNeeds kMap72Needs{
    .Steps = {Step(Row(65)), Step(Row(24)).Lacks("SFlag 6")},
    .Camera = kCameraEast,
};

std::string Map72(int32_t rv) {
  // The camera reaction points the arrow of (39, 66) down and starts a 400-tick countdown for map
  // 72.
  if (rv == kCameraRight) {
    StartCountdown(400, 72);
    Cell(39, 66) = Code(kArrD);
    return "";
  }
  if (rv != kStep) return "";
  if (Y() == 65) {
    // Row 65 gives the box hint once, on the first step without SFlag 6; after that, or with SFlag
    // 6, it speaks only to a Red Key holder, and only once, through hint 14.
    if (Has("SFlag 6") || Hinted(13)) {
      if (Has("Red Key") && !Hinted(14)) {
        SetHint(14);
        return "That Red Key will open the southernmost building back inside the city.|"
               "The building is close to the base entrance.";
      }
      return "";
    }
    SetHint(13);
    return "You need to get a box from the room to the north so that you can get into the room "
           "with the blue teleport.|Again, watch out for the wave clusters.";
  }
  // Row 24 has no hint number, so its text comes back on every step until SFlag 6 is held.
  if (Y() == 24 && !Has("SFlag 6"))
    return "You can allow the wave clusters and several other objects to break down cracked "
           "walls.|Just make sure that they can get to the cracked walls.";
  return "";
}

const ReactionNeeds kMap73Needs{
    .Steps = {Step(Column(90)).Lacks("SFlag 6"), Step(Column(97)).Lacks("SFlag 6")},
};

std::string Map73(int32_t rv) {
  if (rv != kStep || Has("SFlag 6")) return "";
  if (X() == 90) return std::string(kMap73WellHereWeAre);
  // The column 97 tile places a sentry and says nothing; with no once-guard it does so on every
  // step.
  if (X() == 97) PlaceSentry(32, 73, 103, 68, 1, 4);
  return "";
}

// Each hint of the base has its own column.
const ReactionNeeds kMap74Needs{
    .Steps = {Step(Column(103)).Lacks("Jet Pack"), Step(Column(39)).Lacks("Bomb"),
              Step(Column(47)).Has("SFlag 6"), Step(Column(109)).Has("Freeze Beam"),
              Step(Column(112)).Lacks("SFlag 6").Lacks("Red Key").Lacks("Freeze Beam"),
              Step(Column(97)).Lacks("SFlag 6").Lacks("Red Key").Lacks("Freeze Beam"),
              Step(Column(62)).Lacks("SFlag 6").Once(10), Step(Column(116)).Lacks("Ice Boots"),
              Step(Column(100))},
    .Cells = {Lays(103, 18, "Jet Pack"), Lays(28, 44, "Bomb")},
};

std::string Map74(int32_t rv) {
  if (rv != kStep) return "";
  // Tiles are told apart by exact equality of X() with whole column numbers, so a position between
  // columns matches none of them.
  const float x = X();
  if (x == 103) {
    if (!Has("Jet Pack")) Cell(103, 18) = "!2Jet Pack";
  } else if (x == 39) {
    // The Bomb is laid at (28, 44) only when the cells (43, 53) and (38, 53) are equal, and only
    // for a character without a Bomb.
    if (!Has("Bomb") && Cell(43, 53) == Cell(38, 53)) Cell(28, 44) = "!2Bomb";
  } else if (x == 47) {
    if (Has("SFlag 6")) return std::string(kMap74YouShouldBeAble);
  } else if (x == 109) {
    if (Has("Freeze Beam")) return std::string(kMap74NowWeNeed);
  } else if (x == 112 || x == 97) {
    // Columns 112 and 97 share one test, that none of SFlag 6, Red Key and Freeze Beam is held,
    // and only then choose their text by column.
    if (!Has("SFlag 6") && !Has("Red Key") && !Has("Freeze Beam"))
      return x == 112 ? std::string(kMap74OkThisIsWhere) : "Take the icy roads to get across.";
  } else if (x == 62) {
    if (!Has("SFlag 6") && !Hinted(10)) {
      SetHint(10);
      return std::string(kMap74GoNorthHere);
    }
  } else if (x == 116) {
    if (!Has("Ice Boots")) return std::string(kMap74IHopeYouAre);
  } else if (x == 100) {
    // A character with none of Ice Boots, SFlag 6 and Red Key gets the first text; with a Red Key
    // the second; with only Ice Boots or SFlag 6, neither.
    if (!Has("Ice Boots") && !Has("SFlag 6") && !Has("Red Key"))
      return std::string(kMap74InThisNextArea);
    if (Has("Red Key")) return "Cross this lake and then open the green gate to the blue teleport.";
  }
  return "";
}

const ReactionNeeds kMap75Needs{
    .Steps = {Step(Column(95)).Lacks("Ice Boots").Lacks("SFlag 6"), Step(Column(52))},
    .FireOut = true,
    .Cells = {Opens(48, 75, 49, 75)},
};

std::string Map75(int32_t rv) {
  // Putting out the fire lays ice over (48, 75) and (49, 75), the pair the Needs list as opened.
  if (rv == kFireOut) {
    Cell(48, 75) = Code(kIce);
    Cell(49, 75) = Code(kIce);
    GateSound(48);
    return "";
  }
  if (rv != kStep) return "";
  if (X() == 95) {
    if (!Has("Ice Boots") && !Has("SFlag 6"))
      return "Destroy the machine to the north to bring the blue gates down.|"
             "Also, put out those fires so that you can get onto the icy bridge.";
  } else if (X() == 52) {
    // Ice Boots take precedence over SFlag 6; with neither, the warning to wait for the boots is
    // shown.
    if (Has("Ice Boots")) return std::string(kMap75YouNeedToUse);
    if (Has("SFlag 6")) return std::string(kMap75GoToTheEastern);
    return "Don't go east off of this ice bridge until you come back with the Ice Boots.";
  }
  return "";
}

// The tiles are told apart by column ranges; the one of columns 30..32 opens (44, 26), the one of
// columns 47..54 freezes the pond of (23..47, 2..5).
const ReactionNeeds kMap76Needs{
    .Steps = {Step(Columns(0, 24)).Lacks("Ice Boots").Lacks("SFlag 6"),
              Step(Columns(25, 29)).Lacks("Ice Boots").Lacks("SFlag 6"), Step(Columns(30, 32)),
              Step(Columns(33, 46)).Lacks("SFlag 6"), Step(Columns(47, 54)),
              Step(Columns(55, 119)).Lacks("Ice Boots").Lacks("SFlag 6")},
    .Cells = {Opens(44, 26), CopiesFloor(44, 25), Opens(23, 2, 47, 5)},
};

std::string Map76(int32_t rv) {
  if (rv != kStep) return "";
  const float x = X();
  // The branches test upper bounds in rising order, so a column falls into the first range it
  // fits: x = 31 fails x < 25 and x < 30, then opens (44, 26) by copying (44, 25).
  const bool neither = !Has("Ice Boots") && !Has("SFlag 6");
  if (x < 25) {
    if (neither)
      return "Push the orange box into the part of the hole that is pointed to by the arrow.";
  } else if (x < 30) {
    if (neither)
      return "Push the orange box into the west hole, so that you can get the rest of the boxes.|"
             "You can use the rest of the boxes to cross the gaps to the east.";
  } else if (x < 33) {
    Cell(44, 26) = Cell(44, 25);
    GateSound(44);
  } else if (x < 47) {
    // The sentry hint shows once through hint 11; a step with Ice Boots but no SFlag 6 gets the
    // teleport text instead, every time.
    if (!Has("Ice Boots") && !Has("SFlag 6") && !Hinted(11)) {
      SetHint(11);
      return "Take out this sentry gun, and the wall will open to the south part.";
    }
    if (Has("Ice Boots") && !Has("SFlag 6"))
      return "Now, take the purple teleport in the next area.|"
             "Go on the east side of the ice bridge in the area with the dangerous machine.";
  } else if (x < 55) {
    // Columns 47 to 54 freeze the block from (23, 2) to (47, 5), 25 columns by 4 rows, 100 cells.
    for (int cx = 23; cx <= 47; ++cx)
      for (int cy = 2; cy <= 5; ++cy) Cell(cx, cy) = Code(kIce);
  } else if (neither) {
    return std::string(kMap76ItsEasier);
  }
  return "";
}

// The tile of column 117 wakes the machine that drops the Pass and sets a Passgate; putting out
// the fires frees a box.
const ReactionNeeds kMap77Needs{
    .Steps = {Step(Column(117)), Step(Column(45))},
    .FireOut = true,
    .Cells = {MakesPassgate(85, 50), Lays(53, 37, "Loose Box")},
};

std::string Map77(int32_t rv) {
  if (rv == kFireOut) {
    Cell(53, 37) = "$=";
    GateSound(53);
    return "";
  }
  if (rv != kStep) return "";
  if (X() == 117) {
    // Only a character with none of SFlag 6, Pass and Red Key wakes machine 16 and gets the
    // passgate at (85, 50); this repeats on each such step.
    if (!Has("SFlag 6") && !Has("Pass") && !Has("Red Key")) {
      Game.Machines[16].Active = kTrue;
      Cell(85, 50) = Code(kPassgate);
      return "Destroy the machine to get through the passgate.";
    }
    if (Has("Red Key"))
      return "Continue down through the area with the dangerous machine.|"
             "Go to the east in this area and continue to the next area.";
  } else if (X() == 45) {
    // Hint 12 shows the flames text once; with SFlag 6 a different text comes on every step.
    if (!Has("SFlag 6") && !Hinted(12)) {
      SetHint(12);
      return "Put out these flames and that block in front of the door will be removed.";
    }
    if (Has("SFlag 6")) return "I think you've passed up the exit.";
  }
  return "";
}

const ReactionNeeds kMap79Needs{.Steps = {Step(Column(42)).Has("SFlag 6")}};

std::string Map79(int32_t rv) {
  if (rv == kStep && X() == 42 && Has("SFlag 6")) return std::string(kMap79Congratulations);
  return "";
}
