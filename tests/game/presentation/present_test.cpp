/*
 * Tests of how a finished frame reaches the display: blt copies a 640 x 480 window of Mainsurf,
 * shifted by the step while the camera moves, draws a countdown bar or quit strip over it and
 * presents it through the gamma ramp. InitSurfaces and lost-display recovery rebuild Mainsurf and
 * reload the three picture sheets. The gamma tests drive SetGamma, SetGMColors and the escape
 * pulse in DrawFrame through Frame.GammaTable. Each blt test first sets Frame.LoopStarted, since
 * nothing is presented before it; the headless platform records the last source surface, the last
 * presented frame and a present count.
 */
#include <cmath>

#include "game/core/fatal.h"
#include "game/hazards/periodic.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/gamma.h"
#include "presentation_fixture.h"

namespace {

// Every Mainsurf pixel tells its own position.
void PatternMainsurf() {
  for (int y = 0; y < kMainsurfHeight; ++y)
    for (int x = 0; x < kMainsurfWidth; ++x) Mainsurf.At(x, y) = uint16_t((y << 6) ^ x);
}

// Saves the sheets under the file names InitSurfaces loads; a test later removes picme.bmp to
// reach the failure path.
void WriteSheets(const std::filesystem::path& dir) {
  testsheets::SaveSheet(dir / "tileset.bmp", TileSheet);
  testsheets::SaveSheet(dir / "picme.bmp", CharacterSheet);
  testsheets::SaveSheet(dir / "explosion.bmp", EffectSheet);
}

}  // namespace

using PresentTest = PresentationTest;

// The view starts at Mainsurf (16, 16), past the hidden margin; a step slides it, e.g. facing 0 at
// offset 4 reads from x 16 + 12, facing 3 at offset 4 from y 16 - 12, while offset 16 gives no
// shift.
TEST_F(PresentTest, ViewSlidesWithTheStepWhileTheCameraMoves) {
  Frame.LoopStarted = kTrue;
  PatternMainsurf();
  struct Case {
    bool stepping, viewMoved;
    int facing, stepOffset, ox, oy;
  };
  const Case cases[] = {{true, true, 0, 4, 12, 0},  {true, true, 1, 8, 0, 8},
                        {true, true, 2, 12, -4, 0}, {true, true, 3, 16, 0, 0},
                        {true, true, 3, 4, 0, -12}, {true, false, 0, 4, 0, 0},
                        {false, true, 0, 4, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "facing " << c.facing << " offset " << c.stepOffset);
    Frame.Stepping = Flag(c.stepping);
    Game.ViewMoved = Flag(c.viewMoved);
    Game.Facing = c.facing;
    Frame.StepOffset = int16_t(c.stepOffset);
    blt();
    const platform::Surface& shown = headless->LastSource();
    EXPECT_EQ(shown.At(0, 0), Mainsurf.At(16 + c.ox, 16 + c.oy));
    EXPECT_EQ(shown.At(639, 479), Mainsurf.At(655 + c.ox, 495 + c.oy));
  }
  // One present per case.
  EXPECT_EQ(headless->PresentCount(), 7);
  Frame.LoopStarted = 0;
  blt();
  EXPECT_EQ(headless->PresentCount(), 7) << "nothing is presented before the loop starts";
}

TEST_F(PresentTest, CountdownBarFillsFromTheTopAsTimeRunsOut) {
  Frame.LoopStarted = kTrue;
  PatternMainsurf();
  const uint16_t red = platform::BgrTo565(160);
  auto redRows = [&] {
    int n = 0;
    for (int y = 0; y < 480; ++y) n += headless->LastSource().At(636, y) == red;
    return n;
  };
  // A new countdown: its first frame measures from TimerLast 0, so the bar flashes full once.
  Frame.TimerTicks = 300;
  blt();
  // The first tick count seen becomes the full length of the countdown.
  EXPECT_EQ(Frame.UiState.TimerMax, 300);
  // 446 of the 480 rows lie inside the bar's outline.
  EXPECT_EQ(redRows(), 446) << "all of it inside the black outline";
  Frame.TimerTicks = 150;
  blt();  // draws the state of the tick before
  Frame.TimerTicks = 149;
  blt();  // half the time gone: d = 224
  EXPECT_NEAR(redRows(), 224, 2);
  // The bar fills from the top: row 100 is red, row 300 is still empty.
  EXPECT_EQ(headless->LastSource().At(636, 100), red);
  EXPECT_EQ(headless->LastSource().At(636, 300), 0);
  // Below the bar the view shows through: shown (636, 460) is Mainsurf (652, 476) because of the
  // 16-pixel margin.
  EXPECT_EQ(headless->LastSource().At(636, 460), Mainsurf.At(652, 476)) << "below the bar";
  EXPECT_EQ(Frame.UiState.TimerLast, 149);
  Frame.TimerTicks = 0;
  blt();
  EXPECT_EQ(redRows(), 0) << "no bar without a countdown";
}

