// Commands given while a VL cell is being edited: each takes what was typed
// first, as leaving the cell does, so that what the command saves, asks
// about or keeps holds it. Keys go to the active window and clicks to the
// window, as the desktop delivers them.

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <tuple>

#include "btd/BTDFileCommands.h"
#include "btdwindow/BTDWindowTestSupport.h"
#include "core/WindowTitleMark.h"

using namespace torvek;
using namespace torvek::test;

namespace {

class BTDWindowOpenEdit : public BTDWindowTest {
 protected:
  void SetUp() override {
    BTDWindowTest::SetUp();
    hill = maps.dir.file("Hill.BTD");
    list = ctl<ListBox>("ListBoxVL");
    window->showWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    loadHill();
  }

  // Hill as its file holds it, in editing mode, with nothing changed.
  void loadHill() {
    list->cancelEdit();
    writeFile(hill, kHillText);
    doc().MarkChanged(false);
    InstallationList& installations = window->installations();
    if (installations.data().ListCount() == 0) {
      selectMap(maps, "Hill");
    } else {
      for (int32_t r = 0; r < installations.data().ListCount(); ++r)
        if (installations.data().Cell(r, 1) == "Hill") installations.data().setListIndex(r);
    }
    ASSERT_TRUE(choose("FileLoadBTD"));
    window->enableDragReorderVL(false);
    settle();
  }

  // Church's name typed over with "Tor"; its editor stays open.
  void typeTor() {
    list->setFocus();
    doc().vls().setListIndex(1);
    list->editCell(1, 0);
    settle();
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "Tor");
    ASSERT_EQ(doc().vls().Cell(1, 0), "Church");
  }

  bool listHoldsTor() const {
    const ListBoxData& vls = window->document().vls();
    for (int32_t r = 0; r < vls.ListCount(); ++r)
      if (vls.Cell(r, 0) == "Tor") return true;
    return false;
  }

  void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), k, mods);
    settle();
  }
  // A click on a control, to the window, which hands it on.
  void clickOn(QWidget* control, QPoint at) {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, control->mapTo(window, at));
    settle();
  }
  QPoint rowOf(const char* mapName) {
    auto* left = ctl<ListBox>("ListBoxMainLeft");
    const ListBoxData& rows = window->installations().data();
    for (int32_t r = 0; r < rows.ListCount(); ++r)
      if (rows.Cell(r, 1) == mapName) return left->cellRect(r, 1).center();
    ADD_FAILURE() << "no row " << mapName;
    return {};
  }

  bool titleMarked() const { return titleHasModifiedMark(window->windowTitle().toStdString()); }

  MapsFolder maps;
  std::string hill;
  ListBox* list = nullptr;
};

const std::string kTorLine = "Tor\t100\t20\t5\t-1";

}  // namespace

// Ctrl+S in the editor saves what was typed, and the title is unmarked.
TEST_F(BTDWindowOpenEdit, CtrlSWithTheEditorOpenSavesWhatWasTyped) {
  typeTor();
  key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(list->isEditing());
  EXPECT_NE(readFile(hill).find(kTorLine), std::string::npos) << readFile(hill);
  EXPECT_EQ(doc().vls().Cell(1, 0), "Tor");
  EXPECT_FALSE(doc().changed());
  EXPECT_FALSE(titleMarked());
  EXPECT_TRUE(ui.messages.empty());
}

