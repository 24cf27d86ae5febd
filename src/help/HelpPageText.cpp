/*
 * Splits a help text file into keyed sections and joins each section's lines into one string. The
 * lines are views into the file and are copied into the map only at each heading and at the end,
 * so the file must outlive parse but not the result.
 */
#include "help/HelpPageText.h"

#include <vector>

namespace torvek {
namespace {

constexpr std::string_view kHeading = "@@ ";

// The vector is trimmed in place, which is harmless because finish clears it right afterwards.
std::string joinLines(std::vector<std::string_view>& lines) {
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace

HelpPageText HelpPageText::parse(std::string_view file) {
  HelpPageText page;
  std::string currentKey;
  bool inSection = false;
  std::vector<std::string_view> lines;
  // Nothing is stored before the first heading. A key that is headed twice keeps the text of its
  // later section.
  auto finish = [&] {
    if (inSection) page.texts_[currentKey] = joinLines(lines);
    lines.clear();
  };
  size_t start = 0;
  while (start < file.size()) {
    size_t end = file.find('\n', start);
    if (end == std::string_view::npos) end = file.size();
    std::string_view line = file.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    // A heading must begin with exactly "@@ "; only trailing spaces and tabs are cut from the key,
    // so "@@ caption  " gives "caption", while leading blanks stay part of the key.
    if (line.substr(0, kHeading.size()) == kHeading) {
      finish();
      std::string_view key = line.substr(kHeading.size());
      while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
      currentKey = std::string(key);
      inSection = true;
    } else if (inSection) {
      lines.push_back(line);
    }
  }
  // The last section has no heading after it, so it is stored here.
  finish();
  return page;
}

const std::string& HelpPageText::text(const std::string& key) const {
  // A static empty string, so the returned reference stays valid for keys that are missing.
  static const std::string none;
  const auto it = texts_.find(key);
  return it == texts_.end() ? none : it->second;
}

const std::string& HelpPageText::text(const std::string& name, int32_t index) const {
  return text(key(name, index));
}

// key("StaticTextBTD", 2) gives "StaticTextBTD(2)"; any negative index gives the name alone.
std::string HelpPageText::key(const std::string& name, int32_t index) {
  return index < 0 ? name : name + "(" + std::to_string(index) + ")";
}

}  // namespace torvek