TEST_F(PresentTest, QuitPromptIsAStripAlongTheBottom) {
  Frame.LoopStarted = kTrue;
  Mainsurf.Fill(platform::BgrTo565(0xFF0000));
  Frame.DXMode = kModeQuitPrompt;
  blt();
  const platform::Surface& shown = headless->LastSource();
  const uint16_t white = 0xFFFF;
  int whiteInStrip = 0, blackInStrip = 0;
  // The strip is rows 464..479, 16 x 640 = 10240 pixels.
  for (int y = 464; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      whiteInStrip += shown.At(x, y) == white;
      blackInStrip += shown.At(x, y) == 0;
    }
  }
  EXPECT_GT(whiteInStrip, 100) << "outline and text";
  EXPECT_GT(blackInStrip, 3000) << "filled black";
  EXPECT_EQ(shown.At(320, 300), platform::BgrTo565(0xFF0000)) << "the rest of the view";
  // Row 463, just above the strip, is left as drawn.
  EXPECT_EQ(shown.At(320, 463), platform::BgrTo565(0xFF0000));
}

TEST_F(PresentTest, LostDisplayWaitsThenRecreatesTheSurfaces) {
  TempDataDir data;
  WriteSheets(data.Path());
  Frame.LoopStarted = kTrue;
  Game.Equipped = 3;
  Mainsurf.Fill(123);
  headless->SetOwnsDisplay(false);
  // ExModeActive reports 0 while the display is not owned.
  EXPECT_EQ(ExModeActive(), 0);
  // The headless clock gives the display back at 200 ms; blt must wait for it, then re-create the
  // surfaces before presenting.
  headless->At(200, [this] { headless->SetOwnsDisplay(true); });
  blt();
  EXPECT_GE(headless->NowMs(), 200u);
  EXPECT_EQ(Game.Equipped, -1);
  EXPECT_EQ(Mainsurf.At(300, 300), 0) << "Mainsurf was re-created";
  EXPECT_TRUE(headless->CursorConfined());
  EXPECT_EQ(Frame.SurfacesLost, 0);
  EXPECT_EQ(headless->PresentCount(), 1);
}

TEST_F(PresentTest, InitSurfacesLoadsTheSheetsWithTheirKeys) {
  TempDataDir data;
  WriteSheets(data.Path());
  Game.Equipped = 2;
  TileSheet = {};
  InitSurfaces();
  EXPECT_EQ(Game.Equipped, -1);
  // 672 x 512 is the 640 x 480 view plus a 16-pixel margin on each side.
  EXPECT_EQ(Mainsurf.Width(), 672);
  EXPECT_EQ(Mainsurf.Height(), 512);
  EXPECT_EQ(Mainsurf.ForeColor(), 0xFFFFFFu);
  EXPECT_EQ(Mainsurf.FillColor(), 0u);
  EXPECT_EQ(TileSheet.At(1200, 100), testsheets::TilePixel(1200, 100));
  EXPECT_EQ(TileSheet.KeyLow(), 0xFFFF);
  EXPECT_EQ(TileSheet.KeyHigh(), 0xFFFF);
  EXPECT_EQ(CharacterSheet.KeyHigh(), 8);
  EXPECT_EQ(EffectSheet.KeyLow(), 0);
  EXPECT_EQ(EffectSheet.KeyHigh(), 8);
  EXPECT_EQ(EffectSheet.Width(), 400);

  std::filesystem::remove(data.Path() / "picme.bmp");
  try {
    InitSurfaces();
    // Reached only if InitSurfaces returns despite the missing sheet.
    FAIL() << "a missing picture must end the game";
  } catch (const FatalGameError& e) {
    // The error message names the missing file.
    EXPECT_NE(std::string(e.what()).find("picme.bmp"), std::string::npos) << e.what();
  }
}

using GammaTest = PresentationTest;

// The table holds red at 0, green at 256, blue at 512 and the untouched ramp at 768; level 0 gives
// index x 257, negative levels scale toward 0 and positive ones move toward 65535.
TEST_F(GammaTest, LevelsBendTheDisplaysRamp) {
  CheckForGammaSupport();
  SetupGamma();
  EXPECT_EQ(Frame.GammaTable[kGammaSupported], kTrue);
  struct Case {
    int level, index;
    int32_t want;
  };
  const Case cases[] = {
      {0, 0, 0},
      {0, 1, 257},
      {0, 255, 65535},
      {-100, 255, 0},
      {-100, 128, 0},
      {100, 0, 65535},
      {100, 77, 65535},
      // Halves round to even.
      {-50, 1, 128},
      {-50, 3, 386},
      {50, 0, 32768},
      {50, 2, 33024},
      {-30, 128, 23027},
      {70, 128, 55743},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " index " << c.index);
    // Blue gets the same level as red, so slot 512 must match slot 0.
    SetGamma(c.level, -c.level, c.level);
    EXPECT_EQ(Frame.GammaTable[size_t(c.index)], c.want);
    EXPECT_EQ(Frame.GammaTable[size_t(512 + c.index)], c.want);
    EXPECT_EQ(CurrentRamp()[size_t(c.index)], c.want);
    EXPECT_EQ(Frame.GammaTable[size_t(768 + c.index)], c.index * 257) << "the original stays";
  }
  SetGMColors(5, 6, 7);
  EXPECT_EQ(Redset(), 5);
  EXPECT_EQ(Blueset(), 7);
  // SetGMColors only stores levels; the table still holds the last SetGamma.
  EXPECT_EQ(Frame.GammaTable[512 + 128], 55743) << "storing levels does not apply them";
}

