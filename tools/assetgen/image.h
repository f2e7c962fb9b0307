// Plain RGB pictures, the drawing primitives the generators share, and the two file encoders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend constexpr bool operator==(Rgb a, Rgb b) = default;
};

// Blend a toward b by t (0..1).
Rgb Mix(Rgb a, Rgb b, double t);
// Add delta to every channel, clamped.
Rgb Shade(Rgb c, int delta);
// The 16-bit word the game sees after it truncates a 24-bit pixel to RGB565.
uint16_t To565(Rgb c);

class Image {
 public:
  Image() = default;
  Image(int w, int h, Rgb fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb Get(int x, int y) const;
  // Drawing outside the picture is silently clipped: shapes may overhang a tile.
  void Set(int x, int y, Rgb c);
  void Fill(int x, int y, int w, int h, Rgb c);
  void Frame(int x, int y, int w, int h, Rgb c);
  void Line(int x0, int y0, int x1, int y1, Rgb c);
  void Disc(double cx, double cy, double r, Rgb c);
  void Ring(double cx, double cy, double r, double thickness, Rgb c);
  // Raised (or sunk, with the colours swapped) rectangle edges.
  void Bevel(int x, int y, int w, int h, Rgb light, Rgb dark);
  void Blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy, int scale = 1);
  // Turns the picture clockwise by 90 degrees per quarter; square pictures only.
  Image Rotated(int quarters) const;
  Image MirroredX() const;
  const std::vector<Rgb>& pixels() const { return px_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> px_;
};

// A 3 x 5 pixel font: digits, capital letters and a few signs, one pixel between glyphs.
void DrawText(Image& img, int x, int y, std::string_view text, Rgb c, int scale = 1);
int TextWidth(std::string_view text, int scale = 1);

std::vector<uint8_t> EncodeBmp(const Image& img);
std::vector<uint8_t> EncodePng(const Image& img);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace assetgen
