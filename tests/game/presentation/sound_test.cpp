/*
 * Tests the sound mixer and the game's sound and music calls, by rendering audio into buffers and
 * measuring it and by reading the audio call log. Each test writes its tone files into its own
 * temporary data folder with the fixture's WAV writer. Mixer tests drive a private SoundMixer;
 * shortcut tests check AudioCalls() and the shared Mixer(). Music tests render in 64-frame blocks
 * and read MusicTick() to see how far the player got.
 */
#include "game/presentation/sound.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "game/core/fatal.h"
#include "game/core/random.h"
#include "game/presentation/mixer.h"
#include "game/presentation/music.h"
#include "presentation_fixture.h"

namespace {

// Output rate of every mixer here; a 22050 Hz file played with frequency 0 keeps its own pitch at
// this rate, as the first test checks.
constexpr int kRate = 44100;

// Root mean square of each channel in sample units, and the count of sign changes on the left; a
// sine has two per cycle, so 441 Hz over half a second gives about 441.
struct Levels {
  double leftRms = 0, rightRms = 0;
  int leftCrossings = 0;
};

// Renders `frames` stereo frames interleaved left, right, so left samples sit at even indices;
// zero counts as non-negative when signs are compared.
Levels Measure(SoundMixer& mixer, int frames) {
  std::vector<int16_t> out(size_t(frames) * 2);
  mixer.Render(out.data(), frames);
  Levels l;
  double sl = 0, sr = 0;
  for (int i = 0; i < frames; ++i) {
    // Squares and sums are taken in double, so thousands of squared 16-bit samples cannot overflow
    // an int.
    sl += double(out[2 * i]) * out[2 * i];
    sr += double(out[2 * i + 1]) * out[2 * i + 1];
    if (i > 0 && (out[2 * i - 2] < 0) != (out[2 * i] < 0)) ++l.leftCrossings;
  }
  l.leftRms = std::sqrt(sl / frames);
  l.rightRms = std::sqrt(sr / frames);
  return l;
}

}  // namespace

class SoundTest : public PresentationTest {
 protected:
  // The base SetUp installs the headless backend, clears the call log and installs the sheets; the
  // data folder comes after it, and its constructor also points the game's data folder at it.
  void SetUp() override {
    PresentationTest::SetUp();
    ReleaseSound();  // the slots outlive a test
    data = std::make_unique<TempDataDir>();
    tone = data->Path() / "tone.wav";
    // One second of 441 Hz at amplitude 0.5, mono 16-bit at 22050 Hz: 22050 frames.
    WriteWav(tone, 22050, 1, 16, Sine(441, 22050, 1.0));
  }
  // Calls ReadWav on each use, so every Load gets the result of its own read.
  std::shared_ptr<const SoundData> Tone() { return ReadWav(tone); }
  std::unique_ptr<TempDataDir> data;
  std::filesystem::path tone;
};

TEST_F(SoundTest, FrequencyChangesThePlaybackRate) {
  SoundMixer mixer(kRate);
  mixer.Load(0, Tone());
  ASSERT_TRUE(mixer.Play(0, 0, 0, 0, 0));
  // Frequency 0 plays at the file's rate: 22050 output frames of a 441 Hz tone.
  const Levels own = Measure(mixer, kRate / 2);
  // Half of the one-second tone has been used; rewinding makes the second measurement start from
  // the beginning too.
  mixer.StopAndRewind(0);
  mixer.Play(0, 0, 0, 44100, 0);  // twice the file's rate
  const Levels twice = Measure(mixer, kRate / 2);
  EXPECT_NEAR(own.leftCrossings, 441, 3) << "441 Hz for half a second";
  EXPECT_NEAR(double(twice.leftCrossings) / own.leftCrossings, 2.0, 0.03);
}

