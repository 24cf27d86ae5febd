#pragma once
// The test every writer of a document makes before it touches a file: the
// safe save (SafeSave.h) would replace a file it may not write by renaming
// over it, so such a file is refused before anything is written.

#include <optional>
#include <string>

namespace torvek {

struct SaveTarget;

// Why path may not be created or replaced, as the end of a sentence ("the
// file is read-only", "its folder is read-only", "read-only file system",
// "permission denied: the file may not be written", "permission denied: its
// folder may not be written into", "permission denied: its folder may not
// be searched"); read-only only where it is so: the file system is mounted
// so, or the file or folder has no write permission for anyone;
// nothing when it may: not a folder, and either an existing file that may
// be written or a new name, in a folder that takes new files (the safe save
// writes a temporary file beside the target). A file without any write
// permission counts as read-only for the superuser too, who could otherwise
// replace it. A file system mounted read-only is named as the reason,
// whatever the permissions say. For a link, the folder judged is that of
// the file it leads to, where the save writes, and named when it is at
// fault ("the folder its link leads into, /x, is read-only", "permission
// denied: the folder its link leads into, /x, may not be written into"). What
// stands at path and could not be looked at is refused with the system's
// reason ("Too many open files"): it may be a read-only file.
std::optional<std::string> fileWriteRefusal(const std::string& path);
// The same for a target already judged (saveTargetOf), so that the save
// that follows looks at the file no more than once.
std::optional<std::string> writeRefusal(const SaveTarget& target);
// The refusals of the file alone, not of its folder: "the file is
// read-only", "read-only file system" or "permission denied: the file may
// not be written" (or the system's reason), for an existing file (not a
// folder) that may not be written or has no write permission at all.
std::optional<std::string> readOnlyRefusal(const SaveTarget& target);
// What readOnlyRefusal says of the file at path: one look at it.
std::optional<std::string> readOnlyFileRefusal(const std::string& path);
// The sentence every document's save says a file cannot be written with:
// "The file <path> cannot be written: <why>."
std::string cannotWriteMessage(const std::string& path, const std::string& why);
// The question a save asks then, when the user may choose another file:
// that sentence and "Save it under another name?".
std::string saveElsewhereQuestion(const std::string& path, const std::string& why);

}  // namespace torvek
