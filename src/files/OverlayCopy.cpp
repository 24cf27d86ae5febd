#include "files/OverlayCopy.h"

namespace torvek {

bool copiedForWriting(const struct stat& judged, const struct stat& opened, unsigned long fileSystem) {
  // The copy keeps the time of the last write: a file written since, or
  // another file, has its own.
  return fileSystem == kOverlayFileSystem && S_ISREG(opened.st_mode) && opened.st_ino != judged.st_ino &&
         opened.st_mode == judged.st_mode && opened.st_uid == judged.st_uid && opened.st_gid == judged.st_gid &&
         opened.st_size == judged.st_size && opened.st_mtim.tv_sec == judged.st_mtim.tv_sec &&
         opened.st_mtim.tv_nsec == judged.st_mtim.tv_nsec;
}

}  // namespace torvek
