#pragma once
// The PICT decoder program as the editor sees it: its name, the places the
// editor looks for it, how one run of it ended, and what the editor makes of
// that run: the picture, nothing to say (the user stopped it), or why there
// is no picture. The process itself is handled in pictures/ui.

#include <optional>
#include <string>
#include <vector>

#include "pictures/PictReply.h"

namespace torvek {

inline constexpr const char* kPictDecoderName = "torvek-pict-decoder";
// How long the editor waits for the decoder: the processor time it may use,
// which a busy machine does not shorten, and a time by the clock long
// enough that only a decoder that stops using the processor (stopped, or
// waiting on a slow disk) meets it: six times as long, a sixth of a core.
inline constexpr int kPictDecoderSeconds = 20;
inline constexpr int kPictDecoderWallSeconds = 120;

// Where the editor looks for the decoder, in this order: beside the editor's
// own program file (the build tree), then in the folder fromProgramFolder
// names relative to it (the installed layout, as bin/ to libexec/torvek/).
// Both come from the program file's own path, never from PATH or the
// environment.
std::vector<std::string> pictDecoderPlaces(const std::string& programFolder, const std::string& fromProgramFolder);

struct PictDecoderRun {
  enum class End {
    Exited,      // it ended by itself: code is its exit status
    Killed,      // a signal the editor did not send ended it: code is the signal
    Missing,     // no decoder in any of the places: detail lists them
    NotStarted,  // it could not be started: detail says why
    TimedOut,    // the editor stopped it at a deadline (or the processor-time limit stopped it)
    Cancelled,   // the user stopped it
    TooLong,     // it wrote more than any answer holds, and was stopped
  };
  End end = End::Exited;
  int code = 0;
  std::string detail;
  std::string output;  // its standard output, as far as it was read
  int deadlineMs = kPictDecoderSeconds * 1000;  // how long it was given
  bool processorTime = false;                   // TimedOut: deadlineMs was of processor time, not by the clock
};

// The decoder to run: the first of places that can be run. When none can,
// program is empty and run says why: Missing when none is there (its detail
// lists the places), NotStarted for the first one there that cannot be run
// (a folder, no permission to run it, ...), its detail the path and the
// reason.
struct FoundPictDecoder {
  std::string program;
  PictDecoderRun run;
};
FoundPictDecoder findPictDecoder(const std::vector<std::string>& places);

struct PictDecoding {
  std::optional<PictReply> picture;  // an answer with a picture (its pixels in the run's output)
  bool cancelled = false;
  std::string why;  // otherwise: why there is no picture, to follow "cannot be read as a PICT picture: "
};

PictDecoding judgePictDecoderRun(const PictDecoderRun& run);

// Why a file whose frame is over the limits is not decoded.
std::string pictTooLargeWhy(const PictFrame& frame);

}  // namespace torvek
