// The BTD window's construction, life cycle, the document's notices and the
// settings it takes.

#include "btdwindow/WindowBTDEdit.h"

#include <QGroupBox>
#include <QLabel>

#include "btd/BTDFieldRules.h"
#include "btd/BTDFileCommands.h"
#include "btd/BTDWindowGeometry.h"
#include "core/Settings.h"
#include "core/UiSeam.h"
#include "mapbrowser/MapBrowser.h"
#include "menus/MenuBar1.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"

namespace torvek {
namespace {

constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 360;

platform::GeometrySettings geometrySettings(Settings& s) {
  return {s.gBTDWindowLeft, s.gBTDWindowTop, s.gBTDWindowWidth, s.gBTDWindowHeight};
}

}  // namespace

WindowBTDEdit::WindowBTDEdit()
    : doc_(std::make_shared<BTDDocument>()) {
  setTitle("TORVEK 2009");
  // The application's bar (MenuBar1); a window made without the
  // application object shows MenuBar1 all the same.
  if (!menuBarModel()) setMenuBarModel(&MenuBar1::instance());
  setMinimumWindowSize(kMinimumWidth, kMinimumHeight);
  setWindowSize(640, 420);
  CreateControls();
  AddMenuHandlers();
  docListener_ = doc_->addListener([this](BTDDocumentEvent event) { documentChanged(event); });
}

WindowBTDEdit::~WindowBTDEdit() {
  // The map browser lets go of the controls while they are still there.
  browser_.reset();
  doc_->removeListener(docListener_);
  // The controls' callbacks reach into this window: they go first, while
  // everything they use is still there.
  delete takeCentralWidget();
}

WindowBTDEdit& WindowBTDEdit::instance() { return implicitInstance<WindowBTDEdit>(); }

MenuBarModel& WindowBTDEdit::bar() const {
  MenuBarModel* model = menuBarModel();
  return model ? *model : MenuBar1::instance();
}

void WindowBTDEdit::showMessages(const std::vector<std::string>& messages) {
  for (const std::string& m : messages) ui().errorMsgBox(m);
}

// --- Life cycle -------------------------------------------------------------------

void WindowBTDEdit::eventOpen() {
  WeAreOpeningThisWindow = true;
  Settings& s = appSettings();
  restoreWindowGeometry(geometrySettings(s));

  // Setting the right-hand size also sets the VL list's; the stored VL size
  // wins.
  const int32_t vlSize = s.gBTDWindowVLFontSize;
  SetToFontSizeLeft(s.gBTDWindowFontSizeLeft);
  SetToFontSizeRight(s.gBTDWindowFontSizeRight);
  SetToFontSizeVL(vlSize);
  SetToFontNameLeft(s.gBTDWindowFontNameLeft);
  SetToFontNameRight(s.gBTDWindowFontNameRight);
  SetToFontNameVL(s.gBTDWindowVLFontName);

  ListBoxData& vls = doc_->vls();
  vls.setColumnWidths(s.gBTDWindowVLColumnWidths);
  vls.setGridLinesVertical(s.gBTDWindowVLGridLinesVertical);
  enableDragReorderVL(s.gBTDListBoxVLEnableDragReorder);
  listWidthLeft_ = s.gBTDWindowListWidthLeft;

  overviewContext_ = BTDCommandContext{};
  thisCMMVLindex = -1;
  doc_->EmptyAllUndo();
  SetUserInterface();
  layOut(s.gBTDWindowListWidthRight);
  InitMyPropertiesFromGlobalProperties();
  WeAreOpeningThisWindow = false;
}

bool WindowBTDEdit::eventCancelClose(bool) {
  if (!doc_->changed()) return false;
  return !ui().askUserUnsavedChanges(kQuestionUnsavedBTD);
}

void WindowBTDEdit::eventClose() {
  Settings& s = appSettings();
  storeWindowGeometry(geometrySettings(s));
  // The text sizes and fonts are stored by their setters as they change.
  const ListBoxData& vls = doc_->vls();
  s.gBTDWindowVLColumnWidths = vls.ColumnWidths();
  s.gBTDListBoxVLEnableDragReorder = vls.EnableDragReorder();
  s.gBTDWindowListWidthLeft = listWidthLeft_;
  s.gBTDWindowListWidthRight = rightWidth_;
}

void WindowBTDEdit::eventResized() {
  if (!isOpened() || WeAreOpeningThisWindow) return;
  appSettings().gWeAreAwaitingFirstResizeEventBTD = false;
  // Showing the window repeats the size its opening layout used: that
  // layout (with the stored right-hand width) stands. Every change of the
  // size, the user's first one included, is laid out.
  if (QSize(windowWidth(), windowHeight()) == laidOutSize_) return;
  layOut(-1);
}

void WindowBTDEdit::eventActivate() {
  // The window cannot be closed; only quitting ends it.
  if (MenuItem* close = bar().find("FileClose")) close->setVisible(false);
}

// --- The document's notices ----------------------------------------------------------

void WindowBTDEdit::documentChanged(BTDDocumentEvent event) {
  switch (event) {
    case BTDDocumentEvent::Replaced:
      fillFieldsFromDocument();
      showTitle();
      break;
    case BTDDocumentEvent::ChangeMark:
      platform::control<QGroupBox>(this, "GroupBoxVL")->setTitle(QString::fromStdString(doc_->vlGroupCaption()));
      placeForVLCaption();  // the count may have made the caption longer
      showTitle();
      break;
    case BTDDocumentEvent::PathOrForm:
      showTitle();
      break;
    default:
      // The overview and the map-size line follow the document themselves.
      break;
  }
}

void WindowBTDEdit::showTitle() {
  const std::string& appName = appSettings().gAppName;
  setTitle(btdEditingTitle(appName.empty() ? "TORVEK 2009" : appName, doc_->path()));
  showModifiedMark(doc_->changed());
}

// --- Settings -------------------------------------------------------------------------

void WindowBTDEdit::InitMyPropertiesFromGlobalProperties() {
  doc_->InitMyPropertiesFromGlobalProperties(appSettings());
}

void WindowBTDEdit::applySettings() {
  Settings& s = appSettings();
  SetToFontSizeLeft(s.gBTDWindowFontSizeLeft);
  const int32_t vlSize = s.gBTDWindowVLFontSize;
  SetToFontSizeRight(s.gBTDWindowFontSizeRight);
  SetToFontSizeVL(vlSize);
  SetToFontNameLeft(s.gBTDWindowFontNameLeft);
  SetToFontNameRight(s.gBTDWindowFontNameRight);
  SetToFontNameVL(s.gBTDWindowVLFontName);
  doc_->vls().setGridLinesVertical(s.gBTDWindowVLGridLinesVertical);
  const MapValueWeights before = doc_->settings().weights;
  InitMyPropertiesFromGlobalProperties();
  // New weights give a new map value; new switches run nothing by themselves.
  const MapValueWeights after = doc_->settings().weights;
  if (before.value050 != after.value050 || before.value100 != after.value100 || before.value200 != after.value200) {
    doc_->CheckMapValue();
  }
  // Colours show at the next paint.
  platform::control<ListBox>(this, "ListBoxVL")->viewport()->update();
  repaintOverview();
}

}  // namespace torvek
