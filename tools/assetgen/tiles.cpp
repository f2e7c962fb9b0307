/*
 * Draws every 16 x 16 tile picture for each region palette and both animation frames, and packs
 * them into one sheet. Tile turns a code into a picture: first by code ranges (water edges from
 * 241, dirt edges from 226, fences, rugs, roads), then by a switch over single codes, with Neutral
 * showing the number of any code without a picture. Each call seeds its own Rng from code family
 * and style, and DrawTile hands frame 0 to still codes so both frames match. MakeTileSheet walks
 * style, frame and codes 0 to 255 and places each picture with TileX and TileY. Keyed objects are
 * drawn on white, the sheet's transparent key.
 */
#include "tiles.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "rng.h"

namespace assetgen {
namespace {

// Unpacks a 0xRRGGBB value: H(0xD83030) gives red 216, green 48 and blue 48.
constexpr Rgb H(uint32_t v) {
  return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

constexpr Rgb kWhite{255, 255, 255};  // the tile sheet's transparent key
// Dark outline ink for shapes, masks and keyed objects.
constexpr Rgb kInk{28, 24, 32};
// Base, light and dark triplets shared by the red, green and blue locks, gates and switches.
constexpr Rgb kRed = H(0xD83030), kRedLight = H(0xF87070), kRedDark = H(0x801818);
constexpr Rgb kBlue = H(0x3058E0), kBlueLight = H(0x78A0FC), kBlueDark = H(0x182C88);
constexpr Rgb kGreen = H(0x30B040), kGreenLight = H(0x80E880), kGreenDark = H(0x186020);
constexpr Rgb kGold = H(0xE8C040), kGoldDark = H(0x987420);
// Flame colours, also used by bombs, embers and the flame thrower.
constexpr Rgb kFlameRed = H(0xE04018), kFlameOrange = H(0xF88820), kFlameYellow = H(0xFCE060);

// One region style: the colours every tile picture draws with.
struct Palette {
  // Grass base with a light blade tip and a dark shadow, as Grass uses them; grassDark also forms
  // the edges of Dirt.
  Rgb grass, grassLight, grassDark;
  Rgb soil, soilDark;
  // floorLine is the dark bottom and right edge that Floor draws, and the seam of several floors.
  Rgb floor, floorLine;
  // Wall base with light top-left and dark bottom-right edges, as Wall draws them.
  Rgb wall, wallLight, wallDark;
  Rgb brick, mortar;
  // Water tones, plus the shore sand and foam that Water draws along its edges.
  Rgb water, waterLight, waterDark, shore, foam;
  // Dirt tones; dirtRim borders the Dirt edges and the Hole rim.
  Rgb dirt, dirtDark, dirtRim;
  Rgb wood, woodDark;
  Rgb metal, metalLight, metalDark;
  // The dark inside of holes and traps.
  Rgb hole;
  Rgb leaf, leafDark, trunk;
  // Asphalt and its centre-line dashes.
  Rgb road, roadLine;
  Rgb carpet, carpetLight;
};

// Temperate, sewer/city, cave/volcano, ice/industry, underwater, fortress/desert,
// aerospace/palace.
const std::array<Palette, kStyles> kPalettes{{
    {H(0x4CA83C), H(0x74C850), H(0x2E7A2A), H(0x8A5A2E), H(0x5E3C1E), H(0xB8B0A0), H(0x8C8474),
     H(0x8A8A92), H(0xB4B4BC), H(0x50505A), H(0xA84C34), H(0xC8BCA8), H(0x2C64D0), H(0x6CA4F0),
     H(0x1C3E94), H(0xD8C88C), H(0xE8F4FC), H(0x9C7040), H(0x6C4A28), H(0x4A3018), H(0xB07A40),
     H(0x704818), H(0x9098A4), H(0xC8D0DC), H(0x4C5460), H(0x141018), H(0x2E8C2E), H(0x1A5A1E),
     H(0x6A4422), H(0x4C4C54), H(0xE8D040), H(0xA02C3C), H(0xD8A040)},
    {H(0x5A7A3A), H(0x7A9A4A), H(0x3A5228), H(0x6A5A3E), H(0x463A28), H(0x8C9088), H(0x646A62),
     H(0x5A6660), H(0x7E8A84), H(0x343C38), H(0x6E5E4E), H(0x9A9A88), H(0x3C7A6A), H(0x6CA898),
     H(0x224A40), H(0x8A8C80), H(0xC4DCCC), H(0x6E6248), H(0x4A4030), H(0x2E281C), H(0x8A6A44),
     H(0x54401E), H(0x7C8890), H(0xAAB6BC), H(0x3E464C), H(0x0C100E), H(0x4A7A3A), H(0x2C4C24),
     H(0x54402A), H(0x3E4244), H(0xD8C040), H(0x5C3C5C), H(0xA08850)},
    {H(0x6A5A34), H(0x8C7A44), H(0x463A22), H(0x70402A), H(0x4A2818), H(0x7C6458), H(0x5A463C),
     H(0x6C4434), H(0x946050), H(0x3C2418), H(0x8C3C28), H(0x5A3A30), H(0x24487C), H(0x4C78B4),
     H(0x142C54), H(0x5C4838), H(0xA8C0D8), H(0x7A5034), H(0x52341E), H(0x301C10), H(0x8C5C30),
     H(0x583414), H(0x7C7470), H(0xA89C94), H(0x463E3A), H(0x100806), H(0x4C6A2C), H(0x2E4218),
     H(0x4A2E18), H(0x3C3430), H(0xE09030), H(0x8C2C1C), H(0xE0A040)},
    {H(0xC8DCE4), H(0xF0F8FC), H(0x94B0C0), H(0x8C8478), H(0x5E584E), H(0xA8B0B8), H(0x7C848E),
     H(0x6C7C90), H(0x98A8BC), H(0x3C4858), H(0x7C8494), H(0xB8C0CC), H(0x3C84C0), H(0x8CC4EC),
     H(0x1E5080), H(0xE4ECF0), H(0xFCFCFC), H(0x8C8070), H(0x5E5446), H(0x3A342C), H(0x9C7C5A),
     H(0x5E4A34), H(0x8C9CAC), H(0xC4D0DC), H(0x4A5664), H(0x0C1018), H(0x3C6C5C), H(0x244438),
     H(0x5A4434), H(0x56606A), H(0xF0D040), H(0x3C5C8C), H(0xC0C8D8)},
    {H(0x2C8C74), H(0x4CB494), H(0x1C5E50), H(0x7C7458), H(0x54503C), H(0x6C98A4), H(0x4C7480),
     H(0x3C6484), H(0x5C88A8), H(0x203C58), H(0x4C7C8C), H(0x88B0B8), H(0x1C4CA8), H(0x4C88D8),
     H(0x102C70), H(0xB8B088), H(0xA8E4F4), H(0x8C8058), H(0x5C5438), H(0x3A3420), H(0x6C6C4C),
     H(0x44442C), H(0x6C8C9C), H(0x9CC0CC), H(0x3C5464), H(0x060C1C), H(0x2C9C6C), H(0x186040),
     H(0x3C5C4C), H(0x3C5460), H(0xC8E040), H(0x2C5C7C), H(0x8CD0C8)},
    {H(0xC0A85C), H(0xDCC47C), H(0x8C7840), H(0x9C6C3C), H(0x6C4824), H(0xC8B48C), H(0x9C8864),
     H(0xA88C64), H(0xCCB08C), H(0x6C5434), H(0xB87048), H(0xD8C4A0), H(0x2C8CB0), H(0x6CC0DC),
     H(0x1C5C7C), H(0xE8D8A0), H(0xF0FCFC), H(0xB08850), H(0x7C5C34), H(0x4C381C), H(0xA0743C),
     H(0x684418), H(0x948C80), H(0xC4BCAC), H(0x5C544A), H(0x181008), H(0x6C8C34), H(0x445C20),
     H(0x6C4C28), H(0x6C6054), H(0xF0F0E0), H(0x8C3424), H(0xE8C060)},
    {H(0x58C8A0), H(0x88E4C0), H(0x349074), H(0x9C7C6C), H(0x6C5448), H(0xD8DCE8), H(0xA8ACC4),
     H(0x9CA4C8), H(0xD0D4EC), H(0x5C6490), H(0xB0A0C8), H(0xE4E0F0), H(0x3C7CE8), H(0x8CB8FC),
     H(0x2450B0), H(0xE0DCF0), H(0xF8FCFC), H(0xA08C7C), H(0x70604E), H(0x463A30), H(0xB08C6C),
     H(0x785C44), H(0xA8B4C8), H(0xE0E8F4), H(0x5C6880), H(0x0C0C20), H(0x2CA880), H(0x1C6C54),
     H(0x7C5C48), H(0x4C5068), H(0x80E8FC), H(0x6C3CA0), H(0xE8C858)},
}};

using Mask = std::array<std::array<bool, 16>, 16>;  // [y][x]

// Side bits: kTop is 1 << 0, kLeft 1 << 1, kBottom 1 << 2 and kRight 1 << 3. So Water and Dirt,
// which test 1 << side, also count sides 0 to 3 as top, left, bottom and right.
enum Side { kTop = 1, kLeft = 2, kBottom = 4, kRight = 8 };

// Directions as the game counts them: 0 left, 1 up, 2 right, 3 down. Pictures are drawn
// pointing right and turned.
int QuartersFromRight(int dir) {
  // Quarter turns per direction: left 2, up 3, right 0 and down 1. dir must be 0 to 3.
  constexpr std::array<int, 4> q{2, 3, 0, 1};
  return q[static_cast<size_t>(dir)];
}

// Overwrites every pixel with base shaded by a random offset, Signed() times amp rounded, drawing
// 256 values from r.
void Noise(Image& t, Rgb base, int amp, Rng& r) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      t.Set(x, y, Shade(base, static_cast<int>(std::lround(r.Signed() * amp))));
}

void Grass(Image& t, const Palette& p, Rng& r) {
  Noise(t, p.grass, 7, r);
  // Twelve blades, each a light pixel over a dark one. y below 15 keeps the dark pixel inside the
  // tile.
  for (int i = 0; i < 12; ++i) {
    int x = r.Below(16), y = r.Below(15);
    t.Set(x, y, p.grassLight);
    t.Set(x, y + 1, p.grassDark);
  }
}

void Floor(Image& t, const Palette& p, Rng& r) {
  Noise(t, p.floor, 4, r);
  // Light top and left rows, floorLine bottom and right. The loop order leaves the corners (15, 0)
  // and (0, 15) light.
  for (int i = 0; i < 16; ++i) {
    t.Set(i, 0, Shade(p.floor, 14));
    t.Set(0, i, Shade(p.floor, 14));
    t.Set(i, 15, p.floorLine);
    t.Set(15, i, p.floorLine);
  }
}

void Concrete(Image& t, const Palette& p, Rng& r) {
  // Floor and metal mixed 40%, with ten floorLine specks.
  Noise(t, Mix(p.floor, p.metal, 0.4), 6, r);
  for (int i = 0; i < 10; ++i) t.Set(r.Below(16), r.Below(16), p.floorLine);
}

// Brick courses rowH tall and bricks brickW wide, with every other course offset by half a brick.
void Bricks(Image& t, Rgb brick, Rgb mortar, Rng& r, int rowH = 4, int brickW = 8) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      int row = y / rowH;
      int off = (row % 2) * brickW / 2;
      // Mortar goes on the last row of each course and the last column of each brick. With the
      // defaults, course 0 has mortar at x 7 and 15 and course 1, offset 4, at x 3 and 11.
      bool line = (y % rowH == rowH - 1) || ((x + off) % brickW == brickW - 1);
      t.Set(x, y,
            line ? mortar
                 : Shade(brick, static_cast<int>(r.Signed() * 8) + (y % rowH == 0 ? 14 : 0)));
    }
}

