// Tile codes: the 256 one-byte codes that make up every map cell, their palette
// names, and the character lists the game classifies cells with.
//
// A cell text is a std::string of raw bytes (Windows-1252 when drawn). Its first
// byte is the top character; the rest are layers or data (carrier, chest, sign,
// flood water, embers).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------
// Palette names, in code order ("'rd URD " keeps its trailing blank).

extern const std::array<std::string_view, 256> kPaletteNames;

// Name of `code`; "" outside 0..255.
const char* PaletteName(int code);

// ---------------------------------------------------------------------------
// Named codes. Use these instead of bare numbers.

inline constexpr uint8_t kZero = 0;
inline constexpr uint8_t kLift = 1;
inline constexpr uint8_t kBeast = 2;
inline constexpr uint8_t kBeast2 = 3;
inline constexpr uint8_t kRestrict = 18;
inline constexpr uint8_t kEvent = 19;
inline constexpr uint8_t kSavePoint = 20;  // palette "Bomb"
inline constexpr uint8_t kHiddenEvent = 21;
inline constexpr uint8_t kL3Soil = 23;
inline constexpr uint8_t kL1Soil = 24;
inline constexpr uint8_t kL2Soil = 25;
inline constexpr uint8_t kMudslick = 27;
inline constexpr uint8_t kLConvey = 28;
inline constexpr uint8_t kUConvey = 29;
inline constexpr uint8_t kRConvey = 30;
inline constexpr uint8_t kDConvey = 31;
inline constexpr uint8_t kWarpstone = 32;  // ' '
inline constexpr uint8_t kChest = 33;      // '!'
inline constexpr uint8_t kSingleTree = 34;
inline constexpr uint8_t kDoubleTree = 35;  // '#'
inline constexpr uint8_t kLooseBox = 36;    // '$'
inline constexpr uint8_t kBurntGrass = 37;
inline constexpr uint8_t kStatue = 38;
inline constexpr uint8_t kBouquet = 39;
inline constexpr uint8_t kRedLock = 40;
inline constexpr uint8_t kGreenLock = 41;
inline constexpr uint8_t kBlueLock = 42;
inline constexpr uint8_t kClosedDoor = 43;
inline constexpr uint8_t kBricks = 44;
inline constexpr uint8_t kOpenDoor = 45;
inline constexpr uint8_t kTile = 46;
inline constexpr uint8_t kPassgate = 47;  // '/'
inline constexpr uint8_t kGrass = 48;     // '0'
inline constexpr uint8_t kWall = 49;
inline constexpr uint8_t kGrass2 = 50;
inline constexpr uint8_t kCliff = 51;
inline constexpr uint8_t kUpgrass = 52;
inline constexpr uint8_t kJumpCliff = 53;
inline constexpr uint8_t kFlower = 54;
inline constexpr uint8_t kStick = 55;
inline constexpr uint8_t kGrass8 = 56;
inline constexpr uint8_t kSoil = 57;
inline constexpr uint8_t kConcrete = 58;
inline constexpr uint8_t kHole = 59;  // ';'
inline constexpr uint8_t kDownstair = 60;
inline constexpr uint8_t kWood = 61;  // '='
inline constexpr uint8_t kUpstair = 62;
inline constexpr uint8_t kSign = 63;          // '?'
inline constexpr uint8_t kCurvedMirror = 64;  // '@', also the end of a chest or sign text
// Fences 65..78 ("No U" .. "Left") and their low twins 97..110 ("no u" .. "left").
inline constexpr uint8_t kFenceFirst = 65;
inline constexpr uint8_t kFenceLast = 78;
inline constexpr uint8_t kLowFenceFirst = 97;
inline constexpr uint8_t kLowFenceLast = 110;
inline constexpr uint8_t kRedDown = 79;
inline constexpr uint8_t kRedUp = 80;
inline constexpr uint8_t kBlueDown = 81;
inline constexpr uint8_t kBlueUp = 82;
inline constexpr uint8_t kGreenDown = 83;
inline constexpr uint8_t kGreenUp = 84;
inline constexpr uint8_t kRedSwitch = 85;
inline constexpr uint8_t kBlueSwitch = 86;
inline constexpr uint8_t kGreenSwitch = 87;
inline constexpr uint8_t kFsDown = 88;
inline constexpr uint8_t kFsUp = 89;
inline constexpr uint8_t kIce = 90;
inline constexpr uint8_t kOnce = 91;    // '['
inline constexpr uint8_t kTwice = 92;   // '\'
inline constexpr uint8_t kThrice = 93;  // ']'
inline constexpr uint8_t kBlaze = 94;   // '^'
inline constexpr uint8_t kMirror = 95;
inline constexpr uint8_t kCrackedWall = 96;
inline constexpr uint8_t kYTele = 111;
inline constexpr uint8_t kCTele = 112;
inline constexpr uint8_t kMTele = 113;
inline constexpr uint8_t kArrL = 114;
inline constexpr uint8_t kArrU = 115;
inline constexpr uint8_t kArrR = 116;
inline constexpr uint8_t kArrD = 117;
inline constexpr uint8_t kRapL = 118;
inline constexpr uint8_t kRapU = 119;
inline constexpr uint8_t kRapR = 120;
inline constexpr uint8_t kRapD = 121;
inline constexpr uint8_t kRTurn = 122;
inline constexpr uint8_t kWideHole = 123;  // '{'
inline constexpr uint8_t kTrap = 124;      // '|'
inline constexpr uint8_t kClouds = 125;    // '}'
inline constexpr uint8_t kEmbers = 126;    // '~'
inline constexpr uint8_t kRoadIntersection = 127;
inline constexpr uint8_t kRoadURD = 128;
inline constexpr uint8_t kRoadLRD = 129;
inline constexpr uint8_t kRoadLUD = 130;
inline constexpr uint8_t kRoadLUR = 131;
inline constexpr uint8_t kRoadULCurve = 132;
inline constexpr uint8_t kRoadURCurve = 133;
inline constexpr uint8_t kRoadLDCurve = 134;
inline constexpr uint8_t kRoadRDCurve = 135;
inline constexpr uint8_t kRoadVertical = 136;
inline constexpr uint8_t kRoadHorizontal = 137;
inline constexpr uint8_t kBDrawer = 138;
inline constexpr uint8_t kPots = 139;
inline constexpr uint8_t kStoneBricks = 140;
inline constexpr uint8_t kQuickblaze = 141;
inline constexpr uint8_t kTinyBricks = 142;
inline constexpr uint8_t kStoneTile = 143;
inline constexpr uint8_t kSmallSteps = 144;
inline constexpr uint8_t kSDrawer = 145;
inline constexpr uint8_t kMetalBox = 146;
inline constexpr uint8_t kOpenDblDoors = 147;
inline constexpr uint8_t kClosedDblDoors = 148;
inline constexpr uint8_t kOctagoTile = 149;
inline constexpr uint8_t kClosedSlidedoor = 150;
inline constexpr uint8_t kOpenSlidedoor = 151;
inline constexpr uint8_t kOctagoStool = 152;
inline constexpr uint8_t kStoneStool = 153;
inline constexpr uint8_t kMedusaBox = 154;
inline constexpr uint8_t kCameraBox = 155;
inline constexpr uint8_t kSewWallA = 156;
inline constexpr uint8_t kSewWallB = 157;
inline constexpr uint8_t kSewWallC = 158;
inline constexpr uint8_t kEliteBricks = 159;
inline constexpr uint8_t kCarpet = 160;
inline constexpr uint8_t kClosedEliteDoor = 161;
inline constexpr uint8_t kOpenEliteDoor = 162;
inline constexpr uint8_t kSewFloor = 163;
inline constexpr uint8_t kFiveahead = 164;
inline constexpr uint8_t kCarpetFlower = 165;
inline constexpr uint8_t kEliteColumn = 166;
inline constexpr uint8_t kCarpetStool = 167;
inline constexpr uint8_t kEliteWindow = 168;
inline constexpr uint8_t kCarpetSteps = 169;
inline constexpr uint8_t kThrowrugFirst = 170;  // "UL Throwrug" .. "DR Throwrug"
inline constexpr uint8_t kThrowrugLast = 178;
inline constexpr uint8_t kMirrorBlock = 179;
inline constexpr uint8_t kFan = 180;
inline constexpr uint8_t kDirt = 226;   // base of the Dirt family 226..240
inline constexpr uint8_t kWater = 241;  // base of the Water family 241..255

