#pragma once
// The StratMap editing window: one StratMapDocument shown as nine lists on
// the seven pages of a tab panel, with the strips of small buttons under the
// lists, the version and side pop-ups, the mode toggles of the map list, the
// splitters of the two paired pages and the foot row of buttons. Any number
// of these windows may be open, each with its own document; they share the
// StratMap menu bar (MenuBar2).
//
// The window only shows the document and turns what the user does into
// document calls: every menu command, push button and contextual-menu entry
// goes through UnifiedCMMAction (the document's command table), the strips'
// buttons through the list tasks, in-place edits through the cell-edit rules.
// It keeps view state only: which list had the focus last, the page shown,
// the loaded image archives and the switches of the gadget preview.
//
// Its code is split by concern:
//   WindowStratMap.cpp             building, open, resize, close, settings
//   WindowStratMapControls.cpp     creating the controls from the design table
//   WindowStratMapLayout.cpp       geometry after a resize; the splitters
//   WindowStratMapMenus.cpp        menu binding and enabling
//   WindowStratMapMenuArrays.cpp   recent-file, backdrop and window menus
//   WindowStratMapCommands.cpp     the dispatcher's effects, files, Edit and Maps handlers
//   WindowStratMapListEvents.cpp   the lists' events: edits, painting, focus, menus
//   WindowStratMapHandlers.cpp     the handlers of the other controls
//   WindowStratMapPreview.cpp      what the gadget preview asks of its owner

#include <QLabel>
#include <QPointer>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Color.h"
#include "gadgets/ui/StratMapGadgets.h"
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "platform/Picture.h"
#include "platform/Window.h"
#include "previewlogic/ui/PreviewOwner.h"
#include "gadgets/ui/PreviewScreen.h"
#include "stratmap/EditEffects.h"
#include "stratmap/StratMapDocument.h"
#include "stratmap/StratMapWindowLayout.h"

class QWidget;

namespace torvek {

class ListBox;
class MenuItem;

class WindowStratMap : public platform::Window, public PreviewOwner {
  Q_OBJECT

 public:
  WindowStratMap();
  ~WindowStratMap() override;

  StratMapDocument& document() { return doc_; }
  const StratMapDocument& document() const { return doc_; }

  // --- View state ---------------------------------------------------------------
  // The window's entry in the application's Windows menu; set by the
  // application object, which gives and takes the entry.
  MenuItem* thisWindowCallingMenuItem = nullptr;
  // The list that last had the keyboard focus: the target of the list
  // commands; it stays while another control holds the focus.
  std::optional<SmList> thisWindowListBoxHasFocus;
  Color thisColorHigh1;  // text of the marked map's rows
  // The image archives, the gadget images and backdrops, the gadget preview
  // and its switches.
  StratMapGadgets& gadgets() { return *gadgets_; }
  const StratMapGadgets& gadgets() const { return *gadgets_; }

  // --- The gadget preview's owner (WindowStratMapPreview.cpp) ----------------------------
  // The preview, while there is one.
  PreviewScreen* previewWindow() const;
  platform::Window& ownerWindow() override { return *this; }
  StratMapDocument& stratMapDocument() override { return doc_; }
  std::optional<SmList> focusedList() const override { return thisWindowListBoxHasFocus; }
  bool mapListShowsGadgetRects() const override;
  ColumnLookup columnLookups() const override;
  bool focusedListIsInForeground() const override;
  std::string tabCaption(int32_t page) const override;
  void showList(SmList list, std::optional<bool> gadgetRects) override;
  PreviewSwitches previewSwitches() const override;
  std::string scrnGadgFileName() const override;
  int32_t scrnGadgNumberOfEntries() const override;
  GadgetImageLookup gadgetImage(SmList list, int32_t row) override;
  platform::PicturePtr canvasBackdrop() const override;
  void setCanvasBackdrop(platform::PicturePtr picture) override;
  const BackgroundMenu& backgroundMenu() const override;
  void chooseBackground(int32_t item) override;
  void LoadScrnGadg(const std::string& path) override;
  void ClearRecentCCImagesMenu() override;
  void ClearRecentScrnGadgMenu() override;
  void previewClosed(PreviewScreen& preview) override;

  // --- Files -------------------------------------------------------------------------
  // Reads a StratMap.txt (or the one named gSyntaxFileNameStratMap inside a
  // folder) into the document, as one undoable command, asking nothing. On
  // success the path goes to the recent files; on failure the message box
  // says why and the document stays as it was. True on success.
  bool LoadStratMapTXT(const std::string& fileOrFolder);
  // A file the user chose (in the import dialog, from the Recent menu) that
  // cannot be read as a StratMap.txt, a folder included, is told by its
  // name and reason. True when it was refused.
  bool refuseChosenStratMap(const std::string& path);
  // "Load StratMap.txt...": asks before unsaved changes are replaced, then
  // the import dialog.
  void ActionImportStratMap();
  // Saves to the document's path, or (askForPath, or none) to one the save
  // dialog gives. A path that cannot be written (read-only, its folder
  // gone or read-only) is not replaced: the question says why and offers
  // the dialog, again for every such choice. True when the file was written.
  bool saveDocument(bool askForPath);

