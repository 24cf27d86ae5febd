#include "btd/BTDTextReadForEditing.h"

#include <vector>

#include "btd/BTDCutShort.h"
#include "btd/BTDLineFields.h"
#include "core/TextNumbers.h"

namespace torvek {

std::string btdValueTooLongReason(const std::string& what, std::optional<uint64_t> length, uint64_t maxValue) {
  const std::string limit = std::to_string(maxValue);
  return what + " is " + (length ? std::to_string(*length) : "more than " + limit) +
         " characters long; the editor reads a value of up to " + limit + " characters";
}

std::optional<BTDTextImage> readBTDTextForEditing(BinaryReader& in, int32_t maxVLs, uint64_t maxValue,
                                                  std::string* why) {
  auto fail = [why](std::string reason) -> std::optional<BTDTextImage> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  in.seek(0);
  BTDLineFields lines(in);
  BTDTextImage image;
  if (lines.atEnd()) return image;
  image.hasData = true;
  std::vector<std::string> fields;
  // The first value of the next line into *value; a line the file does not
  // reach leaves it "". False when the value is too long.
  const auto oneValue = [&](std::string* value) {
    if (lines.atEnd()) return true;
    if (!lines.next(1, maxValue, fields)) return false;
    if (!fields.empty()) *value = std::move(fields.front());
    return true;
  };
  const auto tooLong = [&](const std::string& what) { return fail(btdValueTooLongReason(what, {}, maxValue)); };
  const auto its = [](const BTDTextValue& v) { return std::string("its ") + v.name; };

  for (const BTDTextValue& v : {kBTDTextValues[0], kBTDTextValues[1]})
    if (!oneValue(&(image.*v.value))) return tooLong(its(v));
  std::optional<int32_t> count;
  if (!lines.atEnd()) {
    std::string countText;
    if (!oneValue(&countText)) return tooLong("its VL count");
    count = textToInt32(countText);
  }
  int64_t vlLines = 0;
  for (; vlLines < count.value_or(0) && !lines.atEnd(); ++vlLines) {
    // Lines beyond maxVLs are passed over, to tell a file that ends early
    // from one that holds too many.
    const size_t kept = vlLines < maxVLs ? kBTDTextVLFields : 0;
    if (!lines.next(kept, maxValue, fields))
      return tooLong("a value of its VL line " + std::to_string(vlLines + 1));
    if (kept > 0) image.vls.push_back(std::move(fields));
  }
  for (const BTDTextValue& v : {kBTDTextValues[2], kBTDTextValues[3], kBTDTextValues[4]})
    if (!oneValue(&(image.*v.value))) return tooLong(its(v));
  // A file without any line end is one line: its version.
  if (lines.sawLineEnd()) {
    if (std::string reason = btdTextLinesReason(lines.lines(), count); !reason.empty()) return fail(reason);
  }
  if (vlLines > maxVLs)
    return fail("it holds more VLs than can be edited (at most " + std::to_string(maxVLs) + ")");
  return image;
}

}  // namespace torvek
