// Play from here: the game started on a copy of the data folder in which the map being edited,
// unsaved changes included, replaces its file, with the character on the cursor's cell. Without a
// display the headless runner plays the start instead and its screenshot is shown. The real data
// folder is never written; programs get their paths as arguments, never through a shell.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "world/map_file.h"

class QProcess;
class QTemporaryDir;

namespace fieldwright {

class PlayTest : public QObject {
 public:
  PlayTest();
  ~PlayTest() override;

  // Where velmora and velmora-sim are: beside the editor by default.
  void SetProgramDir(const QString& dir) { programDir_ = dir; }
  // Whether to start the game in a window; by default only where the platform can show one.
  void SetWindowed(std::optional<bool> windowed) { windowed_ = windowed; }
  bool Windowed() const;

  // Copies `dataDir` into a new temporary folder, writes `grid` there as the file of world map
  // `map` and starts the game with the character at (x, y). Returns what went wrong, or an
  // empty text when the program started.
  QString Start(const QString& dataDir, int map, int x, int y, const MapGrid& grid);

  bool Running() const;
  // For tests: waits for the program to end (at most `ms` milliseconds).
  bool WaitForFinished(int ms);
  // What the last start does, for the status line.
  QString Describe() const { return description_; }
  // The data folder of the copy (empty when none) and the command started.
  QString CopyDataDir() const;
  QString Program() const { return program_; }
  QStringList Arguments() const { return arguments_; }

  // When the program has ended: the runner's screenshot (null when there is none) and what went
  // wrong (empty when nothing did).
  std::function<void(const QImage& screenshot, const QString& error)> onFinished;

 private:
  void Finished(int exitCode);

  QString programDir_;
  std::optional<bool> windowed_;
  std::unique_ptr<QTemporaryDir> copy_;
  QProcess* process_ = nullptr;
  QString program_;
  QStringList arguments_;
  QString description_;
  QString screenshot_;
};

}  // namespace fieldwright
