// The CCImages.pix commands of a StratMap window's gadget side: the
// archive's index as background choices, and the chosen entry as the
// preview's backdrop.

#include "archivetools/FolderListing.h"
#include "core/RegularFile.h"
#include "core/UiSeam.h"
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
  if (ccImagesCount_ > 0) backdropCache_.assign(static_cast<size_t>(ccImagesCount_), nullptr);
}

void StratMapGadgets::ActionMenuGadgPreviewBack(int32_t index) {
  if (refuseWhileBusy()) return;
  Command command(*this);
  loadBackgroundNow(ccImagesPath_, index - 1, command);
  if (!command.alive()) return;
  background_.check(index);
  call(hooks_.backgroundMenuChanged);
  if (PreviewScreen* p = preview()) p->PopulateMenuGadgPreviewBack();
}

void StratMapGadgets::LoadBackgroundScreen(const std::string& path, int32_t index) {
  if (refuseWhileBusy()) return;
  Command command(*this);
  loadBackgroundNow(path, index, command);
}

void StratMapGadgets::loadBackgroundNow(const std::string& path, int32_t index, Command& command) {
  if (!preview()) InitMyWindowCCScreen(false);
  PreviewScreen* p = preview();
  if (!p || path.empty()) return;
  // The archive must still be readable, also for a picture kept of it and
  // for "<none selected>"; a chosen entry is told why not.
  const FileProblem problem = fileProblem(path);
  if (problem != FileProblem::None && problem != FileProblem::Empty) {
    if (index >= 0) command.show({archiveFileMessage(kCCImagesLead, fileNameOfPath(path), problem)});
    return;
  }
  auto showBackdrop = [this](PreviewScreen* preview, const platform::PicturePtr& picture) {
    backdrop_ = picture;
    preview->SetBackdropWidth(picture->width());
    preview->SetBackdropHeight(picture->height());
    preview->InitCanvas(false, false);
  };
  if (index < 0) {
    backdrop_ = nullptr;
    p->InitCanvas(false, false);
    return;
  }
  const auto slot = static_cast<size_t>(index);
  if (slot < backdropCache_.size() && backdropCache_[slot]) {
    showBackdrop(p, backdropCache_[slot]);
    return;
  }
  // The menus offer only the archive's entries; no other index is read.
  if (index >= ccImagesCount_) return;
  std::string why;
  std::unique_ptr<BinaryReader> stream = openArchiveForLoad(path, kCCImagesLead, why);
  if (!stream) {
    command.show({why});
    return;
  }
  const CCImagesEntryRead entry = readCCImagesEntry(*stream, index);
  using E = CCImagesEntryRead::Error;
  const std::string fileName = fileNameOfPath(path);
  if (entry.error == E::EmptyFile) {
    command.show({archiveFileMessage(kCCImagesLead, fileName, FileProblem::Empty)});
    return;
  }
  p->SetWindowTitle(entry.name);
  switch (entry.error) {
    case E::None:
      break;
    case E::PictureTooLarge:
      command.show({ccImagesMemoryMessage(fileName)});
      return;
    case E::EntryOutsideFile:
      command.show({ccImagesIndexEndMessage(fileName)});
      return;
    case E::PixelsOutsideFile:
    case E::TooFewPixels:
      // The backdrop keeps what it had: a picture with nothing drawn in it
      // would pass for the entry. Pixels that begin past the end of the file
      // are as few as can be.
      command.show({rgbSurfaceMessage(SurfaceResult::TooFewData, WhiteRule::WhiteRespecting)});
      return;
    default:
      return;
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
    command.show({result == SurfaceResult::TooFewData
                      ? rgbSurfaceMessage(result, WhiteRule::WhiteRespecting)
                      : ccImagesMemoryMessage(fileName)});
    return;
  }
  showBackdrop(p, picture);
  if (slot < backdropCache_.size()) backdropCache_[slot] = picture;
}

}  // namespace torvek
