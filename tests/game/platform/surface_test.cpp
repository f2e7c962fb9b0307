/*
 * Checks the platform's 16-bit 565 surfaces and their helpers: colour numbers turned into pixels,
 * rectangle copies with and without a colour key, outlined and filled boxes, anti-aliased text,
 * Windows-1252 to UTF-8 conversion, and BMP files written and read back. Each test builds its own
 * surfaces, so no pixels pass from one test to the next. The text test must call SetFontFile
 * before it draws. The BMP test works in a temporary folder named after the process and removes it
 * at the end.
 */
#include "game/presentation/platform/surface.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/presentation/platform/bmp.h"
#include "game/presentation/platform/text.h"

using platform::BgrTo565;
using platform::CopyRect;
using platform::Rect;
using platform::Surface;

namespace {

// Gives every pixel its own value, 100 + y * w + x, so a copied pixel shows where it came from. In
// a 4x4 surface, (2, 1) holds 100 + 4 + 2 = 106. Starting at 100 keeps every value apart from the
// 0 of a new surface.
Surface Numbered(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.At(x, y) = uint16_t(100 + y * w + x);
  return s;
}

}  // namespace

// BgrTo565 reads red from the low byte and blue from the high byte. That is why 0xFF0000 gives
// pure blue and 0x0000FF gives pure red.
TEST(Surface, ColourNumbersAreBlueGreenRed) {
  EXPECT_EQ(BgrTo565(0), 0);
  EXPECT_EQ(BgrTo565(0xFFFFFF), 0xFFFF);
  EXPECT_EQ(BgrTo565(0xFF0000), 0x001F);  // blue
  EXPECT_EQ(BgrTo565(0x0000FF), 0xF800);  // red
  EXPECT_EQ(BgrTo565(0x00FFFF), 0xFFE0);  // yellow
  // Only the top five bits of the red byte survive. 160 >> 3 = 20, which moves into bits 11 to 15
  // and gives 0xA000.
  EXPECT_EQ(BgrTo565(160), (160 >> 3) << 11);
}

// Rect{1, 1, 3, 3} is read as corners with exclusive right and bottom edges. It copies a 2x2
// block: source (1, 1) lands at (2, 3), source (2, 2) at (3, 4), and column 4 is left alone.
TEST(Surface, OpaqueCopyAndNoCopyWhenNotWhollyInside) {
  Surface src = Numbered(4, 4);
  Surface dst(8, 8);
  EXPECT_TRUE(CopyRect(dst, 2, 3, src, Rect{1, 1, 3, 3}, false));
  EXPECT_EQ(dst.At(2, 3), src.At(1, 1));
  EXPECT_EQ(dst.At(3, 4), src.At(2, 2));
  EXPECT_EQ(dst.At(4, 3), 0);  // right edge exclusive

  struct Case {
    int x, y;
  } outside[] = {{-1, 0}, {0, -1}, {7, 0}, {0, 7}, {100, 100}};
  for (auto c : outside) {
    Surface d(8, 8);
    EXPECT_FALSE(CopyRect(d, c.x, c.y, src, Rect{0, 0, 2, 2}, false)) << c.x << "," << c.y;
    // Every pixel is checked, because a refused copy must leave no partial drawing behind.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) ASSERT_EQ(d.At(x, y), 0) << "partly drawn at " << x << "," << y;
  }
  // A source rectangle reaching outside the source is not drawn either.
  EXPECT_FALSE(CopyRect(dst, 0, 0, src, Rect{2, 2, 6, 6}, false));
}

