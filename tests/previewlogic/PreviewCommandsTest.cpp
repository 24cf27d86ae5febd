/*
 * Checks the tables that link the preview window's menu to its owner's menu, and the functions
 * that fill the preview's two choosers. Each forward from previewForwards is checked against both
 * bars: its preview item must exist in MenuBar3, and its owner key must exist in MenuBar2 unless
 * it is one of the three fixed keys. The owner items reached through ownerKeyFor are then compared
 * with known captions. The preview's own command keys must resolve through previewCommandOf and
 * never through ownerKeyFor. The chooser tests build list rows from seven tab captions, and
 * background rows from a BackgroundMenu whose names and checked item change between calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/MenuBar2.h"
#include "menus/MenuBar3.h"
#include "previewlogic/PreviewChoosers.h"
#include "previewlogic/PreviewCommands.h"

using namespace torvek;

namespace {

// These are the owner keys the forward loop does not look up in MenuBar2; every other forwarded
// key must be found there.
bool isFixedKey(const std::string& key) {
  return key == "SELECT-ALL" || key == "DESELECT-ALL" || key == "ENLARGE-PREVIEW";
}

}  // namespace

// The keys handed to the owner name the owner's own commands: the owner's
// captions differ from the preview's, so a caption would name none.
TEST(PreviewCommands, ForwardedKeysNameTheStratMapWindowsOwnItems) {
  MenuBar2 owner;
  MenuBar3 preview;
  for (const PreviewForward& f : previewForwards()) {
    EXPECT_NE(preview.find(f.previewItem), nullptr) << f.previewItem;
    if (!isFixedKey(f.ownerKey)) {
      EXPECT_NE(owner.find(f.ownerKey), nullptr) << f.ownerKey;
    }
  }
  struct Case {
    const char* previewItem;
    const char* ownerCaption;  // what the owner's item of that key reads
  };
  // Each preview item goes through ownerKeyFor and then find, so the caption only confirms which
  // owner item the key reached.
  const Case cases[] = {
      {"ViewRefreshGadgPreviewscreen", "Refresh Gadg-Preview screen"},
      {"ViewPreviewGDGShow", "Show GDG-Images on Gadg-Preview screen"},
      {"ViewPreviewWhiteTransparency", "GDG-Images on Gadg-Preview screen use 'white' as transparency"},
      {"ViewPreviewBlackWhiteTransparency",
       "GDG-Images on Gadg-Preview screen use 'black' and 'white' as transparency"},
      {"FileLoadCCImagespix", "Add CCImages.pix..."},
  };
  for (const Case& c : cases) {
    const char* key = ownerKeyFor(c.previewItem);
    // ASSERT ends the test at the first missing key, because the find and text() calls below would
    // otherwise dereference null.
    ASSERT_NE(key, nullptr) << c.previewItem;
    ASSERT_NE(owner.find(key), nullptr) << key;
    EXPECT_EQ(owner.find(key)->text(), c.ownerCaption);
  }
  EXPECT_STREQ(ownerKeyFor("ViewEnlargeThisGadgPreview"), "ENLARGE-PREVIEW");
  EXPECT_STREQ(ownerKeyFor("EditSelectAll3"), "SELECT-ALL");
  EXPECT_STREQ(ownerKeyFor("EditDeselectAll3"), "DESELECT-ALL");
  // An item without a forward yields a null pointer rather than a string, so it is compared with
  // EXPECT_EQ and not STREQ.
  EXPECT_EQ(ownerKeyFor("ViewSet800x600"), nullptr);
}

TEST(PreviewCommands, OwnCommandsAreItemsOfThePreviewsBar) {
  MenuBar3 preview;
  // Every own command key must be on the preview's bar, map to a PreviewCommand and have no owner
  // key, so a key is handled in one place only.
  for (const char* key : previewCommandKeys()) {
    EXPECT_NE(preview.find(key), nullptr) << key;
    EXPECT_TRUE(previewCommandOf(key).has_value()) << key;
    EXPECT_EQ(ownerKeyFor(key), nullptr) << key;
  }
  EXPECT_EQ(previewCommandOf("ViewJumpToUpperLeft"), PreviewCommand::JumpToUpperLeft);
  // previewCommandOf matches keys only; the item's caption gives no command.
  EXPECT_FALSE(previewCommandOf("Jump to upper left corner").has_value());
}

TEST(PreviewCommands, Title) {
  // An empty file name leaves the fixed title as it is; any other name is appended after a colon
  // and a space.
  EXPECT_EQ(previewWindowTitle(""), "Preview screen 'Stratmap.txt'-editing");
  EXPECT_EQ(previewWindowTitle("back.tga"), "Preview screen 'Stratmap.txt'-editing: back.tga");
}

TEST(PreviewChoosers, TheTenListRowsAndTheRowOfTheFocus) {
  // Seven captions become ten rows: the first, fourth and fifth tabs are each split into two rows
  // by a suffix, and the others appear unchanged.
  const std::array<std::string, 7> tabs = {"Maps on StratMap",   "Arrows on StratMap", "GDGs within map area",
                                           "Scenario Editor #1", "Naval Maps",         "Debrief Screen",
                                           "Map Overview"};
  EXPECT_EQ(whichListRowTexts(tabs),
            (std::vector<std::string>{"Maps on StratMap - Gadget-Rects", "Maps on StratMap - Center-X/Y",
                                      "Arrows on StratMap", "GDGs within map area", "Scenario Editor #1 - SEMAP",
                                      "Scenario Editor #1 - SENAME", "Naval Maps - Allied naval maps",
                                      "Naval Maps - Axis naval maps", "Debrief Screen", "Map Overview"}));
  // The flag picks between a list's two rows, true for the Gadget-Rects row 0 and false for the
  // Center-X/Y row 1. SENAME and RedCircle give their single rows 5 and 9 whatever the flag.
  EXPECT_EQ(whichListRowOf(SmList::SM, true), 0);
  EXPECT_EQ(whichListRowOf(SmList::SM, false), 1);
  EXPECT_EQ(whichListRowOf(SmList::SENAME, true), 5);
  EXPECT_EQ(whichListRowOf(SmList::RedCircle, false), 9);
  EXPECT_EQ(whichListRowOf(std::nullopt, true), std::nullopt);
  // The round trip over every row must give that row back; a row with no gadgetRects flag is
  // looked up with true.
  for (int32_t row = 0; row < kWhichListRowCount; ++row) {
    const WhichListRow& r = whichListRows()[static_cast<size_t>(row)];
    EXPECT_EQ(whichListRowOf(r.list, r.gadgetRects.value_or(true)), row);
  }
}

TEST(PreviewChoosers, BackgroundRowsAreTheShownItemsOfTheOwnersMenu) {
  BackgroundMenu menu;
  EXPECT_EQ(backgroundRowTexts(menu), (std::vector<std::string>{"<none selected>"}));
  EXPECT_EQ(backgroundRowOf(menu), 0);
  menu.takeNames({"a", "b", "c"});
  menu.check(3);
  menu.takeNames({"x", "y"});  // a shorter archive: item 3 stays, hidden
  EXPECT_EQ(backgroundRowTexts(menu), (std::vector<std::string>{"<none selected>", "x", "y"}));
  // The checked item 3 is no longer shown, so the row falls back to 0 instead of pointing past the
  // list.
  EXPECT_EQ(backgroundRowOf(menu), 0);
  menu.check(2);
  // Items count from 1 after the none row, so item 2 ("y") is row 2.
  EXPECT_EQ(backgroundRowOf(menu), 2);
}