TEST_F(SoundTest, VolumeAndPanAreAttenuationsInHundredthsOfADecibel) {
  SoundMixer mixer(kRate);
  auto levels = [&](int32_t volume, int32_t pan) {
    // Loading again before each Play restarts the tone from its start, because a Load cuts
    // whatever the slot held.
    mixer.Load(2, Tone());
    mixer.Play(2, 0, volume, 0, pan);
    // 8820 frames are 0.2 seconds, within the one-second tone.
    return Measure(mixer, 8820);
  };
  // An amplitude 0.5 sine has RMS 0.5 / sqrt(2) of full scale, about 11585.
  const Levels full = levels(0, 0);
  EXPECT_NEAR(full.leftRms, 0.5 / std::sqrt(2.0) * 32767, 200);
  struct Case {
    int32_t volume, pan;
    double left, right;  // relative to full
  };
  // Levels are in hundredths of a decibel: -600 is -6 dB, 10^(-6/20) = 0.501. A positive pan
  // lowers the left side and a negative pan the right, so -600 volume with -600 pan leaves the
  // right at -12 dB, 0.251; plus or minus 10000 and volume -10000 silence.
  const Case cases[] = {{-600, 0, 0.501, 0.501}, {0, 10000, 0, 1},           {0, -10000, 1, 0},
                        {0, 600, 0.501, 1},      {-600, -600, 0.501, 0.251}, {-10000, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "volume " << c.volume << " pan " << c.pan);
    const Levels l = levels(c.volume, c.pan);
    EXPECT_NEAR(l.leftRms / full.leftRms, c.left, 0.01);
    EXPECT_NEAR(l.rightRms / full.rightRms, c.right, 0.01);
  }
}

TEST_F(SoundTest, SlotsLoopStopAndCut) {
  const auto shortTone = data->Path() / "short.wav";
  // 0.1 seconds at 22050 Hz is 2205 file frames, which last 4410 frames at the mixer's rate.
  WriteWav(shortTone, 22050, 1, 16, Sine(441, 22050, 0.1));
  SoundMixer mixer(kRate);
  EXPECT_FALSE(mixer.Play(1, 0, 0, 0, 0)) << "an empty slot plays nothing";
  EXPECT_EQ(Measure(mixer, 1000).leftRms, 0);

  mixer.Load(1, ReadWav(shortTone));
  mixer.Play(1, 0, 0, 0, 0);
  // 4500 frames outlast the 4410 the short tone takes, so it has ended.
  Measure(mixer, 4500);
  EXPECT_FALSE(mixer.Playing(1)) << "played once, it ends";
  EXPECT_EQ(Measure(mixer, 4410).leftRms, 0);
  // Flags 1 loops: a second of output, ten times the sound's length, still leaves it sounding.
  mixer.Play(1, 1, 0, 0, 0);
  Measure(mixer, 44100);
  EXPECT_GT(Measure(mixer, 4410).leftRms, 1000) << "a looping sound goes on";
  mixer.StopAndRewind(1);
  EXPECT_EQ(Measure(mixer, 4410).leftRms, 0);
  // A new sound in the slot cuts the old one even before it is played.
  mixer.Play(1, 1, 0, 0, 0);
  mixer.Load(1, ReadWav(shortTone));
  EXPECT_EQ(Measure(mixer, 4410).leftRms, 0);
  // Out of range values are ignored, the rest still applies.
  mixer.Play(1, 0, -600, 5, 20000);
  // Frequency 5 and pan 20000 are dropped while volume -600 applies; 2205 frames are 0.05 seconds,
  // so 441 Hz gives about 44 crossings and both sides stay equal.
  const Levels l = Measure(mixer, 2205);
  EXPECT_NEAR(l.leftRms / l.rightRms, 1.0, 0.01);
  EXPECT_NEAR(l.leftCrossings, 44, 2) << "the file's own rate";
}

