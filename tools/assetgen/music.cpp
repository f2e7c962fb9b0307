/*
 * Composes a looping multi-track Standard MIDI File for each row of a fixed table of piece
 * settings. Compose builds a Composer that turns chord lists into melodies through one random
 * source and a running melodic position, then arranges the form A, A', B, A'. It writes conductor,
 * melody, harmony, bass and (optionally) drum events into Track objects, which sort and encode
 * them as MTrk chunks. The header chunk is put in front of the encoded tracks. Because the
 * Composer's random state and melodic position carry from call to call, the order of the Melody
 * calls and of the later random draws fixes every byte of the output.
 */
#include "music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "rng.h"

namespace assetgen {
namespace {

// Ticks per quarter note; this is the division written to the file header and the basis of every
// tick count below.
constexpr uint32_t kPpq = 480;
// Zero-based channel 9 is the General MIDI percussion channel, where the key number picks the drum
// sound.
constexpr int kDrumChannel = 9;

using Mode = std::array<int, 7>;
// Each mode lists the semitone offset from the tonic of scale degrees 0 to 6; Pitch indexes it
// after reducing a degree modulo 7.
constexpr Mode kMajor{0, 2, 4, 5, 7, 9, 11}, kMinor{0, 2, 3, 5, 7, 8, 10},
    kDorian{0, 2, 3, 5, 7, 9, 10}, kPhrygian{0, 1, 3, 5, 7, 8, 10}, kLydian{0, 2, 4, 6, 7, 9, 11},
    kMixolydian{0, 2, 4, 5, 7, 9, 10}, kHarmonicMinor{0, 2, 3, 5, 7, 8, 11},
    kPhrygianDominant{0, 1, 4, 5, 7, 8, 10};

enum class Texture { kBlock, kPad, kArpeggio, kOomPah, kPower };
enum class Bass { kRootFifth, kWalking, kDrone, kPulse, kDownbeat };
enum class Drums { kNone, kRock, kMarch, kWaltz, kLatin, kElectro, kSwing, kTribal, kSoft, kHeavy };

// One output file: key, meter, tempo, two four-bar chord progressions and the styles used for the
// accompaniment and drums.
struct Piece {
  const char* file;
  int root;  // MIDI key of the tonic in the melody's octave
  Mode mode;
  int tempo;                        // quarter notes per minute
  int beats;                        // per bar
  int beatTicks;                    // 480 for a quarter-note beat, 240 for an eighth (6/8)
  std::array<int, 4> progA, progB;  // chord roots as scale degrees, one per bar
  int lead, harmony, bass;          // General MIDI programs
  Texture texture;
  Bass bassStyle;
  Drums drums;
  double busy;  // share of short melody notes
};

// One piece per region mood.
constexpr std::array<Piece, 25> kPieces{{
    {"DedarididU.mid",
     65,
     kMajor,
     112,
     4,
     480,
     {0, 5, 3, 4},
     {3, 4, 2, 5},
     114,
     24,
     32,
     Texture::kArpeggio,
     Bass::kRootFifth,
     Drums::kLatin,
     0.5},
    {"blockslide.mid",
     67,
     kMixolydian,
     128,
     4,
     480,
     {0, 6, 3, 0},
     {3, 0, 6, 4},
     71,
     0,
     33,
     Texture::kBlock,
     Bass::kWalking,
     Drums::kRock,
     0.6},
    {"thecliff.mid",
     62,
     kDorian,
     96,
     4,
     480,
     {0, 3, 0, 3},
     {5, 6, 0, 4},
     73,
     48,
     32,
     Texture::kPad,
     Bass::kRootFifth,
     Drums::kSoft,
     0.4},
    {"Triple2.mid",
     60,
     kPhrygian,
     84,
     3,
     480,
     {0, 1, 0, 6},
     {5, 1, 6, 0},
     70,
     89,
     43,
     Texture::kPad,
     Bass::kDrone,
     Drums::kSoft,
     0.3},
    {"town mvt.mid",
     70,
     kMajor,
     112,
     4,
     480,
     {0, 3, 4, 0},
     {4, 0, 1, 4},
     56,
     61,
     58,
     Texture::kOomPah,
     Bass::kRootFifth,
     Drums::kMarch,
     0.55},
    {"experience.mid",
     64,
     kMinor,
     100,
     6,
     240,
     {0, 5, 2, 6},
     {3, 4, 0, 4},
     74,
     46,
     32,
     Texture::kArpeggio,
     Bass::kDownbeat,
     Drums::kSoft,
     0.5},
    {"sornate.mid",
     57,
     kHarmonicMinor,
     90,
     4,
     480,
     {0, 3, 4, 0},
     {5, 1, 4, 4},
     6,
     48,
     42,
     Texture::kPad,
     Bass::kWalking,
     Drums::kNone,
     0.7},
    {"everglades.mid",
     67,
     kMajor,
     116,
     6,
     240,
     {0, 3, 0, 4},
     {3, 0, 4, 0},
     105,
     25,
     32,
     Texture::kArpeggio,
     Bass::kRootFifth,
     Drums::kSwing,
     0.6},
    {"frozenice.mid",
     62,
     kMajor,
     76,
     3,
     480,
     {0, 4, 5, 3},
     {1, 4, 0, 4},
     10,
     49,
     33,
     Texture::kPad,
     Bass::kDownbeat,
     Drums::kNone,
     0.45},
    {"tunnel.mid",
     64,
     kPhrygian,
     100,
     4,
     480,
     {0, 1, 0, 1},
     {6, 5, 1, 0},
     81,
     95,
     38,
     Texture::kPad,
     Bass::kPulse,
     Drums::kElectro,
     0.35},
    {"sang.mid",
     57,
     kDorian,
     118,
     4,
     480,
     {0, 3, 0, 3},
     {6, 2, 3, 4},
     65,
     4,
     34,
     Texture::kBlock,
     Bass::kWalking,
     Drums::kSwing,
     0.65},
    {"11severn.mid",
     66,
     kMinor,
     80,
     4,
     480,
     {0, 5, 6, 0},
     {3, 5, 4, 4},
     11,
     88,
     35,
     Texture::kArpeggio,
     Bass::kRootFifth,
     Drums::kSoft,
     0.4},
    {"turnoffs.mid",
     60,
     kMinor,
     136,
     4,
     480,
     {0, 5, 3, 4},
     {5, 6, 0, 4},
     80,
     50,
     39,
     Texture::kBlock,
     Bass::kPulse,
     Drums::kElectro,
     0.6},
    {"warzone.mid",
     62,
     kHarmonicMinor,
     144,
     4,
     480,
     {0, 0, 5, 4},
     {3, 4, 5, 4},
     30,
     29,
     34,
     Texture::kPower,
     Bass::kPulse,
     Drums::kHeavy,
     0.55},
    {"intoodeep.mid",
     63,
     kLydian,
     70,
     4,
     480,
     {0, 1, 0, 1},
     {5, 4, 1, 0},
     79,
     89,
     33,
     Texture::kPad,
     Bass::kDownbeat,
     Drums::kNone,
     0.3},
    {"icebeach.mid",
     67,
     kMajor,
     104,
     4,
     480,
     {0, 1, 4, 0},
     {3, 2, 1, 4},
     12,
     26,
     32,
     Texture::kBlock,
     Bass::kRootFifth,
     Drums::kLatin,
     0.55},
    {"point.mid",
     59,
     kMinor,
     66,
     3,
     480,
     {0, 3, 4, 0},
     {5, 2, 6, 4},
     75,
     52,
     43,
     Texture::kPad,
     Bass::kDownbeat,
     Drums::kNone,
     0.35},
    {"noon street.mid",
     69,
     kMajor,
     124,
     4,
     480,
     {0, 4, 5, 3},
     {3, 4, 0, 4},
     27,
     1,
     33,
     Texture::kBlock,
     Bass::kRootFifth,
     Drums::kRock,
     0.6},
    {"comgame.mid",
     62,
     kPhrygianDominant,
     108,
     4,
     480,
     {0, 1, 0, 6},
     {5, 6, 1, 0},
     104,
     48,
     32,
     Texture::kPad,
     Bass::kRootFifth,
     Drums::kTribal,
     0.6},
    {"snow.mid",
     64,
     kMinor,
     72,
     3,
     480,
     {0, 5, 3, 4},
     {2, 5, 3, 4},
     8,
     49,
     42,
     Texture::kArpeggio,
     Bass::kDownbeat,
     Drums::kNone,
     0.4},
    {"basis.mid",
     67,
     kMinor,
     96,
     4,
     480,
     {0, 6, 5, 4},
     {3, 0, 4, 4},
     60,
     48,
     43,
     Texture::kBlock,
     Bass::kRootFifth,
     Drums::kMarch,
     0.45},
    {"4sight.mid",
     68,
     kMajor,
     144,
     3,
     480,
     {0, 4, 4, 0},
     {3, 0, 4, 0},
     21,
     0,
     32,
     Texture::kOomPah,
     Bass::kDownbeat,
     Drums::kWaltz,
     0.5},
    {"xzone.mid",
     59,
     kMinor,
     160,
     4,
     480,
     {0, 5, 6, 4},
     {3, 4, 5, 4},
     81,
     62,
     38,
     Texture::kPower,
     Bass::kPulse,
     Drums::kElectro,
     0.65},
    {"volcano2.mid",
     61,
     kPhrygian,
     120,
     5,
     480,
     {0, 1, 0, 6},
     {5, 1, 6, 0},
     19,
     94,
     39,
     Texture::kPad,
     Bass::kRootFifth,
     Drums::kTribal,
     0.5},
    {"boutit peaks.mid",
     65,
     kMinor,
     84,
     4,
     480,
     {0, 3, 5, 4},
     {2, 5, 6, 4},
     68,
     49,
     42,
     Texture::kPad,
     Bass::kDownbeat,
     Drums::kSoft,
     0.45},
}};

// A raw MIDI message waiting to be delta-encoded; Encode orders events by tick, then by order, and
// keeps insertion order among equals.
struct Event {
  uint32_t tick;
  int order;  // note-offs before everything else at the same tick
  std::vector<uint8_t> data;
};

class Track {
 public:
  // Key is clamped to 0..127 and velocity to 1..127, because a note-on with velocity 0 would act
  // as a note-off. The note-off goes at tick + dur with order 0, so a note ending on the same tick
  // as a new note on the same key is released first.
  void Note(uint32_t tick, uint32_t dur, int ch, int key, int vel) {
    key = std::clamp(key, 0, 127);
    vel = std::clamp(vel, 1, 127);
    events_.push_back(
        {tick,
         1,
         {static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(key), static_cast<uint8_t>(vel)}});
    events_.push_back(
        {tick + dur, 0, {static_cast<uint8_t>(0x80 | ch), static_cast<uint8_t>(key), 64}});
  }
  // Program changes sit at tick 0 with order 1, so they follow any note-offs at 0 but come before
  // notes added later for that tick.
  void Program(int ch, int program) {
    events_.push_back(
        {0, 1, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(program & 127)}});
  }
  // A meta event is 0xFF, the type byte, the body length as a variable-length number, then the
  // body.
  void Meta(uint32_t tick, uint8_t type, std::vector<uint8_t> body) {
    std::vector<uint8_t> d{0xFF, type};
    PutVarLen(d, static_cast<uint32_t>(body.size()));
    d.insert(d.end(), body.begin(), body.end());
    events_.push_back({tick, 1, d});
  }
  // Meta type 0x03 is the track name.
  void Name(const std::string& name) { Meta(0, 0x03, {name.begin(), name.end()}); }

