/*
 * Starts a thread that keeps exchanging a regular file with a FIFO at path.other; the destructor
 * stops the thread, then swaps once more if the FIFO is left at path.
 */
#include "support/PathFlipper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "support/TempDir.h"

namespace torvek::test {
namespace {

bool exchangeNames(const std::string& a, const std::string& b) {
  return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

}  // namespace

PathFlipper::PathFlipper(std::string path, std::string_view bytes) : path_(std::move(path)), other_(path_ + ".other") {
  ::unlink(other_.c_str());
  writeFile(path_, bytes);
  (void)!::mkfifo(other_.c_str(), 0600);
  thread_ = std::thread([this] {
    while (!stop_)
      if (exchangeNames(path_, other_)) ++swaps_;
  });
}

PathFlipper::~PathFlipper() {
  stop_ = true;
  thread_.join();
  struct stat st {};
  if (::lstat(path_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) exchangeNames(path_, other_);
  ::unlink(other_.c_str());
}

}  // namespace torvek::test
