// The VL list as the user works it: the pop-up markers of the points and
// exit cells, the row colours, the contextual menu and undo, the list mode,
// the caption strip, and the overview's part in it.

#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <sys/stat.h>

#include <filesystem>

#include "btdwindow/BTDWindowTestSupport.h"
#include "core/Settings.h"
#include "artwork/AppPictures.h"
#include "prefswindow/WindowPreferences.h"
#include "support/WithoutRootRights.h"

using namespace torvek;
using namespace torvek::test;

namespace {

class BTDWindowList : public BTDWindowTest {
 protected:
  void SetUp() override {
    BTDWindowTest::SetUp();
    selectMap(maps, "Hill");
    ASSERT_TRUE(choose("FileLoadBTD"));
    list = ctl<ListBox>("ListBoxVL");
  }

  // A click at x pixels from the cell's left edge (-n: n pixels left of its
  // right edge).
  void clickCell(int32_t row, int32_t column, int x) {
    const QRect cell = list->cellRect(row, column);
    click(list->viewport(), x < 0 ? cell.right() + 1 + x : cell.left() + x, cell.center().y());
  }

  void rightClickList() {
    const QPoint at = list->cellRect(0, 0).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
  }

  // The colour the list paints row's text in.
  uint32_t textColor(int32_t row) {
    QImage image(60, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    QtCellSurface g(&painter, 60, 20, list->listFont());
    EXPECT_TRUE(list->CellTextPaint(g, row, 0, 0, 0));
    const QColor c = g.foreColor();
    return (uint32_t(c.red()) << 16) | (uint32_t(c.green()) << 8) | uint32_t(c.blue());
  }

  MapsFolder maps;
  ListBox* list = nullptr;
};

}  // namespace

TEST_F(BTDWindowList, TheMarkersOfTheCurrentRowOpenThePointsAndExitMenus) {
  doc().vls().setListIndex(1);  // Church: 100 points, no exit
  const int marker = blacktriangleformenu()->width();
  const int zone = list->columnWidthActual(1) - 4 - marker;

  // One pixel left of the marker's zone: the list's own click.
  clickCell(1, 1, zone - 1);
  EXPECT_TRUE(shownMenu.empty());
  menuAnswers = {"200  primary target"};
  clickCell(1, 1, zone);
  EXPECT_EQ(shownMenu, (std::vector<std::string>{"50   tertiary target", "100  secondary target",
                                                 "200  primary target"}));
  EXPECT_EQ(doc().vls().Cell(1, 1), "200");
  EXPECT_TRUE(doc().changed());
  EXPECT_EQ(ctl<QLabel>("StaticTextMapSize")->text().toStdString(), "\"Hill Top\": 40x30 mega tiles.  Value=4pts.");
  EXPECT_TRUE(ui.messages.empty());

  // The exit menu lists the installation's maps that have an index (Dale
  // has no BTD, so no index to exit to); an Axis entry worth 200 points far
  // from the border breaks both checks, the points first.
  shownMenu.clear();
  menuAnswers = {"-4 (Axis Entry VL)"};
  clickCell(1, 4, -2);
  EXPECT_EQ(shownMenu, (std::vector<std::string>{"12    Hill", "-", "-3 (Allied Entry VL)",
                                                 "-4 (Axis Entry VL)", "-", "-1 (no Exit VL)"}));
  EXPECT_EQ(doc().vls().Cell(1, 4), "-4");
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_NE(ui.messages[0].find("contains a wrong VL-Value"), std::string::npos);
  EXPECT_NE(ui.messages[1].find("too far located from the map's border"), std::string::npos);

  // A marker of a row that is not the current one only selects the row.
  shownMenu.clear();
  clickCell(0, 1, -2);
  EXPECT_TRUE(shownMenu.empty());
  EXPECT_EQ(doc().vls().ListIndex(), 0);
}

TEST_F(BTDWindowList, RowsAreColouredByWhereTheVLLiesAndWhatItsExitIs) {
  const Settings& s = appSettings();
  EXPECT_EQ(textColor(0), s.gGridVLColorEntryExitWaR.rgb());  // Bridge, Allied entry
  EXPECT_EQ(textColor(1), 0x000000u);                       // Church
  doc().vls().setListIndex(1);
  EXPECT_EQ(textColor(1), 0xFFFFFFu);  // selected
  doc().vls().setCell(1, 2, "40");     // beyond the map's 40 columns
  EXPECT_EQ(textColor(1), s.gGridVLColorOutside.rgb());
  doc().vls().setCell(1, 2, "");  // no position at all: a problem, not tile 0
  EXPECT_EQ(textColor(1), s.gGridVLColorOutside.rgb());
  doc().vls().setCell(0, 4, "-2");
  EXPECT_EQ(textColor(0), s.gGridVLColorEntryExitCC4.rgb());
}

TEST_F(BTDWindowList, TheContextualMenuOffersWhatCanActAndUndoTakesItBack) {
  doc().vls().setListIndex(1);
  rightClickList();
  EXPECT_EQ(shownMenu,
            (std::vector<std::string>{"Add new VL", "Duplicate this VL", "-", "Delete this VL", "Delete all VLs", "-",
                                      "Enable drag-reorder mode", "Increase font size VL list",
                                      "Decrease font size VL list"}));
  EXPECT_EQ(window->thisCMMVLindex, 1);
  menuAnswers = {"Delete this VL"};
  rightClickList();
  ASSERT_EQ(doc().vls().ListCount(), 1);
  EXPECT_EQ(ctl<QGroupBox>("GroupBoxVL")->title(), "Victory Locations (1)");
  EXPECT_EQ(ctl<QLabel>("StaticTextMapSize")->text().toStdString(), "\"Hill Top\": 40x30 mega tiles.  Value=1pts.");

  ASSERT_TRUE(choose("EditUndo"));
  ASSERT_EQ(doc().vls().ListCount(), 2);
  EXPECT_EQ(doc().vls().Cell(1, 0), "Church");
  EXPECT_EQ(ctl<QLabel>("StaticTextMapSize")->text().toStdString(), "\"Hill Top\": 40x30 mega tiles.  Value=3pts.");
  EXPECT_TRUE(doc().changed());  // the mark stays as it was
  platform::Application::enableMenuItems(window, bar);
  EXPECT_FALSE(bar.find("EditUndo")->enabled());
}

TEST_F(BTDWindowList, TheInstallationListsMenuShowsItsSeparatorsAsPlainLines) {
  auto* left = ctl<ListBox>("ListBoxMainLeft");
  left->data().setListIndex(0);  // the installation row
  const QPoint at = left->cellRect(0, 1).center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, left->viewport()->mapToGlobal(at));
  QApplication::sendEvent(left->viewport(), &event);
  EXPECT_EQ(shownMenu, (std::vector<std::string>{"Select/Add folder 'Maps' of your CC-installation...", "-",
                                                 "Remove this CC-installation from the left list",
                                                 "Load StratMap.txt", "-", "Sort by name", "Sort by map number", "-",
                                                 "Increase font size left list", "Decrease font size left list"}));
}

