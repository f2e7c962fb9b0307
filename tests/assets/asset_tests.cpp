// Checks the generated data folder the way the game and the editor use it: sheet layouts and
// colour keys, tile animation, sound levels and loops, music that the synthesiser can play.
#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Root of the generated data folder, taken from a build-time macro; every test reads its files
// relative to this path.
const fs::path kData = VELMORA_DATA_DIR;

// Reads the whole file as raw bytes. A missing or unreadable file gives an empty vector, and the
// callers' size and header checks then fail on it.
std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Reads n bytes starting at at as a little-endian number. It walks from the highest byte down,
// shifting left by 8 each step, so bytes 0x34, 0x12 with n 2 give 0x1234. at() throws rather than
// reading past the end.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<size_t>(i));
  return v;
}

// Decoded picture, stored top row first. When loading fails, px stays empty and height stays 0.
struct Picture {
  int width = 0, height = 0, bits = 0;
  std::vector<uint16_t> px;  // as the game holds them: RGB565
  // Row-major lookup with no bounds check, so callers must keep x and y inside width and height.
  uint16_t At(int x, int y) const {
    return px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// Accepts only uncompressed 24-bit bottom-up bitmaps. Any other input returns early with px empty;
// width and bits may already be filled in, so the size test can report them.
Picture LoadBmp(const std::string& name) {
  const std::vector<uint8_t> b = ReadBytes(kData / name);
  Picture p;
  // 54 bytes covers the 14-byte file header plus the 40-byte info header that the reads below use.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return p;
  // The header offsets used are 10 for the pixel data start, 18 and 22 for width and signed
  // height, 28 for bits per pixel, and 30 for compression, which must be 0.
  const uint32_t offset = Le(b, 10, 4);
  p.width = static_cast<int>(Le(b, 18, 4));
  const int32_t h = static_cast<int32_t>(Le(b, 22, 4));
  p.bits = static_cast<int>(Le(b, 28, 2));
  // A height of zero or less is rejected, which includes top-down bitmaps with a negative height.
  if (p.bits != 24 || Le(b, 30, 4) != 0 || h <= 0) return p;
  p.height = h;
  // Rows are padded to a multiple of 4 bytes. Width 180 gives 540 bytes, already aligned; width 7
  // gives 21, rounded up to 24.
  const size_t row = (static_cast<size_t>(p.width) * 3 + 3) & ~size_t{3};
  // Refuses files whose pixel data would run past the end, so the loop below stays in range.
  if (b.size() < offset + row * static_cast<size_t>(h)) return p;
  p.px.resize(static_cast<size_t>(p.width) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < p.width; ++x) {
      // Stored rows run bottom-up, so picture row y comes from stored row h-1-y. Each pixel is
      // stored as blue, green, red.
      size_t at = offset + row * static_cast<size_t>(h - 1 - y) + static_cast<size_t>(x) * 3;
      // Keeps the top 5, 6 and 5 bits of red, green and blue to match RGB565, so white 255,255,255
      // packs to 0xFFFF.
      uint16_t r = b[at + 2] >> 3, g = b[at + 1] >> 2, bl = b[at] >> 3;
      p.px[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)] =
          static_cast<uint16_t>((r << 11) | (g << 5) | bl);
    }
  return p;
}

// Decoded on first use and then shared by every tile test.
const Picture& Tiles() {
  static const Picture p = LoadBmp("tileset.bmp");
  return p;
}

// Tiles run 128 to a 2048-pixel row, so code 130 lands at x 32.
int TileX(int code) { return (code * 16) % 2048; }
// Each style takes a 64-pixel band: two 32-pixel frames, each holding two 16-pixel tile rows. For
// code 130, style 1, frame 1 this gives 64 + 32 + 16 = 112. Seven styles fill the sheet's 448
// rows.
int TileY(int code, int style, int frame) {
  return style * 64 + 32 * frame + 16 * ((code * 16) / 2048);
}

// True when frames 0 and 1 of the tile match pixel for pixel; it returns at the first difference.
bool SameTile(int code, int style) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (Tiles().At(TileX(code) + x, TileY(code, style, 0) + y) !=
          Tiles().At(TileX(code) + x, TileY(code, style, 1) + y))
        return false;
  return true;
}

