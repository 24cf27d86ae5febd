/*
 * Checks that MenuBarView mirrors a MenuBarModel into Qt menus. Each menu in the model becomes a
 * QMenu, and each item becomes a QAction whose caption, enabled state and visibility follow the
 * model after every change, in every window that shows the bar. Menu titles get an access key,
 * while item captions have their ampersands doubled so they show literally. The fixture's Bar has
 * a File menu holding a submenu array and a Windows menu whose item array sits between fixed
 * items.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "menus/MenuModel.h"
#include "platform/MenuBarView.h"
#include "platform/MenuText.h"
#include "platform/Window.h"
#include "WindowTestHelpers.h"

using namespace torvek;
using platform::Window;

namespace {

// Builds two menus. File holds an item whose caption has an ampersand and which has a shortcut,
// then Recent, a submenu whose one child is array element 0. Windows holds New, a "-" separator,
// the array element ShowWin with an empty caption, and Last, so growth can be seen landing before
// a later item.
struct Bar : MenuBarModel {
  MenuItem* windows;
  MenuItem* recent;
  MenuItem* array0;
  MenuItem* plain;
  Bar() {
    MenuItem* file = addMenu("FileMenu", "File");
    plain = file->append(std::make_unique<MenuItem>("FileSave", "Save & go"));
    plain->setShortcut("Cmd+Shift+S");
    recent = file->append(std::make_unique<MenuItem>("FileRecent", "Recent"));
    auto first = std::make_unique<MenuItem>("MenuRecent", "none");
    // setIndex(0) makes this element 0 of the MenuRecent array, and elements installed later with
    // that name follow it.
    first->setIndex(0);
    recent->append(std::move(first));
    windows = addMenu("WindowsMenu", "Windows");
    windows->append(std::make_unique<MenuItem>("New", "New window"));
    windows->append(std::make_unique<MenuItem>("Sep", "-"));
    // An empty caption keeps this action hidden until the model gives it text.
    auto element = std::make_unique<MenuItem>("ShowWin", "");
    element->setIndex(0);
    array0 = windows->append(std::move(element));
    windows->append(std::make_unique<MenuItem>("Last", "after the array"));
  }
};

// Separator actions report empty text, so they are written as "-" to read like the model's
// captions.
QStringList texts(QMenu* menu) {
  QStringList out;
  for (QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return out;
}

class MenuBarViewTest : public ::testing::Test {
 protected:
  void TearDown() override { test::closeAllWindows(); }
  // Windows keep a pointer to bar, and TearDown closes them before the fixture destroys bar.
  Bar bar;
};

}  // namespace

TEST(MenuText, CaptionsAreLiteralAndCmdBecomesCtrl) {
  // A single '&' is doubled so Qt shows it instead of taking it as an access key.
  EXPECT_EQ(platform::literalMenuText("Tom & Jerry"), "Tom && Jerry");
  EXPECT_EQ(platform::menuShortcut("Cmd+Shift+N"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
  EXPECT_EQ(platform::menuShortcut("Cmd+,"), QKeySequence(Qt::CTRL | Qt::Key_Comma));
  EXPECT_TRUE(platform::menuShortcut("").isEmpty());
  // The shortcut follows a tab, which Qt shows beside the item without binding the key.
  EXPECT_TRUE(platform::menuActionText("Save", "Cmd+S").startsWith("Save\t"));
}

TEST_F(MenuBarViewTest, RendersMenusItemsAndSeparators) {
  auto* window = new Window;
  window->setMenuBarModel(&bar);
  platform::MenuBarView* view = window->menuBarView();
  ASSERT_NE(view, nullptr);
  // Bar has two top-level menus, so the Qt bar holds two actions.
  EXPECT_EQ(window->menuBar()->actions().size(), 2);
  QMenu* file = view->menuFor(bar.find("FileMenu"));
  ASSERT_NE(file, nullptr);
  // The title gains an access key, while the model caption stays "File".
  EXPECT_EQ(file->title(), "&File");
  QAction* save = view->actionFor(bar.plain);
  // "Save & go" shows as "Save && go", then a tab and the shortcut text.
  EXPECT_TRUE(save->text().startsWith("Save && go\t"));
  EXPECT_TRUE(save->shortcut().isEmpty());  // the window's own shortcut handles the keys
  QMenu* windows = view->menuFor(bar.windows);
  // The empty-caption element is a real action rather than a separator, so it lists as "" and not
  // "-".
  EXPECT_EQ(texts(windows), (QStringList{"New window", "-", "", "after the array"}));
  // An element without a caption shows nothing until it gets one.
  EXPECT_FALSE(view->actionFor(bar.array0)->isVisible());
  // Setting text on the model alone makes the action visible, so the view follows item changes.
  bar.array0->setText("StratMap.txt   #1");
  EXPECT_TRUE(view->actionFor(bar.array0)->isVisible());
}

TEST_F(MenuBarViewTest, ArraysGrowInEveryWindowThatShowsTheBar) {
  auto* a = new Window;
  auto* b = new Window;
  a->setMenuBarModel(&bar);
  b->setMenuBarModel(&bar);
  bar.array0->setText("one");
  auto element = std::make_unique<MenuItem>("ShowWin", "two");
  // The new element is placed after the last ShowWin element and returned, and each window's view
  // inserts a matching action there.
  MenuItem* second = bar.installArrayElement(std::move(element));
  ASSERT_NE(second, nullptr);
  for (Window* w : {a, b}) {
    QMenu* windows = w->menuBarView()->menuFor(bar.windows);
    EXPECT_EQ(texts(windows), (QStringList{"New window", "-", "one", "two", "after the array"}));
  }
  // Captions, states and visibility follow the model everywhere.
  second->setVisible(false);
  bar.plain->setEnabled(false);
  // In each window, "uno & due" shows as "uno && due".
  bar.array0->setText("uno & due");
  for (Window* w : {a, b}) {
    EXPECT_FALSE(w->menuBarView()->actionFor(second)->isVisible());
    EXPECT_FALSE(w->menuBarView()->actionFor(bar.plain)->isEnabled());
    EXPECT_EQ(w->menuBarView()->actionFor(bar.array0)->text(), "uno && due");
  }
  // A "-" caption written at run time shows a separator.
  second->setVisible(true);
  // A "-" caption turns the action into a separator with no text.
  second->setText("-");
  EXPECT_TRUE(a->menuBarView()->actionFor(second)->isSeparator());
  EXPECT_TRUE(a->menuBarView()->actionFor(second)->text().isEmpty());
}

TEST_F(MenuBarViewTest, SubmenuArraysGrowInPlace) {
  auto* w = new Window;
  w->setMenuBarModel(&bar);
  for (int i = 0; i < 3; ++i)
    bar.installArrayElement(std::make_unique<MenuItem>("MenuRecent", "path " + std::to_string(i)));
  QMenu* recent = w->menuBarView()->menuFor(bar.recent);
  ASSERT_NE(recent, nullptr);
  EXPECT_EQ(texts(recent), (QStringList{"none", "path 0", "path 1", "path 2"}));
}

// used collects the letters taken so far, and each title takes its first letter not in used.
// Trace: File takes F, Edit E, View V and Maps M. VLs finds V taken and takes L; Windows takes W
// and Help H. Fav takes a, and F has no free letter so it stays plain. "&" alone has no letter and
// is doubled. "Tom & Jerry" takes T and doubles its own '&'.
TEST(MenuText, MenuTitlesGetAnAccessKeyNoEarlierMenuUses) {
  QString used;
  QStringList titles;
  for (const char* caption : {"File", "Edit", "View", "Maps", "VLs", "Windows", "Help", "Fav", "F", "&", "Tom & Jerry"})
    titles << platform::menuTitleWithAccessKey(caption, used);
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Maps", "V&Ls", "&Windows", "&Help", "F&av", "F", "&&",
                                 "&Tom && Jerry"}));
}

TEST_F(MenuBarViewTest, MenusOpenWithAltAndALetterWhileTheirCaptionsStay) {
  auto* window = new Window;
  window->setMenuBarModel(&bar);
  window->open();
  platform::MenuBarView* view = window->menuBarView();
  QAction* file = view->actionFor(bar.find("FileMenu"));
  QAction* windows = view->actionFor(bar.windows);
  // mnemonic reads "&File" as Alt+F.
  EXPECT_EQ(QKeySequence::mnemonic(file->text()), QKeySequence(Qt::ALT | Qt::Key_F));
  EXPECT_EQ(QKeySequence::mnemonic(windows->text()), QKeySequence(Qt::ALT | Qt::Key_W));
  // The captions, command keys of the program, are untouched.
  EXPECT_EQ(bar.find("FileMenu")->text(), "File");
  EXPECT_EQ(bar.windows->text(), "Windows");
  // Items inside the menus get none: their captions show literally.
  EXPECT_TRUE(QKeySequence::mnemonic(view->actionFor(bar.plain)->text()).isEmpty());
  // A menu whose caption changes keeps a key of its own.
  bar.windows->setText("Fenster");
  // F already belongs to File, so the new caption takes e. The title is rebuilt with the other
  // menus' letters still counted as used.
  EXPECT_EQ(windows->text(), "F&enster");
}

TEST_F(MenuBarViewTest, AWindowWithoutABarShowsNone) {
  auto* w = new Window;
  w->setMenuBarModel(&bar);
  // nullptr detaches the bar, and menuBarView then returns null.
  w->setMenuBarModel(nullptr);
  EXPECT_EQ(w->menuBarView(), nullptr);
  bar.plain->setText("still fine");  // the old view no longer listens
}