TEST_F(BTDWindowList, TheCheckBoxAndItsLabelSwitchTheListMode) {
  auto* box = ctl<platform::Canvas>("Canvas1DraggingEnabled");
  click(box, 5, 5);
  EXPECT_TRUE(doc().dragReorder());
  EXPECT_EQ(box->backdrop(), imageCheckBoxBlue());
  EXPECT_FALSE(doc().vls().ColumnEditable(0));
  platform::Application::enableMenuItems(window, bar);
  EXPECT_TRUE(bar.find("VLsEnableDragreorder")->checked());
  EXPECT_FALSE(bar.find("VLsEnableEditing")->checked());
  click(ctl("Canvas2DraggingEnabled"), 40, 5);
  EXPECT_FALSE(doc().dragReorder());
  EXPECT_EQ(box->backdrop(), imageCheckBoxEmpty());
  EXPECT_TRUE(doc().vls().ColumnEditable(4));
  EXPECT_FALSE(doc().changed());  // the mode is no edit

  // The mode is what the next start shows.
  click(box, 5, 5);
  window->closeWindow();
  EXPECT_TRUE(appSettings().gBTDListBoxVLEnableDragReorder);
}

TEST_F(BTDWindowList, OnlyTheCaptionStripOfTheVLBoxTellsTheVLCount) {
  auto* group = ctl("GroupBoxVL");
  click(group, 20, 19);
  EXPECT_TRUE(ui.messages.empty());
  click(group, 20, 18);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].rfind("There are 2 VLs currently defined.", 0), 0u);
}

