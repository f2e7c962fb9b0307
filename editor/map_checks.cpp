#include "editor/map_checks.h"

#include <QFile>
#include <QRegularExpression>
#include <array>
#include <memory>
#include <mutex>

namespace fieldwright {

namespace {

std::filesystem::path ToPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

const char* const kSides[] = {"west", "north", "east", "south"};

int SideIndex(const std::string& name) {
  for (int s = 0; s < 4; ++s) {
    if (name == kSides[s]) return s;
  }
  return -1;
}

// The cell `depth` steps in from `side` at position `i` along it.
std::pair<int, int> EdgeCell(int side, int i, int depth) {
  switch (side) {
    case 0:
      return {depth, i};
    case 1:
      return {i, depth};
    case 2:
      return {kMapColumns - 1 - depth, i};
    default:
      return {i, kMapRows - 1 - depth};
  }
}

}  // namespace

bool FindingOfLintLine(const std::string& line, int map, Finding& finding) {
  static const QRegularExpression edge(
      QStringLiteral(R"(^map (\d+) (west|north|east|south) edge at (\d+))"));
  static const QRegularExpression into(
      QStringLiteral(R"(closed cell of map (\d+)( \(its (border|landing cell)\))?)"));
  static const QRegularExpression cell(QStringLiteral(R"(map (\d+) \((\d+), (\d+)\))"));
  static const QRegularExpression whole(QStringLiteral(R"(^map (\d+):)"));
  const QString text = QString::fromStdString(line);
  finding = {map, -1, -1, line};
  const QRegularExpressionMatch intoMatch = into.match(text);
  const bool leadsHere = intoMatch.hasMatch() && intoMatch.captured(1).toInt() == map;
  if (const QRegularExpressionMatch m = edge.match(text); m.hasMatch()) {
    const int n = m.captured(1).toInt();
    const int side = SideIndex(m.captured(2).toStdString());
    const int i = m.captured(3).toInt();
    if (n == map) {
      std::tie(finding.x, finding.y) = EdgeCell(side, i, 0);
      return true;
    }
    if (!leadsHere) return false;
    // A neighbour's crossing that runs into this map: the cell across the edge.
    const int depth = intoMatch.captured(3) == QStringLiteral("landing cell") ? 1 : 0;
    std::tie(finding.x, finding.y) = EdgeCell((side + 2) % 4, i, depth);
    return true;
  }
  if (const QRegularExpressionMatch m = cell.match(text); m.hasMatch()) {
    // A warp or stair elsewhere that lands on this map lands on the same cell.
    if (m.captured(1).toInt() != map && !leadsHere) return false;
    finding.x = m.captured(2).toInt();
    finding.y = m.captured(3).toInt();
    // The list shows the cell already: "map 0 (1, 30): hole ..." reads "hole ...".
    if (m.capturedStart(0) == 0 && text.mid(m.capturedEnd(0), 2) == QStringLiteral(": ")) {
      finding.message = text.mid(m.capturedEnd(0) + 2).toStdString();
    }
    return true;
  }
  if (const QRegularExpressionMatch m = whole.match(text); m.hasMatch()) {
    if (m.captured(1).toInt() != map) return false;
    finding.message = text.mid(m.capturedEnd(0)).trimmed().toStdString();  // the map is known
    return true;
  }
  finding.map = -1;  // the world as a whole: the crossing table, the saved-game cells
  return true;
}

std::vector<Finding> FindingsForMap(const std::vector<worldcheck::Finding>& found, int map) {
  std::vector<Finding> findings;
  std::vector<std::string> likes;
  for (const worldcheck::Finding& f : found) {
    if (f.kind == worldcheck::Kind::Similar && f.map == map) {
      likes.push_back(f.need);
      continue;
    }
    Finding out;
    const bool here = FindingOfLintLine(f.message, map, out);
    if (f.map == map) {
      if (!here) out = {map, -1, -1, f.message};
      out.map = map;
      if (f.x >= 0 && f.y >= 0) {
        out.x = f.x;  // the checks' own cell, where they name one
        out.y = f.y;
      }
    } else if (f.map < 0) {
      out = {-1, -1, -1, f.message};
    } else if (!here || out.x < 0) {
      continue;  // about another map only
    }
    findings.push_back(std::move(out));
  }
  if (!likes.empty()) {
    std::string line = "too like other maps (more than " +
                       std::to_string(int(worldcheck::kMaxLikeness * 100)) +
                       "% of the not-plain-floor cells the same): ";
    for (size_t i = 0; i < likes.size(); ++i) line += (i ? ", " : "") + likes[i];
    findings.push_back({map, -1, -1, line});
  }
  return findings;
}

namespace {

// The world's map files as last read, read again when a file changes. One checker's worker uses
// it at a time; the lock keeps that true should two ever overlap.
struct WorldCache {
  std::mutex lock;
  std::array<std::unique_ptr<MapGrid>, kMapCount> grids;
  std::array<std::filesystem::file_time_type, kMapCount> times{};

  worldcheck::MapSet Refresh(const std::filesystem::path& dir, int skip) {
    worldcheck::MapSet maps{};
    for (int n = 0; n < kMapCount; ++n) {
      if (n == skip) continue;
      const std::filesystem::path file = dir / GameMapFileName(n);
      std::error_code ec;
      const auto time = std::filesystem::last_write_time(file, ec);
      auto& grid = grids[static_cast<size_t>(n)];
      if (ec) {
        grid.reset();
        continue;
      }
      if (!grid || time != times[static_cast<size_t>(n)]) {
        times[static_cast<size_t>(n)] = time;
        try {
          grid = std::make_unique<MapGrid>(ReadMapFile(file, CellReading::Editor));
        } catch (const MapFileError&) {
          grid.reset();
        }
      }
      maps[static_cast<size_t>(n)] = grid.get();
    }
    return maps;
  }
};

}  // namespace

MapChecker WorldMapChecker(const QString& mapsDir) {
  auto cache = std::make_shared<WorldCache>();
  const std::filesystem::path dir = ToPath(mapsDir);
  return [cache, dir](int map, const MapGrid& grid) {
    std::vector<Finding> findings;
    if (const auto bad = FirstUnreadableCell(grid)) {
      findings.push_back({map, bad->first, bad->second,
                          "the cell cannot be stored in a map file: the game could not read the "
                          "map back"});
      return findings;  // nothing else matters until the map can be saved
    }
    if (map < 0 || map >= kMapCount) return findings;
    const std::lock_guard<std::mutex> hold(cache->lock);
    worldcheck::MapSet maps = cache->Refresh(dir, map);
    maps[static_cast<size_t>(map)] = &grid;
    return FindingsForMap(worldcheck::CheckMap(maps, map), map);
  };
}

}  // namespace fieldwright
