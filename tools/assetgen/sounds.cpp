/*
 * Synthesizes the game's sound effects as floating-point sample buffers, then converts them to
 * 16-bit PCM and can wrap that in a WAVE file. Small generators (Bell, Click, Thump, NoiseSweep,
 * Voice) each return a buffer, and Add mixes them at time offsets into a growing result. ToPcm
 * scales each finished sound to a fixed peak. Most generators draw from one generator created in
 * MakeSounds, so adding, removing or reordering a sound changes the noise in every sound after it.
 * The cries use their own seeds. Looping sounds are rendered past their length and crossfaded by
 * Loop so the end runs into the start.
 */
#include "sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "rng.h"

namespace assetgen {
namespace {

using Buffer = std::vector<double>;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kRate = kSampleRate;

// Truncates to whole samples, so two durations can round to slightly different lengths.
size_t Samples(double seconds) { return static_cast<size_t>(seconds * kRate); }

// RBJ biquad; band-pass with 0 dB peak, low-pass and high-pass.
class Biquad {
 public:
  enum Kind { kBand, kLow, kHigh };
  Biquad(Kind kind, double f, double q) : kind_(kind) { Set(f, q); }
  // Clamps the frequency to 20 Hz and up to 0.45 of the sample rate, keeping it below Nyquist.
  // Coefficients are normalized by a0. Retuning leaves the filter history untouched, so a sweep
  // stays continuous.
  void Set(double f, double q) {
    f = std::clamp(f, 20.0, kRate * 0.45);
    double w = kTwoPi * f / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    double a0 = 1 + alpha;
    switch (kind_) {
      case kBand:
        b0_ = alpha, b1_ = 0, b2_ = -alpha;
        break;
      case kLow:
        b0_ = (1 - c) / 2, b1_ = 1 - c, b2_ = (1 - c) / 2;
        break;
      case kHigh:
        b0_ = (1 + c) / 2, b1_ = -(1 + c), b2_ = (1 + c) / 2;
        break;
    }
    a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
    b0_ /= a0, b1_ /= a0, b2_ /= a0;
  }
  // Direct form I: current and two past inputs, minus two past outputs.
  double operator()(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  Kind kind_;
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// Attack then exponential decay; t in seconds.
double Env(double t, double attack, double decay) {
  // Rises linearly from 0 to 1 over attack, then decays with time constant decay. With attack 0 it
  // starts at full level.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Converts the start time to a sample offset, grows dst with zeros if needed, then mixes src in
// scaled by gain.
void Add(Buffer& dst, const Buffer& src, double at, double gain = 1) {
  size_t off = Samples(at);
  if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0);
  for (size_t i = 0; i < src.size(); ++i) dst[off + i] += src[i] * gain;
}

// A bell-like tone: a few partials with their own decays.
Buffer Bell(double f, double dur, double decay) {
  // Partials at about 2.01 and 3.02 times the fundamental, slightly off harmonic. The third also
  // fades at exp(−8t) on top of the shared envelope.
  Buffer b(Samples(dur));
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    b[i] =
        Env(t, 0.003, decay) * (std::sin(kTwoPi * f * t) + 0.4 * std::sin(kTwoPi * f * 2.01 * t) +
                                0.2 * std::sin(kTwoPi * f * 3.02 * t) * std::exp(-t * 8));
  }
  return b;
}

// Band-passed white noise under a 6 ms decay. It takes one random draw per sample from r.
Buffer Click(double dur, double f, Rng& r) {
  Buffer b(Samples(dur));
  Biquad bp(Biquad::kBand, f, 2);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    b[i] = bp(r.Signed()) * std::exp(-t / 0.006) * 3;
  }
  return b;
}

// The frequency glides linearly from f0 to f1. Summing phase sample by sample keeps the glide free
// of jumps.
Buffer Thump(double dur, double f0, double f1, double decay) {
  Buffer b(Samples(dur));
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double f = Lerp(f0, f1, std::min(1.0, t / dur));
    phase += kTwoPi * f / kRate;
    b[i] = std::sin(phase) * Env(t, 0.002, decay);
  }
  return b;
}

// Noise shaped by a band-pass whose centre moves from f0 to f1, under an envelope.
Buffer NoiseSweep(double dur, double f0, double f1, double q, double attack, double decay, Rng& r,
                  Biquad::Kind kind = Biquad::kBand) {
  // The filter is retuned every 32 samples rather than every sample.
  Buffer b(Samples(dur));
  Biquad filt(kind, f0, q);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    if (i % 32 == 0) filt.Set(Lerp(f0, f1, t / dur), q);
    b[i] = filt(r.Signed()) * Env(t, attack, decay);
  }
  return b;
}

