/*
 * Reads the dialog's exit field with the shared text-number helpers and turns a refusal into a
 * message for the user.
 */
#include "btd/VLDialogRules.h"

#include <limits>

#include "btd/VictoryLocationClass.h"
#include "core/TextNumbers.h"

namespace torvek {

VLExitOfField vlExitOfDialogField(std::string_view text) {
  const std::string_view number = withoutBlanksAround(text);
  if (number.empty()) return {kExitNone, {}};
  if (const std::optional<int32_t> exit = wholeInt32(number)) return {*exit, {}};
  // Reaching the range message means wholeNumberValue accepted a text that wholeInt32 did not; it
  // quotes the trimmed text, not the raw field.
  if (!wholeNumberValue(number)) {
    return {std::nullopt,
            "The exit to map must be a whole number: the number of a map, -3 or -4 for an entry VL, or -1 (or "
            "nothing) for no exit."};
  }
  return {std::nullopt, "The exit to map " + std::string(number) +
                            " is out of range: it must be a whole number from " +
                            std::to_string(std::numeric_limits<int32_t>::min()) + " to " +
                            std::to_string(std::numeric_limits<int32_t>::max()) + "."};
}

}  // namespace torvek
