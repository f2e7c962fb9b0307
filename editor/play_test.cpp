/*
 * Starts the game on a throwaway copy of the data folder, with the edited map written in. Start
 * checks the map and the program, copies the data and writes the grid. It then launches either the
 * windowed game at the given map and cell, or the simulator with a script that ends in a
 * screenshot. The process's exit reaches Finished, which reads its output and the screenshot and
 * reports through `onFinished`. Only one run may be live at a time.
 */
#include "editor/play_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "editor/neighbours.h"

namespace fieldwright {

namespace {

// Finished() codes for a program that did not end by itself.
constexpr int kNotStarted = -1;
// Stands for a process that crashed instead of exiting with its own code.
constexpr int kCrashed = -2;

std::filesystem::path ToPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A word of a scenario script: quoted, with the runner's escapes for '"' and '\'.
QString ScriptWord(const QString& text) {
  QString escaped = text;
  escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
  // Backslashes are doubled before quotes are escaped, so a\b"c becomes "a\\b\"c" and the quote's
  // new backslash is not doubled again.
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Copies the data folder's files and its maps; saved games stay behind.
QString CopyData(const QString& from, const QString& to) {
  const QDir source(from);
  if (!source.exists()) return QStringLiteral("The data folder %1 does not exist.").arg(from);
  // Making `to/maps` also makes `to`, so both copy loops have a place to write.
  if (!QDir().mkpath(to + QStringLiteral("/maps"))) {
    return QStringLiteral("Cannot create the folder %1.").arg(to);
  }
  // Only plain files at the top of the data folder are copied; subfolders other than maps are not.
  for (const QFileInfo& f : source.entryInfoList(QDir::Files)) {
    if (f.suffix() == QStringLiteral("vsg")) continue;
    if (!QFile::copy(f.filePath(), to + QLatin1Char('/') + f.fileName())) {
      return QStringLiteral("Cannot copy %1 into %2.").arg(f.filePath(), to);
    }
  }
  const QDir maps(from + QStringLiteral("/maps"));
  for (const QFileInfo& f : maps.entryInfoList({QStringLiteral("*.vmp")}, QDir::Files)) {
    if (!QFile::copy(f.filePath(), to + QStringLiteral("/maps/") + f.fileName())) {
      return QStringLiteral("Cannot copy %1 into %2.").arg(f.filePath(), to);
    }
  }
  // An empty string means every file was copied.
  return {};
}

}  // namespace

PlayTest::PlayTest() = default;

PlayTest::~PlayTest() {
  if (process_) {
    // Disconnecting first keeps the kill below from calling Finished while the object is being
    // destroyed.
    process_->disconnect();
    if (process_->state() != QProcess::NotRunning) {
      process_->kill();
      process_->waitForFinished(3000);
    }
  }
}

bool PlayTest::Windowed() const {
  if (windowed_) return *windowed_;
  const QString platform = QGuiApplication::platformName();
  // Without an override, the windowed game runs unless the Qt platform is offscreen or minimal,
  // which have no screen to show it on.
  return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

bool PlayTest::Running() const { return process_ && process_->state() != QProcess::NotRunning; }

bool PlayTest::WaitForFinished(int ms) {
  if (!Running()) return true;
  return process_->waitForFinished(ms);
}

QString PlayTest::CopyDataDir() const {
  return copy_ ? copy_->path() + QStringLiteral("/data") : QString();
}

QString PlayTest::Start(const QString& dataDir, int map, int x, int y, const MapGrid& grid) {
  if (Running()) return QStringLiteral("A game started from here is still running.");
  if (map < 0 || map >= kMapCount) return QStringLiteral("There is no map %1.").arg(map);
  const auto globe = GlobeCellOf(map);
  if (!globe) return QStringLiteral("Map %1 lies on no cell of the globe.").arg(map);
  const bool windowed = Windowed();
  // The windowed program is chosen when a game window can be shown; otherwise the simulator runs
  // the script.
  program_ = programDir_ + (windowed ? QStringLiteral("/velmora") : QStringLiteral("/velmora-sim"));
  if (!QFileInfo(program_).isExecutable()) {
    return QStringLiteral("The program %1 is missing: build it first.").arg(program_);
  }

  // Assigning a new temporary folder removes the one from the previous run.
  copy_ = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                          QStringLiteral("/fieldwright-play-XXXXXX"));
  if (!copy_->isValid()) return QStringLiteral("Cannot create a temporary folder.");
  const QString data = CopyDataDir();
  if (QString error = CopyData(dataDir, data); !error.isEmpty()) return error;
  const QString mapFile =
      data + QStringLiteral("/maps/") + QString::fromStdString(GameMapFileName(map));
  try {
    // The edited grid replaces the copied map file, so the game plays the editor's map even before
    // it is saved.
    WriteMapFile(ToPath(mapFile), grid);
  } catch (const MapFileError& e) {
    return QStringLiteral("Cannot write the map for the game: ") + QString::fromLocal8Bit(e.what());
  }

  const QString where = QStringLiteral("%1 (%2, %3)").arg(MapName(map)).arg(x).arg(y);
  // Cleared so a windowed run, which takes no screenshot, does not look for one in Finished.
  screenshot_.clear();
  if (windowed) {
    arguments_ = {QStringLiteral("--data"),     data,
                  QStringLiteral("--start-at"), QString::number(map),
                  QString::number(x),           QString::number(y)};
    description_ = QStringLiteral("Playing %1 in the game").arg(where);
  } else {
    screenshot_ = copy_->path() + QStringLiteral("/from-here.bmp");
    const QString script = copy_->path() + QStringLiteral("/from-here.scn");
    QFile out(script);
    if (!out.open(QIODevice::WriteOnly)) return QStringLiteral("Cannot write %1.").arg(script);
    QTextStream s(&out);
    // A new game, moved onto the map's globe cell and the cursor's cell; a few ticks let the
    // view settle before the picture is taken.
    s << "start\n"
      << "set PendingMessage \"\"\n"
      << "globe " << globe->second << ' ' << globe->first << '\n'
      << "pos " << x << ' ' << y << '\n'
      << "tick 10\n"
      << "screenshot " << ScriptWord(screenshot_) << '\n';
    s.flush();
    out.close();
    arguments_ = {QStringLiteral("--data"), data, script};
    description_ = QStringLiteral("Showing %1 as the game starts there").arg(where);
  }

  // The previous process object is deleted later rather than at once.
  if (process_) process_->deleteLater();
  process_ = new QProcess(this);
  process_->setProcessChannelMode(QProcess::MergedChannels);
  connect(process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
    // A crash is reported as kCrashed whatever exit code the process left.
    Finished(status == QProcess::CrashExit ? kCrashed : exitCode);
  });
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
    // Only a failure to start is passed on; other process errors wait for `finished`.
    if (e == QProcess::FailedToStart) Finished(kNotStarted);
  });
  process_->start(program_, arguments_);
  return {};
}

void PlayTest::Finished(int exitCode) {
  QImage shot;
  QString error;
  // Standard output and standard error were merged at start, so this holds both.
  const QString output = QString::fromLocal8Bit(process_->readAll()).trimmed();
  if (exitCode != 0) {
    error =
        QStringLiteral("%1 ended with code %2").arg(QFileInfo(program_).fileName()).arg(exitCode);
    if (!output.isEmpty()) error += QStringLiteral(": ") + output;
  } else if (!screenshot_.isEmpty() && !shot.load(screenshot_)) {
    error = QStringLiteral("The runner left no screenshot.");
  }
  // The copy stays until the next start or the end of the editor, so it can be looked at.
  if (onFinished) onFinished(shot, error);
}

}  // namespace fieldwright
