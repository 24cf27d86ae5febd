// The editor's reader of the PICT decoder's answer: whatever a failed or
// foreign decoder writes, an answer is taken only when it is whole and
// within the limits, it is read without copying the pixels, and what is
// taken, written again as the decoder writes it, gives the same bytes (each
// pixel opaque). The editor's judgement of a run agrees with the reader.

#include "pictures/PictDecoderRun.h"
#include "pictures/PictReply.h"
#include "support/FuzzSupport.h"

using namespace torvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  std::optional<PictReply> reply;
  {
    // The text at most is copied.
    fuzz::AllocationMeter meter;
    reply = readPictReply(fuzz::spanOf(bytes));
    meter.check(size, {.perByte = 1, .fixed = 1024});
  }
  DecoderRun run;
  run.answer = DecoderAnswer::of(bytes);
  const PictDecoding judged = judgePictDecoderRun(run);
  FUZZ_CHECK(!judged.cancelled, "an answer was taken for a cancelled run");
  if (!reply) {
    FUZZ_CHECK(!judged.picture && !judged.why.empty(), "no answer, yet no reason");
    return 0;
  }
  const bool ok = reply->status == PictStatus::Ok;
  FUZZ_CHECK(reply->status <= PictStatus::Unlimited, "an unknown status was taken");
  FUZZ_CHECK(reply->text.size() <= kPictReplyMaxText, "a text over the limit was taken");
  if (ok) {
    FUZZ_CHECK(pictSizeAllowed(reply->width, reply->height), "a picture over the limits was taken");
    FUZZ_CHECK(reply->pixels.size() == size_t(reply->width) * size_t(reply->height) * 4,
               "the pixels do not match the size");
    FUZZ_CHECK(reply->text.empty(), "a picture came with a text");
    FUZZ_CHECK(reply->pixels.data() + reply->pixels.size() == fuzz::spanOf(bytes).data() + size,
               "the pixels are not the answer's last bytes");
  } else {
    FUZZ_CHECK(reply->width == 0 && reply->height == 0 && reply->pixels.empty(), "a refusal came with a picture");
  }
  FUZZ_CHECK(judged.picture.has_value() == ok && judged.why.empty() == ok, "the judgement differs from the answer");

  PictPicture again;
  again.status = reply->status;
  again.detail = reply->text;
  if (ok) {
    again.picture.width = reply->width;
    again.picture.height = reply->height;
    again.picture.pixels.resize(size_t(reply->width) * size_t(reply->height));
    for (size_t i = 0; i < again.picture.pixels.size(); ++i) again.picture.pixels[i] = reply->pixel(i);
  }
  // Written again, each pixel's top byte is FF (the reader leaves it out).
  std::string opaque = bytes;
  for (size_t i = 3; ok && i < reply->pixels.size(); i += 4) opaque[kPictReplyHeadBytes + i] = '\xFF';
  FUZZ_CHECK(pictReplyBytes(again) == opaque, "the answer written again differs");
  return 0;
}