struct Mean {
  double r = 0, g = 0, b = 0;
};
// Multiplying red and blue by 8 and green by 4 brings the three 565 channels back to roughly
// 0..255, so the distances below weigh them alike.
Mean MeanColour(int x0, int y0, int w, int h, const Picture& p) {
  Mean m;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      uint16_t v = p.At(x, y);
      m.r += (v >> 11) * 8, m.g += ((v >> 5) & 63) * 4, m.b += (v & 31) * 8;
    }
  double n = w * h;
  return {m.r / n, m.g / n, m.b / n};
}
// Euclidean distance in that 0..255 space. The tests treat more than 30 as visibly different and
// less than 12 as alike.
double Distance(Mean a, Mean b) { return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b); }

// The outer two pixels of one side of a tile, without the corners that the
// neighbouring sides share: 1 top, 2 left, 4 bottom, 8 right.
Mean SideStrip(int code, int style, int side) {
  // Strips skip 4 pixels at each end of the side and read only frame 0, giving an 8 by 2 or 2 by 8
  // block.
  const int x = TileX(code), y = TileY(code, style, 0);
  switch (side) {
    case 1:
      return MeanColour(x + 4, y, 8, 2, Tiles());
    case 2:
      return MeanColour(x, y + 4, 2, 8, Tiles());
    case 4:
      return MeanColour(x + 4, y + 14, 8, 2, Tiles());
    // Any side value other than 1, 2 or 4 measures the right side.
    default:
      return MeanColour(x + 14, y + 4, 2, 8, Tiles());
  }
}

constexpr uint16_t kWhite565 = 0xFFFF;
constexpr uint16_t kSuit565 = 0x5279;

TEST(AssetSheets, HaveTheirSizesAs24BitBottomUpBitmaps) {
  struct Case {
    const char* file;
    int w, h;
  };
  for (const Case& c : {Case{"tileset.bmp", 2048, 448}, Case{"picme.bmp", 192, 112},
                        Case{"explosion.bmp", 400, 128}, Case{"title.bmp", 180, 40},
                        Case{"loading_square.bmp", 96, 96}, Case{"loading_wide.bmp", 400, 48},
                        Case{"velmora_icon.bmp", 32, 32}, Case{"fieldwright_icon.bmp", 32, 32}}) {
    // The px size check confirms the whole pixel body decoded, not just the header.
    Picture p = LoadBmp(c.file);
    EXPECT_EQ(p.bits, 24) << c.file;
    EXPECT_EQ(p.width, c.w) << c.file;
    EXPECT_EQ(p.height, c.h) << c.file;
    EXPECT_EQ(p.px.size(), static_cast<size_t>(c.w) * static_cast<size_t>(c.h)) << c.file;
  }
}

TEST(AssetTileSheet, BeastsAndMachinesStandOnTheWhiteKey) {
  // For each listed code, both the top-left and bottom-right corners must be the white key in all
  // 7 styles and both frames.
  for (int code : {2, 3, 5, 7, 8, 9, 10, 11, 12, 13, 26})
    for (int s = 0; s < 7; ++s)
      for (int f = 0; f < 2; ++f) {
        const int x = TileX(code), y = TileY(code, s, f);
        int white = 0;
        for (int j = 0; j < 16; ++j)
          for (int i = 0; i < 16; ++i) white += Tiles().At(x + i, y + j) == kWhite565;
        EXPECT_EQ(Tiles().At(x, y), kWhite565) << code << " style " << s;
        EXPECT_EQ(Tiles().At(x + 15, y + 15), kWhite565) << code << " style " << s;
        // Mostly background, but with a body of its own.
        EXPECT_GT(white, 40) << code;
        // With 256 pixels, fewer than 216 white ones leaves more than 40 pixels of body, so the
        // tile is neither blank nor solid.
        EXPECT_LT(white, 216) << code;
      }
}

