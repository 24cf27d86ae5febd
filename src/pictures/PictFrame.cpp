#include "pictures/PictFrame.h"

#include <algorithm>
#include <cctype>

namespace torvek {
namespace {

int16_t signed16At(std::span<const unsigned char> bytes, size_t at) {
  return static_cast<int16_t>((bytes[at] << 8) | bytes[at + 1]);
}

}  // namespace

bool hasPictExtension(std::string_view path) {
  std::string lower(path.substr(path.size() - std::min<size_t>(path.size(), 5)));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.ends_with(".pct") || lower.ends_with(".pict");
}

std::optional<PictFrame> readPictFrame(std::span<const unsigned char> bytes) {
  constexpr size_t kFrameAt = 512 + 2;
  if (bytes.size() < kFrameAt + 8) return std::nullopt;
  const int32_t top = signed16At(bytes, kFrameAt);
  const int32_t left = signed16At(bytes, kFrameAt + 2);
  const int32_t bottom = signed16At(bytes, kFrameAt + 4);
  const int32_t right = signed16At(bytes, kFrameAt + 6);
  if (top < 0 || left < 0 || bottom <= top || right <= left) return std::nullopt;
  size_t at = kFrameAt + 8;
  while (at < bytes.size() && bytes[at] == 0) ++at;
  if (at + 1 >= bytes.size() || bytes[at] != 0x11) return std::nullopt;
  const unsigned char version = bytes[at + 1];
  const bool known = version == 1 || (version == 2 && at + 2 < bytes.size() && bytes[at + 2] == 0xFF);
  if (!known) return std::nullopt;
  return PictFrame{right - left, bottom - top};
}

PictStatus pictVerdictFromFrame(std::span<const unsigned char> bytes) {
  if (bytes.size() > kPictMaxFileBytes) return PictStatus::TooLarge;
  const auto frame = readPictFrame(bytes);
  if (!frame) return PictStatus::NotPict;
  if (!pictSizeAllowed(frame->width, frame->height)) return PictStatus::TooLarge;
  return PictStatus::Ok;
}

}  // namespace torvek
