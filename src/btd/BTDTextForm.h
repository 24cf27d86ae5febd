#pragma once
// The text BTD form of CC:WaR, CC:TLD and CC:LSA as plain data: seven kinds
// of line, the VL lines TAB-separated. Both the headless model and the BTD
// window read and write through these.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BinaryStream.h"

namespace torvek {

// At most this many VLs come from one file (slots 0 to 254 of the record).
constexpr int32_t kBTDMaxVLs = 255;
// The fields a VL line keeps: name, points, Mega-X, Mega-Y, exit code.
inline constexpr size_t kBTDTextVLFields = 5;

struct BTDTextImage {
  // False when the file held no byte at all; nothing else is then set.
  bool hasData = false;
  // Each one-value line holds its first non-empty TAB field; a line the file
  // does not reach reads as "".
  std::string version;
  std::string indexText;
  // The VL lines read, each as its non-empty TAB fields in order (at most
  // five: name, points, Mega-X, Mega-Y, exit code). Written back joined by
  // TAB; the writer's count line is the number of these.
  std::vector<std::vector<std::string>> vls;
  std::string mapName;
  std::string briefingAllied;
  std::string briefingAxis;

  bool operator==(const BTDTextImage&) const = default;
};

// Reads the text form in line-end mode `mode`. The count line gives the
// number of VL lines to read, but never more than maxVLs nor more than the
// data holds: vls.size() is the number of VL lines actually read.
BTDTextImage readBTDText(BinaryReader& in, int32_t mode, int32_t maxVLs = kBTDMaxVLs);
// The same from bytes in memory.
BTDTextImage readBTDText(std::string_view bytes, int32_t mode, int32_t maxVLs = kBTDMaxVLs);

// The bytes of a text BTD: every line, the last included, ends with CR LF;
// line 3 is vls.size(). Texts go out as their bytes, except that a line break
// inside a value (CR LF, CR or LF) and a TAB each become one blank: the form
// has no way to hold them, and writing them would shift every later line or
// field. For the same reason an empty VL field is written as one blank (the
// reader skips empty fields). hasData is not looked at.
std::string encodeBTDText(const BTDTextImage& image);

// encodeBTDText written through the safe-save helper. False, with the reason
// in *error, when the target is refused or the write fails; the previous file
// is then untouched.
bool writeBTDTextFile(const std::string& path, const BTDTextImage& image, std::string* error = nullptr);

// Encloses a briefing in double quotes for the text form, adding only the
// quote that is missing at either end; "" becomes a single double quote.
std::string AddQuotationMarksToBriefing(const std::string& text);

}  // namespace torvek
