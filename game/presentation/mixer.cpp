/*
 * Decodes PCM WAV files into 16-bit interleaved stereo and mixes up to five of them into the
 * device stream. ReadWav normalises every accepted file to SoundData. Load puts one into a slot
 * and resets its voice, and Play sets the voice's parameters and starts it. Render, called with
 * the device's buffer, resamples each playing voice by linear interpolation into float
 * accumulators, lets `extra` add its share, then clips to 16 bits. Render also advances voice
 * positions, so Playing turns false once a non-looping sound ends.
 */
#include "game/presentation/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

uint32_t Le32(const uint8_t* p) {
  // p[3] is widened before the 24-bit shift, so a top byte of 128 or more cannot overflow int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Converts hundredths of a decibel to amplitude: -600 gives 10^-0.3, about 0.5, and 0 gives 1.
double Gain(int32_t hundredthsDb) { return std::pow(10.0, hundredthsDb / 2000.0); }

}  // namespace

std::shared_ptr<const SoundData> ReadWav(const std::filesystem::path& path) {
  // The lambda always throws; its return type only lets each rejection read as return fail(...).
  auto fail = [&](const std::string& why) -> std::shared_ptr<const SoundData> {
    throw std::runtime_error("Cannot load the sound " + path.string() + ": " + why);
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("file not found");
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    return fail("not a WAV file");
  }
  int channels = 0, bits = 0, rate = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  // Walks the RIFF chunks, each an 8-byte id and little-endian size. avail trims a size that runs
  // past the file, so a truncated data chunk still yields its bytes. A later fmt or data chunk
  // replaces an earlier one.
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = Le32(&b[at + 4]);
    const size_t body = at + 8;
    const size_t avail = std::min<size_t>(size, b.size() - body);
    if (std::memcmp(&b[at], "fmt ", 4) == 0 && avail >= 16) {
      const uint16_t format = Le16(&b[body]);
      // Plain PCM, or the extensible header whose sub-format is PCM.
      bool pcm = format == 1;
      // In the extensible header the sub-format GUID starts at body offset 24 and opens with the
      // format code.
      if (format == 0xFFFE && avail >= 26) pcm = Le16(&b[body + 24]) == 1;
      if (!pcm) return fail("not PCM");
      channels = Le16(&b[body + 2]);
      rate = int(Le32(&b[body + 4]));
      bits = Le16(&b[body + 14]);
    } else if (std::memcmp(&b[at], "data", 4) == 0) {
      data = &b[body];
      dataSize = avail;
    }
    // Chunks are padded to even length, so a 7-byte chunk advances 16 bytes from its start.
    at = body + size + (size & 1);
  }
  if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate <= 0)
    return fail("unsupported format");
  if (!data) return fail("no sound data");
  auto sound = std::make_shared<SoundData>();
  sound->Rate = rate;
  const size_t bytesPerFrame = size_t(channels) * size_t(bits / 8);
  // A trailing partial frame is dropped: 10 bytes of 16-bit stereo give 2 frames.
  const size_t frames = dataSize / bytesPerFrame;
  sound->Samples.resize(frames * 2);
  for (size_t f = 0; f < frames; ++f) {
    int16_t s[2];
    for (int c = 0; c < channels; ++c) {
      const uint8_t* p = data + f * bytesPerFrame + size_t(c) * size_t(bits / 8);
      // 8-bit samples are unsigned around 128: 255 becomes 32512 and 0 becomes -32768.
      s[c] = bits == 8 ? int16_t((int(p[0]) - 128) << 8) : int16_t(Le16(p));
    }
    sound->Samples[2 * f] = s[0];
    // Mono sound is copied to both sides.
    sound->Samples[2 * f + 1] = channels == 2 ? s[1] : s[0];
  }
  return sound;
}

void SoundMixer::Load(int slot, std::shared_ptr<const SoundData> sound) {
  if (slot < 0 || slot >= kSlots) return;
  // Resetting the voice stops it and returns volume, pan and frequency to 0, meaning full volume,
  // centre and the file's own rate.
  voices_[size_t(slot)] = Voice{};
  voices_[size_t(slot)].sound = std::move(sound);
}

