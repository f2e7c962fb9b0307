// assetgen OUTDIR: writes every picture, sound and music file of the game into OUTDIR.
// assetgen --preview FILE.png OUTDIR: also writes a contact sheet for review by eye.
// assetgen --icons DIR: writes the desktop icons, velmora-N.png and fieldwright-N.png for
// N = 48, 128 and 256.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "image.h"
#include "music.h"
#include "sounds.h"
#include "sprites.h"
#include "tiles.h"

namespace {

using assetgen::Image;
using assetgen::Rgb;

bool Write(const std::filesystem::path& dir, const std::string& name,
           const std::vector<uint8_t>& bytes) {
  // The full path of a failed file goes to stderr, and the caller combines the results.
  if (assetgen::WriteFile((dir / name).string(), bytes)) return true;
  std::fprintf(stderr, "assetgen: cannot write %s\n", (dir / name).string().c_str());
  return false;
}

// Every tile of every style and frame, scaled 2x with its code beneath, then the sprite sheets.
Image ContactSheet(const Image& tiles, const Image& character, const Image& effects) {
  // Each cell holds a tile drawn at 2x (32 pixels) plus a 4-pixel gap across. Its height leaves
  // room for the code label at +34 below the tile. With 256 codes at 32 per row, a block has 8
  // rows under its 12-pixel heading.
  constexpr int kPerRow = 32, kCellW = 36, kCellH = 42, kBlockHead = 12;
  constexpr int kBlockH = kBlockHead + (256 / kPerRow) * kCellH;
  // 4 + 384 + 16 + 800 + 4 = 1208 pixels fits both sprite sheets side by side at 2x. The tile rows
  // need 4 + 32 * 36 = 1156.
  const int width = 4 + 2 * 192 + 16 + 2 * 400 + 4;
  // Leaves room for 14 tile blocks, the headings and the 2x sprite area. That area is 256 rows,
  // following the 128-row height of the effects sheet, which is taller than the 112 rows of the
  // character sheet.
  const int height = 14 * kBlockH + 12 + 2 * 128 + 12 + 8;
  Image sheet(width, height, Rgb{40, 40, 48});
  int y = 4;
  for (int s = 0; s < assetgen::kStyles; ++s)
    for (int f = 0; f < 2; ++f) {
      assetgen::DrawText(sheet, 4, y + 3,
                         "STYLE " + std::to_string(s) + " FRAME " + std::to_string(f),
                         Rgb{240, 220, 120});
      for (int c = 0; c < 256; ++c) {
        // For example, code 33 is in column 1 and row 1, so x0 = 40 and y0 = y + 12 + 42.
        int x0 = 4 + (c % kPerRow) * kCellW, y0 = y + kBlockHead + (c / kPerRow) * kCellH;
        sheet.Blit(tiles, assetgen::TileX(c), assetgen::TileY(c, s, f), 16, 16, x0, y0, 2);
        std::string label = std::to_string(c);
        // Centres the label under the 32-pixel-wide scaled tile.
        assetgen::DrawText(sheet, x0 + 16 - assetgen::TextWidth(label) / 2, y0 + 34, label,
                           Rgb{220, 220, 230});
      }
      y += kBlockH;
    }
  y += 4;
  assetgen::DrawText(sheet, 4, y, "PICME", Rgb{240, 220, 120});
  assetgen::DrawText(sheet, 4 + 2 * 192 + 16, y, "EXPLOSION", Rgb{240, 220, 120});
  y += 8;
  sheet.Blit(character, 0, 0, 192, 112, 4, y, 2);
  sheet.Blit(effects, 0, 0, 400, 128, 4 + 2 * 192 + 16, y, 2);
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  std::string preview;
  std::string outDir;
  // --icons is accepted only as the sole option with its folder. Because of ok &&, the first
  // failed write stops any later writes.
  if (argc == 3 && std::string_view(argv[1]) == "--icons") {
    const std::filesystem::path dir(argv[2]);
    std::error_code ec;
    // The error_code overload does not throw. If the folder cannot be made, that shows up later as
    // a failed write.
    std::filesystem::create_directories(dir, ec);
    bool ok = true;
    for (int size : {48, 128, 256}) {
      const std::string n = std::to_string(size);
      ok = ok &&
           Write(dir, "velmora-" + n + ".png", assetgen::EncodePng(assetgen::MakeGameIcon(size)));
      ok = ok && Write(dir, "fieldwright-" + n + ".png",
                       assetgen::EncodePng(assetgen::MakeEditorIcon(size)));
    }
    return ok ? 0 : 1;
  }
  // A second folder, an unknown option, or --preview with no file clears outDir, and that leads to
  // the usage message.
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--preview" && i + 1 < argc) {
      preview = argv[++i];
    } else if (outDir.empty() && !arg.starts_with("--")) {
      outDir = arg;
    } else {
      outDir.clear();
      break;
    }
  }
  if (outDir.empty()) {
    std::fprintf(stderr, "usage: assetgen [--preview FILE.png] OUTDIR | --icons DIR\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  const std::filesystem::path dir(outDir);

  const Image tiles = assetgen::MakeTileSheet();
  const Image character = assetgen::MakeCharacterSheet();
  const Image effects = assetgen::MakeEffectSheet();
  // The && chain stops at the first file that fails, so the files after it are not written.
  bool ok = Write(dir, "tileset.bmp", assetgen::EncodeBmp(tiles)) &&
            Write(dir, "picme.bmp", assetgen::EncodeBmp(character)) &&
            Write(dir, "explosion.bmp", assetgen::EncodeBmp(effects)) &&
            Write(dir, "title.bmp", assetgen::EncodeBmp(assetgen::MakeTitle())) &&
            Write(dir, "loading_square.bmp", assetgen::EncodeBmp(assetgen::MakeLoadingSquare())) &&
            Write(dir, "loading_wide.bmp", assetgen::EncodeBmp(assetgen::MakeLoadingWide())) &&
            Write(dir, "velmora_icon.bmp", assetgen::EncodeBmp(assetgen::MakeGameIcon())) &&
            Write(dir, "fieldwright_icon.bmp", assetgen::EncodeBmp(assetgen::MakeEditorIcon()));
  for (const assetgen::Sound& s : assetgen::MakeSounds())
    ok = ok && Write(dir, s.file, assetgen::EncodeWav(s.samples, assetgen::kSampleRate));
  for (const assetgen::Song& m : assetgen::MakeMusic()) ok = ok && Write(dir, m.file, m.bytes);
  // The contact sheet is written only if every asset was written. Its path is used as given, not
  // placed under OUTDIR.
  if (ok && !preview.empty())
    ok = assetgen::WriteFile(preview, assetgen::EncodePng(ContactSheet(tiles, character, effects)));
  return ok ? 0 : 1;
}
