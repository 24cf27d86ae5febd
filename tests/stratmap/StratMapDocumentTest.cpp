/*
 * Checks StratMapDocument as a whole: what a new document holds for its version, restoring gadget
 * defaults, and the notifications a version switch sends. It checks that a load replaces the
 * document in place or, on failure, leaves it untouched with a message that names the cause.
 * Saving is checked as well: the path is adopted only after a write, and a save renumbers, carries
 * references and sorts, even for five-digit map numbers. Recorder collects the kinds of change
 * notifications in the order the document sends them.
 */
#include "stratmap/StratMapDocument.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "stratmap/MapReferences.h"
#include "stratmap/StratMapFiles.h"
#include "stratmap/StratMapTestSupport.h"
#include "support/HangGuard.h"
#include "support/NoReadPermission.h"
#include "support/PathFlipper.h"

using namespace torvek;
using namespace torvek::test;
using Kind = StratMapDocumentChange::Kind;
using Rows = std::vector<std::string>;

namespace {

struct Recorder {
  std::vector<Kind> kinds;
  // The listener is added on construction, so only notifications sent after the Recorder exists
  // are recorded.
  explicit Recorder(StratMapDocument& doc) {
    doc.addListener([this](const StratMapDocumentChange& c) { kinds.push_back(c.kind); });
  }
};

}  // namespace

TEST(StratMapDocument, ANewDocument) {
  // Version 1 starts without the automatic sort.
  StratMapDocument doc(1);
  EXPECT_EQ(doc.version(), 1);
  EXPECT_FALSE(doc.autoSort());
  EXPECT_FALSE(doc.changed());
  EXPECT_EQ(doc.path(), "");
  EXPECT_EQ(doc.scenarioEditorSide(), 1);
  EXPECT_EQ(doc.list(SmList::SM).ColumnCount(), 11);
  EXPECT_EQ(doc.list(SmList::RedCircle).ColumnCount(), 4);
  EXPECT_EQ(doc.list(SmList::SA).Heading(8), "Sort Criteria");
  EXPECT_EQ(rowsOf(doc, SmList::Gadgets).front(),
            "Axis STRBGICONS*|3|18|45|30|# Axis BG icon STRBGICONS*");
  EXPECT_EQ(rowsOf(doc, SmList::Gadgets).back(),
            "Allied STRAMBGMARKER|75|3|15|15|# Allied BG 'strength' marker STRAMBGMARKER");
  // Comment blocks past the last one read as empty text, not as an error.
  EXPECT_EQ(doc.commentBlock(15), "#End of file");
  EXPECT_EQ(doc.commentBlock(16), "");
  EXPECT_EQ(doc.commentBlock(99), "");
}

TEST(StratMapDocument, RestoringGadgetDefaults) {
  StratMapDocument doc;
  // A custom comment in the first gadget row is overwritten by either default set.
  doc.list(SmList::Gadgets).setCell(0, GadgetCol::Comment, "# mine");
  DefaultGDGEntriesWaR(doc);
  EXPECT_EQ(rowsOf(doc, SmList::Gadgets)[0], "Axis STRBGICONS*|102|21|59|56|# Axis BG icon STRBGICONS*");
  DefaultGDGEntriesTLD(doc);
  EXPECT_EQ(rowsOf(doc, SmList::Gadgets)[0], "Axis STRBGICONS*|3|18|45|30|# Axis BG icon STRBGICONS*");
  // Restoring defaults does not mark the document changed.
  EXPECT_FALSE(doc.changed());
  doc.list(SmList::Gadgets).RemoveRow(14);
  DefaultGDGEntriesWaR(doc);  // fewer than 15 rows: nothing
  EXPECT_EQ(rowsOf(doc, SmList::Gadgets)[0], "Axis STRBGICONS*|3|18|45|30|# Axis BG icon STRBGICONS*");
}

TEST(StratMapDocument, SwitchingTheVersionMarksItChanged) {
  StratMapDocument doc(0);
  Recorder seen(doc);
  doc.setAutoSort(false);
  // Even at the same version the sort box is set back to the version's value, which sends a
  // notification.
  doc.SetStratmapVersion(0);  // same version: only the box follows it
  EXPECT_TRUE(doc.autoSort());
  EXPECT_FALSE(doc.changed());
  doc.SetStratmapVersion(1);
  EXPECT_TRUE(doc.changed());
  EXPECT_FALSE(doc.autoSort());
  EXPECT_FALSE(doc.IsStratmapVersionTLD());
  // The first AutoSort comes from setAutoSort. The second comes from the same-version call. The
  // third, along with Version and ChangedMark, comes from the switch to version 1.
  EXPECT_EQ(seen.kinds, std::vector<Kind>({Kind::AutoSort, Kind::AutoSort, Kind::AutoSort,
                                           Kind::Version, Kind::ChangedMark}));
}