// The first three formant centre frequencies, in Hz.
struct Vowel {
  double f1, f2, f3;
};
constexpr Vowel kA{730, 1090, 2440}, kE{530, 1840, 2480}, kI{270, 2290, 3010}, kO{570, 840, 2410},
    kU{300, 870, 2240}, kUh{640, 1190, 2390}, kAe{660, 1720, 2410};

// Formant voice: a glottal pulse train through three resonators, with a pitch glide,
// a breathy onset ("h") and a little jitter so it does not sound like a buzzer.
Buffer Voice(double dur, Vowel from, Vowel to, double p0, double p1, double breath, double hTime,
             Rng& r, double vibrato = 0) {
  Buffer b(Samples(dur));
  std::array<Biquad, 3> formant{Biquad(Biquad::kBand, from.f1, 8),
                                Biquad(Biquad::kBand, from.f2, 12),
                                Biquad(Biquad::kBand, from.f3, 16)};
  double phase = 0, prev = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    // u runs from 0 to 1 over the sound and drives both the formant and the pitch glides.
    double t = static_cast<double>(i) / kRate, u = t / dur;
    if (i % 32 == 0) {
      formant[0].Set(Lerp(from.f1, to.f1, u), 6);
      formant[1].Set(Lerp(from.f2, to.f2, u), 10);
      formant[2].Set(Lerp(from.f3, to.f3, u), 14);
    }
    // Pitch glides from p0 to p1, with a 5.5 Hz vibrato of relative depth vibrato and about 1%
    // random jitter per sample.
    double pitch = Lerp(p0, p1, u) * (1 + vibrato * std::sin(kTwoPi * 5.5 * t) + 0.01 * r.Signed());
    phase += pitch / kRate;
    // Phase counts glottal periods and stays in [0, 1).
    if (phase >= 1) phase -= 1;
    // Rosenberg pulse, differentiated.
    double g = phase < 0.4 ? 0.5 * (1 - std::cos(std::numbers::pi * phase / 0.4))
                           : (phase < 0.56 ? std::cos(std::numbers::pi * (phase - 0.4) / 0.32) : 0);
    // The difference between successive pulse values, scaled by 8, is the source fed to the
    // formants.
    double src = (g - prev) * 8;
    prev = g;
    // The voice is silent until hTime, then fades in over 30 ms.
    double voiced = t < hTime ? 0 : std::min(1.0, (t - hTime) / 0.03);
    // During the "h" the noise level rises by 0.6 above breath.
    double x = src * voiced + r.Signed() * (breath + (t < hTime ? 0.6 : 0));
    double y = formant[0](x) + 0.6 * formant[1](x) + 0.25 * formant[2](x);
    // 20 ms fade-in and 80 ms fade-out so the sound starts and ends without a click.
    double env = std::min(1.0, t / 0.02) * std::min(1.0, (dur - t) / 0.08);
    b[i] = y * env;
  }
  return b;
}

// Scales so the largest magnitude equals peak. An all-zero buffer is left as it is.
void Normalize(Buffer& b, double peak) {
  double m = 0;
  for (double v : b) m = std::max(m, std::abs(v));
  if (m > 0)
    for (double& v : b) v *= peak / m;
}

// Fades the first `fade` samples in from the tail beyond `length`, so the end of the
// loop flows into its start.
Buffer Loop(const Buffer& b, size_t length, size_t fade) {
  // Needs b to hold at least length + fade samples, and fade to be no longer than length. At i = 0
  // the output is b[length], the sample that follows the loop end, so playback from the last
  // sample wraps on without a jump. By i = fade it has blended back to b itself.
  Buffer out(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(length));
  for (size_t i = 0; i < fade; ++i) {
    double w = static_cast<double>(i) / static_cast<double>(fade);
    out[i] = b[i] * w + b[length + i] * (1 - w);
  }
  return out;
}

// Takes the buffer by value, normalizes the copy, then rounds to 16-bit with a clamp at full
// scale.
std::vector<int16_t> ToPcm(Buffer b, double peak = 0.85) {
  Normalize(b, peak);
  std::vector<int16_t> out(b.size());
  for (size_t i = 0; i < b.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(b[i], -1.0, 1.0) * 32767));
  return out;
}

// Each cry seeds its own generator, so its noise does not depend on how many draws came before it.
Buffer Cry(Vowel from, Vowel to, double p0, double p1, double dur, uint64_t seed) {
  Rng r(seed);
  return Voice(dur, from, to, p0, p1, 0.05, 0.05, r, 0.02);
}

}  // namespace