TEST(AssetTileSheet, OnlyAnimatedTilesChangeBetweenFrames) {
  // Codes whose two frames must differ. Every other code of the 256 must have identical frames in
  // all 7 styles.
  std::set<int> animated{1, 2, 3, 5, 7, 8, 9, 10, 11, 12, 13, 26, 94, 126, 141, 180};
  for (int c = 28; c <= 31; ++c) animated.insert(c);
  // 114..117 are left out of the 111..121 run, so those four must stay still.
  for (int c = 111; c <= 121; ++c)
    if (c < 114 || c > 117) animated.insert(c);
  for (int c = 241; c <= 255; ++c) animated.insert(c);
  for (int s = 0; s < 7; ++s)
    for (int code = 0; code < 256; ++code)
      EXPECT_EQ(SameTile(code, s), !animated.count(code)) << "code " << code << " style " << s;
}

TEST(AssetTileSheet, FencesShowExactlyTheirClosedSides) {
  // Open sides of the fence letters A..N (the lower case row shares them).
  struct Fence {
    char letter;
    int open;  // 1 top, 2 left, 4 bottom, 8 right
  };
  const std::array<Fence, 14> fences{{{'A', 2 | 8 | 4},
                                      {'B', 1 | 8 | 4},
                                      {'C', 2 | 1 | 8},
                                      {'D', 2 | 1 | 4},
                                      {'E', 8 | 4},
                                      {'F', 2 | 4},
                                      {'G', 2 | 8},
                                      {'H', 1 | 4},
                                      {'I', 1 | 8},
                                      {'J', 1 | 2},
                                      {'K', 4},
                                      {'L', 8},
                                      {'M', 1},
                                      {'N', 2}}};
  // Both the upper-case code and the lower-case one, 32 higher, are checked in every style.
  for (const Fence& f : fences)
    for (int code : {f.letter + 0, f.letter + 32})
      for (int s = 0; s < 7; ++s) {
        // Tracks the smallest distance between any closed side and any open side. For fence K,
        // open only at the bottom, the top, left and right are each compared with the bottom.
        double closest = 1e9;
        for (int closed : {1, 2, 4, 8}) {
          if (f.open & closed) continue;
          for (int open : {1, 2, 4, 8})
            if (f.open & open)
              closest =
                  std::min(closest, Distance(SideStrip(code, s, closed), SideStrip(code, s, open)));
        }
        // Every closed side must differ from every open side by more than 30.
        EXPECT_GT(closest, 30) << "fence " << static_cast<char>(code) << " style " << s;
      }
}

TEST(AssetTileSheet, WaterAndDirtShowTheirEdgeMasks) {
  // Base plus mask 1..14 is the edged variant; the mask bits use the side numbering of SideStrip.
  // Sides named in the mask must differ from the base by more than 30, and the rest must stay
  // within 12.
  for (int base : {241, 226})
    for (int s = 0; s < 7; ++s)
      for (int mask = 1; mask < 15; ++mask)
        for (int side : {1, 2, 4, 8}) {
          double d = Distance(SideStrip(base + mask, s, side), SideStrip(base, s, side));
          if (mask & side)
            EXPECT_GT(d, 30) << base + mask << " side " << side << " style " << s;
          else
            EXPECT_LT(d, 12) << base + mask << " side " << side << " style " << s;
        }
}

