// fieldwright driven through its widgets: keys and clicks on the canvas, the
// palette, the buttons; dialogs answered by a script.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "editor/cp1252.h"
#include "editor/fieldwright.h"
#include "editor/map_canvas.h"
#include "world/map_file.h"
#include "world/tile_codes.h"

using namespace fieldwright;

namespace {

// Stands in for every dialog. Input and Question take their replies from the front of their queues
// and log what was asked. When a queue runs dry the call counts as unscripted and acts as Cancel
// or No, so cleanup fails any test that meets a dialog it did not script.
class ScriptedPrompter : public Prompter {
 public:
  // Keeps all three arguments of an Input call, so tests can check the prompt text, the title and
  // the offered default.
  struct Asked {
    QString prompt, title, defaultAnswer;
  };
  // Used up in order, one entry per Input call; unused entries are left over without failing the
  // test.
  std::deque<std::optional<QString>> inputs;  // nullopt: the user cancels
  std::deque<bool> answers;                   // Yes/No
  // Every Input call in order, scripted or not, so asked.size() counts the prompts shown.
  std::vector<Asked> asked;
  // The text of every Question, whether it was answered from the script or not.
  QStringList questions;
  // Message is never scripted; tests count these entries to check how many errors the editor
  // reported.
  QStringList messages;
  // Must still be zero when cleanup runs.
  int unscripted = 0;

  std::optional<QString> Input(const QString& prompt, const QString& title,
                               const QString& defaultAnswer) override {
    asked.push_back({prompt, title, defaultAnswer});
    // An empty queue behaves like the user pressing Cancel.
    if (inputs.empty()) {
      ++unscripted;
      return std::nullopt;
    }
    auto answer = inputs.front();
    inputs.pop_front();
    return answer;
  }
  bool Question(const QString& text) override {
    questions << text;
    // An empty queue answers No.
    if (answers.empty()) {
      ++unscripted;
      return false;
    }
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  void Message(const QString& text) override { messages << text; }
};

// Reads the whole file in binary, so CR LF pairs and high bytes compare exactly; a file that
// cannot be opened yields an empty string.
std::string FileBytes(const QString& path) {
  std::ifstream in(std::filesystem::path(QFile::encodeName(path).toStdString()), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates or truncates the file and writes the bytes unchanged; an empty string leaves an empty
// file.
void WriteBytes(const QString& path, const std::string& bytes) {
  std::ofstream out(std::filesystem::path(QFile::encodeName(path).toStdString()), std::ios::binary);
  out << bytes;
}

// One map row of kMapColumns grass codes, the text the editor writes for a fresh map.
std::string GrassLine() { return std::string(kMapColumns, '0'); }

// The cast keeps only the low byte, so callers pass codes 0..255.
std::string CellString(int code) { return CodeText(static_cast<uint8_t>(code)); }

// Distinct plain codes for columns 0..119: 128.. without the Mirror Block carrier.
std::string HighCode(int column) { return CellString(column < 51 ? 128 + column : 129 + column); }

}  // namespace

// QTest runs init before each slot and cleanup after it. Every test therefore gets a new temporary
// root with a maps folder, a new ScriptedPrompter and a new Fieldwright built on both.
class EditorTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<ScriptedPrompter> prompter_;
  std::unique_ptr<Fieldwright> fw_;

  // Fieldwright is given the temporary root; map files are expected in its maps subfolder.
  QString Maps() const { return dir_->path() + "/maps"; }
  QString MapPath(const QString& name) const { return Maps() + "/" + name + ".vmp"; }
  MapEditor& Ed() { return fw_->Editor(); }
  // Keys go to the canvas widget, which moves the cursor and places brushes.
  void Key(Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(fw_->Canvas(), key);
  }
  // The offset of 8,8 lands in the middle of a 16-pixel cell, the cell size that tileSheetPictures
  // relies on.
  void Click(int cell, Qt::MouseButton button) {
    QTest::mouseClick(fw_->Canvas(), button, {}, fw_->Canvas()->CellOrigin(cell) + QPoint(8, 8));
  }
  void Press(Fieldwright::Command c) { QTest::mouseClick(fw_->Button(c), Qt::LeftButton); }
  // A palette choice as the user makes it: the list emits `activated`.
  void Choose(int code) {
    // The index is set first so that any handler reading currentIndex sees the new code.
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand.
    fw_->Palette()->setCurrentIndex(code);
    emit fw_->Palette()->activated(code);
  }
  // grab renders the canvas as it is painted, so the colour read back is what the user sees.
  QColor CanvasPixel(QPoint p) { return fw_->Canvas()->grab().toImage().pixelColor(p); }
  // The names in the order the list widget shows them.
  QStringList ListedFiles() const {
    QStringList names;
    for (int i = 0; i < fw_->FileList()->count(); ++i) names << fw_->FileList()->item(i)->text();
    return names;
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir().mkpath(Maps()));
    prompter_ = std::make_unique<ScriptedPrompter>();
    fw_ = std::make_unique<Fieldwright>(dir_->path(), *prompter_);
    fw_->Show();
    // Show is called before the clear, so any message raised while the window is built or shown is
    // discarded here.
    prompter_->messages.clear();  // the missing tile sheet; checked on its own below
  }
  void cleanup() {
    // The unscripted count is checked while everything is still alive. fw_ is destroyed before
    // prompter_ because Fieldwright holds a reference to the prompter.
    QCOMPARE(prompter_->unscripted, 0);
    fw_.reset();
    prompter_.reset();
    dir_.reset();
  }