  // --- Commands ------------------------------------------------------------------------
  // The window's command dispatcher: runs the command of key, a menu-item
  // name of the StratMap bar or "SELECT-ALL", "DESELECT-ALL",
  // "ENLARGE-PREVIEW", then carries out what the command left for the window.
  // Always True: the command counts as handled.
  bool UnifiedCMMAction(const std::string& key) override;
  // A list task on a list (bevel buttons).
  void ThisListBoxTask(SmList list, int32_t task);
  // Does what the document's commands leave for the window, in order.
  void performEffects(const EditEffects& effects);
  // The Maps commands that need a list of theirs focused (and, to duplicate
  // or delete, a selected row); False when the test fails.
  bool focusTestedMapsCommand(const char* key, std::initializer_list<SmList> lists, bool needsSelection);
  // An Edit command that leaves a focused text field alone: False then.
  bool withTextFieldRule(const char* key);
  // Cut (0), Clear (1) and Paste (2) on the page's list.
  bool editCutClearPaste(int32_t which);

  // --- Controls -------------------------------------------------------------------------
  ListBox& listBox(SmList list) const;
  // The page the tab panel shows, 0 to 6.
  int32_t currentPage() const;
  void setCurrentPage(int32_t page);
  // The StratMap version shown (0 WaR / TLD, 1 LSA) made the document's, as
  // one undoable command.
  void SetStratmapVersion(int32_t version);
  // The GDG name and offset columns of the seven lists that have them,
  // shown (100 and 80 pixels) or hidden.
  void ActionShowGDGNamesAndOffsets(bool show);
  // What the preferences window changes in an open window: the grid lines
  // of the nine lists, their text size and font where those settings
  // changed since the window last applied them (the window's own size
  // commands stand until then), and a repaint for the row colours. The
  // marked map's colour and the switches are taken only at opening.
  void applySettings() override;
  // The grid-line style of the settings on all nine lists.
  void AdjustToGlobalGridLineProperties();
  // The geometry for the window's present size.
  void AdjustAfterResizing();

  // --- Menu arrays ----------------------------------------------------------------------
  void PopulateMenuRecentStratmaps();
  void PopulateMenuRecentCCImages();
  void PopulateMenuRecentScrnGadg();
  void PopulateWindowMenu(int32_t index, platform::Window* w, const std::string& text);
  // Reads a CCImages.pix's index for the preview's background submenu.
  void LoadCCImages(const std::string& path) override;
  // The background submenu shows this window's choices (the bar is shared by
  // every StratMap window).
  void PopulateMenuGadgPreviewBack();
  // An entry of the recent StratMap.txt (0), CCImages.pix (1) or
  // ScrnGadg.gdg (2) submenu was chosen.
  bool recentMenuChosen(int32_t kind, int32_t index);
  bool ActionMenuGadgPreviewBack(int32_t index);
  bool showStratWinChosen(int32_t index);

 protected:
  void eventOpen() override;                       // Event_Open
  void eventResized() override;                    // Event_Resized
  bool eventCancelClose(bool appQuitting) override;  // Event_CancelClose
  void eventClose() override;                      // Event_Close
  void eventEnableMenuItems() override;            // Event_EnableMenuItems
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // WindowStratMapControls.cpp
  void CreateControls();
  QWidget* createControl(const LayoutEntry& entry);
  QWidget* parentFor(const LayoutEntry& entry) const;
  void place(QWidget* w, const ControlRect& r) const;
  void setUpLists();
  void setUpBevelButton(QWidget* button, const std::string& array, int32_t index);
  // WindowStratMapLayout.cpp
  void splitterDrag(bool naval, int32_t x);
  void updateEndMapCaption();
  // WindowStratMapMenus.cpp
  void AddMenuHandlers();
  bool textFieldHasFocus() const;
  // WindowStratMapListEvents.cpp
  void connectListEvents(SmList list);
  void FollowFocusToThisListBox(SmList list);
  // What a list's editor ends with goes through the cell rules: nothing
  // when the text went in, else why it was refused.
  std::optional<std::string> cellEdited(SmList list, int32_t row, int32_t column, const std::string& text);
  // The title's mark: the document's change, or a changed text in an open
  // editor.
  void showChangedMark();
  // WindowStratMapHandlers.cpp
  void connectControlHandlers();
  void TabPanel1_Change();
  void updateModeToggles();
  void updateVersionControls();
  void updateCountCaption(SmList list);
  // Buttons 8 and 9 under a gadget list show its fit and check state.
  void SetGDGStatusBevelButton(SmList list);
  void overviewFieldChanged(bool width);
  void followDocument(const StratMapDocumentChange& change);
  // WindowStratMapTitle.cpp: every open StratMap window's title (and its
  // Windows-menu entry) from the files they hold; closing goes.
  static void retitleStratMapWindows(const WindowStratMap* closing = nullptr);
  // The list text size and font settings as this window last applied them;
  // nothing before the first time.
  void applyListFonts(const Settings& s);
  std::optional<int32_t> appliedFontSize_;
  std::optional<std::string> appliedFontName_;
  // WindowStratMapPreview.cpp
  // The preview follows the focused list, its selection and the map list's
  // mode.
  void previewFollowsFocus();
  void previewFollowsSelection(SmList list);
  void connectPreviewModeButtons();

  StratMapDocument doc_;
  std::unique_ptr<StratMapGadgets> gadgets_;
  int docListener_ = 0;
  std::vector<std::pair<SmList, int>> listListeners_;
  int32_t splitterPictureHeight_ = 30;
  int32_t tabBarHeight_ = 0;
  bool updatingControls_ = false;  // code sets a control: no handler runs for it
  // Controls that every edit updates, found once: a search of the window's
  // hundreds of controls by name on each notice would cost more than the
  // update itself.
  mutable std::array<QPointer<ListBox>, kSmListCount> listBoxes_;
  std::array<QPointer<QLabel>, kSmListCount> countCaptions_;
  std::array<std::array<QPointer<platform::BevelButton>, 2>, kSmListCount> gdgStatusButtons_;
};

}  // namespace torvek
