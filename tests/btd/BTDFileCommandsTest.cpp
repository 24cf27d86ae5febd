#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "btd/BTDFileCommands.h"
#include "btd/BTDDocumentTestSupport.h"
#include "btd/BTDTestBytes.h"
#include "support/BytesRead.h"
#include "support/HangGuard.h"
#include "support/NoReadPermission.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

const std::string kHillText = crlfLines({"19990326", "12", "2", "Bridge\t50\t2\t3\t-3", "Church\t100\t20\t5\t-1",
                                         "Hill", "Allies go", "Axis stay"});

// A Maps folder with the map Hill (data file and text BTD) and the map Dale
// (data file only).
struct MapsFolder {
  TempDir dir;
  MapsFolder() {
    writeFile(dir.file("Hill.TXT"), crlfLines({"10", "Hill Top", "120 X Max", "90 Y Max", "rest"}));
    writeFile(dir.file("Hill.BTD"), kHillText);
    writeFile(dir.file("Dale.TXT"), crlfLines({"10", "Dale", "60 X Max", "60 Y Max"}));
  }
  MapSelection map(const std::string& name) const {
    return MapSelection{dir.path(), name, std::vector<std::string>{"3    Hill", "7    Dale"}};
  }
};

// What a window shows of the document, to tell that a failure changed nothing.
struct Snapshot {
  BTDDocumentContents contents;
  std::string path;
  bool changed;
  BTDMapState map;
  std::vector<std::string> exits;
  int32_t undoLine;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const BTDDocument& doc) {
  return {doc.contents(), doc.path(), doc.changed(), doc.map(), doc.exitTargets(), doc.undo().line()};
}

}  // namespace

TEST(BTDFileCommands, LoadTakesMapAndBTDTogether) {
  ScopedScriptedUi ui;
  MapsFolder maps;
  BTDDocument doc;
  ASSERT_TRUE(actionLoadBTD(doc, maps.map("Hill")));
  EXPECT_EQ(doc.map().displayName, "Hill Top");
  EXPECT_EQ(doc.map().megaX, 40);
  EXPECT_EQ(doc.map().megaY, 30);
  EXPECT_EQ(doc.map().overviewPath, maps.dir.file("Hill.OVM"));
  EXPECT_EQ(doc.map().dataFileName, "Hill.TXT");
  EXPECT_EQ(doc.exitTargets(), (std::vector<std::string>{"3    Hill", "7    Dale"}));
  EXPECT_EQ(doc.path(), maps.dir.file("Hill.BTD"));
  EXPECT_EQ(doc.form(), 6);
  EXPECT_EQ(doc.fields().mapName, "Hill");
  EXPECT_EQ(doc.vls().ListCount(), 2);
  EXPECT_FALSE(doc.changed());
  EXPECT_EQ(doc.vlGroupCaption(), "Victory Locations (2)");
  EXPECT_EQ(doc.mapSizeText(), "\"Hill Top\": 40x30 mega tiles.  Value=3pts.");
  // The checks ran: Bridge is an entry VL of 50 points near the border.
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(ui.questions.empty());
}

TEST(BTDFileCommands, TheMapsFilesAreFoundInAnyLetterCase) {
  ScopedScriptedUi ui;
  TempDir dir;
  writeFile(dir.file("hill.txt"), crlfLines({"10", "Hill Top", "120 X Max", "90 Y Max"}));
  writeFile(dir.file("HILL.btd"), kHillText);
  writeFile(dir.file("Hill.ovm"), "x");
  BTDDocument doc;
  ASSERT_TRUE(actionLoadBTD(doc, MapSelection{dir.path(), "Hill", std::nullopt}));
  EXPECT_TRUE(ui.questions.empty());  // no new BTD offered
  EXPECT_EQ(doc.path(), dir.file("HILL.btd"));
  EXPECT_EQ(doc.map().dataFileName, "hill.txt");
  EXPECT_EQ(doc.map().megaX, 40);
  EXPECT_EQ(doc.map().overviewPath, dir.file("Hill.ovm"));
  EXPECT_EQ(doc.vls().ListCount(), 2);
  // A map without a BTD gets one spelt as its name and ".BTD".
  writeFile(dir.file("DALE.TXT"), crlfLines({"10", "Dale", "60 X Max", "60 Y Max"}));
  ui.yesNoAnswers = {true};
  ASSERT_TRUE(actionLoadBTD(doc, MapSelection{dir.path(), "DALE", std::nullopt}));
  EXPECT_EQ(doc.path(), dir.file("DALE.BTD"));
}

