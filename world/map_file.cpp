/*
 * Reads, checks and writes map files. ReadFileBytes loads the raw bytes, and ParseMapCells turns
 * them into per-cell views through the header's inline splitters. ReadMapFile then copies those
 * views into an owning MapGrid before the byte buffer is destroyed. Writing runs the other way:
 * SerializeMap concatenates file-form cells, and WriteMapFile replaces the target through a
 * temporary file. Failures surface as MapFileError, whose text ErrorText builds.
 */
#include "world/map_file.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <system_error>
#include <utility>

#include "world/tile_codes.h"

namespace {

std::string Decimal(int value) {
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;  // an int always fits
  return std::string(buf, end);
}

std::string ErrorText(const std::string& file, int line, const std::string& message) {
  std::string text = file;
  if (line > 0) text += ":" + Decimal(line);
  return text + ": " + message;
}

bool IsTextCode(char c) { return c == static_cast<char>(kChest) || c == static_cast<char>(kSign); }

// Carrier cells are exactly two bytes: the code, then the tile under it. These are the same three
// bytes as kCarrierCodes.
bool IsCarrierCode(char c) {
  return c == static_cast<char>(kLooseBox) || c == static_cast<char>(kMirrorBlock) ||
         c == static_cast<char>(kHiddenEvent);
}

constexpr char kTextEnd = '@';

}  // namespace

MapFileError::MapFileError(std::string fileName, int lineNo, const std::string& message)
    : std::runtime_error(ErrorText(fileName, lineNo, message)),
      file(std::move(fileName)),
      line(lineNo) {}

namespace map_file_detail {

void ShortLine(const std::string& file, int lineNo, int cell) {
  throw MapFileError(file, lineNo, "line ends before its 120th cell (cell " + Decimal(cell) + ")");
}

void OpenText(const std::string& file, int lineNo, int column) {
  throw MapFileError(file, lineNo,
                     "text cell at column " + Decimal(column) + " has no closing '@'");
}

void FewLines(const std::string& file, int lines) {
  throw MapFileError(file, 0, "has " + Decimal(lines) + " lines, a map needs 90");
}

}  // namespace map_file_detail

// Assigning each view to the row's std::string copies it, so the returned row no longer depends on
// `line`.
MapRow ParseMapLine(std::string_view line, CellReading reading, const std::string& fileForErrors,
                    int lineNo) {
  MapRow row;
  ForEachLineCell(line, reading, fileForErrors, lineNo,
                  [&row](int column, std::string_view cell) { row[size_t(column)] = cell; });
  return row;
}

std::string_view ReadFileBytes(const std::filesystem::path& file, std::vector<char>& buffer) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) throw MapFileError(file.string(), 0, "cannot open map file");
  // Map files are small: one read normally fills the buffer, a second one finds the end.
  constexpr size_t kChunk = size_t(1) << 16;
  size_t used = 0;
  for (;;) {
    if (buffer.size() < used + kChunk) buffer.resize(used + kChunk);
    const size_t n = std::fread(buffer.data() + used, 1, buffer.size() - used, f);
    used += n;
    // A read that fills the buffer exactly leaves used equal to size, so the loop grows the buffer
    // by another chunk and reads again. Only a short or empty read goes on to check for an error
    // and then for the end of file.
    if (n == 0 || used < buffer.size()) {
      if (std::ferror(f)) {
        std::fclose(f);
        throw MapFileError(file.string(), 0, "cannot read map file");
      }
      if (std::feof(f)) break;
    }
  }
  std::fclose(f);
  // The view points into `buffer`, so it is valid only while the caller keeps that vector alive
  // and unresized.
  return std::string_view(buffer.data(), used);
}

void ParseMapCells(std::string_view bytes, CellReading reading, const std::string& fileForErrors,
                   MapCellViews& cells) {
  ForEachMapCell(bytes, reading, fileForErrors, [&cells](int row, int column, std::string_view c) {
    cells[size_t(row)][size_t(column)] = c;
  });
}

MapGrid ReadMapFile(const std::filesystem::path& file, CellReading reading) {
  std::vector<char> buffer;
  // `bytes` views `buffer`, and every cell view points into `bytes`. The copy loop below must
  // therefore finish before `buffer` is destroyed on return.
  const std::string_view bytes = ReadFileBytes(file, buffer);
  // Views of one map: kept off the stack, like the grid itself.
  auto cells = std::make_unique<MapCellViews>();
  ParseMapCells(bytes, reading, file.string(), *cells);
  MapGrid grid;
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c)
      grid[size_t(r)][size_t(c)].assign((*cells)[size_t(r)][size_t(c)]);
  return grid;
}

