#include "editor/fieldwright.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "editor/cp1252.h"
#include "editor/map_canvas.h"
#include "world/tile_codes.h"

namespace fieldwright {

namespace {

// Window layout in pixels.
const QRect kMapViewPlace(105, 124, 656, 497);
constexpr int kControlsWidth = 149;
const QString kMapExtension = QStringLiteral(".vmp");
const QString kSidePromptTitle = QStringLiteral("Scroll to new map");
const QString kDefaultSide = QStringLiteral("E");

QString Decimal(int value) {
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;  // an int always fits
  return QString::fromLatin1(buf, end - buf);
}

std::filesystem::path ToPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The lines of a file without their line ends, byte for byte.
std::vector<std::string> RawLines(const QString& path) {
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

}  // namespace

void EditorWindow::keyPressEvent(QKeyEvent* event) {
  if (onKey) {
    onKey(event);
  } else {
    QWidget::keyPressEvent(event);
  }
}

void EditorWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (onClose) onClose();
}

QString DefaultDataDir() {
  const QString exeDir = QCoreApplication::applicationDirPath();
  const QString beside = exeDir + QStringLiteral("/data");
  if (QFileInfo(beside).isDir()) return beside;
  return QDir::cleanPath(exeDir + QStringLiteral("/../share/velmora"));
}

Fieldwright::Fieldwright(const QString& dataDir, Prompter& prompter)
    : dataDir_(dataDir),
      prompter_(prompter),
      pictures_(dataDir + QStringLiteral("/tileset.bmp")),
      mapView_(std::make_unique<EditorWindow>()),
      controls_(std::make_unique<EditorWindow>()) {
  BuildMapView();
  BuildControls();
  const QString icon = dataDir_ + QStringLiteral("/fieldwright_icon.bmp");
  if (QFileInfo::exists(icon)) {
    mapView_->setWindowIcon(QIcon(icon));
    controls_->setWindowIcon(QIcon(icon));
  }
  RefreshFileList();
  if (!pictures_.FromSheet()) prompter_.Message(pictures_.LoadError());
}

Fieldwright::~Fieldwright() {
  // Closing windows during destruction must not call back into a half-gone editor.
  mapView_->onClose = nullptr;
  controls_->onClose = nullptr;
}

QString Fieldwright::MapsDir() const { return dataDir_ + QStringLiteral("/maps"); }

void Fieldwright::BuildMapView() {
  EditorWindow* w = mapView_.get();
  w->setWindowTitle(QStringLiteral("Map Construction"));
  w->setObjectName(QStringLiteral("MapCnstrct"));
  w->setGeometry(kMapViewPlace);
  w->setFixedSize(kMapViewPlace.size());

  canvas_ = new MapCanvas(editor_, pictures_, w);
  canvas_->setGeometry(0, 0, 641, 481);
  canvas_->onCellPressed = [this](int cell, Qt::MouseButton button) {
    OnCellPressed(cell, button);
  };

  hsb_ = new QScrollBar(Qt::Horizontal, w);
  hsb_->setGeometry(0, 480, 641, 17);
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
  });
  connect(vsb_, &QScrollBar::valueChanged, this, [this](int value) {
    editor_.SetVsb(value);
    canvas_->update();
    canvas_->setFocus();
  });

  w->onKey = [this](QKeyEvent* event) { OnKey(event); };
  w->onClose = [this] { End(); };
}