TEST_F(SoundTest, WavFormatsAreReadAsStereo) {
  struct Case {
    int rate, channels, bits;
  };
  // Mono and stereo in 8 and 16 bits, at rates from 8000 to 96000 Hz; all must come back as
  // interleaved 16-bit stereo at the file's rate.
  for (const Case c :
       {Case{11025, 1, 8}, Case{48000, 2, 8}, Case{8000, 1, 16}, Case{96000, 2, 16}}) {
    SCOPED_TRACE(::testing::Message() << c.rate << " " << c.channels << " " << c.bits);
    std::vector<double> samples;
    for (int i = 0; i < 100; ++i) {
      samples.push_back(0.5);
      if (c.channels == 2) samples.push_back(-0.5);
    }
    const auto path = data->Path() / "f.wav";
    WriteWav(path, c.rate, c.channels, c.bits, samples);
    const auto s = ReadWav(path);
    EXPECT_EQ(s->Rate, c.rate);
    ASSERT_EQ(s->Frames(), 100u);
    // Index 10 is the left sample of frame 5 and 11 its right; 0.5 becomes about 16384, and a mono
    // sample is copied to both sides.
    EXPECT_NEAR(s->Samples[10], 16384, 300);
    EXPECT_NEAR(s->Samples[11], c.channels == 2 ? -16384 : 16384, 300);
  }
  const auto floats = data->Path() / "float.wav";
  // Format tag 3 marks IEEE float samples in a WAV header, which ReadWav is expected to refuse.
  WriteWav(floats, 8000, 1, 16, {0.1, 0.2}, 3);
  EXPECT_THROW(ReadWav(floats), std::runtime_error);
}

TEST_F(SoundTest, ShortcutsLoadTheirFileAndPlayWithTheirParameters) {
  struct Case {
    std::function<void()> call;
    std::string file;
    int slot;
    int32_t volume, frequency, pan;
  };
  Game.PlayerPos = {50, 20};
  // Each shortcut names its file with a leading backslash. The expected pans of the positional
  // ones fit 80 x (argument - player X) with the player at X 50: 60 gives 800, 0.5 over gives 40,
  // 0 gives -4000.
  const Case cases[] = {
      {PlaySbatter, "\\sbatter.wav", 1, -200, 28000, 0},
      {PlayItem, "\\item.wav", 0, -800, 34000, 0},
      {PlayClock, "\\clock.wav", 0, -200, 40000, 0},
      {PlayHey, "\\hey.wav", 1, -500, 17000, 0},
      {PlayFlatten, "\\flatten.wav", 1, -200, 25000, 0},
      {PlayWhp, "\\whp.wav", 4, -1000, 32000, 0},
      {PlayPicpic, "\\picpic.wav", 0, -800, 39000, 0},
      {PlayExposion, "\\exposion.wav", 0, 0, 18000, 0},
      {[] { PlayKabom(60); }, "\\kabom.wav", 3, -100, 5000, 800},
      {[] { PlayPlug(40); }, "\\plug.wav", 3, -200, 14000, -800},
      {[] { PlayKinky(50.5); }, "\\kinky.wav", 4, -260, 8000, 40},
      {[] { PlayMusk(119); }, "\\musk.wav", 3, -130, 8000, 5520},
      {[] { PlayCurta(0); }, "\\curta.wav", 1, -200, 8000, -4000},
  };
  // Each file is written without the backslash into the data folder, as a short 8-bit tone, so
  // every load finds a real file.
  for (const Case& c : cases)
    WriteWav(data->Path() / c.file.substr(1), 22050, 1, 8, Sine(300, 22050, 0.05));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ClearAudioCalls();
    c.call();
    // Exactly one load followed by one play per shortcut, with nothing else logged.
    ASSERT_EQ(AudioCalls().size(), 2u);
    const AudioCall& load = AudioCalls()[0];
    const AudioCall& play = AudioCalls()[1];
    EXPECT_EQ(load.What, "load");
    EXPECT_EQ(load.File, c.file);
    EXPECT_EQ(load.Slot, c.slot);
    EXPECT_EQ(play.What, "play");
    EXPECT_EQ(play.Slot, c.slot);
    EXPECT_EQ(play.Flags, 0);
    EXPECT_EQ(play.Volume, c.volume);
    EXPECT_EQ(play.Frequency, c.frequency);
    EXPECT_EQ(play.Pan, c.pan);
    // The play must reach the shared mixer as well as the log.
    EXPECT_TRUE(Mixer().Playing(c.slot));
  }
  // After the loop the log holds the last case's calls, so entry 1 is PlayCurta's play; the JSON
  // fixes key order and spelling.
  EXPECT_EQ(AudioCallJson(AudioCalls()[1]),
            R"({"what":"play","slot":1,"flags":0,"volume":-200,"frequency":8000,"pan":-4000})");
}

