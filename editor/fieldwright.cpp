/*
 * Runs the map editor's three windows: a map view with canvas and scroll bars, a controls window
 * with palette, command buttons and file list, and a designer window. Mouse, key and button
 * handlers turn input into MapEditor calls. Every cell change goes through Record or ApplyEdits
 * onto the undo stack as a CellsCommand, whose undo and redo call MapChanged to repaint, refresh
 * the hover text and schedule checks. Checks run on a worker thread over a copy of the grid, and
 * checkRunning_ with checkAgain_ turns a change made during a run into one more run. Saving,
 * loading and closing go through MayDropChanges and SetDocument, which marks the undo stack clean.
 */
#include "editor/fieldwright.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "editor/cp1252.h"
#include "editor/edit_history.h"
#include "editor/minimap.h"
#include "editor/palette_combo.h"
#include "editor/palette_panel.h"
#include "world/tile_codes.h"

namespace fieldwright {

namespace {

// Window layout in pixels.
const QRect kMapViewPlace(105, 124, 656, 497);
const QSize kCanvasSize(641, 481);
constexpr int kControlsWidth = 149;
const QString kMapExtension = QStringLiteral(".vmp");
const QString kSidePromptTitle = QStringLiteral("Scroll to new map");
const QString kDefaultSide = QStringLiteral("E");
const QString kClipMime = QStringLiteral("application/x-fieldwright-cells");

// to_chars formats without any locale, and 16 bytes are more than the 11 characters the longest
// int needs.
QString Decimal(int value) {
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;  // an int always fits
  return QString::fromLatin1(buf, end - buf);
}

std::filesystem::path ToPath(const QString& path) {
  // encodeName gives the path in the local 8-bit encoding Qt itself uses for file names.
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The lines of a file without their line ends, byte for byte.
std::vector<std::string> RawLines(const QString& path) {
  // The file is read in binary and split on '\n', and one trailing '\r' is dropped, so "a\r\nb"
  // gives "a" and "b". A final line end adds no empty line, and a file that cannot be opened gives
  // no lines.
  std::ifstream in(ToPath(path), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos) lf = bytes.size();
    std::string line = bytes.substr(start, lf - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = lf + 1;
  }
  return lines;
}

// The cells on the straight line from a to b, both included (a pencil drag that outruns the
// pointer events still leaves an unbroken line).
std::vector<int> CellsOnLine(int a, int b) {
  // Bresenham's line over column and row, with dy kept negative and err tracking the step error.
  // From (0,0) to (3,1) it gives dx 3, dy -1 and err 2, and yields (0,0), (1,0), (2,1), (3,1).
  int x0 = a % kMapColumns, y0 = a / kMapColumns;
  const int x1 = b % kMapColumns, y1 = b / kMapColumns;
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  std::vector<int> cells;
  while (true) {
    cells.push_back(y0 * kMapColumns + x0);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  return cells;
}

}  // namespace

void EditorWindow::keyPressEvent(QKeyEvent* event) {
  // With onKey set, the window's keys all go to the editor instead of Qt's default handling.
  if (onKey) {
    onKey(event);
  } else {
    QWidget::keyPressEvent(event);
  }
}

void EditorWindow::closeEvent(QCloseEvent* event) {
  // An onClose that returns false, for example after Cancel on the unsaved prompt, keeps the
  // window open.
  if (onClose && !onClose()) {
    event->ignore();
    return;
  }
  event->accept();
}

void DesignerWindow::closeEvent(QCloseEvent* event) {
  if (onClose && !onClose()) {
    event->ignore();
    return;
  }
  event->accept();
}

QString DefaultDataDir() {
  const QString exeDir = QCoreApplication::applicationDirPath();
  const QString beside = exeDir + QStringLiteral("/data");
  // A data folder beside the executable wins; otherwise the share path is returned whether or not
  // it exists.
  if (QFileInfo(beside).isDir()) return beside;
  return QDir::cleanPath(exeDir + QStringLiteral("/../share/velmora"));
}

Fieldwright::Fieldwright(const QString& dataDir, Prompter& prompter)
    : dataDir_(dataDir),
      prompter_(prompter),
      pictures_(dataDir + QStringLiteral("/tileset.bmp")),
      before_(std::make_unique<MapGrid>()),
      checker_(WorldMapChecker(dataDir + QStringLiteral("/maps"))),
      mapView_(std::make_unique<EditorWindow>()),
      controls_(std::make_unique<EditorWindow>()),
      designer_(std::make_unique<DesignerWindow>()) {
  player_.SetProgramDir(QCoreApplication::applicationDirPath());
  // An error is reported and ends the callback. A null shot means nothing is shown, and otherwise
  // one label window is created on first use and reused for later shots.
  player_.onFinished = [this](const QImage& shot, const QString& error) {
    if (!error.isEmpty()) {
      prompter_.Message(QStringLiteral("Play from here: ") + error);
      return;
    }
    if (shot.isNull()) return;  // the game had its own window
    if (!playShot_) {
      playShot_ = std::make_unique<QLabel>();
      playShot_->setObjectName(QStringLiteral("PlayShot"));
    }
    playShot_->setWindowTitle(QStringLiteral("Play from here: ") + player_.Describe());
    playShot_->setPixmap(QPixmap::fromImage(shot));
    playShot_->adjustSize();
    playShot_->show();
    playShot_->raise();
  };
  // The order matters: the setSquare_ handler made in BuildControls guards against actions_ that
  // BuildActions has not yet filled.
  BuildMapView();
  BuildControls();
  BuildActions();
  BuildDesigner();
  const QString icon = dataDir_ + QStringLiteral("/fieldwright_icon.bmp");
  if (QFileInfo::exists(icon)) {
    mapView_->setWindowIcon(QIcon(icon));
    controls_->setWindowIcon(QIcon(icon));
    designer_->setWindowIcon(QIcon(icon));
  }
  // cleanChanged fires when the stack reaches or leaves its clean index, which is what the "[*]"
  // mark follows.
  connect(&undo_, &QUndoStack::cleanChanged, this, [this] { UpdateTitles(); });
  checkTimer_ = new QTimer(this);
  checkTimer_->setSingleShot(true);
  // ScheduleChecks restarts this single-shot timer, so checks run 300 ms after the last change of
  // a burst.
  checkTimer_->setInterval(300);  // after a burst of edits, not after every cell of a drag
  connect(checkTimer_, &QTimer::timeout, this, [this] { RunChecks(); });
  connect(&checkWatcher_, &QFutureWatcher<std::vector<Finding>>::finished, this,
          [this] { ChecksDone(); });
  UpdateTitles();
  RefreshFileList();
  // The tileset error is reported only once the windows exist.
  if (!pictures_.FromSheet()) prompter_.Message(pictures_.LoadError());
}

Fieldwright::~Fieldwright() {
  checkWatcher_.waitForFinished();  // the worker holds its own copies, but not past the editor
  // Closing windows during destruction must not call back into a half-gone editor.
  mapView_->onClose = nullptr;
  controls_->onClose = nullptr;
  designer_->onClose = nullptr;
  // The commands are deleted here, while the editor they hold a reference to still exists.
  undo_.clear();
}

QString Fieldwright::MapsDir() const { return dataDir_ + QStringLiteral("/maps"); }

QComboBox* Fieldwright::Palette() const { return palette_; }

void Fieldwright::BuildMapView() {
  EditorWindow* w = mapView_.get();
  w->setObjectName(QStringLiteral("MapCnstrct"));
  w->setGeometry(kMapViewPlace);
  w->setFixedSize(kMapViewPlace.size());

  // The canvas is a child of the map view window, which owns and deletes it.
  canvas_ = new MapCanvas(editor_, pictures_, w);
  canvas_->setGeometry(QRect(QPoint(0, 0), kCanvasSize));
  canvas_->onCellPressed = [this](int cell, Qt::MouseButton button) {
    OnCellPressed(cell, button);
  };
  canvas_->onMouse = [this](MapCanvas::MouseStep step, int cell, Qt::MouseButton button) {
    OnMouse(step, cell, button);
  };
  canvas_->onHover = [this](int cell) { OnHover(cell); };
  // One zoom level per wheel event, whatever the size of the step.
  canvas_->onZoomWheel = [this](int steps, QPoint pos) { ZoomBy(steps > 0 ? 1 : -1, pos); };
  canvas_->onScrollWheel = [this](int dx, int dy) {
    // The wheel only moves the bars; their valueChanged handlers then pass the position to the
    // editor and repaint.
    hsb_->setValue(hsb_->value() + dx);
    vsb_->setValue(vsb_->value() + dy);
  };
  canvas_->SetStrips(&strips_);

  hsb_ = new QScrollBar(Qt::Horizontal, w);
  hsb_->setGeometry(0, 480, 641, 17);
  // A starting range only; ApplyViewGeometry replaces it with the editor's limits.
  hsb_->setRange(0, kHsbMax);
  hsb_->setPageStep(5);
  hsb_->setSingleStep(1);
  vsb_ = new QScrollBar(Qt::Vertical, w);
  vsb_->setGeometry(640, 0, 17, 481);
  vsb_->setRange(0, kVsbMax);
  vsb_->setPageStep(5);
  vsb_->setSingleStep(1);
  // The bars never keep the keyboard: the canvas does.
  hsb_->setFocusPolicy(Qt::NoFocus);
  vsb_->setFocusPolicy(Qt::NoFocus);
  connect(hsb_, &QScrollBar::valueChanged, this, [this](int value) {
    editor_.SetHsb(value);
    canvas_->update();
    minimap_->update();
  });
  connect(vsb_, &QScrollBar::valueChanged, this, [this](int value) {
    editor_.SetVsb(value);
    canvas_->update();
    minimap_->update();
    canvas_->setFocus();
  });

  // Closing either window runs End, so any close asks about unsaved changes and then closes all
  // three windows.
  w->onKey = [this](QKeyEvent* event) { OnKey(event); };
  w->onClose = [this] { return End(); };
}

void Fieldwright::BuildControls() {
  EditorWindow* w = controls_.get();
  w->setWindowTitle(QStringLiteral("Controls"));
  w->setObjectName(QStringLiteral("CtrlForm"));
  w->resize(kControlsWidth, kMapViewPlace.height());

  palette_ = new PaletteCombo(w);
  palette_->setObjectName(QStringLiteral("Combo1"));
  palette_->setGeometry(0, 48, 137, palette_->sizeHint().height());
  palette_->setEditable(false);
  palette_->setIconSize(QSize(kTileSize, kTileSize));
  palette_->setMaxVisibleItems(24);
  // The item index equals the tile code 0 to 255, so BrushCode and ShowCode use codes directly as
  // indexes.
  for (int code = 0; code < 256; ++code) {
    palette_->addItem(QIcon(QPixmap::fromImage(pictures_.Picture(code))),
                      FromCp1252(std::string(kPaletteNames[static_cast<size_t>(code)])));
  }
  palette_->setCurrentIndex(editor_.BrushCode());
  palette_->onChosen = [this](int code) { OnPaletteChosen(code); };

  singleSet_ = new QRadioButton(QStringLiteral("Single Set"), w);
  singleSet_->setGeometry(8, 88, 121, 13);
  singleSet_->setChecked(true);
  setSquare_ = new QRadioButton(QStringLiteral("Set Square"), w);
  setSquare_->setGeometry(8, 104, 121, 13);
  // Only setSquare_ is connected: turning it off means the other radio button was chosen, so one
  // handler covers both modes.
  connect(setSquare_, &QRadioButton::toggled, this, [this](bool on) {
    editor_.SetMode(on ? PlaceMode::Square : PlaceMode::Single);
    if (actions_[kActSetSquare]) actions_[on ? kActSetSquare : kActSingleSet]->setChecked(true);
  });

  const char* captions[kCommandCount] = {"Fill Map",       "Save",       "Load",
                                         "Load As Border", "Scroll Map", "End"};
  // There are six captions but five entries: End returns bool and so cannot be a void() member
  // pointer, and it is connected separately below.
  void (Fieldwright::*actions[kCommandCount])() = {&Fieldwright::FillMap, &Fieldwright::Save,
                                                   &Fieldwright::Load, &Fieldwright::LoadAsBorder,
                                                   &Fieldwright::ScrollMap};
  for (int c = 0; c < kCommandCount; ++c) {
    buttons_[c] = new QPushButton(QString::fromLatin1(captions[c]), w);
    // Buttons are stacked 24 pixels apart from y = 144, so Fill Map sits at 144 and End at 264.
    buttons_[c]->setGeometry(8, 144 + 24 * c, 121, 25);
    if (c == kEnd) {
      connect(buttons_[c], &QPushButton::clicked, this, [this] { End(); });
    } else {
      connect(buttons_[c], &QPushButton::clicked, this,
              [this, action = actions[c]] { (this->*action)(); });
    }
  }

  nameBox_ = new QLineEdit(QStringLiteral("untitled"), w);
  nameBox_->setObjectName(QStringLiteral("Text1"));
  nameBox_->setGeometry(8, 296, 121, 19);
  fileList_ = new QListWidget(w);
  fileList_->setObjectName(QStringLiteral("File1"));
  fileList_->setGeometry(8, 312, 121, 84);
  auto choose = [this](QListWidgetItem* item) {
    // Drops the extension, so clicking "forest.vmp" puts "forest" in the name box.
    nameBox_->setText(item->text().chopped(kMapExtension.size()));
  };
  connect(fileList_, &QListWidget::itemClicked, this, choose);
  connect(fileList_, &QListWidget::itemActivated, this, choose);

  location_ = new QLabel(w);
  location_->setObjectName(QStringLiteral("Label1"));
  location_->setGeometry(0, 400, 145, 17);
  location_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  content_ = new QLabel(w);
  content_->setObjectName(QStringLiteral("Label2"));
  content_->setGeometry(0, 416, 145, 57);
  content_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  content_->setWordWrap(true);
  content_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Plain text, so a cell's bytes are never read as rich text markup.
  content_->setTextFormat(Qt::PlainText);

  w->onClose = [this] { return End(); };
}

void Fieldwright::Show() {
  // The map view must be shown first so that its frame geometry, window decorations included, is
  // known. The controls go just right of that frame and the designer just right of the controls.
  mapView_->show();
  const QRect frame = mapView_->frameGeometry();
  controls_->setGeometry(frame.right() + 1, mapView_->geometry().top(), kControlsWidth,
                         mapView_->height());
  controls_->setFixedSize(kControlsWidth, mapView_->height());
  controls_->show();
  const QRect controlsFrame = controls_->frameGeometry();
  designer_->move(controlsFrame.right() + 1, frame.top());
  designer_->show();
  mapView_->activateWindow();
  canvas_->setFocus();
}

void Fieldwright::SyncView() {
  // setValue emits valueChanged only when the value changes, so the explicit updates below also
  // repaint when the position stays the same.
  hsb_->setValue(editor_.Hsb());
  vsb_->setValue(editor_.Vsb());
  canvas_->update();
  minimap_->update();
}

void Fieldwright::ApplyViewGeometry() {
  const int t = canvas_->TileSize();
  // The margin leaves room for neighbour strips only while they are shown and at least one is
  // loaded.
  const int margin = stripsShown_ && strips_.Any() ? NeighbourStrips::kDepth : 0;
  const int h = editor_.Hsb(), v = editor_.Vsb();
  // Visible cells come from the tile size: a 32-pixel tile gives 641 / 32 = 20 columns and 481 /
  // 32 = 15 rows.
  editor_.SetView(kCanvasSize.width() / t, kCanvasSize.height() / t, margin);
  {
    // Signals are blocked so the bars clamping to their new ranges do not feed stale values back
    // into the editor.
    const QSignalBlocker quietH(hsb_), quietV(vsb_);
    hsb_->setRange(editor_.HsbMin(), editor_.HsbMax());
    vsb_->setRange(editor_.VsbMin(), editor_.VsbMax());
  }
  // The position saved before SetView is applied again under the new view size.
  editor_.SetHsb(h);
  editor_.SetVsb(v);
  SyncView();
}

void Fieldwright::OnKey(QKeyEvent* event) {
  EditorKey key = EditorKey::Other;
  switch (event->key()) {
    case Qt::Key_Space:
      key = EditorKey::Space;
      break;
    case Qt::Key_Left:
      key = EditorKey::Left;
      break;
    case Qt::Key_Up:
      key = EditorKey::Up;
      break;
    case Qt::Key_Right:
      key = EditorKey::Right;
      break;
    case Qt::Key_Down:
      key = EditorKey::Down;
      break;
    default:
      break;
  }
  // Only Space changes cells, so only it is recorded as an undo step; the arrow keys just move the
  // cursor and view.
  if (key == EditorKey::Space) {
    const QString label = editor_.Mode() == PlaceMode::Square ? QStringLiteral("Set Square")
                                                              : QStringLiteral("Place");
    Record(label, [&] { editor_.KeyDown(key); });
  } else {
    editor_.KeyDown(key);
  }
  SyncView();
  if (key == EditorKey::Up || key == EditorKey::Down) canvas_->setFocus();
}

void Fieldwright::OnCellPressed(int cell, Qt::MouseButton button) {
  if (button == Qt::LeftButton) {
    editor_.MoveCursorTo(cell);
  } else {
    editor_.PickUp(cell);
    palette_->ShowCode(editor_.BrushCode());  // shows the name; asks nothing
    palettePanel_->ShowBrush(editor_.BrushCode());
    location_->setText(QStringLiteral("(") + Decimal(editor_.CursorColumn()) +
                       QStringLiteral(", ") + Decimal(editor_.CursorRow()) + QStringLiteral(")"));
    content_->setText(FromCp1252(editor_.Cell(cell)));
  }
  canvas_->update();
}

void Fieldwright::OnMouse(MapCanvas::MouseStep step, int cell, Qt::MouseButton button) {
  using Step = MapCanvas::MouseStep;
  // Buttons other than the left one, and the cursor tool, act only on Press, through
  // OnCellPressed.
  if (button != Qt::LeftButton || tool_ == Tool::Cursor) {
    // The other buttons pick up in every tool; the cursor tool clicks as it always did.
    if (step == Step::Press && cell >= 0) OnCellPressed(cell, button);
    return;
  }
  switch (tool_) {
    case Tool::Cursor:
      break;
    case Tool::Pencil:
      if (step == Step::Press && cell >= 0) {
        // Each press takes a fresh stroke number, so two drags never merge with each other.
        // strokeCells_ is cleared so each cell is painted at most once per stroke.
        stroke_ = strokeCount_++;
        strokeCells_.assign(kCellCount, false);
        lastCell_ = cell;
        PaintAt(cell);
      } else if (step == Step::Drag && cell >= 0 && stroke_ >= 0) {
        for (int i : CellsOnLine(lastCell_, cell)) PaintAt(i);
        lastCell_ = cell;
      } else if (step == Step::Release) {
        // With stroke_ at -1, the next edit starts a new undo step.
        stroke_ = -1;
      }
      if (cell >= 0 && step != Step::Release) editor_.MoveCursorTo(cell);
      break;
    case Tool::Rectangle:
      if (step == Step::Press && cell >= 0) {
        dragAnchor_ = lastCell_ = cell;
        canvas_->SetPreview(RectBetween(cell, cell));
      } else if (step == Step::Drag && dragAnchor_ >= 0 && cell >= 0) {
        lastCell_ = cell;
        canvas_->SetPreview(RectBetween(dragAnchor_, cell));
      } else if (step == Step::Release && dragAnchor_ >= 0) {
        // A release off the canvas (cell < 0) ends the rectangle at the last cell seen.
        const CellRect r = RectBetween(dragAnchor_, cell >= 0 ? cell : lastCell_);
        dragAnchor_ = -1;
        canvas_->SetPreview(std::nullopt);
        ApplyEdits(QStringLiteral("Rectangle"), FillRect(r, editor_.BrushText()));
        editor_.MoveCursorTo(r.top * kMapColumns + r.left);
      }
      break;
    case Tool::Flood:
      if (step == Step::Press && cell >= 0) {
        editor_.MoveCursorTo(cell);
        // The whole region is written as one command, so a flood fill undoes in one step.
        const auto region = FloodRegion(editor_.Grid(), cell);
        ApplyEdits(QStringLiteral("Flood Fill"), FillCells(region, editor_.BrushText()));
      }
      break;
    case Tool::Picker:
      if (step == Step::Press && cell >= 0) {
        editor_.MoveCursorTo(cell);
        // Picks up exactly as a right click would, then returns to the tool that was in use before
        // the picker.
        OnCellPressed(cell, Qt::RightButton);
        SetTool(toolBeforePicker_);
      }
      break;
    case Tool::Select:
      if (step == Step::Press && cell >= 0) {
        dragAnchor_ = lastCell_ = cell;
        editor_.MoveCursorTo(cell);
        // Selecting changes no cells; it only moves the cursor and the selection rectangle.
        SetSelection(RectBetween(cell, cell));
      } else if (step == Step::Drag && dragAnchor_ >= 0 && cell >= 0) {
        lastCell_ = cell;
        SetSelection(RectBetween(dragAnchor_, cell));
      } else if (step == Step::Release) {
        dragAnchor_ = -1;
      }
      break;
  }
  canvas_->update();
}

void Fieldwright::PaintAt(int cell) {
  // The guard stops a drag that passes back over a cell from composing the brush onto what it has
  // just placed there.
  if (strokeCells_[static_cast<size_t>(cell)]) return;  // a box on the box just placed: no
  strokeCells_[static_cast<size_t>(cell)] = true;
  // Composed builds the new text from the brush and the cell's current text, and stroke_ merges
  // every cell of the drag into one command.
  ApplyEdits(QStringLiteral("Pencil"),
             {{cell, MapEditor::Composed(editor_.BrushText(), editor_.Cell(cell))}}, stroke_);
}

QString Fieldwright::CellDescription(int cell) const {
  // Gives "(column, row)  text": cell kMapColumns + 2 becomes "(2, 1)" followed by its text.
  return QStringLiteral("(%1, %2)  %3")
      .arg(cell % kMapColumns)
      .arg(cell / kMapColumns)
      .arg(FromCp1252(editor_.Cell(cell)));
}

void Fieldwright::OnHover(int cell) {
  hoverCell_ = cell;
  if (cell < 0) {
    hoverLabel_->clear();
    return;
  }
  QString text = CellDescription(cell);
  const uint8_t top = editor_.TopCode(cell);
  text += QStringLiteral("   %1 %2")
              .arg(top)
              .arg(FromCp1252(std::string(kPaletteNames[static_cast<size_t>(top)])));
  // Only the first finding at this cell is appended.
  for (const Finding& f : findings_) {
    if (f.y * kMapColumns + f.x == cell) {
      text += QStringLiteral("   \u26a0 ") + QString::fromStdString(f.message);
      break;
    }
  }
  hoverLabel_->setText(text);
}

void Fieldwright::OnPaletteChosen(int code) {
  std::string answer;
  MapEditor::BrushPrompt prompt{};
  // Only some codes need extra text. A cancelled prompt leaves answer empty, and the brush is
  // still chosen with it.
  if (MapEditor::PromptFor(code, prompt)) {
    const QString title = prompt.title ? QString::fromLatin1(prompt.title) : QString();
    if (auto reply = prompter_.Input(QString::fromLatin1(prompt.text), title, QString())) {
      answer = ToCp1252(*reply);
    }
  }
  editor_.ChooseBrush(code, answer);
  palette_->ShowCode(code);
  palettePanel_->ShowBrush(code);
  mapView_->activateWindow();
  canvas_->setFocus();
}

// ---------------------------------------------------------------------------
// Changes and the undo stack

void Fieldwright::Record(const QString& label, const std::function<void()>& op) {
  *before_ = editor_.Grid();
  // op edits the editor directly; the Diff afterwards finds which cells it touched, so op never
  // has to report them.
  op();
  const std::vector<CellChange> changes = Diff(*before_, editor_.Grid());
  // No difference means no command, so no undo step and no change to the clean state.
  if (changes.empty()) return;
  // The change is already made; the command's first redo writes the same texts again.
  undo_.push(new CellsCommand(editor_, changes, label, [this] { MapChanged(); }));
}

void Fieldwright::ApplyEdits(const QString& label, const CellEdits& edits, int stroke) {
  std::vector<CellChange> changes;
  // Before texts are read from the editor now and unchanged cells are dropped: a rectangle over
  // cells already holding the brush gives a smaller command, or none.
  for (const auto& [cell, text] : edits) {
    if (editor_.Cell(cell) != text) changes.push_back({cell, editor_.Cell(cell), text});
  }
  if (changes.empty()) return;
  // The push runs redo, which writes the new texts; a stroke of 0 or more merges into the previous
  // command of that stroke.
  undo_.push(new CellsCommand(
      editor_, changes, label, [this] { MapChanged(); }, stroke));
}

void Fieldwright::MapChanged() {
  canvas_->update();
  // Called after every undo and redo through each command's callback.
  if (hoverCell_ >= 0) OnHover(hoverCell_);  // the status line shows the cell as it is now
  minimap_->MapChanged();
  ScheduleChecks();
}

void Fieldwright::UpdateTitles() {
  // "[*]" shows the mark only while the map differs from its file.
  mapView_->setWindowTitle(QStringLiteral("Map Construction[*]"));
  designer_->setWindowTitle(QStringLiteral("fieldwright - %1%2[*]").arg(docName_, kMapExtension));
  mapView_->setWindowModified(Modified());
  designer_->setWindowModified(Modified());
}

void Fieldwright::SetDocument(const QString& name) {
  docName_ = name;
  // Once the map has been saved or loaded, saving from the unsaved prompt overwrites its file
  // without asking.
  docFromFile_ = true;
  // Marks the current undo index clean, so the title mark clears until the next edit.
  undo_.setClean();
  UpdateTitles();
  RefreshNeighbours();
}

bool Fieldwright::MayDropChanges() {
  // Returns true when it is fine to go on: nothing unsaved, saved successfully, or discarded. It
  // returns false on Cancel or a failed save.
  if (!Modified()) return true;
  const QString text =
      QStringLiteral("The map \"%1\" has changes that are not saved. Save them?").arg(docName_);
  switch (prompter_.AskUnsaved(text)) {
    case UnsavedChoice::Save:
      // To the file the map came from; a map never saved yet asks before replacing a file.
      return WriteMap(docName_, !docFromFile_);
    case UnsavedChoice::Discard:
      return true;
    case UnsavedChoice::Cancel:
      return false;
  }
  return false;
}

// ---------------------------------------------------------------------------
// The commands

void Fieldwright::FillMap() {
  // The editor performs the fill itself; Record finds the changed cells afterwards.
  Record(QStringLiteral("Fill Map"), [this] { editor_.FillMap(); });
  canvas_->update();
}

QString Fieldwright::FileOf(const QString& name) const {
  return MapsDir() + QLatin1Char('/') + name + kMapExtension;
}

QString Fieldwright::CurrentFile() {
  const QString name = nameBox_->text();
  // An empty return means the name was refused, and a message has already been shown.
  if (name.isEmpty()) {
    prompter_.Message(QStringLiteral("Type a map name in the name box first."));
    return {};
  }
  // Separators and ".." are refused so the file can only be one inside the maps folder.
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name.contains(QStringLiteral(".."))) {
    prompter_.Message(QStringLiteral("The name \"%1\" is refused: a map name may not contain "
                                     "\"/\", \"\\\" or \"..\".")
                          .arg(name));
    return {};
  }
  return FileOf(name);
}

bool Fieldwright::WriteMap(const QString& name, bool askOverwrite) {
  const QString file = FileOf(name);
  // The overwrite question is asked only when the file already exists.
  if (askOverwrite && QFileInfo::exists(file) &&
      !prompter_.Question(QStringLiteral("File already exists.  Overwrite?"))) {
    return false;
  }
  // A cell that would not read back (a box with nothing under it, a raw text byte taken as a
  // border) would make the whole file unreadable for the game: refuse to write it.
  if (const auto bad = FirstUnreadableCell(editor_.Grid())) {
    const auto [column, row] = *bad;
    prompter_.Message(QStringLiteral("The map was not saved: the cell at (%1, %2) holds \"%3\", "
                                     "which the game could not read back.")
                          .arg(column)
                          .arg(row)
                          .arg(FromCp1252(editor_.Cell(column, row))));
    RefreshFileList();
    return false;
  }
  // Creates the maps folder when it is missing.
  QDir().mkpath(MapsDir());
  try {
    WriteMapFile(ToPath(file), editor_.Grid());
  } catch (const MapFileError& e) {
    prompter_.Message(QStringLiteral("The map was not saved: ") + QString::fromLocal8Bit(e.what()));
    RefreshFileList();
    return false;
  }
  RefreshFileList();
  // The document name and clean mark change only after a successful write.
  SetDocument(name);
  return true;
}

void Fieldwright::Save() {
  // An empty name only refreshes the list, silently; other bad names are reported by CurrentFile.
  if (nameBox_->text().isEmpty()) {  // nothing to write, but the list is refreshed
    RefreshFileList();
    return;
  }
  if (CurrentFile().isEmpty()) return;
  // Asks before overwriting even when the file is the one the map came from.
  WriteMap(nameBox_->text(), true);
}

void Fieldwright::Load() {
  const QString file = CurrentFile();
  if (file.isEmpty()) return;
  const QString name = nameBox_->text();
  // A missing file is reported below without asking first: nothing would be dropped.
  if (QFileInfo::exists(file) && !MayDropChanges()) return;
  std::unique_ptr<MapGrid> grid;
  try {
    // The file is read into a separate grid first, so a failed read leaves the map as it was.
    grid = std::make_unique<MapGrid>(ReadMapFile(ToPath(file), CellReading::Editor));
  } catch (const MapFileError& e) {
    prompter_.Message(QStringLiteral("The map was not loaded: ") +
                      QString::fromLocal8Bit(e.what()));
    return;
  }
  // Loading is an undo step, so the previous map can be brought back; SetDocument then marks this
  // point clean.
  Record(QStringLiteral("Load %1").arg(name), [&] { editor_.SetGrid(*grid); });
  SetDocument(name);
  canvas_->update();
  // Checks run at once rather than after the timer's delay.
  RunChecks();
}

std::string Fieldwright::AskSide(const QString& prompt) {
  const auto reply = prompter_.Input(prompt, kSidePromptTitle, kDefaultSide);
  // A cancelled prompt gives an empty side, and the reply is uppercased, so "e" becomes "E".
  return ToCp1252(reply.value_or(QString()).toUpper());
}

void Fieldwright::LoadAsBorder() {
  const std::string side =
      AskSide(QStringLiteral("Add to which border? &North, &West, &East, &South."));
  // Any other reply ends the command without a message.
  if (side != "N" && side != "W" && side != "E" && side != "S") return;
  const QString file = CurrentFile();
  if (file.isEmpty()) return;
  try {
    // Only to refuse a missing or malformed file; the edge is taken raw.
    ReadMapFile(ToPath(file), CellReading::Editor);
  } catch (const MapFileError& e) {
    prompter_.Message(QStringLiteral("The border was not loaded: ") +
                      QString::fromLocal8Bit(e.what()));
    return;
  }
  // The file is read again raw, so the border's bytes are used exactly as stored.
  const std::vector<std::string> lines = RawLines(file);
  Record(QStringLiteral("Load As Border"), [&] { editor_.LoadBorder(side, lines); });
  canvas_->update();
}

void Fieldwright::ScrollMap() {
  const std::string side =
      AskSide(QStringLiteral("Scroll To What Direction? &North, &West, &East, &South."));
  Record(QStringLiteral("Scroll Map"), [&] { editor_.ScrollMap(side); });
  canvas_->update();
}

bool Fieldwright::End() {
  // Closing each window below calls End again through onClose; ended_ makes those calls return
  // true at once.
  if (ended_) return true;
  if (!MayDropChanges()) return false;
  ended_ = true;
  mapView_->close();
  controls_->close();
  designer_->close();
  if (playShot_) playShot_->close();
  return true;
}

void Fieldwright::RefreshFileList() {
  // The chosen item is remembered by its text and chosen again after the list is rebuilt in name
  // order.
  const QString chosen = fileList_->currentItem() ? fileList_->currentItem()->text() : QString();
  fileList_->clear();
  const QStringList names = QDir(MapsDir()).entryList(
      QStringList{QStringLiteral("*") + kMapExtension}, QDir::Files, QDir::Name);
  fileList_->addItems(names);
  const auto again = fileList_->findItems(chosen, Qt::MatchExactly);
  if (!again.isEmpty()) fileList_->setCurrentItem(again.front());
}

// ---------------------------------------------------------------------------
// Tools

void Fieldwright::SetTool(Tool tool) {
  // Recorded only when entering the picker from another tool, so choosing the picker twice does
  // not make it return to itself.
  if (tool == Tool::Picker && tool_ != Tool::Picker) toolBeforePicker_ = tool_;
  tool_ = tool;
  // A tool change abandons any drag, stroke and preview in progress.
  dragAnchor_ = -1;
  stroke_ = -1;
  canvas_->SetPreview(std::nullopt);
  // Both tables are indexed by the Tool value, so their order must follow Tool: Cursor, Pencil,
  // Rectangle, Flood, Picker, Select.
  static constexpr Act kToolActs[] = {kActToolCursor, kActToolPencil, kActToolRectangle,
                                      kActToolFlood,  kActToolPicker, kActToolSelect};
  actions_[kToolActs[static_cast<int>(tool)]]->setChecked(true);
  static const Qt::CursorShape kShapes[] = {Qt::ArrowCursor,     Qt::CrossCursor,
                                            Qt::CrossCursor,     Qt::PointingHandCursor,
                                            Qt::WhatsThisCursor, Qt::CrossCursor};
  canvas_->setCursor(kShapes[static_cast<int>(tool)]);
}

void Fieldwright::SetSelection(std::optional<CellRect> rect) {
  selection_ = rect;
  canvas_->SetSelection(rect);
  // These actions are enabled only while there is a selection.
  for (Act a : {kActCut, kActCopy, kActDelete, kActDeselect})
    actions_[a]->setEnabled(rect.has_value());
}

void Fieldwright::Copy() {
  if (!selection_) return;
  const Clip clip = CopyClip(editor_.Grid(), *selection_);
  auto* data = new QMimeData;
  // A private MIME type, so only cells copied in this editor can be pasted.
  data->setData(kClipMime, QByteArray::fromStdString(SerializeClip(clip)));
  QGuiApplication::clipboard()->setMimeData(data);
  designer_->statusBar()->showMessage(
      QStringLiteral("Copied %1 x %2 cells").arg(clip.columns).arg(clip.rows), 4000);
}

void Fieldwright::Cut() {
  if (!selection_) return;
  Copy();
  // Cut leaves the brush's text in the emptied cells.
  ApplyEdits(QStringLiteral("Cut"), FillRect(*selection_, editor_.BrushText()));
}

void Fieldwright::Paste() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasFormat(kClipMime)) {
    designer_->statusBar()->showMessage(QStringLiteral("No cells to paste: copy some first"), 4000);
    return;
  }
  const auto clip = ParseClip(data->data(kClipMime).toStdString());
  // A clip that fails to parse is ignored without a message.
  if (!clip) return;
  ApplyEdits(QStringLiteral("Paste"), PasteClip(*clip, editor_.CursorCell()));
  // The selection moves to the pasted area, so it can be cut or copied again at once.
  SetSelection(PastedRect(*clip, editor_.CursorCell()));
}

