/*
 * Builds the start window at fixed pixel positions, fills its list from the save folder and turns
 * the player's clicks into a saved-game name and a music choice. A list click and a typed name
 * both go through ChooseName, which decides between no file, a file still to be created (marked by
 * a leading '*') and an existing file, and tells the player through the StartPrompter.
 * RunStartDialog creates the application object only when none exists, applies the remembered
 * defaults and runs the dialog modally. It copies the result out before the dialog is destroyed
 * and then restores the C locale.
 */
#include "game/core/start_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QWindow>
#include <algorithm>
#include <clocale>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "game/core/command_line.h"
#include "game/core/data_dir.h"

namespace {

const QString kLoadTitle = QStringLiteral("Load Game");
const QString kLoadCaption = QStringLiteral("Load Filename");
// Compared against raw file-name bytes; its length is what OnFileClicked cuts off each list entry.
constexpr std::string_view kSaveExtension = ".vsg";

// What the keys really do, in the bracketed style of the dialog's key help.
const char* const kKeyHelp =
    "Controls:  [Arrow Keys - Move Character]  [Spacebar - Throw Wave]  [E - Equip]  [D - Drop]  "
    "[O - Open Doors]  [L - List Items]  [B - Recall Waves]  [Q - Quit Prompt/Pause]  "
    "[0-9 - Music Volume]  [Enter - Next Line]  [Alt+Enter - Full Screen]  [F12 - Screenshot]  "
    "[Gamepad - Stick Walks, A Throw, B Enter, X Equip, Y List, Back Drop, Start Quit, Shoulder "
    "Recall]";

// Places a word-wrapped label at an absolute position; Qt's parent ownership deletes it with the
// dialog.
QLabel* PlaceLabel(QWidget* parent, const QString& text, int x, int y, int w, int h,
                   Qt::Alignment align) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, w, h);
  label->setAlignment(align);
  label->setWordWrap(true);
  return label;
}

// A one-line label: the font shrinks until the text fits, as system fonts vary in width.
QLabel* PlaceLine(QWidget* parent, const QString& text, int x, int y, int w, int h) {
  QLabel* label = PlaceLabel(parent, text, x, y, w, h, Qt::AlignHCenter | Qt::AlignTop);
  label->setWordWrap(false);
  QFont font = label->font();
  // Steps down by half a point and stops at 6 points even if the text still does not fit, so the
  // loop always ends.
  while (QFontMetrics(font).horizontalAdvance(text) > w && font.pointSizeF() > 6.0) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
  label->setFont(font);
  return label;
}

// Decodes raw file-name bytes with QFile's file-name decoding for display on the list and the
// button.
QString FromBytes(const std::string& bytes) {
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// A typed name must stay a plain file name inside the save folder.
bool TypedNameIsSafe(const QString& name) {
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name.contains(QStringLiteral("..")))
    return false;
  // Counts code points through toUcs4, so 64 accented or wide characters pass even though they
  // take more UTF-16 units or bytes.
  return name.toUcs4().size() <= StartDialog::kMaxTypedNameLength;
}

// A filesystem error goes into ec and gives false, so an unreadable save folder reads as "no such
// file" and the name is offered as one to create.
bool SaveExists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(SaveDir() / (name + std::string(kSaveExtension)), ec);
}

}  // namespace

QWidget* DialogStartPrompter::Parent() const {
  // Without a set parent the boxes sit over the dialog that asks.
  return parent_ ? parent_ : QApplication::activeModalWidget();
}

// Returns nullopt when the box is cancelled; OnLoadClicked turns that into an empty name.
std::optional<QString> DialogStartPrompter::Input(const QString& prompt, const QString& title) {
  bool ok = false;
  const QString answer =
      QInputDialog::getText(Parent(), title, prompt, QLineEdit::Normal, QString(), &ok);
  if (!ok) return std::nullopt;
  return answer;
}

void DialogStartPrompter::Information(const QString& text, const QString& title) {
  QMessageBox::information(Parent(), title, text);
}

void DialogStartPrompter::Warning(const QString& text, const QString& title) {
  QMessageBox::warning(Parent(), title, text);
}

