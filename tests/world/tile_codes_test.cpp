/*
 * Tests the tile-code tables. kPaletteNames names codes 0 to 255, and PaletteName returns an empty
 * string outside that range. The named code constants are checked through those names, and
 * FamilyMember with the family tests covers the 15-code water and dirt families. The tile class
 * strings are byte lists checked for size, exact bytes and membership. TopTest checks a cell's
 * first byte against a list, WholeTextTest checks that the whole cell appears as one run in the
 * list, and empty text passes both.
 */
#include "world/tile_codes.h"

#include <gtest/gtest.h>

#include <charconv>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Decimal(int value) {
  // Eight bytes are enough for any code from 0 to 255.
  char buf[8];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  EXPECT_EQ(ec, std::errc{});
  return std::string(buf, end);
}

// Builds a byte string from numeric codes, so high codes can be written as numbers, as in
// B({179}).
std::string B(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s.push_back(static_cast<char>(c));
  return s;
}

TEST(PaletteNames, SpotChecks) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "Zero"},
      {8, "8*"},
      {13, "13*"},
      {26, "26*"},
      {33, "Chest"},
      {50, "\"2\""},
      {56, "\"8\""},
      {126, "~"},
      {127, "'rd Intersection"},
      {128, "'rd URD "},
      {137, "'rd Horizont"},
      {179, "Mirror Block"},
      {180, "Fan"},
      {181, "181"},
      {226, "Dirt"},
      {241, "Water"},
      {255, "255"},
  };
  for (const auto& [code, name] : cases) {
    EXPECT_EQ(kPaletteNames[static_cast<size_t>(code)], name) << "code " << code;
    EXPECT_EQ(std::string(PaletteName(code)), name) << "code " << code;
  }
  // Codes outside 0 to 255 give an empty name rather than an error.
  EXPECT_STREQ(PaletteName(-1), "");
  EXPECT_STREQ(PaletteName(256), "");
}

TEST(PaletteNames, CodesNamedByTheirNumber) {
  // These ten low codes, and 181 to 255 apart from 226 and 241, are named by their decimal number.
  std::vector<int> numbered = {3, 4, 5, 6, 7, 14, 15, 16, 17, 22};
  for (int c = 181; c <= 255; ++c) {
    if (c != 226 && c != 241) numbered.push_back(c);
  }
  for (int c : numbered) EXPECT_EQ(kPaletteNames[static_cast<size_t>(c)], Decimal(c));

  // Every other code carries a real name, and no two codes share one.
  std::set<std::string_view> seen;
  for (size_t c = 0; c < kPaletteNames.size(); ++c) {
    EXPECT_FALSE(kPaletteNames[c].empty()) << c;
    // Uniqueness covers all names, including the numbered ones.
    EXPECT_TRUE(seen.insert(kPaletteNames[c]).second) << "duplicate name at " << c;
  }
}

// A wrong constant shows up as a wrong palette name.
TEST(NamedCodes, MatchTheirPaletteNames) {
  const std::vector<std::pair<uint8_t, std::string>> cases = {
      {kLift, "Lift"},
      {kSavePoint, "Bomb"},
      {kHiddenEvent, "Hidden Event"},
      {kL2Soil, "L2 Soil"},
      {kDConvey, "D Convey"},
      {kLooseBox, "Loose Box"},
      {kPassgate, "Passgate"},
      {kGrass2, "\"2\""},
      {kGrass8, "\"8\""},
      {kSign, "Sign"},
      {kRedDown, "reddown"},
      {kGreenSwitch, "grnswch"},
      {kFsUp, "FSUP"},
      {kCrackedWall, "Cracked Wall"},
      {kArrD, "Arr D"},
      {kRapL, "Rap L"},
      {kEmbers, "~"},
      {kRoadURD, "'rd URD "},
      {kRoadRDCurve, "'rd RDcurve"},
      {kRoadHorizontal, "'rd Horizont"},
      {kQuickblaze, "Quickblaze"},
      {kClosedSlidedoor, "Closed Slidedoor"},
      {kSewWallA, "SewWall A"},
      {kClosedEliteDoor, "Closed Elite Door"},
      {kFiveahead, "Fiveahead"},
      {kMirrorBlock, "Mirror Block"},
      {kDirt, "Dirt"},
      {kWater, "Water"},
  };
  for (const auto& [code, name] : cases) {
    EXPECT_EQ(kPaletteNames[code], name) << "code " << int{code};
  }
  // CodeText gives the code as a one-byte string. For kZero that byte is NUL, so the string has
  // length 1 and is not empty.
  EXPECT_EQ(CodeText(kCurvedMirror), "@");
  EXPECT_EQ(CodeText(kZero), std::string(1, '\0'));
  EXPECT_EQ(CodeText(kWater), "\xF1");
}

