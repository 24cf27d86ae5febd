// The list box's mouse, keys, wheel and contextual menus: selection,
// dragging rows, folders, the callbacks that may take a click, and the
// list's own menu over an open editor.
#include "platform/ListBox.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QScrollBar>

#include "ListBoxTestSupport.h"
#include "core/ListBoxActions.h"

using namespace torvek;
using namespace torvek::test::listbox;

// Row 1 is already selected, so a single click on it is the kind that would open an editor. A
// double-click must count once, keep the selection, and leave no editor behind.
TEST(ListBoxWidget, ADoubleClickOnTheSelectedRowIsNoEditingClick) {
  ListWindow w("ListBoxVL", 2);
  w.data().setAllColumnsEditable(true);
  w.addRows({"North|50", "South|100"});
  int doubleClicks = 0;
  w.list->DoubleClick = [&] { ++doubleClicks; };
  w.data().setListIndex(1);
  settle();
  // Its first click opens no editor that would take the second one.
  w.desktopDoubleClick(w.cellCenter(1, 0));
  settle();
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(w.data().ListIndex(), 1);
  // If no editor opened, editor() is null and key() sends the Escape to the list instead. Either
  // way, nothing stays open before the wait.
  w.key(Qt::Key_Escape, Qt::NoModifier, w.editor());
  // This waits past twice the double-click interval, so any editor the list's own timer would
  // still open is already showing when isEditing() is checked.
  waitPastDoubleClick();
  EXPECT_FALSE(w.list->isEditing());

  // A single click on it edits, once no second click can follow.
  w.desktopClick(w.cellCenter(1, 0));
  // Just after the click, the list is still waiting to see whether a second click follows, so the
  // editor opens only when that wait ends.
  EXPECT_FALSE(w.list->isEditing());
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.list->isEditing(); }, 60000));  // a hang guard only
  EXPECT_EQ(w.editor()->text(), "South");
  EXPECT_EQ(doubleClicks, 1);
}