void Fieldwright::DeleteSelection() {
  if (!selection_) return;
  ApplyEdits(QStringLiteral("Delete"), FillRect(*selection_, editor_.BrushText()));
}

void Fieldwright::ReplaceAllLikeCursor() {
  const std::string from = editor_.Cell(editor_.CursorCell());
  // Every cell whose text equals the cursor cell's text gets the brush text.
  const CellEdits edits = ReplaceAll(editor_.Grid(), from, editor_.BrushText());
  ApplyEdits(QStringLiteral("Replace All"), edits);
  designer_->statusBar()->showMessage(
      QStringLiteral("Replaced %1 cells holding \"%2\"").arg(edits.size()).arg(FromCp1252(from)),
      4000);
}

// ---------------------------------------------------------------------------
// Seeing the map

void Fieldwright::SetZoom(int percent, std::optional<QPoint> around) {
  const int oldTile = canvas_->TileSize();
  // The tile is kTileSize scaled by the percentage and rounded down, but at least one pixel.
  const int tile = std::max(1, kTileSize * percent / 100);
  if (!around) {
    const QPoint cursorAt = canvas_->CellOrigin(editor_.CursorCell());
    around = QRect(QPoint(0, 0), kCanvasSize).contains(cursorAt)
                 ? cursorAt
                 : QPoint(kCanvasSize.width() / 2, kCanvasSize.height() / 2);
  }
  // The cell under the anchor point is found with the old tile size, before the zoom changes it.
  const QPoint cell = canvas_->ColumnRowAt(*around);
  zoom_ = percent;
  canvas_->SetTileSize(tile);
  ApplyViewGeometry();
  // The scroll is chosen so the same cell stays under the anchor: column 40 at x = 320 with a
  // 16-pixel tile gives hsb 40 - 20 = 20.
  editor_.SetHsb(cell.x() - around->x() / tile);
  editor_.SetVsb(cell.y() - around->y() / tile);
  (void)oldTile;
  SyncView();
  zoomLabel_->setText(QStringLiteral("%1%").arg(percent));
  // Each zoom action is disabled at its end of kZoomLevels.
  actions_[kActZoomIn]->setEnabled(percent < kZoomLevels[std::size(kZoomLevels) - 1]);
  actions_[kActZoomOut]->setEnabled(percent > kZoomLevels[0]);
}

