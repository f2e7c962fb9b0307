/*
 * Turns per-channel colour levels into the ramp the display applies. Once support is flagged,
 * SetupGamma stores the identity in GammaTable[768..1535]. SetGamma then bends every entry of that
 * copy by its channel's level, with 256 entries per channel and red first. It writes the result
 * both to GammaTable[0..767] and to the applied ramp that CurrentRamp returns. Each call starts
 * from the stored copy, so successive levels do not compound.
 */
#include "game/presentation/gamma.h"

#include <algorithm>
#include <cstdlib>

#include "game/core/game_state.h"
#include "game/core/numeric.h"

namespace {

constexpr int kWorkingRamp = 0;
constexpr int kDisplayRamp = 768;

// What the display currently shows through: lives with the display, not with the game state.
platform::GammaRamp& AppliedRamp() {
  static platform::GammaRamp ramp = platform::IdentityRamp();
  return ramp;
}

// Negative levels scale toward 0 and positive ones toward 65535: original 40000 at level -50 gives
// 20000, and at level 50 gives 65535 - 25535 x 0.5 = 52767.5, rounded half to even to 52768. The
// clamp keeps levels beyond ±100 inside 0..65535.
int32_t Bend(int32_t original, int32_t level) {
  double v = original;
  if (level < 0) {
    v = RoundHalfEven(double(original) * (100 - std::abs(level)) / 100);
  } else if (level > 0) {
    v = RoundHalfEven(65535 - double(65535 - original) * (100 - level) / 100);
  }
  return int32_t(std::clamp(v, 0.0, 65535.0));
}

}  // namespace

void CheckForGammaSupport() { Frame.GammaTable[kGammaSupported] = kTrue; }

void SetupGamma() {
  if (Frame.GammaTable[kGammaSupported] == 0) return;
  // Our display has no ramp of its own: the frame converter starts from the identity.
  const platform::GammaRamp identity = platform::IdentityRamp();
  std::copy(identity.begin(), identity.end(), Frame.GammaTable.begin() + kDisplayRamp);
}

void SetGMColors(int32_t r, int32_t g, int32_t b) {
  Redset() = r;
  Greenset() = g;
  Blueset() = b;
}

void SetGamma(int32_t r, int32_t g, int32_t b) {
  if (Frame.GammaTable[kGammaSupported] == 0) return;
  const int32_t levels[3] = {r, g, b};
  platform::GammaRamp& ramp = AppliedRamp();
  for (int c = 0; c < 3; ++c) {
    for (int i = 0; i < 256; ++i) {
      const int index = c * 256 + i;
      const int32_t v = Bend(Frame.GammaTable[size_t(kDisplayRamp + index)], levels[c]);
      Frame.GammaTable[size_t(kWorkingRamp + index)] = v;
      ramp[size_t(index)] = uint16_t(v);
    }
  }
}

platform::GammaRamp CurrentRamp() { return AppliedRamp(); }
