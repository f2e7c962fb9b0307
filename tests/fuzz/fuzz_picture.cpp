// The picture loader (bitmaps: the tile and character sheets, the pictures of the loading strip).
// A bad file stops with the loader's error naming the file.
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "game/presentation/platform/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::TheScratch().Put("fuzz.bmp", data, size);
  try {
    const platform::Surface s = platform::LoadBmp(file);
    if (s.Width() <= 0 || s.Height() <= 0) std::abort();
    // Every pixel is there to read.
    uint32_t sum = 0;
    for (int y = 0; y < s.Height(); ++y) sum += s.At(s.Width() - 1, y);
    (void)sum;
  } catch (const platform::BmpError& e) {
    if (std::string_view(e.what()).find(file.string()) == std::string_view::npos) std::abort();
  }
  return 0;
}
