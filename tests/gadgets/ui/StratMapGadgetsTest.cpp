#include "gadgets/ui/StratMapGadgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cerrno>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "gadgets/GadgetTestSupport.h"
#include "gadgets/ui/FakePreviewScreen.h"
#include "gadgets/ui/GadgetPictures.h"
#include "stratmap/ListLook.h"
#include "support/ScriptedUi.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// A UI that can act while a message box is open, as a user or the
// desktop might: press another command, or close the window.
class ActingUi : public ScopedScriptedUi {
 public:
  std::function<void()> onMessage;
  void errorMsgBox(const std::string& message) override {
    ScriptedUi::errorMsgBox(message);
    if (auto act = std::exchange(onMessage, nullptr)) act();
  }
};

class StratMapGadgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    appSettings().clearRecent(RecentKind::ScrnGadg);
    appSettings().clearRecent(RecentKind::CCImages);
    setRows(doc, SmList::SM, {mapRow(0, 40, 30), mapRow(1, 40, 30)});
    setRows(doc, SmList::SEMAP, {rectRow(0, "SEMAP", 20, 4)});
    gadgets = makeGadgets();
  }

  std::unique_ptr<StratMapGadgets> makeGadgets() {
    StratMapGadgets::Hooks hooks;
    hooks.focusedList = [this] { return focus; };
    hooks.mapGadgetRects = [this] { return rects; };
    hooks.recentScrnGadgChanged = [this] { events.push_back("recent gdg"); };
    hooks.recentCCImagesChanged = [this] { events.push_back("recent pix"); };
    hooks.backgroundMenuChanged = [this] { events.push_back("background"); };
    return std::make_unique<StratMapGadgets>(doc, nullptr, hooks);
  }

  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = dir.path() + "/" + name;
    writeFile(path, bytes);
    return path;
  }
  std::string gdgFile() {
    return write("ScrnGadg.gdg", gdgArchive({gadget("SEMAP", 20, 4), gadget("STRAMAPAREA00", 40, 30),
                                             gadget("STRAMAPAREA01", 41, 30)}));
  }
  std::string pixFile() { return write("CCImages.pix", pixArchive(sortedPixImages(3))); }

  ActingUi ui;
  TempDir dir;
  ScopedFakePreviews previews;
  StratMapDocument doc;
  std::optional<SmList> focus = SmList::SM;
  bool rects = true;
  std::vector<std::string> events;
  std::unique_ptr<StratMapGadgets> gadgets;
};

}  // namespace

