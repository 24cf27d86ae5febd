#include "pictures/PictDecoderRun.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <span>

#include "core/FileProblem.h"

namespace torvek {
namespace {

// ImageMagick's reason as a message may show it: printable ASCII only.
std::string printable(const std::string& text) {
  std::string out;
  for (const char c : text) out.push_back(c >= 0x20 && c < 0x7F ? c : '?');
  return out;
}

std::string decoderNamed() { return std::string("the PICT decoder ") + kPictDecoderName; }

// "20", "0.3": a deadline in milliseconds as seconds.
std::string secondsText(int ms) {
  std::string text = std::to_string(ms / 1000);
  if (const int rest = ms % 1000; rest != 0) {
    std::string fraction = std::to_string(1000 + rest).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
    text += "." + fraction;
  }
  return text;
}

// Why the program at path cannot be run; empty when it can. A file the user
// may run but not read runs all the same.
std::string whyNotRunnable(const std::string& path) {
  switch (const FileProblem problem = fileProblem(path)) {
    case FileProblem::None:
    case FileProblem::Empty:
    case FileProblem::NoPermission:
    case FileProblem::Unreadable:
    case FileProblem::TooLarge:
      break;
    default:
      return fileProblemText(problem);
  }
  if (::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) != 0) return "no permission to run the file";
  return {};
}

std::string whyOfAnswer(const PictReply& reply) {
  switch (reply.status) {
    case PictStatus::Ok:
      break;
    case PictStatus::NotPict:
      return "it is no PICT file";
    case PictStatus::TooLarge:
      return "the file is longer than " + std::to_string(kPictMaxFileBytes) + " bytes";
    case PictStatus::Refused:
      return reply.text.empty() ? "ImageMagick could not decode all of it"
                                : "ImageMagick reports \"" + printable(reply.text) + "\"";
    case PictStatus::Unavailable:
      return "ImageMagick cannot be held to reading PICT files alone on this system, so none is read";
    case PictStatus::CutShort:
      return "the file ends before its end-of-picture opcode";
  }
  return {};
}

}  // namespace

std::vector<std::string> pictDecoderPlaces(const std::string& programFolder, const std::string& fromProgramFolder) {
  const std::filesystem::path folder(programFolder);
  std::vector<std::string> places{(folder / kPictDecoderName).string()};
  if (!fromProgramFolder.empty() && fromProgramFolder != ".") {
    places.push_back((folder / fromProgramFolder / kPictDecoderName).lexically_normal().string());
  }
  return places;
}

FoundPictDecoder findPictDecoder(const std::vector<std::string>& places) {
  FoundPictDecoder found;
  std::string looked;
  for (const std::string& place : places) {
    looked += (looked.empty() ? "" : ", ") + place;
    if (fileProblem(place) == FileProblem::Missing) continue;
    const std::string why = whyNotRunnable(place);
    if (why.empty()) {
      found.program = place;
      found.run = {};
      return found;
    }
    if (found.run.end != PictDecoderRun::End::NotStarted) {
      found.run.end = PictDecoderRun::End::NotStarted;
      found.run.detail = place + ": " + why;
    }
  }
  if (found.run.end != PictDecoderRun::End::NotStarted) {
    found.run.end = PictDecoderRun::End::Missing;
    found.run.detail = looked;
  }
  return found;
}

PictDecoding judgePictDecoderRun(const PictDecoderRun& run) {
  using End = PictDecoderRun::End;
  PictDecoding out;
  switch (run.end) {
    case End::Cancelled:
      out.cancelled = true;
      return out;
    case End::Missing:
      out.why = decoderNamed() + " is missing (looked for " + run.detail + ")";
      return out;
    case End::NotStarted:
      out.why = decoderNamed() + " could not be started (" + run.detail + ")";
      return out;
    case End::TimedOut:
      out.why = decoderNamed() + (run.processorTime ? " used more than " : " took longer than ") +
                secondsText(run.deadlineMs) + (run.processorTime ? " seconds of processor time" : " seconds");
      return out;
    case End::Killed:
      out.why = decoderNamed() + " stopped without an answer (signal " + std::to_string(run.code) + ")";
      return out;
    case End::TooLong:
    case End::Exited:
      break;
  }
  const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(run.output.data()),
                                             run.output.size());
  const std::optional<PictReply> reply = run.end == End::Exited ? readPictReply(bytes) : std::nullopt;
  if (!reply || run.code != 0) {
    out.why = run.end == End::Exited && run.code != 0 && run.output.empty()
                  ? decoderNamed() + " stopped without an answer (exit status " + std::to_string(run.code) + ")"
                  : decoderNamed() + " gave an answer that cannot be read";
    return out;
  }
  if (reply->status == PictStatus::Ok) {
    out.picture = reply;
  } else {
    out.why = whyOfAnswer(*reply);
  }
  return out;
}

std::string pictTooLargeWhy(const PictFrame& frame) {
  return "its frame is " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
         " pixels, more than " + std::to_string(kPictMaxSide) + " pixels a side or " +
         std::to_string(kPictMaxPixels) + " pixels in all";
}

}  // namespace torvek
