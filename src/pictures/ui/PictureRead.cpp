#include "pictures/ui/PictureRead.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/Settings.h"
#include "decoderprocess/DecoderRun.h"
#include "decoderprocess/ui/DecoderProcess.h"
#include "dialogs/WindowProgress.h"
#include "files/RegularFile.h"
#include "pictures/PictFrame.h"
#include "pictures/PictureDecoders.h"
#include "pictures/PictureFileHead.h"
#include "pictures/PictureFileMessages.h"
#include "pictures/ui/DecodedPictures.h"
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

PictureOutcome cancelledOutcome() {
  PictureOutcome out;
  out.cancelled = true;
  return out;
}

// How much of the bytes handed over goes into the memory file at one turn
// of the event loop: a few milliseconds' work.
constexpr uint64_t kHandedOverPartBytes = uint64_t{8} << 20;

}  // namespace

PictureRead* PictureRead::start(RegularFile file, const std::string& path, QObject* owner, Done done) {
  std::vector<Reader> readers = hasPictExtension(path) ? std::vector{Reader::Pict, Reader::Qt}
                                                       : std::vector{Reader::Qt, Reader::Pict};
  return begin(new PictureRead(std::move(file), std::filesystem::path(path).filename().string(),
                               formatNamedBy(path), std::move(readers), owner, std::move(done)));
}

PictureRead* PictureRead::startHandedOver(QByteArray bytes, const std::string& name, const std::string& format,
                                          QObject* owner, Done done) {
  auto* read = new PictureRead(std::nullopt, name, format, {Reader::Qt}, owner, std::move(done));
  read->handedOver_ = std::move(bytes);
  return begin(read);
}