void Wall(Image& t, const Palette& p, Rng& r) {
  Noise(t, p.wall, 6, r);
  // Two courses of big blocks seen from above: solid and raised.
  for (int x = 1; x < 15; ++x) t.Set(x, 7, p.wallDark);
  for (int y = 1; y < 7; ++y) t.Set(5, y, p.wallDark);
  for (int y = 8; y < 15; ++y) t.Set(11, y, p.wallDark);
  t.Fill(0, 0, 16, 1, p.wallLight);
  t.Fill(0, 0, 1, 16, p.wallLight);
  // The dark bottom and right edges come last, so they win over the light edges at the top-right
  // and bottom-left corners.
  t.Fill(0, 14, 16, 2, p.wallDark);
  t.Fill(15, 0, 1, 16, p.wallDark);
}

// Outlines, then fills, a mask. First every unmasked pixel with a masked neighbour, diagonals
// included, becomes outline; then every masked pixel becomes fill.
void PaintMask(Image& t, const Mask& m, Rgb fill, Rgb outline) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      if (m[static_cast<size_t>(y)][static_cast<size_t>(x)]) continue;
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < 16 && ny < 16 &&
              m[static_cast<size_t>(ny)][static_cast<size_t>(nx)])
            near = true;
        }
      if (near) t.Set(x, y, outline);
    }
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (m[static_cast<size_t>(y)][static_cast<size_t>(x)]) t.Set(x, y, fill);
}

// Right-pointing arrow: a shaft in rows 6 to 9 from x 2 to 8, and a head whose half-height is 13 -
// x. The head spans rows 2 to 13 at x 8 and narrows to rows 7 and 8 at the tip, x 13.
Mask ArrowRightMask() {
  Mask m{};
  for (int y = 6; y <= 9; ++y)
    for (int x = 2; x <= 8; ++x) m[static_cast<size_t>(y)][static_cast<size_t>(x)] = true;
  for (int x = 8; x <= 13; ++x) {
    int h = 13 - x;
    for (int y = 7 - h; y <= 8 + h; ++y) m[static_cast<size_t>(y)][static_cast<size_t>(x)] = true;
  }
  return m;
}

// Arrow tile: a one-way floor.
Image Arrow(const Palette& p, int dir, Rng& r) {
  Image t(16, 16);
  // The arrow is drawn pointing right on concrete, and the whole tile, ground included, is then
  // turned.
  Concrete(t, p, r);
  t.Frame(0, 0, 16, 16, p.floorLine);
  PaintMask(t, ArrowRightMask(), kGold, kInk);
  return t.Rotated(QuartersFromRight(dir));
}

// Chevrons that move one half period between the frames.
void Chevrons(Image& t, Rgb c, int shift, int y0, int y1) {
  for (int y = y0; y <= y1; ++y) {
    // d is the distance from the middle row, so each chevron bends back one pixel per row and
    // points right.
    int d = std::abs(y - (y0 + y1) / 2);
    // Four chevrons 8 pixels apart, starting at k -1, so one still reaches the left side of the
    // tile after the shift.
    for (int k = -1; k < 3; ++k) {
      // Example: on the middle row, k 0 with shift 0 gives x 5 and 6. A shift of 4 moves the whole
      // pattern 4 pixels, half the 8-pixel period.
      int x = k * 8 + shift - d + 5;
      t.Set(x, y, c);
      t.Set(x + 1, y, c);
    }
  }
}

Image Conveyor(const Palette& p, int dir, int frame) {
  // Metal rails at top and bottom with a highlight in row 1; the ink belt fills rows 2 to 13.
  Image t(16, 16, p.metalDark);
  t.Fill(0, 0, 16, 2, p.metal);
  t.Fill(0, 14, 16, 2, p.metal);
  t.Fill(0, 1, 16, 1, p.metalLight);
  t.Fill(0, 2, 16, 12, kInk);
  // Rail notches every 4 pixels move 2 pixels per frame.
  for (int x = 0; x < 16; x += 4) {
    t.Set((x + frame * 2) % 16, 0, kInk);
    t.Set((x + frame * 2) % 16, 15, kInk);
  }
  // The chevrons shift 4 pixels per frame on the belt, between rows 4 and 11.
  Chevrons(t, kGold, frame * 4, 4, 11);
  // Drawn moving right, then turned to the code's direction.
  return t.Rotated(QuartersFromRight(dir));
}

// Water with short light ripples on rows 2, 6, 10 and 14, two per row 8 pixels apart, each with a
// dark pixel below its end.
void WaterBase(Image& t, const Palette& p, int frame, Rng& r) {
  Noise(t, p.water, 5, r);
  for (int y = 2; y < 16; y += 4)
    for (int k = 0; k < 2; ++k) {
      // The ripple start moves 4 pixels per frame and wraps at 16. On row 2, frame 0 starts
      // ripples at 10 and 2, and frame 1 at 14 and 6.
      int x0 = (y * 5 + frame * 4 + k * 8) % 16;
      for (int i = 0; i < 3; ++i) t.Set((x0 + i) % 16, y, p.waterLight);
      t.Set((x0 + 3) % 16, y + 1, p.waterDark);
    }
}

Image Rapids(const Palette& p, int dir, int frame, Rng& r) {
  Image t(16, 16);
  // The base always uses frame 0, so only the foam chevrons move.
  WaterBase(t, p, 0, r);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if ((x + y) % 3 == 0) t.Set(x, y, Mix(t.Get(x, y), p.waterDark, 0.4));
  Chevrons(t, p.foam, frame * 4, 3, 12);
  return t.Rotated(QuartersFromRight(dir));
}

void Water(Image& t, const Palette& p, int mask, int frame, Rng& r) {
  // mask is the code minus 241; bit i marks side i (top, left, bottom, right) as shore.
  WaterBase(t, p, frame, r);
  // A fixed-seed generator for the sand, separate from r, so the sand pattern is the same for
  // every water code and frame.
  Rng shoreRng(0x5A0E);
  for (int side = 0; side < 4; ++side) {
    if (!(mask & (1 << side))) continue;
    for (int a = 0; a < 16; ++a)
      for (int d = 0; d < 4; ++d) {
        // Depths 0 to 2 from the edge are sand. Depth 3 is foam, whose two shades alternate along
        // the edge and swap each frame.
        Rgb c = d < 3 ? Shade(p.shore, static_cast<int>(shoreRng.Signed() * 10))
                      : (((a + frame) % 2) ? p.foam : Mix(p.foam, p.waterLight, 0.5));
        // Every fifth sand pixel in the innermost sand row is a dark pebble.
        if (d == 2 && a % 5 == 0) c = Shade(p.shore, -30);
        // Maps the position a along the side and the depth d into x and y for the side being
        // drawn.
        int x = 0, y = 0;
        if (side == 0) x = a, y = d;       // top
        if (side == 1) x = d, y = a;       // left
        if (side == 2) x = a, y = 15 - d;  // bottom
        if (side == 3) x = 15 - d, y = a;  // right
        // Shore wins over foam of another side so corners stay solid.
        if (d == 3 && t.Get(x, y) == p.shore) continue;
        t.Set(x, y, c);
      }
  }
}

void Dirt(Image& t, const Palette& p, int mask, Rng& r) {
  // Dirt noise and six speckles, each a dark pixel with a light one to its right. x below 15 keeps
  // the pair inside the tile.
  Noise(t, p.dirt, 9, r);
  for (int i = 0; i < 6; ++i) {
    int x = r.Below(15), y = r.Below(15);
    t.Set(x, y, p.dirtDark);
    t.Set(x + 1, y, Shade(p.dirt, 25));
  }
  for (int side = 0; side < 4; ++side) {
    if (!(mask & (1 << side))) continue;
    for (int a = 0; a < 16; ++a)
      for (int d = 0; d < 4; ++d) {
        // Counting inward, each side in the mask gets two rows of grass, then dirtRim, then a
        // lighter rim row.
        Rgb c = d < 2 ? p.grassDark : (d == 2 ? p.dirtRim : Shade(p.dirtRim, 30));
        // As in Water: top and bottom run along x, left and right along y.
        int x = side == 0 || side == 2 ? a : (side == 1 ? d : 15 - d);
        int y = side == 1 || side == 3 ? a : (side == 0 ? d : 15 - d);
        // Rim rows never overwrite grass from another side, so the corner stays grass where two
        // grass sides meet. With top and left set, the left rim pixel at (3, 0) is kept as the
        // top's grass.
        if (d >= 2 && t.Get(x, y) == p.grassDark) continue;
        t.Set(x, y, c);
      }
  }
}

