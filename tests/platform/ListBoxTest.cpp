#include "platform/ListBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <set>

#include "core/Clipboard.h"
#include "core/ListBoxActions.h"
#include "platform/Fonts.h"
#include "support/ui/GrabIfAsked.h"

using namespace torvek;

namespace {

using Rows = std::vector<std::string>;

Rows column0(const ListBoxData& lb) {
  Rows out;
  for (int32_t r = 0; r < lb.ListCount(); ++r) out.push_back(lb.Cell(r, 0));
  return out;
}

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A window holding one list, shown and active.
struct ListWindow {
  QWidget window;
  ListBox* list;

  explicit ListWindow(const QString& name, int32_t columns, int width = 420, int height = 260) {
    list = new ListBox(name, columns, &window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    window.resize(width, height);
    window.show();
    window.activateWindow();
    list->setFocus();
    settle();
  }
  ListBoxData& data() { return list->data(); }

  void addRows(const Rows& rows) {
    for (const std::string& row : rows) {
      const int32_t r = data().AddRow();
      size_t start = 0;
      for (int32_t c = 0;; ++c) {
        const size_t bar = row.find('|', start);
        data().setCell(r, c, row.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
      }
    }
    settle();
  }

  QPoint cellCenter(int32_t row, int32_t column) { return list->cellRect(row, column).center(); }

  void mouse(QEvent::Type type, const QPoint& pos, Qt::KeyboardModifiers mods = Qt::NoModifier,
             Qt::MouseButton button = Qt::LeftButton) {
    QWidget* vp = list->viewport();
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(pos), QPointF(vp->mapToGlobal(pos)), button, buttons, mods);
    QApplication::sendEvent(vp, &event);
  }
  void click(const QPoint& pos, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    mouse(QEvent::MouseButtonPress, pos, mods);
    mouse(QEvent::MouseButtonRelease, pos, mods);
    settle();
  }
  // Pressed and released, as a keyboard does: the program follows which
  // arrows are held, and a press never released would stay held for every
  // later test.
  void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* target = nullptr) {
    const QPointer<QWidget> to = target ? target : list;
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    if (to) QApplication::sendEvent(to, &release);
    settle();
  }
  void wheel(int angleY) {
    QWidget* vp = list->viewport();
    const QPoint pos(10, 10);
    QWheelEvent event(QPointF(pos), QPointF(vp->mapToGlobal(pos)), QPoint(), QPoint(0, angleY),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vp, &event);
    settle();
  }
  QLineEdit* editor() { return list->viewport()->findChild<QLineEdit*>(); }
  // Clicks as the desktop delivers them: to the window, which hands them to
  // the widget under the pointer, an open editor included.
  void desktopClick(const QPoint& viewportPos, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(window.windowHandle(), button, Qt::NoModifier, list->viewport()->mapTo(&window, viewportPos));
  }
  void desktopDoubleClick(const QPoint& viewportPos) {
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       list->viewport()->mapTo(&window, viewportPos));
  }
};

// Long enough that a click can no longer be the first half of a double-click.
void waitPastDoubleClick() { QTest::qWait(QApplication::doubleClickInterval() + 50); }

}  // namespace

