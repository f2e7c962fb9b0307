// fieldwright: the map view "Map Construction" and the palette window "Controls", wired to one
// MapEditor, and beside them the designer's window: menus and tool bar, tile pictures by class,
// the minimap, the map's checks and a status line. Every change to the map goes through one undo
// stack; every dialog goes through a Prompter.
#pragma once

#include <QFutureWatcher>
#include <QMainWindow>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/map_canvas.h"
#include "editor/map_checks.h"
#include "editor/map_editor.h"
#include "editor/map_tools.h"
#include "editor/neighbours.h"
#include "editor/play_test.h"
#include "editor/prompter.h"
#include "editor/tile_pictures.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace fieldwright {

class Minimap;
class PaletteCombo;
class PalettePanel;

// A top-level window that reports its keys and its closing; onClose answers whether it may close.
class EditorWindow : public QWidget {
 public:
  std::function<void(QKeyEvent*)> onKey;
  std::function<bool()> onClose;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

class DesignerWindow : public QMainWindow {
 public:
  std::function<bool()> onClose;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

// The data folder when no --data is given: "data" beside the executable, else
// the installed share/velmora.
QString DefaultDataDir();

class Fieldwright : public QObject {
 public:
  enum Command { kFillMap, kSave, kLoad, kLoadAsBorder, kScrollMap, kEnd, kCommandCount };
  enum class Tool { Cursor, Pencil, Rectangle, Flood, Picker, Select };
  // Every command of the menus; each has a shortcut.
  enum Act {
    kActSave,
    kActLoad,
    kActLoadAsBorder,
    kActScrollMap,
    kActPlay,
    kActEnd,
    kActUndo,
    kActRedo,
    kActCut,
    kActCopy,
    kActPaste,
    kActDelete,
    kActSelectAll,
    kActDeselect,
    kActReplace,
    kActFillMap,
    kActSingleSet,
    kActSetSquare,
    kActToolCursor,
    kActToolPencil,
    kActToolRectangle,
    kActToolFlood,
    kActToolPicker,
    kActToolSelect,
    kActZoomIn,
    kActZoomOut,
    kActZoomNormal,
    kActGrid,
    kActStrips,
    kActCheck,
    kActNextFinding,
    kActPreviousFinding,
    kActNeighbourNearest,
    kActNeighbourWest,
    kActNeighbourNorth,
    kActNeighbourEast,
    kActNeighbourSouth,
    kActHelp,
    kActCount
  };
  static constexpr int kZoomLevels[] = {25, 50, 75, 100, 150, 200, 300, 400};

  Fieldwright(const QString& dataDir, Prompter& prompter);
  ~Fieldwright() override;

  // Places and shows the windows, the canvas taking the keyboard.
  void Show();

  MapEditor& Editor() { return editor_; }
  QString MapsDir() const;
  bool Ended() const { return ended_; }

  EditorWindow* MapView() const { return mapView_.get(); }
  EditorWindow* Controls() const { return controls_.get(); }
  DesignerWindow* Designer() const { return designer_.get(); }
  MapCanvas* Canvas() const { return canvas_; }
  QScrollBar* Hsb() const { return hsb_; }
  QScrollBar* Vsb() const { return vsb_; }
  QComboBox* Palette() const;
  PaletteCombo* PaletteList() const { return palette_; }
  QRadioButton* SingleSet() const { return singleSet_; }
  QRadioButton* SetSquare() const { return setSquare_; }
  QPushButton* Button(Command c) const { return buttons_[c]; }
  QLineEdit* NameBox() const { return nameBox_; }
  QListWidget* FileList() const { return fileList_; }
  QLabel* Location() const { return location_; }
  QLabel* Content() const { return content_; }
  PalettePanel* Pictures() const { return palettePanel_; }
  Minimap* MiniMap() const { return minimap_; }
  QListWidget* FindingsList() const { return findingsList_; }
  QLabel* HoverLabel() const { return hoverLabel_; }
  QAction* Action(Act a) const { return actions_[a]; }
  QUndoStack& UndoStack() { return undo_; }

  // The commands, as the buttons run them.
  void FillMap();
  void Save();
  void Load();
  void LoadAsBorder();
  void ScrollMap();
  // Closes every window unless the user keeps unsaved changes; true when the editor ended.
  bool End();
  void RefreshFileList();

  // The map as a document: the name it was last saved as or loaded from, and whether it changed
  // since.
  QString DocumentName() const { return docName_; }
  bool Modified() const { return !undo_.isClean(); }

  // Tools.
  Tool CurrentTool() const { return tool_; }
  void SetTool(Tool tool);
  std::optional<CellRect> Selection() const { return selection_; }
  void SetSelection(std::optional<CellRect> rect);
  void Copy();
  void Cut();
  void Paste();
  void DeleteSelection();
  // Every cell holding the cursor cell's text gets the brush.
  void ReplaceAllLikeCursor();

