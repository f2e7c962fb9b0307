// The start dialog with a temporary save folder and scripted answers to every box.
#include "game/core/start_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/data_dir.h"

namespace {

// One box the dialog asked for: its kind (input, information, warning or question), text and
// title, recorded in order so tests can check the last one.
struct Shown {
  QString kind;
  QString text;
  QString title;
};

// Answers every box the dialog opens. Input and Question take scripted replies from the front of
// their queues. A box with nothing left to take is counted in unscripted, which cleanup requires
// to be 0.
class ScriptedPrompter : public StartPrompter {
 public:
  std::deque<std::optional<QString>> inputs;
  std::deque<bool> answers;
  std::vector<Shown> shown;
  int unscripted = 0;

  std::optional<QString> Input(const QString& prompt, const QString& title) override {
    shown.push_back({"input", prompt, title});
    // The comma expression counts the box and returns no text, as a cancel would.
    if (inputs.empty()) return ++unscripted, std::nullopt;
    // A queued nullopt scripts a cancelled box; a queued empty string scripts OK with no text.
    const bool cancelled = !inputs.front().has_value();
    const QString text = cancelled ? QString() : *inputs.front();
    inputs.pop_front();
    if (cancelled) return std::nullopt;
    return text;
  }
  void Information(const QString& text, const QString& title) override {
    shown.push_back({"information", text, title});
  }
  void Warning(const QString& text, const QString& title) override {
    shown.push_back({"warning", text, title});
  }
  bool Question(const QString& text, const QString& title) override {
    shown.push_back({"question", text, title});
    // With no scripted answer the question is counted and answered no.
    if (answers.empty()) return ++unscripted, false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  const Shown& Last() const { return shown.back(); }
};

const QString kLoadTitle = "Load Game";
const QString kRefusal = "That name cannot be used: use letters, digits, blanks, '-' and '_' only.";

}  // namespace

// Qt Test runs init before and cleanup after each private slot. A slot ending in _data supplies
// rows, and the slot of the same name runs once per row.
class StartDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  ScriptedPrompter prompter_;
  std::unique_ptr<StartDialog> dialog_;

  std::filesystem::path Dir() const { return dir_->path().toStdString(); }
  // Creates a file with a few bytes; the listing looks only at names.
  void Touch(const std::string& name) { std::ofstream(Dir() / name) << "x\r\n"; }
  void MakeDialog() {
    dialog_ = std::make_unique<StartDialog>(prompter_);
    dialog_->show();
  }
  // The reply is queued before the click, so the input box that Load opens takes it; nullopt means
  // cancel.
  void Type(const std::optional<QString>& text) {
    prompter_.inputs.push_back(text);
    QTest::mouseClick(dialog_->LoadButton(), Qt::LeftButton);
  }
  // Clicks the centre of the one item shown as shownName, failing if it is missing or appears
  // twice.
  void ClickFile(const QString& shownName) {
    const auto items = dialog_->FileList()->findItems(shownName, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    QTest::mouseClick(dialog_->FileList()->viewport(), Qt::LeftButton, {},
                      dialog_->FileList()->visualItemRect(items.front()).center());
  }
  // Checks both the save name and the Load caption. A new name carries a leading star, so typing
  // "fresh start" gives "*fresh start".
  void ExpectChoice(const std::string& saveFileName, const QString& caption) {
    QCOMPARE(QString::fromStdString(dialog_->SaveFileName()), QString::fromStdString(saveFileName));
    QCOMPARE(dialog_->LoadButton()->text(), caption);
  }
  void ExpectLastInformation(const QString& text) {
    QVERIFY(!prompter_.shown.empty());
    QCOMPARE(prompter_.Last().kind, QString("information"));
    QCOMPARE(prompter_.Last().text, text);
    QCOMPARE(prompter_.Last().title, kLoadTitle);
  }

 private slots:
  // Each test gets a new temporary folder as the data folder, the one the dialog lists saves from,
  // and a fresh prompter.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    SetDataDir(Dir());
    prompter_ = ScriptedPrompter();
  }
  void cleanup() {
    // The dialog goes first; then every box it showed must have had a scripted reply.
    dialog_.reset();
    QCOMPARE(prompter_.unscripted, 0);
  }

