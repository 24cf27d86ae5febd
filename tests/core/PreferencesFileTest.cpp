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
#include "support/FileSizeLimit.h"
#include "support/HangGuard.h"
#include "support/NoReadPermission.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;
using namespace std::string_literals;

namespace {

// Gives one environment variable back as it was when the scope ends, also
// when a failed assertion leaves the test early.
class ScopedEnv {
 public:
  explicit ScopedEnv(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) saved_ = v;
  }
  ~ScopedEnv() {
    if (saved_) ::setenv(name_, saved_->c_str(), 1); else ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// Points the preferences folder at a fresh temporary folder for one test.
class ScopedConfigHome {
 public:
  ScopedConfigHome() { ::setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1); }
  const TempDir& dir() const { return dir_; }
  std::string prefsPath() const { return dir_.file("KLMR.plist"); }

 private:
  ScopedEnv saved_{"XDG_CONFIG_HOME"};  // before dir_: set back after the folder is gone
  TempDir dir_;
};

Settings defaults() {
  Settings s;
  s.InitProperties();
  return s;
}

std::string fixture(const std::string& name) { return readFile(std::string(TORVEK_TEST_DATA_DIR) + "/" + name); }

// The persisted state of a Settings object, compared as the file it writes.
std::string persisted(const Settings& s) { return preferencesFileText(s); }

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

  ASSERT_TRUE(WritePreferencesFileAsPList(defaults()));
  EXPECT_EQ(readFile(home.prefsPath()), golden);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(PreferencesFile, ReadingTheDefaultFileRestoresEverySetting) {
  ScopedScriptedUi ui;
  ScopedConfigHome home;
  writeFile(home.prefsPath(), withVersion(fixture("changed-preferences.plist"), gmGetAppVersionString()));
  Settings s = defaults();
  ReadPreferencesFileAsPList(s);
  const std::string changed = persisted(s);
  ASSERT_NE(changed, persisted(defaults()));  // the fixture really changes things

  writeFile(home.prefsPath(), fixture("default-preferences.plist"));
  s.clearRecent(RecentKind::Installations);  // lists are added to, not replaced
  s.clearRecent(RecentKind::Stratmaps);
  s.clearRecent(RecentKind::Targas);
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
  EXPECT_LT(file.find("<key>RecentInstallation00</key>\t<string>/i2<"),
            file.find("<key>RecentInstallation02</key>\t<string>/i0<"));

  Settings read = defaults();
  ReadPreferencesFileAsPList(read);
  EXPECT_EQ(read.gRecentStratmaps, s.gRecentStratmaps);
  EXPECT_EQ(read.gRecentStratmapCount, 10);
  EXPECT_EQ(used(read.gRecentInstallations), (std::vector<std::string>{"/i2", "/i1", "/i0"}));
  EXPECT_EQ(read.gRecentOpenedCount, 3);
  EXPECT_EQ(usedRecentSlots(read.gRecentCCImages), 0);
}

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
  PListAccess::WritePListStringValue(entries, "WindowSMEDFontName", "");
  PListAccess::WritePListStringValue(entries, "SMListBoxSAColumnWidths", "");
  PListAccess::WritePListStringValue(entries, "ColorBTDGrid", "");
  PListAccess::WritePListStringValue(entries, "ColorBTDCursor", "ff8000");
  PListAccess::WritePListStringValue(entries, "ColorBTDVLNormal", "12");
  PListAccess::WritePListIntegerValue(entries, "SMCoordRectWidth", 20);
  PListAccess::WritePListIntegerValue(entries, "SMCoordRectWidth", 30);  // later wins
  PListAccess::WritePListStringValue(entries, "FileType", "NOT-PREFS");
  PListAccess::WritePListIntegerValue(entries, "UnknownKey", 5);
  entries += "\t<key> SMVersion</key>\t<integer>1</integer>\n";  // no trimming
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
  PListAccess::WritePListIntegerValue(entries, "WindowPrefHeight", 600);
  PListAccess::WritePListIntegerValue(entries, "WindowPrefWidth", 700);

  Settings same = defaults();
  const auto sameResult = readPreferencesText(same, prefsWith(entries));
  EXPECT_EQ(same.gPrefWindowHeight, 375);
  EXPECT_EQ(same.gPrefWindowWidth, 700);
  EXPECT_FALSE(sameResult.showPreferencesWindow);

  // No "Version" entry counts as our own version.
  Settings none = defaults();
  readPreferencesText(none, "<dict>\n" + entries);
  EXPECT_EQ(none.gPrefWindowHeight, 375);

  ScopedScriptedUi ui;
  Settings other = defaults();
  other.gDebugging = true;
  const auto otherResult = readPreferencesText(other, withVersion(prefsWith(entries), "v0.99b3"));
  EXPECT_EQ(other.gPrefWindowHeight, 600);
  EXPECT_EQ(otherResult.status, PreferencesReadStatus::WrongVersion);
  EXPECT_TRUE(otherResult.showPreferencesWindow);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Preferences file has wrong version-ID."});
}

