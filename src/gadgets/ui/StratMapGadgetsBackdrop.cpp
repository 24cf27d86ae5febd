// The CCImages.pix commands of a StratMap window's gadget side: the
// archive's index as background choices, and the chosen entry as the
// preview's backdrop. The preview's title and the check mark always name
// what is shown: the entry, also one taken from the cache; no entry for no
// backdrop (an empty title, "<none selected>") and for a picture of the
// preview's own. An entry that cannot be shown is told, naming the archive
// and the entry, and leaves all three as they were.

#include "archivetools/FolderListing.h"
#include "core/UiSeam.h"
#include "files/RegularFile.h"
#include "gadgets/ArchiveLoadHeader.h"
#include "gadgets/CCImagesIndex.h"
#include "gadgets/ui/PreviewScreen.h"
#include "gadgets/ui/StratMapGadgets.h"
#include "gadgets/ui/StratMapGadgetsCommand.h"
#include "pictures/ui/PictureDecoding.h"
#include "pictures/ui/WaitCursor.h"

namespace torvek {

void StratMapGadgets::ActionImportCCImages() {
  if (refuseWhileBusy()) return;
  if (const auto path = askForArchiveFile(appSettings().gSyntaxFileNameCCImages, "special/PIX;any file")) LoadCCImages(*path);
}

void StratMapGadgets::LoadCCImages(const std::string& path) {
  if (refuseWhileBusy() || path.empty()) return;
  Command command(*this);
  std::string why;
  std::unique_ptr<BinaryReader> stream = openArchiveForLoad(path, kCCImagesLead, why);
  if (!stream) {
    command.show({why});
    return;
  }
  const CCImagesIndexRead read = readCCImagesIndex(*stream, fileNameOfPath(path));
  stream.reset();
  if (!command.show(read.messages) || !read.adopted) return;
  ccImagesPath_ = path;
  ccImagesCount_ = read.entryCount;
  ReDimCCImagesAlreadyLoaded();
  background_.takeNames(read.names);
  call(hooks_.backgroundMenuChanged);
  appSettings().AddToRecentCCImages(path);
  call(hooks_.recentCCImagesChanged);
  if (PreviewScreen* p = preview()) p->PopulateMenuGadgPreviewBack();
}

void StratMapGadgets::ReDimCCImagesAlreadyLoaded() {
  if (ccImagesCount_ <= 0) return;
  backdropCache_.assign(static_cast<size_t>(ccImagesCount_), nullptr);
  backdropCacheTitles_.assign(static_cast<size_t>(ccImagesCount_), {});
}

void StratMapGadgets::setBackdrop(platform::PicturePtr picture) {
  backdrop_ = std::move(picture);
  background_.check(0);
  call(hooks_.backgroundMenuChanged);
  if (PreviewScreen* p = preview()) p->PopulateMenuGadgPreviewBack();
}

void StratMapGadgets::ActionMenuGadgPreviewBack(int32_t index) {
  if (refuseWhileBusy()) return;
  Command command(*this);
  const bool shown = loadBackgroundNow(ccImagesPath_, index - 1, command);
  if (!command.alive()) return;
  if (shown) background_.check(index);
  call(hooks_.backgroundMenuChanged);
  if (PreviewScreen* p = preview()) p->PopulateMenuGadgPreviewBack();
}

void StratMapGadgets::LoadBackgroundScreen(const std::string& path, int32_t index) {
  if (refuseWhileBusy()) return;
  Command command(*this);
  loadBackgroundNow(path, index, command);
}

bool StratMapGadgets::loadBackgroundNow(const std::string& path, int32_t index, Command& command) {
  if (!preview()) InitMyWindowCCScreen(false);
  PreviewScreen* p = preview();
  if (!p) return true;
  // The user's newer choice: a picture file still being read is not taken.
  p->cancelBackdropRead();
  if (path.empty()) return true;
  // The archive must still be readable, also for a picture kept of it and
  // for "<none selected>"; a chosen entry is told why not.
  const FileProblem problem = fileProblem(path);
  const std::string fileName = fileNameOfPath(path);
  if (problem != FileProblem::None && problem != FileProblem::Empty) {
    if (index < 0) return false;
    command.show({archiveFileMessage(kCCImagesLead, fileName, problem)});
    return false;
  }
  auto showBackdrop = [this](PreviewScreen* preview, const platform::PicturePtr& picture) {
    backdrop_ = picture;
    preview->SetBackdropWidth(picture->width());
    preview->SetBackdropHeight(picture->height());
    preview->InitCanvas(false, false);
  };
  if (index < 0) {
    backdrop_ = nullptr;
    p->SetWindowTitle({});
    p->InitCanvas(false, false);
    return true;
  }
  const auto slot = static_cast<size_t>(index);
  if (slot < backdropCache_.size() && backdropCache_[slot]) {
    p->SetWindowTitle(backdropCacheTitles_[slot]);
    showBackdrop(p, backdropCache_[slot]);
    return true;
  }
  // The menus offer only the archive's entries; no other index is read.
  if (index >= ccImagesCount_) return true;
  std::string why;
  std::unique_ptr<BinaryReader> stream = openArchiveForLoad(path, kCCImagesLead, why);
  if (!stream) {
    command.show({why});
    return false;
  }
  const CCImagesEntryRead entry = readCCImagesEntry(*stream, index);
  // The entry as the menus name it, should its record be past the end.
  const std::vector<BackgroundMenuItem>& items = background_.items();
  const std::string entryName = !entry.name.empty() || slot + 1 >= items.size() ? entry.name : items[slot + 1].text;
  const auto cutShort = [&] {
    return ccImagesEntryMessage(fileName, entryName,
                                rgbSurfaceMessage(SurfaceResult::TooFewData, WhiteRule::WhiteRespecting));
  };
  using E = CCImagesEntryRead::Error;
  switch (entry.error) {
    case E::None:
      break;
    case E::EmptyFile:
      command.show({archiveFileMessage(kCCImagesLead, fileName, FileProblem::Empty)});
      return false;
    case E::PictureTooLarge:
      command.show({ccImagesMemoryMessage(fileName)});
      return false;
    case E::EntryOutsideFile:
      command.show({ccImagesIndexEndMessage(fileName)});
      return false;
    case E::NoSize:
      command.show({ccImagesEntryMessage(fileName, entryName,
                                         "its picture is " + std::to_string(entry.width) + " x " +
                                             std::to_string(entry.height) + " pixels.")});
      return false;
    case E::PixelsOutsideFile:
    case E::TooFewPixels:
      // Pixels that begin past the end of the file are as few as can be.
      command.show({cutShort()});
      return false;
  }
  p->makeVisible();
  SurfaceResult result = SurfaceResult::Ok;
  platform::PicturePtr picture;
  {
    WaitCursor wait;
    picture = pictureFromRGBsurface(*stream, entry.width, entry.height, true, WhiteRule::WhiteRespecting, result);
  }
  stream.reset();
  if (!picture) {
    command.show({result == SurfaceResult::TooFewData ? cutShort() : ccImagesMemoryMessage(fileName)});
    return false;
  }
  p->SetWindowTitle(entry.name);
  showBackdrop(p, picture);
  if (slot < backdropCache_.size()) {
    backdropCache_[slot] = picture;
    backdropCacheTitles_[slot] = entry.name;
  }
  return true;
}

}  // namespace torvek
