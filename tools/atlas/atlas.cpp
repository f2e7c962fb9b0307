// world_atlas MAPS_DIR OUT.png [--cell N]
//
// One picture of the whole globe for designers and reviewers: every map drawn small at its globe
// cell in the world generator's preview colours, with its number and region name above it; the
// objects that matter (event tiles, chests, gates, locks, passgates, Restricts, warps, stairs,
// teleports, cameras) get a marker a little larger than a cell, and the open crossings between
// neighbouring maps are drawn across the gap between them (blue by sea). N is the pixels per map
// cell (2 by default).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/world/globe.h"
#include "tools/atlas/font.h"
#include "tools/png/png_writer.h"
#include "tools/worldgen/crossings.h"
#include "tools/worldgen/worldgen.h"
#include "world/map_file.h"
#include "world/tile_codes.h"

namespace {

using Colour = std::array<uint8_t, 3>;

// RGB triples for the picture. kGap is the pixel gap between map boxes and also the margin at the
// picture's left and top. kTitle is the height kept for the heading above the first row of boxes.
constexpr Colour kBackground = {24, 24, 32};
constexpr Colour kFrame = {70, 70, 80};
constexpr Colour kText = {240, 240, 240};
constexpr Colour kNumber = {255, 220, 90};
constexpr Colour kLandLink = {255, 240, 160};
constexpr Colour kSeaLink = {80, 140, 255};
constexpr int kGap = 8;
constexpr int kTitle = 30;

// The cells worth a marker larger than a cell: a designer looks for them first.
bool Marked(const std::string& cell) {
  // Only the first byte decides, so a cell whose text carries more after its code is marked by its
  // code alone.
  const uint8_t t = uint8_t(cell[0]);
  switch (t) {
    case kEvent:
    case kHiddenEvent:
    case kChest:
    case kSign:
    case kRestrict:
    case kWarpstone:
    case kUpstair:
    case kDownstair:
    case kYTele:
    case kCTele:
    case kMTele:
    case kCameraBox:
    case kMedusaBox:
    case kRedLock:
    case kGreenLock:
    case kBlueLock:
    case kPassgate:
    case kRedSwitch:
    case kGreenSwitch:
    case kBlueSwitch:
    case kCrackedWall:
      return true;
    default:
      return false;
  }
}

// The name split into lines of at most `width` characters, at blanks where it can.
std::vector<std::string> Wrap(const std::string& name, size_t width) {
  // Words are gathered between blanks, and flushWord moves each finished word onto the current
  // line. For example, "NORTH COAST" at width 8 gives "NORTH", then 5 + 1 + 5 = 11 > 8 pushes it
  // and starts "COAST". A word longer than the width is cut into width-sized pieces, so
  // "ABCDEFGHIJ" at width 4 yields "ABCD", "EFGH" and leaves "IJ" to start the next line.
  std::vector<std::string> lines;
  std::string line, word;
  auto flushWord = [&] {
    if (word.empty()) return;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    while (word.size() > width) {
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (char c : name) {
    if (c == ' ')
      flushWord();
    else
      word += c;
  }
  flushWord();
  // The line still being built when the name ends is kept. Repeated blanks add no empty words, and
  // an empty name gives no lines.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A legend entry pairs a label with a sample cell text; the swatch is filled with that text's
// preview colour.
struct Legend {
  const char* label;
  std::string cell;
};

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path folder, out;
  int scale = 2;
  // The first two plain arguments are the maps folder and the output file. A third plain argument
  // clears the folder, so the usage check below rejects the call. atoi gives 0 for a non-number,
  // which the 1..8 range also rejects.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--cell" && i + 1 < argc) {
      scale = std::atoi(argv[++i]);
    } else if (folder.empty()) {
      folder = a;
    } else if (out.empty()) {
      out = a;
    } else {
      folder.clear();
      break;
    }
  }
  if (folder.empty() || out.empty() || scale < 1 || scale > 8) {
    std::fprintf(stderr, "usage: world_atlas MAPS_DIR OUT.png [--cell 1..8]\n");
    return 2;
  }
  // Every map is read before anything is drawn, so one unreadable map stops the tool with status 1
  // and no picture is written.
  std::vector<std::unique_ptr<MapGrid>> maps(kMapCount);
  try {
    for (int n = 0; n < kMapCount; ++n)
      maps[size_t(n)] =
          std::make_unique<MapGrid>(ReadMapFile(folder / GameMapFileName(n), CellReading::Editor));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "world_atlas: %s\n", e.what());
    return 1;
  }

