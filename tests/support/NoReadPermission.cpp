#include "support/NoReadPermission.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/TempDir.h"

namespace torvek::test {

namespace {
constexpr uid_t kNobody = 65534;
}

NoReadPermission::NoReadPermission(const std::string& path, const std::string& bytes) {
  writeFile(path, bytes);
  if (::chmod(path.c_str(), 0) != 0) return;
  if (::geteuid() != 0) {
    active_ = true;
    return;
  }
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (::chmod(folder.c_str(), 0755) != 0) return;
  switched_ = ::seteuid(kNobody) == 0;
  active_ = switched_;
}

NoReadPermission::~NoReadPermission() {
  // The rest of the run needs its rights back; without them it would only
  // fail in confusing ways.
  if (switched_ && ::seteuid(0) != 0) std::abort();
}

}  // namespace torvek::test
