#include "pictures/ui/PictDecoderProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>

#ifndef TORVEK_PICT_DECODER_FROM_PROGRAM
#define TORVEK_PICT_DECODER_FROM_PROGRAM "../libexec/torvek"
#endif

namespace torvek {
namespace {

// In the decoder's process, between its start and the program: its standard
// input becomes the file, and every other descriptor it was born with (the
// editor's files, sockets and pipes) is marked to close when the program
// starts. Marked, not closed: Qt's own pipe that reports a failed start must
// stay open until then.
void becomeDecoderProcess(int input) {
  if (::dup2(input, STDIN_FILENO) < 0) ::_exit(127);
  if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  // A kernel without it: one descriptor at a time, up to the limit.
  rlimit open{};
  const int highest = ::getrlimit(RLIMIT_NOFILE, &open) == 0 && open.rlim_cur != RLIM_INFINITY
                          ? static_cast<int>(std::min<rlim_t>(open.rlim_cur, 1 << 20))
                          : 1 << 16;
  for (int fd = 3; fd < highest; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

}  // namespace

PictDecoderOptions& pictDecoderOptions() {
  static PictDecoderOptions options;
  return options;
}

std::vector<std::string> pictDecoderPlacesOfProgram() {
  // Qt takes the folder from the program file itself (/proc/self/exe).
  return pictDecoderPlaces(QCoreApplication::applicationDirPath().toStdString(), TORVEK_PICT_DECODER_FROM_PROGRAM);
}

PictDecoderProcess::PictDecoderProcess(QObject* parent, Ended ended) : QObject(parent), ended_(std::move(ended)) {
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, [this] { stop(PictDecoderRun::End::TimedOut); });
}

PictDecoderProcess::~PictDecoderProcess() {
  if (!process_) return;
  // It must not report back into an object that is going. Killed, it ends
  // at once.
  process_->disconnect(this);
  process_->kill();
  process_->waitForFinished(5000);
  delete process_;
}

void PictDecoderProcess::start(RegularFile input) {
  const std::string& named = pictDecoderOptions().program;
  const FoundPictDecoder found =
      findPictDecoder(named.empty() ? pictDecoderPlacesOfProgram() : std::vector{named});
  if (found.program.empty()) {
    endLater(found.run);
    return;
  }
  process_ = new QProcess(this);
  process_->setProgram(QString::fromStdString(found.program));
  // What the decoder says on its error channel (a sanitizer's report, say)
  // goes where the editor's own goes. Its input is no pipe: the file itself
  // takes the place of the empty one given here.
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_->setStandardInputFile(QProcess::nullDevice());
  const int file = input.descriptor();
  process_->setChildProcessModifier([file] { becomeDecoderProcess(file); });
  connect(process_, &QProcess::readyReadStandardOutput, this, &PictDecoderProcess::collect);
  connect(process_, &QProcess::finished, this,
          [this](int code, QProcess::ExitStatus status) { processFinished(code, status == QProcess::CrashExit); });
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    // Any other error ends in finished as well. This one may come from
    // inside start (no pipe, no new process), where ended must not.
    if (error != QProcess::FailedToStart || !process_) return;
    PictDecoderRun run;
    run.end = PictDecoderRun::End::NotStarted;
    run.detail = process_->errorString().toStdString();
    endLater(std::move(run));
  });
  deadlineMs_ = pictDecoderOptions().deadlineMs;
  deadline_.start(deadlineMs_);
  // The decoder has its own copy of the file once started; this one closes
  // on return.
  process_->start(QIODevice::ReadOnly);
}

void PictDecoderProcess::stop(PictDecoderRun::End why) {
  if (!process_ || stoppedFor_) return;
  stoppedFor_ = why;
  deadline_.stop();
  // finished follows.
  process_->kill();
}

void PictDecoderProcess::collect() {
  if (!process_) return;
  const QByteArray chunk = process_->readAllStandardOutput();
  if (stoppedFor_) return;
  output_.append(chunk.constData(), static_cast<size_t>(chunk.size()));
  if (output_.size() > kPictReplyMaxBytes) stop(PictDecoderRun::End::TooLong);
}

void PictDecoderProcess::processFinished(int code, bool crashed) {
  collect();
  PictDecoderRun run;
  run.deadlineMs = deadlineMs_;
  if (stoppedFor_) {
    run.end = *stoppedFor_;
  } else {
    // On a crash Qt gives the signal as the code.
    run.end = crashed ? PictDecoderRun::End::Killed : PictDecoderRun::End::Exited;
    run.code = code;
    run.output = std::move(output_);
  }
  end(std::move(run));
}

void PictDecoderProcess::endLater(PictDecoderRun run) {
  QTimer::singleShot(0, this, [this, run = std::move(run)] { end(run); });
}

void PictDecoderProcess::end(PictDecoderRun run) {
  deadline_.stop();
  output_ = std::string();
  if (process_) {
    process_->disconnect(this);
    process_->deleteLater();
    process_ = nullptr;
  }
  ended_(std::move(run));
}

}  // namespace torvek
