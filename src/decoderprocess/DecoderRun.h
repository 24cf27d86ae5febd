#pragma once
// The editor's decoder programs as the editor sees them: the places the
// editor looks for one, how long one may work, and how one run of one
// ended. The process itself is handled in ui/DecoderProcess.h, its answer
// read by DecoderReply.h; what an answer means for a picture is
// pictures/PictureDecoders.h.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "decoderprocess/DecoderAnswer.h"
#include "decoderprocess/DecoderProgram.h"

namespace torvek {

// How long the editor lets a decoder work: the processor time it may use,
// which a busy machine does not shorten, well above what the largest picture
// allowed costs on a loaded machine (a PICT of 2048 x 8192 pixels of noise
// took up to 20 seconds there, a JPEG of 16384 x 4096 pixels up to 48); and
// how long by the clock it may go without using the processor at all (a
// decoder that stopped, or that waits on a disk that does not answer). A
// decoder that is still working, however slowly, is never stopped by the
// clock.
inline constexpr int kDecoderProcessorSeconds = 120;
inline constexpr int kDecoderIdleSeconds = 60;

// Where the editor looks for a decoder, in this order: beside the editor's
// own program file (the build tree), then in the folder fromProgramFolder
// names relative to it (the installed layout, as bin/ to libexec/torvek/).
// Both come from the program file's own path, never from PATH or the
// environment.
std::vector<std::string> decoderPlaces(const std::string& programFolder, const std::string& fromProgramFolder,
                                       const DecoderProgram& program);

struct DecoderRun {
  enum class End {
    Exited,         // it ended by itself: code is its exit status
    Killed,         // a signal the editor did not send ended it: code is the signal
    Missing,        // no decoder in any of the places: detail lists them
    NotStarted,     // it could not be started: detail says why
    TimedOut,       // the editor stopped it at a deadline (or its processor-time limit stopped it)
    Cancelled,      // the user stopped it
    TooLong,        // it wrote more than any answer holds
    FileSizeLimit,  // its answer met the system's file-size limit, below the longest answer
  };
  End end = End::Exited;
  int code = 0;
  std::string detail;
  // Exited: what it answered; nothing when the answer could not be taken.
  std::shared_ptr<const DecoderAnswer> answer;
  // TimedOut: the deadline it met, in ms: of processor time used, or of
  // none used.
  int deadlineMs = kDecoderProcessorSeconds * 1000;
  bool processorTime = true;
  // FileSizeLimit: that limit, in bytes.
  uint64_t fileSizeLimit = 0;
  // What it wrote on its standard error, the first kDecoderSaidBytes of it.
  std::string said;
};

// How much of what a decoder writes on its standard error the editor
// keeps, and how much of its first line a message shows.
constexpr size_t kDecoderSaidBytes = 4096;
constexpr size_t kDecoderSaidShown = 200;

// The decoder to run: the first of places that can be run. When none can,
// program is empty and run says why: Missing when none is there (its detail
// lists the places), NotStarted for the first one there that cannot be run
// (a folder, no permission to run it, ...), its detail the path and the
// reason.
struct FoundDecoder {
  std::string program;
  DecoderRun run;
};
FoundDecoder findDecoder(const std::vector<std::string>& places);

// Why a run that ended otherwise than with an answer gave none, in words
// that follow "cannot be read as a ... picture: " and name the decoder
// ("the PICT decoder torvek-pict-decoder used more than 120 seconds of
// processor time"), with the first line of what it said where it stopped
// without an answer or gave one that cannot be read ("... stopped without
// an answer (signal 6; it said "Corrupt JPEG data")"); empty for an answer
// (Exited with code 0 and an answer) and for Cancelled.
std::string decoderRunTrouble(const DecoderRun& run, const DecoderProgram& program);

// "the PICT decoder torvek-pict-decoder"
std::string decoderNamed(const DecoderProgram& program);

// What the messages say of an answer that cannot be read (with the first
// line of what the decoder said, when it said anything), and of a decoder
// that could not hold itself to its limits (its own words in detail, shown
// as printable).
std::string decoderAnswerUnreadable(const DecoderProgram& program, const std::string& said = {});
std::string decoderUnlimited(const DecoderProgram& program, const std::string& detail);

// A decoder's own words as a message may show them: printable ASCII only.
std::string printable(const std::string& text);

}  // namespace torvek
