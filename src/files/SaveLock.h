#pragma once
// The lock every save of a file takes on it while it changes it: a save in
// place while it copies the old bytes aside and writes the new ones, a save
// that replaces the file while it puts the new one at its name. So neither
// kind loses the other's bytes unseen: a save in place is never told done
// while a rename took its file from the name, and two saves in place never
// mix their bytes.
//
// An open file description lock, not a process's record lock: it is met by
// a second opening in this process too, and no other descriptor of the file
// that the process closes takes it away; it ends with the descriptor. It
// also meets a record lock of any other program. A lock held by another is
// not waited for: the save writes nothing and says so, and what kind of
// lock it met (kLockedByAnother, kLockedForReading), so the window that
// saves goes on at once.

#include <sys/stat.h>

#include <string>

#include "files/FileDescriptor.h"

namespace torvek {

enum class SaveLock {
  Taken,
  // Another save, or another program, holds a lock on the file that this
  // one meets: a write lock (Held), as a save in place or a program that
  // writes the file takes, or a read lock (HeldForReading), as a program
  // that reads it takes, and a save that puts a new file at its name.
  Held,
  HeldForReading,
  // Nothing to lock (no regular file stands there), or a file system
  // without such locks: the save goes on as it always did.
  None,
};

// Locks the whole file open as fd, for writing (F_WRLCK, fd open for
// writing) or for reading (F_RDLCK, fd open for reading).
SaveLock lockWholeFile(int fd, short type);

// Whether lock is another's (Held or HeldForReading).
inline bool heldByAnother(SaveLock lock) { return lock == SaveLock::Held || lock == SaveLock::HeldForReading; }

// The lock of a save that is about to replace the file at path, held while
// the object lives. A read lock where the file may be read (it meets a save
// in place's write lock, and not another replacing save's), else a write
// lock where it may be written; taken on the file that stands at the name
// once it is taken. Neither a link nor a FIFO or a device at path is opened.
struct ReplacingLock {
  FileDescriptor file;
  SaveLock state = SaveLock::None;
};
ReplacingLock lockForReplacing(const std::string& path);

// Whether two looks found the same file.
bool sameFile(const struct stat& a, const struct stat& b);

// Whether the name path still leads to the file open as fd (not followed
// when it is a link).
bool stillAtName(const std::string& path, int fd);

}  // namespace torvek