TEST(BTDFileCommands, LoadAsksBeforeUnsavedChangesGo) {
  ScopedScriptedUi ui;
  MapsFolder maps;
  BTDDocument doc;
  ASSERT_TRUE(actionLoadBTD(doc, maps.map("Hill")));
  doc.setField(BTDField::MapName, "Edited");
  const Snapshot before = snapshot(doc);
  ui.yesNoAnswers = {false};
  EXPECT_FALSE(actionLoadBTD(doc, maps.map("Hill")));
  EXPECT_EQ(ui.questions, (std::vector<std::string>{kQuestionUnsavedBTD}));
  EXPECT_EQ(snapshot(doc), before);
  ui.yesNoAnswers = {true};
  EXPECT_TRUE(actionLoadBTD(doc, maps.map("Hill")));
  EXPECT_EQ(doc.fields().mapName, "Hill");
}

TEST(BTDFileCommands, AMapWithoutBTDIsOfferedANewOne) {
  ScopedScriptedUi ui;
  MapsFolder maps;
  BTDDocument doc;
  ASSERT_TRUE(actionLoadBTD(doc, maps.map("Hill")));
  const Snapshot before = snapshot(doc);
  ui.yesNoAnswers = {false};
  EXPECT_FALSE(actionLoadBTD(doc, maps.map("Dale")));
  EXPECT_EQ(ui.questions.back(),
            "The map 'Dale' has no associated BTD-file in this folder. Do you want to create a new BTD file for this "
            "map ?");
  EXPECT_EQ(snapshot(doc), before);  // not even the map changed

  ui.yesNoAnswers = {true};
  ASSERT_TRUE(actionLoadBTD(doc, maps.map("Dale")));
  EXPECT_EQ(doc.fields(), (BTDFieldTexts{"19990326", "", "Dale", "Commander, place here the Allied briefing text!",
                                         "Commander, place here the Axis briefing text!"}));
  EXPECT_EQ(doc.vls().ListCount(), 0);
  EXPECT_EQ(doc.form(), 6);
  EXPECT_TRUE(doc.changed());
  EXPECT_EQ(doc.map().megaX, 20);
  EXPECT_FALSE(std::filesystem::exists(maps.dir.file("Dale.BTD")));  // written only by a save
  // Saving writes the new file (a new name in a writable folder).
  EXPECT_TRUE(actionSaveBTD(doc, {}));
  EXPECT_FALSE(doc.changed());
  EXPECT_EQ(readFile(maps.dir.file("Dale.BTD")),
            crlfLines({"19990326", "", "0", "Dale", "Commander, place here the Allied briefing text!",
                       "Commander, place here the Axis briefing text!"}));
}

TEST(BTDFileCommands, AFailedLoadLeavesEverythingAsItWas) {
  ScopedScriptedUi ui;
  MapsFolder maps;
  BTDDocument doc;
  ASSERT_TRUE(actionLoadBTD(doc, maps.map("Hill")));
  doc.vls().setListIndex(0);
  doc.ThisListBoxTask(3);
  const Snapshot before = snapshot(doc);
  writeFile(maps.dir.file("Dale.BTD"), "");
  ui.yesNoAnswers = {true};  // continue past the unsaved changes
  EXPECT_FALSE(actionLoadBTD(doc, maps.map("Dale")));
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"The BTD file 'Dale.BTD' was not loaded: empty file."}));
  EXPECT_EQ(snapshot(doc), before);
  // A folder where the BTD should be.
  std::filesystem::remove(maps.dir.file("Dale.BTD"));
  std::filesystem::create_directory(maps.dir.file("Dale.BTD"));
  ui.yesNoAnswers = {true};
  EXPECT_FALSE(actionLoadBTD(doc, maps.map("Dale")));
  EXPECT_EQ(snapshot(doc), before);
}

TEST(BTDFileCommands, ALoadWithoutDataFileKnowsNoSize) {
  ScopedScriptedUi ui;
  MapsFolder maps;
  std::filesystem::remove(maps.dir.file("Hill.TXT"));
  BTDDocument doc;
  ASSERT_TRUE(actionLoadBTD(doc, MapSelection{maps.dir.path() + "/", "Hill", std::nullopt}));
  EXPECT_EQ(doc.map().megaX, 0);
  EXPECT_EQ(doc.map().dataFileName, "");
  EXPECT_FALSE(doc.mapSizeKnown());
  EXPECT_FALSE(doc.canDeleteVLsOutOfMap());
  EXPECT_TRUE(doc.exitTargets().empty());
}