TEST(ListBoxWidget, AContextualClickInTheOpenEditorShowsTheListsMenu) {
  ListWindow w("ListBoxSM", 2);
  w.data().setAllColumnsEditable(true);
  w.addRows({"0|Caen", "1|Bayeux"});
  std::vector<std::pair<int, int>> actions;
  w.list->CellAction = [&](int32_t row, int32_t column) { actions.emplace_back(row, column); };
  w.list->ConstructContextualMenu = [](QMenu& base, int32_t, int32_t) {
    base.addAction("Delete this map");
    return true;
  };
  QStringList shown;
  // The runner stands in for showing the menu. It records each action's text and returns nullptr,
  // as if the menu were closed without a choice.
  ListBox::setMenuRunner([&](QMenu& menu, const QPoint&) -> QAction* {
    for (QAction* a : menu.actions()) shown << a->text();
    return nullptr;
  });
  w.data().setListIndex(1);
  w.list->editCell(1, 1);
  ASSERT_NE(w.editor(), nullptr);
  w.editor()->setText("Bayeux-sur-Mer");
  w.desktopClick(w.cellCenter(1, 1), Qt::RightButton);
  settle();
  // Resetting the runner here keeps later tests from reaching this lambda, whose captures die with
  // the test.
  ListBox::setMenuRunner(nullptr);
  // Any popup still open here would be the line edit's own text menu. It is closed first so a
  // failure does not leave it over later tests.
  QWidget* textMenu = QApplication::activePopupWidget();
  if (textMenu) textMenu->close();
  EXPECT_EQ(textMenu, nullptr);
  EXPECT_EQ(shown, QStringList({"Delete this map"}));
  // The edit ended as leaving the cell ends it: kept.
  EXPECT_FALSE(w.list->isEditing());
  EXPECT_EQ(w.data().Cell(1, 1), "Bayeux-sur-Mer");
  // Exactly one CellAction comes from ending the edit, and it names the edited cell (1,1).
  EXPECT_EQ(actions, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(w.data().ListIndex(), 1);
}

TEST(ListBoxWidget, DragReorderLandsInTheData) {
  ListWindow w("ListBoxVL", 2);
  w.addRows({"a|1", "b|2", "c|3", "d|4"});
  w.data().setEnableDragReorder(true);
  const QPoint start = w.cellCenter(0, 0);
  const QRect third = w.list->cellRect(2, 0);
  w.mouse(QEvent::MouseButtonPress, start);
  // The press on row 0 is followed by a short move and then a move to near the bottom of row 2.
  // Dropping in a row's lower half puts the dragged row after it, so a,b,c,d becomes b,c,a,d, and
  // "a" now sits at index 2.
  w.mouse(QEvent::MouseMove, start + QPoint(0, 6));
  w.mouse(QEvent::MouseMove, QPoint(start.x(), third.bottom() - 2));  // lower half of row 2
  w.mouse(QEvent::MouseButtonRelease, QPoint(start.x(), third.bottom() - 2));
  settle();
  EXPECT_EQ(column0(w.data()), Rows({"b", "c", "a", "d"}));
  EXPECT_EQ(w.data().ListIndex(), 2);  // the dragged row stays selected

  // Without the flag a drag only selects.
  w.data().setEnableDragReorder(false);
  // With reordering off, the same press, move and release over rows 0 to 3 must leave the order
  // from the drag above.
  w.mouse(QEvent::MouseButtonPress, w.cellCenter(0, 0));
  w.mouse(QEvent::MouseMove, w.cellCenter(3, 0));
  w.mouse(QEvent::MouseButtonRelease, w.cellCenter(3, 0));
  EXPECT_EQ(column0(w.data()), Rows({"b", "c", "a", "d"}));
}

TEST(ListBoxWidget, ClicksKeysAndTheChangeCallback) {
  ListWindow w("ListBoxVL", 1);
  w.addRows({"0", "1", "2", "3", "4"});
  w.data().setSelectionType(ListBoxData::SelectionType::Multiple);
  int changes = 0;
  w.list->Change = [&] { ++changes; };
  // Clicking row 1 and shift-clicking row 3 selects rows 1 to 3 (three rows). Ctrl-clicking row 2
  // then drops it, leaving rows 1 and 3. Each of the three clicks fires Change once.
  w.click(w.cellCenter(1, 0));
  w.click(w.cellCenter(3, 0), Qt::ShiftModifier);
  EXPECT_EQ(w.data().SelCount(), 3);
  w.click(w.cellCenter(2, 0), Qt::ControlModifier);
  EXPECT_EQ(w.data().SelCount(), 2);
  EXPECT_FALSE(w.data().Selected(2));
  EXPECT_EQ(changes, 3);
  // Down goes from row 1 to row 2 and narrows the selection to that one row. End then moves to row
  // 4, and Shift+Up adds row 3, giving two selected rows.
  w.key(Qt::Key_Down);  // moves on from the current row, the first selected
  EXPECT_EQ(w.data().ListIndex(), 2);
  EXPECT_EQ(w.data().SelCount(), 1);
  w.key(Qt::Key_End);
  EXPECT_EQ(w.data().ListIndex(), 4);
  w.key(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(w.data().SelCount(), 2);
  // A click under the last row leaves no current row.
  w.click(QPoint(10, w.list->viewport()->height() - 3));
  EXPECT_EQ(w.data().ListIndex(), -1);

  // KeyDown sees keys first.
  std::vector<int> keys;
  // KeyDown returns true to take a key, so the list acts on it no further. Down is taken and
  // leaves the index at -1, while Home reaches the list and moves to row 0.
  w.list->KeyDown = [&](QKeyEvent& e) {
    keys.push_back(e.key());
    return e.key() == Qt::Key_Down;
  };
  w.key(Qt::Key_Down);
  w.key(Qt::Key_Home);
  EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Down, Qt::Key_Home}));
  EXPECT_EQ(w.data().ListIndex(), 0);  // Home was not taken
}

TEST(ListBoxWidget, MouseDownAndCellClickCanTakeTheClick) {
  ListWindow w("ListBoxMainLeft", 3);
  w.data().setColumnWidths("20,*,40");
  w.addRows({"|Maps|(1)", "|More|(2)"});
  bool takeDown = true;
  std::vector<std::string> calls;
  w.list->MouseDown = [&](int32_t x, int32_t y) {
    calls.push_back("down " + std::to_string(x >= 0 && y >= 0));
    return takeDown;
  };
  w.list->CellClick = [&](int32_t row, int32_t column, int32_t x, int32_t y) {
    calls.push_back("cell " + std::to_string(row) + "," + std::to_string(column) + " " +
                    std::to_string(x) + "," + std::to_string(y));
    return column == 2;
  };
  // MouseDown takes this click, so CellClick is not called and nothing is selected. The only call
  // recorded is "down 1".
  w.click(w.cellCenter(0, 1));
  EXPECT_EQ(w.data().ListIndex(), -1);
  takeDown = false;
  const QRect cell = w.list->cellRect(1, 2);
  // CellClick gets x,y relative to the cell's top-left corner, here 5,3. It returns true for
  // column 2, which keeps the row unselected. The five calls are one from the first click and two
  // from each later one.
  w.click(cell.topLeft() + QPoint(5, 3));
  EXPECT_EQ(w.data().ListIndex(), -1);  // CellClick took it
  w.click(w.cellCenter(1, 1));
  EXPECT_EQ(w.data().ListIndex(), 1);
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[2], "cell 1,2 5,3");
}