PictureRead* PictureRead::begin(PictureRead* read) {
  if (read->file_) {
    read->next();
  } else {
    read->fill();
  }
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

PictureRead::PictureRead(std::optional<RegularFile> file, std::string name, std::string namedFormat,
                         std::vector<Reader> readers, QObject* owner, Done done)
    : QObject(owner),
      file_(std::move(file)),
      name_(std::move(name)),
      namedFormat_(std::move(namedFormat)),
      pictFirst_(!readers.empty() && readers.front() == Reader::Pict),
      readers_(std::move(readers)),
      done_(std::move(done)) {
  progressTimer_.setSingleShot(true);
  connect(&progressTimer_, &QTimer::timeout, this, &PictureRead::showProgress);
  fillTimer_.setSingleShot(true);
  connect(&fillTimer_, &QTimer::timeout, this, &PictureRead::fill);
}

PictureRead::~PictureRead() { endWaiting(); }

void PictureRead::cancel() {
  done_ = nullptr;
  finished_ = true;
  fillTimer_.stop();
  filling_.reset();
  delete decoder_;
  decoder_ = nullptr;
  endWaiting();
  deleteLater();
}

void PictureRead::fill() {
  const auto failedWith = [this](const std::string& message) {
    filling_.reset();
    handedOver_ = QByteArray();
    finish(refusedWith(message));
  };
  const auto failed = [&](FileProblem problem) {
    failedWith(pictureFileMessage(PictureReader::Any, name_, problem));
  };
  const auto size = static_cast<uint64_t>(handedOver_.size());
  if (!filling_) {
    if (size == 0) return failed(FileProblem::Empty);
    filling_ = MemoryFile::make(size);
    if (!filling_) return failed(FileProblem::Unreadable);
  }
  const uint64_t at = filling_->filled();
  const auto part = static_cast<size_t>(std::min(kHandedOverPartBytes, size - at));
  if (!filling_->fill(std::string_view(handedOver_.constData() + at, part)))
    return failedWith(handedOverPictureMessage(name_, filling_->error()));
  if (!filling_->complete()) {
    // The rest at the next turns, the window answering in between.
    beginWaiting();
    fillTimer_.start(0);
    return;
  }
  file_ = filling_->seal();
  filling_.reset();
  handedOver_ = QByteArray();
  if (!file_) return failed(FileProblem::Unreadable);
  next();
}

void PictureRead::next() {
  if (readers_.empty()) return finish(std::move(kept_));
  reading_ = readers_.front();
  readers_.erase(readers_.begin());
  if (reading_ == Reader::Pict) return tryPict();
  tryQt();
}

void PictureRead::readerGave(PictureOutcome outcome) {
  if (outcome.picture || outcome.cancelled) return finish(std::move(outcome));
  if (!outcome.refusal.empty()) {
    // A file named as a PICT that the PICT decoder refused may still be a
    // picture of another kind, whose refusal would tell the better reason.
    if (reading_ != Reader::Pict || readers_.empty()) return finish(std::move(outcome));
    kept_ = std::move(outcome);
  }
  next();
}

void PictureRead::tryQt() {
  // Only the format's header fields are read here, nothing decoded.
  const PictureHeadJudgement head = judgePictureFile(*file_, name_, namedFormat_);
  if (!head.refusal.empty()) return readerGave(refusedWith(head.refusal));
  if (head.format.empty()) return readerGave({});
  format_ = head.format;
  formatKnown_ = head.known;
  startDecoder(kPictureDecoder, {format_, std::to_string(file_->size())});
}

void PictureRead::tryPict() {
  // Only the head is read here, for the frame; the decoder reads the file
  // itself.
  if (file_->size() == 0) return readerGave({});
  std::string head(static_cast<size_t>(std::min<uint64_t>(file_->size(), kPictHeadBytes)), '\0');
  if (!file_->readAt(0, head.data(), head.size())) return readerGave({});
  const std::span<const unsigned char> headBytes(reinterpret_cast<const unsigned char*>(head.data()), head.size());
  const std::optional<PictFrame> frame = readPictFrame(headBytes);
  if (!frame) {
    // For a file named as a PICT file, too short for one is the reason to
    // give, should no other reader take it either.
    if (pictFirst_ && head.size() == file_->size() && pictFrameCutShort(headBytes)) {
      return readerGave(refusedWith(readPictureRefusedMessage(name_, "the file is too short for a PICT header")));
    }
    return readerGave({});
  }
  if (file_->size() > kPictMaxFileBytes) {
    return readerGave(refusedWith(readPictureRefusedMessage(name_, fileProblemText(FileProblem::TooLarge))));
  }
  if (!pictSizeAllowed(frame->width, frame->height)) {
    return readerGave(refusedWith(readPictureRefusedMessage(name_, pictTooLargeWhy(*frame))));
  }
  startDecoder(kPictDecoder, {});
}

void PictureRead::startDecoder(const DecoderProgram& program, std::vector<std::string> arguments) {
  beginWaiting();
  // The decoder reads the file opened anew, with an offset of its own: this
  // descriptor stays as it is for the next reader, should the decoder find
  // no picture.
  decoder_ = new DecoderProcess(program, this, [this](DecoderRun run) { decoderEnded(run); });
  decoder_->start(*file_, arguments);
}

void PictureRead::decoderEnded(const DecoderRun& run) {
  // Called by the decoder, which goes once it has returned.
  decoder_->deleteLater();
  decoder_ = nullptr;
  const bool pict = reading_ == Reader::Pict;
  const PictureDecoding decoding = judgeDecoderRun(run, pict ? kPictDecoder : kPictureDecoder);
  const auto refused = [this, pict](const std::string& why) {
    return refusedWith(pict ? readPictureRefusedMessage(name_, why) : readPictureRefusedMessage(name_, format_, why));
  };
  if (decoding.cancelled) return readerGave(cancelledOutcome());
  if (decoding.tooLarge) {
    const int32_t width = decoding.tooLarge->width;
    const int32_t height = decoding.tooLarge->height;
    return readerGave(pict ? refused(pictTooLargeWhy({width, height}))
                           : refusedWith(pictureSizeMessage(PictureReader::Any, name_, width, height)));
  }
  // Unless its head is of the format beyond doubt, the file may be of
  // another kind that Qt took for this one (a TGA file's head passes for an
  // icon's).
  if (decoding.damaged && !formatKnown_) return readerGave({});
  if (!decoding.picture) return readerGave(refused(decoding.why));
  platform::PicturePtr picture = pictureOfReply(run.answer, *decoding.picture);
  readerGave(picture ? withPicture(std::move(picture)) : refused("there is no memory for its picture"));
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
  if (!decoder_ && !filling_) return;
  QPointer<PictureRead> self(this);
  // The window whose command started the read owns it.
  auto* ownerWidget = qobject_cast<QWidget*>(parent());
  auto* window = ownerWidget ? dynamic_cast<platform::Window*>(ownerWidget->window()) : nullptr;
  progress_ = WindowProgress::openCancellable("Reading " + name_, window, [self] {
    if (self) self->cancelledByUser();
  });
}

void PictureRead::cancelledByUser() {
  if (decoder_) return decoder_->cancel();
  if (!filling_) return;
  fillTimer_.stop();
  filling_.reset();
  handedOver_ = QByteArray();
  readerGave(cancelledOutcome());
}

void PictureRead::beginWaiting() {
  if (waiting_) return;
  holdWaitCursor();
  waiting_ = true;
  progressTimer_.start(kPictureProgressDelayMs);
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
