// The preview's menus, choosers and show switches, as seen by its owner.

#include <QComboBox>
#include <QLabel>

#include "app/App.h"
#include "artwork/AppPictures.h"
#include "menus/MenuBar1.h"
#include "platform/Application.h"
#include "prefswindow/WindowPreferences.h"
#include "preview/PreviewTestSupport.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;
using platform::control;

namespace {

// A negative index, the default, looks an item up by name alone; zero or more picks that element
// of a numbered group such as Menu3RecentCCImages or MenuGadgPreviewBack.
MenuItem* item(const std::string& name, int32_t index = -1) {
  return index >= 0 ? MenuBar3::instance().find(name, index) : MenuBar3::instance().find(name);
}

bool run(WindowCCScreen& p, const std::string& name, int32_t index = -1) {
  // The expectation names the missing item in the failure, and the short-circuit below keeps a
  // null item from being run.
  MenuItem* found = item(name, index);
  EXPECT_NE(found, nullptr) << name;
  // A handler that answers with no value counts as false, as does a missing item, so an
  // EXPECT_TRUE on the result fails in either case.
  return found && p.menuHandlers().run(*found).value_or(false);
}

// The visible elements of the background submenu, a checked one marked "*".
std::vector<std::string> backgroundMenu() {
  std::vector<std::string> out;
  // Only visible elements are listed, so elements the menu keeps hidden never show up in the
  // expected lists.
  for (MenuItem* e : MenuBar3::instance().arrayElements("MenuGadgPreviewBack"))
    if (e->visible()) out.push_back(e->text() + (e->checked() ? " *" : ""));
  return out;
}

std::vector<std::string> rowsOf(QComboBox* popup) {
  std::vector<std::string> out;
  // Rows come back in order as their text alone; a chooser with no rows gives an empty vector, as
  // the lone preview's list chooser does.
  for (int i = 0; i < popup->count(); ++i) out.push_back(popup->itemText(i).toStdString());
  return out;
}

void click(QWidget* w) {
  // Press and release go straight to the widget with sendEvent, so both are handled before the
  // next line runs; the release reports no button held, as after a real click.
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                 Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &up);
}

using PreviewMenus = PreviewTest;

}  // namespace

TEST_F(PreviewMenus, TheViewItemsHandTheOwnerItsOwnCommands) {
  WindowCCScreen& p = owner->showPreview(false);
  for (const char* name : {"ViewPreviewGDGShow", "ViewPreviewRectHide", "ViewPreviewNamesShow",
                           "ViewPreviewBlackWhiteTransparency", "FileLoadCCImagespix", "FileLoadScrngadggdg",
                           "EditSelectAll3", "EditDeselectAll3"})
    EXPECT_TRUE(run(p, name)) << name;
  // The owner records each key it is handed: the two selection commands arrive as SELECT-ALL and
  // DESELECT-ALL, while the other six keep their menu names.
  EXPECT_EQ(owner->keys,
            (std::vector<std::string>{"ViewPreviewGDGShow", "ViewPreviewRectHide", "ViewPreviewNamesShow",
                                      "ViewPreviewBlackWhiteTransparency", "FileLoadCCImagespix",
                                      "FileLoadScrngadggdg", "SELECT-ALL", "DESELECT-ALL"}));
}

TEST_F(PreviewMenus, EnablingFollowsThisPreviewsOwner) {
  WindowCCScreen& p = owner->showPreview(false);
  MenuBarModel& bar = MenuBar3::instance();
  // Enabling and checking are worked out from this preview's owner only when this call runs, so it
  // is called again after the owner's state changes.
  platform::Application::enableMenuItems(&p, bar);
  EXPECT_FALSE(item("EditCopy")->enabled());  // no backdrop
  EXPECT_FALSE(item("FileLoadScrngadggdg")->enabled());  // a new window has no StratMap.txt path
  EXPECT_TRUE(item("FileLoadCCImagespix")->enabled());
  EXPECT_FALSE(item("Menu3RecentTarga", 0)->enabled());  // "none"
  EXPECT_FALSE(item("ViewPreviewGDGShow")->enabled());   // no gadget file
  EXPECT_TRUE(item("ViewPreviewRectShow")->checked());
  EXPECT_FALSE(item("ViewPreviewRectHide")->checked());
  // A backdrop, a StratMap.txt path, a gadget file with entries and rectangles switched off should
  // turn on copying, loading the gadget file and showing gadgets, and move the check to Hide.
  owner->backdrop = platform::Picture::create(10, 10);
  owner->doc.setPath("/maps/StratMap.txt");
  owner->gadgetFile = "/maps/ScrnGadg.gdg";
  owner->gadgetEntries = 3;
  owner->switches.rectangles = false;
  platform::Application::enableMenuItems(&p, bar);
  EXPECT_TRUE(item("EditCopy")->enabled());
  EXPECT_TRUE(item("FileLoadScrngadggdg")->enabled());
  EXPECT_TRUE(item("ViewPreviewGDGShow")->enabled());
  EXPECT_TRUE(item("ViewPreviewRectHide")->checked());
  // Undo, Cut and Clear have no handler anywhere: greyed out.
  EXPECT_FALSE(item("EditUndo")->enabled());
}

