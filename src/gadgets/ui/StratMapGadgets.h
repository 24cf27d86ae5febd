#pragma once
// The gadget side of one StratMap window: the ScrnGadg.gdg and CCImages.pix
// read into it, its gadget preview screen and the preview's switches, and
// the command routines that show the messages of loading.
//
// The window owns one and hands it its document and a few hooks: which list
// has the focus, the map list's preview mode, and what to rebuild when a
// recent-file list or the background choices change. The preview window gets
// a pointer to it as its link back to the StratMap window and finds there
// everything it draws: the document and focused list, the column lookups,
// the switches, the backdrop and the gadget pictures.
//
// Commands run one at a time: while one runs (it may show a message box) the
// window's menu enabling asks busy() and the loading commands refuse to
// start again. A window closed while a command shows a message ends that
// command quietly.

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "gadgets/BackgroundMenu.h"
#include "gadgets/GadgetColumns.h"
#include "gadgets/GadgetViewSwitches.h"
#include "gadgets/ScrnGadgArchive.h"
#include "gadgets/ui/GadgetPictures.h"
#include "platform/Picture.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

class PreviewScreen;
class StratMapDocument;

class StratMapGadgets {
 public:
  struct Hooks {
    std::function<std::optional<SmList>()> focusedList;  // thisWindowListBoxHasFocus
    std::function<bool()> mapGadgetRects;               // RadioButtonSMPreviewGDG is selected
    std::function<void()> recentScrnGadgChanged;        // PopulateMenuRecentScrnGadg
    std::function<void()> recentCCImagesChanged;        // PopulateMenuRecentCCImages
    std::function<void()> backgroundMenuChanged;     // the background submenu's members
  };

  StratMapGadgets(StratMapDocument& doc, QWidget* window, Hooks hooks);
  ~StratMapGadgets();  // unlinks and closes the preview
  StratMapGadgets(const StratMapGadgets&) = delete;
  StratMapGadgets& operator=(const StratMapGadgets&) = delete;

  StratMapDocument& document() { return doc_; }
  QWidget* window() const { return window_; }

  // The window's open event: the preview switches from the settings, the
  // black rule of the gadget images too, the GDG columns shown or hidden.
  // The lists have their stored column widths before this, so the switch
  // has the last word.
  void windowOpened(const Settings& s = appSettings());
  // The window's close event: closes the preview, then stores the switches.
  void windowClosing(Settings& s = appSettings());

  // A command is running (the loading commands refuse to start again).
  bool busy() const { return busy_; }

  // --- Column lookups ---------------------------------------------------------
  std::optional<SmList> focusedList() const;
  // GetColNrX and the other lookups, for the focused list and the map
  // list's current mode.
  ColumnLookup columns() const;

  // --- The preview link and its switches ------------------------------------
  // thisWindowCCScreen: nullptr while the window has no preview.
  PreviewScreen* preview() const;
  // Creates the preview on first use, links it, brings its menus and check
  // boxes up to date, shows it and resets its canvas.
  void InitMyWindowCCScreen(bool keep);
  // The preview's close event: the window has no preview any more.
  void previewClosed();
  // Fits the preview's backdrop area to the rows of the focused list.
  void AdjustPreviewBackdropToListBoxMaximum(std::optional<SmList> list);
  // "ENLARGE-PREVIEW": the preview's backdrop area grows by one step each
  // way (after InitMyWindowCCScreen showed the preview).
  void EnlargePreviewBackdrop();
  const GadgetViewSwitches& switches() const { return switches_; }
  void SetScrnGadgPreviewOn(bool on);
  void SetScrnRectPreviewOn(bool on);
  void SetScrnMapNamesPreviewOn(bool on);
  // The GDG columns shown at the widths the settings keep for them, or hidden.
  void ActionShowGDGNamesAndOffsets(bool show, const Settings& s = appSettings());