  // Sorts the event list in place, then writes each event's full status and data after its delta
  // from the previous event, so no running status is used. The length written after "MTrk" is the
  // body only, in four big-endian bytes.
  std::vector<uint8_t> Encode(uint32_t endTick) {
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
      return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
    });
    std::vector<uint8_t> body;
    uint32_t now = 0;
    for (const Event& e : events_) {
      PutVarLen(body, e.tick - now);
      now = e.tick;
      body.insert(body.end(), e.data.begin(), e.data.end());
    }
    // End of track exactly at the loop length, so the piece repeats in time.
    PutVarLen(body, endTick > now ? endTick - now : 0);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    std::vector<uint8_t> out{'M', 'T', 'r', 'k'};
    PutBig(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }

  // Seven bits per byte, most significant group first, with the high bit set on every byte but the
  // last. Example: 480 is 3 × 128 + 96, so it is written as 0x83 0x60. Five bytes hold any 32-bit
  // value.
  static void PutVarLen(std::vector<uint8_t>& out, uint32_t v) {
    std::array<uint8_t, 5> buf{};
    int n = 0;
    buf[static_cast<size_t>(n++)] = v & 0x7F;
    while (v >>= 7) buf[static_cast<size_t>(n++)] = static_cast<uint8_t>(0x80 | (v & 0x7F));
    while (n > 0) out.push_back(buf[static_cast<size_t>(--n)]);
  }
  // Writes the low n bytes of v, most significant first.
  static void PutBig(std::vector<uint8_t>& out, uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }

