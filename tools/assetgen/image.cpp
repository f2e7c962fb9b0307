/*
 * Provides an RGB picture and its drawing primitives, a 3 x 5 bitmap font, and the BMP and PNG
 * encoders. Pixels are kept in px_ in row-major order at index y * width + x. Every drawing method
 * writes through Set, which ignores points outside the picture, so shapes may overhang its edges.
 * Get returns black outside the picture, so Blit and the encoders read black there. Text is drawn
 * by looking up each character in the glyph table and filling one scale-sized block per ink cell.
 * EncodeBmp writes 24-bit rows from the bottom up with padding, and EncodePng passes packed RGB
 * bytes to EncodePngRgb.
 */
#include "image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <utility>

#include "tools/png/png_writer.h"

namespace assetgen {

Rgb Mix(Rgb a, Rgb b, double t) {
  // Clamping t means values below 0 return a and values above 1 return b. For example, mixing 0
  // toward 255 with t = 0.5 gives 127.5, which std::lround rounds away from zero to 128.
  t = std::clamp(t, 0.0, 1.0);
  auto m = [t](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(std::lround(x + (static_cast<double>(y) - x) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Rgb Shade(Rgb c, int delta) {
  // The sum is worked out as an int before clamping, so it never wraps around: 250 + 10 gives 255
  // and 5 - 10 gives 0.
  auto s = [delta](uint8_t x) { return static_cast<uint8_t>(std::clamp(x + delta, 0, 255)); };
  return {s(c.r), s(c.g), s(c.b)};
}

uint16_t To565(Rgb c) {
  // Keeps the top 5, 6 and 5 bits of each channel. For example, r=255, g=128, b=8 gives (31<<11) |
  // (32<<5) | 1 = 64513.
  return static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

Image::Image(int w, int h, Rgb fill)
    : width_(w), height_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}

Rgb Image::Get(int x, int y) const {
  // Reads outside the picture return a default Rgb, which is black.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return px_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Image::Set(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  px_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

// A width or height of zero or less draws nothing, because the loops never run.
void Image::Fill(int x, int y, int w, int h, Rgb c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, c);
}

// Draws a one-pixel outline, and the corner pixels are painted twice. When h is 1, the top and
// bottom edges are the same row.
void Image::Frame(int x, int y, int w, int h, Rgb c) {
  Fill(x, y, w, 1, c);
  Fill(x, y + h - 1, w, 1, c);
  Fill(x, y, 1, h, c);
  Fill(x + w - 1, y, 1, h, c);
}

// This is Bresenham's integer line. dy is kept negative so that err = dx + dy tracks the error in
// both axes, and each step moves x, y or both. For example, (0,0) to (3,1) sets (0,0), (1,0),
// (2,1), (3,1), and both end points are included.
void Image::Line(int x0, int y0, int x1, int y1, Rgb c) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Image::Disc(double cx, double cy, double r, Rgb c) {
  // The scan covers a square one pixel wider than r on each side, so the truncation of the double
  // bounds never cuts off edge pixels.
  for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
      // The test uses each pixel's centre (x + 0.5, y + 0.5), so the disc is symmetric around a
      // centre that falls between pixels.
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) Set(x, y, c);
    }
}

void Image::Ring(double cx, double cy, double r, double thickness, Rgb c) {
  for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // Keeps pixels whose centre lies between r - thickness and r from the middle, both ends
      // included.
      if (d <= r && d >= r - thickness) Set(x, y, c);
    }
}

void Image::Bevel(int x, int y, int w, int h, Rgb light, Rgb dark) {
  Fill(x, y, w, 1, light);
  Fill(x, y, 1, h, light);
  Fill(x, y + h - 1, w, 1, dark);
  // The dark right edge starts at y + 1, so the top-right corner stays light. The dark bottom row
  // is drawn after the light left column, so the bottom-left corner ends up dark.
  Fill(x + w - 1, y + 1, 1, h - 1, dark);
}

void Image::Blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy, int scale) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      Rgb c = src.Get(sx + i, sy + j);
      // Each source pixel becomes a scale x scale block. Source pixels outside src are read as
      // black.
      Fill(dx + i * scale, dy + j * scale, scale, scale, c);
    }
}

