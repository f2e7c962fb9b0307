/*
 * Keeps the installed backend, maps pad buttons to keys, and converts RGB565 frames to 0x00RRGGBB.
 * FrameConverter builds a 65536-entry table and three 64-byte channel tables from one ramp, and
 * rebuilds them only when a call brings a different ramp. Each row's leading multiple of 32 pixels
 * goes through the AVX-512 byte lookup when available, and the rest through the big table.
 */
#include "game/presentation/platform/platform.h"

#include <cstdlib>
#include <stdexcept>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace platform {
namespace {
// A function-local static is created on first use, so Get and Install work whatever order statics
// start in.
std::unique_ptr<Backend>& Current() {
  static std::unique_ptr<Backend> backend;
  return backend;
}
}  // namespace

Backend& Get() {
  // Before Install, or after Install with a null pointer, this throws rather than returning a
  // reference to nothing.
  if (!Current()) throw std::logic_error("no platform backend installed");
  return *Current();
}

void Install(std::unique_ptr<Backend> backend) { Current() = std::move(backend); }

int PadButtonKey(PadButton button) {
  switch (button) {
    case PadButton::kLeft:
      return kKeyLeft;
    case PadButton::kUp:
      return kKeyUp;
    case PadButton::kRight:
      return kKeyRight;
    case PadButton::kDown:
      return kKeyDown;
    case PadButton::kA:
      return kKeySpace;
    case PadButton::kB:
      return kKeyEnter;
    case PadButton::kX:
      return 'E';
    case PadButton::kY:
      return 'L';
    case PadButton::kStart:
      return 'Q';
    case PadButton::kBack:
      return 'D';
    case PadButton::kShoulder:
      return 'B';
  }
  return 0;
}

GammaRamp IdentityRamp() {
  GammaRamp r{};
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 256; ++i) r[size_t(c * 256 + i)] = uint16_t(i * 257);
  return r;
}

namespace {

// One row through the table. Rows, table and output never overlap; saying so lets the compiler
// keep the loop to a load, a table load and a store per pixel, unrolled.
void ConvertRow(const uint16_t* __restrict src, const uint32_t* __restrict table,
                uint32_t* __restrict out, int width) {
  for (int x = 0; x < width; ++x) out[x] = table[src[x]];
}

#if defined(__x86_64__) && defined(__GNUC__)
#define VELMORA_BYTE_LOOKUP 1
// 32 pixels at a time: each channel's bits index a 64-byte table held in a register.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void ConvertRowBytes(
    const uint16_t* src, const uint8_t* red, const uint8_t* green, const uint8_t* blue,
    uint32_t* out, int width) {
  const __m512i redTable = _mm512_loadu_si512(red);
  const __m512i greenTable = _mm512_loadu_si512(green);
  const __m512i blueTable = _mm512_loadu_si512(blue);
  const __m512i low6 = _mm512_set1_epi16(63), low5 = _mm512_set1_epi16(31);
  const __m512i lowByte = _mm512_set1_epi16(0xFF);
  // Each pass handles 32 pixels, so width must be a multiple of 32; Convert passes only the
  // rounded-down part.
  for (int x = 0; x < width; x += 32) {
    const __m512i p = _mm512_loadu_si512(src + x);
    // Each 16-bit lane holds an index in its low byte; the high byte looks up entry 0 and is
    // masked away.
    const __m512i r =
        _mm512_and_si512(_mm512_permutexvar_epi8(_mm512_srli_epi16(p, 11), redTable), lowByte);
    const __m512i g = _mm512_and_si512(
        _mm512_permutexvar_epi8(_mm512_and_si512(_mm512_srli_epi16(p, 5), low6), greenTable),
        lowByte);
    const __m512i b =
        _mm512_and_si512(_mm512_permutexvar_epi8(_mm512_and_si512(p, low5), blueTable), lowByte);
    // Green and blue share each 16-bit lane as 0xGGBB; widening 16 lanes at a time to 32 bits and
    // adding red shifted by 16 gives 0x00RRGGBB for both halves.
    const __m512i gb = _mm512_or_si512(b, _mm512_slli_epi16(g, 8));
    const __m512i lo =
        _mm512_or_si512(_mm512_cvtepu16_epi32(_mm512_castsi512_si256(gb)),
                        _mm512_slli_epi32(_mm512_cvtepu16_epi32(_mm512_castsi512_si256(r)), 16));
    const __m512i hi = _mm512_or_si512(
        _mm512_cvtepu16_epi32(_mm512_extracti64x4_epi64(gb, 1)),
        _mm512_slli_epi32(_mm512_cvtepu16_epi32(_mm512_extracti64x4_epi64(r, 1)), 16));
    _mm512_storeu_si512(out + x, lo);
    _mm512_storeu_si512(out + x + 16, hi);
  }
}

