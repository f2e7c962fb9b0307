// PNG pictures for the tools' previews and screenshots, encoded by libpng.
#pragma once

#include <cstdint>
#include <vector>

// `rgb` holds width * height pixels, three bytes each, row by row from the top. Throws
// std::runtime_error when libpng cannot encode the picture.
std::vector<uint8_t> EncodePngRgb(int width, int height, const std::vector<uint8_t>& rgb);
