// Commands given while a cell is being edited: each takes what was typed
// first, as leaving the cell would, and runs only when the cell took it.
// Text is typed into the editor and shortcuts go to the active window, as
// the desktop delivers them; buttons are clicked.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "StratMapWindowTestSupport.h"
#include "core/WindowTitleMark.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"

using namespace torvek;
using namespace torvek::test;
using platform::control;

namespace {

class StratMapOpenEditTest : public LoadedStratMapWindowTest {
 protected:
  // Opens the editor on a cell and types into it; the editor opens with its
  // text selected, so what is typed replaces it.
  static QLineEdit* typeInto(WindowStratMap* w, SmList list, int32_t row, int32_t column, const char* text) {
    ListBox& lb = w->listBox(list);
    lb.setFocus();
    lb.editCell(row, column);
    settle();
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (edit) QTest::keyClicks(edit, text);
    return edit;
  }

  // What the open editor of the list shows.
  static std::string editorText(WindowStratMap* w, SmList list) {
    for (QLineEdit* edit : w->listBox(list).viewport()->findChildren<QLineEdit*>())
      if (edit->isVisible()) return edit->text().toStdString();
    return "(no editor)";
  }

  // A right click on a cell, as the desktop delivers it; the list's
  // contextual menu, if it is shown, is answered by runner. The open
  // editor's own text menu is closed again.
  static void rightClickCell(WindowStratMap* w, SmList list, int32_t row, int32_t column,
                             const std::function<QAction*(QMenu&)>& runner) {
    ListBox::setMenuRunner([&](QMenu& menu, const QPoint&) { return runner(menu); });
    ListBox& lb = w->listBox(list);
    const QPoint at = lb.viewport()->mapTo(w, lb.cellRect(row, column).center());
    QTest::mouseClick(w->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    settle();
    ListBox::setMenuRunner(nullptr);
    if (QWidget* textMenu = QApplication::activePopupWidget()) textMenu->close();
  }
};

bool titleMarked(WindowStratMap* w) { return titleHasModifiedMark(w->windowTitle().toStdString()); }

}  // namespace

TEST_F(StratMapOpenEditTest, CtrlSWithTheNameEditorOpenSavesWhatWasTyped) {
  WindowStratMap* w = loadedWindow();
  ASSERT_FALSE(w->document().changed());
  ASSERT_TRUE(typeInto(w, SmList::SM, 0, MapCol::Name, "Qqq"));
  // What is being typed counts as a change to save.
  EXPECT_TRUE(itemAfterEnabling(w, "FileSaveStratMap")->enabled());
  pressCtrl(w, Qt::Key_S);
  EXPECT_NE(readFile(path).find("\r\n3\r\nQqq\r\nB"), std::string::npos) << readFile(path).substr(0, 80);
  EXPECT_FALSE(w->listBox(SmList::SM).isEditing());
  EXPECT_EQ(w->document().list(SmList::SM).Cell(0, MapCol::Name), "Qqq");
  EXPECT_FALSE(w->document().changed());
  EXPECT_FALSE(titleMarked(w));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StratMapOpenEditTest, TextTheCellRefusesKeepsTheEditOpenAndNoCommandRuns) {
  WindowStratMap* w = loadedWindow();
  ASSERT_TRUE(typeInto(w, SmList::SM, 0, MapCol::X, "ten"));
  const std::string refused = "The \"X\" cell takes a whole number such as 40 or -5; \"ten\" is not one.";
  const std::vector<std::pair<const char*, std::function<void()>>> commands = {
      {"Ctrl+S", [&] { pressCtrl(w, Qt::Key_S); }},
      {"the Sort all button",
       [&] {
         QTest::mouseClick(control<QPushButton>(w, "PushButtonSortAll"), Qt::LeftButton);
         settle();
       }},
      {"Clear all from the menu", [&] { choose(w, "EditClearAll"); }},
      {"the close box", [&] { EXPECT_FALSE(w->closeWindow()); }},
      {"a right click on the editor",
       [&] {
         bool menuShown = false;
         rightClickCell(w, SmList::SM, 0, MapCol::X, [&](QMenu&) -> QAction* {
           menuShown = true;
           return nullptr;
         });
         EXPECT_FALSE(menuShown);
       }},
  };
  for (const auto& [what, command] : commands) {
    ui.messages.clear();
    command();
    EXPECT_EQ(ui.messages, std::vector<std::string>{refused}) << what;
    EXPECT_EQ(editorText(w, SmList::SM), "ten") << what;
    EXPECT_TRUE(ui.questions.empty()) << what;
  }
  EXPECT_FALSE(w->isClosed());
  EXPECT_EQ(readFile(path), original);
  EXPECT_EQ(w->document().list(SmList::SM).Cell(0, MapCol::X), "10");

  // The editor is open again, with what was typed: the user mends it.
  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, "11");
  pressCtrl(w, Qt::Key_S);
  EXPECT_NE(readFile(path).find("\r\n11,20,30,40\r\n"), std::string::npos);
  EXPECT_FALSE(w->listBox(SmList::SM).isEditing());
}