void Fieldwright::ZoomBy(int steps, std::optional<QPoint> around) {
  int i = 0;
  while (i + 1 < static_cast<int>(std::size(kZoomLevels)) && kZoomLevels[i] < zoom_) ++i;
  i = std::clamp(i + steps, 0, static_cast<int>(std::size(kZoomLevels)) - 1);
  if (kZoomLevels[i] != zoom_) SetZoom(kZoomLevels[i], around);
}

void Fieldwright::CentreViewOn(int column, int row) {
  // With 20 visible columns, column 50 gives hsb 40, putting it mid-view.
  editor_.SetHsb(column - editor_.VisibleColumns() / 2);
  editor_.SetVsb(row - editor_.VisibleRows() / 2);
  SyncView();
}

std::optional<int> Fieldwright::CurrentMapNumber() const {
  // The loaded document's name is tried first, then whatever is typed in the name box.
  if (auto n = MapNumberOfName(docName_)) return n;
  return MapNumberOfName(nameBox_->text());
}

void Fieldwright::RefreshNeighbours() {
  const auto n = CurrentMapNumber();
  // A map that is not a world map gets no strips, and ApplyViewGeometry then drops the margin.
  strips_ = n ? LoadNeighbourStrips(*n, MapsDir()) : NeighbourStrips{};
  canvas_->SetStrips(&strips_);
  ApplyViewGeometry();
}