  using worldgen::kGlobeColumns;
  using worldgen::kGlobeRows;
  // lineChars is how many scale-1 glyph advances fit across a map. The band above each map holds 2
  // pixels of padding, the scale-2 number, 3 pixels, and then each name line at glyph height plus
  // 2. With a 7-pixel glyph and one name line that is 2 + 14 + 3 + 9 = 28 pixels.
  const int mapW = kMapColumns * scale, mapH = kMapRows * scale;
  const size_t lineChars = size_t(mapW / atlas::kAdvance);
  // The longest wrapped name sets the band for every box, so all boxes share one height and the
  // rows line up.
  size_t nameLines = 1;
  for (int n = 0; n < kMapCount; ++n)
    nameLines = std::max(nameLines, Wrap(GetGlobeAreaName(n), lineChars).size());
  const int band = 2 + 2 * atlas::kGlyphHeight + 3 + int(nameLines) * (atlas::kGlyphHeight + 2);
  const int boxW = mapW, boxH = band + mapH;
  // The legend has room for two rows, each a scale-2 glyph height plus 8 pixels.
  const int legendH = 2 * (atlas::kGlyphHeight * 2 + 8);
  const int width = kGap + kGlobeColumns * (boxW + kGap);
  const int height = kTitle + kGap + kGlobeRows * (boxH + kGap) + legendH;
  atlas::Canvas canvas(width, height, kBackground);
  atlas::DrawText(canvas, kGap, 8, "VELMORA - THE GLOBE, 12 ROWS BY 17 COLUMNS", 2, kText);

  auto boxLeft = [&](int column) { return kGap + column * (boxW + kGap); };
  auto boxTop = [&](int row) { return kTitle + kGap + row * (boxH + kGap); };

  for (int r = 0; r < kGlobeRows; ++r)
    for (int c = 0; c < kGlobeColumns; ++c) {
      const int n = kGlobeTable[r][c];
      const MapGrid& g = *maps[size_t(n)];
      const int left = boxLeft(c), top = boxTop(r);
      atlas::DrawText(canvas, left + 1, top + 2, std::to_string(n), 2, kNumber);
      int y = top + 2 + 2 * atlas::kGlyphHeight + 3;
      for (const std::string& line : Wrap(GetGlobeAreaName(n), lineChars)) {
        atlas::DrawText(canvas, left + 1, y, line, 1, kText);
        y += atlas::kGlyphHeight + 2;
      }
      const int mapTop = top + band;
      // A rectangle one pixel larger on every side is filled first; the map cells then cover its
      // inside, leaving a one-pixel frame.
      canvas.Fill(left - 1, mapTop - 1, mapW + 2, mapH + 2, kFrame);
      for (int cy = 0; cy < kMapRows; ++cy)
        for (int cx = 0; cx < kMapColumns; ++cx)
          canvas.Fill(left + cx * scale, mapTop + cy * scale, scale, scale,
                      worldgen::PreviewColour(g[size_t(cy)][size_t(cx)]));
      // Markers are painted after all cells so that their one-pixel overhang on each side is not
      // covered by neighbouring cells. At scale 2 a marker is 4 pixels square, centred on its
      // 2-pixel cell.
      const int mark = scale + 2;
      for (int cy = 0; cy < kMapRows; ++cy)
        for (int cx = 0; cx < kMapColumns; ++cx) {
          const std::string& cell = g[size_t(cy)][size_t(cx)];
          if (Marked(cell))
            canvas.Fill(left + cx * scale - 1, mapTop + cy * scale - 1, mark, mark,
                        worldgen::PreviewColour(cell));
        }
      // The crossings east and south, drawn across the gap to the neighbour.
      for (int side : {2, 3}) {
        const worldgen::Crossing* x = worldgen::CrossingAt(r, c, side);
        if (!x) continue;
        const bool eastWest = side == 2;
        int first = 0, last = 0;
        // CrossingSpan gives the first and last cell along the shared edge: rows for an east–west
        // crossing, columns otherwise. The bar starts just past this box's frame and is kGap - 2
        // pixels deep, so it exactly fills the space between the two frames.
        worldgen::CrossingSpan(*x, eastWest, first, last);
        const Colour link = x->water ? kSeaLink : kLandLink;
        if (eastWest) {
          canvas.Fill(left + mapW + 1, mapTop + first * scale, kGap - 2, (last - first + 1) * scale,
                      link);
        } else {
          canvas.Fill(left + first * scale, mapTop + mapH + 1, (last - first + 1) * scale, kGap - 2,
                      link);
        }
      }
    }