// Straight-line distance between two colours in RGB space.
double ColourDistance(Rgb a, Rgb b) {
  return std::hypot(a.r - b.r, a.g - b.g, static_cast<double>(a.b - b.b));
}

// Of a few candidate colours, the one that stands out most from the ground.
Rgb Contrasting(Rgb ground, std::initializer_list<Rgb> candidates) {
  // Starts from the first candidate. Only a strictly greater distance replaces it, so the earliest
  // of equally distant colours wins.
  Rgb best = *candidates.begin();
  for (Rgb c : candidates)
    if (ColourDistance(c, ground) > ColourDistance(best, ground)) best = c;
  return best;
}

// Fence bar along one side; upper case codes get wooden fences, lower case iron railings.
void FenceSide(Image& t, const Palette& p, int side, bool wooden, Rgb ground) {
  // The bar is drawn along the top of a white-keyed image, then turned onto the wanted side.
  Image bar(16, 16, kWhite);
  if (wooden) {
    // Picks, from the palette wood, a pale brown and a dark brown, the one that stands out most
    // from the ground colour.
    Rgb wood = Contrasting(ground, {p.wood, H(0xE8D4A8), H(0x5A3818)});
    bar.Fill(0, 0, 16, 3, wood);
    bar.Fill(0, 0, 16, 1, Shade(wood, 30));
    bar.Fill(0, 3, 16, 1, kInk);
    // Three posts, 2 pixels wide, at x 0, 7 and 14, each with a dark top pixel.
    for (int x : {0, 7, 14}) {
      bar.Fill(x, 0, 2, 4, kInk);
      bar.Set(x, 0, Shade(wood, -50));
    }
  } else {
    // The iron rail is chosen the same way, from a light, a dark and a pale grey.
    Rgb rail = Contrasting(ground, {p.metalLight, H(0x303844), H(0xD8DCE4)});
    bar.Fill(0, 0, 16, 4, kInk);
    bar.Fill(0, 0, 16, 2, rail);
    // Balusters every 3 pixels below the rail.
    for (int x = 1; x < 16; x += 3) bar.Fill(x, 2, 1, 1, rail);
  }
  // Quarter turns to reach the side: top 0, right 1, bottom 2 and left 3.
  int q = side == kTop ? 0 : side == kRight ? 1 : side == kBottom ? 2 : 3;
  Image turned = bar.Rotated(q);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (!(turned.Get(x, y) == kWhite)) t.Set(x, y, turned.Get(x, y));
}

// Finds the closed sides of a fence code by which of four letter lists hold its character. 'K' is
// in the left, top and right lists, giving kLeft | kTop | kRight. Lower-case letters repeat the
// upper-case ones.
int FenceClosedSides(int code) {
  static const std::string left = "BEHIKLMbehiklm", top = "AEFGKLNaefgkln",
                           right = "DFHJKMNdfhjkmn", bottom = "CGIJLMNcgijlmn";
  char c = static_cast<char>(code);
  int m = 0;
  if (left.find(c) != std::string::npos) m |= kLeft;
  if (top.find(c) != std::string::npos) m |= kTop;
  if (right.find(c) != std::string::npos) m |= kRight;
  if (bottom.find(c) != std::string::npos) m |= kBottom;
  return m;
}

Image Fence(const Palette& p, int code, Rng& r) {
  Image t(16, 16);
  // Upper-case codes 65 to 78 are wooden fences on grass; lower-case codes 97 to 110 are iron
  // railings on concrete.
  bool wooden = code < 97;
  if (wooden)
    Grass(t, p, r);
  else
    Concrete(t, p, r);
  // The bar colour is judged against the plain base colour of that ground, not its noisy pixels.
  const Rgb ground = wooden ? p.grass : Mix(p.floor, p.metal, 0.4);
  int sides = FenceClosedSides(code);
  // Sides are drawn top, left, bottom, right, so a later bar overlays an earlier one where two
  // meet at a corner.
  for (int s : {kTop, kLeft, kBottom, kRight})
    if (sides & s) FenceSide(t, p, s, wooden, ground);
  return t;
}

// Plain shapes for gates, switches and keyed pictures.
void Block(Image& t, int x, int y, int w, int h, Rgb c, Rgb light, Rgb dark) {
  // Flat box with a light top row and left column, then dark bottom two rows and right column. The
  // dark edges come after the light ones, so dark wins where they cross.
  t.Fill(x, y, w, h, c);
  t.Fill(x, y, w, 1, light);
  t.Fill(x, y, 1, h, light);
  t.Fill(x, y + h - 2, w, 2, dark);
  t.Fill(x + w - 1, y, 1, h, dark);
}

Image Gate(const Palette& p, Rgb c, Rgb light, Rgb dark, bool raised, Rng& r) {
  Image t(16, 16);
  Floor(t, p, r);
  // Raised: a solid bevelled block with grooves every 3 rows.
  if (raised) {
    Block(t, 0, 0, 16, 16, c, light, dark);
    for (int i = 3; i < 13; i += 3) t.Fill(2, i, 12, 1, Mix(c, dark, 0.5));
    t.Frame(0, 0, 16, 16, kInk);
  } else {
    // Lowered: a faint tint of the colour on the floor, with diagonal stripes.
    t.Fill(1, 1, 14, 14, Mix(c, p.floor, 0.55));
    t.Frame(1, 1, 14, 14, dark);
    for (int i = -14; i < 14; i += 4) t.Line(2 + i, 13, 13 + i, 2, Mix(c, p.floor, 0.25));
    // The frame is drawn again because the stripes just drawn cross it.
    t.Frame(1, 1, 14, 14, dark);
  }
  return t;
}

// A round button in a bevelled metal plate, with a three-pixel highlight at its upper left.
Image Switch(const Palette& p, Rgb c, Rgb light, Rgb dark, Rng& r) {
  Image t(16, 16);
  Floor(t, p, r);
  t.Fill(3, 3, 10, 10, p.metalDark);
  t.Bevel(3, 3, 10, 10, p.metalLight, kInk);
  t.Disc(8, 8, 3.6, dark);
  t.Disc(7.6, 7.6, 3.0, c);
  t.Set(6, 6, light);
  t.Set(7, 6, light);
  t.Set(6, 7, light);
  return t;
}

void Digits(Image& t, int code, Rgb c) {
  // Centres the number's text on x 8 at row 6.
  std::string s = std::to_string(code);
  DrawText(t, 8 - TextWidth(s) / 2, 6, s, c);
}

// Fallback picture for codes without their own: a bevelled slab showing the code number, so code 4
// shows 4.
Image Neutral(const Palette& p, int code, Rng& r) {
  Image t(16, 16);
  Rgb base = Mix(p.floor, p.wall, 0.5);
  Noise(t, base, 3, r);
  t.Bevel(0, 0, 16, 16, Shade(base, 24), Shade(base, -34));
  Digits(t, code, Shade(base, -46));
  return t;
}

// A dark pit ringed by dirtRim on grass, with a lighter lip in row 4.
Image Hole(const Palette& p, Rng& r) {
  Image t(16, 16);
  Grass(t, p, r);
  t.Disc(8, 8.5, 7, p.dirtRim);
  t.Disc(8, 9, 6, p.hole);
  for (int x = 3; x < 13; ++x) t.Set(x, 4, Shade(p.hole, 30));
  return t;
}

// Four steps of 4 rows between dark walls. Down gets shades 20, -6, -32 and -58 from the top,
// growing darker; up gets -50, -28, -6 and 16, growing lighter.
Image Stairs(const Palette& p, bool down, Rng& r) {
  Image t(16, 16);
  Noise(t, p.wall, 3, r);
  for (int s = 0; s < 4; ++s) {
    int shade = down ? 20 - s * 26 : -50 + s * 22;
    Rgb c = Shade(p.floor, shade);
    t.Fill(1, s * 4, 14, 3, c);
    t.Fill(1, s * 4 + 3, 14, 1, Shade(c, -40));
  }
  t.Fill(0, 0, 1, 16, p.wallDark);
  t.Fill(15, 0, 1, 16, p.wallDark);
  // Small arrow says which way the stairs lead.
  Mask m{};
  // Row i of the small triangle holds x from 8 - i to 7 + i. Down widens it downward from row 6,
  // and up widens it upward from row 9.
  for (int i = 0; i < 4; ++i)
    for (int x = 8 - i; x <= 7 + i; ++x)
      m[static_cast<size_t>(down ? 6 + i : 9 - i)][static_cast<size_t>(x)] = true;
  PaintMask(t, m, kGold, kInk);
  return t;
}

void Flame(Image& t, double cx, double base, double h, double w, int frame, bool hot) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      double v = (base - (y + 0.5)) / h;  // 0 at the base, 1 at the tip
      if (v < 0 || v > 1) continue;
      // Sway grows with height and shifts with frame and cx, so neighbouring flames do not move
      // together.
      double sway = std::sin(v * 3.0 + frame * 2.2 + cx) * 1.2 * v;
      // The half width tapers from w at the base to 0 at the tip, bulging near mid-height.
      double half = w * (1 - v) * (0.6 + 0.4 * std::sin(v * 3.14));
      double d = std::abs(x + 0.5 - cx - sway);
      if (d > half) continue;
      // The core value mixes distance from the centre line with height; adding 0.01 keeps the
      // division finite where half is 0. On the centre line halfway up, core is 0.35, which is
      // yellow, or pale for hot flames.
      double core = d / (half + 0.01) + v * 0.7;
      Rgb c =
          core < 0.6 ? (hot ? H(0xFCF8D0) : kFlameYellow) : (core < 1.0 ? kFlameOrange : kFlameRed);
      t.Set(x, y, c);
    }
}

Image Fire(const Palette& p, int frame, bool quick, Rng& r) {
  Image t(16, 16);
  // Scorched ground: dirtRim mixed half with ink, plus twelve red embers.
  Noise(t, Mix(p.dirtRim, kInk, 0.5), 8, r);
  for (int i = 0; i < 12; ++i) t.Set(r.Below(16), r.Below(16), kFlameRed);
  // Three flames whose heights change between frames in opposite ways. With h0 11, the left goes
  // from 11 to 9, the right from 9 to 12 and the middle from 12 to 11.
  double h0 = quick ? 14 : 11;
  Flame(t, 4.5, 15.5, h0 - frame * 2, 3.2, frame, quick);
  Flame(t, 11.5, 15.5, h0 - 2 + frame * 3, 3.2, frame + 1, quick);
  Flame(t, 8, 15.5, h0 + 1 - frame, 3.6, frame + 2, quick);
  // Quick fire is taller, pale at the core and has a blue bottom row.
  if (quick)
    for (int x = 0; x < 16; ++x) t.Set(x, 15, H(0x60A0FC));
  return t;
}

