// A small bitmap font for the atlas labels: capitals, digits and a little punctuation, five by
// seven pixels, drawn at a whole-number scale.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace atlas {

inline constexpr int kGlyphWidth = 5, kGlyphHeight = 7, kAdvance = 6;

// An RGB picture, three bytes a pixel, rows from the top.
struct Canvas {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;

  Canvas(int w, int h, std::array<uint8_t, 3> background) : width(w), height(h) {
    rgb.resize(size_t(w) * size_t(h) * 3);
    for (size_t i = 0; i < rgb.size(); i += 3)
      for (size_t k = 0; k < 3; ++k) rgb[i + k] = background[k];
  }
  void Fill(int x, int y, int w, int h, std::array<uint8_t, 3> colour) {
    for (int yy = std::max(y, 0); yy < std::min(y + h, height); ++yy)
      for (int xx = std::max(x, 0); xx < std::min(x + w, width); ++xx)
        for (size_t k = 0; k < 3; ++k)
          rgb[(size_t(yy) * size_t(width) + size_t(xx)) * 3 + k] = colour[k];
  }
};

// The character a label byte is drawn as: letters in capitals.
char Printable(unsigned char c);

// Draws `text` with its top-left corner at (x, y); characters the font lacks leave a gap.
void DrawText(Canvas& canvas, int x, int y, const std::string& text, int scale,
              std::array<uint8_t, 3> colour);

}  // namespace atlas
