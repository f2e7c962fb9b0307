// fieldwright [--data DIR] [--screenshot FILE] | --help | --version
//   --data DIR         the data folder whose maps/ subfolder holds the map files
//   --screenshot FILE  after start-up, save both windows side by side as FILE and quit
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "editor/fieldwright.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0"
#endif

namespace {

const char* const kUsage =
    "usage: fieldwright [--data DIR] [--screenshot FILE]\n"
    "       fieldwright --help | --version\n";

const char* const kHelp =
    "\n"
    "Velmora's map editor.\n"
    "\n"
    "  --data DIR         edit the maps of the data folder DIR (its maps/ folder)\n"
    "  --screenshot FILE  after start-up, save both windows as FILE and quit\n"
    "  --help             show this help\n"
    "  --version          show the version\n";

}  // namespace

int main(int argc, char** argv) {
  // The options are read before Qt starts, so that --help and mistakes need no display.
  QString dataDir;
  QString screenshot;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
      std::printf("%s%s", kUsage, kHelp);
      return 0;
    } else if (std::strcmp(a, "--version") == 0) {
      std::printf("fieldwright %s\n", VELMORA_VERSION);
      return 0;
    } else if ((std::strcmp(a, "--data") == 0 || std::strcmp(a, "--screenshot") == 0) &&
               i + 1 < argc && argv[i + 1][0] != '\0') {
      (std::strcmp(a, "--data") == 0 ? dataDir : screenshot) = QString::fromLocal8Bit(argv[++i]);
    } else {
      std::fprintf(stderr, "fieldwright: %s %s\n%s",
                   std::strcmp(a, "--data") == 0 || std::strcmp(a, "--screenshot") == 0
                       ? "a value is needed after"
                       : "unknown option",
                   a, kUsage);
      return 2;
    }
  }
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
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
