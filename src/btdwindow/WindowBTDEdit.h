#pragma once
// The BTD editing window: the program's default window. It shows one map's
// BTD, held by a BTDDocument, and turns what the user does into calls of the
// document and of the command routines in btd/:
//
//   left    the installation list ListBoxMainLeft, the preview triangle and
//           the map preview CanvasPreviewLeft
//   middle  the overview CanvasOVM and the map-size line StaticTextMapSize
//   right   GroupBoxVL with the VL list ListBoxVL, and the four group boxes
//           of the version, index, map name and briefing fields
//
// Every control carries its name as objectName and is looked up by name
// (platform::control). The code is split by concern:
//   WindowBTDEdit.cpp          construction, life cycle, the document's
//                              notices (title, change mark, captions), settings
//   WindowBTDEditControls.cpp  the 26 controls and SetUserInterface
//   WindowBTDEditLayout.cpp    layout passes, splitters, preview area, fonts
//   WindowBTDEditMenus.cpp     menu handlers, enabling, the dispatcher's
//                              requests (BTDWindowActions)
//   WindowBTDEditList.cpp      the VL list's events, painting and pop-ups
//   WindowBTDEditFields.cpp    the five BTD fields, their hints and icons
//   WindowBTDEditLeft.cpp      the map browser's controllers on the left side,
//                              the overview and the map-size line, and what
//                              they ask of the window (MapBrowserHost)

#include <QSize>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "btd/BTDCommands.h"
#include "btd/BTDDocument.h"
#include "btd/InstallationList.h"
#include "mapbrowser/MapBrowserHost.h"
#include "platform/Picture.h"
#include "platform/Window.h"

namespace torvek {

class MapBrowser;
class MenuBarModel;
struct BTDLayout;
struct BTDLayoutInput;

class WindowBTDEdit : public platform::Window, public BTDWindowActions, public MapBrowserHost {
  Q_OBJECT

 public:
  WindowBTDEdit();
  ~WindowBTDEdit() override;
  // The one BTD window, created (and opened) on first use.
  static WindowBTDEdit& instance();

  BTDDocument& document() override { return *doc_; }
  InstallationList& installations();

  // True while the window's own open handling runs.
  bool WeAreOpeningThisWindow = false;
  // The VL row the "Delete this VL" command acts on; -1 none.
  int32_t thisCMMVLindex = -1;
  // The overview's framed mega tile (-1, -1: none).
  std::pair<int32_t, int32_t> overviewFrame() const;
  // The overview picture of the loaded map; nullptr while none.
  const platform::PicturePtr& overviewPicture() const;

  // --- Text sizes and fonts (the application's settings, shown at once) -------
  void SetToFontSizeLeft(int32_t size);
  void SetToFontSizeRight(int32_t size);
  void SetToFontSizeVL(int32_t size);
  void SetToFontNameLeft(const std::string& name);
  void SetToFontNameRight(const std::string& name);
  void SetToFontNameVL(const std::string& name);

  // The check switches and map-value weights from the settings.
  void InitMyPropertiesFromGlobalProperties();
  // Fonts, colours, grid lines and checks from the settings again.
  void applySettings() override;

  // Runs the command whose key is text, as a menu or contextual menu would.
  void runCommandText(const std::string& text);

  // --- What the dispatcher asks of the window ----------------------------------
  void enableDragReorderVL(bool enable) override;
  void sortInstallations(int32_t column) override;
  void removeCurrentInstallation() override;
  void openStratMapOfCurrentInstallation() override;
  void openEmptyStratMapWindow() override;
  void selectInstallation() override;
  void setFontSizeLeft(int32_t size) override { SetToFontSizeLeft(size); }
  void setFontSizeRight(int32_t size) override { SetToFontSizeRight(size); }
  void setFontSizeVL(int32_t size) override { SetToFontSizeVL(size); }
  int32_t fontSizeLeft() const override;
  int32_t fontSizeRight() const override;
  int32_t fontSizeVL() const override;
  void editVLAtContextPoint() override;

  // --- What the map browser asks of the window ---------------------------------
  MenuBarModel& menuBar() override { return bar(); }
  void loadSelectedMap() override;
  bool runCommand(const std::string& text, const std::optional<BTDCommandContext>& overviewClick) override;
  void openVLDialog(const VictoryLocationClass& record, int32_t row) override;
  void showMessage(const std::string& message) override;
  bool previewOpen() const override;
  void overviewPictureChanged() override;
  void recentInstallationsChanged() override;

 protected:
  void eventOpen() override;
  bool eventCancelClose(bool appQuitting) override;
  void eventClose() override;
  void eventResized() override;
  void eventActivate() override;
  void eventEnableMenuItems() override;

 private:
  MenuBarModel& bar() const;
  BTDCommandContext commandContext() const;
  void showMessages(const std::vector<std::string>& messages);

  // --- The document's notices (WindowBTDEdit.cpp) ---
  void documentChanged(BTDDocumentEvent event);
  void showTitle();

  // --- Controls (WindowBTDEditControls.cpp) ---
  void CreateControls();
  void createLeftControls();
  void createRightControls();
  void createFieldControls();
  void SetUserInterface();

  // --- Layout (WindowBTDEditLayout.cpp) ---
  // One pass over every control; rightWidth above 0 is the right column's
  // width, 0 or less its automatic width for the window's width.
  void layOut(int32_t rightWidth);
  BTDLayoutInput layoutInput(int32_t rightWidth) const;
  void placeControls(const BTDLayout& layout);
  // The VL group's caption from the group's left edge to the end of its
  // text, and the drag check box placed clear of it, with the VL list and
  // the fields under it (after a new caption).
  int32_t vlCaptionWidth() const;
  void placeForVLCaption();
  // The preview triangle was clicked.
  void AdjustPreviewLeftArea(bool reload);
  void wireSplitters();
  void applyFontsToRightGroup();

  // --- Menus (WindowBTDEditMenus.cpp) ---
  void AddMenuHandlers();
  bool forwardToDispatcher(const char* itemName, bool repaint, bool setVLIndex);
  bool saveAs(int32_t form);
  bool vlListHasFocus() const;
  bool editCommand(const char* itemName);
  bool recentInstallation(int32_t index);

  // --- VL list (WindowBTDEditList.cpp) ---
  void wireVLList();
  bool vlCellClick(int32_t row, int32_t column, int32_t x);
  void popupValuePoints();
  void popupMapExits();

  // --- Fields (WindowBTDEditFields.cpp) ---
  void wireFields();
  void fillFieldsFromDocument();
  void fieldTextChanged(BTDField which);
  void markBriefing(bool allied);
  void editBriefingInWindow(bool allied);

  // --- Left side and overview (WindowBTDEditLeft.cpp) ---
  // The map browser on the installation list, the preview, the overview and
  // the map-size line.
  void attachMapBrowser();
  void repaintOverview();

  std::shared_ptr<BTDDocument> doc_;
  std::unique_ptr<MapBrowser> browser_;
  int docListener_ = 0;

  // View state.
  int32_t listWidthLeft_ = 180;
  int32_t rightWidth_ = 185;
  QSize laidOutSize_;
  bool fillingFields_ = false;
  // The overview's last contextual click, for "Add VL here".
  BTDCommandContext overviewContext_;
};

}  // namespace torvek
