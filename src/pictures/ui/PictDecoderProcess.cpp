#include "pictures/ui/PictDecoderProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#ifndef TORVEK_PICT_DECODER_FROM_PROGRAM
#define TORVEK_PICT_DECODER_FROM_PROGRAM "../libexec/torvek"
#endif

namespace torvek {
namespace {

// In the decoder's process, between its start and the program: its standard
// input becomes the file, its processor time is limited to the editor's
// deadline (SIGXCPU, told as that deadline), and every other descriptor it
// was born with (the editor's files, sockets and pipes) is marked to close
// when the program starts. Marked, not closed: Qt's own pipe that reports a
// failed start must stay open until then. The file comes from above 2: Qt
// has put its own streams on 0 to 2 by now, over whatever stood there.
void becomeDecoderProcess(int input, rlim_t processorSeconds) {
  if (::dup2(input, STDIN_FILENO) < 0) ::_exit(127);
  const rlimit processor{processorSeconds, processorSeconds + 1};
  ::setrlimit(RLIMIT_CPU, &processor);
  if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  // A kernel without it: one descriptor at a time, up to the limit.
  rlimit open{};
  const int highest = ::getrlimit(RLIMIT_NOFILE, &open) == 0 && open.rlim_cur != RLIM_INFINITY
                          ? static_cast<int>(std::min<rlim_t>(open.rlim_cur, 1 << 20))
                          : 1 << 16;
  for (int fd = 3; fd < highest; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// The processor time the process has used so far (its own and that of the
// children it waited for), from /proc/<pid>/stat; nothing once it is gone.
std::optional<int64_t> processorMsOf(qint64 pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  // pid (name) state ...: the name may hold blanks and brackets.
  const size_t named = line.rfind(')');
  if (named == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(named + 1));
  std::string field;
  int64_t ticks = 0;
  // Fields 14 to 17: user and system time, then the children's.
  for (int number = 3; number <= 17 && fields >> field; ++number) {
    if (number >= 14) ticks += std::stoll(field);
  }
  if (!fields) return std::nullopt;
  const long perSecond = ::sysconf(_SC_CLK_TCK);
  return perSecond > 0 ? ticks * 1000 / perSecond : std::optional<int64_t>();
}

// How often the processor time is looked at.
constexpr int kProcessorCheckMs = 100;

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
  connect(&deadline_, &QTimer::timeout, this, [this] { timedOut(false); });
  connect(&processorCheck_, &QTimer::timeout, this, &PictDecoderProcess::checkProcessorTime);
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

void PictDecoderProcess::start(const RegularFile& input) {
  options_ = pictDecoderOptions();
  const std::string& named = options_.program;
  const FoundPictDecoder found =
      findPictDecoder(named.empty() ? pictDecoderPlacesOfProgram() : std::vector{named});
  if (found.program.empty()) {
    endLater(found.run);
    return;
  }
  // The file above 2 (see becomeDecoderProcess), closed here once started.
  const int file = ::fcntl(input.descriptor(), F_DUPFD_CLOEXEC, 3);
  if (file < 0) {
    PictDecoderRun run;
    run.end = PictDecoderRun::End::NotStarted;
    run.detail = std::strerror(errno);
    endLater(std::move(run));
    return;
  }
  const struct Closing {
    int fd;
    ~Closing() { ::close(fd); }
  } closing{file};
  process_ = new QProcess(this);
  process_->setProgram(QString::fromStdString(found.program));
  // What the decoder says on its error channel (a sanitizer's report, say)
  // goes where the editor's own goes. Its input is no pipe: the file itself
  // takes the place of the empty one given here.
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_->setStandardInputFile(QProcess::nullDevice());
  const auto processorSeconds = static_cast<rlim_t>((std::max(options_.processorMs, 1) + 999) / 1000);
  process_->setChildProcessModifier([file, processorSeconds] { becomeDecoderProcess(file, processorSeconds); });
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
  deadline_.start(options_.wallMs);
  processorCheck_.start(std::min(kProcessorCheckMs, std::max(options_.processorMs / 3, 1)));
  // The decoder has its own copy of the file once started; these close on
  // return.
  process_->start(QIODevice::ReadOnly);
}

void PictDecoderProcess::stop(PictDecoderRun::End why) {
  if (!process_ || stoppedFor_) return;
  stoppedFor_ = why;
  deadline_.stop();
  processorCheck_.stop();
  // finished follows.
  process_->kill();
}

void PictDecoderProcess::timedOut(bool processorTime) {
  if (!process_ || stoppedFor_) return;
  processorTimedOut_ = processorTime;
  stop(PictDecoderRun::End::TimedOut);
}

void PictDecoderProcess::checkProcessorTime() {
  if (!process_ || process_->processId() <= 0) return;
  const std::optional<int64_t> used = processorMsOf(process_->processId());
  if (used && *used >= options_.processorMs) timedOut(true);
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
  run.processorTime = processorTimedOut_;
  run.deadlineMs = processorTimedOut_ ? options_.processorMs : options_.wallMs;
  if (stoppedFor_) {
    run.end = *stoppedFor_;
  } else if (crashed && code == SIGXCPU) {
    // Its processor-time limit ended it before the editor looked.
    run.end = PictDecoderRun::End::TimedOut;
    run.processorTime = true;
    run.deadlineMs = options_.processorMs;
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
  processorCheck_.stop();
  output_ = std::string();
  if (process_) {
    process_->disconnect(this);
    process_->deleteLater();
    process_ = nullptr;
  }
  ended_(std::move(run));
}

}  // namespace torvek