  // Checks the starting state: every cell is grass, there is one palette entry per code (256), the
  // cursor is at cell 0 with no square anchor, Single Set is selected and the name is untitled.
  void startsAsGrassWithGrassBrush() {
    QCOMPARE(Ed().Grid()[0][0], "0");
    QCOMPARE(Ed().Grid()[89][119], "0");
    QCOMPARE(Ed().BrushCode(), int{kGrass});
    QCOMPARE(Ed().BrushText(), "0");
    QCOMPARE(fw_->Palette()->currentIndex(), int{kGrass});
    QCOMPARE(fw_->Palette()->count(), 256);
    QCOMPARE(fw_->Palette()->itemText(kMirrorBlock), "Mirror Block");
    QCOMPARE(Ed().CursorCell(), 0);
    QCOMPARE(Ed().SquareAnchor(), kNoAnchor);
    QVERIFY(fw_->SingleSet()->isChecked());
    QCOMPARE(fw_->NameBox()->text(), "untitled");
    QCOMPARE(fw_->MapView()->size(), QSize(656, 497));
    QCOMPARE(fw_->Controls()->width(), 149);
  }

  // Cells are numbered row * 120 + column. Moving off any edge leaves the cursor where it was
  // instead of wrapping; for example, Left from 5 * 120 stays at 5 * 120.
  void cursorMoves_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("left at column 0") << 5 * 120 << int(Qt::Key_Left) << 5 * 120;
    QTest::newRow("up at row 0") << 7 << int(Qt::Key_Up) << 7;
    QTest::newRow("right at column 119") << 3 * 120 + 119 << int(Qt::Key_Right) << 3 * 120 + 119;
    QTest::newRow("down at row 89") << 89 * 120 + 4 << int(Qt::Key_Down) << 89 * 120 + 4;
    QTest::newRow("left inside") << 5 * 120 + 1 << int(Qt::Key_Left) << 5 * 120;
    QTest::newRow("up inside") << 120 + 7 << int(Qt::Key_Up) << 7;
    QTest::newRow("right inside") << 3 * 120 + 118 << int(Qt::Key_Right) << 3 * 120 + 119;
    QTest::newRow("down inside") << 88 * 120 + 4 << int(Qt::Key_Down) << 89 * 120 + 4;
  }
  void cursorMoves() {
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    // MoveCursorTo places the cursor directly, so only the single key press under test moves it.
    Ed().MoveCursorTo(start);
    Key(static_cast<Qt::Key>(key));
    QCOMPARE(Ed().CursorCell(), expected);
  }

  // The first 39 Right presses keep column 39 in view, and the 40th scrolls by one column.
  // Likewise 30 Down presses scroll the view by one row. This matches maxima of 80 = 120 - 40 and
  // 60 = 90 - 30.
  void viewFollowsCursor() {
    Key(Qt::Key_Right, 39);
    QCOMPARE(fw_->Hsb()->value(), 0);
    Key(Qt::Key_Right);
    QCOMPARE(Ed().CursorColumn(), 40);
    QCOMPARE(fw_->Hsb()->value(), 1);
    Key(Qt::Key_Down, 30);
    QCOMPARE(fw_->Vsb()->value(), 1);
    // Back to the left edge: the view follows the cursor to column 0.
    Key(Qt::Key_Left, 40);
    QCOMPARE(fw_->Hsb()->value(), 0);
    Key(Qt::Key_Up, 30);
    QCOMPARE(fw_->Vsb()->value(), 0);
    // The bars bound the view at 80 and 60.
    QCOMPARE(fw_->Hsb()->maximum(), 80);
    QCOMPARE(fw_->Vsb()->maximum(), 60);
    QCOMPARE(fw_->Hsb()->pageStep(), 5);
  }