TEST(BTDFileCommands, ImportAsksAndKeepsTheMap) {
  ScopedScriptedUi ui;
  MapsFolder maps;
  BTDDocument doc;
  ASSERT_TRUE(actionLoadBTD(doc, maps.map("Hill")));
  const std::string other = maps.dir.file("other.btd");
  writeFile(other, rawBinaryBTD(16, 9, {{1, 2, 50, "Gate", 0xFF}}, "Town", "A", "B"));

  doc.setField(BTDField::MapIndex, "99");
  ui.yesNoAnswers = {false};
  EXPECT_FALSE(actionImportBTD(doc));
  EXPECT_TRUE(ui.dialogs.empty());  // declined before any dialog
  EXPECT_EQ(doc.fields().mapIndex, "99");

  ui.yesNoAnswers = {true};
  ui.pathAnswers = {other};
  ASSERT_TRUE(actionImportBTD(doc));
  EXPECT_EQ(ui.dialogs.back().title, "Select an external BTD file for import");
  EXPECT_EQ(ui.dialogs.back().filter, "special/BTD;any file");
  EXPECT_EQ(doc.form(), 5);
  EXPECT_EQ(doc.path(), other);
  EXPECT_EQ(doc.fields().mapName, "Town");
  EXPECT_EQ(doc.vls().ListCount(), 1);  // the empty records dropped
  EXPECT_EQ(doc.map().displayName, "Hill Top");
  EXPECT_FALSE(doc.changed());

  // Cancelled, missing, unreadable: nothing changes.
  const Snapshot before = snapshot(doc);
  ui.pathAnswers = {std::nullopt, maps.dir.file("gone.BTD")};
  EXPECT_FALSE(actionImportBTD(doc));
  EXPECT_FALSE(actionImportBTD(doc));
  EXPECT_EQ(ui.messages.back(), "The BTD file 'gone.BTD' was not loaded: file not found.");
  EXPECT_EQ(snapshot(doc), before);
}

TEST(BTDFileCommands, SaveInEachFormAndReadBack) {
  ScopedScriptedUi ui;
  MapsFolder maps;
  BTDDocument doc;
  ASSERT_TRUE(actionLoadBTD(doc, maps.map("Hill")));
  doc.vls().setCell(1, 0, "Kirche");
  doc.cellEditEnded(1, 0);
  ASSERT_TRUE(doc.changed());
  ASSERT_TRUE(actionSaveBTD(doc, {}));
  EXPECT_FALSE(doc.changed());
  const std::string text = readFile(maps.dir.file("Hill.BTD"));
  EXPECT_EQ(text, crlfLines({"19990326", "12", "2", "Bridge\t50\t2\t3\t-3", "Kirche\t100\t20\t5\t-1", "Hill",
                             "Allies go", "Axis stay"}));

  for (int form : {4, 5}) {
    const std::string path = maps.dir.file("Hill" + std::to_string(form) + ".BTD");
    ui.pathAnswers = {path};
    doc.MarkChanged(true);
    ASSERT_TRUE(actionSaveBTDAs(doc, form, SaveDialogPresets{maps.dir.path(), "Hill"}));
    EXPECT_EQ(ui.dialogs.back().title, "Save as new BTD file");
    EXPECT_EQ(ui.dialogs.back().suggestedName, "Hill");
    EXPECT_EQ(ui.dialogs.back().initialFolder, maps.dir.path());
    EXPECT_EQ(ui.dialogs.back().filter, "special/BTD");
    EXPECT_FALSE(doc.changed());
    // Path, form and so the title follow the new file.
    EXPECT_EQ(doc.path(), path);
    EXPECT_EQ(doc.form(), form);
    const std::string bytes = readFile(path);
    EXPECT_EQ(bytes, rawBinaryBTD(form == 4 ? 10 : 16, 12,
                                  {{2, 3, 50, "Bridge", 0xFD}, {20, 5, 100, "Kirche", 0xFF}}, "Hill", "Allies go",
                                  "Axis stay"));
  }
  EXPECT_EQ(ui.dialogs[0].prompt, "save the BTD datas to a new file (old CC4-binary format).");
  // A later Save writes the last Save As form to its file.
  doc.setField(BTDField::MapIndex, "13");
  ASSERT_TRUE(actionSaveBTD(doc, {}));
  EXPECT_EQ(readFile(maps.dir.file("Hill5.BTD"))[4], '\x0D');
}