TEST_F(BTDWindowList, ARowClickFramesItsTileAndADragMovesTheVL) {
  clickCell(1, 0, 5);
  EXPECT_EQ(window->overviewFrame(), (std::pair<int32_t, int32_t>{20, 5}));

  // Drag-reorder mode: Bridge dragged from tile (2, 3) to (4, 6).
  window->enableDragReorderVL(true);
  auto* ovm = ctl<platform::Canvas>("CanvasOVM");
  const int w = ovm->width() / 40, h = ovm->height() / 30;
  ASSERT_TRUE(ovm->onMouseDown(2 * w + 1, 3 * h + 1));
  ovm->onMouseDrag(4 * w + 1, 6 * h + 1);
  ovm->onMouseUp(4 * w + 1, 6 * h + 1);
  EXPECT_EQ(doc().vls().Cell(0, 2), "4");
  EXPECT_EQ(doc().vls().Cell(0, 3), "6");
  EXPECT_TRUE(doc().changed());
}

TEST_F(BTDWindowList, AddVLHereUsesTheTileOfTheContextualClick) {
  auto* ovm = ctl<platform::Canvas>("CanvasOVM");
  const int w = ovm->width() / 40, h = ovm->height() / 30;
  menuAnswers = {"Add VL here"};
  click(ovm, 7 * w + 1, 8 * h + 1, Qt::RightButton);
  EXPECT_EQ(shownMenu, (std::vector<std::string>{"Add VL here", "-", "Delete all VLs"}));
  ASSERT_EQ(doc().vls().ListCount(), 3);
  EXPECT_EQ(doc().rows()[2], (VLRow{"new VL", "50", "7", "8", "-1"}));
}

TEST_F(BTDWindowList, TextSizesAreBoundedBeforeTheyAreStored) {
  Settings& s = appSettings();
  window->SetToFontSizeRight(9);
  EXPECT_EQ(s.gBTDWindowFontSizeRight, 9);
  EXPECT_EQ(s.gBTDWindowVLFontSize, 7);
  EXPECT_EQ(doc().vls().TextSize(), 8);  // shown at least at 8
  EXPECT_EQ(ctl("EditFieldMapName")->font().pixelSize(), 9);
  window->SetToFontSizeLeft(-5);
  EXPECT_EQ(s.gBTDWindowFontSizeLeft, 1);
  EXPECT_EQ(window->installations().data().TextSize(), 1);
  EXPECT_EQ(ctl("StaticTextPreviewLeft")->font().pixelSize(), 8);
  s.gBTDWindowVLFontSize = 1;
  ASSERT_TRUE(choose("VLsDecreaseFontSize"));
  EXPECT_EQ(s.gBTDWindowVLFontSize, 1);
  ASSERT_TRUE(choose("ViewIncreaseFontsize"));
  EXPECT_EQ(s.gBTDWindowFontSizeLeft, 2);
  EXPECT_EQ(s.gBTDWindowFontSizeRight, 10);

  // The pop-ups of an open preferences window follow; none is built for it.
  window->SetToFontSizeRight(12);
  EXPECT_EQ(platform::Window::findOpen<WindowPreferences>(), nullptr);
  WindowPreferences* prefs = &WindowPreferences::instance();
  window->SetToFontSizeRight(14);
  EXPECT_EQ(platform::control<QComboBox>(prefs, "PopupMenuBTDRightTextFontSize")->currentText(), "14pt");
  EXPECT_EQ(platform::control<QComboBox>(prefs, "PopupMenuBTDVLTextFontSize")->currentText(), "12pt");
}

