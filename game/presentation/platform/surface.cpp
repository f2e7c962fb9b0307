/*
 * Software drawing and blitting on RGB565 surfaces. Colours arrive as 0xBBGGRR numbers and are
 * packed to 565 only at the moment of writing. Rounded boxes are built from a per-row inset table,
 * and text from the coverage mask that RasterizeText produces. Every writing path goes through
 * Pixels() or At() on the destination, so its version changes. CopyRect copies only whole
 * rectangles and picks a fixed-width loop for 16- and 8-pixel rows.
 */
#include "game/presentation/platform/surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/presentation/platform/text.h"

namespace platform {

uint16_t BgrTo565(uint32_t bgr) {
  uint32_t r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
  // Keeps the top 5, 6 and 5 bits; for example, pure red 0x0000FF gives 31 << 11 = 0xF800.
  return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

void Expand565(uint16_t p, uint8_t& r, uint8_t& g, uint8_t& b) {
  uint32_t r5 = p >> 11, g6 = (p >> 5) & 63, b5 = p & 31;
  // The top bits are repeated into the low bits so that full scale maps back to full scale: r5 =
  // 31 gives 248 | 7 = 255, and 0 stays 0.
  r = uint8_t((r5 << 3) | (r5 >> 2));
  g = uint8_t((g6 << 2) | (g6 >> 4));
  b = uint8_t((b5 << 3) | (b5 >> 2));
}

Surface::Surface(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), 0) {}

void Surface::Fill(uint16_t value) {
  Touch();
  std::fill(pixels_.begin(), pixels_.end(), value);
}

void Surface::DrawBox(int x1, int y1, int x2, int y2) { DrawRoundedBox(x1, y1, x2, y2, 0, 0); }

void Surface::DrawRoundedBox(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // A zero-width or zero-height box, even after swapping, draws nothing.
  if (x2 <= x1 || y2 <= y1) return;
  const int w = x2 - x1, h = y2 - y1;
  // Corner radii are half the given corner size, capped so they never exceed half the box.
  const double rx = std::min(cornerWidth, w) / 2.0, ry = std::min(cornerHeight, h) / 2.0;
  // Horizontal inset of each row: the corners are quarter ellipses of radii rx, ry.
  std::vector<int> inset(size_t(h), 0);
  if (rx > 0 && ry > 0) {
    for (int j = 0; j < h; ++j) {
      double dy = 0;
      // Each row is measured at its pixel centre. dy is how far that centre lies inside the top or
      // bottom corner band; rows between the bands keep inset 0.
      double cy = j + 0.5;
      if (cy < ry)
        dy = ry - cy;
      else if (cy > h - ry)
        dy = cy - (h - ry);
      if (dy > 0) {
        double t = 1.0 - (dy * dy) / (ry * ry);
        // The ellipse's horizontal extent at dy, rounded to pixels. For a 10 x 10 box with corners
        // of 10, rx = ry = 5; row 0 has dy = 4.5, t = 0.19 and sqrt = 0.436, so ceil(5 - 2.18 -
        // 0.5) = 3, and that row covers i = 3..6.
        inset[size_t(j)] = int(std::ceil(rx - rx * std::sqrt(std::max(0.0, t)) - 0.5));
      }
    }
  }
  auto inside = [&](int i, int j) {
    if (i < 0 || j < 0 || i >= w || j >= h) return false;
    return i >= inset[size_t(j)] && i < w - inset[size_t(j)];
  };
  const uint16_t fore = BgrTo565(foreColor_), fill = BgrTo565(fillColor_);
  for (int j = 0; j < h; ++j) {
    for (int i = inset[size_t(j)]; i < w - inset[size_t(j)]; ++i) {
      // A pixel with any of its four neighbours outside the shape becomes the one-pixel outline;
      // the rest is filled only when the fill style is solid, otherwise left untouched.
      bool edge = !inside(i - 1, j) || !inside(i + 1, j) || !inside(i, j - 1) || !inside(i, j + 1);
      if (edge)
        Plot(x1 + i, y1 + j, fore);
      else if (fillSolid_)
        Plot(x1 + i, y1 + j, fill);
    }
  }
}

void Surface::DrawText(int x, int y, std::string_view text) {
  if (text.empty() || Empty()) return;
  TextMask mask = RasterizeText(Cp1252ToUtf8(text));
  uint8_t fr, fg, fb;
  // The fore colour is reduced to 565 precision first, so partly covered pixels blend towards the
  // same colour that fully covered ones get.
  Expand565(BgrTo565(foreColor_), fr, fg, fb);
  for (int j = 0; j < mask.height; ++j) {
    int py = y + j;
    // Clipping is done per row and per pixel, so text partly off the surface still draws its
    // visible part.
    if (py < 0 || py >= height_) continue;
    for (int i = 0; i < mask.width; ++i) {
      int px = x + i;
      if (px < 0 || px >= width_) continue;
      unsigned a = mask.alpha[size_t(j) * mask.width + i];
      if (a == 0) continue;
      uint16_t& d = At(px, py);
      if (a == 255) {
        d = BgrTo565(foreColor_);
        continue;
      }
      uint8_t dr, dg, db;
      Expand565(d, dr, dg, db);
      auto mix = [a](unsigned src, unsigned dst) {
        // Rounded blend on 8-bit channels: a = 128 mixing 255 over 0 gives (32640 + 127) / 255 =
        // 128.
        return (src * a + dst * (255 - a) + 127) / 255;
      };
      uint32_t bgr = mix(fr, dr) | (mix(fg, dg) << 8) | (mix(fb, db) << 16);
      d = BgrTo565(bgr);
    }
  }
}

namespace {

// Fixed widths let the compiler turn each row into a few vector moves; sprites and tiles are 16
// pixels wide and the item icons 8.
template <int W>
void CopyRows(uint16_t* d, size_t dstride, const uint16_t* s, size_t sstride, int h) {
  for (int j = 0; j < h; ++j, d += dstride, s += sstride) std::memcpy(d, s, W * sizeof(uint16_t));
}

// A pixel is drawn when it lies outside lo..hi; one unsigned comparison tests both ends.
template <int W>
void KeyedRows(uint16_t* d, size_t dstride, const uint16_t* s, size_t sstride, int h, int w,
               uint16_t lo, uint16_t span) {
  // W = 0 selects the run-time width w, for widths without a fixed-size version.
  const int width = W > 0 ? W : w;
  for (int j = 0; j < h; ++j, d += dstride, s += sstride) {
    for (int i = 0; i < width; ++i) {
      const uint16_t p = s[i];
      // Values lo..hi give p - lo in 0..span and are skipped; anything below lo wraps to a large
      // unsigned value and is drawn. With lo = 10 and hi = 20, p = 5 becomes 65531 and is drawn.
      d[i] = uint16_t(p - lo) > span ? p : d[i];
    }
  }
}

}  // namespace

bool CopyRect(Surface& dst, int x, int y, const Surface& src, const Rect& r, bool keyed) {
  const int w = r.Width(), h = r.Height();
  if (w <= 0 || h <= 0) return false;
  // Out-of-range source or target rectangles are rejected outright rather than clipped, so callers
  // must check the result.
  if (r.left < 0 || r.top < 0 || r.right > src.Width() || r.bottom > src.Height()) return false;
  if (x < 0 || y < 0 || x + w > dst.Width() || y + h > dst.Height()) return false;
  const uint16_t lo = src.KeyLow(), hi = src.KeyHigh();
  const size_t sstride = size_t(src.Width()), dstride = size_t(dst.Width());
  const uint16_t* s = src.Pixels() + size_t(r.top) * sstride + size_t(r.left);
  // Pixels() on dst bumps its version before any write; src is read through the const overload and
  // keeps its version.
  uint16_t* d = dst.Pixels() + size_t(y) * dstride + size_t(x);
  // A key with low above high, the default 1..0, means no key, so the copy takes the plain path.
  if (!keyed || lo > hi) {
    if (w == 16) {
      CopyRows<16>(d, dstride, s, sstride, h);
    } else if (w == 8) {
      CopyRows<8>(d, dstride, s, sstride, h);
    } else {
      for (int j = 0; j < h; ++j) std::memcpy(d + j * dstride, s + j * sstride, size_t(w) * 2);
    }
  } else {
    const uint16_t span = uint16_t(hi - lo);
    if (w == 16)
      KeyedRows<16>(d, dstride, s, sstride, h, w, lo, span);
    else
      KeyedRows<0>(d, dstride, s, sstride, h, w, lo, span);
  }
  return true;
}

}  // namespace platform