Image Tree(const Palette& p, bool twin, Rng& r) {
  Image t(16, 16);
  Grass(t, p, r);
  // One crown: an offset shadow, a trunk below the centre, dark and light leaf discs, and six
  // light specks.
  auto crown = [&](double cx, double cy, double rad) {
    t.Disc(cx + 1, cy + 1.5, rad, Shade(p.grassDark, -20));
    // The trunk is drawn before the leaves, so only the part below the crown shows.
    t.Fill(static_cast<int>(cx) - 1, static_cast<int>(cy + rad) - 2, 2, 4, p.trunk);
    t.Disc(cx, cy, rad, p.leafDark);
    t.Disc(cx - 0.6, cy - 0.6, rad - 1.2, p.leaf);
    for (int i = 0; i < 6; ++i)
      t.Set(static_cast<int>(cx - rad / 2 + r.Below(static_cast<int>(rad))),
            static_cast<int>(cy - rad / 2 + r.Below(static_cast<int>(rad))), Shade(p.leaf, 40));
  };
  // A twin tree puts two smaller crowns on a diagonal.
  if (twin) {
    crown(5, 5.5, 4.5);
    crown(11, 9.5, 4.5);
  } else {
    crown(8, 7, 6.5);
  }
  return t;
}

Image Crate(Rgb wood, Rgb dark, Rng& r) {
  Image t(16, 16);
  Noise(t, wood, 6, r);
  // Plank seams every 4 rows, a diagonal brace with a light edge, and two frames.
  for (int y = 4; y < 16; y += 4) t.Fill(1, y, 14, 1, dark);
  t.Line(2, 2, 13, 13, dark);
  t.Line(2, 3, 12, 13, Shade(wood, 30));
  t.Frame(0, 0, 16, 16, kInk);
  t.Frame(1, 1, 14, 14, Shade(wood, 40));
  return t;
}

Image MetalBox(const Palette& p, Rng& r) {
  Image t(16, 16);
  Noise(t, p.metal, 3, r);
  // Bevelled face, four rivets with highlight and shadow, and a dark slot across the middle.
  Block(t, 0, 0, 16, 16, p.metal, p.metalLight, p.metalDark);
  for (int x : {2, 12})
    for (int y : {2, 12}) {
      t.Set(x, y, p.metalLight);
      t.Set(x + 1, y + 1, p.metalDark);
    }
  t.Fill(4, 7, 8, 2, p.metalDark);
  t.Frame(0, 0, 16, 16, kInk);
  return t;
}

Image Lock(const Palette& p, Rgb c, Rgb light, Rgb dark, Rng& r) {
  Image t(16, 16);
  Wall(t, p, r);
  // Padlock on a wall: a two-ring shackle above an ink-rimmed body with a keyhole.
  t.Ring(8, 6.5, 4, 1.6, kInk);
  t.Ring(8, 6.5, 3.4, 1.0, p.metalLight);
  t.Fill(3, 7, 10, 7, kInk);
  t.Fill(4, 8, 8, 5, c);
  t.Fill(4, 8, 8, 1, light);
  t.Fill(4, 12, 8, 1, dark);
  t.Fill(7, 9, 2, 3, kInk);
  return t;
}

Image Door(const Palette& p, bool open, Rgb leaf, Rgb dark, Rng& r) {
  Image t(16, 16);
  Wall(t, p, r);
  t.Fill(2, 1, 12, 15, kInk);
  // Open: a dark doorway with a lighter threshold and the leaf folded against the left jamb.
  // Closed: the leaf with vertical boards and a gold handle.
  if (open) {
    t.Fill(3, 2, 10, 14, Shade(p.floor, -70));
    t.Fill(3, 12, 10, 4, Shade(p.floor, -30));
    t.Fill(3, 2, 2, 14, dark);  // the leaf, turned against the frame
  } else {
    t.Fill(3, 2, 10, 14, leaf);
    for (int x = 5; x < 13; x += 3) t.Fill(x, 2, 1, 14, dark);
    t.Fill(10, 8, 2, 2, kGold);
  }
  return t;
}

Image Road(const Palette& p, int sides, Rng& r) {
  Image t(16, 16);
  Grass(t, p, r);
  // Each asphalt pixel draws its own random shade, so how much of r is used depends on sides.
  auto asphalt = [&](int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) t.Set(i, j, Shade(p.road, static_cast<int>(r.Signed() * 5)));
  };
  // The centre square is always asphalt; arms reach the edge on each side in sides, and closed
  // sides get a kerb instead.
  asphalt(3, 3, 10, 10);
  if (sides & kTop) asphalt(3, 0, 10, 3);
  if (sides & kBottom) asphalt(3, 13, 10, 3);
  if (sides & kLeft) asphalt(0, 3, 3, 10);
  if (sides & kRight) asphalt(13, 3, 3, 10);
  // Kerbs along the open edges of the asphalt.
  Rgb kerb = Shade(p.floor, 20);
  if (!(sides & kTop)) t.Fill(3, 2, 10, 1, kerb);
  if (!(sides & kBottom)) t.Fill(3, 13, 10, 1, kerb);
  if (!(sides & kLeft)) t.Fill(2, 3, 1, 10, kerb);
  if (!(sides & kRight)) t.Fill(13, 3, 1, 10, kerb);
  auto dash = [&](int x, int y) { t.Set(x, y, p.roadLine); };
  // Centre dashes, 2 pixels wide every 3 pixels, run only along open arms: a top arm marks rows 0,
  // 3 and 6.
  if (sides & kTop)
    for (int y = 0; y < 8; y += 3) {
      dash(7, y);
      dash(8, y);
    }
  if (sides & kBottom)
    for (int y = 9; y < 16; y += 3) {
      dash(7, y);
      dash(8, y);
    }
  if (sides & kLeft)
    for (int x = 0; x < 8; x += 3) {
      dash(x, 7);
      dash(x, 8);
    }
  if (sides & kRight)
    for (int x = 9; x < 16; x += 3) {
      dash(x, 7);
      dash(x, 8);
    }
  return t;
}

// Teleport pad: three rings on an ink disc, with the lit rings alternating by frame.
Image Teleport(const Palette& p, Rgb c, int frame, Rng& r) {
  Image t(16, 16);
  Floor(t, p, r);
  t.Disc(8, 8, 7.5, kInk);
  for (int k = 0; k < 3; ++k) {
    // Rings 0 and 2 are lit on frame 0, and ring 1 on frame 1.
    bool lit = (k + frame) % 2 == 0;
    t.Ring(8, 8, 7 - k * 2.2, 1.2, lit ? Mix(c, H(0xFCFCF0), 0.45) : Mix(c, kInk, 0.45));
  }
  // The centre is pale on frame 0 and takes the pad colour on frame 1.
  t.Disc(8, 8, 1.6, frame ? c : H(0xFCFCF0));
  return t;
}

// Rug piece whose sides carry the border; sides 0 gives a plain middle piece.
Image Rug(const Palette& p, int sides) {
  Image t(16, 16, p.carpet);
  // Lighter pattern on every fourth diagonal.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if ((x + y) % 4 == 0) t.Set(x, y, Shade(p.carpet, 18));
  Rgb border = p.carpetLight;
  // Each bordered side gets a 3-pixel light band and a dark inner line. A later side paints over
  // an earlier one where they meet.
  if (sides & kTop) {
    t.Fill(0, 0, 16, 3, border);
    t.Fill(0, 3, 16, 1, Shade(p.carpet, -40));
  }
  if (sides & kBottom) {
    t.Fill(0, 13, 16, 3, border);
    t.Fill(0, 12, 16, 1, Shade(p.carpet, -40));
  }
  if (sides & kLeft) {
    t.Fill(0, 0, 3, 16, border);
    t.Fill(3, 0, 1, 16, Shade(p.carpet, -40));
  }
  if (sides & kRight) {
    t.Fill(13, 0, 3, 16, border);
    t.Fill(12, 0, 1, 16, Shade(p.carpet, -40));
  }
  // Tassels on the outer edges.
  for (int a = 1; a < 16; a += 3) {
    // Tassels every 3 pixels from 1 along the outer edge of each bordered side.
    if (sides & kTop) t.Set(a, 0, kInk);
    if (sides & kBottom) t.Set(a, 15, kInk);
    if (sides & kLeft) t.Set(0, a, kInk);
    if (sides & kRight) t.Set(15, a, kInk);
  }
  return t;
}

// Keyed objects on the white key: beasts and machines.
Image Beast(int code, int frame) {
  Image t(16, 16, kWhite);
  // Code 2 draws the brute and any other code the bat; Tile passes only 2 or 3.
  if (code == 2) {  // a horned brute, stepping
    Rgb body = H(0x6A8C2C), dark = H(0x38501A);
    t.Disc(8, 8.5, 6, kInk);
    t.Disc(8, 8.5, 5, body);
    t.Disc(7, 7.5, 3, Shade(body, 30));
    t.Fill(3, 1, 2, 4, H(0xE8E0C8));
    t.Fill(11, 1, 2, 4, H(0xE8E0C8));
    t.Fill(5, 6, 2, 2, H(0xF8E040));
    t.Fill(9, 6, 2, 2, H(0xF8E040));
    t.Fill(6, 10, 4, 1, dark);
    // The feet shift one pixel in opposite directions between frames.
    int s = frame ? 1 : -1;
    t.Fill(4 + s, 13, 3, 3, kInk);
    t.Fill(9 - s, 13, 3, 3, kInk);
  } else {  // a winged bat, flapping
    Rgb body = H(0x7C3CA8);
    // The wing tips sit high, at row 2, on frame 1 and low, at row 7, on frame 0.
    int wy = frame ? 2 : 7;
    t.Line(1, wy, 6, 8, kInk);
    t.Line(14, wy, 9, 8, kInk);
    for (int i = 0; i < 5; ++i) {
      // On frame 1 the five wing strokes start from successive rows; on frame 0 they all start at
      // the tip row.
      t.Line(1 + i, wy + (frame ? i : 0), 6, 9, H(0xA060D0));
      t.Line(14 - i, wy + (frame ? i : 0), 9, 9, H(0xA060D0));
    }
    t.Disc(8, 8.5, 3.6, kInk);
    t.Disc(8, 8.5, 2.8, body);
    t.Set(7, 8, H(0xF83030));
    t.Set(9, 8, H(0xF83030));
    t.Set(6, 4, kInk);
    t.Set(10, 4, kInk);
  }
  return t;
}