Image Image::Rotated(int quarters) const {
  Image out = *this;
  // The width is used as the size for both axes, which is why only square pictures turn correctly.
  int n = width_;
  // The quarter count is normalised to 0..3 even when negative: -1 becomes 3, and 5 becomes 1.
  for (int q = 0; q < ((quarters % 4) + 4) % 4; ++q) {
    // Each quarter reads from a copy of the previous result, so pixels that are already moved are
    // not read again.
    Image prev = out;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) out.Set(x, y, prev.Get(y, n - 1 - x));
  }
  return out;
}

Image Image::MirroredX() const {
  // The new picture starts black, and each output column x takes the source column width - 1 - x.
  Image out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.Set(x, y, Get(width_ - 1 - x, y));
  return out;
}

namespace {

// Each glyph: five rows of three columns, '#' for ink.
struct Glyph {
  char ch;
  // Holds 15 characters, with row r and column c at index r * 3 + c.
  const char* rows;
};
constexpr std::array kGlyphs{
    Glyph{'0',
          "###"
          "# #"
          "# #"
          "# #"
          "###"},
    Glyph{'1',
          " # "
          "## "
          " # "
          " # "
          "###"},
    Glyph{'2',
          "###"
          "  #"
          "###"
          "#  "
          "###"},
    Glyph{'3',
          "###"
          "  #"
          " ##"
          "  #"
          "###"},
    Glyph{'4',
          "# #"
          "# #"
          "###"
          "  #"
          "  #"},
    Glyph{'5',
          "###"
          "#  "
          "###"
          "  #"
          "###"},
    Glyph{'6',
          "###"
          "#  "
          "###"
          "# #"
          "###"},
    Glyph{'7',
          "###"
          "  #"
          " # "
          " # "
          " # "},
    Glyph{'8',
          "###"
          "# #"
          "###"
          "# #"
          "###"},
    Glyph{'9',
          "###"
          "# #"
          "###"
          "  #"
          "###"},
    Glyph{'A',
          " # "
          "# #"
          "###"
          "# #"
          "# #"},
    Glyph{'B',
          "## "
          "# #"
          "## "
          "# #"
          "## "},
    Glyph{'C',
          " ##"
          "#  "
          "#  "
          "#  "
          " ##"},
    Glyph{'D',
          "## "
          "# #"
          "# #"
          "# #"
          "## "},
    Glyph{'E',
          "###"
          "#  "
          "## "
          "#  "
          "###"},
    Glyph{'F',
          "###"
          "#  "
          "## "
          "#  "
          "#  "},
    Glyph{'G',
          " ##"
          "#  "
          "# #"
          "# #"
          " ##"},
    Glyph{'H',
          "# #"
          "# #"
          "###"
          "# #"
          "# #"},
    Glyph{'I',
          "###"
          " # "
          " # "
          " # "
          "###"},
    Glyph{'J',
          "  #"
          "  #"
          "  #"
          "# #"
          " # "},
    Glyph{'K',
          "# #"
          "# #"
          "## "
          "# #"
          "# #"},
    Glyph{'L',
          "#  "
          "#  "
          "#  "
          "#  "
          "###"},
    Glyph{'M',
          "# #"
          "###"
          "###"
          "# #"
          "# #"},
    Glyph{'N',
          "## "
          "# #"
          "# #"
          "# #"
          "# #"},
    Glyph{'O',
          " # "
          "# #"
          "# #"
          "# #"
          " # "},
    Glyph{'P',
          "## "
          "# #"
          "## "
          "#  "
          "#  "},
    Glyph{'Q',
          " # "
          "# #"
          "# #"
          "## "
          " ##"},
    Glyph{'R',
          "## "
          "# #"
          "## "
          "# #"
          "# #"},
    Glyph{'S',
          " ##"
          "#  "
          " # "
          "  #"
          "## "},
    Glyph{'T',
          "###"
          " # "
          " # "
          " # "
          " # "},
    Glyph{'U',
          "# #"
          "# #"
          "# #"
          "# #"
          "###"},
    Glyph{'V',
          "# #"
          "# #"
          "# #"
          "# #"
          " # "},
    Glyph{'W',
          "# #"
          "# #"
          "###"
          "###"
          "# #"},
    Glyph{'X',
          "# #"
          "# #"
          " # "
          "# #"
          "# #"},
    Glyph{'Y',
          "# #"
          "# #"
          " # "
          " # "
          " # "},
    Glyph{'Z',
          "###"
          "  #"
          " # "
          "#  "
          "###"},
    Glyph{'!',
          " # "
          " # "
          " # "
          "   "
          " # "},
    Glyph{'?',
          "###"
          "  #"
          " # "
          "   "
          " # "},
    Glyph{'-',
          "   "
          "   "
          "###"
          "   "
          "   "},
    Glyph{'.',
          "   "
          "   "
          "   "
          "   "
          " # "},
    Glyph{':',
          "   "
          " # "
          "   "
          " # "
          "   "},
};

const Glyph* FindGlyph(char c) {
  // Lower-case letters fold to capitals. Any character missing from the table returns nullptr and
  // draws no ink.
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const Glyph& g : kGlyphs)
    if (g.ch == c) return &g;
  return nullptr;
}