void Fieldwright::OpenNeighbour(Side side) {
  // Indexed by Side, so the order must be west, north, east, south.
  static const char* kSideNames[] = {"west", "north", "east", "south"};
  const auto n = CurrentMapNumber();
  if (!n) {
    prompter_.Message(QStringLiteral("\"%1\" is not one of the world's maps, so it has no "
                                     "neighbours. Load a world map first.")
                          .arg(docName_));
    return;
  }
  const auto m = NeighbourAcross(*n, side);
  if (!m) {
    prompter_.Message(QStringLiteral("No map lies beyond the %1 edge of %2.")
                          .arg(QString::fromLatin1(kSideNames[side]), MapName(*n)));
    return;
  }
  // Load reads the name box, so the old name and cursor are kept to restore or carry across.
  const QString before = nameBox_->text();
  const int cursor = editor_.CursorCell();
  nameBox_->setText(MapName(*m));
  Load();
  // docName_ changes only on a successful load.
  if (docName_ != MapName(*m)) {  // cancelled or unreadable: the name box as it was
    nameBox_->setText(before);
    return;
  }
  // The cursor moves to the matching cell just across the shared edge.
  editor_.MoveCursorIntoView(CellAcross(cursor, side));
  SyncView();
}

// ---------------------------------------------------------------------------
// Checks

