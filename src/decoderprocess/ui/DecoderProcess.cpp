#include "decoderprocess/ui/DecoderProcess.h"

#include <fcntl.h>
#include <sys/prctl.h>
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
#include <string_view>
#include <utility>

#include "decoderprocess/DecoderLimits.h"
#include "decoderprocess/DecoderReply.h"
#include "files/FileDescriptor.h"

#ifndef TORVEK_DECODERS_FROM_PROGRAM
#define TORVEK_DECODERS_FROM_PROGRAM "../libexec/torvek"
#endif

namespace torvek {
namespace {

// In the decoder's process, between its start and the program: it is killed
// when the editor goes (kept across the program's start), and ends at once
// when the editor already went before that; its standard input becomes the
// file and its standard output the answer's memory file, its processor time
// is limited to the editor's deadline (SIGXCPU, told as that deadline) and
// what it writes to the longest answer (SIGXFSZ, told as an answer too
// long), and every other descriptor it was born with (the editor's files,
// sockets and pipes) is marked to close when the program starts. Marked, not
// closed: Qt's own pipe that reports a failed start must stay open until
// then. The file and the answer come from above 2: Qt has put its own streams
// on 0 to 2 by now, over whatever stood there. The two limits are set as far
// as the system lets: the program sets them (and more) itself and tells the
// one it cannot, and the editor watches its processor time anyway.
void becomeDecoderProcess(pid_t editor, int input, int answer, rlim_t processorSeconds, rlim_t answerBytes) {
  // Killed when the thread that started it ends: the editor's main thread.
  // The editor's pid, not 1, tells whether it is gone: the editor may be
  // pid 1 (in a container), and an orphan may go to another process than 1.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != editor) ::_exit(127);
  if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(answer, STDOUT_FILENO) < 0) ::_exit(127);
  lowerResourceLimit(RLIMIT_CPU, processorSeconds, processorSeconds + 1);
  lowerResourceLimit(RLIMIT_FSIZE, answerBytes, answerBytes);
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

DecoderOptions& decoderOptions() {
  static DecoderOptions options;
  return options;
}

std::vector<std::string> decoderPlacesOfProgram(const DecoderProgram& program) {
  // Qt takes the folder from the program file itself (/proc/self/exe).
  return decoderPlaces(QCoreApplication::applicationDirPath().toStdString(), TORVEK_DECODERS_FROM_PROGRAM,
                       program);
}

DecoderProcess::DecoderProcess(const DecoderProgram& program, QObject* parent, Ended ended)
    : QObject(parent), program_(program), maxAnswerBytes_(decoderReplyMaxBytes(program)), ended_(std::move(ended)) {
  connect(&processorCheck_, &QTimer::timeout, this, &DecoderProcess::checkProcessorTime);
}

DecoderProcess::~DecoderProcess() {
  closeAnswer();
  if (!process_) return;
  // It must not report back into an object that is going. Killed, it ends
  // at once.
  process_->disconnect(this);
  process_->kill();
  process_->waitForFinished(5000);
  delete process_;
}

void DecoderProcess::closeAnswer() {
  if (answerFile_ >= 0) ::close(answerFile_);
  answerFile_ = -1;
}

void DecoderProcess::start(const RegularFile& input, const std::vector<std::string>& arguments) {
  options_ = decoderOptions();
  const auto named = options_.programs.find(program_.name);
  const FoundDecoder found = findDecoder(named == options_.programs.end() ? decoderPlacesOfProgram(program_)
                                                                            : std::vector{named->second});
  if (found.program.empty()) {
    endLater(found.run);
    return;
  }
  const auto notStarted = [this] {
    DecoderRun run;
    run.end = DecoderRun::End::NotStarted;
    run.detail = std::strerror(errno);
    endLater(std::move(run));
  };
  // The file above 2 (see becomeDecoderProcess), closed here once started.
  const int file = ::fcntl(input.descriptor(), F_DUPFD_CLOEXEC, 3);
  if (file < 0) return notStarted();
  const FileDescriptor closing(file);
  // The answer's memory file above 2 as well.
  answerFile_ = DecoderAnswer::makeFile();
  if (answerFile_ >= 0 && answerFile_ < 3) {
    const int above = ::fcntl(answerFile_, F_DUPFD_CLOEXEC, 3);
    const int error = errno;
    ::close(answerFile_);
    answerFile_ = above;
    errno = error;
  }
  if (answerFile_ < 0) return notStarted();
  process_ = new QProcess(this);
  process_->setProgram(QString::fromStdString(found.program));
  QStringList words;
  for (const std::string& argument : arguments) words << QString::fromStdString(argument);
  process_->setArguments(words);
  // What the decoder says on its error channel (a sanitizer's report, say)
  // goes where the editor's own goes. Its input and output are no pipes:
  // the file and the answer take the place of the empty ones given here.
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_->setStandardInputFile(QProcess::nullDevice());
  process_->setStandardOutputFile(QProcess::nullDevice());
  const auto processorSeconds = static_cast<rlim_t>((std::max(options_.processorMs, 1) + 999) / 1000);
  const auto answerBytes = static_cast<rlim_t>(maxAnswerBytes_);
  process_->setChildProcessModifier([editor = ::getpid(), file, answer = answerFile_, processorSeconds, answerBytes] {
    becomeDecoderProcess(editor, file, answer, processorSeconds, answerBytes);
  });
  connect(process_, &QProcess::finished, this,
          [this](int code, QProcess::ExitStatus status) { processFinished(code, status == QProcess::CrashExit); });
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    // Any other error ends in finished as well. This one may come from
    // inside start (no pipe, no new process), where ended must not.
    if (error != QProcess::FailedToStart || !process_) return;
    DecoderRun run;
    run.end = DecoderRun::End::NotStarted;
    run.detail = process_->errorString().toStdString();
    endLater(std::move(run));
  });
  processorMs_ = -1;
  idle_.start();
  processorCheck_.start(
      std::min(kProcessorCheckMs, std::max(std::min(options_.processorMs, options_.idleMs) / 3, 1)));
  // The decoder has its own copy of the file once started; this one closes
  // on return.
  process_->start(QIODevice::ReadOnly);
}

