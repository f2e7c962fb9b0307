/*
 * Defines the palette name table and the byte lists the game classifies cells with. The lists are
 * std::string values built during dynamic initialisation. They combine quoted printable text with
 * Codes for single bytes and Range for inclusive runs, and later lists reuse earlier ones, so
 * definition order matters. TopTest matches a cell's first byte against a list, while
 * WholeTextTest looks for the whole cell text as a contiguous run, so byte order inside a list is
 * part of its meaning.
 */
#include "world/tile_codes.h"

#include <initializer_list>

// Entry N is the name of code N, matching the header's named constants: kChest 33 is "Chest",
// kDirt 226 is "Dirt" and kWater 241 is "Water".
const std::array<std::string_view, 256> kPaletteNames = {
    // 0..7
    "Zero",
    "Lift",
    "Beast",
    "3",
    "4",
    "5",
    "6",
    "7",
    // 8..15
    "8*",
    "9*",
    "10*",
    "11*",
    "12*",
    "13*",
    "14",
    "15",
    // 16..23
    "16",
    "17",
    "Restrict",
    "Event",
    "Bomb",
    "Hidden Event",
    "22",
    "L3 Soil",
    // 24..31
    "L1 Soil",
    "L2 Soil",
    "26*",
    "Mudslick",
    "L Convey",
    "U Convey",
    "R Convey",
    "D Convey",
    // 32..39
    "Warpstone",
    "Chest",
    "Single Tree",
    "Double Tree",
    "Loose Box",
    "Burnt Grass",
    "Statue",
    "Bouquet",
    // 40..47
    "Red Lock",
    "Green Lock",
    "Blue Lock",
    "Closed Door",
    "Bricks",
    "Open Door",
    "Tile",
    "Passgate",
    // 48..55
    "Grass",
    "Wall",
    "\"2\"",
    "Cliff",
    "Upgrass",
    "Jump Cliff",
    "Flower",
    "Stick",
    // 56..63
    "\"8\"",
    "Soil",
    "Concrete",
    "Hole",
    "Downstair",
    "Wood",
    "Upstair",
    "Sign",
    // 64..71
    "Curved Mirror",
    "No U",
    "No L",
    "No D",
    "No R",
    "RD",
    "LD",
    "LR",
    // 72..79
    "UD",
    "UR",
    "UL",
    "Down",
    "Right",
    "Up",
    "Left",
    "reddown",
    // 80..87
    "REDUP",
    "bluedown",
    "BLUEUP",
    "grndown",
    "GRNUP",
    "redswch",
    "blueswch",
    "grnswch",
    // 88..95
    "fsdown",
    "FSUP",
    "Ice",
    "once",
    "twice",
    "thrice",
    "Blaze",
    "Mirror",
    // 96..103
    "Cracked Wall",
    "no u",
    "no l",
    "no d",
    "no r",
    "rd",
    "ld",
    "lr",
    // 104..111
    "ud",
    "ur",
    "ul",
    "down",
    "right",
    "up",
    "left",
    "Y Tele",
    // 112..119
    "C Tele",
    "M Tele",
    "Arr L",
    "Arr U",
    "Arr R",
    "Arr D",
    "Rap L",
    "Rap U",
    // 120..127
    "Rap R",
    "Rap D",
    "R Turn",
    "Wide Hole",
    "Trap",
    "Clouds",
    "~",
    "'rd Intersection",
    // 128..135
    "'rd URD ",
    "'rd LRD",
    "'rd LUD",
    "'rd LUR",
    "'rd ULcurve",
    "'rd URcurve",
    "'rd LDcurve",
    "'rd RDcurve",
    // 136..143
    "'rd Vertic",
    "'rd Horizont",
    "BDrawer",
    "Pots",
    "StoneBricks",
    "Quickblaze",
    "TinyBricks",
    "Stone Tile",
    // 144..151
    "SmallSteps",
    "SDrawer",
    "Metal Box",
    "Open DblDoors",
    "Closed DblDoors",
    "Octago Tile",
    "Closed Slidedoor",
    "Open Slidedoor",
    // 152..159
    "Octago Stool",
    "Stone Stool",
    "Medusa Box",
    "Camera Box",
    "SewWall A",
    "SewWall B",
    "SewWall C",
    "Elite Bricks",
    // 160..167
    "Carpet",
    "Closed Elite Door",
    "Open Elite Door",
    "SewFloor",
    "Fiveahead",
    "Carpet Flower",
    "Elite Column",
    "Carpet Stool",
    // 168..175
    "Elite Window",
    "Carpet Steps",
    "UL Throwrug",
    "Up Throwrug",
    "UR Throwrug",
    "Lf Throwrug",
    "Cn Throwrug",
    "Rg Throwrug",
    // 176..183
    "DL Throwrug",
    "Dn Throwrug",
    "DR Throwrug",
    "Mirror Block",
    "Fan",
    "181",
    "182",
    "183",
    // 184..191
    "184",
    "185",
    "186",
    "187",
    "188",
    "189",
    "190",
    "191",
    // 192..199
    "192",
    "193",
    "194",
    "195",
    "196",
    "197",
    "198",
    "199",
    // 200..207
    "200",
    "201",
    "202",
    "203",
    "204",
    "205",
    "206",
    "207",
    // 208..215
    "208",
    "209",
    "210",
    "211",
    "212",
    "213",
    "214",
    "215",
    // 216..223
    "216",
    "217",
    "218",
    "219",
    "220",
    "221",
    "222",
    "223",
    // 224..231
    "224",
    "225",
    "Dirt",
    "227",
    "228",
    "229",
    "230",
    "231",
    // 232..239
    "232",
    "233",
    "234",
    "235",
    "236",
    "237",
    "238",
    "239",
    // 240..247
    "240",
    "Water",
    "242",
    "243",
    "244",
    "245",
    "246",
    "247",
    // 248..255
    "248",
    "249",
    "250",
    "251",
    "252",
    "253",
    "254",
    "255",
};