TEST(PreferencesFile, ReportsOnlyWhenDebugging) {
  struct Case {
    std::string name;
    std::optional<std::string> contents;  // nothing: no file
    PreferencesReadStatus status;
    std::string message;
    bool showWindow;
  };
  const std::vector<Case> cases = {
      {"missing", std::nullopt, PreferencesReadStatus::Missing, "No preferences file exists.", true},
      {"empty", "", PreferencesReadStatus::Empty, "Preferences file is empty.", false},
      {"header only", "<?xml?>\n<plist>\n<dict>\n", PreferencesReadStatus::EmptyAfterHeader,
       "Preferences file is empty (after header).", false},
      {"no dict", "<?xml?>\n<plist>\n</plist>\n", PreferencesReadStatus::EmptyAfterHeader,
       "Preferences file is empty (after header).", false},
      {"empty dict", "<dict>\n</dict>\n</plist>\n", PreferencesReadStatus::Read, "", false},
      {"other version", withVersion(fixture("default-preferences.plist"), "v9.99"),
       PreferencesReadStatus::WrongVersion, "Preferences file has wrong version-ID.", true},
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
      EXPECT_EQ(result.showPreferencesWindow, c.showWindow) << c.name;
      std::vector<std::string> expected;
      if (debugging && !c.message.empty()) expected.push_back(c.message);
      EXPECT_EQ(ui.messages, expected) << c.name << " debugging " << debugging;
    }
  }
}

TEST(PreferencesFile, AFileThatIsThereButCannotBeUsedIsToldWithItsReasonDebuggingOrNot) {
  struct Case {
    std::string name;
    std::function<void(const std::string& path)> make;
    PreferencesReadStatus status;
    std::string first;
    std::string why;
  };
  const std::vector<Case> cases = {
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       PreferencesReadStatus::CannotOpen, "Preferences file cannot be opened.", "Is a directory"},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       PreferencesReadStatus::CannotOpen, "Preferences file cannot be opened.", "Not a regular file"},
      {"a device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       PreferencesReadStatus::CannotOpen, "Preferences file cannot be opened.", "Not a regular file"},
      {"too large to be ours",
       [](const std::string& p) { writeFile(p, std::string(kMaxPreferencesFileSize + 1, '\n')); },
       PreferencesReadStatus::CannotRead, "Preferences file cannot be read.", "File too large"},
  };
  for (const bool debugging : {false, true}) {
    for (const auto& c : cases) {
      ScopedScriptedUi ui;
      ScopedConfigHome home;
      c.make(home.prefsPath());
      Settings s = defaults();
      s.gDebugging = debugging;
      HangGuard guard(20, "reading preferences that cannot be used");
      const auto result = ReadPreferencesFileAsPList(s);
      EXPECT_EQ(result.status, c.status) << c.name;
      EXPECT_EQ(result.unreadableMessage,
                c.first + "\n\n'" + home.prefsPath() + "': " + c.why + "\n\nThe default settings are used.")
          << c.name;
      EXPECT_FALSE(result.showPreferencesWindow) << c.name;
      // Start-up shows it, once; the reader itself shows nothing.
      EXPECT_TRUE(ui.messages.empty()) << c.name << " debugging " << debugging;
      EXPECT_EQ(persisted(s), persisted(defaults())) << c.name;
    }
  }
}

TEST(PreferencesFile, AFileWithoutReadPermissionIsTold) {
  ScopedScriptedUi ui;
  ScopedConfigHome home;
  NoReadPermission unreadable(home.prefsPath(), fixture("changed-preferences.plist"));
  if (!unreadable.active()) GTEST_SKIP() << "the file cannot be made unreadable for this process";
  Settings s = defaults();
  const auto result = ReadPreferencesFileAsPList(s);
  EXPECT_EQ(result.status, PreferencesReadStatus::CannotRead);
  EXPECT_EQ(result.unreadableMessage, "Preferences file cannot be read.\n\n'" + home.prefsPath() +
                                          "': Permission denied\n\nThe default settings are used.");
  EXPECT_EQ(persisted(s), persisted(defaults()));
}

