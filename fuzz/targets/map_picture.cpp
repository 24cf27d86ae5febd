// The map-picture reader (BGM, OVM, MMM): its verdict follows from the
// header and the file's length as the layout gives them, the user is asked
// for the map type exactly when the found one is not the expected one, and
// an accepted picture has every pixel decoded in the chosen byte order.
//
// The input's first three bytes choose the extension, the expected type and
// the user's answer; the rest is the file.

#include <cctype>

#include "pictures/MapPicture.h"
#include "pictures/PictureLimits.h"
#include "support/FuzzSupport.h"
#include "support/PixelReference.h"

using namespace torvek;

namespace {

const char* const kExtensions[] = {".BGM", ".OVM", ".MMM", ".bgm"};

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InputTaker take(data, size);
  const std::string extension = kExtensions[take.byte() % 4];
  const int32_t expectedType = take.flag() ? kMapTypeCC2 : kMapTypeCC3;
  const int32_t answer = take.byte() % 4;  // 2 and 3 choose, 0 and 1 cancel
  const std::string bytes = take.rest();
  const size_t length = bytes.size();

  bool asked = false;
  MapPicture picture;
  {
    fuzz::AllocationMeter meter;
    picture = decodeMapPicture(fuzz::spanOf(bytes), extension, expectedType, [&](int32_t found) {
      asked = true;
      FUZZ_CHECK(found != expectedType, "asked although the found type is the expected one");
      return answer;
    });
    meter.check(size, {});
  }

  // The verdict, step by step as the layout has it.
  MapPictureStatus expected = MapPictureStatus::Ok;
  int32_t found = kMapTypeCC3;
  int32_t type = kMapTypeCC3;
  if (length == 0) {
    expected = MapPictureStatus::Empty;
  } else if (length <= 4) {
    expected = MapPictureStatus::ShortHeader;
  } else {
    const auto word = [&](size_t at) {
      return at + 2 <= length ? (static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]))
                              : (at < length ? static_cast<unsigned char>(bytes[at]) << 8 : 0);
    };
    const int first = word(4);
    const int second = length > 6 ? word(6) : 0;
    found = (first == 1 || first == 2) && second == 0 ? kMapTypeCC2 : kMapTypeCC3;
    type = found;
    if (found != expectedType) type = answer;
    if (type != kMapTypeCC2 && type != kMapTypeCC3) {
      expected = MapPictureStatus::Cancelled;
    } else if (length < 16) {
      expected = MapPictureStatus::ShortHeader;
    } else {
      const int32_t w = fuzz::int32At(bytes, 8, type == kMapTypeCC2);
      const int32_t h = fuzz::int32At(bytes, 12, type == kMapTypeCC2);
      if (!pictureSizeAllowed(w, h)) {
        expected = MapPictureStatus::BadSize;
      } else if (uint64_t(w) * uint64_t(h) * 2 > length - 16) {
        expected = MapPictureStatus::TooFewData;
      }
    }
  }
  FUZZ_CHECK(picture.status == expected, "verdict " + std::to_string(int(picture.status)) + ", expected " +
                                             std::to_string(int(expected)));
  FUZZ_CHECK(asked == (length > 4 && found != expectedType), "asked for the map type when not needed, or not asked");
  if (length > 0) {
    FUZZ_CHECK(picture.probe.magic == bytes.substr(0, 4), "the magic is misread");
    FUZZ_CHECK(picture.probe.magicWarning == (upper(extension) == ".BGM" && upper(picture.probe.magic) != "MAPI"),
               "the magic warning is wrong");
  }
  const bool quiet = picture.status == MapPictureStatus::Ok || picture.status == MapPictureStatus::Cancelled;
  FUZZ_CHECK(mapPictureMessage(MapPictureRead{picture.status}, "m.BGM").empty() == quiet,
             "a message missing or out of place");
  if (picture.status != MapPictureStatus::Ok) {
    FUZZ_CHECK(picture.picture.pixels.empty() && picture.picture.width == 0, "a refused file left a picture");
    return 0;
  }
  FUZZ_CHECK(picture.mapType == type, "read with another type than chosen");
  const size_t w = size_t(fuzz::int32At(bytes, 8, type == kMapTypeCC2));
  const size_t h = size_t(fuzz::int32At(bytes, 12, type == kMapTypeCC2));
  FUZZ_CHECK(picture.picture.width == int32_t(w) && picture.picture.height == int32_t(h) && picture.picture.valid(),
             "the picture has another size than the header");
  for (size_t p = 0; p < w * h; ++p) {
    FUZZ_CHECK(picture.picture.pixels[p] ==
                   fuzz::referencePixel(bytes, 16 + 2 * p, type == kMapTypeCC2, WhiteRule::WhiteRespecting),
               "pixel " + std::to_string(p) + " decoded otherwise");
  }
  return 0;
}
