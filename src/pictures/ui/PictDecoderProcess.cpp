#include "pictures/ui/PictDecoderProcess.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#ifndef TORVEK_PICT_DECODER_FROM_PROGRAM
#define TORVEK_PICT_DECODER_FROM_PROGRAM "../libexec/torvek"
#endif

namespace torvek {
namespace {

bool isProgram(const std::string& path) {
  const QFileInfo info(QString::fromStdString(path));
  return info.isFile() && info.isExecutable();
}

std::string joined(const std::vector<std::string>& places) {
  std::string out;
  for (const std::string& p : places) out += (out.empty() ? "" : ", ") + p;
  return out;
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

void PictDecoderProcess::start(std::string bytes) {
  const std::string& named = pictDecoderOptions().program;
  const std::vector<std::string> places = named.empty() ? pictDecoderPlacesOfProgram() : std::vector{named};
  std::string program;
  for (const std::string& place : places) {
    if (isProgram(place)) {
      program = place;
      break;
    }
  }
  if (program.empty()) {
    PictDecoderRun run;
    run.end = PictDecoderRun::End::Missing;
    run.detail = joined(places);
    endLater(std::move(run));
    return;
  }
  process_ = new QProcess(this);
  process_->setProgram(QString::fromStdString(program));
  // What the decoder says on its error channel (a sanitizer's report, say)
  // goes where the editor's own goes.
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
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
  deadline_.start(pictDecoderOptions().deadlineMs);
  process_->start(QIODevice::ReadWrite);
  if (process_->state() == QProcess::NotRunning) return;
  // Written as the decoder reads; the channel closes once all is written.
  process_->write(bytes.data(), static_cast<qint64>(bytes.size()));
  process_->closeWriteChannel();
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