TEST(ListBoxWidget, EditingACellThroughTheViewChangesTheData) {
  ListWindow w("ListBoxVL", 5);
  EXPECT_EQ(w.list->objectName(), "ListBoxVL");
  w.data().setHasHeading(true);
  w.data().setColumnWidths("110,60,60,60,80");
  w.data().setAllColumnsEditable(true);
  w.addRows({"North|50|1|2|-1", "South|100|3|4|-1"});
  std::vector<std::pair<int, int>> actions;
  w.list->CellAction = [&](int32_t row, int32_t column) { actions.emplace_back(row, column); };

  // The first click selects the row, a click on the selected row edits once
  // it is no double-click.
  w.click(w.cellCenter(1, 0));
  EXPECT_EQ(w.data().ListIndex(), 1);
  waitPastDoubleClick();
  EXPECT_FALSE(w.list->isEditing());
  w.click(w.cellCenter(1, 0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.list->isEditing(); }));
  QLineEdit* edit = w.editor();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "South");
  edit->setText(QString::fromUtf8("S\xC3\xBC" "d\nline"));
  w.key(Qt::Key_Return, Qt::NoModifier, edit);
  settle();
  EXPECT_EQ(w.data().Cell(1, 0), "S\xC3\xBC" "d line");  // no line end in a cell
  EXPECT_EQ(actions, (std::vector<std::pair<int, int>>{{1, 0}}));

  // Escape cancels: no change, no callback.
  w.list->editCell(0, 1);
  ASSERT_NE(w.editor(), nullptr);
  w.editor()->setText("999");
  w.key(Qt::Key_Escape, Qt::NoModifier, w.editor());
  EXPECT_EQ(w.data().Cell(0, 1), "50");
  EXPECT_EQ(actions.size(), 1u);

  // The Return that ends an edit opens no editor on the row's first column
  // on its way up to the list.
  w.list->editCell(1, 2);
  ASSERT_NE(w.editor(), nullptr);
  w.editor()->setText("7");
  w.key(Qt::Key_Return, Qt::NoModifier, w.editor());
  settle();
  EXPECT_EQ(w.data().Cell(1, 2), "7");
  EXPECT_FALSE(w.list->isEditing());

  // A column that is not editable, or drag-reorder mode, opens no editor.
  w.data().setColumnEditable(0, false);
  w.click(w.cellCenter(1, 0));
  waitPastDoubleClick();
  EXPECT_FALSE(w.list->isEditing());
  w.data().setEnableDragReorder(true);
  w.click(w.cellCenter(1, 2));
  waitPastDoubleClick();
  EXPECT_FALSE(w.list->isEditing());
}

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
  w.key(Qt::Key_Escape, Qt::NoModifier, w.editor());
  waitPastDoubleClick();
  EXPECT_FALSE(w.list->isEditing());

  // A single click on it edits, once no second click can follow.
  w.desktopClick(w.cellCenter(1, 0));
  EXPECT_FALSE(w.list->isEditing());
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.list->isEditing(); }));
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
  ListBox::setMenuRunner(nullptr);
  QWidget* textMenu = QApplication::activePopupWidget();
  if (textMenu) textMenu->close();
  EXPECT_EQ(textMenu, nullptr);
  EXPECT_EQ(shown, QStringList({"Delete this map"}));
  // The edit ended as leaving the cell ends it: kept.
  EXPECT_FALSE(w.list->isEditing());
  EXPECT_EQ(w.data().Cell(1, 1), "Bayeux-sur-Mer");
  EXPECT_EQ(actions, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(w.data().ListIndex(), 1);
}

TEST(ListBoxWidget, DataChangesShowInTheView) {
  ListWindow w("ListBoxSM", 3);
  w.data().setHasHeading(true);
  w.data().setHeading(1, "Map name");
  w.addRows({"00|Caen|x", "01|Bayeux|y"});
  QAbstractItemModel* model = w.list->model();
  EXPECT_EQ(model->rowCount(), 2);
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Map name");
  w.data().setCell(1, 1, "Carentan");
  EXPECT_EQ(model->index(1, 1).data().toString(), "Carentan");
  w.data().InsertRow(0, "99");
  EXPECT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->index(0, 0).data().toString(), "99");
  w.data().RemoveRow(1);
  EXPECT_EQ(model->index(1, 1).data().toString(), "Carentan");
  w.data().SortByColumn(1, -1);
  EXPECT_EQ(model->index(0, 1).data().toString(), "Carentan");
  w.data().DeleteAllRows();
  EXPECT_EQ(model->rowCount(), 0);

  // A different data object can be shown, e.g. one list of a document.
  auto shared = std::make_shared<ListBoxData>(2);
  shared->AddRow("shared");
  w.list->setSharedData(shared);
  EXPECT_EQ(model->rowCount(), 1);
  EXPECT_EQ(model->columnCount(), 2);
  shared->AddRow("more");
  EXPECT_EQ(model->rowCount(), 2);
}

