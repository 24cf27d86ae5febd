// The list box's cell editor: opening it, Return, Escape and Tab, the text
// it holds and whether that is a change, and an edit that outlasts a visit
// to another window.
#include "platform/ListBox.h"

#include <gtest/gtest.h>

#include "ListBoxTestSupport.h"

using namespace torvek;
using namespace torvek::test::listbox;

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
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.list->isEditing(); }, 60000));  // a hang guard only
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

// Another window taking the keyboard leaves the edit open, as it leaves any
// text field; it goes on when the list's window is active again.
TEST(ListBoxWidget, AnEditStaysOpenWhileAnotherWindowIsActive) {
  ListWindow w("ListBoxSM", 2);
  w.data().setAllColumnsEditable(true);
  w.addRows({"00|Caen", "01|Bayeux"});
  int actions = 0;
  w.list->CellAction = [&](int32_t, int32_t) { ++actions; };
  w.list->editCell(1, 1);
  ASSERT_NE(w.editor(), nullptr);
  w.editor()->setText("Bayeux-sur");

  QWidget other;
  other.resize(200, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  settle();
  EXPECT_TRUE(w.list->isEditing());
  ASSERT_NE(w.editor(), nullptr);
  EXPECT_EQ(w.editor()->text(), "Bayeux-sur");
  EXPECT_EQ(w.data().Cell(1, 1), "Bayeux");

  w.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
  EXPECT_EQ(QApplication::focusWidget(), w.editor());
  w.key(Qt::Key_Return, Qt::NoModifier, w.editor());
  settle();
  EXPECT_EQ(w.data().Cell(1, 1), "Bayeux-sur");
  EXPECT_EQ(actions, 1);
}

// A window that checks what is typed hears only of a text other than the
// cell's; it learns while the editor is open whether it holds one.
TEST(ListBoxWidget, AnUnchangedTextIsNoEditForAWindowThatChecksIt) {
  ListWindow w("ListBoxSM", 2);
  w.data().setAllColumnsEditable(true);
  w.addRows({"00|262.5"});
  std::vector<std::string> committed;
  w.list->CellEditCommit = [&](int32_t, int32_t, const std::string& text) -> std::optional<std::string> {
    committed.push_back(text);
    return std::nullopt;
  };
  int told = 0;
  w.list->EditTextChange = [&] { ++told; };
  w.list->editCell(0, 1);
  ASSERT_NE(w.editor(), nullptr);
  ASSERT_TRUE(w.list->openEdit());
  EXPECT_FALSE(w.list->openEdit()->changed);
  w.key(Qt::Key_Return, Qt::NoModifier, w.editor());
  settle();
  EXPECT_FALSE(w.list->isEditing());
  EXPECT_TRUE(committed.empty());

  w.list->editCell(0, 1);
  ASSERT_NE(w.editor(), nullptr);
  told = 0;
  QTest::keyClicks(w.editor(), "7");
  ASSERT_TRUE(w.list->openEdit());
  EXPECT_TRUE(w.list->openEdit()->changed);
  EXPECT_EQ(w.list->openEdit()->text, "7");
  EXPECT_EQ(told, 1);
  w.key(Qt::Key_Escape, Qt::NoModifier, w.editor());
  EXPECT_FALSE(w.list->openEdit());
  EXPECT_EQ(told, 2);  // the editor closed

  w.list->editCell(0, 1);
  ASSERT_NE(w.editor(), nullptr);
  w.editor()->setText("8");
  w.key(Qt::Key_Return, Qt::NoModifier, w.editor());
  settle();
  EXPECT_EQ(committed, std::vector<std::string>{"8"});
}