void Fieldwright::SetChecker(MapChecker checker) {
  checker_ = std::move(checker);
  RunChecks();
}

void Fieldwright::ScheduleChecks() { checkTimer_->start(); }

void Fieldwright::RunChecks() {
  checkTimer_->stop();
  // One run at a time: a request during a run only sets checkAgain_, and ChecksDone starts the
  // next run.
  if (checkRunning_) {
    checkAgain_ = true;
    return;
  }
  if (!checker_) return;
  checkRunning_ = true;
  checkAgain_ = false;
  auto grid = std::make_shared<const MapGrid>(editor_.Grid());
  checkWatcher_.setFuture(
      QtConcurrent::run([checker = checker_, grid, n = CurrentMapNumber().value_or(-1)] {
        return checker(n, *grid);
      }));
  designer_->statusBar()->showMessage(QStringLiteral("Checking the map..."));
}

void Fieldwright::WaitForChecks() {
  // Blocks until findings match the current map, for callers that need them straight away.
  if (checkTimer_->isActive()) RunChecks();  // checks due after the last change: now
  while (checkRunning_) {
    checkWatcher_.waitForFinished();
    ChecksDone();  // runs them again when the map changed meanwhile
  }
}

void Fieldwright::ChecksDone() {
  // Both the finished signal and WaitForChecks call this for the same run; the flag lets only the
  // first take the result.
  if (!checkRunning_) return;  // already taken by WaitForChecks
  checkRunning_ = false;
  findings_ = checkWatcher_.result();
  designer_->statusBar()->clearMessage();
  ShowFindings();
  if (checkAgain_) RunChecks();
}