TEST_F(StratMapGadgetsTest, ImportingScrnGadgThroughTheDialog) {
  const std::string path = gdgFile();
  ui.pathAnswers.push_back(path);
  gadgets->ActionImportScrnGadg();
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogKinds[0], "open");
  EXPECT_EQ(ui.dialogs[0].title, "Select an external ScrnGadg.gdg file for import");
  EXPECT_EQ(ui.dialogs[0].filter, "special/GDG;any file");
  EXPECT_EQ(ui.dialogs[0].suggestedName, "ScrnGadg.gdg");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(gadgets->scrnGadg().path(), path);
  EXPECT_EQ(appSettings().gRecentScrnGadg[0], path);
  EXPECT_EQ(events, (std::vector<std::string>{"recent gdg"}));
  // The images are pictures, drawn with white transparent.
  const platform::PicturePtr picture = gadgetPictureOf(doc.list(SmList::SM).CellTag(1, MapCol::GdgOffset));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 41);
  EXPECT_EQ(picture->transparent(), 1);
  EXPECT_EQ(gadgets->gadgetPicture(SmList::SM, 1), picture);
  EXPECT_EQ(gadgets->gadgetPicture(SmList::SM, 7), nullptr);
  EXPECT_EQ(gadgets->gadgetPicture(SmList::Gadgets, 0), nullptr);

  // A cancelled dialog does nothing.
  ui.pathAnswers.push_back(std::nullopt);
  gadgets->ActionImportScrnGadg();
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(StratMapGadgetsTest, ADamagedArchiveShowsItsMessagesAndChangesNothing) {
  gadgets->LoadScrnGadg(gdgFile());
  std::string bytes = gdgArchive({gadget("STRAMAPAREA00", 2, 2)});
  bytes.replace(0, 4, "GAGD");
  bytes.replace(8, 4, le32(5001));
  const std::string bad = write("Bad.gdg", bytes);
  gadgets->LoadScrnGadg(bad);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{
                             "Loading Bad.gdg: file format may be wrong, header found: GAGD",
                             "Loading Bad.gdg: out of bounds: can handle only 5000 entries max.",
                         }));
  EXPECT_EQ(gadgets->scrnGadg().path(), dir.path() + "/ScrnGadg.gdg");
  EXPECT_EQ(appSettings().gRecentScrnGadg[0], dir.path() + "/ScrnGadg.gdg");
  // A missing file and a folder say why and change nothing; no path at all
  // is no file chosen.
  ui.messages.clear();
  std::filesystem::create_directory(dir.path() + "/Folder.gdg");
  gadgets->LoadScrnGadg(dir.path() + "/missing.gdg");
  gadgets->LoadScrnGadg(dir.path() + "/Folder.gdg");
  gadgets->LoadScrnGadg("");
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"Loading missing.gdg: file not found.",
                                                   "Loading Folder.gdg: a folder, not a file."}));
  EXPECT_EQ(gadgets->scrnGadg().path(), dir.path() + "/ScrnGadg.gdg");
}

// A platform failure while the lists are filled (here a view following the
// map list fails) ends the load with a message that says what failed: no
// recent entry, no repaint, and the next load works.
TEST_F(StratMapGadgetsTest, AFailureDuringALoadIsReported) {
  struct Case {
    std::function<void()> fail;
    std::string message;
  };
  const std::filesystem::filesystem_error diskGone("disk gone", std::error_code(EIO, std::generic_category()));
  const std::vector<Case> cases = {
      {[] { throw std::bad_alloc(); }, "Error (LoadScrnGadg): Out of Memory."},
      {[&diskGone] { throw diskGone; }, "Error (LoadScrnGadg): " + std::string(diskGone.what())},
      {[] { throw std::out_of_range("row"); }, "Error (LoadScrnGadg): Out of Bounds."},
      {[] { throw std::bad_any_cast(); }, "Error (LoadScrnGadg): Type Mismatch."},
  };
  const std::string path = gdgFile();
  for (const Case& c : cases) {
    ui.messages.clear();
    events.clear();
    const int id = doc.list(SmList::SM).addListener([&c](const ListBoxChange&) { c.fail(); });
    gadgets->LoadScrnGadg(path);
    doc.list(SmList::SM).removeListener(id);
    EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(gadgets->busy());
  }
  EXPECT_EQ(appSettings().gRecentScrnGadgCount, 0);
  ui.messages.clear();
  gadgets->LoadScrnGadg(path);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(events, std::vector<std::string>{"recent gdg"});
}

TEST_F(StratMapGadgetsTest, TheBlackRuleLoadsTheArchiveAgain) {
  gadgets->SetScrnGadgPreviewBlackLikeWhite(true);  // nothing loaded: only the switch
  EXPECT_TRUE(gadgets->scrnGadg().blackLikeWhite());
  EXPECT_TRUE(events.empty());
  gadgets->LoadScrnGadg(gdgFile());
  const platform::PicturePtr before = gadgets->gadgetPicture(SmList::SM, 0);
  gadgets->SetScrnGadgPreviewBlackLikeWhite(false);
  EXPECT_EQ(events, (std::vector<std::string>{"recent gdg", "recent gdg"}));
  EXPECT_NE(gadgets->gadgetPicture(SmList::SM, 0), before);
}

