/*
 * Splits a text BTD line on TABs and drops the empty fields, so runs of TABs act as one separator;
 * the first-value and count helpers build on that split.
 */
#include "btd/BTDLines.h"

#include "core/TextNumbers.h"

namespace torvek {

std::string btdFirstValueOfLine(std::string_view line) {
  auto fields = btdNonEmptyFields(line, 1);
  return fields.empty() ? std::string() : std::move(fields.front());
}

std::vector<std::string> btdNonEmptyFields(std::string_view line, size_t max) {
  std::vector<std::string> out;
  size_t start = 0;
  // The last field after the final TAB is taken too: "a\t\tb" gives {"a","b"}.
  while (out.size() < max && start <= line.size()) {
    size_t end = line.find('\t', start);
    if (end == std::string_view::npos) end = line.size();
    if (end > start) out.emplace_back(line.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

int32_t btdCountOfLine(std::string_view line) { return textToInt32(btdFirstValueOfLine(line)); }

}  // namespace torvek