// Both shortcuts use slot 0; the second file is all zeros, so silence proves the 441 Hz tone was
// cut.
TEST_F(SoundTest, TwoSoundsInOneSlotOnlyTheLaterIsHeard) {
  WriteWav(data->Path() / "item.wav", 22050, 1, 16, Sine(441, 22050, 1.0));
  WriteWav(data->Path() / "clock.wav", 22050, 1, 16, std::vector<double>(22050, 0.0));
  PlayItem();
  PlayClock();
  EXPECT_EQ(Measure(Mixer(), 4410).leftRms, 0);
}

TEST_F(SoundTest, RandomCryPicksOneOfSixByTenths) {
  const char* byTenth[10] = {"\\argh.wav", "\\argh.wav", "\\aghh.wav", "\\augh.wav", "\\augh.wav",
                             "\\egh.wav",  "\\ugh.wav",  "\\ugh.wav",  "\\ogh.wav",  "\\ogh.wav"};
  for (const char* f : {"argh", "aghh", "augh", "egh", "ugh", "ogh"})
    WriteWav(data->Path() / (std::string(f) + ".wav"), 8000, 1, 8, Sine(300, 8000, 0.02));
  Game.PlayerPos = {10, 10};
  std::set<std::string> heard;
  // Each seed is drawn from once to learn the tenth, then set again so PlayRandomCry sees the same
  // first draw; 60 seeds must reach all six files.
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    Randomize(seed);
    const int tenth = int(std::floor(Rnd() * 10));
    Randomize(seed);
    ClearAudioCalls();
    PlayRandomCry(12);
    ASSERT_EQ(AudioCalls().size(), 2u);
    EXPECT_EQ(AudioCalls()[0].File, byTenth[tenth]);
    const AudioCall& play = AudioCalls()[1];
    EXPECT_EQ(play.Slot, 4);
    EXPECT_EQ(play.Volume, -50);
    EXPECT_EQ(play.Frequency, 25000);
    // With the player at X 10 and the argument 12, the pan fits the same 80 x (12 - 10) = 160 as
    // the other positional sounds.
    EXPECT_EQ(play.Pan, 160);
    heard.insert(AudioCalls()[0].File);
  }
  EXPECT_EQ(heard.size(), 6u);
}

// A missing sound file throws FatalGameError naming the file, while PlaySound with out-of-range
// values and StopAndRewindSound on slot 7 must not throw at all.
TEST_F(SoundTest, MissingSoundEndsTheGameNamingTheFile) {
  try {
    LoadSound("\\nothere.wav", 0);
    FAIL();
  } catch (const FatalGameError& e) {
    EXPECT_NE(std::string(e.what()).find("nothere.wav"), std::string::npos) << e.what();
  }
  // Playing and stopping never fail.
  PlaySound(3, 0, 99999, -5, 0);
  StopAndRewindSound(7);
}

// The headless backend gives no device; two InitSound calls must print the notice once, and sounds
// still mix in memory until ReleaseSound stops them.
TEST_F(SoundTest, WithoutADeviceTheGameSaysSoOnceAndRunsSilent) {
  ::testing::internal::CaptureStderr();
  InitSound();
  InitSound();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "velmora: no audio device, playing without sound\n");
  WriteWav(data->Path() / "item.wav", 22050, 1, 16, Sine(441, 22050, 0.1));
  PlayItem();
  EXPECT_TRUE(Mixer().Playing(0));
  ReleaseSound();
  EXPECT_FALSE(Mixer().Playing(0));
}

