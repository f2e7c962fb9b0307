/*
 * Builds the palette panel from the tile groups. MakeGroups sorts all 256 codes into named groups,
 * each code to the first group that lists it. The codes no group lists go to "Ground and plants",
 * or to "Numbered codes" when their palette name starts with a digit. The panel makes one icon
 * list per group inside a tool box. A click or Enter on a picture reports its code through
 * `onChosen`. ShowBrush opens the group holding a code and selects it without raising selection
 * signals.
 */
#include "editor/palette_panel.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QToolBox>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/cp1252.h"
#include "editor/tile_pictures.h"
#include "world/tile_codes.h"

namespace fieldwright {

namespace {

std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  // Both ends are included: Range(3, 5) gives 3, 4 and 5.
  for (int c = first; c <= last; ++c) v.push_back(c);
  return v;
}

std::vector<int> Of(const std::string& list) {
  std::vector<int> v;
  // Each byte of the string is one code, read unsigned so codes above 127 stay positive.
  for (char c : list) v.push_back(static_cast<uint8_t>(c));
  return v;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// Codes named only by their number ("4", "8*", "181") carry no role of their own.
bool NamedByNumber(int code) {
  const std::string_view name = kPaletteNames[static_cast<size_t>(code)];
  // "8*" and "181" both count, since only the first character is tested; an empty name never
  // counts.
  return !name.empty() && name[0] >= '0' && name[0] <= '9';
}

std::vector<TileGroup> MakeGroups() {
  // Each code goes to the first group that lists it.
  const std::vector<std::pair<std::string, std::vector<int>>> wanted = {
      {"Objects and events",
       {kLift,         kBeast,     kBeast2,    kRestrict, kEvent,     kSavePoint,
        kHiddenEvent,  kWarpstone, kChest,     kLooseBox, kSign,      kMirrorBlock,
        kCurvedMirror, kMirror,    kYTele,     kCTele,    kMTele,     kDownstair,
        kUpstair,      kMedusaBox, kCameraBox, kFan,      kFiveahead, kMetalBox}},
      {"Water and soil", Join({Range(kWater, 255),
                               Range(kDirt, kDirt + kFamilySize - 1),
                               Range(kRapL, kRapD),
                               {kOnce, kTwice, kThrice, kWood, kL3Soil, kL1Soil, kL2Soil}})},
      {"Fences", Join({Range(kFenceFirst, kFenceLast), Range(kLowFenceFirst, kLowFenceLast)})},
      {"Doors, gates and switches", Join({Range(kRedLock, kClosedDoor),
                                          {kOpenDoor, kPassgate},
                                          Range(kRedDown, kFsUp),
                                          {kOpenDblDoors, kClosedDblDoors, kClosedSlidedoor,
                                           kOpenSlidedoor, kClosedEliteDoor, kOpenEliteDoor}})},
      {"Moving floors",
       Join({Range(kLConvey, kDConvey), Range(kArrL, kArrD), {kRTurn, kIce, kMudslick}})},
      {"Holes and fire", Join({Of(kHoleSet), Of(kBurning)})},
      {"Roads", Range(kRoadIntersection, kRoadHorizontal)},
      {"Walls and obstacles", Join({Of(kObstacleCore), Of(kWallTopSet)})},
      {"Indoor floors", Of(kIndoorSet)},
  };
  std::vector<TileGroup> groups;
  std::vector<bool> taken(256, false);
  for (const auto& [name, codes] : wanted) {
    TileGroup g{name, {}};
    for (int c : codes) {
      if (!taken[static_cast<size_t>(c)]) {
        taken[static_cast<size_t>(c)] = true;
        // A code already taken by an earlier group is skipped here, so overlapping lists cannot
        // put a code in two groups.
        g.codes.push_back(c);
      }
    }
    // Sorting keeps each group's codes ascending whatever order its list was written in.
    std::sort(g.codes.begin(), g.codes.end());
    groups.push_back(std::move(g));
  }
  TileGroup ground{"Ground and plants", {}}, other{"Numbered codes", {}};
  for (int c = 0; c < 256; ++c) {
    if (taken[static_cast<size_t>(c)]) continue;
    (NamedByNumber(c) ? other : ground).codes.push_back(c);
  }
  // "Ground and plants" is shown first and "Numbered codes" last, around the listed groups.
  groups.insert(groups.begin(), std::move(ground));
  groups.push_back(std::move(other));
  return groups;
}

}  // namespace

const std::vector<TileGroup>& TileGroups() {
  // Built on first use and shared after that; later calls return the same vector.
  static const std::vector<TileGroup> groups = MakeGroups();
  return groups;
}

PalettePanel::PalettePanel(const TilePictures& pictures, QWidget* parent)
    : QWidget(parent), box_(new QToolBox(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(box_);
  constexpr int kShown = 32;  // pictures twice their size, easy to tell apart
  for (const TileGroup& g : TileGroups()) {
    auto* list = new QListWidget(box_);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(kShown, kShown));
    list->setGridSize(QSize(kShown + 8, kShown + 8));
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int code : g.codes) {
      const QPixmap picture = QPixmap::fromImage(pictures.Picture(code).scaled(
          kShown, kShown, Qt::IgnoreAspectRatio, Qt::FastTransformation));
      auto* item = new QListWidgetItem(QIcon(picture), QString(), list);
      // The tile code is kept in the item's data; the click and Enter handlers read it back from
      // there.
      item->setData(Qt::UserRole, code);
      item->setToolTip(QStringLiteral("%1 %2").arg(code).arg(
          FromCp1252(std::string(kPaletteNames[static_cast<size_t>(code)]))));
    }
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
      if (onChosen) onChosen(item->data(Qt::UserRole).toInt());
    });
    list->installEventFilter(this);  // Enter chooses too
    box_->addItem(list, QString::fromStdString(g.name));
    lists_.push_back(list);
  }
}

bool PalettePanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto* list = qobject_cast<QListWidget*>(watched);
    // Enter is taken only when the list has a current item; other keys, and Enter on an empty
    // selection, go on to the list as usual.
    if (list && (key == Qt::Key_Return || key == Qt::Key_Enter) && list->currentItem()) {
      if (onChosen) onChosen(list->currentItem()->data(Qt::UserRole).toInt());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void PalettePanel::ShowBrush(int code) {
  for (size_t g = 0; g < lists_.size(); ++g) {
    QListWidget* list = lists_[g];
    for (int i = 0; i < list->count(); ++i) {
      if (list->item(i)->data(Qt::UserRole).toInt() != code) continue;
      // The first list holding the code wins; a code in no list leaves the panel unchanged.
      box_->setCurrentIndex(static_cast<int>(g));
      // Signals from the list are blocked while the row is set, so showing the brush does not
      // announce a selection change.
      const QSignalBlocker quiet(list);
      list->setCurrentRow(i);
      list->scrollToItem(list->item(i));
      return;
    }
  }
}

}  // namespace fieldwright
