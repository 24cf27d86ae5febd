// The editor's reader of the picture decoder's answer: whatever a failed or
// foreign decoder writes, an answer is taken only when it is whole and
// within the limits, it is read without copying the pixels, and what is
// taken, written again as the decoder writes it, gives the same bytes. The
// editor's judgement of a run agrees with the reader.

#include "pictures/PictureLimits.h"
#include "pictures/PictureReply.h"
#include "support/FuzzSupport.h"

using namespace torvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  std::optional<PictureReply> reply;
  {
    // The text at most is copied.
    fuzz::AllocationMeter meter;
    reply = readPictureReply(fuzz::spanOf(bytes));
    meter.check(size, {.perByte = 1, .fixed = 1024});
  }
  DecoderRun run;
  run.answer = DecoderAnswer::of(bytes);
  const PictureDecoding judged = judgePictureDecoderRun(run);
  FUZZ_CHECK(!judged.cancelled, "an answer was taken for a cancelled run");
  if (!reply) {
    FUZZ_CHECK(!judged.picture && !judged.tooLarge && !judged.why.empty(), "no answer, yet no reason");
    return 0;
  }
  const bool ok = reply->status == PictureStatus::Ok;
  FUZZ_CHECK(reply->status <= PictureStatus::Unlimited, "an unknown status was taken");
  FUZZ_CHECK(reply->text.size() <= kPictureReplyMaxText, "a text over the limit was taken");
  FUZZ_CHECK(ok || !reply->alpha, "a refusal came with alpha");
  if (ok) {
    FUZZ_CHECK(pictureSizeAllowed(reply->width, reply->height), "a picture over the limits was taken");
    FUZZ_CHECK(reply->pixels.size() == size_t(reply->width) * size_t(reply->height) * 4,
               "the pixels do not match the size");
    FUZZ_CHECK(reply->text.empty(), "a picture came with a text");
    FUZZ_CHECK(reply->pixels.data() + reply->pixels.size() == fuzz::spanOf(bytes).data() + size,
               "the pixels are not the answer's last bytes");
  } else {
    FUZZ_CHECK(reply->pixels.empty(), "a refusal came with pixels");
    if (reply->status == PictureStatus::TooLarge) {
      FUZZ_CHECK(!pictureSizeAllowed(reply->width, reply->height), "a size within the limits was refused");
    } else {
      FUZZ_CHECK(reply->width == 0 && reply->height == 0, "a refusal came with a size");
    }
  }
  FUZZ_CHECK(judged.picture.has_value() == ok, "the judgement differs from the answer");
  FUZZ_CHECK(judged.tooLarge.has_value() == (reply->status == PictureStatus::TooLarge),
             "the judgement of the size differs from the answer");

  std::string again = pictureReplyHead(reply->status, uint32_t(reply->width), uint32_t(reply->height), reply->alpha,
                                       reply->text);
  again.append(reinterpret_cast<const char*>(reply->pixels.data()), reply->pixels.size());
  FUZZ_CHECK(again == bytes, "the answer written again differs");
  return 0;
}
