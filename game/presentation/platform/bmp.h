// Reading and writing Windows bitmap files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "game/presentation/platform/surface.h"

namespace platform {

struct BmpError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Uncompressed 24-bit, 32-bit and 16-bit (RGB555, or RGB565 by bit fields) pictures; any other
// format, a short file or a missing one throws BmpError naming the file.
Surface LoadBmp(const std::filesystem::path& path);

// Writes 32-bit 0x00RRGGBB pixels as a 24-bit bitmap; throws BmpError on failure.
void SaveBmp(const std::filesystem::path& path, int width, int height,
             const std::vector<uint32_t>& xrgb);

}  // namespace platform