TEST_F(StratMapGadgetsTest, ACommandRunsOnceAtATime) {
  std::string bytes = gdgArchive({gadget("STRAMAPAREA00", 2, 2)});
  bytes.replace(0, 4, "GAGD");
  const std::string odd = write("Odd.gdg", bytes);
  const std::string pix = pixFile();
  ui.onMessage = [&] {
    EXPECT_TRUE(gadgets->busy());
    gadgets->LoadScrnGadg(odd);
    gadgets->LoadCCImages(pix);
    gadgets->ActionMenuGadgPreviewBack(1);
  };
  gadgets->LoadScrnGadg(odd);
  EXPECT_EQ(ui.beeps, 3);
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(gadgets->ccImagesPath(), "");
  EXPECT_FALSE(gadgets->busy());
}

TEST_F(StratMapGadgetsTest, AWindowClosedDuringALoadEndsItQuietly) {
  std::string bytes = gdgArchive({gadget("STRAMAPAREA00", 2, 2)});
  bytes.replace(0, 4, "GAGD");
  const std::string odd = write("Odd.gdg", bytes);
  ui.onMessage = [&] { gadgets.reset(); };
  auto* raw = gadgets.get();
  raw->LoadScrnGadg(odd);
  EXPECT_EQ(gadgets, nullptr);
  EXPECT_EQ(appSettings().gRecentScrnGadgCount, 0);

  // The same for a backdrop whose pixels are cut short.
  gadgets = makeGadgets();
  std::string pix = pixArchive(sortedPixImages(2));
  pix.resize(pix.size() - 1);
  gadgets->LoadCCImages(write("Cut.pix", pix));
  ui.onMessage = [&] { gadgets.reset(); };
  raw = gadgets.get();
  raw->ActionMenuGadgPreviewBack(2);
  EXPECT_EQ(gadgets, nullptr);
}

TEST_F(StratMapGadgetsTest, CCImagesBecomeTheBackgroundMenu) {
  const std::string path = pixFile();
  ui.pathAnswers.push_back(path);
  gadgets->ActionImportCCImages();
  EXPECT_EQ(ui.dialogs[0].title, "Select an external CCImages.pix file for import");
  EXPECT_EQ(ui.dialogs[0].filter, "special/PIX;any file");
  EXPECT_EQ(gadgets->ccImagesPath(), path);
  EXPECT_EQ(gadgets->ccImagesEntryCount(), 3);
  EXPECT_EQ(gadgets->backdropCache().size(), 3u);
  ASSERT_EQ(gadgets->backgroundMenu().count(), 4);
  EXPECT_EQ(gadgets->backgroundMenu().items()[1].text, "IMAGEAa");
  EXPECT_EQ(appSettings().gRecentCCImages[0], path);
  EXPECT_EQ(events, (std::vector<std::string>{"background", "recent pix"}));
  EXPECT_EQ(previews.last(), nullptr);  // a load makes no preview
}