TEST(BTDFileCommands, ARefusedSaveKeepsTheMarkAndTheOldFile) {
  ScopedScriptedUi ui;
  MapsFolder maps;
  BTDDocument doc;
  ASSERT_TRUE(actionLoadBTD(doc, maps.map("Hill")));
  doc.addNewVL();  // appended without a position
  ASSERT_FALSE(actionSaveBTD(doc, {}));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].rfind("Warning: the actual edited BTD-file was not saved.\n\nThe ASCII (WaR/TLD/LSA) "
                                 "form cannot take this BTD:\n- the VL 'new VL' in row 3 has no valid position",
                                 0),
            0u)
      << ui.messages[0];
  EXPECT_TRUE(doc.changed());
  EXPECT_EQ(readFile(maps.dir.file("Hill.BTD")), kHillText);

  // Too many VLs for CC4: Save As refuses and keeps path and form.
  doc.SetMouseMegaFromCanvas(2, 1, 1);
  for (int i = 0; i < 9; ++i) doc.addVLAt(1, 1);
  ui.pathAnswers = {maps.dir.file("Hill4.BTD")};
  EXPECT_FALSE(actionSaveBTDAs(doc, 4, {}));
  EXPECT_EQ(ui.messages.back().rfind("Warning: saving to a new file failed.\n\nThe CC4-binary form cannot take "
                                     "this BTD:\n- the list holds 12 VLs",
                                     0),
            0u);
  EXPECT_FALSE(std::filesystem::exists(maps.dir.file("Hill4.BTD")));
  EXPECT_EQ(doc.path(), maps.dir.file("Hill.BTD"));
  EXPECT_EQ(doc.form(), 6);
  EXPECT_TRUE(doc.changed());
}

