// Where a backdrop that is no image of the game's archive comes from: a
// dropped picture or picture file, the clipboard's picture or files, a TGA
// or picture file imported through the File menu or chosen from its recent
// lists. Also the copy of the backdrop to the clipboard, the window title
// that names the backdrop's source, and the preview's own commands.
//
// A source that yields no picture (an unreadable or empty drop, a failed
// import, an empty clipboard) leaves the backdrop as it was.
//
// A picture file, and a picture another program handed over (dropped or
// pasted as the bytes of a picture file), is decoded while the program goes
// on, so an import, a drop or a paste may end after other commands ran.
// Only one read runs at a time: the import commands are disabled while one
// runs (see eventEnableMenuItems), and every other choice of a backdrop,
// being the user's newer one, stops it first: a drop, a paste, and the
// owner's archive images and "no backdrop" (the owner calls
// cancelBackdropRead), so a read that ends has nothing newer to replace.
//
// A file from a drop, a paste or a recent list that cannot be used is told
// at once, with its name and the reason, in the words of the reader it was
// meant for; so is a picture handed over that cannot be used, as "the
// dropped picture" or "the pasted picture". A paste of files (a file
// manager's Copy) is taken as a drop of them.

#include <filesystem>

#include "core/FileTypes.h"
#include "core/Settings.h"
#include "core/UiSeam.h"
#include "files/FileProblem.h"
#include "menus/MenuModel.h"
#include "menus/RecentMenus.h"
#include "pictures/PictureFileMessages.h"
#include "pictures/ui/PictureFiles.h"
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

bool WindowCCScreen::refuseBackdropFile(const std::string& path, bool targa) {
  const PictureReader reader = targa ? PictureReader::Targa : PictureReader::Any;
  const FileProblem problem = pictureFileProblem(path, reader);
  if (problem == FileProblem::None) return false;
  ui().errorMsgBox(pictureFileMessage(reader, fileName(path), problem));
  return true;
}

void WindowCCScreen::takePicture(const platform::OfferedPicture& picture, HandedOver how) {
  if (!picture.offered() || !thisWindowCallingStratMapWindow()) return;
  cancelBackdropRead();
  const bool pasted = how == HandedOver::Pasted;
  const char* source = pasted ? kPreviewSourceClipboard : kPreviewSourceDropped;
  // A paste keeps the view where it was; the scroll bars follow the new area.
  if (picture.decoded) return adoptBackdrop(picture.decoded, source, !pasted);
  const std::string name = pasted ? "the pasted picture" : "the dropped picture";
  const auto taken = [this, name, source, pasted](const PictureOutcome& read) {
    backdropRead_ = nullptr;
    if (read.cancelled) return;
    if (!read.picture) {
      ui().errorMsgBox(read.refusal.empty() ? readPictureUnknownMessage(name) : read.refusal);
      return;
    }
    adoptBackdrop(read.picture, source, !pasted);
  };
  backdropRead_ = PictureRead::startHandedOver(picture.bytes, name, picture.format, this, taken);
}

void WindowCCScreen::dropFiles(const std::vector<std::string>& paths, const char* source) {
  // Only the first item of a drop counts.
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  if (paths.empty() || !owner || !droppableBackdropFile(paths.front())) return;
  const std::string path = paths.front();
  cancelBackdropRead();
  // (The TGA reader, the last one tried, would ask for another file instead.)
  const FileType* targa = FileTypes::TARGAGraphicsFile();
  if (refuseBackdropFile(path, targa && fileNameMatchesTypes(fileName(path), targa->Name))) return;
  backdropRead_ = readPictureFile(path, this, [this, path, source](const PictureOutcome& read) {
    backdropRead_ = nullptr;
    if (read.cancelled) return;
    // A PICT file the decoder refused, a file named as a PICT too short for
    // one, a damaged file of a known format, a picture over the limits or
    // past its decoder's deadline, or a file that could not be opened after
    // all is told as such; the TGA reader would only call it an unknown
    // kind of TGA file.
    if (!read.picture && !read.refusal.empty()) {
      ui().errorMsgBox(read.refusal);
      return;
    }
    adoptBackdrop(read.picture ? read.picture : TGAtoPicture(path, true), source, true);
  });
}

bool WindowCCScreen::editPaste() {
  if (!thisWindowCallingStratMapWindow()) return false;
  const platform::OfferedPicture picture = platform::clipboardPicture();
  if (!picture.offered()) {
    // Files copied in a file manager are taken as a drop of them would be.
    dropFiles(platform::clipboardFiles(), kPreviewSourceClipboard);
    return false;
  }
  takePicture(picture, HandedOver::Pasted);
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
  backdropRead_ = ReadPicture("", true, this, [this](const PicturePtr& picture, const std::string& path) {
    backdropRead_ = nullptr;
    if (!picture || !thisWindowCallingStratMapWindow()) return;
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
  if (recentChoice(text) != RecentChoice::Load) return true;
  if (backdropReading()) {
    ui().beep();
    return true;
  }
  // A path whose file has gone stays in the list.
  if (refuseBackdropFile(text, targa)) return true;
  if (targa) {
    if (PicturePtr picture = TGAtoPicture(text, true)) adoptBackdrop(picture, appSettings().gLastLoadedFileName, true);
    return true;
  }
  backdropRead_ = ReadPicture(text, true, this, [this](const PicturePtr& picture, const std::string& path) {
    backdropRead_ = nullptr;
    if (picture) adoptBackdrop(picture, fileName(path), true);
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