void DecoderProcess::stop(DecoderRun::End why) {
  if (!process_ || stoppedFor_) return;
  stoppedFor_ = why;
  processorCheck_.stop();
  // finished follows.
  process_->kill();
}

void DecoderProcess::timedOut(bool processorTime) {
  if (!process_ || stoppedFor_) return;
  processorTimedOut_ = processorTime;
  stop(DecoderRun::End::TimedOut);
}

void DecoderProcess::checkProcessorTime() {
  if (!process_ || stoppedFor_) return;
  const std::optional<int64_t> used =
      process_->processId() > 0 ? processorMsOf(process_->processId()) : std::nullopt;
  if (used && *used >= options_.processorMs) return timedOut(true);
  // Still working, however slowly: the clock starts again.
  if (used && *used > processorMs_) {
    processorMs_ = *used;
    idle_.start();
  } else if (idle_.elapsed() >= options_.idleMs) {
    timedOut(false);
  }
}

void DecoderProcess::processFinished(int code, bool crashed) {
  DecoderRun run;
  run.processorTime = processorTimedOut_;
  run.deadlineMs = processorTimedOut_ ? options_.processorMs : options_.idleMs;
  if (stoppedFor_) {
    run.end = *stoppedFor_;
  } else if (crashed && code == SIGXCPU) {
    // Its processor-time limit ended it before the editor looked.
    run.end = DecoderRun::End::TimedOut;
    run.processorTime = true;
    run.deadlineMs = options_.processorMs;
  } else if (crashed && code == SIGXFSZ) {
    // It wrote past the longest answer.
    run.end = DecoderRun::End::TooLong;
  } else if (crashed) {
    // On a crash Qt gives the signal as the code.
    run.end = DecoderRun::End::Killed;
    run.code = code;
  } else {
    run.end = DecoderRun::End::Exited;
    run.code = code;
    DecoderAnswer::Taken why = DecoderAnswer::Taken::Ok;
    run.answer = DecoderAnswer::take(std::exchange(answerFile_, -1), maxAnswerBytes_, why);
    if (why == DecoderAnswer::Taken::TooLong) run.end = DecoderRun::End::TooLong;
  }
  end(std::move(run));
}

void DecoderProcess::endLater(DecoderRun run) {
  QTimer::singleShot(0, this, [this, run = std::move(run)] { end(run); });
}

void DecoderProcess::end(DecoderRun run) {
  processorCheck_.stop();
  closeAnswer();
  if (process_) {
    process_->disconnect(this);
    process_->deleteLater();
    process_ = nullptr;
  }
  ended_(std::move(run));
}

}  // namespace torvek
