/*
 * Tests previewMenuStates, which turns one PreviewMenuInput of flags into states for the preview's
 * menu items. The helper statesOf keys each state by item name, with the index in brackets for
 * indexed items, so a test can look up one item with at(). An item missing from the result gets no
 * state at all. Each test starts from a default input, flips only the flags its concern needs, and
 * calls statesOf again after each change so it sees the recomputed states.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "previewlogic/PreviewMenuStates.h"

using namespace torvek;

namespace {

// An empty field means that state is not set for the item, which is different from false.
struct State {
  std::optional<bool> enabled, checked;
};

std::map<std::string, State> statesOf(const PreviewMenuInput& in) {
  std::map<std::string, State> out;
  // A negative index marks an item without a position, so its key is the bare name. Index 0 of
  // Menu3RecentCCImages gives "Menu3RecentCCImages(0)". A later state with the same key replaces
  // the earlier one.
  for (const PreviewMenuState& s : previewMenuStates(in))
    out[std::string(s.item) + (s.index >= 0 ? "(" + std::to_string(s.index) + ")" : "")] = {s.enabled, s.checked};
  return out;
}

}  // namespace

TEST(PreviewMenuStates, WithoutAnOwnerTheOwnersItemsAreOffAndTheViewItemsKeepTheirState) {
  PreviewMenuInput in;
  in.recentCCImagesEmpty = false;
  in.recentScrnGadgEmpty = false;
  const auto s = statesOf(in);
  EXPECT_EQ(s.at("EditCopy").enabled, false);
  EXPECT_EQ(s.at("EditSelectAll3").enabled, false);
  EXPECT_EQ(s.at("FileLoadCCImagespix").enabled, false);
  // With both recent lists non-empty and no owner, the first CCImages entry stays enabled while
  // the first ScrnGadg entry does not.
  EXPECT_EQ(s.at("Menu3RecentCCImages(0)").enabled, true);
  EXPECT_EQ(s.at("Menu3RecentScrnGadg(0)").enabled, false);
  // The view items get no state here, so the menu keeps whatever it showed. count() is used
  // because at() would throw for a missing key.
  EXPECT_EQ(s.count("ViewPreviewGDGShow"), 0u);
  EXPECT_EQ(s.count("ViewPreviewRectShow"), 0u);
}

TEST(PreviewMenuStates, ANewWindowWithoutAStratMapPathCannotAddGadgets) {
  PreviewMenuInput in;
  in.owner = true;
  in.recentScrnGadgEmpty = false;
  in.recentCCImagesEmpty = false;
  const auto s = statesOf(in);
  // Without a StratMap path, the gadget load and both recent-gadget items are off, while the
  // CCImages items stay on.
  EXPECT_EQ(s.at("FileLoadScrngadggdg").enabled, false);
  EXPECT_EQ(s.at("FileRecentlyLoadedScrnGadg").enabled, false);
  EXPECT_EQ(s.at("Menu3RecentScrnGadg(0)").enabled, false);
  EXPECT_EQ(s.at("FileLoadCCImagespix").enabled, true);
  EXPECT_EQ(s.at("Menu3RecentCCImages(0)").enabled, true);
  in.hasStratMapPath = true;
  // Setting the path enables the recent-gadget items, but the plain load still waits for the focus
  // flag below.
  EXPECT_EQ(statesOf(in).at("Menu3RecentScrnGadg(0)").enabled, true);
  EXPECT_EQ(statesOf(in).at("FileRecentlyLoadedScrnGadg").enabled, true);
  // The owner adds gadgets only to a focused list.
  EXPECT_EQ(statesOf(in).at("FileLoadScrngadggdg").enabled, false);
  in.focus = true;
  EXPECT_EQ(statesOf(in).at("FileLoadScrngadggdg").enabled, true);
}

TEST(PreviewMenuStates, SelectAllNeedsAShownListWithRowsThatTakesSeveral) {
  PreviewMenuInput in;
  in.owner = true;
  // Deselect all needs only a list in the foreground that has rows. Select all also needs the list
  // to allow several selections. Both go off once the list leaves the foreground.
  in.focusInForeground = true;
  in.focusNotEmpty = true;
  EXPECT_EQ(statesOf(in).at("EditSelectAll3").enabled, false);
  EXPECT_EQ(statesOf(in).at("EditDeselectAll3").enabled, true);
  in.focusMultiSelect = true;
  EXPECT_EQ(statesOf(in).at("EditSelectAll3").enabled, true);
  in.focusInForeground = false;
  EXPECT_EQ(statesOf(in).at("EditSelectAll3").enabled, false);
  EXPECT_EQ(statesOf(in).at("EditDeselectAll3").enabled, false);
}

TEST(PreviewMenuStates, ViewItemsAreCheckedFromTheSwitchesAndGadgetItemsNeedAGadgetFile) {
  PreviewMenuInput in;
  in.owner = true;
  // Designated initializers must follow the declaration order of the switch fields.
  in.switches = {.rectangles = false, .images = true, .names = true, .blackLikeWhite = true};
  auto s = statesOf(in);
  EXPECT_EQ(s.at("ViewPreviewGDGShow").checked, true);
  // The checked state follows the images switch, but the image item is enabled only with a loaded
  // gadget file.
  EXPECT_EQ(s.at("ViewPreviewGDGShow").enabled, false);
  EXPECT_EQ(s.at("ViewPreviewGDGHide").checked, false);
  EXPECT_EQ(s.at("ViewPreviewRectShow").checked, false);
  EXPECT_EQ(s.at("ViewPreviewRectHide").checked, true);
  EXPECT_EQ(s.at("ViewPreviewRectHide").enabled, std::nullopt);  // never disabled
  EXPECT_EQ(s.at("ViewPreviewNamesShow").checked, true);
  EXPECT_EQ(s.at("ViewPreviewBlackWhiteTransparency").checked, true);
  EXPECT_EQ(s.at("ViewPreviewWhiteTransparency").checked, false);
  in.gadgetFileLoaded = true;
  in.hasBackdrop = true;
  s = statesOf(in);
  // Both gadgetFileLoaded and hasBackdrop are set here before the transparency and copy items are
  // checked.
  EXPECT_EQ(s.at("ViewPreviewWhiteTransparency").enabled, true);
  EXPECT_EQ(s.at("EditCopy").enabled, true);
}

TEST(PreviewMenuStates, NoOtherImportStartsWhileAPictureIsRead) {
  PreviewMenuInput in;
  in.owner = true;
  in.recentTargaEmpty = false;
  in.recentPictureEmpty = false;
  // All four import items are enabled before reading starts, and all four go off while a backdrop
  // is being read, even though the recent lists are not empty.
  const char* imports[] = {"FileImportTarga", "FileRecentlyLoadedTarga", "FileImportPicture",
                           "FileRecentlyLoadedPicture"};
  for (const char* item : imports) EXPECT_EQ(statesOf(in).at(item).enabled, true) << item;
  in.backdropReading = true;
  const auto s = statesOf(in);
  for (const char* item : imports) EXPECT_EQ(s.at(item).enabled, false) << item;
  // The View menu and the rest of the File menu stay as they were.
  EXPECT_EQ(s.at("FileLoadCCImagespix").enabled, true);
  EXPECT_EQ(s.at("ViewPreviewRectShow").enabled, std::nullopt);
}
