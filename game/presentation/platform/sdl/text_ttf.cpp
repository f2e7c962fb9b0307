/*
 * Turns UTF-8 text into an 8-bit coverage mask using one SDL_ttf font held in a function-local
 * static. SetFontFile only records the path and drops any open font. The first RasterizeText after
 * that starts SDL_ttf if needed and opens the font at kFontPixelSize. That load is tried once per
 * path, so a missing file costs one attempt, not one per text.
 */
#include <SDL.h>
#include <SDL_ttf.h>

#include <mutex>
#include <string>

#include "game/presentation/platform/text.h"

namespace platform {
namespace {

struct FontState {
  std::filesystem::path path;
  TTF_Font* font = nullptr;
  // Set once a load has been attempted for the current path, whether or not it succeeded; only
  // SetFontFile clears it.
  bool tried = false;
  ~FontState() {
    if (font) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
  }
};

FontState& State() {
  static FontState state;
  return state;
}

}  // namespace

void SetFontFile(const std::filesystem::path& path) {
  FontState& s = State();
  // Only an already-open font for the same path is kept; the same path with no font falls through
  // and allows another load attempt.
  if (s.path == path && s.font) return;
  if (s.font) {
    TTF_CloseFont(s.font);
    s.font = nullptr;
  }
  s.path = path;
  s.tried = false;
}

TextMask RasterizeText(std::string_view utf8) {
  FontState& s = State();
  TextMask mask;
  if (!s.font && !s.tried) {
    s.tried = true;
    if (!TTF_WasInit() && TTF_Init() != 0) return mask;
    s.font = TTF_OpenFont(s.path.string().c_str(), kFontPixelSize);
  }
  if (!s.font || utf8.empty()) return mask;
  std::string text(utf8);
  SDL_Color white{255, 255, 255, 255};
  // Rendered in opaque white, so each pixel's alpha byte is the glyph coverage and the colour
  // channels can be ignored.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(s.font, text.c_str(), white);
  if (!rendered) return mask;
  // Converting to ARGB8888 fixes the alpha position in the top byte of each 32-bit pixel, whatever
  // format the renderer produced.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!argb) return mask;
  mask.width = argb->w;
  mask.height = argb->h;
  mask.alpha.resize(size_t(argb->w) * size_t(argb->h));
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // Rows are stepped by pitch, not width, because a surface row may be padded.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) mask.alpha[size_t(y) * argb->w + x] = uint8_t(row[x] >> 24);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return mask;
}

}  // namespace platform
