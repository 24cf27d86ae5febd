#include "pictures/ui/PictureRead.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/RegularFile.h"
#include "core/Settings.h"
#include "dialogs/WindowProgress.h"
#include "pictures/PictDecoderRun.h"
#include "pictures/PictFrame.h"
#include "pictures/PictureFileMessages.h"
#include "pictures/ui/PictDecoderProcess.h"
#include "pictures/ui/QtPictureFile.h"
#include "platform/Cursors.h"
#include "platform/EventLoop.h"
#include "platform/Window.h"

namespace torvek {
namespace {

// The decodings under way hold the wait cursor together: it goes when the
// last one ends, whichever order they end in.
int decodingsWaiting = 0;
CursorKind cursorBeforeDecoding = CursorKind::Standard;

void holdWaitCursor() {
  if (decodingsWaiting++ > 0) return;
  cursorBeforeDecoding = platform::applicationCursor();
  platform::setApplicationCursor(appSettings().gWatchCursor);
}

void releaseWaitCursor() {
  if (--decodingsWaiting == 0) platform::setApplicationCursor(cursorBeforeDecoding);
}

PictureOutcome withPicture(platform::PicturePtr picture) {
  PictureOutcome out;
  out.picture = std::move(picture);
  return out;
}

PictureOutcome refusedWith(std::string message) {
  PictureOutcome out;
  out.refusal = std::move(message);
  return out;
}

platform::PicturePtr pictureOfReply(const PictReply& reply) {
  QImage image(reply.width, reply.height, QImage::Format_RGB32);
  if (image.isNull()) return nullptr;
  size_t i = 0;
  for (int y = 0; y < reply.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < reply.width; ++x) row[x] = 0xFF000000u | (reply.pixel(i++) & 0xFFFFFFu);
  }
  return platform::Picture::fromImage(image);
}

}  // namespace

PictureRead* PictureRead::start(RegularFile file, const std::string& path, QObject* owner, Done done) {
  auto* read = new PictureRead(std::move(file), path, owner, std::move(done));
  read->run();
  if (!read->finished_) {
    read->async_ = true;
    return read;
  }
  Done finished = std::move(read->done_);
  const PictureOutcome outcome = std::move(read->outcome_);
  delete read;
  finished(outcome);
  return nullptr;
}

PictureRead::PictureRead(RegularFile file, const std::string& path, QObject* owner, Done done)
    : QObject(owner),
      file_(std::move(file)),
      name_(std::filesystem::path(path).filename().string()),
      pictFirst_(hasPictExtension(path)),
      done_(std::move(done)) {
  progressTimer_.setSingleShot(true);
  connect(&progressTimer_, &QTimer::timeout, this, &PictureRead::showProgress);
}

PictureRead::~PictureRead() { endWaiting(); }

void PictureRead::cancel() {
  done_ = nullptr;
  finished_ = true;
  delete decoder_;
  decoder_ = nullptr;
  endWaiting();
  deleteLater();
}

void PictureRead::run() {
  if (!pictFirst_) {
    QtPictureRead read = readQtPicture(file_, name_);
    if (read.picture) return finish(withPicture(read.picture));
    // A format Qt knows, refused: no PICT file either.
    if (!read.refusal.empty()) return finish(refusedWith(std::move(read.refusal)));
  }
  startPict();
}

void PictureRead::startPict() {
  holdWaitCursor();
  waiting_ = true;
  // Only the head is read here, for the frame; the decoder reads the file
  // itself.
  if (file_.size() == 0) return pictEnded({});
  std::string head(static_cast<size_t>(std::min<uint64_t>(file_.size(), kPictHeadBytes)), '\0');
  if (!file_.readAt(0, head.data(), head.size())) return pictEnded({});
  const std::span<const unsigned char> headBytes(reinterpret_cast<const unsigned char*>(head.data()), head.size());
  const std::optional<PictFrame> frame = readPictFrame(headBytes);
  if (!frame) {
    // For a file named as a PICT file, too short for one is the reason to
    // give, should no other reader take it either.
    if (pictFirst_ && head.size() == file_.size() && pictFrameCutShort(headBytes)) {
      return pictEnded(refusedWith(readPictureRefusedMessage(name_, "the file is too short for a PICT header")));
    }
    return pictEnded({});
  }
  if (file_.size() > kPictMaxFileBytes) {
    return pictEnded(refusedWith(readPictureRefusedMessage(name_, fileProblemText(FileProblem::TooLarge))));
  }
  if (!pictSizeAllowed(frame->width, frame->height)) {
    return pictEnded(refusedWith(readPictureRefusedMessage(name_, pictTooLargeWhy(*frame))));
  }
  // The decoder takes a descriptor of its own: this one stays for Qt, should
  // the decoder find no PICT picture.
  decoder_ = new PictDecoderProcess(this, [this](PictDecoderRun run) { decoderEnded(run); });
  decoder_->start(file_);
  progressTimer_.start(kPictureProgressDelayMs);
}

void PictureRead::decoderEnded(const PictDecoderRun& run) {
  // Called by the decoder, which goes once it has returned.
  decoder_->deleteLater();
  decoder_ = nullptr;
  progressTimer_.stop();
  const PictDecoding decoding = judgePictDecoderRun(run);
  PictureOutcome pict;
  if (decoding.picture) {
    pict.picture = pictureOfReply(*decoding.picture);
    if (!pict.picture) pict.refusal = readPictureRefusedMessage(name_, "there is no memory for its picture");
  } else if (decoding.cancelled) {
    pict.cancelled = true;
  } else {
    pict.refusal = readPictureRefusedMessage(name_, decoding.why);
  }
  pictEnded(std::move(pict));
}

void PictureRead::pictEnded(PictureOutcome pict) {
  if (!pict.picture && !pict.cancelled && pictFirst_) {
    // Named as a PICT, but perhaps a picture of another kind; a format Qt
    // knows tells the better reason.
    QtPictureRead read = readQtPicture(file_, name_);
    if (read.picture) {
      pict = withPicture(read.picture);
    } else if (!read.refusal.empty()) {
      pict = refusedWith(std::move(read.refusal));
    }
  }
  finish(std::move(pict));
}

void PictureRead::finish(PictureOutcome outcome) {
  outcome_ = std::move(outcome);
  finished_ = true;
  if (!async_) return;
  // Not in the middle of another command that gave the event loop a turn.
  QPointer<PictureRead> self(this);
  platform::runWhenIdle([self] {
    if (self) self->deliver();
  });
}

void PictureRead::deliver() {
  endWaiting();
  Done done = std::move(done_);
  done_ = nullptr;
  const PictureOutcome outcome = std::move(outcome_);
  deleteLater();
  if (!done) return;
  platform::CommandScope command;
  done(outcome);
}

void PictureRead::showProgress() {
  if (!decoder_) return;
  QPointer<PictureRead> self(this);
  // The window whose command started the read owns it.
  auto* ownerWidget = qobject_cast<QWidget*>(parent());
  auto* window = ownerWidget ? dynamic_cast<platform::Window*>(ownerWidget->window()) : nullptr;
  progress_ = WindowProgress::openCancellable("Reading " + name_, window, [self] {
    if (self && self->decoder_) self->decoder_->cancel();
  });
}

void PictureRead::endWaiting() {
  progressTimer_.stop();
  if (waiting_) {
    waiting_ = false;
    releaseWaitCursor();
  }
  if (progress_) progress_->closeQuietly();
  progress_ = nullptr;
}

}  // namespace torvek