void Fieldwright::ShowFindings() {
  std::vector<int> cells;
  findingsList_->clear();
  for (const Finding& f : findings_) {
    QString where;
    // Findings without a position are listed but get no marker.
    if (f.x >= 0 && f.y >= 0) {
      cells.push_back(f.y * kMapColumns + f.x);
      where = QStringLiteral("(%1, %2) ").arg(f.x).arg(f.y);
    }
    findingsList_->addItem(where + QString::fromStdString(f.message));
  }
  if (findings_.empty()) findingsList_->addItem(QStringLiteral("No problems found."));
  canvas_->SetMarkers(cells);
  minimap_->SetMarkers(cells);
}

void Fieldwright::JumpToFinding(int index) {
  // An out-of-range index is ignored; a finding without a place only selects its row.
  if (index < 0 || index >= static_cast<int>(findings_.size())) return;
  const Finding& f = findings_[static_cast<size_t>(index)];
  findingsList_->setCurrentRow(index);
  if (f.x < 0 || f.y < 0) return;
  editor_.MoveCursorTo(f.y * kMapColumns + f.x);
  CentreViewOn(f.x, f.y);
  designer_->statusBar()->showMessage(QString::fromStdString(f.message), 6000);
}

// ---------------------------------------------------------------------------
// Play from here

