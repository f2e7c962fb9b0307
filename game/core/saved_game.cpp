#include "game/core/saved_game.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "game/core/data_dir.h"
#include "game/core/game_state.h"

namespace {

// The time, the score, the character's column and row, the globe column and row.
constexpr size_t kNumberLines = 6;
// A save is written in pieces of at most this size.
constexpr size_t kWriteChunk = 4096;

std::filesystem::path SavePath(const std::string& name) { return SaveDir() / (name + ".vsg"); }

// Zero-padded to at least `width` digits; a longer number is written in full.
std::string Padded(int64_t value, int width) {
  char digits[24];
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude);
  std::string text(digits, end);
  if (int(text.size()) < width) text.insert(0, size_t(width) - text.size(), '0');
  return negative ? "-" + text : text;
}

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
  throw SaveGameError("saved game " + file.string() + ": " + what);
}

[[noreturn]] void FailAt(const std::filesystem::path& file, size_t line, const std::string& what) {
  throw SaveGameError("saved game " + file.string() + ", line " + std::to_string(line) + ": " +
                      what);
}

struct CellRef {
  int map, row, column;
};

std::optional<CellRef> SavedCell(int i) {
  const Vec3& v = Game.SavedCells[size_t(i)];
  const CellRef c{Round(v.Map), Round(v.Y), Round(v.X)};
  if (c.map < 0 || c.map >= kMapCount || c.row < 0 || c.row >= kMapRows || c.column < 0 ||
      c.column >= kMapColumns)
    return std::nullopt;
  return c;
}

int SavedCellCount() {
  return std::clamp<int>(Game.SavedCellCount, 0, int(Game.SavedCells.size()));
}

// Lines end at CR LF, as written; a bare LF or CR is taken as an end too, so a file that passed
// through another editor still reads.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// The whole line as a whole number (an optional minus and digits), or nothing.
std::optional<int64_t> WholeNumber(std::string_view s) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

int64_t NumberIn(const std::filesystem::path& file, const std::vector<std::string>& lines,
                 size_t index, const char* what, int64_t low, int64_t high) {
  const auto v = WholeNumber(lines[index]);
  if (!v)
    FailAt(file, index + 1, std::string(what) + " is not a whole number: \"" + lines[index] + "\"");
  if (*v < low || *v > high)
    FailAt(file, index + 1,
           std::string(what) + " " + lines[index] + " is outside " + std::to_string(low) + ".." +
               std::to_string(high));
  return *v;
}

void (*writeObserver)(SaveStep) = nullptr;

void Observe(SaveStep step) {
  if (writeObserver) writeObserver(step);
}

std::string SystemError(int error) { return std::strerror(error); }

// Closes and removes the temporary file of a save that failed, then reports the failure.
[[noreturn]] void Abandon(int fd, const std::filesystem::path& temporary, const std::string& what,
                          int error) {
  if (fd >= 0) close(fd);
  unlink(temporary.c_str());
  Fail(temporary, what + ": " + SystemError(error));
}

