/*
 * Reads the frame and version opcode at the head of a PICT file without decoding it. scanPictFrame
 * does the one scan, telling a found frame from bytes that are no PICT file and bytes that end too
 * early. readPictFrame and pictFrameCutShort each report one of those outcomes.
 * pictVerdictFromFrame adds the file-length and size limits.
 */
#include "pictures/PictFrame.h"

#include <algorithm>
#include <cctype>

namespace torvek {
namespace {

int16_t signed16At(std::span<const unsigned char> bytes, size_t at) {
  return static_cast<int16_t>((bytes[at] << 8) | bytes[at + 1]);
}

enum class FrameScan : uint8_t { Found, NotPict, CutShort };

// The frame, or why there is none: bytes that are no PICT file's, or bytes
// that end before it could be told.
FrameScan scanPictFrame(std::span<const unsigned char> bytes, PictFrame& frame) {
  // The frame follows the 512-byte header and the 2-byte length, so it fills bytes 514 to 521.
  constexpr size_t kFrameAt = 512 + 2;
  if (bytes.size() < kFrameAt + 8) return FrameScan::CutShort;
  const int32_t top = signed16At(bytes, kFrameAt);
  const int32_t left = signed16At(bytes, kFrameAt + 2);
  const int32_t bottom = signed16At(bytes, kFrameAt + 4);
  const int32_t right = signed16At(bytes, kFrameAt + 6);
  // For example, top 0, left 0, bottom 480 and right 640 pass and give a 640 x 480 frame.
  if (top < 0 || left < 0 || bottom <= top || right <= left) return FrameScan::NotPict;
  size_t at = kFrameAt + 8;
  while (at < bytes.size() && bytes[at] == 0) ++at;
  if (at + 1 >= bytes.size()) {
    // If the bytes end at or just after the first non-zero byte, a byte other than 11h already
    // proves NotPict. All zeros, or 11h with no version byte, is only cut short.
    return at < bytes.size() && bytes[at] != 0x11 ? FrameScan::NotPict : FrameScan::CutShort;
  }
  if (bytes[at] != 0x11) return FrameScan::NotPict;
  const unsigned char version = bytes[at + 1];
  // Version 2 must be followed by FFh, so a file ending at the version byte is cut short.
  if (version == 2 && at + 2 >= bytes.size()) return FrameScan::CutShort;
  const bool known = version == 1 || (version == 2 && bytes[at + 2] == 0xFF);
  if (!known) return FrameScan::NotPict;
  frame = PictFrame{right - left, bottom - top};
  return FrameScan::Found;
}

}  // namespace

bool hasPictExtension(std::string_view path) {
  // Only the last five bytes are needed, enough for ".pict"; a shorter path is taken whole.
  std::string lower(path.substr(path.size() - std::min<size_t>(path.size(), 5)));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.ends_with(".pct") || lower.ends_with(".pict");
}

std::optional<PictFrame> readPictFrame(std::span<const unsigned char> bytes) {
  PictFrame frame;
  if (scanPictFrame(bytes, frame) != FrameScan::Found) return std::nullopt;
  return frame;
}

bool pictFrameCutShort(std::span<const unsigned char> bytes) {
  PictFrame frame;
  return scanPictFrame(bytes, frame) == FrameScan::CutShort;
}

DecoderStatus pictVerdictFromFrame(std::span<const unsigned char> bytes) {
  // The length is tested before the frame, so an overlong file is FileTooLong even when it is no
  // PICT file.
  if (bytes.size() > kPictMaxFileBytes) return DecoderStatus::FileTooLong;
  const auto frame = readPictFrame(bytes);
  if (!frame) return DecoderStatus::NotPict;
  if (!pictSizeAllowed(frame->width, frame->height)) return DecoderStatus::TooLarge;
  return DecoderStatus::Ok;
}

}  // namespace torvek