// Member 0 and member 15 both give the base, and members 1 to 14 add to it. Dirt 226 + 5 = 231 and
// + 14 = 240, and water 241 + 14 = 255. Water therefore covers 241 to 255 and dirt covers 226 to
// 240.
TEST(Families, MemberAndMembership) {
  EXPECT_EQ(FamilyMember(kWater, 15), kWater);
  EXPECT_EQ(FamilyMember(kDirt, 15), kDirt);
  EXPECT_EQ(FamilyMember(kWater, 0), kWater);
  EXPECT_EQ(FamilyMember(kWater, 14), 255);
  EXPECT_EQ(FamilyMember(kDirt, 14), 240);
  EXPECT_EQ(FamilyMember(kDirt, 5), 231);

  EXPECT_FALSE(InWaterFamily(240));
  EXPECT_TRUE(InWaterFamily(241));
  EXPECT_TRUE(InWaterFamily(255));
  EXPECT_FALSE(InDirtFamily(225));
  EXPECT_TRUE(InDirtFamily(226));
  EXPECT_TRUE(InDirtFamily(240));
  EXPECT_FALSE(InDirtFamily(241));
}

struct ListSize {
  const char* name;
  // Holds a reference to a list defined in tile_codes.h, so no string is copied for each case.
  const std::string& list;
  size_t size;
};

// Sizes counted by hand from the tile classes; a dropped or doubled piece
// changes them.
TEST(TileClasses, ListSizes) {
  // Each entry set is 57 core bytes plus its direction bytes: 16 + 57 = 73, and for set 3, 15 + 57
  // = 72.
  const ListSize cases[] = {
      {"keeps-state", kKeepsStateCodes, 7},
      {"carrier", kCarrierCodes, 3},
      {"text", kTextCodes, 2},
      {"water family", kWaterFamily, 15},
      {"raft water", kRaftWater, 19},
      {"water-like", kWaterLike, 26},
      {"dirt family", kDirtFamily, 15},
      {"leave 0", kLeaveSets[0], 14},
      {"leave 1", kLeaveSets[1], 14},
      {"leave 2", kLeaveSets[2], 14},
      {"leave 3", kLeaveSets[3], 14},
      {"entry 0", kEntrySets[0], 73},
      {"entry 1", kEntrySets[1], 73},
      {"entry 2", kEntrySets[2], 73},
      {"entry 3", kEntrySets[3], 72},
      {"wall-top", kWallTopSet, 21},
      {"indoor", kIndoorSet, 43},
      {"no-fly", kNoFlySet, 8},
      {"obstacle core", kObstacleCore, 57},
      {"swim", kSwimSet, 24},
      {"hole", kHoleSet, 4},
      {"crumbling", kCrumblingSet, 3},
      {"burning", kBurning, 3},
      {"flammable", kFlammable, 45},
      {"wave stoppers", kWaveStoppers, 28},
      {"meta surfaces", kMetaSurfaces, 17},
      {"fireproof", kFireproof, 93},
      {"beam-proof", kBeamProof, 76},
      {"blast-proof", kBlastProof, 25},
      {"sentry blockers", kSentryBlockers, 112},
      {"sight blockers", kSightBlockers, 28},
      {"non-floor", kNonFloorSet, 89},
  };
  for (const ListSize& c : cases) EXPECT_EQ(c.list.size(), c.size) << c.name;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  // Checks the length first, so a tail longer than s gives false instead of an out-of-range
  // compare.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(TileClasses, ComposedListsHaveExactBytes) {
  const std::string wallTop = "1+$,()*PRT\x60\x8A\x8C\x91\x94\x9F\xA1\xA8\xA5\xA6\xB3";
  EXPECT_EQ(kWallTopSet, wallTop);

  const std::string water = "\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF";
  // The core is built from its parts so the composed lists below can be checked against it by
  // concatenation.
  const std::string core =
      "3/?\x22#_\x8B\x8E\x92\xBA\x9A\x9B\x9C\x9D\x9E\xB4" + water + "vwxy\x96" + wallTop;
  EXPECT_EQ(kObstacleCore, core);
  // The 16 bytes before the water family put it at offset 16 of the core.
  EXPECT_EQ(kObstacleCore.find(water), 16u);

  EXPECT_EQ(kEntrySets[0], "5DFHJKMNdfhjkmnt" + core);
  EXPECT_EQ(kEntrySets[1], "5CGIJLMNcgijlmnu" + core);
  EXPECT_EQ(kEntrySets[2], "5BEHIKLMbehiklmr" + core);
  EXPECT_EQ(kEntrySets[3], "AEFGKLNaefgklns" + core);
  EXPECT_EQ(
      kIndoorSet,
      "-.<>\x8B\x8F\x90\x93\x99\xA0\xA2\xA7\xA9\xAA\xAB\xAC\xAD\xAE\xAF\xB0\xB1\xB2" + wallTop);
  // The fireproof list ends with the core followed by codes 127 to 137.
  EXPECT_TRUE(EndsWith(kFireproof, core + "\x7F\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89"));
  EXPECT_TRUE(EndsWith(kSentryBlockers, core));
  EXPECT_EQ(kWaterLike, water + "vwxy[\\]=\x17\x18\x19");
  EXPECT_EQ(kSwimSet, water + "vwxy9!\x17\x18\x19");
  EXPECT_EQ(kBlastProof, "\x92\xBA;{|}" + water + "vwxy");
  EXPECT_EQ(kBurning, "^~\x8D");
  EXPECT_EQ(kKeepsStateCodes, "/!()*\x12\x15");
  EXPECT_EQ(kCarrierCodes, "$\xB3\x15");
}