TEST_F(StratMapGadgetsTest, ChoosingABackdropDecodesItOnceAndKeepsIt) {
  const std::string path = pixFile();
  gadgets->LoadCCImages(path);
  gadgets->ActionMenuGadgPreviewBack(2);
  FakePreviewScreen* preview = previews.last();
  ASSERT_TRUE(preview);  // made on the first choice
  EXPECT_EQ(preview->owner, gadgets.get());
  ASSERT_TRUE(gadgets->backdrop());
  const std::vector<PixImage> images = sortedPixImages(3);
  EXPECT_EQ(gadgets->backdrop()->width(), images[1].width);
  EXPECT_EQ(preview->area, (BackdropArea{images[1].width, images[1].height}));
  EXPECT_EQ(preview->title, "IMAGEAb");
  EXPECT_EQ(gadgets->backdrop()->transparent(), 0);  // the backdrop's white is drawn
  EXPECT_EQ(gadgets->backdropCache()[1], gadgets->backdrop());
  EXPECT_EQ(gadgets->backgroundMenu().checkedIndex(), 2);

  // Again: from the cache, the file not read. The title always names the
  // entry shown, and no entry while none is.
  const platform::PicturePtr first = gadgets->backdrop();
  gadgets->ActionMenuGadgPreviewBack(1);
  EXPECT_EQ(preview->title, "IMAGEAa");
  gadgets->ActionMenuGadgPreviewBack(2);
  EXPECT_EQ(gadgets->backdrop(), first);
  EXPECT_EQ(preview->title, "IMAGEAb");
  writeFile(path, "PICS");
  gadgets->ActionMenuGadgPreviewBack(0);
  EXPECT_EQ(gadgets->backdrop(), nullptr);
  EXPECT_EQ(preview->title, "");
  EXPECT_EQ(preview->area, kDefaultBackdropArea);
  gadgets->ActionMenuGadgPreviewBack(2);
  EXPECT_EQ(gadgets->backdrop(), first);
  EXPECT_EQ(preview->title, "IMAGEAb");
  EXPECT_EQ(gadgets->backgroundMenu().checkedIndex(), 2);
  EXPECT_EQ(previews.made.size(), 1u);

  // Reading an archive again empties the cache but leaves the backdrop.
  writeFile(path, pixArchive(sortedPixImages(3)));
  gadgets->LoadCCImages(path);
  EXPECT_EQ(gadgets->backdropCache()[1], nullptr);
  EXPECT_EQ(gadgets->backdrop(), first);
  EXPECT_EQ(gadgets->backgroundMenu().checkedIndex(), 0);
}

// With its archive gone, "<none selected>" changes nothing, so the check
// mark stays on the entry still shown.
TEST_F(StratMapGadgetsTest, NoBackdropChosenWhenTheArchiveWentLeavesTheShownEntryChecked) {
  const std::string path = pixFile();
  gadgets->LoadCCImages(path);
  gadgets->ActionMenuGadgPreviewBack(2);
  const platform::PicturePtr shown = gadgets->backdrop();
  ASSERT_TRUE(shown);
  std::filesystem::remove(path);
  gadgets->ActionMenuGadgPreviewBack(0);
  EXPECT_EQ(gadgets->backdrop(), shown);
  EXPECT_EQ(previews.last()->title, "IMAGEAb");
  EXPECT_EQ(gadgets->backgroundMenu().checkedIndex(), 2);
}

TEST_F(StratMapGadgetsTest, APictureOfThePreviewsOwnLeavesNoEntryChosen) {
  gadgets->LoadCCImages(pixFile());
  gadgets->ActionMenuGadgPreviewBack(2);
  FakePreviewScreen* preview = previews.last();
  ASSERT_TRUE(preview);
  events.clear();
  preview->calls.clear();
  // A dropped picture, say: the menus no longer name the entry.
  const platform::PicturePtr dropped = platform::Picture::create(3, 3);
  gadgets->setBackdrop(dropped);
  EXPECT_EQ(gadgets->backdrop(), dropped);
  EXPECT_EQ(gadgets->backgroundMenu().checkedIndex(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"background"}));
  EXPECT_EQ(std::count(preview->calls.begin(), preview->calls.end(), "PopulateMenuGadgPreviewBack"), 1);
  // The entry chosen again comes from the cache, named in title and menu.
  preview->title = "dropped object";
  gadgets->ActionMenuGadgPreviewBack(2);
  EXPECT_NE(gadgets->backdrop(), dropped);
  EXPECT_EQ(preview->title, "IMAGEAb");
  EXPECT_EQ(gadgets->backgroundMenu().checkedIndex(), 2);
}

