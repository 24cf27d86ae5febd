/*
 * Runs the PICT decoder in a forked child and reads its result back through a pipe. The parent
 * first asks for a verdict that needs no decoding, then forks; the child caps its address space
 * and CPU time, decodes, writes a fixed head, the detail and the pixels, and exits. The parent
 * reads these three parts in order against one wall-clock deadline, checks the head before
 * allocating, then kills and reaps the child whatever happened. Any break along the way becomes a
 * Refused picture.
 */
#include "mapview/PictInChild.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define TORVEK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVEK_ADDRESS_SANITIZER 1
#endif
#endif

namespace torvek {
namespace {

// The child's answer: status, width, height, the detail's length, the
// detail, then width * height pixels, all in this machine's byte order.
struct AnswerHead {
  // The head goes through the pipe as raw struct bytes, padding included; parent and child run the
  // same binary, so both sides share its layout.
  uint8_t status = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint32_t detailLength = 0;
};

bool writeAll(int fd, const void* data, size_t length) {
  const auto* p = static_cast<const char*>(data);
  while (length > 0) {
    const ssize_t n = write(fd, p, length);
    // An interrupted write is retried; a zero or failed write ends the answer.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

[[noreturn]] void runChild(int fd, std::span<const unsigned char> bytes, const PictChildLimits& limits) {
#ifndef TORVEK_ADDRESS_SANITIZER
  // (The sanitizer reserves far more address space than any cap.)
  const rlimit space{limits.addressSpace, limits.addressSpace};
  setrlimit(RLIMIT_AS, &space);
#endif
  // Soft and hard limit are equal, so the kernel stops the child once it has used that much CPU
  // time; the parent's deadline also covers time spent waiting.
  const rlimit cpu{static_cast<rlim_t>(limits.seconds), static_cast<rlim_t>(limits.seconds)};
  setrlimit(RLIMIT_CPU, &cpu);
  const PictPicture read = decodePictPicture(bytes);
  AnswerHead head;
  head.status = static_cast<uint8_t>(read.status);
  head.width = read.picture.width;
  head.height = read.picture.height;
  head.detailLength = static_cast<uint32_t>(read.detail.size());
  // The writes short-circuit: after a failed one nothing more is sent, and the parent then sees a
  // short read.
  const bool sent = writeAll(fd, &head, sizeof head) && writeAll(fd, read.detail.data(), read.detail.size()) &&
                    writeAll(fd, read.picture.pixels.data(), read.picture.pixels.size() * sizeof(uint32_t));
  // No destructors, buffers or exit handlers of the parent's run here.
  _exit(sent ? 0 : 1);
}

// Reads exactly length bytes before the deadline.
bool readAll(int fd, void* data, size_t length, std::chrono::steady_clock::time_point deadline) {
  auto* p = static_cast<char*>(data);
  while (length > 0) {
    // The remaining time is recomputed on every pass, so all reads of one answer share a single
    // deadline.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd pfd{fd, POLLIN, 0};
    const int ready = poll(&pfd, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = read(fd, p, length);
    if (n < 0 && errno == EINTR) continue;
    // A read of 0 means the child's end is closed before all bytes arrived.
    if (n <= 0) return false;
    p += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

PictPicture refused(const std::string& detail) {
  PictPicture out;
  out.status = PictStatus::Refused;
  out.detail = detail;
  return out;
}

// Any status byte above Unavailable's value is treated as out of form.
bool knownStatus(uint8_t status) { return status <= static_cast<uint8_t>(PictStatus::Unavailable); }

}  // namespace

PictPicture decodePictPictureInChild(std::span<const unsigned char> bytes, const PictChildLimits& limits) {
  // What needs no decoding is answered here, and ImageMagick is set up
  // here, once, rather than in every child.
  if (const PictStatus verdict = pictVerdictBeforeDecoding(bytes); verdict != PictStatus::Ok) {
    PictPicture out;
    out.status = verdict;
    return out;
  }
  int fds[2];
  // O_CLOEXEC keeps both pipe ends from passing into any program this process later executes.
  if (pipe2(fds, O_CLOEXEC) != 0) return refused("no pipe for the PICT reader");
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return refused("no child process for the PICT reader");
  }
  if (pid == 0) {
    close(fds[0]);
    runChild(fds[1], bytes, limits);
  }
  // The parent closes its write end so that a read returns 0 once the child's end closes, rather
  // than waiting on its own open copy.
  close(fds[1]);
  // The deadline starts after the fork and covers all three reads.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
  PictPicture out;
  AnswerHead head;
  bool ok = readAll(fds[0], &head, sizeof head, deadline) && knownStatus(head.status) &&
            head.detailLength <= 4096;
  if (ok) {
    out.status = static_cast<PictStatus>(head.status);
    out.detail.resize(head.detailLength);
    ok = readAll(fds[0], out.detail.data(), out.detail.size(), deadline);
  }
  if (ok && out.status == PictStatus::Ok) {
    // The size is checked before the pixel buffer is allocated; the product is taken in size_t.
    ok = pictSizeAllowed(head.width, head.height);
    if (ok) {
      out.picture.width = head.width;
      out.picture.height = head.height;
      out.picture.pixels.resize(static_cast<size_t>(head.width) * static_cast<size_t>(head.height));
      ok = readAll(fds[0], out.picture.pixels.data(), out.picture.pixels.size() * sizeof(uint32_t), deadline);
    }
  }
  close(fds[0]);
  // Whatever it is doing, the child has nothing more to give.
  kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!ok) {
    // A failure is called a time-out by the clock after reading, so one that happens right at the
    // deadline reads as a time-out.
    const bool timedOut = std::chrono::steady_clock::now() >= deadline;
    return refused(timedOut ? "the PICT reader ran out of time" : "the PICT reader failed");
  }
  return out;
}

}  // namespace torvek