 private:
  std::vector<Event> events_;
};

// A degree counts scale steps from the tonic at root, so 7 is the tonic an octave up. Ticks are
// absolute from the start of the piece.
struct MelodyNote {
  uint32_t tick, dur;
  int degree;
};

class Composer {
 public:
  // Bar length in ticks is beats × beatTicks, for example 4 × 480 = 1920, or 6 × 240 = 1440 in
  // 6/8.
  Composer(const Piece& p, uint64_t seed) : p_(p), rng_(seed) {
    barTicks_ = static_cast<uint32_t>(p.beats * p.beatTicks);
  }

  // Splits the degree into an octave and a degree from 0 to 6 using floor division. Example:
  // degree −1 gives oct = −((1 + 6) / 7) = −1 and d = 6, so the pitch is root − 12 + mode[6].
  // Degree 9 gives oct 1 and d 2.
  int Pitch(int degree, int octaveShift = 0) const {
    int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int d = degree - oct * 7;
    return p_.root + 12 * (oct + octaveShift) + p_.mode[static_cast<size_t>(d)];
  }

  // A melody over the given chords: chord tones on beats, passing and neighbour notes
  // between them, ending on the tonic when `cadence` is set.
  std::vector<MelodyNote> Melody(const std::vector<int>& chords, uint32_t start, int lift,
                                 bool cadence) {
    std::vector<MelodyNote> out;
    // The shortest note is half a beat: 240 ticks with quarter-note beats and 120 in 6/8. Every
    // start time is a multiple of it.
    const uint32_t unit = static_cast<uint32_t>(p_.beatTicks / 2);
    for (size_t bar = 0; bar < chords.size(); ++bar) {
      uint32_t t = 0;
      const bool last = bar + 1 == chords.size();
      while (t < barTicks_) {
        uint32_t dur;
        // In the second half of a cadence's last bar, one note holds to the bar end, and the test
        // below then makes it land on a tonic-triad tone.
        if (last && cadence && t >= barTicks_ / 2) {
          dur = barTicks_ - t;
        } else {
          double roll = rng_.Uniform();
          // The real chances are 0.6 × busy for one unit, 0.15 for four units, and the rest for
          // two units. With busy 0.5 that gives 30% half beats, 55% whole beats and 15% two-beat
          // notes.
          int units = roll < p_.busy * 0.6 ? 1 : roll < p_.busy ? 2 : roll < 0.85 ? 2 : 4;
          // A note starting half a beat in is always one unit long, so the next note falls back on
          // the beat.
          if (t % static_cast<uint32_t>(p_.beatTicks) != 0) units = 1;  // back onto the beat
          // Notes are clipped at the bar end, so no note crosses into the next bar.
          dur = std::min(unit * static_cast<uint32_t>(units), barTicks_ - t);
        }
        const bool onBeat = t % static_cast<uint32_t>(p_.beatTicks) == 0;
        int chord = chords[bar];
        int target;
        if (last && cadence && t + dur == barTicks_) {
          target = NearestChordTone(0, current_);
        } else if (onBeat) {
          // On a beat, the target moves up to two degrees at random, then snaps to the nearest
          // tone of that bar's chord.
          target = NearestChordTone(chord, current_ + rng_.Below(5) - 2);
        } else {
          // Between beats, the line steps one degree up or down without regard to the chord.
          target = current_ + (rng_.Below(2) ? 1 : -1);
        }
        // Keeps the line within degrees 2..12, shifted by lift. current_ carries over into the
        // next Melody call, so consecutive sections join smoothly.
        current_ = std::clamp(target, 2 + lift, 12 + lift);
        // Notes are placed at absolute ticks, counting from start plus whole bars.
        out.push_back({start + static_cast<uint32_t>(bar) * barTicks_ + t, dur, current_});
        t += dur;
      }
    }
    return out;
  }

