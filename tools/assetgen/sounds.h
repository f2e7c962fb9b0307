// Sound effects, synthesised: PCM 16-bit mono WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;

struct Sound {
  std::string file;  // "item.wav"
  std::vector<int16_t> samples;
  bool loops = false;
};

std::vector<Sound> MakeSounds();
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate);

}  // namespace assetgen
