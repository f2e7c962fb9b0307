// Text rasterising for surfaces: DejaVu Sans through SDL2_ttf (implemented in sdl/ so that SDL
// headers stay there).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TextMask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;  // width * height coverage values, 0..255
};

inline constexpr int kFontPixelSize = 12;

// Which font file to use; must be called before the first text is drawn.
void SetFontFile(const std::filesystem::path& path);
// Coverage mask of a UTF-8 text. An empty mask when the font cannot be loaded.
TextMask RasterizeText(std::string_view utf8);
// Cell texts and messages are Windows-1252 bytes.
std::string Cp1252ToUtf8(std::string_view text);

}  // namespace platform
