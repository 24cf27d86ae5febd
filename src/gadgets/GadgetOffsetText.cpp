#include "gadgets/GadgetOffsetText.h"

#include "archivetools/ArchiveNames.h"

namespace torvek {

std::string gadgetOffsetText(int32_t tableOffset) { return hexText(tableOffset) + "h"; }

std::optional<uint32_t> gadgetOffsetFromText(std::string_view text) {
  if (text.size() < 2 || text.back() != 'h') return std::nullopt;
  const std::string_view digits = text.substr(0, text.size() - 1);
  uint64_t value = 0;
  for (char c : digits) {
    const int d = hexDigitValue(c);
    if (d < 0) return std::nullopt;
    value = (value << 4) | static_cast<uint64_t>(d);
    // Checked per digit, so leading zeros pass and no shift ever overflows.
    if (value > UINT32_MAX) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

}  // namespace torvek