Image Machine(int code, int frame) {
  Image t(16, 16, kWhite);
  // Lamps are bright on frame 1 and dim on frame 0.
  Rgb lamp = frame ? H(0xF83020) : H(0x802010);
  switch (code) {
    case 5:  // tank turret
      t.Fill(2, 4, 12, 10, kInk);
      t.Fill(3, 5, 10, 8, H(0x5C7C3C));
      t.Fill(1, 3, 3, 12, kInk);
      t.Fill(12, 3, 3, 12, kInk);
      // Tread marks every 2 rows start one row lower on frame 1, so the tracks seem to roll.
      for (int y = 4 + frame; y < 15; y += 2) {
        t.Set(2, y, H(0x8C8C8C));
        t.Set(13, y, H(0x8C8C8C));
      }
      t.Disc(8, 9, 3, H(0x3C5428));
      t.Fill(7, 0, 2, 8, kInk);
      t.Set(8, 9, lamp);
      break;
    case 7:  // spider walker
      for (int i = 0; i < 4; ++i) {
        // Legs alternate lifting by one pixel, with the two sides moving in opposite directions.
        int lift = (i + frame) % 2 ? 1 : -1;
        int y = 4 + i * 3;
        t.Line(0, y + lift, 5, 8, kInk);
        t.Line(15, y - lift, 10, 8, kInk);
      }
      t.Disc(8, 8, 4.5, kInk);
      t.Disc(8, 8, 3.6, H(0x8C6C5C));
      t.Fill(6, 6, 1, 1, lamp);
      t.Fill(9, 6, 1, 1, lamp);
      break;
    case 8:  // drill
      t.Fill(2, 6, 8, 8, kInk);
      t.Fill(3, 7, 6, 6, H(0xE08820));
      for (int x = 10; x < 16; ++x) {
        // The drill bit tapers to the right, and its stripe pattern shifts one step per frame.
        int h = (16 - x) / 2 + 1;
        for (int y = 10 - h; y < 10 + h; ++y)
          t.Set(x, y, ((x + y + frame) % 3 == 0) ? kInk : H(0xB0B0B8));
      }
      t.Set(5, 9, lamp);
      break;
    case 9:  // flame thrower
      t.Disc(7, 9, 5.5, kInk);
      t.Disc(7, 9, 4.5, H(0xB02818));
      t.Fill(11, 8, 4, 3, kInk);
      t.Fill(13, 5 + frame, 3, 2, kFlameOrange);
      t.Fill(14, 8 - frame, 2, 2, kFlameYellow);
      // The pilot light is yellow when the lamp is bright, which is on frame 1.
      t.Set(6, 8, lamp == H(0xF83020) ? kFlameYellow : kFlameOrange);
      break;
    case 10:  // freezer
      t.Fill(3, 3, 10, 11, kInk);
      t.Fill(4, 4, 8, 9, H(0x58C0E0));
      t.Fill(5, 5, 6, 2, H(0xC8F0FC));
      // Three lights at x 6, 8 and 10. Those whose i % 2 equals frame are lit, so the pattern
      // alternates.
      for (int i = 0; i < 3; ++i) t.Set(6 + i * 2, 10, frame == i % 2 ? H(0xE8FCFC) : H(0x1C6C8C));
      t.Fill(7, 0, 2, 3, kInk);
      t.Set(7 + frame, 0, H(0xC8F0FC));
      break;
    case 11:  // cannon emplacement
      t.Disc(8, 10, 5.5, kInk);
      t.Disc(8, 10, 4.5, H(0x5C5C68));
      t.Fill(6, 1, 4, 8, kInk);
      t.Fill(7, 2, 2, 6, H(0x8C8C98));
      if (frame) t.Disc(8, 1.5, 1.5, H(0xB8B8B0));
      t.Set(8, 11, lamp);
      break;
    case 12:  // floating eye
      t.Disc(8, 8, 6.5, kInk);
      t.Disc(8, 8, 5.5, H(0x9C3CC0));
      t.Disc(8, 8, 3.5, H(0xF0E8F0));
      // The pupil looks right on frame 1 and left on frame 0.
      t.Disc(frame ? 9.5 : 6.5, 8, 1.6, kInk);
      break;
    case 13:  // saucer
      t.Fill(1, 7, 14, 4, kInk);
      t.Fill(2, 8, 12, 2, H(0xD8C040));
      t.Disc(8, 7, 3.5, kInk);
      t.Disc(8, 6.5, 2.6, H(0x88D0F0));
      // Four lights alternate red and green and swap each frame.
      for (int i = 0; i < 4; ++i) t.Set(3 + i * 3, 9, (i + frame) % 2 ? H(0xF83020) : H(0x30F050));
      break;
    // Code 26 draws the robot head, whose red eye band moves between x 5 and x 8 with the frame.
    default:  // 26: guard robot head with antenna
      t.Fill(3, 4, 10, 11, kInk);
      t.Fill(4, 5, 8, 9, H(0x3C64C8));
      t.Fill(5, 7, 6, 2, kInk);
      t.Fill(frame ? 8 : 5, 7, 3, 2, H(0xF84848));
      t.Fill(5, 11, 6, 1, H(0x1C3070));
      t.Fill(7, 0, 1, 4, kInk);
      t.Set(7, 0, lamp);
      break;
  }
  return t;
}

// The chest's two 8 x 8 icons, in the top half of code 33.
void ChestIcons(Image& t, const Palette& p, Rng& r) {
  Noise(t, p.floor, 4, r);
  // Top half: grass-toned ground for two 8 x 8 icons, the chest at x 0 to 7 and the flag at x 8 to
  // 15.
  t.Fill(0, 0, 16, 8, Shade(p.grass, -10));
  // item icon: a small treasure chest
  constexpr std::array<std::string_view, 8> kChest{"........", ".oooooo.", "ollllllo", "oggggggo",
                                                   "owwkkwwo", "owwwwwwo", ".oooooo.", "........"};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      char c = kChest[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (c == '.') continue;
      // Letters: o is ink, l the lid highlight, g the gold band, k the dark gold lock and any
      // other letter wood.
      t.Set(x, y,
            c == 'o'   ? kInk
            : c == 'l' ? Shade(p.wood, 35)
            : c == 'g' ? kGold
            : c == 'k' ? kGoldDark
                       : p.wood);
    }
  // SFlag icon: a pennant on a pole
  t.Fill(9, 1, 1, 7, kInk);
  t.Fill(10, 1, 4, 3, kRed);
  t.Fill(10, 1, 4, 1, kRedLight);
  t.Set(13, 3, kRedDark);
  t.Fill(8, 7, 4, 1, p.metalDark);
  // lower half: the marker of an item cell
  t.Fill(0, 8, 16, 8, p.floor);
  t.Bevel(0, 8, 16, 8, Shade(p.floor, 20), p.floorLine);
  DrawText(t, 6, 10, "!", kRedDark);
}

Image Fan(const Palette& p, int frame, Rng& r) {
  Image t(16, 16);
  Concrete(t, p, r);
  t.Disc(8, 8, 7.5, kInk);
  t.Disc(8, 8, 6.5, p.metalDark);
  for (int b = 0; b < 4; ++b) {
    // Four blades a quarter turn apart. Frame 1 turns them by 0.785 radians, an eighth of a turn,
    // so two frames make them spin.
    double a = b * 1.5708 + frame * 0.785;
    for (double d = 1; d < 6.3; d += 0.3) {
      // The blades widen from 0.65 to about 1.4 pixels toward the tip.
      double w = 0.5 + d * 0.15;
      t.Disc(8 + std::cos(a) * d, 8 + std::sin(a) * d, w, p.metalLight);
    }
  }
  t.Disc(8, 8, 1.6, kGold);
  return t;
}

Image Lift(const Palette& p, int frame) {
  Image t(16, 16, p.metalDark);
  Block(t, 0, 0, 16, 16, p.metal, p.metalLight, p.metalDark);
  for (int y = 3; y < 13; y += 3) t.Fill(3, y, 10, 1, p.metalDark);
  t.Frame(0, 0, 16, 16, kInk);
  for (int i = 0; i < 4; ++i) {
    // Corner lights at (2, 2), (13, 2), (2, 13) and (13, 13). The left pair and the right pair
    // take opposite colours and swap them each frame.
    int x = i % 2 ? 13 : 2, y = i / 2 ? 13 : 2;
    t.Set(x, y, (i + frame) % 2 ? kGold : H(0x806020));
  }
  return t;
}

Image Soil(const Palette& p, int wet, Rng& r) {
  Image t(16, 16);
  Noise(t, p.soil, 12, r);
  // Furrows: uneven ridges with clods, not straight boards.
  for (int y = 1; y < 16; y += 4)
    for (int x = 0; x < 16; ++x) {
      // Now and then the furrow line drops one row, and about one pixel in three gets a light clod
      // above it.
      int wobble = (x / 3 + y) % 3 == 0 ? 1 : 0;
      t.Set(x, y + wobble, p.soilDark);
      if (r.Below(3) == 0) t.Set(x, y + wobble - 1, Shade(p.soil, 28));
    }
  for (int i = 0; i < 8; ++i) t.Set(r.Below(16), r.Below(16), Shade(p.soilDark, -20));
  // Puddles grow in number and size with wet: code 23 gives three, 25 two, 24 one and 57 none.
  for (int i = 0; i < wet; ++i) {
    // Puddle centres step through the tile: i 0 at (4, 4), 1 at (9, 11) and 2 at (5, 10).
    double cx = 4 + (i * 5) % 9, cy = 4 + (i * 7) % 8;
    t.Disc(cx, cy, 1.8 + wet * 0.4, p.waterDark);
    t.Disc(cx - 0.5, cy - 0.5, 1.0 + wet * 0.35, p.water);
  }
  return t;
}

