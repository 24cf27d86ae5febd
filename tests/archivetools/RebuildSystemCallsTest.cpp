// What a rebuild costs for each TGA file it takes, in system calls, counted
// as strace counts them: the listing's look at the file's length, through
// the folder it lists, one open, one look at what was opened, one read (the
// file is small), one close; and for each entry folder of a ScrnGadg rebuild
// its listing and its image table. No look walks a path again. Two folders that differ only in the number of files or entry
// folders are rebuilt, so that what a run costs once drops out of the
// difference.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/syscall.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>
#include <string>

#include "archivetools/ArchiveTools.h"
#include "support/ArchiveTestData.h"
#include "support/ScriptedUi.h"
#include "support/SystemCallCounts.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

bool isOneOf(const SystemCall& call, std::initializer_list<long> numbers) {
  for (long n : numbers) {
    if (call.number == n) return true;
  }
  return false;
}

// A look at a file or folder: its kind, length or permissions.
bool isLook(const SystemCall& call) {
  return isOneOf(call, {SYS_newfstatat, SYS_fstat, SYS_statx, SYS_faccessat, SYS_faccessat2,
#ifdef SYS_stat
                        SYS_stat, SYS_lstat, SYS_access,
#endif
                       });
}

// A look that walks a path from the working folder, rather than starting at
// an open file or folder.
bool walksAPath(const SystemCall& call) {
#ifdef SYS_stat
  if (isOneOf(call, {SYS_stat, SYS_lstat, SYS_access})) return true;
#endif
  return isLook(call) && call.number != SYS_fstat && static_cast<int32_t>(call.firstArgument) == AT_FDCWD;
}

// The calls a file costs, by what they do.
struct Group {
  const char* name;
  bool (*matches)(const SystemCall&);
};
const Group kGroups[] = {
    {"opening", [](const SystemCall& c) { return isOneOf(c, {SYS_openat,
#ifdef SYS_open
                                                              SYS_open,
#endif
                                                             }); }},
    {"looking at an open file or folder", [](const SystemCall& c) { return isLook(c) && !walksAPath(c); }},
    {"looking up a path", walksAPath},
    {"changing a descriptor's flags", [](const SystemCall& c) { return c.number == SYS_fcntl; }},
    {"reading", [](const SystemCall& c) { return isOneOf(c, {SYS_pread64, SYS_read, SYS_getdents64}); }},
    {"writing", [](const SystemCall& c) { return isOneOf(c, {SYS_pwrite64, SYS_write}); }},
    {"closing", [](const SystemCall& c) { return c.number == SYS_close; }},
};

long callsOf(const std::vector<SystemCall>& calls, const Group& group) {
  long n = 0;
  for (const SystemCall& call : calls) n += group.matches(call) ? 1 : 0;
  return n;
}

struct Rebuild {
  const char* name;
  const char* unit;
  // Fills folder with n units: files or entry folders.
  void (*fill)(const std::string& folder, int n);
  void (*run)();
  // What each further unit may cost, group by group as in kGroups.
  std::map<std::string, long> perUnit;
};

TracedCalls callsOfRebuild(const Rebuild& rebuild, int units) {
  TempDir dir;
  const std::string in = dir.file("in");
  std::filesystem::create_directory(in);
  rebuild.fill(in, units);
  ScopedScriptedUi ui;
  ui.pathAnswers = {in, dir.file("new archive")};
  return systemCallsOf([&] {
    rebuild.run();
    std::error_code error;
    return ui.messages.empty() && std::filesystem::file_size(dir.file("new archive"), error) > 0 && !error;
  });
}

}  // namespace

TEST(RebuildSystemCalls, EachFileCostsOneOpenTwoLooksOneReadAndOneClose) {
  const Rebuild rebuilds[] = {
      {"CCImages", "file",
       [](const std::string& folder, int n) {
         for (int i = 0; i < n; ++i) writeFile(folder + "/f" + std::to_string(100 + i) + ".tga", toolTga(1, 1, le16(1)));
       },
       [] {
         std::string lastFolder;
         TGAtoCCImagesOrTex("CCImages.pix", lastFolder);
       },
       // The listing looks at the file through its folder.
       {{"opening", 1}, {"looking at an open file or folder", 2}, {"reading", 1}, {"closing", 1}}},
      {"ScrnGadg", "entry folder of 4 files",
       [](const std::string& folder, int n) {
         for (int e = 0; e < n; ++e) {
           const std::string entry = folder + "/" + std::to_string(1000 + e) + " E";
           std::filesystem::create_directory(entry);
           for (int i = 0; i < 4; ++i) writeFile(entry + "/Img00" + std::to_string(i) + "-9.tga", toolTga(1, 1, le16(1)));
         }
       },
       [] { GDGRebuild("GDG", true); },
       // The folder: opened, looked at, read to its end, closed; its image
       // table written in place.
       {{"opening", 1 + 4},
        {"looking at an open file or folder", 1 + 4 * 2},
        {"reading", 2 + 4},
        {"writing", 1},
        {"closing", 1 + 4}}},
  };
  constexpr int kFew = 16, kMany = 48;
  for (const Rebuild& rebuild : rebuilds) {
    SCOPED_TRACE(rebuild.name);
    const TracedCalls few = callsOfRebuild(rebuild, kFew);
    if (few.outcome == TracedCalls::Outcome::Untraceable) GTEST_SKIP() << "cannot trace a child: " << few.why;
    ASSERT_EQ(few.outcome, TracedCalls::Outcome::Traced) << "the rebuild of " << kFew << " failed: " << few.why;
    const TracedCalls many = callsOfRebuild(rebuild, kMany);
    ASSERT_EQ(many.outcome, TracedCalls::Outcome::Traced) << "the rebuild of " << kMany << " failed: " << many.why;
    const long total = static_cast<long>(many.calls.size()) - static_cast<long>(few.calls.size());
    long grouped = 0;
    for (const Group& group : kGroups) {
      const long more = callsOf(many.calls, group) - callsOf(few.calls, group);
      grouped += more;
      const auto budget = rebuild.perUnit.find(group.name);
      const long allowed = (budget == rebuild.perUnit.end() ? 0 : budget->second) * (kMany - kFew);
      EXPECT_LE(more, allowed) << kMany - kFew << " more of each " << rebuild.unit << ": " << group.name;
    }
    // Whatever else a run does (memory for its lists, say) grows by less
    // than a call a unit.
    EXPECT_LT(total - grouped, kMany - kFew) << "other calls";
  }
}

// The trace tells a rebuild that failed or crashed from a process that may
// not trace: the first fails the test above, only the second skips it.
TEST(RebuildSystemCalls, AFailedOrCrashedWorkIsToldAsSuchNotAsUntraceable) {
  const TracedCalls fine = systemCallsOf([] { return true; });
  if (fine.outcome == TracedCalls::Outcome::Untraceable) GTEST_SKIP() << "cannot trace a child: " << fine.why;
  EXPECT_EQ(fine.outcome, TracedCalls::Outcome::Traced) << fine.why;
  const TracedCalls failed = systemCallsOf([] { return false; });
  EXPECT_EQ(failed.outcome, TracedCalls::Outcome::WorkFailed);
  EXPECT_EQ(failed.why, "the work failed (it returned false)");
  const TracedCalls crashed = systemCallsOf([]() -> bool { std::abort(); });
  EXPECT_EQ(crashed.outcome, TracedCalls::Outcome::WorkFailed);
  EXPECT_EQ(crashed.why, std::string("the work was killed by ") + strsignal(SIGABRT));
}