// Line of sight lists its blockers in code order; as a set they must equal
// the wave stoppers.
TEST(TileClasses, SightBlockersAreTheWaveStoppers) {
  std::set<int> expected = {36,  40,  41,  42,  43,  44,  49,  80,  82,  84,  89,  94,  96,  140,
                            141, 142, 146, 148, 150, 154, 155, 156, 157, 158, 159, 161, 166, 180};
  std::set<int> got;
  // Bytes are widened through unsigned char, so high codes compare as 128 to 255 rather than as
  // negative numbers.
  for (char c : kSightBlockers) got.insert(static_cast<unsigned char>(c));
  EXPECT_EQ(got, expected);
  // The two lists are also equal as strings, so their order matches too.
  EXPECT_EQ(kSightBlockers, kWaveStoppers);
}

struct MembershipCase {
  const char* what;
  const std::string& list;
  std::string cell;
  bool top;
  bool whole;
};

// A carrier pair such as "$0" passes TopTest but not WholeTextTest. A run such as "()*" passes
// only in the order it has in the list, and "*(" does not.
TEST(TileClasses, TopAndWholeTextTests) {
  const MembershipCase cases[] = {
      // Empty text passes both tests everywhere.
      {"empty vs carrier", kCarrierCodes, "", true, true},
      {"empty vs hole", kHoleSet, "", true, true},
      // A carrier pair is not a run of the carrier list.
      {"$0 vs carrier", kCarrierCodes, "$0", true, false},
      {"$ vs carrier", kCarrierCodes, "$", true, true},
      {"mirror block vs carrier", kCarrierCodes, B({179}), true, true},
      {"hidden event vs carrier", kCarrierCodes, B({21}), true, true},
      {"event vs carrier", kCarrierCodes, B({19}), false, false},
      // Order-sensitive runs.
      {"()* run", kKeepsStateCodes, "()*", true, true},
      {"*( wrong order", kKeepsStateCodes, "*(", true, false},
      {"chest cell", kKeepsStateCodes, "!0Raft", true, false},
      {"sign vs text", kTextCodes, "?", true, true},
      {"flood water", kWaterFamily,
       "\xF1"
       "A",
       true, false},
      {"water edge run", kWaterFamily, "\xF3\xF4\xF5", true, true},
      {"dirt vs water", kWaterFamily, B({226}), false, false},
      {"rapids vs raft water", kRaftWater, "y", true, true},
      {"wood vs water-like", kWaterLike, "=", true, true},
      {"grass vs water-like", kWaterLike, "0", false, false},
      {"dirt 240", kDirtFamily, B({240}), true, true},
      {"water 241 vs dirt", kDirtFamily, B({241}), false, false},
      {"No L closed left", kLeaveSets[0], "B", true, true},
      {"Left open left", kLeaveSets[0], "N", false, false},
      {"Up open top", kLeaveSets[1], "M", false, false},
      {"Right open right", kLeaveSets[2], "L", false, false},
      {"no d low fence", kLeaveSets[3], "c", true, true},
      {"Arr R blocks leftward entry", kEntrySets[0], "t", true, true},
      {"Arr R lets rightward entry", kEntrySets[2], "t", false, false},
      {"jump cliff vs down entry", kEntrySets[3], "5", false, false},
      {"metal box vs down entry", kEntrySets[3], B({146}), true, true},
      {"grass vs every entry", kEntrySets[1], "0", false, false},
      {"mirror block is wall top", kWallTopSet, B({179}), true, true},
      {"carpet indoor", kIndoorSet, B({160}), true, true},
      {"wall indoor via wall-top", kIndoorSet, "1", true, true},
      {"grass not indoor", kIndoorSet, "0", false, false},
      {"tree no-fly", kNoFlySet, B({34}), true, true},
      {"wall flyable", kNoFlySet, "1", false, false},
      {"water obstacle", kObstacleCore, B({250}), true, true},
      {"grass no obstacle", kObstacleCore, "0", false, false},
      {"chest swim", kSwimSet, "!", true, true},
      {"soil swim", kSwimSet, B({24}), true, true},
      {"trap hole", kHoleSet, "|", true, true},
      {"twice crumbles", kCrumblingSet, "\\", true, true},
      {"embers burning", kBurning, "~040", true, false},
      {"quickblaze burning", kBurning, B({141}), true, true},
      {"tree flammable", kFlammable, B({34}), true, true},
      {"wall not flammable", kFlammable, "1", false, false},
      {"cracked wall stops waves", kWaveStoppers, B({96}), true, true},
      {"grass lets waves", kWaveStoppers, "0", false, false},
      {"slidedoor meta", kMetaSurfaces, B({150}), true, true},
      {"road fireproof", kFireproof, B({133}), true, true},
      {"grass burns", kFireproof, "0", false, false},
      {"save point beam-proof", kBeamProof, B({20}), true, true},
      {"ice not beam-proof", kBeamProof, "Z", false, false},
      {"rapids blast-proof", kBlastProof, "w", true, true},
      {"wall not blast-proof", kBlastProof, "1", false, false},
      {"box blocks sentries", kSentryBlockers, "$0", true, false},
      {"grass free for sentries", kSentryBlockers, "0", false, false},
      {"fan blocks sight", kSightBlockers, B({180}), true, true},
      {"tile is floor", kNonFloorSet, ".", false, false},
      {"chest non-floor", kNonFloorSet, "!", true, true},
      {"lift floor", kNonFloorSet, B({1}), false, false},
  };
  for (const MembershipCase& c : cases) {
    EXPECT_EQ(TopTest(c.cell, c.list), c.top) << c.what;
    EXPECT_EQ(WholeTextTest(c.cell, c.list), c.whole) << c.what;
  }
}

// Code ranges of the non-floor set, probed at their edges.
TEST(TileClasses, NonFloorSetRangeEdges) {
  // Each member sits at the edge of a range, and each entry in others is a neighbouring code just
  // outside a range.
  const int members[] = {33, 35,  40,  45,  47,  49,  51,  53,  60,  62,  63,  65,  78,  85,  89,
                         95, 121, 138, 140, 142, 145, 146, 148, 150, 154, 155, 159, 166, 241, 255};
  const int others[] = {32, 36,  39,  46,  48,  50,  52,  61,  64,  79,  84,  90,
                        94, 122, 137, 141, 143, 147, 149, 151, 156, 160, 167, 240};
  // Each probe is a single-byte cell, so TopTest checks just that code.
  for (int c : members) EXPECT_TRUE(TopTest(B({c}), kNonFloorSet)) << c;
  for (int c : others) EXPECT_FALSE(TopTest(B({c}), kNonFloorSet)) << c;
}

}  // namespace
