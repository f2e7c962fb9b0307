// The window the program opens with: the player picks the saved-game name, switches music
// on or off and starts. Qt lives here and in start_dialog.cpp only; the game itself never
// sees a widget, just the StartChoice that comes back.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <string>

#include "game/core/start_choice.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Every message and question of the dialog goes through a StartPrompter, so tests can
// answer them without a display.
class StartPrompter {
 public:
  virtual ~StartPrompter() = default;
  // The typed text; nullopt when cancelled.
  virtual std::optional<QString> Input(const QString& prompt, const QString& title) = 0;
  virtual void Information(const QString& text, const QString& title) = 0;
  virtual void Warning(const QString& text, const QString& title) = 0;
  // A Yes/No question with a question icon; true for Yes.
  virtual bool Question(const QString& text, const QString& title) = 0;
};

// The ordinary boxes: QMessageBox and QInputDialog.
class DialogStartPrompter : public StartPrompter {
 public:
  explicit DialogStartPrompter(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<QString> Input(const QString& prompt, const QString& title) override;
  void Information(const QString& text, const QString& title) override;
  void Warning(const QString& text, const QString& title) override;
  bool Question(const QString& text, const QString& title) override;

 private:
  QWidget* Parent() const;
  QWidget* parent_;
};

class StartDialog : public QDialog {
 public:
  static constexpr int kOutsideWidth = 565;
  static constexpr int kOutsideHeight = 310;
  // Typed names longer than this are refused, like names with a folder part.
  static constexpr int kMaxTypedNameLength = 64;

  explicit StartDialog(StartPrompter& prompter, QWidget* parent = nullptr);

  // Empty, an existing name, or "*" and a name whose file is still to be created.
  const std::string& SaveFileName() const { return saveFileName_; }
  bool MusicOff() const { return musicOff_; }
  bool Started() const { return started_; }

  QPushButton* StartButton() const { return start_; }
  QPushButton* LoadButton() const { return load_; }
  QCheckBox* MusicCheck() const { return music_; }
  QListWidget* FileList() const { return files_; }

  // The music box and the saved game chosen last time, from the player's settings.
  void ApplyDefaults(const StartDefaults& defaults);

  // Fills the file list with the *.vsg files of the save folder.
  void RefreshFileList();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnFileClicked(QListWidgetItem* item);
  void OnLoadClicked();
  void OnStartClicked();
  // The common rule for a list click and a typed name; `name` is raw file-name bytes.
  void ChooseName(const std::string& name);

  StartPrompter& prompter_;
  QPushButton* start_ = nullptr;
  QPushButton* load_ = nullptr;
  QCheckBox* music_ = nullptr;
  QListWidget* files_ = nullptr;
  std::string saveFileName_;
  bool musicOff_ = false;
  bool started_ = false;
};

// The same with the given prompter instead of the ordinary boxes.
StartChoice RunStartDialog(int& argc, char** argv, StartPrompter& prompter,
                           const StartDefaults& defaults = {});
