#include "files/FileProblem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

namespace torvek {

FileProblem fileProblemOfMode(unsigned mode) {
  if (S_ISREG(mode)) return FileProblem::None;
  if (S_ISDIR(mode)) return FileProblem::Folder;
  if (S_ISFIFO(mode)) return FileProblem::Fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileProblem::Device;
  return FileProblem::NotRegular;
}

// A missing target of a link is told apart from a missing name, so the user
// learns that the link is what is broken.
FileProblem fileProblemOfError(int error, const std::string& path) {
  if (error == ELOOP) return FileProblem::LinkLoop;
  if (error == EACCES || error == EPERM) return FileProblem::NoPermission;
  if (error == EROFS) return FileProblem::ReadOnlyFileSystem;
  if (error == ENOENT || error == ENOTDIR) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return FileProblem::DanglingLink;
    return FileProblem::Missing;
  }
  return FileProblem::Unreadable;
}

FileProblem fileProblem(const std::string& path, uint64_t maxBytes) {
  if (path.empty()) return FileProblem::Missing;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return fileProblemOfError(errno, path);
  if (const FileProblem kind = fileProblemOfMode(st.st_mode); kind != FileProblem::None) return kind;
  // Opening is the test of read permission that reading itself will meet
  // (access() asks about the real user, not the effective one). O_NONBLOCK: a
  // FIFO put in the file's place meanwhile does not make the test wait.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fileProblemOfError(errno, path);
  FileProblem problem = ::fstat(fd, &st) == 0 ? fileProblemOfMode(st.st_mode) : FileProblem::Unreadable;
  ::close(fd);
  if (problem != FileProblem::None) return problem;
  if (st.st_size == 0) return FileProblem::Empty;
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return FileProblem::TooLarge;
  return FileProblem::None;
}

FileProblem folderProblem(const std::string& path, FolderUse use) {
  if (path.empty()) return FileProblem::Missing;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return fileProblemOfError(errno, path);
  if (!S_ISDIR(st.st_mode)) return FileProblem::NotFolder;
  // The mount is the reason, whatever the folder's permissions say.
  if (struct statvfs fs {}; use == FolderUse::Write && ::statvfs(path.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY))
    return FileProblem::ReadOnlyFileSystem;
  // The effective user's rights, as listing and creating files will meet
  // them: listing needs read and search, new files need write and search.
  const int wanted = use == FolderUse::Read ? (R_OK | X_OK) : (W_OK | X_OK);
  if (::faccessat(AT_FDCWD, path.c_str(), wanted, AT_EACCESS) != 0) return fileProblemOfError(errno, path);
  if (use == FolderUse::Read) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fileProblemOfError(errno, path);
    ::close(fd);
  }
  return FileProblem::None;
}

std::string fileProblemText(FileProblem problem) {
  switch (problem) {
    case FileProblem::None: return {};
    case FileProblem::Missing: return "file not found";
    case FileProblem::DanglingLink: return "a link that points nowhere";
    case FileProblem::LinkLoop: return "a link that points at itself";
    case FileProblem::Folder: return "a folder, not a file";
    case FileProblem::NotFolder: return "not a folder";
    case FileProblem::Fifo: return "not a regular file but a FIFO";
    case FileProblem::Device: return "not a regular file but a device";
    case FileProblem::NotRegular: return "not a regular file";
    case FileProblem::NoPermission: return "no permission to read the file";
    case FileProblem::Unreadable: return "the file cannot be read";
    case FileProblem::ReadOnlyFileSystem: return "read-only file system";
    case FileProblem::Empty: return "empty file";
    case FileProblem::TooLarge: return "larger than any such file";
  }
  return {};
}

std::string folderProblemText(FileProblem problem, FolderUse use) {
  switch (problem) {
    case FileProblem::Missing: return "folder not found";
    case FileProblem::NoPermission:
      return use == FolderUse::Read ? "no permission to read the folder" : "no permission to write into the folder";
    case FileProblem::Unreadable: return "the folder cannot be read";
    default: return fileProblemText(problem);
  }
}

}  // namespace torvek
