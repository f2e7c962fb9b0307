// fieldwright's designer features driven through its widgets and actions: undo and redo of every
// change, the unsaved-work questions, the tools, zoom, the palette's keyboard, neighbours, the
// checks' markers and play from here.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "editor/edit_history.h"
#include "editor/fieldwright.h"
#include "editor/map_canvas.h"
#include "editor/map_tools.h"
#include "editor/minimap.h"
#include "editor/neighbours.h"
#include "editor/palette_combo.h"
#include "editor/palette_panel.h"
#include "world/map_file.h"
#include "world/tile_codes.h"

using namespace fieldwright;

namespace {

// Answers the editor's dialogs from queues filled by each test and records every text it was
// shown. When a queue is empty it counts the call in unscripted and gives the refusing reply
// (nullopt, false or Cancel); cleanup requires that count to be zero, so a test fails if it
// triggers a dialog it did not script.
class ScriptedPrompter : public Prompter {
 public:
  // Replies for Input, taken from the front in call order. A queued nullopt is returned as it is
  // and does not count as unscripted.
  std::deque<std::optional<QString>> inputs;
  std::deque<bool> answers;
  std::deque<UnsavedChoice> unsaved;
  // Every text shown, kept in order of arrival, so tests can check both how many dialogs appeared
  // and what each one said.
  QStringList prompts, questions, messages, unsavedAsked;
  // Calls that found their queue empty. Message takes no reply, so it never adds to this.
  int unscripted = 0;

  // Only the prompt is recorded; the other two arguments are ignored.
  std::optional<QString> Input(const QString& prompt, const QString&, const QString&) override {
    prompts << prompt;
    if (inputs.empty()) {
      ++unscripted;
      return std::nullopt;
    }
    auto a = inputs.front();
    inputs.pop_front();
    return a;
  }
  bool Question(const QString& text) override {
    questions << text;
    if (answers.empty()) {
      ++unscripted;
      return false;
    }
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  void Message(const QString& text) override { messages << text; }
  UnsavedChoice AskUnsaved(const QString& text) override {
    unsavedAsked << text;
    if (unsaved.empty()) {
      ++unscripted;
      // Cancel is the refusal an unscripted unsaved-work question gets, so the editor stays open.
      return UnsavedChoice::Cancel;
    }
    const UnsavedChoice c = unsaved.front();
    unsaved.pop_front();
    return c;
  }
};

// Goes through Qt's local 8-bit file-name encoding, so std::filesystem opens the same file that Qt
// names by the QString.
std::filesystem::path ToPath(const QString& p) {
  return std::filesystem::path(QFile::encodeName(p).toStdString());
}

// Reads the whole file as raw bytes. A missing file gives an empty string, because the failed
// stream makes both iterators equal at once.
std::string FileBytes(const QString& path) {
  std::ifstream in(ToPath(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Narrows the number to uint8_t before CodeText, so values outside 0..255 wrap.
std::string Code(int c) { return CodeText(static_cast<uint8_t>(c)); }

// Row-major cell index. With the 120 columns the tests use, CellOf(5, 4) = 4 * 120 + 5 = 485.
int CellOf(int column, int row) { return row * kMapColumns + column; }

// Every cell different from its neighbours (letters are plain one-byte codes).
std::unique_ptr<MapGrid> Patterned() {
  // Letter is (c*7 + r*3) % 26. Horizontal neighbours differ by 7 and vertical ones by 3, and
  // neither is a multiple of 26. Because 7 and 26 share no factor, a row repeats only every 26
  // columns, which the replace-all row relies on. Example: (5, 4) gives 47 % 26 = 21, the letter
  // 'V'.
  auto g = std::make_unique<MapGrid>();
  for (int r = 0; r < kMapRows; ++r) {
    for (int c = 0; c < kMapColumns; ++c) (*g)[r][c] = Code('A' + (c * 7 + r * 3) % 26);
  }
  return g;
}

// Every cell holds the same text, so any single change shows against it.
std::unique_ptr<MapGrid> Filled(const std::string& text) {
  auto g = std::make_unique<MapGrid>();
  for (MapRow& row : *g) row.fill(text);
  return g;
}

// sendEvent delivers the event synchronously, so the canvas has handled it before this returns.
// held is the button state after the event: the pressed button on press and move, none on release.
void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers mods = {}) {
  QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, mods);
  QApplication::sendEvent(w, &e);
}

}  // namespace

// Qt Test calls init before and cleanup after each test function, so each test gets a fresh
// temporary folder, prompter and editor.
class DesignerTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<ScriptedPrompter> prompter_;
  std::unique_ptr<Fieldwright> fw_;

  QString Maps() const { return dir_->path() + "/maps"; }
  QString MapPath(const QString& name) const { return Maps() + "/" + name + ".vmp"; }
  MapEditor& Ed() { return fw_->Editor(); }
  void WriteMap(const QString& name, const MapGrid& g) { WriteMapFile(ToPath(MapPath(name)), g); }
  // Triggering the QAction runs the same path as the menu entry or the shortcut.
  void Act(Fieldwright::Act a) { fw_->Action(a)->trigger(); }
  void Key(Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(fw_->Canvas(), key);
  }
  // One pixel inside the cell's top-left corner, so CellAt maps the point back to this cell and
  // not to a neighbour on the boundary.
  QPoint At(int cell) const { return fw_->Canvas()->CellOrigin(cell) + QPoint(1, 1); }
  // Presses on the first cell, moves with the left button held through each later cell, and
  // releases on the last. A one-cell list gives press and release on the same cell. The list must
  // not be empty.
  void Drag(std::initializer_list<int> cells) {
    MapCanvas* c = fw_->Canvas();
    auto it = cells.begin();
    SendMouse(c, QEvent::MouseButtonPress, At(*it), Qt::LeftButton, Qt::LeftButton);
    for (++it; it != cells.end(); ++it) {
      SendMouse(c, QEvent::MouseMove, At(*it), Qt::NoButton, Qt::LeftButton);
    }
    SendMouse(c, QEvent::MouseButtonRelease, At(*(cells.end() - 1)), Qt::LeftButton, Qt::NoButton);
  }
  void Click(int cell, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(fw_->Canvas(), button, {}, At(cell));
  }
  // setCurrentIndex alone does not emit activated, which QComboBox emits only on user choice, so
  // the signal is emitted here to run the editor's choosing path.
  void Choose(int code) {
    fw_->Palette()->setCurrentIndex(code);
    emit fw_->Palette()->activated(code);
  }
  // How many steps the editor's undo stack holds.
  int UndoSteps() { return fw_->UndoStack().count(); }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // The editor reads and writes its .vmp files in this folder (see MapPath).
    QVERIFY(QDir().mkpath(Maps()));
    prompter_ = std::make_unique<ScriptedPrompter>();
    fw_ = std::make_unique<Fieldwright>(dir_->path(), *prompter_);
    fw_->Show();
    prompter_->messages.clear();  // the missing tile sheet
  }
  // The unscripted count is checked before teardown. The editor is destroyed before the prompter
  // it was given by reference, and both before the folder.
  void cleanup() {
    QCOMPARE(prompter_->unscripted, 0);
    fw_.reset();
    prompter_.reset();
    dir_.reset();
  }