TEST(StratMapDocument, LoadReplacesTheDocumentInPlace) {
  TempDir dir;
  writeFile(dir.file("StratMap.txt"), fixture("campaign-v1.txt"));
  StratMapDocument doc(0);
  doc.MarkChanged(true);
  // The shared list is held before the load to show that the same object is refilled rather than
  // replaced.
  const auto maps = doc.sharedList(SmList::SM);
  int resets = 0;
  maps->addListener([&](const ListBoxChange& c) { resets += c.kind == ListBoxChange::Kind::Reset; });
  Recorder seen(doc);
  // load returns an error only on failure. Given a folder, it reads the StratMap.txt inside it.
  ASSERT_FALSE(doc.load(dir.path()));
  EXPECT_EQ(doc.sharedList(SmList::SM), maps);  // views stay bound
  // The map list sends exactly one Reset and the document sends one Replaced. The changed mark set
  // before the load is cleared.
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(maps->ListCount(), 4);
  EXPECT_EQ(doc.path(), dir.file("StratMap.txt"));
  EXPECT_FALSE(doc.changed());
  EXPECT_EQ(doc.version(), 1);
  EXPECT_EQ(seen.kinds, std::vector<Kind>({Kind::Replaced}));
}

TEST(StratMapDocument, AFailedLoadLeavesTheDocument) {
  TempDir dir;
  writeFile(dir.file("letter.txt"), "Dear reader,\nthis is no map.\n");
  writeFile(dir.file("empty.txt"), "");
  ::mkfifo(dir.file("fifo").c_str(), 0600);
  std::filesystem::create_symlink("/dev/zero", dir.file("zero"));
  std::filesystem::create_directories(dir.file("folder/StratMap.txt"));
  writeFile(dir.file("huge.txt"), "1\r\n");
  // The file is one byte past kStratMapMaxFileBytes, and the message reports that limit as 8388608
  // bytes.
  std::filesystem::resize_file(dir.file("huge.txt"), kStratMapMaxFileBytes + 1);  // sparse
  std::filesystem::create_symlink(dir.file("gone.txt"), dir.file("dangling.txt"));
  std::filesystem::create_symlink(dir.file("loop.txt"), dir.file("loop.txt"));
  StratMapDocument doc;
  setRows(doc, SmList::SM, {"0|Caen"});
  doc.setPath("/maps/StratMap.txt");
  doc.MarkChanged(true);
  const std::pair<std::string, std::string> cases[] = {
      {dir.file("letter.txt"),
       "Not a StratMap file: 'letter.txt' (its first data line is not the number of maps)."},
      {dir.file("empty.txt"), "Empty file: 'empty.txt'."},
      {dir.path(), "File not found: 'StratMap.txt'."},
      {dir.file("missing.txt"), "File not found: 'missing.txt'."},
      {dir.file("fifo"), "Access(2) denied to 'fifo'. Not a regular file but a FIFO."},
      {dir.file("zero"), "Access(2) denied to 'zero'. Not a regular file but a device."},
      {dir.file("folder"), "Access(2) denied to 'StratMap.txt'. A folder, not a file."},
      // Readable, only too large: the limit is told.
      {dir.file("huge.txt"),
       "'huge.txt' was not read: larger than any such file (the editor reads a StratMap.txt file of up to 8388608 "
       "bytes)."},
      {dir.file("dangling.txt"), "File not found: 'dangling.txt'. A link that points nowhere."},
      {dir.file("loop.txt"), "Access(2) denied to 'loop.txt'. A link that points at itself."},
  };
  for (const auto& [path, message] : cases) {
    // Each load runs under a guard, because opening the FIFO or reading the endless /dev/zero
    // could otherwise block the test.
    HangGuard guard(20, "loading a StratMap.txt that cannot be read");
    const std::optional<StratMapError> error = doc.load(path);
    ASSERT_TRUE(error) << path;
    EXPECT_EQ(error->message, message);
    // After every failure the rows, path and changed mark are the ones set before the load.
    EXPECT_EQ(rowsOf(doc, SmList::SM), Rows({"0|Caen|||||||||"}));
    EXPECT_EQ(doc.path(), "/maps/StratMap.txt");
    EXPECT_TRUE(doc.changed());
  }
}

