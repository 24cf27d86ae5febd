#pragma once
// A file whose opening never returns, not even to SIGKILL, until it is
// released: it lies on a FUSE file system this object mounts and serves on
// a thread of its own, which takes the first lookup of the file and answers
// nothing. A process killed while it waits there sleeps uninterruptibly (as
// one does on a disk or a network file system that does not answer) until
// the answer comes. Mounting needs root.

#include <atomic>
#include <string>
#include <thread>

namespace torvek::test {

class StalledFile {
 public:
  // Mounts the file system at a new folder inside folder; ready() tells
  // whether it could be.
  explicit StalledFile(const std::string& folder);
  ~StalledFile();
  StalledFile(const StalledFile&) = delete;
  StalledFile& operator=(const StalledFile&) = delete;

  bool ready() const { return ready_; }
  // The file that stalls whoever opens it.
  std::string path() const { return mountPoint_ + "/stalled"; }
  // Whether someone is stalled on it (its lookup taken and not answered).
  bool stalled() const { return held_.load() != 0; }
  // Answers the lookup held (the file is not there), so whoever waits on it
  // goes on; a later lookup fails at once.
  void release();

 private:
  void serve();
  void reply(uint64_t unique, int error, const void* body = nullptr, size_t size = 0);

  std::string mountPoint_;
  int device_ = -1;
  int wake_[2] = {-1, -1};
  bool ready_ = false;
  std::atomic<uint64_t> held_{0};
  std::atomic<bool> released_{false};
  std::thread server_;
};

// Whether /proc holds the process pid, running or a zombie: whether it is
// still to be reaped.
bool processExists(int pid);

}  // namespace torvek::test