  // Each kind of change is one undo step that restores the map exactly, and redo makes it again.
  void undoRedoEveryChange_data() {
    QTest::addColumn<QString>("kind");
    for (const char* k :
         {"place", "set square", "fill map", "scroll map", "load as border", "load", "pencil",
          "rectangle", "flood fill", "paste", "cut", "delete", "replace all"}) {
      QTest::newRow(k) << QString::fromLatin1(k);
    }
  }
  void undoRedoEveryChange() {
    QFETCH(QString, kind);
    // A patterned start means every kind of change alters some cell, so after != start can be
    // checked.
    auto start = Patterned();
    Ed().SetGrid(*start);
    auto other = Filled(Code(kCarpet));
    (*other)[0][0] = "!0Raft@";
    WriteMap("other", *other);
    Choose(kWall);
    // Unless a kind sets its own, the check is a wall at the cursor cell (5, 4).
    Ed().MoveCursorTo(CellOf(5, 4));
    // What the change must have done, checked on one cell.
    int probe = CellOf(5, 4);
    std::string expected = Code(kWall);

    if (kind == "place") {
      Key(Qt::Key_Space);
    } else if (kind == "set square") {
      // The two Space presses mark opposite corners: the cursor at (5, 4), then 3 right and 2
      // down, at (8, 6). The far corner is probed.
      Act(Fieldwright::kActSetSquare);
      QVERIFY(fw_->SetSquare()->isChecked());
      Key(Qt::Key_Space);
      Key(Qt::Key_Right, 3);
      Key(Qt::Key_Down, 2);
      Key(Qt::Key_Space);
      probe = CellOf(8, 6);
    } else if (kind == "fill map") {
      QTest::mouseClick(fw_->Button(Fieldwright::kFillMap), Qt::LeftButton);
      // Fill map covers the whole grid, so the last cell (119, 89) is probed.
      probe = CellOf(119, 89);
    } else if (kind == "scroll map") {
      // Scrolled east by one with wrap-around: column 0 of row 7 must now hold what column 119 of
      // that row held.
      prompter_->inputs = {QString("E")};
      Act(Fieldwright::kActScrollMap);
      probe = CellOf(0, 7);
      expected = (*start)[7][119];
    } else if (kind == "load as border") {
      // The other map is carpet except at (0, 0), so column 0 of row 7 gets carpet whichever
      // column of it is taken.
      fw_->NameBox()->setText("other");
      prompter_->inputs = {QString("W")};
      QTest::mouseClick(fw_->Button(Fieldwright::kLoadAsBorder), Qt::LeftButton);
      probe = CellOf(0, 7);
      expected = Code(kCarpet);
    } else if (kind == "load") {
      // A whole-map load is also one undo step. Cell 0 receives the other map's distinct text.
      fw_->NameBox()->setText("other");
      Act(Fieldwright::kActLoad);
      probe = 0;
      expected = "!0Raft@";
    } else if (kind == "pencil") {
      Act(Fieldwright::kActToolPencil);
      // (7, 4) is never under the pointer, so the wall there proves the stroke joins (5, 4) to (9,
      // 4) with a line.
      Drag({CellOf(5, 4), CellOf(9, 4), CellOf(9, 8)});
      probe = CellOf(7, 4);  // passed between two pointer positions
    } else if (kind == "rectangle") {
      Act(Fieldwright::kActToolRectangle);
      // Only the press cell (2, 2) and the release cell (6, 5) span the rectangle; the pass over
      // (4, 3) does not count. The top-right corner (6, 2) is probed.
      Drag({CellOf(2, 2), CellOf(4, 3), CellOf(6, 5)});
      probe = CellOf(6, 2);
    } else if (kind == "flood fill") {
      // Two vertically adjacent cells are given the same text so the region holds two cells. In
      // the pattern alone every region is one cell. start is taken again so the undo check
      // includes these direct edits, which leave no step.
      Ed().SetCell(CellOf(5, 4), Code(kFlower));
      Ed().SetCell(CellOf(5, 5), Code(kFlower));
      *start = Ed().Grid();
      Act(Fieldwright::kActToolFlood);
      Click(CellOf(5, 4));
      probe = CellOf(5, 5);
    } else if (kind == "paste" || kind == "cut" || kind == "delete") {
      Act(Fieldwright::kActToolSelect);
      // Selects the 3 x 2 block from (10, 10) to (12, 11).
      Drag({CellOf(10, 10), CellOf(12, 11)});
      QCOMPARE(fw_->Selection(), (CellRect{10, 10, 12, 11}));
      if (kind == "paste") {
        Act(Fieldwright::kActCopy);
        // The block's top-left lands at the cursor, so (12, 11) of the copy arrives at (50 + 2, 60
        // + 1) = (52, 61).
        Ed().MoveCursorTo(CellOf(50, 60));
        Act(Fieldwright::kActPaste);
        probe = CellOf(52, 61);
        expected = (*start)[11][12];
      } else {
        // The emptied cell is expected to hold the chosen brush, the wall.
        Act(kind == "cut" ? Fieldwright::kActCut : Fieldwright::kActDelete);
        probe = CellOf(12, 11);
      }
    } else if (kind == "replace all") {
      // Replace takes the text at the cursor cell.
      Ed().MoveCursorTo(CellOf(0, 0));
      Act(Fieldwright::kActReplace);
      probe = CellOf(26, 0);  // the same letter as (0, 0) one period later
    }

    QCOMPARE(Ed().Cell(probe), expected);
    // Exactly one step, whatever the kind, and undo must restore the whole grid, not just the
    // probed cell.
    QCOMPARE(UndoSteps(), 1);
    const MapGrid after = Ed().Grid();
    QVERIFY(after != *start);
    Act(Fieldwright::kActUndo);
    QVERIFY(Ed().Grid() == *start);
    Act(Fieldwright::kActRedo);
    QVERIFY(Ed().Grid() == after);
    QVERIFY(prompter_->messages.isEmpty());
  }

  void undoNamesTheChange() {
    Choose(kWall);
    Key(Qt::Key_Space);
    // The action text names the change on top of the stack.
    QCOMPARE(fw_->Action(Fieldwright::kActUndo)->text(), "Undo Place");
    Act(Fieldwright::kActUndo);
    QCOMPARE(fw_->Action(Fieldwright::kActRedo)->text(), "Redo Place");
    // With the only step undone, undo is disabled.
    QVERIFY(!fw_->Action(Fieldwright::kActUndo)->isEnabled());
    // A change that changes nothing is no step.
    Act(Fieldwright::kActRedo);
    // Redo put the wall back, so placing the same wall on the same cell again changes nothing and
    // the count stays at one.
    Key(Qt::Key_Space);
    QCOMPARE(UndoSteps(), 1);
  }

