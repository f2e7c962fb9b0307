// The sound loader (WAV files) and the mixer playing what it loaded, at the file's own rate and
// at the highest and lowest the game asks for. A bad file stops with the loader's error naming the
// file.
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game/presentation/mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::TheScratch().Put("fuzz.wav", data, size);
  std::shared_ptr<const SoundData> sound;
  try {
    sound = ReadWav(file);
  } catch (const std::runtime_error& e) {
    if (std::string_view(e.what()).find(file.string()) == std::string_view::npos) std::abort();
    return 0;
  }
  SoundMixer mixer(22050);
  std::vector<int16_t> out(2 * 512);
  for (int32_t frequency : {0, 5000, 40000}) {
    mixer.Load(0, sound);
    mixer.Play(0, 1, -200, frequency, 800);
    mixer.Render(out.data(), 512);
  }
  return 0;
}
