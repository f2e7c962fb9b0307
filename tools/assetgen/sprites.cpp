/*
 * Draws the game's sprite pictures into Image objects: the character sheet, the effect sheet, the
 * title banner, two loading pictures and square icons. Characters come from 16-row letter art that
 * ArtColour maps through a Look. Figure picks the front, back or side art and mirrors the side art
 * for facing right. The sheet builders reuse Figure for standing, falling and dying frames, and
 * paint explosions, effect bands and wave icons with discs, rings and fills. Many colours pass
 * through Visible so dark tones avoid the keyed range, and random detail comes from Rng objects
 * seeded with fixed constants.
 */
#include "sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "rng.h"

namespace assetgen {
namespace {

// Near-black used for art outlines and unknown art letters. It is also the colour PutScaled
// darkens toward and the replacement colour in Visible.
constexpr Rgb kOutline{24, 24, 32};

// Sprite sheets key out the 16-bit range 0..8: every drawn pixel must stay above it.
Rgb Visible(Rgb c) { return To565(c) <= 8 ? kOutline : c; }

using Art = std::array<std::string_view, 16>;

// '.' transparent, 'o' outline, 's' suit, 'k' skin, 'e' eye, 'g' glove, 'y' belt, 'b' boot.
constexpr Art kFront{
    ".....oooooo.....", "....osssssso....", "...osssssssso...", "...osskkkksso...",
    "...oskekkekso...", "...oskkkkkkso...", "....osskksso....", "..osssssssssso..",
    ".ogssssssssssgo.", ".ogsssyyyysssgo.", ".ogssssssssssgo.", "..oossssssssoo..",
    "...osssssssso...", "...osssoossso...", "...obbbo.obbbo..", "...ooooo.ooooo.."};
// The back view repeats the front rows with the face rows 3 to 6 filled with suit, so no skin or
// eye shows.
constexpr Art kBack{".....oooooo.....", "....osssssso....", "...osssssssso...", "...osssssssso...",
                    "...osssssssso...", "...osssssssso...", "....osssssso....", "..osssssssssso..",
                    ".ogssssssssssgo.", ".ogsssyyyysssgo.", ".ogssssssssssgo.", "..oossssssssoo..",
                    "...osssssssso...", "...osssoossso...", "...obbbo.obbbo..", "...ooooo.ooooo.."};
// Side art faces left: skin and eye sit on the left of the head, and the glove and belt on the
// left of the body. Figure mirrors it for facing right.
constexpr Art kSide{".....oooooo.....", "....osssssso....", "...osssssssso...", "...okkkssssso...",
                    "...oekkssssso...", "...okkkssssso...", "....okkssssso...", "...osssssssso...",
                    "..ogsssssssso...", "..ogssyyyysso...", "...osssssssso...", "...osssssssso...",
                    "....osssssso....", "....osssssso....", "...obbbo.obbo...", "...ooooo.oooo..."};

// The six colours that the art letters s, k, e, g, y and b map to, in that order.
struct Look {
  Rgb suit, skin, eye, glove, belt, boot;
};

// The hero's suit is kSuit, the constant the header shares.
constexpr Look kHero{kSuit,           {236, 188, 148}, {40, 32, 56},
                     {208, 208, 216}, {224, 180, 64},  {112, 68, 40}};
constexpr Look kSentry{{176, 40, 40}, {150, 156, 168}, {252, 224, 64},
                       {96, 96, 108}, {60, 60, 72},    {72, 72, 84}};
// Person gloves use the skin colour, so the hands show bare. The suit colour in the top rows is
// later recoloured as hair.
constexpr Look kPerson{{64, 140, 76},   {232, 184, 140}, {48, 36, 28},
                       {232, 184, 140}, {140, 96, 48},   {96, 60, 36}};

// Maps one art letter to its colour. 'o' and any letter not listed fall to kOutline, and Figure
// never passes '.'.
Rgb ArtColour(char ch, const Look& look) {
  switch (ch) {
    case 's':
      return look.suit;
    case 'k':
      return look.skin;
    case 'e':
      return look.eye;
    case 'g':
      return look.glove;
    case 'y':
      return look.belt;
    case 'b':
      return look.boot;
    default:
      return kOutline;
  }
}

// One 16 x 16 figure facing 0 left, 1 up, 2 right, 3 down.
Image Figure(int facing, const Look& look) {
  // Facings 0 and 2 share the side art, as does any value other than 1 or 3.
  const Art& art = facing == 1 ? kBack : facing == 3 ? kFront : kSide;
  // Pixels for '.' are never set, so they keep the image's default. The sheet code skips Rgb{}
  // pixels as empty.
  Image img(16, 16);
  for (int y = 0; y < 16; ++y) {
    std::string_view row = art[static_cast<size_t>(y)];
    for (int x = 0; x < 16; ++x)
      if (row[static_cast<size_t>(x)] != '.')
        img.Set(x, y, ArtColour(row[static_cast<size_t>(x)], look));
  }
  // Only facing 2 is mirrored, which turns the left-facing side art to face right.
  return facing == 2 ? img.MirroredX() : img;
}

// Copy src scaled about its centre into dst at (dx, dy), darkened toward the hole.
void PutScaled(Image& dst, const Image& src, int dx, int dy, double scale, double dark,
               Rgb tint = {}, double tintAmount = 0) {
  // Loops over destination pixels and maps each one back into src, so shrinking leaves no gaps.
  // Pixels that map outside src stay untouched.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Inverse scale about the centre 8. With scale 0.48, x 0 maps to (0.5 - 8) / 0.48 + 8 = -7.6
      // and is skipped, while x 8 maps to 9.04. Only a band about 4 pixels each side of the centre
      // gets drawn.
      double sx = (x + 0.5 - 8) / scale + 8, sy = (y + 0.5 - 8) / scale + 8;
      if (sx < 0 || sy < 0 || sx >= 16 || sy >= 16) continue;
      Rgb c = src.Get(static_cast<int>(sx), static_cast<int>(sy));
      // Rgb{} counts as transparent in src and is not copied.
      if (c == Rgb{}) continue;
      // The tint is applied first, and the result is then darkened toward kOutline by dark.
      c = Mix(Mix(c, tint, tintAmount), kOutline, dark);
      dst.Set(dx + x, dy + y, Visible(c));
    }
}

// Layout in 16-pixel cells. Columns 0 to 63 hold the four facings of hero, sentry and person in
// rows 0, 16 and 32. Columns 64 to 127 hold seven falling frames per facing and columns 128 to 191
// seven dying frames, one frame per 16-pixel row.
void DrawCharacterSheet(Image& sheet) {
  for (int f = 0; f < 4; ++f) {
    // Kept as its own image because the dying frames reuse this facing.
    Image hero = Figure(f, kHero);
    sheet.Blit(hero, 0, 0, 16, 16, f * 16, 0);
    sheet.Blit(Figure(f, kSentry), 0, 0, 16, 16, f * 16, 16);
    // Only the top three rows are searched for the exact suit colour, so the hood turns to hair
    // while the body keeps its green suit.
    Image person = Figure(f, kPerson);
    // People wear brown hair where the hero has a hood.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 16; ++x)
        if (person.Get(x, y) == kPerson.suit) person.Set(x, y, {120, 72, 36});
    sheet.Blit(person, 0, 0, 16, 16, f * 16, 32);

    // Seven steps of 16 rows fill the sheet's 112-pixel height.
    for (int step = 0; step < 7; ++step) {
      // Falling: spinning, shrinking and darkening into the hole.
      Image spin = Figure((f + step) % 4, kHero);
      // The figure turns one facing per step while it shrinks and darkens. Step 0 is full size and
      // not darkened; step 6 has scale 1 - 0.78 = 0.22 and dark 0.6.
      PutScaled(sheet, spin, 64 + f * 16, step * 16, 1.0 - step * 0.13, step * 0.1);
      // Dying: a red flash, then the body sinks into a heap.
      int cell = 128 + f * 16;
      // Steps 0 and 1 flash red, with tint amounts 0.35 and 0.65.
      if (step < 2) {
        PutScaled(sheet, hero, cell, step * 16, 1.0, 0, {248, 64, 48}, 0.35 + step * 0.3);
      } else if (step < 5) {
        // Steps 2, 3 and 4 squash the body to 0.75, 0.5 and 0.25 of its height.
        double squash = 1.0 - (step - 1) * 0.25;
        for (int y = 0; y < 16; ++y)
          for (int x = 0; x < 16; ++x) {
            // Source row for destination row y, pinned at the feet. With squash 0.5, y 15 reads
            // row 15 and y 8 reads row 1, while y 7 gives -1 and stays empty.
            int sy = static_cast<int>(15 - (15 - y) / squash);
            if (sy < 0) continue;
            Rgb c = hero.Get(x, sy);
            if (c == Rgb{}) continue;
            // The red mix grows with the step: 0.46 at step 2 and 0.62 at step 4.
            sheet.Set(cell + x, step * 16 + y, Visible(Mix(c, {160, 40, 40}, 0.3 + step * 0.08)));
          }
      } else {
        // Steps 5 and 6 draw a heap that shrinks from radius 5 to 4, while the spirit rises from
        // row 6 to row 3.
        Image heap(16, 16);
        heap.Disc(8, 13, step == 5 ? 5 : 4, {120, 40, 40});
        heap.Disc(7, 12.5, step == 5 ? 3 : 2, Mix(kSuit, {120, 40, 40}, 0.5));
        // A small spirit rises from the heap.
        double gy = step == 5 ? 6 : 3;
        heap.Disc(8, gy, 2.2, {200, 208, 232});
        // Outline pixels one to each side of the spirit's centre give it eyes.
        heap.Set(7, static_cast<int>(gy), kOutline);
        heap.Set(9, static_cast<int>(gy), kOutline);
        sheet.Blit(heap, 0, 0, 16, 16, cell, step * 16);
      }
    }
  }
}

Rgb FireRamp(double v) {
  // v 0 (edge, smoke) .. 1 (white-hot core)
  const std::array<Rgb, 5> ramp{Rgb{72, 64, 64}, Rgb{176, 40, 16}, Rgb{240, 120, 24},
                                Rgb{252, 212, 72}, Rgb{252, 248, 220}};
  // Clamping to 0.999 rather than 1 keeps i at most 3, so ramp[i + 1] stays inside the five stops.
  // For example, v 0.6 becomes 2.4 and mixes stop 2 with stop 3 at 0.4.
  v = std::clamp(v, 0.0, 0.999) * 4;
  int i = static_cast<int>(v);
  return Mix(ramp[static_cast<size_t>(i)], ramp[static_cast<size_t>(i + 1)], v - i);
}

// Draws explosion frame k, 0 to 7, into a 48 x 48 cell at x 48k. The eight frames end at x 384,
// where DrawWaves starts.
void DrawExplosion(Image& sheet, int k) {
  // The seed is the same for every frame, and each pixel takes one draw before any test. So each
  // pixel sees the same noise in all eight frames, and only radius, heat and cover change the
  // picture.
  Rng noise(0xE8B105);
  // Radius grows over the first frames, then the fireball breaks up into smoke.
  constexpr std::array<double, 8> radius{6, 11, 16, 20, 22, 23, 23.5, 24};
  constexpr std::array<double, 8> heat{1.0, 1.0, 0.95, 0.85, 0.65, 0.45, 0.3, 0.18};
  constexpr std::array<double, 8> cover{1.0, 1.0, 1.0, 0.95, 0.8, 0.6, 0.4, 0.22};
  const size_t i = static_cast<size_t>(k);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      double n = noise.Uniform();
      double a = std::atan2(y - 23.5, x - 23.5);
      double wobble = 1 + 0.15 * std::sin(a * 5 + k) + 0.1 * std::sin(a * 9 - k * 2);
      // Distance as a fraction of the wobbled radius; d above 1 is outside the fireball.
      double d = std::hypot(x - 23.5, y - 23.5) / (radius[i] * wobble);
      if (d > 1) continue;
      // Pixels nearer the centre survive more often. At frame 7, with cover 0.22, a pixel at d 0.5
      // is kept only when its noise is at most 0.37.
      if (n > cover[i] + (1 - d) * 0.3) continue;
      double v = (1 - d) * heat[i] * 1.2 + n * 0.15;
      sheet.Set(48 * k + x, y, Visible(FireRamp(v)));
    }
}

