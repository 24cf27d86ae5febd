#include "core/RecentFiles.h"

#include <limits>

namespace torvek {

void addToRecentList(RecentList& list, int32_t& count, std::string path) {
  if (path.empty()) return;
  int found = -1;
  for (int i = 0; i < kRecentSlots; ++i) {
    if (list[i] == path) {
      found = i;
      break;
    }
  }
  // Shift slots [0, last) one place back; slot `last` is overwritten.
  const int last = found >= 0 ? found : kRecentSlots - 1;
  for (int i = last; i > 0; --i) list[i] = std::move(list[i - 1]);
  list[0] = std::move(path);
  if (found < 0 && count < std::numeric_limits<int32_t>::max()) {
    // A caller that broke the invariant (count below the used slots) is put right.
    count = count < 0 ? 1 : count + 1;
  }
  const int used = usedRecentSlots(list);
  if (count < used) count = used;
}

void emptyRecentList(RecentList& list, int32_t& count) {
  for (auto& slot : list) slot.clear();
  count = 0;
}

int usedRecentSlots(const RecentList& list) {
  int n = 0;
  while (n < kRecentSlots && !list[n].empty()) ++n;
  return n;
}

}  // namespace torvek