// A batch that changes thousands of rows repaints the rows on screen, wherever
// the list is scrolled, and gives an open editor its cell's new text even
// when its row is scrolled out of sight.
TEST(ListBoxWidget, AChangeOfThousandsOfRowsShowsOnScreenAndInTheOpenEditor) {
  for (const int32_t top : {0, 1500}) {
    ListWindow w("ListBoxSM", 2);
    w.data().setAllColumnsEditable(true);
    for (int32_t r = 0; r < 3000; ++r) {
      w.data().AddRow(std::to_string(r));
      w.data().setCell(r, 1, "old");
    }
    settle();
    w.list->editCell(700, 1);
    ASSERT_NE(w.editor(), nullptr);
    w.list->setScrollPosition(top);
    settle();
    ASSERT_EQ(w.list->ScrollPosition(), top);
    std::set<int32_t> paintedNew;
    w.list->CellTextPaint = [&](QtCellSurface&, int32_t row, int32_t column, int32_t, int32_t) {
      if (column == 1 && w.data().CellRef(row, 1) == "new") paintedNew.insert(row);
      return false;
    };
    {
      ListBoxData::ChangeBatch batch(&w.data());
      for (int32_t r = 0; r < 3000; ++r) w.data().setCell(r, 1, "new");
    }
    settle();
    EXPECT_TRUE(paintedNew.count(top)) << top;
    EXPECT_TRUE(paintedNew.count(top + 3)) << top;
    ASSERT_NE(w.editor(), nullptr);
    EXPECT_EQ(w.editor()->text(), "new") << top;
  }
}

// A batch repaints only the columns it changed: nothing at all when they are
// hidden (as the GDG columns of the StratMap lists usually are), the rows on
// screen when they are shown.
TEST(ListBoxWidget, ABatchRepaintsOnlyTheShownColumnsItChanged) {
  ListWindow w("ListBoxSM", 3);
  w.data().setColumnWidths("60,80,0");
  for (int32_t r = 0; r < 2000; ++r) w.data().AddRow(std::to_string(r));
  settle();
  std::set<std::pair<int32_t, int32_t>> painted;
  w.list->CellTextPaint = [&](QtCellSurface&, int32_t row, int32_t column, int32_t, int32_t) {
    painted.insert({row, column});
    return false;
  };
  auto changeColumn = [&](int32_t column, int32_t rows, const std::string& text) {
    painted.clear();
    {
      ListBoxData::ChangeBatch batch(&w.data());
      for (int32_t r = 0; r < rows; ++r) w.data().setCell(r, column, text);
    }
    settle();
  };
  // A few rows and more rows than fit on screen take different ways.
  for (int32_t rows : {3, 2000}) {
    changeColumn(2, rows, "hidden " + std::to_string(rows));
    EXPECT_TRUE(painted.empty()) << rows << " rows: " << painted.size() << " cells painted";
  }
  changeColumn(1, 2000, "shown");
  EXPECT_TRUE(painted.count({0, 1}));
  EXPECT_TRUE(painted.count({5, 1}));
  EXPECT_FALSE(painted.count({0, 2}));
  EXPECT_EQ(w.data().CellRef(5, 2), "hidden 2000");
}

TEST(ListBoxWidget, DragReorderLandsInTheData) {
  ListWindow w("ListBoxVL", 2);
  w.addRows({"a|1", "b|2", "c|3", "d|4"});
  w.data().setEnableDragReorder(true);
  const QPoint start = w.cellCenter(0, 0);
  const QRect third = w.list->cellRect(2, 0);
  w.mouse(QEvent::MouseButtonPress, start);
  w.mouse(QEvent::MouseMove, start + QPoint(0, 6));
  w.mouse(QEvent::MouseMove, QPoint(start.x(), third.bottom() - 2));  // lower half of row 2
  w.mouse(QEvent::MouseButtonRelease, QPoint(start.x(), third.bottom() - 2));
  settle();
  EXPECT_EQ(column0(w.data()), Rows({"b", "c", "a", "d"}));
  EXPECT_EQ(w.data().ListIndex(), 2);  // the dragged row stays selected

  // Without the flag a drag only selects.
  w.data().setEnableDragReorder(false);
  w.mouse(QEvent::MouseButtonPress, w.cellCenter(0, 0));
  w.mouse(QEvent::MouseMove, w.cellCenter(3, 0));
  w.mouse(QEvent::MouseButtonRelease, w.cellCenter(3, 0));
  EXPECT_EQ(column0(w.data()), Rows({"b", "c", "a", "d"}));
}