// The key range counts both of its ends. SetColorKey(0, 8) skips both 0 and 8 and lets 9 through.
TEST(Surface, KeyedCopySkipsTheKeyRange) {
  Surface src(3, 1);
  src.At(0, 0) = 0;
  src.At(1, 0) = 8;
  src.At(2, 0) = 9;
  src.SetColorKey(0, 8);
  Surface dst(3, 1);
  dst.Fill(0x1234);
  ASSERT_TRUE(CopyRect(dst, 0, 0, src, Rect{0, 0, 3, 1}, true));
  EXPECT_EQ(dst.At(0, 0), 0x1234);
  EXPECT_EQ(dst.At(1, 0), 0x1234);
  EXPECT_EQ(dst.At(2, 0), 9);
  // The same copy opaque takes every pixel.
  ASSERT_TRUE(CopyRect(dst, 0, 0, src, Rect{0, 0, 3, 1}, false));
  EXPECT_EQ(dst.At(0, 0), 0);
  // A white key (low = high) on a tile sheet.
  Surface sheet(2, 1);
  // 0xFFDF is one green bit away from white, yet it is still drawn. A key whose low and high
  // values are equal matches only that exact value.
  sheet.At(0, 0) = 0xFFFF;
  sheet.At(1, 0) = 0xFFDF;
  sheet.SetColorKey(0xFFFF, 0xFFFF);
  dst.Fill(7);
  CopyRect(dst, 0, 0, sheet, Rect{0, 0, 2, 1}, true);
  EXPECT_EQ(dst.At(0, 0), 7);
  EXPECT_EQ(dst.At(1, 0), 0xFFDF);
}

// The colour setters take the same blue-green-red numbers as BgrTo565. Fore colour 0xFFFFFF
// becomes 0xFFFF on the surface.
TEST(Surface, BoxesHaveForeColourOutlineAndFillInside) {
  Surface s(40, 20);
  s.Fill(BgrTo565(0x00FF00));
  s.SetForeColor(0xFFFFFF);
  s.SetFillColor(0xFF0000);
  s.SetFillStyleSolid(true);
  // DrawBox(2, 2, 12, 8) covers columns 2 to 11 and rows 2 to 7. The outline runs along that
  // border and the fill colour is inside.
  s.DrawBox(2, 2, 12, 8);
  EXPECT_EQ(s.At(2, 2), 0xFFFF);
  EXPECT_EQ(s.At(11, 7), 0xFFFF);
  EXPECT_EQ(s.At(5, 5), BgrTo565(0xFF0000));
  EXPECT_EQ(s.At(12, 5), BgrTo565(0x00FF00));  // right edge exclusive

  s.Fill(0);
  // A rounded box with corner sizes of 10 leaves its corner pixels at the old colour. The middles
  // of its edges are still outlined.
  s.DrawRoundedBox(0, 0, 40, 20, 10, 10);
  EXPECT_EQ(s.At(0, 0), 0) << "corners are cut";
  EXPECT_EQ(s.At(39, 19), 0);
  EXPECT_EQ(s.At(20, 0), 0xFFFF) << "straight edges are outlined";
  EXPECT_EQ(s.At(0, 10), 0xFFFF);
  EXPECT_EQ(s.At(20, 10), BgrTo565(0xFF0000));
  // A box reaching past the surface is clipped, not refused.
  s.Fill(0);
  // Unlike CopyRect, which refuses a copy that reaches outside, DrawBox draws whatever part of the
  // box lies on the surface.
  s.DrawBox(30, 10, 60, 30);
  EXPECT_EQ(s.At(30, 10), 0xFFFF);
  EXPECT_EQ(s.At(35, 15), BgrTo565(0xFF0000));
}

TEST(Surface, TextIsDrawnInTheForeColourOverATransparentBackground) {
  // VELMORA_TEST_DATA_DIR names the folder that holds the test font.
  platform::SetFontFile(std::filesystem::path(VELMORA_TEST_DATA_DIR) / "DejaVuSans.ttf");
  Surface s(120, 24);
  const uint16_t background = BgrTo565(0x303030);
  s.Fill(background);
  // 0x00FFFF is yellow: full red and green, no blue. Any blend of it into the grey background can
  // only raise red and green and lower blue, which the checks below rely on.
  s.SetForeColor(0x00FFFF);
  s.DrawText(4, 4, "Velmora");
  uint8_t br, bg, bb;
  platform::Expand565(background, br, bg, bb);
  int ink = 0, full = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 120; ++x) {
      uint16_t p = s.At(x, y);
      if (p == background) continue;
      ++ink;
      if (p == BgrTo565(0x00FFFF)) ++full;
      EXPECT_FALSE(x < 4 || y < 4) << "ink left of or above the text origin";
      // Anti-aliased edges mix the fore colour into the background, nothing else.
      uint8_t r, g, b;
      platform::Expand565(p, r, g, b);
      EXPECT_GE(r, br);
      EXPECT_GE(g, bg);
      EXPECT_LE(b, bb);
    }
  // Sixty pixels is a low bar for seven glyphs. It catches text that was not drawn at all, or was
  // drawn in the background colour.
  EXPECT_GT(ink, 60) << "seven glyphs leave ink";
  EXPECT_GT(full, 0) << "stems are drawn in the fore colour itself";
}

