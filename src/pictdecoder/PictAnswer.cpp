/*
 * Turns a decoded PICT picture into the decoder program's reply: a frame over the limits answers
 * with its size alone, any other failure with its status and reason, and an allowed picture with
 * an Rgb32 head followed by its pixels, forced opaque.
 */
#include "pictdecoder/PictAnswer.h"

#include <cstring>

#include "decoderprocess/DecoderReply.h"

namespace torvek {

std::string pictAnswer(const PictPicture& read) {
  const PixelBuffer& p = read.picture;
  // Tested before the Ok check, so the editor learns the frame's size rather than only a reason.
  if (read.status == DecoderStatus::TooLarge) {
    return decoderReplyHead(DecoderStatus::TooLarge, PixelFormat::None, uint32_t(read.frame.width),
                            uint32_t(read.frame.height));
  }
  if (read.status != DecoderStatus::Ok) return decoderReplyHead(read.status, read.detail);
  if (!(p.valid() && pictSizeAllowed(p.width, p.height)))
    return decoderReplyHead(DecoderStatus::Refused, "the picture is larger than its limits");
  std::string out = decoderReplyHead(DecoderStatus::Ok, PixelFormat::Rgb32, uint32_t(p.width), uint32_t(p.height));
  const size_t at = out.size();
  // Four bytes a pixel after the head: a 3 by 2 picture appends 24 bytes.
  out.resize(at + p.pixels.size() * 4);
  auto* pixels = reinterpret_cast<unsigned char*>(out.data() + at);
  for (const uint32_t pixel : p.pixels) {
    // As the machine holds 0xFFRRGGBB.
    const uint32_t opaque = 0xFF000000u | pixel;
    // Copied in native byte order, so a little-endian machine writes B, G, R, then FF.
    std::memcpy(pixels, &opaque, 4);
    pixels += 4;
  }
  return out;
}

}  // namespace torvek
