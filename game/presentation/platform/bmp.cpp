/*
 * Converts between bitmap files and 16-bit RGB565 surfaces. LoadBmp reads at most the first 66
 * bytes as header: the 14-byte file header, a 40-byte info header and three bit-field masks. It
 * checks format, size and data length against the file size, then streams the pixel rows one at a
 * time into the surface, converting each format to 565. SaveBmp builds a whole 24-bit bottom-up
 * file in memory and writes it in one call. Both throw BmpError naming the file.
 */
#include "game/presentation/platform/bmp.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace platform {
namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& why) {
  throw BmpError(path.string() + ": " + why);
}

}  // namespace

Surface LoadBmp(const std::filesystem::path& path) {
  // The header is read first, then the picture row by row, so that loading a sheet needs no
  // second copy of the whole file.
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, "cannot open picture file");
  // The size is found by seeking to the end, so the truncation check below can run before any
  // pixel is read; tellg gives -1 on failure.
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  in.seekg(0, std::ios::beg);
  if (end < 0) Fail(path, "cannot read picture file");
  const size_t fileSize = size_t(end);
  // A file under 66 bytes is read whole, then rejected by the 54-byte test or, if it needs masks,
  // by the 66-byte test.
  std::vector<uint8_t> b(std::min<size_t>(fileSize, 66));
  if (!in.read(reinterpret_cast<char*>(b.data()), std::streamsize(b.size())))
    Fail(path, "cannot read picture file");
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') Fail(path, "not a bitmap file");
  const uint32_t dataOffset = U32(b, 10);
  const uint32_t headerSize = U32(b, 14);
  if (headerSize < 40) Fail(path, "unsupported bitmap header");
  const int32_t width = int32_t(U32(b, 18));
  int32_t height = int32_t(U32(b, 22));
  const uint16_t bits = U16(b, 28);
  const uint32_t compression = U32(b, 30);
  // A negative height marks rows stored top-down.
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) Fail(path, "bad picture size");
  bool is565 = false;
  // Compression 3 means bit-field masks, which follow the 40-byte header at offset 54, and only
  // the 565 and 555 layouts pass. Uncompressed 16-bit is taken as 555.
  if (bits == 16 && compression == 3) {
    if (b.size() < 66) Fail(path, "truncated bitmap header");
    uint32_t rmask = U32(b, 54), gmask = U32(b, 58), bmask = U32(b, 62);
    if (rmask == 0xF800 && gmask == 0x07E0 && bmask == 0x001F)
      is565 = true;
    else if (!(rmask == 0x7C00 && gmask == 0x03E0 && bmask == 0x001F))
      Fail(path, "unsupported 16-bit colour masks");
  } else if (compression != 0 || (bits != 24 && bits != 32 && bits != 16)) {
    Fail(path, "unsupported bitmap format (" + std::to_string(bits) + " bits, compression " +
                   std::to_string(compression) + ")");
  }
  // Rows are padded to 4 bytes: width 3 at 24 bits is 9 bytes, stored as 12.
  const size_t rowBytes = (size_t(width) * bits / 8 + 3) & ~size_t(3);
  // Written as a subtraction, so a data offset near the file size cannot wrap the check.
  if (dataOffset > fileSize || fileSize - dataOffset < rowBytes * size_t(height))
    Fail(path, "bitmap data is truncated");
  Surface s(width, height);
  std::vector<uint8_t> row(rowBytes);
  in.seekg(std::streamoff(dataOffset), std::ios::beg);
  // Rows lie bottom-up in the file unless the height is negative.
  for (int fileRow = 0; fileRow < height; ++fileRow) {
    if (!in.read(reinterpret_cast<char*>(row.data()), std::streamsize(rowBytes)))
      Fail(path, "bitmap data is truncated");
    const int y = topDown ? fileRow : height - 1 - fileRow;
    uint16_t* out = s.Pixels() + size_t(y) * size_t(width);
    for (int x = 0; x < width; ++x) {
      uint16_t p;
      if (bits == 16) {
        uint16_t v = uint16_t(row[size_t(x) * 2] | row[size_t(x) * 2 + 1] << 8);
        // 555 is widened to 565 by shifting red and green up one bit, leaving green's low bit 0:
        // 0x7FFF becomes 0xFFDF.
        p = is565 ? v : uint16_t(((v & 0x7C00) << 1) | ((v & 0x03E0) << 1) | (v & 0x001F));
      } else {
        const uint8_t* px = row.data() + size_t(x) * (bits / 8);
        // Bytes lie blue, green, red; the top 5, 6 and 5 bits are kept, and a 32-bit pixel's
        // fourth byte is ignored.
        p = uint16_t(((px[2] >> 3) << 11) | ((px[1] >> 2) << 5) | (px[0] >> 3));
      }
      out[x] = p;
    }
  }
  return s;
}

void SaveBmp(const std::filesystem::path& path, int width, int height,
             const std::vector<uint32_t>& xrgb) {
  // Same 4-byte row padding; the padding bytes stay zero from the initial fill.
  const size_t rowBytes = (size_t(width) * 3 + 3) & ~size_t(3);
  const uint32_t dataSize = uint32_t(rowBytes * size_t(height));
  std::vector<uint8_t> out(54 + dataSize, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, uint32_t(out.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(width));
  put32(22, uint32_t(height));
  // Planes 1 at 26 and 24 bits at 28; compression at 30 stays zero, meaning uncompressed.
  out[26] = 1;
  out[28] = 24;
  put32(34, dataSize);
  for (int y = 0; y < height; ++y) {
    // A positive height makes the file bottom-up, so surface row y goes to file row height-1-y.
    uint8_t* row = out.data() + 54 + rowBytes * size_t(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      // xrgb must hold width x height pixels, row by row from the top; the top byte of each pixel
      // is dropped.
      uint32_t p = xrgb[size_t(y) * width + x];
      row[x * 3] = uint8_t(p);
      row[x * 3 + 1] = uint8_t(p >> 8);
      row[x * 3 + 2] = uint8_t(p >> 16);
    }
  }
  std::ofstream f(path, std::ios::binary);
  // A file that failed to open leaves the stream failed, so that case also reaches this throw.
  if (!f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size())))
    throw BmpError(path.string() + ": cannot write picture file");
}

}  // namespace platform