// Four frames k, each a 16-pixel column at x 16k, in four bands: dust around row 56, flash at 72,
// steam around 84 to 92 and a splat at 104.
void DrawEffects(Image& sheet) {
  for (int k = 0; k < 4; ++k) {
    const int x0 = 16 * k;
    Rng n(static_cast<uint64_t>(0xEFF + k));
    // Band 1: a dust puff opening up.
    for (int j = 0; j < 8; ++j) {
      // Eight puffs about 0.785 radians apart spread from 2 to 6.8 pixels out. They shrink from
      // radius 3 to 1.5 and fade toward grey.
      double a = j * 0.785 + k * 0.2, d = 2 + k * 1.6;
      sheet.Disc(x0 + 8 + std::cos(a) * d, 56 + std::sin(a) * d, 3.0 - k * 0.5,
                 Visible(Mix({200, 184, 150}, {120, 108, 96}, k / 3.0)));
    }
    // Band 2: a star-shaped flash, shrinking.
    double len = 7.5 - k * 1.7;
    for (int j = 0; j < 8; ++j) {
      double a = j * 0.785;
      // Odd rays are 55% as long, so the star has alternate long and short points.
      double l = j % 2 ? len * 0.55 : len;
      for (double t = 0; t < l; t += 0.4)
        sheet.Set(x0 + 8 + static_cast<int>(std::lround(std::cos(a) * t)),
                  72 + static_cast<int>(std::lround(std::sin(a) * t)), {252, 240, 140});
    }
    // The white core shrinks from radius 2.5 to 1 over the four frames.
    sheet.Disc(x0 + 8, 72, 2.5 - k * 0.5, {252, 252, 232});
    // Band 3: steam rising and thinning.
    constexpr std::array<std::array<double, 2>, 4> puffs{{{8, 12}, {5, 9}, {10, 7}, {7, 4}}};
    // Each puff rises 1.5 pixels and loses 0.4 radius per frame, with random sideways jitter
    // scaled by 0.5.
    for (const auto& [px, py] : puffs)
      sheet.Disc(x0 + px + n.Signed() * 0.5, 80 + py - k * 1.5, 2.8 - k * 0.4,
                 Visible(Mix({236, 236, 240}, {132, 136, 148}, k / 3.0)));
    // Band 4: a splat with flying drops.
    sheet.Disc(x0 + 8, 104, 3.5 + k * 0.3, Visible(Mix({232, 64, 32}, {140, 36, 36}, k / 3.0)));
    for (int j = 0; j < 6; ++j) {
      // Six drops about 1.047 radians apart fly outward, from 4 to 7.3 pixels.
      double a = j * 1.047 + 0.3, d = 4 + k * 1.1;
      sheet.Disc(x0 + 8 + std::cos(a) * d, 104 + std::sin(a) * d, 1.2, {248, 140, 40});
    }
  }
}