TEST(ListBoxWidget, HeadingClickSortsWhenAllowed) {
  ListWindow w("ListBoxSA", 2);
  w.data().setHasHeading(true);
  w.data().setColumnWidths("100,*");
  w.addRows({"b|2", "c|1", "a|3"});
  QHeaderView* header = w.list->header();
  const QPoint onColumn1(header->sectionViewportPosition(1) + 20, header->height() / 2);
  auto clickHeader = [&] {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(onColumn1), QPointF(header->viewport()->mapToGlobal(onColumn1)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(onColumn1),
                        QPointF(header->viewport()->mapToGlobal(onColumn1)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &press);
    QApplication::sendEvent(header->viewport(), &release);
    settle();
  };
  clickHeader();
  EXPECT_EQ(column0(w.data()), Rows({"b", "c", "a"}));  // off by default: the document's order stays
  w.data().setHeadingClickSorts(true);
  clickHeader();
  EXPECT_EQ(column0(w.data()), Rows({"c", "b", "a"}));
  EXPECT_EQ(w.data().SortedColumn(), 1);
  clickHeader();
  EXPECT_EQ(column0(w.data()), Rows({"a", "b", "c"}));
  int pressed = -1;
  w.list->HeaderPressed = [&](int32_t column) {
    pressed = column;
    return true;
  };
  clickHeader();
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(column0(w.data()), Rows({"a", "b", "c"}));
}

TEST(ListBoxWidget, ClicksKeysAndTheChangeCallback) {
  ListWindow w("ListBoxVL", 1);
  w.addRows({"0", "1", "2", "3", "4"});
  w.data().setSelectionType(ListBoxData::SelectionType::Multiple);
  int changes = 0;
  w.list->Change = [&] { ++changes; };
  w.click(w.cellCenter(1, 0));
  w.click(w.cellCenter(3, 0), Qt::ShiftModifier);
  EXPECT_EQ(w.data().SelCount(), 3);
  w.click(w.cellCenter(2, 0), Qt::ControlModifier);
  EXPECT_EQ(w.data().SelCount(), 2);
  EXPECT_FALSE(w.data().Selected(2));
  EXPECT_EQ(changes, 3);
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
  w.click(w.cellCenter(0, 1));
  EXPECT_EQ(w.data().ListIndex(), -1);
  takeDown = false;
  const QRect cell = w.list->cellRect(1, 2);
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
    base.addAction("-");
    base.addAction("Delete all VLs");
    return true;
  };
  w.list->ContextualMenuAction = [&](QAction* hit) {
    chosen = hit->text();
    return true;
  };
  const QPoint pos = w.cellCenter(0, 0);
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
  w.click(QPoint(folder.left() + 8, folder.center().y()));
  EXPECT_EQ(column0(lb), Rows({"StratMap.txt editing", "A", "B", "General usage"}));
  EXPECT_EQ(lb.ListIndex(), -1);  // the triangle does not select
  w.click(QPoint(folder.left() + 8, folder.center().y()));
  EXPECT_EQ(lb.ListCount(), 2);
  w.click(w.cellCenter(1, 0));
  w.mouse(QEvent::MouseButtonDblClick, w.cellCenter(1, 0));
  EXPECT_EQ(doubles, 1);
  w.data().setListIndex(0);
  w.key(Qt::Key_Right);
  EXPECT_EQ(lb.ListCount(), 4);
  w.key(Qt::Key_Left);
  EXPECT_EQ(lb.ListCount(), 2);
}