// A sort, a load, a list task: none drops what was typed.
TEST_F(StratMapOpenEditTest, EveryKindOfCommandTakesTheTypedTextFirst) {
  struct Case {
    const char* what;
    std::function<void(WindowStratMap*)> command;
    std::vector<std::string> questions;
  };
  const std::string unsaved = "Unsaved changes to this StratMap.txt file present. Do you want to continue ?";
  const std::vector<Case> cases = {
      {"Sort by name from the menu", [this](WindowStratMap* w) { choose(w, "MapsSortName"); }, {}},
      {"Sort by name from the editor's contextual menu",
       [](WindowStratMap* w) {
         rightClickCell(w, SmList::SM, 2, MapCol::Name, [](QMenu& menu) -> QAction* {
           for (QAction* a : menu.actions())
             if (a->text() == "Sort by name") return a;
           return nullptr;
         });
       },
       {}},
      {"the Sort all button",
       [](WindowStratMap* w) {
         QTest::mouseClick(control<QPushButton>(w, "PushButtonSortAll"), Qt::LeftButton);
         settle();
       },
       {}},
      {"the Renumbering button",
       [](WindowStratMap* w) {
         QTest::mouseClick(control<QPushButton>(w, "PushButtonRenumbering"), Qt::LeftButton);
         settle();
       },
       {}},
      {"the map list's add button",
       [](WindowStratMap* w) {
         QTest::mouseClick(control<platform::BevelButton>(w, "BevelButtonSM", 1), Qt::LeftButton);
         settle();
       },
       {}},
      {"Load, then staying with the document",
       [this](WindowStratMap* w) {
         ui.yesNoAnswers = {false};
         choose(w, "FileLoadStratMaptxt");
       },
       {unsaved}},
      {"Close, then staying", [this](WindowStratMap* w) {
         ui.yesNoAnswers = {false};
         EXPECT_FALSE(w->closeWindow());
       },
       {unsaved}},
      {"the drag-reorder box",
       [](WindowStratMap* w) {
         QTest::mouseClick(control<platform::Canvas>(w, "CanvasDragReorderSM"), Qt::LeftButton);
         settle();
       },
       {}},  // last: the map list stays in drag mode
  };
  for (const Case& c : cases) {
    WindowStratMap* w = loadedWindow();
    ui.questions.clear();
    ASSERT_TRUE(typeInto(w, SmList::SM, 2, MapCol::Name, "Aaa")) << c.what;
    c.command(w);
    EXPECT_FALSE(w->listBox(SmList::SM).isEditing()) << c.what;
    const ListBoxData& maps = w->document().list(SmList::SM);
    bool typed = false;
    for (int32_t r = 0; r < maps.ListCount(); ++r) typed = typed || maps.Cell(r, MapCol::Name) == "Aaa";
    EXPECT_TRUE(typed) << c.what;
    EXPECT_EQ(ui.questions, c.questions) << c.what;
    EXPECT_TRUE(ui.messages.empty()) << c.what << ": " << ui.messages.front();
    EXPECT_TRUE(w->document().changed()) << c.what;
    w->document().MarkChanged(false);
    w->closeWindow();
    settle();
  }
}

// Edit > Paste, Copy and the like act in the field itself.
TEST_F(StratMapOpenEditTest, TheFieldsOwnEditCommandsLeaveTheEditOpen) {
  WindowStratMap* w = loadedWindow();
  ASSERT_TRUE(typeInto(w, SmList::SM, 0, MapCol::Name, "Q"));
  QGuiApplication::clipboard()->setText("rs");
  EXPECT_TRUE(choose(w, "EditPaste"));
  EXPECT_EQ(editorText(w, SmList::SM), "Qrs");
  EXPECT_EQ(w->document().list(SmList::SM).Cell(0, MapCol::Name), "Caen");
  EXPECT_FALSE(w->document().changed());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  settle();
  EXPECT_FALSE(w->listBox(SmList::SM).isEditing());
}
