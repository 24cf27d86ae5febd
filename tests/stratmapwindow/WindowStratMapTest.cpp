// The StratMap window worked as a user works it: files through the scripted
// dialogs, commands through the menu bar, edits through the list boxes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <vector>

#include "StratMapWindowTestSupport.h"
#include "core/PreferencesFile.h"
#include "core/WindowTitleMark.h"
#include "platform/BevelButton.h"
#include "stratmap/FocusedList.h"
#include "stratmap/ListTasks.h"

using namespace torvek;
using namespace torvek::test;
using platform::control;

namespace {

std::string expectedFixture(const std::string& name) {
  return readFile(std::string(TORVEK_TEST_DATA_DIR) + "/stratmapwindow/" + name);
}

bool titleMarked(WindowStratMap* w) { return titleHasModifiedMark(w->windowTitle().toStdString()); }

std::vector<std::string> visibleWindowEntries() {
  std::vector<std::string> out;
  for (MenuItem* item : MenuBar2::instance().arrayElements("ShowStratWin"))
    if (item->visible()) out.push_back(item->text());
  return out;
}

}  // namespace

TEST_F(StratMapWindowTest, LoadEditEveryPageSaveAndCompareTheBytes) {
  WindowStratMap* w = newWindow();
  ui.pathAnswers.push_back(stratMapFixture("campaign-v0.txt"));
  EXPECT_TRUE(choose(w, "FileLoadStratMaptxt"));
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].title, "Select an external StratMap.txt file for import");
  EXPECT_EQ(control<QLabel>(w, "StaticTextSM")->text(), "Maps on Strategic Screen = 3");
  EXPECT_EQ(control<QLabel>(w, "StaticTextSA")->text(), "Arrows on Strategic Screen = 4");
  EXPECT_EQ(control<QLabel>(w, "StaticTextNavalAxis")->text(), "Axis naval-supported maps = 2");
  EXPECT_FALSE(titleMarked(w));

  struct Edit {
    int page;
    SmList list;
    int32_t row, column;
    const char* text;
  };
  const Edit edits[] = {
      {0, SmList::SM, 2, MapCol::Name, "Hill 113"},
      {1, SmList::SA, 1, ArrowCol::X, "55"},
      {2, SmList::Gadgets, 0, GadgetCol::X, "4"},
      {3, SmList::SEMAP, 1, RectCol::X, "21"},
      {4, SmList::NavalAllied, 0, RectCol::Y, "70"},
      {5, SmList::Debrief, 0, RectCol::Width, "33"},
      {6, SmList::RedCircle, 2, RectCol::X, "301"},
  };
  for (const Edit& e : edits) {
    showPage(w, e.page);
    // A page change gives its first list the focus.
    EXPECT_EQ(w->thisWindowListBoxHasFocus, firstListOfPage(e.page)) << e.page;
    editCell(w, e.list, e.row, e.column, e.text);
    EXPECT_EQ(w->document().list(e.list).Cell(e.row, e.column), e.text) << listControlName(e.list);
    EXPECT_TRUE(w->document().list(e.list).CellBold(e.row, e.column)) << listControlName(e.list);
  }
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
  EXPECT_TRUE(titleMarked(w));
  // The new name reached every list that names map 2.
  EXPECT_EQ(w->document().list(SmList::NavalAllied).Cell(0, RectCol::Name), "Hill 113");

  const std::string saved = dir.file("StratMap.txt");
  ui.pathAnswers.push_back(saved);
  EXPECT_TRUE(choose(w, "FileSaveAsStratMap"));
  EXPECT_EQ(readFile(saved), expectedFixture("campaign-v0-edited.txt"));
  EXPECT_FALSE(titleMarked(w));
  // Save as adopts the new path, so Save writes there.
  EXPECT_EQ(w->document().path(), saved);
  EXPECT_TRUE(itemAfterEnabling(w, "FileSaveStratMap") && !MenuBar2::instance().find("FileSaveStratMap")->enabled());
}

