// The designer's window of fieldwright: its actions with their shortcuts, the menus and the tool
// bar, the palette panel, the minimap, the list of the map's checks, the status line and the
// keyboard help.
#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "editor/fieldwright.h"
#include "editor/minimap.h"
#include "editor/palette_combo.h"
#include "editor/palette_panel.h"

namespace fieldwright {

namespace {

// One row of the action table: the slot of actions_ it fills, the menu it sits in, its text, its
// shortcuts and its status tip. Each row needs at least one key, because the tooltip and the
// Controls window test both read keys.front().
struct ActionEntry {
  Fieldwright::Act act;
  const char* menu;
  const char* text;
  std::vector<QKeySequence> keys;
  const char* tip;
};

// Built once, on the first call, and read in the same order by BuildActions, BuildDesigner and
// HelpText. Rows of one menu must stay adjacent: BuildDesigner opens a new menu and HelpText a new
// heading each time the menu name differs from the row before, so a stray row would make a second
// menu of the same name. All 38 values before kActCount have a row; a missing one would leave its
// actions_ slot null for the connects that follow.
const std::vector<ActionEntry>& ActionTable() {
  using F = Fieldwright;
  static const std::vector<ActionEntry> table = {
      {F::kActSave,
       "File",
       "Save",
       {QKeySequence(Qt::CTRL | Qt::Key_S)},
       "Writes the map to the file the name box names"},
      {F::kActLoad,
       "File",
       "Load",
       {QKeySequence(Qt::CTRL | Qt::Key_O)},
       "Reads the map the name box names"},
      {F::kActLoadAsBorder,
       "File",
       "Load As Border",
       {QKeySequence(Qt::CTRL | Qt::Key_B)},
       "Copies the adjoining edge of the named map into one edge of this map"},
      {F::kActScrollMap,
       "File",
       "Scroll Map",
       {QKeySequence(Qt::CTRL | Qt::Key_M)},
       "Starts the neighbouring map from one edge of this map"},
      {F::kActPlay,
       "File",
       "Play From Here",
       {QKeySequence(Qt::Key_F5)},
       "Starts the game on a copy of the data with this map, the character at the cursor"},
      {F::kActEnd, "File", "End", {QKeySequence(Qt::CTRL | Qt::Key_Q)}, "Ends the editor"},
      {F::kActUndo, "Edit", "Undo", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, "Undoes the last change"},
      {F::kActRedo,
       "Edit",
       "Redo",
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
       "Makes the undone change again"},
      {F::kActCut,
       "Edit",
       "Cut",
       {QKeySequence(Qt::CTRL | Qt::Key_X)},
       "Copies the selection and fills it with the brush"},
      {F::kActCopy,
       "Edit",
       "Copy",
       {QKeySequence(Qt::CTRL | Qt::Key_C)},
       "Copies the selected cells"},
      {F::kActPaste,
       "Edit",
       "Paste",
       {QKeySequence(Qt::CTRL | Qt::Key_V)},
       "Places the copied cells with their top left corner at the cursor"},
      {F::kActDelete,
       "Edit",
       "Delete",
       {QKeySequence(Qt::Key_Delete)},
       "Fills the selection with the brush"},
      {F::kActSelectAll,
       "Edit",
       "Select All",
       {QKeySequence(Qt::CTRL | Qt::Key_A)},
       "Selects the whole map"},
      {F::kActDeselect,
       "Edit",
       "Select None",
       {QKeySequence(Qt::Key_Escape)},
       "Drops the selection"},
      {F::kActReplace,
       "Edit",
       "Replace All Like Cursor Cell",
       {QKeySequence(Qt::CTRL | Qt::Key_H)},
       "Every cell holding exactly the cursor cell's text gets the brush"},
      {F::kActFillMap,
       "Edit",
       "Fill Map",
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)},
       "Every cell gets the brush"},
      {F::kActSingleSet,
       "Edit",
       "Single Set",
       {QKeySequence(Qt::CTRL | Qt::Key_1)},
       "Space places the brush on the cursor cell"},
      {F::kActSetSquare,
       "Edit",
       "Set Square",
       {QKeySequence(Qt::CTRL | Qt::Key_2)},
       "Space marks one corner, Space again fills the rectangle"},
      {F::kActToolCursor,
       "Tools",
       "Cursor",
       {QKeySequence(Qt::Key_C)},
       "Left click moves the cursor; Space places"},
      {F::kActToolPencil,
       "Tools",
       "Pencil",
       {QKeySequence(Qt::Key_P)},
       "Click and drag paint the brush"},
      {F::kActToolRectangle,
       "Tools",
       "Rectangle",
       {QKeySequence(Qt::Key_R)},
       "Drag fills a rectangle with the brush"},
      {F::kActToolFlood,
       "Tools",
       "Flood Fill",
       {QKeySequence(Qt::Key_F)},
       "Click fills the connected area of cells like the one clicked"},
      {F::kActToolPicker,
       "Tools",
       "Picker",
       {QKeySequence(Qt::Key_I)},
       "Click takes a cell as the brush, then the tool before comes back"},
      {F::kActToolSelect,
       "Tools",
       "Selection",
       {QKeySequence(Qt::Key_S)},
       "Drag selects cells to copy, cut or delete"},
      {F::kActZoomIn,
       "View",
       "Zoom In",
       {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
       "Larger cells (up to 400%); also Ctrl and the wheel"},
      {F::kActZoomOut,
       "View",
       "Zoom Out",
       {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
       "Smaller cells (down to 25%, the whole map)"},
      {F::kActZoomNormal,
       "View",
       "Normal Size",
       {QKeySequence(Qt::CTRL | Qt::Key_0)},
       "100%: 40 x 30 cells, the game's own view"},
      {F::kActGrid, "View", "Grid", {QKeySequence(Qt::Key_G)}, "Lines between the cells"},
      {F::kActStrips,
       "View",
       "Neighbour Edges",
       {QKeySequence(Qt::Key_E)},
       "The neighbouring maps' edges, faint, around this map"},
      {F::kActCheck,
       "Map",
       "Check Map",
       {QKeySequence(Qt::Key_F7)},
       "Runs the world's checks on this map now"},
      {F::kActNextFinding,
       "Map",
       "Next Problem",
       {QKeySequence(Qt::Key_F8)},
       "Moves the cursor to the next problem found"},
      {F::kActPreviousFinding,
       "Map",
       "Previous Problem",
       {QKeySequence(Qt::SHIFT | Qt::Key_F8)},
       "Moves the cursor to the previous problem found"},
      {F::kActNeighbourNearest,
       "Map",
       "Open Neighbour Across Nearest Edge",
       {QKeySequence(Qt::Key_N)},
       "Loads the map beyond the edge nearest the cursor, the cursor where the edge leads"},
      {F::kActNeighbourWest,
       "Map",
       "Open West Neighbour",
       {QKeySequence(Qt::ALT | Qt::Key_Left)},
       "Loads the map beyond the west edge"},
      {F::kActNeighbourNorth,
       "Map",
       "Open North Neighbour",
       {QKeySequence(Qt::ALT | Qt::Key_Up)},
       "Loads the map beyond the north edge"},
      {F::kActNeighbourEast,
       "Map",
       "Open East Neighbour",
       {QKeySequence(Qt::ALT | Qt::Key_Right)},
       "Loads the map beyond the east edge"},
      {F::kActNeighbourSouth,
       "Map",
       "Open South Neighbour",
       {QKeySequence(Qt::ALT | Qt::Key_Down)},
       "Loads the map beyond the south edge"},
      {F::kActHelp,
       "Help",
       "Keyboard and Tools",
       {QKeySequence(Qt::Key_F1)},
       "Lists every shortcut and tool"},
  };
  return table;
}

// Keys without Ctrl, Alt or a function key would steal typing from the palette list and the name
// box of the Controls window, so only the others reach that window.
bool TypingKey(const QKeySequence& key) {
  // Only the first key combination of the sequence is examined; every shortcut here is a single
  // chord.
  const QKeyCombination k = key[0];
  // Shift alone does not count, so Shift+F8 is judged by its key below.
  if (k.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  // F1 to F35 are consecutive Qt::Key values, so one range test covers every function key. For
  // example, Ctrl+S and F5 reach the Controls window, while C, Delete and Escape are typing keys
  // and stay off it.
  return !(k.key() >= Qt::Key_F1 && k.key() <= Qt::Key_F35);
}

}  // namespace

// Must run after the three windows exist and before BuildDesigner, which reads actions_. Each
// action is parented to the designer window, which owns it. Each action is added to the map view,
// the designer and, unless its key is a typing key, the Controls window, so its shortcut works
// from whichever of them is active.
void Fieldwright::BuildActions() {
  for (const ActionEntry& s : ActionTable()) {
    auto* a = new QAction(QString::fromLatin1(s.text), designer_.get());
    a->setShortcuts(QList<QKeySequence>(s.keys.begin(), s.keys.end()));
    // Window context lets one action added to several top-level windows fire in whichever of them
    // has focus, and in no other.
    a->setShortcutContext(Qt::WindowShortcut);
    // Only the first key is shown, so Redo's tooltip reads "Redo (Ctrl+Shift+Z)" and leaves out
    // Ctrl+Y.
    a->setToolTip(QStringLiteral("%1 (%2)").arg(QString::fromLatin1(s.text),
                                                s.keys.front().toString(QKeySequence::NativeText)));
    a->setStatusTip(QString::fromLatin1(s.tip));
    actions_[s.act] = a;
    mapView_->addAction(a);
    designer_->addAction(a);
    if (!TypingKey(s.keys.front())) controls_->addAction(a);
  }
  // The handlers are connected with this as context, so they are dropped when the Fieldwright is
  // destroyed. A handler may take the checked flag (Grid, Strips) or nothing.
  auto on = [this](Act act, auto&& f) { connect(actions_[act], &QAction::triggered, this, f); };
  on(kActSave, [this] { Save(); });
  on(kActLoad, [this] { Load(); });
  on(kActLoadAsBorder, [this] { LoadAsBorder(); });
  on(kActScrollMap, [this] { ScrollMap(); });
  on(kActPlay, [this] { PlayFromHere(); });
  on(kActEnd, [this] { End(); });
  on(kActUndo, [this] { undo_.undo(); });
  on(kActRedo, [this] { undo_.redo(); });
  on(kActCut, [this] { Cut(); });
  on(kActCopy, [this] { Copy(); });
  on(kActPaste, [this] { Paste(); });
  on(kActDelete, [this] { DeleteSelection(); });
  // CellRect corners are inclusive, so the last column and row are kMapColumns - 1 and kMapRows -
  // 1.
  on(kActSelectAll, [this] { SetSelection(CellRect{0, 0, kMapColumns - 1, kMapRows - 1}); });
  on(kActDeselect, [this] { SetSelection(std::nullopt); });
  on(kActReplace, [this] { ReplaceAllLikeCursor(); });
  on(kActFillMap, [this] { FillMap(); });
  // The mode actions only check the radio buttons; the buttons hold the mode itself, so singleSet_
  // and setSquare_ must exist before these can be triggered.
  on(kActSingleSet, [this] { singleSet_->setChecked(true); });
  on(kActSetSquare, [this] { setSquare_->setChecked(true); });
  on(kActZoomIn, [this] { ZoomBy(1); });
  on(kActZoomOut, [this] { ZoomBy(-1); });
  on(kActZoomNormal, [this] { SetZoom(100); });
  // Grid and Strips are made checkable further down; triggered then carries the new checked state,
  // which is passed on here.
  on(kActGrid, [this](bool shown) { canvas_->SetGridShown(shown); });
  on(kActStrips, [this](bool shown) {
    stripsShown_ = shown;
    // Showing or hiding the neighbour strips changes the space around the map, so the view
    // geometry is laid out again.
    ApplyViewGeometry();
  });
  on(kActCheck, [this] { RunChecks(); });
  // Steps through the findings from the list's current row, wrapping at both ends. The extra + n
  // keeps the remainder non-negative: with n = 3 and row 0, a step of -1 gives ((0 - 1) % 3 + 3) %
  // 3 = 2. With no current row, Next starts at 0 and Previous at n - 1.
  auto stepFinding = [this](int step) {
    if (findings_.empty()) return;
    const int n = static_cast<int>(findings_.size());
    const int row = findingsList_->currentRow();
    JumpToFinding(row < 0 ? (step > 0 ? 0 : n - 1) : ((row + step) % n + n) % n);
  };
  // stepFinding is copied into each handler, so it outlives this function.
  on(kActNextFinding, [stepFinding] { stepFinding(1); });
  on(kActPreviousFinding, [stepFinding] { stepFinding(-1); });
  // The side is chosen from the cursor cell at the moment of the key press.
  on(kActNeighbourNearest, [this] { OpenNeighbour(NearestSide(editor_.CursorCell())); });
  on(kActNeighbourWest, [this] { OpenNeighbour(kWest); });
  on(kActNeighbourNorth, [this] { OpenNeighbour(kNorth); });
  on(kActNeighbourEast, [this] { OpenNeighbour(kEast); });
  on(kActNeighbourSouth, [this] { OpenNeighbour(kSouth); });
  // A new help dialog is made on each press. WA_DeleteOnClose frees it when closed, and show()
  // leaves the editor usable beside it.
  on(kActHelp, [this] {
    auto* dialog = new QDialog(designer_.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("fieldwright: keyboard and tools"));
    auto* layout = new QVBoxLayout(dialog);
    auto* text = new QTextBrowser(dialog);
    text->setHtml(HelpText());
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    // The Close button of a QDialogButtonBox emits rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    layout->addWidget(buttons);
    dialog->resize(560, 640);
    dialog->show();
  });

  // Made checkable after connecting; triggered reports the checked state at the time it fires, so
  // the order does not matter.
  for (Act a : {kActGrid, kActStrips, kActSingleSet, kActSetSquare})
    actions_[a]->setCheckable(true);
  // Starts in agreement with stripsShown_, which is true by default.
  actions_[kActStrips]->setChecked(stripsShown_);
  actions_[kActSingleSet]->setChecked(true);
  // An action group is exclusive by default, so checking Set Square unchecks Single Set and the
  // reverse.
  auto* modes = new QActionGroup(this);
  modes->addAction(actions_[kActSingleSet]);
  modes->addAction(actions_[kActSetSquare]);

  // The six tool actions form an exclusive group; each one's triggered handler calls SetTool with
  // its tool.
  auto* tools = new QActionGroup(this);
  const std::pair<Act, Tool> toolActs[] = {
      {kActToolCursor, Tool::Cursor},       {kActToolPencil, Tool::Pencil},
      {kActToolRectangle, Tool::Rectangle}, {kActToolFlood, Tool::Flood},
      {kActToolPicker, Tool::Picker},       {kActToolSelect, Tool::Select}};
  for (auto [act, tool] : toolActs) {
    actions_[act]->setCheckable(true);
    tools->addAction(actions_[act]);
    connect(actions_[act], &QAction::triggered, this, [this, tool] { SetTool(tool); });
  }
  // setChecked does not emit triggered, so SetTool is not called here; this only matches the
  // checked action to tool_, which starts as Cursor.
  actions_[kActToolCursor]->setChecked(true);

  // The undo stack names the step it would undo or redo.
  connect(&undo_, &QUndoStack::canUndoChanged, actions_[kActUndo], &QAction::setEnabled);
  // Undo and Redo are enabled only while the stack has a step to undo or redo.
  connect(&undo_, &QUndoStack::canRedoChanged, actions_[kActRedo], &QAction::setEnabled);
  // The menu text carries the label of the step, e.g. "Undo Fill Map" when Record was given "Fill
  // Map", and falls back to plain "Undo" on an empty stack.
  connect(&undo_, &QUndoStack::undoTextChanged, this, [this](const QString& t) {
    actions_[kActUndo]->setText(t.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo ") + t);
  });
  connect(&undo_, &QUndoStack::redoTextChanged, this, [this](const QString& t) {
    actions_[kActRedo]->setText(t.isEmpty() ? QStringLiteral("Redo") : QStringLiteral("Redo ") + t);
  });
  // The stack reports only changes, so both actions start disabled to match the empty stack.
  actions_[kActUndo]->setEnabled(false);
  actions_[kActRedo]->setEnabled(false);
  // There is no selection yet (selection_ starts empty), so the actions that need one start
  // disabled.
  for (Act a : {kActCut, kActCopy, kActDelete, kActDeselect}) actions_[a]->setEnabled(false);
}

void Fieldwright::BuildDesigner() {
  DesignerWindow* w = designer_.get();
  w->setObjectName(QStringLiteral("Designer"));
  // Closing the designer window runs End, which may refuse and keep every window open.
  w->onClose = [this] { return End(); };

  QMenuBar* bar = w->menuBar();
  QMenu* current = nullptr;
  QString currentName;
  for (const ActionEntry& s : ActionTable()) {
    const QString menu = QString::fromLatin1(s.menu);
    if (menu != currentName) {
      // The & makes the menu name's first letter its Alt mnemonic: File, Edit, Tools, View, Map,
      // Help.
      current = bar->addMenu(QStringLiteral("&") + menu);
      currentName = menu;
    }
    // Separate the groups inside a menu as a designer reads them.
    if (s.act == kActCut || s.act == kActReplace || s.act == kActSingleSet || s.act == kActPlay ||
        s.act == kActEnd || s.act == kActGrid || s.act == kActNeighbourNearest) {
      // None of the listed actions is the first of its menu, so no menu begins with a separator.
      current->addSeparator();
    }
    current->addAction(actions_[s.act]);
  }

  QToolBar* toolBar = w->addToolBar(QStringLiteral("Tools"));
  toolBar->setObjectName(QStringLiteral("ToolBar"));
  // The bar is fixed in place and shows text, no icons, so each button shows the action's icon
  // text.
  toolBar->setMovable(false);
  toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Short names, so the whole bar fits beside the palette.
  const std::pair<Act, const char*> shortNames[] = {
      {kActToolRectangle, "Rect"}, {kActToolFlood, "Fill"}, {kActToolPicker, "Pick"},
      {kActToolSelect, "Select"},  {kActZoomOut, "\u2212"}, {kActZoomIn, "+"},
      {kActPlay, "Play"},          {kActUndo, "Undo"},      {kActRedo, "Redo"}};
  // An explicit icon text no longer follows the action's text, so the Undo and Redo buttons stay
  // short while their menu text grows to "Undo Fill Map". Zoom Out uses the Unicode minus sign.
  // Cursor and Pencil keep their full text.
  for (auto [a, name] : shortNames) actions_[a]->setIconText(QString::fromUtf8(name));
  for (Act a : {kActToolCursor, kActToolPencil, kActToolRectangle, kActToolFlood, kActToolPicker,
                kActToolSelect}) {
    toolBar->addAction(actions_[a]);
  }
  toolBar->addSeparator();
  for (Act a : {kActUndo, kActRedo}) toolBar->addAction(actions_[a]);
  toolBar->addSeparator();
  toolBar->addAction(actions_[kActZoomOut]);
  // Starts at "100%", matching zoom_'s initial value.
  zoomLabel_ = new QLabel(QStringLiteral("100%"), w);
  zoomLabel_->setMinimumWidth(40);
  zoomLabel_->setAlignment(Qt::AlignCenter);
  toolBar->addWidget(zoomLabel_);
  toolBar->addAction(actions_[kActZoomIn]);
  toolBar->addAction(actions_[kActGrid]);
  toolBar->addSeparator();
  toolBar->addAction(actions_[kActPlay]);

  // The left column holds the minimap above the findings list; the palette panel is at index 1 and
  // has stretch factor 1, so it takes the extra width.
  auto* central = new QSplitter(Qt::Horizontal, w);
  auto* left = new QWidget(central);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(4, 4, 4, 4);
  minimap_ = new Minimap(editor_, pictures_, left);
  // A click on the minimap centres the main view on that cell.
  minimap_->onJump = [this](int column, int row) { CentreViewOn(column, row); };
  leftLayout->addWidget(minimap_);
  leftLayout->addWidget(new QLabel(QStringLiteral("Problems the game would meet:"), left));
  findingsList_ = new QListWidget(left);
  findingsList_->setObjectName(QStringLiteral("Findings"));
  findingsList_->setWordWrap(true);
  // Both a click and activation (Enter, or a double click on some platforms) jump to the finding
  // on that row.
  connect(findingsList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { JumpToFinding(findingsList_->row(item)); });
  connect(findingsList_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { JumpToFinding(findingsList_->row(item)); });
  // Stretch 1 gives the findings list all the height the minimap leaves.
  leftLayout->addWidget(findingsList_, 1);
  central->addWidget(left);

  palettePanel_ = new PalettePanel(pictures_, central);
  // The palette list is moved to the chosen code first, so both palettes show the same brush
  // before the choice is applied.
  palettePanel_->onChosen = [this](int code) {
    palette_->ShowCode(code);
    OnPaletteChosen(code);
  };
  // The panel starts on the editor's current brush.
  palettePanel_->ShowBrush(editor_.BrushCode());
  central->addWidget(palettePanel_);
  central->setStretchFactor(1, 1);
  w->setCentralWidget(central);

  hoverLabel_ = new QLabel(w);
  // Plain text, so cell contents are never read as markup.
  hoverLabel_->setTextFormat(Qt::PlainText);
  hoverLabel_->setMinimumWidth(300);
  w->statusBar()->addPermanentWidget(hoverLabel_, 1);
  w->resize(680, 620);
  // Fills the findings list from findings_, which is still empty here.
  ShowFindings();
}

// Fixed rows first, for keys and mouse use that are not actions. Then one three-column row per
// table entry: all its keys joined by commas, its command text and its tip.
QString Fieldwright::HelpText() const {
  // One table, so the columns line up from menu to menu.
  QString html = QStringLiteral(
      "<table cellpadding=2>"
      "<tr><td colspan=3><h3>The map view</h3></td></tr>"
      "<tr><td><b>Arrow keys</b></td><td colspan=2>move the cursor; the view follows</td></tr>"
      "<tr><td><b>Space</b></td><td colspan=2>places the brush (Single Set), or marks a corner "
      "and fills the square (Set Square)</td></tr>"
      "<tr><td><b>Right button</b></td><td colspan=2>picks up a cell as the brush, in every "
      "tool</td></tr>"
      "<tr><td><b>Wheel</b></td><td colspan=2>scrolls; with Shift sideways, with Ctrl "
      "zooms</td></tr>"
      "<tr><td><b>Palette list</b></td><td colspan=2>arrows and letters move through it; Enter, "
      "a click in the open list or leaving it takes the tile as the brush</td></tr>");
  QString menu;
  for (const ActionEntry& s : ActionTable()) {
    const QString m = QString::fromLatin1(s.menu);
    if (m != menu) {
      // A heading row is added each time the menu name changes, so, as in the menus, each menu's
      // rows must be adjacent in the table.
      html += QStringLiteral("<tr><td colspan=3><h3>%1</h3></td></tr>").arg(m);
      menu = m;
    }
    QStringList keys;
    for (const QKeySequence& k : s.keys) {
      // Key names, texts and tips are HTML-escaped so characters such as & or < show as written.
      keys << k.toString(QKeySequence::NativeText).toHtmlEscaped();
    }
    html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td><td>%3</td></tr>")
                .arg(keys.join(QStringLiteral(", ")), QString::fromLatin1(s.text).toHtmlEscaped(),
                     QString::fromLatin1(s.tip).toHtmlEscaped());
  }
  // The fixed rows opened the one table, and it is closed here after the last action's row.
  return html + QStringLiteral("</table>");
}

}  // namespace fieldwright
