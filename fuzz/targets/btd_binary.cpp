// The binary BTD reader (both slot counts) and the detection of a BTD's
// form: fields stay within their sizes, and what is read, written and read
// again comes back as the writer promises, detected as the form written.

#include "btd/BTDBinaryForm.h"
#include "btd/BTDFormat.h"
#include "support/FuzzSupport.h"

using namespace torvek;

namespace {

std::string cut(const std::string& text, size_t size) { return text.substr(0, size - 1); }

void checkField(const std::string& text, size_t size, const char* what) {
  FUZZ_CHECK(text.size() <= size, std::string(what) + " longer than its field");
  FUZZ_CHECK(text.find('\0') == std::string::npos, std::string(what) + " holds a zero byte");
}

// What the writer promises to keep of an image: names cut to leave one NUL,
// every slot written, an empty briefing as three blanks.
BTDBinaryImage asWritten(const BTDBinaryImage& image, int slots) {
  BTDBinaryImage out = image;
  out.hasData = true;
  out.hasIndex = true;
  out.records.resize(size_t(slots));
  for (auto& r : out.records) r.name = cut(r.name, kBTDNameSize);
  out.mapName = cut(out.mapName, kBTDMapNameSize);
  out.briefingAllied = image.briefingAllied.empty() ? "   " : cut(image.briefingAllied, kBTDBriefingSize);
  out.briefingAxis = image.briefingAxis.empty() ? "   " : cut(image.briefingAxis, kBTDBriefingSize);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  const int32_t type = btdTypeOfStart(bytes, size);
  FUZZ_CHECK(type == kBTDTypeUnknown || type == kBTDTypeCC4 || type == kBTDTypeCC5 || type == kBTDTypeText,
             "unknown form code " + std::to_string(type));

  for (const int32_t gameType : {kBTDTypeCC4, kBTDTypeCC5}) {
    const int slots = btdSlotsOfType(gameType);
    BTDBinaryImage image;
    {
      fuzz::AllocationMeter meter;
      auto in = BinaryReader::fromBytes(bytes);
      image = readBTDBinary(*in, gameType);
      meter.check(size, {});
    }
    FUZZ_CHECK(image.hasData == (size > 0), "data seen in an empty file or missed in a full one");
    FUZZ_CHECK(image.hasIndex == (size > 4), "map index read without its byte");
    FUZZ_CHECK(image.mapIndex >= 0 && image.mapIndex <= 255, "map index outside a byte");
    FUZZ_CHECK(image.records.size() <= size_t(slots), "more records than slots");
    for (const auto& r : image.records) {
      checkField(r.name, kBTDNameSize, "a VL name");
      FUZZ_CHECK(r.xDeploy >= 0 && r.xDeploy <= 255 && r.yDeploy >= 0 && r.yDeploy <= 255 && r.value >= 0 &&
                     r.value <= 255 && r.exitToMap >= -128 && r.exitToMap <= 127,
                 "a VL number outside its byte");
    }
    checkField(image.mapName, kBTDMapNameSize, "the map name");
    checkField(image.briefingAllied, kBTDBriefingSize, "the Allied briefing");
    checkField(image.briefingAxis, kBTDBriefingSize, "the Axis briefing");

    // Written and read again.
    const std::string written = encodeBTDBinary(image, gameType);
    FUZZ_CHECK(written.size() == (gameType == kBTDTypeCC4 ? kBTDSizeCC4 : kBTDSizeCC5), "written size is off");
    FUZZ_CHECK(btdTypeOfStart(written, written.size()) == gameType, "the written file is detected as another form");
    auto in = BinaryReader::fromBytes(written);
    const BTDBinaryImage back = readBTDBinary(*in, gameType);
    FUZZ_CHECK(back == asWritten(image, slots), "what was written reads back otherwise");
    FUZZ_CHECK(encodeBTDBinary(back, gameType) == written, "writing what was read back gives other bytes");
  }
  return 0;
}
