/*
 * Describes each item under root from lstat alone, keyed by its path relative to root, and reads
 * only regular files of at most 1 MiB. Folders that may not be entered are skipped, and the first
 * error ends the walk with what was gathered so far.
 */
#include "support/FolderState.h"

#include <sys/stat.h>

#include <filesystem>

#include "support/TempDir.h"

namespace torvek::test {

namespace {

// 1 << 20 is 1 MiB; a larger regular file is told apart by size and time alone.
constexpr off_t kComparedBytes = 1 << 20;

std::string describe(const std::filesystem::path& path) {
  struct stat st {};
  // lstat, not stat, so a link is described itself and never followed; an item gone since it was
  // listed reads "<gone>".
  if (::lstat(path.c_str(), &st) != 0) return "<gone>";
  std::string kind = S_ISREG(st.st_mode)   ? "file"
                     : S_ISDIR(st.st_mode) ? "folder"
                     : S_ISLNK(st.st_mode) ? "link"
                     : S_ISFIFO(st.st_mode) ? "fifo"
                                            : "other";
  // Permission, set-id and sticky bits only, as a decimal number: 0644 prints as 420.
  std::string text = kind + " mode " + std::to_string(st.st_mode & 07777);
  // A folder's own size and time change with any file made and removed in
  // it; what it holds is listed item by item.
  if (!S_ISDIR(st.st_mode))
    text += " size " + std::to_string(st.st_size) + " mtime " + std::to_string(st.st_mtim.tv_sec) + "." +
            std::to_string(st.st_mtim.tv_nsec);
  std::error_code ec;
  // When the target cannot be read, ec takes the error and an empty target is printed.
  if (S_ISLNK(st.st_mode)) text += " -> " + std::filesystem::read_symlink(path, ec).string();
  // The size checked is the one lstat saw, so the read is bounded only if the file has not grown
  // since.
  if (S_ISREG(st.st_mode) && st.st_size <= kComparedBytes) text += " bytes " + readFile(path.string());
  return text;
}

}  // namespace

std::map<std::string, std::string> folderState(const std::string& root) {
  std::map<std::string, std::string> state;
  std::error_code ec;
  const auto options = std::filesystem::directory_options::skip_permission_denied;
  for (auto it = std::filesystem::recursive_directory_iterator(root, options, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    state[it->path().lexically_relative(root).string()] = describe(it->path());
  }
  return state;
}

}  // namespace torvek::test
