/*
 * Writes and reads the picture decoder's answer, and turns a finished decoder run into what the
 * editor shows. pictureReplyHead builds the 20-byte head the decoder sends before any pixels.
 * readPictureReply checks every field of an answer against the layout and the size limits.
 * judgePictureDecoderRun first asks decoderRunTrouble about the run itself and only then reads its
 * answer. A reply's pixels are a view into the answer's bytes, not a copy.
 */
#include "pictures/PictureReply.h"

#include <algorithm>

#include "core/BinaryStream.h"
#include "files/FileProblem.h"
#include "pictures/PictureLimits.h"

namespace torvek {
namespace {

constexpr char kMagic[4] = {'T', 'Q', 'R', '1'};

// Lowest byte first, as the layout's little-endian numbers need: 640 (0x280) is written 80 02 00
// 00.
void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string pictureReplyHead(PictureStatus status, uint32_t width, uint32_t height, bool alpha,
                             const std::string& text) {
  const bool ok = status == PictureStatus::Ok;
  // An Ok head carries no text, since the reader refuses text given with a picture; a 5000-byte
  // reason is cut to 4096.
  const size_t textLength = ok ? 0 : std::min(text.size(), kPictureReplyMaxText);
  std::string out(kMagic, sizeof kMagic);
  out.push_back(static_cast<char>(status));
  // Alpha is set only with Ok, matching the reader, which refuses alpha on any other status.
  out.push_back(static_cast<char>(ok && alpha ? 1 : 0));
  out.append(2, '\0');
  putU32(out, width);
  putU32(out, height);
  putU32(out, static_cast<uint32_t>(textLength));
  out.append(text, 0, textLength);
  return out;
}

// 20 head bytes plus 2^26 pixels of 4 bytes, 268435476 in all; text never comes with pixels, so a
// refusal's answer is far shorter.
uint64_t pictureReplyMaxBytes() { return kPictureReplyHeadBytes + uint64_t(kMaxPicturePixels) * 4; }

std::optional<PictureReply> readPictureReply(std::span<const unsigned char> bytes) {
  if (bytes.size() < kPictureReplyHeadBytes || !std::equal(kMagic, kMagic + 4, bytes.begin())) return std::nullopt;
  if (bytes[4] > static_cast<unsigned char>(PictureStatus::Unlimited) || bytes[5] > 1 || bytes[6] != 0 ||
      bytes[7] != 0)
    return std::nullopt;
  PictureReply reply;
  reply.status = static_cast<PictureStatus>(bytes[4]);
  reply.alpha = bytes[5] == 1;
  const uint32_t width = loadU32LE(bytes.data() + 8);
  const uint32_t height = loadU32LE(bytes.data() + 12);
  const uint32_t textLength = loadU32LE(bytes.data() + 16);
  const bool ok = reply.status == PictureStatus::Ok;
  // Only Ok and TooLarge answers give a size; every other status must give 0 x 0.
  const bool sized = ok || reply.status == PictureStatus::TooLarge;
  if (textLength > (ok ? 0 : kPictureReplyMaxText) || (reply.alpha && !ok)) return std::nullopt;
  if (!sized && (width != 0 || height != 0)) return std::nullopt;
  // Ok must be within the limits and TooLarge over them; the INT32_MAX bound lets both sides fit
  // the int32_t fields.
  if (sized && (width > uint32_t(INT32_MAX) || height > uint32_t(INT32_MAX) ||
                pictureSizeAllowed(width, height) != ok))
    return std::nullopt;
  // Within the limits when there are pixels, so the product cannot overflow.
  const uint64_t pixelBytes = ok ? uint64_t(width) * height * 4 : 0;
  // The length must match exactly, so bytes missing or left over refuse the answer.
  if (bytes.size() != kPictureReplyHeadBytes + textLength + pixelBytes) return std::nullopt;
  reply.width = static_cast<int32_t>(width);
  reply.height = static_cast<int32_t>(height);
  reply.text.assign(reinterpret_cast<const char*>(bytes.data() + kPictureReplyHeadBytes), textLength);
  reply.pixels = bytes.subspan(kPictureReplyHeadBytes + textLength);
  return reply;
}

PictureDecoding judgePictureDecoderRun(const DecoderRun& run) {
  PictureDecoding out;
  if (run.end == DecoderRun::End::Cancelled) {
    out.cancelled = true;
    return out;
  }
  // Trouble with the run itself comes before its answer is read.
  out.why = decoderRunTrouble(run, kPictureDecoder);
  if (!out.why.empty()) return out;
  const std::optional<PictureReply> reply = readPictureReply(run.answer->bytes());
  if (!reply) {
    out.why = decoderAnswerUnreadable(kPictureDecoder);
    return out;
  }
  switch (reply->status) {
    case PictureStatus::Ok:
      out.picture = reply;
      break;
    case PictureStatus::TooLarge:
      out.tooLarge = reply;
      break;
    case PictureStatus::Damaged:
      out.damaged = true;
      out.why = "the file is damaged";
      break;
    case PictureStatus::Unreadable:
      out.why = fileProblemText(FileProblem::Unreadable);
      // The decoder's text is outside input, so it passes through printable before it is shown.
      if (!reply->text.empty()) out.why += " (" + printable(reply->text) + ")";
      break;
    case PictureStatus::Unlimited:
      out.why = decoderUnlimited(kPictureDecoder, reply->text);
      break;
  }
  return out;
}

}  // namespace torvek