  // The legend: what each colour stands for.
  const Legend legend[] = {
      {"WALL", CodeText(kWall)},
      {"CLIFF", CodeText(kCliff)},
      {"TREE", CodeText(kDoubleTree)},
      {"GRASS", CodeText(kGrass)},
      {"FLOOR", CodeText(kTile)},
      {"DIRT", CodeText(kDirt)},
      {"WATER", CodeText(kWater)},
      {"HOLE", CodeText(kHole)},
      {"ICE", CodeText(kIce)},
      {"WOOD", CodeText(kWood)},
      {"FIRE", CodeText(kBlaze)},
      {"ROAD", CodeText(kRoadHorizontal)},
      {"MOVERS", CodeText(kUConvey)},
      {"EVENT", CodeText(kEvent)},
      {"CHEST", "!0"},
      {"SIGN", "?"},
      {"RESTRICT", CodeText(kRestrict)},
      {"WARP", CodeText(kWarpstone)},
      {"STAIRS", CodeText(kUpstair)},
      {"TELEPORT", CodeText(kYTele)},
      {"CAMERA", CodeText(kCameraBox)},
      {"RED", CodeText(kRedLock)},
      {"GREEN", CodeText(kGreenLock)},
      {"BLUE", CodeText(kBlueLock)},
      {"PASSGATE", CodeText(kPassgate)},
      {"DOOR", CodeText(kClosedDoor)},
      {"CRACKED", CodeText(kCrackedWall)},
      {"BOX", CodeText(kLooseBox)},
  };
  // Entries flow left to right and start a new row when the next one would pass the right edge.
  // Each entry is 18 pixels of swatch and space plus its scale-2 label with 4 pixels of padding.
  // "WALL", for example, takes 18 + (4 * 6 + 4) * 2 = 74 pixels.
  int lx = kGap, ly = height - legendH + 4;
  for (const Legend& l : legend) {
    const int w = 18 + (int(std::string(l.label).size()) * atlas::kAdvance + 4) * 2;
    if (lx + w > width) {
      lx = kGap;
      ly += atlas::kGlyphHeight * 2 + 8;
    }
    canvas.Fill(lx, ly, 14, 14, worldgen::PreviewColour(l.cell));
    atlas::DrawText(canvas, lx + 18, ly, l.label, 2, kText);
    lx += w;
  }
  // The note about links goes 20 pixels after the last legend entry, on that entry's row.
  atlas::DrawText(canvas, lx + 20, ly, "LINKS: OPEN CROSSINGS (BLUE BY SEA)", 2, kLandLink);

  const std::vector<uint8_t> png = EncodePngRgb(canvas.width, canvas.height, canvas.rgb);
  std::ofstream file(out, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  // Checking the stream after the write catches a file that could not be opened as well as a
  // failed write.
  if (!file) {
    std::fprintf(stderr, "world_atlas: cannot write %s\n", out.string().c_str());
    return 1;
  }
  std::printf("world_atlas: %d x %d pixels written to %s\n", canvas.width, canvas.height,
              out.string().c_str());
  return 0;
}
