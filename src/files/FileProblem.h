#pragma once
// The one check of a file or folder the user chose, from a file dialog, a
// Recent menu, a drop or a paste: why it cannot be used, told before a byte
// is read, so every command can say so with the file's name. Links are
// followed; a FIFO is never opened, so the check cannot wait for a writer.

#include <cstdint>
#include <limits>
#include <string>

namespace torvek {

enum class FileProblem : uint8_t {
  None,          // usable
  Missing,       // nothing of that name
  DanglingLink,  // a symbolic link whose target is not there
  LinkLoop,      // a symbolic link that leads back to itself
  Folder,        // a folder where a file was expected
  NotFolder,     // a file (or anything else) where a folder was expected
  Fifo,
  Device,        // a character or block device, such as /dev/zero
  NotRegular,    // anything else that is not a regular file (a socket)
  NoPermission,  // the user may not read it (or may not look into its folder)
  Unreadable,    // it cannot be opened for another reason
  ReadOnlyFileSystem,  // a folder to write into on a file system mounted read-only
  Empty,
  TooLarge,      // larger than any file of the kind the command reads
};

inline constexpr uint64_t kAnyFileSize = std::numeric_limits<uint64_t>::max();

// Why the file behind path cannot be read: None for a regular file that may
// be read, holds at least one byte and at most maxBytes.
FileProblem fileProblem(const std::string& path, uint64_t maxBytes = kAnyFileSize);

// The parts of that check, for code that has already looked at the file
// (a folder listing, an open): what a file of this kind (st_mode) is, None
// for a regular file; and why stat() or open() of path failed with error
// (errno).
FileProblem fileProblemOfMode(unsigned mode);
FileProblem fileProblemOfError(int error, const std::string& path);

// What a command does with a folder the user chose: reads the files in it,
// or writes new files into it.
enum class FolderUse : uint8_t { Read, Write };

// Why the folder behind path cannot be used so: Missing, DanglingLink,
// LinkLoop, NotFolder, NoPermission, ReadOnlyFileSystem (to write into, and
// said before any permission) or Unreadable; None when it can.
FileProblem folderProblem(const std::string& path, FolderUse use);

// The reason in words, to follow the file's name in a message ("X: <reason>."):
// "file not found", "a link that points nowhere", "a link that points at
// itself", "a folder, not a file", "not a folder", "not a regular file but a
// FIFO", "not a regular file but a device", "not a regular file", "no
// permission to read the file", "the file cannot be read", "read-only file
// system", "empty file",
// "larger than any such file"; empty for None.
std::string fileProblemText(FileProblem problem);
// The same for a folder: "folder not found", "no permission to read the
// folder" or "no permission to write into the folder", "the folder cannot be
// read"; the other reasons as for a file.
std::string folderProblemText(FileProblem problem, FolderUse use);

}  // namespace torvek