TEST_F(GammaTest, PresentedFramesGoThroughTheRamp) {
  CheckForGammaSupport();
  SetupGamma();
  Frame.LoopStarted = kTrue;
  Mainsurf.Fill(0xFFFF);
  SetGamma(-100, 0, 100);
  blt();
  // Red at -100 is cut to 0 and blue at +100 stays full, so white becomes 0x00FFFF.
  EXPECT_EQ(headless->LastFrame()[1000], 0x00FFFFu) << "no red, green as is, blue full";
  SetGamma(0, 0, 0);
  blt();
  EXPECT_EQ(headless->LastFrame()[1000], 0xFFFFFFu);
}

TEST_F(GammaTest, WithoutSupportNothingChanges) {
  // CheckForGammaSupport and SetupGamma were never called, so the table stays zero.
  SetGamma(-100, -100, -100);
  EXPECT_EQ(Frame.GammaTable[0], 0);
  EXPECT_EQ(Frame.GammaTable[255], 0);
}

TEST_F(GammaTest, EscapePulseSwingsRedBetweenMinus30And70) {
  CheckForGammaSupport();
  SetupGamma();
  SetGMColors(10, -20, 0);
  SetGamma(10, -20, 0);
  Game.EscapeMode = kTrue;
  int32_t lowest = 65535, highest = 0, first = 0;
  // f runs 0..86, 87 draws, so the last draw lands one full period after the first.
  for (int32_t f = 0; f <= 86; ++f) {
    Game.FrameCount = 43000 * 3 + f;
    DrawFrame(40, 30, 16, 16, TileSheet, Mainsurf);
    const int32_t red = Frame.GammaTable[128];
    if (f == 0) first = red;
    lowest = std::min(lowest, red);
    highest = std::max(highest, red);
    // Green at -20: 32896 x 0.8 = 26316.8, rounded up to 26317.
    EXPECT_EQ(Frame.GammaTable[256 + 128], 32896 * 80 / 100 + 1) << "green keeps its level";
  }
  EXPECT_EQ(lowest, 23027) << "level -30";
  EXPECT_EQ(highest, 55743) << "level 70";
  EXPECT_EQ(Frame.GammaTable[128], first) << "period of 86 ticks";
  EXPECT_EQ(Redset(), 10) << "the stored level is kept";
  Game.EscapeMode = 0;
  SetGamma(Redset(), Greenset(), Blueset());
  // Back to the stored red level 10: 32896 + 32639 x 0.1 = 36159.9, so 36160.
  EXPECT_EQ(Frame.GammaTable[128], 36160);
}

TEST(Periodic, ShapesOverTheirPeriods) {
  struct Case {
    double (*f)(double);
    const char* name;
    double u, want;
  };
  // Results come out at exactly four decimals, e.g. TRI(1/3) gives 0.3333 and not 0.33333.
  const Case cases[] = {
      {TRAP, "TRAP", 0, 0},       {TRAP, "TRAP", 0.25, 0.5},
      {TRAP, "TRAP", 1.5, 2},     {TRAP, "TRAP", 2.75, 0.5},
      {TRAP, "TRAP", 3.5, 0},     {TRAP, "TRAP", 4.5, 1},
      {TRI, "TRI", 0, 1},         {TRI, "TRI", 1, -1},
      {TRI, "TRI", 0.25, 0.5},    {TRI, "TRI", 1.75, 0.5},
      {TRI, "TRI", 2, 1},         {TRI, "TRI", 1.0 / 3, 0.3333},
      {PULSE, "PULSE", 0.5, 0.5}, {PULSE, "PULSE", 1.25, 0.75},
      {PULSE, "PULSE", 2.5, 0},   {PULSE, "PULSE", 3.5, 0.5},
      {SAW, "SAW", 0.5, 0.5},     {SAW, "SAW", 1, 1},
      {SAW, "SAW", 2, 0.5},       {SAW, "SAW", 2.999, 0.0005},
      {SAW, "SAW", 3.25, 0.25},   {TRI, "TRI", 2.0 / 3, -0.3333},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.f(c.u), c.want) << c.name << "(" << c.u << ")";
    // Four decimals exactly.
    EXPECT_EQ(c.f(c.u) * 10000, std::round(c.f(c.u) * 10000)) << c.name << "(" << c.u << ")";
  }
}