bool HasByteLookup() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vbmi") &&
                          std::getenv("VELMORA_NO_BYTE_LOOKUP") == nullptr;
  return has;
}
#endif

}  // namespace

void FrameConverter::Build(const GammaRamp& ramp) {
  // Each channel is corrected on its own, so the table is three small ones combined.
  uint32_t red[32], green[64], blue[32];
  for (uint32_t i = 0; i < 32; ++i) {
    uint8_t r, g, b;
    // This value fills both the red and blue fields, so one expansion gives both channels; the
    // high byte of each 16-bit ramp entry is the 8-bit level.
    Expand565(uint16_t(i << 11 | i), r, g, b);
    red[i] = uint32_t(ramp[r] >> 8) << 16;
    blue[i] = uint32_t(ramp[512 + b] >> 8);
  }
  for (uint32_t i = 0; i < 64; ++i) {
    uint8_t r, g, b;
    Expand565(uint16_t(i << 5), r, g, b);
    green[i] = uint32_t(ramp[256 + g] >> 8) << 8;
  }
  // Red and blue repeat their 32 levels to fill 64 bytes.
  for (uint32_t i = 0; i < 64; ++i) {
    red_[i] = uint8_t(red[i & 31] >> 16);
    green_[i] = uint8_t(green[i] >> 8);
    blue_[i] = uint8_t(blue[i & 31]);
  }
  table_.resize(65536);
  uint32_t* t = table_.data();
  for (uint32_t r = 0; r < 32; ++r)
    for (uint32_t g = 0; g < 64; ++g) {
      const uint32_t rg = red[r] | green[g];
      // The index is the 565 pixel itself: r = 1, g = 2, b = 3 lands at 1 << 11 | 2 << 5 | 3 =
      // 2115.
      uint32_t* row = t + (r << 11 | g << 5);
      for (uint32_t b = 0; b < 32; ++b) row[b] = rg | blue[b];
    }
  ramp_ = ramp;
  built_ = true;
}

void FrameConverter::Convert(const Surface& frame, const GammaRamp& ramp, uint32_t* out,
                             size_t pitch) {
  if (!built_ || ramp != ramp_) Build(ramp);
  const int width = frame.Width();
  const uint16_t* src = frame.Pixels();
  const uint32_t* table = table_.data();
  int fast = 0;  // leading pixels of each row converted 32 at a time
#ifdef VELMORA_BYTE_LOOKUP
  // A width of 640 goes wholly through the fast path and leaves ConvertRow nothing; a width of 100
  // sends 96 pixels fast and 4 through the table.
  if (HasByteLookup()) fast = width - width % 32;
#endif
  for (int y = 0; y < frame.Height(); ++y) {
    // Source rows lie packed at the frame's width, while output rows are pitch pixels apart, so a
    // buffer with wider rows can be filled in place.
    const uint16_t* row = src + size_t(y) * size_t(width);
    uint32_t* to = out + size_t(y) * pitch;
#ifdef VELMORA_BYTE_LOOKUP
    if (fast > 0) ConvertRowBytes(row, red_, green_, blue_, to, fast);
#endif
    ConvertRow(row + fast, table, to + fast, width - fast);
  }
}

}  // namespace platform
