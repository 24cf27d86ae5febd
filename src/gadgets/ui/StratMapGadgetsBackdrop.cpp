// The CCImages.pix commands of a StratMap window's gadget side: the
// archive's index as background choices, and the chosen entry as the
// preview's backdrop.

#include "archivetools/FolderListing.h"
#include "core/UiSeam.h"
#include "gadgets/CCImagesIndex.h"
#include "gadgets/ui/PreviewScreen.h"
#include "gadgets/ui/StratMapGadgets.h"
#include "gadgets/ui/StratMapGadgetsCommand.h"
#include "mapview/ui/PictureDecoding.h"
#include "mapview/ui/WaitCursor.h"

namespace torvek {
namespace {

// Only a regular file: a FIFO would block the window for good.
std::unique_ptr<BinaryReader> openArchive(const std::string& path) {
  if (path.empty() || !isRegularFilePath(path)) return nullptr;
  return BinaryReader::openFile(path);
}

}  // namespace

void StratMapGadgets::ActionImportCCImages() {
  if (refuseWhileBusy()) return;
  if (const auto path = askForArchiveFile(appSettings().gSyntaxFileNameCCImages, "special/PIX;any file")) LoadCCImages(*path);
}

void StratMapGadgets::LoadCCImages(const std::string& path) {
  if (refuseWhileBusy()) return;
  Command command(*this);
  std::unique_ptr<BinaryReader> stream = openArchive(path);
  if (!stream) return;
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
  if (!p || path.empty() || !isRegularFilePath(path)) return;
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
  std::unique_ptr<BinaryReader> stream = openArchive(path);
  if (!stream) return;
  const CCImagesEntryRead entry = readCCImagesEntry(*stream, index);
  using E = CCImagesEntryRead::Error;
  if (entry.error == E::EmptyFile) return;
  p->SetWindowTitle(entry.name);
  const std::string fileName = fileNameOfPath(path);
  switch (entry.error) {
    case E::None:
      break;
    case E::PictureTooLarge:
      command.show({ccImagesMemoryMessage(fileName)});
      return;
    case E::TooFewPixels:
      // The backdrop keeps what it had: a picture with nothing drawn in it
      // would pass for the entry.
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
