#pragma once
// What keeps a preferences file that is there from harm by the one written
// at quit. A file its owner made read-only, or one of another user, is not
// rewritten. One that cannot be read or understood is moved beside, to a
// name of its own, before the quit's file takes its place.

#include <string>

namespace torvek {

enum class PreferencesFileRewrite {
  Allowed,    // nothing there, or a file that may be replaced
  ReadOnly,   // a regular file without its owner's write permission
  NoPermission,  // a regular file without its owner's read and write permission
  OtherUser,  // a regular file that belongs to another user
};

// Whether the file at path (a link followed) may be replaced at quit. The
// file's own mode decides, not the rights of the user, so a file made
// read-only stays so when root runs the program; and a file of another user
// stays theirs (rewritten it would become root's).
PreferencesFileRewrite preferencesFileRewrite(const std::string& path);
// "Read-only file", "No permission to read or write the file", "Belongs to
// another user"; empty for Allowed.
std::string preferencesFileRewriteText(PreferencesFileRewrite rewrite);

// Where keepPreferencesFileAside put the file, or why it could not.
struct PreferencesFileKept {
  std::string path;   // the new name; where it was tried when error is set
  std::string error;  // the system's reason; empty once moved
};

// Renames what is at path (a link itself, not what it points at) to path
// followed by ".unreadable", or by ".unreadable-2", "-3" ... when that name
// is taken: an earlier kept file is never replaced.
PreferencesFileKept keepPreferencesFileAside(const std::string& path);

}  // namespace torvek