// The whole text goes to a temporary file beside the save, which is flushed to the disk before it
// is renamed over the old save, and the folder is flushed after: whenever the program is killed or
// the machine stops, the save on the disk is the old one or the new one, whole. A write that fails
// (a full disk, the process's file size limit) removes the temporary file and leaves the old save.
void WriteDurably(const std::filesystem::path& file, const std::string& text) {
  auto temporary = file;
  temporary += ".tmp";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail(temporary, "cannot be created: " + SystemError(errno));
  Observe(SaveStep::Created);
  size_t done = 0;
  while (done < text.size()) {
    const size_t chunk = std::min(kWriteChunk, text.size() - done);
    const ssize_t n = write(fd, text.data() + done, chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Abandon(fd, temporary, "cannot be written", errno);
    if (n == 0) Abandon(fd, temporary, "cannot be written", ENOSPC);
    done += size_t(n);
    Observe(SaveStep::Wrote);
  }
  if (fsync(fd) != 0) Abandon(fd, temporary, "cannot be flushed to the disk", errno);
  Observe(SaveStep::Flushed);
  if (close(fd) != 0) Abandon(-1, temporary, "cannot be written", errno);
  if (rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    Fail(file, "cannot replace it: " + SystemError(error));
  }
  Observe(SaveStep::Renamed);
  // The rename itself lasts once the folder is on the disk; a folder that cannot be flushed
  // (some file systems refuse) still holds a whole save.
  const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

}  // namespace

void SetSaveWriteObserver(void (*observer)(SaveStep)) { writeObserver = observer; }

void SaveGame(const std::string& name) {
  if (name.empty()) {
    Game.MemorySave.Point = ContinuePoint{Round(Game.PlayerPos.X), Round(Game.PlayerPos.Y),
                                          Round(Game.GlobePos.X), Round(Game.GlobePos.Y)};
    Game.MemorySave.Gamma = GammaTriple{float(Redset()), float(Greenset()), float(Blueset())};
    return;
  }
  const auto file = SavePath(name);
  std::string text;
  auto put = [&text](std::string_view line) {
    text += line;
    text += "\r\n";
  };
  for (int i = 0; i < SavedCellCount(); ++i) {
    const auto c = SavedCell(i);
    if (!c) Fail(file, "saved cell " + std::to_string(i) + " lies outside the world");
    put(Game.MapCells(c->map, c->row, c->column));
  }
  for (const std::string& item : Game.Inventory) put(item);
  put(Padded(Game.FrameCount, 7));
  put(Padded(Game.Score, 7));
  put(Padded(Round(Game.PlayerPos.X), 2));
  put(Padded(Round(Game.PlayerPos.Y), 2));
  put(Padded(Round(Game.GlobePos.X), 2));
  put(Padded(Round(Game.GlobePos.Y), 2));

  WriteDurably(file, text);
}

bool SaveAtContinuePoint(const std::string& name) {
  try {
    SaveGame(name);
    return true;
  } catch (const SaveGameError& e) {
    std::fprintf(stderr, "velmora: %s\n", e.what());
    return false;
  }
}

void LoadGame(const std::string& name) {
  if (name.empty()) {
    const MemorySaveRecord& m = Game.MemorySave;
    Game.PlayerPos = PositionPair{float(m.Point.X), float(m.Point.Y)};
    Game.GlobePos = PositionPair{float(m.Point.GlobeX), float(m.Point.GlobeY)};
    Redset() = Round(m.Gamma.Red);
    Greenset() = Round(m.Gamma.Green);
    Blueset() = Round(m.Gamma.Blue);
    return;
  }
  const auto file = SavePath(name);
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, "cannot be opened");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) Fail(file, "cannot be read");
  const std::vector<std::string> lines = SplitLines(text);

  // Everything is checked before anything is applied.
  const size_t cells = size_t(SavedCellCount());
  if (lines.size() < cells + kNumberLines)
    FailAt(file, lines.size() + 1,
           "the file ends after " + std::to_string(lines.size()) +
               " lines; this world needs at least " + std::to_string(cells + kNumberLines));
  for (size_t i = 0; i < cells; ++i)
    if (!SavedCell(int(i)))
      Fail(file, "saved cell " + std::to_string(i) + " lies outside the world");
  const size_t numbers = lines.size() - kNumberLines;
  const int64_t frameCount = NumberIn(file, lines, numbers, "the time", INT32_MIN, INT32_MAX);
  // The score is 16-bit: a larger one is clamped rather than refused.
  const int64_t score = std::clamp<int64_t>(
      NumberIn(file, lines, numbers + 1, "the score", INT64_MIN, INT64_MAX), INT16_MIN, INT16_MAX);
  const int64_t playerX = NumberIn(file, lines, numbers + 2, "the column", 0, kMapColumns - 1);
  const int64_t playerY = NumberIn(file, lines, numbers + 3, "the row", 0, kMapRows - 1);
  const int64_t globeX =
      NumberIn(file, lines, numbers + 4, "the globe column", 0, kGlobeColumns - 1);
  const int64_t globeY = NumberIn(file, lines, numbers + 5, "the globe row", 0, kGlobeRows - 1);

  for (size_t i = 0; i < cells; ++i) {
    const CellRef c = *SavedCell(int(i));
    Game.MapCells(c.map, c.row, c.column) = lines[i];
  }
  Game.Inventory.assign(lines.begin() + long(cells), lines.begin() + long(numbers));
  Game.FrameCount = int32_t(frameCount);
  Game.Score = int16_t(score);
  Game.PlayerPos = PositionPair{float(playerX), float(playerY)};
  Game.GlobePos = PositionPair{float(globeX), float(globeY)};
}
