#pragma once
// The sentences a document's save tells its end with, where the safe save
// (SafeSave.h) did not simply succeed or leave the old file as it was; and
// the system's reasons a save gives, in its words.

#include <string>

namespace torvek {

struct SaveFailure;

// Why a step of a save failed with error (an errno), as the end of a
// sentence: the system's reason ("No space left on device"), but for a
// write past the file-size limit this program runs under, which the system
// only calls "File too large": "the file would be larger than the system's
// file-size limit for this program (<n> bytes, ulimit -f)".
std::string saveErrorReason(int error);
// "the system's file-size limit for this program (<n> bytes, ulimit -f)"
// where one is set; "" where there is none.
std::string fileSizeLimitText();

// "The file <path> cannot be written: <reason>." (cannotWriteMessage), or,
// for a file written in place that was left incomplete: "The file <path> is
// incomplete: writing it failed (<reason>), and its old contents could not
// be put back. They are kept in '<copy>'."; for one replaced at its name
// meanwhile (SaveFailure::overtaken): "The file <path> was replaced during
// the save: another file stands at that name now. " and
// overtakenKeptText.
std::string saveFailureMessage(const std::string& path, const SaveFailure& failure);
// Where an overtaken save's old bytes are: "The file the save wrote could
// not get its old contents back; they are kept in '<copy>'."
std::string overtakenKeptText(const SaveFailure& failure);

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
