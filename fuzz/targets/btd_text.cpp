// The text BTD reader in every line-end mode: values hold no field or line
// break, the VL count stays within its limit, and what is read, written and
// read again comes back the same and is still detected as a text BTD.

#include "btd/BTDFormat.h"
#include "btd/BTDTextForm.h"
#include "core/TextLines.h"
#include "support/FuzzSupport.h"

using namespace torvek;

namespace {

void checkValue(const std::string& value, bool mayBeEmpty, const char* what) {
  FUZZ_CHECK(value.find_first_of("\t\r\n") == std::string::npos,
             std::string(what) + " holds a TAB or line break: " + fuzz::shown(value));
  FUZZ_CHECK(mayBeEmpty || !value.empty(), std::string(what) + " is empty");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  const int32_t detected = determineEolMode(bytes);
  FUZZ_CHECK(detected == kEolNone || detected == kEolLF || detected == kEolCR || detected == kEolCRLF,
             "unknown line-end mode");
  const bool isText = btdTypeOfStart(bytes, size) == kBTDTypeText;

  // The mode the file's line ends give, and one other that the input's
  // length picks, so that every mode meets every kind of file.
  static constexpr int32_t kModes[] = {kEolLF, kEolCR, kEolCRLF, kEolNone};
  for (const int32_t mode : {detected, kModes[size % 4]}) {
    BTDTextImage image;
    {
      fuzz::AllocationMeter meter;
      auto in = BinaryReader::fromBytes(bytes);
      image = readBTDText(*in, mode);
      meter.check(size, {});
    }
    FUZZ_CHECK(image.hasData == (size > 0), "data seen in an empty file or missed in a full one");
    FUZZ_CHECK(image.vls.size() <= size_t(kBTDMaxVLs), "more VLs than the record holds");
    checkValue(image.version, true, "the version");
    checkValue(image.indexText, true, "the map index");
    checkValue(image.mapName, true, "the map name");
    checkValue(image.briefingAllied, true, "the Allied briefing");
    checkValue(image.briefingAxis, true, "the Axis briefing");
    for (const auto& fields : image.vls) {
      FUZZ_CHECK(fields.size() <= 5, "a VL line with more than five fields");
      for (const auto& f : fields) checkValue(f, false, "a VL field");
    }

    // Written and read again.
    const std::string written = encodeBTDText(image);
    FUZZ_CHECK(determineEolMode(written) == kEolCRLF, "the written file does not end its lines with CR LF");
    auto in = BinaryReader::fromBytes(written);
    const BTDTextImage back = readBTDText(*in, kEolCRLF);
    BTDTextImage expected = image;
    expected.hasData = true;  // even an empty file is written as its seven lines
    FUZZ_CHECK(back == expected, "what was written reads back otherwise");
    FUZZ_CHECK(encodeBTDText(back) == written, "writing what was read back gives other bytes");
    // The written file is a text BTD again when its version line marks it
    // as one: empty, or beginning with "1999". (A file that was detected by
    // its four leading TABs and holds another version is not: the form has
    // no other mark.)
    if (isText && mode == detected) {
      const bool marked = image.version.empty() || image.version.starts_with("1999");
      FUZZ_CHECK((btdTypeOfStart(written, written.size()) == kBTDTypeText) == marked,
                 "the written file's form is not what its version says: " + fuzz::shown(written.substr(0, 40)));
    }
  }
  return 0;
}
