// The editor's reading of a map file (chests and signs keep their "@"). A file it reads must read
// the same way in the game (the game's cells are the editor's without the "@"), and a grid it
// reads must write back to bytes that read as the same grid.
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "world/map_file.h"

namespace {
const std::string kName = "fuzz.vmp";

bool Read(std::string_view bytes, CellReading reading, MapCellViews& cells) {
  try {
    ParseMapCells(bytes, reading, kName, cells);
    return true;
  } catch (const MapFileError& e) {
    if (std::string_view(e.what()).rfind(kName, 0) != 0) std::abort();  // the file is named
    return false;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto editor = std::make_unique<MapCellViews>();
  static auto game = std::make_unique<MapCellViews>();
  static auto again = std::make_unique<MapCellViews>();
  static auto grid = std::make_unique<MapGrid>();
  const std::string_view bytes = fuzz::Bytes(data, size);
  const bool editorRead = Read(bytes, CellReading::Editor, *editor);
  const bool gameRead = Read(bytes, CellReading::Game, *game);
  if (editorRead != gameRead) std::abort();
  if (!editorRead) return 0;
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c) {
      const std::string_view e = (*editor)[size_t(r)][size_t(c)];
      if (ToGameForm(e) != (*game)[size_t(r)][size_t(c)]) std::abort();
      (*grid)[size_t(r)][size_t(c)].assign(e);
    }
  if (FirstUnreadableCell(*grid)) return 0;
  const std::string written = SerializeMap(*grid);
  if (!Read(written, CellReading::Editor, *again)) std::abort();
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c)
      if ((*again)[size_t(r)][size_t(c)] != (*grid)[size_t(r)][size_t(c)]) std::abort();
  return 0;
}