TEST_F(StratMapGadgetsTest, ABackdropCutShortIsNotTaken) {
  std::string pix = pixArchive(sortedPixImages(2));
  pix.resize(pix.size() - 1);
  gadgets->LoadCCImages(write("Cut.pix", pix));
  gadgets->ActionMenuGadgPreviewBack(1);
  const platform::PicturePtr kept = gadgets->backdrop();
  ASSERT_TRUE(kept);
  gadgets->ActionMenuGadgPreviewBack(2);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"Loading Cut.pix, entry IMAGEAb: Error: ReadRGBSurface: too few "
                                                   "pixel datas in file, no graphic was read."}));
  EXPECT_EQ(gadgets->backdrop(), kept);
  EXPECT_EQ(gadgets->backdropCache()[1], nullptr);
  // The title and the check mark stay on the entry shown.
  EXPECT_EQ(previews.last()->title, "IMAGEAa");
  EXPECT_EQ(gadgets->backgroundMenu().checkedIndex(), 1);
}

TEST_F(StratMapGadgetsTest, EveryBackdropChoiceStopsAPictureFileBeingRead) {
  // "<none selected>" before any archive, then an image and "<none selected>".
  gadgets->ActionMenuGadgPreviewBack(0);
  FakePreviewScreen* preview = previews.last();
  ASSERT_TRUE(preview);
  gadgets->LoadCCImages(pixFile());
  gadgets->ActionMenuGadgPreviewBack(1);
  gadgets->LoadBackgroundScreen(gadgets->ccImagesPath(), -1);
  EXPECT_EQ(std::count(preview->calls.begin(), preview->calls.end(), "cancelBackdropRead"), 3);
}

TEST_F(StratMapGadgetsTest, NoBackdropBeforeAnyArchive) {
  gadgets->ActionMenuGadgPreviewBack(0);
  // Only the preview is made; the check mark is on item 0.
  ASSERT_TRUE(previews.last());
  EXPECT_EQ(gadgets->backdrop(), nullptr);
  EXPECT_EQ(gadgets->backgroundMenu().checkedIndex(), 0);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StratMapGadgetsTest, ThePreviewLink) {
  EXPECT_EQ(gadgets->preview(), nullptr);
  gadgets->InitMyWindowCCScreen(true);
  FakePreviewScreen* p = previews.last();
  ASSERT_TRUE(p);
  EXPECT_EQ(gadgets->preview(), p);
  EXPECT_EQ(p->calls, (std::vector<std::string>{"PopulateMenuWhichList", "PopulateMenuGadgPreviewBack",
                                                "PopulateCheckboxes", "Show", "InitCanvas 00"}));
  // An existing preview keeps an enlarged area when asked to.
  p->area = kEnlargedBackdropArea;
  p->calls.clear();
  gadgets->InitMyWindowCCScreen(true);
  EXPECT_EQ(p->calls.back(), "InitCanvas 01");
  EXPECT_EQ(p->area, kEnlargedBackdropArea);
  EXPECT_EQ(previews.made.size(), 1u);

  // The focus moving to the debrief list brings the area back to 800 x 600.
  setRows(doc, SmList::Debrief, {rectRow(0, "DESTRATMAP00", 100, 100)});
  gadgets->AdjustPreviewBackdropToListBoxMaximum(SmList::Debrief);
  EXPECT_EQ(p->area, kDefaultBackdropArea);
  EXPECT_EQ(p->calls.back(), "RePaintCanvas");
  p->calls.clear();
  gadgets->AdjustPreviewBackdropToListBoxMaximum(SmList::Debrief);
  EXPECT_TRUE(p->calls.empty());

  // Closing the preview unlinks it; closing the window closes it.
  p->closePreview();
  EXPECT_EQ(gadgets->preview(), nullptr);
  gadgets->InitMyWindowCCScreen(false);
  FakePreviewScreen* second = previews.last();
  ASSERT_NE(second, p);
  Settings s;
  gadgets->windowClosing(s);
  EXPECT_EQ(second->calls.back(), "close");
  EXPECT_EQ(gadgets->preview(), nullptr);
}

