#include "game/presentation/draw_frame.h"

#include <algorithm>

#include "presentation_fixture.h"
#include "world/tile_codes.h"

using testsheets::TileSeen;

namespace {

void Draw() { DrawFrame(40, 30, 16, 16, TileSheet, Mainsurf); }

std::string Cell(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += char(uint8_t(c));
  return s;
}

}  // namespace

using TileAddressingTest = PresentationTest;

// Which code, style and frame each kind of cell shows; the icon of item and SFlag cells.
TEST_F(TileAddressingTest, CellsShowTheirCodeStyleAndFrame) {
  Game.RegionStyle = 3;
  Game.CurrentMap = 7;
  struct Case {
    int x, y;
    std::string text;
    TileSeen tile;
    int iconCode;  // -1: no icon; else the code whose picture half is shown at (+4, +4)
    bool iconRight;
  };
  const Case cases[] = {
      {0, 0, Cell({5}), {5, 3, 0, false}, -1, false},
      // (2x + code + y + FrameCount) & 32 picks the frame.
      {8, 0, Cell({16}), {16, 3, 1, false}, -1, false},
      {1, 0, Cell({200}), {200, 3, 0, false}, -1, false},
      {2, 15, Cell({255, 5}), {255, 3, 0, false}, -1, false},
      // An item: the tile beneath with the item icon (left half of "!").
      {3, 0, Cell({kChest, 5}), {5, 3, 1, false}, kChest, false},
      // An SFlag cell: the ":" tile with the SFlag icon (right half of "!").
      {4, 0, std::string("!:SF1"), {kConcrete, 3, 1, false}, kChest, true},
      // "!" and "SF" around another character is an ordinary item in play.
      {5, 0, std::string("!aSF"), {'a', 3, 1, false}, kChest, false},
      // A hidden event looks like the tile under it.
      {6, 0, Cell({kHiddenEvent, 7}), {7, 3, 1, false}, -1, false},
      {7, 0, Cell({kHiddenEvent}), {0, 3, 1, false}, -1, false},
  };
  for (const Case& c : cases) Game.MapCells(7, c.y, c.x) = c.text;
  Draw();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TileAt(PixelX(c.x), PixelY(c.y)), c.tile);
    const TileSeen icon = TileAt(PixelX(c.x) + 4, PixelY(c.y) + 4);
    if (c.iconCode < 0) {
      EXPECT_EQ(icon, c.tile);
    } else {
      EXPECT_EQ(icon.code, c.iconCode);
      EXPECT_EQ(icon.rightHalf, c.iconRight);
      EXPECT_EQ(icon.frame, c.tile.frame) << "the icon follows the tile's frame";
      // The icon is 8 x 8: the tile shows again beside it.
      const TileSeen beside = TileAt(PixelX(c.x) + 12, PixelY(c.y) + 12);
      EXPECT_EQ(beside.code, c.tile.code);
      EXPECT_EQ(beside.frame, c.tile.frame);
    }
  }
  // 32 ticks later every tile shows its other frame.
  Game.FrameCount = 32;
  Draw();
  EXPECT_EQ(TileAt(PixelX(0), PixelY(0)), (TileSeen{5, 3, 1, false}));
  EXPECT_EQ(TileAt(PixelX(8), PixelY(0)), (TileSeen{16, 3, 0, false}));
}

// Tiles are drawn from a copy of the style's band: a sheet that changes, or a sheet put in its
// place, must show at the next frame; every style band in turn draws from its own pictures.
TEST_F(TileAddressingTest, ChangedSheetsShowAtTheNextFrame) {
  Game.RegionStyle = 2;
  Game.CurrentMap = 7;
  Game.MapCells(7, 0, 0) = Cell({5});
  Draw();
  EXPECT_EQ(TileAt(PixelX(0), PixelY(0)), (TileSeen{5, 2, 0, false}));
  const int sheetX = 5 * 16 + 3, sheetY = 2 * 64 + 3;
  TileSheet.At(sheetX, sheetY) = testsheets::TilePixel(9 * 16, 4 * 64);
  Draw();
  EXPECT_EQ(TileAt(PixelX(0) + 3, PixelY(0) + 3), (TileSeen{9, 4, 0, false}));
  EXPECT_EQ(TileAt(PixelX(0), PixelY(0)), (TileSeen{5, 2, 0, false}));
  testsheets::InstallSheets();  // fresh sheets, as after a lost display
  Draw();
  EXPECT_EQ(TileAt(PixelX(0) + 3, PixelY(0) + 3), (TileSeen{5, 2, 0, false}));
  for (int style = 0; style < 7; ++style) {
    Game.RegionStyle = int16_t(style);
    Draw();
    EXPECT_EQ(TileAt(PixelX(0), PixelY(0)), (TileSeen{5, style, 0, false}));
  }
}

