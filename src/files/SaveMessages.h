#pragma once
// The sentences a document's save tells its end with, where the safe save
// (SafeSave.h) did not simply succeed or leave the old file as it was.

#include <string>

namespace torvek {

struct SaveFailure;

// "The file <path> cannot be written: <reason>." (cannotWriteMessage), or,
// for a file written in place that was left incomplete: "The file <path> is
// incomplete: writing it failed (<reason>), and its old contents could not
// be put back. They are kept in '<copy>'."
std::string saveFailureMessage(const std::string& path, const SaveFailure& failure);

// The set-id bits (S_ISUID, S_ISGID) named: "set-user-ID bit", "set-group-ID
// bit", or "set-user-ID and set-group-ID bits".
std::string setIdBitsName(unsigned bits);

// What a save that was done tells when the system cleared the file's set-id
// bits (SafeSave::clearedBits): "The file <path> was saved, but the system
// cleared its <bits> when the save wrote it. Only the file's owner can set
// it again", and for the set-group-ID bit ", as a member of the file's
// group" (with both bits: "them ..., the set-group-ID bit as a member of
// the file's group"), then ".".
std::string clearedBitsMessage(const std::string& path, unsigned bits);
// What a save that failed adds to its message when the system cleared the
// file's set-id bits all the same (SafeSave::clearedBits: the file was
// written into, then its old bytes put back): " All the same, the system
// cleared its <bits> when the save wrote it. Only ..." as
// clearedBitsMessage says it; nothing when bits is 0.
std::string clearedBitsAfterFailure(unsigned bits);

}  // namespace torvek