Image Bridge(const Palette& p, int wear, Rng& r) {
  Image t(16, 16);
  // The bridge stands over still water, always drawn with frame 0.
  WaterBase(t, p, 0, r);
  // The cracks are seeded by wear alone, so every style gets the same trimmed ends and cracks.
  Rng cracks(0xB41D + static_cast<uint64_t>(wear));
  for (int plank = 0; plank < 5; ++plank) {
    // Five 3-pixel planks at x 1, 4, 7, 10 and 13.
    int x0 = plank * 3 + 1;
    // Worn bridges lose planks: twice misses one, once misses most.
    bool missing =
        (wear == 1 && plank == 3) || (wear == 2 && plank != 0 && plank != 4 && plank != 2);
    if (missing) continue;
    int top = 0, bottom = 16;
    // Each worn plank has its ends trimmed by a random number of rows below 2 + 2 * wear, and gets
    // 2 * wear ink cracks.
    if (wear >= 1) {
      top = cracks.Below(2 + wear * 2);
      bottom = 16 - cracks.Below(2 + wear * 2);
    }
    t.Fill(x0, top, 2, bottom - top, p.wood);
    t.Fill(x0, top, 1, bottom - top, Shade(p.wood, 30));
    t.Fill(x0 + 2, top, 1, bottom - top, p.woodDark);
    if (wear >= 1)
      for (int k = 0; k < wear * 2; ++k)
        t.Set(x0 + cracks.Below(2), top + cracks.Below(bottom - top), kInk);
  }
  return t;
}