TEST(Surface, Windows1252TextConvertsToUtf8) {
  EXPECT_EQ(platform::Cp1252ToUtf8("A\xE5"), "A\xC3\xA5");    // å
  EXPECT_EQ(platform::Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(platform::Cp1252ToUtf8("`"), "`");
}

// SaveBmp takes 0xRRGGBB numbers, with red in the high byte, the reverse of BgrTo565. That is why
// 0xFF0000 loads back as 0xF800.
TEST(Bitmap, LoadsWhatItSavesAndNamesTheFileOnErrors) {
  // Per process: the debug and sanitizer builds, or two checkouts, may run this at once.
  const auto dir =
      std::filesystem::temp_directory_path() / ("velmora_bmp_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::vector<uint32_t> px = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
  platform::SaveBmp(dir / "a.bmp", 3, 2, px);
  Surface s = platform::LoadBmp(dir / "a.bmp");
  ASSERT_EQ(s.Width(), 3);
  ASSERT_EQ(s.Height(), 2);
  EXPECT_EQ(s.At(0, 0), 0xF800);
  EXPECT_EQ(s.At(1, 0), 0x07E0);
  EXPECT_EQ(s.At(2, 0), 0x001F);
  EXPECT_EQ(s.At(0, 1), 0xFFFF);
  EXPECT_EQ(s.At(1, 1), 0x0000);

  // 16-bit RGB565 with bit fields, top-down.
  std::vector<uint8_t> b(70 + 4, 0);
  // Writes v in little-endian order, the byte order BMP headers use.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  // The numbers are the pixel data offset (70), the info header size (40) and the width (2).
  put32(10, 70);
  put32(14, 40);
  put32(18, 2);
  // A height of -1 means one row stored top-down.
  put32(22, uint32_t(-1));
  b[26] = 1;
  b[28] = 16;
  // Compression 3 means bit fields. The red, green and blue masks follow at bytes 54, 58 and 62,
  // and they spell out the 565 layout.
  put32(30, 3);
  put32(54, 0xF800);
  put32(58, 0x07E0);
  put32(62, 0x001F);
  // The pixels are little-endian, so the bytes 0x34 0x12 read as 0x1234 and 0xFF 0xFF as 0xFFFF.
  b[70] = 0x34;
  b[71] = 0x12;
  b[72] = 0xFF;
  b[73] = 0xFF;
  std::ofstream(dir / "c.bmp", std::ios::binary)
      .write(reinterpret_cast<char*>(b.data()), long(b.size()));
  Surface c = platform::LoadBmp(dir / "c.bmp");
  EXPECT_EQ(c.At(0, 0), 0x1234);
  EXPECT_EQ(c.At(1, 0), 0xFFFF);

  struct Case {
    std::string name;
    std::string bytes;
  } bad[] = {{"missing.bmp", ""}, {"short.bmp", "BM\x01"}, {"text.bmp", std::string(60, 'x')}};
  for (const auto& c2 : bad) {
    // An empty byte string writes no file, which gives the missing-file case.
    if (!c2.bytes.empty()) std::ofstream(dir / c2.name, std::ios::binary) << c2.bytes;
    try {
      platform::LoadBmp(dir / c2.name);
      ADD_FAILURE() << c2.name << " loaded";
    } catch (const platform::BmpError& e) {
      // The error must name the file it failed on, not just say what went wrong.
      EXPECT_NE(std::string(e.what()).find(c2.name), std::string::npos) << e.what();
    }
  }
  // Removes the per-process folder so runs don't pile up in the temporary directory.
  std::filesystem::remove_all(dir);
}
