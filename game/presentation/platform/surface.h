// Our own 16-bit RGB565 pixel surfaces. All composition is plain C++ on these buffers, the same in
// every backend, so a frame can be checked pixel by pixel in a test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom are exclusive
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// 0xBBGGRR colour number to an RGB565 pixel.
uint16_t BgrTo565(uint32_t bgr);
// RGB565 pixel to 8-bit channels (bits replicated so that 31 and 63 give 255).
void Expand565(uint16_t p, uint8_t& r, uint8_t& g, uint8_t& b);

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }
  uint16_t* Pixels() {
    Touch();
    return pixels_.data();
  }
  const uint16_t* Pixels() const { return pixels_.data(); }
  uint16_t& At(int x, int y) {
    Touch();
    return pixels_[size_t(y) * width_ + x];
  }
  uint16_t At(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
  // Changes whenever the pixels may have changed (any access that can write them), so that a
  // copy made of them can tell that it is out of date. A copied surface keeps its source's.
  uint64_t Version() const { return version_; }

  // Source colour key: pixels whose 16-bit value lies in low..high are skipped by keyed copies.
  void SetColorKey(uint16_t low, uint16_t high) {
    keyLow_ = low;
    keyHigh_ = high;
  }
  uint16_t KeyLow() const { return keyLow_; }
  uint16_t KeyHigh() const { return keyHigh_; }

  // Drawing state; colours are 0xBBGGRR numbers.
  void SetFillColor(uint32_t bgr) { fillColor_ = bgr; }
  void SetFillStyleSolid(bool solid) { fillSolid_ = solid; }
  void SetForeColor(uint32_t bgr) { foreColor_ = bgr; }
  uint32_t FillColor() const { return fillColor_; }
  uint32_t ForeColor() const { return foreColor_; }

  void Fill(uint16_t value);
  // A box from (x1, y1) to (x2, y2), right and bottom exclusive: outline in the fore colour, inside
  // in the fill colour when the fill style is solid. Clipped to the surface.
  void DrawBox(int x1, int y1, int x2, int y2);
  // The same with rounded corners of the given width and height.
  void DrawRoundedBox(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
  // Text (Windows-1252 bytes) with its top-left corner at (x, y), in the fore colour, background
  // left as it is.
  void DrawText(int x, int y, std::string_view text);

 private:
  void Plot(int x, int y, uint16_t v) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) At(x, y) = v;
  }

  void Touch() { version_ = ++versions_; }
  static inline uint64_t versions_ = 0;

  int width_ = 0;
  int height_ = 0;
  uint64_t version_ = ++versions_;
  std::vector<uint16_t> pixels_;
  uint16_t keyLow_ = 1;
  uint16_t keyHigh_ = 0;  // low > high: no key
  uint32_t fillColor_ = 0;
  bool fillSolid_ = false;
  uint32_t foreColor_ = 0;
};

// Copies src's rectangle to (x, y) of dst. A copy whose target rectangle does not lie wholly
// inside dst is not drawn at all; keyed copies skip pixels inside src's colour-key range.
// Returns whether it drew.
bool CopyRect(Surface& dst, int x, int y, const Surface& src, const Rect& srcRect, bool keyed);

}  // namespace platform
