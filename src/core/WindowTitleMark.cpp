/*
 * Tests for the mark by comparing the title's last bytes with it and adds or strips it; a title
 * already in the requested state comes back unchanged, so repeated calls change nothing.
 */
#include "core/WindowTitleMark.h"

#include <cstring>

namespace torvek {

bool titleHasModifiedMark(const std::string& title) {
  const size_t n = std::strlen(kModifiedMark);
  return title.size() >= n && title.compare(title.size() - n, n, kModifiedMark) == 0;
}

std::string titleWithModifiedMark(const std::string& title, bool modified) {
  const bool marked = titleHasModifiedMark(title);
  if (modified && !marked) return title + kModifiedMark;
  if (!modified && marked) return title.substr(0, title.size() - std::strlen(kModifiedMark));
  return title;
}

}  // namespace torvek