// Eight wave icons stacked in the 16-pixel column at x 384, with icon i in rows 16i to 16i + 15.
void DrawWaves(Image& sheet) {
  const int x0 = 384;
  // 0 Extinguisher: foam bubbles
  for (auto [x, y, r] : std::array<std::array<double, 3>, 5>{
           {{6, 6, 3}, {10.5, 7, 2.6}, {8, 10.5, 3}, {4, 10, 1.8}, {12, 11, 1.6}}}) {
    sheet.Disc(x0 + x, y, r, {160, 200, 248});
    sheet.Disc(x0 + x - 0.6, y - 0.6, r * 0.6, {240, 248, 252});
  }
  // 1 Shock Wave: yellow ring
  sheet.Ring(x0 + 8, 16 + 8, 7, 2.4, {248, 224, 48});
  sheet.Ring(x0 + 8, 16 + 8, 4.5, 1.2, {252, 248, 180});
  // 2 Napalm: orange blob
  sheet.Disc(x0 + 8, 32 + 8.5, 6, {200, 64, 16});
  sheet.Disc(x0 + 7.5, 32 + 8, 4.5, {248, 136, 32});
  sheet.Disc(x0 + 6.5, 32 + 6.5, 2, {252, 220, 96});
  // 3 Freeze Beam: cyan crystal
  for (int i = 0; i < 3; ++i) {
    double a = i * 1.047;
    for (double t = -7; t <= 7; t += 0.5)
      sheet.Set(x0 + 8 + static_cast<int>(std::lround(std::cos(a) * t)),
                48 + 8 + static_cast<int>(std::lround(std::sin(a) * t)), {120, 232, 248});
  }
  sheet.Disc(x0 + 8, 56, 2.2, {220, 252, 252});
  // 4 Meta Wave: purple swirl
  for (double t = 0; t < 14; t += 0.15)
    sheet.Disc(x0 + 8 + std::cos(t) * t * 0.5, 64 + 8 + std::sin(t) * t * 0.5, 0.9,
               Mix({120, 40, 200}, {232, 160, 252}, t / 14));
  // 5 Ichthyowave: green fish
  sheet.Disc(x0 + 7, 80 + 8, 4.5, {40, 168, 72});
  // The tail is five one-pixel columns of heights 1, 3, 5, 7 and 9, centred on row 88 and stepping
  // right every second column, so it fans open.
  for (int i = 0; i < 5; ++i) sheet.Fill(x0 + 11 + i / 2, 80 + 8 - i, 1, 1 + 2 * i, {40, 168, 72});
  sheet.Disc(x0 + 6, 80 + 7, 2.4, {112, 224, 120});
  sheet.Set(x0 + 4, 80 + 7, kOutline);
  // 6 Heat Beam: red ray with a glowing core
  sheet.Fill(x0 + 0, 96 + 5, 16, 6, {176, 24, 24});
  sheet.Fill(x0 + 0, 96 + 6, 16, 4, {240, 56, 40});
  sheet.Fill(x0 + 0, 96 + 7, 16, 2, {252, 200, 160});
  // 7 boxwave: small grey box
  sheet.Fill(x0 + 4, 112 + 4, 8, 8, kOutline);
  sheet.Fill(x0 + 5, 112 + 5, 6, 6, {150, 150, 160});
  sheet.Fill(x0 + 5, 112 + 5, 6, 1, {200, 200, 208});
}