TEST_F(StratMapWindowTest, TheWindowsMenuMirrorsTheOpenWindows) {
  WindowStratMap* a = newWindow();
  WindowStratMap* b = newWindow();
  WindowStratMap* c = newWindow();
  ASSERT_TRUE(a && b && c);
  itemAfterEnabling(a, "ShowStratWin", 0);
  EXPECT_EQ(visibleWindowEntries(),
            (std::vector<std::string>{"StratMap.txt   #1", "StratMap.txt   #2", "StratMap.txt   #3"}));
  EXPECT_TRUE(b->closeWindow());
  settle();
  itemAfterEnabling(c, "ShowStratWin", 0);
  EXPECT_EQ(visibleWindowEntries(), (std::vector<std::string>{"StratMap.txt   #1", "StratMap.txt   #3"}));
  EXPECT_FALSE(MenuBar2::instance().find("ShowStratWin", 2)->visible());
  // Choosing an entry brings its window to the front.
  EXPECT_TRUE(choose(c, "ShowStratWin", 0));
  EXPECT_EQ(platform::Window::frontWindow(), a);
}

TEST_F(StratMapWindowTest, ClosingWithUnsavedChangesAsksFirst) {
  WindowStratMap* w = newWindow();
  EXPECT_TRUE(choose(w, "MapsAddNewMap"));
  ASSERT_EQ(w->document().list(SmList::SM).ListCount(), 1);
  ASSERT_TRUE(titleMarked(w));
  ui.yesNoAnswers = {false};
  EXPECT_FALSE(w->closeWindow());
  EXPECT_EQ(ui.questions,
            (std::vector<std::string>{"Unsaved changes to this StratMap.txt file present. Do you want to continue ?"}));
  EXPECT_FALSE(w->isClosed());
  EXPECT_EQ(w->document().list(SmList::SM).ListCount(), 1);
  ui.yesNoAnswers = {true};
  EXPECT_TRUE(w->closeWindow());
  settle();
  EXPECT_EQ(appSettings().gStratMapWindowCount, 0);
}

TEST_F(StratMapWindowTest, LoadingOverChangesAsksAndAFailedLoadKeepsTheDocument) {
  WindowStratMap* w = newWindow();
  ASSERT_TRUE(w->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
  const std::string path = w->document().path();
  editCell(w, SmList::SM, 0, MapCol::Name, "Bayeux");
  // Cancel at the question: no dialog.
  ui.yesNoAnswers = {false};
  EXPECT_TRUE(choose(w, "FileLoadStratMaptxt"));
  EXPECT_TRUE(ui.dialogs.empty());
  // Go on, and choose a file that cannot be read: all stays as it was.
  writeFile(dir.file("Empty.txt"), "");
  ui.yesNoAnswers = {true};
  ui.pathAnswers.push_back(dir.file("Empty.txt"));
  EXPECT_TRUE(choose(w, "FileLoadStratMaptxt"));
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"Empty file: 'Empty.txt'."}));
  EXPECT_EQ(w->document().path(), path);
  EXPECT_EQ(w->document().list(SmList::SM).Cell(0, MapCol::Name), "Bayeux");
  EXPECT_TRUE(w->document().changed());
}

