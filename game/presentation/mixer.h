// The sound-effect mixer: five slots of 16-bit stereo sounds, each with its own playback rate,
// volume and pan, mixed into the device's stereo stream. Plain C++, so it is testable without a
// device.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

struct SoundData {
  int Rate = 22050;
  std::vector<int16_t> Samples;  // interleaved left, right
  size_t Frames() const { return Samples.size() / 2; }
};

// Reads a PCM WAV file (8 or 16 bit, mono or stereo, any rate). Throws std::runtime_error naming
// the file when it is missing or not such a file.
std::shared_ptr<const SoundData> ReadWav(const std::filesystem::path& path);

class SoundMixer {
 public:
  static constexpr int kSlots = 5;
  explicit SoundMixer(int deviceRate) : deviceRate_(deviceRate) {}

  int DeviceRate() const { return deviceRate_; }
  // The slot's old sound is cut and replaced.
  void Load(int slot, std::shared_ptr<const SoundData> sound);
  void Release(int slot);
  // Volume and pan are attenuations in hundredths of a decibel (volume -10000..0, pan
  // -10000..10000, negative = left); frequency 100..100000 Hz or 0 for the file's own rate. Out of
  // range values are ignored and the old one kept. Returns false for an empty slot.
  bool Play(int slot, int flags, int32_t volume, int32_t frequency, int32_t pan);
  void StopAndRewind(int slot);
  bool Playing(int slot) const;

  // Something else to mix into the same stream (the music): adds into the two float buffers.
  std::function<void(float* left, float* right, int frames)> extra;

  // Writes `frames` stereo frames.
  void Render(int16_t* stereo, int frames);

 private:
  struct Voice {
    std::shared_ptr<const SoundData> sound;
    double position = 0;  // in source frames
    bool playing = false;
    bool loop = false;
    int32_t volume = 0, frequency = 0, pan = 0;
  };
  int deviceRate_;
  std::array<Voice, kSlots> voices_{};
  std::vector<float> left_, right_;
};