// Tile 33 starts at x 528. Its top-left 8 by 8 quarter and the quarter beside it at 536 hold the
// two icons.
TEST(AssetTileSheet, ChestCarriesTwoDistinctIcons) {
  for (int s = 0; s < 7; ++s)
    for (int f = 0; f < 2; ++f) {
      std::set<uint16_t> item, flag;
      int differ = 0;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          uint16_t a = Tiles().At(528 + x, TileY(33, s, f) + y);
          uint16_t b = Tiles().At(536 + x, TileY(33, s, f) + y);
          item.insert(a), flag.insert(b), differ += a != b;
        }
      // Each icon needs at least three colours, and more than 12 of the 64 pixel pairs must
      // differ, so the icons are neither flat nor copies.
      EXPECT_GE(item.size(), 3u);
      EXPECT_GE(flag.size(), 3u);
      EXPECT_GT(differ, 12);
    }
}

TEST(AssetSprites, BackgroundIsBlackAndEveryPictureIsVisible) {
  struct Cell {
    const char* file;
    int x, y, w, h;
  };
  // picme cells are, for each of the four 16-pixel columns, three rows in the first 64 columns and
  // seven rows at both 64 and 128. explosion cells are eight 48-pixel frames, four bands of four
  // 16-pixel pictures, and eight pictures in column 384.
  std::vector<Cell> cells;
  for (int f = 0; f < 4; ++f) {
    for (int row = 0; row < 3; ++row) cells.push_back({"picme.bmp", f * 16, row * 16, 16, 16});
    for (int step = 0; step < 7; ++step) {
      cells.push_back({"picme.bmp", 64 + f * 16, step * 16, 16, 16});
      cells.push_back({"picme.bmp", 128 + f * 16, step * 16, 16, 16});
    }
  }
  for (int k = 0; k < 8; ++k) cells.push_back({"explosion.bmp", 48 * k, 0, 48, 48});
  for (int band = 0; band < 4; ++band)
    for (int k = 0; k < 4; ++k) cells.push_back({"explosion.bmp", 16 * k, 48 + 16 * band, 16, 16});
  for (int kind = 0; kind < 8; ++kind) cells.push_back({"explosion.bmp", 384, kind * 16, 16, 16});

  for (const char* file : {"picme.bmp", "explosion.bmp"}) {
    Picture p = LoadBmp(file);
    ASSERT_FALSE(p.px.empty()) << file;
    // The bottom-left pixel must be black, the key colour.
    EXPECT_EQ(p.At(0, p.height - 1), 0) << file;
    // Every pixel must be pure black or above 8, so no pixel comes close to the key without
    // matching it.
    for (uint16_t v : p.px) EXPECT_TRUE(v == 0 || v > 8) << file << " pixel " << v;
    for (const Cell& c : cells) {
      if (std::string(c.file) != file) continue;
      int visible = 0;
      for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) visible += p.At(x, y) > 8;
      // Each cell needs at least 5 visible pixels and at least one keyed pixel.
      EXPECT_GT(visible, 4) << file << " at " << c.x << "," << c.y;
      EXPECT_LT(visible, c.w * c.h) << file << " at " << c.x << "," << c.y << " has no key";
    }
  }
}

TEST(AssetSprites, SuitRecoloursRoundTripThroughEveryEquippedColour) {
  Picture p = LoadBmp("picme.bmp");
  ASSERT_EQ(p.width, 192);
  // Pixel 5,1 in each of the four 16-pixel columns must hold the suit colour the recolour starts
  // from.
  for (int f = 0; f < 4; ++f) EXPECT_EQ(p.At(f * 16 + 5, 1), kSuit565) << "facing " << f;
  // Recolour the way the game does: every pixel equal to the reference (5, 1) becomes
  // the new word. A stray pixel of any suit colour would join the suit for good.
  std::vector<uint16_t> area;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 64; ++x) area.push_back(p.At(x, y));
  // Counts suit pixels across the 64 by 16 area; more than 160 means more than 40 per picture.
  const size_t suit = static_cast<size_t>(std::count(area.begin(), area.end(), kSuit565));
  EXPECT_GT(suit, 4u * 40u);
  const std::array<uint16_t, 10> words{0x0439, 0xB860, 0x0F07, 0x071C, 0xA514,
                                       0x5C0B, 0xF0A4, 0x5279, 0x6B16, 0x1860};
  // Each pass recolours in place, so the next pass starts from the previous word. The count stays
  // equal to suit only if no other pixel in the area already holds a word.
  for (uint16_t w : words) {
    // Read inside the loop because the previous pass changed it.
    const uint16_t ref = area[5 + 64 * 1];
    size_t changed = 0;
    for (uint16_t& v : area)
      if (v == ref) v = w, ++changed;
    EXPECT_EQ(changed, suit) << "after recolouring to " << w;
  }
}