void SoundMixer::Release(int slot) {
  if (slot >= 0 && slot < kSlots) voices_[size_t(slot)] = Voice{};
}

bool SoundMixer::Play(int slot, int flags, int32_t volume, int32_t frequency, int32_t pan) {
  if (slot < 0 || slot >= kSlots || !voices_[size_t(slot)].sound) return false;
  Voice& v = voices_[size_t(slot)];
  if (pan >= -10000 && pan <= 10000) v.pan = pan;
  if (frequency == 0 || (frequency >= 100 && frequency <= 100000)) v.frequency = frequency;
  if (volume >= -10000 && volume <= 0) v.volume = volume;
  // Only bit 0 of flags is read, as looping. The position is kept, so playing a voice that is
  // still sounding continues from where it is; StopAndRewind is what resets it.
  v.loop = (flags & 1) != 0;
  v.playing = true;
  return true;
}

void SoundMixer::StopAndRewind(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  voices_[size_t(slot)].playing = false;
  voices_[size_t(slot)].position = 0;
}

bool SoundMixer::Playing(int slot) const {
  return slot >= 0 && slot < kSlots && voices_[size_t(slot)].playing;
}

void SoundMixer::Render(int16_t* stereo, int frames) {
  if (frames <= 0) return;
  left_.assign(size_t(frames), 0.0f);
  right_.assign(size_t(frames), 0.0f);
  for (Voice& v : voices_) {
    if (!v.playing || !v.sound || v.sound->Frames() == 0) continue;
    const SoundData& s = *v.sound;
    const size_t n = s.Frames();
    const double rate = v.frequency != 0 ? v.frequency : s.Rate;
    // Source frames per output frame: a 22050 Hz sound on a 44100 Hz device steps 0.5, so each
    // source frame spans two output frames.
    const double step = rate / deviceRate_;
    // Dividing by 32768 maps int16 samples onto -1..1.
    const double gain = Gain(v.volume) / 32768.0;
    // Pan attenuates the channel on the other side.
    const float gl = float(gain * (v.pan > 0 ? Gain(-v.pan) : 1.0));
    // For example, pan 600 leaves the right side whole and scales the left by about 0.5; pan -600
    // does the reverse.
    const float gr = float(gain * (v.pan < 0 ? Gain(v.pan) : 1.0));
    for (int i = 0; i < frames; ++i) {
      if (v.position >= double(n)) {
        // A one-shot voice stops and rewinds at its end, leaving the rest of this buffer silent
        // for it. A looping voice wraps and keeps its fractional overshoot.
        if (!v.loop) {
          v.playing = false;
          v.position = 0;
          break;
        }
        v.position = std::fmod(v.position, double(n));
      }
      const size_t a = size_t(v.position);
      // The frame to interpolate toward: the next one, the first when a looping voice is at its
      // last frame, or the same frame at the end of a one-shot sound.
      const size_t b = a + 1 < n ? a + 1 : (v.loop ? 0 : a);
      const float t = float(v.position - double(a));
      const float l = s.Samples[2 * a] + t * (s.Samples[2 * b] - s.Samples[2 * a]);
      const float r = s.Samples[2 * a + 1] + t * (s.Samples[2 * b + 1] - s.Samples[2 * a + 1]);
      left_[size_t(i)] += l * gl;
      right_[size_t(i)] += r * gr;
      v.position += step;
    }
  }
  // Anything extra is added before clipping, so it shares the same ±1 limit as the effects.
  if (extra) extra(left_.data(), right_.data(), frames);
  for (int i = 0; i < frames; ++i) {
    // Clamped to ±1 before scaling, so loud mixes clip rather than wrap around.
    stereo[2 * i] = int16_t(std::lround(std::clamp(left_[size_t(i)], -1.0f, 1.0f) * 32767.0f));
    stereo[2 * i + 1] = int16_t(std::lround(std::clamp(right_[size_t(i)], -1.0f, 1.0f) * 32767.0f));
  }
}