TEST(BTDFileCommands, AWriteThatFailsKeepsTheOldFile) {
  ScopedScriptedUi ui;
  MapsFolder maps;
  BTDDocument doc;
  ASSERT_TRUE(actionLoadBTD(doc, maps.map("Hill")));
  doc.setField(BTDField::MapName, "Changed");
  // The target is a folder.
  ui.pathAnswers = {maps.dir.path()};
  EXPECT_FALSE(actionSaveBTDAs(doc, 6, {}));
  EXPECT_EQ(ui.messages.back().rfind("Warning: saving to a new file failed.\n\nThe file ", 0), 0u);
  EXPECT_TRUE(doc.changed());
  EXPECT_EQ(doc.path(), maps.dir.file("Hill.BTD"));
  // A folder that takes no new files.
  std::filesystem::permissions(maps.dir.path(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  if (::access(maps.dir.path().c_str(), W_OK) != 0) {  // root writes anyway
    EXPECT_FALSE(actionSaveBTD(doc, {}));
    EXPECT_EQ(readFile(maps.dir.file("Hill.BTD")), kHillText);
    EXPECT_TRUE(doc.changed());
  }
  std::filesystem::permissions(maps.dir.path(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

TEST(BTDFileCommands, AnUnrecognisedFileIsNeverOverwrittenBySave) {
  ScopedScriptedUi ui;
  TempDir dir;
  const std::string strange = dir.file("strange.BTD");
  // As long as a binary BTD, which a file of no known form is read as.
  const std::string original = std::string(" not a BTD") + std::string(kBTDSizeCC4, 'x');
  writeFile(strange, original);
  BTDDocument doc;
  ui.pathAnswers = {strange};
  ASSERT_TRUE(actionImportBTD(doc));
  EXPECT_EQ(doc.form(), -1);
  EXPECT_FALSE(doc.formRecognised());
  std::string why;
  EXPECT_FALSE(doc.save(&why));

  // Save works as Save As; cancelling it writes nothing.
  ui.pathAnswers = {std::nullopt};
  EXPECT_FALSE(actionSaveBTD(doc, {}));
  EXPECT_EQ(ui.dialogKinds.back(), "save");
  EXPECT_EQ(ui.dialogs.back().prompt, "save the BTD datas to a new file (old CC5-binary format).");
  EXPECT_EQ(readFile(strange), original);
  // Clear out the garbage that the file's bytes made, and save under a new name.
  while (doc.vls().ListCount() > 0) doc.StoreBackVL(std::nullopt, 0);
  doc.setField(BTDField::MapName, "Fixed");
  doc.setField(BTDField::BriefingAllied, "a");
  doc.setField(BTDField::BriefingAxis, "b");
  ui.pathAnswers = {dir.file("fixed.BTD")};
  ASSERT_TRUE(actionSaveBTD(doc, {})) << (ui.messages.empty() ? "" : ui.messages.back());
  EXPECT_EQ(doc.form(), 5);
  EXPECT_EQ(doc.path(), dir.file("fixed.BTD"));
  EXPECT_EQ(readFile(strange), original);
}

TEST(BTDFileCommands, RefusalsSayWhyAndNameTheLimit) {
  ScopedScriptedUi ui;
  MapsFolder maps;
  BTDDocument doc;
  ASSERT_TRUE(actionLoadBTD(doc, maps.map("Hill")));
  doc.setField(BTDField::MapName, "Changed");
  struct Case {
    std::string target;
    const char* reason;
  };
  const Case cases[] = {
      {maps.dir.path(), "it is a folder"},
      {maps.dir.file("gone") + "/Hill.BTD", "its folder does not exist"},
  };
  for (const Case& c : cases) {
    ui.pathAnswers = {c.target};
    EXPECT_FALSE(actionSaveBTDAs(doc, 6, {}));
    EXPECT_EQ(ui.messages.back(), std::string(kWarningSaveAsFailed) + "\n\nThe file " + c.target +
                                      " cannot be written: " + c.reason + ".");
  }
  // A folder that takes no new files (procfs refuses even the superuser).
  if (::access("/proc/sys", W_OK) != 0) {
    ui.pathAnswers = {std::string("/proc/sys/Hill.BTD")};
    EXPECT_FALSE(actionSaveBTDAs(doc, 6, {}));
    EXPECT_EQ(ui.messages.back(), std::string(kWarningSaveAsFailed) +
                                      "\n\nThe file /proc/sys/Hill.BTD cannot be written: its folder is read-only.");
  }
  EXPECT_TRUE(doc.changed());

  // More VLs than the editor takes: the message names the limit.
  std::vector<std::string> lines = {"19990326", "12", "10001"};
  for (int i = 0; i < 10001; ++i) lines.push_back("v\t50\t1\t1\t-1");
  lines.insert(lines.end(), {"Hill", "Allies", "Axis"});
  writeFile(maps.dir.file("Hill.BTD"), crlfLines(lines));
  doc.MarkChanged(false);
  EXPECT_FALSE(actionLoadBTD(doc, maps.map("Hill")));
  EXPECT_EQ(ui.messages.back(),
            "The BTD file 'Hill.BTD' was not loaded: it holds more VLs than can be edited (at most 10000).");
}

namespace {

// Files that are there but cannot be read as a BTD, each made at path, with
// the reason the message gives.
struct Unusable {
  const char* reason;
  std::function<void(const std::string& path)> make;
};

std::vector<Unusable> unusableFiles() {
  namespace fs = std::filesystem;
  return {
      {"empty file", [](const std::string& p) { writeFile(p, ""); }},
      {"not a regular file but a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"not a regular file but a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
      {"a folder, not a file", [](const std::string& p) { fs::create_directory(p); }},
      {"a link that points nowhere", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }},
      {"a link that points at itself", [](const std::string& p) { fs::create_symlink(p, p); }},
      {"larger than any such file (the editor reads a BTD file of up to 16777216 bytes)",
       [](const std::string& p) {
         writeFile(p, kHillText);
         fs::resize_file(p, uint64_t(2) << 30);  // sparse
       }},
  };
}

// The map Hill loaded, so that a refused file has something to leave alone.
class BTDFileCommandsOnHill : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(actionLoadBTD(doc, maps.map("Hill")));
    before = snapshot(doc);
  }

  ScopedScriptedUi ui;
  MapsFolder maps;
  BTDDocument doc;
  Snapshot before;
};

}  // namespace

// The map's BTD is there but cannot be read: the message names it and says
// why, no new BTD is offered (only a BTD that is truly missing is), and
// nothing changes.
TEST_F(BTDFileCommandsOnHill, AMapsBTDThatCannotBeReadIsToldWithItsReason) {
  for (const Unusable& file : unusableFiles()) {
    SCOPED_TRACE(file.reason);
    std::filesystem::remove_all(maps.dir.file("Dale.BTD"));
    file.make(maps.dir.file("Dale.BTD"));
    ui.messages.clear();
    ui.questions.clear();
    {
      HangGuard guard(20, "loading a map's BTD that is a FIFO or a device");
      EXPECT_FALSE(actionLoadBTD(doc, maps.map("Dale")));
    }
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"The BTD file 'Dale.BTD' was not loaded: " +
                                                     std::string(file.reason) + "."}));
    EXPECT_EQ(snapshot(doc), before);
  }
}

