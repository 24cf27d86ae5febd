#include "decoderprocess/ui/ChildReaper.h"

#include <sys/wait.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <map>
#include <memory>

namespace torvek {
namespace {

// How often a child without a pidfd is looked at.
constexpr int kReapPollMs = 50;

// Whether pid has ended and is reaped now (or is no child to reap).
bool reaped(pid_t pid) {
  for (;;) {
    const pid_t got = ::waitpid(pid, nullptr, WNOHANG);
    if (got < 0 && errno == EINTR) continue;
    return got != 0;
  }
}

struct Dying {
  FileDescriptor pidfd;
  std::unique_ptr<QSocketNotifier> ended;
  std::unique_ptr<QTimer> poll;
};

// Made on first use and kept for the rest of the program: a child handed to
// it outlives every object that started it.
class Reaper : public QObject {
 public:
  // (Even one that has ended already is reaped from the event loop: a
  // caller never waits here.)
  void take(pid_t pid, FileDescriptor pidfd) {
    Dying& dying = dying_[pid];
    dying.pidfd = std::move(pidfd);
    if (dying.pidfd.isOpen()) {
      dying.ended = std::make_unique<QSocketNotifier>(dying.pidfd.get(), QSocketNotifier::Read);
      connect(dying.ended.get(), &QSocketNotifier::activated, this, [this, pid] { look(pid); });
    } else {
      dying.poll = std::make_unique<QTimer>();
      connect(dying.poll.get(), &QTimer::timeout, this, [this, pid] { look(pid); });
      dying.poll->start(kReapPollMs);
    }
  }

 private:
  void look(pid_t pid) {
    if (!reaped(pid)) return;
    const auto it = dying_.find(pid);
    if (it == dying_.end()) return;
    // Not from inside the notifier's or timer's own signal; and no longer
    // watching the pidfd that closes now.
    if (QSocketNotifier* ended = it->second.ended.release()) {
      ended->setEnabled(false);
      ended->deleteLater();
    }
    if (QTimer* poll = it->second.poll.release()) {
      poll->stop();
      poll->deleteLater();
    }
    dying_.erase(it);
  }

  std::map<pid_t, Dying> dying_;
};

Reaper& reaper() {
  static Reaper* const kept = new Reaper;
  return *kept;
}

}  // namespace

void reapWhenEnded(pid_t pid, FileDescriptor pidfd) {
  if (pid > 0) reaper().take(pid, std::move(pidfd));
}

}  // namespace torvek
