// fieldwright [--data DIR] [--screenshot FILE]
//   --data DIR         the data folder whose maps/ subfolder holds the map files
//   --screenshot FILE  after start-up, save both windows side by side as FILE and quit
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <cstdio>

#include "editor/fieldwright.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QString dataDir;
  QString screenshot;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QStringLiteral("--data") && i + 1 < args.size()) {
      dataDir = args[++i];
    } else if (args[i] == QStringLiteral("--screenshot") && i + 1 < args.size()) {
      screenshot = args[++i];
    } else {
      std::fprintf(stderr, "usage: fieldwright [--data DIR] [--screenshot FILE]\n");
      return 2;
    }
  }
  if (dataDir.isEmpty()) dataDir = fieldwright::DefaultDataDir();

  fieldwright::DialogPrompter prompter;
  fieldwright::Fieldwright editor(dataDir, prompter);
  prompter.SetParent(editor.MapView());
  editor.Show();

  if (!screenshot.isEmpty()) {
    // Let the windows paint once, then save them and stop.
    QTimer::singleShot(500, &app, [&] {
      const QPixmap map = editor.MapView()->grab();
      const QPixmap controls = editor.Controls()->grab();
      QImage both(map.width() + controls.width(), std::max(map.height(), controls.height()),
                  QImage::Format_RGB32);
      both.fill(Qt::white);
      QPainter p(&both);
      p.drawPixmap(0, 0, map);
      p.drawPixmap(map.width(), 0, controls);
      p.end();
      if (!both.save(screenshot)) std::fprintf(stderr, "cannot write the screenshot\n");
      editor.End();
    });
  }
  return app.exec();
}
