/*
 * Game-facing sound calls on top of one SoundMixer and the backend's audio device. Each load, play
 * and stop is first recorded through RecordAudioCall and then applied to the mixer under the
 * device lock. WAV files are read once per resolved path and shared. InitSound replaces the mixer
 * for each rate it tries. If no device opens, a mixer still exists, so calls keep working
 * silently.
 */
#include "game/presentation/sound.h"

#include <cstdio>
#include <map>
#include <memory>

#include "game/core/data_dir.h"
#include "game/core/fatal.h"
#include "game/core/game_state.h"
#include "game/core/random.h"
#include "game/presentation/audio_log.h"
#include "game/presentation/mixer.h"
#include "game/presentation/music.h"
#include "game/presentation/platform/platform.h"

namespace {

constexpr int kPreferredRate = 44100;
constexpr int kFallbackRate = 22050;

std::unique_ptr<SoundMixer>& MixerPtr() {
  // Replaced by InitSound; the device callback reaches the mixer through Mixer() each time, so it
  // always uses the current one.
  static std::unique_ptr<SoundMixer> mixer;
  return mixer;
}

bool& DeviceOpen() {
  static bool open = false;
  return open;
}

// Mixer changes must not race the device's callback.
template <typename F>
void Locked(F&& f) {
  // Read once so that the unlock always pairs with the lock taken; with no device open there is no
  // callback, and no lock is taken.
  const bool open = DeviceOpen();
  if (open) platform::Get().LockAudio();
  f();
  if (open) platform::Get().UnlockAudio();
}

// The game plays the same few files again and again: read each once.
std::shared_ptr<const SoundData> Cached(const std::string& name) {
  static std::map<std::filesystem::path, std::shared_ptr<const SoundData>> cache;
  const auto path = DataFile(name);
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  std::shared_ptr<const SoundData> sound;
  try {
    sound = ReadWav(path);
  } catch (const std::exception& e) {
    // A sound file that cannot be read ends the game through FatalError rather than playing
    // silence.
    FatalError(e.what());
  }
  cache.emplace(path, sound);
  return sound;
}

void Shortcut(const char* name, int slot, int32_t volume, int32_t frequency, int32_t pan) {
  LoadSound(name, slot);
  PlaySound(slot, 0, volume, frequency, pan);
}

// Stereo pan from horizontal distance to the player, 80 units per step: a source 2 to the right
// gives 160, one 1.5 to the left gives -120.
int32_t PanFor(double x) { return Round((x - Game.PlayerPos.X) * 80); }

}  // namespace

SoundMixer& Mixer() {
  // Calls made before InitSound, or with no device, still get a mixer at the preferred rate.
  if (!MixerPtr()) MixerPtr() = std::make_unique<SoundMixer>(kPreferredRate);
  return *MixerPtr();
}

void InitSound() {
  platform::Backend& device = platform::Get();
  auto callback = [](int16_t* out, int frames) { Mixer().Render(out, frames); };
  // 44100 is tried first and then 22050. The music output rate is set to match each mixer before
  // that rate is offered to the device.
  for (int rate : {kPreferredRate, kFallbackRate}) {
    MixerPtr() = std::make_unique<SoundMixer>(rate);
    MixerPtr()->extra = [](float* l, float* r, int frames) { RenderMusic(l, r, frames); };
    SetMusicOutputRate(rate);
    if (device.OpenAudio(rate, callback)) {
      DeviceOpen() = true;
      // Music output is prepared only after a device actually opened at the chosen rate.
      PrepareMusicOutput();
      return;
    }
  }
  // No rate worked, so the mixer is reset to the preferred rate with no device behind it.
  MixerPtr() = std::make_unique<SoundMixer>(kPreferredRate);
  // The notice is printed at most once, even if InitSound runs again.
  static bool told = false;
  if (!told) {
    std::fputs("velmora: no audio device, playing without sound\n", stderr);
    told = true;
  }
}

void LoadSound(const std::string& name, int slot) {
  {
    AudioCall call;
    call.What = "load";
    call.File = name;
    call.Slot = slot;
    RecordAudioCall(std::move(call));
  }
  auto sound = Cached(name);
  Locked([&] { Mixer().Load(slot, std::move(sound)); });
}

void PlaySound(int slot, int flags, int32_t volume, int32_t frequency, int32_t pan) {
  {
    AudioCall call;
    call.What = "play";
    call.Slot = slot;
    call.Flags = flags;
    call.Volume = volume;
    call.Frequency = frequency;
    call.Pan = pan;
    RecordAudioCall(std::move(call));
  }
  Locked([&] { Mixer().Play(slot, flags, volume, frequency, pan); });
}

void StopAndRewindSound(int slot) {
  {
    AudioCall call;
    call.What = "stop";
    call.Slot = slot;
    RecordAudioCall(std::move(call));
  }
  Locked([&] { Mixer().StopAndRewind(slot); });
}

void ReleaseSound() {
  Locked([&] {
    // Slots are released from the last down to 0 under one lock, then the device is closed; the
    // cleared flag stops later calls from locking a closed device.
    for (int slot = SoundMixer::kSlots - 1; slot >= 0; --slot) Mixer().Release(slot);
  });
  if (DeviceOpen()) {
    platform::Get().CloseAudio();
    DeviceOpen() = false;
  }
}

// Each shortcut loads its file into a fixed slot and plays it with flags 0, so sounds sharing a
// slot reuse it; the cache keeps the repeated loads from rereading the file.
void PlaySbatter() { Shortcut("\\sbatter.wav", 1, -200, 28000, 0); }
void PlayItem() { Shortcut("\\item.wav", 0, -800, 34000, 0); }
void PlayClock() { Shortcut("\\clock.wav", 0, -200, 40000, 0); }
void PlayHey() { Shortcut("\\hey.wav", 1, -500, 17000, 0); }
void PlayFlatten() { Shortcut("\\flatten.wav", 1, -200, 25000, 0); }
void PlayWhp() { Shortcut("\\whp.wav", 4, -1000, 32000, 0); }
void PlayPicpic() { Shortcut("\\picpic.wav", 0, -800, 39000, 0); }
void PlayExposion() { Shortcut("\\exposion.wav", 0, 0, 18000, 0); }
void PlayKabom(double x) { Shortcut("\\kabom.wav", 3, -100, 5000, PanFor(x)); }
void PlayPlug(double x) { Shortcut("\\plug.wav", 3, -200, 14000, PanFor(x)); }
void PlayKinky(double x) { Shortcut("\\kinky.wav", 4, -260, 8000, PanFor(x)); }
void PlayMusk(double x) { Shortcut("\\musk.wav", 3, -130, 8000, PanFor(x)); }
void PlayCurta(double x) { Shortcut("\\curta.wav", 1, -200, 8000, PanFor(x)); }

void PlayRandomCry(double x) {
  static constexpr const char* kCries[10] = {"\\argh.wav", "\\argh.wav", "\\aghh.wav", "\\augh.wav",
                                             "\\augh.wav", "\\egh.wav",  "\\ugh.wav",  "\\ugh.wav",
                                             "\\ogh.wav",  "\\ogh.wav"};
  // Names listed twice are drawn twice as often: argh, augh, ugh and ogh each have 2 in 10, aghh
  // and egh 1 in 10.
  const int r = Floor(Rnd() * 10);
  Shortcut(kCries[r], 4, -50, 25000, PanFor(x));
}
