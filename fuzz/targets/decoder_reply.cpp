// The editor's reader of a decoder's answer, one layout for both decoder
// programs: whatever a failed or foreign decoder writes, an answer is taken
// only when it is whole, of a status the program answers with and within
// its limits; it is read without copying the rows; and what is taken,
// written again as the decoders write it, gives the same bytes. The editor's
// judgement of a run agrees with the reader.

#include "decoderprocess/DecoderReply.h"
#include "pictures/PictureDecoders.h"
#include "support/DecoderAnswers.h"
#include "support/FuzzSupport.h"

using namespace torvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  for (const DecoderProgram* program : {&kPictDecoder, &kPictureDecoder}) {
    std::optional<DecoderReply> reply;
    {
      // The text at most is copied.
      fuzz::AllocationMeter meter;
      reply = readDecoderReply(fuzz::spanOf(bytes), *program);
      meter.check(size, {.perByte = 1, .fixed = 1024});
    }
    DecoderRun run;
    run.answer = test::decoderAnswer(bytes);
    FUZZ_CHECK(run.answer, "no memory file for the answer");
    const PictureDecoding judged = judgeDecoderRun(run, *program);
    FUZZ_CHECK(!judged.cancelled, "an answer was taken for a cancelled run");
    if (!reply) {
      FUZZ_CHECK(!judged.picture && !judged.tooLarge && !judged.why.empty(), "no answer, yet no reason");
      continue;
    }
    const bool ok = reply->status == DecoderStatus::Ok;
    FUZZ_CHECK(program->answers(reply->status), "a status the program does not answer with was taken");
    FUZZ_CHECK(reply->text.size() <= kDecoderReplyMaxText, "a text over the limit was taken");
    FUZZ_CHECK(ok == (reply->format != PixelFormat::None), "a picture without a format, or a refusal with one");
    if (ok) {
      FUZZ_CHECK(program->sizeAllowed(reply->width, reply->height), "a picture over the limits was taken");
      const bool wide = reply->format == PixelFormat::Rgb32 || reply->format == PixelFormat::Argb32;
      FUZZ_CHECK(reply->rowBytes >= uint64_t(reply->width) * (wide ? 4 : 1) && reply->rowBytes % 4 == 0,
                 "rows shorter than their pixels, or off a 4-byte boundary");
      FUZZ_CHECK(reply->rows.size() == reply->rowBytes * uint64_t(reply->height), "the rows do not match the size");
      FUZZ_CHECK(reply->colours.size() == (reply->format == PixelFormat::Indexed8 ? kDecoderReplyColours * 4 : 0),
                 "a colour table where none belongs, or part of one");
      FUZZ_CHECK(reply->text.empty(), "a picture came with a text");
      FUZZ_CHECK(reply->rows.data() + reply->rows.size() == fuzz::spanOf(bytes).data() + size,
                 "the rows are not the answer's last bytes");
      // Every pixel names a colour there is.
      (void)reply->colourAt(reply->width - 1, reply->height - 1);
    } else {
      FUZZ_CHECK(reply->rows.empty() && reply->colours.empty(), "a refusal came with pixels");
      if (reply->status == DecoderStatus::TooLarge) {
        FUZZ_CHECK(!program->sizeAllowed(reply->width, reply->height), "a size within the limits was refused");
      } else {
        FUZZ_CHECK(reply->width == 0 && reply->height == 0, "a refusal came with a size");
      }
    }
    FUZZ_CHECK(judged.picture.has_value() == ok, "the judgement differs from the answer");
    FUZZ_CHECK(judged.tooLarge.has_value() == (reply->status == DecoderStatus::TooLarge),
               "the judgement of the size differs from the answer");
    FUZZ_CHECK(judged.why.empty() == (ok || reply->status == DecoderStatus::TooLarge),
               "the judgement gives no reason for a refusal");

    std::string again = decoderReplyHead(reply->status, reply->format, uint32_t(reply->width),
                                         uint32_t(reply->height), reply->text);
    again.append(reinterpret_cast<const char*>(reply->colours.data()), reply->colours.size());
    again.append(reinterpret_cast<const char*>(reply->rows.data()), reply->rows.size());
    FUZZ_CHECK(again == bytes, "the answer written again differs");
  }
  return 0;
}