TEST_F(BTDFileCommandsOnHill, AnImportedFileThatCannotBeReadIsToldWithItsReason) {
  std::vector<Unusable> files = unusableFiles();
  files.push_back({"file not found", [](const std::string&) {}});
  int n = 0;
  for (const Unusable& file : files) {
    SCOPED_TRACE(file.reason);
    const std::string name = "Other" + std::to_string(++n) + ".BTD";
    file.make(maps.dir.file(name));
    ui.messages.clear();
    ui.pathAnswers = {maps.dir.file(name)};
    {
      HangGuard guard(20, "importing a BTD that is a FIFO or a device");
      EXPECT_FALSE(actionImportBTD(doc));
    }
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"The BTD file '" + name +
                                                     "' was not loaded: " + file.reason + "."}));
    EXPECT_EQ(snapshot(doc), before);
  }
}

TEST_F(BTDFileCommandsOnHill, ABTDWithoutReadPermissionIsToldWithItsReason) {
  {
    NoReadPermission unreadable(maps.dir.file("Dale.BTD"), kHillText);
    if (!unreadable.active()) GTEST_SKIP() << "the file cannot be made unreadable for this process";
    EXPECT_FALSE(actionLoadBTD(doc, maps.map("Dale")));
    ui.pathAnswers = {maps.dir.file("Dale.BTD")};
    EXPECT_FALSE(actionImportBTD(doc));
  }
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_EQ(ui.messages,
            std::vector<std::string>(2, "The BTD file 'Dale.BTD' was not loaded: no permission to read the file."));
  EXPECT_EQ(snapshot(doc), before);
}

// The map's folder went, or was closed, after it was listed: no new BTD is
// offered for it; the message names the folder and says why.
TEST_F(BTDFileCommandsOnHill, AMapWhoseFolderCannotBeListedIsToldBeforeAnyQuestion) {
  doc.setField(BTDField::MapName, "Edited");
  before = snapshot(doc);
  const MapSelection gone{maps.dir.file("gone"), "Dale", std::nullopt};
  EXPECT_FALSE(actionLoadBTD(doc, gone));
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"The map 'Dale' was not loaded from the folder '" + gone.folder +
                                                   "': folder not found."}));
  EXPECT_EQ(snapshot(doc), before);
}

// A data file of 2 GiB without a line end beside a good BTD: the load reads
// only the start of it (the bytes read are counted, so the bound holds
// whatever the machine's speed); the map has no name and no size.
TEST(BTDFileCommands, AHugeDataFileWithoutLineEndsDoesNotHoldUpTheLoad) {
  ScopedScriptedUi ui;
  MapsFolder maps;
  std::filesystem::resize_file(maps.dir.file("Hill.TXT"), 0);
  std::filesystem::resize_file(maps.dir.file("Hill.TXT"), uint64_t(2) << 30);  // sparse: zeros
  BTDDocument doc;
  HangGuard guard(20, "loading a map whose data file is 2 GiB without a line end");
  const uint64_t before = bytesReadSoFar();
  ASSERT_TRUE(actionLoadBTD(doc, maps.map("Hill")));
  // The whole folder is some kilobytes without the data file.
  EXPECT_LT(bytesReadSoFar() - before, uint64_t(1) << 20);
  EXPECT_EQ(doc.map().displayName, "");
  EXPECT_EQ(doc.map().megaX, 0);
  EXPECT_EQ(doc.map().megaY, 0);
  EXPECT_EQ(doc.map().dataFileName, "Hill.TXT");
  EXPECT_EQ(doc.fields().mapName, "Hill");
  EXPECT_EQ(doc.vls().ListCount(), 2);
}