const char* PaletteName(int code) {
  if (code < 0 || code > 255) return "";
  // Every entry views a string literal, so it is NUL-terminated.
  return kPaletteNames[static_cast<size_t>(code)].data();
}

// The result is always one byte long, even for code 0: CodeText(kZero) holds a single NUL
// character rather than being empty.
std::string CodeText(uint8_t c) { return std::string(1, static_cast<char>(c)); }

namespace {

// Lists are written as pieces: text in quotes for printable ASCII, numbers for
// the rest, so no byte depends on how the compiler reads a high or escaped
// character in a literal.
std::string Codes(std::initializer_list<int> codes) {
  // Each int is narrowed to char, so values 128..255 become the same raw bytes the cells hold.
  std::string s;
  for (int c : codes) s.push_back(static_cast<char>(c));
  return s;
}

// Both ends are included, and the counter is an int. Range(241, 255) therefore stops after 255
// with 15 bytes instead of wrapping, and first > last gives an empty string.
std::string Range(int first, int last) {
  std::string s;
  for (int c = first; c <= last; ++c) s.push_back(static_cast<char>(c));
  return s;
}

// The whole Water family 241..255, the same bytes that InWaterFamily accepts.
const std::string kWaterRun = Range(kWater, 255);
// The bytes 118..121, kRapL through kRapD.
const std::string kRapids = "vwxy";
const std::string kHoles = Codes({kHole, kWideHole, kTrap, kClouds});
// Eleven codes, kRoadIntersection 127 through kRoadHorizontal 137.
const std::string kRoads = Range(kRoadIntersection, kRoadHorizontal);

}  // namespace

// Definition order matters: the composed lists below read the blocks above them.
const std::string kWallTopSet =
    "1+$,()*PRT" + Codes({96, 138, 140, 145, 148, 159, 161, 168, 165, 166, 179});

// The list ends with kWallTopSet. Every kEntrySets entry appends this list, so a change here
// changes all four entry lists.
const std::string kObstacleCore = "3/?" + Codes({34}) + "#_" +
                                  Codes({139, 142, 146, 186, 154, 155, 156, 157, 158, 180}) +
                                  kWaterRun + kRapids + Codes({150}) + kWallTopSet;

