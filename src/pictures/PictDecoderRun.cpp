#include "pictures/PictDecoderRun.h"

#include <filesystem>
#include <span>

namespace torvek {
namespace {

// ImageMagick's reason as a message may show it: printable ASCII only.
std::string printable(const std::string& text) {
  std::string out;
  for (const char c : text) out.push_back(c >= 0x20 && c < 0x7F ? c : '?');
  return out;
}

std::string decoderNamed() { return std::string("the PICT decoder ") + kPictDecoderName; }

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
      out.why = decoderNamed() + " took longer than " + std::to_string(kPictDecoderSeconds) + " seconds";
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