TEST_F(StratMapWindowTest, ANewDocumentCanBeSavedAndAddMapRenumberReopenKeepsTheChange) {
  WindowStratMap* w = newWindow();
  EXPECT_TRUE(choose(w, "MapsAddNewMap"));
  editCell(w, SmList::SM, 0, MapCol::Name, "Arnhem");
  // "Save" waits for a path; "Save as..." asks where to.
  EXPECT_FALSE(itemAfterEnabling(w, "FileSaveStratMap")->enabled());
  const std::string saved = dir.file("New.txt");
  ui.pathAnswers.push_back(saved);
  EXPECT_TRUE(choose(w, "FileSaveAsStratMap"));
  ASSERT_EQ(w->document().path(), saved);

  // Reopen, add a map with the strip's button, renumber, save, reopen.
  WindowStratMap* second = app->CreateNewWindowStratMap(dir.path());
  ASSERT_EQ(second, nullptr);  // the folder holds no StratMap.txt
  ui.messages.clear();
  WindowStratMap* again = newWindow();
  ASSERT_TRUE(again->LoadStratMapTXT(saved));
  control<platform::BevelButton>(again, "BevelButtonSM", 1)->click();
  settle();
  ASSERT_EQ(again->document().list(SmList::SM).ListCount(), 2);
  editCell(again, SmList::SM, 1, MapCol::Name, "Nijmegen");
  control<QPushButton>(again, "PushButtonRenumbering")->click();
  settle();
  EXPECT_TRUE(choose(again, "FileSaveStratMap"));
  WindowStratMap* third = newWindow();
  ASSERT_TRUE(third->LoadStratMapTXT(saved));
  EXPECT_EQ(third->document().list(SmList::SM).ListCount(), 2);
  EXPECT_EQ(third->document().list(SmList::SM).Cell(1, MapCol::Name), "Nijmegen");
  EXPECT_EQ(third->document().list(SmList::SM).Cell(1, MapCol::Number), "1");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StratMapWindowTest, ContextMenusOfferTheirListsEntriesInOrder) {
  WindowStratMap* w = newWindow();
  ASSERT_TRUE(w->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
  // A load is undoable; without that undo the menus start with their add entry.
  ASSERT_EQ(contextMenu(w, SmList::SM).front(), "Undo");
  w->document().EmptyAllUndo();
  const std::vector<std::string> shortMenu = {"Increase font size", "Decrease font size",
                                              "Restore default column widths in this list"};
  std::vector<std::string> mapMenu = {"Add new map", "-", "Sort by name", "Sort by map number", "-",
                                      "Enable drag-reorder mode", "Enable multiline-selection"};
  mapMenu.insert(mapMenu.end(), shortMenu.begin(), shortMenu.end());
  EXPECT_EQ(contextMenu(w, SmList::SM), mapMenu);
  std::vector<std::string> arrowMenu = {"Add new arrow", "-"};
  arrowMenu.insert(arrowMenu.end(), shortMenu.begin(), shortMenu.end());
  EXPECT_EQ(contextMenu(w, SmList::SA), arrowMenu);
  std::vector<std::string> navalMenu = {"Add new map", "-", "Sort by map number", "-"};
  navalMenu.insert(navalMenu.end(), shortMenu.begin(), shortMenu.end());
  EXPECT_EQ(contextMenu(w, SmList::NavalAllied), navalMenu);
  EXPECT_EQ(contextMenu(w, SmList::NavalAxis), navalMenu);
  for (SmList list : {SmList::Gadgets, SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle})
    EXPECT_EQ(contextMenu(w, list), shortMenu) << listControlName(list);

  // With an undo and a selected row: Undo first, and the row entries.
  w->document().list(SmList::SA).setListIndex(3);
  control<platform::BevelButton>(w, "BevelButtonSA", 1)->click();  // a new arrow below
  ASSERT_TRUE(w->document().undoAvailable());
  w->document().list(SmList::SA).setListIndex(0);
  EXPECT_EQ(contextMenu(w, SmList::SA),
            (std::vector<std::string>{"Undo", "-", "Add new arrow", "Duplicate this arrow", "-", "Delete this arrow",
                                      "-", "Increase font size", "Decrease font size",
                                      "Restore default column widths in this list"}));
  EXPECT_EQ(w->thisWindowListBoxHasFocus, SmList::SA);  // the clicked list is the target

  // A chosen entry runs its command by key, on the clicked list.
  ListBox::setMenuRunner([](QMenu& menu, const QPoint&) -> QAction* {
    for (QAction* a : menu.actions())
      if (a->text() == "Duplicate this arrow") return a;
    return nullptr;
  });
  ListBox& arrows = w->listBox(SmList::SA);
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), arrows.viewport()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(arrows.viewport(), &event);
  ListBox::setMenuRunner(nullptr);
  settle();
  EXPECT_EQ(w->document().list(SmList::SA).ListCount(), 6);
}