  // --- ScrnGadg.gdg and the gadget images -------------------------------------
  ScrnGadgArchive& scrnGadg() { return *scrnGadg_; }
  const ScrnGadgArchive& scrnGadg() const { return *scrnGadg_; }
  // The open dialog, then LoadScrnGadg.
  void ActionImportScrnGadg();
  // Reads the archive into the seven gadget lists and shows what went wrong;
  // a path that is not a readable file does nothing.
  void LoadScrnGadg(const std::string& path);
  // The black rule; with an archive loaded, loads it again under the rule.
  void SetScrnGadgPreviewBlackLikeWhite(bool on);
  // The picture to draw for a row of a list: its gadget image, decoded from
  // the loaded archive when the row has an offset text but no image yet.
  // message: the decoder's message when that decoding found the pixel data
  // cut short (once; the failure is kept, so the next paint is quiet).
  using GadgetPicture = GadgetImageLookup;
  GadgetPicture gadgetImage(SmList list, int32_t row);
  platform::PicturePtr gadgetPicture(SmList list, int32_t row) { return gadgetImage(list, row).picture; }

  // --- CCImages.pix and the backdrop ---------------------------------------------
  const std::string& ccImagesPath() const { return ccImagesPath_; }  // thisWindowCCImagesFileName
  int32_t ccImagesEntryCount() const { return ccImagesCount_; }       // thisWindowCCImagesNumberOfEntries
  const BackgroundMenu& backgroundMenu() const { return background_; }
  // thisWindowCanvasBackdrop: nullptr for none.
  const platform::PicturePtr& backdrop() const { return backdrop_; }
  // For the preview's own backdrop sources (picture files, drops, the
  // clipboard): what is shown is then no entry of the archive, so the
  // background choice goes to "<none selected>".
  void setBackdrop(platform::PicturePtr picture);
  // The decoded entries kept (thisWindowCCImagesAlreadyLoadedPicts).
  const std::vector<platform::PicturePtr>& backdropCache() const { return backdropCache_; }

  void ActionImportCCImages();
  // Reads the archive's index: its entries become the background choices.
  void LoadCCImages(const std::string& path);
  // Empties the picture cache and sizes it to the entry count.
  void ReDimCCImagesAlreadyLoaded();
  // A choice in a background submenu: item 0 no backdrop, item i entry i-1.
  // Any such choice first stops a picture file being read for the backdrop.
  void ActionMenuGadgPreviewBack(int32_t index);
  // Sets the backdrop to none (index -1) or to entry index of the archive
  // at path.
  void LoadBackgroundScreen(const std::string& path, int32_t index);

 private:
  class Command;
  friend class Command;

  // Beeps and answers True while another command runs.
  bool refuseWhileBusy() const;
  void loadScrnGadgNow(const std::string& path, Command& command);
  // False when the chosen entry could not be shown (and the command said
  // why): the backdrop, the title and the check mark stay on what is shown.
  bool loadBackgroundNow(const std::string& path, int32_t index, Command& command);
  void repaintPreview();
  static void call(const std::function<void()>& hook) {
    if (hook) hook();
  }

  StratMapDocument& doc_;
  QWidget* window_;
  Hooks hooks_;
  std::shared_ptr<ScrnGadgArchive> scrnGadg_;
  GadgetViewSwitches switches_;

  // The preview: its window, held weakly, and its interface.
  QPointer<QWidget> previewWidget_;
  PreviewScreen* preview_ = nullptr;

  std::string ccImagesPath_;
  int32_t ccImagesCount_ = 0;
  BackgroundMenu background_;
  std::vector<platform::PicturePtr> backdropCache_;
  // The title each cached picture was shown under, slot by slot.
  std::vector<std::string> backdropCacheTitles_;
  platform::PicturePtr backdrop_;

  bool busy_ = false;
  // Expires with this object, so a command can tell that its window went
  // while it waited on a message box.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace torvek