  // rights and downs count arrow presses after the anchor; the filled block is (rights + 1) x
  // (downs + 1), so 4 and 2 give 5 x 3 = 15 walls.
  void setSquareFillsRectangle_data() {
    QTest::addColumn<int>("rights");
    QTest::addColumn<int>("downs");
    QTest::newRow("5 x 3") << 4 << 2;
    QTest::newRow("one cell") << 0 << 0;
  }
  void setSquareFillsRectangle() {
    QFETCH(int, rights);
    QFETCH(int, downs);
    Choose(kWall);
    // Clicking the radio button, as a user would, turns on square mode.
    QTest::mouseClick(fw_->SetSquare(), Qt::LeftButton);
    QVERIFY(fw_->SetSquare()->isChecked());
    Ed().MoveCursorTo(10 * 120 + 20);
    // The first Space sets the anchor at (20, 10); the second fills from the anchor to the cursor
    // and clears the anchor.
    Key(Qt::Key_Space);
    Key(Qt::Key_Right, rights);
    Key(Qt::Key_Down, downs);
    Key(Qt::Key_Space);
    int walls = 0;
    for (int r = 0; r < kMapRows; ++r) {
      for (int c = 0; c < kMapColumns; ++c) {
        // Both corners are inclusive; every cell outside the block must still be grass.
        const bool inside = r >= 10 && r <= 10 + downs && c >= 20 && c <= 20 + rights;
        QCOMPARE(Ed().Cell(c, r), inside ? "1" : "0");
        walls += inside;
      }
    }
    QCOMPARE(walls, (rights + 1) * (downs + 1));
    QCOMPARE(Ed().SquareAnchor(), kNoAnchor);
  }

  // The anchor is at (6, 5) and the cursor ends at (4, 4). The fill covers columns 4..6 and rows
  // 4..5 whichever corner comes first, and cells (7, 5) and (4, 3) lie just outside.
  void squareFromBottomRightToTopLeft() {
    Choose(kWall);
    fw_->SetSquare()->setChecked(true);
    Ed().MoveCursorTo(5 * 120 + 6);
    Key(Qt::Key_Space);
    Key(Qt::Key_Left, 2);
    Key(Qt::Key_Up);
    Key(Qt::Key_Space);
    QCOMPARE(Ed().Cell(4, 4), "1");
    QCOMPARE(Ed().Cell(6, 5), "1");
    QCOMPARE(Ed().Cell(7, 5), "0");
    QCOMPARE(Ed().Cell(4, 3), "0");
  }

  void anchorFrameIsPaleYellow() {
    fw_->SetSquare()->setChecked(true);
    Ed().MoveCursorTo(2 * 120 + 3);
    // The pixel one step inside the cell origin lies on the cursor frame; six pixels further in
    // lies inside the cell.
    const QPoint frame = fw_->Canvas()->CellOrigin(Ed().CursorCell()) + QPoint(1, 1);
    const QPoint inside = frame + QPoint(6, 6);
    // The tile colour is sampled before anchoring, so the comparison holds whatever picture the
    // tile sheet gives grass.
    const QColor grass = CanvasPixel(inside);
    QCOMPARE(CanvasPixel(frame), kFrameColour);
    Key(Qt::Key_Space);
    QCOMPARE(CanvasPixel(frame), QColor(254, 255, 128));
    QCOMPARE(CanvasPixel(inside), grass);  // the frame is 3 pixels wide, not a filled square
    // A second Space on the anchor cell ends the square, and the frame goes back to the normal
    // cursor colour.
    Key(Qt::Key_Space);
    QCOMPARE(CanvasPixel(frame), kFrameColour);
  }

