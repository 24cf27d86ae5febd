#include "stratmapwindow/WindowStratMap.h"

#include <QApplication>

#include "appservices/AppServices.h"
#include "core/Settings.h"
#include "core/UiSeam.h"
#include "gadgets/GadgetColumns.h"
#include "menus/MenuBar2.h"
#include "menus/MenuModel.h"
#include "platform/ListBox.h"
#include "stratmap/EditableColumns.h"
#include "stratmap/ListLook.h"
#include "stratmap/StratMapWindowGeometry.h"

namespace torvek {

namespace {

// Where the StratMap windows keep their place and size.
platform::GeometrySettings geometrySettings(Settings& s) {
  return {s.gSMWindowLeft, s.gSMWindowTop, s.gSMWindowWidth, s.gSMWindowHeight};
}

}  // namespace

WindowStratMap::WindowStratMap() : doc_(appSettings().gSMVersion) {
  // Layout: the shared StratMap bar and the window's own properties.
  setMenuBarModel(&MenuBar2::instance());
  setTitle("StratMap.txt");
  setWindowSize(kStratMapDesignWidth, kStratMapDesignHeight);
  setMinimumWindowSize(kStratMapMinimumWidth, kStratMapMinimumHeight);
  setMaximumWindowSize(32000, 32000);
  CreateControls();
  AddMenuHandlers();
  StratMapGadgets::Hooks hooks;
  hooks.focusedList = [this] { return thisWindowListBoxHasFocus; };
  hooks.mapGadgetRects = [this] { return mapListShowsGadgetRects(); };
  hooks.recentScrnGadgChanged = [this] { PopulateMenuRecentScrnGadg(); };
  hooks.recentCCImagesChanged = [this] { PopulateMenuRecentCCImages(); };
  hooks.backgroundMenuChanged = [this] { PopulateMenuGadgPreviewBack(); };
  gadgets_ = std::make_unique<StratMapGadgets>(doc_, this, std::move(hooks));
  docListener_ = doc_.addListener([this](const StratMapDocumentChange& c) { followDocument(c); });
}

WindowStratMap::~WindowStratMap() {
  doc_.removeListener(docListener_);
  for (auto [list, id] : listListeners_) doc_.list(list).removeListener(id);
}

void WindowStratMap::eventOpen() {
  Settings& s = appSettings();
  restoreWindowGeometry(geometrySettings(s));
  // The stored column widths first, then the preview switches and the GDG
  // columns from the settings: the "show GDG-names" setting decides whether
  // those columns show, their stored widths only how wide.
  AdjustToGlobalColumnWidthProperties(doc_, std::nullopt, s);
  gadgets_->windowOpened(s);
  // Fonts and grid lines. The marked map's colour is kept for the window's
  // life.
  thisColorHigh1 = s.gSMListHigh1Color;
  applySettings();
  EnableDragReorderListBoxSM(doc_, s.gSMListBoxSMEnableDragReorder);
  EnableMultiSelectionListBoxSM(doc_, s.gSMListBoxSMEnableMultiSelection);
  thisWindowListBoxHasFocus.reset();
  thisWindowCallingMenuItem = nullptr;
  doc_.EmptyAllUndo();
  doc_.setHighlightMap(-1);
  SetListboxConfigs(doc_);
  PopulateMenuRecentStratmaps();
  PopulateMenuRecentCCImages();
  PopulateMenuRecentScrnGadg();
  PopulateMenuGadgPreviewBack();
  updateVersionControls();
  updateModeToggles();
  listBox(SmList::SM).setFocus();
  FollowFocusToThisListBox(SmList::SM);
}

void WindowStratMap::eventResized() { AdjustAfterResizing(); }

bool WindowStratMap::eventCancelClose(bool) {
  // What was being typed is in the document by now (Window::endCellEdit).
  if (!doc_.changed()) return false;
  const std::string question =
      "Unsaved changes to this " + appSettings().gSyntaxFileNameStratMap + " file present. Do you want to continue ?";
  AppServices* app = appServices();
  const bool leave = app ? app->askUserUnsavedChanges(question) : ui().askUserUnsavedChanges(question);
  return !leave;
}

void WindowStratMap::eventClose() {
  Settings& s = appSettings();
  if (MenuItem* entry = thisWindowCallingMenuItem) {
    entry->setTag({});
    entry->setVisible(false);
    --s.gStratMapWindowCount;
    thisWindowCallingMenuItem = nullptr;
  }
  // A name this window shared may stand alone again.
  retitleStratMapWindows(this);
  // Closes the preview, stores its switches.
  gadgets_->windowClosing(s);
  storeWindowGeometry(geometrySettings(s));
  const ListBoxData& sm = doc_.list(SmList::SM);
  // A size of 0 stands for the design size the list shows.
  s.gSMWindowFontSize = sm.TextSize() > 0 ? sm.TextSize() : kSmListDesignTextSize;
  s.gSMWindowFontName = sm.TextFont();
  // What this window leaves in the settings is no change for the others to
  // take on at the next push.
  for (platform::Window* other : platform::Window::openWindows())
    if (auto* w = dynamic_cast<WindowStratMap*>(other); w && w != this) {
      w->appliedFontSize_ = s.gSMWindowFontSize;
      w->appliedFontName_ = s.gSMWindowFontName;
    }
  s.gSMListBoxSMEnableDragReorder = sm.EnableDragReorder();
  s.gSMListBoxSMEnableMultiSelection = static_cast<int32_t>(sm.selectionType());
  const bool gdgShown = gadgets_->switches().showGdgNames;
  for (SmList list : kAllSmLists)
    columnWidthSetting(list, s) =
        columnWidthsToStore(list, gdgShown, doc_.list(list).ColumnWidths(), columnWidthSetting(list, s));
  // The quit rule. The platform also quits once no window of the program is
  // left visible, so a hidden BTD window never keeps an invisible program
  // running.
  if (AppServices* app = appServices(); app && s.gMainStartWithStratMap && platform::Window::openWindows().size() < 2)
    app->quitProgram();
}

void WindowStratMap::applySettings() {
  const Settings& s = appSettings();
  applyListFonts(s);
  AdjustToGlobalGridLineProperties();
  // Stripes and difference marks take their colours from the settings as
  // they paint.
  for (SmList list : kAllSmLists) listBox(list).viewport()->update();
}

void WindowStratMap::applyListFonts(const Settings& s) {
  if (s.gSMWindowFontSize != appliedFontSize_) {
    ChangeListBoxTextSize(doc_, std::nullopt, 0, s.gSMWindowFontSize, s);
    appliedFontSize_ = s.gSMWindowFontSize;
  }
  if (s.gSMWindowFontName != appliedFontName_) {
    for (SmList list : kAllSmLists) doc_.list(list).setTextFont(s.gSMWindowFontName);
    appliedFontName_ = s.gSMWindowFontName;
  }
}

void WindowStratMap::AdjustToGlobalGridLineProperties() {
  const int32_t style = appSettings().gSMListBoxSMGridLinesVertical;
  for (SmList list : kAllSmLists) doc_.list(list).setGridLinesVertical(style);
}

void WindowStratMap::followDocument(const StratMapDocumentChange& change) {
  using K = StratMapDocumentChange::Kind;
  switch (change.kind) {
    case K::ChangedMark:
      showChangedMark();
      break;
    case K::Version:
      appSettings().gSMVersion = doc_.version();
      updateVersionControls();
      break;
    case K::AutoSort:
    case K::ScenarioEditorSide:
      updateVersionControls();
      break;
    case K::Path:
      retitleStratMapWindows();
      break;
    case K::Replaced:
      retitleStratMapWindows();
      updateVersionControls();
      showChangedMark();
      // A file read: the gadget buttons say that no gadget file was compared
      // yet, also where the status stayed the same.
      for (SmList list : kAllSmLists) SetGDGStatusBevelButton(list);
      break;
    case K::GdgStatus:
      if (change.slot >= 0 && change.slot < kSmListCount) SetGDGStatusBevelButton(kAllSmLists[change.slot]);
      break;
    case K::HighlightMap:
      for (SmList list : kAllSmLists) listBox(list).viewport()->update();
      break;
    default:
      break;
  }
}

}  // namespace torvek
