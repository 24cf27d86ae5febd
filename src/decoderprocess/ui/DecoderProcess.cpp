#include "decoderprocess/ui/DecoderProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "decoderprocess/DecoderReply.h"
#include "decoderprocess/DecoderStart.h"
#include "decoderprocess/ui/ChildReaper.h"

#ifndef TORVEK_DECODERS_FROM_PROGRAM
#define TORVEK_DECODERS_FROM_PROGRAM "../libexec/torvek"
#endif

namespace torvek {
namespace {

// The processor time the process has used so far (its own and that of the
// children it waited for), from /proc/<pid>/stat; nothing once it is gone.
std::optional<int64_t> processorMsOf(pid_t pid) {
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

// How often the processor time is looked at, and the end of a process
// without a pidfd.
constexpr int kProcessorCheckMs = 100;
constexpr int kEndPollMs = 20;

// What one read takes of the decoder's error channel: more than the words
// kept (kDecoderSaidBytes), so that the read after its end gets them all.
constexpr size_t kErrorsReadBytes = 16384;
static_assert(kErrorsReadBytes >= kDecoderSaidBytes);

}  // namespace

DecoderOptions& decoderOptions() {
  static DecoderOptions options;
  return options;
}

std::vector<std::string> decoderPlacesOfProgram(const DecoderProgram& program) {
  // Qt takes the folder from the program file itself (/proc/self/exe).
  return decoderPlaces(QCoreApplication::applicationDirPath().toStdString(), TORVEK_DECODERS_FROM_PROGRAM, program);
}

DecoderProcess::DecoderProcess(const DecoderProgram& program, QObject* parent, Ended ended)
    : QObject(parent), program_(program), maxAnswerBytes_(decoderReplyMaxBytes(program)), ended_(std::move(ended)) {
  connect(&processorCheck_, &QTimer::timeout, this, &DecoderProcess::checkProcessorTime);
  connect(&endPoll_, &QTimer::timeout, this, &DecoderProcess::lookForEnd);
}

DecoderProcess::~DecoderProcess() { letGo(); }

void DecoderProcess::letGo() {
  processorCheck_.stop();
  endPoll_.stop();
  if (endWatch_) endWatch_->setEnabled(false);
  if (errorsWatch_) errorsWatch_->setEnabled(false);
  endWatch_.reset();
  errorsWatch_.reset();
  if (pid_ > 0) {
    // Killed, it goes as soon as the system lets it; nothing here waits.
    ::kill(pid_, SIGKILL);
    reapWhenEnded(std::exchange(pid_, -1), std::move(pidfd_));
  }
  pidfd_.close();
  answer_.close();
  errors_.close();
  startFailure_.close();
}

void DecoderProcess::start(const RegularFile& input, const std::vector<std::string>& arguments) {
  options_ = decoderOptions();
  const auto named = options_.programs.find(program_.name);
  const FoundDecoder found = findDecoder(named == options_.programs.end() ? decoderPlacesOfProgram(program_)
                                                                            : std::vector{named->second});
  if (found.program.empty()) return endLater(found.run);
  const auto notStarted = [this](int error) {
    letGo();
    DecoderRun run;
    run.end = DecoderRun::End::NotStarted;
    run.detail = std::strerror(error);
    endLater(std::move(run));
  };
  // The decoder's own descriptor of the file, and the answer's memory file,
  // above 2 (see DecoderStart.h); the file's closes here once it started.
  const FileDescriptor file(::fcntl(input.descriptor(), F_DUPFD_CLOEXEC, 3));
  if (!file.isOpen()) return notStarted(errno);
  answer_ = aboveStandardStreams(DecoderAnswer::makeFile());
  if (!answer_.isOpen()) return notStarted(errno);
  const auto processorSeconds = static_cast<rlim_t>((std::max(options_.processorMs, 1) + 999) / 1000);
  StartedDecoder started = startDecoderProcess(found.program, arguments, file.get(), answer_.get(), processorSeconds,
                                               static_cast<rlim_t>(maxAnswerBytes_));
  if (started.pid < 0) return notStarted(started.error);
  pid_ = started.pid;
  pidfd_ = std::move(started.pidfd);
  errors_ = std::move(started.errors);
  startFailure_ = std::move(started.startFailure);
  errorsWatch_ = std::make_unique<QSocketNotifier>(errors_.get(), QSocketNotifier::Read);
  connect(errorsWatch_.get(), &QSocketNotifier::activated, this, &DecoderProcess::drainErrors);
  if (pidfd_.isOpen()) {
    endWatch_ = std::make_unique<QSocketNotifier>(pidfd_.get(), QSocketNotifier::Read);
    connect(endWatch_.get(), &QSocketNotifier::activated, this, &DecoderProcess::lookForEnd);
  } else {
    endPoll_.start(kEndPollMs);
  }
  processorMs_ = -1;
  idle_.start();
  processorCheck_.start(
      std::min(kProcessorCheckMs, std::max(std::min(options_.processorMs, options_.idleMs) / 3, 1)));
}

void DecoderProcess::stop(DecoderRun::End why, bool processorTime) {
  if (pid_ <= 0) return;
  letGo();
  DecoderRun run;
  run.end = why;
  run.processorTime = processorTime;
  run.deadlineMs = processorTime ? options_.processorMs : options_.idleMs;
  run.said = std::move(said_);
  endLater(std::move(run));
}

void DecoderProcess::checkProcessorTime() {
  if (pid_ <= 0) return;
  const std::optional<int64_t> used = processorMsOf(pid_);
  if (used && *used >= options_.processorMs) return stop(DecoderRun::End::TimedOut, true);
  // Still working, however slowly: the clock starts again.
  if (used && *used > processorMs_) {
    processorMs_ = *used;
    idle_.start();
  } else if (idle_.elapsed() >= options_.idleMs) {
    stop(DecoderRun::End::TimedOut, false);
  }
}

void DecoderProcess::drainErrors() {
  if (!errors_.isOpen()) return;
  // One read at each turn of the event loop, never until the pipe is empty:
  // a decoder that writes as fast as the editor reads would keep the window
  // here. The notifier comes again while more waits.
  char buffer[kErrorsReadBytes];
  ssize_t got = 0;
  do {
    got = ::read(errors_.get(), buffer, sizeof buffer);
  } while (got < 0 && errno == EINTR);
  if (got < 0) return;  // (nothing for now)
  if (got == 0) {
    // Whatever held it open has closed it.
    if (errorsWatch_) errorsWatch_->setEnabled(false);
    return;
  }
  // The first words tell; the rest is read and dropped, so the decoder
  // never waits long on a full pipe.
  const size_t room = kDecoderSaidBytes - std::min(said_.size(), kDecoderSaidBytes);
  said_.append(buffer, std::min(static_cast<size_t>(got), room));
}

void DecoderProcess::lookForEnd() {
  if (pid_ <= 0) return;
  int status = 0;
  pid_t got = 0;
  do {
    got = ::waitpid(pid_, &status, WNOHANG);
  } while (got < 0 && errno == EINTR);
  if (got == 0) return;
  pid_ = -1;
  processEnded(got > 0 ? status : 0);
}

void DecoderProcess::processEnded(int status) {
  // What it said before it ended (one read gets the words kept); what
  // something it left behind says later is not waited for.
  drainErrors();
  DecoderRun run;
  run.said = std::move(said_);
  if (const int error = startFailureOf(startFailure_); error != 0) {
    run.end = DecoderRun::End::NotStarted;
    run.detail = std::strerror(error);
  } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) {
    // Its processor-time limit ended it before the editor looked.
    run.end = DecoderRun::End::TimedOut;
    run.processorTime = true;
    run.deadlineMs = options_.processorMs;
  } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) {
    // It wrote past the longest answer.
    run.end = DecoderRun::End::TooLong;
  } else if (WIFSIGNALED(status)) {
    run.end = DecoderRun::End::Killed;
    run.code = WTERMSIG(status);
  } else {
    run.end = DecoderRun::End::Exited;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    DecoderAnswer::Taken why = DecoderAnswer::Taken::Ok;
    run.answer = DecoderAnswer::take(std::move(answer_), maxAnswerBytes_, why);
    if (why == DecoderAnswer::Taken::TooLong) run.end = DecoderRun::End::TooLong;
  }
  end(std::move(run));
}

void DecoderProcess::endLater(DecoderRun run) {
  QTimer::singleShot(0, this, [this, run = std::move(run)] { end(run); });
}

void DecoderProcess::end(DecoderRun run) {
  letGo();
  ended_(std::move(run));
}

}  // namespace torvek
