// Commands given while a cell is being edited: each takes what was typed
// first, as leaving the cell would, and runs only when the cell took it.
// Text is typed into the editor and shortcuts go to the active window, as
// the desktop delivers them; buttons are clicked.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "StratMapWindowTestSupport.h"
#include "core/WindowTitleMark.h"
#include "menus/MenuBar3.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"

using namespace torvek;
using namespace torvek::test;
using platform::control;

namespace {

class StratMapOpenEditTest : public LoadedStratMapWindowTest {
 protected:
  // What the open editor of the list shows.
  static std::string editorText(WindowStratMap* w, SmList list) {
    for (QLineEdit* edit : w->listBox(list).viewport()->findChildren<QLineEdit*>())
      if (edit->isVisible()) return edit->text().toStdString();
    return "(no editor)";
  }

  // A right click on a cell, as the desktop delivers it; the list's
  // contextual menu, if it is shown, is answered by runner. The open
  // editor's own text menu is closed again.
  // Alt pressed and let go by itself, as the desktop delivers it.
  static void pressAlt(WindowStratMap* w) {
    QTest::keyPress(w->windowHandle(), Qt::Key_Alt);
    QTest::keyRelease(w->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    settle();
  }

  // A click on a menu's title in the window's menu bar.
  static void openMenuWithTheMouse(WindowStratMap* w, const std::string& menu) {
    QAction* title = w->menuBarView()->actionFor(MenuBar2::instance().find(menu));
    ASSERT_NE(title, nullptr) << menu;
    auto* bar = qobject_cast<QMenuBar*>(w->menuWidget());
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      bar->mapTo(w, bar->actionGeometry(title).center()));
    settle();
  }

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

TEST_F(StratMapOpenEditTest, SaveAsWithTheNameEditorOpenSavesWhatWasTyped) {
  WindowStratMap* w = loadedWindow();
  ASSERT_TRUE(typeInto(w, SmList::SM, 0, MapCol::Name, "Qqq"));
  const std::string other = dir.file("Other.txt");
  ui.pathAnswers.push_back(other);
  EXPECT_TRUE(choose(w, "FileSaveAsStratMap"));
  EXPECT_NE(readFile(other).find("\r\n3\r\nQqq\r\nB"), std::string::npos) << readFile(other).substr(0, 80);
  EXPECT_EQ(readFile(path), original);
  EXPECT_EQ(w->document().path(), other);
  EXPECT_FALSE(w->listBox(SmList::SM).isEditing());
  EXPECT_FALSE(w->document().changed());
  EXPECT_TRUE(ui.messages.empty());
}

// Another control that would take the focus (the version pop-up, the tab
// bar, a list's scroll bar) is a command like any other: a refused text
// keeps its editor and the control makes no change.
TEST_F(StratMapOpenEditTest, TextTheCellRefusesKeepsTheEditOpenAndNoCommandRuns) {
  WindowStratMap* w = loadedWindow();
  ASSERT_TRUE(typeInto(w, SmList::SM, 0, MapCol::X, "ten"));
  const std::string refused = "The \"X\" cell takes a whole number such as 40 or -5; \"ten\" is not one.";
  auto* version = control<QComboBox>(w, "PopupMenuSMVersion");
  auto* tabs = control<QTabWidget>(w, "TabPanel1");
  const std::vector<std::pair<const char*, std::function<void()>>> commands = {
      {"Ctrl+S", [&] { pressCtrl(w, Qt::Key_S); }},
      {"Save As", [&] { choose(w, "FileSaveAsStratMap"); }},
      {"the Sort all button", [&] { clickControl(w, control<QPushButton>(w, "PushButtonSortAll")); }},
      {"the Preview button", [&] { clickControl(w, control<QPushButton>(w, "PushButtonPreview")); }},
      {"Clear all from the menu", [&] { choose(w, "EditClearAll"); }},
      {"the wheel over the version pop-up", [&] { wheelOver(w, version); }},
      {"a click on the version pop-up", [&] { clickControl(w, version); }},
      {"a click on the next tab",
       [&] { clickAt(w, tabs->tabBar()->mapTo(w, tabs->tabBar()->tabRect(1).center())); }},
      {"a click on the other side pop-up",
       [&] { clickControl(w, control<QComboBox>(w, "PopupMenuScenarioEditorSideForAllies")); }},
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
  // The keyboard's ways out of the editor: to the menu bar, to the next
  // cell, or out of the cell. Each leaves the editor on its cell, with the
  // keyboard, and opens no menu.
  const std::vector<std::pair<const char*, std::function<void()>>> keys = {
      {"Alt", [&] { pressAlt(w); }},
      {"Alt+F", [&] { QTest::keyClick(w->windowHandle(), Qt::Key_F, Qt::AltModifier); }},
      {"a menu opened with the mouse, closed with Escape",
       [&] {
         openMenuWithTheMouse(w, "FileMenu");
         EXPECT_NE(QApplication::activePopupWidget(), nullptr);
         QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
       }},
      {"Tab", [&] { QTest::keyClick(w->windowHandle(), Qt::Key_Tab); }},
      {"Ctrl+Tab", [&] { QTest::keyClick(w->windowHandle(), Qt::Key_Tab, Qt::ControlModifier); }},
      {"Shift+Tab", [&] { QTest::keyClick(w->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier); }},
      {"Ctrl+Shift+Tab",
       [&] { QTest::keyClick(w->windowHandle(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }},
      {"Return", [&] { QTest::keyClick(w->windowHandle(), Qt::Key_Return); }},
      {"keypad Enter", [&] { QTest::keyClick(w->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier); }},
  };
  for (const auto& [what, command] : keys) {
    // A failed case leaves the next one its editor as it should be.
    if (editorText(w, SmList::SM) != "ten") {
      w->listBox(SmList::SM).cancelEdit();
      ASSERT_TRUE(typeInto(w, SmList::SM, 0, MapCol::X, "ten")) << what;
    }
    ui.messages.clear();
    command();
    settle();
    EXPECT_EQ(ui.messages, std::vector<std::string>{refused}) << what;
    EXPECT_EQ(editorText(w, SmList::SM), "ten") << what;
    const std::optional<ListBox::OpenEdit> open = w->listBox(SmList::SM).openEdit();
    EXPECT_TRUE(open && open->row == 0 && open->column == MapCol::X) << what;
    EXPECT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget())) << what;
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << what;
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
  }
  EXPECT_FALSE(w->isClosed());
  EXPECT_EQ(readFile(path), original);
  EXPECT_EQ(w->document().list(SmList::SM).Cell(0, MapCol::X), "10");
  EXPECT_TRUE(ui.dialogs.empty());
  EXPECT_EQ(w->previewWindow(), nullptr);
  EXPECT_EQ(w->document().version(), 0);
  EXPECT_EQ(version->currentIndex(), 0);
  EXPECT_EQ(w->currentPage(), 0);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_FALSE(w->document().changed());

  // The editor is open again, with what was typed: the user mends it.
  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, "11");
  pressCtrl(w, Qt::Key_S);
  EXPECT_NE(readFile(path).find("\r\n11,20,30,40\r\n"), std::string::npos);
  EXPECT_FALSE(w->listBox(SmList::SM).isEditing());
}

// A text the cell takes leaves the editor by the keyboard as before: Tab
// writes it and edits the next cell, Return and Enter write it and leave
// the keyboard with the list, Alt writes it and gives the menu bar the
// keyboard, Alt+F opens the menu. Escape out of a menu opened with the
// mouse writes it and leaves the keyboard with the list.
TEST_F(StratMapOpenEditTest, TheKeyboardTakesATextTheCellTakesAndGoesOn) {
  WindowStratMap* w = loadedWindow();
  const ListBoxData& maps = w->document().list(SmList::SM);
  auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(w->windowHandle(), k, mods);
    settle();
  };
  auto openAt = [&](int32_t column) {
    const std::optional<ListBox::OpenEdit> open = w->listBox(SmList::SM).openEdit();
    return open && open->row == 0 && open->column == column &&
           QApplication::focusWidget() == w->listBox(SmList::SM).indexWidget(w->listBox(SmList::SM).currentIndex());
  };
  auto retype = [&](const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
  };
  ASSERT_TRUE(typeInto(w, SmList::SM, 0, MapCol::X, "11"));
  key(Qt::Key_Tab);
  EXPECT_EQ(maps.Cell(0, MapCol::X), "11");
  EXPECT_TRUE(openAt(MapCol::Y));
  EXPECT_EQ(editorText(w, SmList::SM), "20");
  retype("21");
  key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(maps.Cell(0, MapCol::Y), "21");
  EXPECT_TRUE(openAt(MapCol::X));
  key(Qt::Key_Tab, Qt::ControlModifier);  // nothing typed: nothing written
  EXPECT_TRUE(openAt(MapCol::Y));
  retype("22");
  key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(maps.Cell(0, MapCol::Y), "22");
  EXPECT_TRUE(openAt(MapCol::X));

