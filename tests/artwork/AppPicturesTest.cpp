/*
 * Checks the app's table of picture resources and the getters for each picture. Every entry must
 * load with the expected size and a transparency flag that matches its white-transparent setting,
 * and each resource number must be distinct. Each getter hands back the same object every time,
 * while a fresh load by number makes a new one. The alert icon's white corner must be transparent
 * when drawn. The doubled-entry help picture's message must be the exact one GDGExtract shows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "archivetools/ArchiveTools.h"
#include "artwork/AppPictures.h"
#include "artwork/PictureArtHelp.h"
#include "support/ArchiveTestData.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;

// Thirty of the 33 names have sizes here; the other three are checked only for loading, a distinct
// number and transparency.
TEST(AppPictures, AllThirtyThreeExistWithTheirSizes) {
  // Sizes the controls that show them expect (or that their names carry).
  const std::map<std::string, std::pair<int, int>> sizes = {
      {"imageQuestionMarkRed", {20, 20}},     {"imageAlertMitIcon", {64, 64}},
      {"imageMyIcon96", {96, 96}},            {"imageTooLong", {20, 20}},
      {"greyborder1800", {1800, 34}},         {"greybuttonABig", {33, 27}},
      {"greybuttonPlusAbove", {33, 27}},      {"greybuttonPlusBelow", {33, 27}},
      {"greybuttonASmall", {33, 27}},         {"greybuttonMinus", {33, 27}},
      {"greybuttonDuplicate", {33, 27}},      {"greybuttonEmpty", {33, 27}},
      {"greybuttonRedLight", {33, 27}},       {"greybuttonYellowLight", {33, 27}},
      {"greybuttonDifferences", {33, 27}},    {"greybuttonAllOkay", {33, 27}},
      {"greybuttonSearchDiffs", {33, 27}},    {"greyAllied800", {18, 800}},
      {"greyAxis800", {18, 800}},             {"greyDraggingEnabled84x16", {84, 16}},
      {"imageCheckBoxEmpty", {16, 16}},       {"imageCheckBoxBlue", {16, 16}},
      {"imageMaker79x96", {79, 96}},          {"imageMiniScreenshot1", {96, 96}},
      {"imageHelpGeneralMacSM", {500, 105}},  {"imageHelpGeneralMacBTD", {500, 105}},
      {"imageHelpGDGdoubleentry", {330, 160}}, {"imageHelpGDGresultoutput", {350, 351}},
      {"blackbarslistboxesslider", {10, 30}}, {"greybuttonEmptyLarge", {82, 27}},
  };
  const auto& table = pictureResources();
  ASSERT_EQ(table.size(), 33u);
  // A set drops duplicates, so a size of 33 at the end proves that no two resources share a
  // number.
  std::set<int> numbers;
  for (const PictureResource& r : table) {
    numbers.insert(r.number);
    PicturePtr pic = r.getter();
    ASSERT_NE(pic, nullptr) << r.name;
    auto it = sizes.find(r.name);
    if (it != sizes.end()) {
      EXPECT_EQ(pic->width(), it->second.first) << r.name;
      EXPECT_EQ(pic->height(), it->second.second) << r.name;
    }
    // The picture reports 1 exactly when the table marks white as transparent, and 0 otherwise.
    EXPECT_EQ(pic->transparent(), r.whiteTransparent ? 1 : 0) << r.name;
  }
  EXPECT_EQ(numbers.size(), 33u);
  // The row painter draws the selected-row bar unscaled: it must cover wide cells.
  EXPECT_GE(imageSelectedRowBar()->width(), 1024);
  EXPECT_GE(imageSelectedRowBar()->height(), 30);
}

TEST(AppPictures, EveryGetterHandsOutOneObject) {
  // Two calls to one getter must give the same pointer, which shows the getter caches its picture.
  for (const PictureResource& r : pictureResources()) EXPECT_EQ(r.getter().get(), r.getter().get()) << r.name;
  // Different pictures are different objects, so identity tells states apart.
  EXPECT_NE(imageCheckBoxBlue().get(), imageCheckBoxEmpty().get());
  EXPECT_NE(greyAllied800().get(), greyAxis800().get());
  // A fresh load is a new object; only the getter caches.
  EXPECT_NE(loadPictureResource(200).get(), imageCheckBoxBlue().get());
  // A number with no resource behind it loads nothing and yields null.
  EXPECT_EQ(loadPictureResource(999), nullptr);
}

TEST(AppPictures, TransparentIconsAreWhiteAroundTheirSign) {
  PicturePtr alert = imageAlertMitIcon();
  EXPECT_EQ(alert->pixel(0, 0), 0xFFFFFFu);  // corner: white, so transparent when drawn
  // The top byte of the drawn form's corner pixel is zero, so white becomes clear only in the
  // drawable, not in the stored pixel.
  EXPECT_EQ(alert->drawable().pixel(0, 0) >> 24, 0u);
  EXPECT_NE(alert->pixel(32, 40), 0xFFFFFFu);  // the sign itself
}

// The doubled-entry illustration shows the warning word for word as the
// extraction gives it for the extraction pictured beside it.
TEST(AppPictures, TheDoubledEntryPictureShowsTheExtractionsOwnWarning) {
  test::TempDir dir;
  const std::string archive = dir.file("ScrnGadg.gdg");
  const std::string out = dir.file("out");
  std::filesystem::create_directory(out);
  const test::GdgImage pixel{1, 1, std::string(2, '\x1F')};
  // MAPBUTTON appears twice, as entries 1 and 2 counted from zero. That gives the single
  // doubled-entry warning, and the second copy lands in folder "0002 MAPBUTTON 2".
  test::writeFile(archive, test::gdgArchive({{"ARROWLEFT", 9, {pixel}},
                                             {"MAPBUTTON", 10, {pixel}},
                                             {"MAPBUTTON", 9, {pixel}},
                                             {"MAPFRAME", 0, {pixel}}}));
  test::ScopedScriptedUi ui;
  ui.pathAnswers = {archive, out};
  GDGExtract("GDG", true);
  // The doubled entry must produce exactly one message, and that message must be the help
  // picture's own text.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], helpGdgDoubleEntryMessage().toStdString());
  EXPECT_TRUE(std::filesystem::is_directory(out + "/0002 MAPBUTTON 2"));
}
