#pragma once
// The gadget preview screen of one StratMap window: the owner's focused list
// drawn over the owner's backdrop picture at one screen pixel per game
// pixel (backdrop, gadget images, outlines and labels), its rows picked and
// moved with the mouse and the arrow keys, and a top bar with the list and
// backdrop choosers, the pointer's backdrop coordinates and three show
// switches. Its menu bar is the one MenuBar3 of all previews.
//
// The preview keeps no document data. It reads and writes its owner's
// StratMapDocument (the focused list's cells and selection) and follows it
// through the document's listeners; everything else it asks of its owner
// through PreviewOwner. The owner's gadget side drives it as a
// PreviewScreen.
//
// The code is split by concern: WindowCCScreen.cpp (window, controls, life
// cycle), ...Area.cpp (backdrop area, scrolling, fonts), ...Paint.cpp,
// ...Mouse.cpp (mouse and keys), ...Backdrop.cpp (drops, paste, imports,
// title, own commands), ...Choosers.cpp, ...Menus.cpp (handlers, enabling),
// ...Switches.cpp, ...Recent.cpp.

#include <QPointer>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/MimePictures.h"
#include "platform/Picture.h"
#include "gadgets/ui/PreviewScreen.h"
#include "pictures/ui/PictureRead.h"
#include "platform/Window.h"
#include "preview/PreviewLabels.h"
#include "previewlogic/ui/PreviewOwner.h"
#include "previewlogic/PreviewViewport.h"

class QComboBox;
class QLabel;
class QScrollBar;

namespace torvek {

class ListBoxData;

namespace platform {
class Canvas;
class Graphics;
}  // namespace platform

class WindowCCScreen : public platform::Window, public PreviewScreen {
  Q_OBJECT

 public:
  WindowCCScreen();
  ~WindowCCScreen() override;

  // The owner, or nullptr before it linked the preview or once it is gone.
  PreviewOwner* thisWindowCallingStratMapWindow() const;
  void linkOwner(PreviewOwner* owner);

  // --- As the owner's gadget side drives it (PreviewScreen) ----------------------------
  QWidget* previewWidget() override { return this; }
  // Links the StratMap window of that gadget side (nullptr: none).
  void setCallingStratMapWindow(StratMapGadgets* owner) override;
  void showPreview() override { showWindow(); }
  void makeVisible() override { setVisibleState(true); }
  BackdropArea backdropArea() const override { return {area_.width, area_.height}; }
  void refreshWindow() override { update(); }
  void closePreview() override { closeWindow(); }

  // --- Backdrop area, view and fonts (WindowCCScreenArea.cpp) -------------------------
  int32_t thisBackdropWidth() const { return area_.width; }
  int32_t thisBackdropHeight() const { return area_.height; }
  PreviewPoint viewOrigin() const { return origin_; }  // gthisX0, gthisY0
  PreviewSize canvasSize() const;
  void SetBackdropWidth(int32_t w) override;
  void SetBackdropHeight(int32_t h) override;
  void AdjustScrollBarPositions() override;
  void InitCanvas(bool enlarge, bool keep) override;
  void CenterCanvas(int32_t x, int32_t y) override;
  void SetToNewWindowSize(int32_t w, int32_t h);
  void SetToFontSize(int32_t n);
  void SetToFontName(const std::string& name);

  // --- Painting (WindowCCScreenPaint.cpp) ----------------------------------------------
  // Asks for a repaint; the canvas shows the new composition at once when
  // the window next paints (a drag's many steps are drawn once per frame).
  void RePaintCanvas() override;
  // The complete composition, as large as the canvas: backdrop, gadget
  // images, outlines and labels, white wherever nothing is drawn.
  platform::PicturePtr composeCanvasPicture();

  // --- Backdrop sources and own commands (WindowCCScreenBackdrop.cpp) ------------------
  void SetWindowTitle(const std::string& source) override;
  // A picture file, or a picture another program handed over in a drop or
  // on the clipboard, is being read for the backdrop (it is decoded while the
  // program goes on). Meanwhile the imports are disabled; any
  // other choice of a backdrop, closing the window and quitting stop the
  // reading first.
  bool backdropReading() const { return backdropRead_ != nullptr; }
  void cancelBackdropRead() override;
  // The preview's own commands, keyed by the names of their items.
  bool UnifiedCMMAction(const std::string& key);

  // --- Choosers (WindowCCScreenChoosers.cpp) --------------------------------------------
  void PopulateMenuWhichList() override;
  void SetPopupMenuWhichList() override;
  void PopulateMenuGadgPreviewBack() override;