const std::string kKeepsStateCodes = "/!()*" + Codes({18, 21});
// The same three codes that map_file.cpp reads as two-byte carrier cells: kLooseBox '$',
// kMirrorBlock 179 and kHiddenEvent 21.
const std::string kCarrierCodes = "$" + Codes({179, 21});
const std::string kTextCodes = "!?";
const std::string kWaterFamily = kWaterRun;
const std::string kRaftWater = kWaterRun + kRapids;
// After the water run and rapids come kOnce, kTwice, kThrice, then kWood '=', then kL3Soil,
// kL1Soil and kL2Soil (23..25).
const std::string kWaterLike = kWaterRun + "vwxy[\\]=" + Codes({23, 24, 25});
// Range(226, 240): the 15 Dirt codes, base plus masks 0..14.
const std::string kDirtFamily = Range(kDirt, kDirt + kFamilySize - 1);

// Each entry is seven upper-case letters followed by the same seven in lower case. The low fences
// 97..110 sit 32 above the fences 65..78, so each fence and its low twin are listed together.
const std::array<std::string, 4> kLeaveSets = {
    "BEHIKLMbehiklm",
    "AEFGKLNaefgkln",
    "DFHJKMNdfhjkmn",
    "CGIJLMNcgijlmn",
};

const std::array<std::string, 4> kEntrySets = {
    "5DFHJKMNdfhjkmnt" + kObstacleCore,
    "5CGIJLMNcgijlmnu" + kObstacleCore,
    "5BEHIKLMbehiklmr" + kObstacleCore,
    "AEFGKLNaefgklns" + kObstacleCore,
};

const std::string kIndoorSet =
    "-.<>" + Codes({139, 143, 144, 147, 153, 160, 162, 167}) + Range(169, 178) + kWallTopSet;
const std::string kNoFlySet = "/?" + Codes({34}) + "#" + Codes({146, 186, 155, 156});
const std::string kSwimSet = kWaterRun + "vwxy9!" + Codes({23, 24, 25});
const std::string kHoleSet = kHoles;
// Bytes 91..93: kOnce, kTwice and kThrice.
const std::string kCrumblingSet = "[\\]";
const std::string kBurning = "^~" + Codes({141});
const std::string kFlammable = "0246789ABCDEFGHIJKLMNOQS=abcdefghijklmn#" + Codes({34}) + ",.-+";

const std::string kMetaSurfaces = "1$,()*PRT" + Codes({146, 148, 140, 142, 159, 161, 166, 150});
// Built from kMetaSurfaces, so kMetaSurfaces must be defined above it.
const std::string kWaveStoppers =
    Codes({96}) + "+Y^" + Codes({154, 155, 156, 157, 158, 180, 141}) + kMetaSurfaces;

const std::string kFireproof =
    ":ZzOQSUVWopqrstu ?!/" + kHoles + Codes({18}) + kObstacleCore + kRoads;
const std::string kBeamProof = "$?!/OQSUVWopqrstuz ABCDEFGHIJKLMNabcdefghijklmn" + Codes({34}) +
                               "#9:35" + Codes({149, 151, 179, 186}) + kHoles + Codes({150, 18}) +
                               kRoads + Codes({19, 20});
const std::string kBlastProof = Codes({146, 186}) + kHoles + kWaterRun + kRapids;
const std::string kSentryBlockers = "5ABCDEFGHIJKLMNabcdefghijklmn$" + Codes({179}) + kWaterRun +
                                    kRapids + kHoles + Codes({150}) + kObstacleCore;
// A copy of kWaveStoppers taken at initialisation, which only works because kWaveStoppers is
// defined earlier in this file.
const std::string kSightBlockers = kWaveStoppers;

// Inclusive runs plus single codes, ending with the Water run. For example, Range(33, 35) adds
// kChest, kSingleTree and kDoubleTree.
const std::string kNonFloorSet = Range(33, 35) + Range(40, 45) +
                                 Codes({47, 49, 51, 53, 60, 62, 63}) + Range(65, 78) +
                                 Range(85, 89) + Range(95, 121) + Range(138, 140) +
                                 Codes({142, 145, 146, 148, 150, 154, 155, 159, 166}) + kWaterRun;

// Only the first byte is looked up, so layers after it never matter: TopTest("$0", kCarrierCodes)
// is true from the '$' alone.
bool TopTest(std::string_view cell, std::string_view list) {
  return cell.empty() || list.find(cell.front()) != std::string_view::npos;
}

// find of an empty view returns 0, which is why an empty cell matches. Otherwise the cell must
// appear as consecutive bytes: WholeTextTest("vw", kRapids) is true and "vx" is false.
bool WholeTextTest(std::string_view cell, std::string_view list) {
  return list.find(cell) != std::string_view::npos;
}