std::string SerializeMap(const MapGrid& fileFormCells) {
  std::string out;
  // This size is exact when every cell is one byte: 90 rows of 120 bytes plus CR LF, 10,980 bytes.
  // Carrier and text cells only make the string grow.
  out.reserve(kMapRows * (kMapColumns + 2));
  for (const MapRow& row : fileFormCells) {
    for (const std::string& cell : row) out += cell;
    out += "\r\n";
  }
  return out;
}

void WriteMapFile(const std::filesystem::path& file, const MapGrid& fileFormCells) {
  const std::string name = file.string();
  const std::string bytes = SerializeMap(fileFormCells);
  // The temporary is the target name plus ".tmp", for example "oddoA.vmp.tmp", so it sits in the
  // same folder as the file it replaces.
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw MapFileError(name, 0, "cannot create temporary file " + temp.string());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // close() flushes the stream, so checking it afterwards also catches a failed final write.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      throw MapFileError(name, 0, "cannot write temporary file " + temp.string());
    }
  }
  std::error_code ec;
  // The error_code overload lets the temporary be removed before throwing. On success the new
  // bytes take the old file's place.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw MapFileError(name, 0, "cannot replace map file: " + ec.message());
  }
}

namespace {

struct MapArea {
  int first;
  int last;
  const char* prefix;
  int offset;  // map number + offset = code of the map letter
};

// Two maps (172, 194) have whole names and are handled apart.
constexpr MapArea kMapAreas[] = {
    {0, 1, "null4", 72},       {2, 9, "oddo", 63},        {10, 13, "mbank", 55},
    {14, 18, "suburg", 51},    {19, 26, "icerink", 46},   {27, 28, "subh", 38},
    {29, 35, "sylvan", 36},    {36, 50, "desea", 29},     {51, 54, "expli", 14},
    {55, 62, "huya", 10},      {63, 64, "monic", 2},      {65, 71, "surger", 0},
    {72, 80, "tirch", -7},     {81, 88, "tesp", -16},     {89, 92, "uww", -24},
    {93, 95, "atte", -28},     {96, 100, "icer", -31},    {101, 104, "water", -36},
    {105, 112, "high", -40},   {113, 116, "forz", -48},   {117, 119, "skyt", -52},
    {120, 127, "fortc", -55},  {128, 131, "nevic", -63},  {132, 134, "gwest", -67},
    {135, 140, "gdes", -70},   {141, 142, "wood", -76},   {143, 146, "plug", -78},
    {147, 153, "bizad", -82},  {154, 157, "locho", -89},  {158, 160, "sauraq", -93},
    {161, 171, "zeph", -96},   {173, 180, "fash", -108},  {181, 184, "geast", -116},
    {185, 186, "vetro", -120}, {187, 188, "river", -122}, {189, 193, "newp", -124},
};

}  // namespace

// 172 and 194 are caught before the scan; other numbers are looked up in table order. For example,
// map 2 falls in {2, 9, "oddo", 63}: 2 + 63 = 65, and CodeText(65) is "A", giving "oddoA.vmp".
std::string GameMapFileName(int n) {
  if (n == 172) return "sflag.vmp";
  if (n == 194) return "isky.vmp";
  for (const MapArea& area : kMapAreas) {
    if (n >= area.first && n <= area.last) {
      return area.prefix + CodeText(static_cast<uint8_t>(n + area.offset)) + ".vmp";
    }
  }
  throw std::out_of_range("map number " + Decimal(n) + " is outside 0..194");
}

std::string ToGameForm(std::string_view editorCell) {
  // Only a chest or sign cell of at least two bytes ending in '@' is shortened. "!abc@" becomes
  // "!abc", while a bare "!" or an already shortened "!abc" comes back unchanged.
  if (editorCell.size() >= 2 && IsTextCode(editorCell.front()) && editorCell.back() == kTextEnd) {
    editorCell.remove_suffix(1);
  }
  return std::string(editorCell);
}

std::optional<std::pair<int, int>> FirstUnreadableCell(const MapGrid& grid) {
  // Each cell must be one whole file form on its own: a single plain code, a carrier with the
  // code under it, or a chest or sign text closed by its only "@".
  auto readable = [](const std::string& cell) {
    if (cell.empty() || cell.find_first_of("\r\n") != std::string::npos) return false;
    const char top = cell[0];
    // find returns the first '@', which must also be the last byte. "?hi@" passes, "?a@b@" fails
    // because its first '@' is at index 2, and "?" fails on size.
    if (IsTextCode(top)) return cell.size() >= 2 && cell.find(kTextEnd) == cell.size() - 1;
    if (IsCarrierCode(top)) return cell.size() == 2;
    return cell.size() == 1;
  };
  // The scan runs row by row, so the first hit is the topmost, then leftmost, bad cell, returned
  // as (column, row).
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c)
      if (!readable(grid[size_t(r)][size_t(c)])) return std::make_pair(c, r);
  return std::nullopt;
}