  // under is the cell before Space and expected is the result. An empty prompt means choosing the
  // brush asks nothing. The rows show that Loose Box and Hidden Event keep the cell's tile when
  // the answer is empty or cancelled, that Mirror Block takes a given tile, that Sign drops it,
  // and that a plain Wall replaces a whole chest.
  void singleSetComposesBrush_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("under");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("loose box, empty answer, on Flower")
        << int{kLooseBox} << false << ""
        << "What's under this block?"
        << "" << QByteArray("6") << QByteArray("$6");
    QTest::newRow("chest Raft on Grass") << int{kChest} << false << "Raft"
                                         << "Insert treasure contents."
                                         << "Chest" << QByteArray("0") << QByteArray("!0Raft@");
    QTest::newRow("sign") << int{kSign} << false << "Go north"
                          << "Insert sign caption."
                          << "Sign" << QByteArray("6") << QByteArray("?Go north@");
    // The literal is split because "\x156" would be read as a single hex escape; splitting keeps
    // the 6 as its own character.
    QTest::newRow("hidden event, cancelled, on Flower") << int{kHiddenEvent} << true << ""
                                                        << "What's under this event?"
                                                        << "" << QByteArray("6")
                                                        << QByteArray(
                                                               "\x15"
                                                               "6");
    QTest::newRow("mirror block on given tile") << int{kMirrorBlock} << false << "="
                                                << "What's under this block?"
                                                << "" << QByteArray("6") << QByteArray("\xB3=");
    QTest::newRow("wall replaces a chest") << int{kWall} << false << ""
                                           << ""
                                           << "" << QByteArray("!0Raft@") << QByteArray("1");
  }
  // The dialog opens when the brush is chosen, not when it is placed, so an answer is queued only
  // for rows that expect a prompt, and asked is checked straight after Choose.
  void singleSetComposesBrush() {
    QFETCH(int, code);
    QFETCH(bool, cancel);
    QFETCH(QString, answer);
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    QFETCH(QByteArray, under);
    QFETCH(QByteArray, expected);
    if (!prompt.isEmpty()) {
      prompter_->inputs.push_back(cancel ? std::nullopt : std::optional<QString>(answer));
    }
    Choose(code);
    if (prompt.isEmpty()) {
      QVERIFY(prompter_->asked.empty());
    } else {
      QCOMPARE(prompter_->asked.size(), size_t{1});
      QCOMPARE(prompter_->asked[0].prompt, prompt);
      QCOMPARE(prompter_->asked[0].title, title);
    }
    // The target cell is prepared first; the left click only moves the cursor there, and Space
    // places the brush.
    Ed().SetCell(130, under.toStdString());
    Click(130, Qt::LeftButton);
    QCOMPARE(Ed().CursorCell(), 130);
    QCOMPARE(Ed().Cell(130), under.toStdString());  // a click places nothing
    Key(Qt::Key_Space);
    QCOMPARE(Ed().Cell(130), expected.toStdString());
  }

  // A right click copies the cell into the brush and selects the matching palette entry. Placing
  // that brush on grass cell 200 gives "!00Raft@", not a copy of the picked-up text.
  void pickedUpChestStandsOnAnotherTile() {
    Ed().SetCell(5, "!0Raft@");
    Click(5, Qt::RightButton);
    QCOMPARE(Ed().BrushText(), "!0Raft@");
    QCOMPARE(fw_->Palette()->currentIndex(), int{kChest});
    QVERIFY(prompter_->asked.empty());  // picking up never prompts
    Click(200, Qt::LeftButton);
    Key(Qt::Key_Space);
    QCOMPARE(Ed().Cell(200), "!00Raft@");
  }

  // A middle click reads a cell without moving the cursor. Location still shows the cursor as
  // (column, row), while Content shows the clicked cell converted from CP1252.
  void pickUpShowsCursorLocationAndCellContent() {
    Ed().MoveCursorTo(3 * 120 + 2);
    const int far = 20 * 120 + 30;
    Ed().SetCell(far, "!0Caf\xE9 \x80@");
    Click(far, Qt::MiddleButton);
    QCOMPARE(Ed().CursorCell(), 3 * 120 + 2);
    QCOMPARE(fw_->Location()->text(), "(2, 3)");
    QCOMPARE(fw_->Content()->text(), QString::fromUtf8("!0Café €@"));
  }

  // A fresh map saves as 90 lines of 120 grass codes, each ending in CR LF, and the file then
  // appears in the list with its .vmp extension.
  void saveFreshMap() {
    Press(Fieldwright::kSave);
    std::string expected;
    for (int r = 0; r < kMapRows; ++r) expected += GrassLine() + "\r\n";
    QCOMPARE(FileBytes(MapPath("untitled")), expected);
    QCOMPARE(ListedFiles(), QStringList{"untitled.vmp"});
  }

  // Covers each compound cell form, plus two rows of 120 distinct codes each. Row 2 holds 128..247
  // and row 89 holds 14..133. Any column that would hold a bare mirror, chest, box, sign or event
  // code gets a complete cell of that kind instead.
  void saveThenLoadRestoresEveryCell() {
    Ed().SetCell(0, "!0Raft@");
    Ed().SetCell(1, "?Beware the \xE9t\xE9@");
    Ed().SetCell(2, "?@");
    Ed().SetCell(3, "$6");
    // Split so the 0 is not read as part of the \xB3 hex escape.
    Ed().SetCell(4,
                 "\xB3"
                 "0");
    Ed().SetCell(5, "\x15=");
    Ed().SetCell(6, "!0120@");
    for (int c = 0; c < 120; ++c) Ed().SetCell(2 * 120 + c, CellString(128 + c));
    Ed().SetCell(2 * 120 + (kMirrorBlock - 128), "\xB3\xFF");
    for (int c = 0; c < 120; ++c) Ed().SetCell(89 * 120 + c, CellString(14 + c));
    Ed().SetCell(89 * 120 + (kChest - 14), "!0x@");
    Ed().SetCell(89 * 120 + (kLooseBox - 14), "$1");
    Ed().SetCell(89 * 120 + (kSign - 14), "?y@");
    Ed().SetCell(89 * 120 + (kHiddenEvent - 14),
                 "\x15"
                 "0");
    const MapGrid saved = Ed().Grid();
    fw_->NameBox()->setText("round");
    Press(Fieldwright::kSave);
    // Fill Map resets the grid to grass, so the load that follows visibly restores the saved
    // cells.
    Press(Fieldwright::kFillMap);
    QCOMPARE(Ed().Cell(0), "0");
    Press(Fieldwright::kLoad);
    QVERIFY2(prompter_->messages.isEmpty(), qPrintable(prompter_->messages.join('\n')));
    for (int r = 0; r < kMapRows; ++r) {
      for (int c = 0; c < kMapColumns; ++c) QCOMPARE(Ed().Cell(c, r), saved[r][c]);
    }
  }

  // Answering No leaves the old bytes untouched and creates no second file in the folder.
  // Answering Yes replaces the file, and its first byte then shows the wall in cell 0.
  void overwriteQuestion() {
    Press(Fieldwright::kSave);
    const std::string first = FileBytes(MapPath("untitled"));
    Ed().SetCell(0, "1");
    prompter_->answers = {false};
    Press(Fieldwright::kSave);
    QCOMPARE(prompter_->questions, QStringList{"File already exists.  Overwrite?"});
    QCOMPARE(FileBytes(MapPath("untitled")), first);
    QCOMPARE(ListedFiles(), QStringList{"untitled.vmp"});
    QCOMPARE(QDir(Maps()).entryList(QDir::Files), QStringList{"untitled.vmp"});
    prompter_->answers = {true};
    Press(Fieldwright::kSave);
    QCOMPARE(FileBytes(MapPath("untitled"))[0], '1');
  }

  // A box with no tile under it is refused even after Yes is queued for the overwrite question.
  // The message names the bad cell as (column, row), and the earlier file keeps its bytes.
  void unreadableMapIsNotSaved() {
    Press(Fieldwright::kSave);
    const std::string first = FileBytes(MapPath("untitled"));
    Ed().SetCell(3 * 120 + 7, "$");  // a box with nothing under it
    prompter_->answers = {true};
    Press(Fieldwright::kSave);
    QCOMPARE(prompter_->messages.size(), 1);
    QVERIFY2(prompter_->messages[0].contains("(7, 3)"), qPrintable(prompter_->messages[0]));
    QCOMPARE(FileBytes(MapPath("untitled")), first);
  }

  // Letters are matched without regard to case; an unknown letter or a cancel leaves the map as it
  // was. edge names the side of the current map that changes.
  void loadAsBorder_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("edge");  // which edge of the current map changes
    QTest::newRow("n is North") << "n"
                                << "N";
    QTest::newRow("S") << "S"
                       << "S";
    QTest::newRow("W") << "W"
                       << "W";
    QTest::newRow("e is East") << "e"
                               << "E";
    QTest::newRow("X changes nothing") << "X"
                                       << "";
    QTest::newRow("cancelled") << QString() << "";
  }
  // The current map's side is filled from the other map's opposite side: North from row 89, South
  // from row 0, West from the last character of each line and East from the first. Characters are
  // taken from the raw line text, not whole cells, so compound cells are split; the checks below
  // show this for the chest, box and mirror cells.
  void loadAsBorder() {
    QFETCH(QString, answer);
    QFETCH(QString, edge);
    // The other map: row r is letter 'A' + r % 26 except its ends; row 0 and
    // row 89 run through distinct codes; row 7 ends with a chest, row 8 starts
    // with a Loose Box.
    auto other = std::make_unique<MapGrid>();
    // Every row gets a letter code at first; rows 0 and 89 are then replaced by HighCode runs, row
    // 89 in reverse order.
    for (int r = 0; r < kMapRows; ++r) (*other)[r].fill(CellString('A' + r % 26));
    for (int c = 0; c < kMapColumns; ++c) {
      (*other)[0][c] = HighCode(c);
      (*other)[89][c] = HighCode(119 - c);
    }
    (*other)[0][5] =
        "\xB3"
        "0";
    (*other)[7][119] = "!0Raft@";
    (*other)[8][0] = "$6";
    // Written as beyond.vmp; setting the name box to beyond then makes Load As Border read this
    // file.
    WriteMapFile(std::filesystem::path(QFile::encodeName(MapPath("beyond")).toStdString()), *other);
    // Each row's cells joined into its line text, so a compound cell takes several characters and
    // shifts the characters after it.
    const std::vector<std::string> lines = [&] {
      std::vector<std::string> v;
      for (const MapRow& row : *other) {
        std::string line;
        for (const std::string& cell : row) line += cell;
        v.push_back(line);
      }
      return v;
    }();

    fw_->NameBox()->setText("beyond");
    // The null QString row is scripted as a cancel.
    prompter_->inputs.push_back(answer.isNull() ? std::nullopt : std::optional<QString>(answer));
    Press(Fieldwright::kLoadAsBorder);
    QCOMPARE(prompter_->asked.at(0).prompt, "Add to which border? &North, &West, &East, &South.");
    QCOMPARE(prompter_->asked.at(0).title, "Scroll to new map");
    QCOMPARE(prompter_->asked.at(0).defaultAnswer, "E");
    for (int r = 0; r < kMapRows; ++r) {
      for (int c = 0; c < kMapColumns; ++c) {
        // Every cell outside the changed edge stays grass.
        std::string expected = "0";
        if (edge == "N" && r == 0) expected = lines[89].substr(c, 1);
        if (edge == "S" && r == 89) expected = lines[0].substr(c, 1);
        if (edge == "W" && c == 0) expected = lines[r].substr(lines[r].size() - 1);
        if (edge == "E" && c == 119) expected = lines[r].substr(0, 1);
        QCOMPARE(Ed().Cell(c, r), expected);
      }
    }
    if (edge == "W") QCOMPARE(Ed().Cell(0, 7), "@");
    if (edge == "E") QCOMPARE(Ed().Cell(119, 8), "$");
    if (edge == "S") QCOMPARE(Ed().Cell(5, 89), "\xB3");
    if (edge == "N") QCOMPARE(Ed().Cell(0, 0), HighCode(119));
    QVERIFY(prompter_->messages.isEmpty());
  }

  void scrollMap_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("E") << "E";
    QTest::newRow("W") << "w";
    QTest::newRow("N") << "N";
    QTest::newRow("S") << "S";
    QTest::newRow("X") << "X";
  }
  // Scrolling starts a new grass map that keeps the neighbouring edge on the far side; for
  // example, East puts old column 119 into new column 0. Unlike a border load, whole cells move,
  // so the chest at (119, 0) arrives intact. X changes nothing, and the name is kept in every
  // case.
  void scrollMap() {
    QFETCH(QString, answer);
    auto start = std::make_unique<MapGrid>();
    for (int r = 0; r < kMapRows; ++r) {
      // 50 letter codes laid out diagonally, so the four edges hold different sequences.
      for (int c = 0; c < kMapColumns; ++c) (*start)[r][c] = CellString('A' + (r + c) % 50);
    }
    (*start)[0][119] = "!0Raft@";
    // SetGrid replaces the whole map in one call.
    Ed().SetGrid(*start);
    prompter_->inputs.push_back(answer);
    Press(Fieldwright::kScrollMap);
    QCOMPARE(prompter_->asked.at(0).prompt,
             "Scroll To What Direction? &North, &West, &East, &South.");
    QCOMPARE(prompter_->asked.at(0).title, "Scroll to new map");
    QCOMPARE(prompter_->asked.at(0).defaultAnswer, "E");
    const QString side = answer.toUpper();
    for (int r = 0; r < kMapRows; ++r) {
      for (int c = 0; c < kMapColumns; ++c) {
        std::string expected = "0";
        if (side == "E" && c == 0) expected = (*start)[r][119];
        if (side == "W" && c == 119) expected = (*start)[r][0];
        if (side == "N" && r == 89) expected = (*start)[0][c];
        if (side == "S" && r == 0) expected = (*start)[89][c];
        if (side == "X") expected = (*start)[r][c];
        QCOMPARE(Ed().Cell(c, r), expected);
      }
    }
    QCOMPARE(fw_->NameBox()->text(), "untitled");
  }

  // The list is sorted by name, so other.vmp comes before untitled.vmp. Clicking an item puts its
  // name without .vmp into the name box.
  void fileListChoosesName() {
    Press(Fieldwright::kSave);
    fw_->NameBox()->setText("other");
    Press(Fieldwright::kSave);
    QCOMPARE(ListedFiles(), (QStringList{"other.vmp", "untitled.vmp"}));
    QListWidget* list = fw_->FileList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    QCOMPARE(fw_->NameBox()->text(), "untitled");
  }

  void unsafeNamesAreRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../escape";
    QTest::newRow("dots inside") << "a..b";
    QTest::newRow("slash") << "sub/map";
    QTest::newRow("backslash") << "sub\\map";
  }
  // The sub folder and the root's escape.vmp exist, so a name that slipped through would reach a
  // real target. Save and Load each report one message, no file is written, and the map keeps its
  // wall at cell 0.
  void unsafeNamesAreRefused() {
    QFETCH(QString, name);
    QVERIFY(QDir().mkpath(Maps() + "/sub"));
    WriteBytes(dir_->path() + "/escape.vmp", "");  // would be loaded through "../escape"
    fw_->NameBox()->setText(name);
    Ed().SetCell(0, "1");
    Press(Fieldwright::kSave);
    QCOMPARE(prompter_->messages.size(), 1);
    QVERIFY(prompter_->messages[0].contains(name));
    QVERIFY(QDir(Maps()).entryList(QDir::Files).isEmpty());
    QVERIFY(QDir(Maps() + "/sub").entryList(QDir::Files).isEmpty());
    QCOMPARE(FileBytes(dir_->path() + "/escape.vmp"), "");
    Press(Fieldwright::kLoad);
    QCOMPARE(prompter_->messages.size(), 2);
    QCOMPARE(Ed().Cell(0), "1");
  }

  // With an empty name, Save does nothing silently, while Load reports one message.
  void emptyName() {
    fw_->NameBox()->setText("");
    Press(Fieldwright::kSave);  // writes nothing, says nothing
    QVERIFY(prompter_->messages.isEmpty());
    QVERIFY(QDir(Maps()).entryList(QDir::Files).isEmpty());
    Press(Fieldwright::kLoad);
    QCOMPARE(prompter_->messages.size(), 1);
  }

  void badFileLeavesMapUnchanged_data() {
    QTest::addColumn<QByteArray>("bytes");  // empty: no file at all
    QTest::addColumn<QString>("problem");
    std::string shortFile;
    for (int r = 0; r < 89; ++r) shortFile += GrassLine() + "\r\n";
    std::string shortLine = shortFile + std::string(119, '0') + "\r\n";
    std::string openChest;
    for (int r = 0; r < 90; ++r)
      openChest += (r == 40 ? "!0Raft" + GrassLine() : GrassLine()) + "\r\n";
    QTest::newRow("missing") << QByteArray() << "cannot open";
    QTest::newRow("89 lines") << QByteArray::fromStdString(shortFile) << "89 lines";
    QTest::newRow("short line") << QByteArray::fromStdString(shortLine) << ":90:";
    QTest::newRow("chest without @") << QByteArray::fromStdString(openChest) << ":41:";
  }
  void badFileLeavesMapUnchanged() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    // An empty row writes no file, which leads to the "cannot open" case.
    if (!bytes.isEmpty()) WriteBytes(MapPath("bad"), bytes.toStdString());
    fw_->NameBox()->setText("bad");
    Ed().SetCell(0, "1");
    const MapGrid before = Ed().Grid();
    // Load and Load As Border each fail with one message and leave the grid exactly as it was.
    Press(Fieldwright::kLoad);
    prompter_->inputs.push_back(QString("N"));
    Press(Fieldwright::kLoadAsBorder);
    QVERIFY(Ed().Grid() == before);
    QCOMPARE(prompter_->messages.size(), 2);
    for (const QString& m : prompter_->messages) {
      QVERIFY2(m.contains("bad.vmp") && m.contains(problem), qPrintable(m));
    }
  }

  // Each stored map is copied in, loaded, deleted and saved again, and the saved bytes must match
  // the original exactly. The folder comes from the VELMORA_REPO_MAPS_DIR macro.
  void repositoryMapsRoundTrip() {
    const QDir repo(QStringLiteral(VELMORA_REPO_MAPS_DIR));
    const QStringList names = repo.entryList({"*.vmp"}, QDir::Files, QDir::Name);
    if (names.isEmpty()) QSKIP("data/maps holds no map files yet");
    for (const QString& file : names) {
      const std::string original = FileBytes(repo.filePath(file));
      WriteBytes(Maps() + "/" + file, original);
      fw_->NameBox()->setText(file.chopped(4));
      Press(Fieldwright::kLoad);
      QVERIFY2(prompter_->messages.isEmpty(), qPrintable(prompter_->messages.join('\n')));
      // The copy is removed so the save does not raise the overwrite question, which is unscripted
      // here and would fail cleanup.
      QFile::remove(Maps() + "/" + file);
      Press(Fieldwright::kSave);
      QVERIFY2(FileBytes(Maps() + "/" + file) == original, qPrintable(file));
    }
  }

  void tileSheetPictures() {
    // A sheet whose tile c is filled with colour (c, 255 - c, 7); the map
    // shows a cell in its top code's colour.
    QImage sheet(2048, 448, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    for (int c = 0; c < 256; ++c) {
      const int x = (c * 16) % 2048, y = 16 * ((c * 16) / 2048);
      for (int dy = 0; dy < 16; ++dy) {
        for (int dx = 0; dx < 16; ++dx) sheet.setPixelColor(x + dx, y + dy, QColor(c, 255 - c, 7));
      }
    }
    QVERIFY(sheet.save(dir_->path() + "/tileset.bmp"));
    // A second editor on the same root with its own prompter; with the sheet present it reports
    // nothing.
    ScriptedPrompter quiet;
    Fieldwright withSheet(dir_->path(), quiet);
    QVERIFY(quiet.messages.isEmpty());
    // Cells (2, 1) and (3, 1) are sampled at their centres, column * 16 + 8 and 16 + 8. The chest
    // cell shows the chest colour rather than its grass, and cell (4, 1) shows plain grass.
    withSheet.Editor().SetCell(1 * 120 + 2, "!0Raft@");
    withSheet.Editor().SetCell(1 * 120 + 3, "\xF5");
    const QImage shown = withSheet.Canvas()->grab().toImage();
    QCOMPARE(shown.pixelColor(2 * 16 + 8, 16 + 8), QColor(kChest, 255 - kChest, 7));
    QCOMPARE(shown.pixelColor(3 * 16 + 8, 16 + 8), QColor(0xF5, 255 - 0xF5, 7));
    QCOMPARE(shown.pixelColor(4 * 16 + 8, 16 + 8), QColor(kGrass, 255 - kGrass, 7));
    // Without a sheet the editor still works and says why, once.
    QDir(dir_->path()).remove("tileset.bmp");
    ScriptedPrompter told;
    Fieldwright plain(dir_->path(), told);
    QCOMPARE(told.messages.size(), 1);
    QVERIFY(told.messages[0].contains("tileset.bmp"));
  }

  void closingEitherWindowEnds() {
    // Closing the controls window ends the editor and hides the map view as well.
    fw_->Controls()->close();
    QVERIFY(fw_->Ended());
    QVERIFY(!fw_->MapView()->isVisible());
  }

  void cp1252KeepsEveryByte() {
    std::string all;
    // Bytes 1..255; byte 0 is left out. Each must survive conversion to QString and back
    // unchanged.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    QCOMPARE(ToCp1252(FromCp1252(all)), all);
    QCOMPARE(FromCp1252("\x80\x9F"), QString::fromUtf8("€Ÿ"));
  }
};

QTEST_MAIN(EditorTest)
#include "editor_test.moc"
