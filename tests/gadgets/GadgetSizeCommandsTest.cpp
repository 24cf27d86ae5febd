// The fit and check commands of the list editing on a loaded ScrnGadg.gdg,
// and the status they leave on each gadget list.

#include <gtest/gtest.h>

#include "gadgets/GadgetTestSupport.h"
#include "gadgets/ScrnGadgArchive.h"
#include "gadgets/ScrnGadgLoad.h"
#include "stratmap/CellEditing.h"
#include "stratmap/CommandDispatcher.h"
#include "stratmap/ListTasks.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// The fixture holds a document with SM, SEMAP and Debrief rows and an archive that stays empty
// until load() fills it.
class GadgetSizeCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Maps 0 and 1 match their gadgets (40 x 30); map 2 is 10 pixels too
    // narrow; the SEMAP rows have their gadget, nothing else has any.
    setRows(doc, SmList::SM, {mapRow(0, 40, 30), mapRow(1, 40, 30), mapRow(2, 30, 30)});
    setRows(doc, SmList::SEMAP, {rectRow(0, "SEMAP", 20, 4)});
    setRows(doc, SmList::Debrief, {rectRow(0, "DESTRATMAP00", 10, 10)});
    doc.list(SmList::SM).setSelectionType(ListBoxData::SelectionType::Multiple);
    // The archive is attached before any load. Until it is filled, the commands answer with the
    // no-gadget-file message.
    doc.setGadgetSizes(archive);
  }

  // Only SEMAP and the three map areas have entries, all sized like their rows except map 2.
  // Debrief and SA therefore end with no image.
  ScrnGadgLoadReport load() {
    auto stream = BinaryReader::fromBytes(gdgArchive({gadget("SEMAP", 20, 4), gadget("STRAMAPAREA00", 40, 30),
                                                      gadget("STRAMAPAREA01", 40, 30),
                                                      gadget("STRAMAPAREA02", 40, 30)}));
    return loadScrnGadg(doc, *archive, *stream, "/g/ScrnGadg.gdg", s);
  }

  // Dispatches a command key, passing SM, 0 and the settings as its context, and keeps only the
  // effects.
  EditEffects run(const char* key) { return UnifiedCMMAction(doc, key, {SmList::SM, 0, &s}).effects; }

  GdgStatus status(SmList list) const { return doc.gdgStatus(list); }

  Settings s = defaultSettings();
  StratMapDocument doc;
  std::shared_ptr<ScrnGadgArchive> archive = std::make_shared<ScrnGadgArchive>();
};

// This is the message for when no row of the named list or lists has an image. Tests compare it as
// a whole effect.
std::string nothingToCompare(const std::string& where) {
  return "Nothing to compare: no row of the " + where +
         " has a gadget image from ScrnGadg.gdg, so no width or height was adjusted or checked.";
}

}  // namespace

TEST_F(GadgetSizeCommands, TheFiveStates) {
  // 0: a StratMap.txt read.
  StratMapDocument read;
  // Reading a document resets every gadget list to NoFile, whatever its status was.
  for (SmList list : kGadgetSizeLists) doc.setGdgStatus(list, GdgStatus::Differences);
  doc.adopt(read);
  for (SmList list : kGadgetSizeLists) EXPECT_EQ(status(list), GdgStatus::NoFile) << listControlName(list);
  // SetUp runs again so the steps below start from the fixture's rows and archive.
  SetUp();

  // 2, 3 and (for lists without any image) 1 after a load, nothing marked.
  load();
  // SM differs through map 2 and SEMAP agrees. Debrief and SA have no image, so they are
  // NotCompared. A load marks no cell.
  EXPECT_EQ(status(SmList::SM), GdgStatus::Differences);
  EXPECT_EQ(status(SmList::SEMAP), GdgStatus::NoDifferences);
  EXPECT_EQ(status(SmList::Debrief), GdgStatus::NotCompared);
  EXPECT_EQ(status(SmList::SA), GdgStatus::NotCompared);
  EXPECT_FALSE(doc.list(SmList::SM).CellTag(2, MapCol::Width).has_value());

  // 4: the fit button.
  EXPECT_TRUE(ThisListBoxTask(doc, SmList::SM, kTaskFitToGadgets, s).empty());
  EXPECT_EQ(status(SmList::SM), GdgStatus::Corrected);
  EXPECT_EQ(doc.list(SmList::SM).Cell(2, MapCol::Width), "40");
  EXPECT_TRUE(doc.list(SmList::SM).CellBold(2, MapCol::Width));
  EXPECT_TRUE(doc.changed());
  EXPECT_TRUE(doc.undoAvailable());

  // An edited width turns "corrected" into "differences".
  ASSERT_TRUE(editCell(doc, SmList::SM, 0, MapCol::Width, "41", s).accepted);
  EXPECT_EQ(status(SmList::SM), GdgStatus::Differences);

  // 1: undo.
  doc.EditUndoAction();
  // Undo leaves every gadget list NotCompared, not the status it held before.
  for (SmList list : kGadgetSizeLists) EXPECT_EQ(status(list), GdgStatus::NotCompared);
}