  const std::pair<const char*, Qt::KeyboardModifiers> ends[] = {{"15", Qt::NoModifier},
                                                                {"16", Qt::KeypadModifier}};
  for (const auto& [text, mods] : ends) {
    retype(text);
    key(mods == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, mods);
    EXPECT_EQ(maps.Cell(0, MapCol::X), text);
    EXPECT_TRUE(maps.CellBold(0, MapCol::X)) << text;
    EXPECT_FALSE(w->listBox(SmList::SM).isEditing()) << text;
    EXPECT_EQ(QApplication::focusWidget(), &w->listBox(SmList::SM)) << text;
    ASSERT_TRUE(typeInto(w, SmList::SM, 0, MapCol::X, ""));
  }

  retype("12");
  pressAlt(w);
  EXPECT_EQ(maps.Cell(0, MapCol::X), "12");
  EXPECT_FALSE(w->listBox(SmList::SM).isEditing());
  EXPECT_EQ(QApplication::focusWidget(), w->menuWidget());
  pressAlt(w);
  EXPECT_NE(QApplication::focusWidget(), w->menuWidget());

  ASSERT_TRUE(typeInto(w, SmList::SM, 0, MapCol::X, "13"));
  key(Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(maps.Cell(0, MapCol::X), "13");
  EXPECT_EQ(QApplication::activePopupWidget(), w->menuBarView()->menuFor(MenuBar2::instance().find("FileMenu")));
  if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
  settle();

  ASSERT_TRUE(typeInto(w, SmList::SM, 0, MapCol::X, "14"));
  openMenuWithTheMouse(w, "FileMenu");
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  key(Qt::Key_Escape);
  EXPECT_EQ(maps.Cell(0, MapCol::X), "14");
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_FALSE(w->listBox(SmList::SM).isEditing());
  EXPECT_EQ(QApplication::focusWidget(), &w->listBox(SmList::SM));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(w->document().changed());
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
       [](WindowStratMap* w) { clickControl(w, control<QPushButton>(w, "PushButtonSortAll")); }, {}},
      {"the Renumbering button",
       [](WindowStratMap* w) { clickControl(w, control<QPushButton>(w, "PushButtonRenumbering")); }, {}},
      {"the map list's add button",
       [](WindowStratMap* w) { clickControl(w, control<platform::BevelButton>(w, "BevelButtonSM", 1)); }, {}},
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
      {"the Preview button",
       [](WindowStratMap* w) { clickControl(w, control<QPushButton>(w, "PushButtonPreview")); }, {}},
      {"a click on the version pop-up, whose list is closed again",
       [](WindowStratMap* w) {
         clickControl(w, control<QComboBox>(w, "PopupMenuSMVersion"));
         if (QWidget* list = QApplication::activePopupWidget()) list->close();
       },
       {}},
      {"the drag-reorder box",
       [](WindowStratMap* w) { clickControl(w, control<platform::Canvas>(w, "CanvasDragReorderSM")); },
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

// File > Close and Ctrl+W close the window as its close box does: a
// refused text keeps the window and its editor, and the user is told why.
TEST_F(StratMapOpenEditTest, CloseFromTheMenuKeepsTheWindowWhileItsCellRefusesTheText) {
  // Close is offered while two other windows are open.
  newWindow();
  newWindow();
  WindowStratMap* w = loadedWindow();
  ASSERT_TRUE(typeInto(w, SmList::SM, 0, MapCol::X, "ten"));
  ASSERT_TRUE(itemAfterEnabling(w, "FileClose")->enabled());
  const std::string refused = "The \"X\" cell takes a whole number such as 40 or -5; \"ten\" is not one.";
  const std::vector<std::pair<const char*, std::function<void()>>> closes = {
      {"File > Close", [&] { choose(w, "FileClose"); }},
      {"Ctrl+W", [&] { pressCtrl(w, Qt::Key_W); }},
  };
  for (const auto& [how, close] : closes) {
    ui.messages.clear();
    close();
    EXPECT_EQ(ui.messages, std::vector<std::string>{refused}) << how;
    EXPECT_FALSE(w->isClosed()) << how;
    EXPECT_EQ(editorText(w, SmList::SM), "ten") << how;
    EXPECT_TRUE(ui.questions.empty()) << how;
  }
  EXPECT_EQ(w->document().list(SmList::SM).Cell(0, MapCol::X), "10");
  // With the edit dropped, Close closes it (and may delete it).
  w->listBox(SmList::SM).cancelEdit();
  QPointer<WindowStratMap> closing(w);
  choose(w, "FileClose");
  EXPECT_TRUE(closing.isNull() || closing->isClosed());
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

// Only a text other than the cell's is a change: an editor opened without
// typing leaves Save disabled and the title unmarked, and Ctrl+S neither
// rewrites the file nor, for a read-only one, asks where to save. Changed
// text marks the title while it sits in the editor, as a change would.
TEST_F(StratMapOpenEditTest, AnEditorHoldingTheCellsOwnTextIsNoChange) {
  WindowStratMap* w = loadedWindow();
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  const auto written = std::filesystem::last_write_time(path);
  ListBox& maps = w->listBox(SmList::SM);
  maps.setFocus();
  maps.editCell(0, MapCol::Name);
  settle();
  ASSERT_TRUE(maps.isEditing());
  EXPECT_FALSE(itemAfterEnabling(w, "FileSaveStratMap")->enabled());
  EXPECT_FALSE(titleMarked(w));
  pressCtrl(w, Qt::Key_S);
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_TRUE(ui.dialogs.empty());
  EXPECT_EQ(std::filesystem::last_write_time(path), written);

  // Typing marks the title; typing the cell's text back takes the mark away.
  maps.editCell(0, MapCol::Name);
  settle();
  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, "Bayeux");
  EXPECT_TRUE(titleMarked(w));
  EXPECT_TRUE(itemAfterEnabling(w, "FileSaveStratMap")->enabled());
  edit->selectAll();
  QTest::keyClicks(edit, "Caen");
  EXPECT_FALSE(titleMarked(w));
  QTest::keyClicks(edit, "x");
  EXPECT_TRUE(titleMarked(w));
  // Escape drops it: no change, no mark.
  QTest::keyClick(edit, Qt::Key_Escape);
  settle();
  EXPECT_FALSE(maps.isEditing());
  EXPECT_FALSE(titleMarked(w));
  EXPECT_FALSE(w->document().changed());
  EXPECT_TRUE(ui.messages.empty());
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A value the file brought that the cell rules would refuse ("262.5" for a
// whole number) is no text the user typed: leaving its cell unchanged says
// nothing and changes nothing.
TEST_F(StratMapOpenEditTest, LeavingAnUnchangedCellWhoseLoadedValueTheRulesRefuseIsNoEdit) {
  std::string text = readFile(stratMapFixture("campaign-v0.txt"));
  const size_t at = text.find("\r\n10,20,30,40\r\n");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 15, "\r\n262.5,20,30,40\r\n");
  WindowStratMap* w = loadedWindow();
  writeFile(path, text);
  ASSERT_TRUE(w->LoadStratMapTXT(path));
  ASSERT_EQ(w->document().list(SmList::SM).Cell(0, MapCol::X), "262.5");
  // Return, a click elsewhere in the list, a command.
  const std::vector<std::pair<const char*, std::function<void()>>> leaves = {
      {"Return", [&] { QTest::keyClick(w->windowHandle(), Qt::Key_Return); }},
      {"a click on another row",
       [&] {
         ListBox& maps = w->listBox(SmList::SM);
         clickAt(w, maps.viewport()->mapTo(w, maps.cellRect(2, MapCol::Name).center()));
       }},
      {"Sort all", [&] { choose(w, "EditSortAll"); }},
  };
  for (const auto& [what, leave] : leaves) {
    ListBox& maps = w->listBox(SmList::SM);
    maps.setFocus();
    maps.editCell(0, MapCol::X);
    settle();
    ASSERT_TRUE(maps.isEditing()) << what;
    leave();
    settle();
    EXPECT_FALSE(maps.isEditing()) << what;
    EXPECT_TRUE(ui.messages.empty()) << what << ": " << ui.messages.front();
    EXPECT_EQ(w->document().list(SmList::SM).Cell(0, MapCol::X), "262.5") << what;
    EXPECT_FALSE(w->document().list(SmList::SM).CellBold(0, MapCol::X)) << what;
    EXPECT_FALSE(titleMarked(w)) << what;
  }
}

// The preview's commands work on its owner's document: a refused text in
// the owner keeps its editor and the preview's command does not run; a
// text the cell takes goes in first.
TEST_F(StratMapOpenEditTest, ThePreviewsCommandsTakeWhatIsTypedInItsOwnerFirst) {
  WindowStratMap* w = loadedWindow();
  ASSERT_TRUE(choose(w, "ShowWindowsGadgPreview"));
  auto* preview = dynamic_cast<platform::Window*>(w->previewWindow());
  ASSERT_NE(preview, nullptr);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  ASSERT_TRUE(typeInto(w, SmList::SM, 0, MapCol::X, "ten"));
  const bool namesShown = w->gadgets().switches().mapNames;
  auto chooseInPreview = [&] {
    MenuItem* item = MenuBar3::instance().find(namesShown ? "ViewPreviewNamesHide" : "ViewPreviewNamesShow");
    ASSERT_NE(item, nullptr);
    preview->menuBarView()->choose(item);
    settle();
  };
  chooseInPreview();
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(editorText(w, SmList::SM), "ten");
  EXPECT_EQ(w->gadgets().switches().mapNames, namesShown);
  // A click on the preview's screen is refused alike.
  ui.messages.clear();
  auto* screen = control<platform::Canvas>(preview, "CanvasScreen");
  QTest::mouseClick(preview->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    screen->mapTo(preview, screen->rect().center()));
  settle();
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(editorText(w, SmList::SM), "ten");

  auto* edit = w->listBox(SmList::SM).viewport()->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  edit->setText("11");
  ui.messages.clear();
  chooseInPreview();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(w->listBox(SmList::SM).isEditing());
  EXPECT_EQ(w->document().list(SmList::SM).Cell(0, MapCol::X), "11");
  EXPECT_NE(w->gadgets().switches().mapNames, namesShown);
}

// Closing the preview leaves its owner's edit alone: with a refused text in
// the owner's cell, the preview's close box, File > Close and Ctrl+W close
// it without the owner's message, and the owner's editor stays on the text.
TEST_F(StratMapOpenEditTest, ThePreviewClosesWhileItsOwnerHoldsARefusedText) {
  WindowStratMap* w = loadedWindow();
  auto closeFromItsMenu = [](platform::Window& preview) {
    preview.menuBarView()->choose(MenuBar3::instance().find("FileClose"));
  };
  const std::vector<std::pair<const char*, std::function<void(platform::Window&)>>> closes = {
      {"the close box", [](platform::Window& preview) { preview.windowHandle()->close(); }},
      {"File > Close", closeFromItsMenu},
      {"Ctrl+W",
       [](platform::Window& preview) {
         preview.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
         QTest::keyClick(preview.windowHandle(), Qt::Key_W, Qt::ControlModifier);
       }},
  };
  for (const auto& [how, close] : closes) {
    // The preview opens only once the owner took what was typed.
    w->listBox(SmList::SM).cancelEdit();
    ASSERT_TRUE(choose(w, "ShowWindowsGadgPreview")) << how;
    QPointer<platform::Window> preview = dynamic_cast<platform::Window*>(w->previewWindow());
    ASSERT_NE(preview, nullptr) << how;
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << how;
    ASSERT_TRUE(typeInto(w, SmList::SM, 0, MapCol::X, "ten")) << how;
    ui.messages.clear();
    close(*preview);
    settle();
    EXPECT_TRUE(preview.isNull() || preview->isClosed()) << how;
    EXPECT_EQ(w->previewWindow(), nullptr) << how;
    EXPECT_TRUE(ui.messages.empty()) << how << ": " << ui.messages.front();
    EXPECT_EQ(editorText(w, SmList::SM), "ten") << how;
    EXPECT_EQ(w->document().list(SmList::SM).Cell(0, MapCol::X), "10") << how;
  }
  // The owner still refuses the text at its own next command.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  pressCtrl(w, Qt::Key_S);
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(readFile(path), original);
  w->listBox(SmList::SM).cancelEdit();  // so that the window can close
}
