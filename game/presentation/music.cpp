#include "game/presentation/music.h"

#include <fluidsynth.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "game/core/data_dir.h"
#include "game/core/fatal.h"
#include "game/core/game_state.h"
#include "game/presentation/audio_log.h"

namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// fluidsynth's gain at 0 hundredths of a decibel: loud enough next to the sound effects without
// clipping a full General MIDI arrangement.
constexpr double kGainAtZeroDb = 0.5;

// The synthesiser and its soundfont live for the whole process: loading the font is slow.
struct Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
};

struct MusicState {
  std::string name;
  std::vector<char> segment;  // the loaded MIDI file
  fluid_player_t* player = nullptr;
  int32_t repeats = 0;
  double tempo = 1.0;
  double gain = kGainAtZeroDb;
  int rate = 44100;
  std::vector<float> left, right;
};

// Guards the player against the device's callback, which renders on its own thread.
std::mutex& Guard() {
  static std::mutex mutex;
  return mutex;
}

MusicState& State() {
  static MusicState state;
  return state;
}

fluid_synth_t* TheSynth() {
  static Synth s = [] {
    Synth made;
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    made.settings = new_fluid_settings();
    // The player follows the samples we render, not the wall clock.
    fluid_settings_setstr(made.settings, "player.timing-source", "sample");
    fluid_settings_setint(made.settings, "synth.lock-memory", 0);
    fluid_settings_setnum(made.settings, "synth.sample-rate", State().rate);
    made.synth = new_fluid_synth(made.settings);
    return made;
  }();
  fluid_synth_set_gain(s.synth, float(State().gain));
  return s.synth;
}

// The soundfont's instruments take megabytes and time to load: they are loaded only once music
// is actually rendered (there is an audio device), not for a game that runs silent.
void LoadSoundFont() {
  static const bool loaded = [] {
    fluid_synth_sfload(TheSynth(), kSoundFont, 1);
    return true;
  }();
  (void)loaded;
}

std::vector<char> ReadMidi(const std::string& name) {
  const auto path = DataFile(name);
  std::ifstream in(path, std::ios::binary);
  if (!in) FatalError("Cannot load the music " + path.string());
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void DropPlayer() {
  MusicState& m = State();
  if (!m.player) return;
  fluid_player_stop(m.player);
  delete_fluid_player(m.player);
  m.player = nullptr;
  fluid_synth_all_notes_off(TheSynth(), -1);
}

}  // namespace

void InitMusic(const std::string& name) {
  {
    std::lock_guard lock(Guard());
    State().repeats = 0;
    State().gain = kGainAtZeroDb;  // master volume 0
  }
  LoadMusic(name);
}

void LoadMusic(const std::string& name) {
  {
    AudioCall call;
    call.What = "music-load";
    call.File = name;
    RecordAudioCall(std::move(call));
  }
  std::vector<char> bytes = ReadMidi(name);
  State().name = name;
  State().segment = std::move(bytes);
}

void LoopMusic(int32_t repeats) { State().repeats = repeats; }

void PlayMusic() {
  if (Game.MusicOff != 0) return;
  MusicState& m = State();
  {
    AudioCall call;
    call.What = "music-play";
    call.File = m.name;
    RecordAudioCall(std::move(call));
  }
  if (m.segment.empty()) return;
  std::lock_guard lock(Guard());
  // Playing a segment starts it from its beginning: a fresh player does that.
  DropPlayer();
  m.player = new_fluid_player(TheSynth());
  if (!m.player) return;
  fluid_player_add_mem(m.player, m.segment.data(), m.segment.size());
  // fluidsynth counts plays, the game counts repeats after the first.
  fluid_player_set_loop(m.player, m.repeats < 0 ? -1 : m.repeats + 1);
  fluid_player_set_tempo(m.player, FLUID_PLAYER_TEMPO_INTERNAL, m.tempo);
  fluid_player_play(m.player);
}

void StopMusic() {
  if (Game.MusicOff != 0) return;
  {
    AudioCall call;
    call.What = "music-stop";
    call.File = State().name;
    RecordAudioCall(std::move(call));
  }
  std::lock_guard lock(Guard());
  DropPlayer();
}

void CloseMusic() {
  std::lock_guard lock(Guard());
  DropPlayer();
  State().segment.clear();
  State().name.clear();
}

namespace {
uint8_t musicLevel = 60;
}

uint8_t MusicVolume() { return musicLevel; }

void SetMusicVolume(uint8_t level) {
  musicLevel = level;
  const int32_t mB = int32_t(level) * 42 - 3000;
  {
    AudioCall call;
    call.What = "music-volume";
    call.Value = double(mB);
    RecordAudioCall(std::move(call));
  }
  std::lock_guard lock(Guard());
  State().gain = kGainAtZeroDb * std::pow(10.0, mB / 2000.0);
  if (State().player) fluid_synth_set_gain(TheSynth(), float(State().gain));
}

void SetMusicTempo(double factor) {
  {
    AudioCall call;
    call.What = "music-tempo";
    call.Value = factor;
    RecordAudioCall(std::move(call));
  }
  std::lock_guard lock(Guard());
  State().tempo = factor;
  if (State().player) fluid_player_set_tempo(State().player, FLUID_PLAYER_TEMPO_INTERNAL, factor);
}

void SetMusicOutputRate(int rate) { State().rate = rate; }

void PrepareMusicOutput() {
  std::lock_guard lock(Guard());
  LoadSoundFont();
}

void RenderMusic(float* left, float* right, int frames) {
  std::lock_guard lock(Guard());
  MusicState& m = State();
  if (!m.player || frames <= 0) return;
  LoadSoundFont();
  m.left.assign(size_t(frames), 0.0f);
  m.right.assign(size_t(frames), 0.0f);
  fluid_synth_write_float(TheSynth(), frames, m.left.data(), 0, 1, m.right.data(), 0, 1);
  for (int i = 0; i < frames; ++i) {
    left[i] += m.left[size_t(i)];
    right[i] += m.right[size_t(i)];
  }
}

int MusicTick() {
  std::lock_guard lock(Guard());
  return State().player ? fluid_player_get_current_tick(State().player) : -1;
}