// Return and Ctrl+S sent in one go, before the event loop turns: the edit
// is in the document before the save, and no later notice of it marks the
// saved document changed again.
TEST_F(BTDWindowOpenEdit, ReturnAndCtrlSInOneGoLeaveTheTitleUnmarked) {
  typeTor();
  // Both keys are delivered before the event loop turns, as from a desktop
  // that sends them together (QTest::keyClick turns it after each key).
  for (const auto& [k, mods, text] : {std::tuple{Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")},
                                      std::tuple{Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13")}}) {
    // A shortcut is tried first, as QTest::keyClick tries it.
    if (!qt_sendShortcutOverrideEvent(window->windowHandle(), 0, k, mods, text))
      qt_handleKeyEvent(window->windowHandle(), QEvent::KeyPress, k, mods, text);
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyRelease, k, mods, text);
  }
  settle();
  EXPECT_NE(readFile(hill).find(kTorLine), std::string::npos) << readFile(hill);
  EXPECT_FALSE(doc().changed());
  EXPECT_FALSE(titleMarked());
  EXPECT_TRUE(ui.messages.empty());
}

// Every kind of command takes the typed text first: a save writes it, a
// command that would replace or close the BTD asks about unsaved changes
// (and the answer "stay" keeps it), any other finds it in the list.
TEST_F(BTDWindowOpenEdit, EveryKindOfCommandTakesTheTypedTextFirst) {
  const std::string out = maps.dir.file("Out.BTD");
  auto savedAs = [this, out](const char* item) {
    return [this, out, item] {
      ui.pathAnswers.push_back(out);
      choose(item);
    };
  };
  auto fileHoldsTor = [](const std::string& path) { return readFile(path).find("Tor") != std::string::npos; };
  struct Case {
    const char* what;
    std::function<void()> command;
    // Where the text must be found: the file written, else the list.
    std::string file;
    // The command asks about unsaved changes (answered "stay").
    bool asks = false;
  };
  const std::vector<Case> cases = {
      {"Ctrl+S", [this] { key(Qt::Key_S, Qt::ControlModifier); }, hill},
      {"File > Save BTD", [this] { choose("FileSaveBTD"); }, hill},
      {"Save As text", savedAs("FileSaveAsBTDWaR"), out},
      {"Save As CC4", savedAs("FileSaveAsBTDbinary4"), out},
      {"Save As CC5", savedAs("FileSaveAsBTDbinary5"), out},
      {"Import", [this] { choose("FileImportBTD"); }, "", true},
      {"Ctrl+O with Dale selected",
       [this] {
         ListBoxData& rows = window->installations().data();
         for (int32_t r = 0; r < rows.ListCount(); ++r)
           if (rows.Cell(r, 1) == "Dale") rows.setListIndex(r);
         key(Qt::Key_O, Qt::ControlModifier);
       },
       "", true},
      {"a double-click on Dale in the map list",
       [this] {
         auto* left = ctl<ListBox>("ListBoxMainLeft");
         const QPoint at = left->viewport()->mapTo(window, rowOf("Dale"));
         QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
         settle();
       },
       "", true},
      {"the drag check box",
       [this] { clickOn(ctl("Canvas1DraggingEnabled"), ctl("Canvas1DraggingEnabled")->rect().center()); }, ""},
      {"the drag check box's label",
       [this] { clickOn(ctl("Canvas2DraggingEnabled"), ctl("Canvas2DraggingEnabled")->rect().center()); }, ""},
      {"Ctrl+D", [this] { key(Qt::Key_D, Qt::ControlModifier); }, ""},
      {"Maps > Sort by name", [this] { choose("MapsSortName"); }, ""},
      {"Maps > Sort by map number", [this] { choose("MapsSortNumber"); }, ""},
      {"VLs > Add new VL", [this] { choose("VLsAddNewVL"); }, ""},
      // Last: a window that closed after all ends the test.
      {"the close box", [this] { window->windowHandle()->close(); }, "", true},
      {"Quit from the menu", [this] { choose("FileQuit"); }, "", true},
      {"Ctrl+Q", [this] { key(Qt::Key_Q, Qt::ControlModifier); }, "", true},
  };
  const QPointer<WindowBTDEdit> alive(window);
  for (const Case& c : cases) {
    ASSERT_FALSE(alive.isNull() || alive->isClosed()) << "closed before " << c.what;
    loadHill();
    ui.questions.clear();
    ui.messages.clear();
    typeTor();
    if (c.asks) ui.yesNoAnswers = {false};
    c.command();
    EXPECT_FALSE(list->isEditing()) << c.what;
    if (!c.file.empty()) {
      EXPECT_TRUE(fileHoldsTor(c.file)) << c.what << ": " << readFile(c.file);
      EXPECT_FALSE(doc().changed()) << c.what;
      EXPECT_FALSE(titleMarked()) << c.what;
    } else {
      EXPECT_TRUE(listHoldsTor()) << c.what;
      EXPECT_TRUE(doc().changed()) << c.what;
    }
    EXPECT_EQ(ui.questions, c.asks ? std::vector<std::string>{kQuestionUnsavedBTD} : std::vector<std::string>{})
        << c.what;
    EXPECT_TRUE(ui.yesNoAnswers.empty()) << c.what;
    EXPECT_TRUE(ui.dialogs.empty() || !c.asks) << c.what;  // staying opens no dialog
    ui.dialogs.clear();
    EXPECT_FALSE(window->isClosed()) << c.what;
    EXPECT_EQ(doc().map().name, "Hill") << c.what;
    std::filesystem::remove(out);
  }
}

// A cell edit's text not yet in the document marks the title, as in the
// StratMap window: typing marks it, Escape takes the mark away, a text left
// as it was marks nothing. Seen before: the title stayed unmarked.
TEST_F(BTDWindowOpenEdit, ATypedCellEditMarksTheTitleUntilEscape) {
  ASSERT_FALSE(titleMarked());
  list->setFocus();
  doc().vls().setListIndex(1);
  list->editCell(1, 0);
  settle();
  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(edit, nullptr);
  EXPECT_FALSE(titleMarked());  // the cell's own text: no change yet
  QTest::keyClicks(edit, "Tor");
  EXPECT_TRUE(titleMarked());
  EXPECT_FALSE(doc().changed());
  // Typed back to the cell's text: no change to take.
  edit->setText("Church");
  EXPECT_FALSE(titleMarked());
  QTest::keyClicks(edit, "es");
  EXPECT_TRUE(titleMarked());
  QTest::keyClick(edit, Qt::Key_Escape);
  settle();
  EXPECT_FALSE(list->isEditing());
  EXPECT_FALSE(titleMarked());
  EXPECT_EQ(doc().vls().Cell(1, 0), "Church");
  EXPECT_FALSE(doc().changed());
}
