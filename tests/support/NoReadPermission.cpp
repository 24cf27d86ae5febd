#include "support/NoReadPermission.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/TempDir.h"

namespace torvek::test {

NoReadPermission::NoReadPermission(const std::string& path, const std::string& bytes) {
  writeFile(path, bytes);
  if (::chmod(path.c_str(), 0) != 0) return;
  if (::geteuid() == 0) {
    // Without root's rights the process must still reach the file.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (::chmod(folder.c_str(), 0755) != 0) return;
  }
  rights_.emplace();
  active_ = rights_->bound();
}

}  // namespace torvek::test
