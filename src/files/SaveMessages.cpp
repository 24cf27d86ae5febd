#include "files/SaveMessages.h"

#include <sys/stat.h>

#include "files/SafeSave.h"
#include "files/WriteRefusal.h"

namespace torvek {

std::string saveFailureMessage(const std::string& path, const SaveFailure& failure) {
  if (failure.keptCopy.empty()) return cannotWriteMessage(path, failure.reason);
  return "The file " + path + " is incomplete: writing it failed (" + failure.reason +
         "), and its old contents could not be put back. They are kept in '" + failure.keptCopy + "'.";
}

std::string setIdBitsName(unsigned bits) {
  const bool user = (bits & S_ISUID) != 0;
  const bool group = (bits & S_ISGID) != 0;
  if (user && group) return "set-user-ID and set-group-ID bits";
  return user ? "set-user-ID bit" : "set-group-ID bit";
}

namespace {

// "the system cleared its <bits>, as it does when anyone but the file's
// owner writes it. Only the owner can set it again."
std::string clearedBitsText(unsigned bits) {
  const bool both = (bits & S_ISUID) && (bits & S_ISGID);
  return "the system cleared its " + setIdBitsName(bits) +
         ", as it does when anyone but the file's owner writes it. Only the owner can set " +
         (both ? "them" : "it") + " again.";
}

}  // namespace

std::string clearedBitsMessage(const std::string& path, unsigned bits) {
  return "The file " + path + " was saved, but " + clearedBitsText(bits);
}

std::string clearedBitsAfterFailure(unsigned bits) {
  return bits == 0 ? "" : " All the same, " + clearedBitsText(bits);
}

}  // namespace torvek
