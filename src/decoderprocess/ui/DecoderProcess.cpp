#include "decoderprocess/ui/DecoderProcess.h"

#include <signal.h>
#include <sys/resource.h>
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

// The system's file-size limit a decoder inherits, where it is below the
// longest answer: the decoder cannot raise it, so an answer it stops is told
// as that limit. 0 where there is none so low.
uint64_t fileSizeLimitBelow(uint64_t longestAnswer) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_max == RLIM_INFINITY) return 0;
  return limit.rlim_max < longestAnswer ? limit.rlim_max : 0;
}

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
  const auto notStarted = [this](std::string detail) {
    letGo();
    DecoderRun run;
    run.end = DecoderRun::End::NotStarted;
    run.detail = std::move(detail);
    endLater(std::move(run));
  };
  // The decoder's own descriptor of the file, with an offset of its own, and
  // the answer's memory file, above 2 (see DecoderStart.h); the file's
  // closes here once it started.
  const FileDescriptor file = ownDescriptionOf(input.descriptor());
  if (!file.isOpen()) {
    return notStarted(std::string("the file could not be opened again for it: ") + std::strerror(errno));
  }
  answer_ = aboveStandardStreams(DecoderAnswer::makeFile());
  if (!answer_.isOpen()) return notStarted(std::strerror(errno));
  const auto processorSeconds = static_cast<rlim_t>((std::max(options_.processorMs, 1) + 999) / 1000);
  // (The decoder has the editor's: what it may not raise.)
  fileSizeLimit_ = fileSizeLimitBelow(maxAnswerBytes_);
  StartedDecoder started = startDecoderProcess(found.program, arguments, file.get(), answer_.get(), processorSeconds,
                                               static_cast<rlim_t>(maxAnswerBytes_));
  if (started.pid < 0) return notStarted(std::strerror(started.error));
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
  // One read at each turn of the event loop, never until the pipe is empty,
  // and of no more than is kept: a decoder that writes as fast as the editor
  // reads would keep the window here. The notifier comes again while more
  // waits.
  char buffer[kDecoderSaidBytes];
  const size_t room = kDecoderSaidBytes - std::min(said_.size(), kDecoderSaidBytes);
  ssize_t got = 0;
  do {
    got = ::read(errors_.get(), buffer, room);
  } while (got < 0 && errno == EINTR);
  if (got < 0) return;  // (nothing for now)
  said_.append(buffer, static_cast<size_t>(got));
  // Once the first words are kept, or whatever held the pipe open has
  // closed it, nothing more is read: closed, the pipe fails the decoder's
  // further writes (it ignores SIGPIPE), so it goes on with its work rather
  // than wait on a full pipe, and the window is not woken for words it
  // drops.
  if (got == 0 || said_.size() >= kDecoderSaidBytes) {
    if (errorsWatch_) errorsWatch_->setEnabled(false);
    errors_.close();
  }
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
    // It wrote past the longest answer, or past the system's limit below it.
    run.end = fileSizeLimit_ > 0 ? DecoderRun::End::FileSizeLimit : DecoderRun::End::TooLong;
    run.fileSizeLimit = fileSizeLimit_;
  } else if (WIFSIGNALED(status)) {
    run.end = DecoderRun::End::Killed;
    run.code = WTERMSIG(status);
  } else {
    run.end = DecoderRun::End::Exited;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    DecoderAnswer::Taken why = DecoderAnswer::Taken::Ok;
    run.answer = DecoderAnswer::take(std::move(answer_), maxAnswerBytes_, why);
    if (why == DecoderAnswer::Taken::TooLong) run.end = DecoderRun::End::TooLong;
    // A decoder that ignores SIGXFSZ fails at the system's limit instead.
    if (run.code != 0 && fileSizeLimit_ > 0 && run.answer && run.answer->bytes().size() >= fileSizeLimit_) {
      run.end = DecoderRun::End::FileSizeLimit;
      run.fileSizeLimit = fileSizeLimit_;
    }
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