Image Tile(int code, int style, int frame) {
  // style must be below kStyles.
  const Palette& p = kPalettes[static_cast<size_t>(style)];
  // A family shares its texture, so its members differ only by their edges.
  const int seedCode = code >= 241 ? 241 : code >= 226 ? 226 : code;
  // The seed comes from the code family and the style, so each style draws different noise.
  Rng r(static_cast<uint64_t>(seedCode) * 7919 + static_cast<uint64_t>(style) * 104729 + 17);
  Image t(16, 16);

  if (code >= 241) {
    // The code's offset from 241 is the shore mask, 0 to 14 for codes up to 255.
    Water(t, p, code - 241, frame, r);
    return t;
  }
  if (code >= 226) {
    // Dirt codes 226 to 240 use their offset, 0 to 14, as the grass-edge mask.
    Dirt(t, p, code - 226, r);
    return t;
  }
  // Fence codes are the character codes of 'A' to 'N' and 'a' to 'n'.
  if ((code >= 65 && code <= 78) || (code >= 97 && code <= 110)) return Fence(p, code, r);
  if (code >= 170 && code <= 178) {
    // Codes 170 to 178 form a 3 x 3 rug in reading order: corners, edges and the borderless
    // centre, 174.
    constexpr std::array<int, 9> rugSides{kTop | kLeft,    kTop,    kTop | kRight,
                                          kLeft,           0,       kRight,
                                          kBottom | kLeft, kBottom, kBottom | kRight};
    return Rug(p, rugSides[static_cast<size_t>(code - 170)]);
  }
  if (code >= 127 && code <= 137) {
    // Codes 127 to 137: a crossing, four T-junctions, four bends, then straight vertical and
    // horizontal roads.
    constexpr std::array<int, 11> roadSides{kTop | kLeft | kBottom | kRight,
                                            kTop | kRight | kBottom,
                                            kLeft | kRight | kBottom,
                                            kLeft | kTop | kBottom,
                                            kLeft | kTop | kRight,
                                            kTop | kLeft,
                                            kTop | kRight,
                                            kLeft | kBottom,
                                            kRight | kBottom,
                                            kTop | kBottom,
                                            kLeft | kRight};
    return Road(p, roadSides[static_cast<size_t>(code - 127)], r);
  }

  switch (code) {
    case 1:
      return Lift(p, frame);
    case 2:
    case 3:
      // Beasts and machines take no palette: they are drawn on the white key and look the same in
      // every style.
      return Beast(code, frame);
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 26:
      return Machine(code, frame);
    case 18:  // Restrict: no items past here
      Floor(t, p, r);
      t.Ring(8, 8, 6.5, 2, kRed);
      t.Line(4, 4, 12, 12, kRed);
      t.Line(4, 3, 12, 11, kRed);
      t.Line(3, 4, 11, 12, kRed);
      return t;
    case 19:  // Event
      Floor(t, p, r);
      t.Disc(8, 8, 5, kGoldDark);
      t.Disc(8, 8, 4, kGold);
      DrawText(t, 7, 6, "!", kInk);
      return t;
    case 20:  // Bomb
      Grass(t, p, r);
      t.Disc(7.5, 9.5, 5, kInk);
      t.Disc(6.5, 8.5, 1.5, H(0x707080));
      t.Line(10, 5, 13, 2, p.wood);
      t.Set(13, 1, kFlameYellow);
      t.Set(14, 2, kFlameOrange);
      return t;
    case 21:  // Hidden Event: looks like grass; the editor still sees the dotted mark
      Grass(t, p, r);
      // Dotted border on every other edge pixel, in grass colours, so it barely shows.
      for (int i = 0; i < 16; i += 2) {
        t.Set(i, 0, p.grassDark);
        t.Set(0, i, p.grassDark);
        t.Set(i + 1, 15, p.grassDark);
        t.Set(15, i + 1, p.grassDark);
      }
      // A small light cross marks the centre.
      t.Set(8, 7, p.grassLight);
      t.Set(7, 8, p.grassLight);
      t.Set(9, 8, p.grassLight);
      t.Set(8, 9, p.grassLight);
      return t;
    case 23:
      return Soil(p, 3, r);
    case 24:
      return Soil(p, 1, r);
    case 25:
      return Soil(p, 2, r);
    case 57:
      return Soil(p, 0, r);
    case 27:  // Mudslick
      Noise(t, Mix(p.soilDark, p.dirt, 0.3), 5, r);
      for (int i = 0; i < 4; ++i) t.Line(1 + i * 4, 14, 4 + i * 4, 2, Shade(p.soil, 40));
      return t;
    case 28:
    case 29:
    case 30:
    case 31:
      // Codes 28 to 31 give directions 0 to 3: left, up, right, down.
      return Conveyor(p, code - 28, frame);
    case 32:  // Warpstone
      Grass(t, p, r);
      t.Disc(8, 9, 6, kInk);
      t.Disc(8, 9, 5, H(0x5C3C9C));
      t.Disc(7, 8, 3, H(0x9C7CE8));
      t.Set(6, 6, H(0xF0E8FC));
      t.Set(7, 6, H(0xF0E8FC));
      return t;
    case 33:
      ChestIcons(t, p, r);
      return t;
    case 34:
      return Tree(p, false, r);
    case 35:
      return Tree(p, true, r);
    case 36:
      return Crate(p.wood, p.woodDark, r);
    case 37:  // Burnt Grass
      Noise(t, Mix(p.grassDark, kInk, 0.6), 8, r);
      for (int i = 0; i < 10; ++i) t.Set(r.Below(16), r.Below(16), H(0x605850));
      return t;
    case 38:  // Statue
      Grass(t, p, r);
      t.Fill(3, 11, 10, 5, kInk);
      t.Fill(4, 12, 8, 3, H(0xA0A0A8));
      t.Disc(8, 3.5, 2.6, H(0x707078));
      t.Disc(8, 3.5, 2.0, H(0xC0C0C8));
      t.Fill(6, 6, 4, 6, H(0xB0B0B8));
      t.Fill(9, 6, 1, 6, H(0x808088));
      return t;
    case 39:  // Bouquet
      Grass(t, p, r);
      for (int i = 0; i < 5; ++i) t.Line(8, 14, 4 + i * 2, 6, p.leafDark);
      for (int i = 0; i < 5; ++i) {
        Rgb c = i % 2 ? H(0xF05080) : H(0xF8E050);
        t.Disc(4.5 + i * 2, 5 + (i % 2) * 1.5, 1.6, c);
      }
      t.Fill(6, 11, 5, 2, kRed);
      return t;
    case 40:
      // Locks in the red, green and blue triplets are codes 40, 41 and 42.
      return Lock(p, kRed, kRedLight, kRedDark, r);
    case 41:
      return Lock(p, kGreen, kGreenLight, kGreenDark, r);
    case 42:
      return Lock(p, kBlue, kBlueLight, kBlueDark, r);
    case 43:
      // Code 43 is the closed wooden door and 45 the open one; code 44 is brick.
      return Door(p, false, p.wood, p.woodDark, r);
    case 45:
      return Door(p, true, p.wood, p.woodDark, r);
    case 44:
      Bricks(t, p.brick, p.mortar, r);
      return t;
    case 46:  // Tile
      Floor(t, p, r);
      t.Fill(0, 7, 16, 1, p.floorLine);
      t.Fill(7, 0, 1, 16, p.floorLine);
      return t;
    case 47:  // Passgate: barrier needing a pass
      Concrete(t, p, r);
      t.Fill(0, 6, 16, 4, kInk);
      for (int x = 0; x < 16; ++x) t.Fill(x, 7, 1, 2, (x / 3) % 2 ? kGold : kInk);
      t.Fill(11, 2, 4, 3, p.metalDark);
      t.Fill(12, 3, 2, 1, H(0x40F060));
      return t;
    case 48:
      Grass(t, p, r);
      return t;
    case 50:  // grass variant: tufts
      Grass(t, p, r);
      for (int x : {3, 10})
        for (int i = -1; i <= 1; ++i) t.Line(x + 2, 11, x + 2 + i * 2, 7, p.grassDark);
      return t;
    case 56:  // grass variant: pebbles
      Grass(t, p, r);
      t.Disc(4, 11, 1.6, H(0x9C9890));
      t.Disc(11, 5, 1.4, H(0x8C8880));
      t.Disc(12, 12, 1.1, H(0xA8A49C));
      return t;
    case 49:
      Wall(t, p, r);
      return t;
    case 51:  // Cliff: a rock face
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          int band = (x + (y / 4) * 3) % 6;
          t.Set(x, y, Shade(Mix(p.soilDark, p.wall, 0.5), band < 2 ? 18 : band < 4 ? 0 : -22));
        }
      t.Fill(0, 0, 16, 2, p.grassDark);
      return t;
    case 52:  // Upgrass: raised grass with its ledge
      Grass(t, p, r);
      t.Fill(0, 12, 16, 4, Mix(p.soilDark, p.wall, 0.4));
      t.Fill(0, 12, 16, 1, p.grassDark);
      t.Fill(0, 15, 16, 1, kInk);
      return t;
    case 53:  // Jump Cliff: only down
      Grass(t, p, r);
      t.Fill(0, 9, 16, 7, Mix(p.soilDark, p.wall, 0.4));
      t.Fill(0, 9, 16, 1, p.grassDark);
      for (int i = 0; i < 4; ++i) t.Line(4 + i, 11 + i, 11 - i, 11 + i, kGold);
      t.Fill(7, 3, 2, 7, kGold);
      return t;
    case 54:  // Flower
      Grass(t, p, r);
      for (auto [x, y] : std::array<std::pair<int, int>, 4>{{{3, 4}, {11, 3}, {6, 11}, {12, 10}}}) {
        t.Set(x, y - 1, H(0xF8F0F0));
        t.Set(x - 1, y, H(0xF8F0F0));
        t.Set(x + 1, y, H(0xF8F0F0));
        t.Set(x, y + 1, H(0xF8F0F0));
        t.Set(x, y, H(0xF8D020));
      }
      return t;
    case 55:  // Stick
      Grass(t, p, r);
      t.Line(3, 12, 12, 4, p.trunk);
      t.Line(4, 12, 13, 4, p.woodDark);
      t.Line(8, 8, 9, 5, p.trunk);
      return t;
    case 58:
      Concrete(t, p, r);
      return t;
    case 59:
      return Hole(p, r);
    case 60:
      return Stairs(p, true, r);
    case 62:
      return Stairs(p, false, r);
    case 61:  // Wood
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          t.Set(x, y, y % 4 == 3 ? p.woodDark : Shade(p.wood, static_cast<int>(r.Signed() * 6)));
      for (int y = 0; y < 16; y += 4) t.Set((y * 3 + 5) % 16, y + 1, p.woodDark);
      return t;
    case 63:  // Sign
      Grass(t, p, r);
      t.Fill(7, 9, 2, 7, p.woodDark);
      t.Fill(1, 2, 14, 8, kInk);
      t.Fill(2, 3, 12, 6, p.wood);
      for (int y = 4; y < 8; y += 2) t.Fill(4, y, 8, 1, p.woodDark);
      return t;
    case 64:  // Curved Mirror
      Floor(t, p, r);
      // The ring is centred on the corner (16, 16), so only a quarter arc shows in the tile.
      t.Ring(16, 16, 13, 3, kInk);
      t.Ring(16, 16, 12, 1.5, H(0xE0E8F0));
      return t;
    case 95:  // Mirror
      Floor(t, p, r);
      // Three parallel diagonals from lower left to upper right; the middle one is the light
      // glass.
      for (int i = 0; i < 3; ++i) t.Line(1 + i, 14, 14, 1 + i, i == 1 ? H(0xE0E8F0) : kInk);
      return t;
    case 79:
      // Gate pairs: the lower code of each pair is lowered and the higher raised, for red 79 and
      // 80, blue 81 and 82, green 83 and 84, and purple 88 and 89.
      return Gate(p, kRed, kRedLight, kRedDark, false, r);
    case 80:
      return Gate(p, kRed, kRedLight, kRedDark, true, r);
    case 81:
      return Gate(p, kBlue, kBlueLight, kBlueDark, false, r);
    case 82:
      return Gate(p, kBlue, kBlueLight, kBlueDark, true, r);
    case 83:
      return Gate(p, kGreen, kGreenLight, kGreenDark, false, r);
    case 84:
      return Gate(p, kGreen, kGreenLight, kGreenDark, true, r);
    case 85:
      return Switch(p, kRed, kRedLight, kRedDark, r);
    case 86:
      return Switch(p, kBlue, kBlueLight, kBlueDark, r);
    case 87:
      return Switch(p, kGreen, kGreenLight, kGreenDark, r);
    case 88:
      return Gate(p, H(0x9C7CC0), H(0xC8B0E8), H(0x5C3C80), false, r);
    case 89:
      return Gate(p, H(0x9C7CC0), H(0xC8B0E8), H(0x5C3C80), true, r);
    case 90:  // Ice
      Noise(t, Mix(H(0xB8E8F8), p.water, 0.12), 3, r);
      // Light streaks every 6 pixels, running from lower left to upper right.
      for (int i = -16; i < 16; i += 6) t.Line(i, 15, i + 15, 0, H(0xF0FCFC));
      t.Frame(0, 0, 16, 16, H(0x90C8E0));
      return t;
    case 91:
      // Bridge wear falls as the code rises: 91 has wear 2, 92 wear 1 and 93 none.
      return Bridge(p, 2, r);
    case 92:
      return Bridge(p, 1, r);
    case 93:
      return Bridge(p, 0, r);
    case 94:
      // Code 94 is ordinary fire and code 141 the quick kind.
      return Fire(p, frame, false, r);
    case 141:
      return Fire(p, frame, true, r);
    case 96:  // Cracked Wall
      Wall(t, p, r);
      t.Line(3, 1, 6, 6, kInk);
      t.Line(6, 6, 5, 10, kInk);
      t.Line(5, 10, 9, 14, kInk);
      t.Line(6, 6, 11, 8, kInk);
      t.Line(11, 8, 13, 12, kInk);
      return t;
    case 111:
      // Codes 111 to 113 are teleports in three colours.
      return Teleport(p, H(0xF0D020), frame, r);
    case 112:
      return Teleport(p, H(0x30D8E8), frame, r);
    case 113:
      return Teleport(p, H(0xE040C8), frame, r);
    case 114:
    case 115:
    case 116:
    case 117:
      // Codes 114 to 117 point left, up, right and down.
      return Arrow(p, code - 114, r);
    case 118:
    case 119:
    case 120:
    case 121:
      // Codes 118 to 121 flow left, up, right and down.
      return Rapids(p, code - 118, frame, r);
    case 122: {  // R Turn: turns the walker clockwise
      Concrete(t, p, r);
      // The ground is saved before the ring is drawn, so the opened quarter can be restored.
      Image ground = t;
      t.Ring(8, 8.5, 6.5, 3, kInk);
      t.Ring(8, 8.5, 6, 2, kGold);
      // Open the top-left quarter; the arrow head at nine o'clock points up: clockwise.
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 8; ++x) t.Set(x, y, ground.Get(x, y));
      Mask m{};
      for (int i = 0; i < 4; ++i)
        for (int x = 3 - i; x <= 4 + i; ++x)
          m[static_cast<size_t>(2 + i)][static_cast<size_t>(std::max(0, x - 1))] = true;
      PaintMask(t, m, kGold, kInk);
      return t;
    }
    case 123:  // Wide Hole
      Noise(t, p.hole, 3, r);
      // Wide hole: a dark pit with a dirt rim along the top edge only.
      t.Fill(0, 0, 16, 3, Shade(p.dirtRim, -10));
      t.Fill(0, 3, 16, 1, Mix(p.dirtRim, p.hole, 0.5));
      return t;
    case 124:  // Trap
      Floor(t, p, r);
      t.Fill(1, 1, 14, 14, p.hole);
      // Spikes every 4 pixels, each a light and a dark stroke meeting at a point.
      for (int x = 2; x < 14; x += 4) {
        t.Line(x, 13, x + 1, 9, H(0xA0A0A8));
        t.Line(x + 2, 13, x + 1, 9, H(0x606068));
      }
      t.Frame(1, 1, 14, 14, kGoldDark);
      return t;
    case 125:  // Clouds: nothing below
      Noise(t, H(0x90C0F0), 2, r);
      t.Disc(5, 5, 3.5, H(0xF0F4F8));
      t.Disc(9, 4, 3, H(0xF0F4F8));
      t.Disc(11, 12, 3.2, H(0xE0E8F0));
      t.Disc(7, 12, 2.4, H(0xE0E8F0));
      return t;
    case 126:  // embers
      Noise(t, Mix(p.dirtRim, kInk, 0.5), 6, r);
      for (int i = 0; i < 14; ++i) {
        int x = r.Below(16), y = r.Below(16);
        // Embers alternate orange and red by index and swap each frame. Their positions come from
        // r, which is seeded the same for both frames.
        t.Set(x, y, ((i + frame) % 2) ? kFlameOrange : kFlameRed);
      }
      return t;
    case 138:    // BDrawer
    case 145: {  // SDrawer
      Noise(t, p.floor, 3, r);
      // The big drawer, 138, fills the full height; the small one, 145, starts at row 4.
      int top = code == 138 ? 0 : 4;
      t.Fill(1, top, 14, 16 - top, kInk);
      t.Fill(2, top + 1, 12, 14 - top, p.wood);
      // Drawer seams every 5 rows, with gold handles 2 rows above each seam.
      for (int y = top + 5; y < 15; y += 5) t.Fill(2, y, 12, 1, p.woodDark);
      for (int y = top + 3; y < 15; y += 5) t.Fill(7, y, 2, 1, kGold);
      return t;
    }
    case 139:  // Pots
      Floor(t, p, r);
      for (auto [x, y] :
           std::array<std::pair<double, double>, 3>{{{4.5, 5}, {11, 5.5}, {7.5, 11}}}) {
        t.Disc(x, y, 3.4, kInk);
        t.Disc(x, y, 2.6, H(0xB86838));
        t.Disc(x, y, 1.2, H(0x3C2010));
      }
      return t;
    case 140:  // StoneBricks
      Bricks(t, Mix(p.wall, p.floor, 0.3), p.wallDark, r, 8, 8);
      return t;
    case 142:  // TinyBricks
      Bricks(t, p.brick, p.mortar, r, 3, 4);
      return t;
    case 143:  // Stone Tile
      Noise(t, Mix(p.floor, p.wall, 0.3), 5, r);
      t.Frame(0, 0, 16, 16, p.floorLine);
      t.Line(0, 9, 15, 6, p.floorLine);
      return t;
    case 144:  // SmallSteps
      for (int s = 0; s < 8; ++s) t.Fill(0, s * 2, 16, 2, Shade(p.floor, s % 2 ? -10 : 14));
      return t;
    case 146:
      return MetalBox(p, r);
    case 147:  // Open DblDoors
    case 148: {
      Wall(t, p, r);
      t.Fill(1, 1, 14, 15, kInk);
      if (code == 147) {
        t.Fill(2, 2, 12, 14, Shade(p.floor, -60));
        t.Fill(2, 2, 2, 14, p.wood);
        t.Fill(12, 2, 2, 14, p.wood);
      } else {
        t.Fill(2, 2, 12, 14, p.wood);
        t.Fill(7, 2, 2, 14, p.woodDark);
        t.Set(6, 9, kGold);
        t.Set(9, 9, kGold);
      }
      return t;
    }
    case 149:    // Octago Tile
    case 152: {  // Octago Stool
      Floor(t, p, r);
      Rgb c = code == 149 ? Shade(p.floor, -20) : p.wood;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          // Octagon test on doubled distances from the tile centre. The tile uses limit 15 and
          // drops pixels where dx + dy exceeds 22; the stool uses 11 and 16. Corner (0, 0) has dx
          // and dy of 15, a sum of 30, so it keeps the floor.
          int dx = std::abs(2 * x - 15), dy = std::abs(2 * y - 15);
          int lim = code == 149 ? 15 : 11;
          if (dx <= lim && dy <= lim && dx + dy <= lim * 3 / 2) t.Set(x, y, c);
        }
      if (code == 152) t.Disc(8, 8, 2, p.woodDark);
      return t;
    }
    case 150:  // Closed Slidedoor
    case 151: {
      Wall(t, p, r);
      t.Fill(1, 1, 14, 15, kInk);
      if (code == 150) {
        t.Fill(2, 2, 12, 14, p.metal);
        t.Fill(7, 2, 2, 14, p.metalDark);
        for (int y = 2; y < 16; y += 4) t.Fill(2, y, 2, 2, kGold);
      } else {
        t.Fill(2, 2, 12, 14, Shade(p.floor, -60));
        t.Fill(2, 2, 2, 14, p.metal);
      }
      return t;
    }
    case 153:  // Stone Stool
      Floor(t, p, r);
      t.Disc(8, 8.5, 5.5, kInk);
      t.Disc(8, 8, 4.6, H(0xA0A0A0));
      t.Disc(7, 7, 2.2, H(0xC0C0C0));
      return t;
    case 154: {  // Medusa Box: a stone box with a watching eye
      Image box = Crate(Mix(p.wall, p.metal, 0.5), p.wallDark, r);
      box.Fill(3, 5, 10, 6, kInk);
      box.Fill(4, 6, 8, 4, H(0x40C060));
      box.Fill(7, 6, 2, 4, H(0xE02020));
      return box;
    }
    case 155: {  // Camera Box
      Image box = MetalBox(p, r);
      box.Disc(8, 8, 4.5, kInk);
      box.Disc(8, 8, 3.2, H(0x2C4CA0));
      box.Disc(7, 7, 1.2, H(0xC0E0FC));
      box.Set(13, 2, H(0xF02020));
      return box;
    }
    case 156:  // SewWall A: pipe
      Bricks(t, p.wall, p.wallDark, r, 4, 8);
      t.Fill(0, 5, 16, 5, kInk);
      t.Fill(0, 6, 16, 3, p.metal);
      t.Fill(0, 6, 16, 1, p.metalLight);
      t.Fill(7, 5, 2, 5, p.metalDark);
      return t;
    case 157:  // SewWall B: grate
      Bricks(t, p.wall, p.wallDark, r, 4, 8);
      t.Fill(3, 3, 10, 10, kInk);
      for (int x = 4; x < 13; x += 2) t.Fill(x, 4, 1, 8, p.metal);
      return t;
    case 158:  // SewWall C: slime drips
      Bricks(t, p.wall, p.wallDark, r, 4, 8);
      for (int x = 1; x < 16; x += 4) t.Fill(x, 0, 2, 3 + (x * 7) % 9, H(0x6CA038));
      return t;
    case 159:  // Elite Bricks
      Bricks(t, Mix(p.brick, p.wallLight, 0.4), kGoldDark, r, 4, 8);
      return t;
    case 160:
      return Rug(p, 0);
    case 161:
      return Door(p, false, H(0x6C2C8C), kGold, r);
    case 162:
      return Door(p, true, H(0x6C2C8C), kGold, r);
    case 163:  // SewFloor
      Noise(t, Mix(p.floor, p.wallDark, 0.4), 6, r);
      for (int y = 3; y < 16; y += 4) t.Fill(0, y, 16, 1, p.wallDark);
      for (int i = 0; i < 3; ++i)
        t.Disc(3 + i * 5, 6 + (i % 2) * 6, 1.5, Mix(p.water, p.floor, 0.4));
      return t;
    case 164:  // Fiveahead: launches five cells on
      Concrete(t, p, r);
      t.Fill(1, 1, 14, 14, kInk);
      t.Fill(2, 2, 12, 12, H(0xC04020));
      for (int i = 0; i < 3; ++i) {
        t.Line(4, 10 - i * 3, 8, 6 - i * 3, kGold);
        t.Line(8, 6 - i * 3, 12, 10 - i * 3, kGold);
      }
      DrawText(t, 7, 10, "5", H(0xFCF0D0));
      return t;
    case 165:  // Carpet Flower: a vase on the carpet
      // Replaces the tile with a plain rug before the vase is drawn.
      t = Rug(p, 0);
      t.Disc(8, 10, 4, kInk);
      t.Disc(8, 10, 3, H(0x3C6CB0));
      t.Disc(5, 5, 2, H(0xF05080));
      t.Disc(10, 4, 2, H(0xF8E050));
      t.Disc(8, 7, 1.5, p.leaf);
      return t;
    case 166:  // Elite Column
      Noise(t, p.floor, 3, r);
      t.Disc(8, 8, 7.5, kInk);
      t.Disc(8, 8, 6.5, H(0xE8E0D0));
      t.Ring(8, 8, 5, 1, kGoldDark);
      t.Disc(6.5, 6.5, 2, H(0xF8F4EC));
      return t;
    case 167:  // Carpet Stool
      t = Rug(p, 0);
      t.Disc(8, 8, 5, kInk);
      t.Disc(8, 8, 4, p.wood);
      t.Disc(8, 8, 2.5, H(0xD8C8A0));
      return t;
    case 168:  // Elite Window
      Bricks(t, Mix(p.brick, p.wallLight, 0.4), kGoldDark, r, 4, 8);
      t.Fill(2, 2, 12, 12, kGoldDark);
      t.Fill(3, 3, 10, 10, H(0x78B8E8));
      t.Fill(8, 3, 1, 10, kGoldDark);
      t.Fill(3, 8, 10, 1, kGoldDark);
      t.Line(4, 6, 6, 4, H(0xE0F4FC));
      return t;
    case 169:  // Carpet Steps
      for (int s = 0; s < 4; ++s) {
        t.Fill(0, s * 4, 16, 4, Shade(p.carpet, 20 - s * 15));
        t.Fill(0, s * 4 + 3, 16, 1, Shade(p.carpet, -50));
      }
      t.Fill(0, 0, 2, 16, p.carpetLight);
      t.Fill(14, 0, 2, 16, p.carpetLight);
      return t;
    case 179: {  // Mirror Block
      Image box = Crate(p.metal, p.metalDark, r);
      box.Fill(2, 2, 12, 12, p.metalDark);
      for (int i = 0; i < 3; ++i)
        box.Line(3 + i, 13, 13, 3 + i, i == 1 ? H(0xF0F4FC) : H(0xA8C0D8));
      return box;
    }
    case 180:
      return Fan(p, frame, r);
    case 186:  // a standing rock pillar
      Grass(t, p, r);
      t.Disc(8, 9, 6.5, kInk);
      t.Disc(8, 9, 5.5, H(0x8C8478));
      t.Disc(6.5, 7, 2.5, H(0xB0A898));
      return t;
    default:
      // Codes with no picture of their own show their number.
      return Neutral(p, code, r);
  }
}

}  // namespace

