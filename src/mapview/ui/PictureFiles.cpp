/*
 * Turns a path, or in interactive mode a file the user picks, into a platform::Picture. chooseFile
 * settles which file is read, and noteLastLoaded records it in the settings before any decoding
 * starts. The decoders run while a WaitCursor is shown. TGA files are read by readTgaPicture into
 * a QImage; every other file goes through readPictureFile, which tries Qt's reader and the PICT
 * decoder in an order set by the file's extension. Each failure returns nullptr, and a message
 * appears only on the interactive paths and for a short TGA file.
 */
#include "mapview/ui/PictureFiles.h"

#include <filesystem>
#include <optional>

#include "core/BinaryStream.h"
#include "core/RegularFile.h"
#include "core/Settings.h"
#include "core/UiSeam.h"
#include "mapview/PictInChild.h"
#include "mapview/TgaPicture.h"
#include "mapview/ui/PictureDecoding.h"
#include "mapview/ui/WaitCursor.h"

namespace torvek {
namespace {

// Last path component, e.g. "/maps/a/b.tga" gives "b.tga"; used in messages and in the settings.
std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The file to read: path when it names a readable file, else (interactive)
// the one the user picks; nothing when there is none.
std::optional<std::string> chooseFile(const std::string& path, bool interactive, const FileDialogRequest& dialog) {
  // A given path naming an unreadable file counts as no path, so interactive callers fall through
  // to the dialog.
  if (!path.empty() && readableRegularFile(path)) return path;
  if (!interactive) return std::nullopt;
  return ui().openFile(dialog);
}

void noteLastLoaded(const std::string& path) {
  // Both settings are overwritten on each call, before the file is known to decode.
  appSettings().gLastLoadedFileName = fileName(path);
  appSettings().gLastLoadedAbsolutePath = path;
}

platform::PicturePtr readPictFile(const std::string& path) {
  auto file = RegularFile::open(path);
  // Oversized files are refused before anything is read, so readAll never needs to return more
  // than kPictMaxFileBytes.
  if (!file || file->size() > kPictMaxFileBytes) return nullptr;
  const auto bytes = file->readAll(kPictMaxFileBytes);
  if (!bytes) return nullptr;
  PictPicture read;
  {
    WaitCursor wait;
    // The wait cursor is shown only while this block runs and is restored when wait goes out of
    // scope.
    read = decodePictPictureInChild({reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()});
  }
  // Any non-Ok status yields a silent nullptr, which lets readPictureFile fall back to the other
  // reader.
  if (read.status != PictStatus::Ok) return nullptr;
  return platform::Picture::fromPixelBuffer(read.picture);
}

}  // namespace

platform::PicturePtr TGAtoPicture(const std::string& path, bool interactive) {
  const auto file = chooseFile(path, interactive,
                               {.title = "Select TARGA-Graphics-File to be drawn",
                                .actionCaption = "Select",
                                .prompt = "select a 16-bit TARGA-graphics file that will be drawn.",
                                .filter = "TARGA graphics file;any file"});
  // A file picked in the dialog has not yet been checked; an unreadable or missing choice ends
  // here without a message, even when interactive.
  if (!file || !readableRegularFile(*file)) return nullptr;
  const std::string name = fileName(*file);
  auto in = BinaryReader::openFile(*file);
  if (!in) {
    // Only interactive callers hear that the file could not be opened.
    if (interactive) ui().errorMsgBox("TGA-to-Picture: " + name + " file access denied.");
    return nullptr;
  }
  // Recorded before decoding, so a file that then fails as a TGA still becomes the last loaded
  // one.
  noteLastLoaded(*file);
  QImage image;
  TgaRead read;
  {
    WaitCursor wait;
    read = readTgaPicture(*in, allocateImage(image));
  }
  // A short file is refused even quietly: the caller would otherwise show a
  // blank picture as if it were the file.
  if (read.status == TgaStatus::TooFewData || (interactive && read.status != TgaStatus::Ok)) {
    // Example: with interactive false, TooFewData still shows a message, while any other failure
    // stays silent.
    ui().errorMsgBox(tgaPictureMessage(read.status, name, read.header));
  }
  if (read.status != TgaStatus::Ok) return nullptr;
  auto picture = std::make_shared<platform::Picture>(std::move(image), appSettings().gInternalColorDepth);
  // Per the header, this makes white the transparent colour.
  picture->setTransparent(1);
  return picture;
}

platform::PicturePtr ReadPicture(const std::string& path, bool interactive) {
  const auto file = chooseFile(path, interactive,
                               {.title = "Select any Graphics-File to be drawn",
                                .actionCaption = "Select",
                                .prompt = "select a graphics file that will be drawn.",
                                .filter = "BMP graphics file;any file"});
  // A cancelled dialog, or no usable path when not interactive, ends here without a message.
  if (!file) return nullptr;
  if (!readableRegularFile(*file)) {
    if (interactive) ui().errorMsgBox("ReadPicture: " + fileName(*file) + " file access denied.");
    return nullptr;
  }
  noteLastLoaded(*file);
  // Format failures past this point are silent; the caller only sees nullptr.
  return readPictureFile(*file);
}

platform::PicturePtr readPictureFile(const std::string& path) {
  // Example: a name hasPictExtension accepts goes PICT first and then Qt; a name like "map.bmp"
  // goes Qt first and then PICT.
  if (hasPictExtension(path)) {
    if (auto picture = readPictFile(path)) return picture;
    return platform::Picture::readFile(path);
  }
  if (auto picture = platform::Picture::readFile(path)) return picture;
  return readPictFile(path);
}

}  // namespace torvek