TEST_F(PreviewMenus, TheBackgroundChoosersNameTheirOwnOwnersImages) {
  owner->background.takeNames({"map1", "map2"});
  owner->background.check(2);
  WindowCCScreen& first = owner->showPreview(false);
  auto* other = new FakeStratMapWindow();
  other->background.takeNames({"sea1", "sea2", "sea3"});
  WindowCCScreen& second = other->showPreview(false);
  auto* firstPopup = control<QComboBox>(&first, "PopupMenuBackground");
  auto* secondPopup = control<QComboBox>(&second, "PopupMenuBackground");
  EXPECT_EQ(rowsOf(firstPopup), (std::vector<std::string>{"<none selected>", "map1", "map2"}));
  EXPECT_EQ(firstPopup->currentIndex(), 2);
  EXPECT_EQ(rowsOf(secondPopup), (std::vector<std::string>{"<none selected>", "sea1", "sea2", "sea3"}));
  // The shared View submenu names the images of the preview whose menu opens.
  platform::Application::enableMenuItems(&first, MenuBar3::instance());
  EXPECT_EQ(backgroundMenu(), (std::vector<std::string>{"<none selected>", "map1", "map2 *"}));
  platform::Application::enableMenuItems(&second, MenuBar3::instance());
  EXPECT_EQ(backgroundMenu(), (std::vector<std::string>{"<none selected> *", "sea1", "sea2", "sea3"}));
  // A choice goes to the preview's own owner.
  EXPECT_TRUE(run(second, "MenuGadgPreviewBack", 2));
  EXPECT_EQ(other->calls.back(), "chooseBackground 2");
  EXPECT_EQ(other->background.checkedIndex(), 2);
  EXPECT_EQ(owner->background.checkedIndex(), 2);  // the other owner's choice stays
  EXPECT_EQ(secondPopup->currentIndex(), 2);
  // Setting the row from code is handled like a user's pick: the owner is told and its check
  // moves.
  firstPopup->setCurrentIndex(0);  // the user picks "<none selected>"
  EXPECT_EQ(owner->calls.back(), "chooseBackground 0");
  EXPECT_EQ(owner->background.checkedIndex(), 0);
}

TEST_F(PreviewMenus, TheListChooserShowsTheFocusedListAndHandsAChoiceToTheOwner) {
  WindowCCScreen& p = owner->showPreview(false);
  auto* which = control<QComboBox>(&p, "PopupMenuWhichList");
  // The first rows stand for the map list, so the SENAME list sits at row 5.
  EXPECT_EQ(rowsOf(which)[5], "Scenario Editor #1 - SENAME");
  EXPECT_EQ(which->currentIndex(), 0);
  owner->gadgetRects = false;
  p.SetPopupMenuWhichList();  // the owner's radio button changed: no choice of the user
  // Row 0 is the map list with gadgetRects set and row 1 the same list without it; the preview
  // follows the owner here without calling back.
  EXPECT_EQ(which->currentIndex(), 1);
  EXPECT_TRUE(owner->calls.empty());
  which->setCurrentIndex(5);
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"showList ListBoxSENAME"}));
  EXPECT_EQ(owner->focus, SmList::SENAME);
  which->setCurrentIndex(0);
  // Choosing row 0 tells the owner to show the map list in rectangle mode, which sets gadgetRects
  // again.
  EXPECT_EQ(owner->calls.back(), "showList ListBoxSM rects");
  EXPECT_TRUE(owner->gadgetRects);
}