TEST(PreferencesFile, TheWrittenFileCanBeReadAndWrittenByItsOwner) {
  ScopedScriptedUi ui;
  ScopedConfigHome home;
  // Mode 000 kept would make every later start use the defaults again.
  for (const auto& [kept, written] : std::vector<std::pair<unsigned, unsigned>>{
           {0000, 0600}, {0444, 0644}, {0200, 0600}, {0640, 0640}, {0755, 0755}}) {
    writeFile(home.prefsPath(), "old settings");
    ASSERT_EQ(::chmod(home.prefsPath().c_str(), kept), 0);
    ASSERT_TRUE(WritePreferencesFileAsPList(defaults()));
    struct stat st {};
    ASSERT_EQ(::stat(home.prefsPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, written) << std::oct << kept;
    EXPECT_EQ(readFile(home.prefsPath()), fixture("default-preferences.plist"));
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST(PreferencesFile, UnusableValuesKeepTheirDefaults) {
  struct Case {
    std::string entry;  // one entry line (or several)
    std::function<bool(const Settings&)> keptDefault;
  };
  const Settings d = defaults();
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
    EXPECT_TRUE(c.keptDefault(s)) << c.entry.substr(0, 80);
    EXPECT_EQ(result.rejectedKeys.size(), 1u) << c.entry.substr(0, 80);
  }
}

TEST(PreferencesFile, EveryValueTheWindowsStoreIsReadBack) {
  // Small fonts, windows far out on a wide desktop or off every screen (fitted
  // when shown), briefing limits of 0 or below as typed: all come back as
  // stored.
  Settings s = defaults();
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

  readPreferencesText(s, prefsWith("\t<key>CheckLengthLimitBriefingText</key>\t<integer>-20</integer>\n"));
  EXPECT_EQ(s.gBTDCheckBriefingStringLimit, -20);
}

TEST(PreferencesFile, CorruptFilesNeverCrashAndKeepEveryNumberPlausible) {
  const std::string base = fixture("changed-preferences.plist");
  ASSERT_FALSE(base.empty());
  std::mt19937 rng(20090);
  const char junk[] = "<>/&;\t\n\r0123456789-+e.xZ\xff\x80";
  for (int round = 0; round < 400; ++round) {
    std::string text = base;
    const int edits = 1 + static_cast<int>(rng() % 20);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0: text[at] = junk[rng() % (sizeof junk - 1)]; break;
        case 1: text.insert(at, std::string(1 + rng() % 12, junk[rng() % (sizeof junk - 1)])); break;
        case 2: text.erase(at, 1 + rng() % 40); break;
        case 3: text.resize(at); break;  // truncated
      }
    }
    Settings s = defaults();
    readPreferencesText(s, text);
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
    if (round % 2) bytes = "<dict>\n" + bytes;
    Settings s = defaults();
    readPreferencesText(s, bytes);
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
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Preferences file cannot be replaced.\n\nIs a directory"});
  EXPECT_EQ(readFile(home.prefsPath() + "/keep"), "kept");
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
    ScopedFileSizeLimit full(1000);
    written = WritePreferencesFileAsPList(defaults());
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Preferences file cannot be written.\n\nFile too large"});
  EXPECT_EQ(readFile(home.prefsPath()), "old settings");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.dir().path()), {}), 1);
}

TEST(PreferencesFile, WriterCreatesAMissingConfigFolder) {
  ScopedScriptedUi ui;
  ScopedConfigHome home;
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
  EXPECT_EQ(gmPreferencesFileAbsolutePath(s), "/cfg/KLMR.plist");
  ::setenv("XDG_CONFIG_HOME", "relative/cfg", 1);  // not absolute: ignored
  ::setenv("HOME", "/home/modder", 1);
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
  EXPECT_EQ(ColorToHex(Color(255, 10, 10)), "FF0A0A");
  EXPECT_EQ(ColorToHex(Color(0, 0, 0)), "000000");
  EXPECT_EQ(ColorToHex(Color(0, 255, 128)), "00FF80");
  EXPECT_EQ(HexToColor("00FF80"), Color(0, 255, 128));
  EXPECT_EQ(HexToColor("ff0000"), Color(255, 0, 0));
  EXPECT_EQ(HexToColor(""), Color(255, 255, 255));
  EXPECT_EQ(HexToColor("12"), Color(18, 255, 255));
  EXPECT_EQ(HexToColor("1234"), Color(18, 52, 255));
  EXPECT_EQ(HexToColor("1Z34ZZ"), Color(1, 52, 0));
  EXPECT_TRUE(isHexColorText("aBc123"));
  EXPECT_TRUE(isHexColorText("12"));
  EXPECT_FALSE(isHexColorText("12 456"));
}

TEST(AppVersion, VersionString) {
  EXPECT_EQ(formatAppVersion({1, 2, 3, kStageFinal, 0}), "v1.23");
  EXPECT_EQ(formatAppVersion({1, 2, 3, kStageFinal, 2}), "v1.23f2");
  EXPECT_EQ(formatAppVersion({1, 2, 3, kStageBeta, 4}), "v1.23b4");
  EXPECT_EQ(formatAppVersion({1, 2, 3, kStageAlpha, 0}), "v1.23a0");
  EXPECT_EQ(formatAppVersion({1, 2, 3, kStageDevelopment, 5}), "v1.23a5");
  EXPECT_EQ(gmGetAppVersionString(), "v1.00");
}