TEST(ListBoxWidget, ColumnWidthsFollowTheTextAndTheUser) {
  ListWindow w("ListBoxMainLeft", 4, 200);
  w.data().setColumnWidths("20,*,40,0");
  settle();
  const int viewport = w.list->viewport()->width();
  EXPECT_EQ(w.list->columnWidthActual(0), 20);
  EXPECT_EQ(w.list->columnWidthActual(1), viewport - 60);
  EXPECT_EQ(w.list->columnWidthActual(2), 40);
  EXPECT_EQ(w.list->columnWidthActual(3), 0);
  EXPECT_TRUE(w.list->header()->isSectionHidden(3));
  // Widening the window widens the flexible column only.
  w.window.resize(300, 260);
  settle();
  EXPECT_EQ(w.list->columnWidthActual(1), w.list->viewport()->width() - 60);
  // A column the user drags is written back into the width text; resets,
  // sorting and new column counts leave the text alone.
  w.data().setCell(w.data().AddRow("b"), 1, "x");
  w.data().AddRow("a");
  w.data().SortByColumn(0);
  w.data().setColumnCount(5);
  w.data().setColumnCount(4);
  settle();
  EXPECT_EQ(w.data().ColumnWidths(), "20,*,40,0");
  QHeaderView* header = w.list->header();
  w.data().setHasHeading(true);
  settle();
  const int edge = header->sectionViewportPosition(2) + header->sectionSize(2) - 1;
  const int y = header->height() / 2;
  auto send = [&](QEvent::Type type, int x, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(x, y), QPointF(header->viewport()->mapToGlobal(QPoint(x, y))),
                  Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &e);
  };
  send(QEvent::MouseButtonPress, edge, Qt::LeftButton);
  send(QEvent::MouseMove, edge + 8, Qt::LeftButton);
  send(QEvent::MouseMove, edge + 15, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, edge + 15, Qt::NoButton);
  settle();
  EXPECT_EQ(w.data().ColumnWidths(), "20,*,55,0");
  EXPECT_EQ(w.list->columnWidthActual(2), 55);
}

TEST(ListBoxWidget, TextSizeAndFontChangeTheRows) {
  ListWindow w("ListBoxSM", 2);
  w.addRows({"a|b", "c|d"});
  const int before = w.list->cellRect(1, 0).height();
  w.data().setTextSize(24);
  settle();
  EXPECT_GT(w.list->cellRect(1, 0).height(), before + 8);
  EXPECT_EQ(w.list->font().pixelSize(), 24);
  w.data().setTextSize(0);
  w.data().setTextFont("NoSuchFontAnywhere");
  settle();
  EXPECT_EQ(w.list->cellRect(1, 0).height(), before);
}

TEST(ListBoxWidget, TextSizeIsTheUnitOfEveryOtherControl) {
  ListWindow w("ListBoxVL", 1);
  w.addRows({"Hill 112"});
  for (int size : {9, 12, 18}) {
    w.data().setTextSize(size);
    w.data().setTextFont("System");
    settle();
    QLabel label(QStringLiteral("Hill 112"));
    platform::setControlFont(&label, "System", size);
    // A list line holds the text as tall as a label of that size shows it.
    EXPECT_EQ(QFontMetrics(w.list->listFont()).height(), QFontMetrics(label.font()).height()) << size;
    EXPECT_EQ(w.list->listFont().pixelSize(), label.font().pixelSize()) << size;
  }
}

TEST(ListBoxWidget, FocusCallbacks) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* first = new ListBox("ListBoxSEMAP", 1, &window);
  auto* second = new ListBox("ListBoxSENAME", 1, &window);
  layout->addWidget(first);
  layout->addWidget(second);
  std::vector<std::string> log;
  first->GotFocus = [&] { log.push_back("first got"); };
  first->LostFocus = [&] { log.push_back("first lost"); };
  second->GotFocus = [&] { log.push_back("second got"); };
  window.show();
  window.activateWindow();
  settle();
  log.clear();
  second->setFocus();
  settle();
  log.clear();
  first->setFocus();
  settle();
  second->setFocus();
  settle();
  EXPECT_EQ(log, Rows({"first got", "first lost", "second got"}));
}

// A list that holds the focus as it is destroyed: the widget's own
// destruction moves the focus away, and that must not reach the list's focus
// handling, whose members are already gone by then.
TEST(ListBoxWidget, AFocusedListIsDestroyedWithoutAFocusCallback) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* list = new ListBox("ListBoxSEMAP", 1, &window);
  layout->addWidget(list);
  int lost = 0;
  list->LostFocus = [&] { ++lost; };
  window.show();
  window.activateWindow();
  list->setFocus();
  settle();
  ASSERT_EQ(QApplication::focusWidget(), list);
  delete list;
  settle();
  EXPECT_EQ(lost, 0);
}

