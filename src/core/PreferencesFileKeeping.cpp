#include "core/PreferencesFileKeeping.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/SafeSave.h"

namespace torvek {
namespace {

// More kept files than anyone keeps: the names run out rather than loop on.
constexpr int kMostKeptNames = 1000;

}  // namespace

PreferencesFileRewrite preferencesFileRewrite(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return PreferencesFileRewrite::Allowed;
  if (st.st_uid != ::geteuid()) return PreferencesFileRewrite::OtherUser;
  if ((st.st_mode & (S_IRUSR | S_IWUSR)) == 0) return PreferencesFileRewrite::NoPermission;
  if ((st.st_mode & S_IWUSR) == 0) return PreferencesFileRewrite::ReadOnly;
  return PreferencesFileRewrite::Allowed;
}

std::string preferencesFileRewriteText(PreferencesFileRewrite rewrite) {
  switch (rewrite) {
    case PreferencesFileRewrite::Allowed: return {};
    case PreferencesFileRewrite::ReadOnly: return "Read-only file";
    case PreferencesFileRewrite::NoPermission: return "No permission to read or write the file";
    case PreferencesFileRewrite::OtherUser: return "Belongs to another user";
  }
  return {};
}

PreferencesFileKept keepPreferencesFileAside(const std::string& path) {
  const std::string first = path + ".unreadable";
  PreferencesFileKept kept{first, {}};
  for (int n = 1; n <= kMostKeptNames; ++n) {
    kept.path = n == 1 ? first : first + "-" + std::to_string(n);
    if (renameToFreeName(path, kept.path)) return kept;
    if (errno != EEXIST) break;
  }
  kept.error = std::strerror(errno);
  return kept;
}

}  // namespace torvek