TEST(StratMapDocument, AFileSwappedForAFifoWhileLoadingIsReadOrRefusedNeverWaitedOn) {
  TempDir dir;
  const std::string path = dir.file("StratMap.txt");
  // The flipper keeps swapping the file at the path with a FIFO while the loop loads it.
  PathFlipper flipper(path, fixture("campaign-v1.txt"));
  for (int i = 0; i < 5000; ++i) {
    // Each load, not the many, is what may never wait.
    HangGuard guard(30, "loading a StratMap.txt swapped for a FIFO");
    StratMapDocument doc;
    // Each load must either read the four maps of the fixture or refuse with the FIFO message. No
    // third outcome is allowed.
    if (const std::optional<StratMapError> error = doc.load(path)) {
      ASSERT_EQ(error->message, "Access(2) denied to 'StratMap.txt'. Not a regular file but a FIFO.") << i;
    } else {
      ASSERT_EQ(doc.list(SmList::SM).ListCount(), 4) << i;
    }
  }
  // Makes sure at least one swap happened, so the loop really raced against it.
  EXPECT_GT(flipper.swaps(), 0);
}

TEST(StratMapDocument, AFileWithoutReadPermissionSaysSo) {
  TempDir dir;
  NoReadPermission unreadable(dir.file("StratMap.txt"), "1\r\nCaen\r\n");
  // Some processes can read the file whatever its permissions, and then the case cannot be shown.
  if (!unreadable.active()) GTEST_SKIP() << "the file cannot be made unreadable for this process";
  StratMapDocument doc;
  const std::optional<StratMapError> error = doc.load(dir.file("StratMap.txt"));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "Access(2) denied to 'StratMap.txt'. No permission to read the file.");
}

TEST(StratMapDocument, LoadKeepsTheSortBoxWhenTheFileDoesNotTellTheVersion) {
  TempDir dir;
  // A file with no maps carries no version mark, so the version and the sort box set before the
  // load are kept.
  writeFile(dir.file("StratMap.txt"), fixture("new-document-v0.txt"));  // no maps: no version mark
  StratMapDocument doc(0);
  doc.setAutoSort(false);
  ASSERT_FALSE(doc.load(dir.file("StratMap.txt")));
  EXPECT_FALSE(doc.autoSort());
  EXPECT_EQ(doc.version(), 0);
}

TEST(StratMapDocument, SaveAdoptsThePathOnlyAfterAWrite) {
  TempDir dir;
  StratMapDocument doc;
  setRows(doc, SmList::SM, {"1|Hill", "0|Caen"});
  for (SmList list : {SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle})
    setRows(doc, list, {"0", "1"});
  doc.MarkChanged(true);

  // The target folder does not exist, so the write fails. The path stays unset and the document
  // stays changed.
  std::optional<StratMapError> error = doc.save(dir.file("no-folder/StratMap.txt"));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "Failed to create StratMap.txt. Nothing was saved.");
  EXPECT_FALSE(error->detail.empty());
  EXPECT_TRUE(doc.changed());
  EXPECT_EQ(doc.path(), "");

  writeFile(dir.file("old.txt"), "old");
  // The name begins with '#'. The save is refused, and the file already there keeps its bytes.
  doc.list(SmList::SM).setCell(0, MapCol::Name, "#Hill");
  ASSERT_TRUE(doc.save(dir.file("old.txt")));
  EXPECT_EQ(readFile(dir.file("old.txt")), "old");  // a refused save keeps the old file
  EXPECT_TRUE(doc.changed());

  doc.list(SmList::SM).setCell(0, MapCol::Name, "Hill");
  // A successful save adopts the path and clears the changed mark.
  ASSERT_FALSE(doc.save(dir.file("old.txt")));
  EXPECT_EQ(doc.path(), dir.file("old.txt"));
  EXPECT_FALSE(doc.changed());
  // Save renumbered the maps and carried the references along, and sorted.
  EXPECT_EQ(rowsOf(doc, SmList::SM)[0].substr(0, 6), "0|Hill");
  EXPECT_EQ(columnOf(doc, SmList::SEMAP, RectCol::Name), Rows({"Hill", "Caen"}));
  // The file holds the map count, 2, followed by the names in their new order.
  EXPECT_NE(readFile(dir.file("old.txt")).find("\r\n2\r\nHill\r\nCaen\r\n"), std::string::npos);
}

