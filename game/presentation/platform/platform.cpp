#include "game/presentation/platform/platform.h"

#include <stdexcept>

namespace platform {
namespace {
std::unique_ptr<Backend>& Current() {
  static std::unique_ptr<Backend> backend;
  return backend;
}
}  // namespace

Backend& Get() {
  if (!Current()) throw std::logic_error("no platform backend installed");
  return *Current();
}

void Install(std::unique_ptr<Backend> backend) { Current() = std::move(backend); }

GammaRamp IdentityRamp() {
  GammaRamp r{};
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 256; ++i) r[size_t(c * 256 + i)] = uint16_t(i * 257);
  return r;
}

void FrameConverter::Convert(const Surface& frame, const GammaRamp& ramp, uint32_t* out) {
  if (!built_ || ramp != ramp_) {
    table_.resize(65536);
    for (uint32_t p = 0; p < 65536; ++p) {
      uint8_t r, g, b;
      Expand565(uint16_t(p), r, g, b);
      uint32_t R = ramp[r] >> 8, G = ramp[256 + g] >> 8, B = ramp[512 + b] >> 8;
      table_[p] = (R << 16) | (G << 8) | B;
    }
    ramp_ = ramp;
    built_ = true;
  }
  const size_t n = size_t(frame.Width()) * size_t(frame.Height());
  const uint16_t* src = frame.Pixels();
  const uint32_t* t = table_.data();
  for (size_t i = 0; i < n; ++i) out[i] = t[src[i]];
}

}  // namespace platform