  // Searches degrees within four of around for one whose distance above the chord root, modulo 7,
  // is 0, 2 or 4 (a triad tone). Ties go to the lower degree because the scan rises and needs a
  // strictly smaller distance. Since triad tones are at most three steps apart, one always lies
  // within a step. Example: chord 4, around 7: both 6 and 8 are one away, and 6 wins.
  int NearestChordTone(int chord, int around) const {
    int best = around, bestDist = 100;
    for (int d = around - 4; d <= around + 4; ++d) {
      int rel = ((d - chord) % 7 + 7) % 7;
      if ((rel == 0 || rel == 2 || rel == 4) && std::abs(d - around) < bestDist) {
        best = d;
        bestDist = std::abs(d - around);
      }
    }
    return best;
  }

  uint32_t barTicks() const { return barTicks_; }
  // Compose uses this same generator for note velocities and drums, so those draws continue the
  // Melody sequence.
  Rng& rng() { return rng_; }

 private:
  // A reference into the piece table, which must outlive the Composer.
  const Piece& p_;
  Rng rng_;
  uint32_t barTicks_;
  // Starts on degree 7, the tonic one octave above root.
  int current_ = 7;
};

// Every drum hit lasts 60 ticks on the percussion channel.
void DrumHit(Track& t, uint32_t tick, int key, int vel) {
  t.Note(tick, 60, kDrumChannel, key, vel);
}

