// Where a backdrop that is no image of the game's archive comes from: a
// dropped picture or picture file, the clipboard, a TGA or picture file
// imported through the File menu or chosen from its recent lists. Also the
// copy of the backdrop to the clipboard, the window title that names the
// backdrop's source, and the preview's own commands.
//
// A source that yields no picture (an unreadable or empty drop, a failed
// import, an empty clipboard) leaves the backdrop as it was.

#include "core/RegularFile.h"
#include "core/Settings.h"
#include "mapview/ui/PictureFiles.h"
#include "menus/MenuModel.h"
#include "menus/RecentMenus.h"
#include "platform/PictureClipboard.h"
#include "preview/WindowCCScreen.h"
#include "previewlogic/PreviewCommands.h"
#include "previewlogic/PreviewFiles.h"

namespace torvek {

using platform::PicturePtr;


void WindowCCScreen::SetWindowTitle(const std::string& source) { setTitle(previewWindowTitle(source)); }

void WindowCCScreen::adoptBackdrop(const PicturePtr& picture, const std::string& source, bool resetView) {
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  if (!owner || !picture) return;
  owner->setCanvasBackdrop(picture);
  SetBackdropWidth(picture->width());
  SetBackdropHeight(picture->height());
  if (resetView) InitCanvas(false, false);
  AdjustScrollBarPositions();
  SetWindowTitle(source);
  RePaintCanvas();
}

void WindowCCScreen::dropPicture(const PicturePtr& picture) {
  adoptBackdrop(picture, kPreviewSourceDropped, true);
}

void WindowCCScreen::dropFiles(const std::vector<std::string>& paths) {
  // Only the first item of a drop counts.
  if (paths.empty() || !thisWindowCallingStratMapWindow() || !droppableBackdropFile(paths.front())) return;
  const std::string& path = paths.front();
  // A file that cannot be read is no backdrop (and the TGA reader would ask
  // for another file instead).
  if (!readableRegularFile(path)) return;
  PicturePtr picture = readPictureFile(path);
  if (!picture) picture = TGAtoPicture(path, true);
  adoptBackdrop(picture, kPreviewSourceDropped, true);
}

bool WindowCCScreen::editPaste() {
  PicturePtr picture = platform::clipboardPicture();
  if (!picture || !thisWindowCallingStratMapWindow()) return false;
  // The view stays where it was; the scroll bars follow the new area.
  adoptBackdrop(picture, kPreviewSourceClipboard, false);
  return false;
}

bool WindowCCScreen::editCopy() {
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  if (PicturePtr backdrop = owner ? owner->canvasBackdrop() : nullptr) platform::setClipboardPicture(*backdrop);
  return false;
}

bool WindowCCScreen::importBackdrop(bool targa) {
  PicturePtr picture = targa ? TGAtoPicture("", true) : ReadPicture("", true);
  if (!picture || !thisWindowCallingStratMapWindow()) return true;
  Settings& s = appSettings();
  // Taken before anything else can read another file.
  const std::string path = s.gLastLoadedAbsolutePath;
  const std::string name = s.gLastLoadedFileName;
  adoptBackdrop(picture, name, true);
  if (targa) {
    s.AddToRecentTargas(path);
    PopulateMenuRecentTarga();
  } else {
    s.AddToRecentPicture(path);
    PopulateMenuRecentPicture();
  }
  return true;
}

bool WindowCCScreen::recentBackdrop(bool targa, int32_t index) {
  if (!thisWindowCallingStratMapWindow()) return true;
  MenuItem* element = menuBarModel()->find(targa ? "Menu3RecentTarga" : "Menu3RecentPicture", index);
  const std::string text = element ? element->text() : std::string();
  if (text == kRecentClear) {
    if (targa) {
      ClearRecentTargaMenu();
    } else {
      ClearRecentPictureMenu();
    }
    return true;
  }
  // A path whose file has gone stays in the list, without a message.
  if (recentChoice(text) != RecentChoice::Load || !readableRegularFile(text)) return true;
  PicturePtr picture = targa ? TGAtoPicture(text, true) : ReadPicture(text, true);
  if (picture) adoptBackdrop(picture, appSettings().gLastLoadedFileName, true);
  return true;
}

bool WindowCCScreen::UnifiedCMMAction(const std::string& key) {
  const std::optional<PreviewCommand> command = previewCommandOf(key);
  if (!command) return true;
  switch (*command) {
    case PreviewCommand::ImportTarga: importBackdrop(true); break;
    case PreviewCommand::ImportPicture: importBackdrop(false); break;
    case PreviewCommand::Set800x600: SetToNewWindowSize(800, 600); break;
    case PreviewCommand::Set640x480: SetToNewWindowSize(640, 480); break;
    case PreviewCommand::Backdrop1200x2617:
      SetBackdropHeight(2617);
      SetBackdropWidth(1200);
      AdjustScrollBarPositions();
      RePaintCanvas();
      break;
    case PreviewCommand::JumpToUpperLeft:
      CenterCanvas(0, 0);
      RePaintCanvas();
      break;
  }
  return true;
}

}  // namespace torvek