  // Only lowercase .vsg files directly in the folder are listed. An uppercase extension, a .bak
  // suffix, a folder named .vsg and a save inside a subfolder are all left out.
  void listShowsOnlySavedGamesOfTheSaveFolder() {
    Touch("beta.vsg");
    Touch("alpha.vsg");
    Touch("notes.txt");
    Touch("old.vsg.bak");
    Touch("shout.VSG");
    std::filesystem::create_directory(Dir() / "folder.vsg");
    std::filesystem::create_directory(Dir() / "sub");
    std::ofstream(Dir() / "sub" / "hidden.vsg") << "x";
    MakeDialog();
    QStringList listed;
    for (int i = 0; i < dialog_->FileList()->count(); ++i)
      listed << dialog_->FileList()->item(i)->text();
    // The list comes out sorted by name, although beta was created first.
    QCOMPARE(listed, QStringList({"alpha.vsg", "beta.vsg"}));
  }

  void newNameThenExistingOneReplacesTheStar() {
    Touch("hero.vsg");
    MakeDialog();
    QCOMPARE(dialog_->LoadButton()->text(), QString("Load Filename"));

    Type(QString("fresh start"));
    QCOMPARE(prompter_.shown.front().text,
             QString("Enter the name of the filename (without extension or path)"));
    QCOMPARE(prompter_.shown.front().title, kLoadTitle);
    ExpectLastInformation("File to be created");
    ExpectChoice("*fresh start", "*fresh start");

    // Clicking a listed file chooses it with no star and no extension.
    ClickFile("hero.vsg");
    ExpectLastInformation("File accepted.");
    ExpectChoice("hero", "hero");

    // A typed name that exists is taken plainly too.
    Type(QString("fresh"));
    // The first Type chose "*fresh"; typing an existing name replaces it with plain "hero".
    Type(QString("hero"));
    ExpectLastInformation("File accepted.");
    ExpectChoice("hero", "hero");
  }