TEST_F(BTDWindowList, MenuItemsFollowTheStateOfTheWindow) {
  auto enabled = [this](const char* name) {
    platform::Application::enableMenuItems(window, bar);
    return bar.find(name)->enabled();
  };
  EXPECT_TRUE(enabled("FileSaveBTD"));
  EXPECT_TRUE(enabled("FileLoadBTD"));  // the map row is selected
  EXPECT_FALSE(enabled("FileRemoveInstallation"));
  EXPECT_FALSE(enabled("VLsDeleteVLsOutofmap"));  // every VL lies on the map
  doc().vls().setCell(1, 2, "99");
  EXPECT_TRUE(enabled("VLsDeleteVLsOutofmap"));
  EXPECT_FALSE(enabled("VLsDeleteThisVL"));  // no current row
  doc().vls().setListIndex(0);
  EXPECT_TRUE(enabled("VLsDeleteThisVL"));
  // The Edit items act on the VL list while it has the focus.
  ctl("ListBoxMainLeft")->setFocus();
  EXPECT_FALSE(enabled("EditCopy"));
  list->setFocus();
  EXPECT_TRUE(enabled("EditCopy"));
  window->installations().data().setListIndex(0);  // the installation row
  EXPECT_FALSE(enabled("FileLoadBTD"));
  EXPECT_TRUE(enabled("FileRemoveInstallation"));
  EXPECT_FALSE(enabled("MenuRecentInstallation"));  // "none"

  // The window's own "Preferences" opens them at "BTD Input".
  ASSERT_TRUE(choose("HelpPreferences"));
  auto* prefs = platform::Window::findOpen<WindowPreferences>();
  ASSERT_NE(prefs, nullptr);
  EXPECT_TRUE(prefs->isVisible());
  EXPECT_EQ(prefs->currentTab(), WindowPreferences::kTabBTDInput);
}

TEST_F(BTDWindowList, ChangedSettingsReachTheOpenWindow) {
  Settings& s = appSettings();
  s.gBTDCheckValuePoints = false;
  s.gBTDWindowMapValue100 = 5;
  s.gBTDWindowFontSizeRight = 14;
  s.gBTDWindowVLFontSize = 11;
  window->applySettings();
  EXPECT_FALSE(doc().settings().checkValuePoints);
  EXPECT_EQ(doc().mapValue(), 6);  // Bridge 1 + Church 5
  EXPECT_EQ(ctl("GroupBoxVL")->font().pixelSize(), 14);
  EXPECT_EQ(doc().vls().TextSize(), 11);  // its own size, not the right-hand one less 2
}

TEST_F(BTDWindowList, ARecentInstallationIsAddedAgainAndTheMenuCanBeCleared) {
  Settings& s = appSettings();
  s.AddToRecentInstallation(maps.dir.path());
  app->PopulateMenuRecentInstallations();
  const int32_t rows = window->installations().data().ListCount();
  MenuItem* first = bar.find("MenuRecentInstallation", 0);
  ASSERT_EQ(first->text(), maps.dir.path());
  ASSERT_TRUE(platform::Application::dispatchMenuItem(window, *first));
  EXPECT_EQ(window->installations().data().ListCount(), rows + 1);  // listed twice now
  MenuItem* clear = bar.find("MenuRecentInstallation", 2);
  ASSERT_EQ(clear->text(), "clear this menu");
  ASSERT_TRUE(platform::Application::dispatchMenuItem(window, *clear));
  EXPECT_EQ(bar.find("MenuRecentInstallation", 0)->text(), "none");
}

// A remembered installation deleted, or closed to the user, since: its menu
// entry tells so, with the path and why; no row is added and the entry stays.
TEST_F(BTDWindowList, ARecentInstallationThatCannotBeListedIsTold) {
  TempDir other;
  const std::string gone = other.file("Maps");
  appSettings().AddToRecentInstallation(gone);
  app->PopulateMenuRecentInstallations();
  const int32_t rows = window->installations().data().ListCount();
  auto chooseFirstRecent = [this] {
    MenuItem* first = bar.find("MenuRecentInstallation", 0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(platform::Application::dispatchMenuItem(window, *first));
  };
  chooseFirstRecent();
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"The folder '" + gone + "' was not added: folder not found."}));
  EXPECT_EQ(window->installations().data().ListCount(), rows);
  EXPECT_EQ(bar.find("MenuRecentInstallation", 0)->text(), gone);

  std::filesystem::create_directory(gone);
  ASSERT_EQ(::chmod(other.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(gone.c_str(), 0), 0);
  ui.messages.clear();
  {
    WithoutRootRights rights;
    if (!rights.bound()) GTEST_SKIP() << "folder permissions do not bind this process";
    chooseFirstRecent();
  }
  ::chmod(gone.c_str(), 0755);
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{"The folder '" + gone + "' was not added: no permission to read the folder."}));
  EXPECT_EQ(window->installations().data().ListCount(), rows);
}

