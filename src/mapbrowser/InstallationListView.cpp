/*
 * Binds a ListBox widget to the installation list list_ and to the host: attach makes the widget
 * show list_'s shared data and routes its painting, selection, double-click, click, wheel and
 * context-menu events here, and detach clears those handlers again. The commands change list_ and
 * tell the host when recent installations changed or a map should load. A row change loads the
 * selected map into the preview canvas, if attachPreview gave one and the host's preview is open.
 * The host is held by reference and must outlive this view.
 */
#include "mapbrowser/InstallationListView.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>

#include "core/ListBoxActions.h"
#include "core/Settings.h"
#include "artwork/AppPictures.h"
#include "mapbrowser/MapBrowserHost.h"
#include "mapbrowser/MapPictures.h"
#include "platform/Canvas.h"
#include "platform/ListBox.h"
#include "platform/MenuText.h"

namespace torvek {

namespace {

// Where the chosen item's caption travels, whatever Qt shows of it.
constexpr const char* kCaptionProperty = "torvekCaption";

// Only the three channels are used, so the colour is always opaque.
QColor qColor(Color c) { return QColor(c.red, c.green, c.blue); }

}  // namespace

InstallationListView::InstallationListView(MapBrowserHost& host) : host_(host) {}

// Detaching first clears the handlers of a widget attached before, so only one widget calls back
// here at a time.
void InstallationListView::attach(ListBox& list) {
  detach();
  view_ = &list;
  list.setSharedData(list_.sharedData());
  list.CellBackgroundPaint = [this](QtCellSurface& g, int32_t row, int32_t column) {
    return cellBackgroundPaint(g, row, column);
  };
  list.CellTextPaint = [this](QtCellSurface& g, int32_t row, int32_t column, int32_t, int32_t) {
    return cellTextPaint(g, row, column);
  };
  list.Change = [this] { updatePreview(); };
  list.DoubleClick = [this] { doubleClick(); };
  list.MouseDown = [this](int32_t, int32_t) { return mouseDown(); };
  list.MouseWheel = [this](int32_t, int32_t, int32_t, int32_t deltaY) {
    return gmMouseWheelListBoxAction(&list_.data(), deltaY);
  };
  // Each caption is stored on its action, so ContextualMenuAction gets back the caption itself
  // rather than the menu text literalMenuText made of it.
  list.ConstructContextualMenu = [this](QMenu& base, int32_t, int32_t) {
    for (const std::string& text : contextMenuItems()) {
      QAction* action = base.addAction(platform::literalMenuText(text));
      action->setProperty(kCaptionProperty, QString::fromStdString(text));
    }
    return true;
  };
  list.ContextualMenuAction = [this](QAction* hit) {
    // A dismissed menu gives a null action and runs nothing.
    if (!hit) return false;
    return contextMenuAction(hit->property(kCaptionProperty).toString().toStdString());
  };
}

// Clears every handler attach set; without an attached widget it does nothing. The widget keeps
// list_'s shared data.
void InstallationListView::detach() {
  if (!view_) return;
  view_->CellBackgroundPaint = nullptr;
  view_->CellTextPaint = nullptr;
  view_->Change = nullptr;
  view_->DoubleClick = nullptr;
  view_->MouseDown = nullptr;
  view_->MouseWheel = nullptr;
  view_->ConstructContextualMenu = nullptr;
  view_->ContextualMenuAction = nullptr;
  view_ = nullptr;
}

// Only remembers the canvas; updatePreview and clearPreview draw into it from then on.
void InstallationListView::attachPreview(platform::Canvas& canvas) { preview_ = &canvas; }

// --- Commands ------------------------------------------------------------------------------

void InstallationListView::SelectInstallation() {
  // Qualified so that the free function is called and not this member; the host hears of it only
  // when the choice changed the list.
  if (torvek::SelectInstallation(list_, appSettings())) host_.recentInstallationsChanged();
}

// A folder that addChosenInstallation refuses returns false and leaves the host untold.
bool InstallationListView::openRecentInstallation(const std::string& folderPath) {
  if (!addChosenInstallation(list_, appSettings(), folderPath)) return false;
  host_.recentInstallationsChanged();
  return true;
}

// The key column sorts by number; any other column sorts by name.
void InstallationListView::sortInstallations(int32_t column) {
  if (column == kMainLeftSortKey) {
    list_.SortByNumber();
  } else {
    list_.SortByName();
  }
}

void InstallationListView::removeCurrentInstallation() { list_.RemoveCurrentInstallation(); }

std::optional<MapSelection> InstallationListView::selectedMap() const {
  return list_.mapSelection(list_.data().ListIndex());
}

SaveDialogPresets InstallationListView::saveDialogPresets() const {
  return list_.saveDialogPresets(list_.data().ListIndex());
}

// Set on list_'s data, which the attached widget shares, so the widget shows the new font.
void InstallationListView::setListFont(const std::string& name, int32_t size) {
  list_.data().setTextFont(name);
  list_.data().setTextSize(size);
}

// --- Preview ------------------------------------------------------------------------------------

void InstallationListView::updatePreview() {
  // Nothing without a canvas or with the host's preview closed; a row out of range leaves the
  // picture as it is, and a row with no map clears it.
  if (!preview_ || !host_.previewOpen()) return;
  const int32_t row = list_.data().ListIndex();
  if (row < 0 || row >= list_.data().ListCount()) return;
  if (const auto map = list_.mapSelection(row)) {
    LoadMMM(*preview_, map->folder, map->mapName);
  } else {
    preview_->setBackdrop(nullptr);
  }
}

void InstallationListView::clearPreview() {
  if (preview_) preview_->setBackdrop(nullptr);
}

// --- Events --------------------------------------------------------------------------------------

bool InstallationListView::cellBackgroundPaint(QtCellSurface& g, int32_t row, int32_t column) {
  // The selection bar picture or a fill of the cell's colour, then the red mark at (1, -1) on top
  // when the row has a problem.
  const MainLeftCellLook look = list_.cellLook(row, column);
  if (look.selectionBar) {
    g.drawPicture(kPictureSelectedRowBar, 0, 0);
  } else {
    g.setForeColor(look.fill.rgb());
    g.fillRect(0, 0, g.width(), g.height());
  }
  if (look.problemMark) {
    if (const PicturePtr mark = imageQuestionMarkRed()) g.painter().drawImage(QPoint(1, -1), mark->drawable());
  }
  return true;
}

bool InstallationListView::cellTextPaint(QtCellSurface& g, int32_t row, int32_t column) {
  const MainLeftCellLook look = list_.cellLook(row, column);
  // Only cells whose look owns its text are drawn here; for the rest it returns false.
  if (!look.ownText) return false;
  QFont font = g.font();
  font.setBold(look.bold);
  const QFontMetrics metrics(font);
  const QString text = QString::fromStdString(list_.data().CellRef(row, column));
  // The list's width less the inset, so the name never runs under the index.
  const int listWidth = view_ ? view_->viewport()->width() : g.width();
  const int room = std::max(listWidth - kOwnTextInset, 0);
  g.setBold(look.bold);
  // The baseline sits 2 pixels above the height the surface gives "Mg" at the cell's width.
  const int baseline = g.textHeight("Mg", g.width()) - 2;
  QPainter& p = g.painter();
  p.save();
  p.setFont(font);
  p.setPen(qColor(look.textColor));
  p.drawText(QPoint(0, baseline), metrics.elidedText(text, Qt::ElideRight, room));
  p.restore();
  return true;
}

// The host loads the map only when list_ reports that the double-click chose one.
void InstallationListView::doubleClick() {
  if (list_.DoubleClickCurrentRow()) host_.loadSelectedMap();
}

// A click in an empty list opens the installation chooser and counts as handled; with rows the
// list handles the click itself.
bool InstallationListView::mouseDown() {
  if (list_.data().ListCount() > 0) return false;
  SelectInstallation();
  return true;
}

std::vector<std::string> InstallationListView::contextMenuItems() const {
  return list_.contextMenuItems(mainLeftMenuCaptions(host_.menuBar()));
}

// An empty caption runs nothing; any other goes to the host as a command by its text, with no
// second argument.
bool InstallationListView::contextMenuAction(const std::string& text) {
  if (text.empty()) return false;
  return host_.runCommand(text, std::nullopt);
}

}  // namespace torvek
