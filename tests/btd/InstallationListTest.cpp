/*
 * Tests the left list of installations: folder rows that, once expanded, show one row per map with
 * that map's index, together with the helpers for choosing a folder, sorting, menus and cell
 * looks. Every test builds its own list and adds one or more folders with AddInstallationToList.
 * Most of them then expand rows through list.data() and check the cells and tags that each row
 * holds. A folder row keeps the map names scanned when it was added. Each expansion reads every
 * listed map's BTD again, so BTDs changed later show up while data files added later do not. The
 * MapsFolder fixture provides one map of each kind the list tells apart.
 */
#include "btd/InstallationList.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "btd/BTDTestBytes.h"
#include "core/Settings.h"
#include "btd/MapFolder.h"
#include "menus/MenuBar1.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/WithoutRootRights.h"

using namespace torvek;

namespace {

// A Maps folder inside a folder named CC5, with every kind of map.
struct MapsFolder {
  // Declared before maps because members are initialised in declaration order and maps is built
  // from dir.file.
  test::TempDir dir;
  std::string maps;

  // The Maps folder sits under CC5 so the installation's display name comes out as "CC5/Maps".
  MapsFolder() : maps(dir.file("CC5") + "/Maps") {
    std::filesystem::create_directories(maps);
    // Writes the given bytes to a file of that name directly inside maps.
    auto put = [this](const char* name, const std::string& bytes) { test::writeFile(maps + "/" + name, bytes); };
    // Each data file stands for one map; the BTD beside it, found whatever its case, supplies the
    // map's index.
    put("Hill.TXT", "10\r\n");
    put("hill.btd", test::rawBinaryBTD(10, 7, {}, "Hill", "", ""));  // binary CC4, other case
    put("bridge.txt", "10\r\n");
    put("BRIDGE.BTD", test::rawBinaryBTD(16, 255, {}, "Bridge", "", ""));  // binary CC5
    put("Town.txt", "10\r\n");
    put("Town.btd", test::crlfLines({"19990326", "\t\t12\ta", "0"}));  // text form
    put("Short.TXT", "10\r\n");
    // The same four bytes as kStamp in the index reader tests, with nothing after them, so the
    // index is unusable and the row gets problem tag "B".
    put("Short.BTD", std::string("\x36\x07\x31\x01", 4));  // binary, 4 bytes
    put("Lonely.TXT", "10\r\n");                            // no BTD
    put("Odd.TXT", "10\r\n");
    // Bytes of no known form give index text "()" and sort key "000" but no index tag and no
    // problem.
    put("Odd.BTD", "hello");  // no known form
    put("a;b.TXT", "10\r\n");
    put("a;b.BTD", "19990326\r\n3\r\n");
    // Both StratMap names and Notes.doc are excluded by the data-file name rule, which leaves
    // seven maps.
    put("StratMap.txt", "x");
    put("STRATMAP2.TXT", "x");
    put("Notes.doc", "x");
  }
};

// The cells and tags of one list row, gathered for comparison; hasIndexTag tells a missing index
// tag apart from one holding 0.
struct RowView {
  std::string name, indexText, sortKey, problem;
  int64_t indexTag;
  bool hasIndexTag;
};

// indexTag is compared only when hasIndexTag is true, because it carries no index when the tag is
// empty.
RowView view(const InstallationList& list, int32_t row) {
  const ListBoxData& d = list.data();
  return {d.Cell(row, kMainLeftName),   d.Cell(row, kMainLeftIndex),
          d.Cell(row, kMainLeftSortKey), tagText(d.CellTag(row, kMainLeftProblem)),
          tagInt(d.CellTag(row, kMainLeftIndex)), d.CellTag(row, kMainLeftIndex).has_value()};
}

// Adding a folder puts one collapsed folder row in the list; it holds the folder path in its
// folder tag and the scanned names in its name tag.
TEST(InstallationList, AnInstallationRowHoldsItsMapsAsAList) {
  MapsFolder f;
  InstallationList list;
  ASSERT_TRUE(list.AddInstallationToList(f.maps));
  const ListBoxData& d = list.data();
  ASSERT_EQ(d.ListCount(), 1);
  EXPECT_TRUE(d.RowIsFolder(0));
  EXPECT_FALSE(d.Expanded(0));
  EXPECT_TRUE(list.RowIsFolder(0));
  EXPECT_FALSE(list.RowIsMap(0));
  EXPECT_EQ(d.Cell(0, kMainLeftName), "CC5/Maps");
  EXPECT_EQ(tagText(d.CellTag(0, kMainLeftFolder)), f.maps);
  // any_cast through a pointer yields null when the tag holds some other type, so the assert also
  // checks the tag's type.
  const auto* maps = std::any_cast<InstallationMaps>(&d.CellTag(0, kMainLeftName));
  ASSERT_TRUE(maps);
  // Name order, STRATMAP*.TXT left out, and "a;b" one map, not two.
  EXPECT_EQ(maps->names, (std::vector<std::string>{"a;b", "bridge", "Hill", "Lonely", "Odd", "Short", "Town"}));
}

// Expanding row 0 inserts the seven map rows at depth 1 under it: 1 + 7 = 8 rows.
TEST(InstallationList, ExpandingReadsEachMapsIndex) {
  MapsFolder f;
  InstallationList list;
  list.AddInstallationToList(f.maps);
  list.data().setExpanded(0, true);
  const ListBoxData& d = list.data();
  ASSERT_EQ(d.ListCount(), 8);

  struct Expected {
    const char* name;
    const char* indexText;
    const char* sortKey;
    const char* problem;
    bool hasIndexTag;
    int64_t indexTag;
  };
  // In name order. The index text is the number in brackets, and the sort key pads it to three
  // digits, as in 7 -> "(7)" and "007". Maps with no usable BTD get empty cells and problem "B".
  const Expected expected[] = {
      {"a;b", "(3)", "003", "", true, 3},
      {"bridge", "(255)", "255", "", true, 255},    // BRIDGE.BTD, binary CC5
      {"Hill", "(7)", "007", "", true, 7},          // hill.btd, binary CC4
      {"Lonely", "", "", "B", false, 0},            // no BTD
      {"Odd", "()", "000", "", false, 0},           // no known form
      {"Short", "", "", "B", false, 0},             // 4 bytes: unusable
      {"Town", "(12)", "012", "", true, 12},        // text form
  };
  // row is i + 1 because row 0 is the folder row.
  for (int32_t i = 0; i < 7; ++i) {
    const int32_t row = i + 1;
    const RowView v = view(list, row);
    const Expected& e = expected[i];
    EXPECT_EQ(d.RowDepth(row), 1) << e.name;
    EXPECT_TRUE(list.RowIsMap(row)) << e.name;
    EXPECT_EQ(v.name, e.name);
    EXPECT_EQ(v.indexText, e.indexText) << e.name;
    EXPECT_EQ(v.sortKey, e.sortKey) << e.name;
    EXPECT_EQ(v.problem, e.problem) << e.name;
    // A row has a problem exactly when its problem tag is non-empty.
    EXPECT_EQ(list.RowHasProblem(row), *e.problem != '\0') << e.name;
    EXPECT_EQ(v.hasIndexTag, e.hasIndexTag) << e.name;
    if (e.hasIndexTag) {
      EXPECT_EQ(v.indexTag, e.indexTag) << e.name;
    }
    EXPECT_EQ(tagText(d.CellTag(row, kMainLeftFolder)), f.maps) << e.name;
    // Every map row carries kind tag "M", whether or not it has a problem.
    EXPECT_EQ(tagText(d.CellTag(row, kMainLeftKind)), "M");
  }
}

// After the first folder is expanded (rows 0 to 7), the second folder is row 8 and its only map,
// Dale, is row 9: ten rows in all.
TEST(InstallationList, TheSelectedMapWithItsInstallationsMapsAndSavePresets) {
  MapsFolder f;
  test::TempDir other;
  test::writeFile(other.file("Dale.TXT"), "10\r\n");
  test::writeFile(other.file("Dale.BTD"), test::rawBinaryBTD(10, 1, {}, "Dale", "", ""));
  InstallationList list;
  list.AddInstallationToList(f.maps);
  list.AddInstallationToList(other.path());
  list.data().setExpanded(0, true);
  list.data().setExpanded(8, true);
  ASSERT_EQ(list.data().ListCount(), 10);

  // Row 4 is Lonely: rows 1 to 3 are a;b, bridge and Hill.
  const auto lonely = list.mapSelection(4);
  ASSERT_TRUE(lonely);
  EXPECT_EQ(lonely->mapName, "Lonely");
  EXPECT_EQ(lonely->folder, f.maps);
  // Index text, four blanks, name; up to the next installation. Maps
  // without an index (no BTD, one of no known form, one cut short) are no
  // exit targets: picking one would mean no exit at all.
  EXPECT_EQ(lonely->installationMaps,
            (std::vector<std::string>{"3    a;b", "255    bridge", "7    Hill", "12    Town"}));
  // installationMaps stops at the next folder row, so Dale's list holds only its own
  // installation's maps.
  EXPECT_EQ(list.mapSelection(9)->installationMaps, (std::vector<std::string>{"1    Dale"}));
  // A folder row and rows outside 0 to 9 give no map selection.
  EXPECT_FALSE(list.mapSelection(0));
  EXPECT_FALSE(list.mapSelection(-1));
  EXPECT_FALSE(list.mapSelection(10));

  // Row 3 (Hill) gives its folder and its name; folder row 8 gives no suggested name.
  const SaveDialogPresets presets = list.saveDialogPresets(3);
  EXPECT_EQ(presets.initialFolder, f.maps);
  EXPECT_EQ(presets.suggestedName, "Hill");
  EXPECT_EQ(list.saveDialogPresets(8).suggestedName, "");
}

// The map names come from the scan at add time, while the BTDs are read at each expansion. So
// lonely.BTD, written later in another case, gives Lonely index 21 at row 4, and New.TXT never
// appears.
TEST(InstallationList, ExpandingAgainReadsTheBTDsAgainButNotTheMaps) {
  MapsFolder f;
  InstallationList list;
  list.AddInstallationToList(f.maps);
  test::writeFile(f.maps + "/lonely.BTD", test::rawBinaryBTD(10, 21, {}, "L", "", ""));
  test::writeFile(f.maps + "/New.TXT", "10\r\n");  // came after the scan: not listed
  ListBoxData& d = list.data();
  d.setExpanded(0, true);
  EXPECT_EQ(d.ListCount(), 8);
  EXPECT_EQ(d.Cell(4, kMainLeftIndex), "(21)");
  // Collapsing removes the map rows again, leaving only the folder row.
  d.setExpanded(0, false);
  EXPECT_EQ(d.ListCount(), 1);
}

// A plain file, a missing path and an empty path are all refused, and none of them adds a row.
TEST(InstallationList, FoldersThatCannotBeListedAddNothing) {
  test::TempDir dir;
  test::writeFile(dir.file("file.txt"), "x");
  InstallationList list;
  EXPECT_FALSE(list.AddInstallationToList(dir.file("file.txt")));
  EXPECT_FALSE(list.AddInstallationToList(dir.file("missing")));
  EXPECT_FALSE(list.AddInstallationToList(""));
  EXPECT_EQ(list.data().ListCount(), 0);
  // A folder without maps is an installation all the same; expanding adds
  // nothing.
  const std::string empty = dir.file("Empty");
  // An empty folder is accepted twice, giving two rows; expanding row 0 inserts nothing, so the
  // count stays 2.
  std::filesystem::create_directory(empty);
  EXPECT_TRUE(list.AddInstallationToList(empty));
  EXPECT_TRUE(list.AddInstallationToList(empty));  // twice: two rows
  list.data().setExpanded(0, true);
  EXPECT_EQ(list.data().ListCount(), 2);
}

// The folder is deleted after the scan. Expanding still lists A from the stored names, and its BTD
// can no longer be read, so the row is marked as a problem.
TEST(InstallationList, AFolderGoneSinceItWasAddedMarksEveryMap) {
  test::TempDir dir;
  const std::string maps = dir.file("Maps");
  std::filesystem::create_directory(maps);
  test::writeFile(maps + "/A.TXT", "x");
  test::writeFile(maps + "/A.BTD", "19990326\r\n1\r\n");
  InstallationList list;
  list.AddInstallationToList(maps);
  std::filesystem::remove_all(maps);
  list.data().setExpanded(0, true);
  ASSERT_EQ(list.data().ListCount(), 2);
  EXPECT_TRUE(list.RowHasProblem(1));
}

// The second installation has Zulu with index 1 and alpha with index 40. It becomes row 8 after
// the first expansion, and expanding it gives 8 + 3 = 11 rows.
TEST(InstallationList, SortingKeepsMapsUnderTheirInstallation) {
  MapsFolder f;
  test::TempDir other;
  test::writeFile(other.file("Zulu.TXT"), "x");
  test::writeFile(other.file("ZULU.BTD"), "19990326\r\n1\r\n");
  test::writeFile(other.file("alpha.TXT"), "x");
  test::writeFile(other.file("Alpha.BTD"), "19990326\r\n40\r\n");
  InstallationList list;
  list.AddInstallationToList(f.maps);
  list.AddInstallationToList(other.path());
  ListBoxData& d = list.data();
  d.setExpanded(0, true);
  d.setExpanded(8, true);
  ASSERT_EQ(d.ListCount(), 11);

  // Maps are sorted by sort key inside their own installation, and folder rows keep their places.
  // The empty keys of Lonely and Short come first, then "000" (Odd), 003, 007, 012 and 255. Zulu's
  // 001 precedes alpha's 040.
  list.SortByNumber();
  auto names = [&d] {
    std::vector<std::string> out;
    for (int32_t r = 0; r < d.ListCount(); ++r) out.push_back(d.Cell(r, kMainLeftName));
    return out;
  };
  const std::string otherName = installationDisplayName(other.path());
  EXPECT_EQ(names(), (std::vector<std::string>{"CC5/Maps", "Lonely", "Short", "Odd", "a;b", "Hill", "Town", "bridge",
                                               otherName, "Zulu", "alpha"}));
  // Name order ignores case, so alpha precedes Zulu even though 'Z' is a smaller byte than 'a'.
  list.SortByName();
  EXPECT_EQ(names(), (std::vector<std::string>{"CC5/Maps", "a;b", "bridge", "Hill", "Lonely", "Odd", "Short", "Town",
                                               otherName, "alpha", "Zulu"}));
}

// The same folder is added twice; with row 0 expanded, the second copy is row 8.
TEST(InstallationList, RemovingTheCurrentInstallationTakesItsMapsAlong) {
  MapsFolder f;
  InstallationList list;
  list.AddInstallationToList(f.maps);
  list.AddInstallationToList(f.maps);
  ListBoxData& d = list.data();
  d.setExpanded(0, true);
  // On a map row, RemoveCurrentInstallation refuses and currentInstallationFolder has no value.
  d.setListIndex(2);  // a map row
  EXPECT_FALSE(list.RemoveCurrentInstallation());
  EXPECT_FALSE(list.currentInstallationFolder());
  d.setListIndex(0);
  EXPECT_EQ(list.currentInstallationFolder(), f.maps);
  // Removing folder row 0 also removes its seven map rows, leaving only the second copy as row 0.
  EXPECT_TRUE(list.RemoveCurrentInstallation());
  EXPECT_EQ(d.ListCount(), 1);
  EXPECT_TRUE(list.RowIsFolder(0));
}

// DoubleClickCurrentRow returns true only for a map row. On a folder row it toggles expansion and
// returns false, and with no current row it does nothing.
TEST(InstallationList, DoubleClickLoadsAMapOrTogglesAnInstallation) {
  MapsFolder f;
  InstallationList list;
  list.AddInstallationToList(f.maps);
  ListBoxData& d = list.data();
  EXPECT_FALSE(list.DoubleClickCurrentRow());  // no current row
  d.setListIndex(0);
  EXPECT_FALSE(list.DoubleClickCurrentRow());
  EXPECT_TRUE(d.Expanded(0));
  // Row 3 exists only because the double click on row 0 expanded the folder.
  d.setListIndex(3);
  EXPECT_TRUE(list.DoubleClickCurrentRow());
  d.setListIndex(0);
  EXPECT_FALSE(list.DoubleClickCurrentRow());
  EXPECT_FALSE(d.Expanded(0));
}

// A folder row draws its own bold text: black on the plain fill, white once the selection bar is
// on it.
TEST(InstallationList, CellLook) {
  MapsFolder f;
  InstallationList list;
  list.AddInstallationToList(f.maps);
  ListBoxData& d = list.data();
  d.setExpanded(0, true);
  const Color plain{212, 221, 230};

  MainLeftCellLook folder = list.cellLook(0, kMainLeftName);
  EXPECT_FALSE(folder.selectionBar);
  EXPECT_EQ(folder.fill, plain);
  EXPECT_TRUE(folder.ownText);
  EXPECT_TRUE(folder.bold);
  EXPECT_EQ(folder.textColor, (Color{0, 0, 0}));
  d.setListIndex(0);
  folder = list.cellLook(0, kMainLeftName);
  EXPECT_TRUE(folder.selectionBar);
  EXPECT_EQ(folder.textColor, (Color{255, 255, 255}));

  // "Lonely" (row 4) has no BTD: the question mark in column 2 only, also
  // while selected; map rows leave their text to the list.
  d.setListIndex(4);
  // Lonely's problem mark shows only in the index column and stays while the row is selected. Map
  // rows leave their text drawing to the list.
  const MainLeftCellLook lonely = list.cellLook(4, kMainLeftIndex);
  EXPECT_TRUE(lonely.problemMark);
  EXPECT_TRUE(lonely.selectionBar);
  EXPECT_FALSE(lonely.ownText);
  EXPECT_FALSE(list.cellLook(4, kMainLeftName).problemMark);
  // Row 3 (Hill) read its index, so it has no mark.
  EXPECT_FALSE(list.cellLook(3, kMainLeftIndex).problemMark);

  // Below the last row: the plain fill, no mark, no text of its own.
  const MainLeftCellLook below = list.cellLook(99, kMainLeftIndex);
  EXPECT_FALSE(below.selectionBar);
  EXPECT_EQ(below.fill, plain);
  EXPECT_FALSE(below.problemMark);
  EXPECT_FALSE(below.ownText);
}

// The captions come from the menu bar, so the entries follow its texts.
TEST(InstallationList, ContextMenu) {
  MapsFolder f;
  MenuBar1 bar;
  InstallationList list;
  const MainLeftMenuCaptions captions = mainLeftMenuCaptions(bar);
  const std::vector<std::string> common = {"Select/Add folder 'Maps' of your CC-installation...",
                                           "-",
                                           "Sort by name",
                                           "Sort by map number",
                                           "-",
                                           "Increase font size left list",
                                           "Decrease font size left list"};
  // With no current row, and equally on a map row, only the common entries appear.
  EXPECT_EQ(list.contextMenuItems(captions), common);
  list.AddInstallationToList(f.maps);
  list.data().setExpanded(0, true);
  list.data().setListIndex(1);
  EXPECT_EQ(list.contextMenuItems(captions), common);
  list.data().setListIndex(0);
  // An installation row adds its two entries and a separator after the first.
  std::vector<std::string> all = common;
  // A folder row inserts its two entries and a separator after the first two common entries.
  all.insert(all.begin() + 2, {"Remove this CC-installation from the left list", "Load StratMap.txt", "-"});
  EXPECT_EQ(list.contextMenuItems(captions), all);
}

// The scripted UI answers each folder dialog from the pathAnswers queue in order; nullopt stands
// for a cancelled dialog.
TEST(InstallationList, SelectInstallationAddsTheFolderAndRemembersIt) {
  MapsFolder f;
  test::ScopedScriptedUi ui;
  Settings settings;
  settings.InitProperties();
  InstallationList list;

  ui.pathAnswers.push_back(std::nullopt);  // cancelled
  // A cancel adds nothing.
  EXPECT_FALSE(SelectInstallation(list, settings));
  EXPECT_EQ(list.data().ListCount(), 0);

  ui.pathAnswers.push_back(f.maps);
  EXPECT_TRUE(SelectInstallation(list, settings));
  EXPECT_EQ(list.data().ListCount(), 1);
  // A successful choice adds one row and puts the folder first in the recent installations.
  EXPECT_EQ(settings.gRecentInstallations[0], f.maps);
  // The second dialog, index 1, is the one shown for the successful choice.
  ASSERT_EQ(ui.dialogs.size(), 2u);
  EXPECT_EQ(ui.dialogKinds[1], "folder");
  EXPECT_EQ(ui.dialogs[1].title, "Select CC-Maps Folder");
  EXPECT_EQ(ui.dialogs[1].prompt, "Select a folder containing the CC-map files");
  EXPECT_EQ(ui.dialogs[1].actionCaption, "Select");

  // A successful choice shows no message.
  EXPECT_TRUE(ui.messages.empty());
  // Building the list never turns the event loop.
  EXPECT_EQ(ui.yields, 0);
}

// A chosen folder that cannot be listed adds no row and is not remembered;
// the message names it and says why.
TEST(InstallationList, AChosenFolderThatCannotBeListedIsToldAndNotRemembered) {
  // Each case goes once through the dialog and once straight to addChosenInstallation, so every
  // reason appears in two identical messages.
  MapsFolder f;
  test::ScopedScriptedUi ui;
  Settings settings;
  settings.InitProperties();
  InstallationList list;
  // dangling points at a path that does not exist; loop points at itself.
  std::filesystem::create_symlink(f.dir.file("gone"), f.dir.file("dangling"));
  std::filesystem::create_symlink(f.dir.file("loop"), f.dir.file("loop"));
  const std::pair<std::string, const char*> cases[] = {
      {f.maps + "/Hill.TXT", "not a folder"},
      {f.dir.file("gone"), "folder not found"},
      {f.dir.file("dangling"), "a link that points nowhere"},
      {f.dir.file("loop"), "a link that points at itself"},
  };
  for (const auto& [path, reason] : cases) {
    ui.messages.clear();
    ui.pathAnswers.push_back(path);
    EXPECT_FALSE(SelectInstallation(list, settings));
    EXPECT_FALSE(addChosenInstallation(list, settings, path));
    // The message names the chosen path and the reason the folder was refused.
    EXPECT_EQ(ui.messages, std::vector<std::string>(2, "The folder '" + path + "' was not added: " + reason + "."));
  }
  EXPECT_EQ(list.data().ListCount(), 0);
  EXPECT_EQ(settings.gRecentInstallations[0], "");
}

TEST(InstallationList, AChosenFolderWithoutReadPermissionIsToldAndNotRemembered) {
  MapsFolder f;
  test::ScopedScriptedUi ui;
  Settings settings;
  settings.InitProperties();
  InstallationList list;
  // The parent folders stay readable so that only the Maps folder lacks permission, with mode 0.
  ASSERT_EQ(::chmod(f.dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(f.dir.file("CC5").c_str(), 0755), 0);
  ASSERT_EQ(::chmod(f.maps.c_str(), 0), 0);
  {
    // Mode bits bind only a process without root rights; if that cannot be had, the test is
    // skipped.
    test::WithoutRootRights rights;
    if (!rights.bound()) GTEST_SKIP() << "folder permissions do not bind this process";
    ui.pathAnswers.push_back(f.maps);
    EXPECT_FALSE(SelectInstallation(list, settings));
  }
  ::chmod(f.maps.c_str(), 0755);
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{"The folder '" + f.maps + "' was not added: no permission to read the folder."}));
  EXPECT_EQ(list.data().ListCount(), 0);
  EXPECT_EQ(settings.gRecentInstallations[0], "");
}

// A negative index keeps its sign in front of the zero padding, and numbers of four or more digits
// are not padded.
TEST(InstallationList, IndexCells) {
  EXPECT_EQ(mapIndexText(12), "(12)");
  EXPECT_EQ(mapIndexSortKey(7), "007");
  EXPECT_EQ(mapIndexSortKey(123), "123");
  EXPECT_EQ(mapIndexSortKey(1234), "1234");
  EXPECT_EQ(mapIndexSortKey(-5), "-005");
}

}  // namespace
