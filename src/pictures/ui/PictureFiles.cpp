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

// The file to read: path when it names a readable file, else (interactive)
// the one the user picks; nothing when there is none.
std::optional<std::string> chooseFile(const std::string& path, bool interactive, const FileDialogRequest& dialog) {
  if (!path.empty() && readableRegularFile(path)) return path;
  if (!interactive) return std::nullopt;
  return ui().openFile(dialog);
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
  if (const FileProblem problem = pictureFileProblem(*file, PictureReader::Targa); problem != FileProblem::None) {
    return refuse(problem);
  }
  auto in = BinaryReader::openFile(*file);
  if (!in) return refuse(FileProblem::Unreadable);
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
  const FileProblem problem = pictureFileProblem(*file, PictureReader::Any);
  if (problem != FileProblem::None) return refuse(pictureFileMessage(PictureReader::Any, name, problem));
  noteLastLoaded(*file);
  const QPointer<QObject> ownerAlive(owner);
  const bool owned = owner != nullptr;
  return PictureRead::start(*file, owner, [=, done = std::move(done), path = *file](const PictureOutcome& read) {
    if (!read.picture && !read.cancelled && interactive) {
      ui().errorMsgBox(read.refusal.empty() ? readPictureUnknownMessage(name) : read.refusal);
      // The owner may have gone while the message was shown.
      if (owned && !ownerAlive) return;
    }
    done(read.picture, path);
  });
}

PictureRead* readPictureFile(const std::string& path, QObject* owner, PictureRead::Done done) {
  if (!readableRegularFile(path)) {
    done({});
    return nullptr;
  }
  return PictureRead::start(path, owner, std::move(done));
}

}  // namespace torvek
