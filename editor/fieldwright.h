// fieldwright: the map view "Map Construction" and the palette window
// "Controls", wired to one MapEditor. Every dialog goes through a Prompter.
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/map_editor.h"
#include "editor/prompter.h"
#include "editor/tile_pictures.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace fieldwright {

class MapCanvas;

// A top-level window that reports its keys and its closing.
class EditorWindow : public QWidget {
 public:
  std::function<void(QKeyEvent*)> onKey;
  std::function<void()> onClose;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

// The data folder when no --data is given: "data" beside the executable, else
// the installed share/velmora.
QString DefaultDataDir();

class Fieldwright : public QObject {
 public:
  enum Command { kFillMap, kSave, kLoad, kLoadAsBorder, kScrollMap, kEnd, kCommandCount };

  Fieldwright(const QString& dataDir, Prompter& prompter);
  ~Fieldwright() override;

  // Places and shows both windows, the canvas taking the keyboard.
  void Show();

  MapEditor& Editor() { return editor_; }
  QString MapsDir() const;
  bool Ended() const { return ended_; }

  EditorWindow* MapView() const { return mapView_.get(); }
  EditorWindow* Controls() const { return controls_.get(); }
  MapCanvas* Canvas() const { return canvas_; }
  QScrollBar* Hsb() const { return hsb_; }
  QScrollBar* Vsb() const { return vsb_; }
  QComboBox* Palette() const { return palette_; }
  QRadioButton* SingleSet() const { return singleSet_; }
  QRadioButton* SetSquare() const { return setSquare_; }
  QPushButton* Button(Command c) const { return buttons_[c]; }
  QLineEdit* NameBox() const { return nameBox_; }
  QListWidget* FileList() const { return fileList_; }
  QLabel* Location() const { return location_; }
  QLabel* Content() const { return content_; }

  // The commands, as the buttons run them.
  void FillMap();
  void Save();
  void Load();
  void LoadAsBorder();
  void ScrollMap();
  void End();
  void RefreshFileList();

 private:
  void BuildMapView();
  void BuildControls();
  void OnKey(QKeyEvent* event);
  void OnCellPressed(int cell, Qt::MouseButton button);
  void OnPaletteChosen(int code);
  // The file the name box names, or an empty string after telling the user why
  // the name cannot be used.
  QString CurrentFile();
  std::string AskSide(const QString& prompt);  // upper-cased, "" when cancelled
  void SyncView();

  QString dataDir_;
  Prompter& prompter_;
  MapEditor editor_;
  TilePictures pictures_;
  bool ended_ = false;

  std::unique_ptr<EditorWindow> mapView_;
  std::unique_ptr<EditorWindow> controls_;
  MapCanvas* canvas_ = nullptr;
  QScrollBar* hsb_ = nullptr;
  QScrollBar* vsb_ = nullptr;
  QComboBox* palette_ = nullptr;
  QRadioButton* singleSet_ = nullptr;
  QRadioButton* setSquare_ = nullptr;
  QPushButton* buttons_[kCommandCount] = {};
  QLineEdit* nameBox_ = nullptr;
  QListWidget* fileList_ = nullptr;
  QLabel* location_ = nullptr;
  QLabel* content_ = nullptr;
};

}  // namespace fieldwright
