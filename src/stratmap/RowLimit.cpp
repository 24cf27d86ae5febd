/*
 * Words the row limit for messages and tells whether adding rows to a list would pass it.
 */
#include "stratmap/RowLimit.h"

#include "stratmap/StratMapDocument.h"
#include "stratmap/StratMapReader.h"

namespace torvek {

std::string rowLimitSentence() {
  return "a StratMap.txt holds at most " + std::to_string(kStratMapMaxRows) + " rows in a list";
}

std::optional<std::string> rowLimitProblem(const StratMapDocument& doc, SmList list, int64_t added) {
  // The count is widened to 64 bits before the sum, so it cannot overflow. A net removal or no
  // change (added <= 0) is never refused, even by a list already over the limit.
  const int64_t after = int64_t{doc.list(list).ListCount()} + added;
  if (added <= 0 || after <= kStratMapMaxRows) return std::nullopt;
  return "the " + std::string(listDisplayName(list)) + " would have " + std::to_string(after) +
         " rows; " + rowLimitSentence() + ".";
}

}  // namespace torvek
