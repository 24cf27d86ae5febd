// Where a StratMap window saves: after "Save as" and an Undo, and when its
// file is read-only. Shortcuts go to the active window as the desktop
// delivers them; the dialogs and questions are scripted.
#include <gtest/gtest.h>

#include <filesystem>

#include "StratMapWindowTestSupport.h"
#include "core/WindowTitleMark.h"

using namespace torvek;
using namespace torvek::test;

namespace {

class StratMapSaveTest : public LoadedStratMapWindowTest {};

int32_t mapsIn(const std::string& file) {
  StratMapDocument doc(0);
  return doc.load(file) ? -1 : doc.list(SmList::SM).ListCount();
}

}  // namespace

// Load StratMap.txt, delete a map, "Save as" other.txt (Yes: remove the
// arrows that lost it), Ctrl+Z, Ctrl+S: StratMap.txt stays as it was.
TEST_F(StratMapSaveTest, UndoAfterSaveAsStaysWithTheNewFile) {
  WindowStratMap* w = loadedWindow();
  const std::string other = dir.file("other.txt");
  w->listBox(SmList::SM).setFocus();
  w->document().list(SmList::SM).setListIndex(2);
  EXPECT_TRUE(choose(w, "MapsDeleteThisMap"));
  ASSERT_EQ(w->document().list(SmList::SM).ListCount(), 2);
  ui.pathAnswers.push_back(other);
  ui.yesNoAnswers = {true};
  EXPECT_TRUE(choose(w, "FileSaveAsStratMap"));
  ASSERT_EQ(w->document().path(), other);
  EXPECT_EQ(w->title(), "other.txt");

  pressCtrl(w, Qt::Key_Z);
  EXPECT_EQ(w->document().path(), other);
  EXPECT_EQ(w->title().rfind("other.txt", 0), 0u) << w->title();
  EXPECT_TRUE(titleHasModifiedMark(w->title()));
  ui.yesNoAnswers = {true};
  pressCtrl(w, Qt::Key_S);
  EXPECT_FALSE(w->document().changed());
  EXPECT_EQ(readFile(path), original);
  EXPECT_EQ(mapsIn(other), 2);
  EXPECT_TRUE(ui.pathAnswers.empty());
  EXPECT_TRUE(ui.messages.empty());
}

// Save says why it cannot write the file before it offers another; the
// read-only file chosen again in the dialog is not replaced either.
TEST_F(StratMapSaveTest, AReadOnlyFileIsNamedBeforeSaveAsIsOfferedAndNeverReplaced) {
  WindowStratMap* w = loadedWindow();
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  editCell(w, SmList::SM, 0, MapCol::Name, "Bayeux");
  const std::string readOnly =
      "The file " + path + " cannot be written: the file is read-only. Save it under another name?";

  // Yes, keep the name in the dialog, then No.
  ui.yesNoAnswers = {true, false};
  ui.pathAnswers.push_back(path);
  pressCtrl(w, Qt::Key_S);
  EXPECT_EQ(ui.questions, (std::vector<std::string>{readOnly, readOnly}));
  EXPECT_EQ(ui.dialogKinds, std::vector<std::string>{"save"});
  EXPECT_EQ(readFile(path), original);
  EXPECT_TRUE(w->document().changed());
  EXPECT_EQ(w->document().path(), path);

  // Yes, and another name.
  ui.questions.clear();
  ui.yesNoAnswers = {true};
  ui.pathAnswers.push_back(dir.file("Mine.txt"));
  pressCtrl(w, Qt::Key_S);
  EXPECT_EQ(ui.questions, std::vector<std::string>{readOnly});
  EXPECT_EQ(readFile(path), original);
  EXPECT_NE(readFile(dir.file("Mine.txt")).find("\r\nBayeux\r\n"), std::string::npos);
  EXPECT_EQ(w->document().path(), dir.file("Mine.txt"));
  EXPECT_FALSE(w->document().changed());
  EXPECT_TRUE(ui.messages.empty());
}