TEST(AssetOutput, TwoRunsWriteTheSameBytes) {
  // Beside the generator, so build trees testing at the same time do not share it.
  const fs::path tmp = fs::path(ASSETGEN_PATH).parent_path() / "assetgen_twice";
  // Clears leftovers from an earlier run so the listing below sees only this run's output.
  fs::remove_all(tmp);
  for (const char* run : {"a", "b"}) {
    // Paths are quoted so that spaces in them survive the shell.
    const std::string cmd =
        std::string("\"") + ASSETGEN_PATH + "\" \"" + (tmp / run).string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(tmp / "a")) {
    const fs::path name = e.path().filename();
    // Each file from run a must match run b and the data folder byte for byte. A file missing from
    // either reads as empty, which fails the comparison.
    EXPECT_EQ(ReadBytes(e.path()), ReadBytes(tmp / "b" / name)) << name;
    EXPECT_EQ(ReadBytes(e.path()), ReadBytes(kData / name)) << name;
    ++files;
  }
  // The count of 63 catches extra or missing outputs in run a.
  EXPECT_EQ(files, 63u);
  fs::remove_all(tmp);
}

const std::array<const char*, 30> kSounds{
    "sbatter.wav", "item.wav",     "clock.wav",     "hey.wav",   "flatten.wav", "whp.wav",
    "picpic.wav",  "exposion.wav", "kabom.wav",     "plug.wav",  "kinky.wav",   "musk.wav",
    "curta.wav",   "kank.wav",     "heh.wav",       "ahhh.wav",  "fanbl.wav",   "unloc.wav",
    "wheeze.wav",  "dooropen.wav", "doorclose.wav", "argh.wav",  "aghh.wav",    "augh.wav",
    "egh.wav",     "ugh.wav",      "ogh.wav",       "windy.wav", "jepak.wav",   "mbik.wav"};

TEST(AssetSounds, ArePcmMonoAudibleAndBelowFullScale) {
  const std::set<std::string> loops{"windy.wav", "jepak.wav", "mbik.wav"};
  for (const char* name : kSounds) {
    // The offsets assume the canonical 44-byte header, with fmt at 12 and data at 36; any extra
    // chunk fails the data check.
    const std::vector<uint8_t> b = ReadBytes(kData / name);
    ASSERT_GE(b.size(), 44u) << name;
    ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << name;
    ASSERT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ") << name;
    EXPECT_EQ(Le(b, 20, 2), 1u) << name;      // PCM
    EXPECT_EQ(Le(b, 22, 2), 1u) << name;      // mono
    EXPECT_EQ(Le(b, 24, 4), 22050u) << name;  // rate
    EXPECT_EQ(Le(b, 34, 2), 16u) << name;
    ASSERT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data") << name;
    // The data size in bytes is halved to give 16-bit samples, and the file must end exactly where
    // the data ends.
    const size_t n = Le(b, 40, 4) / 2;
    ASSERT_EQ(b.size(), 44 + n * 2) << name;
    std::vector<int> s(n);
    // Each sample is cast to int16_t before widening so that negative samples keep their sign.
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<int16_t>(Le(b, 44 + 2 * i, 2));
    const double seconds = static_cast<double>(n) / 22050;
    // Looping sounds must last at least half a second; one-shot sounds must last from 0.1 to 2
    // seconds.
    if (loops.count(name)) {
      EXPECT_GE(seconds, 0.5) << name;
      // The jump from the last sample back to the first is no bigger than the loop's own steps.
      int steepest = 0;
      for (size_t i = 1; i < n; ++i) steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
      EXPECT_LE(std::abs(s.front() - s.back()), steepest) << name;
    } else {
      EXPECT_GE(seconds, 0.1) << name;
      EXPECT_LE(seconds, 2.0) << name;
    }
    int peak = 0;
    double sum = 0;
    for (int v : s) peak = std::max(peak, std::abs(v)), sum += static_cast<double>(v) * v;
    // The peak must stay at or below 29490, which is 90% of full scale, and the RMS must exceed
    // about 655, which is 2%.
    EXPECT_LE(peak, static_cast<int>(0.9 * 32767)) << name;
    EXPECT_GT(std::sqrt(sum / static_cast<double>(n)), 0.02 * 32767) << name;
  }
}

