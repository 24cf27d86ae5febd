// The StratMap window with both image archives: ScrnGadg.gdg and
// CCImages.pix added through the File menu's dialogs, the gadget buttons
// under the map list pressed, and (with TORVEK_GRAB_DIR set) pictures of the
// window for a person to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <cstdlib>

#include "StratMapWindowTestSupport.h"
#include "artwork/AppPictures.h"
#include "gadgets/GadgetImage.h"
#include "platform/BevelButton.h"
#include "support/ArchiveTestData.h"

using namespace torvek;
using namespace torvek::test;
using platform::control;

namespace {

// Gadgets for the campaign fixture: maps 0 and 1 as large as their
// rectangles, map 2 smaller, and the four arrows.
std::string campaignGadgets() {
  auto gadget = [](const std::string& name, int32_t width, int32_t height) {
    GdgEntry e;
    e.name = name;
    e.images.push_back({width, height, pixelBytes(size_t(width * height), uint16_t(width))});
    return e;
  };
  return gdgArchive({gadget("STRAARROW00", 3, 4), gadget("STRAARROW01", 7, 8), gadget("STRAMAPAREA00", 30, 40),
                     gadget("STRAMAPAREA01", 70, 80), gadget("STRAMAPAREA02", 100, 100)});
}

void grab(WindowStratMap* w, const std::string& name) {
  if (const char* out = std::getenv("TORVEK_GRAB_DIR")) {
    EXPECT_TRUE(w->grab().save(QString::fromStdString(std::string(out) + "/" + name)));
  }
}

}  // namespace

TEST_F(StratMapWindowTest, BothArchivesThenFitAndCheckOnTheMapList) {
  WindowStratMap* w = newWindow();
  ASSERT_TRUE(w->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
  auto* fit = control<platform::BevelButton>(w, "BevelButtonSM", 8);
  auto* check = control<platform::BevelButton>(w, "BevelButtonSM", 9);
  EXPECT_FALSE(fit->isEnabled());
  EXPECT_EQ(fit->toolTip().toStdString(),
            "adjust width and height to the corresponding GDG-values - no GDG-file loaded yet for comparision");

  const std::string gdg = dir.file("ScrnGadg.gdg");
  writeFile(gdg, campaignGadgets());
  ui.pathAnswers.push_back(gdg);
  EXPECT_TRUE(choose(w, "FileLoadScrngadggdg"));
  const std::string pix = dir.file("CCImages.pix");
  writeFile(pix, pixArchive(sortedPixImages(2)));
  ui.pathAnswers.push_back(pix);
  EXPECT_TRUE(choose(w, "FileLoadCCImagespix"));
  ASSERT_EQ(ui.dialogs.size(), 2u);
  EXPECT_EQ(ui.dialogs[0].title, "Select an external ScrnGadg.gdg file for import");
  EXPECT_EQ(ui.dialogs[1].title, "Select an external CCImages.pix file for import");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(w->gadgets().scrnGadg().path(), gdg);
  EXPECT_EQ(w->gadgets().ccImagesEntryCount(), 2);
  EXPECT_EQ(MenuBar2::instance().find("MenuGadgPreviewBack", 1)->text(), "IMAGEAa");
  EXPECT_TRUE(itemAfterEnabling(w, "EditSetAllWidthHeightToGDG")->enabled());

  // Map 2 differs from its gadget: the buttons say so.
  const ListBoxData& maps = w->document().list(SmList::SM);
  EXPECT_EQ(maps.Cell(2, MapCol::GdgOffset).back(), 'h');
  ASSERT_TRUE(gadgetImageOf(maps.CellTag(2, MapCol::GdgOffset)));
  EXPECT_TRUE(fit->isEnabled());
  EXPECT_TRUE(check->isEnabled());
  EXPECT_EQ(fit->iconPicture(), greybuttonDifferences());
  choose(w, "ViewShowGDGnames");

  check->click();
  settle();
  EXPECT_TRUE(tagBool(maps.CellTag(2, MapCol::Width)));
  EXPECT_EQ(tagText(maps.CellTag(0, MapCol::Width)), "False");
  EXPECT_EQ(w->document().gdgStatus(SmList::SM), GdgStatus::Differences);
  grab(w, "gadgets-after-check.png");

  fit->click();
  settle();
  EXPECT_EQ(maps.Cell(2, MapCol::Width), "100");
  EXPECT_EQ(maps.Cell(2, MapCol::Height), "100");
  EXPECT_EQ(w->document().gdgStatus(SmList::SM), GdgStatus::Corrected);
  EXPECT_EQ(fit->iconPicture(), greybuttonAllOkay());
  EXPECT_FALSE(check->isEnabled());
  EXPECT_EQ(fit->toolTip().toStdString(), "adjust width and height to the corresponding GDG-values - differences corrected");
  EXPECT_TRUE(w->document().changed());
  grab(w, "gadgets-after-fit.png");

  // The arrow list had gadgets for two of its four rows, none differing.
  EXPECT_EQ(w->document().gdgStatus(SmList::SA), GdgStatus::NoDifferences);
  // The lists without any gadget say so on a press of their fit button.
  control<platform::BevelButton>(w, "BevelButtonDebrief", 8)->click();
  settle();
  EXPECT_TRUE(ui.messages.empty());  // disabled: nothing to compare
}

TEST_F(StratMapWindowTest, TheRecentScrnGadgMenuLoadsTheArchive) {
  WindowStratMap* w = newWindow();
  ASSERT_TRUE(w->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
  const std::string gdg = dir.file("ScrnGadg.gdg");
  writeFile(gdg, campaignGadgets());
  ui.pathAnswers.push_back(gdg);
  choose(w, "FileLoadScrngadggdg");
  ASSERT_EQ(MenuBar2::instance().find("Menu2RecentScrnGadg", 0)->text(), gdg);

  WindowStratMap* other = newWindow();
  ASSERT_TRUE(other->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
  EXPECT_TRUE(choose(other, "Menu2RecentScrnGadg", 0));
  EXPECT_EQ(other->gadgets().scrnGadg().path(), gdg);
  EXPECT_EQ(other->document().gdgStatus(SmList::SM), GdgStatus::Differences);
}