std::vector<Sound> MakeSounds() {
  std::vector<Sound> out;
  // Converts each buffer to PCM as it is added. The flag marks sounds rendered to loop.
  auto put = [&](const char* name, Buffer b, bool loops = false) {
    out.push_back({name, ToPcm(std::move(b)), loops});
  };
  // Shared by every generator below except the cries, and consumed in the order the sounds appear.
  Rng r(0x50D5);

  {  // switch clack: two clicks on a thump
    Buffer b;
    Add(b, Click(0.05, 2200, r), 0);
    Add(b, Thump(0.08, 180, 120, 0.02), 0, 0.6);
    Add(b, Click(0.05, 1500, r), 0.07);
    Add(b, Thump(0.08, 140, 100, 0.02), 0.07, 0.5);
    put("sbatter.wav", b);
  }
  {  // SFlag pick-up: a rising arpeggio of bells
    Buffer b;
    const std::array<double, 4> notes{1046.5, 1318.5, 1568.0, 2093.0};
    for (size_t i = 0; i < notes.size(); ++i) Add(b, Bell(notes[i], 0.5, 0.18), i * 0.08);
    put("item.wav", b);
  }
  {  // points: a tick, then a two-note chime
    Buffer b;
    Add(b, Click(0.03, 3000, r), 0);
    Add(b, Bell(1318.5, 0.4, 0.12), 0.05);
    Add(b, Bell(1975.5, 0.4, 0.12), 0.14);
    put("clock.wav", b);
  }
  put("hey.wav", Voice(0.35, kE, kI, 210, 270, 0.02, 0.07, r));
  {  // a wall crumbling: many small stones over a low rumble
    Buffer b(Samples(0.9), 0);
    Add(b, NoiseSweep(0.9, 300, 120, 0.7, 0.01, 0.25, r, Biquad::kLow), 0);
    // Multiplying two uniforms crowds the 40 stone clicks toward the start of the crumble. Each
    // click has its own random pitch and a gain of 0.3 to 0.8.
    for (int i = 0; i < 40; ++i)
      Add(b, Click(0.04, 600 + r.Uniform() * 2500, r), r.Uniform() * r.Uniform() * 0.75,
          0.3 + r.Uniform() * 0.5);
    put("flatten.wav", b);
  }
  put("whp.wav", NoiseSweep(0.3, 400, 2800, 3, 0.12, 0.06, r));
  {  // pick-up: two quick rising blips
    Buffer b(Samples(0.22), 0);
    for (size_t i = 0; i < b.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      // A square wave, 880 Hz for the first 90 ms and 1320 Hz after. local restarts the envelope
      // so each blip has its own attack.
      double f = t < 0.09 ? 880 : 1320;
      double local = t < 0.09 ? t : t - 0.09;
      b[i] = (std::sin(kTwoPi * f * t) > 0 ? 0.5 : -0.5) * Env(local, 0.004, 0.05);
    }
    put("picpic.wav", b);
  }
  {  // explosion: a noise burst and a low rumble
    Buffer b;
    Add(b, NoiseSweep(1.5, 3000, 200, 0.6, 0.005, 0.25, r, Biquad::kLow), 0);
    Add(b, NoiseSweep(1.5, 120, 60, 0.8, 0.01, 0.5, r, Biquad::kLow), 0, 2.5);
    Add(b, Thump(0.6, 90, 40, 0.2), 0, 0.7);
    put("exposion.wav", b);
  }
  {  // cannon: a heavy boom with a falling pitch
    Buffer b;
    Add(b, Thump(1.2, 70, 30, 0.35), 0);
    Add(b, NoiseSweep(1.2, 800, 100, 0.7, 0.002, 0.15, r, Biquad::kLow), 0, 1.5);
    Add(b, Click(0.02, 2000, r), 0, 0.6);
    put("kabom.wav", b);
  }
  {  // launch pop
    Buffer b;
    Add(b, Thump(0.15, 500, 120, 0.04), 0);
    Add(b, Click(0.03, 1800, r), 0, 0.7);
    put("plug.wav", b);
  }
  {  // metal hit: inharmonic partials ringing out
    Buffer b(Samples(0.7), 0);
    // Each higher partial decays faster (rate 4 + 3k) and starts softer (1 / (1 + 0.5k)).
    const std::array<double, 5> partials{523, 1410, 2290, 3310, 4370};
    for (size_t i = 0; i < b.size(); ++i) {
      double t = static_cast<double>(i) / kRate, v = 0;
      for (size_t k = 0; k < partials.size(); ++k)
        v += std::sin(kTwoPi * partials[k] * t) * std::exp(-t * (4 + k * 3)) / (1 + k * 0.5);
      b[i] = v;
    }
    Add(b, Click(0.02, 3500, r), 0, 0.8);
    put("kinky.wav", b);
  }
  {  // drowning: bubbles rising, and a two-tone alarm under them
    Buffer b(Samples(1.0), 0);
    for (size_t i = 0; i < b.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      // The alarm switches between 660 and 880 Hz every eighth of a second.
      b[i] = 0.25 * std::sin(kTwoPi * (static_cast<int>(t * 8) % 2 ? 660 : 880) * t);
    }
    for (int k = 0; k < 14; ++k) {
      // Each bubble is a sine rising to 2.5 times its start frequency over 50 to 100 ms under a
      // half-sine window, placed at a random time in the first 0.9 s.
      double f0 = 300 + r.Uniform() * 500, d = 0.05 + r.Uniform() * 0.05;
      Buffer bub(Samples(d));
      double ph = 0;
      for (size_t i = 0; i < bub.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        ph += kTwoPi * f0 * (1 + t / d * 1.5) / kRate;
        bub[i] = std::sin(ph) * std::sin(std::numbers::pi * t / d);
      }
      Add(b, bub, r.Uniform() * 0.9);
    }
    put("musk.wav", b);
  }
  {  // gate sliding, ending on a clunk
    Buffer b;
    // With a 10 s decay the scrape stays almost level over its 0.55 s. A 23 Hz wobble is then
    // multiplied in.
    Buffer scrape = NoiseSweep(0.55, 500, 700, 2, 0.05, 10, r);
    for (size_t i = 0; i < scrape.size(); ++i)
      scrape[i] *= 0.6 + 0.4 * std::sin(kTwoPi * 23 * static_cast<double>(i) / kRate);
    Add(b, scrape, 0);
    Add(b, Thump(0.2, 110, 70, 0.05), 0.5, 1.2);
    put("curta.wav", b);
  }
  {  // Medusa zap: a buzzing saw jumping in pitch
    Buffer b(Samples(0.4), 0);
    double ph = 0, f = 400;
    for (size_t i = 0; i < b.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      // Picks a new random pitch every 600 samples. The sawtooth is multiplied by a 60 Hz sine for
      // the buzz.
      if (i % 600 == 0) f = 300 + r.Uniform() * 900;
      ph += f / kRate;
      ph -= std::floor(ph);
      b[i] = (ph * 2 - 1) * std::sin(kTwoPi * 60 * t) * Env(t, 0.005, 0.15);
    }
    put("kank.wav", b);
  }
  {  // creature laugh: three low "heh"s
    Buffer b;
    for (int k = 0; k < 3; ++k)
      Add(b, Voice(0.22, kE, kUh, 120 - k * 8, 100 - k * 8, 0.1, 0.05, r), k * 0.26);
    put("heh.wav", b);
  }
  put("ahhh.wav", Voice(1.2, kA, kAe, 420, 300, 0.08, 0.02, r, 0.04));
  {  // fan blow: chopped wind
    Buffer b = NoiseSweep(0.6, 900, 700, 0.9, 0.05, 10, r);
    for (size_t i = 0; i < b.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      // An 18 Hz chop and a 0.1 s fade-out that reaches zero at 0.6 s, the end of the buffer.
      b[i] *= (0.55 + 0.45 * std::sin(kTwoPi * 18 * t)) * std::min(1.0, (0.6 - t) / 0.1);
    }
    put("fanbl.wav", b);
  }
  {  // unlock: two clicks and a small jingle
    Buffer b;
    Add(b, Click(0.04, 2600, r), 0);
    Add(b, Click(0.04, 1800, r), 0.09);
    Add(b, Bell(2637, 0.2, 0.05), 0.12, 0.3);
    put("unloc.wav", b);
  }
  put("wheeze.wav", NoiseSweep(0.8, 4000, 5500, 0.8, 0.08, 0.3, r, Biquad::kHigh));
  {  // door opening: a creaking hinge
    Buffer b(Samples(0.6), 0);
    Biquad res(Biquad::kBand, 900, 6);
    double ph = 0;
    for (size_t i = 0; i < b.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      // The pulse rate wanders 35 ± 25 Hz at 1.3 Hz and climbs 10 Hz per second. Each time the
      // phase wraps, one single-sample impulse rings the 900 Hz resonator.
      double f = 35 + 25 * std::sin(kTwoPi * 1.3 * t) + 10 * t;
      ph += f / kRate;
      double pulse = 0;
      if (ph >= 1) ph -= 1, pulse = 1;
      b[i] = res(pulse + 0.02 * r.Signed()) * std::min(1.0, (0.6 - t) / 0.1);
    }
    put("dooropen.wav", b);
  }
  {  // door closing: a short creak and a thud
    Buffer b;
    Add(b, Thump(0.35, 90, 55, 0.08), 0.05);
    Add(b, Click(0.04, 900, r), 0.05, 0.8);
    Add(b, NoiseSweep(0.08, 1200, 700, 4, 0.01, 0.03, r), 0, 0.4);
    put("doorclose.wav", b);
  }
  put("argh.wav", Cry(kA, kUh, 280, 170, 0.5, 11));
  put("aghh.wav", Cry(kAe, kA, 320, 210, 0.55, 12));
  put("augh.wav", Cry(kA, kO, 250, 160, 0.5, 13));
  put("egh.wav", Cry(kE, kE, 290, 190, 0.4, 14));
  put("ugh.wav", Cry(kUh, kU, 180, 120, 0.35, 15));
  put("ogh.wav", Cry(kO, kU, 230, 150, 0.45, 16));

  {  // wind: a slowly wandering band of noise, 4 s, crossfaded into itself
    // The buffer runs fade samples past the loop so Loop has a tail to blend in. The tail's LFO
    // phase matches the loop's start.
    const size_t n = Samples(4.0), fade = Samples(0.5);
    Buffer b(n + fade);
    Biquad bp(Biquad::kBand, 400, 1.5);
    for (size_t i = 0; i < b.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      // LFOs of whole periods over the loop, so the envelope joins too.
      if (i % 32 == 0)
        bp.Set(450 + 250 * std::sin(kTwoPi * t / 4.0) + 120 * std::sin(kTwoPi * t / 1.0), 1.5);
      b[i] = bp(r.Signed()) * (0.7 + 0.3 * std::sin(kTwoPi * t / 2.0));
    }
    put("windy.wav", Loop(b, n, fade), true);
  }
  {  // jet engine: roar and a whine of whole periods
    const size_t n = Samples(2.0), fade = Samples(0.3);
    Buffer b(n + fade);
    Biquad lp(Biquad::kLow, 900, 0.7);
    for (size_t i = 0; i < b.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      // Over 2 s both tones complete whole numbers of cycles, so they are in phase across the
      // crossfade.
      b[i] = lp(r.Signed()) * 1.4 + 0.12 * std::sin(kTwoPi * 1800 * t) +
             0.08 * std::sin(kTwoPi * 2400 * t);
    }
    put("jepak.wav", Loop(b, n, fade), true);
  }
  {  // motorbike: a 45 Hz firing pulse (490 samples a period) through a low-pass
    // The loop holds exactly 45 periods, so i % period carries on without a break across the seam.
    const size_t period = 490, n = period * 45, fade = Samples(0.2);
    Buffer b(n + fade);
    Biquad lp(Biquad::kLow, 700, 2);
    for (size_t i = 0; i < b.size(); ++i) {
      double p = static_cast<double>(i % period) / period;
      // A sharp spike at the start of each period, decaying over the rest of it, shifted down by
      // 0.15.
      double firing = std::exp(-p * 9) - 0.15;
      b[i] = lp(firing + 0.05 * r.Signed());
    }
    Buffer loop = Loop(b, n, fade);
    // The pulse train is one-sided; centre it so the mixer gets no offset.
    double mean = 0;
    for (double v : loop) mean += v;
    mean /= static_cast<double>(loop.size());
    for (double& v : loop) v -= mean;
    put("mbik.wav", loop, true);
  }
  return out;
}

// Writes a 44-byte RIFF header for mono 16-bit PCM, then the samples. All fields are
// little-endian. The RIFF size is 36 plus the data bytes, and the byte rate is rate × 2 with a
// block size of 2.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate) {
  std::vector<uint8_t> out;
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  put(36 + data, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(static_cast<uint32_t>(rate), 4);
  put(static_cast<uint32_t>(rate) * 2, 4);
  put(2, 2);
  put(16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put(data, 4);
  // The cast to uint16 keeps the two's-complement bit pattern of each sample.
  for (int16_t s : samples) put(static_cast<uint16_t>(s), 2);
  return out;
}

}  // namespace assetgen