namespace {

// Appends each value as one byte.
void Put(std::string& s, std::initializer_list<int> bytes) {
  for (int b : bytes) s += char(uint8_t(b));
}

// One track at the default 120 beats a minute, 480 ticks a beat: 960 ticks a second.
void WriteMidi(const std::filesystem::path& path) {
  std::string track;
  Put(track, {0x00, 0x90, 60, 100});        // note on
  // Delta times are variable length: 0x9E has its high bit set, so a byte follows, giving 0x1E x
  // 128 + 0 = 3840; 0xBC likewise gives 7680. The track lasts 19200 ticks, 20 seconds at 960 ticks
  // a second, so a second of playback stays inside it.
  Put(track, {0x9E, 0x00, 0x80, 60, 0});    // after 3840 ticks: note off
  Put(track, {0xBC, 0x00, 0x90, 64, 100});  // after 7680 ticks: note on
  Put(track, {0xBC, 0x00, 0x80, 64, 0});    // after 7680 ticks: note off
  Put(track, {0x00, 0xFF, 0x2F, 0x00});     // end
  std::string file = "MThd";
  // Header length 6, format 0, one track, 0x01E0 = 480 ticks a beat.
  Put(file, {0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0});
  file += "MTrk";
  const size_t n = track.size();
  // Four big-endian length bytes with only the low two filled, enough for a track this short.
  Put(file, {0, 0, int(n >> 8), int(n & 0xFF)});
  file += track;
  std::ofstream(path, std::ios::binary) << file;
}

// 44100 / 64 = 689 blocks of 64 frames, 44096 frames, just short of a second, then the tick
// reached.
int TicksAfterOneSecond() {
  std::vector<float> l(64), r(64);
  for (int i = 0; i < kRate / 64; ++i) RenderMusic(l.data(), r.data(), 64);
  return MusicTick();
}

}  // namespace

TEST_F(SoundTest, MusicTempoFactorSpeedsThePlayer) {
  WriteMidi(data->Path() / "tune.mid");
  SetMusicOutputRate(kRate);
  InitMusic("\\tune.mid");
  LoopMusic(-1);
  // Tempo 1.0 should give about 960 ticks in the second and 1.4 about 1344.
  SetMusicTempo(1.0);
  PlayMusic();
  const int normal = TicksAfterOneSecond();
  StopMusic();
  SetMusicTempo(1.4);
  PlayMusic();
  const int faster = TicksAfterOneSecond();
  CloseMusic();
  EXPECT_NEAR(normal, 960, 30);
  EXPECT_NEAR(double(faster) / normal, 1.4, 0.05);
  // Puts the tempo back to 1.0 so it does not carry into later tests.
  SetMusicTempo(1.0);
}

// With MusicOff set, load and volume calls are still logged and a missing file still throws, while
// play and stop log nothing and MusicTick stays at -1. The three volumes fit 42 x level - 3000: 0
// gives -3000, 60 gives -480, 90 gives 780.
TEST_F(SoundTest, MusicOffLoadsButNeverPlaysOrStops) {
  WriteMidi(data->Path() / "tune.mid");
  Game.MusicOff = kTrue;
  LoadMusic("\\tune.mid");
  LoopMusic(-1);
  PlayMusic();
  EXPECT_EQ(MusicTick(), -1);
  StopMusic();
  SetMusicVolume(0);
  SetMusicVolume(60);
  SetMusicVolume(90);
  std::vector<std::string> what;
  for (const AudioCall& c : AudioCalls()) what.push_back(c.What);
  EXPECT_EQ(what, (std::vector<std::string>{"music-load", "music-volume", "music-volume",
                                            "music-volume"}));
  EXPECT_EQ(AudioCalls()[1].Value, -3000);
  EXPECT_EQ(AudioCalls()[2].Value, -480);
  EXPECT_EQ(AudioCalls()[3].Value, 780);
  EXPECT_THROW(LoadMusic("\\missing.mid"), FatalGameError) << "a missing file still matters";
  CloseMusic();
}
