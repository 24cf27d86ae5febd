#include "files/SaveMessages.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "files/SafeSave.h"
#include "files/WriteRefusal.h"

namespace torvek {

std::string fileSizeLimitText() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return "";
  return "the system's file-size limit for this program (" + std::to_string(limit.rlim_cur) + " bytes, ulimit -f)";
}

std::string saveErrorReason(int error) {
  // Without a limit the file system itself takes no larger file.
  if (error == EFBIG) {
    if (const std::string limit = fileSizeLimitText(); !limit.empty()) return "the file would be larger than " + limit;
  }
  return std::strerror(error);
}

std::string saveFailureMessage(const std::string& path, const SaveFailure& failure) {
  if (failure.keptCopy.empty()) return cannotWriteMessage(path, failure.reason);
  // The file at the name is whole, as whoever put it there wrote it.
  if (failure.overtaken()) {
    return "The file " + path + " was replaced during the save: another file stands at that name now. " +
           overtakenKeptText(failure);
  }
  return "The file " + path + " is incomplete: writing it failed (" + failure.reason +
         "), and its old contents could not be put back. They are kept in '" + failure.keptCopy + "'.";
}

std::string overtakenKeptText(const SaveFailure& failure) {
  return "The file the save wrote could not get its old contents back; they are kept in '" + failure.keptCopy + "'.";
}

std::string setIdBitsName(unsigned bits) {
  const bool user = (bits & S_ISUID) != 0;
  const bool group = (bits & S_ISGID) != 0;
  if (user && group) return "set-user-ID and set-group-ID bits";
  return user ? "set-user-ID bit" : "set-group-ID bit";
}

namespace {

// "the system cleared its <bits> when the save wrote it. Only the file's
// owner can set it again, as a member of the file's group." The system
// clears the set-user-ID bit when anyone but the superuser writes a file,
// the set-group-ID bit when such a writer is outside the file's group or
// the file may be run by its group; and it lets the owner set the
// set-group-ID bit only as a member of that group. So the owner outside
// the file's group loses it too.
std::string clearedBitsText(unsigned bits) {
  const bool user = (bits & S_ISUID) != 0;
  const bool group = (bits & S_ISGID) != 0;
  std::string text = "the system cleared its " + setIdBitsName(bits) +
                     " when the save wrote it. Only the file's owner can set " + (user && group ? "them" : "it") +
                     " again";
  if (group) {
    text += user ? ", the set-group-ID bit as a member of the file's group" : ", as a member of the file's group";
  }
  return text + ".";
}

}  // namespace

std::string clearedBitsMessage(const std::string& path, unsigned bits) {
  return "The file " + path + " was saved, but " + clearedBitsText(bits);
}

std::string clearedBitsAfterFailure(unsigned bits) {
  return bits == 0 ? "" : " All the same, " + clearedBitsText(bits);
}

}  // namespace torvek
