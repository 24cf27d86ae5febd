// The left side (installation list and map preview), the overview canvas and
// the map-size line: the map browser's controllers run them (MapBrowser);
// the window attaches them to its controls and answers what they ask
// (MapBrowserHost).

#include <QLabel>

#include "appservices/AppServices.h"
#include "btdwindow/WindowBTDEdit.h"
#include "btdwindow/WindowVLEdit.h"
#include "core/UiSeam.h"
#include "mapbrowser/MapBrowser.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"

namespace torvek {

InstallationList& WindowBTDEdit::installations() { return browser_->installationList().installations(); }

std::pair<int32_t, int32_t> WindowBTDEdit::overviewFrame() const {
  const OverviewCell cell = browser_->overview().state().highlighted();
  return {cell.x, cell.y};
}

const platform::PicturePtr& WindowBTDEdit::overviewPicture() const { return browser_->overview().picture(); }

void WindowBTDEdit::attachMapBrowser() {
  browser_ = std::make_unique<MapBrowser>(*this);
  browser_->attachInstallationList(*platform::control<ListBox>(this, "ListBoxMainLeft"));
  browser_->attachPreviewCanvas(*platform::control<platform::Canvas>(this, "CanvasPreviewLeft"));
  browser_->attachOverviewCanvas(*platform::control<platform::Canvas>(this, "CanvasOVM"));
  auto* mapSize = platform::control<QLabel>(this, "StaticTextMapSize");
  browser_->attachMapSizeText(*mapSize);
  mapSize->clear();  // empty until a map is loaded
}

void WindowBTDEdit::repaintOverview() { browser_->overview().repaint(); }

// --- What the map browser asks of the window ----------------------------------------------

void WindowBTDEdit::loadSelectedMap() { browser_->loadSelectedMap(); }

bool WindowBTDEdit::runCommand(const std::string& text, const std::optional<BTDCommandContext>& overviewClick) {
  if (overviewClick) {
    thisCMMVLindex = overviewClick->vlIndex;
    overviewContext_ = *overviewClick;
  }
  runCommandText(text);
  return true;
}

void WindowBTDEdit::openVLDialog(const VictoryLocationClass& record, int32_t row) {
  auto* dialog = new WindowVLEdit();
  dialog->stayAbove(this);
  dialog->InitWithVLData(record, row, [this](const std::optional<VictoryLocationClass>& vl, int32_t at) {
    browser_->overview().StoreBackVL(vl, at);
  });
  dialog->showModal();
}

void WindowBTDEdit::showMessage(const std::string& message) { ui().errorMsgBox(message); }

void WindowBTDEdit::overviewPictureChanged() { layOut(rightWidth_); }

void WindowBTDEdit::recentInstallationsChanged() {
  if (AppServices* app = appServices()) app->recentInstallationsChanged();
}

void WindowBTDEdit::editVLAtContextPoint() { browser_->overview().editVLAtContextPoint(); }

}  // namespace torvek
