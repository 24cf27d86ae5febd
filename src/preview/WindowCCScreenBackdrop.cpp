// Where a backdrop that is no image of the game's archive comes from: a
// dropped picture or picture file, the clipboard, a TGA or picture file
// imported through the File menu or chosen from its recent lists. Also the
// copy of the backdrop to the clipboard, the window title that names the
// backdrop's source, and the preview's own commands.
//
// A source that yields no picture (an unreadable or empty drop, a failed
// import, an empty clipboard) leaves the backdrop as it was.
//
// A PICT file is decoded while the program goes on, so an import or a drop
// may end after other commands ran. Only one read runs at a time: the
// import commands are disabled while one runs (see eventEnableMenuItems),
// and a drop or a paste, being the user's newer choice, stops it first. The
// read's picture is not taken when another backdrop was chosen meanwhile.

#include <filesystem>

#include "core/FileTypes.h"
#include "core/RegularFile.h"
#include "core/Settings.h"
#include "core/UiSeam.h"
#include "pictures/PictureFileMessages.h"
#include "pictures/ui/PictureFiles.h"
#include "menus/MenuModel.h"
#include "menus/RecentMenus.h"
#include "platform/PictureClipboard.h"
#include "preview/WindowCCScreen.h"
#include "previewlogic/PreviewCommands.h"
#include "previewlogic/PreviewFiles.h"

namespace torvek {

using platform::PicturePtr;

namespace {

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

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

void WindowCCScreen::cancelBackdropRead() {
  if (backdropRead_) backdropRead_->cancel();
  backdropRead_ = nullptr;
}

bool WindowCCScreen::backdropUnchangedSince(const PicturePtr& before) const {
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  return owner && owner->canvasBackdrop() == before;
}

void WindowCCScreen::dropPicture(const PicturePtr& picture) {
  if (picture && thisWindowCallingStratMapWindow()) cancelBackdropRead();
  adoptBackdrop(picture, kPreviewSourceDropped, true);
}

void WindowCCScreen::dropFiles(const std::vector<std::string>& paths) {
  // Only the first item of a drop counts.
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  if (paths.empty() || !owner || !droppableBackdropFile(paths.front())) return;
  const std::string path = paths.front();
  // A file that cannot be read is no backdrop (and the TGA reader, the last
  // one tried, would ask for another file instead): said at once, in the
  // words of the reader its name calls for.
  const FileProblem problem = fileProblem(path);
  if (problem == FileProblem::Missing || problem == FileProblem::Folder) return;
  cancelBackdropRead();
  if (pictureFileBarred(problem)) {
    const FileType* targa = FileTypes::TARGAGraphicsFile();
    const bool tga = targa && fileNameMatchesTypes(fileName(path), targa->Name);
    ui().errorMsgBox(pictureAccessMessage(tga ? "TGA-to-Picture" : "ReadPicture", fileName(path), problem));
    return;
  }
  const PicturePtr before = owner->canvasBackdrop();
  backdropRead_ = readPictureFile(path, this, [this, path, before](const PictureOutcome& read) {
    backdropRead_ = nullptr;
    if (read.cancelled || !backdropUnchangedSince(before)) return;
    // A PICT file the decoder refused is told as such; the TGA reader would
    // only call it an unknown kind of TGA file.
    if (!read.picture && !read.refusal.empty()) {
      ui().errorMsgBox(read.refusal);
      return;
    }
    adoptBackdrop(read.picture ? read.picture : TGAtoPicture(path, true), kPreviewSourceDropped, true);
  });
}

bool WindowCCScreen::editPaste() {
  PicturePtr picture = platform::clipboardPicture();
  if (!picture || !thisWindowCallingStratMapWindow()) return false;
  cancelBackdropRead();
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
  if (backdropReading()) {
    // (The menu items are disabled meanwhile.)
    ui().beep();
    return true;
  }
  if (targa) {
    PicturePtr picture = TGAtoPicture("", true);
    if (!picture || !thisWindowCallingStratMapWindow()) return true;
    Settings& s = appSettings();
    // Taken before anything else can read another file.
    const std::string path = s.gLastLoadedAbsolutePath;
    adoptBackdrop(picture, s.gLastLoadedFileName, true);
    s.AddToRecentTargas(path);
    PopulateMenuRecentTarga();
    return true;
  }
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  const PicturePtr before = owner ? owner->canvasBackdrop() : nullptr;
  backdropRead_ = ReadPicture("", true, this, [this, before](const PicturePtr& picture, const std::string& path) {
    backdropRead_ = nullptr;
    if (!picture || !backdropUnchangedSince(before)) return;
    adoptBackdrop(picture, fileName(path), true);
    appSettings().AddToRecentPicture(path);
    PopulateMenuRecentPicture();
  });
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
  if (backdropReading()) {
    ui().beep();
    return true;
  }
  if (targa) {
    if (PicturePtr picture = TGAtoPicture(text, true)) adoptBackdrop(picture, appSettings().gLastLoadedFileName, true);
    return true;
  }
  const PicturePtr before = thisWindowCallingStratMapWindow()->canvasBackdrop();
  backdropRead_ = ReadPicture(text, true, this, [this, before](const PicturePtr& picture, const std::string& path) {
    backdropRead_ = nullptr;
    if (picture && backdropUnchangedSince(before)) adoptBackdrop(picture, fileName(path), true);
  });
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
