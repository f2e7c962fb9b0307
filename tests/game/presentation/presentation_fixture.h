// Test sheets whose pixels name the picture they belong to, so a composed frame shows what was
// drawn where; a temporary data folder; small WAV writers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/core/data_dir.h"
#include "game/core/game_state.h"
#include "game/presentation/audio_log.h"
#include "game/presentation/platform/bmp.h"
#include "game/presentation/platform/headless/headless_backend.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/platform/text.h"
#include "game/presentation/surfaces.h"

namespace testsheets {

// TileSheet pixel: code x 16 + style x 2 + frame + 1, plus 0x8000 in the right half of a tile
// (where the SFlag icon of "!" lies).
inline uint16_t TilePixel(int sx, int sy) {
  const int code = sx / 16 + 128 * ((sy % 32) / 16);
  const int style = sy / 64, frame = (sy % 64) / 32;
  return uint16_t(code * 16 + style * 2 + frame + 1 + ((sx % 16) >= 8 ? 0x8000 : 0));
}

struct TileSeen {
  int code, style, frame;
  bool rightHalf;
  bool operator==(const TileSeen&) const = default;
};
inline TileSeen DecodeTile(uint16_t p) {
  const bool right = (p & 0x8000) != 0;
  const int v = (p & 0x7FFF) - 1;
  return {v / 16, (v % 16) / 2, v % 2, right};
}
inline std::ostream& operator<<(std::ostream& o, const TileSeen& t) {
  return o << "code " << t.code << " style " << t.style << " frame " << t.frame
           << (t.rightHalf ? " right" : "");
}

// CharacterSheet and EffectSheet: 0x100 / 0x200 + picture row x 32 + picture column (16-pixel
// pictures), with the bottom-right pixel of every picture transparent (0).
inline uint16_t CharacterPixel(int x, int y) {
  if (x % 16 == 15 && y % 16 == 15) return 0;
  return uint16_t(0x100 + (y / 16) * 32 + x / 16);
}
inline uint16_t EffectPixel(int x, int y) {
  if (x % 16 == 15 && y % 16 == 15) return 0;
  return uint16_t(0x200 + (y / 16) * 32 + x / 16);
}

template <typename F>
platform::Surface MakeSheet(int w, int h, F pixel) {
  platform::Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.At(x, y) = pixel(x, y);
  return s;
}

inline void InstallSheets() {
  TileSheet = MakeSheet(2048, 448, TilePixel);
  TileSheet.SetColorKey(0xFFFF, 0xFFFF);
  CharacterSheet = MakeSheet(192, 112, CharacterPixel);
  CharacterSheet.SetColorKey(0, 8);
  EffectSheet = MakeSheet(400, 128, EffectPixel);
  EffectSheet.SetColorKey(0, 8);
  Mainsurf = platform::Surface(kMainsurfWidth, kMainsurfHeight);
  Mainsurf.SetFillStyleSolid(true);
  Mainsurf.SetForeColor(0xFFFFFF);
}

inline void SaveSheet(const std::filesystem::path& path, const platform::Surface& s) {
  std::vector<uint32_t> xrgb(size_t(s.Width()) * size_t(s.Height()));
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      uint8_t r, g, b;
      platform::Expand565(s.At(x, y), r, g, b);
      xrgb[size_t(y) * size_t(s.Width()) + size_t(x)] = (uint32_t(r) << 16) | (g << 8) | b;
    }
  }
  platform::SaveBmp(path, s.Width(), s.Height(), xrgb);
}

}  // namespace testsheets

// A data folder of its own for each test.
class TempDataDir {
 public:
  TempDataDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("velmora_presentation_" + std::to_string(::getpid()) + "_" + info->name());
    std::filesystem::create_directories(dir_);
    SetDataDir(dir_);
  }
  ~TempDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& Path() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

inline void Put16(std::ofstream& o, uint16_t v) { o.put(char(v & 0xFF)).put(char(v >> 8)); }
inline void Put32(std::ofstream& o, uint32_t v) {
  Put16(o, uint16_t(v & 0xFFFF));
  Put16(o, uint16_t(v >> 16));
}

// Interleaved samples in -1..1 written as 8-bit or 16-bit PCM.
inline void WriteWav(const std::filesystem::path& path, int rate, int channels, int bits,
                     const std::vector<double>& samples, uint16_t format = 1) {
  std::ofstream o(path, std::ios::binary);
  const uint32_t bytes = uint32_t(samples.size()) * uint32_t(bits / 8);
  o.write("RIFF", 4);
  Put32(o, 36 + bytes + 8 + 4);
  o.write("WAVE", 4);
  // An unknown chunk first: readers must skip it.
  o.write("LIST", 4);
  Put32(o, 4);
  o.write("INFO", 4);
  o.write("fmt ", 4);
  Put32(o, 16);
  Put16(o, format);
  Put16(o, uint16_t(channels));
  Put32(o, uint32_t(rate));
  Put32(o, uint32_t(rate * channels * bits / 8));
  Put16(o, uint16_t(channels * bits / 8));
  Put16(o, uint16_t(bits));
  o.write("data", 4);
  Put32(o, bytes);
  for (double s : samples) {
    if (bits == 8)
      o.put(char(uint8_t(std::lround(128 + s * 127))));
    else
      Put16(o, uint16_t(int16_t(std::lround(s * 32767))));
  }
}

inline std::vector<double> Sine(double hz, int rate, double seconds, double amplitude = 0.5) {
  std::vector<double> s(size_t(rate * seconds));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * std::sin(2 * M_PI * hz * double(i) / rate);
  return s;
}

class PresentationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    auto backend = std::make_unique<platform::HeadlessBackend>();
    headless = backend.get();
    platform::Install(std::move(backend));
    platform::SetFontFile(std::filesystem::path(VELMORA_TEST_DATA_DIR) / "DejaVuSans.ttf");
    ClearAudioCalls();
    testsheets::InstallSheets();
    // Nothing on the map unless a test puts it there: the character stands outside the view.
    for (auto& l : Game.Lifts) l = {-1, -1};
    for (auto& b : Game.Beasts) b = {-1, -1};
    Game.PlayerPos = {100, 80};
  }
  // The picture drawn at Mainsurf pixel (x, y).
  static testsheets::TileSeen TileAt(int x, int y) {
    return testsheets::DecodeTile(Mainsurf.At(x, y));
  }
  // Mainsurf pixel of map cell (x, y) with the view at ViewX, ViewY (whole numbers).
  static int PixelX(int x) { return 16 * (x - Round(Game.ViewX.ToDouble()) + 1); }
  static int PixelY(int y) { return 16 * (y - Round(Game.ViewY.ToDouble()) + 1); }

  platform::HeadlessBackend* headless = nullptr;
};