// Vertical gradient. The mix factor runs from 0 to (height - 1) / height, so the last row stops
// just short of bottom.
void Sky(Image& img, Rgb top, Rgb bottom) {
  for (int y = 0; y < img.height(); ++y)
    img.Fill(0, y, img.width(), 1, Mix(top, bottom, y / static_cast<double>(img.height())));
}

}  // namespace

Image MakeCharacterSheet() {
  // The size matches what DrawCharacterSheet fills: 12 columns and 7 rows of 16-pixel cells.
  Image sheet(192, 112);
  DrawCharacterSheet(sheet);
  return sheet;
}

Image MakeEffectSheet() {
  Image sheet(400, 128);
  // Explosions are drawn first, then the effect bands and the wave icons.
  for (int k = 0; k < 8; ++k) DrawExplosion(sheet, k);
  DrawEffects(sheet);
  DrawWaves(sheet);
  return sheet;
}

Image MakeTitle() {
  Image img(180, 40);
  Sky(img, {20, 28, 72}, {88, 48, 120});
  Rng r(0x717E);
  // Forty stars at random positions from the fixed seed.
  for (int i = 0; i < 40; ++i) img.Set(r.Below(180), r.Below(40), {220, 220, 240});
  // The name in its own 5 x 7 letters: the small sheet font has no room for a good M.
  constexpr std::array<std::array<std::string_view, 7>, 7> kLetters{{
      {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."},
      {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},
      {"#....", "#....", "#....", "#....", "#....", "#....", "#####"},
      {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"},
      {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
      {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"},
      {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},
  }};
  // Each letter is 5 cells of 4 pixels plus one blank cell, so letters advance 24 pixels.
  constexpr int kScale = 4, kAdvance = 6 * kScale;
  // Centres the text. Seven letters span 7 * 24 - 4 = 164 pixels, so x0 is 8; seven rows of 4
  // pixels span 28, so y0 is 6.
  const int x0 = (180 - (7 * kAdvance - kScale)) / 2, y0 = (40 - 7 * kScale) / 2;
  for (size_t l = 0; l < kLetters.size(); ++l)
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        if (kLetters[l][static_cast<size_t>(row)][static_cast<size_t>(col)] != '#') continue;
        const int x = x0 + static_cast<int>(l) * kAdvance + col * kScale, y = y0 + row * kScale;
        // Shadow squares are offset 2 pixels down and right.
        img.Fill(x + 2, y + 2, kScale, kScale, {16, 12, 32});
      }
  // This second pass runs after every shadow is drawn, so no shadow covers part of a neighbouring
  // letter.
  for (size_t l = 0; l < kLetters.size(); ++l)
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        if (kLetters[l][static_cast<size_t>(row)][static_cast<size_t>(col)] != '#') continue;
        // The gold gradient is measured from y0 over the 28-pixel text height, so a given row has
        // the same shade in every letter.
        const int x = x0 + static_cast<int>(l) * kAdvance + col * kScale, y = y0 + row * kScale;
        // Gold, lighter toward the top.
        for (int j = 0; j < kScale; ++j)
          img.Fill(x, y + j, kScale, 1,
                   Mix({252, 236, 140}, {216, 136, 32}, (y + j - y0) / (7.0 * kScale)));
      }
  return img;
}

// Layers are painted back to front: sky, sun, sea from row 58, wave dashes, sand, grass, trunk,
// two crowns and the frame.
Image MakeLoadingSquare() {
  Image img(96, 96);
  Sky(img, {96, 168, 240}, {200, 228, 248});
  img.Disc(72, 20, 9, {252, 236, 150});
  for (int y = 58; y < 96; ++y)
    img.Fill(0, y, 96, 1, Mix({56, 120, 208}, {24, 64, 150}, (y - 58) / 38.0));
  // Wave dashes every 6 rows, each row starting at (y * 7) % 11: row 64 starts at x 8 and row 70
  // at x 6.
  for (int y = 64; y < 96; y += 6)
    for (int x = (y * 7) % 11; x < 96; x += 14) img.Fill(x, y, 5, 1, {150, 200, 248});
  // An island with a tree.
  img.Disc(40, 72, 22, {216, 200, 140});
  // The grass disc is smaller and lower than the sand, so a sand rim shows, widest at the top.
  img.Disc(40, 74, 19, {76, 168, 60});
  img.Fill(38, 40, 4, 24, {106, 68, 34});
  img.Disc(40, 38, 11, {26, 90, 30});
  img.Disc(38, 36, 8, {46, 140, 46});
  img.Frame(0, 0, 96, 96, {24, 24, 40});
  return img;
}

Image MakeLoadingWide() {
  Image img(400, 48);
  Sky(img, {40, 56, 120}, {232, 160, 120});
  // Hills, towers and the sea: the regions of the world in one strip.
  for (int x = 0; x < 400; ++x) {
    // Hill top per column comes from two sine waves, between about row 20 and row 40. The column
    // is filled from there to the bottom.
    int hill = 30 + static_cast<int>(6 * std::sin(x * 0.03) + 4 * std::sin(x * 0.011 + 1));
    img.Fill(x, hill, 1, 48 - hill, {48, 110, 56});
    int sea = 40;
    // Past x 250 the bottom 8 rows become sea, painted over the hills.
    if (x > 250) img.Fill(x, sea, 1, 8, {36, 84, 170});
  }
  for (int k = 0; k < 6; ++k) {
    // Six towers 28 pixels apart, with heights 10, 17, 12, 19, 14 and 21, all based at row 34.
    int x = 60 + k * 28, h = 10 + (k * 7) % 12;
    img.Fill(x, 30 - h, 8, h + 4, {76, 72, 96});
    img.Fill(x + 2, 32 - h, 2, 2, {252, 220, 120});
  }
  img.Disc(330, 14, 7, {252, 240, 200});
  img.Frame(0, 0, 400, 48, {24, 24, 40});
  return img;
}

Image MakeGameIcon(int size) {
  Image img(size, size, {32, 40, 72});
  img.Disc(size / 2.0, size / 2.0, size * 15 / 32.0, {60, 140, 70});
  // The hero fills a small icon; on a large one it keeps three quarters, in whole pixels.
  const int scale = size <= 32 ? std::max(1, size / 16) : size * 3 / 4 / 16;
  const int at = (size - 16 * scale) / 2;
  Image hero = Figure(3, kHero);
  img.Blit(hero, 0, 0, 16, 16, at, at, scale);
  // Border thickness is one pixel per 32 of size, at least one.
  for (int i = 0; i < std::max(1, size / 32); ++i)
    img.Frame(i, i, size - 2 * i, size - 2 * i, {16, 16, 32});
  return img;
}

Image MakeEditorIcon(int size) {
  // Drawn on a 32-unit grid scaled to the icon.
  auto u = [size](double v) { return int(v * size / 32.0 + 0.5); };
  Image img(size, size, {232, 228, 216});
  // Grid lines at units 0, 8, 16 and 24, at least one pixel thick.
  for (int i = 0; i < 32; i += 8) {
    img.Fill(u(i), 0, std::max(1, u(1)), size, {120, 120, 140});
    img.Fill(0, u(i), size, std::max(1, u(1)), {120, 120, 140});
  }
  img.Fill(u(9), u(9), u(7), u(7), {76, 168, 60});
  img.Fill(u(17), u(17), u(7), u(7), {44, 100, 208});
  img.Fill(u(1), u(17), u(7), u(7), {168, 76, 52});
  // The pencil: a yellow shaft and a dark tip.
  for (int t = 0; t < u(3); ++t) img.Line(u(12) + t, u(30), u(30), u(12) + t, {224, 176, 48});
  for (int t = 0; t < std::max(1, u(1)); ++t)
    img.Line(u(11) + t, u(31), u(13) + t, u(29), {40, 40, 48});
  for (int i = 0; i < std::max(1, size / 32); ++i)
    img.Frame(i, i, size - 2 * i, size - 2 * i, {40, 40, 56});
  return img;
}

}  // namespace assetgen