  // --- Show switches (WindowCCScreenSwitches.cpp) ---------------------------------------
  void PopulateCheckboxes() override;
  void SetCheckBoxShowRectangle(bool on);
  void SetCheckBoxShowImage(bool on);
  void SetCheckBoxShowMapName(bool on);
  bool GetCheckBoxShowRectangle() const;
  bool GetCheckBoxShowImage() const;
  bool GetCheckBoxShowMapName() const;
  void CheckBoxShowRectangleAction();
  void CheckBoxShowImageAction();
  void CheckBoxShowMapNameAction();

  // --- Recent-file submenus (WindowCCScreenRecent.cpp) ---------------------------------
  void PopulateMenuRecentCCImages() override;
  void PopulateMenuRecentScrnGadg() override;
  void PopulateMenuRecentTarga();
  void PopulateMenuRecentPicture();
  void ClearRecentTargaMenu();
  void ClearRecentPictureMenu();

 protected:
  void eventOpen() override;
  void eventClose() override;
  void eventResized() override;
  void eventEnableMenuItems() override;
  bool eventKeyDown(QKeyEvent* event) override;
  // Its commands work on its owner's document: what is being typed in the
  // owner is taken first, as before the owner's own commands.
  bool eventBeforeCommand() override;
  // Closing it leaves the owner's document, and what is being typed there,
  // as they are: the close box and File > Close close it without asking
  // the owner.
  bool eventBeforeClose() override { return true; }
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  void applySettings() override;

 private:
  // Layout and links (WindowCCScreen.cpp).
  void createControls();
  void addMenuHandlers();
  void watchDocument();
  void unwatchDocument();
  platform::Canvas* canvas() const;
  QScrollBar* scrollBar(bool vertical) const;
  QComboBox* popup(const char* name) const;
  // The owner's focused list, or nullptr.
  ListBoxData* focusedListData() const;

  // Area.
  void scrollBarValueChanged(bool vertical);
  void applyTopBarFonts();

  // Paint.
  void paintCanvas(platform::Graphics& g);
  void reportLater(std::vector<std::string> messages);

  // Mouse and keys.
  bool canvasMouseDown(int x, int y);
  void canvasMouseDrag(int x, int y);
  void canvasMouseMove(int x, int y);
  bool moveSelection(double dx, double dy);

  // Backdrop.
  void adoptBackdrop(const platform::PicturePtr& picture, const std::string& source, bool resetView);
  // Tells why the file at path, meant for the TGA or the picture reader,
  // cannot be used (the one check of a chosen file); false when it can.
  bool refuseBackdropFile(const std::string& path, bool targa);
  // source: the title's label for the backdrop taken.
  void dropFiles(const std::vector<std::string>& paths, const char* source);
  // A picture dropped or pasted; another program's is decoded while the
  // program goes on.
  enum class HandedOver { Dropped, Pasted };
  void takePicture(const platform::OfferedPicture& picture, HandedOver how);
  bool editCopy();
  bool editPaste();
  bool importBackdrop(bool targa);
  bool recentBackdrop(bool targa, int32_t index);

  // Choosers.
  void popupWhichListChanged();
  void popupBackgroundChanged();
  bool menuGadgPreviewBackChosen(int32_t index);
  void updateBackgroundMenu();

  // Menus.
  bool forward(const char* previewItem);
  bool recentArchive(bool ccImages, int32_t index);
  bool showPreferences();

  // Switches.
  void flipCheckBox(const char* canvasName, const char* showKey, const char* hideKey);

  PreviewOwner* owner_ = nullptr;
  QPointer<platform::Window> ownerWindow_;
  StratMapDocument* watchedDocument_ = nullptr;
  int documentListener_ = 0;
  std::vector<std::pair<ListBoxData*, int>> listListeners_;

  int32_t gMouseDownX_ = 0;
  int32_t gMouseDownY_ = 0;
  bool dragOutPending_ = false;
  PreviewPoint origin_;
  PreviewSize area_ = kPreviewDefaultArea;
  bool WeAreSettingPopupMenuWhichList_ = false;
  bool WeArePopulatingCCImagesMenu_ = false;
  bool WeArePopulatingCheckboxes_ = false;
  int32_t thisPreviewNamesFontSize_ = 11;
  std::string thisPreviewNamesFontName_ = "System";
  platform::PicturePtr composed_;
  PreviewLabels labels_;
  QPointer<PictureRead> backdropRead_;
};

}  // namespace torvek