TEST(ListBoxWidget, ThousandsOfRowsStayQuick) {
  ListWindow w("ListBoxSM", 11, 700, 400);
  w.data().setHasHeading(true);
  w.data().setColumnWidths("40,*,*,*,*,*,*,*,0,100,80");
  w.data().setSelectionType(ListBoxData::SelectionType::Multiple);
  w.list->CellBackgroundPaint = [&](QtCellSurface& g, int32_t row, int32_t) {
    return gmPaintStripedRowBackground(&w.list->data(), &g, row, false, false, {0xECF3FE, 0xE4020E});
  };
  QElapsedTimer timer;
  timer.start();
  std::string clip;
  for (int i = 0; i < 5000; ++i) {
    clip += std::to_string(i);
    for (int c = 1; c < 11; ++c) clip += "\tcell" + std::to_string(c);
    clip += '\r';
  }
  ScopedMemoryClipboard board;
  board.setText(clip);
  gmEditPasteListBoxAction(&w.data(), 0, 0, true, false);
  EXPECT_EQ(w.data().ListCount(), 5000);
  gmSelectAllAction(&w.data());
  w.data().SortByColumn(0);
  gmDuplicateSelectedListBoxAction(&w.data());
  EXPECT_EQ(w.data().ListCount(), 10000);
  w.list->setScrollPosition(7000);
  (void)w.list->grab();
  EXPECT_LT(timer.elapsed(), 20000);  // guards against work growing with the square of the rows
}

TEST(ListBoxWidget, GrabShowsStripesBoldGridLinesAndTree) {
  ListWindow w("ListBoxVL", 5, 430, 230);
  ListBoxData& lb = w.data();
  lb.setHasHeading(true);
  const char* headings[] = {"VL Name", "Points", "Mega-X", "Mega-Y", "Exit to Map#"};
  for (int c = 0; c < 5; ++c) lb.setHeading(c, headings[c]);
  lb.setColumnWidths("110,60,60,60,*");
  lb.setGridLinesVertical(ListBoxData::GridThinSolid);
  lb.setGridLinesHorizontal(ListBoxData::GridThinDotted);
  lb.setSelectionType(ListBoxData::SelectionType::Multiple);
  w.addRows({"Bridge|200|4|5|-1", "Church|100|7|2|-3", "Crossroads|50|1|1|-2", "Farm|50|9|9|3",
             "Hill 112|200|6|3|-1", "Village|100|2|8|-4"});
  lb.setCellBold(1, 0, true);
  lb.setCellItalic(3, 0, true);
  lb.setSelected(2, true);
  lb.setSelected(4, true);
  const StripedRowColors colors{0xECF3FE, 0xE4020E};
  w.list->CellBackgroundPaint = [&](QtCellSurface& g, int32_t row, int32_t column) {
    return gmPaintStripedRowBackground(&lb, &g, row, row == 3 && column == 2, row == 5 && column == 1,
                                       colors);
  };
  settle();
  const QImage image = w.list->grab().toImage();
  ASSERT_FALSE(image.isNull());
  test::saveGrabIfAsked(image, "listbox-grab");
  // Row 0 is striped, row 1 keeps the list's background.
  const QPoint origin = w.list->viewport()->mapTo(w.list, QPoint(0, 0));
  const QRect row0 = w.list->cellRect(0, 1).translated(origin);
  const QRect row1 = w.list->cellRect(1, 1).translated(origin);
  EXPECT_EQ(image.pixelColor(row0.right() - 3, row0.top() + 1).rgb() & 0xFFFFFF, 0xECF3FEu);
  EXPECT_NE(image.pixelColor(row1.right() - 3, row1.top() + 1).rgb() & 0xFFFFFF, 0xECF3FEu);
  const QRect diff = w.list->cellRect(3, 2).translated(origin);
  EXPECT_EQ(image.pixelColor(diff.right() - 3, diff.center().y()).rgb() & 0xFFFFFF, 0xE4020Eu);

  // A tree like the help window's.
  ListWindow tree("ListBoxMainLeft", 1, 200, 200);
  ListBoxData& t = tree.data();
  t.setHierarchical(true);
  t.setColumnWidths("*");
  t.setExpandRowHandler([&](int32_t) {
    for (const char* s : {"Sort and Renumber", "Buttons", "Editing preview"}) t.AddRow(s);
  });
  t.AddRow("General usage");
  t.AddFolder("StratMap.txt editing");
  t.AddFolder("Internal tools");
  t.setExpanded(1, true);
  t.setListIndex(3);
  tree.list->CellBackgroundPaint = [&](QtCellSurface& g, int32_t row, int32_t) {
    if (row >= 0 && row < t.ListCount() && t.Selected(row)) {
      g.drawPicture(kPictureSelectedRowBar, 0, 0);
    } else {
      g.setForeColor(0xD4DDE6);
      g.fillRect(0, 0, g.width(), g.height());
    }
    return true;
  };
  settle();
  const QImage treeImage = tree.list->grab().toImage();
  test::saveGrabIfAsked(treeImage, "listbox-tree");
  // The rows below the last one get the list colour too.
  EXPECT_EQ(treeImage.pixelColor(100, treeImage.height() - 5).rgb() & 0xFFFFFF, 0xD4DDE6u);
}