  void emptyOrCancelledNameClearsTheChoice_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("empty text") << false;
    QTest::newRow("cancelled") << true;
  }
  void emptyOrCancelledNameClearsTheChoice() {
    QFETCH(bool, cancel);
    MakeDialog();
    Type(QString("keep"));
    ExpectChoice("*keep", "*keep");
    // Both an empty reply and a cancel end in "File not loaded." and clear the earlier "*keep".
    Type(cancel ? std::nullopt : std::optional<QString>(QString()));
    ExpectLastInformation("File not loaded.");
    ExpectChoice("", "Load Filename");
  }

  // Refused: a slash or backslash, two dots in a row, and more than 64 characters. Allowed:
  // exactly 64 characters, non-ASCII ones included, and a single dot.
  void unsafeNamesAreRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("parent folder") << "../x" << true;
    QTest::newRow("bare dots") << ".." << true;
    QTest::newRow("dots inside") << "a..b" << true;
    QTest::newRow("slash") << "sub/x" << true;
    QTest::newRow("absolute") << "/tmp/x" << true;
    QTest::newRow("backslash") << "sub\\x" << true;
    QTest::newRow("65 characters") << QString(65, 'a') << true;
    QTest::newRow("64 characters") << QString(64, 'a') << false;
    QTest::newRow("64 non-ASCII characters") << QString(64, QChar(0x00e9)) << false;
    QTest::newRow("single dot") << "v1.2" << false;
  }
  void unsafeNamesAreRefused() {
    QFETCH(QString, name);
    QFETCH(bool, refused);
    MakeDialog();
    // "keep" is chosen first, so a refusal can be seen to leave the earlier choice in place.
    Type(QString("keep"));
    Type(name);
    if (refused) {
      QCOMPARE(prompter_.Last().kind, QString("warning"));
      QCOMPARE(prompter_.Last().text, kRefusal);
      QCOMPARE(prompter_.Last().title, kLoadTitle);
      ExpectChoice("*keep", "*keep");
    } else {
      ExpectLastInformation("File to be created");
      ExpectChoice("*" + name.toStdString(), "*" + name);
    }
  }

  void startWithoutNameAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes starts") << true;
    QTest::newRow("no stays") << false;
  }
  void startWithoutNameAsksFirst() {
    QFETCH(bool, yes);
    MakeDialog();
    // Focus is moved away first, so a "no" can be seen to bring focus back to the Load button.
    dialog_->MusicCheck()->setFocus();
    prompter_.answers.push_back(yes);
    QTest::mouseClick(dialog_->StartButton(), Qt::LeftButton);
    // Exactly one box appears, the question, with no input box before it.
    QCOMPARE(prompter_.shown.size(), size_t{1});
    QCOMPARE(prompter_.Last().kind, QString("question"));
    QCOMPARE(prompter_.Last().text,
             QString("You have not specified a file.  If you do not specify a file, you cannot "
                     "resume this session upon exiting.  Are you sure that you want to do this?"));
    QCOMPARE(prompter_.Last().title, QString("No filename specified."));
    QCOMPARE(dialog_->Started(), yes);
    QCOMPARE(dialog_->isVisible(), !yes);
    // A yes accepts and hides the dialog with no save name; a no keeps it open and rejected.
    QCOMPARE(dialog_->result(), yes ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(dialog_->SaveFileName(), std::string());
    if (!yes) QCOMPARE(dialog_->focusWidget(), static_cast<QWidget*>(dialog_->LoadButton()));
  }

  void musicCheckBoxSetsMusicOff_data() {
    QTest::addColumn<bool>("uncheck");
    QTest::newRow("left checked") << false;
    QTest::newRow("unchecked") << true;
  }
  void musicCheckBoxSetsMusicOff() {
    QFETCH(bool, uncheck);
    Touch("hero.vsg");
    MakeDialog();
    QVERIFY(dialog_->MusicCheck()->isChecked());
    // One click unchecks the box, which MusicOff then reports as true.
    if (uncheck) QTest::mouseClick(dialog_->MusicCheck(), Qt::LeftButton);
    ClickFile("hero.vsg");
    QTest::mouseClick(dialog_->StartButton(), Qt::LeftButton);
    QVERIFY(dialog_->Started());
    QCOMPARE(dialog_->MusicOff(), uncheck);
    QCOMPARE(dialog_->SaveFileName(), std::string("hero"));
  }

  // The settings' last game is chosen again without a box while its file is there; a missing or
  // unsafe one leaves the dialog as it would be without settings.
  void defaultsChooseTheLastGameQuietly() {
    Touch("hero.vsg");
    MakeDialog();
    // A first field of true leaves the music box unchecked, and "hero" is chosen because hero.vsg
    // exists.
    dialog_->ApplyDefaults(StartDefaults{true, "hero"});
    ExpectChoice("hero", "hero");
    QVERIFY(!dialog_->MusicCheck()->isChecked());
    QVERIFY(prompter_.shown.empty());
    QCOMPARE(dialog_->FileList()->currentItem()->text(), QString("hero.vsg"));

    // A missing file, a parent-folder step and an empty name each leave no choice, and music stays
    // checked.
    for (const char* last : {"gone", "../hero", ""}) {
      MakeDialog();
      dialog_->ApplyDefaults(StartDefaults{false, last});
      ExpectChoice("", "Load Filename");
      QVERIFY(dialog_->MusicCheck()->isChecked());
    }
  }

  // The key help names the keys the game has, not the ones it never had.
  void keyHelpNamesTheRealKeys() {
    MakeDialog();
    QString help;
    for (QLabel* label : dialog_->findChildren<QLabel*>())
      if (label->text().startsWith("Controls:")) help = label->text();
    QVERIFY(!help.isEmpty());
    for (const char* key :
         {"[Arrow Keys - Move Character]", "Spacebar", "[E - ", "[D - ", "[O - ", "[L - ", "[B - ",
          "[Q - ", "0-9", "Enter", "Alt+Enter", "F12", "Gamepad"})
      QVERIFY2(help.contains(key), key);
    for (const char* gone : {"S key", "[J -", "[K -", "[M -", "[I -", "Destroy"})
      QVERIFY2(!help.contains(gone), gone);
  }

  // The modal loop returns what was chosen, or nothing when the window is closed.
  void runReturnsTheChoiceOrNotStarted_data() {
    QTest::addColumn<bool>("start");
    QTest::newRow("started") << true;
    QTest::newRow("closed") << false;
  }
  void runReturnsTheChoiceOrNotStarted() {
    QFETCH(bool, start);
    // The reply is queued before RunStartDialog, because its modal loop blocks until the dialog
    // ends.
    prompter_.inputs.push_back(QString("new one"));
    // A zero-delay timer fires inside the modal loop. It finds the visible StartDialog among the
    // top-level widgets and either closes it or types a name, unchecks music and starts.
    QTimer::singleShot(0, [start] {
      StartDialog* dialog = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<StartDialog*>(w); d && d->isVisible()) dialog = d;
      QVERIFY(dialog);
      // void(...) closes the dialog and leaves the lambda in one statement.
      if (!start) return void(dialog->close());
      dialog->LoadButton()->click();
      dialog->MusicCheck()->click();
      dialog->StartButton()->click();
    });
    int argc = 0;
    const StartChoice choice = RunStartDialog(argc, nullptr, prompter_);
    QCOMPARE(choice.started, start);
    if (start) {
      QCOMPARE(choice.saveFileName, std::string("*new one"));
      // The single click on the checked music box turned music off.
      QVERIFY(choice.musicOff);
    } else {
      prompter_.inputs.clear();
    }
  }
};

// QTEST_MAIN creates the QApplication and runs every private slot of StartDialogTest.
QTEST_MAIN(StartDialogTest)
#include "start_dialog_test.moc"