const std::array<const char*, 25> kMusic{
    "DedarididU.mid", "blockslide.mid", "thecliff.mid",    "Triple2.mid",   "town mvt.mid",
    "experience.mid", "sornate.mid",    "everglades.mid",  "frozenice.mid", "tunnel.mid",
    "sang.mid",       "11severn.mid",   "turnoffs.mid",    "warzone.mid",   "intoodeep.mid",
    "icebeach.mid",   "point.mid",      "noon street.mid", "comgame.mid",   "snow.mid",
    "basis.mid",      "4sight.mid",     "xzone.mid",       "volcano2.mid",  "boutit peaks.mid"};

// Plays a file through the synthesiser as fast as it can render and returns its length.
double PlayedSeconds(const fs::path& file, int* ticks) {
  // A low rate keeps rendering cheap. Reverb and chorus are turned off for the same reason.
  constexpr int kRate = 8000;
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", kRate);
  // The player takes its time from rendered samples, so rendering faster than real time still
  // advances the song.
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  fluid_settings_setint(settings, "synth.reverb.active", 0);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  fluid_synth_t* synth = new_fluid_synth(settings);
  fluid_player_t* player = new_fluid_player(synth);
  double seconds = -1;
  // A file that fails to load or start leaves seconds at -1 and ticks untouched, so the caller's
  // checks fail.
  if (fluid_player_add(player, file.c_str()) == FLUID_OK && fluid_player_play(player) == FLUID_OK) {
    std::vector<int16_t> buf(2 * 1024);
    long frames = 0;
    // Renders 1024-frame blocks of interleaved stereo until the player stops, capped at 200
    // seconds (1,600,000 frames). The length comes out rounded up to a whole block, at most 0.128
    // seconds extra.
    while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && frames < 200L * kRate) {
      fluid_synth_write_s16(synth, 1024, buf.data(), 0, 2, buf.data(), 1, 2);
      frames += 1024;
    }
    seconds = static_cast<double>(frames) / kRate;
    *ticks = fluid_player_get_total_ticks(player);
  }
  // Freed in the reverse order of creation.
  delete_fluid_player(player);
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return seconds;
}

TEST(AssetMusic, EveryPieceLoadsAndPlaysBetween45And120Seconds) {
  // No sound font is loaded: only the timing matters, and the synthesiser's
  // complaints about missing instruments would drown the test output.
  for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid_set_log_function(level, nullptr, nullptr);
  for (const char* name : kMusic) {
    const std::vector<uint8_t> b = ReadBytes(kData / name);
    ASSERT_GE(b.size(), 14u) << name;
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "MThd") << name;
    // Byte 9 is the low byte of the format field. Bytes 12 and 13 hold the big-endian ticks per
    // quarter note, which must be 480.
    EXPECT_EQ(b[9], 1) << name << " is not format 1";
    EXPECT_EQ((b[12] << 8) | b[13], 480) << name;
    int ticks = 0;
    const double seconds = PlayedSeconds(kData / name, &ticks);
    EXPECT_GT(ticks, 0) << name;
    EXPECT_GE(seconds, 45) << name;
    EXPECT_LE(seconds, 121) << name;
  }
}

}  // namespace