  void titleMarksUnsavedWork() {
    QVERIFY(!fw_->Modified());
    QVERIFY(!fw_->MapView()->isWindowModified());
    QVERIFY(fw_->Designer()->windowTitle().contains("untitled.vmp"));
    Choose(kWall);
    Key(Qt::Key_Space);
    QVERIFY(fw_->Modified());
    QVERIFY(fw_->MapView()->isWindowModified());
    QVERIFY(fw_->Designer()->isWindowModified());
    Act(Fieldwright::kActSave);
    QVERIFY(!fw_->MapView()->isWindowModified());
    Act(Fieldwright::kActUndo);  // back past the save: differs from the file again
    QVERIFY(fw_->MapView()->isWindowModified());
    // Redo returns to the saved state, so the modified mark goes.
    Act(Fieldwright::kActRedo);
    QVERIFY(!fw_->MapView()->isWindowModified());
    fw_->NameBox()->setText("second");
    // No overwrite question is scripted: "second" does not exist yet, and any question would be
    // counted as unscripted.
    prompter_->answers = {};
    Act(Fieldwright::kActSave);
    QVERIFY(fw_->Designer()->windowTitle().contains("second.vmp"));
  }

  void endAndClosingAskBeforeDroppingChanges_data() {
    QTest::addColumn<int>("how");  // 0 End button, 1 closing the map view, 2 the designer window
    QTest::newRow("End") << 0;
    QTest::newRow("close map view") << 1;
    QTest::newRow("close designer") << 2;
  }
  void endAndClosingAskBeforeDroppingChanges() {
    QFETCH(int, how);
    // Runs the chosen way of ending. Cancel must leave all windows open; Save must end the editor
    // and write the file.
    auto attempt = [&] {
      if (how == 0) QTest::mouseClick(fw_->Button(Fieldwright::kEnd), Qt::LeftButton);
      if (how == 1) fw_->MapView()->close();
      if (how == 2) fw_->Designer()->close();
    };
    Choose(kWall);
    Key(Qt::Key_Space);
    prompter_->unsaved = {UnsavedChoice::Cancel};
    attempt();
    QCOMPARE(prompter_->unsavedAsked.size(), 1);
    QVERIFY(!fw_->Ended());
    QVERIFY(fw_->MapView()->isVisible() && fw_->Controls()->isVisible());
    QVERIFY(fw_->Designer()->isVisible());
    // Save writes the changes, then the editor ends.
    prompter_->unsaved = {UnsavedChoice::Save};
    attempt();
    QVERIFY(fw_->Ended());
    QVERIFY(!fw_->MapView()->isVisible() && !fw_->Controls()->isVisible());
    // The wall's text "1" as the file's first byte shows the change reached the file.
    QCOMPARE(FileBytes(MapPath("untitled"))[0], '1');
  }

  void discardEndsWithoutWriting() {
    Choose(kWall);
    Key(Qt::Key_Space);
    prompter_->unsaved = {UnsavedChoice::Discard};
    // End returns true when the editor ended. Discard ends it without creating the file.
    QVERIFY(fw_->End());
    QVERIFY(!QFile::exists(MapPath("untitled")));
    // Nothing changed: no question.
    fw_.reset();
    // A fresh editor has no changes, so End asks nothing and the count stays at one.
    fw_ = std::make_unique<Fieldwright>(dir_->path(), *prompter_);
    QVERIFY(fw_->End());
    QCOMPARE(prompter_->unsavedAsked.size(), 1);
  }

  // A save that fails keeps the editor open, with the changes.
  void failedSaveKeepsEditorOpen() {
    auto other = Filled("0");
    (*other)[8][0] = "$6";  // taken raw as a border: a lone "$" that no file can hold
    WriteMap("other", *other);
    fw_->NameBox()->setText("other");
    prompter_->inputs = {QString("E")};
    Act(Fieldwright::kActLoadAsBorder);
    // Only the "$" of the source cell landed in column 119.
    QCOMPARE(Ed().Cell(119, 8), "$");
    prompter_->unsaved = {UnsavedChoice::Save};
    // The save fails, End returns false, and exactly one message names the cell (119, 8).
    QVERIFY(!fw_->End());
    QCOMPARE(prompter_->messages.size(), 1);
    QVERIFY(prompter_->messages[0].contains("(119, 8)"));
    QVERIFY(!fw_->Ended());
  }

  // Load asks first; Save writes the map to the file it came from, not to the name being loaded.
  void loadAsksAndSavesToTheMapsOwnFile() {
    WriteMap("first", *Filled("0"));
    auto second = Filled(Code(kCarpet));
    WriteMap("second", *second);
    const std::string secondBytes = FileBytes(MapPath("second"));
    fw_->NameBox()->setText("first");
    Act(Fieldwright::kActLoad);
    // The map was unchanged, so loading asked nothing.
    QVERIFY(prompter_->unsavedAsked.isEmpty());
    Choose(kWall);
    Key(Qt::Key_Space);
    fw_->NameBox()->setText("second");
    // Cancel keeps the first map: its cell 0 still holds the wall and the name is unchanged.
    prompter_->unsaved = {UnsavedChoice::Cancel};
    Act(Fieldwright::kActLoad);
    QCOMPARE(Ed().Cell(0), "1");
    QCOMPARE(fw_->DocumentName(), "first");
    // Save writes "first" to its own file and then loads "second". The bytes of second's file must
    // be untouched.
    prompter_->unsaved = {UnsavedChoice::Save};
    Act(Fieldwright::kActLoad);
    QCOMPARE(FileBytes(MapPath("first"))[0], '1');
    QCOMPARE(FileBytes(MapPath("second")), secondBytes);
    QVERIFY(Ed().Grid() == *second);
    QCOMPARE(fw_->DocumentName(), "second");
    QVERIFY(!fw_->Modified());
    QVERIFY(prompter_->questions.isEmpty());  // its own file: no overwrite question
  }

