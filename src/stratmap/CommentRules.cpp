/*
 * Performs case-insensitive ASCII tests on comment lines of StratMap.txt. One searches for
 * "SENAME" anywhere in a line's first 12 characters. The other is a prefix test for "# AXIS",
 * which the first-gadget rule combines with a non-empty block.
 */
#include "stratmap/CommentRules.h"

namespace torvek {
namespace {

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view leftPart(std::string_view text, size_t count) { return text.substr(0, count); }

}  // namespace

bool marksSenameBlock(std::string_view line) {
  // leftPart clamps to the line's length, so a shorter line is searched whole. The word must lie
  // entirely within the first 12 characters.
  std::string_view head = leftPart(line, 12);
  constexpr std::string_view kWord = "SENAME";
  for (size_t i = 0; i + kWord.size() <= head.size(); ++i) {
    bool match = true;
    for (size_t k = 0; k < kWord.size() && match; ++k) match = upperAscii(head[i + k]) == kWord[k];
    if (match) return true;
  }
  return false;
}

bool beginsWithAxis(std::string_view line) {
  constexpr std::string_view kWord = "# AXIS";
  if (line.size() < kWord.size()) return false;
  for (size_t k = 0; k < kWord.size(); ++k)
    if (upperAscii(line[k]) != kWord[k]) return false;
  return true;
}

bool isFirstGadgetComment(std::string_view block5, std::string_view line) {
  return !block5.empty() && beginsWithAxis(line);
}

}  // namespace torvek