// No is the default button, so pressing Enter answers No.
bool DialogStartPrompter::Question(const QString& text, const QString& title) {
  return QMessageBox::question(Parent(), title, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

StartDialog::StartDialog(StartPrompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
  setWindowTitle(QStringLiteral("Welcome To Velmora!"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setWindowIcon(QIcon(QString::fromStdString(DataFile("\\velmora_icon.bmp").string())));
  // Without a frame the outside is the inside; showEvent takes the frame off once it is known.
  setFixedSize(kOutsideWidth, kOutsideHeight);

  auto* title = new QLabel(this);
  title->setGeometry(112, 8, 180, 40);
  title->setPixmap(QPixmap(QString::fromStdString(DataFile("\\title.bmp").string())));

  QLabel* keyHelp =
      PlaceLabel(this, QString::fromLatin1(kKeyHelp), 8, 48, 409, 57, Qt::AlignLeft | Qt::AlignTop);
  // The help is longer than the old one: the font shrinks until it fits its box.
  QFont helpFont = keyHelp->font();
  // Measures the wrapped text height at the box's 409-pixel width; the 10000 height only lets the
  // rectangle grow to whatever the text needs.
  auto helpHeight = [&] {
    return QFontMetrics(helpFont)
        .boundingRect(QRect(0, 0, 409, 10000), Qt::TextWordWrap, keyHelp->text())
        .height();
  };
  // Uses the same half-point steps and 6-point floor as PlaceLine, measured against the 57-pixel
  // box height.
  while (helpHeight() > 57 && helpFont.pointSizeF() > 6.0)
    helpFont.setPointSizeF(helpFont.pointSizeF() - 0.5);
  keyHelp->setFont(helpFont);

  music_ = new QCheckBox(QStringLiteral("Music Enabled"), this);
  music_->setGeometry(8, 112, 105, 17);
  // Checked here; ApplyDefaults may clear it afterwards.
  music_->setChecked(true);
  music_->setToolTip(QStringLiteral("Turns music on or off."));

  start_ = new QPushButton(QStringLiteral("Start"), this);
  start_->setGeometry(256, 112, 161, 41);
  QFont startFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  startFont.setStyleHint(QFont::SansSerif);
  startFont.setPointSize(18);
  startFont.setBold(true);
  start_->setFont(startFont);
  start_->setDefault(true);
  start_->setToolTip(QStringLiteral("If you're ready to begin the game, then click here."));

  load_ = new QPushButton(kLoadCaption, this);
  load_->setGeometry(8, 144, 201, 33);
  load_->setToolTip(
      QStringLiteral("When you specify a file, the game will save to this file when you find an "
                     "SFlag."));

  files_ = new QListWidget(this);
  files_->setGeometry(8, 184, 201, 110);

  PlaceLine(this, QStringLiteral("Produced, Edited, and Directed by Orrick"), 224, 184, 329, 17);
  PlaceLine(this, QStringLiteral("Background Music by Orrick"), 224, 200, 329, 17);
  PlaceLine(this, QStringLiteral("Artwork and Level Design by Orrick"), 224, 216, 329, 17);
  PlaceLine(this, QStringLiteral("Made with C++ and SDL, drawn and scored by our own tools."), 224,
            240, 329, 17);
  PlaceLabel(this, QStringLiteral("Thanks to velmora.example.org and workshop.velmora.example.org"),
             272, 264, 217, 41, Qt::AlignHCenter | Qt::AlignTop);

  connect(files_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { OnFileClicked(item); });
  connect(load_, &QPushButton::clicked, this, [this] { OnLoadClicked(); });
  connect(start_, &QPushButton::clicked, this, [this] { OnStartClicked(); });

  // The list is filled before ApplyDefaults runs, which needs the rows in place to select the last
  // game.
  RefreshFileList();
}

void StartDialog::RefreshFileList() {
  files_->clear();
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code overloads end the loop quietly on an error, so a missing or unreadable save
  // folder leaves an empty list instead of throwing.
  for (std::filesystem::directory_iterator it(SaveDir(), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc)) continue;
    const std::string name = it->path().filename().string();
    // The size check drops a file named only ".vsg", whose name would be empty once OnFileClicked
    // removes the extension.
    if (name.size() > kSaveExtension.size() && name.ends_with(kSaveExtension))
      names.push_back(name);
  }
  // Sorted by raw bytes, so in ASCII upper-case names come before lower-case ones.
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    auto* item = new QListWidgetItem(FromBytes(name), files_);
    // The raw bytes, so a name the locale cannot decode still finds its file.
    item->setData(Qt::UserRole, QByteArray(name.data(), static_cast<qsizetype>(name.size())));
  }
}

// If the remembered name is unsafe or its file is gone, the button keeps its caption and
// saveFileName_ stays empty, so Start will ask whether to play without a file.
void StartDialog::ApplyDefaults(const StartDefaults& defaults) {
  music_->setChecked(!defaults.musicOff);
  // The game chosen last time is chosen again, quietly, while its file is still there.
  if (!defaults.lastGame.empty() && SaveNameIsSafe(defaults.lastGame) &&
      SaveExists(defaults.lastGame)) {
    saveFileName_ = defaults.lastGame;
    load_->setText(FromBytes(saveFileName_));
    const QString listed = FromBytes(saveFileName_ + std::string(kSaveExtension));
    // Rows are matched by their displayed text, the name plus ".vsg". setCurrentRow fires no
    // itemClicked, so no message box appears.
    for (int i = 0; i < files_->count(); ++i)
      if (files_->item(i)->text() == listed) files_->setCurrentRow(i);
  }
}

void StartDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window manager's frame is known only now; keep the outside size fixed.
  if (const QWindow* window = windowHandle()) {
    const QMargins frame = window->frameMargins();
    // Example: a 565x310 outside with frames of 4 pixels at each side and 24 on top leaves an
    // inside of 557x282.
    const int width = kOutsideWidth - frame.left() - frame.right();
    const int height = kOutsideHeight - frame.top() - frame.bottom();
    // Non-positive results are ignored, and the size is set again only when it differs.
    if (width > 0 && height > 0 && (width != this->width() || height != this->height()))
      setFixedSize(width, height);
  }
}

void StartDialog::OnFileClicked(QListWidgetItem* item) {
  if (!item) return;
  // Uses the stored bytes rather than the shown text, which decoding may have altered.
  const QByteArray bytes = item->data(Qt::UserRole).toByteArray();
  std::string name(bytes.constData(), static_cast<size_t>(bytes.size()));
  name.resize(name.size() - kSaveExtension.size());  // the list holds only *.vsg names
  ChooseName(name);
}

void StartDialog::OnLoadClicked() {
  const QString typed =
      prompter_
          .Input(QStringLiteral("Enter the name of the filename (without extension or path)"),
                 kLoadTitle)
          .value_or(QString());
  // An empty result, from cancelling or typing nothing, skips the check and reaches ChooseName,
  // which says "File not loaded." and clears the choice.
  if (!typed.isEmpty() && !TypedNameIsSafe(typed)) {
    prompter_.Warning(
        QStringLiteral("That name cannot be used: use letters, digits, blanks, '-' and '_' only."),
        kLoadTitle);
    return;
  }
  // toStdString gives UTF-8 bytes, while list clicks pass the bytes read from the folder.
  ChooseName(typed.toStdString());
}

// Example: typing "hero" when no hero.vsg exists stores "*hero", and the button shows "*hero"; an
// existing file is stored without the star.
void StartDialog::ChooseName(const std::string& name) {
  if (name.empty()) {
    prompter_.Information(QStringLiteral("File not loaded."), kLoadTitle);
    saveFileName_.clear();
    load_->setText(kLoadCaption);
  } else if (!SaveExists(name)) {
    prompter_.Information(QStringLiteral("File to be created"), kLoadTitle);
    // The star tells start-up that the file is still to be written.
    saveFileName_ = "*" + name;
    load_->setText(FromBytes(saveFileName_));
  } else {
    load_->setText(FromBytes(name));
    prompter_.Information(QStringLiteral("File accepted."), kLoadTitle);
    saveFileName_ = name;
  }
}

void StartDialog::OnStartClicked() {
  // Only an empty choice asks. Answering No puts focus on the load button and keeps the dialog
  // open.
  if (saveFileName_.empty() &&
      !prompter_.Question(
          QStringLiteral("You have not specified a file.  If you do not specify a file, you "
                         "cannot resume this session upon exiting.  Are you sure that you want "
                         "to do this?"),
          QStringLiteral("No filename specified."))) {
    load_->setFocus();
    return;
  }
  // Results are recorded only here, so closing the window leaves started_ false and the caller
  // gets the empty default choice.
  musicOff_ = !music_->isChecked();
  started_ = true;
  accept();
}

StartChoice RunStartDialog(int& argc, char** argv, StartPrompter& prompter,
                           const StartDefaults& defaults) {
  // QApplication switches the C locale to the user's; the game must keep its own.
  const std::string locale = std::setlocale(LC_ALL, nullptr);
  std::unique_ptr<QApplication> app;
  if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
  // Empty name, music on and not started: what a closed window returns.
  StartChoice choice{{}, false, false};
  {
    // The block destroys the dialog before the application object it was created under.
    StartDialog dialog(prompter);
    dialog.ApplyDefaults(defaults);
    dialog.exec();
    if (dialog.Started()) choice = {dialog.SaveFileName(), dialog.MusicOff(), true};
  }
  // Resets only an application created here; one that already existed is left running.
  app.reset();
  std::setlocale(LC_ALL, locale.c_str());
  return choice;
}

StartChoice RunStartDialog(int& argc, char** argv, const StartDefaults& defaults) {
  // With no parent set, each box is parented to the active modal widget, which while the dialog
  // runs is the dialog.
  DialogStartPrompter prompter;
  return RunStartDialog(argc, argv, prompter, defaults);
}