  // The area ends at the map's edges: it never continues from the last column into the first
  // column of the next row, and it follows the border round the corners.
  void floodFillAtTheEdges_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("filled");
    // 0: columns 0 and 119 open, the rest wall; 1: a ring along the border; 2: one open corner.
    QTest::newRow("first column only") << 0 << CellOf(0, 0) << 90;
    QTest::newRow("last column from the far corner") << 0 << CellOf(119, 89) << 90;
    // The ring is the top and bottom rows, 2 x 120, plus the side columns without their corners, 2
    // x 88: 416 cells.
    QTest::newRow("the whole border ring") << 1 << CellOf(60, 0) << 2 * 120 + 2 * 88;
    QTest::newRow("a corner cell alone") << 2 << CellOf(119, 0) << 1;
  }
  void floodFillAtTheEdges() {
    QFETCH(int, shape);
    QFETCH(int, from);
    QFETCH(int, filled);
    auto g = Filled(Code(kWall));
    for (int r = 0; r < kMapRows; ++r) {
      for (int c = 0; c < kMapColumns; ++c) {
        const bool border = r == 0 || r == kMapRows - 1 || c == 0 || c == kMapColumns - 1;
        // Every other cell stays wall, so the fill can only spread through the open "0" cells.
        const bool open = shape == 0   ? (c == 0 || c == kMapColumns - 1)
                          : shape == 1 ? border
                                       : (c == kMapColumns - 1 && r == 0);
        if (open) (*g)[r][c] = "0";
      }
    }
    Ed().SetGrid(*g);
    Act(Fieldwright::kActZoomOut);
    Act(Fieldwright::kActZoomOut);
    Act(Fieldwright::kActZoomOut);  // 25%: the whole map on the canvas
    QCOMPARE(fw_->Zoom(), 25);
    Choose(kCarpet);
    Act(Fieldwright::kActToolFlood);
    Click(from);
    int count = 0;
    // Each carpet cell must belong to the original region, checked by the region from the start
    // cell being the same in both grids. Every other cell must keep its original text.
    for (int i = 0; i < kCellCount; ++i) {
      const bool nowCarpet = Ed().Cell(i) == Code(kCarpet);
      count += nowCarpet;
      if (nowCarpet) QVERIFY(FloodRegion(*g, from) == FloodRegion(Ed().Grid(), from));
      if (!nowCarpet) QCOMPARE(Ed().Cell(i), (*g)[i / kMapColumns][i % kMapColumns]);
    }
    QCOMPARE(count, filled);
    // Filling an area with its own text changes nothing and is no step.
    Choose(kCarpet);
    Click(from);
    QCOMPARE(UndoSteps(), 1);
  }

  void copyAndPasteAcrossMaps() {
    auto a = Patterned();
    (*a)[5][11] = "!0Caf\xE9@";
    (*a)[6][12] = "\xB3=";
    Ed().SetGrid(*a);
    Act(Fieldwright::kActToolSelect);
    // Copies the 4 x 3 block from columns 10..13 and rows 5..7, which includes the two distinct
    // cells (11, 5) and (12, 6).
    Drag({CellOf(10, 5), CellOf(13, 7)});
    Act(Fieldwright::kActCopy);

    // Another editor, another map.
    ScriptedPrompter quiet;
    QTemporaryDir otherDir;
    QDir().mkpath(otherDir.path() + "/maps");
    Fieldwright b(otherDir.path(), quiet);
    b.Show();
    b.Editor().MoveCursorTo(CellOf(0, 0));
    b.Action(Fieldwright::kActPaste)->trigger();
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 4; ++c) QCOMPARE(b.Editor().Cell(c, r), (*a)[5 + r][10 + c]);
    }
    // The cell just right of the 4-wide block keeps the new map's "0".
    QCOMPARE(b.Editor().Cell(4, 0), "0");
    // The pasted area becomes the selection.
    QCOMPARE(b.Selection(), (CellRect{0, 0, 3, 2}));
    // At the far corner what does not fit is left out.
    b.Editor().MoveCursorTo(CellOf(118, 88));
    b.Action(Fieldwright::kActPaste)->trigger();
    QCOMPARE(b.Editor().Cell(118, 88), (*a)[5][10]);
    QCOMPARE(b.Editor().Cell(119, 89), (*a)[6][11]);
    // Each paste is one step, and undoing the clipped paste clears its corner again.
    QCOMPARE(b.UndoStack().count(), 2);
    b.Action(Fieldwright::kActUndo)->trigger();
    QCOMPARE(b.Editor().Cell(119, 89), "0");
    QCOMPARE(quiet.unscripted, 0);

    // The same editor after loading another map.
    WriteMap("plain", *Filled(Code(kCarpet)));
    fw_->NameBox()->setText("plain");
    Act(Fieldwright::kActLoad);
    Ed().MoveCursorTo(CellOf(100, 80));
    Act(Fieldwright::kActPaste);
    // Pasted at (100, 80): (11, 5) lands at (101, 80) and (12, 6) at (102, 81). Column 104 is past
    // the 4-wide block and keeps carpet.
    QCOMPARE(Ed().Cell(101, 80), "!0Caf\xE9@");
    QCOMPARE(Ed().Cell(102, 81), "\xB3=");
    QCOMPARE(Ed().Cell(104, 80), Code(kCarpet));
  }

  void clipBytesAreChecked_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    // A clip 2 cells wide and 1 high whose cells need different lengths.
    Clip clip{2, 1, {"!0x@", "$6"}};
    const std::string good = SerializeClip(clip);
    QTest::newRow("whole") << QByteArray::fromStdString(good) << true;
    // Every broken form must be rejected: one byte short, one byte extra, not a clip at all, a
    // width of 121, and a declared length of 99 with fewer bytes left.
    QTest::newRow("cut short") << QByteArray::fromStdString(good.substr(0, good.size() - 1))
                               << false;
    QTest::newRow("bytes after") << QByteArray::fromStdString(good + "1") << false;
    QTest::newRow("other text") << QByteArray("hello") << false;
    QTest::newRow("too wide") << QByteArray("fieldwright cells 1\n121 1\n") << false;
    QTest::newRow("length past the end") << QByteArray("fieldwright cells 1\n1 1\n99:ab") << false;
  }
  void clipBytesAreChecked() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    // Only a valid clip is compared, and its cells must come back unchanged.
    const auto clip = ParseClip(bytes.toStdString());
    QCOMPARE(clip.has_value(), valid);
    if (valid) QCOMPARE(clip->cells, (std::vector<std::string>{"!0x@", "$6"}));
  }

  // One drag is one stroke: the line is unbroken however fast the pointer moved, a box stands on
  // what each cell showed, and a cell crossed twice does not get a box on the box.
  void pencilStroke() {
    // An empty reply is queued in case choosing the tile asks for input. Leftover replies are not
    // checked.
    prompter_->inputs = {QString()};
    Choose(kLooseBox);
    QCOMPARE(Ed().BrushText(), "$");
    Ed().SetCell(CellOf(4, 2), Code(kFlower));
    Act(Fieldwright::kActToolPencil);
    // Counts cells that begin with "$", or returns -1 as soon as any cell begins with "$$".
    auto boxes = [&] {
      int n = 0;
      for (int i = 0; i < kCellCount; ++i) {
        n += Ed().Cell(i)[0] == '$';
        if (Ed().Cell(i).substr(0, 2) == "$$") return -1;
      }
      return n;
    };
    // From (2, 2) to (12, 7) is 10 columns and 5 rows, so an unbroken line covers max(10, 5) + 1 =
    // 11 cells.
    Drag({CellOf(2, 2), CellOf(12, 7)});
    // The box is added in front of what the cell showed, here "0".
    QCOMPARE(Ed().Cell(2, 2), "$0");
    QCOMPARE(Ed().Cell(12, 7), "$0");
    QCOMPARE(Ed().Cell(4, 3), "$0");  // between the two pointer positions
    QCOMPARE(boxes(), 11);
    QCOMPARE(UndoSteps(), 1);
    // The drag goes out along row 9 and back over the same 11 cells. The count rises by exactly
    // 11, with no "$$".
    Drag({CellOf(20, 9), CellOf(30, 9), CellOf(20, 9)});
    QCOMPARE(boxes(), 22);
    QCOMPARE(UndoSteps(), 2);
    // A single-cell stroke on the flower cell puts the box in front of the flower's text and moves
    // the cursor there.
    Drag({CellOf(4, 2)});
    QCOMPARE(Ed().Cell(4, 2), "$6");
    QCOMPARE(UndoSteps(), 3);
    QCOMPARE(Ed().CursorCell(), CellOf(4, 2));
  }

  void pickerTakesCellAndGivesTheToolBack() {
    Ed().SetCell(CellOf(3, 3), "!0Raft@");
    Act(Fieldwright::kActToolRectangle);
    Act(Fieldwright::kActToolPicker);
    Click(CellOf(3, 3));
    QCOMPARE(Ed().BrushText(), "!0Raft@");
    // The picker selects the matching palette entry without prompting, since the content comes
    // from the cell.
    QCOMPARE(fw_->Palette()->currentIndex(), int{kChest});
    QVERIFY(prompter_->prompts.isEmpty());
    // After picking, the previous tool, the rectangle, is active again, and the content field
    // shows the picked text.
    QCOMPARE(fw_->CurrentTool(), Fieldwright::Tool::Rectangle);
    QCOMPARE(fw_->Content()->text(), "!0Raft@");
    // The right button picks up in every tool, as it always did.
    Ed().SetCell(CellOf(4, 4), "$6");
    Click(CellOf(4, 4), Qt::RightButton);
    QCOMPARE(Ed().BrushText(), "$6");
    // Picking changes no cell, so there is no undo step.
    QCOMPARE(UndoSteps(), 0);
  }

  void replaceAllTakesOnlyTheSameText() {
    // Only the cells whose whole text equals the cursor cell's "$6" are replaced. "$0" and the
    // untouched "0" stay.
    Ed().SetCell(CellOf(1, 1), "$6");
    Ed().SetCell(CellOf(2, 1), "$6");
    Ed().SetCell(CellOf(3, 1), "$0");
    Ed().MoveCursorTo(CellOf(1, 1));
    Choose(kWall);
    Act(Fieldwright::kActReplace);
    QCOMPARE(Ed().Cell(1, 1), "1");
    QCOMPARE(Ed().Cell(2, 1), "1");
    QCOMPARE(Ed().Cell(3, 1), "$0");
    QCOMPARE(Ed().Cell(4, 1), "0");
  }

  // The closed palette list: a wheel passing over it changes nothing; the arrows move in the list
  // (not the map cursor) without asking the questions of the tiles passed; Enter or leaving the
  // list takes the tile.
  void paletteListKeyboardAndWheel() {
    QComboBox* combo = fw_->Palette();
    // A wheel step downwards over the closed list.
    QWheelEvent wheel(QPointF(5, 5), QPointF(combo->mapToGlobal(QPoint(5, 5))), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    QCOMPARE(combo->currentIndex(), int{kGrass});
    Ed().MoveCursorTo(CellOf(5, 5));
    // Starts just before the chest, so the two Down presses pass over it.
    combo->setCurrentIndex(kChest - 1);
    QTest::keyClick(combo, Qt::Key_Down);  // the chest
    QTest::keyClick(combo, Qt::Key_Down);  // past it
    QCOMPARE(combo->currentIndex(), kChest + 1);
    QVERIFY(prompter_->prompts.isEmpty());
    // Moving in the list neither takes the tile nor moves the map cursor.
    QCOMPARE(Ed().BrushText(), "0");
    QCOMPARE(Ed().CursorCell(), CellOf(5, 5));
    QTest::keyClick(combo, Qt::Key_Up);
    prompter_->inputs = {QString("Raft")};
    // Return takes the chest. Its content question is asked once, and the brush is built from the
    // reply.
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(prompter_->prompts, QStringList{"Insert treasure contents."});
    QCOMPARE(Ed().BrushText(), "!Raft@");
    // Moved to and then left: taken when the list loses the keyboard.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(Ed().BrushText(), "!Raft@");
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(combo, &out);
    QCOMPARE(Ed().BrushText(), Code(kChest + 1));
    QCOMPARE(prompter_->prompts.size(), 1);
  }

  void palettePanelChoosesWithTheQuestion() {
    PalettePanel* panel = fw_->Pictures();
    std::set<int> seen;
    for (const TileGroup& g : TileGroups()) {
      // Each code may appear in only one group, and all 256 codes must appear.
      for (int c : g.codes) QVERIFY2(seen.insert(c).second, qPrintable(QString::number(c)));
    }
    QCOMPARE(seen.size(), size_t{256});
    for (int g = 0; g < static_cast<int>(TileGroups().size()); ++g) {
      QListWidget* list = panel->GroupList(g);
      for (int i = 0; i < list->count(); ++i) {
        // Items carry their tile code in Qt::UserRole. Only the Sign is clicked; the test returns
        // after the first match.
        if (list->item(i)->data(Qt::UserRole).toInt() != kSign) continue;
        prompter_->inputs = {QString("Go north")};
        emit list->itemClicked(list->item(i));
        QCOMPARE(Ed().BrushText(), "?Go north@");
        QCOMPARE(fw_->Palette()->currentIndex(), int{kSign});
        QCOMPARE(prompter_->prompts, QStringList{"Insert sign caption."});
        return;
      }
    }
    QFAIL("the Sign is in no group");
  }

  void zoomKeepsTheCellUnderThePointer() {
    // The editor's scroll position and the scrollbars are set to match.
    Ed().SetHsb(30);
    Ed().SetVsb(20);
    fw_->Hsb()->setValue(30);
    fw_->Vsb()->setValue(20);
    const QPoint p(333, 222);
    const int cell = fw_->Canvas()->CellAt(p);
    // Ctrl with a wheel step up zooms in one level, from 100% to 150%, and the cell under p must
    // stay under p.
    QWheelEvent wheel(QPointF(p), QPointF(fw_->Canvas()->mapToGlobal(p)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(fw_->Canvas(), &wheel);
    QCOMPARE(fw_->Zoom(), 150);
    QCOMPARE(fw_->Canvas()->CellAt(p), cell);
    // Ten steps saturate at 400%, where zoom-in is disabled.
    for (int i = 0; i < 10; ++i) fw_->ZoomBy(1);
    QCOMPARE(fw_->Zoom(), 400);
    QVERIFY(!fw_->Action(Fieldwright::kActZoomIn)->isEnabled());
    // At 400% the view is 10 x 7 cells and the keys follow the cursor in it.
    QCOMPARE(Ed().VisibleColumns(), 10);
    // The cursor starts on the top-left visible cell. Ten Right presses take it to column hsb +
    // 10, one past the 10 visible columns, so the view scrolls by one.
    Ed().MoveCursorTo(CellOf(Ed().Hsb(), Ed().Vsb()));
    const int hsb = Ed().Hsb();
    Key(Qt::Key_Right, 10);
    QCOMPARE(fw_->Hsb()->value(), hsb + 1);
    for (int i = 0; i < 10; ++i) fw_->ZoomBy(-1);
    QCOMPARE(fw_->Zoom(), 25);
    // At 25% the last cell is on the canvas and maps back to itself.
    QCOMPARE(fw_->Canvas()->CellAt(fw_->Canvas()->CellOrigin(CellOf(119, 89)) + QPoint(1, 1)),
             CellOf(119, 89));
    Act(Fieldwright::kActZoomNormal);
    // At normal zoom the maxima are 120 - 80 = 40 visible columns and 90 - 60 = 30 visible rows,
    // the same 40 x 30 the minimap shows.
    QCOMPARE(fw_->Hsb()->maximum(), 80);
    QCOMPARE(fw_->Vsb()->maximum(), 60);
  }

  void statusShowsTheCellUnderTheMouse() {
    Ed().SetCell(CellOf(7, 3), "!0Raft@");
    // A move with no buttons held only updates the hover text.
    SendMouse(fw_->Canvas(), QEvent::MouseMove, At(CellOf(7, 3)), Qt::NoButton, Qt::NoButton);
    QVERIFY2(fw_->HoverLabel()->text().startsWith("(7, 3)  !0Raft@"),
             qPrintable(fw_->HoverLabel()->text()));
    QVERIFY(fw_->HoverLabel()->text().contains("Chest"));
  }

  void minimapMovesTheView() {
    // Clicks the minimap at map cell (100, 80), scaled by the minimap's cell size.
    QTest::mouseClick(fw_->MiniMap(), Qt::LeftButton, {},
                      QPoint(100 * Minimap::kScale, 80 * Minimap::kScale));
    QCOMPARE(fw_->Hsb()->value(), 80);  // as far as the view goes
    QCOMPARE(fw_->Vsb()->value(), 60);
    QCOMPARE(fw_->MiniMap()->ViewRect(), QRect(80, 60, 40, 30));
  }

  // Every command has its own shortcut, and the Help menu lists it.
  void everyCommandHasItsOwnShortcut() {
    std::set<QString> keys;
    const QString help = fw_->HelpText();
    for (int a = 0; a < Fieldwright::kActCount; ++a) {
      QAction* action = fw_->Action(static_cast<Fieldwright::Act>(a));
      QVERIFY(action);
      QVERIFY2(!action->shortcuts().isEmpty(), qPrintable(action->text()));
      for (const QKeySequence& k : action->shortcuts()) {
        // Each key sequence's portable text must be unique across all actions. Help is HTML, so it
        // must contain the native text escaped.
        const QString text = k.toString(QKeySequence::PortableText);
        QVERIFY2(keys.insert(text).second, qPrintable(text));
        QVERIFY2(help.contains(k.toString(QKeySequence::NativeText).toHtmlEscaped()),
                 qPrintable(text));
      }
    }
    for (const char* tool : {"Pencil", "Rectangle", "Flood Fill", "Picker", "Selection"}) {
      QVERIFY(help.contains(tool));
    }
  }

  // The world's neighbours: their edges around the map, and one key to cross an edge.
  void neighboursAcrossTheEdges() {
    auto island = Filled("0");
    auto east = Filled(Code(kCarpet));
    // The east map's column 0 differs by row, so Beyond can be checked row by row.
    for (int r = 0; r < kMapRows; ++r) (*east)[r][0] = Code('A' + r % 26);
    WriteMap("null4H", *island);  // map 0, globe row 0, column 0
    WriteMap("null4I", *east);    // map 1, east of it
    fw_->NameBox()->setText("null4H");
    Act(Fieldwright::kActLoad);
    const NeighbourStrips& strips = fw_->Strips();
    QCOMPARE(strips.map[kEast], 1);
    QCOMPARE(strips.map[kWest], -1);  // the globe's west border
    // West of this map lies off the globe, so there is no strip there.
    QVERIFY(strips.Beyond(-1, 10) == nullptr);
    // Column 120 is the first column of the east neighbour, and kDepth columns past the edge there
    // is nothing.
    QCOMPARE(*strips.Beyond(120, 30), (*east)[30][0]);
    QVERIFY(strips.Beyond(120 + NeighbourStrips::kDepth, 30) == nullptr);
    // The view can scroll kDepth columns past the edge to show the neighbour strips.
    QCOMPARE(fw_->Hsb()->minimum(), -NeighbourStrips::kDepth);
    // From column 117 the nearest edge is the east one. Crossing keeps the row and lands on column
    // 0 of the loaded map.
    Ed().MoveCursorTo(CellOf(117, 30));
    Act(Fieldwright::kActNeighbourNearest);
    QCOMPARE(fw_->DocumentName(), "null4I");
    QCOMPARE(fw_->NameBox()->text(), "null4I");
    QCOMPARE(Ed().CursorCell(), CellOf(0, 30));
    QCOMPARE(Ed().Cell(0, 30), (*east)[30][0]);
    // Going back west lands on the last column, 119.
    Act(Fieldwright::kActNeighbourWest);
    QCOMPARE(fw_->DocumentName(), "null4H");
    QCOMPARE(Ed().CursorCell(), CellOf(119, 30));
    // Off the globe: said, and nothing changes.
    Act(Fieldwright::kActNeighbourWest);
    QCOMPARE(prompter_->messages.size(), 1);
    QCOMPARE(fw_->DocumentName(), "null4H");
  }

  void checksMarkTheCellsOfAKnownFault() {
    auto other = Filled("0");
    (*other)[8][0] = "$6";
    WriteMap("other", *other);
    fw_->NameBox()->setText("other");
    prompter_->inputs = {QString("E")};
    Act(Fieldwright::kActLoadAsBorder);  // a lone "$" at (119, 8)
    Act(Fieldwright::kActCheck);
    fw_->WaitForChecks();
    // Exactly one finding, at the lone "$", and one marker on that cell.
    QCOMPARE(fw_->Findings().size(), size_t{1});
    QCOMPARE(fw_->Findings()[0].x, 119);
    QCOMPARE(fw_->Findings()[0].y, 8);
    QCOMPARE(fw_->Canvas()->Markers(), std::vector<int>{CellOf(119, 8)});
    QListWidget* list = fw_->FindingsList();
    QCOMPARE(list->count(), 1);
    QVERIFY(list->item(0)->text().startsWith("(119, 8)"));
    // Clicking a finding moves the cursor to its cell and scrolls it onto the canvas.
    emit list->itemClicked(list->item(0));
    QCOMPARE(Ed().CursorCell(), CellOf(119, 8));
    QVERIFY(fw_->Canvas()->rect().contains(fw_->Canvas()->CellOrigin(CellOf(119, 8))));
    const QImage shown = fw_->Canvas()->grab().toImage();
    // The marker's corner, inside the cursor frame.
    QCOMPARE(shown.pixelColor(fw_->Canvas()->CellOrigin(CellOf(119, 8)) + QPoint(4, 4)),
             kMarkerColour);
  }

  void lintLinesBecomeFindings_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("map");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("findingMap");
    QTest::addColumn<QString>("message");  // empty: the whole line
    // Each row pairs a line with the map being edited. A line is kept only if it concerns that map
    // or the whole world. Crossings count for both maps: map 1's west edge at 61 is shown on map 0
    // at column 119 for its border or column 118 for its landing cell. A world line gets map -1.
    const QString hole = "map 0 (1, 30): hole next to the border";
    const QString into = "map 1 west edge at 61 leads into a closed cell of map 0 (its border)";
    const QString landing =
        "map 1 west edge at 61 leads into a closed cell of map 0 (its landing cell)";
    const QString warp = "Warpstone at map 1 (74, 24) lands on a closed cell of map 2";
    const QString unreadable = "map 194: /m/isky.vmp: cannot open map file";
    QTest::newRow("a cell") << hole << 0 << true << 1 << 30 << 0 << "hole next to the border";
    QTest::newRow("a cell of another map") << hole << 5 << false << -1 << -1 << 5 << QString();
    QTest::newRow("own edge") << into << 1 << true << 0 << 61 << 1 << QString();
    QTest::newRow("a neighbour's crossing into this border")
        << into << 0 << true << 119 << 61 << 0 << QString();
    QTest::newRow("a neighbour's crossing into this landing cell")
        << landing << 0 << true << 118 << 61 << 0 << QString();
    QTest::newRow("north edge")
        << "map 3 north edge at 45: open where no crossing is (map 44 beyond)" << 3 << true << 45
        << 0 << 3 << QString();
    QTest::newRow("a sentry") << "sentry 12 at map 40 (30, 20): stands on a blocking cell" << 40
                              << true << 30 << 20 << 40 << QString();
    QTest::newRow("a warp from here") << warp << 1 << true << 74 << 24 << 1 << QString();
    QTest::newRow("a warp landing here") << warp << 2 << true << 74 << 24 << 2 << QString();
    QTest::newRow("the map's file")
        << unreadable << 194 << true << -1 << -1 << 194 << "/m/isky.vmp: cannot open map file";
    QTest::newRow("another map's file") << unreadable << 3 << false << -1 << -1 << 3 << QString();
    QTest::newRow("the world") << "crossing 3-44: the maps are not globe neighbours" << 7 << true
                               << -1 << -1 << -1 << QString();
  }
  void lintLinesBecomeFindings() {
    QFETCH(QString, line);
    QFETCH(int, map);
    QFETCH(bool, kept);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, findingMap);
    QFETCH(QString, message);
    Finding f;
    // Returns whether the line was kept; the fields are checked only then.
    QCOMPARE(FindingOfLintLine(line.toStdString(), map, f), kept);
    if (!kept) return;
    QCOMPARE(f.x, x);
    QCOMPARE(f.y, y);
    QCOMPARE(f.map, findingMap);
    QCOMPARE(QString::fromStdString(f.message), message.isEmpty() ? line : message);
  }

  // What the editor lists for the map being edited out of what the world checks found.
  void findingsForTheEditedMap() {
    using worldcheck::Kind;
    // For map 0 the five results are: its own rule with the prefix dropped; its trigger; map 1's
    // landing-cell line, placed at (118, 61); the world line; and the two similarity findings
    // merged last. Map 1's edge-opening line and map 1's trigger are dropped.
    const std::vector<worldcheck::Finding> found = {
        {Kind::Rule, 0, 1, 30, "", "map 0 (1, 30): hole next to the border"},
        {Kind::Trigger, 0, -1, -1, "event tile", "map 0: no event tile for its reaction"},
        {Kind::Rule, 1, 0, 61, "",
         "map 1 west edge at 61 leads into a closed cell of map 0 (its landing cell)"},
        {Kind::Rule, 1, 0, 20, "",
         "map 1 west edge at 20: open where no crossing is (map 0 beyond)"},
        {Kind::Trigger, 1, -1, -1, "event tile", "no event tile"},
        {Kind::Similar, 0, -1, -1, "like map 5", "map 0 is like map 5: 70%"},
        {Kind::Similar, 0, -1, -1, "like map 9", "map 0 is like map 9: 65%"},
        {Kind::Rule, -1, -1, -1, "", "crossing 0-44: the maps are not globe neighbours"},
    };
    const std::vector<Finding> shown = FindingsForMap(found, 0);
    QCOMPARE(shown.size(), size_t{5});
    QCOMPARE(shown[0], (Finding{0, 1, 30, "hole next to the border"}));
    QCOMPARE(shown[1], (Finding{0, -1, -1, "no event tile for its reaction"}));
    QCOMPARE(shown[2].x, 118);  // the landing cell across this map's east edge
    QCOMPARE(shown[2].y, 61);
    QCOMPARE(shown[3].map, -1);
    QCOMPARE(shown[4].map, 0);
    // The merged message ends with the details of both similar maps joined by ", ".
    QVERIFY(QString::fromStdString(shown[4].message).endsWith("like map 5, like map 9"));
  }

  // The world's own checks on a world map with two faults made in the editor: a hole beside the
  // border, and a wall where the neighbour's crossing comes in.
  void worldChecksMarkFaultsOfTheEditedMap() {
#if !defined(VELMORA_PROGRAM_DIR) || !defined(VELMORA_BUILD_DATA_DIR)
    QSKIP("built without the game");
#else
    // The world's maps are copied into the temporary folder so edits and saves never touch the
    // build data.
    const QDir source(QStringLiteral(VELMORA_BUILD_DATA_DIR "/maps"));
    for (const QString& f : source.entryList({"*.vmp"}, QDir::Files)) {
      QVERIFY(QFile::copy(source.filePath(f), Maps() + "/" + f));
    }
    fw_->SetChecker(WorldMapChecker(Maps()));
    fw_->NameBox()->setText("null4H");  // map 0; map 1 lies east, crossing at rows 60..63
    Act(Fieldwright::kActLoad);
    fw_->WaitForChecks();
    QVERIFY2(fw_->Findings().empty(),
             fw_->Findings().empty() ? "" : fw_->Findings()[0].message.c_str());
    // With no findings, the list shows one placeholder line.
    QCOMPARE(fw_->FindingsList()->item(0)->text(), "No problems found.");
    Choose(kHole);
    Ed().MoveCursorTo(CellOf(1, 30));
    Key(Qt::Key_Space);
    Choose(kWall);
    Ed().MoveCursorTo(CellOf(119, 61));
    Key(Qt::Key_Space);
    // No Check action is triggered: after the edits, WaitForChecks already yields findings for
    // both cells.
    fw_->WaitForChecks();
    std::set<std::pair<int, int>> cells;
    for (const Finding& f : fw_->Findings()) cells.insert({f.x, f.y});
    QVERIFY(cells.count({1, 30}));
    QVERIFY(cells.count({119, 61}));
    const auto& markers = fw_->Canvas()->Markers();
    QVERIFY(std::find(markers.begin(), markers.end(), CellOf(1, 30)) != markers.end());
    QVERIFY(std::find(markers.begin(), markers.end(), CellOf(119, 61)) != markers.end());
    // F8 walks the list, moving the cursor to each cell in turn.
    std::set<int> visited;
    // Triggered once per finding, the action visits each finding's cell.
    for (size_t i = 0; i < fw_->Findings().size(); ++i) {
      Act(Fieldwright::kActNextFinding);
      visited.insert(Ed().CursorCell());
    }
    QVERIFY(visited.count(CellOf(1, 30)) && visited.count(CellOf(119, 61)));
    // Undone, the map passes again.
    Act(Fieldwright::kActUndo);
    // Two undos remove both edits, and the findings and markers go with them.
    Act(Fieldwright::kActUndo);
    fw_->WaitForChecks();
    QVERIFY(fw_->Findings().empty());
    QVERIFY(fw_->Canvas()->Markers().empty());
    // What a map's reaction needs: the one event tile of map 9 (the SFlag yard's) taken away.
    fw_->NameBox()->setText("oddoH");
    Act(Fieldwright::kActLoad);
    fw_->WaitForChecks();
    const size_t before = fw_->Findings().size();
    std::vector<int> events;
    // Finds the cells whose first byte is the event code; exactly one is expected.
    for (int i = 0; i < kMapRows * kMapColumns; ++i)
      if (!Ed().Cell(i).empty() && static_cast<uint8_t>(Ed().Cell(i)[0]) == kEvent)
        events.push_back(i);
    QCOMPARE(events.size(), size_t(1));
    Choose(kConcrete);
    Ed().MoveCursorTo(events[0]);
    Key(Qt::Key_Space);
    fw_->WaitForChecks();
    // Covering that cell with concrete adds exactly one finding, and the list names the event
    // tile.
    QCOMPARE(fw_->Findings().size(), before + 1);
    bool listed = false;
    for (int i = 0; i < fw_->FindingsList()->count(); ++i) {
      listed |= fw_->FindingsList()->item(i)->text().contains("event tile");
    }
    QVERIFY(listed);
#endif
  }

  // A map that is not one of the world's is played in the place of a map the user names.
  void playFromHereAsksWhichMapForAnotherName() {
    fw_->Player().SetProgramDir(dir_->path());  // no programs there
    // 300 is outside the map numbers, so a message says so and nothing starts.
    prompter_->inputs = {QString("300")};
    Act(Fieldwright::kActPlay);
    QCOMPARE(prompter_->prompts.size(), 1);
    QVERIFY(prompter_->prompts[0].contains("untitled"));
    QCOMPARE(prompter_->messages, QStringList{"\"300\" is not a map number from 0 to 194."});
    // 40 is accepted, but the program folder has no programs, so a second message names the
    // missing program and nothing runs.
    prompter_->inputs = {QString("40")};
    Act(Fieldwright::kActPlay);
    QCOMPARE(prompter_->messages.size(), 2);
    QVERIFY2(
        prompter_->messages[1].contains("velmora") && prompter_->messages[1].contains("missing"),
        qPrintable(prompter_->messages[1]));
    QVERIFY(!fw_->Player().Running());
  }

  // The game (here its headless runner) plays a copy of the data in which the edited map, not
  // yet saved, replaces its file; the real data folder is left as it was.
  void playFromHereUsesACopyWithTheUnsavedMap() {
#if !defined(VELMORA_PROGRAM_DIR) || !defined(VELMORA_BUILD_DATA_DIR)
    QSKIP("built without the game");
#else
    const QString data = QStringLiteral(VELMORA_BUILD_DATA_DIR);
    const QString mapFile = data + "/maps/deseaE.vmp";  // map 40
    const std::string original = FileBytes(mapFile);
    QVERIFY(!original.empty());
    // Lists the data folder before playing, to prove later that playing left it unchanged.
    const QStringList listing = QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ScriptedPrompter quiet;
    Fieldwright f(data, quiet);
    f.Show();
    f.Player().SetProgramDir(QStringLiteral(VELMORA_PROGRAM_DIR));
    f.Player().SetWindowed(false);
    f.NameBox()->setText("deseaE");
    f.Action(Fieldwright::kActLoad)->trigger();
    f.Editor().MoveCursorTo(CellOf(30, 40));
    // Each play must start, finish within 60 s, show no message, and leave a 640 x 480 picture.
    auto play = [&] {
      f.Action(Fieldwright::kActPlay)->trigger();
      QVERIFY(f.Player().Running());
      QVERIFY(f.Player().WaitForFinished(60000));
      QVERIFY2(quiet.messages.isEmpty(), qPrintable(quiet.messages.join('\n')));
      QVERIFY(f.PlayShot());
      QCOMPARE(f.PlayShot()->pixmap().size(), QSize(640, 480));
    };
    play();
    const QImage unchanged = f.PlayShot()->pixmap().toImage();
    QVERIFY(f.Player().Program().endsWith("/velmora-sim"));
    QCOMPARE(f.Player().Arguments().at(0), "--data");
    // The game gets --data pointing at a copy outside the data folder.
    QVERIFY(!f.Player().CopyDataDir().startsWith(data));
    // Walls around the character's cell, not saved.
    f.Action(Fieldwright::kActToolRectangle)->trigger();
    // Scrolls so both corners of the wall rectangle, (26, 37) and (34, 43), are on the canvas
    // before dragging.
    f.Editor().SetHsb(20);
    f.Editor().SetVsb(30);
    f.Hsb()->setValue(20);
    f.Vsb()->setValue(30);
    f.Palette()->setCurrentIndex(kWall);
    emit f.Palette()->activated(kWall);
    const int first = CellOf(26, 37), last = CellOf(34, 43);
    MapCanvas* c = f.Canvas();
    SendMouse(c, QEvent::MouseButtonPress, c->CellOrigin(first) + QPoint(1, 1), Qt::LeftButton,
              Qt::LeftButton);
    SendMouse(c, QEvent::MouseMove, c->CellOrigin(last) + QPoint(1, 1), Qt::NoButton,
              Qt::LeftButton);
    SendMouse(c, QEvent::MouseButtonRelease, c->CellOrigin(last) + QPoint(1, 1), Qt::LeftButton,
              Qt::NoButton);
    QVERIFY(f.Modified());
    // The cursor is put back on (30, 40), the cell playing starts from.
    f.Editor().MoveCursorTo(CellOf(30, 40));
    play();
    QVERIFY(f.PlayShot()->pixmap().toImage() != unchanged);
    // The copy holds the unsaved grid, while the real map file and the folder listing are
    // unchanged.
    QCOMPARE(FileBytes(f.Player().CopyDataDir() + "/maps/deseaE.vmp"),
             SerializeMap(f.Editor().Grid()));
    QCOMPARE(FileBytes(mapFile), original);
    QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), listing);

#endif
  }
};

// QTEST_MAIN creates the application and runs the tests. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(DesignerTest)
#include "designer_test.moc"