TEST_F(StratMapGadgetsTest, GadgetViewSwitches) {
  Settings s;
  s.InitProperties();
  s.gSMShowScrnGadgOnPreviewScreen = true;
  s.gSMShowGDGBlackLikeWhite = true;
  s.gSMShowGDGNames = true;
  // The window lays out its lists from the stored widths first.
  AdjustToGlobalColumnWidthProperties(doc, std::nullopt, s);
  gadgets->windowOpened(s);
  EXPECT_EQ(gadgets->switches(), (GadgetViewSwitches{true, true, true, true}));
  EXPECT_TRUE(gadgets->scrnGadg().blackLikeWhite());
  EXPECT_EQ(doc.list(SmList::SM).ColumnWidths(), "50,*,*,*,*,*,*,*,0,100,80");

  gadgets->InitMyWindowCCScreen(false);
  FakePreviewScreen* p = previews.last();
  p->calls.clear();
  // Without a loaded archive the image switch only stores its value.
  gadgets->SetScrnGadgPreviewOn(false);
  EXPECT_TRUE(p->calls.empty());
  gadgets->SetScrnRectPreviewOn(false);
  gadgets->SetScrnMapNamesPreviewOn(false);
  EXPECT_EQ(p->calls, (std::vector<std::string>{"PopulateCheckboxes", "RePaintCanvas", "PopulateCheckboxes",
                                                "RePaintCanvas"}));
  gadgets->ActionShowGDGNamesAndOffsets(false);

  gadgets->windowClosing(s);
  EXPECT_FALSE(s.gSMShowScrnGadgOnPreviewScreen);
  EXPECT_FALSE(s.gSMShowScrnRectOnPreviewScreen);
  EXPECT_FALSE(s.gSMShowScrnMapNamesOnPreviewScreen);
  EXPECT_TRUE(s.gSMShowGDGBlackLikeWhite);
  EXPECT_TRUE(s.gSMShowGDGNames);  // the window never writes it
}

TEST_F(StratMapGadgetsTest, ColumnLookupsFollowTheFocusAndTheMapMode) {
  EXPECT_EQ(gadgets->columns().x, 4);
  rects = false;
  EXPECT_EQ(gadgets->columns().x, 2);
  focus = std::nullopt;
  EXPECT_EQ(gadgets->columns().x, -1);
}

TEST_F(StratMapGadgetsTest, ARowWhoseImageWentIsDecodedForDrawingAndACutImageToldOnce) {
  // Map 1's pixels end one byte early.
  std::string bytes = gdgArchive({gadget("STRAMAPAREA00", 4, 4), gadget("STRAMAPAREA01", 3, 3)});
  bytes.resize(bytes.size() - 2 - 1);  // the unused second image, then one byte
  const std::string path = write("Cut.gdg", bytes);
  gadgets->LoadScrnGadg(path);
  ASSERT_EQ(ui.messages.size(), 1u);  // the load's own report
  ListBoxData& maps = doc.list(SmList::SM);
  const platform::PicturePtr map0 = gadgets->gadgetPicture(SmList::SM, 0);
  ASSERT_TRUE(map0);
  // As after an undo: texts back, images gone.
  maps.setCellTag(0, MapCol::GdgOffset, {});
  maps.setCellTag(1, MapCol::GdgOffset, {});
  EXPECT_EQ(gadgets->gadgetImage(SmList::SM, 0).picture, map0);  // kept by the archive
  // The cut image was read at the load and is not read (nor told) again.
  EXPECT_EQ(gadgets->gadgetImage(SmList::SM, 1).picture, nullptr);
  EXPECT_EQ(gadgets->gadgetImage(SmList::SM, 1).message, "");
  // An offset the load never read is read now, and its cut told once.
  gadgets->scrnGadg().adopt(path, 2);
  const StratMapGadgets::GadgetPicture first = gadgets->gadgetImage(SmList::SM, 1);
  EXPECT_EQ(first.picture, nullptr);
  EXPECT_EQ(first.message, "Error: ReadRGBSurface: too few pixel datas in file, no graphic was read.");
  EXPECT_EQ(gadgets->gadgetImage(SmList::SM, 1).message, "");
  EXPECT_TRUE(gadgets->gadgetImage(SmList::SM, 0).picture);
}
