#pragma once
// A file of an overlay file system's lower layer (a container's image)
// that is opened for writing is first copied to the upper layer: what the
// opening gives is a new file, of another inode, that took the name. A save
// in place, which writes only the file it judged, tells that copy apart
// from a file another program put at the name.

#include <sys/stat.h>

namespace torvek {

// The magic number statfs gives an overlay file system (f_type).
inline constexpr unsigned long kOverlayFileSystem = 0x794c7630;

// Whether opened, found at a name that led to judged (both fstat results)
// on a file system of the type fileSystem (statfs f_type), is the copy the
// overlay made of judged for writing: another regular file of the same
// owner, group, mode, size and time of last write, on an overlay.
bool copiedForWriting(const struct stat& judged, const struct stat& opened, unsigned long fileSystem);

}  // namespace torvek