// Adds one bar of the piece's drum pattern starting at tick bar0. Strong beats and backbeats
// depend on the meter: in 3/4 only beat 0 is strong and there is no backbeat, and in 6/8 beat 3 is
// both. The eighth is always 240 ticks, whatever the beat length.
void DrumBar(Track& t, const Piece& p, uint32_t bar0, int barIndex, bool sectionStart, Rng& r) {
  const uint32_t beat = static_cast<uint32_t>(p.beatTicks);
  const uint32_t eighth = 240;
  // A crash cymbal (key 49) marks the first bar of each section in every style but soft and none.
  if (sectionStart && p.drums != Drums::kSoft && p.drums != Drums::kNone) DrumHit(t, bar0, 49, 100);
  for (int b = 0; b < p.beats; ++b) {
    uint32_t at = bar0 + static_cast<uint32_t>(b) * beat;
    bool strong = b == 0 || (p.beats == 4 && b == 2) || (p.beats == 6 && b == 3);
    bool back = (p.beats == 4 && (b == 1 || b == 3)) || (p.beats == 5 && (b == 1 || b == 3)) ||
                (p.beats == 6 && b == 3);
    switch (p.drums) {
      case Drums::kNone:
        break;
      case Drums::kRock:
        if (strong) DrumHit(t, at, 36, 100);
        if (back) DrumHit(t, at, 38, 96);
        DrumHit(t, at, 42, 70);
        DrumHit(t, at + eighth, 42, 55);
        break;
      case Drums::kHeavy:
        DrumHit(t, at, 36, 110);
        if (r.Below(2)) DrumHit(t, at + eighth, 36, 90);
        if (back) DrumHit(t, at, 38, 115);
        DrumHit(t, at, 51, 80);
        DrumHit(t, at + eighth, 51, 70);
        break;
      case Drums::kMarch:
        if (strong) DrumHit(t, at, 36, 90);
        DrumHit(t, at, 38, b % 2 ? 70 : 100);
        DrumHit(t, at + eighth, 38, 60);
        // On the last beat of every fourth bar there is a roll of four snare hits 120 ticks apart,
        // with velocities 70, 80, 90 and 100.
        if (barIndex % 4 == 3 && b == p.beats - 1)
          for (uint32_t k = 0; k < 4; ++k)
            DrumHit(t, at + k * 120, 38, 70 + static_cast<int>(k) * 10);
        break;
      case Drums::kWaltz:
        if (b == 0) {
          DrumHit(t, at, 36, 90);
        } else {
          DrumHit(t, at, 42, 70);
          DrumHit(t, at, 38, 45);
        }
        break;
      case Drums::kLatin: {
        if (b == 0) DrumHit(t, at, 36, 90);
        if (b == 2) DrumHit(t, at + eighth, 36, 75);
        // Each pattern holds one bit per eighth across the first four beats, read from the top bit
        // down. Odd and even bars alternate patterns.
        static constexpr std::array<int, 2> clave{0b10010010, 0b00101000};
        int pattern = clave[static_cast<size_t>(barIndex % 2)];
        for (int e = 0; e < 2; ++e) {
          int step = b * 2 + e;
          if (step < 8 && (pattern >> (7 - step)) & 1)
            DrumHit(t, at + eighth * static_cast<uint32_t>(e), 75, 85);
          // Bongos alternate: key 60 on the beat and 61 on the eighth after, with velocity 50..69.
          DrumHit(t, at + eighth * static_cast<uint32_t>(e), e ? 61 : 60, 50 + r.Below(20));
        }
        // Three maracas hits per beat, at 0, 120 and 360 ticks into it.
        DrumHit(t, at, 70, 40);
        DrumHit(t, at + 120, 70, 30);
        DrumHit(t, at + 360, 70, 30);
        break;
      }
      case Drums::kElectro:
        DrumHit(t, at, 36, 105);
        if (back) DrumHit(t, at, 39, 95);
        DrumHit(t, at + eighth, 46, 60);
        break;
      case Drums::kSwing:
        DrumHit(t, at, 51, b % 2 ? 70 : 85);
        // On odd beats there is an extra ride hit two thirds of the way through, but only when a
        // beat is a quarter note (480 ticks).
        if (p.beatTicks == 480 && b % 2) DrumHit(t, at + 320, 51, 60);
        if (back || (p.beats == 6 && b == 3)) DrumHit(t, at, 44, 60);
        if (b == 0) DrumHit(t, at, 36, 70);
        break;
      case Drums::kTribal:
        if (b == 0) DrumHit(t, at, 41, 100);
        DrumHit(t, at + eighth, r.Below(2) ? 45 : 48, 60 + r.Below(30));
        if (strong) DrumHit(t, at, 36, 85);
        if (b == p.beats - 1) DrumHit(t, at + eighth, 50, 80);
        break;
      case Drums::kSoft:
        if (b == p.beats - 1 || back) DrumHit(t, at, 37, 55);
        DrumHit(t, at, 69, 35);
        if (p.beatTicks == 480) DrumHit(t, at + eighth, 69, 25);
        break;
    }
  }
}