// The one-byte cell text of a code.
std::string CodeText(uint8_t c);

// ---------------------------------------------------------------------------
// Tile families: a base plus an edge mask (1 top, 2 left, 4 bottom, 8 right).
// Mask 15 does not exist as a code; it folds onto the base.

inline constexpr int kFamilySize = 15;

// base + mask for mask 0..14; base for mask 15.
inline uint8_t FamilyMember(uint8_t base, int mask) {
  return mask == 15 ? base : static_cast<uint8_t>(base + mask);
}
inline bool InWaterFamily(uint8_t c) { return c >= kWater; }
inline bool InDirtFamily(uint8_t c) { return c >= kDirt && c < kDirt + kFamilySize; }

// ---------------------------------------------------------------------------
// Character lists. The order of the bytes matters: WholeTextTest looks for the
// cell text as a contiguous run. These are dynamically initialised; do not read
// them from another file's static initialisers.

extern const std::string kWallTopSet;    // building block of several lists below
extern const std::string kObstacleCore;  // ends with kWallTopSet

extern const std::string kKeepsStateCodes;
extern const std::string kCarrierCodes;  // cell carries the tile under it as second code
extern const std::string kTextCodes;     // chest and sign: text ended by '@' in files
extern const std::string kWaterFamily;
extern const std::string kRaftWater;
extern const std::string kWaterLike;
extern const std::string kDirtFamily;
// Fences closed on the side a mover leaving in direction d crosses:
// index = move direction, 0 left, 1 up, 2 right, 3 down.
extern const std::array<std::string, 4> kLeaveSets;
// Cells that cannot be entered moving in direction d (same indexing); each ends
// with kObstacleCore.
extern const std::array<std::string, 4> kEntrySets;
extern const std::string kIndoorSet;  // ends with kWallTopSet
extern const std::string kNoFlySet;
extern const std::string kSwimSet;
extern const std::string kHoleSet;
extern const std::string kCrumblingSet;
extern const std::string kBurning;
extern const std::string kFlammable;
extern const std::string kWaveStoppers;
extern const std::string kMetaSurfaces;
extern const std::string kFireproof;
extern const std::string kBeamProof;
extern const std::string kBlastProof;
extern const std::string kSentryBlockers;
extern const std::string kSightBlockers;  // the same bytes as kWaveStoppers
extern const std::string kNonFloorSet;

// True when the first byte of `cell` occurs in `list`; true for an empty cell.
bool TopTest(std::string_view cell, std::string_view list);

// True when all of `cell` occurs as a contiguous run in `list`; true for an
// empty cell.
bool WholeTextTest(std::string_view cell, std::string_view list);