  // Seeing the map.
  int Zoom() const { return zoom_; }
  // Zooms keeping the cell under `around` (canvas position) where it is; by default the cursor.
  void SetZoom(int percent, std::optional<QPoint> around = std::nullopt);
  void ZoomBy(int steps, std::optional<QPoint> around = std::nullopt);
  void CentreViewOn(int column, int row);
  const NeighbourStrips& Strips() const { return strips_; }

  // The world map this map is (from its name), if any.
  std::optional<int> CurrentMapNumber() const;
  // Loads the map across an edge and puts the cursor where the edge leads.
  void OpenNeighbour(Side side);

  // Checks: run on a copy of the map away from the window; the markers follow when they end.
  void RunChecks();
  // Waits for the checks under way and shows what they found (tests, and before playing).
  void WaitForChecks();
  const std::vector<Finding>& Findings() const { return findings_; }
  void JumpToFinding(int index);
  // Replaces the checks run on the map (tests give a fixed list).
  void SetChecker(MapChecker checker);

  // Play from here.
  PlayTest& Player() { return player_; }
  void PlayFromHere();
  // The window showing the headless runner's picture (null before the first).
  QLabel* PlayShot() const { return playShot_.get(); }

  // The shortcuts and tools, as the Help menu lists them.
  QString HelpText() const;

 private:
  void BuildMapView();
  void BuildControls();
  void BuildDesigner();
  void BuildActions();
  void OnKey(QKeyEvent* event);
  void OnCellPressed(int cell, Qt::MouseButton button);
  void OnMouse(MapCanvas::MouseStep step, int cell, Qt::MouseButton button);
  void OnHover(int cell);
  void OnPaletteChosen(int code);
  void PaintAt(int cell);
  // The file the name box names, or an empty string after telling the user why
  // the name cannot be used.
  QString CurrentFile();
  QString FileOf(const QString& name) const;
  std::string AskSide(const QString& prompt);  // upper-cased, "" when cancelled
  void SyncView();
  void ApplyViewGeometry();

  // Runs `op` on the editor and records what it changed as one undoable step.
  void Record(const QString& label, const std::function<void()>& op);
  // Applies edits as one undoable step (joined to the step of the same stroke, if any).
  void ApplyEdits(const QString& label, const CellEdits& edits, int stroke = -1);
  void MapChanged();
  // Asks before unsaved changes are dropped; true when the caller may go on.
  bool MayDropChanges();
  // Writes the map to the file of `name`; true when written.
  bool WriteMap(const QString& name, bool askOverwrite);
  void SetDocument(const QString& name);
  void UpdateTitles();
  void RefreshNeighbours();
  void ScheduleChecks();
  void ChecksDone();
  void ShowFindings();
  QString CellDescription(int cell) const;

  QString dataDir_;
  Prompter& prompter_;
  MapEditor editor_;
  TilePictures pictures_;
  bool ended_ = false;
  QUndoStack undo_;
  std::unique_ptr<MapGrid> before_;  // the grid before a recorded change
  QString docName_ = QStringLiteral("untitled");
  bool docFromFile_ = false;  // docName_ was saved or loaded, not just the start name

  Tool tool_ = Tool::Cursor;
  Tool toolBeforePicker_ = Tool::Cursor;
  int stroke_ = -1;  // the pencil stroke in progress
  int strokeCount_ = 0;
  std::vector<bool> strokeCells_;
  int lastCell_ = -1;
  int hoverCell_ = -1;  // the cell under the mouse, for the status line
  int dragAnchor_ = -1;
  std::optional<CellRect> selection_;

  int zoom_ = 100;
  bool stripsShown_ = true;
  NeighbourStrips strips_;

  MapChecker checker_;
  std::vector<Finding> findings_;
  QTimer* checkTimer_ = nullptr;
  QFutureWatcher<std::vector<Finding>> checkWatcher_;
  bool checkRunning_ = false;
  bool checkAgain_ = false;  // the map changed while the checks ran

  PlayTest player_;
  std::unique_ptr<QLabel> playShot_;

  std::unique_ptr<EditorWindow> mapView_;
  std::unique_ptr<EditorWindow> controls_;
  std::unique_ptr<DesignerWindow> designer_;
  MapCanvas* canvas_ = nullptr;
  QScrollBar* hsb_ = nullptr;
  QScrollBar* vsb_ = nullptr;
  PaletteCombo* palette_ = nullptr;
  QRadioButton* singleSet_ = nullptr;
  QRadioButton* setSquare_ = nullptr;
  QPushButton* buttons_[kCommandCount] = {};
  QLineEdit* nameBox_ = nullptr;
  QListWidget* fileList_ = nullptr;
  QLabel* location_ = nullptr;
  QLabel* content_ = nullptr;
  PalettePanel* palettePanel_ = nullptr;
  Minimap* minimap_ = nullptr;
  QListWidget* findingsList_ = nullptr;
  QLabel* hoverLabel_ = nullptr;
  QLabel* zoomLabel_ = nullptr;
  QAction* actions_[kActCount] = {};
};

}  // namespace fieldwright