// Builds one Song from a piece: picks the section length, composes the melody, then writes the
// accompaniment bar by bar from the full chord list.
Song Compose(const Piece& p, uint64_t seed) {
  Composer c(p, seed);
  const uint32_t bar = c.barTicks();
  // Bar ticks divided by kPpq gives quarter notes per bar, times seconds per quarter. Example: 4/4
  // at 160 is 1920 / 480 × 60 / 160 = 1.5 s.
  const double secondsPerBar = bar / static_cast<double>(kPpq) * 60.0 / p.tempo;
  // Section length in bars: the A A' B A form should last between 45 and 120 seconds.
  int sectionBars = 8;
  // Takes the first section length in this list whose four sections last 50 to 110 s, or 8 if none
  // does. Example: at 1.5 s per bar, 8 bars give 48 s, which is too short, and 12 bars give 72 s,
  // so 12 is chosen.
  for (int sb : {8, 12, 16, 4, 20, 24}) {
    double len = 4 * sb * secondsPerBar;
    if (len >= 50 && len <= 110) {
      sectionBars = sb;
      break;
    }
  }
  // Repeats the four-bar progression across the section. With cadence set, the last two bars
  // become degrees 4 then 0, which needs at least two bars; every candidate length has at least
  // four.
  auto chordsFor = [&](const std::array<int, 4>& prog, bool cadence) {
    std::vector<int> ch;
    for (int i = 0; i < sectionBars; ++i) ch.push_back(prog[static_cast<size_t>(i % 4)]);
    if (cadence) {
      ch[static_cast<size_t>(sectionBars - 2)] = 4;
      ch[static_cast<size_t>(sectionBars - 1)] = 0;
    }
    return ch;
  };
  const std::vector<int> chA = chordsFor(p.progA, false), chA2 = chordsFor(p.progA, true),
                         chB = chordsFor(p.progB, false);
  // Ticks in one section.
  const uint32_t sec = bar * static_cast<uint32_t>(sectionBars);

  // A, A' (same start, new ending with a cadence), B (higher, new chords), A (cadence).
  std::vector<MelodyNote> a = c.Melody(chA, 0, 0, false);
  // A' copies A shifted one section later, except the notes that start in A's last two bars. Since
  // no note crosses a bar line, nothing is cut in half.
  std::vector<MelodyNote> melody = a;
  const uint32_t keep = sec - 2 * bar;
  for (const MelodyNote& n : a)
    if (n.tick < keep) melody.push_back({n.tick + sec, n.dur, n.degree});
  // The two cadence bars, degrees 4 then 0, get freshly composed melody after each copied A.
  std::vector<int> tail(chA2.end() - 2, chA2.end());
  for (const MelodyNote& n : c.Melody(tail, sec + keep, 0, true)) melody.push_back(n);
  // B is composed over progB with the range raised two degrees.
  for (const MelodyNote& n : c.Melody(chB, 2 * sec, 2, false)) melody.push_back(n);
  // The final section repeats A' the same way: A's opening bars, then a new cadence tail.
  for (const MelodyNote& n : a)
    if (n.tick < keep) melody.push_back({n.tick + 3 * sec, n.dur, n.degree});
  for (const MelodyNote& n : c.Melody(tail, 3 * sec + keep, 0, true)) melody.push_back(n);

  // The accompaniment follows A, A', B, A', so both A-sections after the first end on the cadence
  // chords.
  std::vector<int> chords;
  for (const auto* part : {&chA, &chA2, &chB, &chA2})
    chords.insert(chords.end(), part->begin(), part->end());
  const uint32_t total = sec * 4;

  Track conductor, lead, harmony, bass, drums;
  conductor.Name(p.file);
  // Microseconds per quarter note, sent as three big-endian bytes in meta 0x51. Example: tempo 120
  // gives 500000.
  const uint32_t usPerQuarter = static_cast<uint32_t>(60000000 / p.tempo);
  conductor.Meta(0, 0x51,
                 {static_cast<uint8_t>(usPerQuarter >> 16), static_cast<uint8_t>(usPerQuarter >> 8),
                  static_cast<uint8_t>(usPerQuarter)});
  // The time-signature denominator is a power of two: 3 means eighths (x/8), and 2 means quarters.
  // The last two bytes give 24 MIDI clocks per click and 8 thirty-seconds per quarter.
  const uint8_t denomPow = p.beatTicks == 240 ? 3 : 2;
  conductor.Meta(0, 0x58, {static_cast<uint8_t>(p.beats), denomPow, 24, 8});

  lead.Name("melody");
  lead.Program(0, p.lead);
  Rng& r = c.rng();
  for (const MelodyNote& n : melody) {
    // Each note is shortened to separate repeated notes: by 30 ticks if it is longer than 120,
    // else by 10. The shortest note is 120 ticks, so the length stays positive.
    uint32_t gap = n.dur > 120 ? 30 : 10;
    // Velocity is 84..99, and 8 softer for any note that does not start a bar.
    lead.Note(n.tick, n.dur - gap, 0, c.Pitch(n.degree), 84 + r.Below(16) - (n.tick % bar ? 8 : 0));
  }

  harmony.Name("harmony");
  harmony.Program(1, p.harmony);
  bass.Name("bass");
  bass.Program(2, p.bass);
  const uint32_t beat = static_cast<uint32_t>(p.beatTicks);
  for (size_t i = 0; i < chords.size(); ++i) {
    const uint32_t t0 = static_cast<uint32_t>(i) * bar;
    const int ch = chords[i];
    // The triad sits one octave below the melody's register, and the bass notes two octaves below.
    const std::array<int, 3> triad{c.Pitch(ch, -1), c.Pitch(ch + 2, -1), c.Pitch(ch + 4, -1)};
    const int rootBass = c.Pitch(ch, -2), fifthBass = c.Pitch(ch + 4, -2);
    switch (p.texture) {
      case Texture::kPad:
        for (int k : triad) harmony.Note(t0, bar - 20, 1, k, 52);
        break;
      case Texture::kBlock:
        for (int b = 0; b < p.beats; ++b)
          for (int k : triad)
            harmony.Note(t0 + static_cast<uint32_t>(b) * beat, beat - 60, 1, k, b ? 50 : 62);
        break;
      case Texture::kArpeggio:
        // Steps through root, third, fifth and octave in 240-tick steps, restarting every bar. A
        // 1920-tick bar gets eight steps, and a 1440-tick bar gets six.
        for (uint32_t s = 0; s * 240 < bar; ++s) {
          const std::array<int, 4> seq{triad[0], triad[1], triad[2], triad[0] + 12};
          harmony.Note(t0 + s * 240, 220, 1, seq[s % 4], s % 2 ? 48 : 58);
        }
        break;
      case Texture::kOomPah:
        // Chords sound on the off beats, which are beats 1 and 2 in triple meter and the odd beats
        // otherwise. The bass supplies the downbeats.
        for (int b = 0; b < p.beats; ++b)
          if (b % (p.beats == 3 ? 3 : 2) != 0)
            for (int k : triad)
              harmony.Note(t0 + static_cast<uint32_t>(b) * beat, beat / 2, 1, k, 58);
        break;
      case Texture::kPower:
        // Root, perfect fifth and octave in semitones, whatever the mode, repeated every 240
        // ticks.
        for (uint32_t s = 0; s * 240 < bar; ++s)
          for (int k : {triad[0], triad[0] + 7, triad[0] + 12})
            harmony.Note(t0 + s * 240, 200, 1, k, s % 2 ? 70 : 88);
        break;
    }
    switch (p.bassStyle) {
      case Bass::kRootFifth:
        bass.Note(t0, bar / 2 - 30, 2, rootBass, 90);
        // In triple meter both halves of the bar play the root, and otherwise the second half
        // plays the fifth.
        bass.Note(t0 + bar / 2, bar / 2 - 30, 2, p.beats == 3 ? rootBass : fifthBass, 78);
        break;
      case Bass::kWalking: {
        // The last bar wraps to the first chord, so the walk leads back into the loop. Beat 3
        // approaches the next root from a semitone below. Bars of three beats never reach it, and
        // a fifth beat reuses the root.
        const int next = chords[(i + 1) % chords.size()];
        const std::array<int, 4> walk{rootBass, c.Pitch(ch + 2, -2), fifthBass,
                                      c.Pitch(next, -2) - 1};
        for (int b = 0; b < p.beats; ++b)
          bass.Note(t0 + static_cast<uint32_t>(b) * beat, beat - 40, 2,
                    walk[static_cast<size_t>(b % 4)], 84);
        break;
      }
      case Bass::kDrone:
        // The tonic is held all bar whatever the chord, and on even bars the chord root an octave
        // lower is added for a third of the bar.
        bass.Note(t0, bar - 10, 2, c.Pitch(0, -2), 70);
        if (i % 2 == 0) bass.Note(t0, bar / 3, 2, rootBass - 12, 60);
        break;
      case Bass::kPulse:
        for (uint32_t s = 0; s * 240 < bar; ++s)
          bass.Note(t0 + s * 240, 200, 2, rootBass, s % 2 ? 72 : 92);
        break;
      case Bass::kDownbeat:
        // The root on the downbeat lasts at most two beats, minus 30 ticks.
        bass.Note(t0, std::min(bar, beat * 2) - 30, 2, rootBass, 86);
        break;
    }
  }

  // Every track ends exactly at total, so all parts loop together. The conductor track comes
  // first.
  std::vector<std::vector<uint8_t>> tracks;
  tracks.push_back(conductor.Encode(total));
  tracks.push_back(lead.Encode(total));
  tracks.push_back(harmony.Encode(total));
  tracks.push_back(bass.Encode(total));
  // The drum track is written only for pieces that have drums. Each bar whose index is a multiple
  // of sectionBars counts as a section start.
  if (p.drums != Drums::kNone) {
    drums.Name("drums");
    for (size_t i = 0; i < chords.size(); ++i)
      DrumBar(drums, p, static_cast<uint32_t>(i) * bar, static_cast<int>(i),
              i % static_cast<size_t>(sectionBars) == 0, r);
    tracks.push_back(drums.Encode(total));
  }

  Song song;
  song.file = p.file;
  // Length of one pass in seconds: total ticks in quarter notes times seconds per quarter.
  song.seconds = total / static_cast<double>(kPpq) * 60.0 / p.tempo;
  std::vector<uint8_t>& out = song.bytes;
  // The header chunk: "MThd", length 6, format 1, then the track count and the division as 16-bit
  // big-endian values.
  out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  Track::PutBig(out, static_cast<uint32_t>(tracks.size()), 2);
  Track::PutBig(out, kPpq, 2);
  for (const auto& t : tracks) out.insert(out.end(), t.begin(), t.end());
  return song;
}

}  // namespace

// Each piece gets a distinct seed, formed as consecutive integers times a fixed odd constant,
// which is one-to-one modulo 2^64. Reordering kPieces changes which seed each piece gets.
std::vector<Song> MakeMusic() {
  std::vector<Song> songs;
  uint64_t seed = 0x3E10D1;
  for (const Piece& p : kPieces) songs.push_back(Compose(p, seed++ * 0x9E3779B9ull));
  return songs;
}

}  // namespace assetgen
