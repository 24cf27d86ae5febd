/*
 * Tests reading and writing the preferences file end to end. Each test points XDG_CONFIG_HOME at a
 * fresh temporary folder through ScopedConfigHome, starts Settings from defaults(), writes with
 * WritePreferencesFileAsPList or reads with ReadPreferencesFileAsPList or readPreferencesText, and
 * compares Settings through the file text preferencesFileText gives. ScopedScriptedUi collects
 * every message shown, so a test checks both what is told and when. Golden fixtures pin the exact
 * bytes; other tests cover rejected values, files moved aside or left alone, permissions and
 * umask, failed saves, the file's location, colour text and the version string.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>

#include "core/AppVersion.h"
#include "core/PListAccess.h"
#include "core/PreferencesFile.h"
#include "files/SafeSave.h"
#include "support/FileSizeLimit.h"
#include "support/HangGuard.h"
#include "support/NoFileYet.h"
#include "support/RecordedSaveCalls.h"
#include "support/ScopedUmask.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/WithoutRootRights.h"

using namespace torvek;
using namespace torvek::test;
using namespace std::string_literals;

namespace {

// Gives one environment variable back as it was when the scope ends, also
// when a failed assertion leaves the test early.
class ScopedEnv {
 public:
  // saved_ stays empty when the variable is unset, and the destructor then unsets it rather than
  // setting it to an empty value.
  explicit ScopedEnv(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) saved_ = v;
  }
  ~ScopedEnv() {
    if (saved_) ::setenv(name_, saved_->c_str(), 1); else ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // The pointer is kept, not the text, so the name must outlive the object; every use here passes
  // a literal.
  const char* name_;
  std::optional<std::string> saved_;
};

// Points the preferences folder at a fresh temporary folder for one test.
class ScopedConfigHome {
 public:
  ScopedConfigHome() { ::setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1); }
  const TempDir& dir() const { return dir_; }
  // Every test reads and writes KLMR.plist inside the temporary folder.
  std::string prefsPath() const { return dir_.file("KLMR.plist"); }

 private:
  ScopedEnv saved_{"XDG_CONFIG_HOME"};  // before dir_: set back after the folder is gone
  TempDir dir_;
};

// InitProperties fills in the default values every test starts from and compares against.
Settings defaults() {
  Settings s;
  s.InitProperties();
  return s;
}

std::string fixture(const std::string& name) { return readFile(std::string(TORVEK_TEST_DATA_DIR) + "/" + name); }

// The persisted state of a Settings object, compared as the file it writes.
std::string persisted(const Settings& s) { return preferencesFileText(s); }

// Replaces the first string element holding this program's version; the file must contain one,
// since std::string::replace throws std::out_of_range when find returns npos.
std::string withVersion(const std::string& file, const std::string& version) {
  const std::string own = "<string>" + gmGetAppVersionString() + "</string>";
  std::string out = file;
  out.replace(out.find(own), own.size(), "<string>" + version + "</string>");
  return out;
}

// A file of the program's own version with these entry lines.
std::string prefsWith(const std::string& entries) {
  std::string out;
  PListAccess::WritePListHeader(out);
  PListAccess::WritePListDictBegin(out);
  PListAccess::WritePListStringValue(out, "Version", gmGetAppVersionString());
  out += entries;
  PListAccess::WritePListDictEnd(out);
  PListAccess::WritePListFooter(out);
  return out;
}

// Only the leading slots that are in use, so empty trailing slots do not enter comparisons.
std::vector<std::string> used(const RecentList& list) {
  return std::vector<std::string>(list.begin(), list.begin() + usedRecentSlots(list));
}

}  // namespace

TEST(PreferencesFile, DefaultFileMatchesTheGoldenFileByteForByte) {
  ScopedScriptedUi ui;
  ScopedConfigHome home;
  const std::string golden = fixture("default-preferences.plist");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(preferencesFileText(defaults()), golden);

  // Writing through the real path must give the same bytes as preferencesFileText, and without any
  // message.
  ASSERT_TRUE(WritePreferencesFileAsPList(defaults()));
  EXPECT_EQ(readFile(home.prefsPath()), golden);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(PreferencesFile, ReadingTheDefaultFileRestoresEverySetting) {
  ScopedScriptedUi ui;
  ScopedConfigHome home;
  // The changed fixture is stamped with this program's version so it reads as current, not as
  // another version.
  writeFile(home.prefsPath(), withVersion(fixture("changed-preferences.plist"), gmGetAppVersionString()));
  Settings s = defaults();
  ReadPreferencesFileAsPList(s);
  const std::string changed = persisted(s);
  ASSERT_NE(changed, persisted(defaults()));  // the fixture really changes things

  writeFile(home.prefsPath(), fixture("default-preferences.plist"));
  s.clearRecent(RecentKind::Installations);  // lists are added to, not replaced
  s.clearRecent(RecentKind::Stratmaps);
  s.clearRecent(RecentKind::Targas);
  // With the recent lists cleared, reading the default file must bring every setting back, and
  // nothing may be rejected.
  const auto result = ReadPreferencesFileAsPList(s);
  EXPECT_EQ(result.status, PreferencesReadStatus::Read);
  EXPECT_TRUE(result.rejectedKeys.empty());
  EXPECT_EQ(persisted(s), persisted(defaults()));
  EXPECT_TRUE(ui.messages.empty());
}

TEST(PreferencesFile, ChangedSettingsRoundTrip) {
  // Each change is one the user (or a window closing) can make.
  const std::vector<std::function<void(Settings&)>> changes = {
      [](Settings& s) { s.gMainStartWithStratMap = true; },
      [](Settings& s) { s.gBTDWindowLeft = -20; s.gBTDWindowTop = 0; },
      [](Settings& s) { s.gBTDWindowWidth = 1024; s.gBTDWindowHeight = 768; },
      [](Settings& s) { s.gBTDWindowVLFontName = "DejaVu Sans"; s.gBTDWindowVLFontSize = 9; },
      [](Settings& s) { s.gBTDWindowVLColumnWidths = ""; },
      [](Settings& s) { s.gBTDWindowVLGridLinesVertical = 5; s.gSMListBoxSMGridLinesVertical = 4; },
      [](Settings& s) { s.gBTDCheckExitBorder = false; s.gBTDCheckQuotationMarks = true; },
      [](Settings& s) { s.gBTDCheckBriefingStringLimit = 2000; s.gBTDWindowMapValue200 = -7; },
      [](Settings& s) { s.gGridVLColorNormal = Color(1, 2, 3); s.gListSepColor1 = Color(255, 255, 255); },
      [](Settings& s) { s.gSMViewTextActiveColor = Color(0xAB, 0xCD, 0xEF); },
      [](Settings& s) { s.gSMVersion = 1; s.gSMListBoxSMEnableMultiSelection = 1; },
      [](Settings& s) { s.gSMListBoxGadgetsStartScreenColumnWidths = "30,*"; s.gSMListBoxRedCircleColumnWidths = ""; },
      [](Settings& s) { s.gSMShowScrnRectOnPreviewScreen = false; s.gSMShowGDGBlackLikeWhite = true; },
      [](Settings& s) { s.gPreviewWindowFontName = "Font & <Co>"; },
      [](Settings& s) { s.gHelpWindowLeft = 300; s.gTxtEdWindowFontSize = 18; s.gPrefWindowWidth = 640; },
      [](Settings& s) { s.gInternalColorDepth = 16; },
      [](Settings& s) {
        s.AddToRecentInstallation("/games/CC5/Maps");
        s.AddToRecentStratmap("/mods/a&b/StratMap.txt");
        s.AddToRecentPicture("/pics/\xc3\xa9t\xc3\xa9.png");
      },
  };
  // Each change is written from defaults and read into fresh defaults in its own folder, so a
  // setting the writer drops or the reader ignores shows up as a difference.
  for (size_t i = 0; i < changes.size(); ++i) {
    ScopedScriptedUi ui;
    ScopedConfigHome home;
    Settings written = defaults();
    changes[i](written);
    ASSERT_TRUE(WritePreferencesFileAsPList(written)) << i;
    Settings read = defaults();
    const auto result = ReadPreferencesFileAsPList(read);
    EXPECT_EQ(result.status, PreferencesReadStatus::Read) << i;
    EXPECT_TRUE(result.rejectedKeys.empty()) << i;
    EXPECT_EQ(persisted(read), persisted(written)) << "change " << i;
  }
}

TEST(PreferencesFile, RecentListsComeBackInOrderWithAtMostTenEntries) {
  ScopedScriptedUi ui;
  ScopedConfigHome home;
  Settings s = defaults();
  // Twelve stratmaps are added, but only ten slots are written, RecentStratmap00 to 09.
  for (int i = 0; i < 12; ++i) s.AddToRecentStratmap("/s" + std::to_string(i));
  s.AddToRecentInstallation("/i0");
  s.AddToRecentInstallation("/i1");
  s.AddToRecentInstallation("/i2");
  s.AddToRecentCCImages("/c");
  s.gRecentCCImagesCount = 0;  // a count of 0 writes nothing
  ASSERT_TRUE(WritePreferencesFileAsPList(s));

  const std::string file = readFile(home.prefsPath());
  EXPECT_NE(file.find("<key>RecentStratmap09</key>"), std::string::npos);
  EXPECT_EQ(file.find("<key>RecentStratmap10</key>"), std::string::npos);
  EXPECT_EQ(file.find("RecentCCImages"), std::string::npos);
  // The newest entry comes first: /i2, added last, is slot 00 and /i0 is slot 02.
  EXPECT_LT(file.find("<key>RecentInstallation00</key>\t<string>/i2<"),
            file.find("<key>RecentInstallation02</key>\t<string>/i0<"));

  Settings read = defaults();
  ReadPreferencesFileAsPList(read);
  // The read list equals the written one, so it holds the ten newest stratmaps with a count of 10.
  EXPECT_EQ(read.gRecentStratmaps, s.gRecentStratmaps);
  EXPECT_EQ(read.gRecentStratmapCount, 10);
  EXPECT_EQ(used(read.gRecentInstallations), (std::vector<std::string>{"/i2", "/i1", "/i0"}));
  EXPECT_EQ(read.gRecentOpenedCount, 3);
  EXPECT_EQ(usedRecentSlots(read.gRecentCCImages), 0);
}

// Slots are written by their own index, not packed: with slot 1 empty and a count of 3, slots 00
// and 02 are written and 01 is skipped.
TEST(PreferencesFile, RecentSlotGapsAndCountsDecideWhatIsWritten) {
  Settings s = defaults();
  s.gRecentInstallations[0] = "/a";
  s.gRecentInstallations[2] = "/c";
  s.gRecentOpenedCount = 3;
  const std::string file = preferencesFileText(s);
  EXPECT_NE(file.find("<key>RecentInstallation00</key>"), std::string::npos);
  EXPECT_EQ(file.find("<key>RecentInstallation01</key>"), std::string::npos);
  EXPECT_NE(file.find("<key>RecentInstallation02</key>"), std::string::npos);
}

TEST(PreferencesFile, RecentKeysMatchByPrefixAndSkipEmptyValues) {
  Settings s = defaults();
  std::string entries;
  // A key counts as a recent entry by its prefix, whatever follows it; the empty value is skipped,
  // and the two stratmaps come back in the order they stand in the file.
  PListAccess::WritePListStringValue(entries, "RecentStratmap5", "/old");
  PListAccess::WritePListStringValue(entries, "RecentStratmap", "");
  PListAccess::WritePListStringValue(entries, "RecentTARGA", "/t");
  PListAccess::WritePListStringValue(entries, "RecentStratmapXYZ", "/new");
  readPreferencesText(s, prefsWith(entries));
  EXPECT_EQ(used(s.gRecentStratmaps), (std::vector<std::string>{"/old", "/new"}));
  EXPECT_EQ(used(s.gRecentTargas), (std::vector<std::string>{"/t"}));
}

TEST(PreferencesFile, SpecialRulesOfTheReader) {
  Settings s = defaults();
  std::string entries;
  // An empty font name becomes "System", while empty column widths are kept as they are.
  PListAccess::WritePListStringValue(entries, "WindowSMEDFontName", "");
  PListAccess::WritePListStringValue(entries, "SMListBoxSAColumnWidths", "");
  // An empty colour becomes white, lower-case hex is taken, and a short "12" fills the missing
  // parts with 255.
  PListAccess::WritePListStringValue(entries, "ColorBTDGrid", "");
  PListAccess::WritePListStringValue(entries, "ColorBTDCursor", "ff8000");
  PListAccess::WritePListStringValue(entries, "ColorBTDVLNormal", "12");
  PListAccess::WritePListIntegerValue(entries, "SMCoordRectWidth", 20);
  // The same key twice leaves the later value.
  PListAccess::WritePListIntegerValue(entries, "SMCoordRectWidth", 30);  // later wins
  // A FileType of another value and an unknown key are not rejected.
  PListAccess::WritePListStringValue(entries, "FileType", "NOT-PREFS");
  PListAccess::WritePListIntegerValue(entries, "UnknownKey", 5);
  // The leading space keeps the key from matching SMVersion, so it keeps its default of 0.
  entries += "\t<key> SMVersion</key>\t<integer>1</integer>\n";  // no trimming
  // WindowKLMX0 sets gBTDWindowLeft.
  PListAccess::WritePListIntegerValue(entries, "WindowKLMX0", 77);
  const auto result = readPreferencesText(s, prefsWith(entries));
  EXPECT_TRUE(result.rejectedKeys.empty());
  EXPECT_EQ(s.gSMWindowFontName, "System");
  EXPECT_EQ(s.gSMListBoxSAColumnWidths, "");
  EXPECT_EQ(s.gGridColor, Color(255, 255, 255));
  EXPECT_EQ(s.gGridCursorColor, Color(0xFF, 0x80, 0x00));
  EXPECT_EQ(s.gGridVLColorNormal, Color(0x12, 255, 255));
  EXPECT_EQ(s.gSMCoordWidth, 30);
  EXPECT_EQ(s.gSMVersion, 0);
  EXPECT_EQ(s.gBTDWindowLeft, 77);
}

TEST(PreferencesFile, PreferencesWindowHeightIsTakenOnlyFromAnotherVersion) {
  std::string entries;
  // From a file of this version only the width is taken; the height keeps its default of 375.
  PListAccess::WritePListIntegerValue(entries, "WindowPrefHeight", 600);
  PListAccess::WritePListIntegerValue(entries, "WindowPrefWidth", 700);

  Settings same = defaults();
  readPreferencesText(same, prefsWith(entries));
  EXPECT_EQ(same.gPrefWindowHeight, 375);
  EXPECT_EQ(same.gPrefWindowWidth, 700);

  // No "Version" entry counts as our own version.
  Settings none = defaults();
  // Text with no Version entry is read as this program's own version.
  readPreferencesText(none, "<dict>\n" + entries);
  EXPECT_EQ(none.gPrefWindowHeight, 375);

  ScopedScriptedUi ui;
  Settings other = defaults();
  other.gDebugging = true;
  // From another version the height is taken, the status is WrongVersion, and the message shows
  // because debugging is on.
  const auto otherResult = readPreferencesText(other, withVersion(prefsWith(entries), "v0.99b3"));
  EXPECT_EQ(other.gPrefWindowHeight, 600);
  EXPECT_EQ(otherResult.status, PreferencesReadStatus::WrongVersion);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Preferences file has wrong version-ID."});
}

TEST(PreferencesFile, ReportsOnlyWhenDebugging) {
  struct Case {
    std::string name;
    std::optional<std::string> contents;  // nothing: no file
    PreferencesReadStatus status;
    std::string message;
  };
  // A missing file and one of another version are told only when debugging; an empty dict is read
  // without a word.
  const std::vector<Case> cases = {
      {"missing", std::nullopt, PreferencesReadStatus::Missing, "No preferences file exists."},
      {"empty dict", "<dict>\n</dict>\n</plist>\n", PreferencesReadStatus::Read, ""},
      {"other version", withVersion(fixture("default-preferences.plist"), "v9.99"),
       PreferencesReadStatus::WrongVersion, "Preferences file has wrong version-ID."},
  };
  for (const bool debugging : {false, true}) {
    for (const auto& c : cases) {
      ScopedScriptedUi ui;
      ScopedConfigHome home;
      if (c.contents) writeFile(home.prefsPath(), *c.contents);
      Settings s = defaults();
      s.gDebugging = debugging;
      const auto result = ReadPreferencesFileAsPList(s);
      EXPECT_EQ(result.status, c.status) << c.name;
      std::vector<std::string> expected;
      // The message is expected only when debugging is on and the case has one.
      if (debugging && !c.message.empty()) expected.push_back(c.message);
      EXPECT_EQ(ui.messages, expected) << c.name << " debugging " << debugging;
    }
  }
}

// A file that is there but gives no settings is told at start, debugging or
// not, with its path and the reason, and moved aside to a name the message
// gives, just as it was, so that the file written at quit destroys nothing.
TEST(PreferencesFile, AFileThatGivesNoSettingsIsToldAndKeptAside) {
  namespace fs = std::filesystem;
  // 3000 random bytes from a fixed seed, so every run gets the same garbage.
  std::string garbage(3000, '\0');
  std::mt19937 rng(36);
  for (char& c : garbage) c = static_cast<char>(rng());
  struct Case {
    std::string name;
    std::function<void(const std::string& path)> make;
    PreferencesReadStatus status;
    std::string first;
    std::string why;
    fs::file_type kept;
  };
  // Returns a maker that writes these bytes, captured by value, to the path it is given.
  const auto file = [](std::string bytes) { return [bytes](const std::string& p) { writeFile(p, bytes); }; };
  // For each kind of file that gives no settings: the status, the message's first line, the
  // reason, and what the kept name must be afterwards, the link itself for links.
  const std::vector<Case> cases = {
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, PreferencesReadStatus::CannotOpen,
       "Preferences file cannot be opened.", "Is a directory", fs::file_type::directory},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       PreferencesReadStatus::CannotOpen, "Preferences file cannot be opened.", "Not a regular file",
       fs::file_type::fifo},
      {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       PreferencesReadStatus::CannotOpen, "Preferences file cannot be opened.", "Not a regular file",
       fs::file_type::symlink},
      {"a link to itself", [](const std::string& p) { fs::create_symlink(p, p); }, PreferencesReadStatus::CannotRead,
       "Preferences file cannot be read.", "Too many levels of symbolic links", fs::file_type::symlink},
      {"too large to be ours", file(std::string(kMaxPreferencesFileSize + 1, '\n')),
       PreferencesReadStatus::CannotRead, "Preferences file cannot be read.", "File too large",
       fs::file_type::regular},
      {"empty", file(""), PreferencesReadStatus::Empty, "Preferences file cannot be read.", "Empty file",
       fs::file_type::regular},
      {"garbage", file(garbage), PreferencesReadStatus::EmptyAfterHeader, "Preferences file cannot be read.",
       "No settings in XML property-list form", fs::file_type::regular},
      {"a header only", file("<?xml?>\n<plist>\n<dict>\n"), PreferencesReadStatus::EmptyAfterHeader,
       "Preferences file cannot be read.", "No settings in XML property-list form", fs::file_type::regular},
      {"the settings as a binary property list", file(fixture("default-preferences-binary.plist")),
       PreferencesReadStatus::EmptyAfterHeader, "Preferences file cannot be read.",
       "A binary property list; only the XML form is read", fs::file_type::regular},
  };
  for (const bool debugging : {false, true}) {
    for (const auto& c : cases) {
      ScopedScriptedUi ui;
      ScopedConfigHome home;
      const std::string path = home.prefsPath();
      c.make(path);
      // Only regular files are read beforehand; reading the FIFO or the device would block or
      // never end.
      const std::string bytes = c.kept == fs::file_type::regular ? readFile(path) : "";
      Settings s = defaults();
      s.gDebugging = debugging;
      // A reader that opened the FIFO or read /dev/zero would hang, which the 20-second guard
      // reports.
      HangGuard guard(20, "reading preferences that cannot be used");
      const auto result = ReadPreferencesFileAsPList(s);
      EXPECT_EQ(result.status, c.status) << c.name;
      // The message reads: first line, blank line, the quoted path with its reason, blank line,
      // then that the defaults are used and the name the file is kept under.
      EXPECT_EQ(result.startupMessage, c.first + "\n\n'" + path + "': " + c.why +
                                           "\n\nThe default settings are used. The file is kept as '" + path +
                                           ".unreadable'.")
          << c.name;
      // Start-up shows it, once; the reader itself shows nothing.
      EXPECT_TRUE(ui.messages.empty()) << c.name << " debugging " << debugging;
      EXPECT_EQ(persisted(s), persisted(defaults())) << c.name;

      // symlink_status looks at the kept name itself, so a moved link is checked as a link and is
      // not followed.
      EXPECT_EQ(fs::symlink_status(path + ".unreadable").type(), c.kept) << c.name;
      // Compared whole, but not printed: one of them is 8 MiB.
      EXPECT_TRUE(c.kept != fs::file_type::regular || readFile(path + ".unreadable") == bytes) << c.name;
      // The write after the move makes a fresh golden file and leaves the kept one as it was.
      ASSERT_TRUE(WritePreferencesFileAsPList(defaults())) << c.name;
      EXPECT_EQ(readFile(path), fixture("default-preferences.plist")) << c.name;
      EXPECT_EQ(fs::symlink_status(path + ".unreadable").type(), c.kept) << c.name;
      EXPECT_TRUE(ui.messages.empty()) << c.name;
    }
  }
}

// Both .unreadable and .unreadable-2 are taken, one of them by a folder, so the file goes to
// .unreadable-3 and its first name is left free.
TEST(PreferencesFile, AKeptFileNeverReplacesOneKeptBefore) {
  ScopedScriptedUi ui;
  ScopedConfigHome home;
  const std::string path = home.prefsPath();
  writeFile(path + ".unreadable", "kept first");
  std::filesystem::create_directory(path + ".unreadable-2");
  writeFile(path, "not a property list");
  Settings s = defaults();
  const auto result = ReadPreferencesFileAsPList(s);
  EXPECT_NE(result.startupMessage.find("The file is kept as '" + path + ".unreadable-3'."), std::string::npos)
      << result.startupMessage;
  EXPECT_EQ(readFile(path + ".unreadable"), "kept first");
  EXPECT_TRUE(std::filesystem::is_directory(path + ".unreadable-2"));
  EXPECT_EQ(readFile(path + ".unreadable-3"), "not a property list");
  EXPECT_FALSE(std::filesystem::exists(path));
}

namespace {

// Opens the preferences folder to every user, for a test that gives up
// root's rights and must still make files there.
void openToEveryone(const ScopedConfigHome& home) { ASSERT_EQ(::chmod(home.dir().path().c_str(), 0777), 0); }

// lstat does not follow links; a failed call gives 0, which matches no mode the tests expect.
mode_t modeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

}  // namespace

// The user's own file, which the user may write but not read, is told by its
// permission, also when it is a FIFO: what may not be opened is not judged.
TEST(PreferencesFile, AFileWithoutReadPermissionIsToldAndKeptAside) {
  namespace fs = std::filesystem;
  const std::string changed = fixture("changed-preferences.plist");
  // Both a regular file and a FIFO are made write-only (0200) for their owner.
  const std::pair<fs::file_type, std::function<void(const std::string&)>> cases[] = {
      {fs::file_type::regular, [&](const std::string& p) { writeFile(p, changed); }},
      {fs::file_type::fifo, [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const auto& [kind, make] : cases) {
    SCOPED_TRACE(kind == fs::file_type::fifo ? "a FIFO" : "a regular file");
    ScopedScriptedUi ui;
    ScopedConfigHome home;
    openToEveryone(home);
    const std::string path = home.prefsPath();
    {
      WithoutRootRights rights;
      if (!rights.bound()) GTEST_SKIP() << "root's rights cannot be given up";
      make(path);
      // Owner write only: the reader may not open it.
      ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
      Settings s = defaults();
      HangGuard guard(20, "reading preferences that may not be read");
      const auto result = ReadPreferencesFileAsPList(s);
      EXPECT_EQ(result.status, PreferencesReadStatus::CannotRead);
      EXPECT_EQ(result.startupMessage, "Preferences file cannot be read.\n\n'" + path +
                                           "': Permission denied\n\nThe default settings are used. The file is "
                                           "kept as '" + path + ".unreadable'.");
      EXPECT_EQ(persisted(s), persisted(defaults()));
      ASSERT_TRUE(WritePreferencesFileAsPList(defaults()));
      // The rewritten file is a regular file readable and writable by its owner.
      EXPECT_EQ(modeOf(path), S_IFREG | 0600u);
    }
    EXPECT_EQ(fs::symlink_status(path + ".unreadable").type(), kind);
    // The moved-aside file keeps its 0200 mode.
    EXPECT_EQ(modeOf(path + ".unreadable") & 07777, 0200u);
    if (kind == fs::file_type::regular) {
      // Read permission is given back only to compare the kept bytes.
      ASSERT_EQ(::chmod((path + ".unreadable").c_str(), 0600), 0);
      EXPECT_TRUE(readFile(path + ".unreadable") == changed);
    }
    EXPECT_TRUE(ui.messages.empty());
  }
}

// A file its owner made read-only is read, but not rewritten: start-up says
// so once, and the quit leaves it exactly as it is, without a word. One the
// user cannot read is not moved aside either.
TEST(PreferencesFile, AReadOnlyFileIsNotRewritten) {
  ScopedConfigHome home;
  openToEveryone(home);
  const std::string path = home.prefsPath();
  const std::string changed = withVersion(fixture("changed-preferences.plist"), gmGetAppVersionString());
  Settings changedSettings = defaults();
  readPreferencesText(changedSettings, changed);
  // 0400, 0444 and 0500 let the owner read, so the file is read and told as not rewritten; 0000
  // cannot be read, so defaults are used and the file is not moved aside.
  for (const unsigned mode : {0400u, 0444u, 0500u, 0000u}) {
    ScopedScriptedUi ui;
    WithoutRootRights rights;
    if (!rights.bound()) GTEST_SKIP() << "root's rights cannot be given up";
    writeFile(path, changed);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    Settings s = defaults();
    const auto result = ReadPreferencesFileAsPList(s);
    if (mode & 0400) {
      EXPECT_EQ(result.status, PreferencesReadStatus::Read) << std::oct << mode;
      EXPECT_EQ(persisted(s), persisted(changedSettings)) << std::oct << mode;
      EXPECT_EQ(result.startupMessage, "Preferences file is not rewritten at quit.\n\n'" + path +
                                           "': Read-only file\n\nChanges to the settings are not kept.");
    } else {
      EXPECT_EQ(result.startupMessage, "Preferences file cannot be read.\n\n'" + path +
                                           "': Permission denied\n\nThe default settings are used. The file is "
                                           "not rewritten at quit (no permission to read or write the file).");
    }
    // A changed setting gives the quit something to write; the write still returns false and
    // leaves the file untouched.
    s.gBTDWindowLeft = 321;
    EXPECT_FALSE(WritePreferencesFileAsPList(s)) << std::oct << mode;
    EXPECT_TRUE(ui.messages.empty()) << std::oct << mode;
    EXPECT_EQ(modeOf(path), S_IFREG | mode) << std::oct << mode;
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // Read permission is given back to compare bytes, and the file is then removed for the next
    // mode.
    EXPECT_TRUE(readFile(path) == changed) << std::oct << mode;
    EXPECT_FALSE(std::filesystem::exists(path + ".unreadable")) << std::oct << mode;
    std::filesystem::remove(path);
  }
}

// A file its owner may neither read nor write is not called read-only: as
// root, who reads it all the same, start-up gives the true reason.
TEST(PreferencesFile, AFileClosedToItsOwnerIsToldAsSuch) {
  // Only root can read the file after chmod to 000, so the reader gets settings from it and still
  // reports the true reason.
  if (::geteuid() != 0) GTEST_SKIP() << "only root reads a file of mode 000";
  ScopedScriptedUi ui;
  ScopedConfigHome home;
  const std::string path = home.prefsPath();
  writeFile(path, fixture("changed-preferences.plist"));
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  Settings s = defaults();
  EXPECT_EQ(ReadPreferencesFileAsPList(s).startupMessage,
            "Preferences file is not rewritten at quit.\n\n'" + path +
                "': No permission to read or write the file\n\nChanges to the settings are not kept.");
  EXPECT_FALSE(WritePreferencesFileAsPList(s));
  EXPECT_TRUE(ui.messages.empty());
}

// A file that became one not to rewrite while the program ran is left as
// it is, and the quit says so in the start's words; one start-up told of
// already is not told again, unless its reason changed.
TEST(PreferencesFile, AFileThatBecameUnwritableDuringTheSessionIsToldAtQuit) {
  struct Case {
    const char* what;
    unsigned modeAtStart;
    std::function<int(const std::string& path)> change;
    std::string reason;  // empty: nothing to tell at quit
    bool needsRoot;
  };
  const auto chmodTo = [](unsigned mode) {
    return [mode](const std::string& p) { return ::chmod(p.c_str(), mode); };
  };
  // Gives the file to another user and group id; only root may do this.
  const auto giveAway = [](const std::string& p) { return ::chown(p.c_str(), 65534, 65534); };
  // Each case names the mode at start, the change made during the session, and the reason the quit
  // must tell; "read-only from the start" tells nothing, as start-up already did, while a changed
  // reason is told again.
  const Case cases[] = {
      {"made read-only", 0600, chmodTo(0444), "Read-only file", false},
      {"closed to its owner", 0600, chmodTo(0), "No permission to read or write the file", false},
      {"given to another user", 0600, giveAway, "Belongs to another user", true},
      {"read-only from the start", 0444, chmodTo(0400), "", false},
      {"read-only, then given to another user", 0444, giveAway, "Belongs to another user", true},
  };
  const std::string changed = withVersion(fixture("changed-preferences.plist"), gmGetAppVersionString());
  for (const Case& c : cases) {
    // Cases that need root are passed over when the test does not run as root.
    if (c.needsRoot && ::geteuid() != 0) continue;
    ScopedScriptedUi ui;
    ScopedConfigHome home;
    const std::string path = home.prefsPath();
    writeFile(path, changed);
    ASSERT_EQ(::chmod(path.c_str(), c.modeAtStart), 0);
    Settings s = defaults();
    const auto result = ReadPreferencesFileAsPList(s);
    EXPECT_EQ(result.status, PreferencesReadStatus::Read) << c.what;
    // The change comes after the read, as if made while the program ran.
    ASSERT_EQ(c.change(path), 0) << c.what;
    s.gBTDWindowLeft = 321;
    EXPECT_FALSE(WritePreferencesFileAsPList(s)) << c.what;
    const std::vector<std::string> told =
        c.reason.empty() ? std::vector<std::string>{}
                         : std::vector<std::string>{"Preferences file is not rewritten at quit.\n\n'" + path + "': " +
                                                    c.reason + "\n\nChanges to the settings are not kept."};
    EXPECT_EQ(ui.messages, told) << c.what;
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_TRUE(readFile(path) == changed) << c.what;
  }
}

TEST(PreferencesFile, AFileOfAnotherUserIsNotRewritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  ScopedScriptedUi ui;
  ScopedConfigHome home;
  const std::string path = home.prefsPath();
  const std::string changed = fixture("changed-preferences.plist");
  writeFile(path, changed);
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  Settings s = defaults();
  const auto result = ReadPreferencesFileAsPList(s);
  EXPECT_NE(persisted(s), persisted(defaults()));
  EXPECT_EQ(result.startupMessage, "Preferences file is not rewritten at quit.\n\n'" + path +
                                       "': Belongs to another user\n\nChanges to the settings are not kept.");
  EXPECT_FALSE(WritePreferencesFileAsPList(s));
  EXPECT_TRUE(ui.messages.empty());
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_TRUE(readFile(path) == changed);
}

TEST(PreferencesFile, TheWrittenFileCanBeReadAndWrittenByItsOwner) {
  ScopedScriptedUi ui;
  ScopedConfigHome home;
  // A file its owner may write but not read would give every later start
  // the defaults.
  for (const auto& [kept, written] : std::vector<std::pair<unsigned, unsigned>>{
           {0200, 0600}, {0240, 0640}, {0640, 0640}, {0755, 0755}}) {
    writeFile(home.prefsPath(), "old settings");
    ASSERT_EQ(::chmod(home.prefsPath().c_str(), kept), 0);
    ASSERT_TRUE(WritePreferencesFileAsPList(defaults()));
    EXPECT_EQ(modeOf(home.prefsPath()) & 07777, written) << std::oct << kept;
    EXPECT_EQ(readFile(home.prefsPath()), fixture("default-preferences.plist"));
  }
  EXPECT_TRUE(ui.messages.empty());
}

// The settings name the user's files: a new file is the user's alone, also
// one that takes the place of a link that leads to no file.
TEST(PreferencesFile, ANewFileIsItsOwnersAloneWhateverTheUmask) {
  // Whatever the umask, the new file must be 0600; each entry of kNoFileYet prepares one way the
  // name can lack a file.
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}}) {
    for (const auto& place : kNoFileYet) {
      ScopedScriptedUi ui;
      ScopedConfigHome home;
      place.make(home.prefsPath());
      {
        ScopedUmask umask(mask);
        ASSERT_TRUE(WritePreferencesFileAsPList(defaults())) << place.what;
      }
      EXPECT_EQ(modeOf(home.prefsPath()), S_IFREG | 0600) << place.what << " umask " << std::oct << mask;
      EXPECT_EQ(readFile(home.prefsPath()), fixture("default-preferences.plist")) << place.what;
      EXPECT_TRUE(ui.messages.empty()) << place.what;
    }
  }
}

// The message at quit names the file and the reason. A FIFO or a device is
// left as it is; the device is tried without root's rights, so that even a
// writer that went wrong could not replace it.
TEST(PreferencesFile, AFileThatCannotBeWrittenIsNamedWithItsReason) {
  struct Case {
    std::string name;
    std::function<void(const std::string& path)> make;
    std::string first;
    std::string why;
  };
  // Both cases keep a special file at the name, and the write must refuse it with "Not a regular
  // file".
  const std::vector<Case> cases = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "Preferences file cannot be created.", "Not a regular file"},
      {"a link to a device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "Preferences file cannot be created.", "Not a regular file"},
  };
  for (const auto& c : cases) {
    ScopedScriptedUi ui;
    ScopedConfigHome home;
    openToEveryone(home);
    c.make(home.prefsPath());
    // status follows a link, so before records the device's type for the link case.
    const std::filesystem::file_type before = std::filesystem::status(home.prefsPath()).type();
    {
      WithoutRootRights rights;
      if (!rights.bound()) GTEST_SKIP() << "root's rights cannot be given up";
      EXPECT_FALSE(WritePreferencesFileAsPList(defaults())) << c.name;
    }
    // Exactly one message, made of the first line and the quoted path with its reason.
    EXPECT_EQ(ui.messages, std::vector<std::string>{c.first + "\n\n'" + home.prefsPath() + "': " + c.why})
        << c.name;
    EXPECT_EQ(std::filesystem::status(home.prefsPath()).type(), before) << c.name;
  }
}

TEST(PreferencesFile, UnusableValuesKeepTheirDefaults) {
  struct Case {
    std::string entry;  // one entry line (or several)
    std::function<bool(const Settings&)> keptDefault;
  };
  const Settings d = defaults();
  // Each entry must be rejected, counted once and leave its default; numbers out of range, such as
  // a font size of 0, a 20-digit position or 9 vertical grid lines, count as unusable, as do wrong
  // element types such as a string for an integer, an integer for a boolean or a colour, a
  // 5000-character font name, a NUL inside the text (kept by the s suffix), or a recent path given
  // as an integer.
  const std::vector<Case> cases = {
      {"\t<key>WindowSMEDFontSize</key>\t<integer>0</integer>\n",
       [&](const Settings& s) { return s.gSMWindowFontSize == d.gSMWindowFontSize; }},
      {"\t<key>WindowKLMVLFontSize</key>\t<integer>-12</integer>\n",
       [&](const Settings& s) { return s.gBTDWindowVLFontSize == d.gBTDWindowVLFontSize; }},
      {"\t<key>WindowKLMX0</key>\t<integer>99999999999999999999</integer>\n",
       [&](const Settings& s) { return s.gBTDWindowLeft == d.gBTDWindowLeft; }},
      {"\t<key>WindowKLMY0</key>\t<integer>-2147483648</integer>\n",
       [&](const Settings& s) { return s.gBTDWindowTop == d.gBTDWindowTop; }},
      {"\t<key>WindowSMEDWidth</key>\t<integer>0</integer>\n",
       [&](const Settings& s) { return s.gSMWindowWidth == d.gSMWindowWidth; }},
      {"\t<key>WindowHelpHeight</key>\t<integer>123456</integer>\n",
       [&](const Settings& s) { return s.gHelpWindowHeight == d.gHelpWindowHeight; }},
      {"\t<key>WindowPreviewX0</key>\t<integer>5000000</integer>\n",
       [&](const Settings& s) { return s.gPreviewWindowLeft == d.gPreviewWindowLeft; }},
      {"\t<key>WindowPrefFontSize</key>\t<integer>100000</integer>\n",
       [&](const Settings& s) { return s.gPrefWindowFontSize == d.gPrefWindowFontSize; }},
      {"\t<key>WindowKLMListWidthLeft</key>\t<integer>0</integer>\n",
       [&](const Settings& s) { return s.gBTDWindowListWidthLeft == d.gBTDWindowListWidthLeft; }},
      {"\t<key>WindowKLMVLGridLinesVertical</key>\t<integer>9</integer>\n",
       [&](const Settings& s) { return s.gBTDWindowVLGridLinesVertical == d.gBTDWindowVLGridLinesVertical; }},
      {"\t<key>SMListBoxSMGridLinesVertical</key>\t<integer>0</integer>\n",
       [&](const Settings& s) { return s.gSMListBoxSMGridLinesVertical == d.gSMListBoxSMGridLinesVertical; }},
      {"\t<key>SMVersion</key>\t<integer>2</integer>\n",
       [&](const Settings& s) { return s.gSMVersion == d.gSMVersion; }},
      {"\t<key>SMListBoxSMEnableMultiSelection</key>\t<integer>-1</integer>\n",
       [&](const Settings& s) { return s.gSMListBoxSMEnableMultiSelection == 0; }},
      {"\t<key>InternalColorDepth</key>\t<integer>7</integer>\n",
       [&](const Settings& s) { return s.gInternalColorDepth == 32; }},
      {"\t<key>CheckLengthLimitBriefingText</key>\t<integer>4294967296</integer>\n",
       [&](const Settings& s) { return s.gBTDCheckBriefingStringLimit == 4096; }},
      {"\t<key>SMCoordRectWidth</key>\t<integer>12abc</integer>\n",
       [&](const Settings& s) { return s.gSMCoordWidth == 12; }},
      {"\t<key>SMCoordRectHeight</key>\t<string>20</string>\n",
       [&](const Settings& s) { return s.gSMCoordHeight == 12; }},
      {"\t<key>CheckExitLocationToBorder</key>\t<string>false</string>\n",
       [&](const Settings& s) { return s.gBTDCheckExitBorder; }},
      {"\t<key>CheckQuotationMarksForBriefingTexts</key>\t<integer>1</integer>\n",
       [&](const Settings& s) { return !s.gBTDCheckQuotationMarks; }},
      {"\t<key>WindowHelpFontName</key>\t<true/>\n",
       [&](const Settings& s) { return s.gHelpWindowFontName == "System"; }},
      {"\t<key>ColorBTDGrid</key>\t<string>GG0000</string>\n",
       [&](const Settings& s) { return s.gGridColor == d.gGridColor; }},
      {"\t<key>ColorSMViewGdgRect</key>\t<integer>255</integer>\n",
       [&](const Settings& s) { return s.gSMViewRectColor == d.gSMViewRectColor; }},
      {"\t<key>WindowTxtEdFontName</key>\t<string>" + std::string(5000, 'F') + "</string>\n",
       [&](const Settings& s) { return s.gTxtEdWindowFontName == "System"; }},
      {"\t<key>SMListBoxSMColumnWidths</key>\t<string>40,\0*</string>\n"s,
       [&](const Settings& s) { return s.gSMListBoxSMColumnWidths == d.gSMListBoxSMColumnWidths; }},
      {"\t<key>RecentInstallation00</key>\t<integer>5</integer>\n",
       [&](const Settings& s) { return s.gRecentOpenedCount == 0; }},
  };
  for (const auto& c : cases) {
    Settings s = defaults();
    const auto result = readPreferencesText(s, prefsWith(c.entry));
    // Only the first 80 characters are printed, so the long entries do not flood the failure
    // output.
    EXPECT_TRUE(c.keptDefault(s)) << c.entry.substr(0, 80);
    EXPECT_EQ(result.rejectedKeys.size(), 1u) << c.entry.substr(0, 80);
  }
}

TEST(PreferencesFile, EveryValueTheWindowsStoreIsReadBack) {
  // Small fonts, windows far out on a wide desktop or off every screen (fitted
  // when shown), briefing limits of 0 or below as typed: all come back as
  // stored.
  Settings s = defaults();
  // Values near the accepted edges: font size 1, positions of 9500 and -5000, width 11520, a list
  // width of 12 and a briefing limit of 0 must all come back unchanged.
  const auto result = readPreferencesText(
      s, prefsWith("\t<key>WindowKLMVLFontSize</key>\t<integer>5</integer>\n"
                   "\t<key>WindowSMEDFontSize</key>\t<integer>1</integer>\n"
                   "\t<key>WindowKLMX0</key>\t<integer>3000</integer>\n"
                   "\t<key>WindowKLMY0</key>\t<integer>2000</integer>\n"
                   "\t<key>WindowSMEDX0</key>\t<integer>9500</integer>\n"
                   "\t<key>WindowHelpX0</key>\t<integer>-5000</integer>\n"
                   "\t<key>WindowSMEDWidth</key>\t<integer>11520</integer>\n"
                   "\t<key>WindowPreviewHeight</key>\t<integer>40</integer>\n"
                   "\t<key>WindowKLMListWidthLeft</key>\t<integer>12</integer>\n"
                   "\t<key>CheckLengthLimitBriefingText</key>\t<integer>0</integer>\n"
                   "\t<key>SMCoordRectWidth</key>\t<integer>1</integer>\n"));
  EXPECT_TRUE(result.rejectedKeys.empty()) << testing::PrintToString(result.rejectedKeys);
  EXPECT_EQ(s.gBTDWindowVLFontSize, 5);
  EXPECT_EQ(s.gSMWindowFontSize, 1);
  EXPECT_EQ(s.gBTDWindowLeft, 3000);
  EXPECT_EQ(s.gBTDWindowTop, 2000);
  EXPECT_EQ(s.gSMWindowLeft, 9500);
  EXPECT_EQ(s.gHelpWindowLeft, -5000);
  EXPECT_EQ(s.gSMWindowWidth, 11520);
  EXPECT_EQ(s.gPreviewWindowHeight, 40);
  EXPECT_EQ(s.gBTDWindowListWidthLeft, 12);
  EXPECT_EQ(s.gBTDCheckBriefingStringLimit, 0);
  EXPECT_EQ(s.gSMCoordWidth, 1);

  // A negative briefing limit is kept as well.
  readPreferencesText(s, prefsWith("\t<key>CheckLengthLimitBriefingText</key>\t<integer>-20</integer>\n"));
  EXPECT_EQ(s.gBTDCheckBriefingStringLimit, -20);
}

TEST(PreferencesFile, CorruptFilesNeverCrashAndKeepEveryNumberPlausible) {
  const std::string base = fixture("changed-preferences.plist");
  ASSERT_FALSE(base.empty());
  // A fixed seed makes the 400 corrupted files the same on every run.
  std::mt19937 rng(20090);
  const char junk[] = "<>/&;\t\n\r0123456789-+e.xZ\xff\x80";
  for (int round = 0; round < 400; ++round) {
    std::string text = base;
    // Each round makes 1 to 20 random edits: a byte replaced, a run of up to 12 junk bytes
    // inserted, up to 40 bytes erased, or the rest cut off.
    const int edits = 1 + static_cast<int>(rng() % 20);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const size_t at = rng() % text.size();
      switch (rng() % 4) {
        // sizeof junk counts the terminating NUL, so minus 1 keeps it out of the picks.
        case 0: text[at] = junk[rng() % (sizeof junk - 1)]; break;
        case 1: text.insert(at, std::string(1 + rng() % 12, junk[rng() % (sizeof junk - 1)])); break;
        case 2: text.erase(at, 1 + rng() % 40); break;
        case 3: text.resize(at); break;  // truncated
      }
    }
    Settings s = defaults();
    readPreferencesText(s, text);
    // Whatever the file held, each position, size and font size must stay within the program's
    // limits, and every grid-line count within 1 to 5.
    const auto pos = [](int32_t v) { return v >= -kMaxWindowPosition && v <= kMaxWindowPosition; };
    const auto size = [](int32_t v) { return v >= 1 && v <= kMaxWindowSize; };
    const auto font = [](int32_t v) { return v >= 1 && v <= kMaxFontSize; };
    for (int32_t v : {s.gBTDWindowLeft, s.gBTDWindowTop, s.gSMWindowLeft, s.gSMWindowTop,
                      s.gPreviewWindowLeft, s.gPreviewWindowTop, s.gHelpWindowLeft, s.gHelpWindowTop,
                      s.gPrefWindowLeft, s.gPrefWindowTop, s.gTxtEdWindowLeft, s.gTxtEdWindowTop})
      ASSERT_TRUE(pos(v)) << round;
    for (int32_t v : {s.gBTDWindowWidth, s.gBTDWindowHeight, s.gSMWindowWidth, s.gSMWindowHeight,
                      s.gPreviewWindowWidth, s.gPreviewWindowHeight, s.gHelpWindowWidth,
                      s.gHelpWindowHeight, s.gPrefWindowWidth, s.gPrefWindowHeight,
                      s.gTxtEdWindowWidth, s.gTxtEdWindowHeight})
      ASSERT_TRUE(size(v)) << round;
    for (int32_t v : {s.gBTDWindowFontSizeLeft, s.gBTDWindowFontSizeRight, s.gBTDWindowVLFontSize,
                      s.gSMWindowFontSize, s.gPreviewWindowFontSize, s.gHelpWindowFontSize,
                      s.gPrefWindowFontSize, s.gTxtEdWindowFontSize})
      ASSERT_TRUE(font(v)) << round;
    ASSERT_TRUE(s.gSMVersion == 0 || s.gSMVersion == 1) << round;
    ASSERT_TRUE(s.gBTDWindowVLGridLinesVertical >= 1 && s.gBTDWindowVLGridLinesVertical <= 5);
    ASSERT_TRUE(s.gSMListBoxSMGridLinesVertical >= 1 && s.gSMListBoxSMGridLinesVertical <= 5);
    for (int k = 0; k < kRecentKindCount; ++k) {
      const auto kind = static_cast<RecentKind>(k);
      // A recent count may exceed the used slots but not fall below them, and every slot after the
      // used ones must be empty.
      ASSERT_GE(s.recentCount(kind), usedRecentSlots(s.recentList(kind)));
      for (int i = usedRecentSlots(s.recentList(kind)); i < kRecentSlots; ++i)
        ASSERT_EQ(s.recentList(kind)[i], "");
    }
  }
}

TEST(PreferencesFile, GarbageBytesLoadWithoutACrash) {
  std::mt19937 rng(7);
  for (int round = 0; round < 50; ++round) {
    std::string bytes(1 + rng() % 5000, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    // Odd rounds start with a dict line, so the random bytes are read as entries instead of being
    // skipped before the dict.
    if (round % 2) bytes = "<dict>\n" + bytes;
    Settings s = defaults();
    readPreferencesText(s, bytes);
    // The preferences file name must survive any garbage.
    EXPECT_EQ(s.gPrefsFileName, "KLMR.plist");
  }
}

TEST(PreferencesFile, AFailedWriteSaysSoAndLeavesTheOldFile) {
  ScopedScriptedUi ui;
  ScopedConfigHome home;
  // A non-empty folder where the file should go: nothing can replace it.
  std::filesystem::create_directory(home.prefsPath());
  writeFile(home.prefsPath() + "/keep", "kept");
  EXPECT_FALSE(WritePreferencesFileAsPList(defaults()));
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Preferences file cannot be replaced.\n\n'" + home.prefsPath() +
                                                  "': Is a directory"});
  EXPECT_EQ(readFile(home.prefsPath() + "/keep"), "kept");
  // One entry in the folder means the failed write left no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.dir().path()), {}), 1);
}

TEST(PreferencesFile, AFailedWriteOverAnOldFileKeepsIt) {
  ScopedScriptedUi ui;
  ScopedConfigHome home;
  writeFile(home.prefsPath(), "old settings");
  // A file-size limit below the file's size makes the write fail part-way,
  // like a full disk.
  bool written;
  {
    // The limit is lifted when the scope ends, before the checks.
    ScopedFileSizeLimit full(1000);
    written = WritePreferencesFileAsPList(defaults());
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Preferences file cannot be written.\n\n'" + home.prefsPath() +
                                                  "': the file would be larger than the system's file-size limit "
                                                  "for this program (1000 bytes, ulimit -f)"});
  EXPECT_EQ(readFile(home.prefsPath()), "old settings");
  // The old file is untouched and no partly written file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.dir().path()), {}), 1);
}

// A settings file with a second name (a link kept elsewhere) stays one
// file: both names read the new settings. When its write fails part way and
// the old settings cannot be put back, the message says the file is
// incomplete and where they are.
TEST(PreferencesFile, AFileOfTwoNamesIsWrittenInPlaceAndItsFailureToldTruly) {
  ScopedScriptedUi ui;
  ScopedConfigHome home;
  TempDir elsewhere;
  const std::string second = elsewhere.file("KLMR.plist");
  writeFile(home.prefsPath(), "old settings");
  // A hard link gives the same file a second name, so the write must go into the file itself for
  // both names to see the new settings.
  ASSERT_EQ(::link(home.prefsPath().c_str(), second.c_str()), 0);
  ASSERT_TRUE(WritePreferencesFileAsPList(defaults()));
  EXPECT_EQ(readFile(second), fixture("default-preferences.plist"));
  EXPECT_TRUE(std::filesystem::equivalent(home.prefsPath(), second));

  RecordedSaveCalls failing;
  failing.failingLabel = "KLMR.plist";
  // Two failed flushes make both the write and the putting back fail, so the old contents stay
  // only in the kept copy.
  failing.failingFlushes = 2;  // the write, and the putting back
  EXPECT_FALSE(WritePreferencesFileAsPList(defaults()));
  std::string kept;
  for (const auto& e : std::filesystem::directory_iterator(home.dir().path()))
    if (RecordedSaveCalls::label(e.path().string()) == "KLMR.plist.kept") kept = e.path().string();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(readFile(kept), fixture("default-preferences.plist"));
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Preferences file is incomplete.\n\n'" + home.prefsPath() +
                                                  "': Input/output error. Its old contents are kept in '" + kept +
                                                  "'."});
}

// What a save in place left is told as it is: a file left incomplete, and
// one that another file took the place of meanwhile, which is whole at the
// name (only the copy holds the old bytes). Seen before: the latter told as
// incomplete.
TEST(PreferencesFile, WhatASaveInPlaceLeftIsToldAsItIs) {
  // preferencesSaveFailureMessage is called directly, so no file is touched; the path only appears
  // in the text.
  const std::string path = "/home/u/.config/KLMR.plist";
  const std::string kept = path + ".kept-Ab3dE5gH";
  const struct {
    SaveFailure failure;
    std::string message;
  } cases[] = {
      {{SaveStep::Write, "Input/output error", kept},
       "Preferences file is incomplete.\n\n'" + path + "': Input/output error. Its old contents are kept in '" + kept +
           "'."},
      {{SaveStep::Replace, kReplacedMeanwhile, kept},
       "Preferences file was replaced during the save.\n\n'" + path +
           "': another file stands at that name now. The file the save wrote could not get its old contents back; "
           "they are kept in '" + kept + "'."},
      {{SaveStep::Replace, kReplacedMeanwhile, ""},
       "Preferences file cannot be replaced.\n\n'" + path + "': " + kReplacedMeanwhile},
  };
  for (const auto& c : cases) EXPECT_EQ(preferencesSaveFailureMessage(path, c.failure), c.message);
}

TEST(PreferencesFile, WriterCreatesAMissingConfigFolder) {
  ScopedScriptedUi ui;
  ScopedConfigHome home;
  // Two folder levels are missing, and the writer must create both.
  const std::string nested = home.dir().file("new/config");
  ::setenv("XDG_CONFIG_HOME", nested.c_str(), 1);
  EXPECT_TRUE(WritePreferencesFileAsPList(defaults()));
  EXPECT_EQ(readFile(nested + "/KLMR.plist"), fixture("default-preferences.plist"));
}

TEST(PreferencesFile, Location) {
  ScopedConfigHome home;
  const ScopedEnv savedHome("HOME");
  Settings s = defaults();

  ::setenv("XDG_CONFIG_HOME", "/cfg/", 1);
  // The trailing slash of XDG_CONFIG_HOME gives no doubled slash.
  EXPECT_EQ(gmPreferencesFileAbsolutePath(s), "/cfg/KLMR.plist");
  ::setenv("XDG_CONFIG_HOME", "relative/cfg", 1);  // not absolute: ignored
  ::setenv("HOME", "/home/modder", 1);
  // A relative XDG_CONFIG_HOME falls back to .config under HOME.
  EXPECT_EQ(gmGetPreferencesFolder(), std::optional<std::string>("/home/modder/.config"));
  EXPECT_EQ(gmPreferencesFileAbsolutePath(s), "/home/modder/.config/KLMR.plist");
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("HOME");
  EXPECT_EQ(gmGetPreferencesFolder(), std::nullopt);
  // Without a preferences folder the file sits beside the program.
  const std::string programFolder = gmGetProgramHomeFolder();
  ASSERT_FALSE(programFolder.empty());
  EXPECT_EQ(programFolder.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(programFolder + "torvek_model_tests"));
  EXPECT_EQ(gmPreferencesFileAbsolutePath(s), programFolder + "KLMR.plist");
}

TEST(PreferencesFile, ColorText) {
  // Colours are written as six upper-case hex digits.
  EXPECT_EQ(ColorToHex(Color(255, 10, 10)), "FF0A0A");
  EXPECT_EQ(ColorToHex(Color(0, 0, 0)), "000000");
  EXPECT_EQ(ColorToHex(Color(0, 255, 128)), "00FF80");
  EXPECT_EQ(HexToColor("00FF80"), Color(0, 255, 128));
  EXPECT_EQ(HexToColor("ff0000"), Color(255, 0, 0));
  EXPECT_EQ(HexToColor(""), Color(255, 255, 255));
  // Each pair of digits is read as hex and a missing pair gives 255: "12" gives 18,255,255 and
  // "1234" gives 18,52,255.
  EXPECT_EQ(HexToColor("12"), Color(18, 255, 255));
  EXPECT_EQ(HexToColor("1234"), Color(18, 52, 255));
  // A pair is read up to its first non-hex digit, so "1Z" gives 1 and "ZZ" gives 0.
  EXPECT_EQ(HexToColor("1Z34ZZ"), Color(1, 52, 0));
  EXPECT_TRUE(isHexColorText("aBc123"));
  EXPECT_TRUE(isHexColorText("12"));
  EXPECT_FALSE(isHexColorText("12 456"));
}

TEST(AppVersion, VersionString) {
  // The second and third version numbers are run together after the point; a final stage with
  // number 0 adds nothing, "f" marks a numbered final, "b" a beta, and both alpha and development
  // show as "a".
  EXPECT_EQ(formatAppVersion({1, 2, 3, kStageFinal, 0}), "v1.23");
  EXPECT_EQ(formatAppVersion({1, 2, 3, kStageFinal, 2}), "v1.23f2");
  EXPECT_EQ(formatAppVersion({1, 2, 3, kStageBeta, 4}), "v1.23b4");
  EXPECT_EQ(formatAppVersion({1, 2, 3, kStageAlpha, 0}), "v1.23a0");
  EXPECT_EQ(formatAppVersion({1, 2, 3, kStageDevelopment, 5}), "v1.23a5");
  EXPECT_EQ(gmGetAppVersionString(), "v1.00");
}
