// The list box shows its data: rows, headings and cells as they change,
// batches of changes, column widths, text size and font, the focus, and
// what thousands of rows cost it.
#include "platform/ListBox.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <set>

#include "ListBoxTestSupport.h"
#include "core/Clipboard.h"
#include "core/ListBoxActions.h"
#include "platform/Fonts.h"

using namespace torvek;
using namespace torvek::test::listbox;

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

// Ten times the rows cost the view at most ten times the notices (the
// model's signals to it) and no more painting: a paste or a duplication
// tells it of each row once, a sort tells it once, and a paint draws only
// the rows on screen. A notice or a paint per row for each row would make
// the work grow with the square of the rows.
TEST(ListBoxWidget, ThousandsOfRowsCostTheViewWhatHundredsCost) {
  struct Counts {
    int pasteNotices = 0;  // the model's signals to the view, of the paste
    int notices = 0;       // and of the select, sort and duplication after it
    int painted = 0;  // cell backgrounds painted
  };
  const auto run = [](int rows) {
    ListWindow w("ListBoxSM", 11, 700, 400);
    w.data().setHasHeading(true);
    w.data().setColumnWidths("40,*,*,*,*,*,*,*,0,100,80");
    w.data().setSelectionType(ListBoxData::SelectionType::Multiple);
    Counts c;
    w.list->CellBackgroundPaint = [&](QtCellSurface& g, int32_t row, int32_t) {
      ++c.painted;
      return gmPaintStripedRowBackground(&w.list->data(), &g, row, false, false, {0xECF3FE, 0xE4020E});
    };
    QAbstractItemModel* model = w.list->model();
    const auto count = [&c] { ++c.notices; };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, count);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, count);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, count);
    QObject::connect(model, &QAbstractItemModel::dataChanged, count);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, count);
    QObject::connect(model, &QAbstractItemModel::modelReset, count);
    std::string clip;
    for (int i = 0; i < rows; ++i) {
      clip += std::to_string(i);
      for (int col = 1; col < 11; ++col) clip += "\tcell" + std::to_string(col);
      clip += '\r';
    }
    ScopedMemoryClipboard board;
    board.setText(clip);
    gmEditPasteListBoxAction(&w.data(), 0, 0, true, false);
    EXPECT_EQ(w.data().ListCount(), rows);
    c.pasteNotices = c.notices;
    c.notices = 0;
    gmSelectAllAction(&w.data());
    w.data().SortByColumn(0);
    gmDuplicateSelectedListBoxAction(&w.data());
    EXPECT_EQ(w.data().ListCount(), 2 * rows);
    c.painted = 0;
    w.list->setScrollPosition(rows * 7 / 5);
    (void)w.list->grab();
    return c;
  };
  const Counts hundreds = run(500);
  const Counts thousands = run(5000);
  EXPECT_GT(hundreds.painted, 0);
  EXPECT_LE(thousands.pasteNotices, 10 * hundreds.pasteNotices);
  EXPECT_LE(thousands.notices, 10 * hundreds.notices);
  EXPECT_EQ(thousands.painted, hundreds.painted);
}