TEST(ListBoxWidget, WheelGoesToTheCallbackOnePerNotch) {
  ListWindow w("ListBoxVL", 1);
  w.addRows({"0", "1", "2"});
  std::vector<int> deltas;
  // deltaY arrives in whole notches with the sign reversed. An angle of -120 becomes 1, and two
  // -60 events add up to a single call of 1, so four calls come from five wheel events.
  w.list->MouseWheel = [&](int32_t, int32_t, int32_t, int32_t deltaY) {
    deltas.push_back(deltaY);
    return gmMouseWheelListBoxAction(&w.list->data(), deltaY);
  };
  w.wheel(-120);  // towards the user: down
  EXPECT_EQ(w.data().ListIndex(), 0);
  w.wheel(-60);   // half a notch: nothing yet
  w.wheel(-60);
  EXPECT_EQ(w.data().ListIndex(), 1);
  w.wheel(120);
  w.wheel(120);
  // From row 0, one step up wraps to the last row, 2.
  EXPECT_EQ(w.data().ListIndex(), 2);  // wrapped from 0 to the last row
  EXPECT_EQ(deltas, (std::vector<int>{1, 1, -1, -1}));
  EXPECT_EQ(w.list->verticalScrollBar()->value(), 0);
}

TEST(ListBoxWidget, ContextualMenuSeparatorsAndChoice) {
  ListWindow w("ListBoxVL", 1);
  w.addRows({"0"});
  QStringList shown;
  QString chosen;
  int separatorHeight = -1;
  // The runner returns the menu's last action, standing in for the user choosing "Delete all VLs".
  ListBox::setMenuRunner([&](QMenu& menu, const QPoint&) -> QAction* {
    for (QAction* a : menu.actions()) {
      // A separator shows as a plain line: no label, as tall as one a menu
      // makes itself.
      shown << (a->isSeparator() ? (a->text().isEmpty() ? "<sep>" : "<sep " + a->text() + ">") : a->text());
      if (a->isSeparator()) separatorHeight = menu.actionGeometry(a).height();
    }
    return menu.actions().last();
  });
  w.list->ConstructContextualMenu = [](QMenu& base, int32_t, int32_t) {
    base.addAction("Add new VL");
    // An action labelled "-" must reach the menu as a separator with an empty label, which the
    // runner records as "<sep>".
    base.addAction("-");
    base.addAction("Delete all VLs");
    return true;
  };
  w.list->ContextualMenuAction = [&](QAction* hit) {
    chosen = hit->text();
    return true;
  };
  const QPoint pos = w.cellCenter(0, 0);
  // The contextual event is sent straight to the viewport, so no mouse press comes before it to
  // change the selection.
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, w.list->viewport()->mapToGlobal(pos));
  QApplication::sendEvent(w.list->viewport(), &event);
  ListBox::setMenuRunner(nullptr);
  EXPECT_EQ(shown, QStringList({"Add new VL", "<sep>", "Delete all VLs"}));
  QMenu plain;
  plain.addAction("Add new VL");
  QAction* line = plain.addSeparator();
  plain.addAction("Delete all VLs");
  EXPECT_EQ(separatorHeight, plain.actionGeometry(line).height());
  EXPECT_EQ(chosen, "Delete all VLs");
  EXPECT_EQ(w.data().ListIndex(), -1);  // a contextual click selects nothing
}

TEST(ListBoxWidget, FoldersOpenByTheirTriangleAndDoubleClickIsReported) {
  ListWindow w("ListBoxMainLeft", 1);
  ListBoxData& lb = w.data();
  // The expand handler ignores its row and appends rows A and B, which the list then shows under
  // the opened folder.
  lb.setHierarchical(true);
  lb.AddFolder("StratMap.txt editing");
  lb.setCellTag(0, 0, std::string("A;B"));
  lb.AddRow("General usage");
  lb.setExpandRowHandler([&](int32_t row) {
    for (const char* t : {"A", "B"}) lb.setCell(lb.AddRow(), 0, t);
    (void)row;
  });
  settle();
  int doubles = 0;
  w.list->DoubleClick = [&] { ++doubles; };
  const QRect folder = w.list->cellRect(0, 0);
  // The click 8 pixels into the folder's cell hits its triangle. The first click opens the folder
  // to four rows and the second closes it back to two.
  w.click(QPoint(folder.left() + 8, folder.center().y()));
  EXPECT_EQ(column0(lb), Rows({"StratMap.txt editing", "A", "B", "General usage"}));
  EXPECT_EQ(lb.ListIndex(), -1);  // the triangle does not select
  w.click(QPoint(folder.left() + 8, folder.center().y()));
  EXPECT_EQ(lb.ListCount(), 2);
  w.click(w.cellCenter(1, 0));
  w.mouse(QEvent::MouseButtonDblClick, w.cellCenter(1, 0));
  EXPECT_EQ(doubles, 1);
  w.data().setListIndex(0);
  // Right on the selected folder opens it like the triangle does, and Left closes it again.
  w.key(Qt::Key_Right);
  EXPECT_EQ(lb.ListCount(), 4);
  w.key(Qt::Key_Left);
  EXPECT_EQ(lb.ListCount(), 2);
}