void PutBytes(std::vector<uint8_t>& out, uint32_t v, int n) {
  // Writes the lowest n bytes of v, least significant first, which is the little-endian order the
  // BMP header uses.
  for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

void DrawText(Image& img, int x, int y, std::string_view text, Rgb c, int scale) {
  for (char ch : text) {
    if (const Glyph* g = FindGlyph(ch)) {
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g->rows[row * 3 + col] == '#')
            img.Fill(x + col * scale, y + row * scale, scale, scale, c);
    }
    // The pen moves on 4 * scale even for characters with no glyph, such as a space: three columns
    // of glyph plus one of gap.
    x += 4 * scale;
  }
}

int TextWidth(std::string_view text, int scale) {
  // Counts no gap after the last character. For example, "AB" at scale 2 is 2 * 4 * 2 - 2 = 14
  // pixels: two 6-pixel glyphs and one 2-pixel gap.
  return text.empty() ? 0 : static_cast<int>(text.size()) * 4 * scale - scale;
}

std::vector<uint8_t> EncodeBmp(const Image& img) {
  // Rounds each row up to a multiple of 4 bytes. For example, width 5 needs 15 bytes, and (15 + 3)
  // & ~3 = 16.
  const uint32_t rowBytes = (static_cast<uint32_t>(img.width()) * 3 + 3) & ~3u;
  const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(img.height());
  std::vector<uint8_t> out;
  // The 54 bytes are the 14-byte file header plus the 40-byte info header that follow.
  out.reserve(54 + dataBytes);
  out.push_back('B');
  out.push_back('M');
  PutBytes(out, 54 + dataBytes, 4);
  PutBytes(out, 0, 4);
  // The pixel data starts straight after the two headers, and 40 is the size of the info header.
  PutBytes(out, 54, 4);
  PutBytes(out, 40, 4);
  PutBytes(out, static_cast<uint32_t>(img.width()), 4);
  PutBytes(out, static_cast<uint32_t>(img.height()), 4);  // positive: rows stored bottom-up
  // One colour plane at 24 bits per pixel.
  PutBytes(out, 1, 2);
  PutBytes(out, 24, 2);
  // Compression 0 means the pixels are stored uncompressed.
  PutBytes(out, 0, 4);
  PutBytes(out, dataBytes, 4);
  // The resolution is 2835 pixels per metre on both axes, about 72 dpi.
  PutBytes(out, 2835, 4);
  PutBytes(out, 2835, 4);
  // Colour counts of 0, since a 24-bit picture has no palette.
  PutBytes(out, 0, 4);
  PutBytes(out, 0, 4);
  // Rows are written from the last one upward, with each pixel in blue, green, red order.
  for (int y = img.height() - 1; y >= 0; --y) {
    for (int x = 0; x < img.width(); ++x) {
      Rgb c = img.Get(x, y);
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    // Zero bytes fill each row out to rowBytes.
    for (uint32_t p = static_cast<uint32_t>(img.width()) * 3; p < rowBytes; ++p) out.push_back(0);
  }
  return out;
}

std::vector<uint8_t> EncodePng(const Image& img) {
  std::vector<uint8_t> rgb;
  rgb.reserve(img.pixels().size() * 3);
  // The pixels are packed three bytes each, starting from the top row, in row-major order.
  for (const Rgb& c : img.pixels()) rgb.insert(rgb.end(), {c.r, c.g, c.b});
  return EncodePngRgb(img.width(), img.height(), rgb);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Returns false if the file cannot be opened or if the write leaves the stream failed.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace assetgen