TEST(StratMapDocument, SaveWithoutSortingStillRenumbers) {
  TempDir dir;
  StratMapDocument doc(1);  // LSA: no automatic sort
  setRows(doc, SmList::SM, {"0|A", "1|B", "2|C"});
  for (SmList list : {SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle})
    setRows(doc, list, {"0|A|a", "1|B|b", "2|C|c"});
  setRows(doc, SmList::SA, {"2||0", "0||1"});
  setRows(doc, SmList::NavalAxis, {"2", "0"});
  // Order after the drag: C (old 2), A (old 0), B (old 1). Renumbering makes them 0, 1 and 2.
  doc.list(SmList::SM).MoveRow(2, 0);  // C dragged to the top
  ASSERT_FALSE(doc.save(dir.file("StratMap.txt")));
  // The arrows and naval rows keep their order but follow their maps.
  EXPECT_EQ(columnOf(doc, SmList::SA, ArrowCol::Start), Rows({"0", "1"}));
  EXPECT_EQ(columnOf(doc, SmList::SA, ArrowCol::End), Rows({"1", "2"}));
  EXPECT_EQ(columnOf(doc, SmList::NavalAxis, RectCol::Number), Rows({"0", "1"}));
  // The per-map rows moved with their maps.
  EXPECT_EQ(columnOf(doc, SmList::Debrief, RectCol::X), Rows({"c", "a", "b"}));
  StratMapDocument back(0);
  ASSERT_FALSE(back.load(dir.file("StratMap.txt")));
  // Reading the file back shows map 0 is C.
  EXPECT_EQ(GetMapName(back, 0), "C");
}

// Past 10,000 maps the numbers have five digits and the padding four: the
// save orders them by value ("10000" after "9999", not after "1000"), with and
// without the automatic sort, and the file reads back as the document.
TEST(StratMapDocument, SaveOrdersFiveDigitMapNumbersByValue) {
  // Numbers run 0 to 10002, so the highest has five digits while the padding width stays at four.
  constexpr int kMaps = 10'003;
  Rows maps;
  for (int i = 0; i < kMaps; ++i) maps.push_back(std::to_string(i) + "|M" + std::to_string(i));
  for (int version : {0, 1}) {
    SCOPED_TRACE(version);
    TempDir dir;
    StratMapDocument doc(version);  // version 0 sorts every list before saving
    setRows(doc, SmList::SM, maps);
    // The per-map rows arrive in text order, as an earlier sort left them.
    Rows perMap = maps;
    // In text order, "10000|M10000" comes right after "1000|M1000", not after "9999|M9999".
    std::sort(perMap.begin(), perMap.end());
    for (SmList list : {SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle})
      setRows(doc, list, perMap);
    // Each arrow is start||end. The sort must order these by value, and 999 is padded to "0999".
    setRows(doc, SmList::SA, {"10000||1000", "1000||10000", "9999||10001", "10000||999"});
    setRows(doc, SmList::NavalAxis, {"10001", "1001"});
    ASSERT_FALSE(doc.save(dir.file("StratMap.txt")));
    const Rows numbers = columnOf(doc, SmList::SM, MapCol::Number);
    EXPECT_EQ(numbers[9999], "9999");
    EXPECT_EQ(numbers[10000], "10000");
    EXPECT_EQ(numbers[10002], "10002");
    for (SmList list : {SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle})
      EXPECT_EQ(columnOf(doc, list, RectCol::Name)[10000], "M10000");
    if (version == 0) {
      // The two arrows starting at 10000 are ordered by their ends, 999 before 1000.
      EXPECT_EQ(columnOf(doc, SmList::SA, ArrowCol::Start), Rows({"1000", "9999", "10000", "10000"}));
      EXPECT_EQ(columnOf(doc, SmList::SA, ArrowCol::End), Rows({"10000", "10001", "0999", "1000"}));
      EXPECT_EQ(columnOf(doc, SmList::NavalAxis, RectCol::Number), Rows({"1001", "10001"}));
    }
    StratMapDocument back(version);
    ASSERT_FALSE(back.load(dir.file("StratMap.txt")));
    for (SmList list : kAllSmLists) {
      // Without the sort the save leaves the gadget names of the rows to the reader.
      if (version == 0) {
        EXPECT_EQ(rowsOf(back, list), rowsOf(doc, list)) << static_cast<int>(list);
      }
      // The first four columns must survive the round trip in both versions.
      for (int32_t column = 0; column < 4; ++column)
        EXPECT_EQ(columnOf(back, list, column), columnOf(doc, list, column)) << static_cast<int>(list);
    }
  }
}

TEST(StratMapDocument, DialogRequests) {
  const Settings s = defaultSettings();
  // Both requests are built from the settings alone, without a document.
  const FileDialogRequest import = stratMapImportRequest(s);
  EXPECT_EQ(import.title, "Select an external StratMap.txt file for import");
  EXPECT_EQ(import.filter, "special/TXT;any file");
  EXPECT_EQ(import.suggestedName, "StratMap.txt");
  const FileDialogRequest save = stratMapSaveRequest(s);
  EXPECT_EQ(save.title, "Save StratMap.txt-file to new destination");
  EXPECT_EQ(save.prompt, save.title);
  EXPECT_EQ(save.filter, "text");
}