TEST_F(PreviewMenus, ACheckBoxOrItsCaptionTurnsTheOwnersSwitchOver) {
  WindowCCScreen& p = owner->showPreview(false);
  EXPECT_TRUE(p.GetCheckBoxShowRectangle());
  EXPECT_FALSE(p.GetCheckBoxShowImage());
  EXPECT_TRUE(p.GetCheckBoxShowMapName());  // from the owner's switches
  // The box canvas and its caption both turn the switch over by handing the owner the Show or Hide
  // key; the map names start shown, so their caption hands on NamesHide.
  click(control<platform::Canvas>(&p, "CanvasShowGDGRect"));
  EXPECT_EQ(owner->keys, (std::vector<std::string>{"ViewPreviewRectHide"}));
  EXPECT_FALSE(owner->switches.rectangles);
  EXPECT_FALSE(p.GetCheckBoxShowRectangle());
  click(control<QLabel>(&p, "StaticTextShowGDGRect"));
  EXPECT_EQ(owner->keys.back(), "ViewPreviewRectShow");
  EXPECT_TRUE(p.GetCheckBoxShowRectangle());
  click(control<QLabel>(&p, "StaticTextShowGDGMapName"));
  EXPECT_EQ(owner->keys.back(), "ViewPreviewNamesHide");
  // The owner's switch set elsewhere reaches the box.
  owner->switches.images = true;
  // Setting the owner's field sends nothing, so the boxes show it only after they are filled
  // again.
  p.PopulateCheckboxes();
  EXPECT_TRUE(p.GetCheckBoxShowImage());
  // A box is checked by the very picture the getter hands out.
  EXPECT_EQ(control<platform::Canvas>(&p, "CanvasShowGDGImage")->backdrop(), imageCheckBoxBlue());
}

TEST_F(PreviewMenus, RecentArchivesGoToTheOwnersLoaders) {
  Settings& s = appSettings();
  TempDir dir;
  writeFile(dir.file("CCImages.pix"), "PICS");
  s.AddToRecentCCImages(dir.file("CCImages.pix"));
  s.AddToRecentScrnGadg(dir.file("gone.gdg"));
  WindowCCScreen& p = owner->showPreview(false);
  EXPECT_EQ(item("Menu3RecentCCImages", 0)->text(), dir.file("CCImages.pix"));
  EXPECT_TRUE(run(p, "Menu3RecentCCImages", 0));
  // The recent entry is handed on though its file does not exist; the owner's loader, not the
  // menu, handles the missing file.
  EXPECT_TRUE(run(p, "Menu3RecentScrnGadg", 0));  // gone: the owner's load says why
  EXPECT_TRUE(run(p, "Menu3RecentCCImages", 2));  // "clear this menu"
  // The owner sees the three commands in the order they were run, each carrying its path where it
  // has one.
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"LoadCCImages " + dir.file("CCImages.pix"),
                                                    "LoadScrnGadg " + dir.file("gone.gdg"),
                                                    "ClearRecentCCImagesMenu"}));
}

TEST_F(PreviewMenus, WithoutAnOwnerTheHandedOnCommandsDoNothing) {
  auto* lone = new WindowCCScreen();
  lone->open();
  // Without an owner the handed-on command reports false, while the recent-file item still counts
  // as handled.
  EXPECT_FALSE(run(*lone, "ViewPreviewGDGShow"));
  EXPECT_TRUE(run(*lone, "Menu3RecentCCImages", 0));
  lone->CheckBoxShowRectangleAction();  // turns the box over, tells nobody
  EXPECT_FALSE(lone->GetCheckBoxShowRectangle());
  // The fixture's owner gets no keys from the lone preview, and its list chooser has no rows to
  // fill.
  EXPECT_TRUE(owner->keys.empty());
  EXPECT_TRUE(rowsOf(control<QComboBox>(lone, "PopupMenuWhichList")).empty());
}

TEST_F(PreviewMenus, PreferencesOpenAtTheStratMapColours) {
  // The preview asks the application object for the preferences window.
  MenuBar1 bar;
  // The application object must exist while the preview runs HelpPreferences, since the preview
  // asks it for the preferences window.
  App application(bar);
  WindowCCScreen& p = owner->showPreview(false);
  EXPECT_TRUE(run(p, "HelpPreferences"));
  auto* prefs = platform::Window::findOpen<WindowPreferences>();
  ASSERT_NE(prefs, nullptr);
  EXPECT_EQ(prefs->currentTab(), WindowPreferences::kTabStratMapColors);
  // Gone before the bar they may show.
  closeAllWindows();
}

TEST_F(PreviewMenus, RebuildingTheChoosersRunsNoTurnOfTheEventLoop) {
  std::vector<std::string> names;
  for (int i = 0; i < 500; ++i) names.push_back("IMAGE" + std::to_string(i));
  owner->background.takeNames(names);
  WindowCCScreen& p = owner->showPreview(false);
  // Both choosers are rebuilt again after the preview opened with 500 names; ui().yields counts
  // turns of the event loop, and none may happen.
  p.PopulateMenuGadgPreviewBack();
  p.PopulateMenuWhichList();
  EXPECT_EQ(ui().yields, 0);
  EXPECT_EQ(control<QComboBox>(&p, "PopupMenuBackground")->count(), 501);
  EXPECT_EQ(backgroundMenu().size(), 501u);
}