// Lists exactly the codes whose pictures in Tile read frame. A code left out is drawn with frame 0
// for both frames and stops moving.
bool IsAnimatedTile(int code) {
  if (code >= 241) return true;
  if (code >= 118 && code <= 121) return true;
  if (code >= 28 && code <= 31) return true;
  if (code >= 111 && code <= 113) return true;
  switch (code) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 26:
    case 94:
    case 126:
    case 141:
    case 180:
      return true;
    default:
      return false;
  }
}

// Machine code 5 differs between frames, but grass code 48 is drawn as frame 0 both times.
Image DrawTile(int code, int style, int frame) {
  // Still tiles are drawn once so both frames hold exactly the same picture.
  return Tile(code, style, IsAnimatedTile(code) ? frame : 0);
}

// Column from the code's place in a flat row of 16-pixel cells, wrapping at the sheet width.
int TileX(int code) { return (code * 16) % kTileSheetWidth; }
// Each style takes a 64-pixel band holding two 32-pixel frame bands, and within a frame band the
// code's row of 16 pixels. Code 5, style 1, frame 1 lands at y 64 + 32 + 0 = 96 while the first
// row holds it. Codes stay apart only while all 256 fit in two rows.
int TileY(int code, int style, int frame) {
  return style * 64 + 32 * frame + 16 * ((code * 16) / kTileSheetWidth);
}

// Draws all 256 codes for every style and both frames; still codes are drawn twice with the same
// picture.
Image MakeTileSheet() {
  Image sheet(kTileSheetWidth, kTileSheetHeight);
  for (int s = 0; s < kStyles; ++s)
    for (int f = 0; f < 2; ++f)
      for (int c = 0; c < 256; ++c) {
        Image t = DrawTile(c, s, f);
        sheet.Blit(t, 0, 0, 16, 16, TileX(c), TileY(c, s, f));
      }
  return sheet;
}

}  // namespace assetgen
