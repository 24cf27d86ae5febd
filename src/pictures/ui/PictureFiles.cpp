#include "pictures/ui/PictureFiles.h"

#include <QPointer>
#include <filesystem>
#include <optional>

#include "core/BinaryStream.h"
#include "core/RegularFile.h"
#include "core/Settings.h"
#include "core/UiSeam.h"
#include "pictures/PictureFileMessages.h"
#include "pictures/TgaPicture.h"
#include "pictures/ui/PictureDecoding.h"
#include "pictures/ui/WaitCursor.h"

namespace torvek {
namespace {

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The file to read: path when one is given (a file from a Recent menu or a
// drop, which is told when it cannot be read, never replaced by another the
// user picks), else (interactive) the one the user picks; nothing when there
// is none.
std::optional<std::string> chooseFile(const std::string& path, bool interactive, const FileDialogRequest& dialog) {
  if (!path.empty()) return path;
  if (!interactive) return std::nullopt;
  return ui().openFile(dialog);
}

// The file opened once, without waiting on whatever stands at path, and
// judged as opened: nothing, with the reason in problem, when it is no
// readable regular file of at least one byte and at most maxBytes.
std::optional<RegularFile> openPictureFile(const std::string& path, uint64_t maxBytes, FileProblem& problem) {
  std::optional<RegularFile> file = RegularFile::open(path, &problem);
  if (file) problem = file->sizeProblem(maxBytes);
  if (problem != FileProblem::None) return std::nullopt;
  return file;
}

void noteLastLoaded(const std::string& path) {
  appSettings().gLastLoadedFileName = fileName(path);
  appSettings().gLastLoadedAbsolutePath = path;
}

}  // namespace

platform::PicturePtr TGAtoPicture(const std::string& path, bool interactive) {
  const auto file = chooseFile(path, interactive,
                               {.title = "Select TARGA-Graphics-File to be drawn",
                                .actionCaption = "Select",
                                .prompt = "select a 16-bit TARGA-graphics file that will be drawn.",
                                .filter = "TARGA graphics file;any file"});
  if (!file) return nullptr;
  const std::string name = fileName(*file);
  const auto refuse = [&](FileProblem problem) {
    if (interactive) ui().errorMsgBox(pictureFileMessage(PictureReader::Targa, name, problem));
    return nullptr;
  };
  FileProblem problem = FileProblem::None;
  std::optional<RegularFile> opened = openPictureFile(*file, kTgaPictureMaxFileBytes, problem);
  if (!opened) return refuse(problem);
  auto in = BinaryReader::fromFile(std::move(*opened));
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
    ui().errorMsgBox(tgaPictureMessage(read.status, name, read.header));
  }
  if (read.status != TgaStatus::Ok) return nullptr;
  auto picture = std::make_shared<platform::Picture>(std::move(image), appSettings().gInternalColorDepth);
  picture->setTransparent(1);
  return picture;
}

PictureRead* ReadPicture(const std::string& path, bool interactive, QObject* owner, PictureDone done) {
  const auto file = chooseFile(path, interactive,
                               {.title = "Select any Graphics-File to be drawn",
                                .actionCaption = "Select",
                                .prompt = "select a graphics file that will be drawn.",
                                .filter = "BMP graphics file;any file"});
  if (!file) {
    done(nullptr, {});
    return nullptr;
  }
  const std::string name = fileName(*file);
  const auto refuse = [&](const std::string& message) {
    if (interactive) ui().errorMsgBox(message);
    done(nullptr, *file);
    return nullptr;
  };
  FileProblem problem = FileProblem::None;
  std::optional<RegularFile> opened = openPictureFile(*file, kAnyFileSize, problem);
  if (!opened) return refuse(pictureFileMessage(PictureReader::Any, name, problem));
  noteLastLoaded(*file);
  const QPointer<QObject> ownerAlive(owner);
  const bool owned = owner != nullptr;
  return PictureRead::start(std::move(*opened), *file, owner, [=, done = std::move(done), path = *file](const PictureOutcome& read) {
    if (!read.picture && !read.cancelled && interactive) {
      ui().errorMsgBox(read.refusal.empty() ? readPictureUnknownMessage(name) : read.refusal);
      // The owner may have gone while the message was shown.
      if (owned && !ownerAlive) return;
    }
    done(read.picture, path);
  });
}

PictureRead* readPictureFile(const std::string& path, QObject* owner, PictureRead::Done done) {
  FileProblem problem = FileProblem::None;
  std::optional<RegularFile> opened = openPictureFile(path, kAnyFileSize, problem);
  if (!opened) {
    PictureOutcome refused;
    refused.refusal = pictureFileMessage(PictureReader::Any, fileName(path), problem);
    done(refused);
    return nullptr;
  }
  return PictureRead::start(std::move(*opened), path, owner, std::move(done));
}

}  // namespace torvek