// A mark at a cell's right edge stays visible under a long text: the list's
// own text and a text painter's both stop short of it.
TEST(ListBoxWidget, TextLeavesTheMarkAtTheRightEdgeFree) {
  ListWindow w("ListBoxSM", 2, 300, 120);
  ListBoxData& lb = w.data();
  lb.setColumnWidths("90,*");
  w.addRows({"x|", "x|"});
  const StripedRowColors colors{0xECF3FE, 0xE4020E};
  w.list->CellBackgroundPaint = [&](QtCellSurface& g, int32_t row, int32_t column) {
    return gmPaintStripedRowBackground(&lb, &g, row, false, column == 0, colors);
  };
  // Row 1 is drawn by a text painter, at the cell's left edge and unclipped
  // by any text rule of its own.
  w.list->CellTextPaint = [&](QtCellSurface& g, int32_t row, int32_t column, int32_t, int32_t) {
    if (row != 1) return false;
    g.setForeColor(0xE4020E);
    g.drawString(lb.Cell(row, column), 0, g.height() - 4);
    return true;
  };
  const QPoint origin = w.list->viewport()->mapTo(w.list, QPoint(0, 0));
  auto strip = [&](int32_t row) {
    settle();
    const QRect cell = w.list->cellRect(row, 0).translated(origin);
    return w.list->grab().toImage().copy(cell.right() - 11, cell.top(), 12, cell.height());
  };
  const QImage bare0 = strip(0), bare1 = strip(1);
  const std::string wide = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
  lb.setCell(0, 0, wide);
  lb.setCell(1, 0, wide);
  EXPECT_EQ(strip(0), bare0);
  EXPECT_EQ(strip(1), bare1);
  // Without the mark the text runs on to the edge.
  w.list->CellBackgroundPaint = nullptr;
  EXPECT_NE(strip(1), bare1);
}

TEST(ListBoxWidget, TabMovesTheEditorToTheNextEditableCell) {
  ListWindow w("ListBoxSA", 4);
  w.data().setColumnWidths("60,0,60,*");
  w.data().setAllColumnsEditable(true);
  w.data().setColumnEditable(2, false);
  w.addRows({"a|b|c|d", "e|f|g|h"});
  std::vector<std::pair<int, int>> actions;
  w.list->CellAction = [&](int32_t row, int32_t column) { actions.emplace_back(row, column); };
  w.data().setListIndex(0);
  w.list->editCell(0, 0);
  ASSERT_NE(w.editor(), nullptr);
  w.editor()->setText("A");
  w.key(Qt::Key_Tab, Qt::NoModifier, w.editor());
  settle();
  EXPECT_EQ(w.data().Cell(0, 0), "A");
  ASSERT_TRUE(w.list->isEditing());
  ASSERT_NE(w.editor(), nullptr);
  EXPECT_EQ(w.editor()->text(), "d");  // hidden column 1 and read-only column 2 skipped
  w.key(Qt::Key_Tab, Qt::NoModifier, w.editor());
  ASSERT_NE(w.editor(), nullptr);
  EXPECT_EQ(w.editor()->text(), "e");
  EXPECT_EQ(w.data().ListIndex(), 1);
  w.key(Qt::Key_Backtab, Qt::ShiftModifier, w.editor());
  ASSERT_NE(w.editor(), nullptr);
  EXPECT_EQ(w.editor()->text(), "d");
  w.key(Qt::Key_Escape, Qt::NoModifier, w.editor());
  EXPECT_FALSE(w.list->isEditing());
  settle();
  EXPECT_EQ(actions, (std::vector<std::pair<int, int>>{{0, 0}, {0, 3}, {1, 0}}));
}