TEST_F(GadgetSizeCommands, CheckWithMarkMarksAndDeselects) {
  load();
  doc.list(SmList::SM).setListIndex(1);
  // The check finds map 2 differing, so it marks that cell True and agreeing cells False. It
  // clears the current row and leaves the document unchanged.
  EXPECT_TRUE(ThisListBoxTask(doc, SmList::SM, kTaskCheckAgainstGadgets, s).empty());
  EXPECT_EQ(status(SmList::SM), GdgStatus::Differences);
  EXPECT_TRUE(tagBool(doc.list(SmList::SM).CellTag(2, MapCol::Width)));
  EXPECT_EQ(tagText(doc.list(SmList::SM).CellTag(0, MapCol::Width)), "False");
  EXPECT_EQ(doc.list(SmList::SM).ListIndex(), -1);
  EXPECT_FALSE(doc.changed());

  // Agreeing again: "no differences", the selection kept.
  doc.list(SmList::SM).setCell(2, MapCol::Width, "40.0");
  doc.list(SmList::SM).setListIndex(1);
  ThisListBoxTask(doc, SmList::SM, kTaskCheckAgainstGadgets, s);
  EXPECT_EQ(status(SmList::SM), GdgStatus::NoDifferences);
  EXPECT_EQ(doc.list(SmList::SM).ListIndex(), 1);
  EXPECT_EQ(tagText(doc.list(SmList::SM).CellTag(2, MapCol::Width)), "False");
}

TEST_F(GadgetSizeCommands, FitOfTheSelectedRowsThenChecks) {
  load();
  doc.list(SmList::SM).setCell(1, MapCol::Height, "5");
  doc.list(SmList::SM).setSelected(2, true);
  // Only the selected map 2 is fitted. The command then checks the whole list, marks row 1's
  // height and clears the selection.
  EXPECT_TRUE(run("MapsSetWidthHeightToGDG").empty());
  EXPECT_EQ(doc.list(SmList::SM).Cell(2, MapCol::Width), "40");
  // Row 1 was not selected: still differing, now marked.
  EXPECT_EQ(doc.list(SmList::SM).Cell(1, MapCol::Height), "5");
  EXPECT_TRUE(tagBool(doc.list(SmList::SM).CellTag(1, MapCol::Height)));
  EXPECT_EQ(status(SmList::SM), GdgStatus::Differences);
  EXPECT_EQ(doc.list(SmList::SM).SelCount(), 0);
}

TEST_F(GadgetSizeCommands, NothingToCompareIsSaidNotReportedAsSuccess) {
  load();
  // A task on a list whose rows have no image gives this message instead of an empty result. The
  // status stays NotCompared.
  EXPECT_EQ(ThisListBoxTask(doc, SmList::Debrief, kTaskFitToGadgets, s),
            (EditEffects{messageEffect(nothingToCompare("DebriefScreen list"))}));
  EXPECT_EQ(status(SmList::Debrief), GdgStatus::NotCompared);
  EXPECT_EQ(ThisListBoxTask(doc, SmList::SA, kTaskCheckAgainstGadgets, s),
            (EditEffects{messageEffect(nothingToCompare("arrow list"))}));
  EXPECT_EQ(status(SmList::SA), GdgStatus::NotCompared);

  // For all seven lists: silent while some list had images to compare...
  EXPECT_TRUE(run("EditSetAllWidthHeightToGDG").empty());
  EXPECT_EQ(status(SmList::SM), GdgStatus::Corrected);
  // SEMAP already agreed yet still becomes Corrected. Debrief, with no image, stays NotCompared
  // and raises no message.
  EXPECT_EQ(status(SmList::SEMAP), GdgStatus::Corrected);
  EXPECT_EQ(status(SmList::Debrief), GdgStatus::NotCompared);
  EXPECT_TRUE(run("EditCheckAllWidthsHeightsAgainstGDG").empty());
  EXPECT_EQ(status(SmList::SM), GdgStatus::NoDifferences);

  // ...and one message when none had.
  doc.EditUndoAction();  // the images went with the undo
  // With the images gone from every list, each all-lists command gives a single message naming the
  // gadget lists.
  EXPECT_EQ(run("EditCheckAllWidthsHeightsAgainstGDG"),
            (EditEffects{messageEffect(nothingToCompare("gadget lists"))}));
  EXPECT_EQ(run("EditSetAllWidthHeightToGDG"), (EditEffects{messageEffect(nothingToCompare("gadget lists"))}));
}

TEST_F(GadgetSizeCommands, WithoutALoadedArchiveOnlyThatIsSaid) {
  // The archive is attached but never loaded, so each command only reports that there is no gadget
  // file, and SM stays NoFile.
  for (const char* key : {"EditSetAllWidthHeightToGDG", "EditCheckAllWidthsHeightsAgainstGDG"})
    EXPECT_EQ(run(key), (EditEffects{messageEffect(kNoGadgetFileMessage)})) << key;
  EXPECT_EQ(ThisListBoxTask(doc, SmList::SM, kTaskFitToGadgets, s), (EditEffects{messageEffect(kNoGadgetFileMessage)}));
  EXPECT_EQ(status(SmList::SM), GdgStatus::NoFile);
  // The two lists without gadget columns only beep.
  EXPECT_EQ(ThisListBoxTask(doc, SmList::RedCircle, kTaskFitToGadgets, s), (EditEffects{beepEffect()}));
}