void Fieldwright::PlayFromHere() {
  auto n = CurrentMapNumber();
  if (!n) {
    const auto answer = prompter_.Input(
        QStringLiteral("\"%1\" is not one of the world's maps. Play it in the place of which map "
                       "(0 to 194)?")
            .arg(docName_),
        QStringLiteral("Play from here"), QStringLiteral("0"));
    if (!answer) return;
    bool ok = false;
    const int number = answer->trimmed().toInt(&ok);
    // Accepts 0 to kMapCount - 1, the range the prompt names.
    if (!ok || number < 0 || number >= kMapCount) {
      prompter_.Message(QStringLiteral("\"%1\" is not a map number from 0 to 194.").arg(*answer));
      return;
    }
    n = number;
  }
  // An unreadable cell is refused here just as WriteMap refuses it.
  if (const auto bad = FirstUnreadableCell(editor_.Grid())) {
    prompter_.Message(QStringLiteral("The game could not read this map: the cell at (%1, %2) "
                                     "holds \"%3\".")
                          .arg(bad->first)
                          .arg(bad->second)
                          .arg(FromCp1252(editor_.Cell(bad->first, bad->second))));
    return;
  }
  const QString error =
      player_.Start(dataDir_, *n, editor_.CursorColumn(), editor_.CursorRow(), editor_.Grid());
  // An empty error means the game was started.
  if (!error.isEmpty()) {
    prompter_.Message(error);
    return;
  }
  designer_->statusBar()->showMessage(player_.Describe(), 6000);
}

}  // namespace fieldwright
