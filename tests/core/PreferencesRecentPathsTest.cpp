#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PreferencesFile.h"
#include "core/Settings.h"
#include "support/ScriptedUi.h"

using namespace torvek;

// A recent file's path comes back from the preferences byte for byte,
// whatever its name holds, in every recent list: a Recent entry never turns
// into another file after a restart.
TEST(PreferencesRecentPaths, AwkwardNamesComeBackByteForByte) {
  const std::vector<std::string> names = {
      "a\nb.txt",   "a\rb.txt",  "a\r\nb.txt", "a\tb.txt",   "a&b.txt",   "a<b>.txt", "a]]>b.txt",
      "]",          "\xff.txt",  "caf\xe9.txt", " lead.txt", "trail.txt ", "a&#10;b.txt", "\x1b[1m.txt",
      "end\n",
  };
  test::ScopedScriptedUi ui;
  for (const std::string& name : names) {
    for (int k = 0; k < kRecentKindCount; ++k) {
      const auto kind = static_cast<RecentKind>(k);
      const std::string path = "/home/u/maps/" + name;
      Settings written;
      written.InitProperties();
      written.addToRecent(kind, "/home/u/maps/plain.txt");
      written.addToRecent(kind, path);
      Settings read;
      read.InitProperties();
      const PreferencesReadResult result = readPreferencesText(read, preferencesFileText(written));
      EXPECT_TRUE(result.rejectedKeys.empty()) << name;
      EXPECT_EQ(read.recentList(kind)[0], path) << "kind " << k;
      EXPECT_EQ(read.recentList(kind)[1], "/home/u/maps/plain.txt") << "kind " << k;
      EXPECT_EQ(read.recentCount(kind), 2) << "kind " << k;
    }
  }
  EXPECT_TRUE(ui.messages.empty());
}
