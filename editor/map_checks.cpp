#include "editor/map_checks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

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
    return m.captured(1).toInt() == map;
  }
  finding.map = -1;  // the world as a whole: the crossing table, the saved-game cells
  return true;
}

MapChecker WorldMapChecker(const QString& mapsDir, const QString& programDir) {
  return [mapsDir, programDir](int map, const MapGrid& grid) {
    std::vector<Finding> findings;
    if (const auto bad = FirstUnreadableCell(grid)) {
      findings.push_back({map, bad->first, bad->second,
                          "the cell cannot be stored in a map file: the game could not read the "
                          "map back"});
      return findings;  // the world lint could not read it either
    }
    if (map < 0 || map >= kMapCount) return findings;
    const QString lint = programDir + QStringLiteral("/world_lint");
    if (!QFileInfo(lint).isExecutable()) {
      findings.push_back({-1, -1, -1,
                          "world_lint is not beside fieldwright: only the map's format was "
                          "checked"});
      return findings;
    }
    // The world as the game would read it: the saved maps, and this one as it is now.
    QTemporaryDir world(QDir::tempPath() + QStringLiteral("/fieldwright-check-XXXXXX"));
    if (!world.isValid()) return findings;
    for (int n = 0; n < kMapCount; ++n) {
      const QString name = QString::fromStdString(GameMapFileName(n));
      if (n == map) {
        WriteMapFile(ToPath(world.filePath(name)), grid);
      } else if (QFileInfo::exists(mapsDir + QLatin1Char('/') + name)) {
        QFile::link(QFileInfo(mapsDir + QLatin1Char('/') + name).absoluteFilePath(),
                    world.filePath(name));
      }
    }
    QProcess process;
    process.start(lint, {world.path()});
    if (!process.waitForFinished(60000)) {
      process.kill();
      process.waitForFinished();
      findings.push_back({-1, -1, -1, "the world lint did not finish"});
      return findings;
    }
    static const QRegularExpression unreadable(QStringLiteral(R"(^map \d+: )"));
    int missing = 0;
    const QStringList lines = QString::fromLocal8Bit(process.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& text : lines) {
      const std::string line = text.toStdString();
      if (line.rfind("world_lint:", 0) == 0) {
        if (line.find("need every map") != std::string::npos) {
          findings.push_back({-1, -1, -1,
                              "the world's checks need all 195 map files in the maps folder; " +
                                  std::to_string(missing) + " cannot be read"});
        }
        continue;
      }
      if (unreadable.match(text).hasMatch()) ++missing;
      Finding f;
      if (FindingOfLintLine(line, map, f)) findings.push_back(std::move(f));
    }
    return findings;
  };
}

}  // namespace fieldwright