// The right click that the desktop hands to the open editor of a map name.
TEST_F(StratMapWindowTest, DeleteThisMapFromTheMenuOfARowBeingEditedDeletesTheMap) {
  WindowStratMap* w = newWindow();
  ASSERT_TRUE(w->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
  showPage(w, 0);
  ListBox& maps = w->listBox(SmList::SM);
  w->document().list(SmList::SM).setListIndex(0);
  maps.editCell(0, MapCol::Name);
  settle();
  ASSERT_TRUE(maps.isEditing());
  std::vector<std::string> shown;
  ListBox::setMenuRunner([&](QMenu& menu, const QPoint&) -> QAction* {
    QAction* chosen = nullptr;
    for (QAction* a : menu.actions()) {
      shown.push_back(a->isSeparator() ? "-" : a->text().toStdString());
      if (a->text() == "Delete this map") chosen = a;
    }
    return chosen;
  });
  const QPoint at = maps.viewport()->mapTo(w, maps.cellRect(0, MapCol::Name).center());
  QTest::mouseClick(w->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
  settle();
  ListBox::setMenuRunner(nullptr);
  if (QWidget* textMenu = QApplication::activePopupWidget()) textMenu->close();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "Undo");
  EXPECT_EQ(w->document().list(SmList::SM).ListCount(), 2);
  EXPECT_EQ(w->document().list(SmList::SM).Cell(0, MapCol::Name), "B\xC3\xA9ny,sur-Mer");
}

TEST_F(StratMapWindowTest, ACellEditAPasteAndAnUndoGoThroughTheWidgets) {
  WindowStratMap* w = newWindow();
  ASSERT_TRUE(w->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
  ListBoxData& maps = w->document().list(SmList::SM);
  // A refused text leaves the cell as it was and says why; its editor stays
  // open on it, with the keyboard, for the user to mend it.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  ListBox& mapList = w->listBox(SmList::SM);
  auto* edit = typeInto(w, SmList::SM, 0, MapCol::X, "ten");
  ASSERT_NE(edit, nullptr);
  QTest::keyClick(edit, Qt::Key_Return);
  settle();
  EXPECT_EQ(maps.Cell(0, MapCol::X), "10");
  ASSERT_EQ(ui.messages.size(), 1u);
  edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "ten");
  ASSERT_TRUE(mapList.openEdit());
  EXPECT_EQ(mapList.openEdit()->column, MapCol::X);
  // The document is as it was; the title's mark stands for the text still
  // in the editor, and goes with it.
  EXPECT_FALSE(w->document().changed());
  EXPECT_TRUE(titleMarked(w));
  QTest::keyClick(edit, Qt::Key_Escape);
  settle();
  EXPECT_FALSE(mapList.isEditing());
  EXPECT_FALSE(titleMarked(w));
  edit = typeInto(w, SmList::SM, 0, MapCol::X, "");
  ASSERT_NE(edit, nullptr);
  edit->setText("11");
  QTest::keyClick(edit, Qt::Key_Return);
  settle();
  EXPECT_FALSE(mapList.isEditing());
  EXPECT_EQ(maps.Cell(0, MapCol::X), "11");
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(titleMarked(w));

  // Paste over map 1's cells: the number and the gadget columns stay.
  showPage(w, 0);
  maps.setListIndex(1);
  clip.setText("7\tRanville\t1\t2\t3\t4\t5\t6\t\tX\tY");
  EXPECT_TRUE(choose(w, "EditPaste"));
  EXPECT_EQ(maps.Cell(1, MapCol::Name), "Ranville");
  EXPECT_EQ(maps.Cell(1, MapCol::Number), "1");
  EXPECT_TRUE(maps.CellBold(1, MapCol::Name));
  ASSERT_TRUE(itemAfterEnabling(w, "EditUndo")->enabled());

  // Undo takes the paste back.
  EXPECT_TRUE(choose(w, "EditUndo"));
  EXPECT_EQ(maps.Cell(1, MapCol::Name), "B\xC3\xA9ny,sur-Mer");
  EXPECT_EQ(maps.Cell(0, MapCol::X), "11");
  EXPECT_TRUE(titleMarked(w));
  EXPECT_FALSE(itemAfterEnabling(w, "EditUndo")->enabled());
}

TEST_F(StratMapWindowTest, VersionSwitchAndGadgetDefaultsAreUndoableChanges) {
  WindowStratMap* w = newWindow();
  ASSERT_TRUE(w->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
  control<QComboBox>(w, "PopupMenuSMVersion")->setCurrentIndex(1);
  settle();
  EXPECT_EQ(w->document().version(), 1);
  EXPECT_EQ(appSettings().gSMVersion, 1);
  EXPECT_TRUE(w->listBox(SmList::SENAME).isHidden());
  EXPECT_FALSE(control<QCheckBox>(w, "CheckBoxDoAutoSort")->isChecked());
  EXPECT_TRUE(w->document().changed());
  EXPECT_TRUE(w->document().undoAvailable());
  EXPECT_TRUE(choose(w, "EditUndo"));
  EXPECT_EQ(w->document().version(), 0);
  EXPECT_EQ(control<QComboBox>(w, "PopupMenuSMVersion")->currentIndex(), 0);
  EXPECT_FALSE(w->listBox(SmList::SENAME).isHidden());

  w->document().MarkChanged(false);
  w->document().EmptyAllUndo();
  control<QPushButton>(w, "PushButtonGDGDefaultsWaR")->click();
  settle();
  EXPECT_TRUE(w->document().changed());
  EXPECT_TRUE(w->document().undoAvailable());
}

// Rolling the wheel over the window never switches the file's format or
// the scenario editor's side: their pop-ups take the wheel only once the
// user has given them the focus.
TEST_F(StratMapWindowTest, ThePopUpsTakeTheWheelOnlyWithTheFocus) {
  WindowStratMap* w = newWindow();
  ASSERT_TRUE(w->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  w->listBox(SmList::SM).setFocus();
  auto* version = control<QComboBox>(w, "PopupMenuSMVersion");
  wheelOver(w, version);
  EXPECT_EQ(w->document().version(), 0);
  EXPECT_FALSE(version->hasFocus());
  showPage(w, 3);
  auto* side = control<QComboBox>(w, "PopupMenuScenarioEditorSideForAllies");
  const int32_t sideBefore = w->document().scenarioEditorSide();
  wheelOver(w, side);
  EXPECT_EQ(w->document().scenarioEditorSide(), sideBefore);
  EXPECT_FALSE(w->document().changed());

  showPage(w, 0);
  version->setFocus();
  wheelOver(w, version);
  EXPECT_EQ(w->document().version(), 1);
}

// Nor does the wheel over the tab row switch the page while the row has not
// the focus: the new page would take the keyboard, and the next Ctrl+X would
// cut the arrow selected there instead of the map selected here.
TEST_F(StratMapWindowTest, TheTabRowTakesTheWheelOnlyWithTheFocus) {
  WindowStratMap* w = newWindow();
  ASSERT_TRUE(w->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  ListBox& maps = w->listBox(SmList::SM);
  maps.setFocus();
  w->document().list(SmList::SM).setListIndex(1);
  w->document().list(SmList::SA).setListIndex(3);
  settle();
  QTabBar* tabRow = control<QTabWidget>(w, "TabPanel1")->tabBar();
  wheelOver(w, tabRow);
  EXPECT_EQ(w->currentPage(), 0);
  EXPECT_EQ(QApplication::focusWidget(), &maps);
  EXPECT_EQ(w->thisWindowListBoxHasFocus, SmList::SM);
  QTest::keyClick(w->windowHandle(), Qt::Key_X, Qt::ControlModifier);
  settle();
  EXPECT_EQ(clip.text().substr(0, 3), "1\tB") << clip.text();  // map 1's row
  EXPECT_EQ(w->document().list(SmList::SM).ListCount(), 2);

  // Given the focus (from the keyboard), the tab row steps the pages.
  tabRow->setFocus(Qt::TabFocusReason);
  wheelOver(w, tabRow);
  EXPECT_EQ(w->currentPage(), 1);
}

TEST_F(StratMapWindowTest, RectangleFieldsAreCheckedWhenEditingFinishes) {
  WindowStratMap* w = newWindow();
  auto* field = control<QLineEdit>(w, "EditFieldOverviewWidth");
  EXPECT_EQ(field->text(), "12");
  field->setText("");  // cleared while typing: nothing happens yet
  EXPECT_EQ(appSettings().gSMCoordWidth, 12);
  // Typed and finished with Return, by the preferences window's rule.
  struct Case {
    const char* typed;
    int32_t stored;
    const char* shown;
  };
  const Case cases[] = {
      {"7", 7, "7"},
      {"-4", 12, "12"},
      {"25x", 25, "25"},          // the leading number, as the preferences window reads it
      {"99999", 16384, "16384"},  // within what the preferences file reads back
      {"abc", 12, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    field->selectAll();
    QTest::keyClicks(field, QString::fromUtf8(c.typed));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(appSettings().gSMCoordWidth, c.stored);
    EXPECT_EQ(field->text().toStdString(), c.shown);
  }
}

TEST_F(StratMapWindowTest, ARectangleSizeTypedInTheWindowSurvivesARestart) {
  WindowStratMap* w = newWindow();
  auto* field = control<QLineEdit>(w, "EditFieldOverviewHeight");
  field->selectAll();
  QTest::keyClicks(field, QStringLiteral("99999"));
  QTest::keyClick(field, Qt::Key_Return);
  settle();
  WritePreferencesFileAsPList(appSettings());
  Settings next;
  next.InitProperties();
  ReadPreferencesFileAsPList(next);
  EXPECT_EQ(next.gSMCoordHeight, appSettings().gSMCoordHeight);
  EXPECT_EQ(next.gSMCoordHeight, 16384);
}

TEST_F(StratMapWindowTest, ControlsStandWhereTheGeometrySaysAndTheMinimumKeepsThemInside) {
  WindowStratMap* w = newWindow();
  w->setWindowSize(800, 455);
  settle();
  auto at = [w](const char* name) {
    QWidget* c = control(w, name);
    return QRect(c->mapTo(w->content(), QPoint()), c->size());
  };
  EXPECT_EQ(at("ListBoxSM"), QRect(25, 89, 750, 271));
  EXPECT_EQ(at("ListBoxSEMAP"), QRect(25, 124, 367, 236));
  EXPECT_EQ(at("ListBoxSENAME").left(), 408);
  EXPECT_EQ(at("CanvasHorizontalSliderSEMAP").left(), 397);
  EXPECT_EQ(at("CanvasHorizontalSliderNavalMaps").left(), 397);
  w->setWindowSize(100, 100);
  settle();
  EXPECT_EQ(w->windowWidth(), kStratMapMinimumWidth);
  EXPECT_EQ(w->windowHeight(), kStratMapMinimumHeight);
  const QRect version = at("PopupMenuSMVersion");
  EXPECT_LE(version.right(), w->content()->width());
}

TEST_F(StratMapWindowTest, ClosingTheLastStratMapWindowQuitsWhenTheProgramStartedWithIt) {
  appSettings().gMainStartWithStratMap = true;
  WindowStratMap* w = newWindow();
  for (platform::Window* other : platform::Window::openWindows())
    if (other != w) other->hideWindow();
  EXPECT_TRUE(w->closeWindow());
  settle();
  EXPECT_TRUE(app->hasQuit());
}

TEST_F(StratMapWindowTest, AListNarrowedByItsSplitterKeepsItsHeadingsAndScrolls) {
  WindowStratMap* w = newWindow();
  ASSERT_TRUE(w->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
  w->setWindowSize(800, 455);
  showPage(w, 3);  // Scenario Editor
  ListBox& list = w->listBox(SmList::SEMAP);
  const ListBoxData& data = w->document().list(SmList::SEMAP);
  // Columns the settings hide (the GDG columns) stay hidden; no other
  // column may vanish.
  std::vector<bool> hiddenBefore;
  for (int32_t c = 0; c < data.ColumnCount(); ++c) hiddenBefore.push_back(list.header()->isSectionHidden(c));
  // The splitter dragged left as far as it goes (the list keeps 200 pixels),
  // as the user drags it: each step moves it by the pointer's x.
  QWidget* splitter = control(w, "CanvasHorizontalSliderSEMAP");
  QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::mouseMove(splitter, QPoint(-160, 5));
  QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, QPoint(-160, 5));
  settle();
  ASSERT_EQ(list.width(), 207);
  const QFontMetrics metrics(list.header()->font());
  for (int32_t c = 0; c < data.ColumnCount(); ++c) {
    EXPECT_EQ(list.header()->isSectionHidden(c), hiddenBefore[c]) << data.Heading(c);
    if (hiddenBefore[c]) continue;
    EXPECT_GE(list.header()->sectionSize(c), metrics.horizontalAdvance(QString::fromStdString(data.Heading(c))))
        << data.Heading(c);
  }
  EXPECT_GT(list.header()->length(), list.viewport()->width());
  EXPECT_TRUE(list.horizontalScrollBar()->isVisible());
}

// A command's cell changes reach the list boxes as one notice per run of
// changed rows: every list box then shows exactly the document's cells, the
// selection stays with its row, the count captions follow, and Undo brings
// back every cell, the hidden columns and the lists on other pages included.
TEST_F(StratMapWindowTest, ListBoxesShowTheFinalCellsAfterABatchedCommandAndItsUndo) {
  WindowStratMap* w = newWindow();
  ASSERT_TRUE(w->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
  StratMapDocument& doc = w->document();
  ListBoxData& maps = doc.list(SmList::SM);
  auto everyCell = [&] {
    std::vector<std::string> cells;
    for (SmList which : kAllSmLists) {
      const ListBoxData& d = doc.list(which);
      for (int32_t r = 0; r < d.ListCount(); ++r)
        for (int32_t c = 0; c < d.ColumnCount(); ++c) cells.push_back(d.Cell(r, c));
      cells.push_back("--");
    }
    return cells;
  };
  auto expectViewsShowTheDocument = [&](const char* when) {
    for (SmList which : kAllSmLists) {
      const ListBoxData& d = doc.list(which);
      QAbstractItemModel* model = w->listBox(which).model();
      ASSERT_EQ(model->rowCount(), d.ListCount()) << when << " " << listControlName(which);
      for (int32_t r = 0; r < d.ListCount(); ++r)
        for (int32_t c = 0; c < d.ColumnCount(); ++c)
          ASSERT_EQ(model->data(model->index(r, c)).toString().toStdString(), d.Cell(r, c))
              << when << " " << listControlName(which) << " " << r << "," << c;
    }
  };
  const std::vector<std::string> before = everyCell();
  int cellNotices = 0, rowNotices = 0;
  doc.list(SmList::SA).addListener([&](const ListBoxChange& c) {
    cellNotices += c.kind == ListBoxChange::Kind::CellChanged;
    rowNotices += c.kind == ListBoxChange::Kind::RowsChanged;
  });

  maps.setListIndex(1);
  w->ThisListBoxTask(SmList::SM, kTaskAddAbove);
  settle();
  EXPECT_EQ(cellNotices, 0);  // arrows renumbered: runs of rows, not cell by cell
  EXPECT_GE(rowNotices, 1);
  EXPECT_LE(rowNotices, doc.list(SmList::SA).ListCount());
  EXPECT_TRUE(maps.Selected(2));  // the selected map moved down with its row
  EXPECT_EQ(control<QLabel>(w, "StaticTextSM")->text(), "Maps on Strategic Screen = 4");
  expectViewsShowTheDocument("after adding");

  EXPECT_TRUE(choose(w, "EditUndo"));
  EXPECT_EQ(everyCell(), before);
  EXPECT_EQ(control<QLabel>(w, "StaticTextSM")->text(), "Maps on Strategic Screen = 3");
  expectViewsShowTheDocument("after undo");
}
