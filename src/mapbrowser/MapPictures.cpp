/*
 * Turns map picture files into displayable pictures. LoadCCMapGraphicsFile opens the file once,
 * probes its header, settles a map type mismatch by asking the user, then reads the pixels. A
 * failed open, probe or pixel read is reported through the dialog seam, and each failure returns
 * nullptr. LoadMMM builds on it to put a shrunk, centred preview on a canvas, or clears the canvas
 * when no preview can be read.
 */
#include "mapbrowser/MapPictures.h"

#include <filesystem>

#include "btd/MapFolder.h"
#include "core/BinaryStream.h"
#include "core/Settings.h"
#include "core/UiSeam.h"
#include "files/FileProblem.h"
#include "files/RegularFile.h"
#include "pictures/MapPicture.h"
#include "pictures/PictureFileMessages.h"
#include "pictures/ui/PictureDecoding.h"
#include "pictures/ui/ScaledPictures.h"
#include "pictures/ui/WaitCursor.h"
#include "platform/Graphics.h"

namespace torvek {

platform::PicturePtr LoadCCMapGraphicsFile(const std::string& path, int32_t expectedType,
                                           const std::string& extension) {
  if (path.empty()) return nullptr;
  const std::string name = std::filesystem::path(path).filename().string();
  // Opened once and judged as opened: a FIFO put in the file's place after
  // a check is refused, never waited on.
  FileProblem problem = FileProblem::None;
  auto in = BinaryReader::openFile(path, &problem);
  if (!in) {
    // An open that failed without naming a problem is reported as unreadable, so the message
    // always gives a reason.
    ui().errorMsgBox("Load/import BGM/OVM/MMM: file not found or access denied: " + name + " (" +
                     fileProblemText(problem == FileProblem::None ? FileProblem::Unreadable : problem) + ")");
    return nullptr;
  }
  WaitCursor wait;

  const MapPictureProbe probe = probeMapPicture(*in, extension);
  if (probe.magicWarning) ui().errorMsgBox(mapPictureMagicWarning(probe));
  if (probe.status != MapPictureStatus::Ok) {
    ui().errorMsgBox(mapPictureMessage(MapPictureRead{probe.status}, name));
    return nullptr;
  }
  int32_t mapType = probe.foundType;
  // When the probed type differs, the user's answer replaces it and is stored in the settings. An
  // answer that is neither of the two known types ends the load with no further message.
  if (mapType != expectedType) {
    mapType = ui().askForMapType(name, expectedType, probe.foundType);
    appSettings().gAskForMapType = mapType;
    if (mapType != kMapTypeCC2 && mapType != kMapTypeCC3) return nullptr;
  }

  QImage image;
  const MapPictureRead read = readMapPicturePixels(*in, mapType, allocateImage(image));
  if (read.status != MapPictureStatus::Ok) {
    ui().errorMsgBox(mapPictureMessage(read, name));
    return nullptr;
  }
  return std::make_shared<platform::Picture>(std::move(image), appSettings().gInternalColorDepth);
}

void LoadMMM(platform::Canvas& canvas, const std::string& folderPath, const std::string& mapName) {
  // A Linux folder may spell the preview "hill.mmm" beside "HILL.TXT".
  const std::string path = mapFilePathIgnoringCase(folderPath, mapName, kMapPreviewExt);
  platform::PicturePtr map;
  if (readableRegularFile(path)) map = LoadCCMapGraphicsFile(path, kMapTypeCC3, ".MMM");
  if (!map) {
    canvas.setBackdrop(nullptr);
    return;
  }
  auto framed = platform::Picture::create(canvas.width(), canvas.height(), appSettings().gInternalColorDepth);
  // If no canvas-sized picture can be made, the unshrunk map is shown as it is rather than
  // nothing.
  if (!framed) {
    canvas.setBackdrop(map);
    return;
  }
  // shrunk is never nullptr here: both sizes are positive and it is smaller
  // than the canvas-sized picture that was just made.
  if (auto shrunk = ShrinkPict(map, framed->width(), framed->height())) {
    platform::Graphics g(*framed);
    // Centred by halving the spare room: a 200x150 canvas and a 200x100 shrunk picture give an
    // offset of (0, 25).
    g.drawPicture(*shrunk, (framed->width() - shrunk->width()) / 2, (framed->height() - shrunk->height()) / 2);
  }
  canvas.setBackdrop(framed);
}

}  // namespace torvek
