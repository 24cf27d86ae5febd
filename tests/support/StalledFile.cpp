/*
 * Mounts a FUSE file system on folder/stalling and serves it from a thread that speaks to the
 * kernel through /dev/fuse: it completes INIT, reports every node as a directory, and leaves the
 * first LOOKUP unanswered, so whatever looks up a name there blocks until release answers it with
 * ENOENT. Setup runs only as root and stops quietly at the first failing step, leaving ready_
 * false. The destructor releases, detaches the mount, wakes the thread through the pipe and joins
 * it.
 */
#include "support/StalledFile.h"

#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace torvek::test {

StalledFile::StalledFile(const std::string& folder) : mountPoint_(folder + "/stalling") {
  if (::geteuid() != 0) return;
  ::mkdir(mountPoint_.c_str(), 0755);
  device_ = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
  // poll in serve has no timeout, so the pipe is the destructor's only way to end it.
  if (device_ < 0 || ::pipe2(wake_, O_CLOEXEC) != 0) return;
  const std::string options =
      "fd=" + std::to_string(device_) + ",rootmode=40000,user_id=0,group_id=0";
  if (::mount("torvek-stalled", mountPoint_.c_str(), "fuse", MS_NOSUID | MS_NODEV, options.c_str()) != 0) return;
  ready_ = true;
  server_ = std::thread([this] { serve(); });
}

StalledFile::~StalledFile() {
  if (ready_) {
    // Answering the held lookup first lets the process waiting on it return before the mount goes.
    release();
    ::umount2(mountPoint_.c_str(), MNT_DETACH);
    (void)!::write(wake_[1], "x", 1);
    server_.join();
  }
  for (const int fd : {device_, wake_[0], wake_[1]})
    if (fd >= 0) ::close(fd);
  ::rmdir(mountPoint_.c_str());
}

void StalledFile::release() {
  released_ = true;
  // exchange takes and clears the held id in one step, so it is answered at most once.
  if (const uint64_t unique = held_.exchange(0); unique != 0) reply(unique, -ENOENT);
}

void StalledFile::reply(uint64_t unique, int error, const void* body, size_t size) {
  std::vector<char> out(sizeof(fuse_out_header) + size);
  fuse_out_header head{};
  head.len = static_cast<uint32_t>(out.size());
  head.error = error;
  head.unique = unique;
  std::memcpy(out.data(), &head, sizeof head);
  if (size) std::memcpy(out.data() + sizeof head, body, size);
  (void)!::write(device_, out.data(), out.size());
}

void StalledFile::serve() {
  std::vector<char> buffer(size_t{1} << 20 | 8192);
  for (;;) {
    pollfd fds[2] = {{device_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;
    const ssize_t got = ::read(device_, buffer.data(), buffer.size());
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == ENOENT)) continue;
    if (got < static_cast<ssize_t>(sizeof(fuse_in_header))) return;
    fuse_in_header in{};
    std::memcpy(&in, buffer.data(), sizeof in);
    const char* body = buffer.data() + sizeof in;
    switch (in.opcode) {
      case FUSE_INIT: {
        fuse_init_in asked{};
        // Copies only what was read, so a shorter init body leaves the rest zero.
        std::memcpy(&asked, body, std::min(sizeof asked, size_t(got) - sizeof in));
        fuse_init_out init{};
        init.major = FUSE_KERNEL_VERSION;
        // The lower of the two minor versions is agreed on.
        init.minor = std::min<uint32_t>(asked.minor, FUSE_KERNEL_MINOR_VERSION);
        init.max_readahead = asked.max_readahead;
        init.max_write = 4096;
        init.max_background = 16;
        init.congestion_threshold = 12;
        init.time_gran = 1;
        reply(in.unique, 0, &init, sizeof init);
        break;
      }
      case FUSE_GETATTR: {
        fuse_attr_out attr{};
        attr.attr.ino = in.nodeid;
        attr.attr.mode = S_IFDIR | 0755;
        attr.attr.nlink = 2;
        reply(in.unique, 0, &attr, sizeof attr);
        break;
      }
      case FUSE_LOOKUP:
        // The first lookup is held; once released, none is.
        if (!released_ && held_.load() == 0) {
          // No reply is written; the id is kept so release can answer it later.
          held_ = in.unique;
        } else {
          reply(in.unique, -ENOENT);
        }
        break;
      case FUSE_FORGET:
      case FUSE_BATCH_FORGET:
      case FUSE_INTERRUPT:
        break;  // (no answer is asked for)
      default:
        reply(in.unique, -ENOSYS);
        break;
    }
  }
}

// A process not yet reaped still has its /proc entry, so it counts as existing.
bool processExists(int pid) { return pid > 0 && std::filesystem::exists("/proc/" + std::to_string(pid)); }

}  // namespace torvek::test