void Fieldwright::BuildControls() {
  EditorWindow* w = controls_.get();
  w->setWindowTitle(QStringLiteral("Controls"));
  w->setObjectName(QStringLiteral("CtrlForm"));
  w->resize(kControlsWidth, kMapViewPlace.height());

  palette_ = new QComboBox(w);
  palette_->setObjectName(QStringLiteral("Combo1"));
  palette_->setGeometry(0, 48, 137, palette_->sizeHint().height());
  palette_->setEditable(false);
  palette_->setIconSize(QSize(kTileSize, kTileSize));
  palette_->setMaxVisibleItems(24);
  for (int code = 0; code < 256; ++code) {
    palette_->addItem(QIcon(QPixmap::fromImage(pictures_.Picture(code))),
                      FromCp1252(std::string(kPaletteNames[static_cast<size_t>(code)])));
  }
  palette_->setCurrentIndex(editor_.BrushCode());
  connect(palette_, &QComboBox::activated, this, [this](int code) { OnPaletteChosen(code); });

  singleSet_ = new QRadioButton(QStringLiteral("Single Set"), w);
  singleSet_->setGeometry(8, 88, 121, 13);
  singleSet_->setChecked(true);
  setSquare_ = new QRadioButton(QStringLiteral("Set Square"), w);
  setSquare_->setGeometry(8, 104, 121, 13);
  connect(setSquare_, &QRadioButton::toggled, this,
          [this](bool on) { editor_.SetMode(on ? PlaceMode::Square : PlaceMode::Single); });

  const char* captions[kCommandCount] = {"Fill Map",       "Save",       "Load",
                                         "Load As Border", "Scroll Map", "End"};
  void (Fieldwright::*actions[kCommandCount])() = {
      &Fieldwright::FillMap,      &Fieldwright::Save,      &Fieldwright::Load,
      &Fieldwright::LoadAsBorder, &Fieldwright::ScrollMap, &Fieldwright::End};
  for (int c = 0; c < kCommandCount; ++c) {
    buttons_[c] = new QPushButton(QString::fromLatin1(captions[c]), w);
    buttons_[c]->setGeometry(8, 144 + 24 * c, 121, 25);
    connect(buttons_[c], &QPushButton::clicked, this,
            [this, action = actions[c]] { (this->*action)(); });
  }

  nameBox_ = new QLineEdit(QStringLiteral("untitled"), w);
  nameBox_->setObjectName(QStringLiteral("Text1"));
  nameBox_->setGeometry(8, 296, 121, 19);
  fileList_ = new QListWidget(w);
  fileList_->setObjectName(QStringLiteral("File1"));
  fileList_->setGeometry(8, 312, 121, 84);
  auto choose = [this](QListWidgetItem* item) {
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
  content_->setTextFormat(Qt::PlainText);

  w->onClose = [this] { End(); };
}

void Fieldwright::Show() {
  mapView_->show();
  const QRect frame = mapView_->frameGeometry();
  controls_->setGeometry(frame.right() + 1, mapView_->geometry().top(), kControlsWidth,
                         mapView_->height());
  controls_->setFixedSize(kControlsWidth, mapView_->height());
  controls_->show();
  mapView_->activateWindow();
  canvas_->setFocus();
}

void Fieldwright::SyncView() {
  hsb_->setValue(editor_.Hsb());
  vsb_->setValue(editor_.Vsb());
  canvas_->update();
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
  editor_.KeyDown(key);
  SyncView();
  if (key == EditorKey::Up || key == EditorKey::Down) canvas_->setFocus();
}

void Fieldwright::OnCellPressed(int cell, Qt::MouseButton button) {
  if (button == Qt::LeftButton) {
    editor_.MoveCursorTo(cell);
  } else {
    editor_.PickUp(cell);
    palette_->setCurrentIndex(editor_.BrushCode());  // shows the name; asks nothing
    location_->setText(QStringLiteral("(") + Decimal(editor_.CursorColumn()) +
                       QStringLiteral(", ") + Decimal(editor_.CursorRow()) + QStringLiteral(")"));
    content_->setText(FromCp1252(editor_.Cell(cell)));
  }
  canvas_->update();
}

void Fieldwright::OnPaletteChosen(int code) {
  std::string answer;
  MapEditor::BrushPrompt prompt{};
  if (MapEditor::PromptFor(code, prompt)) {
    const QString title = prompt.title ? QString::fromLatin1(prompt.title) : QString();
    if (auto reply = prompter_.Input(QString::fromLatin1(prompt.text), title, QString())) {
      answer = ToCp1252(*reply);
    }
  }
  editor_.ChooseBrush(code, answer);
  mapView_->activateWindow();
  canvas_->setFocus();
}

void Fieldwright::FillMap() {
  editor_.FillMap();
  canvas_->update();
}

QString Fieldwright::CurrentFile() {
  const QString name = nameBox_->text();
  if (name.isEmpty()) {
    prompter_.Message(QStringLiteral("Type a map name in the name box first."));
    return {};
  }
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name.contains(QStringLiteral(".."))) {
    prompter_.Message(QStringLiteral("The name \"%1\" is refused: a map name may not contain "
                                     "\"/\", \"\\\" or \"..\".")
                          .arg(name));
    return {};
  }
  return MapsDir() + QLatin1Char('/') + name + kMapExtension;
}

void Fieldwright::Save() {
  if (nameBox_->text().isEmpty()) {  // nothing to write, but the list is refreshed
    RefreshFileList();
    return;
  }
  const QString file = CurrentFile();
  if (file.isEmpty()) return;
  if (QFileInfo::exists(file) &&
      !prompter_.Question(QStringLiteral("File already exists.  Overwrite?"))) {
    return;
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
    return;
  }
  QDir().mkpath(MapsDir());
  try {
    WriteMapFile(ToPath(file), editor_.Grid());
  } catch (const MapFileError& e) {
    prompter_.Message(QStringLiteral("The map was not saved: ") + QString::fromLocal8Bit(e.what()));
  }
  RefreshFileList();
}

void Fieldwright::Load() {
  const QString file = CurrentFile();
  if (file.isEmpty()) return;
  try {
    const auto grid = std::make_unique<MapGrid>(ReadMapFile(ToPath(file), CellReading::Editor));
    editor_.SetGrid(*grid);
  } catch (const MapFileError& e) {
    prompter_.Message(QStringLiteral("The map was not loaded: ") +
                      QString::fromLocal8Bit(e.what()));
    return;
  }
  canvas_->update();
}

std::string Fieldwright::AskSide(const QString& prompt) {
  const auto reply = prompter_.Input(prompt, kSidePromptTitle, kDefaultSide);
  return ToCp1252(reply.value_or(QString()).toUpper());
}

void Fieldwright::LoadAsBorder() {
  const std::string side =
      AskSide(QStringLiteral("Add to which border? &North, &West, &East, &South."));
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
  editor_.LoadBorder(side, RawLines(file));
  canvas_->update();
}

void Fieldwright::ScrollMap() {
  const std::string side =
      AskSide(QStringLiteral("Scroll To What Direction? &North, &West, &East, &South."));
  if (editor_.ScrollMap(side)) canvas_->update();
}

void Fieldwright::End() {
  if (ended_) return;
  ended_ = true;
  mapView_->close();
  controls_->close();
}

void Fieldwright::RefreshFileList() {
  const QString chosen = fileList_->currentItem() ? fileList_->currentItem()->text() : QString();
  fileList_->clear();
  const QStringList names = QDir(MapsDir()).entryList(
      QStringList{QStringLiteral("*") + kMapExtension}, QDir::Files, QDir::Name);
  fileList_->addItems(names);
  const auto again = fileList_->findItems(chosen, Qt::MatchExactly);
  if (!again.isEmpty()) fileList_->setCurrentItem(again.front());
}

}  // namespace fieldwright