TEST_F(TileAddressingTest, BorderCellsRepeatOutsideTheMap) {
  Game.CurrentMap = 0;
  Game.MapCells(0, 0, 0) = Cell({9});
  Game.MapCells(0, 89, 119) = Cell({11});
  Draw();
  // (0, 0) itself holds the absent beasts, drawn into the hidden margin.
  EXPECT_EQ(TileAt(0, 16).code, 9) << "column -1 repeats column 0";
  EXPECT_EQ(TileAt(16, 0).code, 9) << "row -1 repeats row 0";
  Game.ViewX = Currency(80);
  Game.ViewY = Currency(60);
  Draw();
  EXPECT_EQ(TileAt(656, 496).code, 11) << "column 120, row 90 repeat cell (119, 89)";
  EXPECT_EQ(TileAt(640, 480).code, 11);
}

// During a map-edge scroll the map being left keeps its place and the new one joins on the side
// of travel; the view holds for five steps and then moves a cell per step.
TEST_F(TileAddressingTest, ScrollModesJoinTheTwoMaps) {
  Game.CurrentMap = 2;
  Game.PreviousMap = 1;
  Game.RegionStyle = 4;
  Game.PreviousRegionStyle = 1;
  for (int r = 0; r < kMapRows; ++r) {
    for (int c = 0; c < kMapColumns; ++c) {
      Game.MapCells(1, r, c) = Cell({10 + (c % 3)});
      Game.MapCells(2, r, c) = Cell({20 + (r % 3)});
    }
  }
  struct Case {
    uint8_t mode;
    int step;
    int viewX, viewY;
    int px, py;  // Mainsurf pixel
    TileSeen tile;
  };
  const Case cases[] = {
      // Right, step 7: two cells moved; column 119 of the old map meets column 0 of the new.
      {kModeScrollRight, 7, 80, 0, 16 * 38, 16, {10 + 119 % 3, 1, 0, false}},
      {kModeScrollRight, 7, 80, 0, 16 * 39, 16, {20, 4, 0, false}},
      // Still in the first five steps: nothing moved.
      {kModeScrollRight, 5, 80, 0, 16 * 40, 16, {10 + 119 % 3, 1, 0, false}},
      // Left, step 9: four cells moved; the new map lies at columns -120..-1.
      {kModeScrollLeft, 9, 0, 0, 16 * 4, 16, {20, 4, 0, false}},
      {kModeScrollLeft, 9, 0, 0, 16 * 5, 16, {10, 1, 0, false}},
      // Up, step 8: three rows moved; row 89 of the new map above row 0 of the old one.
      {kModeScrollUp, 8, 0, 0, 16, 16 * 3, {20 + 89 % 3, 4, 1, false}},
      {kModeScrollUp, 8, 0, 0, 16, 16 * 4, {10, 1, 0, false}},
      // Down, step 6: one row; row 0 of the new map below row 89 of the old.
      {kModeScrollDown, 6, 0, 60, 16, 16 * 29, {10, 1, 0, false}},
      {kModeScrollDown, 6, 0, 60, 16, 16 * 30, {20, 4, 0, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "mode " << int(c.mode) << " step " << c.step << " at " << c.px << "," << c.py);
    Frame.DXMode = c.mode;
    Frame.TransitionStep = c.step;
    Game.ViewX = Currency(c.viewX);
    Game.ViewY = Currency(c.viewY);
    Draw();
    EXPECT_EQ(TileAt(c.px, c.py).code, c.tile.code);
    EXPECT_EQ(TileAt(c.px, c.py).style, c.tile.style);
  }
}

TEST_F(TileAddressingTest, SFlagCellsInOtherModesAcceptAnySecondCharacter) {
  Frame.DXMode = kModeEvent;
  Game.CurrentMap = 3;
  Game.MapCells(3, 0, 0) = "!aSF";
  EXPECT_EQ(TileSource(0, 0, 3, 0, 1).U, 536);
  EXPECT_EQ(TileSource(0, 0, 3, 0, 2).U, 'a' * 16);
  Frame.DXMode = kModePlay;
  EXPECT_EQ(TileSource(0, 0, 3, 0, 1).U, kChest * 16);
}

using ObjectsTest = PresentationTest;

TEST_F(ObjectsTest, ObjectsOfTheCurrentMapAreDrawnOnlyInPlayModes) {
  Game.CurrentMap = 4;
  Game.RegionStyle = 2;
  Game.PlayerPos = {30, 30};  // out of the way
  for (auto& l : Game.Lifts) l = {-1, -1};
  for (auto& b : Game.Beasts) b = {-1, -1};
  Game.Lifts[3] = {2.5f, 1.0f};  // glides: 16 x 3.5 = 56
  Game.Beasts[16] = {4, 1};
  // Sorted by map; the scan stops at the first sentry of a later map.
  Game.Sentries[0].Pos = {6, 1, 4};
  Game.Sentries[0].Active = kTrue;
  Game.Sentries[0].Facing = 2;
  Game.Sentries[1].Pos = {7, 1, 5};
  Game.Sentries[2].Pos = {8, 1, 4};
  Game.Sentries[2].Active = kTrue;
  Game.Machines[0].Pos = {9, 1, 4};
  Game.Machines[0].Active = kTrue;
  Game.Machines[0].Kind = 70 * 16;
  // People are not sorted: no early stop.
  Game.People[0].Pos = {10, 1, 9};
  Game.People[1].Pos = {11, 1, 4};
  Game.People[1].Present = kTrue;
  Game.People[1].Facing = 3;
  Game.Waves[4] = {12, 1, 4, 0, 0, 5, kTrue, 0};
  Game.Waves[5] = {13, 1, 3, 0, 0, 5, kTrue, 0};

  const int liftX = 56, row = PixelY(1);
  for (uint8_t mode : {kModePlay, kModeSteerWave, kModeFalling, kModeDying, kModeEvent}) {
    SCOPED_TRACE(int(mode));
    Frame.DXMode = mode;
    Mainsurf.Fill(0);
    Draw();
    const bool objects = mode != kModeEvent;
    EXPECT_EQ(TileAt(liftX, row).code == kLift, objects);
    EXPECT_EQ(TileAt(PixelX(4), row).code == kBeast2, objects) << "beasts 15..19 are code 3";
    EXPECT_EQ(Mainsurf.At(PixelX(6), row) == testsheets::CharacterPixel(32, 16), objects);
    EXPECT_EQ(TileAt(PixelX(8), row).code, 0) << "the sentry after a later map's is not drawn";
    EXPECT_EQ(TileAt(PixelX(9), row).code == 70, objects) << "machine Kind is its sheet offset";
    EXPECT_EQ(Mainsurf.At(PixelX(11), row) == testsheets::CharacterPixel(48, 32), objects);
    // Waves are drawn in every mode, only on their own map.
    EXPECT_EQ(Mainsurf.At(PixelX(12), row), testsheets::EffectPixel(384, 5 * 16));
    EXPECT_NE(Mainsurf.At(PixelX(13), row), testsheets::EffectPixel(384, 5 * 16));
    // Keyed sprites leave the tile under their transparent pixels.
    EXPECT_EQ(TileAt(PixelX(11) + 15, row + 15).code, 0);
  }
}

// Where the character is drawn and with which picture.
TEST_F(ObjectsTest, CharacterStepOffsetAndAnimations) {
  Game.CurrentMap = 0;
  Game.PlayerPos = {10, 10};
  for (auto& l : Game.Lifts) l = {-1, -1};
  struct Case {
    uint8_t mode;
    int facing, stepOffset, dyingStep;
    bool stepping;
    int dx, dy;          // drawn offset from the cell's pixel
    int sheetX, sheetY;  // picture
  };
  const Case cases[] = {
      {kModePlay, 0, 4, 0, true, 12, 0, 0, 0},     {kModePlay, 1, 8, 0, true, 0, 8, 16, 0},
      {kModePlay, 2, 12, 0, true, -4, 0, 32, 0},   {kModePlay, 3, 4, 0, true, 0, -12, 48, 0},
      {kModePlay, 3, 4, 0, false, 0, 0, 48, 0},    {kModeFalling, 1, 4, 9, true, 0, 0, 80, 32},
      {kModeDying, 2, 4, 27, true, 0, 0, 160, 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " facing " << c.facing);
    Frame.DXMode = c.mode;
    Game.Facing = c.facing;
    Frame.StepOffset = int16_t(c.stepOffset);
    Frame.Stepping = Flag(c.stepping);
    Frame.DyingStep = int16_t(c.dyingStep);
    Mainsurf.Fill(0);
    Draw();
    const int x = PixelX(10) + c.dx, y = PixelY(10) + c.dy;
    EXPECT_EQ(Mainsurf.At(x, y), testsheets::CharacterPixel(c.sheetX, c.sheetY));
    EXPECT_EQ(Mainsurf.At(x + 14, y + 14), testsheets::CharacterPixel(c.sheetX, c.sheetY));
    EXPECT_NE(Mainsurf.At(x - 1, y), testsheets::CharacterPixel(c.sheetX, c.sheetY));
  }
  // On a lift the character is drawn at the lift's own (fractional) position.
  Frame.DXMode = kModePlay;
  Frame.Stepping = 0;
  Game.Facing = 0;
  Game.Lifts[2] = {10.25f, 9.75f};
  Mainsurf.Fill(0);
  Draw();
  EXPECT_EQ(Mainsurf.At(PixelX(10) + 4, PixelY(10) - 4), testsheets::CharacterPixel(0, 0));
}

TEST_F(ObjectsTest, AnimationsRunTheirFramesAndEnd) {
  Game.ViewX = Currency(0);
  Game.ViewY = Currency(0);
  struct Case {
    std::array<AnimationSlot, 5>* five;
    std::array<AnimationSlot, 20>* twenty;
    int draws;
    int bandTop;
  };
  const Case cases[] = {{&Game.Explosions, nullptr, 57, 0},
                        {nullptr, &Game.EffectsRow1, 25, 48},
                        {nullptr, &Game.EffectsRow2, 13, 64},
                        {nullptr, &Game.EffectsRow3, 49, 80},
                        {&Game.EffectsRow4, nullptr, 49, 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bandTop);
    AnimationSlot& slot = c.five ? (*c.five)[4] : (*c.twenty)[19];
    slot = {10, 10, 1};
    const bool explosion = c.bandTop == 0;
    // Explosions are centred on their cell: 48 x 48 from one tile up and left.
    const int x = explosion ? 16 * 9 + 16 : 16 * 11, y = explosion ? 16 * 9 + 16 : 16 * 11;
    std::vector<int> pictures;
    int draws = 0;
    while (slot.Frame != 0 && draws < 100) {
      Mainsurf.Fill(0);
      Draw();
      ++draws;
      const uint16_t p = Mainsurf.At(x, y);
      pictures.push_back(p == 0 ? -1 : (p - 0x200) % 32 / (explosion ? 3 : 1));
      EXPECT_EQ((p - 0x200) / 32, c.bandTop / 16);
    }
    EXPECT_EQ(draws, c.draws);
    EXPECT_EQ(pictures.front(), 0);
    EXPECT_EQ(pictures.back(), explosion ? 7 : 3);
    EXPECT_EQ(std::count(pictures.begin(), pictures.end(), pictures.back()), 1)
        << "the last picture is shown once";
    Draw();
    EXPECT_EQ(slot.Frame, 0) << "a free slot stays free";
  }
}

TEST_F(ObjectsTest, SpawnEffectTakesTheFirstFreeSlot) {
  TempDataDir data;
  for (const char* cry : {"argh", "aghh", "augh", "egh", "ugh", "ogh"})
    WriteWav(data.Path() / (std::string(cry) + ".wav"), 8000, 1, 8, Sine(400, 8000, 0.01));
  Game.EffectsRow2[0].Frame = 2;
  SpawnEffect2(3, 4);
  EXPECT_EQ(Game.EffectsRow2[1].Frame, 1);
  EXPECT_EQ(Game.EffectsRow2[1].X, 3);
  EXPECT_EQ(Game.EffectsRow2[1].Y, 4);
  for (int i = 0; i < 30; ++i) SpawnEffect1(int16_t(i), 0);
  EXPECT_EQ(Game.EffectsRow1[19].X, 19) << "when all are busy nothing happens";
  // The fourth band cries out, but only when it found a slot.
  for (int i = 0; i < 7; ++i) SpawnEffect4(int16_t(i), 0);
  int cries = 0;
  for (const AudioCall& c : AudioCalls()) cries += c.What == "play" && c.Slot == 4;
  EXPECT_EQ(cries, 5);
}

using CameraTest = PresentationTest;

TEST_F(CameraTest, ViewFollowsTheSubjectAndStopsAtTheBorders) {
  struct Case {
    uint8_t mode;
    float x, y;
    int viewX, viewY;
    int16_t mapJustChanged, viewMovedBefore;
    double wantX, wantY;
    int16_t wantMoved;
  };
  const Case cases[] = {
      {kModePlay, 18, 13, 30, 30, 0, 0, 0, 0, kTrue},
      {kModePlay, 19, 14, 0, 0, 0, 0, 0, 0, 0},
      {kModePlay, 100, 75, 0, 0, 0, 0, 80, 60, kTrue},
      {kModePlay, 101, 76, 50, 50, 0, 0, 80, 60, kTrue},
      {kModePlay, 50, 40, 31, 26, 0, 0, 31, 26, 0},  // within 19..20 and 14..15
      {kModePlay, 50, 40, 30, 25, 0, 0, 30, 25, 0},
      {kModePlay, 50, 40, 32, 27, 0, 0, 31, 26, kTrue},
      {kModePlay, 50, 40, 29, 24, 0, 0, 30, 25, kTrue},
      {kModePlay, 50, 40, 29, 24, kTrue, 0, 30, 25, 0},      // a map edge was just crossed
      {kModePlay, 50, 40, 30, 25, 0, kTrue, 30, 25, kTrue},  // never cleared here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.x << "," << c.y << " view " << c.viewX << "," << c.viewY);
    ResetState();
    Frame.DXMode = c.mode;
    Game.PlayerPos = {c.x, c.y};
    Game.ViewX = Currency(c.viewX);
    Game.ViewY = Currency(c.viewY);
    Game.MapJustChanged = c.mapJustChanged;
    Game.ViewMoved = c.viewMovedBefore;
    UpdateCamera();
    EXPECT_EQ(Game.ViewX.ToDouble(), c.wantX);
    EXPECT_EQ(Game.ViewY.ToDouble(), c.wantY);
    EXPECT_EQ(Game.ViewMoved, c.wantMoved);
  }
}

TEST_F(CameraTest, SubjectIsTheLeadWaveOrTheRiddenLift) {
  Game.PlayerPos = {50, 40};
  Game.ViewX = Currency(30);
  Game.ViewY = Currency(25);
  Game.Lifts[6] = {60.5f, 40.25f};
  Game.PlayerPos = {60, 40};  // rounds onto lift 6 (60.5 -> 60 half to even)
  UpdateCamera();
  EXPECT_EQ(Game.ViewX.ToDouble(), 40.5) << "the ridden lift's fractional position";
  EXPECT_EQ(Game.ViewMoved, kTrue);

  // Steering the lead wave: the view follows it and ViewMoved is left alone.
  Frame.DXMode = kModeSteerWave;
  Game.ViewMoved = 0;
  Game.Waves[0].X = 90;
  Game.Waves[0].Y = 10;
  UpdateCamera();
  EXPECT_EQ(Game.ViewX.ToDouble(), 70);
  EXPECT_EQ(Game.ViewY.ToDouble(), 0);
  EXPECT_EQ(Game.ViewMoved, 0);
}
