// The preferences file reader: whatever the file holds, the settings it
// leaves are ones the writer writes and the reader reads back unchanged, and
// the recent-file lists keep their invariants.

#include <set>

#include "core/PreferencesFile.h"
#include "core/Settings.h"
#include "support/FuzzSupport.h"

using namespace torvek;

namespace {

std::string firstDifference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const size_t line = a.rfind('\n', i);
  const size_t from = line == std::string::npos ? 0 : line + 1;
  return "first written " + fuzz::shown(a.substr(from, 120)) + ", then " + fuzz::shown(b.substr(from, 120));
}

void checkRecentLists(const Settings& s) {
  for (int k = 0; k < kRecentKindCount; ++k) {
    const auto kind = static_cast<RecentKind>(k);
    const RecentList& list = s.recentList(kind);
    const int used = usedRecentSlots(list);
    std::set<std::string> seen;
    for (int i = 0; i < kRecentSlots; ++i) {
      FUZZ_CHECK(list[size_t(i)].empty() == (i >= used), "recent list " + std::to_string(k) + " is not packed");
      if (i < used) FUZZ_CHECK(seen.insert(list[size_t(i)]).second, "recent list holds a path twice");
    }
    FUZZ_CHECK(s.recentCount(kind) >= used, "recent count below the paths held");
    FUZZ_CHECK((s.recentCount(kind) == 0) == (used == 0), "recent count and list disagree on emptiness");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Copies of the defaults made once: giving every setting its default anew
  // for each input cost more than reading most inputs.
  Settings first = fuzz::defaultSettings();
  {
    fuzz::AllocationMeter meter;
    readPreferencesText(first, fuzz::bytesOf(data, size));
    meter.check(size, {});
  }
  checkRecentLists(first);

  // Written and read again, every setting comes back as it was.
  const std::string written = preferencesFileText(first);
  Settings second = fuzz::defaultSettings();
  // The reader takes this one only from a file of another version, and the
  // writer stamps its own.
  second.gPrefWindowHeight = first.gPrefWindowHeight;
  const PreferencesReadResult again = readPreferencesText(second, written);
  FUZZ_CHECK(again.status == PreferencesReadStatus::Read, "the written file did not read as ours");
  std::string rejected;
  for (const auto& key : again.rejectedKeys) rejected += key + " ";
  FUZZ_CHECK(again.rejectedKeys.empty(), "the reader refused entries the writer wrote: " + rejected);
  const std::string rewritten = preferencesFileText(second);
  FUZZ_CHECK(rewritten == written, firstDifference(written, rewritten));
  return 0;
}
