// A small PNG encoder for the tools' preview pictures: 8-bit RGB, zlib stored blocks, so no
// compressor library is needed and any reader accepts it.
#pragma once

#include <cstdint>
#include <vector>

// `rgb` holds width * height pixels, three bytes each, row by row from the top.
std::vector<uint8_t> EncodePngRgb(int width, int height, const std::vector<uint8_t>& rgb);