// "Load StratMap.txt" on an installation whose folder is gone: told, with
// the path and why, and no StratMap window opens.
TEST_F(BTDWindowList, LoadingTheStratMapOfAnInstallationThatIsGoneIsTold) {
  TempDir other;
  const std::string folder = other.file("Maps");
  std::filesystem::create_directory(folder);
  InstallationList& list = window->installations();
  ASSERT_TRUE(list.AddInstallationToList(folder));
  list.data().setListIndex(list.data().ListCount() - 1);
  std::filesystem::remove(folder);
  const auto windowsShown = [] {
    int shown = 0;
    for (const QWidget* w : QApplication::topLevelWidgets()) shown += w->isVisible() ? 1 : 0;
    return shown;
  };
  const int before = windowsShown();
  ASSERT_TRUE(choose("FileLoadStratMaptxt"));
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"The folder '" + folder + "' was not opened: folder not found."}));
  EXPECT_EQ(windowsShown(), before);
}

TEST_F(BTDWindowList, EditCommandsWorkOnTheVLListWhileItHasTheFocus) {
  doc().vls().setListIndex(0);
  ctl("ListBoxMainLeft")->setFocus();
  EXPECT_FALSE(choose("EditCopy"));  // not the VL list's: nothing happens
  list->setFocus();
  ASSERT_TRUE(choose("EditCopy"));
  doc().vls().setListIndex(1);
  ASSERT_TRUE(choose("EditPaste"));  // Bridge over Church
  EXPECT_EQ(doc().rows()[1], doc().rows()[0]);
  EXPECT_TRUE(doc().changed());
  ASSERT_TRUE(choose("EditCut"));
  EXPECT_EQ(doc().vls().ListCount(), 1);
  ASSERT_TRUE(choose("EditUndo"));
  EXPECT_EQ(doc().vls().ListCount(), 2);
}

// The VL list's editor is the StratMap lists' editor. This window takes
// every text, so the keyboard leaves a cell as it always did: Tab writes it
// and edits the next cell, Shift+Tab the one before, Return and keypad
// Enter write it and end the edit (with the checks of the end of an edit),
// Alt writes it and gives the menu bar the keyboard.
TEST_F(BTDWindowList, TheKeyboardLeavesAVLCellByWritingIt) {
  ASSERT_TRUE(doc().vls().ColumnEditable(0));
  window->showWindow();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), k, mods);
    settle();
  };
  auto retype = [&](const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
  };
  auto editing = [&](int32_t column) {
    return list->isEditing() && list->currentIndex().row() == 0 && list->currentIndex().column() == column &&
           QApplication::focusWidget() == list->indexWidget(list->currentIndex());
  };
  doc().vls().setListIndex(0);
  list->setFocus();
  list->editCell(0, 0);
  settle();
  retype("Ridge");
  key(Qt::Key_Tab);
  EXPECT_EQ(doc().vls().Cell(0, 0), "Ridge");
  EXPECT_TRUE(editing(1));
  key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(editing(0));
  key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_TRUE(editing(1));
  key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(editing(0));

  const std::pair<const char*, Qt::KeyboardModifiers> ends[] = {{"Knoll", Qt::NoModifier},
                                                                {"Spur", Qt::KeypadModifier}};
  for (const auto& [text, mods] : ends) {
    doc().MarkChanged(false);
    retype(text);
    key(mods == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, mods);
    EXPECT_EQ(doc().vls().Cell(0, 0), text);
    EXPECT_FALSE(list->isEditing()) << text;
    EXPECT_EQ(QApplication::focusWidget(), list) << text;
    EXPECT_TRUE(doc().changed()) << text;
    list->editCell(0, 0);
    settle();
    ASSERT_TRUE(editing(0)) << text;
  }
  retype("Crest");
  key(Qt::Key_Alt);
  EXPECT_EQ(doc().vls().Cell(0, 0), "Crest");
  EXPECT_FALSE(list->isEditing());
  EXPECT_EQ(QApplication::focusWidget(), window->menuWidget());
  EXPECT_TRUE(doc().changed());
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
}
